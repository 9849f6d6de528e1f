// Littlewood's rule for two fare classes sharing one capacity: protect y
// units for full-fare demand, normal with mean mu and spread sigma, so that
// P(D1 > y) = p2 / p1.
#include <cmath>

#include "capability/answer.h"
#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/containers.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

// The capacity is optional and the check does not read it.
struct Fares {
  double p1, p2, mu, sigma;
  static constexpr FloatInputs<4> names{{{"p1"}, {"p2"}, {"mu"}, {"sigma"}}};
};

PyResult littlewood_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(y, finite_entry(result, "protection_level"));
  PY_TRY(z, finite_entry(result, "z"));
  PY_TRY(in, read_floats<Fares>(inputs));
  if (!(in.sigma > 0.0) || in.p1 == 0.0) return zero_division_error();
  // The chance that full-fare demand exceeds y against the fare ratio, at the
  // scale of the mean (see normal_gap_scale).
  const double x = ((Wide(y) - Wide(in.mu)) / Wide(in.sigma)).value();
  PY_TRY(below, normal_dist_call("cdf", PyValue(x)));
  PY_TRY(F, value_to_float(below));
  const Wide tail = Wide(1.0) - Wide(F);
  PY_TRY(scale, normal_gap_scale(x, y, in.mu, in.sigma));
  const Wide a = abs(tail - Wide(in.p2) / Wide(in.p1)) / scale;
  const Wide b = wide_rel_err(y, Wide(in.mu) + Wide(z) * Wide(in.sigma));
  return wide_residual(wide_max(a, b));
}

}  // namespace

PyResult littlewood_protection(PyValue p1, PyValue p2, PyValue mu, PyValue sigma, PyValue capacity) {
  PY_CHECK(check_finite_inputs(tuple_of({p1, p2, mu, sigma})));
  const auto in = floats_of<Fares>(p1, p2, mu, sigma);
  if (!is_less(0.0, in.p2) || !is_less(in.p2, in.p1))
    return refuse("the discount fare must be positive and below the full fare");
  if (is_at_most(in.sigma, 0.0)) return refuse("the standard deviation of full-fare demand must be > 0");

  PY_TRY(ratio, py_truediv(p2, p1));
  PY_TRY(full_fare_share, py_sub(1, ratio));
  // A ratio so small that 1 - ratio rounds to 1.0 is refused here.
  PY_TRY(z_value, normal_dist_call("inv_cdf", full_fare_share));
  const double z = float_of(z_value);
  const Wide y = Wide(in.mu) + Wide(z) * Wide(in.sigma);
  PY_TRY(result, wide_dict({{"protection_level", y}, {"z", Wide(z)}}));
  if (capacity.is_none()) return result;

  PY_CHECK(check_finite_inputs(tuple_of({capacity})));
  if (is_at_most(float_of(capacity), 0.0)) return refuse("capacity must be > 0");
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
