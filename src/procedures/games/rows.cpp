// The dispatch rows of games and Markov decisions: one row per capability and
// one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/games/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"mdp_discounted", {in("R"), in("T"), in("gamma")}, typed<mdp_discounted, check_mdp_discounted>},
    {"mixed_nash_2x2", {in("A"), in("B")}, typed<mixed_nash_2x2, check_mixed_nash_2x2>},
    {"pure_nash_equilibria", {in("A"), in("B")}, typed<pure_nash_equilibria, check_pure_nash_equilibria>},
    {"zero_sum_2x2", {in("A")}, typed<zero_sum_2x2, check_zero_sum_2x2>},
    {"zero_sum_game", {in("A")}, typed<zero_sum_game, check_zero_sum_game>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> games_rows() { return kRows; }

}  // namespace tarnek
