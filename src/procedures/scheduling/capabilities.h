#pragma once
// The scheduling and project-planning capabilities, their checks and answer
// functions; the family's rows and tests read this header. What other
// families use is in scheduling.h.
//
// The single-machine rules are on the typed boundary (capability/typed.h):
// job numbers are ints and every time a float; no PyValue crosses it. The
// others take their arguments as PyValues, in the order the dispatcher
// passes them.
#include <cstdint>
#include <span>
#include <vector>

#include "capability/typed.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

// Single machine: shortest processing time, earliest due date, Smith's ratio
// rule, Moore-Hodgson.
struct JobsIn {
  std::span<const double> p;
  void read(InputReader& r) { r(p); }
};
struct SptOut {
  std::vector<std::int64_t> sequence;
  double total_completion_time, mean_flow_time;
  void write(OutputWriter& w) const {
    w("sequence", sequence)("total_completion_time", total_completion_time)("mean_flow_time", mean_flow_time);
  }
};
PyOr<SptOut> spt_mean_flow_time(const JobsIn& in);
PyOr<double> check_spt_mean_flow_time(const JobsIn& in, const SptOut& out);

struct DueDatesIn {
  std::span<const double> p, d;
  void read(InputReader& r) { r(p)(d); }
};
struct EddOut {
  std::vector<std::int64_t> sequence;
  double max_lateness, max_tardiness, tardy_jobs_in_sequence;
  void write(OutputWriter& w) const {
    w("sequence", sequence)("max_lateness", max_lateness)("max_tardiness", max_tardiness)("tardy_jobs_in_sequence",
                                                                                          tardy_jobs_in_sequence);
  }
};
PyOr<EddOut> edd_max_lateness(const DueDatesIn& in);
PyOr<double> check_edd_max_lateness(const DueDatesIn& in, const EddOut& out);

struct WeightsIn {
  std::span<const double> p, w;
  void read(InputReader& r) { r(p)(w); }
};
struct WsptOut {
  std::vector<std::int64_t> sequence;
  double weighted_completion_time;
  void write(OutputWriter& w) const { w("sequence", sequence)("weighted_completion_time", weighted_completion_time); }
};
PyOr<WsptOut> wspt_weighted_completion(const WeightsIn& in);
PyOr<double> check_wspt_weighted_completion(const WeightsIn& in, const WsptOut& out);

struct TardyOut {
  double min_tardy_jobs;
  std::vector<std::int64_t> on_time_sequence, tardy_jobs;
  void write(OutputWriter& w) const {
    w("min_tardy_jobs", min_tardy_jobs)("on_time_sequence", on_time_sequence)("tardy_jobs", tardy_jobs);
  }
};
PyOr<TardyOut> moore_hodgson_tardy_jobs(const DueDatesIn& in);
PyOr<double> check_moore_hodgson_tardy_jobs(const DueDatesIn& in, const TardyOut& out);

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
