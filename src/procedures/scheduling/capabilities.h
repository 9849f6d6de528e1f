#pragma once
// The scheduling and project-planning capabilities, their checks and answer
// functions; the family's rows and tests read this header. Procedures take
// their arguments over, in the order the dispatcher passes them. What other
// families use is in scheduling.h.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

// Single machine: shortest processing time, earliest due date, Smith's ratio
// rule, Moore-Hodgson.
PyResult spt_mean_flow_time(PyValue p);
ProcAnswer spt_mean_flow_time_answer(PyResult outcome, const InputMap& inputs);
PyResult edd_max_lateness(PyValue p, PyValue d);
ProcAnswer edd_max_lateness_answer(PyResult outcome, const InputMap& inputs);
PyResult wspt_weighted_completion(PyValue p, PyValue w);
ProcAnswer wspt_weighted_completion_answer(PyResult outcome, const InputMap& inputs);
PyResult moore_hodgson_tardy_jobs(PyValue p, PyValue d);
double moore_hodgson_tardy_jobs_check(const PyValue& inputs, const PyValue& result);

// Two-machine flow shop and identical parallel machines.
PyResult johnson_two_machine(PyValue a, PyValue b);
// The exact makespan of job indices `order` on machine 1 then machine 2.
PyResult two_machine_makespan(const PyValue& order, const PyValue& a, const PyValue& b);
ProcAnswer johnson_two_machine_answer(PyResult outcome, const InputMap& inputs);
PyResult parallel_machine_makespan(PyValue p, PyValue m);
ProcAnswer parallel_machine_makespan_answer(PyResult outcome, const InputMap& inputs);

// Projects: activity networks, critical path method, PERT.
PyResult critical_path_method(PyValue durations, PyValue precedences);
ProcAnswer critical_path_method_answer(PyResult outcome, const InputMap& inputs);
PyResult pert_project(PyValue times, PyValue precedences, PyValue deadline);
PyResult pert_project_check(const PyValue& inputs, const PyValue& result);

}  // namespace tarnek
