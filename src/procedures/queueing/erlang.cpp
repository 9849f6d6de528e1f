// Erlang B blocking, the M/M/c queue (Erlang C) and the M/M/c staffing search.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "procedures/queueing/capabilities.h"
#include "procedures/queueing/internal.h"

namespace tarnek {
namespace {

using namespace queueing_detail;

// B(k) = A B(k-1) / (k + A B(k-1)) from B(0) = 1. Every B(k) lies in [0, 1];
// with Wide numbers a blocking probability below the smallest double (a light
// load on many servers) keeps its digits for the measures derived from it.
// The steps run in plain doubles while the product and the quotient are normal
// doubles, where each Wide operation rounds exactly as the plain one, and in
// Wide numbers from the first step that would leave that range. The
// recursion for c + 1 lines is the one for c and one step more, so a search
// over the lines runs it once.
class ErlangBRecursion {
 public:
  explicit ErlangBRecursion(const Wide& A) : A_(A), a_(A.value()), wide_(!std::isnormal(a_)) {}

  // On to B(c), from the B(k) reached so far (k <= c).
  void run_to(std::int64_t c) {
    std::int64_t k = k_ + 1;
    if (!wide_) {
      const std::int64_t first = k;
      for (; k <= c; ++k) {
        const double t = a_ * b_;
        const double next = t / (static_cast<double>(k) + t);
        if (!std::isnormal(t) || !std::isnormal(next)) {
          wide_ = true;
          break;
        }
        b_before_ = b_;
        b_ = next;
      }
      // A * B twice, the sum and the quotient, as the Wide steps count them.
      count_ops(4 * static_cast<std::uint64_t>(k - first));
      B_ = Wide(b_);
      B_before_ = Wide(b_before_);
    }
    for (; k <= c; ++k) {
      B_before_ = B_;
      const Wide t = A_ * B_;
      B_ = t / (Wide(static_cast<double>(k)) + A_ * B_);
    }
    k_ = c;
  }
  const Wide& B() const { return B_; }
  // B(c-1).
  const Wide& before() const { return B_before_; }

 private:
  Wide A_;
  double a_;
  bool wide_;  // the steps from here on are Wide
  std::int64_t k_ = 0;
  double b_ = 1.0, b_before_ = 1.0;
  Wide B_{1.0}, B_before_{1.0};
};

// 1 - B keeps the digits the measures need while B is at most 1 - 2^-20;
// beyond, under a traffic far above the lines, B rounds towards 1 and the
// complement is taken as c / (c + A B(c-1)), which the recursion gives
// without a difference.
const double kComplementLimit = 1.0 - std::ldexp(1.0, -20);

// The truncated Poisson distribution over 0..c of mean A: the share of the
// state c (the Erlang B value, recomputed without the recursion) and of the
// states below it.
struct PoissonShares {
  double at_c, below;
};

// The terms A^k/k! relative to the largest one, at k = min(c, floor(A)), taken
// by their ratios outwards from it: downwards until what is left (a geometric
// bound) cannot reach 2^-64 of the terms summed so far, upwards to c or until
// the terms fall below the double range. No logarithm of a term of size
// c ln A costs digits, and the terms too small to count are never formed.
PoissonShares truncated_poisson_shares(double A, std::int64_t c) {
  const std::int64_t mode = A >= static_cast<double>(c) ? c : static_cast<std::int64_t>(std::floor(A));
  FloatSum below;
  std::uint64_t terms = 1;
  double q = 1.0;
  for (std::int64_t k = mode; k > 0; --k, ++terms) {
    q *= static_cast<double>(k) / A;
    below.add(q);
    const double ratio = static_cast<double>(k - 1) / A;
    if (q * ratio <= 0x1p-64 * (1.0 - ratio) * below.value()) break;
  }
  double at_c = 1.0;
  if (mode < c) {
    below.add(1.0);
    q = 1.0;
    for (std::int64_t k = mode + 1; k <= c; ++k, ++terms) {
      q *= A / static_cast<double>(k);
      if (k < c) below.add(q);
      if (q == 0.0) break;
    }
    at_c = q;
  }
  count_ops(4 * terms);
  const double rest = below.value(), total = rest + at_c;
  return {at_c / total, rest / total};
}

// --- M/M/c -----------------------------------------------------------------------

// Whether lam < c mu holds for the rates as typed. Their floats' product
// and quotient round: lam 0.3 and mu 0.1 on 3 servers, rho exactly 1, gave
// rho 0.9999999999999999 and a stable queue whose measures overflow.
bool stable_as_typed(double lam, double mu, std::int64_t c) {
  count_ops(2);
  return decimal_rational(lam) < decimal_rational(mu) * c;
}

// mmc_queue's refusals, in their order.
Result<void> mmc_refusal(double lam, double mu, std::int64_t c) {
  if (!all_finite({lam, mu})) return refuse_non_finite();
  if (rates_not_positive(lam, mu)) return refuse("the arrival and service rates must be > 0");
  if (!ascending({1, c, 500})) return refuse_past_bound("the number of servers must be between 1 and 500", {"c"});
  if (!stable_as_typed(lam, mu, c)) return refuse("the queue is unstable: lambda must be below c * mu");
  return {};
}

// The fewest servers that keep the queue stable for the rates as typed:
// floor(lam / mu) + 1 of the exact quotient, which the floats' may miss by
// one (0.3 / 0.1 is 2.9999999999999996).
std::int64_t fewest_stable_servers(double lam, double mu) {
  const mpq_class a = decimal_rational(lam) / decimal_rational(mu);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), a.get_num_mpz_t(), a.get_den_mpz_t());
  count_ops(2);
  // The staffing search refuses past 400 before it counts this far.
  return mpz_fits_slong_p(whole.get_mpz_t()) ? mpz_get_si(whole.get_mpz_t()) + 1 : INT64_MAX;
}

