// Discounted Markov decision processes: the model checked and made exact,
// policy iteration in exact arithmetic (each policy evaluated by one exact
// linear solve), and the check by the Bellman optimality equation in floats.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "capability/helpers.h"
#include "procedures/games/capabilities.h"
#include "procedures/games/games_core.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

namespace games {

PyOr<Mdp> validate_mdp(const PyValue& R, const PyValue& T, const PyValue& gamma) {
  PY_CHECK(check_finite_inputs(tuple_of({gamma})));
  PY_TRY(positive, py_lt(0, gamma));
  bool in_range = value_truthy(positive);
  if (in_range) {
    PY_TRY(below_one, py_lt(gamma, 1));
    in_range = value_truthy(below_one);
  }
  if (!in_range) return value_error("the discount factor must be between 0 and 1 (exclusive)");

  PY_TRY(reward_rows, value_iterate(R));
  const auto S = static_cast<std::int64_t>(reward_rows.size());
  std::int64_t A = 0;
  if (S > 0) {
    PY_TRY(len, py_len(reward_rows.front()));
    A = len.get_int();
  }
  bool rewards_ok = S >= 1 && S <= 10 && A >= 1 && A <= 5;
  PY_CHECK(count_work(4));
  for (std::size_t s = 0; rewards_ok && s < reward_rows.size(); ++s) {
    PY_TRY(len, py_len(reward_rows[s]));
    rewards_ok = len.get_int() == A;
  }
  if (!rewards_ok) return value_error("rewards: one row per state (at most 10), one column per action (at most 5)");

  PY_TRY(transition_rows, value_iterate(T));
  bool transitions_ok = static_cast<std::int64_t>(transition_rows.size()) == S * A;
  for (std::size_t k = 0; transitions_ok && k < transition_rows.size(); ++k) {
    PY_TRY(len, py_len(transition_rows[k]));
    transitions_ok = len.get_int() == S;
  }
  if (!transitions_ok)
    return value_error("transitions: " + std::to_string(S * A) + " rows (state 1 action 1, state 1 action 2, ...) of " +
                       std::to_string(S) + " probabilities");

  Mdp out;
  out.S = static_cast<std::size_t>(S);
  out.A = static_cast<std::size_t>(A);
  // One billionth, itself exact: a row whose sum is off by exactly that passes.
  const mpq_class tolerance(1, 1000000000);
  for (const PyValue& row : transition_rows) {
    PY_TRY(entries, value_iterate(row));
    RationalRow p;
    p.reserve(entries.size());
    for (const PyValue& x : entries) {
      PY_TRY(q, as_finite_number(x));
      p.push_back(fraction_of(q));
    }
    mpq_class total = 0;
    bool negative = false;
    for (const mpq_class& x : p) total += x;
    for (const mpq_class& x : p) negative = negative || sgn(x) < 0;
    const mpq_class off = abs(total - 1);
    PY_CHECK(count_work(3 * p.size() + 3));
    if (negative || off > tolerance) return value_error("every transition row must be probabilities summing to 1");
    // Rescaled, every stored row sums to exactly 1.
    for (mpq_class& x : p) x /= total;
    PY_CHECK(count_work(p.size()));
    out.T.push_back(std::move(p));
  }
  for (const PyValue& row : reward_rows) {
    PY_TRY(entries, value_iterate(row));
    RationalRow rewards;
    rewards.reserve(entries.size());
    for (const PyValue& x : entries) {
      PY_TRY(q, as_finite_number(x));
      rewards.push_back(fraction_of(q));
    }
    out.R.push_back(std::move(rewards));
  }
  PY_TRY(g, as_finite_number(gamma));
  out.gamma = fraction_of(g);
  return out;
}

}  // namespace games

