// Littlewood's rule for two fare classes sharing one capacity: protect y
// units for full-fare demand, normal with mean mu and spread sigma, so that
// P(D1 > y) = p2 / p1.
#include <cmath>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/containers.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

PyResult littlewood_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(y, finite_entry(result, "protection_level"));
  PY_TRY(z, finite_entry(result, "z"));
  PY_TRY(mu, finite_entry(inputs, "mu"));
  PY_TRY(sigma, finite_entry(inputs, "sigma"));
  PY_TRY(p1, finite_entry(inputs, "p1"));
  PY_TRY(p2, finite_entry(inputs, "p2"));
  if (!(sigma > 0.0) || p1 == 0.0) return zero_division_error();
  // The chance that full-fare demand exceeds y against the fare ratio, at the
  // scale of the mean (see normal_gap_scale).
  const double x = ((Wide(y) - Wide(mu)) / Wide(sigma)).value();
  PY_TRY(below, normal_dist_call("cdf", PyValue(x)));
  PY_TRY(F, value_to_float(below));
  const Wide tail = Wide(1.0) - Wide(F);
  PY_TRY(scale, normal_gap_scale(x, y, mu, sigma));
  const Wide a = abs(tail - Wide(p2) / Wide(p1)) / scale;
  const Wide b = wide_rel_err(y, Wide(mu) + Wide(z) * Wide(sigma));
  return wide_residual(wide_max(a, b));
}

}  // namespace

PyResult littlewood_protection(PyValue p1, PyValue p2, PyValue mu, PyValue sigma, PyValue capacity) {
  PY_CHECK(check_finite_inputs(tuple_of({p1, p2, mu, sigma})));
  PY_TRY(discount_positive, py_lt(0, p2));
  bool fares_ok = value_truthy(discount_positive);
  if (fares_ok) {
    PY_TRY(discount_below_full, py_lt(p2, p1));
    fares_ok = value_truthy(discount_below_full);
  }
  if (!fares_ok) return value_error("the discount fare must be positive and below the full fare");
  PY_TRY(no_spread, py_le(sigma, 0));
  if (value_truthy(no_spread)) return value_error("the standard deviation of full-fare demand must be > 0");

  PY_TRY(ratio, py_truediv(p2, p1));
  PY_TRY(full_fare_share, py_sub(1, ratio));
  // A ratio so small that 1 - ratio rounds to 1.0 is refused here.
  PY_TRY(z_value, normal_dist_call("inv_cdf", full_fare_share));
  const double z = float_of(z_value);
  const Wide y = Wide(float_of(mu)) + Wide(z) * Wide(float_of(sigma));
  PY_TRY(result, wide_dict({{"protection_level", y}, {"z", Wide(z)}}));
  if (capacity.is_none()) return result;

  PY_CHECK(check_finite_inputs(tuple_of({capacity})));
  PY_TRY(no_room, py_le(capacity, 0));
  if (value_truthy(no_room)) return value_error("capacity must be > 0");
  // What the discount class may book: the capacity less the protected units.
  const Wide protected_units = wide_max(y, Wide(0.0));
  const Wide limit = wide_max(Wide(0.0), Wide(float_of(capacity)) - protected_units);
  PY_CHECK(work_within_limit());
  PY_CHECK(set_item(result, "booking_limit", PyValue(limit.value())));
  return result;
}

ProcAnswer answer_littlewood_protection(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, littlewood_check);
}

}  // namespace tarnek
