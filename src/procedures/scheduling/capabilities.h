/*
 * Gives each scheduling problem an input struct, an output struct, a solver and a check. An
 * input's read binds its fields to the caller's names, the solver turns that input into an output
 * or a refusal, and the output's write hands the results over by name. The check receives the same
 * input beside the output and answers with a double or a refusal. The input lists are spans, which
 * own nothing, so the storage behind them must outlive the solver and the check; the output lists
 * are vectors and own their elements.
 */
#pragma once
// The scheduling and project-planning capabilities and their checks on the
// typed boundary (capability/typed.h); the family's rows and tests read this
// header.
//
// Job numbers and machine numbers are ints, every time a float, activity
// names letters; no PyValue crosses the boundary.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "capability/result.h"
#include "capability/typed.h"

namespace tarnek {

// Single machine: shortest processing time, earliest due date, Smith's ratio
// rule, Moore-Hodgson.
struct JobsIn {
  std::span<const double> p;
  void read(InputReader& r) { r("p", p); }
};
struct SptOut {
  std::vector<std::int64_t> sequence;
  double total_completion_time, mean_flow_time;
  // Each call acts on what the previous one returned, so the fields are written strictly left to
  // right.
  void write(OutputWriter& w) const {
    w("sequence", sequence)("total_completion_time", total_completion_time)("mean_flow_time", mean_flow_time);
  }
};
Result<SptOut> spt_mean_flow_time(const JobsIn& in);
Result<double> check_spt_mean_flow_time(const JobsIn& in, const SptOut& out);

// Shared by edd_max_lateness and moore_hodgson_tardy_jobs: a changed field or key here reaches
// both.
struct DueDatesIn {
  std::span<const double> p, d;
  void read(InputReader& r) { r("p", p)("d", d); }
};
struct EddOut {
  std::vector<std::int64_t> sequence;
  // tardy_jobs_in_sequence is a double, unlike the integer job numbers in sequence, so write
  // passes it on as a floating value.
  double max_lateness, max_tardiness, tardy_jobs_in_sequence;
  void write(OutputWriter& w) const {
    w("sequence", sequence)("max_lateness", max_lateness)("max_tardiness", max_tardiness)("tardy_jobs_in_sequence",
                                                                                          tardy_jobs_in_sequence);
  }
};
Result<EddOut> edd_max_lateness(const DueDatesIn& in);
Result<double> check_edd_max_lateness(const DueDatesIn& in, const EddOut& out);

struct WeightsIn {
  // Two independent views: the type does not hold p and w to one length.
  std::span<const double> p, w;
  void read(InputReader& r) { r("p", p)("w", w); }
};
struct WsptOut {
  std::vector<std::int64_t> sequence;
  double weighted_completion_time;
  void write(OutputWriter& w) const { w("sequence", sequence)("weighted_completion_time", weighted_completion_time); }
};
Result<WsptOut> wspt_weighted_completion(const WeightsIn& in);
Result<double> check_wspt_weighted_completion(const WeightsIn& in, const WsptOut& out);

struct TardyOut {
  double min_tardy_jobs;
  std::vector<std::int64_t> on_time_sequence, tardy_jobs;
  void write(OutputWriter& w) const {
    w("min_tardy_jobs", min_tardy_jobs)("on_time_sequence", on_time_sequence)("tardy_jobs", tardy_jobs);
  }
};
Result<TardyOut> moore_hodgson_tardy_jobs(const DueDatesIn& in);
Result<double> check_moore_hodgson_tardy_jobs(const DueDatesIn& in, const TardyOut& out);

// Two-machine flow shop (Johnson's rule).
struct TwoMachinesIn {
  std::span<const double> a, b;
  void read(InputReader& r) { r("a", a)("b", b); }
};
struct JohnsonOut {
  double makespan;
  std::vector<std::int64_t> sequence;
  void write(OutputWriter& w) const { w("makespan", makespan)("sequence", sequence); }
};
Result<JohnsonOut> johnson_two_machine(const TwoMachinesIn& in);
Result<double> check_johnson_two_machine(const TwoMachinesIn& in, const JohnsonOut& out);

// Identical parallel machines: the minimum makespan.
struct MachinesIn {
  std::span<const double> p;
  // Has no default, so a MachinesIn declared without an initialiser holds an indeterminate m until
  // read fills it.
  std::int64_t m;
  void read(InputReader& r) { r("p", p)("m", m); }
};
struct MachinesOut {
  double makespan;
  std::vector<std::int64_t> machine_of_job;
  // A makespan equal to a lower bound is proven minimal, but a gap does not prove the reverse:
  // three jobs of 3 on two machines need 6, while their average load is only 4.5.
  double lower_bound;
  void write(OutputWriter& w) const {
    w("makespan", makespan)("machine_of_job", machine_of_job)("lower_bound", lower_bound);
  }
};
Result<MachinesOut> parallel_machine_makespan(const MachinesIn& in);
Result<double> check_parallel_machine_makespan(const MachinesIn& in, const MachinesOut& out);

// Projects: the critical path method and PERT over activity-on-node
// networks; precedences left out are none.
struct CriticalPathIn {
  std::span<const double> durations;
  // read_network treats an absent list as an empty one and refuses a pair that carries a weight.
  // Letters and numbers are interchangeable there: among three activities A-C and 1-3 both give
  // activity 0 before activity 2, and the repeat is dropped.
  std::optional<std::span<const InputEdge>> precedences;
  void read(InputReader& r) { r("durations", durations)("precedences", precedences, std::nullopt); }
};
struct CriticalPathOut {
  double project_duration;
  std::vector<std::string> critical_activities;
  std::vector<double> slack, earliest_start, latest_start;
  void write(OutputWriter& w) const {
    w("project_duration", project_duration)("critical_activities", critical_activities)("slack", slack)(
        "earliest_start", earliest_start)("latest_start", latest_start);
  }
};
Result<CriticalPathOut> critical_path_method(const CriticalPathIn& in);
Result<double> check_critical_path_method(const CriticalPathIn& in, const CriticalPathOut& out);

struct PertIn {
  // One vector for each activity, whereas read_network takes a single double for each, so the
  // vectors must be reduced to durations before it can read the network.
  std::span<const InputVector> times;
  std::optional<std::span<const InputEdge>> precedences;
  std::optional<double> deadline;
  void read(InputReader& r) {
    r("times", times)("precedences", precedences, std::nullopt)("deadline", deadline, std::nullopt);
  }
};
struct PertOut {
  double expected_duration, variance, std_dev;
  std::vector<std::string> critical_path;
  std::vector<double> expected_times;
  std::optional<double> probability;  // with a deadline only
  // probability is an optional, so it goes through if_set instead of the plain call used for the
  // other fields.
  void write(OutputWriter& w) const {
    w("expected_duration", expected_duration)("variance", variance)("std_dev", std_dev)("critical_path", critical_path)(
        "expected_times", expected_times)
        .if_set("probability", probability);
  }
};
Result<PertOut> pert_project(const PertIn& in);
Result<double> check_pert_project(const PertIn& in, const PertOut& out);

}  // namespace tarnek
