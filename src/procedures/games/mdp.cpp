// Discounted Markov decision processes: the model checked and made exact,
// policy iteration in exact arithmetic (each policy evaluated by one exact
// linear solve), and the check by the Bellman optimality equation in floats.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/games/capabilities.h"
#include "procedures/games/internal.h"

namespace tarnek::games_detail {

Result<Mdp> validate_mdp(std::span<const InputVector> R, std::span<const InputVector> T, double gamma) {
  if (!all_finite({gamma})) return refuse_non_finite();
  if (!(is_less(0.0, gamma) && is_less(gamma, 1.0)))
    return refuse_past_bound("the discount factor must be between 0 and 1 (exclusive)", {"gamma"});

  const std::size_t S = R.size(), A = S > 0 ? R.front().size() : 0;
  bool rewards_ok = S >= 1 && S <= 10 && A >= 1 && A <= 5;
  count_ops(4);
  for (std::size_t s = 0; rewards_ok && s < S; ++s) rewards_ok = R[s].size() == A;
  if (!rewards_ok) return refuse("rewards: one row per state (at most 10), one column per action (at most 5)");

  bool transitions_ok = T.size() == S * A;
  for (std::size_t k = 0; transitions_ok && k < T.size(); ++k) transitions_ok = T[k].size() == S;
  if (!transitions_ok)
    return refuse("transitions: " + std::to_string(S * A) + " rows (state 1 action 1, state 1 action 2, ...) of " +
                  std::to_string(S) + " probabilities");

  Mdp out;
  out.S = S;
  out.A = A;
  // One billionth, itself exact: a row whose sum is off by exactly that passes.
  const mpq_class tolerance(1, 1000000000);
  for (const InputVector& row : T) {
    PY_TRY(p, exact_row(row));
    mpq_class total = 0;
    bool negative = false;
    for (const mpq_class& x : p) total += x;
    for (const mpq_class& x : p) negative = negative || sgn(x) < 0;
    const mpq_class off = abs(total - 1);
    count_ops(3 * p.size() + 3);
    if (negative || off > tolerance) return refuse("every transition row must be probabilities summing to 1");
    // Rescaled, every stored row sums to exactly 1.
    if (total != 1)
      for (mpq_class& x : p) x /= total;
    count_ops(p.size());
    out.T.push_back(std::move(p));
  }
  for (const InputVector& row : R) {
    PY_TRY(rewards, exact_row(row));
    out.R.push_back(std::move(rewards));
  }
  out.gamma = decimal_rational(gamma);
  return out;
}

}  // namespace tarnek::games_detail

