// Wagner-Whitin lot sizing: the cheapest plan of orders for known demands
// over 1 to 52 periods, each order covering a run of consecutive periods, in
// exact arithmetic.
//
// Every cost of the programme is a whole number of setups plus the holding
// cost times a weighted sum of demands, so with one common denominator for
// the demands, K and h every cost is an integer. The programme runs on those
// integers, in 64-bit words while they fit and in GMP integers otherwise,
// and keeps the holding sum of every open run as it grows, so each candidate
// costs a few operations rather than a sum over its run.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gmpxx.h>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "procedures/inventory/capabilities.h"

namespace tarnek {

namespace {

// The programme's data as integers: cost = setups · K + h · (holding sum).
template <class Z>
struct Scaled {
  std::vector<Z> d;  // demand · L
  Z K;               // K · D
  Z h;               // h · D / L
};

bool to_word(std::int64_t& out, const mpz_class& v) {
  if (!mpz_fits_slong_p(v.get_mpz_t())) return false;
  out = mpz_get_si(v.get_mpz_t());
  return true;
}

// a + b · c, false when it leaves 64 bits.
bool add_product(std::int64_t& out, std::int64_t a, std::int64_t b, std::int64_t c) {
  std::int64_t product = 0;
  return !__builtin_mul_overflow(b, c, &product) && !__builtin_add_overflow(a, product, &out);
}

bool add_product(mpz_class& out, const mpz_class& a, const mpz_class& b, const mpz_class& c) {
  out = a;
  mpz_addmul(out.get_mpz_t(), b.get_mpz_t(), c.get_mpz_t());
  return true;
}

// C[t] and P[t] of the programme; P[t] is the period (from 1) of the last
// order in the plan for periods 1..t, none when period t has no demand and
// rides on the plan before it. False when a number leaves 64 bits.
template <class Z>
bool programme(const Scaled<Z>& in, std::vector<Z>& C, std::vector<std::optional<std::size_t>>& P) {
  const std::size_t n = in.d.size();
  C.assign(n + 1, Z(0));
  P.assign(n + 1, std::nullopt);
  // held[s]: the holding sum of one order in period s covering s..t, the
  // stock of period u being held u - s periods.
  std::vector<Z> held(n + 1, Z(0));
  Z opening, candidate;
  for (std::size_t t = 1; t <= n; ++t) {
    const Z& demand = in.d[t - 1];
    bool have = demand == 0;
    if (have) C[t] = C[t - 1];
    for (std::size_t s = 1; s <= t; ++s) {
      if (!add_product(held[s], held[s], Z(static_cast<std::int64_t>(t - s)), demand)) return false;
      if (!add_product(opening, C[s - 1], in.K, Z(1)) || !add_product(candidate, opening, in.h, held[s])) return false;
      if (!have || candidate < C[t]) {
        C[t] = candidate;
        P[t] = s;
        have = true;
      }
    }
  }
  return true;
}

struct Plan {
  mpq_class cost;
  std::vector<mpq_class> quantities;
};

template <class Z>
mpz_class big(const Z& v) {
  if constexpr (std::is_same_v<Z, mpz_class>) {
    return v;
  } else {
    return mpz_class(static_cast<long>(v));
  }
}

template <class Z>
std::optional<Plan> plan_in(const std::vector<mpq_class>& d, const mpz_class& L, const mpz_class& D,
                            const mpz_class& Kint, const mpz_class& hint) {
  Scaled<Z> in;
  std::vector<mpz_class> scaled;
  for (const mpq_class& x : d) scaled.push_back(x.get_num() * (L / x.get_den()));
  if constexpr (std::is_same_v<Z, mpz_class>) {
    in.d = scaled;
    in.K = Kint;
    in.h = hint;
  } else {
    in.d.resize(scaled.size());
    for (std::size_t t = 0; t < scaled.size(); ++t)
      if (!to_word(in.d[t], scaled[t])) return std::nullopt;
    if (!to_word(in.K, Kint) || !to_word(in.h, hint)) return std::nullopt;
  }
  std::vector<Z> C;
  std::vector<std::optional<std::size_t>> P;
  if (!programme(in, C, P)) return std::nullopt;

  // One optimal plan, read back from the last period.
  const std::size_t n = d.size();
  Plan plan;
  plan.cost = mpq_class(big(C[n]), D);
  plan.cost.canonicalize();
  plan.quantities.assign(n, mpq_class(0));
  for (std::size_t t = n; t > 0;) {
    if (!P[t]) {
      --t;
      continue;
    }
    const std::size_t s = *P[t];
    mpz_class run = 0;
    for (std::size_t u = s; u <= t; ++u) run += scaled[u - 1];
    plan.quantities[s - 1] = mpq_class(run, L);
    plan.quantities[s - 1].canonicalize();
    t = s - 1;
  }
  return plan;
}

}  // namespace

Result<LotSizingOut> wagner_whitin_lot_sizing(const LotSizingIn& in) {
  if (!all_finite({in.K, in.h})) return refuse_non_finite();
  PY_TRY(d, finite_rationals(in.demand));
  const std::size_t n = d.size();
  if (n == 0 || n > 52) return refuse("give 1 to 52 periods of demand");
  bool negative = false;
  for (const mpq_class& x : d) {
    count_ops(1);
    negative = negative || sgn(x) < 0;
  }
  if (!negative) negative = is_less(in.K, 0.0);
  if (!negative) negative = is_less(in.h, 0.0);
  if (negative) return refuse("demands, the setup cost and the holding cost must be >= 0");
  const mpq_class setup = decimal_rational(in.K), holding = decimal_rational(in.h);

  // L: the demands' common denominator; D: that of every cost.
  mpz_class L = 1;
  for (const mpq_class& x : d) mpz_lcm(L.get_mpz_t(), L.get_mpz_t(), x.get_den_mpz_t());
  mpz_class D = holding.get_den() * L;
  mpz_lcm(D.get_mpz_t(), D.get_mpz_t(), setup.get_den_mpz_t());
  const mpz_class Kint = setup.get_num() * (D / setup.get_den());
  const mpz_class hint = holding.get_num() * (D / (holding.get_den() * L));

  // Per candidate: the holding sum's product and sum, the cost's two sums
  // and product, the comparison.
  PY_CHECK(count_work(6 * n * (n + 1) / 2));
  std::optional<Plan> plan = plan_in<std::int64_t>(d, L, D, Kint, hint);
  if (!plan) plan = plan_in<mpz_class>(d, L, D, Kint, hint);

  ShownFloats shown;
  LotSizingOut out{shown(plan->cost), {}, 0.0};
  out.order_quantities_example.reserve(n);
  for (const mpq_class& q : plan->quantities) {
    out.order_quantities_example.push_back(shown(q));
    if (sgn(q) > 0) out.orders += 1.0;
  }
  return shown.answer(std::move(out));
}

Result<double> check_wagner_whitin_lot_sizing(const LotSizingIn& in, const LotSizingOut& out) {
  const std::vector<double>& q = out.order_quantities_example;
  const std::span<const double> d = in.demand;
  if (q.size() != d.size()) return 1.0;
  if (is_less(smallest(q), 0.0)) return 1.0;

  // Replay the plan: every period's demand met from stock, setup paid for
  // every order, holding for the stock left at the end of each period; in
  // Wide numbers, so that sums past the largest float stay sums.
  const Wide K = in.K, h = in.h;
  Wide stock = 0.0, cost = 0.0, ordered = 0.0;
  // The floats of the plan carry the rounding of everything ordered so far,
  // so a shortage is judged at that scale too: an order of 1e9 that also
  // covers a later demand of 0.01 is not short by its last bits. The stock
  // of period t is held to about t epsilons of what was ordered by then,
  // and its holding cost with it.
  Wide held_rounding = 0.0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    stock = stock + (Wide(q[i]) - Wide(d[i]));
    ordered = ordered + Wide(q[i]);
    const Wide scale = wide_max(wide_max(Wide(1.0), Wide(d[i])), ordered);
    if (stock < Wide(-1e-9) * scale) return 1.0;
    const Wide setup = 0.0 < q[i] ? K : Wide(0.0);
    cost = cost + (setup + h * stock);
    held_rounding = held_rounding + h * ordered * Wide(static_cast<double>(i + 1));
  }
  if (!all_finite({out.min_cost})) return non_finite_number();
  const Wide reported = out.min_cost;
  Wide difference = wide_rel_err(reported, cost);
  // A plan of quantities far above its cost (a demand of 1e300 ordered on
  // its own) replays to the rounding of those quantities, not of the cost.
  const Wide rounding = Wide(8 * std::numeric_limits<double>::epsilon()) *
                        (held_rounding + Wide(static_cast<double>(q.size() + 2)) * abs(cost));
  if (Wide(1e-9) < difference && abs(reported - cost) <= rounding) difference = 0.0;
  PY_TRY(e1, residual_within_limit(difference.value()));

  // The optimum found again from the same inputs.
  PY_TRY(again, wagner_whitin_lot_sizing(in));
  const double e2 = rel_err(out.min_cost, again.min_cost);

  std::int64_t placed = 0;
  for (double x : q) placed += 0.0 < x ? 1 : 0;
  const double e3 = out.orders == static_cast<double>(placed) ? 0.0 : 1.0;
  return largest({e1, e2, e3});
}

}  // namespace tarnek
