// Safety stock for normally distributed demand: the reorder point of a
// continuous review and the order-up-to level of a periodic review.
#include <cmath>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {
namespace {

// Whether not (0.5 <= SL < 1), the second test made only when the first holds.
bool outside_service_range(double SL) { return !is_at_most(0.5, SL) || !is_less(SL, 1.0); }

// |cdf(z) - SL|: the service level that the reported quantile gives.
double quantile_gap(double z, double SL) { return std::fabs(normal_cdf(z) - SL); }

}  // namespace

// Tests the reported numbers against each other instead of running the procedure again: the
// reorder point from the reported safety stock, z through the normal distribution function, and
// the safety stock from the reported z. The largest of the three gaps is the residual, so one bad
// number is enough to fail the answer.
Result<double> check_reorder_point(const ReorderPointIn& in, const ReorderPointOut& out) {
  if (!all_finite({out.reorder_point, out.safety_stock, out.z})) return non_finite_number();
  const double rop = out.reorder_point, safety = out.safety_stock, z = out.z;
  const Wide r1 = wide_rel_err(rop, Wide(in.d) * Wide(in.L) + Wide(safety));
  // An absolute gap between two probabilities, while r1 and r3 are relative errors.
  const double r2 = quantile_gap(z, in.SL);
  const Wide r3 = wide_rel_err(safety, Wide(z) * Wide(in.sigma) * sqrt(Wide(in.L)));
  return residual_within_limit(wide_max(wide_max(r1, Wide(r2)), r3).value());
}

// The scheme of check_reorder_point, with R + L in place of the lead time alone.
Result<double> check_order_up_to_level(const OrderUpToIn& in, const OrderUpToOut& out) {
  if (!all_finite({out.order_up_to_level, out.safety_stock, out.z})) return non_finite_number();
  const double level = out.order_up_to_level, safety = out.safety_stock, z = out.z;
  const Wide span = Wide(in.R) + Wide(in.L);
  const Wide e1 = wide_rel_err(level, Wide(in.d) * span + Wide(safety));
  const double e2 = quantile_gap(z, in.SL);
  const Wide e3 = wide_rel_err(safety, Wide(z) * Wide(in.sigma) * sqrt(span));
  return residual_within_limit(wide_max(wide_max(e1, Wide(e2)), e3).value());
}

// --- Reorder point -------------------------------------------------------------

Result<ReorderPointOut> reorder_point(const ReorderPointIn& in) {
  if (!all_finite({in.d, in.L, in.sigma, in.SL})) return refuse_non_finite();
  // A zero sigma is accepted: the safety stock is then 0 and the reorder point is d * L.
  if (is_less(in.d, 0.0) || is_at_most(in.L, 0.0) || is_less(in.sigma, 0.0))
    return refuse("demand must be >= 0, lead time > 0 and the standard deviation >= 0");
  // From 0.5 up the quantile z is not negative, so neither is the safety stock; at 1 the normal
  // quantile would be infinite.
  if (outside_service_range(in.SL))
    return refuse_past_bound("the service level must be at least 0.5 and below 1 (e.g. 0.95)", {"SL"});
  PY_TRY(z, normal_quantile(in.SL));
  const Wide demand = in.d, lead = in.L;
  // The deviation grows with the root of the lead time. With SL = 0.95 (z about 1.645), sigma = 10
  // and L = 4 this is 1.645 * 10 * 2 = 32.9; d = 50 then gives a reorder point of 200 + 32.9 =
  // 232.9.
  const Wide safety = Wide(z) * Wide(in.sigma) * sqrt(lead);
  const Wide rop = demand * lead + safety;
  const Wide lead_time_demand = demand * lead;
  // Must come before the value() calls below, which turn the Wide results into doubles.
  PY_CHECK(within_double_range({rop, safety, Wide(z), lead_time_demand}));
  return ReorderPointOut{rop.value(), safety.value(), z, lead_time_demand.value()};
}

// --- Order-up-to level -----------------------------------------------------------

Result<OrderUpToOut> order_up_to_level(const OrderUpToIn& in) {
  if (!all_finite({in.d, in.sigma, in.R, in.L, in.SL})) return refuse_non_finite();
  // Unlike in reorder_point, L may be 0 here: R > 0 alone keeps R + L positive.
  if (is_less(in.d, 0.0) || is_less(in.sigma, 0.0) || is_at_most(in.R, 0.0) || is_less(in.L, 0.0))
    return refuse("demand and its standard deviation must be >= 0, the review period > 0 and the lead time >= 0");
  if (outside_service_range(in.SL))
    return refuse_past_bound("the service level must be at least 0.5 and below 1", {"SL"});
  PY_TRY(z, normal_quantile(in.SL));
  // Demand over the review period and the lead time that follows it.
  const Wide review = in.R, lead = in.L;
  // With R = 7, L = 2, sigma = 10 and z about 1.645: 1.645 * 10 * 3 = 49.35; d = 20 then gives a
  // level of 180 + 49.35 = 229.35.
  const Wide safety = Wide(z) * Wide(in.sigma) * sqrt(review + lead);
  const Wide level = Wide(in.d) * (review + lead) + safety;
  PY_CHECK(within_double_range({level, safety, Wide(z)}));
  return OrderUpToOut{level.value(), safety.value(), z};
}

}  // namespace tarnek
