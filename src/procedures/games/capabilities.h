#pragma once
// The games and Markov-decision capabilities: each one's inputs, results,
// procedure and check on the typed boundary (capability/typed.h); the
// family's rows and tests read this header. Every result is a float, a text
// or a list of floats (whole numbers too, as 2.0): no PyValue crosses this
// boundary.
#include <optional>
#include <span>
#include <vector>

#include "capability/typed.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// Zero-sum games: any size up to 12 x 12 by a pair of linear programs, and
// 2 x 2 games by the saddle-point test and the indifference formulas.

struct PayoffIn {
  std::span<const InputVector> A;  // the row player's payoffs
  void read(InputReader& r) { r("A", A); }
};

struct ZeroSumGameOut {
  double value = 0.0;
  std::vector<double> row_strategy_example, col_strategy_example;
  void write(OutputWriter& w) const {
    w("value", value)("row_strategy_example", row_strategy_example)("col_strategy_example", col_strategy_example);
  }
};
Result<ZeroSumGameOut> zero_sum_game(const PayoffIn& in);
Result<double> check_zero_sum_game(const PayoffIn& in, const ZeroSumGameOut& out);

struct ZeroSum2x2Out {
  double value = 0.0;
  std::optional<double> p_row1, q_col1;  // only without a saddle point
  bool saddle_point = false;
  void write(OutputWriter& w) const {
    w("value", value).if_set("p_row1", p_row1).if_set("q_col1", q_col1)("saddle_point", saddle_point ? "yes" : "no");
  }
};
Result<ZeroSum2x2Out> zero_sum_2x2(const PayoffIn& in);
Result<double> check_zero_sum_2x2(const PayoffIn& in, const ZeroSum2x2Out& out);

// ---------------------------------------------------------------------------
// Bimatrix games: every pure equilibrium, and the completely mixed
// equilibrium of a 2 x 2 game without one.

struct BimatrixIn {
  std::span<const InputVector> A;  // the row player's payoffs
  std::span<const InputVector> B;  // the column player's, of the same shape
  void read(InputReader& r) { r("A", A)("B", B); }
};

struct PureNashOut {
  double count = 0.0;
  std::vector<std::vector<double>> equilibria;  // [row, column], 1-based, row-major
  void write(OutputWriter& w) const {
    w("count", count)("equilibria", std::span<const std::vector<double>>(equilibria));
  }
};
Result<PureNashOut> pure_nash_equilibria(const BimatrixIn& in);
Result<double> check_pure_nash_equilibria(const BimatrixIn& in, const PureNashOut& out);

struct MixedNashOut {
  double p_row1 = 0.0, q_col1 = 0.0, row_payoff = 0.0, col_payoff = 0.0;
  void write(OutputWriter& w) const {
    w("p_row1", p_row1)("q_col1", q_col1)("row_payoff", row_payoff)("col_payoff", col_payoff);
  }
};
Result<MixedNashOut> mixed_nash_2x2(const BimatrixIn& in);
Result<double> check_mixed_nash_2x2(const BimatrixIn& in, const MixedNashOut& out);

// ---------------------------------------------------------------------------
// Discounted Markov decision processes by exact policy iteration.

struct MdpIn {
  std::span<const InputVector> R;  // rewards: a row per state, a column per action
  std::span<const InputVector> T;  // transitions: row s·A + a for state s, action a
  double gamma = 0.0;
  void read(InputReader& r) { r("R", R)("T", T)("gamma", gamma); }
};
struct MdpOut {
  double value_state_1 = 0.0;
  std::vector<double> values;
  std::vector<double> policy;  // the 1-based action of each state
  void write(OutputWriter& w) const { w("value_state_1", value_state_1)("values", values)("policy", policy); }
};
Result<MdpOut> mdp_discounted(const MdpIn& in);
Result<double> check_mdp_discounted(const MdpIn& in, const MdpOut& out);

}  // namespace tarnek
