/*
 * Solves a relation for one target symbol from the known values of the others. solve_relation
 * first checks the given values against their sign rules, then passes each solved form of the
 * target to try_form, which adds to one shared Records. A form's number becomes a candidate only
 * after it has been evaluated, swapped for a more accurate variant where there is one, polished by
 * newton, and tested against the sign rule and relation_residual. The verdict waits until every
 * form has run, so a failure in one form cannot hide a value found by another.
 */
#include "engine/solve.h"

#include <cmath>
#include <limits>

#include "engine/bounds.h"

namespace tarnek {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSmallestNormal = 2.2250738585072014e-308;

enum class SignRule { Any, Nonnegative, Positive };

// Text other than these two spellings means no rule at all.
SignRule sign_rule(const std::string& sign) {
  if (sign == "nonnegative") return SignRule::Nonnegative;
  if (sign == "positive") return SignRule::Positive;
  return SignRule::Any;
}

// NaN never breaks a rule.
bool breaks(SignRule rule, double v) {
  if (rule == SignRule::Nonnegative) return v < 0.0;
  if (rule == SignRule::Positive) return v <= 0.0;
  return false;
}

// The same test written the other way round, for a sign estimate.
bool sign_breaks(SignRule rule, double sign) {
  // The comparisons are negated so that a NaN sign estimate counts as breaking the rule, whereas
  // breaks() lets NaN pass.
  if (rule == SignRule::Nonnegative) return !(sign >= 0.0);
  if (rule == SignRule::Positive) return !(sign > 0.0);
  return false;
}

// hypot does not overflow on the squares: parts of 1e200 each give about 1.4e200, not infinity.
double modulus(ComplexValue z) { return std::hypot(z.real(), z.imag()); }
bool finite(ComplexValue z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// Only a finite estimate tells of an overflow or underflow: an exact zero
// (estimate -inf) or a division by zero (+inf) is not beyond the range.
std::optional<double> finite_magnitude(const Expr& e, const SymbolTable& known) {
  const auto m = magnitude_estimate(e, known);
  if (!m || !std::isfinite(*m)) return std::nullopt;
  return m;
}

std::optional<ComplexValue> finite_value(const Expr& e, const SymbolTable& known) {
  const auto v = eval_expr(e, known);
  if (!v || !finite(*v)) return std::nullopt;
  return *v;
}

// Shared by all forms of one solve. The optional fields keep what the last form to set them wrote;
// they matter only when no candidate was found.
struct Records {
  std::vector<std::pair<double, double>> candidates;  // value, bound
  std::vector<double> rejected;
  std::optional<double> out_of_range;
  std::optional<std::pair<double, double>> wrong_sign;  // sign, exponent
  bool unreliable = false;
};

// The expression the magnitude analysis trusts: the form itself, else the
// first reliable variant.
const Expr* reliable_form(const RelationForm& form, const SymbolTable& known) {
  if (is_reliable(form.form, known)) return &form.form;
  for (const Expr& v : form.variants)
    if (is_reliable(v, known)) return &v;
  return nullptr;
}

struct Refined {
  double value;
  double bound;
};

// Newton steps on the residual, from g; the bound comes from the last slope.
Refined newton(const Relation& relation, const std::string& target, const SymbolTable& known, double g) {
  // Residual at a trial target value t, as a pair of the sum and its error bound.
  const auto at = [&](double t) { return sum_at(relation.residual_terms, known, target, t); };
  const auto start = at(g);
  if (!start) return {g, kInf};
  double m = g, x = start->first, e = start->second, f = 0.0;
  for (int step = 0; step < 6; ++step) {
    // The step is relative to m (m = 2 gives h = 2e-7); the 1e-300 floor keeps it from becoming
    // zero when m is tiny.
    const double h = std::max(std::fabs(m), 1e-300) * 1e-7;
    const auto plus = at(m + h), minus = at(m - h);
    if (!plus || !minus) return {g, kInf};
    f = (plus->first - minus->first) / (2.0 * h);
    // Stops once the error bound reaches half the residual, because a further step would follow
    // rounding noise: x = 1e-15 with e = 6e-16 ends here. The slope is taken first, so the bound
    // below has one even when no step is made.
    if (x == 0.0 || 2.0 * e >= std::fabs(x) || f == 0.0 || !std::isfinite(f)) break;
    const double n = m - x / f;
    // A step may move m by at most 0.1 percent. Newton only polishes here; a larger jump could
    // land on another root than the one this form describes.
    if (!std::isfinite(n) || std::fabs(n - m) > std::max(std::fabs(m), 1e-300) * 0.001) break;
    const auto next = at(n);
    if (!next) return {g, kInf};
    if (std::fabs(next->first) >= std::fabs(x)) break;
    m = n;
    x = next->first;
    e = next->second;
  }
  // Residual uncertainty divided by the slope gives the uncertainty of the target: e = 1e-13, x =
  // 1e-12 and a slope of 4 give 2.75e-13. Without a usable slope the bound is infinite.
  const double bound = (std::isfinite(f) && f != 0.0) ? (e + std::fabs(x)) / std::fabs(f) : kInf;
  return {m, bound};
}

// One solved form: records a candidate, a rejection or why it gave nothing.
void try_form(const Relation& relation, const std::string& target, SignRule rule, const SymbolTable& known,
              const RelationForm& form, Records& rec) {
  const Expr* current = nullptr;
  ComplexValue value;
  const auto first = eval_expr(form.form, known);
  if (!first) return;
  if (finite(*first)) {
    current = &form.form;
    value = *first;
  } else if (const auto alt = form.alt ? finite_value(*form.alt, known) : std::nullopt) {
    current = &*form.alt;
    value = *alt;
  } else {
    for (const Expr& v : form.variants) {
      if (const auto fv = finite_value(v, known)) {
        current = &v;
        value = *fv;
        break;
      }
    }
  }

  if (current == nullptr) {
    // No finite value at all: say whether it overflows, and with which sign.
    const Expr* s = reliable_form(form, known);
    if (s == nullptr) {
      if (contains_log1p(form.form)) rec.unreliable = true;
      return;
    }
    const auto magnitude = finite_magnitude(*s, known);
    // The estimate is a power of ten, and doubles end near 1e308. A lower estimate does not
    // explain the missing value, so nothing is recorded.
    if (magnitude && *magnitude > 307.0) {
      if (const auto sign = sign_estimate(*s, known)) {
        if (sign_breaks(rule, *sign))
          rec.wrong_sign = std::pair{*sign, *magnitude};
        else
          rec.out_of_range = *magnitude;
      } else {
        rec.unreliable = true;
      }
    }
    return;
  }

  // The variant with the smallest relative error bound.
  for (const Expr& variant : form.variants) {
    const auto cur = eval_with_error(*current, known);
    const auto var = eval_with_error(variant, known);
    if (!cur || !var || !finite(var->value)) continue;
    const double cur_modulus = modulus(value);
    // A zero value gets an infinite relative error, so a nonzero variant with a finite bound
    // replaces it. Otherwise the smaller ratio wins: 1e-5 on 1e-3 (1 percent) loses to 1e-9 on
    // about the same value.
    const double cur_relative = cur_modulus == 0.0 ? kInf : cur->err / cur_modulus;
    const double var_modulus = modulus(var->value);
    if (var_modulus > 0.0 && var->err / var_modulus < cur_relative) {
      current = &variant;
      value = var->value;
    }
  }

  // Reliability outranks the error bound: if the chosen expression is not reliable, the first
  // reliable variant with a finite value takes its place, even with a larger bound.
  if (!form.variants.empty() && !is_reliable(*current, known)) {
    for (const Expr& variant : form.variants) {
      if (!is_reliable(variant, known)) continue;
      if (const auto fv = finite_value(variant, known)) {
        current = &variant;
        value = *fv;
        break;
      }
    }
  }

  const double re = value.real(), im = value.imag();
  // Subnormal numbers have already lost digits, so 1e-310 is reported as out of range with
  // exponent -310 rather than offered as a value.
  if (finite(value) && im == 0.0 && std::fabs(re) > 0.0 && std::fabs(re) < kSmallestNormal) {
    rec.out_of_range = std::log10(std::fabs(re));
    return;
  }
  if (re == 0.0 && im == 0.0 && !is_reliable(*current, known) && contains_log1p(*current)) {
    // A log1p that rounded to zero: an underflow, or no digit left.
    const Expr* s = reliable_form(form, known);
    if (s == nullptr) {
      rec.unreliable = true;
      return;
    }
    if (rule == SignRule::Positive) {
      const auto magnitude = finite_magnitude(*s, known);
      if (magnitude && *magnitude < -307.0)
        rec.out_of_range = *magnitude;
      else
        rec.unreliable = true;
      return;
    }
  }
  // A zero for a target that must be positive may be an underflow. An estimate of -400 says so;
  // without one, the zero goes on and is rejected by the sign rule.
  if (re == 0.0 && im == 0.0 && rule == SignRule::Positive) {
    const auto magnitude = finite_magnitude(*current, known);
    if (magnitude && *magnitude < -307.0) {
      rec.out_of_range = *magnitude;
      return;
    }
  }
  // A real imaginary part means this form has no real solution: 2i is dropped here, while 3 +
  // 1e-12i passes as rounding and counts as 3.
  if (std::fabs(im) > std::max(std::fabs(re), 1.0) * 1e-9) return;

  double g = 0.0, u = kInf;
  const auto start = eval_with_error(*current, known);
  // If the error is as large as the value (1e-17 with error 1e-16), g stays zero and Newton is
  // skipped.
  if (!(start && start->value.real() != 0.0 && start->err >= std::fabs(start->value.real()))) {
    // Adding 0.0 turns a negative zero into a positive one.
    g = re + 0.0;
    if (g != 0.0) {
      const Refined refined = newton(relation, target, known, g);
      g = refined.value;
      u = refined.bound;
    }
  }

  if (breaks(rule, g)) {
    rec.rejected.push_back(g);
    return;
  }

  SymbolTable trial = known;
  trial.insert_or_assign(target, g);
  const auto residual = relation_residual(relation, trial);
  // Drops a value that does not satisfy the equation. A residual of 1e-8 passes with an error
  // bound of 3e-9, since four times that is 1.2e-8, but not with 1e-9.
  if (!residual || (residual->first > 1e-9 && residual->first > 4.0 * residual->second)) return;
  for (const auto& [c, bound] : rec.candidates)
    if (std::fabs(g - c) <= std::max(std::fabs(c), 1.0) * 1e-6) return;

  const double e = start ? start->err : kInf;
  // Both bounds hold for the same value, so the tighter one is kept; a NaN from Newton gives way
  // to the evaluation error.
  const double b = std::isnan(u) ? e : std::min(u, e);
  rec.candidates.emplace_back(g, b);
}

}  // namespace

std::expected<Solved, SolveError> solve_relation(const Relation& relation, const std::string& target,
                                                 const SymbolTable& known) {
  // The first offending symbol in the relation's order is reported, before any form is evaluated.
  for (const RelationSymbol& s : relation.symbols) {
    const auto found = known.find(s.name);
    if (found != known.end() && breaks(sign_rule(s.sign), found->second))
      return std::unexpected(GivenViolatesSign{found->second, s.name});
  }
  SignRule rule = SignRule::Any;
  for (const RelationSymbol& s : relation.symbols) {
    if (s.name != target) continue;
    rule = sign_rule(s.sign);
    break;
  }
  const auto forms = relation.forms.find(target);
  if (forms == relation.forms.end() || forms->second.empty()) return std::unexpected(NoRealValue{target});

  Records rec;
  for (const RelationForm& form : forms->second) try_form(relation, target, rule, known, form, rec);

  if (rec.candidates.size() == 1) {
    const auto [v, b] = rec.candidates.front();
    // An infinite bound means the error is unknown, and the value is still returned. A finite
    // bound must be smaller than the value: 1e-12 with bound 1e-10 becomes zero below.
    if (!std::isfinite(b) || b < std::fabs(v)) return Solved{v, b};
    // The bound swallows the value: all we know is that it is about zero.
    if (rule == SignRule::Positive) return std::unexpected(ResultViolatesSign{target, {0.0}});
    return Solved{0.0, b};
  }
  if (rec.candidates.size() > 1) {
    std::vector<double> values;
    for (const auto& [v, b] : rec.candidates) values.push_back(v);
    return std::unexpected(SeveralValues{target, std::move(values)});
  }
  // Only reached without a candidate. When forms failed in different ways, this order decides
  // which reason is reported; a sign rejection counts only if no range or reliability problem was
  // recorded.
  if (rec.out_of_range) return std::unexpected(OutOfRange{*rec.out_of_range, target});
  if (rec.wrong_sign)
    return std::unexpected(OutOfRangeWrongSign{rec.wrong_sign->first, rec.wrong_sign->second, target});
  if (rec.unreliable) return std::unexpected(Unreliable{target});
  if (!rec.rejected.empty()) return std::unexpected(ResultViolatesSign{target, rec.rejected});
  return std::unexpected(NoRealValue{target});
}

// Divides the sum of the terms by the sum of their sizes, so the result does not depend on units:
// terms 10 and -9.99 leave 0.01 / 19.99, about 5e-4.
std::optional<std::pair<double, double>> relation_residual(const Relation& relation, const SymbolTable& values) {
  double sum_re = 0.0, sum_im = 0.0, a = 0.0, b = 0.0, c = 0.0;
  for (const Expr& term : relation.residual_terms) {
    const auto t = eval_with_error(term, values);
    if (!t || !finite(t->value)) return std::nullopt;
    sum_re += t->value.real();
    sum_im += t->value.imag();
    a += modulus(t->value);
    b += t->err;
  }
  // These terms never enter the sum; they can only raise the scale.
  for (const Expr& term : relation.residual_bounded) {
    const auto v = eval_expr(term, values);
    if (!v || !finite(*v)) return std::nullopt;
    c += modulus(*v);
  }
  const double scale = std::isnan(c) ? a : std::max(a, c);
  // A zero scale means that all terms are zero, so the equation holds exactly and the division is
  // avoided.
  if (scale > 0.0) return std::pair{std::hypot(sum_re, sum_im) / scale, b / scale};
  return std::pair{0.0, 0.0};
}

}  // namespace tarnek
