#pragma once
// Assignment, transportation and minimum-cost flow: each capability's inputs,
// results, procedure and check on the typed boundary (capability/typed.h);
// the family's rows and tests read this header. Every result is a float, an
// int, a text or a list of them: no PyValue crosses this boundary.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "capability/typed.h"
#include "procedures/lp/lp.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// The two assignment capabilities

// assignment_min_cost (maximize false) and assignment_max_profit (maximize
// true, the row's literal): one procedure and one check.
struct AssignmentIn {
  std::span<const InputVector> C;
  bool maximize = false;
  void read(InputReader& r) { r("C", C).literal(maximize); }
};
struct AssignmentOut {
  bool maximize = false;                 // names the optimum: max_value or min_cost
  double optimum = 0.0;
  std::vector<std::int64_t> assignment;  // the 1-based column of each row
  bool unique = false;                   // assignment, else assignment_example
  std::vector<double> dual_u, dual_v;
  void write(OutputWriter& w) const {
    w(maximize ? "max_value" : "min_cost", optimum)(unique ? "assignment" : "assignment_example",
                                                    std::span<const std::int64_t>(assignment));
    w("assignment_unique", unique ? "yes" : "no")("dual_u", std::span<const double>(dual_u))(
        "dual_v", std::span<const double>(dual_v));
  }
};
Result<AssignmentOut> solve_assignment(const AssignmentIn& in);
Result<double> check_assignment(const AssignmentIn& in, const AssignmentOut& out);

// ---------------------------------------------------------------------------
// The LP-based capabilities

// The program of a transportation problem or a minimum-cost flow: minimise
// c·x subject to A x (relation) b and x >= 0, every entry of A 0, 1 or -1.
// c and b hold the input's floats as given; the driver makes them exact.
// Column j lists its non-zero entries, rows increasing, at
// entries[start[j]] .. entries[start[j + 1] - 1].
struct UnitEntry {
  std::uint32_t row = 0;
  std::int32_t sign = 1;
};
struct UnitProgram {
  std::vector<double> c, b;
  std::vector<LpRelation> rel;  // one per row: Le or Eq
  std::vector<std::uint32_t> start{0};
  std::vector<UnitEntry> entries;
  std::size_t rows() const { return b.size(); }
  std::size_t columns() const { return c.size(); }
};

// A plan of an LP-based capability: its optimum, a matrix of the amounts on
// its routes or arcs, whether it is the only optimal one, and the program's
// duals, one per row.
struct PlanOut {
  double min_cost = 0.0;
  std::vector<std::vector<double>> plan;
  bool unique = false;
  std::vector<double> dual;
};

struct TransportationIn {
  std::span<const double> supply, demand;
  std::span<const InputVector> cost;
  void read(InputReader& r) { r("supply", supply)("demand", demand)("cost", cost); }
};
struct TransportationOut : PlanOut {  // plan: shipments, sources by destinations
  void write(OutputWriter& w) const {
    w("min_cost", min_cost)(unique ? "shipments" : "shipments_example", std::span<const std::vector<double>>(plan));
    w("plan_unique", unique ? "yes" : "no")("dual", std::span<const double>(dual));
  }
};
// The program (variable k = i * n + j routes source i to destination j;
// the source rows "<=" their supply, then the destination rows "=" their
// demand), or the capability's refusal.
Result<UnitProgram> transportation_program(const TransportationIn& in);
Result<TransportationOut> transportation_problem(const TransportationIn& in);
Result<double> check_transportation_problem(const TransportationIn& in, const TransportationOut& out);

struct MinCostFlowIn {
  std::span<const InputVector> capacity, cost;
  std::span<const double> supply;
  void read(InputReader& r) { r("capacity", capacity)("cost", cost)("supply", supply); }
};
struct MinCostFlowOut : PlanOut {  // plan: the flow from node i to node j
  void write(OutputWriter& w) const {
    w("min_cost", min_cost)(unique ? "flows" : "flows_example", std::span<const std::vector<double>>(plan));
    w("flow_unique", unique ? "yes" : "no")("dual", std::span<const double>(dual));
  }
};
// The arcs of positive capacity off the diagonal, row-major, and their
// program (variable a is the flow on arc a; the node rows "=" the supply,
// out minus in, then one row "<=" its capacity per arc), or the refusal.
struct FlowProgram {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> arcs;
  UnitProgram lp;
};
Result<FlowProgram> flow_program(const MinCostFlowIn& in);
Result<MinCostFlowOut> min_cost_flow(const MinCostFlowIn& in);
Result<double> check_min_cost_flow(const MinCostFlowIn& in, const MinCostFlowOut& out);

}  // namespace tarnek
