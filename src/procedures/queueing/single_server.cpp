// Single-server queues: M/M/1 and M/G/1 by the Pollaczek-Khinchine formula.
#include <cmath>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "procedures/queueing/capabilities.h"
#include "procedures/queueing/internal.h"

namespace tarnek {

using namespace queueing_detail;

// --- M/M/1 -----------------------------------------------------------------------

Result<Mm1Out> mm1_queue(const Mm1In& in) {
  if (!all_finite({in.lam, in.mu})) return refuse_non_finite();
  if (rates_not_positive(in.lam, in.mu)) return refuse("the arrival and service rates must be > 0");
  if (is_at_most(in.mu, in.lam))
    return refuse("the queue is unstable: the arrival rate must be below the service rate");
  // L, Lq and P0 come from 1 - rho, W and Wq from mu - lam. Near
  // saturation 1 - rho keeps only the rounding of rho, and mu - lam only
  // that of the rates: both come from the rates' difference as typed there
  // (lam 2.99999999 and mu 3 give L = 299999999).
  const Wide l(in.lam), m(in.mu), one(1.0);
  const Wide rho = l / m;
  Wide idle = one - rho, gap = m - l;
  if (nearly_cancel(in.mu, in.lam)) {
    gap = input_difference(in.mu, in.lam);
    idle = gap / m;
  }
  Mm1Out out;
  PY_CHECK(report({{&out.rho, rho},
                   {&out.L, rho / idle},
                   {&out.Lq, rho * rho / idle},
                   {&out.W, one / gap},
                   {&out.Wq, rho / gap},
                   {&out.P0, idle}}));
  return out;
}

Result<double> check_mm1_queue(const Mm1In& in, const Mm1Out& out) {
  if (!all_finite({out.L, out.W, out.Lq, out.Wq, out.P0})) return non_finite_number();
  const double lam = in.lam, mu = in.mu;
  // Little's law twice, the mean service time, W (mu - lam) = 1 (absolute)
  // and the idle probability. W = Wq + 1/mu is compared as a sum: near
  // saturation W - Wq keeps only the rounding of W and would withhold answers
  // exact to their last digits. mu - lam is the rates' difference as the
  // procedure takes it: 1 - lam/mu there would keep only the rounding of
  // lam/mu.
  const double gap = input_difference(mu, lam).value();
  count_ops(8);
  return residual_within_limit(
      worst({rel_err(out.L, lam * out.W), rel_err(out.Lq, lam * out.Wq), rel_err(out.W, out.Wq + 1.0 / mu),
             std::fabs(out.W * gap - 1.0), rel_err(out.P0, gap / mu)}));
}

// --- M/G/1 -----------------------------------------------------------------------

namespace {

// 1 - rho for rho = lam ES: the difference of the floats while it keeps its
// digits, near saturation 1 - lam ES of the inputs as typed (the float
// product keeps only its rounding there).
Wide mg1_idle(double lam, double ES, const Wide& rho) {
  return complement_of(rho, 2, [&] { return mpq_class(decimal_rational(lam) * decimal_rational(ES)); });
}

}  // namespace

Result<Mg1Out> mg1_pollaczek_khinchine(const Mg1In& in) {
  if (!all_finite({in.lam, in.ES, in.sd})) return refuse_non_finite();
  if (is_at_most(in.lam, 0.0) || is_at_most(in.ES, 0.0) || is_less(in.sd, 0.0))
    return refuse("the arrival rate and mean service time must be > 0 and the standard deviation >= 0");
  // For the values as typed: their floats' product rounds (0.3 times
  // 3.3333333333333335 is 1.0 while the typed product is above it).
  count_ops(1);
  if (decimal_rational(in.lam) * decimal_rational(in.ES) >= 1)
    return refuse("the queue is unstable: lambda times the mean service time must be below 1");
  // lam^2 sd^2 may leave the double range while the queue length does not
  // (lam 1e200, sd 1e-200), so the products are Wide.
  const Wide l(in.lam), s(in.ES), sigma(in.sd), one(1.0);
  const Wide rho = l * s;
  const Wide Lq = (((l * l) * sigma) * sigma + rho * rho) / (Wide(2.0) * mg1_idle(in.lam, in.ES, rho));
  const Wide Wq = Lq / l;
  Mg1Out out;
  PY_CHECK(report({{&out.rho, rho}, {&out.Lq, Lq}, {&out.L, Lq + rho}, {&out.Wq, Wq}, {&out.W, Wq + s}}));
  return out;
}

Result<double> check_mg1_pollaczek_khinchine(const Mg1In& in, const Mg1Out& out) {
  if (!all_finite({out.rho, out.Lq, out.L, out.Wq, out.W})) return non_finite_number();
  const Wide lam(in.lam), ES(in.ES), sd(in.sd), rho(out.rho), Lq(out.Lq), L(out.L), Wq(out.Wq), W(out.W);
  // The Pollaczek-Khinchine relation with the reported rho (1 - rho as the
  // procedure takes it), Little's law twice, the time in the system and the
  // utilisation; Wide, since lam^2 sd^2 may leave the double range for a
  // queue whose measures do not.
  const Wide e1 = wide_rel_err((Wide(2.0) * mg1_idle(in.lam, in.ES, rho)) * Lq, (lam * lam) * (sd * sd) + rho * rho);
  const Wide e2 = wide_rel_err(Lq, lam * Wq);
  // W = Wq + ES, compared as a sum: W - Wq would lose ES entirely once the
  // wait dwarfs the service time (a service time deviation far above its mean).
  const Wide e3 = wide_rel_err(W, Wq + ES);
  const Wide e4 = wide_rel_err(L, lam * W);
  const Wide e5 = wide_rel_err(rho, lam * ES);
  return residual_within_limit(wide_max(wide_max(wide_max(e1, e2), wide_max(e3, e4)), e5).value());
}

}  // namespace tarnek
