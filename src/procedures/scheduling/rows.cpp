// The dispatch rows of scheduling and project planning: one row per capability
// and one per line, inputs in the pack's order. Not built yet: each row answers
// with the internal-error result until its procedure and answer function are
// filled in.
#include "capability/rows.h"

namespace tarnek {
namespace {

constexpr Default kNone = Default::None;

// clang-format off
const DispatchRow kRows[] = {
    {"critical_path_method", {in("durations"), opt("precedences", kNone)}, {}, nullptr},
    {"edd_max_lateness", {in("p"), in("d")}, {}, nullptr},
    {"johnson_two_machine", {in("a"), in("b")}, {}, nullptr},
    {"moore_hodgson_tardy_jobs", {in("p"), in("d")}, {}, nullptr},
    {"parallel_machine_makespan", {in("p"), in("m")}, {}, nullptr},
    {"pert_project", {in("times"), opt("precedences", kNone), opt("deadline", kNone)}, {}, nullptr},
    {"spt_mean_flow_time", {in("p")}, {}, nullptr},
    {"wspt_weighted_completion", {in("p"), in("w")}, {}, nullptr},
};
// clang-format on

}  // namespace

std::span<const DispatchRow> scheduling_rows() { return kRows; }

}  // namespace tarnek
