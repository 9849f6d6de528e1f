// Finite birth-death queues: M/M/c/K and the machine-repair (finite-source)
// queue, their stationary distributions in log space.
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "procedures/queueing/capabilities.h"
#include "procedures/queueing/internal.h"

namespace tarnek {
namespace {

using namespace queueing_detail;

// A reported probability P close to 1 holds 1 - P only to P's last places:
// a comparison that starts from 1 - P (or from N - L with L close to N) is
// judged at least at this share of the size rounding gives it, about a
// hundred units in the last place.
const double kRoundingShare = std::ldexp(1.0, -16);

// A state whose log-weight lies this far below the largest has a probability
// below 2^-1096: times any count up to 2001 it rounds to a double zero.
constexpr double kNegligible = -760.0;

// A stationary distribution over the states 0..n_max: each probability's
// double, and the exact value of those whose double is not a normal one (a
// state far less likely than the likeliest), kept as a Wide number: such
// values matter where they carry a mean, as the first state carries L under a
// tiny load. A state far below even that keeps its log-weight, and its value
// is formed only when a mean needs it.
struct Distribution {
  std::vector<double> p;
  std::vector<std::pair<std::size_t, Wide>> beyond;  // by state, in order
  std::vector<std::size_t> deferred;                 // p[n] = e^(lw[n] - m) / total
  std::vector<double> log_weights;
  double m = 0, total = 1;

