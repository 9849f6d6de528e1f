// Safety stock for normally distributed demand: the reorder point of a
// continuous review and the order-up-to level of a periodic review.
#include <cmath>
#include <optional>
#include <vector>

#include "capability/answer.h"
#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

PyOr<double> normal(std::string_view method, double x) {
  PY_TRY(v, normal_dist_call(method, PyValue(x)));
  return value_to_float(v);
}

struct ReorderPoint {
  double d, L, sigma, SL;
  static constexpr FloatInputs<4> names{{{"d"}, {"L"}, {"sigma"}, {"SL"}}};
};

struct OrderUpTo {
  double d, sigma, R, L, SL;
  static constexpr FloatInputs<5> names{{{"d"}, {"sigma"}, {"R"}, {"L"}, {"SL"}}};
};

// Whether not (0.5 <= SL < 1), the second test made only when the first holds.
bool outside_service_range(double SL) { return !is_at_most(0.5, SL) || !is_less(SL, 1.0); }

// |cdf(z) - SL|: the service level that the reported quantile gives.
PyOr<double> quantile_gap(double z, double SL) {
  PY_TRY(level, normal("cdf", z));
  return std::fabs(level - SL);
}

PyResult reorder_point_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<ReorderPoint>(inputs));
  PY_TRY(rop, finite_entry(result, "reorder_point"));
  PY_TRY(safety, finite_entry(result, "safety_stock"));
  PY_TRY(z, finite_entry(result, "z"));
  const Wide r1 = wide_rel_err(rop, Wide(in.d) * Wide(in.L) + Wide(safety));
  PY_TRY(r2, quantile_gap(z, in.SL));
  const Wide r3 = wide_rel_err(safety, Wide(z) * Wide(in.sigma) * sqrt(Wide(in.L)));
  return wide_residual(wide_max(wide_max(r1, Wide(r2)), r3));
}

PyResult order_up_to_level_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<OrderUpTo>(inputs));
  PY_TRY(level, finite_entry(result, "order_up_to_level"));
  PY_TRY(safety, finite_entry(result, "safety_stock"));
  PY_TRY(z, finite_entry(result, "z"));
  const Wide span = Wide(in.R) + Wide(in.L);
  const Wide e1 = wide_rel_err(level, Wide(in.d) * span + Wide(safety));
  PY_TRY(e2, quantile_gap(z, in.SL));
  const Wide e3 = wide_rel_err(safety, Wide(z) * Wide(in.sigma) * sqrt(span));
  return wide_residual(wide_max(wide_max(e1, Wide(e2)), e3));
}

}  // namespace

// --- Reorder point -------------------------------------------------------------

PyResult reorder_point(PyValue d, PyValue L, PyValue sigma, PyValue SL) {
  PY_CHECK(check_finite_inputs(tuple_of({d, L, sigma, SL})));
  const auto in = floats_of<ReorderPoint>(d, L, sigma, SL);
  if (is_less(in.d, 0.0) || is_at_most(in.L, 0.0) || is_less(in.sigma, 0.0))
    return refuse("demand must be >= 0, lead time > 0 and the standard deviation >= 0");
  if (outside_service_range(in.SL)) return refuse("the service level must be at least 0.5 and below 1 (e.g. 0.95)");
  PY_TRY(z, normal("inv_cdf", in.SL));
  const Wide demand = in.d, lead = in.L;
  const Wide safety = Wide(z) * Wide(in.sigma) * sqrt(lead);
  const Wide rop = demand * lead + safety;
  const Wide lead_time_demand = demand * lead;
  return wide_dict(
      {{"reorder_point", rop}, {"safety_stock", safety}, {"z", Wide(z)}, {"lead_time_demand", lead_time_demand}});
}

ProcAnswer answer_reorder_point(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, reorder_point_check);
}

// --- Order-up-to level -----------------------------------------------------------

PyResult order_up_to_level(PyValue d, PyValue sigma, PyValue R, PyValue L, PyValue SL) {
  PY_CHECK(check_finite_inputs(tuple_of({d, sigma, R, L, SL})));
  const auto in = floats_of<OrderUpTo>(d, sigma, R, L, SL);
  if (is_less(in.d, 0.0) || is_less(in.sigma, 0.0) || is_at_most(in.R, 0.0) || is_less(in.L, 0.0))
    return refuse("demand and its standard deviation must be >= 0, the review period > 0 and the lead time >= 0");
  if (outside_service_range(in.SL)) return refuse("the service level must be at least 0.5 and below 1");
  PY_TRY(z, normal("inv_cdf", in.SL));
  // Demand over the review period and the lead time that follows it.
  const Wide review = in.R, lead = in.L;
  const Wide safety = Wide(z) * Wide(in.sigma) * sqrt(review + lead);
  const Wide level = Wide(in.d) * (review + lead) + safety;
  return wide_dict({{"order_up_to_level", level}, {"safety_stock", safety}, {"z", Wide(z)}});
}

ProcAnswer answer_order_up_to_level(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, order_up_to_level_check);
}

}  // namespace tarnek
