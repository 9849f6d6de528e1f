#pragma once
// The calculus and nonlinear-optimisation capabilities, their checks and
// answer functions, and the module functions they share; the family's rows
// and tests read this header. Procedures take their arguments over, in the
// order the dispatcher passes them.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

// --- Quadratic-form helpers (runtime values) -------------------------------

// Q as a new matrix of Fractions once it is square of order 1 to 10,
// symmetric and positive definite; refusals name the matrix by `name`.
PyResult validate_spd_matrix(const PyValue& Q, const PyValue& name);
// 1/2 x^T Q x + c^T x with the runtime's operators (exact on Fractions).
PyResult quadratic_value(const PyValue& Q, const PyValue& c, const PyValue& x);
// max |(Q x + c + extra)_i| / (data scale · point scale), a float; extra is
// None or a list of one term per component.
PyResult stationarity_residual(const PyValue& Q, const PyValue& c, const PyValue& x, const PyValue& extra);
// sol = solve_linear(K, [-c_1, ..., -c_n] + b); sol is left alone on error.
PyStatus solve_kkt(PyValue& sol, const PyValue& K, const PyValue& c, const PyValue& b);

// --- Quadratic programs -----------------------------------------------------

PyResult unconstrained_quadratic_min(PyValue Q, PyValue c);
PyResult check_unconstrained_quadratic_min(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_unconstrained_quadratic_min(PyResult outcome, const InputMap& inputs);

PyResult equality_constrained_qp(PyValue Q, PyValue c, PyValue A, PyValue b);
PyResult check_equality_constrained_qp(const PyValue& inputs, const PyValue& result);

PyResult steepest_descent_step(PyValue Q, PyValue c, PyValue x0);
PyResult check_steepest_descent_step(const PyValue& inputs, const PyValue& result);

// --- One variable and two ----------------------------------------------------

PyResult quadratic_optimum(PyValue a, PyValue b, PyValue c, PyValue goal);
PyResult check_quadratic_optimum(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_quadratic_optimum(PyResult outcome, const InputMap& inputs);

PyResult critical_point_two_variables(PyValue a, PyValue b, PyValue c, PyValue d, PyValue e, PyValue f0);
PyResult check_critical_point_two_variables(const PyValue& inputs, const PyValue& result);

PyResult polynomial_extrema_interval(PyValue coefficients, PyValue lo, PyValue hi);
PyResult check_polynomial_extrema_interval(const PyValue& inputs, const PyValue& result);

// --- Economic optima --------------------------------------------------------

PyResult revenue_max_linear_demand(PyValue alpha, PyValue beta);
PyResult check_revenue_max_linear_demand(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_revenue_max_linear_demand(PyResult outcome, const InputMap& inputs);

PyResult profit_max_linear_demand(PyValue a, PyValue b, PyValue cv, PyValue F_);
PyResult check_profit_max_linear_demand(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_profit_max_linear_demand(PyResult outcome, const InputMap& inputs);

PyResult break_even_point(PyValue F_, PyValue p, PyValue v);
PyResult check_break_even_point(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_break_even_point(PyResult outcome, const InputMap& inputs);

// --- Geometric optima -------------------------------------------------------

PyResult open_box_max_volume(PyValue L, PyValue W);
double check_open_box_max_volume(const PyValue& inputs, const PyValue& result);

PyResult fence_max_area(PyValue L, PyValue wall);
PyResult check_fence_max_area(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_fence_max_area(PyResult outcome, const InputMap& inputs);

PyResult can_min_surface(PyValue V);
PyResult check_can_min_surface(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_can_min_surface(PyResult outcome, const InputMap& inputs);

}  // namespace tarnek
