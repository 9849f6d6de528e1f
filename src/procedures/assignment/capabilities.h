#pragma once
// Assignment, transportation and minimum-cost flow: the procedures, their
// checks and answer functions; the family's rows and tests read this header.
// Procedures take their arguments over, in the order the dispatcher passes
// them.
#include <cstddef>
#include <vector>

#include "engine/input_value.h"
#include "engine/model.h"
#include "procedures/lp/lp.h"
#include "runtime/value.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// The Hungarian method and the two assignment capabilities

struct HungarianResult {
  std::vector<std::size_t> assignment;  // the 0-based column of each row
  RationalRow u;                        // row potentials
  RationalRow v;                        // column potentials
};

// Minimum-cost assignment of a square matrix (n >= 1) by shortest augmenting
// paths with potentials: u_i + v_j <= a_ij everywhere, with equality on the
// chosen cells. Among equal slacks the lowest column wins. Fails only at the
// thread's work limit.
PyOr<HungarianResult> hungarian(const RationalMatrix& a);

// The procedure of assignment_min_cost (maximize False) and
// assignment_max_profit (maximize True).
PyResult solve_assignment(PyValue C, PyValue maximize);
PyResult hungarian_assignment(const PyValue& C, const PyValue& maximize);
PyResult check_assignment(const PyValue& inputs, const PyValue& result, const PyValue& maximize);

// ---------------------------------------------------------------------------
// The LP-based capabilities

// The residual of the LP certificate for a claimed optimal x, duals p and
// value of the program (sense, c, A, b, rel).
PyResult _cert_from_lp(const PyValue& sense, const PyValue& c, const PyValue& A, const PyValue& b, const PyValue& rel,
                       const PyValue& x, const PyValue& p, const PyValue& value);

// ("minimize", c, A, b, rel) of a transportation problem, or its refusal.
PyResult transportation_lp(const PyValue& supply, const PyValue& demand, const PyValue& cost);
PyResult transportation_problem(PyValue supply, PyValue demand, PyValue cost);
PyResult check_transportation_problem(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_transportation_problem(PyResult outcome, const InputMap& inputs);

// (arcs, ("minimize", c, A, b, rel)) of a minimum-cost flow, or its refusal;
// arcs are (i, j) pairs of node indexes in row-major order.
PyResult min_cost_flow_lp(const PyValue& capacity, const PyValue& cost, const PyValue& supply);
PyResult min_cost_flow(PyValue capacity, PyValue cost, PyValue supply);
PyResult check_min_cost_flow(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_min_cost_flow(PyResult outcome, const InputMap& inputs);

}  // namespace tarnek
