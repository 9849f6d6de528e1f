// The dispatch rows of games and Markov decisions: one row per capability and
// one per line.
#include "capability/rows.h"
#include "procedures/games/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"mdp_discounted", typed<mdp_discounted, check_mdp_discounted>},
    {"mixed_nash_2x2", typed<mixed_nash_2x2, check_mixed_nash_2x2>},
    {"pure_nash_equilibria", typed<pure_nash_equilibria, check_pure_nash_equilibria>},
    {"zero_sum_2x2", typed<zero_sum_2x2, check_zero_sum_2x2>},
    {"zero_sum_game", typed<zero_sum_game, check_zero_sum_game>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> games_rows() { return kRows; }

}  // namespace tarnek