// The offered load a = lam / mu, the argument of the recursion.
Wide offered_load(double lam, double mu) { return Wide(lam) / Wide(mu); }

struct MmcMeasures {
  Wide rho, P_wait, Lq, Wq, W, L, idle;
};

// 1 - rho for rho = lam / (c mu): the difference of the floats while it
// keeps its digits; near saturation it keeps only the rounding of rho and
// of the rates, and is taken as (c mu - lam) / (c mu) of the rates as typed.
Wide idle_share(double lam, double mu, std::int64_t c, const Wide& rho) {
  return complement_of(rho, 3, [&] { return mpq_class(decimal_rational(lam) / (decimal_rational(mu) * c)); });
}

// The measures of c servers from the Erlang B value B(c, a): in plain
// doubles where every intermediate is a normal double (the Wide digits
// there) and the queue is not near saturation, else in Wide numbers.
MmcMeasures mmc_measures(double lam, double mu, std::int64_t c, const Wide& B) {
  if (const double b = B.value(); std::isnormal(b)) {
    const double capacity = static_cast<double>(c) * mu, rho = lam / capacity, blocked = 1.0 - b,
                 waiting = rho * blocked, busy = 1.0 - waiting, C = b / busy, idle = 1.0 - rho, queue = C * rho,
                 Lq = queue / idle, Wq = Lq / lam, service = 1.0 / mu, W = Wq + service, L = lam * W;
    const double steps[] = {capacity, rho, blocked, waiting, busy, C, idle, queue, Lq, Wq, service, W, L};
    if (idle >= kNearlyCancels &&
        std::all_of(std::begin(steps), std::end(steps), [](double x) { return std::isnormal(x); })) {
      count_ops(std::size(steps));
      return MmcMeasures{rho, C, Lq, Wq, W, L, idle};
    }
  }
  const Wide l(lam), m(mu), one(1.0);
  const Wide rho = l / (Wide(static_cast<double>(c)) * m);
  const Wide idle = idle_share(lam, mu, c, rho);
  // 1 - rho (1 - B), near saturation as 1 - rho + rho B without the
  // difference.
  const Wide busy = idle < Wide(kNearlyCancels) ? idle + rho * B : one - rho * (one - B);
  const Wide C = B / busy;
  const Wide Lq = (C * rho) / idle;
  const Wide Wq = Lq / l;
  const Wide W = Wq + one / m;
  return MmcMeasures{rho, C, Lq, Wq, W, l * W, idle};
}

