// Pricing under linear demand and the break-even point: exact from the
// inputs' decimal values, checked in floats.
#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"

namespace tarnek {

using namespace calculus_detail;

// ---------------------------------------------------------------------------
// Revenue under linear demand

Result<DemandOut> revenue_max_linear_demand(const DemandIn& in) {
  if (!all_finite({in.alpha, in.beta})) return refuse_non_finite();
  // With beta > 0 the divisor 2B below can't be zero, which GMP would not survive, and alpha > 0
  // makes the optimal price positive.
  if (is_at_most(in.alpha, 0.0) || is_at_most(in.beta, 0.0))
    return refuse("demand q = alpha - beta p needs alpha > 0 and beta > 0");
  // Each input enters as the fraction its decimal text names, so 0.1 is 1/10 and nothing is
  // rounded before the results are shown.
  const mpq_class A = decimal_rational(in.alpha), B = decimal_rational(in.beta);
  // GMP operators don't count themselves; the five are 2B, the division, B p, the subtraction and
  // p q. Keep the number in step with the formulas.
  count_ops(5);
  // Revenue p (A - B p) peaks where A - 2Bp = 0. With alpha = 100 and beta = 2, p = 25, q = 50 and
  // the revenue is 1250.
  const mpq_class p = A / (2 * B);
  const mpq_class q = A - B * p;
  ShownFloats shown;
  return shown.answer(DemandOut{shown(p), shown(q), shown(p * q)});
}

Result<double> check_revenue_max_linear_demand(const DemandIn& in, const DemandOut& out) {
  if (!all_finite({out.price, out.revenue})) return non_finite_number();
  const Wide alpha = exact_wide(in.alpha), beta = exact_wide(in.beta), p(out.price);
  // dR/dp = alpha - 2 beta p at the price, against the size of alpha.
  const Wide r1 = abs(minus(alpha, times(times(Wide(2.0), beta), p))) / largest({Wide(1.0), alpha});
  // Revenue is recomputed from the reported price alone, with the quantity replaced by alpha -
  // beta p.
  const Wide r2 = gap(Wide(out.revenue), times(p, minus(alpha, times(beta, p))), Wide(0.0));
  // The larger residual decides, so a good price can't hide a wrong revenue.
  return residual_within_limit(largest({r1, r2}).value());
}

// ---------------------------------------------------------------------------
// Profit under linear demand

Result<MonopolyOut> profit_max_linear_demand(const MonopolyIn& in) {
  if (!all_finite({in.a, in.b, in.cv, in.F_})) return refuse_non_finite();
  if (is_at_most(in.b, 0.0)) return refuse("the demand slope b must be > 0 (price falls as quantity rises)");
  // a > cv makes the numerator of q positive. F has no such condition: it shifts the profit, which
  // may be negative, but not the best quantity.
  if (is_at_most(in.a, in.cv))
    return refuse("the demand intercept must exceed the marginal cost, otherwise no positive output is profitable");
  const mpq_class A = decimal_rational(in.a), B = decimal_rational(in.b), C = decimal_rational(in.cv),
                  F = decimal_rational(in.F_);
  count_ops(9);
  // Marginal revenue A - 2Bq equals marginal cost C here. With a = 100, b = 2, cv = 20 and F =
  // 500, q = 20, p = 60 and profit is 1200 - 400 - 500 = 300.
  const mpq_class q = (A - C) / (2 * B);
  const mpq_class p = A - B * q;
  const mpq_class profit = (p * q - C * q) - F;
  ShownFloats shown;
  return shown.answer(MonopolyOut{shown(q), shown(p), shown(profit)});
}

Result<double> check_profit_max_linear_demand(const MonopolyIn& in, const MonopolyOut& out) {
  if (!all_finite({out.quantity, out.profit})) return non_finite_number();
  const Wide a = exact_wide(in.a), b = exact_wide(in.b), cv = exact_wide(in.cv), F = exact_wide(in.F_);
  const Wide q(out.quantity);
  // Marginal revenue minus marginal cost, against the size of its terms (a
  // cost below zero makes 2bq far larger than a).
  const Wide two_bq = times(times(Wide(2.0), b), q);
  const Wide r1 = abs(minus(minus(a, two_bq), cv)) / largest({Wide(1.0), abs(a), abs(two_bq), abs(cv)});
  const Wide revenue = times(minus(a, times(b, q)), q), cost = times(cv, q);
  // In the example above the difference is divided by 1200 + 400 + 500 = 2100, not by the profit
  // of 300.
  const Wide r2 = gap(Wide(out.profit), minus(minus(revenue, cost), F), abs(revenue) + abs(cost) + abs(F));
  return residual_within_limit(largest({r1, r2}).value());
}

// ---------------------------------------------------------------------------
// Break-even point

Result<BreakEvenOut> break_even_point(const BreakEvenIn& in) {
  if (!all_finite({in.F_, in.p, in.v})) return refuse_non_finite();
  // Zero is allowed and gives a break-even quantity of 0.
  if (is_less(in.F_, 0.0)) return refuse("fixed cost must be >= 0");
  if (is_at_most(in.p, in.v))
    return refuse("the price must exceed the variable cost per unit, otherwise no break-even point exists");
  const mpq_class F = decimal_rational(in.F_), P = decimal_rational(in.p), C = decimal_rational(in.v);
  count_ops(4);
  // Q stays a fraction, not rounded up to whole units. F = 1000, p = 25 and v = 15 give Q = 100,
  // revenue 2500 and a unit margin of 10.
  const mpq_class Q = F / (P - C);
  ShownFloats shown;
  return shown.answer(BreakEvenOut{shown(Q), shown(Q * P), shown(P - C)});
}

Result<double> check_break_even_point(const BreakEvenIn& in, const BreakEvenOut& out) {
  if (!all_finite({out.quantity})) return non_finite_number();
  const Wide F = exact_wide(in.F_), p = exact_wide(in.p), v = exact_wide(in.v), Q(out.quantity);
  const Wide revenue = times(p, Q);
  const Wide variable = times(v, Q);
  const Wide cost = plus(F, variable);
  // A variable cost below zero makes F and v Q cancel: judge at their size.
  return residual_within_limit(gap(revenue, cost, abs(F) + abs(variable)).value());
}

}  // namespace tarnek
