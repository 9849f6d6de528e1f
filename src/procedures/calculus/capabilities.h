#pragma once
// The calculus and nonlinear-optimisation capabilities: each one's inputs,
// results, procedure and check on the typed boundary (capability/typed.h);
// the family's rows and tests read this header. Every result is a float, a
// list of floats or a text.
//
// PyValue stays in the module functions on runtime values at the end: they
// take whatever numbers a caller hands them and answer in the runtime's
// number kinds (a Fraction for exact entries, a float as soon as a float
// takes part or two ints divide). No procedure calls them.
#include <span>
#include <string_view>
#include <vector>

#include "capability/typed.h"

namespace tarnek {

// --- Quadratic programs -------------------------------------------------------

struct QuadraticMinIn {
  std::span<const InputVector> Q;
  std::span<const double> c;
  void read(InputReader& r) { r("Q", Q)("c", c); }
};
struct QuadraticMinOut {
  double f_min;
  std::vector<double> x_star;
  void write(OutputWriter& w) const { w("f_min", f_min)("x_star", x_star); }
};
Result<QuadraticMinOut> unconstrained_quadratic_min(const QuadraticMinIn& in);
Result<double> check_unconstrained_quadratic_min(const QuadraticMinIn& in, const QuadraticMinOut& out);

struct EqualityQpIn {
  std::span<const InputVector> Q;
  std::span<const double> c;
  std::span<const InputVector> A;
  std::span<const double> b;
  void read(InputReader& r) { r("Q", Q)("c", c)("A", A)("b", b); }
};
struct EqualityQpOut {
  double f_min;
  std::vector<double> x_star, multipliers;
  void write(OutputWriter& w) const { w("f_min", f_min)("x_star", x_star)("multipliers", multipliers); }
};
Result<EqualityQpOut> equality_constrained_qp(const EqualityQpIn& in);
Result<double> check_equality_constrained_qp(const EqualityQpIn& in, const EqualityQpOut& out);

struct DescentIn {
  std::span<const InputVector> Q;
  std::span<const double> c, x0;
  void read(InputReader& r) { r("Q", Q)("c", c)("x0", x0); }
};
struct DescentOut {
  double alpha;
  std::vector<double> x1;
  double f1;
  std::vector<double> gradient;
  void write(OutputWriter& w) const { w("alpha", alpha)("x1", x1)("f1", f1)("gradient", gradient); }
};
Result<DescentOut> steepest_descent_step(const DescentIn& in);
Result<double> check_steepest_descent_step(const DescentIn& in, const DescentOut& out);

// --- One variable and two -------------------------------------------------------

// goal is "optimum" when the request gives none.
struct ParabolaIn {
  double a, b, c;
  std::string_view goal;
  void read(InputReader& r) { r("a", a)("b", b)("c", c)("goal", goal, "optimum"); }
};
struct ParabolaOut {
  double x_opt, f_opt;
  std::string_view type;
  void write(OutputWriter& w) const { w("x_opt", x_opt)("f_opt", f_opt)("type", type); }
};
Result<ParabolaOut> quadratic_optimum(const ParabolaIn& in);
Result<double> check_quadratic_optimum(const ParabolaIn& in, const ParabolaOut& out);

// d, e and f0 are 0.0 when the request gives none.
struct CriticalPointIn {
  double a, b, c, d, e, f0;
  void read(InputReader& r) { r("a", a)("b", b)("c", c)("d", d, 0.0)("e", e, 0.0)("f0", f0, 0.0); }
};
struct CriticalPointOut {
  double f_value, x, y;
  std::string_view type;
  void write(OutputWriter& w) const { w("f_value", f_value)("x", x)("y", y)("type", type); }
};
Result<CriticalPointOut> critical_point_two_variables(const CriticalPointIn& in);
Result<double> check_critical_point_two_variables(const CriticalPointIn& in, const CriticalPointOut& out);

struct ExtremaIn {
  std::span<const double> coefficients;
  double lo, hi;
  void read(InputReader& r) { r("coefficients", coefficients)("lo", lo)("hi", hi); }
};
struct ExtremaOut {
  double min_value, max_value, argmin_example, argmax_example;
  void write(OutputWriter& w) const {
    w("min_value", min_value)("max_value", max_value)("argmin_example", argmin_example)("argmax_example",
                                                                                        argmax_example);
  }
};
Result<ExtremaOut> polynomial_extrema_interval(const ExtremaIn& in);
Result<double> check_polynomial_extrema_interval(const ExtremaIn& in, const ExtremaOut& out);

// --- Economic optima --------------------------------------------------------------

struct DemandIn {
  double alpha, beta;
  void read(InputReader& r) { r("alpha", alpha)("beta", beta); }
};
struct DemandOut {
  double price, quantity, revenue;
  void write(OutputWriter& w) const { w("price", price)("quantity", quantity)("revenue", revenue); }
};
Result<DemandOut> revenue_max_linear_demand(const DemandIn& in);
Result<double> check_revenue_max_linear_demand(const DemandIn& in, const DemandOut& out);

// The fixed cost F_ is 0.0 when the request gives none.
struct MonopolyIn {
  double a, b, cv, F_;
  void read(InputReader& r) { r("a", a)("b", b)("cv", cv)("F_", F_, 0.0); }
};
struct MonopolyOut {
  double quantity, price, profit;
  void write(OutputWriter& w) const { w("quantity", quantity)("price", price)("profit", profit); }
};
Result<MonopolyOut> profit_max_linear_demand(const MonopolyIn& in);
Result<double> check_profit_max_linear_demand(const MonopolyIn& in, const MonopolyOut& out);

struct BreakEvenIn {
  double F_, p, v;
  void read(InputReader& r) { r("F_", F_)("p", p)("v", v); }
};
struct BreakEvenOut {
  double quantity, revenue, contribution_margin;
  void write(OutputWriter& w) const {
    w("quantity", quantity)("revenue", revenue)("contribution_margin", contribution_margin);
  }
};
Result<BreakEvenOut> break_even_point(const BreakEvenIn& in);
Result<double> check_break_even_point(const BreakEvenIn& in, const BreakEvenOut& out);

// --- Geometric optima -------------------------------------------------------------

struct SheetIn {
  double L, W;
  void read(InputReader& r) { r("L", L)("W", W); }
};
struct BoxOut {
  double cut, max_volume;
  void write(OutputWriter& w) const { w("cut", cut)("max_volume", max_volume); }
};
Result<BoxOut> open_box_max_volume(const SheetIn& in);
Result<double> check_open_box_max_volume(const SheetIn& in, const BoxOut& out);

// wall is false when the request gives none.
struct FenceIn {
  double L;
  bool wall;
  void read(InputReader& r) { r("L", L)("wall", wall, false); }
};
struct FenceOut {
  double width, length, max_area;
  void write(OutputWriter& w) const { w("width", width)("length", length)("max_area", max_area); }
};
Result<FenceOut> fence_max_area(const FenceIn& in);
Result<double> check_fence_max_area(const FenceIn& in, const FenceOut& out);

struct CanIn {
  double V;
  void read(InputReader& r) { r("V", V); }
};
struct CanOut {
  double radius, height, min_area;
  void write(OutputWriter& w) const { w("radius", radius)("height", height)("min_area", min_area); }
};
Result<CanOut> can_min_surface(const CanIn& in);
Result<double> check_can_min_surface(const CanIn& in, const CanOut& out);

// --- Module functions on runtime values --------------------------------------------

// solve_linear(A, b): the list x with A x = b, A a list of n rows, b a list of
// n numbers, by Gauss-Jordan elimination on an augmented copy. Every step is
// the runtime's operator on the entries, so the solve is exact on ints and
// Fractions (a Fraction list comes back) and runs in floats when floats take
// part; two ints divide to a float, as the runtime's / does. The pivot of a
// column is its first entry at or below the diagonal that is not == 0, with
// no tolerance; a column without one fails Value "the system is singular".
// A and b are never changed. The work counter counts every +, -, *, / as the
// runtime's operators would. Errors of the runtime pass through: a first
// argument without a length (Type), a row or b shorter than the system needs
// (Index), entries that are not numbers (Type).
Result<PyValue> solve_linear(const PyValue& A, const PyValue& b);

// Q as a new matrix of Fractions once it is square of order 1 to 10,
// symmetric and positive definite; refusals name the matrix by `name`.
Result<PyValue> validate_spd_matrix(const PyValue& Q, const PyValue& name);
// 1/2 x^T Q x + c^T x with the runtime's operators (exact on Fractions).
Result<PyValue> quadratic_value(const PyValue& Q, const PyValue& c, const PyValue& x);
// max |(Q x + c + extra)_i| / (data scale · point scale), a float; extra is
// None or a list of one term per component.
Result<PyValue> stationarity_residual(const PyValue& Q, const PyValue& c, const PyValue& x, const PyValue& extra);
// sol = solve_linear(K, [-c_1, ..., -c_n] + b); sol is left alone on error.
Result<void> solve_kkt(PyValue& sol, const PyValue& K, const PyValue& c, const PyValue& b);

}  // namespace tarnek
