#pragma once
// The linear and integer programming capabilities: each one's inputs,
// results, procedure and check on the typed boundary (capability/typed.h);
// the family's rows and tests read this header. Every result is a float, an
// int, a text or a list of floats: no PyValue crosses this boundary.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "capability/typed.h"
#include "procedures/lp/lp.h"

namespace tarnek {

// The five inputs every LP capability takes, in the pack's order.
struct LpIn {
  LpSense sense = LpSense::Maximize;
  std::span<const double> c;                 // one coefficient per variable
  std::span<const InputVector> A;            // one row per constraint
  std::span<const double> b;                 // one right-hand side per constraint
  std::optional<std::string_view> relations;  // absent: every row "<="
  void read(InputReader& r) {
    r("sense", sense, kLpSenses)("c", c)("A", A)("b", b)("relations", relations, std::nullopt);
  }
};

// ---------------------------------------------------------------------------
// linear_program and lp_shadow_prices: one result, one check.

struct LinearProgramOut {
  double optimal_value = 0.0;
  std::vector<double> x;  // x when unique, else x_one_optimal
  bool x_unique = false;
  std::vector<double> p;  // shadow_prices when unique, else dual_one_optimal
  bool p_unique = false;
  void write(OutputWriter& w) const {
    w("optimal_value", optimal_value)(x_unique ? "x" : "x_one_optimal", std::span<const double>(x));
    w("solution_unique", x_unique ? "yes" : "no")(p_unique ? "shadow_prices" : "dual_one_optimal",
                                                  std::span<const double>(p));
  }
};
Result<LinearProgramOut> linear_program(const LpIn& in);
// The same answer; refuses when the shadow prices are not unique.
Result<LinearProgramOut> lp_shadow_prices(const LpIn& in);
// The optimality certificate of the answer, without solving again.
Result<double> check_linear_program(const LpIn& in, const LinearProgramOut& out);

// ---------------------------------------------------------------------------
// integer_program: branch and bound; its check solves again with the other
// branching rule.

struct IntegerProgramIn {
  LpIn lp;
  // false: the lowest-index fractional variable, lower child first; true:
  // the highest-index one, upper child first (the row's literal is false).
  bool reverse_branching = false;
  void read(InputReader& r) {
    lp.read(r);
    r.literal(reverse_branching);
  }
};
struct IntegerProgramOut {
  double optimal_value = 0.0;
  std::vector<double> x_one_optimal;
  std::int64_t nodes = 0;
  void write(OutputWriter& w) const {
    w("optimal_value", optimal_value)("x_one_optimal", std::span<const double>(x_one_optimal))("nodes", nodes);
  }
};
Result<IntegerProgramOut> integer_program(const IntegerProgramIn& in);
Result<double> check_integer_program(const IntegerProgramIn& in, const IntegerProgramOut& out);

// ---------------------------------------------------------------------------
// lp_two_variable_graphical: the corner-point method.

// The vertices of a two-variable region, sorted by (x, y), and the
// candidate directions (the axes, then both directions along each row) that
// lie in its recession cone, in candidate order.
using RationalPoint = std::pair<mpq_class, mpq_class>;
struct Corners {
  std::vector<RationalPoint> corners, rays;
};
// A and b made exact ("every number must be finite"); a row with fewer than
// two entries is an Index error.
Result<Corners> graphical_corners(std::span<const InputVector> A, std::span<const double> b,
                                  std::span<const std::string> rels);

struct GraphicalOut {
  double optimal_value = 0.0;
  std::vector<std::vector<double>> optimal_corners, corner_points;  // [x, y] each
  std::optional<double> x, y;  // only when the optimum is unique
  void write(OutputWriter& w) const {
    w("optimal_value", optimal_value)("optimal_corners", std::span<const std::vector<double>>(optimal_corners))(
        "corner_points", std::span<const std::vector<double>>(corner_points));
    w.if_set("x", x).if_set("y", y)("solution_unique", x ? "yes" : "no");
  }
};
Result<GraphicalOut> lp_two_variable_graphical(const LpIn& in);
Result<double> check_lp_two_variable_graphical(const LpIn& in, const GraphicalOut& out);

}  // namespace tarnek
