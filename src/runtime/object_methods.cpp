/*
 * Implements the methods of compiled patterns, symbolic expressions and polynomials as three
 * dispatchers that compare the method name in turn. Each branch checks or converts the arguments
 * it needs, then calls the regular-expression or algebra functions, and the first failure is
 * returned to the caller at once. Polynomials are split first by whether their coefficients are
 * rational, since the exact coefficient vectors used by most of their methods exist only for that
 * kind. Evaluation at a point stays exact where the point has an exact value and falls back to
 * doubles otherwise.
 */
#include "runtime/object_methods.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/ops.h"
#include "runtime/regex.h"
#include "runtime/symbolic_calls.h"
#include "runtime/symbolic_iface.h"

namespace tarnek {

namespace {

// Sets only a minimum: surplus arguments pass this check.
PyStatus need_args(std::span<const PyValue> args, std::size_t n, std::string_view name) {
  if (args.size() < n) return type_error(std::string(name) + "()");
  return {};
}

PyStatus need_str(const PyValue& v) {
  if (!v.is_str()) return type_error("a str is required");
  return {};
}

// An optional integer argument (pos, count, maxsplit), 0 when absent.
PyOr<std::int64_t> int_arg_or_zero(std::span<const PyValue> args, std::size_t index) {
  if (index >= args.size()) return 0;
  return value_as_int(args[index]);
}

}  // namespace

PyResult pattern_method(const PyValue& pattern, std::string_view name, std::span<const PyValue> args) {
  if (name == "sub") {
    // Here the replacement comes first and the text second. Only the text is checked for being a
    // str; the replacement goes to re_sub as it is.
    PY_CHECK(need_args(args, 2, name));
    PY_CHECK(need_str(args[1]));
    PY_TRY(count, int_arg_or_zero(args, 2));
    return re_sub(pattern, args[0], args[1], count);
  }
  if (name == "match" || name == "search" || name == "fullmatch") {
    PY_CHECK(need_args(args, 1, name));
    PY_CHECK(need_str(args[0]));
    PY_TRY(pos, int_arg_or_zero(args, 1));
    PY_TRY(endpos, endpos_arg(args));
    return re_match(pattern, name, args[0], pos, endpos);
  }
  if (name == "split") {
    PY_CHECK(need_args(args, 1, name));
    PY_CHECK(need_str(args[0]));
    PY_TRY(maxsplit, int_arg_or_zero(args, 1));
    return split_by_pattern(pattern, args[0], maxsplit);
  }
  if (name == "findall") {
    PY_CHECK(need_args(args, 1, name));
    PY_CHECK(need_str(args[0]));
    PY_TRY(pos, int_arg_or_zero(args, 1));
    PY_TRY(endpos, endpos_arg(args));
    return re_findall(pattern, args[0], pos, endpos);
  }
  return unsupported_error("re." + std::string(name));
}

// ---------------------------------------------------------------------------
// Symbolic expressions

bool expr_contains(const PyValue& e, const PyValue& t) {
  // The whole expression is compared before its operands, so an expression contains itself. The
  // search goes depth first and stops at the first match.
  if (sym_values_equal(e, t)) return true;
  for (const PyValue& operand : sym_value_operands(e))
    if (expr_contains(operand, t)) return true;
  return false;
}

namespace {

// The (symbol, expression) pairs of a dict given to subs, in entry order.
PyOr<std::vector<std::pair<std::string, PyValue>>> subs_args(const PyValue& dict) {
  // The entries are copied under a shared borrow, which ends with the block, so the conversions
  // below run on the copy with the dict no longer borrowed.
  std::vector<DictEntry> entries;
  {
    SharedBorrow borrow(dict.dict().borrow);
    entries = dict.dict().entries;
  }
  std::vector<std::pair<std::string, PyValue>> pairs;
  for (const DictEntry& e : entries) {
    PY_TRY(name, expect_symbol(e.key));
    PY_TRY(value, sym_value_of(e.value));
    pairs.emplace_back(std::move(name), std::move(value));
  }
  return pairs;
}

PyResult subs(const PyValue& e, std::span<const PyValue> args) {
  if (args.empty()) return type_error(".subs() missing an argument");
  std::vector<std::pair<std::string, PyValue>> pairs;
  // A single argument must be a dict of replacements. With two or more, the first two are one
  // symbol and its replacement, and the rest are not read.
  if (args.size() == 1) {
    if (!args[0].is_dict()) return type_error("subs() arguments");
    PY_TRY(from_dict, subs_args(args[0]));
    pairs = std::move(from_dict);
  } else {
    PY_TRY(name, expect_symbol(args[0]));
    PY_TRY(value, sym_value_of(args[1]));
    pairs.emplace_back(std::move(name), std::move(value));
  }
  return sym_value_subs(e, pairs);
}

}  // namespace

PyResult expr_method(const PyValue& expr, std::string_view name, std::span<const PyValue> args) {
  if (name == "has") {
    // Arguments that are not symbolic are skipped rather than refused, and an empty argument list
    // gives False.
    for (const PyValue& t : args)
      if (t.is_sym() && expr_contains(expr, t)) return PyValue(true);
    return PyValue(false);
  }
  if (name == "subs") return subs(expr, args);
  if (name == "diff") {
    // The function form takes the expression first, so the receiver is put in front of the
    // method's own arguments.
    std::vector<PyValue> call{expr};
    call.insert(call.end(), args.begin(), args.end());
    return sympy_call("diff", call);
  }
  if (name == "evalf") return sympy_call("N", std::span<const PyValue>(&expr, 1));
  if (name == "expand") return sym_value_expand(expr);
  if (name == "as_expr") return expr;
  if (name == "integrate") return sym_value_integrate(expr, args);
  return unsupported_error("expression method ." + std::string(name));
}

// ---------------------------------------------------------------------------
// Polynomials

mpq_class poly_horner_exact(std::span<const mpq_class> coeffs, const mpq_class& x) {
  // An empty vector is the zero polynomial, and back() needs at least one element. For
  // coefficients {1, 2, 3} at x = 2 the sum goes 3, then 3 * 2 + 2 = 8, then 8 * 2 + 1 = 17.
  if (coeffs.empty()) return 0;
  mpq_class s = coeffs.back();
  for (std::size_t k = coeffs.size() - 1; k-- > 0;) s = s * x + coeffs[k];
  return s;
}

double poly_horner_float(std::span<const mpq_class> coeffs, double x) {
  const auto as_double = [](const mpq_class& c) {
    PyOr<double> d = rational_to_double(c);
    return d ? *d : std::numeric_limits<double>::quiet_NaN();
  };
  // Starting from the leading coefficient (not from 0 * x) keeps an infinite
  // point from turning every polynomial into NaN.
  if (coeffs.empty()) return 0.0;
  double s = as_double(coeffs.back());
  for (std::size_t k = coeffs.size() - 1; k-- > 0;) s = s * x + as_double(coeffs[k]);
  return s;
}

namespace {

// The exact number a point stands for: a bool, int, big int, Fraction or a
// number of the algebra (never a float).
std::optional<mpq_class> exact_point(const PyValue& x) {
  // A symbolic value counts as exact only if it is a number that converts to a rational; an empty
  // result sends poly_eval to its float path.
  if (x.is_sym()) {
    std::optional<PyValue> number = sym_value_number(x);
    if (!number) return std::nullopt;
    return value_to_rational(*number);
  }
  return value_to_rational(x);
}

PyResult poly_eval(const PyValue& p, std::span<const PyValue> args) {
  if (args.empty()) return type_error("eval() needs a point");
  const std::vector<mpq_class> coeffs = poly_value_coeffs(p);
  // The exact path is tried first, so a rational point gives a symbolic number without rounding.
  // Only a point with no exact value is converted to a double.
  if (std::optional<mpq_class> exact = exact_point(args[0])) return sym_number_value(poly_horner_exact(coeffs, *exact));
  PY_TRY(x, value_to_float(args[0]));
  return PyValue(poly_horner_float(coeffs, x));
}

// Coefficients are stored from degree 0 up, while all_coeffs lists them from the leading one down.
PyValue list_from_highest(std::vector<PyValue> ascending) {
  std::reverse(ascending.begin(), ascending.end());
  return new_list_value(std::move(ascending));
}

PyResult irrational_poly_method(const PyValue& p, std::string_view name) {
  if (name == "degree") return PyValue(static_cast<std::int64_t>(poly_value_expr_coeffs(p).size()) - 1);
  if (name == "all_coeffs") return list_from_highest(poly_value_expr_coeffs(p));
  if (name == "as_expr") return poly_value_as_expr(p);
  return unsupported_error("method ." + std::string(name) + " of a polynomial with irrational coefficients");
}

}  // namespace

PyResult poly_method(const PyValue& poly, std::string_view name, std::span<const PyValue> args) {
  // This test must come before the rest: the branches below read the coefficients as rationals,
  // which irrational ones cannot be.
  if (!poly_value_is_rational(poly)) return irrational_poly_method(poly, name);
  if (name == "degree") {
    const std::size_t n = poly_value_coeffs(poly).size();
    // The zero polynomial has no coefficients, and its degree is negative infinity, a float; other
    // polynomials give an integer, one less than the coefficient count.
    if (n == 0) return PyValue(-std::numeric_limits<double>::infinity());
    return PyValue(static_cast<std::int64_t>(n) - 1);
  }
  if (name == "all_coeffs") {
    std::vector<mpq_class> coeffs = poly_value_coeffs(poly);
    // The zero polynomial still lists one coefficient, so its result is [0] and not an empty list.
    if (coeffs.empty()) coeffs.emplace_back(0);
    std::vector<PyValue> numbers;
    for (const mpq_class& c : coeffs) numbers.push_back(sym_number_value(c));
    return list_from_highest(std::move(numbers));
  }
  if (name == "as_expr") return poly_value_as_expr(poly);
  if (name == "eval") return poly_eval(poly, args);
  if (name == "diff") return poly_value_diff(poly);
  if (name == "integrate") return poly_value_integrate(poly);
  if (name == "monic") return poly_value_monic(poly);
  if (name == "sqf_part") return poly_value_sqf_part(poly);
  if (name == "sqf_list") {
    // The result is a pair: the constant coefficient, then a list of (factor, multiplicity)
    // tuples.
    PY_TRY(list, poly_value_sqf_list(poly));
    std::vector<PyValue> factors;
    for (auto& [factor, multiplicity] : list.factors)
      factors.push_back(new_tuple_value({std::move(factor), PyValue(static_cast<std::int64_t>(multiplicity))}));
    return new_tuple_value({sym_number_value(list.coefficient), new_list_value(std::move(factors))});
  }
  return unsupported_error("polynomial method ." + std::string(name));
}

}  // namespace tarnek
