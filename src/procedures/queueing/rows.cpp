// The dispatch rows of queueing: one row per capability and one per line.
#include "capability/rows.h"
#include "procedures/queueing/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"erlang_b", typed<erlang_b, check_erlang_b>},
    {"machine_repair_queue", typed<machine_repair_queue, check_machine_repair_queue>},
    {"mg1_pollaczek_khinchine", typed<mg1_pollaczek_khinchine, check_mg1_pollaczek_khinchine>},
    {"mm1_queue", typed<mm1_queue, check_mm1_queue>},
    {"mmc_queue", typed<mmc_queue, check_mmc_queue>},
    {"mmc_staffing", typed<mmc_staffing, check_mmc_staffing>},
    {"mmck_finite_queue", typed<mmck_finite_queue, check_mmck_finite_queue>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> queueing_rows() { return kRows; }

}  // namespace tarnek
