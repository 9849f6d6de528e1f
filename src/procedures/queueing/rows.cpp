// The dispatch rows of queueing: one row per capability and one per line,
// inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/queueing/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"erlang_b", {in("A"), in("c")}, typed<erlang_b, check_erlang_b>},
    {"machine_repair_queue", {in("N"), in("lam"), in("mu"), opt("c", Default::One)}, typed<machine_repair_queue, check_machine_repair_queue>},
    {"mg1_pollaczek_khinchine", {in("lam"), in("ES"), in("sd")}, typed<mg1_pollaczek_khinchine, check_mg1_pollaczek_khinchine>},
    {"mm1_queue", {in("lam"), in("mu")}, typed<mm1_queue, check_mm1_queue>},
    {"mmc_queue", {in("lam"), in("mu"), in("c")}, typed<mmc_queue, check_mmc_queue>},
    {"mmc_staffing", {in("lam"), in("mu"), in("target"), opt("criterion", Default::WaitProbability)}, typed<mmc_staffing, check_mmc_staffing>},
    {"mmck_finite_queue", {in("lam"), in("mu"), in("c"), in("K")}, typed<mmck_finite_queue, check_mmck_finite_queue>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> queueing_rows() { return kRows; }

}  // namespace tarnek
