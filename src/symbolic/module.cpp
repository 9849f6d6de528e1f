/*
 * Turns calls on runtime values into symbolic operations and wraps the results as runtime values
 * again. sympy_call picks a handler by name; the handler converts its arguments, returns the error
 * if a conversion fails, and hands the expressions to the evaluator, reader, calculus or
 * polynomial code. Substitution, expansion and integration are entered directly with an expression
 * value instead of a name. Repeated differentiation also watches the work budget and may return
 * before its count is used up.
 */
#include "symbolic/module.h"

#include <cmath>
#include <limits>

#include "runtime/ops.h"
#include "symbolic/budget.h"
#include "symbolic/calculus.h"
#include "symbolic/canonical.h"
#include "symbolic/eval.h"
#include "symbolic/reader.h"
#include "symbolic/values.h"

namespace tarnek::symbolic {

namespace {

PyResult first_arg(std::span<const PyValue> args, std::string_view name) {
  if (args.empty()) return type_error("sympy." + std::string(name) + "() missing an argument");
  return args[0];
}

struct ModuleFunction {
  std::string_view name;
  FunctionKind kind;
};

constexpr ModuleFunction kFunctions[] = {
    {"sin", FunctionKind::Sin},   {"cos", FunctionKind::Cos},   {"tan", FunctionKind::Tan},
    {"sec", FunctionKind::Sec},   {"csc", FunctionKind::Csc},   {"cot", FunctionKind::Cot},
    {"asin", FunctionKind::Asin}, {"acos", FunctionKind::Acos}, {"atan", FunctionKind::Atan},
    {"sinh", FunctionKind::Sinh}, {"cosh", FunctionKind::Cosh}, {"tanh", FunctionKind::Tanh},
    {"exp", FunctionKind::Exp},   {"log", FunctionKind::Log},   {"Abs", FunctionKind::Abs},
};

PyResult numeric_value(std::span<const PyValue> args) {
  PY_TRY(v, first_arg(args, "N"));
  // Plain numbers become a double directly, without an expression being built.
  if (v.is_int() || v.is_bigint() || v.is_float()) {
    PY_TRY(d, value_to_float(v));
    return PyValue(d);
  }
  PY_TRY(e, value_to_expr(v));
  std::expected<double, EvalFailure> d = eval_numeric(e);
  if (d) return PyValue(*d);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A non-real result is reported as a complex NaN; a division by zero or a symbol without a value
  // gives a real one.
  if (d.error() == EvalFailure::ComplexResult) return py_complex(nan, nan);
  return PyValue(nan);
}

PyResult read_value(std::span<const PyValue> args) {
  PY_TRY(v, first_arg(args, "S"));
  if (v.is_str()) {
    std::expected<SymExpr, std::string> e = parse_expression(v.str());
    if (!e) return value_error(std::move(e.error()));
    return expr_value(std::move(*e));
  }
  // A polynomial is returned as it is, not converted to an expression.
  if (v.is_poly()) return v;
  PY_TRY(e, value_to_expr(v));
  return expr_value(std::move(e));
}

PyResult sign_of(std::span<const PyValue> args) {
  PY_TRY(v, first_arg(args, "sign"));
  std::optional<SymExpr> e = value_to_sym(v);
  if (!e) return type_error("sign() of this value");
  int s;
  if (e->is_number()) {
    // The exact sign is used for rationals because a tiny one, such as 10**-400, would round to 0
    // as a double.
    s = sgn(e->number());
  } else {
    std::expected<double, EvalFailure> d = eval_numeric(*e);
    // Without a numeric value there is no sign to report, as with a free symbol; pi, in contrast,
    // evaluates and gives 1.
    if (!d) return unsupported_error("sign");
    s = *d > 0 ? 1 : *d < 0 ? -1 : 0;
  }
  return expr_value(SymExpr::integer(s));
}

// A diff count: the float's value truncated, 0 below, the largest count at
// and beyond 2**64.
PyOr<std::uint64_t> diff_count(const PyValue& v) {
  PY_TRY(d, value_to_float(v));
  // A NaN or negative count leaves the expression undifferentiated, and so does a fraction such as
  // 0.5, which the cast below truncates to 0.
  if (std::isnan(d) || d <= 0) return 0;
  // This must come before the cast, since converting a double outside the integer's range is
  // undefined.
  if (d >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(d);
}

// e differentiated `count` times. A zero stays zero, and once a derivative
// repeats an earlier one (exp(x), or sin(x) after four steps) the rest of the
// count only goes round that cycle.
SymExpr repeated_derivative(SymExpr e, const std::string& v, std::uint64_t count) {
  constexpr std::size_t kCycleMemory = 8;
  // seen[k] holds the k-th derivative, with the original at index 0.
  std::vector<SymExpr> seen{e};
  for (std::uint64_t done = 0; done < count; ++done) {
    if (e.is_zero() || work_stopped()) return e;
    e = diff_expr(e, v);
    // Only the first eight derivatives are compared with earlier ones; after that the loop just
    // differentiates, which bounds the memory and the comparisons per step.
    if (seen.size() > kCycleMemory) continue;
    for (std::size_t k = 0; k < seen.size(); ++k) {
      if (!sym_equal(seen[k], e)) continue;
      const std::uint64_t period = seen.size() - k;
      // For sin(x) with count 10, the fourth derivative (done = 3) matches seen[0], so period is 4
      // and left is (10 - 3 - 1) % 4 = 2. The answer is seen[2], which is -sin(x).
      const std::uint64_t left = (count - done - 1) % period;
      return seen[k + left];
    }
    seen.push_back(e);
  }
  return e;
}

PyResult differentiate(std::span<const PyValue> args) {
  PY_TRY(first, first_arg(args, "diff"));
  PY_TRY(e, value_to_expr(first));
  if (args.size() < 2) return type_error("diff() needs a variable");
  for (std::size_t i = 1; i < args.size(); ++i) {
    PY_TRY(v, expect_symbol(args[i]));
    std::uint64_t count = 1;
    // A number straight after a variable is its repeat count, and the extra increment below
    // consumes it. The arguments x, 2, y mean twice by x, then once by y.
    if (i + 1 < args.size() && (args[i + 1].is_int() || args[i + 1].is_float())) {
      PY_TRY(c, diff_count(args[i + 1]));
      count = c;
      ++i;
    }
    e = repeated_derivative(std::move(e), v, count);
  }
  return expr_value(std::move(e));
}

PyResult make_polynomial(std::span<const PyValue> args) {
  PY_TRY(v, first_arg(args, "Poly"));
  if (args.size() < 2) return unsupported_error("Poly without a generator");
  PY_TRY(generator, expect_symbol(args[1]));
  if (v.is_poly()) return poly_value(Poly{poly_of(v).coeffs, std::move(generator), std::nullopt});
  PY_TRY(e, value_to_expr(v));
  std::expected<Poly, NotPoly> p = expr_to_poly(e, generator);
  if (p) return poly_value(std::move(*p));
  if (p.error() == NotPoly::NotPolynomial) return other_error("PolynomialError");
  // The expression is a polynomial, but some coefficient is not a number, so the coefficients are
  // kept as expressions: a*x + 1 in x gives 1 and a. Zeros at the high end are dropped so that the
  // last entry is the leading coefficient.
  std::vector<SymExpr> coeffs = expr_coeffs(e, generator).value_or(std::vector<SymExpr>{});
  while (!coeffs.empty() && coeffs.back().is_zero()) coeffs.pop_back();
  return poly_value(Poly{{}, std::move(generator), std::move(coeffs)});
}

PyResult product(std::span<const PyValue> args) {
  PY_TRY(v, first_arg(args, "prod"));
  PY_TRY(items, value_iterate(v));
  // Starting from the expression 1 means that an empty iterable gives 1. The factors are
  // multiplied from left to right by the runtime's own multiplication.
  PyValue acc = expr_value(SymExpr::integer(1));
  for (const PyValue& item : items) {
    PY_TRY(next, py_mul(acc, item));
    acc = std::move(next);
  }
  return acc;
}

PyResult function_of(FunctionKind kind, std::string_view name, std::span<const PyValue> args) {
  PY_TRY(v, first_arg(args, name));
  PY_TRY(e, value_to_expr(v));
  return expr_value(apply_function(kind, std::move(e)));
}

}  // namespace

PyOr<std::string> expect_symbol(const PyValue& v) {
  // A str is taken as the name without being parsed.
  if (v.is_str()) return std::string(v.str());
  if (v.is_sym() && expr_of(v).is(SymKind::Symbol)) return expr_of(v).name();
  return type_error("a variable is expected");
}

PyResult sympy_call(std::string_view name, std::span<const PyValue> args) {
  if (name == "N") return numeric_value(args);
  if (name == "S") return read_value(args);
  // The square root has no FunctionKind, so it is handled apart from the table.
  if (name == "sqrt") {
    PY_TRY(v, first_arg(args, name));
    PY_TRY(e, value_to_expr(v));
    return expr_value(sym_sqrt(std::move(e)));
  }
  for (const ModuleFunction& f : kFunctions)
    if (name == f.name) return function_of(f.kind, name, args);
  if (name == "sign") return sign_of(args);
  if (name == "diff") return differentiate(args);
  if (name == "Poly") return make_polynomial(args);
  if (name == "prod") return product(args);
  return unsupported_error("sympy." + std::string(name));
}

PyResult subs_value(const PyValue& expr, std::span<const std::pair<std::string, PyValue>> pairs) {
  std::vector<std::pair<std::string, SymExpr>> exprs;
  exprs.reserve(pairs.size());
  for (const auto& [name, value] : pairs) {
    // Every value is converted before any substitution starts, so a failed conversion leaves no
    // partial result.
    PY_TRY(e, value_to_expr(value));
    exprs.emplace_back(name, std::move(e));
  }
  return expr_value(subs_expr(expr_of(expr), exprs));
}

PyResult expand_value(const PyValue& expr) { return expr_value(expand(expr_of(expr))); }

PyResult integrate(const PyValue& expr, std::span<const PyValue> args) {
  if (args.empty()) return unsupported_error("integrate without a variable");
  // Each argument integrates the result of the one before it. With (y, 0, x) followed by (x, 0,
  // 1), the x left by the first limits is integrated by the second.
  SymExpr r = expr_of(expr);
  for (const PyValue& a : args) {
    if (a.is_tuple() && a.items().size() == 3) {
      PY_TRY(v, expect_symbol(a.items()[0]));
      PY_TRY(lo, value_to_expr(a.items()[1]));
      PY_TRY(hi, value_to_expr(a.items()[2]));
      PY_TRY(f, integrate_expr(r, v));
      // The antiderivative at the upper limit minus its value at the lower one: x**2/2 over 0 to 2
      // gives 2 - 0 = 2.
      r = subtract_exprs(subs_expr(f, {{v, std::move(hi)}}), subs_expr(f, {{v, std::move(lo)}}));
    } else {
      // A tuple of another length also lands here and is rejected by expect_symbol.
      PY_TRY(v, expect_symbol(a));
      PY_TRY(f, integrate_expr(r, v));
      r = std::move(f);
    }
  }
  return expr_value(expand(r));
}

}  // namespace tarnek::symbolic
