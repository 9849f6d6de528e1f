// The dispatch rows of queueing: one row per capability and one per line,
// inputs in the pack's order. Not built yet: each row answers with the
// internal-error result until its procedure and answer function are filled in.
#include "capability/rows.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"erlang_b", {in("A"), in("c")}, {}, nullptr},
    {"machine_repair_queue", {in("N"), in("lam"), in("mu"), opt("c", Default::One)}, {}, nullptr},
    {"mg1_pollaczek_khinchine", {in("lam"), in("ES"), in("sd")}, {}, nullptr},
    {"mm1_queue", {in("lam"), in("mu")}, {}, nullptr},
    {"mmc_queue", {in("lam"), in("mu"), in("c")}, {}, nullptr},
    {"mmc_staffing", {in("lam"), in("mu"), in("target"), opt("criterion", Default::WaitProbability)}, {}, nullptr},
    {"mmck_finite_queue", {in("lam"), in("mu"), in("c"), in("K")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> queueing_rows() { return kRows; }

}  // namespace tarnek
