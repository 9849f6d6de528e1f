// Pricing under linear demand and the break-even point: exact from the
// inputs' decimal values, checked in floats.
#include <utility>

#include "capability/answer.h"
#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"
#include "runtime/ops.h"

namespace tarnek {

using namespace calculus_detail;

namespace {

struct Demand {
  double alpha, beta;
  static constexpr FloatInputs<2> names{{{"alpha"}, {"beta"}}};
};

struct Monopoly {
  double a, b, cv, F_;
  static constexpr FloatInputs<4> names{{{"a"}, {"b"}, {"cv"}, {"F_", 0.0}}};
};

struct BreakEven {
  double F_, p, v;
  static constexpr FloatInputs<3> names{{{"F_"}, {"p"}, {"v"}}};
};

}  // namespace

// ---------------------------------------------------------------------------
// Revenue under linear demand

PyResult revenue_max_linear_demand(PyValue alpha, PyValue beta) {
  PY_CHECK(check_finite_inputs(tuple_of({alpha, beta})));
  const auto in = floats_of<Demand>(alpha, beta);
  if (is_at_most(in.alpha, 0.0) || is_at_most(in.beta, 0.0))
    return refuse("demand q = alpha - beta p needs alpha > 0 and beta > 0");
  PY_TRY(A, exact_number(alpha));
  PY_TRY(B, exact_number(beta));
  PY_CHECK(count_work(5));
  const mpq_class p = A / (2 * B);
  const mpq_class q = A - B * p;
  PY_TRY(price, shown_float(p));
  PY_TRY(quantity, shown_float(q));
  PY_TRY(revenue, shown_float(p * q));
  return dict_of({{"price", price}, {"quantity", quantity}, {"revenue", revenue}});
}

PyResult check_revenue_max_linear_demand(const PyValue& inputs, const PyValue& result) {
  PY_TRY(alpha, exact_input(inputs, "alpha"));
  PY_TRY(beta, exact_input(inputs, "beta"));
  PY_TRY(p_value, finite_entry(result, "price"));
  PY_TRY(revenue, finite_entry(result, "revenue"));
  const Wide p(p_value);
  // dR/dp = alpha - 2 beta p at the price, against the size of alpha.
  const Wide r1 = abs(minus(alpha, times(times(Wide(2.0), beta), p))) / largest({Wide(1.0), alpha});
  const Wide r2 = gap(Wide(revenue), times(p, minus(alpha, times(beta, p))), Wide(0.0));
  return wide_residual(largest({r1, r2}));
}

ProcAnswer answer_revenue_max_linear_demand(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_revenue_max_linear_demand);
}

// ---------------------------------------------------------------------------
// Profit under linear demand

PyResult profit_max_linear_demand(PyValue a, PyValue b, PyValue cv, PyValue F_) {
  PY_CHECK(check_finite_inputs(tuple_of({a, b, cv, F_})));
  const auto in = floats_of<Monopoly>(a, b, cv, F_);
  if (is_at_most(in.b, 0.0)) return refuse("the demand slope b must be > 0 (price falls as quantity rises)");
  if (is_at_most(in.a, in.cv))
    return refuse("the demand intercept must exceed the marginal cost, otherwise no positive output is profitable");
  PY_TRY(A, exact_number(a));
  PY_TRY(B, exact_number(b));
  PY_TRY(C, exact_number(cv));
  PY_TRY(F, exact_number(F_));
  PY_CHECK(count_work(9));
  const mpq_class q = (A - C) / (2 * B);
  const mpq_class p = A - B * q;
  const mpq_class profit = (p * q - C * q) - F;
  PY_TRY(quantity, shown_float(q));
  PY_TRY(price, shown_float(p));
  PY_TRY(profit_value, shown_float(profit));
  return dict_of({{"quantity", quantity}, {"price", price}, {"profit", profit_value}});
}

PyResult check_profit_max_linear_demand(const PyValue& inputs, const PyValue& result) {
  PY_TRY(a, exact_input(inputs, "a"));
  PY_TRY(b, exact_input(inputs, "b"));
  PY_TRY(cv, exact_input(inputs, "cv"));
  PY_TRY(F, exact_input(inputs, "F_", 0.0));
  PY_TRY(q_value, finite_entry(result, "quantity"));
  PY_TRY(profit, finite_entry(result, "profit"));
  const Wide q(q_value);
  // Marginal revenue minus marginal cost, against the size of its terms (a
  // cost below zero makes 2bq far larger than a).
  const Wide two_bq = times(times(Wide(2.0), b), q);
  const Wide r1 = abs(minus(minus(a, two_bq), cv)) / largest({Wide(1.0), abs(a), abs(two_bq), abs(cv)});
  const Wide revenue = times(minus(a, times(b, q)), q), cost = times(cv, q);
  const Wide r2 = gap(Wide(profit), minus(minus(revenue, cost), F), abs(revenue) + abs(cost) + abs(F));
  return wide_residual(largest({r1, r2}));
}

ProcAnswer answer_profit_max_linear_demand(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_profit_max_linear_demand);
}

// ---------------------------------------------------------------------------
// Break-even point

PyResult break_even_point(PyValue F_, PyValue p, PyValue v) {
  PY_CHECK(check_finite_inputs(tuple_of({F_, p, v})));
  const auto in = floats_of<BreakEven>(F_, p, v);
  if (is_less(in.F_, 0.0)) return refuse("fixed cost must be >= 0");
  if (is_at_most(in.p, in.v))
    return refuse("the price must exceed the variable cost per unit, otherwise no break-even point exists");
  PY_TRY(F, exact_number(F_));
  PY_TRY(P, exact_number(p));
  PY_TRY(C, exact_number(v));
  PY_CHECK(count_work(4));
  const mpq_class Q = F / (P - C);
  PY_TRY(quantity, shown_float(Q));
  PY_TRY(revenue, shown_float(Q * P));
  PY_TRY(margin, shown_float(P - C));
  return dict_of({{"quantity", quantity}, {"revenue", revenue}, {"contribution_margin", margin}});
}

PyResult check_break_even_point(const PyValue& inputs, const PyValue& result) {
  PY_TRY(F, exact_input(inputs, "F_"));
  PY_TRY(p, exact_input(inputs, "p"));
  PY_TRY(v, exact_input(inputs, "v"));
  PY_TRY(q_value, finite_entry(result, "quantity"));
  const Wide Q(q_value);
  const Wide revenue = times(p, Q);
  const Wide variable = times(v, Q);
  const Wide cost = plus(F, variable);
  // A variable cost below zero makes F and v Q cancel: judge at their size.
  return wide_residual(gap(revenue, cost, abs(F) + abs(variable)));
}

ProcAnswer answer_break_even_point(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_break_even_point);
}

}  // namespace tarnek
