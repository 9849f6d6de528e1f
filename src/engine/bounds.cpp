/*
 * Evaluates expression trees together with a first-order estimate of the error, and finds the
 * decimal magnitude and sign of results too large for a double. The function bounded walks the
 * tree and gives each node a value and an absolute error, built from those of its children; the
 * reliability checks compare the two. Where the value itself overflows, magnitude_estimate and
 * sign_estimate work on logarithms and signs of the parts, and is_reliable judges powers and exp
 * by the error of their decimal exponent.
 */
#include "engine/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarnek {

namespace {

// The gap between 1 and the next double, which is twice the largest relative error of one
// correctly rounded operation.
constexpr double kU = 0x1p-52;
constexpr double kInf = std::numeric_limits<double>::infinity();
// Serves as a floor for divisors: where a derivative has a pole, the reciprocal stays finite at
// about 4.5e307.
constexpr double kSmallestNormal = 2.2250738585072014e-308;
constexpr double kLn10 = 2.302585092994046;
constexpr double kTwoE = 5.43656365691809;

using BoundedResult = std::expected<Bounded, std::string>;

double modulus(ComplexValue z) { return std::hypot(z.real(), z.imag()); }

bool finite(ComplexValue z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

bool is_whole(double x) { return std::isfinite(x) && x == std::trunc(x); }

// The smaller of two error terms; a NaN second term (a square root of a
// negative bound) leaves the first.
double min_term(double first, double second) {
  if (std::isnan(second)) return first;
  return second < first ? second : first;
}

// Null also for a call without arguments, so callers may use args.front() on a match.
const Expr::Function* as_function(const Expr& expr, FunctionKind kind) {
  const auto* fn = std::get_if<Expr::Function>(&expr.node);
  return fn != nullptr && fn->kind == kind && !fn->args.empty() ? fn : nullptr;
}

ComplexValue multiply(ComplexValue acc, ComplexValue f) {
  const double x = acc.real(), y = acc.imag(), a = f.real(), b = f.imag();
  // Two real factors skip the cross terms: with an infinite factor, inf * 0 would make the
  // imaginary part NaN.
  if (y == 0.0 && b == 0.0) return {x * a, 0.0};
  return {x * a - y * b, a * y + x * b};
}

// The propagation factor of a function's argument error.
double function_error(FunctionKind kind, ComplexValue a, double ea, ComplexValue v) {
  switch (kind) {
    case FunctionKind::Tan:
      // The derivative of tan is 1 + tan², taken here from the result.
      return ea * (modulus(v) * modulus(v) + 1.0);
    case FunctionKind::Asin:
    case FunctionKind::Acos: {
      // The derivative 1 / sqrt(1 - a²) has a pole at 1 and -1, where the functions move like a
      // square root instead. With a = 1 and ea = 1e-16 the first term is about 4.5e291, the second
      // about 1.4e-8, and the smaller is used.
      const double p = 1.0 / std::max(std::sqrt(std::fabs(1.0 - a.real() * a.real())), kSmallestNormal);
      return min_term(ea * p, std::sqrt(2.0 * ea));
    }
    case FunctionKind::Atan:
      return ea / (a.real() * a.real() + 1.0);
    case FunctionKind::Exp:
      return ea * modulus(v);
    case FunctionKind::Expm1:
      return ea * std::max(modulus(v) + 1.0, std::exp(a.real()));
    case FunctionKind::Log:
      return ea / modulus(a);
    case FunctionKind::Log1p:
      return ea / std::max(std::fabs(a.real() + 1.0), kSmallestNormal);
    case FunctionKind::Sinh:
    case FunctionKind::Cosh:
      // cosh is the derivative of sinh, and as it is at least |sinh| it also covers the derivative
      // of cosh.
      return ea * std::cosh(a.real());
    case FunctionKind::LambertW:
    case FunctionKind::LambertWLower: {
      // The derivative of W is 1 / ((W + 1) e^W), with a pole at the branch point W = -1. Near it
      // W moves by about sqrt(2e * ea), which limits the error as in the arcsine case.
      const double p = 1.0 / std::max(std::fabs((v.real() + 1.0) * std::exp(v.real())), kSmallestNormal);
      return min_term(ea * p, std::sqrt(kTwoE * ea));
    }
    case FunctionKind::Sin:
    case FunctionKind::Cos:
    case FunctionKind::Abs:
    case FunctionKind::Tanh:
      // On the real line these four never change faster than their argument, so its error carries
      // over as it is.
      return ea;
  }
  return ea;
}

BoundedResult bounded(const Expr& expr, const SymbolTable& symbols) {
  // The error of a leaf is relative to its size, so a literal zero carries none.
  if (const auto* n = std::get_if<Expr::Number>(&expr.node)) return Bounded{{n->x, 0.0}, std::fabs(n->x) * kU};
  if (const auto* r = std::get_if<Expr::Ratio>(&expr.node)) {
    const double v = r->p / r->q;
    return Bounded{{v, 0.0}, std::fabs(v) * kU};
  }
  if (const auto* c = std::get_if<Expr::Complex>(&expr.node)) {
    const ComplexValue z{c->re, c->im};
    return Bounded{z, modulus(z) * kU};
  }
  if (const auto* s = std::get_if<Expr::Symbol>(&expr.node)) {
    const auto found = symbols.find(s->name);
    if (found == symbols.end()) return std::unexpected("no value for " + s->name);
    return Bounded{{found->second, 0.0}, std::fabs(found->second) * kU};
  }
  if (const auto* sum = std::get_if<Expr::Sum>(&expr.node)) {
    // size adds the moduli of the terms rather than taking the modulus of the sum, so cancellation
    // shows up: 1 + -1 has value 0 but an error of 4 * kU, half from the terms and half from size.
    double re = 0.0, im = 0.0, err = 0.0, size = 0.0;
    for (const Expr& term : sum->terms) {
      const auto t = bounded(term, symbols);
      if (!t) return t;
      re += t->value.real();
      im += t->value.imag();
      err += t->err;
      size += modulus(t->value);
    }
    return Bounded{{re, im}, err + size * kU};
  }
  if (const auto* product = std::get_if<Expr::Product>(&expr.node)) {
    std::vector<Bounded> factors;
    factors.reserve(product->factors.size());
    ComplexValue p{1.0, 0.0};
    for (const Expr& factor : product->factors) {
      auto f = bounded(factor, symbols);
      if (!f) return f;
      p = multiply(p, f->value);
      factors.push_back(*f);
    }
    // Relative errors add up over non-zero factors; a zero factor's error is
    // carried by the others' moduli.
    double relative = kU, absolute = 0.0;
    for (std::size_t i = 0; i < factors.size(); ++i) {
      const double m = modulus(factors[i].value);
      if (m > 0.0) {
        relative += factors[i].err / m;
        continue;
      }
      double others = 1.0;
      for (std::size_t j = 0; j < factors.size(); ++j)
        if (j != i) others *= modulus(factors[j].value);
      // A factor 0 with error 1e-10 beside a factor 5 gives the product 0 and an error of 5e-10,
      // all of it from here; the relative part vanishes with the product.
      absolute += factors[i].err * others;
    }
    return Bounded{p, modulus(p) * relative + absolute};
  }
  if (const auto* power = std::get_if<Expr::Power>(&expr.node)) {
    const auto b = bounded(*power->base, symbols);
    if (!b) return b;
    const auto x = bounded(*power->exponent, symbols);
    if (!x) return x;
    const ComplexValue r = complex_pow(b->value, x->value);
    const double mb = modulus(b->value);
    // The base may be zero within its error, and a negative power has a pole there, so no finite
    // bound can be given.
    if (x->value.real() < 0.0 && mb <= b->err) return Bounded{r, kInf};
    const double mr = modulus(r);
    double err = mr * kU;
    if (mb > 0.0) {
      // First-order change of b^x: |r| times (|ln|b|| times the exponent's error, plus |x| / |b|
      // times the base's error). For 10^3 with a base error of 1e-6 and an exact exponent it adds
      // 1000 * 1e-6 * 3 / 10 = 3e-4.
      err += mr * (x->err * std::fabs(std::log(mb)) + b->err * modulus(x->value) / mb);
    } else if (mb == 0.0 && b->err > 0.0) {
      // The relative form would divide by zero here, so the base's error itself is raised to the
      // power: 1e-6 squared adds 1e-12.
      err += std::pow(b->err, std::max(x->value.real(), 0.0));
    }
    return Bounded{r, err};
  }
  // A node kind added to Expr without its own branch above would make this std::get throw
  // std::bad_variant_access.
  const auto& fn = std::get<Expr::Function>(expr.node);
  const auto v = eval_expr(expr, symbols);
  if (!v) return std::unexpected(v.error());
  if (fn.args.empty()) return std::unexpected("a function needs an argument");
  const auto a = bounded(fn.args.front(), symbols);
  if (!a) return a;
  // The argument's error is scaled by the function's slope; 0x1p-51, twice kU, is added relative
  // to the result for the function's own rounding.
  const double err = function_error(fn.kind, a->value, a->err, *v) + modulus(*v) * 0x1p-51;
  return Bounded{*v, err};
}

// A real, finite value with a finite bound.
std::optional<Bounded> real_bounded(const Expr& expr, const SymbolTable& symbols) {
  const auto b = bounded(expr, symbols);
  if (!b || b->value.imag() != 0.0 || !finite(b->value) || !std::isfinite(b->err)) return std::nullopt;
  return *b;
}

// A real, finite value (for exponents and exp arguments).
std::optional<double> real_value(const Expr& expr, const SymbolTable& symbols) {
  const auto v = eval_expr(expr, symbols);
  if (!v || !std::isfinite(v->real()) || v->imag() != 0.0) return std::nullopt;
  return v->real();
}

std::optional<double> sign_of_value(const Expr& expr, const SymbolTable& symbols) {
  const auto v = eval_expr(expr, symbols);
  // Zero counts as undecided, so callers only ever see 1 or -1.
  if (!v || v->imag() != 0.0 || !std::isfinite(v->real()) || v->real() == 0.0) return std::nullopt;
  return v->real() > 0.0 ? 1.0 : -1.0;
}

}  // namespace

std::expected<Bounded, std::string> eval_with_error(const Expr& expr, const SymbolTable& symbols) {
  return bounded(expr, symbols);
}

bool is_value_reliable(const Expr& expr, const SymbolTable& symbols) {
  const auto b = bounded(expr, symbols);
  if (!b || !finite(b->value) || !std::isfinite(b->err)) return false;
  const double m = modulus(b->value);
  // A zero passes only when its error is zero too, as for a literal 0. The sum 1 + -1 fails,
  // because its error is above zero.
  if (m == 0.0) return b->err == 0.0;
  // With an error of at most half the modulus, the true value lies between 0.5 and 1.5 times the
  // computed size, which fixes the sign of a real result.
  return b->err <= 0.5 * m;
}

bool is_reliable(const Expr& expr, const SymbolTable& symbols) {
  if (const auto* sum = std::get_if<Expr::Sum>(&expr.node)) {
    if (is_value_reliable(expr, symbols)) return true;
    if (!magnitude_estimate(expr, symbols)) return false;
    return std::all_of(sum->terms.begin(), sum->terms.end(), [&](const Expr& t) { return is_reliable(t, symbols); });
  }
  if (const auto* product = std::get_if<Expr::Product>(&expr.node))
    return std::all_of(product->factors.begin(), product->factors.end(),
                       [&](const Expr& f) { return is_reliable(f, symbols); });
  if (const auto* power = std::get_if<Expr::Power>(&expr.node)) {
    // The exponent's error must move the power's decimal exponent by at
    // most half a unit.
    const auto x = real_bounded(*power->exponent, symbols);
    if (!x) return false;
    const double h = magnitude_estimate(*power->base, symbols).value_or(0.0);
    if (!is_reliable(*power->base, symbols)) return false;
    // With h the decimal exponent of the base, that of the power is x * h, with an error of x->err
    // * |h|. The limit grows for huge exponents: for 10^(1e10) it is 1e-9 * 1e10 = 10 instead of
    // 0.5.
    return std::max(0.5, 1e-9 * std::fabs(x->value.real() * h)) >= x->err * std::fabs(h);
  }
  if (const auto* fn = as_function(expr, FunctionKind::Exp)) {
    const auto a = real_bounded(fn->args.front(), symbols);
    if (!a) return false;
    // The same test with e as the base, made on the argument alone, so an exp that overflows can
    // still pass. For a = 1000 the decimal exponent is about 434, the limit is 0.5, and the
    // argument's error may reach about 1.15.
    return std::max(0.5, 1e-9 * std::fabs(a->value.real() / kLn10)) >= a->err / kLn10;
  }
  return is_value_reliable(expr, symbols);
}

std::optional<double> log10_abs(const Expr& expr, const SymbolTable& symbols) {
  const auto v = eval_expr(expr, symbols);
  if (!v || !finite(*v)) return std::nullopt;
  const double m = modulus(*v);
  // Zero is a known magnitude, minus infinity, and differs from the empty result of a failed or
  // non-finite evaluation.
  if (m == 0.0) return -kInf;
  return std::log10(m);
}

std::optional<double> magnitude_estimate(const Expr& expr, const SymbolTable& symbols) {
  if (const auto* sum = std::get_if<Expr::Sum>(&expr.node)) {
    if (const auto whole = log10_abs(expr, symbols)) return whole;
    // A sum that overflows is estimated by a term that dominates the rest
    // by more than the digits a double holds.
    std::vector<double> estimates;
    for (const Expr& term : sum->terms) {
      const auto e = magnitude_estimate(term, symbols);
      // A NaN estimate (0 * inf inside a product) is no estimate.
      if (!e || std::isnan(*e)) return std::nullopt;
      estimates.push_back(*e);
    }
    if (estimates.empty()) return std::nullopt;
    const double top = *std::max_element(estimates.begin(), estimates.end());
    double next = -kInf;
    int at_top = 0;
    for (double e : estimates) {
      if (e == top)
        ++at_top;
      else if (e > next)
        next = e;
    }
    // For exp(1000) + exp(900) the estimates are about 434.3 and 390.9; the gap of 43 exceeds 17,
    // so the larger one stands for the sum. Two terms equal at the top could cancel, so they give
    // no estimate. A single term has a gap of infinity and passes.
    if (top - next > 17.0 && at_top == 1) return top;
    return std::nullopt;
  }
  if (const auto* product = std::get_if<Expr::Product>(&expr.node)) {
    // Negative zero is the neutral start of a floating-point sum: 0.0 + -0.0 would lose the sign
    // of a -0.0 estimate.
    double total = -0.0;
    for (const Expr& factor : product->factors) {
      const auto e = magnitude_estimate(factor, symbols);
      if (!e) return std::nullopt;
      // Decimal exponents add where the values would multiply, so two factors of 1e200 give 400
      // although their product exceeds the largest double.
      total += *e;
    }
    return total;
  }
  if (const auto* power = std::get_if<Expr::Power>(&expr.node)) {
    const auto x = real_value(*power->exponent, symbols);
    if (!x) return std::nullopt;
    const auto m = magnitude_estimate(*power->base, symbols);
    if (!m) return std::nullopt;
    // log10 |b^x| is x * log10 |b|: 10^400 gives 1 * 400 without forming the power.
    return *m * *x;
  }
  if (const auto* fn = as_function(expr, FunctionKind::Exp)) {
    const auto a = real_value(fn->args.front(), symbols);
    if (!a) return std::nullopt;
    return *a / kLn10;
  }
  return log10_abs(expr, symbols);
}

std::optional<double> sign_estimate(const Expr& expr, const SymbolTable& symbols) {
  if (const auto* sum = std::get_if<Expr::Sum>(&expr.node)) {
    if (const auto s = sign_of_value(expr, symbols)) return s;
    const auto whole = magnitude_estimate(expr, symbols);
    if (!whole) return std::nullopt;
    // For a sum that overflowed, magnitude_estimate returned the dominant term's own estimate
    // unchanged, so exact equality finds that term again, and its sign is the sign of the sum.
    for (const Expr& term : sum->terms) {
      const auto e = magnitude_estimate(term, symbols);
      if (e && *e == *whole) return sign_estimate(term, symbols);
    }
    return std::nullopt;
  }
  if (const auto* product = std::get_if<Expr::Product>(&expr.node)) {
    double sign = 1.0;
    for (const Expr& factor : product->factors) {
      const auto s = sign_estimate(factor, symbols);
      if (!s) return std::nullopt;
      sign *= *s;
    }
    return sign;
  }
  if (const auto* power = std::get_if<Expr::Power>(&expr.node)) {
    const auto s = sign_estimate(*power->base, symbols);
    if (!s) return std::nullopt;
    // A positive base stays positive under any real exponent, so the exponent is not evaluated in
    // this case.
    if (*s > 0.0) return 1.0;
    const auto x = real_value(*power->exponent, symbols);
    if (!x || !is_whole(*x)) return std::nullopt;
    // Parity decides for a negative base: (-2)^3 is negative, (-2)^4 positive. fmod keeps the sign
    // of its first operand, so an exponent of -3 gives -1, which still counts as odd.
    return std::fmod(*x, 2.0) == 0.0 ? 1.0 : -1.0;
  }
  if (as_function(expr, FunctionKind::Exp) != nullptr) return 1.0;
  return sign_of_value(expr, symbols);
}

bool contains_log1p(const Expr& expr) {
  const auto any = [](const std::vector<Expr>& list) {
    return std::any_of(list.begin(), list.end(), [](const Expr& e) { return contains_log1p(e); });
  };
  if (const auto* sum = std::get_if<Expr::Sum>(&expr.node)) return any(sum->terms);
  if (const auto* product = std::get_if<Expr::Product>(&expr.node)) return any(product->factors);
  if (const auto* power = std::get_if<Expr::Power>(&expr.node))
    return contains_log1p(*power->base) || contains_log1p(*power->exponent);
  // Any other function is searched through its arguments; numbers, ratios, complex constants and
  // symbols fall through and end the recursion.
  if (const auto* fn = std::get_if<Expr::Function>(&expr.node)) return fn->kind == FunctionKind::Log1p || any(fn->args);
  return false;
}

std::optional<std::pair<double, double>> sum_at(const std::vector<Expr>& exprs, const SymbolTable& symbols,
                                                std::string_view name, double value) {
  // The trial value is set in a copy, replacing an existing entry of that name, so the caller's
  // table stays as it was.
  SymbolTable trial = symbols;
  trial.insert_or_assign(std::string(name), value);
  double sum = 0.0, err = 0.0;
  for (const Expr& e : exprs) {
    const auto b = bounded(e, trial);
    // One expression without a finite real value voids the whole sum. An infinite error does not:
    // it reaches the caller in the second member of the pair.
    if (!b || !std::isfinite(b->value.real()) || b->value.imag() != 0.0) return std::nullopt;
    sum += b->value.real();
    err += b->err;
  }
  return std::pair{sum, err};
}

}  // namespace tarnek