// The validated measures of c servers, as the staffing check evaluates them.
Result<MmcMeasures> mmc_evaluate(double lam, double mu, std::int64_t c) {
  PY_CHECK(mmc_refusal(lam, mu, c));
  ErlangBRecursion recursion(offered_load(lam, mu));
  recursion.run_to(c);
  return mmc_measures(lam, mu, c, recursion.B());
}

// P0 = 1 / (sum_{k<c} a^k/k! + a^c / (c! (1 - rho))), the Poisson terms by
// their recurrence; serves where C / e^t has left the double range.
Wide empty_probability(const Wide& a, const Wide& idle, std::int64_t c) {
  Wide s, t(1.0);
  for (std::int64_t k = 0; k < c; ++k) {
    s = s + t;
    t = t * (a / Wide(static_cast<double>(k + 1)));
  }
  return Wide(1.0) / (s + t / idle);
}

// P0 = C (1 - rho) c! / a^c = C / e^t, taken in log space; when e^t leaves
// the double range (a light load on many servers) C does too, and the direct
// sum gives the same probability without either.
Wide empty_probability(double lam, double mu, std::int64_t c, const MmcMeasures& r) {
  const Wide& idle = r.idle;
  const double t = static_cast<double>(c) * log_ratio(lam, mu) - lgamma_of(c + 1) - std::log(idle.value());
  const double e = std::exp(t);
  return std::isnormal(e) ? r.P_wait / Wide(e) : empty_probability(offered_load(lam, mu), idle, c);
}

// --- Staffing ----------------------------------------------------------------------

bool is_wait_probability(std::string_view criterion) { return criterion == "wait_probability"; }

// The measure the criterion names: P_wait, or Wq for any other criterion.
double staffing_measure(const MmcMeasures& r, bool wait_probability) {
  return wait_probability ? r.P_wait.value() : r.Wq.value();
}

}  // namespace

// --- Erlang B ------------------------------------------------------------------

Result<ErlangBOut> erlang_b(const ErlangBIn& in) {
  if (!all_finite({in.A})) return refuse_non_finite();
  if (is_at_most(in.A, 0.0)) return refuse("the offered traffic must be > 0");
  if (!ascending({1, in.c, 5000})) return refuse_past_bound("the number of servers must be between 1 and 5000", {"c"});
  const Wide traffic(in.A);
  ErlangBRecursion recursion(traffic);
  recursion.run_to(in.c);
  const Wide& B = recursion.B();
  const Wide lines(static_cast<double>(in.c));
  const Wide admitted = B.value() <= kComplementLimit ? Wide(1.0) - B : lines / (lines + traffic * recursion.before());
  ErlangBOut out;
  PY_CHECK(report(
      {{&out.blocking_probability, B}, {&out.carried_traffic, traffic * admitted}, {&out.lost_traffic, traffic * B}}));
  return out;
}

Result<double> check_erlang_b(const ErlangBIn& in, const ErlangBOut& out) {
  const double B = out.blocking_probability, carried = out.carried_traffic;
  if (!all_finite({B, carried})) return non_finite_number();
  if (!(in.A > 0.0) || in.c < 1) return math_domain_error();
  const PoissonShares shares = truncated_poisson_shares(in.A, in.c);
  // The carried traffic A (1 - B) against the reported B while 1 - B keeps
  // its digits; past that, against the share of the states below c.
  const double admitted = B <= kComplementLimit ? 1.0 - B : shares.below;
  return residual_within_limit(worst({rel_diff(B, shares.at_c), rel_diff(carried, in.A * admitted)}));
}

// --- M/M/c -----------------------------------------------------------------------

Result<MmcOut> mmc_queue(const MmcIn& in) {
  PY_TRY(r, mmc_evaluate(in.lam, in.mu, in.c));
  MmcOut out;
  PY_CHECK(report({{&out.rho, r.rho},
                   {&out.P_wait, r.P_wait},
                   {&out.Lq, r.Lq},
                   {&out.Wq, r.Wq},
                   {&out.W, r.W},
                   {&out.L, r.L},
                   {&out.P0, empty_probability(in.lam, in.mu, in.c, r)}}));
  return out;
}

