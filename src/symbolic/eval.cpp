/*
 * Computes the double value of an expression with one recursive evaluator, written as templates
 * over a policy type that decides what a failed or non-finite step becomes. value handles leaves,
 * sums and products itself and hands powers to power and evaluated arguments to function. Operands
 * are taken from left to right and a base before its exponent; the first one without a value ends
 * the evaluation, and its outcome is passed up unchanged. eval_float and eval_numeric differ only
 * in the policy they choose.
 */
#include "symbolic/eval.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/bignum.h"

namespace tarnek::symbolic {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// A function-local static, so the returned reference stays valid. It knows no name, which makes
// the overloads without a lookup fail at the first symbol they reach.
const SymbolLookup& no_symbols() {
  static const SymbolLookup lookup = [](std::string_view) -> std::optional<double> { return std::nullopt; };
  return lookup;
}

bool is_whole(double v) { return v == std::trunc(v); }

// What a step without a value gives, as a parameter of the one evaluator.

// eval_float's: no value at all, and a step that is not finite has none
// either; an integer exponent past 32 bits has no value, and a sum starts
// from +0.0, as float arithmetic over the terms would.
struct NoValue {
  using Result = std::optional<double>;
  static Result fail(EvalFailure /*why*/) { return std::nullopt; }
  static Result step(double v) { return std::isfinite(v) ? Result(v) : std::nullopt; }
  static constexpr bool kNearestExponent = false;
  static constexpr bool kSumFromZero = true;
};

// eval_numeric's: the reason, with infinities and NaN as values; an integer
// exponent past 32 bits counts as the nearest 32-bit one.
struct NamedFailure {
  using Result = std::expected<double, EvalFailure>;
  static Result fail(EvalFailure why) { return std::unexpected(why); }
  static Result step(double v) { return v; }
  static constexpr bool kNearestExponent = true;
  static constexpr bool kSumFromZero = false;
};

// Declared ahead because power and value call each other.
template <class F>
typename F::Result value(const SymExpr& x, const SymbolLookup& lookup);

// A power whose exponent is an integer (or 1/2) is returned without the
// finiteness test, so an overflowing power at the top is infinite.
template <class F>
typename F::Result power(const SymExpr& x, const SymbolLookup& lookup) {
  using Result = typename F::Result;
  const Result t = value<F>(x.base(), lookup);
  if (!t) return t;
  const SymExpr& e = x.exponent();
  if (e.is_integer()) {
    const mpz_class& n = e.number().get_num();
    long k;
    if (mpz_fits_sint_p(n.get_mpz_t())) {
      k = mpz_get_si(n.get_mpz_t());
    } else {
      if constexpr (!F::kNearestExponent) return F::fail(EvalFailure::NotNumeric);
      k = sgn(n) > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    }
    // std::pow would return an infinity here; catching it first lets eval_numeric name the reason.
    if (*t == 0.0 && k < 0) return F::fail(EvalFailure::DivideByZero);
    return Result(std::pow(*t, static_cast<double>(k)));
  }
  if (e.is_number() && e.number() == mpq_class(1, 2)) {
    // Tested before the call, as std::sqrt of a negative number would only give NaN and lose the
    // reason.
    if (*t < 0) return F::fail(EvalFailure::ComplexResult);
    return Result(std::sqrt(*t));
  }
  const Result u = value<F>(e, lookup);
  if (!u) return u;
  if (*t == 0.0 && *u < 0) return F::fail(EvalFailure::DivideByZero);
  // A negative base with a fractional exponent has no real value here: (-8)**(1/3) is a
  // ComplexResult, not -2. is_whole is false for NaN, so the isfinite test is what lets a NaN
  // exponent go on to std::pow.
  if (std::isfinite(*u) && !is_whole(*u) && *t < 0) return F::fail(EvalFailure::ComplexResult);
  return F::step(std::pow(*t, *u));
}

template <class F>
typename F::Result function(FunctionKind kind, double t) {
  switch (kind) {
    case FunctionKind::Sin:
      return F::step(std::sin(t));
    case FunctionKind::Cos:
      return F::step(std::cos(t));
    case FunctionKind::Tan:
      return F::step(std::tan(t));
    case FunctionKind::Sec:
      return F::step(1 / std::cos(t));
    case FunctionKind::Csc:
      // Fires only when the computed sine is exactly zero, as at t = 0. At the double nearest pi
      // the sine is about 1.2e-16, and the result is huge but finite.
      if (std::sin(t) == 0.0) return F::fail(EvalFailure::DivideByZero);
      return F::step(1 / std::sin(t));
    case FunctionKind::Cot:
      if (std::sin(t) == 0.0) return F::fail(EvalFailure::DivideByZero);
      return F::step(std::cos(t) / std::sin(t));
    case FunctionKind::Asin:
      // -1 and 1 themselves are allowed. NaN compares false, passes the test and comes out of
      // std::asin as NaN.
      if (std::fabs(t) > 1) return F::fail(EvalFailure::ComplexResult);
      return F::step(std::asin(t));
    case FunctionKind::Acos:
      if (std::fabs(t) > 1) return F::fail(EvalFailure::ComplexResult);
      return F::step(std::acos(t));
    case FunctionKind::Atan:
      return F::step(std::atan(t));
    case FunctionKind::Sinh:
      return F::step(std::sinh(t));
    case FunctionKind::Cosh:
      return F::step(std::cosh(t));
    case FunctionKind::Tanh:
      return F::step(std::tanh(t));
    case FunctionKind::Exp:
      return F::step(std::exp(t));
    case FunctionKind::Log:
      if (t < 0) return F::fail(EvalFailure::ComplexResult);
      // The policy decides: eval_float has no value for log(0), eval_numeric returns minus
      // infinity.
      if (t == 0.0) return F::step(-std::numeric_limits<double>::infinity());
      return F::step(std::log(t));
    case FunctionKind::Abs:
      return F::step(std::fabs(t));
  }
  return F::fail(EvalFailure::NotNumeric);
}

template <class F>
typename F::Result value(const SymExpr& x, const SymbolLookup& lookup) {
  using Result = typename F::Result;
  switch (x.kind()) {
    case SymKind::Number:
      // A rational past the float range is NaN.
      return F::step(ratio_to_float(x.number()).value_or(std::numeric_limits<double>::quiet_NaN()));
    case SymKind::Pi:
      return F::step(kPi);
    case SymKind::E:
      return F::step(kE);
    case SymKind::Symbol: {
      const std::optional<double> v = lookup(x.name());
      if (!v) return F::fail(EvalFailure::NotNumeric);
      return F::step(*v);
    }
    case SymKind::Add:
    case SymKind::Mul: {
      const bool add = x.kind() == SymKind::Add;
      const auto& operands = x.operands();
      // The neutral elements: an empty sum is 0, an empty product 1.
      if (operands.empty()) return F::step(add ? 0.0 : 1.0);
      Result r = value<F>(operands.front(), lookup);
      if (!r) return r;
      // 0.0 + -0.0 is +0.0, so a first term of -0.0 loses its sign, as it would in a running total
      // that starts at zero.
      if (add && F::kSumFromZero) *r = 0.0 + *r;
      for (std::size_t i = 1; i < operands.size(); ++i) {
        const Result v = value<F>(operands[i], lookup);
        if (!v) return v;
        if (add)
          *r += *v;
        else
          *r *= *v;
      }
      // One test at the end is enough: a running total that has become infinite or NaN never turns
      // finite again by adding or multiplying.
      return F::step(*r);
    }
    case SymKind::Pow:
      return power<F>(x, lookup);
    case SymKind::Function: {
      const Result t = value<F>(x.argument(), lookup);
      if (!t) return t;
      return function<F>(x.function(), *t);
    }
    case SymKind::Zoo:
    case SymKind::Nan:
      // Unlike an overflow, which eval_numeric returns as an infinity, these two have no value
      // under either policy.
      return F::fail(EvalFailure::NotNumeric);
  }
  return F::fail(EvalFailure::NotNumeric);
}

}  // namespace

std::optional<double> ratio_to_float(const mpq_class& q) {
  // The error itself is dropped; callers learn only that no double exists, and the evaluator puts
  // NaN in its place.
  PyOr<double> d = rational_to_double(q);
  if (!d) return std::nullopt;
  return *d;
}

std::optional<double> eval_float(const SymExpr& x, const SymbolLookup& lookup) { return value<NoValue>(x, lookup); }
std::optional<double> eval_float(const SymExpr& x) { return value<NoValue>(x, no_symbols()); }

std::expected<double, EvalFailure> eval_numeric(const SymExpr& x, const SymbolLookup& lookup) {
  return value<NamedFailure>(x, lookup);
}
std::expected<double, EvalFailure> eval_numeric(const SymExpr& x) { return value<NamedFailure>(x, no_symbols()); }

}  // namespace tarnek::symbolic
