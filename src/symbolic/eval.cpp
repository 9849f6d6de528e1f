#include "symbolic/eval.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/bignum.h"

namespace tarnek::symbolic {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

const SymbolLookup& no_symbols() {
  static const SymbolLookup lookup = [](std::string_view) -> std::optional<double> { return std::nullopt; };
  return lookup;
}

bool is_whole(double v) { return v == std::trunc(v); }

// ---------------------------------------------------------------------------
// eval_float

std::optional<double> finite(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> float_value(const SymExpr& x, const SymbolLookup& lookup);

std::optional<double> float_pow(const SymExpr& x, const SymbolLookup& lookup) {
  const std::optional<double> l = float_value(x.base(), lookup);
  if (!l) return std::nullopt;
  const SymExpr& e = x.exponent();
  if (e.is_integer()) {
    const mpz_class& n = e.number().get_num();
    if (!mpz_fits_sint_p(n.get_mpz_t())) return std::nullopt;
    const long k = mpz_get_si(n.get_mpz_t());
    if (*l == 0.0 && k < 0) return std::nullopt;
    return std::pow(*l, static_cast<double>(k));
  }
  if (e.is_number() && e.number() == mpq_class(1, 2)) {
    if (*l < 0) return std::nullopt;
    return std::sqrt(*l);
  }
  const std::optional<double> m = float_value(e, lookup);
  if (!m) return std::nullopt;
  if (*l < 0 && !is_whole(*m)) return std::nullopt;
  if (*l == 0.0 && *m < 0) return std::nullopt;
  return finite(std::pow(*l, *m));
}

std::optional<double> float_function(FunctionKind kind, double v) {
  switch (kind) {
    case FunctionKind::Sin:
      return std::sin(v);
    case FunctionKind::Cos:
      return std::cos(v);
    case FunctionKind::Tan:
      return std::tan(v);
    case FunctionKind::Sec:
      return 1 / std::cos(v);
    case FunctionKind::Csc:
      return 1 / std::sin(v);
    case FunctionKind::Cot:
      return std::cos(v) / std::sin(v);
    case FunctionKind::Asin:
      if (std::fabs(v) > 1) return std::nullopt;
      return std::asin(v);
    case FunctionKind::Acos:
      if (std::fabs(v) > 1) return std::nullopt;
      return std::acos(v);
    case FunctionKind::Atan:
      return std::atan(v);
    case FunctionKind::Sinh:
      return std::sinh(v);
    case FunctionKind::Cosh:
      return std::cosh(v);
    case FunctionKind::Tanh:
      return std::tanh(v);
    case FunctionKind::Exp:
      return std::exp(v);
    case FunctionKind::Log:
      if (v <= 0) return std::nullopt;
      return std::log(v);
    case FunctionKind::Abs:
      return std::fabs(v);
  }
  return std::nullopt;
}

std::optional<double> float_value(const SymExpr& x, const SymbolLookup& lookup) {
  switch (x.kind()) {
    case SymKind::Number: {
      std::optional<double> v = ratio_to_float(x.number());
      if (!v) return std::nullopt;
      return finite(*v);
    }
    case SymKind::Pi:
      return kPi;
    case SymKind::E:
      return kE;
    case SymKind::Symbol: {
      std::optional<double> v = lookup(x.name());
      if (!v) return std::nullopt;
      return finite(*v);
    }
    case SymKind::Add: {
      double s = 0.0;
      for (const SymExpr& t : x.operands()) {
        std::optional<double> v = float_value(t, lookup);
        if (!v) return std::nullopt;
        s += *v;
      }
      return finite(s);
    }
    case SymKind::Mul: {
      double p = 1.0;
      for (const SymExpr& f : x.operands()) {
        std::optional<double> v = float_value(f, lookup);
        if (!v) return std::nullopt;
        p *= *v;
      }
      return finite(p);
    }
    case SymKind::Pow:
      return float_pow(x, lookup);
    case SymKind::Function: {
      std::optional<double> v = float_value(x.argument(), lookup);
      if (!v) return std::nullopt;
      std::optional<double> r = float_function(x.function(), *v);
      if (!r) return std::nullopt;
      return finite(*r);
    }
    case SymKind::Zoo:
    case SymKind::Nan:
      return std::nullopt;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// eval_numeric

using Numeric = std::expected<double, EvalFailure>;

Numeric fail(EvalFailure f) { return std::unexpected(f); }

Numeric numeric_value(const SymExpr& x, const SymbolLookup& lookup);

Numeric numeric_pow(const SymExpr& x, const SymbolLookup& lookup) {
  const Numeric t = numeric_value(x.base(), lookup);
  if (!t) return t;
  const SymExpr& e = x.exponent();
  if (e.is_integer()) {
    const mpz_class& n = e.number().get_num();
    long k;
    if (mpz_fits_sint_p(n.get_mpz_t())) {
      k = mpz_get_si(n.get_mpz_t());
    } else {
      k = sgn(n) > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    }
    if (*t == 0.0 && k < 0) return fail(EvalFailure::DivideByZero);
    return std::pow(*t, static_cast<double>(k));
  }
  if (e.is_number() && e.number() == mpq_class(1, 2)) {
    if (*t < 0) return fail(EvalFailure::ComplexResult);
    return std::sqrt(*t);
  }
  const Numeric u = numeric_value(e, lookup);
  if (!u) return u;
  if (*t == 0.0 && *u < 0) return fail(EvalFailure::DivideByZero);
  if (std::isfinite(*u) && !is_whole(*u) && *t < 0) return fail(EvalFailure::ComplexResult);
  return std::pow(*t, *u);
}

Numeric numeric_function(FunctionKind kind, double t) {
  switch (kind) {
    case FunctionKind::Sin:
      return std::sin(t);
    case FunctionKind::Cos:
      return std::cos(t);
    case FunctionKind::Tan:
      return std::tan(t);
    case FunctionKind::Sec:
      return 1 / std::cos(t);
    case FunctionKind::Csc:
      if (std::sin(t) == 0.0) return fail(EvalFailure::DivideByZero);
      return 1 / std::sin(t);
    case FunctionKind::Cot:
      if (std::sin(t) == 0.0) return fail(EvalFailure::DivideByZero);
      return std::cos(t) / std::sin(t);
    case FunctionKind::Asin:
      if (std::fabs(t) > 1) return fail(EvalFailure::ComplexResult);
      return std::asin(t);
    case FunctionKind::Acos:
      if (std::fabs(t) > 1) return fail(EvalFailure::ComplexResult);
      return std::acos(t);
    case FunctionKind::Atan:
      return std::atan(t);
    case FunctionKind::Sinh:
      return std::sinh(t);
    case FunctionKind::Cosh:
      return std::cosh(t);
    case FunctionKind::Tanh:
      return std::tanh(t);
    case FunctionKind::Exp:
      return std::exp(t);
    case FunctionKind::Log:
      if (t < 0) return fail(EvalFailure::ComplexResult);
      if (t == 0.0) return -std::numeric_limits<double>::infinity();
      return std::log(t);
    case FunctionKind::Abs:
      return std::fabs(t);
  }
  return fail(EvalFailure::NotNumeric);
}

Numeric numeric_value(const SymExpr& x, const SymbolLookup& lookup) {
  switch (x.kind()) {
    case SymKind::Number: {
      std::optional<double> v = ratio_to_float(x.number());
      return v ? *v : std::numeric_limits<double>::quiet_NaN();
    }
    case SymKind::Pi:
      return kPi;
    case SymKind::E:
      return kE;
    case SymKind::Symbol: {
      std::optional<double> v = lookup(x.name());
      if (!v) return fail(EvalFailure::NotNumeric);
      return *v;
    }
    case SymKind::Add: {
      const auto& terms = x.operands();
      Numeric s = numeric_value(terms.front(), lookup);
      for (std::size_t i = 1; s && i < terms.size(); ++i) {
        const Numeric v = numeric_value(terms[i], lookup);
        if (!v) return v;
        *s += *v;
      }
      return s;
    }
    case SymKind::Mul: {
      const auto& factors = x.operands();
      Numeric p = numeric_value(factors.front(), lookup);
      for (std::size_t i = 1; p && i < factors.size(); ++i) {
        const Numeric v = numeric_value(factors[i], lookup);
        if (!v) return v;
        *p *= *v;
      }
      return p;
    }
    case SymKind::Pow:
      return numeric_pow(x, lookup);
    case SymKind::Function: {
      const Numeric t = numeric_value(x.argument(), lookup);
      if (!t) return t;
      return numeric_function(x.function(), *t);
    }
    case SymKind::Zoo:
    case SymKind::Nan:
      return fail(EvalFailure::NotNumeric);
  }
  return fail(EvalFailure::NotNumeric);
}

}  // namespace

std::optional<double> ratio_to_float(const mpq_class& q) {
  PyOr<double> d = rational_to_double(q);
  if (!d) return std::nullopt;
  return *d;
}

std::optional<double> eval_float(const SymExpr& x, const SymbolLookup& lookup) { return float_value(x, lookup); }
std::optional<double> eval_float(const SymExpr& x) { return float_value(x, no_symbols()); }

std::expected<double, EvalFailure> eval_numeric(const SymExpr& x, const SymbolLookup& lookup) {
  return numeric_value(x, lookup);
}
std::expected<double, EvalFailure> eval_numeric(const SymExpr& x) { return numeric_value(x, no_symbols()); }

}  // namespace tarnek::symbolic
