// The dispatch rows of scheduling and project planning: one row per capability
// and one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/scheduling/capabilities.h"

namespace tarnek {
namespace {

constexpr Default kNone = Default::None;

// clang-format off
const DispatchRow kRows[] = {
    {"critical_path_method", {in("durations"), opt("precedences", kNone)}, proc<critical_path_method>, critical_path_method_answer},
    {"edd_max_lateness", {in("p"), in("d")}, proc<edd_max_lateness>, edd_max_lateness_answer},
    {"johnson_two_machine", {in("a"), in("b")}, proc<johnson_two_machine>, johnson_two_machine_answer},
    {"moore_hodgson_tardy_jobs", {in("p"), in("d")}, proc<moore_hodgson_tardy_jobs>, checked<moore_hodgson_tardy_jobs_check>},
    {"parallel_machine_makespan", {in("p"), in("m")}, proc<parallel_machine_makespan>, parallel_machine_makespan_answer},
    {"pert_project", {in("times"), opt("precedences", kNone), opt("deadline", kNone)}, proc<pert_project>, checked<pert_project_check>},
    {"spt_mean_flow_time", {in("p")}, proc<spt_mean_flow_time>, spt_mean_flow_time_answer},
    {"wspt_weighted_completion", {in("p"), in("w")}, proc<wspt_weighted_completion>, wspt_weighted_completion_answer},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> scheduling_rows() { return kRows; }

}  // namespace tarnek
