// Single-server queues: M/M/1 and M/G/1 by the Pollaczek-Khinchine formula.
#include <cmath>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/queueing/capabilities.h"
#include "procedures/queueing/numeric.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using namespace queueing_detail;

struct ServiceTimes {
  double lam, ES, sd;
  static constexpr FloatInputs<3> names{{{"lam"}, {"ES"}, {"sd"}}};
};

PyResult mm1_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<Rates>(inputs));
  const auto [lam, mu] = in;
  PY_TRY(L, finite_entry(result, "L"));
  PY_TRY(W, finite_entry(result, "W"));
  PY_TRY(Lq, finite_entry(result, "Lq"));
  PY_TRY(Wq, finite_entry(result, "Wq"));
  PY_TRY(P0, finite_entry(result, "P0"));
  // Little's law twice, the mean service time, W (mu - lam) = 1 (absolute)
  // and the idle probability. W = Wq + 1/mu is compared as a sum: near
  // saturation W - Wq keeps only the rounding of W and would withhold answers
  // exact to their last digits.
  return PyValue(worst({rel_err(L, lam * W), rel_err(Lq, lam * Wq), rel_err(W, Wq + 1.0 / mu),
                        std::fabs(W * (mu - lam) - 1.0), rel_err(P0, 1.0 - lam / mu)}));
}

}  // namespace

// --- M/M/1 -----------------------------------------------------------------------

PyResult mm1_queue(PyValue lam, PyValue mu) {
  PY_CHECK(check_finite_inputs(tuple_of({lam, mu})));
  PY_TRY(not_positive, rates_not_positive(lam, mu));
  if (not_positive) return value_error("the arrival and service rates must be > 0");
  PY_TRY(unstable, py_le(mu, lam));
  if (value_truthy(unstable))
    return value_error("the queue is unstable: the arrival rate must be below the service rate");
  // L, Lq and P0 come from 1 - rho, W and Wq from mu - lam.
  const auto in = floats_of<Rates>(lam, mu);
  const Wide l(in.lam), m(in.mu), one(1.0);
  const Wide rho = l / m;
  PY_TRY(rho_out, reported(rho));
  PY_TRY(L, reported(rho / (one - rho)));
  PY_TRY(Lq, reported(rho * rho / (one - rho)));
  PY_TRY(W, reported(one / (m - l)));
  PY_TRY(Wq, reported(rho / (m - l)));
  PY_TRY(P0, reported(one - rho));
  PY_CHECK(work_within_limit());
  return float_dict({{"rho", rho_out}, {"L", L}, {"Lq", Lq}, {"W", W}, {"Wq", Wq}, {"P0", P0}});
}

ProcAnswer answer_mm1_queue(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, mm1_check);
}

// --- M/G/1 -----------------------------------------------------------------------

PyResult mg1_pollaczek_khinchine(PyValue lam, PyValue ES, PyValue sd) {
  PY_CHECK(check_finite_inputs(tuple_of({lam, ES, sd})));
  PY_TRY(lam_bad, py_le(lam, 0));
  bool bad = value_truthy(lam_bad);
  if (!bad) {
    PY_TRY(ES_bad, py_le(ES, 0));
    bad = value_truthy(ES_bad);
  }
  if (!bad) {
    PY_TRY(sd_bad, py_lt(sd, 0));
    bad = value_truthy(sd_bad);
  }
  if (bad) return value_error("the arrival rate and mean service time must be > 0 and the standard deviation >= 0");
  PY_TRY(rho_plain, py_mul(lam, ES));
  PY_TRY(unstable, py_le(1, rho_plain));
  if (value_truthy(unstable))
    return value_error("the queue is unstable: lambda times the mean service time must be below 1");
  // lam^2 sd^2 may leave the double range while the queue length does not
  // (lam 1e200, sd 1e-200), so the products are Wide.
  const auto in = floats_of<ServiceTimes>(lam, ES, sd);
  const Wide l(in.lam), s(in.ES), sigma(in.sd), one(1.0);
  const Wide rho = l * s;
  const Wide Lq = (((l * l) * sigma) * sigma + rho * rho) / (Wide(2.0) * (one - rho));
  const Wide Wq = Lq / l;
  PY_TRY(rho_out, reported(rho));
  PY_TRY(Lq_out, reported(Lq));
  PY_TRY(L, reported(Lq + rho));
  PY_TRY(Wq_out, reported(Wq));
  PY_TRY(W, reported(Wq + s));
  PY_CHECK(work_within_limit());
  return float_dict({{"rho", rho_out}, {"Lq", Lq_out}, {"L", L}, {"Wq", Wq_out}, {"W", W}});
}

PyResult check_mg1_pollaczek_khinchine(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<ServiceTimes>(inputs));
  PY_TRY(rho_d, finite_entry(result, "rho"));
  PY_TRY(Lq_d, finite_entry(result, "Lq"));
  PY_TRY(L_d, finite_entry(result, "L"));
  PY_TRY(Wq_d, finite_entry(result, "Wq"));
  PY_TRY(W_d, finite_entry(result, "W"));
  const Wide lam(in.lam), ES(in.ES), sd(in.sd), rho(rho_d), Lq(Lq_d), L(L_d), Wq(Wq_d), W(W_d), one(1.0);
  // The Pollaczek-Khinchine relation with the reported rho, Little's law
  // twice, the time in the system and the utilisation; Wide, since lam^2 sd^2
  // may leave the double range for a queue whose measures do not.
  const Wide e1 = wide_rel_err((Wide(2.0) * (one - rho)) * Lq, (lam * lam) * (sd * sd) + rho * rho);
  const Wide e2 = wide_rel_err(Lq, lam * Wq);
  // W = Wq + ES, compared as a sum: W - Wq would lose ES entirely once the
  // wait dwarfs the service time (a service time deviation far above its mean).
  const Wide e3 = wide_rel_err(W, Wq + ES);
  const Wide e4 = wide_rel_err(L, lam * W);
  const Wide e5 = wide_rel_err(rho, lam * ES);
  return wide_residual(wide_max(wide_max(wide_max(e1, e2), wide_max(e3, e4)), e5));
}

}  // namespace tarnek
