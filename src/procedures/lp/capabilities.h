#pragma once
// The linear and integer programming capabilities, their checks and the
// helpers their tests reach; the family's rows and tests read this header.
// Procedures take their arguments over, in the order the dispatcher passes
// them.
#include "runtime/value.h"

namespace tarnek {

PyResult linear_program(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations);
PyResult lp_shadow_prices(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations);
// The result dict of both LP capabilities from a certified LpResult.
PyResult lp_result(const PyValue& r);
PyResult check_linear_program(const PyValue& inputs, const PyValue& result);

PyResult integer_program(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations, PyValue reverse_branching);
PyResult check_integer_program(const PyValue& inputs, const PyValue& result);

// (corners, rays) of a two-variable LP: the vertices sorted by (x, y) and the
// directions of the recession cone among the candidate directions.
PyResult graphical_corners(const PyValue& c, const PyValue& A, const PyValue& b, const PyValue& rels);
PyResult lp_two_variable_graphical(PyValue sense, PyValue c, PyValue A, PyValue b, PyValue relations);
PyResult check_lp_two_variable_graphical(const PyValue& inputs, const PyValue& result);

}  // namespace tarnek
