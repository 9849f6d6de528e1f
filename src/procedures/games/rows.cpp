// The dispatch rows of games and Markov decisions: one row per capability and
// one per line, inputs in the pack's order. Not built yet: each row answers
// with the internal-error result until its procedure and answer function are
// filled in.
#include "capability/rows.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"mdp_discounted", {in("R"), in("T"), in("gamma")}, {}, nullptr},
    {"mixed_nash_2x2", {in("A"), in("B")}, {}, nullptr},
    {"pure_nash_equilibria", {in("A"), in("B")}, {}, nullptr},
    {"zero_sum_2x2", {in("A")}, {}, nullptr},
    {"zero_sum_game", {in("A")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> games_rows() { return kRows; }

}  // namespace tarnek