namespace tarnek {

namespace {

using namespace games_detail;

constexpr int kMaxIterations = 1000;

// The model over integers, so that a policy's evaluation and its action
// values cost products and exact divisions rather than a greatest common
// divisor per step: each transition row as integer numerators over one
// denominator, gamma as a fraction.
struct IntegerModel {
  std::vector<std::vector<mpz_class>> T;  // row k times den[k]
  std::vector<mpz_class> den;
  mpz_class g_num, g_den;
};

IntegerModel integer_model(const Mdp& mdp) {
  IntegerModel out;
  out.g_num = mdp.gamma.get_num();
  out.g_den = mdp.gamma.get_den();
  for (const RationalRow& row : mdp.T) {
    mpz_class L = 1;
    for (const mpq_class& p : row) mpz_lcm(L.get_mpz_t(), L.get_mpz_t(), p.get_den_mpz_t());
    std::vector<mpz_class> numerators(row.size());
    for (std::size_t t = 0; t < row.size(); ++t) {
      mpz_divexact(numerators[t].get_mpz_t(), L.get_mpz_t(), row[t].get_den_mpz_t());
      numerators[t] *= row[t].get_num();
    }
    out.T.push_back(std::move(numerators));
    out.den.push_back(std::move(L));
  }
  return out;
}

// The values of a policy: the exact solution of (I - gamma T_policy) v = r.
// Each equation is multiplied through by its denominators and the system is
// eliminated fraction-free (Bareiss), every step an exact division; the
// solution is the unique one, as any exact elimination gives it.
Result<RationalRow> evaluate(const Mdp& mdp, const IntegerModel& im, const std::vector<std::size_t>& policy) {
  const std::size_t S = mdp.S;
  std::vector<std::vector<mpz_class>> a(S, std::vector<mpz_class>(S + 1));
  for (std::size_t i = 0; i < S; ++i) {
    const std::size_t k = i * mdp.A + policy[i];
    const mpq_class& r = mdp.R[i][policy[i]];
    const mpz_class row_den = im.g_den * im.den[k];
    for (std::size_t j = 0; j < S; ++j) {
      a[i][j] = (i == j ? row_den : mpz_class(0)) - im.g_num * im.T[k][j];
      a[i][j] *= r.get_den();
    }
    a[i][S] = r.get_num() * row_den;
  }
  count_ops(2 * S * S);

  mpz_class previous = 1, product;
  for (std::size_t c = 0; c < S; ++c) {
    std::size_t pivot = c;
    while (pivot < S && sgn(a[pivot][c]) == 0) ++pivot;
    // With 0 < gamma < 1 and rows summing to 1 the matrix is strictly
    // diagonally dominant: this never happens.
    if (pivot == S) return refuse("the system is singular");
    std::swap(a[c], a[pivot]);
    for (std::size_t i = c + 1; i < S; ++i) {
      for (std::size_t j = c + 1; j <= S; ++j) {
        a[i][j] *= a[c][c];
        mpz_mul(product.get_mpz_t(), a[i][c].get_mpz_t(), a[c][j].get_mpz_t());
        a[i][j] -= product;
        mpz_divexact(a[i][j].get_mpz_t(), a[i][j].get_mpz_t(), previous.get_mpz_t());
      }
      a[i][c] = 0;
    }
    previous = a[c][c];
    count_ops(3 * (S - c) * (S - c + 1));
  }
  RationalRow v(S);
  mpq_class rest;
  for (std::size_t i = S; i-- > 0;) {
    rest = a[i][S];
    for (std::size_t j = i + 1; j < S; ++j) rest -= a[i][j] * v[j];
    v[i] = rest / a[i][i];
  }
  count_ops(S * (S + 1));
  return v;
}

// Q[s][a] = R[s][a] + gamma · Σ_t T[s·A + a][t] v[t], each sum over integers
// and reduced once.
void action_values(const Mdp& mdp, const IntegerModel& im, const RationalRow& v, std::vector<RationalRow>& Q) {
  const std::size_t S = mdp.S, A = mdp.A;
  mpz_class q = 1;
  for (const mpq_class& x : v) mpz_lcm(q.get_mpz_t(), q.get_mpz_t(), x.get_den_mpz_t());
  std::vector<mpz_class> p(S);
  for (std::size_t t = 0; t < S; ++t) {
    mpz_divexact(p[t].get_mpz_t(), q.get_mpz_t(), v[t].get_den_mpz_t());
    p[t] *= v[t].get_num();
  }
  mpz_class total, product;
  for (std::size_t s = 0; s < S; ++s) {
    for (std::size_t a = 0; a < A; ++a) {
      const std::size_t k = s * A + a;
      total = 0;
      for (std::size_t t = 0; t < S; ++t) {
        mpz_mul(product.get_mpz_t(), im.T[k][t].get_mpz_t(), p[t].get_mpz_t());
        total += product;
      }
      // R + (g_num · total) / (g_den · den · q), reduced once.
      const mpq_class& r = mdp.R[s][a];
      const mpz_class den = im.g_den * im.den[k] * q;
      mpq_class& out = Q[s][a];
      mpz_class numerator = r.get_num() * den + r.get_den() * im.g_num * total;
      mpz_swap(mpq_numref(out.get_mpq_t()), numerator.get_mpz_t());
      mpz_mul(mpq_denref(out.get_mpq_t()), r.get_den_mpz_t(), den.get_mpz_t());
      out.canonicalize();
    }
  }
  count_ops(S * A * (2 * S + 2));
}

// The lowest action whose value is the state's maximum.
std::size_t first_best(const RationalRow& q) {
  std::size_t best = 0;
  for (std::size_t a = 1; a < q.size(); ++a)
    if (q[best] < q[a]) best = a;
  return best;
}

}  // namespace

Result<MdpOut> mdp_discounted(const MdpIn& in) {
  PY_TRY(mdp, validate_mdp(in.R, in.T, in.gamma));
  const std::size_t S = mdp.S, A = mdp.A;
  const IntegerModel im = integer_model(mdp);

  std::vector<std::size_t> policy(S, 0);
  RationalRow v;
  std::vector<RationalRow> Q(S, RationalRow(A));
  for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
    PY_TRY(values, evaluate(mdp, im, policy));
    v = std::move(values);
    action_values(mdp, im, v, Q);

    // The current action stays whenever it ties with the best one.
    std::vector<std::size_t> improved(S);
    for (std::size_t s = 0; s < S; ++s) {
      const std::size_t best = first_best(Q[s]);
      improved[s] = Q[s][policy[s]] == Q[s][best] ? policy[s] : best;
    }
    count_ops(S * A);
    // Once past the thread's work limit the iteration stops after this policy.
    PY_CHECK(work_within_limit());
    if (improved == policy) break;
    policy = std::move(improved);
  }

