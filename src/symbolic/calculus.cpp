/*
 * Rewrites expression trees by recursion: substitution, expansion and differentiation take a node
 * apart by kind, rewrite its parts and rebuild it with constructors that merge and cancel terms on
 * the way. Integration expands first, then reads off polynomial coefficients or matches single
 * special terms. expand_mul and diff_expr charge their work before doing it and return the zero
 * expression once the budget is spent, so inside a WorkScope a result counts only after the
 * scope's failure has been checked.
 */
#include "symbolic/calculus.h"

#include "symbolic/budget.h"
#include "symbolic/canonical.h"
#include "symbolic/poly.h"

namespace tarnek::symbolic {

namespace {

// Units per node a derivative visits, and per operand of the sums and
// products it rebuilds (a product's rule copies its factors once per factor);
// a product of two terms in an expansion counts its factors.
constexpr std::uint64_t kDerivativeStep = 4;

// A sum of 3 terms costs 4 + 3 = 7 units, a product of 3 factors 4 + 9 = 13, because the product
// rule builds up to 3 products of 3 factors each.
std::uint64_t derivative_units(const SymExpr& e) {
  if (e.is_add()) return kDerivativeStep + e.operands().size();
  if (e.is_mul()) return kDerivativeStep + e.operands().size() * e.operands().size();
  return kDerivativeStep;
}

std::uint64_t factor_count(const SymExpr& t) { return t.is_mul() ? t.operands().size() : 1; }

// The units of multiplying every term of a by every term of b: one per
// product and one per factor each product gathers.
std::uint64_t expansion_units(const std::vector<SymExpr>& a, const std::vector<SymExpr>& b) {
  std::uint64_t fa = 0, fb = 0;
  for (const SymExpr& t : a) fa += factor_count(t);
  for (const SymExpr& t : b) fb += factor_count(t);
  // For (x + y) times (x*y + z), fa is 2 and fb is 3: 2*2 products, plus 2*2 factors from a and
  // 3*2 from b, make 14 units.
  return a.size() * b.size() + fa * b.size() + fb * a.size();
}

// Anything but a sum counts as a sum of one term, so callers can loop without a special case.
std::vector<SymExpr> terms_of(const SymExpr& e) {
  if (e.is_add()) return e.operands();
  return {e};
}

std::vector<SymExpr> factors_of(const SymExpr& e) {
  if (e.is_mul()) return e.operands();
  return {e};
}

}  // namespace

// ---------------------------------------------------------------------------
// Substitution and expansion

SymExpr subs_expr(const SymExpr& e, const std::vector<std::pair<std::string, SymExpr>>& pairs) {
  switch (e.kind()) {
    case SymKind::Symbol:
      // The replacement is returned as it is, not substituted again, so the pairs (x, y) and (y,
      // x) swap the two symbols: x + 2*y becomes y + 2*x.
      for (const auto& [name, value] : pairs)
        if (name == e.name()) return value;
      return e;
    case SymKind::Add:
    case SymKind::Mul: {
      std::vector<SymExpr> items;
      items.reserve(e.operands().size());
      // The rebuilt node is canonical again, so parts that have become equal combine: x - y with x
      // replaced by y gives 0.
      for (const SymExpr& t : e.operands()) items.push_back(subs_expr(t, pairs));
      return e.is_add() ? make_add(std::move(items)) : make_mul(std::move(items));
    }
    case SymKind::Pow:
      return make_pow(subs_expr(e.base(), pairs), subs_expr(e.exponent(), pairs));
    case SymKind::Function:
      return apply_function(e.function(), subs_expr(e.argument(), pairs));
    default:
      return e;
  }
}

SymExpr expand_mul(const SymExpr& a, const SymExpr& b) {
  const std::vector<SymExpr> ta = terms_of(a), tb = terms_of(b);
  // Charged before anything is allocated, so a product too large for the budget is never built.
  // The zero returned instead is a placeholder.
  if (!spend_work(expansion_units(ta, tb), WorkKind::Expansion)) return SymExpr();
  std::vector<SymExpr> products;
  products.reserve(ta.size() * tb.size());
  for (const SymExpr& x : ta)
    for (const SymExpr& y : tb) products.push_back(make_mul({x, y}));
  // Like terms merge here: (x + 1) times (x + 1) yields the four products x**2, x, x and 1, which
  // become 1 + 2*x + x**2.
  return make_add(std::move(products));
}

SymExpr expand(const SymExpr& e) {
  switch (e.kind()) {
    case SymKind::Add: {
      std::vector<SymExpr> terms;
      terms.reserve(e.operands().size());
      for (const SymExpr& t : e.operands()) terms.push_back(expand(t));
      return make_add(std::move(terms));
    }
    case SymKind::Mul: {
      SymExpr acc = SymExpr::integer(1);
      // Multiplying in one factor at a time merges like terms between steps and keeps acc small:
      // for (x + 1)*(x + 2)*(x + 3) it holds 1, 2, 3, then 4 terms.
      for (const SymExpr& f : e.operands()) {
        // After a stop acc may be the placeholder or a partial product, so going on would only
        // waste work.
        if (work_stopped()) break;
        acc = expand_mul(acc, expand(f));
      }
      return acc;
    }
    case SymKind::Pow: {
      // The base is expanded before it is tested, because a product can turn into a sum: x*(x + 1)
      // becomes x + x**2, and its square is then multiplied out as well.
      SymExpr base = expand(e.base());
      const SymExpr& x = e.exponent();
      // Zero, negative, fractional and symbolic exponents, and those above 64, keep the power over
      // the expanded base. The upper bound also means the numerator fits the long below.
      if (base.is_add() && x.is_integer() && sgn(x.number()) > 0 && x.number() <= kMaxExpandExponent) {
        const long times = x.number().get_num().get_si();
        SymExpr acc = SymExpr::integer(1);
        for (long i = 0; i < times && !work_stopped(); ++i) acc = expand_mul(acc, base);
        return acc;
      }
      return make_pow(std::move(base), x);
    }
    case SymKind::Function:
      return apply_function(e.function(), expand(e.argument()));
    default:
      return e;
  }
}

// ---------------------------------------------------------------------------
// Differentiation

namespace {

SymExpr fn(FunctionKind k, const SymExpr& a) { return apply_function(k, a); }
SymExpr square(SymExpr a) { return make_pow(std::move(a), SymExpr::integer(2)); }

// The derivative of the function of kind k at its argument a.
SymExpr outer_derivative(FunctionKind k, const SymExpr& a) {
  const SymExpr one = SymExpr::integer(1);
  switch (k) {
    case FunctionKind::Sin:
      return fn(FunctionKind::Cos, a);
    case FunctionKind::Cos:
      return neg_expr(fn(FunctionKind::Sin, a));
    case FunctionKind::Tan:
      return add_exprs(one, square(fn(FunctionKind::Tan, a)));
    case FunctionKind::Sec:
      return mul_pair(fn(FunctionKind::Sec, a), fn(FunctionKind::Tan, a));
    case FunctionKind::Csc:
      return neg_expr(mul_pair(fn(FunctionKind::Cot, a), fn(FunctionKind::Csc, a)));
    case FunctionKind::Cot:
      return neg_expr(add_exprs(one, square(fn(FunctionKind::Cot, a))));
    case FunctionKind::Asin:
      return make_pow(subtract_exprs(one, square(a)), SymExpr::ratio(-1, 2));
    case FunctionKind::Acos:
      return neg_expr(make_pow(subtract_exprs(one, square(a)), SymExpr::ratio(-1, 2)));
    case FunctionKind::Atan:
      return make_pow(add_exprs(one, square(a)), SymExpr::integer(-1));
    case FunctionKind::Sinh:
      return fn(FunctionKind::Cosh, a);
    case FunctionKind::Cosh:
      return fn(FunctionKind::Sinh, a);
    case FunctionKind::Tanh:
      return subtract_exprs(one, square(fn(FunctionKind::Tanh, a)));
    case FunctionKind::Exp:
      return fn(FunctionKind::Exp, a);
    case FunctionKind::Log:
      return make_pow(a, SymExpr::integer(-1));
    case FunctionKind::Abs:
      // a/|a|, which is 1 for a positive real a and -1 for a negative one.
      return mul_pair(a, make_pow(fn(FunctionKind::Abs, a), SymExpr::integer(-1)));
  }
  return SymExpr();
}

}  // namespace

SymExpr diff_expr(const SymExpr& e, std::string_view v) {
  // Each visited node pays before its children are visited, so repeated derivatives of a growing
  // tree stop partway down instead of finishing the walk.
  if (!spend_work(derivative_units(e), WorkKind::Derivative)) return SymExpr();
  switch (e.kind()) {
    case SymKind::Symbol:
      return SymExpr::integer(e.name() == v ? 1 : 0);
    case SymKind::Number:
    case SymKind::Pi:
    case SymKind::E:
      return SymExpr();
    case SymKind::Zoo:
    case SymKind::Nan:
      return SymExpr::nan();
    case SymKind::Add: {
      std::vector<SymExpr> terms;
      terms.reserve(e.operands().size());
      for (const SymExpr& t : e.operands()) terms.push_back(diff_expr(t, v));
      return make_add(std::move(terms));
    }
    case SymKind::Mul: {
      const auto& f = e.operands();
      std::vector<SymExpr> products;
      for (std::size_t j = 0; j < f.size(); ++j) {
        SymExpr d = diff_expr(f[j], v);
        // A factor free of v adds nothing, so its product is not built. For x*y*sin(x) by x, only
        // y*sin(x) and x*y*cos(x) remain.
        if (d.is_zero()) continue;
        std::vector<SymExpr> factors;
        factors.reserve(f.size());
        for (std::size_t k = 0; k < f.size(); ++k)
          if (k != j) factors.push_back(f[k]);
        factors.push_back(std::move(d));
        products.push_back(make_mul(std::move(factors)));
      }
      return make_add(std::move(products));
    }
    case SymKind::Pow: {
      const SymExpr& b = e.base();
      const SymExpr& x = e.exponent();
      SymExpr db = diff_expr(b, v);
      SymExpr dx = diff_expr(x, v);
      // When the exponent depends on v, the general rule applies: b**x * (dx*log(b) + x*db/b). For
      // x**x the bracket is log(x) + 1.
      if (!dx.is_zero()) {
        SymExpr s = add_exprs(mul_pair(std::move(dx), apply_function(FunctionKind::Log, b)),
                              div_expr(mul_pair(x, std::move(db)), b));
        return mul_pair(make_pow(b, x), std::move(s));
      }
      // With an exponent free of v the plain power rule is enough and brings no logarithm into the
      // result: x**3 gives 3*x**2.
      return make_mul({x, make_pow(b, add_exprs(x, neg_expr(SymExpr::integer(1)))), std::move(db)});
    }
    case SymKind::Function: {
      SymExpr da = diff_expr(e.argument(), v);
      // An argument free of v ends the chain rule here, before the outer derivative is built.
      if (da.is_zero()) return SymExpr();
      return mul_pair(outer_derivative(e.function(), e.argument()), std::move(da));
    }
  }
  return SymExpr();
}

// ---------------------------------------------------------------------------
// Integration

SymExpr integrate_coeffs(const std::vector<SymExpr>& coeffs, std::string_view v) {
  const SymExpr var = SymExpr::symbol(v);
  std::vector<SymExpr> terms;
  terms.reserve(coeffs.size());
  for (std::size_t k = 0; k < coeffs.size(); ++k) {
    // The index in coeffs is the power of v. Coefficients 5, 0, 3 give 5*v + 0 + (3/3)*v**3, where
    // make_add drops the zero; no constant of integration is added.
    const long next = static_cast<long>(k) + 1;
    terms.push_back(mul_pair(mul_pair(coeffs[k], SymExpr::ratio(1, next)), make_pow(var, SymExpr::integer(next))));
  }
  return make_add(std::move(terms));
}

namespace {

std::unexpected<PyError> non_polynomial() { return unsupported_error("integrate of a non-polynomial"); }

// c * f(u) for f sin, cos or exp of a linear u: its antiderivative.
PyOr<SymExpr> integrate_special_term(const SymExpr& t, std::string_view v) {
  std::vector<SymExpr> with_variable, constants;
  // Factors without v, other symbols among them, are set aside as the constant c; what remains has
  // to be the single function f(u).
  for (const SymExpr& f : factors_of(t)) (has_symbol(f, v) ? with_variable : constants).push_back(f);
  // x*sin(x) has two factors with v and is refused here, as there is no integration by parts.
  if (with_variable.size() != 1) return non_polynomial();
  const SymExpr& g = with_variable.front();
  FunctionKind kind;
  SymExpr u;
  // The exponential can appear as a power of E or as exp(u); both lead to the same antiderivative.
  if (g.is_pow() && sym_equal(g.base(), SymExpr::e())) {
    kind = FunctionKind::Exp;
    u = g.exponent();
  } else if (g.is_function(FunctionKind::Sin) || g.is_function(FunctionKind::Cos) || g.is_function(FunctionKind::Exp)) {
    kind = g.function();
    u = g.argument();
  } else {
    return non_polynomial();
  }
  // Expanding u lets a linear argument written as a product, such as 2*(x + 1), show its
  // coefficients.
  std::optional<std::vector<SymExpr>> line = expr_coeffs(expand(u), v);
  // Exactly two coefficients with a nonzero second one mean a linear u; sin(x**2) has three and is
  // refused. The division by the slope below relies on this.
  if (!line || line->size() != 2 || (*line)[1].is_zero()) return non_polynomial();
  SymExpr antiderivative;
  if (kind == FunctionKind::Sin) {
    antiderivative = neg_expr(apply_function(FunctionKind::Cos, u));
  } else if (kind == FunctionKind::Cos) {
    antiderivative = apply_function(FunctionKind::Sin, u);
  } else {
    antiderivative = apply_function(FunctionKind::Exp, u);
  }
  // Dividing by the slope undoes the chain rule: 3*sin(2*x) has c = 3 and slope 2, giving
  // -3/2*cos(2*x). With no constants, make_mul returns 1.
  return div_expr(mul_pair(make_mul(std::move(constants)), std::move(antiderivative)), (*line)[1]);
}

}  // namespace

// Tries the whole expanded expression as a polynomial first. If that fails, it sorts the terms:
// polynomial ones are gathered and integrated together, the others go one by one to
// integrate_special_term, and one refused term refuses the whole integral.
PyOr<SymExpr> integrate_expr(const SymExpr& e, std::string_view v) {
  const SymExpr expanded = expand(e);
  if (std::optional<std::vector<SymExpr>> c = expr_coeffs(expanded, v)) return integrate_coeffs(*c, v);
  std::vector<SymExpr> polynomial, integrated;
  for (const SymExpr& t : terms_of(expanded)) {
    // For x**2 + sin(x) the first term is gathered here and the second falls through to the
    // special rule.
    if (expr_coeffs(t, v)) {
      polynomial.push_back(t);
      continue;
    }
    PY_TRY(term, integrate_special_term(t, v));
    integrated.push_back(std::move(term));
  }
  if (!polynomial.empty()) {
    // The gathered terms are added up again so that one list of coefficients covers them all.
    std::optional<std::vector<SymExpr>> c = expr_coeffs(make_add(std::move(polynomial)), v);
    if (!c) return non_polynomial();
    integrated.push_back(integrate_coeffs(*c, v));
  }
  return make_add(std::move(integrated));
}

}  // namespace tarnek::symbolic
