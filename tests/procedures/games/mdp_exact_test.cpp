// Policy iteration on integers against the same iteration in canonical
// fractions with a plain Gauss-Jordan solve: on random processes whose
// transition rows mix ordinary decimals with entries as small as 5e-324, the
// reported values (every digit) and policies agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "procedures/games/capabilities.h"
#include "procedures/games/internal.h"
#include "runtime/bignum.h"

namespace tarnek {
namespace {

// A x = b by Gauss-Jordan elimination on canonical fractions; a policy's
// system I - gamma P (gamma < 1, P stochastic) is never singular.
std::vector<mpq_class> solved(std::vector<std::vector<mpq_class>> M, std::vector<mpq_class> b) {
  const std::size_t n = b.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Any nonzero pivot will do: fractions do not round, so there is no need to look for the
    // largest. The search has no bound of its own and relies on the system being nonsingular.
    std::size_t p = k;
    while (sgn(M[p][k]) == 0) ++p;
    std::swap(M[p], M[k]);
    std::swap(b[p], b[k]);
    for (std::size_t i = 0; i < n; ++i) {
      if (i == k || sgn(M[i][k]) == 0) continue;
      // The factor is computed before the row changes, because the first step of the loop below, j
      // = k, turns M[i][k] into zero.
      const mpq_class f = M[i][k] / M[k][k];
      for (std::size_t j = k; j < n; ++j) M[i][j] -= f * M[k][j];
      b[i] -= f * b[k];
    }
  }
  // Elimination cleared each column above and below its pivot without scaling the pivot to 1, so
  // one division per row finishes the solve.
  for (std::size_t i = 0; i < n; ++i) b[i] /= M[i][i];
  return b;
}

// Values and 1-based policy by policy iteration in canonical fractions.
std::pair<std::vector<double>, std::vector<double>> reference(const games_detail::Mdp& mdp) {
  const std::size_t S = mdp.S, A = mdp.A;
  std::vector<std::size_t> policy(S, 0);
  std::vector<mpq_class> v;
  std::vector<std::vector<mpq_class>> Q(S, std::vector<mpq_class>(A));
  for (int iteration = 0; iteration < 1000; ++iteration) {
    std::vector<std::vector<mpq_class>> M(S, std::vector<mpq_class>(S));
    std::vector<mpq_class> b(S);
    for (std::size_t i = 0; i < S; ++i) {
      // Row i * A + a of T belongs to action a in state i: with A = 3, state 1 and action 2 use
      // row 5. The system built here is (I - gamma P) v = R for the current policy.
      for (std::size_t j = 0; j < S; ++j) M[i][j] = (i == j ? 1 : 0) - mdp.gamma * mdp.T[i * A + policy[i]][j];
      b[i] = mdp.R[i][policy[i]];
    }
    v = solved(M, b);
    for (std::size_t s = 0; s < S; ++s)
      for (std::size_t a = 0; a < A; ++a) {
        mpq_class e = 0;
        for (std::size_t t = 0; t < S; ++t) e += mdp.T[s * A + a][t] * v[t];
        Q[s][a] = mdp.R[s][a] + mdp.gamma * e;
      }
    std::vector<std::size_t> next(S);
    for (std::size_t s = 0; s < S; ++s) {
      std::size_t best = 0;
      for (std::size_t a = 1; a < A; ++a)
        if (Q[s][best] < Q[s][a]) best = a;
      // The current action stays when it ties with the best. A change is therefore a strict gain,
      // so the exact values never fall and no policy comes back.
      next[s] = Q[s][policy[s]] == Q[s][best] ? policy[s] : best;
    }
    // Stopping before the policy is replaced leaves v and Q belonging to the final policy, and the
    // results below are read from them.
    if (next == policy) break;
    policy = next;
  }
  std::vector<double> values, actions;
  for (const mpq_class& x : v) values.push_back(*rational_to_double(x));
  for (std::size_t s = 0; s < S; ++s) {
    // The reported action is the first of the best ones, not necessarily the one the iteration
    // kept. With Q of 5, 7, 7 and the third action kept, the report says 2.
    std::size_t best = 0;
    for (std::size_t a = 1; a < A; ++a)
      if (Q[s][best] < Q[s][a]) best = a;
    actions.push_back(static_cast<double>(best + 1));
  }
  return {values, actions};
}

TEST(MdpExact, IntegerIterationGivesTheFractionsResults) {
  std::mt19937_64 g(17);
  const double tiny[] = {5e-324, 1e-300, 2.2250738585072014e-308, 1e-30, 1e-17};
  const double rewards[] = {1e300, -1e300, 5e-324, 123456789.12345679, 0.1111111111111111, -7, 0, 3};
  const double gammas[] = {0.9, 0.5, 0.99, 0.9999999999999999};
  for (int trial = 0; trial < 40; ++trial) {
    const std::size_t S = 1 + g() % (trial < 20 ? 4 : 10), A = 1 + g() % 5;
    std::vector<std::vector<double>> R(S, std::vector<double>(A)), T;
    // Even trials use integers from -10 to 10, odd ones the extreme rewards.
    for (auto& row : R)
      for (double& x : row) x = trial % 2 ? rewards[g() % std::size(rewards)] : static_cast<double>(g() % 21) - 10;
    for (std::size_t k = 0; k < S * A; ++k) {
      std::vector<double> row(S);
      double total = 0;
      std::vector<bool> small(S);
      // State 0 is never small, so each row has at least one ordinary weight and total is above
      // zero when it divides.
      for (std::size_t t = 0; t < S; ++t) small[t] = t > 0 && g() % 3 == 0;
      for (std::size_t t = 0; t < S; ++t)
        if (!small[t]) total += row[t] = static_cast<double>(g() % 1000) + 1;
      for (std::size_t t = 0; t < S; ++t) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", row[t] / total);
        // The tiny entries come on top of ordinary ones already scaled to sum to about 1, so the
        // row's exact sum can differ slightly from 1. The assertion below requires validate_mdp to
        // accept that.
        row[t] = small[t] ? tiny[g() % std::size(tiny)] : std::strtod(text, nullptr);
      }
      T.push_back(row);
    }
    const double gamma = gammas[g() % std::size(gammas)];
    const auto mdp = games_detail::validate_mdp(R, T, gamma);
    ASSERT_TRUE(mdp.has_value()) << trial << ": " << mdp.error().message;
    const Result<MdpOut> result = mdp_discounted({R, T, gamma});
    const auto [values, policy] = reference(*mdp);
    if (!result) {
      // Only values past the double range are refused.
      EXPECT_EQ(result.error().message, "the results lie beyond the range of floating-point numbers") << trial;
      continue;
    }
    // Equality without a tolerance: a difference in the last digit of a single value fails the
    // trial.
    EXPECT_EQ(result->values, values) << trial;
    EXPECT_EQ(result->policy, policy) << trial;
  }
}

}  // namespace
}  // namespace tarnek
