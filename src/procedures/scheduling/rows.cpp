// The dispatch rows of scheduling and project planning: one row per capability
// and one per line, inputs in the pack's order.
#include "capability/rows.h"
#include "procedures/scheduling/capabilities.h"

namespace tarnek {
namespace {

constexpr Default kNone = Default::None;

// clang-format off
const DispatchRow kRows[] = {
    {"critical_path_method", {in("durations"), opt("precedences", kNone)}, typed<critical_path_method, check_critical_path_method>},
    {"edd_max_lateness", {in("p"), in("d")}, typed<edd_max_lateness, check_edd_max_lateness>},
    {"johnson_two_machine", {in("a"), in("b")}, typed<johnson_two_machine, check_johnson_two_machine>},
    {"moore_hodgson_tardy_jobs", {in("p"), in("d")}, typed<moore_hodgson_tardy_jobs, check_moore_hodgson_tardy_jobs>},
    {"parallel_machine_makespan", {in("p"), in("m")}, typed<parallel_machine_makespan, check_parallel_machine_makespan>},
    {"pert_project", {in("times"), opt("precedences", kNone), opt("deadline", kNone)}, typed<pert_project, check_pert_project>},
    {"spt_mean_flow_time", {in("p")}, typed<spt_mean_flow_time, check_spt_mean_flow_time>},
    {"wspt_weighted_completion", {in("p"), in("w")}, typed<wspt_weighted_completion, check_wspt_weighted_completion>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> scheduling_rows() { return kRows; }

}  // namespace tarnek
