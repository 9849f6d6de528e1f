// Safety stock for normally distributed demand: the reorder point of a
// continuous review and the order-up-to level of a periodic review.
#include <cmath>
#include <optional>
#include <vector>

#include "capability/answer.h"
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

// The quantile of a service level that the procedure has already bounded to
// [0.5, 1).
PyOr<double> service_quantile(const PyValue& SL) { return normal("inv_cdf", float_of(SL)); }

// Whether not (0.5 <= SL < 1), the second test made only when the first holds.
PyOr<bool> outside_service_range(const PyValue& SL) {
  PY_TRY(at_least_half, py_le(0.5, SL));
  if (!value_truthy(at_least_half)) return true;
  PY_TRY(below_one, py_lt(SL, 1));
  return !value_truthy(below_one);
}

// Whether a value fails its sign test, tested in order up to the first that
// fails: x < 0, or x <= 0 where the value must be positive.
PyOr<bool> any_fails(std::initializer_list<std::pair<PyValue, bool>> tests) {
  for (const auto& [x, positive] : tests) {
    PY_TRY(fails, positive ? py_le(x, 0) : py_lt(x, 0));
    if (value_truthy(fails)) return true;
  }
  return false;
}

// |cdf(z) - SL|: the service level that the reported quantile gives.
PyOr<double> quantile_gap(double z, double SL) {
  PY_TRY(level, normal("cdf", z));
  return std::fabs(level - SL);
}

PyResult reorder_point_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(d, finite_entry(inputs, "d"));
  PY_TRY(L, finite_entry(inputs, "L"));
  PY_TRY(sigma, finite_entry(inputs, "sigma"));
  PY_TRY(SL, finite_entry(inputs, "SL"));
  PY_TRY(rop, finite_entry(result, "reorder_point"));
  PY_TRY(safety, finite_entry(result, "safety_stock"));
  PY_TRY(z, finite_entry(result, "z"));
  const Wide r1 = wide_rel_err(rop, Wide(d) * Wide(L) + Wide(safety));
  PY_TRY(r2, quantile_gap(z, SL));
  const Wide r3 = wide_rel_err(safety, Wide(z) * Wide(sigma) * sqrt(Wide(L)));
  return wide_residual(wide_max(wide_max(r1, Wide(r2)), r3));
}

PyResult order_up_to_level_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(d, finite_entry(inputs, "d"));
  PY_TRY(sigma, finite_entry(inputs, "sigma"));
  PY_TRY(R, finite_entry(inputs, "R"));
  PY_TRY(L, finite_entry(inputs, "L"));
  PY_TRY(SL, finite_entry(inputs, "SL"));
  PY_TRY(level, finite_entry(result, "order_up_to_level"));
  PY_TRY(safety, finite_entry(result, "safety_stock"));
  PY_TRY(z, finite_entry(result, "z"));
  const Wide span = Wide(R) + Wide(L);
  const Wide e1 = wide_rel_err(level, Wide(d) * span + Wide(safety));
  PY_TRY(e2, quantile_gap(z, SL));
  const Wide e3 = wide_rel_err(safety, Wide(z) * Wide(sigma) * sqrt(span));
  return wide_residual(wide_max(wide_max(e1, Wide(e2)), e3));
}

}  // namespace

// --- Reorder point -------------------------------------------------------------

PyResult reorder_point(PyValue d, PyValue L, PyValue sigma, PyValue SL) {
  PY_CHECK(check_finite_inputs(tuple_of({d, L, sigma, SL})));
  PY_TRY(bad_demand, any_fails({{d, false}, {L, true}, {sigma, false}}));
  if (bad_demand) return value_error("demand must be >= 0, lead time > 0 and the standard deviation >= 0");
  PY_TRY(bad_level, outside_service_range(SL));
  if (bad_level) return value_error("the service level must be at least 0.5 and below 1 (e.g. 0.95)");
  PY_TRY(z, service_quantile(SL));
  const Wide demand = float_of(d), lead = float_of(L);
  const Wide safety = Wide(z) * Wide(float_of(sigma)) * sqrt(lead);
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
  PY_TRY(bad_times, any_fails({{d, false}, {sigma, false}, {R, true}, {L, false}}));
  if (bad_times)
    return value_error("demand and its standard deviation must be >= 0, the review period > 0 and the lead time >= 0");
  PY_TRY(bad_level, outside_service_range(SL));
  if (bad_level) return value_error("the service level must be at least 0.5 and below 1");
  PY_TRY(z, service_quantile(SL));
  // Demand over the review period and the lead time that follows it.
  const Wide review = float_of(R), lead = float_of(L);
  const Wide safety = Wide(z) * Wide(float_of(sigma)) * sqrt(review + lead);
  const Wide level = Wide(float_of(d)) * (review + lead) + safety;
  return wide_dict({{"order_up_to_level", level}, {"safety_stock", safety}, {"z", Wide(z)}});
}

ProcAnswer answer_order_up_to_level(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, order_up_to_level_check);
}

}  // namespace tarnek
