// The dispatch rows of scheduling and project planning: one row per capability
// and one per line.
#include "capability/rows.h"
#include "procedures/scheduling/capabilities.h"

namespace tarnek {
namespace {

// clang-format off
const DispatchRow kRows[] = {
    {"critical_path_method", typed<critical_path_method, check_critical_path_method>},
    {"edd_max_lateness", typed<edd_max_lateness, check_edd_max_lateness>},
    {"johnson_two_machine", typed<johnson_two_machine, check_johnson_two_machine>},
    {"moore_hodgson_tardy_jobs", typed<moore_hodgson_tardy_jobs, check_moore_hodgson_tardy_jobs>},
    {"parallel_machine_makespan", typed<parallel_machine_makespan, check_parallel_machine_makespan>},
    {"pert_project", typed<pert_project, check_pert_project>},
    {"spt_mean_flow_time", typed<spt_mean_flow_time, check_spt_mean_flow_time>},
    {"wspt_weighted_completion", typed<wspt_weighted_completion, check_wspt_weighted_completion>},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> scheduling_rows() { return kRows; }

}  // namespace tarnek
