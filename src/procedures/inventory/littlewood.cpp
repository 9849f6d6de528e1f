// Littlewood's rule for two fare classes sharing one capacity: protect y
// units for the higher fare's demand (normal: mean mu, spread sigma), so that
// P(D1 > y) = p2 / p1.
#include <cmath>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {

Result<FaresOut> littlewood_protection(const FaresIn& in) {
  if (!all_finite({in.p1, in.p2, in.mu, in.sigma})) return refuse_non_finite();
  if (!is_less(0.0, in.p2) || !is_less(in.p2, in.p1))
    return refuse("the discount fare must be positive and below the full fare");
  if (is_at_most(in.sigma, 0.0)) return refuse("the standard deviation of full-fare demand must be > 0");

  count_ops(2);
  // With the fares nearly equal, 1 - p2/p1 keeps only the rounding of the
  // ratio; it is then (p1 - p2) / p1 of the fares as typed.
  double full_fare_share = 1.0 - in.p2 / in.p1;
  if (full_fare_share < kNearlyCancels) full_fare_share = (input_difference(in.p1, in.p2) / Wide(in.p1)).value();
  // A ratio so small that 1 - ratio rounds to 1.0 is refused here.
  PY_TRY(z, normal_quantile(full_fare_share));
  const Wide y = Wide(in.mu) + Wide(z) * Wide(in.sigma);
  PY_CHECK(within_double_range({y, Wide(z)}));
  FaresOut out{y.value(), z, std::nullopt};
  if (!in.capacity) return out;

  if (!all_finite({*in.capacity})) return refuse_non_finite();
  if (is_at_most(*in.capacity, 0.0)) return refuse("capacity must be > 0");
  // What the discount class may book: the capacity less the protected units.
  const Wide protected_units = wide_max(y, Wide(0.0));
  const Wide limit = wide_max(Wide(0.0), Wide(*in.capacity) - protected_units);
  PY_CHECK(work_within_limit());
  out.booking_limit = limit.value();
  return out;
}

Result<double> check_littlewood_protection(const FaresIn& in, const FaresOut& out) {
  if (!all_finite({out.protection_level, out.z})) return non_finite_number();
  const double y = out.protection_level, z = out.z;
  if (!(in.sigma > 0.0) || in.p1 == 0.0) return zero_division_error();
  // The chance that full-fare demand exceeds y against the fare ratio, at the
  // scale of the mean (see normal_gap_scale).
  const double x = ((Wide(y) - Wide(in.mu)) / Wide(in.sigma)).value();
  const Wide tail = Wide(1.0) - Wide(normal_cdf(x));
  const Wide a = abs(tail - Wide(in.p2) / Wide(in.p1)) / normal_gap_scale(x, y, in.mu, in.sigma);
  const Wide b = wide_rel_err(y, Wide(in.mu) + Wide(z) * Wide(in.sigma));
  return residual_within_limit(wide_max(a, b).value());
}

}  // namespace tarnek