  void add(const Wide& x) {
    p.push_back(x.value());
    if (!x.is_zero() && !std::isnormal(p.back())) beyond.emplace_back(p.size() - 1, x);
  }
  // Every probability as a Wide number.
  std::vector<Wide> exact() const {
    std::vector<Wide> out(p.begin(), p.end());
    for (const auto& [n, x] : beyond) out[n] = x;
    for (const std::size_t n : deferred) out[n] = exp_wide(log_weights[n] - m) / Wide(total);
    return out;
  }
};

// From the states' log-weights: p[n] = e^(lw[n] - m) / total with m the largest
// log-weight and total the exactly rounded sum of the shifted weights (at
// least 1). Where the weight and the quotient are normal doubles the Wide
// quotient is the plain one.
Distribution from_log_weights(std::vector<double> log_weights) {
  Distribution d;
  d.m = log_weights.front();
  for (double x : log_weights) d.m = std::fmax(d.m, x);
  std::vector<double> weights;
  weights.reserve(log_weights.size());
  for (double x : log_weights) weights.push_back(std::exp(x - d.m));
  const double total = d.total = exact_sum(weights);
  d.p.reserve(log_weights.size());
  for (std::size_t n = 0; n < weights.size(); ++n) {
    const double q = weights[n] / total;
    if (std::isnormal(weights[n]) && std::isnormal(q)) {
      d.p.push_back(q);
    } else if (log_weights[n] - d.m < kNegligible) {
      d.deferred.push_back(n);
      d.p.push_back(0.0);
    } else {
      d.add(exp_wide(log_weights[n] - d.m) / Wide(total));
    }
  }
  count_ops(4 * log_weights.size());
  d.log_weights = std::move(log_weights);
  return d;
}

// From Wide weights built by the balance recurrence w[n] = w[n-1] * birth /
// death: no logarithm of a large weight loses digits, and no weight over- or
// underflows.
Distribution from_weights(std::vector<Wide> weights) {
  Wide largest;
  for (const Wide& w : weights) largest = wide_max(largest, w);
  for (Wide& w : weights) w = w / largest;
  const Wide total = sum_of(weights);
  Distribution d;
  d.p.reserve(weights.size());
  for (const Wide& w : weights) d.add(w / total);
  return d;
}

// sum_n f(n) p[n] for a count f: the terms of normal probabilities as plain
// products (the Wide products' digits), the others as Wide products.
template <class F>
Wide mean_of(const Distribution& d, F count) {
  std::vector<double> terms(d.p.size());
  auto tiny = d.beyond.begin();
  for (std::size_t n = 0; n < d.p.size(); ++n) {
    const auto k = static_cast<double>(count(static_cast<std::int64_t>(n)));
    if (tiny != d.beyond.end() && tiny->first == n) {
      terms[n] = (Wide(k) * tiny->second).value();
      ++tiny;
    } else {
      terms[n] = k * d.p[n];
    }
  }
  count_ops(d.p.size());
  const double sum = exact_sum(terms);
  if (sum >= kFarAboveSubnormal) return Wide(sum);
  // A mean so small that the terms below the double range may count.
  std::vector<Wide> exact = d.exact();
  for (std::size_t n = 0; n < exact.size(); ++n)
    exact[n] = Wide(static_cast<double>(count(static_cast<std::int64_t>(n)))) * exact[n];
  return sum_of(exact);
}

// --- M/M/c/K -----------------------------------------------------------------------

double mmck_residual(double lam, double mu, const MmckOut& r) {
  return worst({rel_err_at(r.lam_eff, lam * (1.0 - r.P_block), lam * r.P_block * kRoundingShare),
                rel_err(r.L, r.lam_eff * r.W), rel_err(r.Lq, r.lam_eff * r.Wq), rel_err(r.L - r.Lq, r.lam_eff / mu),
                rel_err(r.W - r.Wq, 1.0 / mu)});
}

// The measures for the effective arrival rate lam (1 - p_K) given as lam times
// `admitted`; nullopt when one has no double.
std::optional<MmckOut> mmck_with(double lam, const Wide& admitted, const Wide& L, const Wide& Lq,
                                 const Distribution& d) {
  const Wide lam_eff = Wide(lam) * admitted;
  if (lam_eff.is_zero()) return std::nullopt;
  const MmckOut r{d.p.back(), lam_eff.value(), L.value(), Lq.value(), (L / lam_eff).value(), (Lq / lam_eff).value(),
                  d.p.front()};
  for (double x : {r.lam_eff, r.L, r.Lq, r.W, r.Wq})
    if (!std::isfinite(x)) return std::nullopt;
  return r;
}

// --- Machine repair ------------------------------------------------------------------

double repair_residual(double N, double lam, double mu, const RepairOut& r) {
  return worst({rel_err_at(r.lam_eff, lam * (N - r.L), lam * (r.L * kRoundingShare)), rel_err(r.L, r.lam_eff * r.W),
                rel_err(r.Lq, r.lam_eff * r.Wq), rel_err(r.L - r.Lq, r.lam_eff / mu), rel_err(r.working, N - r.L)});
}

// The measures for the mean number running `working` (N - L); nullopt when one
// has no double.
std::optional<RepairOut> repair_with(double lam, const Wide& working, const Wide& L, const Wide& Lq,
                                     const Distribution& d) {
  const Wide lam_eff = Wide(lam) * working;
  if (lam_eff.is_zero()) return std::nullopt;
  const RepairOut r{L.value(),   Lq.value(),     lam_eff.value(), (L / lam_eff).value(), (Lq / lam_eff).value(),
                    d.p.front(), working.value()};
  for (double x : {r.L, r.Lq, r.lam_eff, r.W, r.Wq, r.working})
    if (!std::isfinite(x)) return std::nullopt;
  return r;
}

// A result the procedure gives, unless the work limit was passed on the way.
template <class Out>
Result<Out> finished(const Out& out) {
  PY_CHECK(work_within_limit());
  return out;
}

}  // namespace

// --- M/M/c/K -----------------------------------------------------------------------

Result<MmckOut> mmck_finite_queue(const MmckIn& in) {
  if (!all_finite({in.lam, in.mu})) return refuse_non_finite();
  if (rates_not_positive(in.lam, in.mu)) return refuse("the arrival and service rates must be > 0");
  if (!ascending({1, in.c, in.K, 2000}))
    return refuse_past_bound("need 1 <= servers <= system capacity <= 2000", {"c", "K"});
  const double l = in.lam, m = in.mu;
  const std::int64_t servers = in.c, capacity = in.K;
  const auto queued = [&](std::int64_t n) { return n > servers ? n - servers : 0; };
  // The log-weights n ln a - ln n! and c ln a - ln c! + (n - c) ln(a/c), with
  // lam_eff = lam (1 - p_K), wherever a and a/c are normal doubles and the
  // answer passes the check. A load past the double range, or one so heavy
  // that p_K rounds to (or to within the check's digits of) 1, takes the
  // balance recurrence and 1 - p_K as the sum of the other states.
  const double a = l / m;
  const double per_server = a / static_cast<double>(servers);
  if (std::isnormal(a) && std::isnormal(per_server)) {
    const double log_a = std::log(a), log_per_server = std::log(per_server);
    const double lg_c = lgamma_of(servers + 1);
    std::vector<double> log_weights;
    log_weights.reserve(static_cast<std::size_t>(capacity) + 1);
    for (std::int64_t n = 0; n <= capacity; ++n) {
      if (n <= servers)
        log_weights.push_back(static_cast<double>(n) * log_a - lgamma_of(n + 1));
      else
        log_weights.push_back(static_cast<double>(servers) * log_a - lg_c +
                              static_cast<double>(n - servers) * log_per_server);
    }
    count_ops(5 * log_weights.size());
    const Distribution d = from_log_weights(std::move(log_weights));
    const Wide L = mean_of(d, [](std::int64_t n) { return n; });
    const Wide Lq = mean_of(d, queued);
    const std::optional<MmckOut> r = mmck_with(l, Wide(1.0) - Wide(d.p.back()), L, Lq, d);
    if (r && mmck_residual(l, m, *r) <= 1e-9) return finished(*r);
  }
  const Wide load = Wide(l) / Wide(m), share = load / Wide(static_cast<double>(servers));
  std::vector<Wide> weights{Wide(1.0)};
  for (std::int64_t n = 1; n <= capacity; ++n)
    weights.push_back(weights.back() * (n <= servers ? load / Wide(static_cast<double>(n)) : share));
  const Distribution d = from_weights(std::move(weights));
  const Wide L = mean_of(d, [](std::int64_t n) { return n; });
  const Wide Lq = mean_of(d, queued);
  const std::vector<Wide> p = d.exact();
  const Wide admitted = sum_of(std::span<const Wide>(p).first(p.size() - 1));
  const std::optional<MmckOut> r = mmck_with(l, admitted, L, Lq, d);
  if (!r) return refuse(kBeyondFloatRange);
  return finished(*r);
}

Result<double> check_mmck_finite_queue(const MmckIn& in, const MmckOut& out) {
  if (!all_finite({out.lam_eff, out.P_block, out.L, out.W, out.Lq, out.Wq})) return non_finite_number();
  return residual_within_limit(mmck_residual(in.lam, in.mu, out));
}

// --- Machine repair ------------------------------------------------------------------

Result<RepairOut> machine_repair_queue(const RepairIn& in) {
  if (!all_finite({in.lam, in.mu})) return refuse_non_finite();
  if (rates_not_positive(in.lam, in.mu)) return refuse("the failure and repair rates must be > 0");
  if (!ascending({1, in.c, in.N, 1000}))
    return refuse_past_bound("need 1 <= repairers <= machines <= 1000", {"c", "N"});
  const double l = in.lam, m = in.mu;
  const std::int64_t machines = in.N, repairers = in.c;
  const double N_d = static_cast<double>(machines);
  const auto waiting = [&](std::int64_t n) { return n > repairers ? n - repairers : 0; };
  // ln of N!/(N-n)! r^n / n! (n <= c) or N!/(N-n)! r^n / (c! c^(n-c)), with
  // working = N - L, wherever r is a normal double and the answer passes the
  // check. A ratio past the double range, or a load under which L rounds to
  // (or to within the check's digits of) N, takes the balance recurrence and
  // the mean number running as its own sum.
  const double r = l / m;
  if (std::isnormal(r)) {
    const double log_r = std::log(r);
    const double log_c = std::log(static_cast<double>(repairers));
    const double lg_N = lgamma_of(machines + 1), lg_c = lgamma_of(repairers + 1);
    std::vector<double> log_weights;
    log_weights.reserve(static_cast<std::size_t>(machines) + 1);
    for (std::int64_t n = 0; n <= machines; ++n) {
      const double base = (lg_N - lgamma_of(machines - n + 1)) + static_cast<double>(n) * log_r;
      const double term = n <= repairers ? lgamma_of(n + 1) : lg_c + static_cast<double>(n - repairers) * log_c;
      log_weights.push_back(base - term);
    }
    count_ops(8 * log_weights.size());
    const Distribution d = from_log_weights(std::move(log_weights));
    const Wide L = mean_of(d, [](std::int64_t n) { return n; });
    const Wide Lq = mean_of(d, waiting);
    const std::optional<RepairOut> result = repair_with(l, Wide(N_d) - Wide(L.value()), L, Lq, d);
    if (result && repair_residual(N_d, l, m, *result) <= 1e-9) return finished(*result);
  }
  // w[n] = w[n-1] (N - n + 1) r / min(n, c).
  const Wide ratio = Wide(l) / Wide(m);
  std::vector<Wide> weights{Wide(1.0)};
  for (std::int64_t n = 1; n <= machines; ++n)
    weights.push_back(weights.back() * Wide(static_cast<double>(machines - n + 1)) * ratio /
                      Wide(static_cast<double>(n <= repairers ? n : repairers)));
  const Distribution d = from_weights(std::move(weights));
  const Wide L = mean_of(d, [](std::int64_t n) { return n; });
  const Wide Lq = mean_of(d, waiting);
  const Wide working = mean_of(d, [&](std::int64_t n) { return machines - n; });
  const std::optional<RepairOut> result = repair_with(l, working, L, Lq, d);
  if (!result) return refuse(kBeyondFloatRange);
  return finished(*result);
}

Result<double> check_machine_repair_queue(const RepairIn& in, const RepairOut& out) {
  if (!all_finite({out.lam_eff, out.L, out.W, out.Lq, out.Wq, out.working})) return non_finite_number();
  return residual_within_limit(repair_residual(static_cast<double>(in.N), in.lam, in.mu, out));
}

}  // namespace tarnek