Result<double> check_mmc_queue(const MmcIn& in, const MmcOut& out) {
  if (!all_finite({out.L, out.W, out.Lq, out.Wq, out.P0, out.P_wait})) return non_finite_number();
  const double lam = in.lam, mu = in.mu;
  const std::int64_t c = in.c;
  const double a = lam / mu;
  // rho as lam / (c mu), without the product's overflow for a huge mu.
  const double rho = (Wide(lam) / (Wide(static_cast<double>(c)) * Wide(mu))).value();
  // s = sum_{k<c} a^k/k!, t = a^c/c!, by the recurrence.
  double s = 0.0, t = 1.0;
  for (std::int64_t k = 0; k < c; ++k) {
    s = s + t;
    t = t * (a / static_cast<double>(k + 1));
  }
  count_ops(3 * static_cast<std::uint64_t>(c > 0 ? c : 0));
  // 1 - rho as the procedure takes it: near saturation from the rates as
  // typed, where the difference of the floats keeps only their rounding.
  const double idle = idle_share(lam, mu, c, Wide(rho)).value();
  const double P0_direct = 1.0 / (s + t / idle);
  // W = Wq + 1/mu compared as a sum: near saturation the wait dwarfs the
  // service time and W - Wq keeps only the rounding of W, withholding answers
  // that hold every digit.
  return residual_within_limit(
      worst({rel_diff(out.L, lam * out.W), rel_diff(out.Lq, lam * out.Wq), rel_diff(out.W, out.Wq + 1.0 / mu),
             rel_diff(out.P0, P0_direct), rel_diff(out.P_wait, P0_direct * t / idle),
             rel_diff(out.Lq, out.P_wait * rho / idle)}));
}

// --- Staffing ----------------------------------------------------------------------

Result<StaffingOut> mmc_staffing(const StaffingIn& in) {
  if (!all_finite({in.lam, in.mu, in.target})) return refuse_non_finite();
  for (const double x : {in.lam, in.mu, in.target})
    if (is_at_most(x, 0.0)) return refuse("rates and the target must be > 0");
  const bool by_wait = is_wait_probability(in.criterion);
  if (by_wait && is_at_most(1.0, in.target))
    return refuse_past_bound("a target probability of waiting must be below 1", {"target"});
  count_ops(1);
  const double a = in.lam / in.mu;
  if (is_less(400.0, a)) return refuse_past_bound("offered load too large (at most 400)", {"lam", "mu"});
  // Upward from the smallest stable count, each count's Erlang B value one
  // step of the recursion from the last; the M/M/c refusal of a 501st server
  // ends the search.
  ErlangBRecursion recursion(offered_load(in.lam, in.mu));
  for (std::int64_t c = fewest_stable_servers(in.lam, in.mu);; ++c) {
    PY_CHECK(mmc_refusal(in.lam, in.mu, c));
    recursion.run_to(c);
    const MmcMeasures r = mmc_measures(in.lam, in.mu, c, recursion.B());
    if (staffing_measure(r, by_wait) <= in.target) {
      StaffingOut out;
      out.servers = static_cast<double>(c);
      PY_CHECK(report({{&out.P_wait, r.P_wait}, {&out.Wq, r.Wq}, {&out.utilisation, r.rho}}));
      return out;
    }
  }
}

Result<double> check_mmc_staffing(const StaffingIn& in, const StaffingOut& out) {
  const double s = out.servers;
  // int(s) of an infinity or NaN fails, as does a count past 64 bits.
  if (!std::isfinite(s) || std::fabs(s) >= 0x1p63) return non_finite_number();
  if (s != std::trunc(s)) return 1.0;
  const auto c = static_cast<std::int64_t>(s);
  const Result<MmcMeasures> r = mmc_evaluate(in.lam, in.mu, c);
  if (!r) return refused_residual(std::move(r.error()));
  if (!std::isfinite(out.P_wait)) return non_finite_number();
  const bool by_wait = is_wait_probability(in.criterion);
  const double v = staffing_measure(*r, by_wait);
  double res = worst({rel_err(out.P_wait, r->P_wait.value()), std::fmax(0.0, v - in.target) / in.target});
  // One server fewer, when it would still be stable, must miss the target.
  if (c > 1 && stable_as_typed(in.lam, in.mu, c - 1)) {
    PY_TRY(fewer, mmc_evaluate(in.lam, in.mu, c - 1));
    res = worst({res, in.target < staffing_measure(fewer, by_wait) ? 0.0 : 1.0});
  }
  return residual_within_limit(res);
}

}  // namespace tarnek