  MdpOut out;
  PY_TRY(values, shown_floats(v));
  out.value_state_1 = values.front();
  out.values = std::move(values);
  out.policy.reserve(S);
  for (std::size_t s = 0; s < S; ++s) out.policy.push_back(static_cast<double>(first_best(Q[s]) + 1));
  count_ops(S * A);
  PY_CHECK(work_within_limit());
  return out;
}

Result<double> check_mdp_discounted(const MdpIn& in, const MdpOut& out) {
  Result<Mdp> model = validate_mdp(in.R, in.T, in.gamma);
  if (!model) return refused_residual(std::move(model.error()));
  const Mdp& mdp = *model;
  const std::vector<double>& values = out.values;
  if (values.size() != mdp.S) return residual_within_limit(1.0);

  // gamma and the rewards are their inputs' floats; the transition rows are
  // the floats of the rescaled rows.
  double scale = 1.0;
  for (double x : values)
    if (scale < std::fabs(x)) scale = std::fabs(x);
  count_ops(mdp.S);

  std::vector<double> Q(mdp.A), terms(mdp.S), bellman_terms, gap_terms;
  for (std::size_t s = 0; s < mdp.S; ++s) {
    for (std::size_t a = 0; a < mdp.A; ++a) {
      const RationalRow& next = mdp.T[s * mdp.A + a];
      for (std::size_t t = 0; t < mdp.S; ++t) terms[t] = *rational_to_double(next[t]) * values[t];
      PY_TRY(expected, math_fsum(terms));
      Q[a] = in.R[s][a] + in.gamma * expected;
    }
    count_ops(mdp.A * (mdp.S + 2));
    const double best = largest(Q);
    bellman_terms.push_back(std::fabs(values[s] - best));
    // A reported action must name one of the state's actions: a number below
    // 1 would count from the end.
    if (s >= out.policy.size()) return index_error();
    const double reported = out.policy[s];
    if (std::isnan(reported)) return refuse("cannot convert float NaN to integer");
    if (std::isinf(reported)) return overflow_error();
    const double action = std::trunc(reported);
    count_ops(3);
    if (action < 1) {
      gap_terms.push_back(1.0 * scale);
      continue;
    }
    count_ops(1);
    if (action - 1 >= static_cast<double>(mdp.A)) return index_error();
    gap_terms.push_back(best - Q[static_cast<std::size_t>(action - 1)]);
  }
  count_ops(4);
  const double bellman = largest(bellman_terms) / scale, gap = largest(gap_terms) / scale;
  return residual_within_limit(worst({bellman, gap, rel_err(out.value_state_1, values.front())}));
}

}  // namespace tarnek