namespace {

using games::get;
using games::max_of;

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

IntegerModel integer_model(const games::Mdp& mdp) {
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
PyOr<RationalRow> evaluate(const games::Mdp& mdp, const IntegerModel& im, const std::vector<std::size_t>& policy) {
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
  PY_CHECK(count_work(2 * S * S));

  mpz_class previous = 1, product;
  for (std::size_t c = 0; c < S; ++c) {
    std::size_t pivot = c;
    while (pivot < S && sgn(a[pivot][c]) == 0) ++pivot;
    // With 0 < gamma < 1 and rows summing to 1 the matrix is strictly
    // diagonally dominant: this never happens.
    if (pivot == S) return value_error("the system is singular");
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
    PY_CHECK(count_work(3 * (S - c) * (S - c + 1)));
  }
  RationalRow v(S);
  mpq_class rest;
  for (std::size_t i = S; i-- > 0;) {
    rest = a[i][S];
    for (std::size_t j = i + 1; j < S; ++j) rest -= a[i][j] * v[j];
    v[i] = rest / a[i][i];
  }
  PY_CHECK(count_work(S * (S + 1)));
  return v;
}

// Q[s][a] = R[s][a] + gamma · Σ_t T[s·A + a][t] v[t], each sum over integers
// and reduced once.
PyStatus action_values(const games::Mdp& mdp, const IntegerModel& im, const RationalRow& v,
                       std::vector<RationalRow>& Q) {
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
  return count_work(S * A * (2 * S + 2));
}

// The lowest action whose value is the state's maximum.
std::size_t first_best(const RationalRow& q) {
  std::size_t best = 0;
  for (std::size_t a = 1; a < q.size(); ++a)
    if (q[best] < q[a]) best = a;
  return best;
}

}  // namespace

PyResult mdp_discounted(PyValue R, PyValue T, PyValue gamma) {
  PY_TRY(mdp, games::validate_mdp(R, T, gamma));
  const std::size_t S = mdp.S, A = mdp.A;
  const IntegerModel im = integer_model(mdp);

  std::vector<std::size_t> policy(S, 0);
  RationalRow v;
  std::vector<RationalRow> Q(S, RationalRow(A));
  for (int iteration = 1; iteration <= kMaxIterations; ++iteration) {
    PY_TRY(values, evaluate(mdp, im, policy));
    v = std::move(values);
    PY_CHECK(action_values(mdp, im, v, Q));

    // The current action stays whenever it ties with the best one.
    std::vector<std::size_t> improved(S);
    for (std::size_t s = 0; s < S; ++s) {
      const std::size_t best = first_best(Q[s]);
      improved[s] = Q[s][policy[s]] == Q[s][best] ? policy[s] : best;
    }
    PY_CHECK(count_work(S * A));
    if (improved == policy) break;
    policy = std::move(improved);
  }

  PY_TRY(value_state_1, games::shown_float(v.front()));
  PY_TRY(values, games::shown_floats(v));
  std::vector<PyValue> actions;
  actions.reserve(S);
  for (std::size_t s = 0; s < S; ++s) actions.emplace_back(static_cast<double>(first_best(Q[s]) + 1));
  PY_CHECK(count_work(S * A));
  return dict_of(
      {{"value_state_1", value_state_1}, {"values", values}, {"policy", new_list_value(std::move(actions))}});
}

PyResult check_mdp_discounted(const PyValue& inputs, const PyValue& result) {
  PY_TRY(R, get(inputs, "R"));
  PY_TRY(T, get(inputs, "T"));
  PY_TRY(gamma, get(inputs, "gamma"));
  PyOr<games::Mdp> model = games::validate_mdp(R, T, gamma);
  if (!model) {
    if (model.error().kind == ErrorKind::Value) return PyValue(1.0);
    return std::unexpected(model.error());
  }
  const games::Mdp& mdp = *model;
  PY_TRY(values_value, get(result, "values"));
  PY_TRY(values, value_iterate(values_value));
  if (values.size() != mdp.S) return PyValue(1.0);

  PY_TRY(g, games::shown_float(mdp.gamma));
  std::vector<PyValue> magnitudes{1.0};
  for (const PyValue& x : values) magnitudes.push_back(PY_Q(py_abs(x)));
  PY_TRY(scale, max_of(std::move(magnitudes)));

  PY_TRY(policy, get(result, "policy"));
  std::vector<PyValue> bellman_terms, gap_terms;
  for (std::size_t s = 0; s < mdp.S; ++s) {
    std::vector<PyValue> Q;
    for (std::size_t a = 0; a < mdp.A; ++a) {
      const RationalRow& next = mdp.T[s * mdp.A + a];
      std::vector<PyValue> terms;
      for (std::size_t t = 0; t < mdp.S; ++t) {
        PY_TRY(probability, games::shown_float(next[t]));
        terms.push_back(PY_Q(py_mul(probability, values[t])));
      }
      PY_TRY(expected, math_fsum(new_list_value(std::move(terms))));
      PY_TRY(reward, games::shown_float(mdp.R[s][a]));
      PY_TRY(discounted, py_mul(g, expected));
      Q.push_back(PY_Q(py_add(reward, discounted)));
    }
    PY_TRY(best, max_of(Q));
    bellman_terms.push_back(PY_Q(py_abs(PY_Q(py_sub(values[s], best)))));
    // A reported action must name one of the state's actions: a number below
    // 1 would count from the end.
    PY_TRY(reported, get_item(policy, static_cast<std::int64_t>(s)));
    PY_TRY(action, py_int(reported));
    PY_TRY(below_one, py_lt(action, 1));
    if (value_truthy(below_one)) {
      gap_terms.push_back(PY_Q(py_mul(1.0, scale)));
      continue;
    }
    PY_TRY(index, py_sub(action, 1));
    PY_TRY(chosen, get_item(new_list_value(Q), index));
    gap_terms.push_back(PY_Q(py_sub(best, chosen)));
  }
  PY_TRY(worst_bellman, max_of(std::move(bellman_terms)));
  PY_TRY(bellman, py_truediv(worst_bellman, scale));
  PY_TRY(worst_gap, max_of(std::move(gap_terms)));
  PY_TRY(gap, py_truediv(worst_gap, scale));
  PY_TRY(first, get(result, "value_state_1"));
  PY_TRY(first_error, rel_err(first, values.front()));
  return max_of({bellman, gap, first_error});
}

}  // namespace tarnek
