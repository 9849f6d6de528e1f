// Evaluating a pack expression in complex doubles: operators, the
// elementary functions with their principal branches, and Lambert's W.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/expr.h"

namespace tarnek {

namespace {

constexpr double kE = 2.718281828459045;
constexpr double kPi = 3.141592653589793;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Result = std::expected<ComplexValue, std::string>;

// Infinity and NaN do not count as whole. complex_pow relies on this to decide when a negative
// base may go to std::pow.
bool is_whole(double x) { return std::isfinite(x) && x == std::trunc(x); }

// The real product keeps an exactly zero imaginary part; std::complex's
// operator* would add NaN recovery we do not want.
ComplexValue multiply(ComplexValue acc, ComplexValue f) {
  const double x = acc.real(), y = acc.imag(), a = f.real(), b = f.imag();
  // The shortcut also protects infinities: for (inf, 0) times (2, 0) the general formula would
  // compute inf * 0 in the imaginary part and make it NaN.
  if (y == 0.0 && b == 0.0) return {x * a, 0.0};
  return {x * a - y * b, a * y + x * b};
}

// Divides sin by cos by multiplying with the conjugate of cos. For a real z both imaginary parts
// are zero, so the result stays real.
ComplexValue complex_tan(ComplexValue z) {
  const ComplexValue s = complex_sin(z), c = complex_cos(z);
  const double den = c.real() * c.real() + c.imag() * c.imag();
  return {(s.real() * c.real() + s.imag() * c.imag()) / den, (s.imag() * c.real() - s.real() * c.imag()) / den};
}

// The log of the argument 1 - z*z shared by asin and acos: L = log(sqrt(1 - z^2) - b + a i)
// with z = a + b i.
ComplexValue asin_log(ComplexValue z) {
  const double a = z.real(), b = z.imag();
  ComplexValue w;
  if (b != 0.0) {
    const double f = a * a - b * b;
    const double g = 2.0 * a * b;
    // A zero product is stored as +0.0, because atan2 in complex_log turns a negative real part
    // with -0.0 into -pi instead of pi, which would pick the other square root.
    w = {1.0 - f, g == 0.0 ? 0.0 : -g};
  } else {
    w = {1.0 - a * a, 0.0};
  }
  const ComplexValue s = complex_pow(w, {0.5, 0.0});
  return complex_log({s.real() - b, s.imag() + a});
}

Result eval_function(const Expr::Function& fn, const SymbolTable& symbols);

// Recursive walk, operands from left to right; the first failing operand ends it and its message
// is returned as is.
Result eval(const Expr& expr, const SymbolTable& symbols) {
  return std::visit(
      [&](const auto& node) -> Result {
        using T = std::decay_t<decltype(node)>;
        if constexpr (std::is_same_v<T, Expr::Number>) {
          return ComplexValue{node.x, 0.0};
        } else if constexpr (std::is_same_v<T, Expr::Ratio>) {
          // A zero denominator is not an error: 1/0 gives infinity and 0/0 gives NaN, left for the
          // callers to test.
          return ComplexValue{node.p / node.q, 0.0};
        } else if constexpr (std::is_same_v<T, Expr::Complex>) {
          return ComplexValue{node.re, node.im};
        } else if constexpr (std::is_same_v<T, Expr::Symbol>) {
          const auto found = symbols.find(node.name);
          if (found == symbols.end()) return std::unexpected("no value for " + node.name);
          return ComplexValue{found->second, 0.0};
        } else if constexpr (std::is_same_v<T, Expr::Sum>) {
          double re = 0.0, im = 0.0;
          for (const Expr& term : node.terms) {
            const auto t = eval(term, symbols);
            if (!t) return t;
            re += t->real();
            im += t->imag();
          }
          return ComplexValue{re, im};
        } else if constexpr (std::is_same_v<T, Expr::Product>) {
          ComplexValue acc{1.0, 0.0};
          for (const Expr& factor : node.factors) {
            const auto f = eval(factor, symbols);
            if (!f) return f;
            acc = multiply(acc, *f);
          }
          return acc;
        } else if constexpr (std::is_same_v<T, Expr::Power>) {
          // A cube root of a non-negative real stays exact through cbrt.
          if (const auto* r = std::get_if<Expr::Ratio>(&node.exponent->node);
              r != nullptr && r->q == 3.0 && (r->p == 1.0 || r->p == -1.0)) {
            // This road depends on the exponent being a Ratio node with q = 3; a decimal such as
            // 0.333 goes to complex_pow. A negative base takes the principal root, not the real
            // one: (-8)^(1/3) has modulus 2 and angle pi/3, giving 1 + 1.732i.
            const auto base = eval(*node.base, symbols);
            if (!base) return base;
            if (base->real() >= 0.0 && base->imag() == 0.0) {
              const double root = std::cbrt(base->real());
              return ComplexValue{r->p == 1.0 ? root : 1.0 / root, 0.0};
            }
            return complex_pow(*base, {r->p / 3.0, 0.0});
          }
          const auto base = eval(*node.base, symbols);
          if (!base) return base;
          const auto exponent = eval(*node.exponent, symbols);
          if (!exponent) return exponent;
          return complex_pow(*base, *exponent);
        } else {
          return eval_function(node, symbols);
        }
      },
      expr.node);
}

Result eval_function(const Expr::Function& fn, const SymbolTable& symbols) {
  if (fn.args.empty()) return std::unexpected("a function needs an argument");
  const Expr& arg = fn.args.front();
  // log(b^e) of a positive real base is e ln b, which exists where b^e
  // overflows.
  if (fn.kind == FunctionKind::Log) {
    // Example: log(10^400) is 400 * 2.302585 = 921.03, although 10^400 itself is infinite in a
    // double. The operands are evaluated separately for this reason, before the general evaluation
    // of the argument below.
    if (const auto* power = std::get_if<Expr::Power>(&arg.node)) {
      const auto b = eval(*power->base, symbols);
      if (!b) return b;
      const auto e = eval(*power->exponent, symbols);
      if (!e) return e;
      if (b->real() > 0.0 && b->imag() == 0.0 && e->imag() == 0.0)
        return ComplexValue{e->real() * std::log(b->real()), 0.0};
      return complex_log(complex_pow(*b, *e));
    }
  }
  const auto z = eval(arg, symbols);
  if (!z) return z;
  const double a = z->real(), b = z->imag();
  switch (fn.kind) {
    case FunctionKind::Sin:
      return complex_sin(*z);
    case FunctionKind::Cos:
      return complex_cos(*z);
    case FunctionKind::Tan:
      return complex_tan(*z);
    case FunctionKind::Asin:
      return complex_asin(*z);
    case FunctionKind::Acos:
      return complex_acos(*z);
    case FunctionKind::Atan:
      // Written as a negated equality so that a NaN imaginary part is refused too.
      if (!(b == 0.0)) return std::unexpected("complex atan");
      return ComplexValue{std::atan(a), 0.0};
    case FunctionKind::Exp:
      return complex_exp(*z);
    case FunctionKind::Expm1:
      // The real case needs std::expm1: for a = 1e-20, exp(a) rounds to 1 and subtracting 1 would
      // leave 0.
      if (b != 0.0) {
        const ComplexValue ez = complex_exp(*z);
        return ComplexValue{ez.real() - 1.0, ez.imag()};
      }
      return ComplexValue{std::expm1(a), 0.0};
    case FunctionKind::Log:
      return complex_log(*z);
    case FunctionKind::Log1p:
      // At a = -1 the complex road gives minus infinity with a zero imaginary part; below -1 the
      // imaginary part becomes pi.
      if (b == 0.0 && a > -1.0) return ComplexValue{std::log1p(a), 0.0};
      return complex_log({a + 1.0, b});
    case FunctionKind::Abs:
      return ComplexValue{std::hypot(a, b), 0.0};
    case FunctionKind::Sinh:
      return ComplexValue{std::sinh(a), 0.0};
    case FunctionKind::Cosh:
      return ComplexValue{std::cosh(a), 0.0};
    case FunctionKind::Tanh:
      return ComplexValue{std::tanh(a), 0.0};
    case FunctionKind::LambertW:
    case FunctionKind::LambertWLower: {
      // An imaginary part within 1e-12 of the real scale is taken as rounding residue from earlier
      // steps and dropped. For a = 50 the limit is 5e-11; for |a| below 1 it stays at 1e-12.
      if (std::fabs(b) > std::max(std::fabs(a), 1.0) * 1e-12) return std::unexpected("LambertW of a complex number");
      const auto w = lambert_w(a, fn.kind == FunctionKind::LambertWLower);
      if (!w) return std::unexpected(w.error());
      return ComplexValue{*w, 0.0};
    }
  }
  return std::unexpected("unsupported function");
}

// The branch-point series of W around -1/e in p = sqrt(2 (1 + e x)).
double branch_series(double y) {
  return -1.0 + y - y * y / 3.0 + (11.0 / 72.0) * y * y * y - (43.0 / 540.0) * y * y * y * y;
}

}  // namespace

std::expected<ComplexValue, std::string> eval_expr(const Expr& expr, const SymbolTable& symbols) {
  return eval(expr, symbols);
}

// The angle lies in [-pi, pi], so log(-1) is pi i. Zero gives minus infinity, not an error.
ComplexValue complex_log(ComplexValue z) {
  const double a = z.real(), b = z.imag();
  if (a > 0.0 && b == 0.0) return {std::log(a), 0.0};
  return {std::log(std::hypot(a, b)), std::atan2(b, a)};
}

ComplexValue complex_exp(ComplexValue z) {
  const double a = z.real(), b = z.imag();
  // Needed when exp overflows: infinity times sin(0) would make the imaginary part NaN.
  if (b == 0.0) return {std::exp(a), 0.0};
  const double m = std::exp(a);
  return {m * std::cos(b), m * std::sin(b)};
}

ComplexValue complex_sin(ComplexValue z) {
  const double a = z.real(), b = z.imag();
  // The early return also avoids a negative zero: at a = 4 the cosine is negative, so cos(a) *
  // sinh(0) would be -0.0, and a later complex_log of the negative sine would give -pi instead of
  // pi.
  if (b == 0.0) return {std::sin(a), 0.0};
  return {std::sin(a) * std::cosh(b), std::cos(a) * std::sinh(b)};
}

ComplexValue complex_cos(ComplexValue z) {
  const double a = z.real(), b = z.imag();
  if (b == 0.0) return {std::cos(a), 0.0};
  return {std::cos(a) * std::cosh(b), -(std::sin(a) * std::sinh(b))};
}

ComplexValue complex_asin(ComplexValue z) {
  // Inside [-1, 1] the result is real and comes from std::asin. Outside it asin z = -i L, which
  // swaps the parts of the logarithm: asin(2) is about 1.571 - 1.317i.
  if (z.imag() == 0.0 && std::fabs(z.real()) <= 1.0) return {std::asin(z.real()), 0.0};
  const ComplexValue l = asin_log(z);
  return {l.imag(), -l.real()};
}

ComplexValue complex_acos(ComplexValue z) {
  if (z.imag() == 0.0 && std::fabs(z.real()) <= 1.0) return {std::acos(z.real()), 0.0};
  const ComplexValue l = asin_log(z);
  // This is pi/2 - asin z, so the two functions agree on the branch: acos(2) is about 1.317i.
  return {kPi / 2.0 - l.imag(), l.real()};
}

ComplexValue complex_pow(ComplexValue base, ComplexValue exponent) {
  const double a = base.real(), b = base.imag(), c = exponent.real(), d = exponent.imag();
  if (b == 0.0 && d == 0.0) {
    // A negative base is real just for whole exponents, as in (-2)^3 = -8. Other exponents go on
    // to the logarithm below and give the principal complex value.
    if (a > 0.0 || is_whole(c)) return {std::pow(a, c), 0.0};
    if (a == 0.0) return {c > 0.0 ? 0.0 : kInf, 0.0};
  }
  // Zero to a complex power is settled before the logarithm, whose minus infinity would otherwise
  // turn the phase infinite.
  if (b == 0.0 && a == 0.0 && d != 0.0) return {c > 0.0 ? 0.0 : kNaN, 0.0};
  const ComplexValue l = complex_log(base);
  const double lr = l.real(), li = l.imag();
  if (d == 0.0 && li == 0.0) return {std::exp(c * lr), 0.0};
  const double m = std::exp(c * lr - d * li);
  const double phase = lr * d + c * li;
  if (phase == 0.0) return {m, 0.0};
  return {m * std::cos(phase), m * std::sin(phase)};
}

std::expected<double, std::string> lambert_w(double x, bool lower) {
  if (std::isnan(x)) return std::unexpected("LambertW of NaN");
  // 1 + e x with the low part of e, so the branch point is found to the last bit.
  const double t = kE * x + 1.0 + 1.4456468917292502e-16 * x;
  if (t < 0.0) {
    // Rounding can push t slightly below zero when x is meant to be -1/e; within 2^-49 the branch
    // point value -1 is returned, for both branches.
    if (t >= -0x1p-49) return -1.0;
    return std::unexpected("LambertW below -1/e has no real value");
  }
  if (lower && x >= 0.0) return std::unexpected("the lower branch of LambertW is real only for -1/e <= x < 0");
  if (x == 0.0) return 0.0;
  if (std::isinf(x)) return kInf;

  const double p = std::sqrt(2.0 * t);
  double w;
  if (lower) {
    // So close to the branch point the series is returned as it is: its first dropped term is of
    // order p^5, below 1e-15, while Halley's step divides by w + 1, which is nearly zero here.
    if (p < 0.001) return branch_series(-p);
    if (p < 0.5) {
      w = branch_series(-p);
    } else {
      const double l1 = std::log(-x), l2 = std::log(-l1);
      w = l1 - l2 + l2 / l1;
    }
  } else {
    if (p < 0.001) return branch_series(p);
    if (p < 0.5) {
      w = branch_series(p);
    } else if (x < 3.0) {
      w = std::log(1.0 + x);
    } else {
      const double l1 = std::log(x), l2 = std::log(l1);
      w = l1 - l2 + l2 / l1;
    }
  }
  // Halley's iteration on w e^w - x.
  for (int step = 0; step < 64; ++step) {
    // Example for x = 1: w starts at log 2 = 0.693, f is 0.386, den is 3.079, and the step of
    // 0.125 brings w to 0.568; the root is 0.5671.
    const double ew = std::exp(w);
    const double f = w * ew - x;
    const double den = ew * (w + 1.0) - (w + 2.0) * f / (2.0 * (w + 1.0));
    if (den == 0.0 || !std::isfinite(den)) break;
    const double delta = f / den;
    w -= delta;
    // Stops once the step is within a few rounding units of |w| + 1. The added 1 keeps the limit
    // from shrinking to nothing when w is near zero.
    if ((std::fabs(w) + 1.0) * 0x1p-50 >= std::fabs(delta)) return w;
  }
  // Reached when the loop broke off or used up its steps, so the value must prove itself by
  // putting it back into w e^w. The floor of 1e-300 keeps the tolerance above zero for tiny x.
  if (!std::isfinite(w) || std::fabs(std::exp(w) * w - x) > std::max(std::fabs(x), 1e-300) * 1e-13)
    return std::unexpected("LambertW did not converge");
  return w;
}

}  // namespace tarnek
