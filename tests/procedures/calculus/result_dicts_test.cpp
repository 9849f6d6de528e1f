// The result dicts of the worked examples as the procedures build them: keys
// in their order, float and text kinds, every digit and the sign of zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"

namespace tarnek {
namespace {

using calculus_test::result_repr;

struct Case {
  const char* key;
  const char* inputs;
  const char* repr;
};

TEST(CalculusResultDicts, WorkedExamplesHaveTheirKeysKindsAndDigits) {
  const Case cases[] = {
      {"unconstrained_quadratic_min", R"({"Q": [[4, 1], [1, 3]], "c": [-1, -2]})",
       "{'f_min': -0.6818181818181818, 'x_star': [0.09090909090909091, 0.6363636363636364]}"},
      {"unconstrained_quadratic_min", R"({"Q": [[2]], "c": [0.1]})", "{'f_min': -0.0025, 'x_star': [-0.05]}"},
      {"unconstrained_quadratic_min", R"({"Q": [[2, 1], [1, 2]], "c": [0, 0]})",
       "{'f_min': 0.0, 'x_star': [0.0, 0.0]}"},
      {"equality_constrained_qp", R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2]})",
       "{'f_min': 2.0, 'x_star': [1.0, 1.0], 'multipliers': [-2.0]}"},
      {"equality_constrained_qp", R"({"Q": [[2]], "c": [0], "A": [[1]], "b": [0.1]})",
       "{'f_min': 0.01, 'x_star': [0.1], 'multipliers': [-0.2]}"},
      {"steepest_descent_step", R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1]})",
       "{'alpha': 0.2, 'x1': [2.4, -0.6], 'f1': 7.2, 'gradient': [8.0, 8.0]}"},
      {"steepest_descent_step", R"({"Q": [[4]], "c": [0.1], "x0": [3]})",
       "{'alpha': 0.25, 'x1': [-0.025], 'f1': -0.00125, 'gradient': [12.1]}"},
      {"quadratic_optimum", R"({"a": 2, "b": -8, "c": 3})", "{'x_opt': 2.0, 'f_opt': -5.0, 'type': 'minimum'}"},
      {"quadratic_optimum", R"({"a": -1, "b": 6, "c": 1, "goal": "maximum"})",
       "{'x_opt': 3.0, 'f_opt': 10.0, 'type': 'maximum'}"},
      {"quadratic_optimum", R"({"a": 0.1, "b": 0.3, "c": 0})", "{'x_opt': -1.5, 'f_opt': -0.225, 'type': 'minimum'}"},
      {"polynomial_extrema_interval", R"({"coefficients": [1, -3, 0, 2], "lo": -1, "hi": 3})",
       "{'min_value': -2.0, 'max_value': 2.0, 'argmin_example': -1.0, 'argmax_example': 0.0}"},
      {"polynomial_extrema_interval", R"({"coefficients": [2, 1], "lo": 0, "hi": 1})",
       "{'min_value': 1.0, 'max_value': 3.0, 'argmin_example': 0.0, 'argmax_example': 1.0}"},
      {"polynomial_extrema_interval", R"({"coefficients": [0, 5], "lo": -1, "hi": 1})",
       "{'min_value': 5.0, 'max_value': 5.0, 'argmin_example': -1.0, 'argmax_example': -1.0}"},
      // The derivative's root of x² is -0.0 / 2.0, the negative zero.
      {"polynomial_extrema_interval", R"({"coefficients": [1, 0, 0], "lo": -1, "hi": 1})",
       "{'min_value': 0.0, 'max_value': 1.0, 'argmin_example': -0.0, 'argmax_example': -1.0}"},
      {"polynomial_extrema_interval", R"({"coefficients": [1, 0, -2, 0], "lo": -2, "hi": 2})",
       "{'min_value': -4.0, 'max_value': 4.0, 'argmin_example': -2.0, 'argmax_example': 2.0}"},
      {"critical_point_two_variables", R"({"a": 3, "b": 2, "c": 1, "d": -4, "e": 6, "f0": 1})",
       "{'f_value': -20.5, 'x': 2.5, 'y': -5.5, 'type': 'local minimum'}"},
      {"critical_point_two_variables", R"({"a": 1, "b": 0, "c": -1})",
       "{'f_value': 0.0, 'x': 0.0, 'y': 0.0, 'type': 'saddle point'}"},
      {"critical_point_two_variables", R"({"a": -1, "b": 0, "c": -1})",
       "{'f_value': 0.0, 'x': 0.0, 'y': 0.0, 'type': 'local maximum'}"},
      {"revenue_max_linear_demand", R"({"alpha": 1000, "beta": 20})",
       "{'price': 25.0, 'quantity': 500.0, 'revenue': 12500.0}"},
      {"revenue_max_linear_demand", R"({"alpha": 0.3, "beta": 0.1})",
       "{'price': 1.5, 'quantity': 0.15, 'revenue': 0.225}"},
      {"profit_max_linear_demand", R"({"a": 100, "b": 2, "cv": 20, "F_": 300})",
       "{'quantity': 20.0, 'price': 60.0, 'profit': 500.0}"},
      {"profit_max_linear_demand", R"({"a": 50, "b": 0.5, "cv": 10})",
       "{'quantity': 40.0, 'price': 30.0, 'profit': 800.0}"},
      {"profit_max_linear_demand", R"({"a": 0.3, "b": 0.1, "cv": 0.1})",
       "{'quantity': 1.0, 'price': 0.2, 'profit': 0.1}"},
      {"break_even_point", R"({"F_": 5000, "p": 25, "v": 15})",
       "{'quantity': 500.0, 'revenue': 12500.0, 'contribution_margin': 10.0}"},
      {"break_even_point", R"({"F_": 0, "p": 25, "v": 15})",
       "{'quantity': 0.0, 'revenue': 0.0, 'contribution_margin': 10.0}"},
      {"break_even_point", R"({"F_": 100, "p": 0.3, "v": 0.1})",
       "{'quantity': 500.0, 'revenue': 150.0, 'contribution_margin': 0.2}"},
      {"open_box_max_volume", R"({"L": 12, "W": 12})", "{'cut': 2.0, 'max_volume': 128.0}"},
      {"open_box_max_volume", R"({"L": 8, "W": 5})", "{'cut': 1.0, 'max_volume': 18.0}"},
      {"open_box_max_volume", R"({"L": 30, "W": 20})", "{'cut': 3.9237478148923493, 'max_volume': 1056.30589546119}"},
      {"open_box_max_volume", R"({"L": 1, "W": 1})", "{'cut': 0.16666666666666666, 'max_volume': 0.07407407407407408}"},
      {"fence_max_area", R"({"L": 200})", "{'width': 50.0, 'length': 50.0, 'max_area': 2500.0}"},
      {"fence_max_area", R"({"L": 200, "wall": true})", "{'width': 50.0, 'length': 100.0, 'max_area': 5000.0}"},
      {"fence_max_area", R"({"L": 0.1})", "{'width': 0.025, 'length': 0.025, 'max_area': 0.000625}"},
      {"fence_max_area", R"({"L": 0.1, "wall": true})", "{'width': 0.025, 'length': 0.05, 'max_area': 0.00125}"},
      {"can_min_surface", R"({"V": 6.283185307179586})",
       "{'radius': 1.0, 'height': 2.0, 'min_area': 18.84955592153876}"},
      // One Newton step from the cube root, in floats (Python's digits).
      {"can_min_surface", R"({"V": 6.28319})",
       "{'radius': 1.0000002489617934, 'height': 2.0000004979235864, 'min_area': 18.849565307178416}"},
      {"can_min_surface", R"({"V": 500})",
       "{'radius': 4.301270069140498, 'height': 8.602540138280995, 'min_area': 348.7342054528879}"},
  };
  for (const Case& c : cases) EXPECT_EQ(result_repr(c.key, c.inputs), c.repr) << c.key << " " << c.inputs;
}

// Refusals the engine's own input check comes before (non-finite numbers,
// bools, list lengths), given by the procedures to the values a caller can
// still pass them, in the order of their tests.
TEST(CalculusResultDicts, ProceduresRefuseWhatTheEngineLetsThrough) {
  const PyValue inf(INFINITY), nan(NAN), yes(true);
  const std::string finite = "every input must be a finite number";
  const std::string coefficients = "give 2 to 6 coefficients (degree 1 to 5), highest power first";
  const std::string interval = "the interval needs lo < hi";
  const std::string shape = "A must have 2 columns and one row per entry of b (at most 2 rows)";
  const PyValue Q2 = new_list_value({list_of({2.0, 0.0}), list_of({0.0, 2.0})});
  struct Case {
    const char* key;
    std::vector<PyValue> args;
    std::string message;
  };
  const Case cases[] = {
      {"quadratic_optimum", {inf, 1.0, 1.0, "optimum"}, finite},
      {"quadratic_optimum", {1.0, 1.0, yes, "optimum"}, finite},
      // Any other goal text sets no condition.
      {"quadratic_optimum", {0.0, 1.0, 1.0, "Minimum"}, "a must not be 0: a linear function has no interior optimum"},
      {"critical_point_two_variables", {1.0, 0.0, 1.0, 0.0, 0.0, nan}, finite},
      {"polynomial_extrema_interval", {list_of({1.0, inf}), 0.0, 1.0}, finite},
      {"polynomial_extrema_interval", {list_of({1.0, 2.0}), yes, 2.0}, finite},
      {"polynomial_extrema_interval", {list_of({1.0}), 0.0, 1.0}, coefficients},
      {"polynomial_extrema_interval", {list_of({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}), 0.0, 1.0}, coefficients},
      // The interval is tested before the count.
      {"polynomial_extrema_interval", {list_of({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}), 1.0, 0.0}, interval},
      {"polynomial_extrema_interval", {list_of({}), 1.0, 1.0}, interval},
      // An empty or ragged A, which the engine's matrix input never gives.
      {"equality_constrained_qp", {Q2, list_of({0.0, 0.0}), list_of({}), list_of({})}, shape},
      {"equality_constrained_qp",
       {Q2, list_of({0.0, 0.0}), new_list_value({list_of({1.0, 1.0}), list_of({1.0})}), list_of({1.0, 2.0})},
       shape},
      {"revenue_max_linear_demand", {1.0, inf}, finite},
      {"profit_max_linear_demand", {10.0, 1.0, 1.0, inf}, finite},
      {"break_even_point", {PyValue(-INFINITY), 2.0, 1.0}, finite},
      {"open_box_max_volume", {nan, 1.0}, finite},
      {"open_box_max_volume", {1.0, -1.0}, "the sheet dimensions must be > 0"},
      {"fence_max_area", {inf, false}, finite},
      {"can_min_surface", {yes}, finite},
  };
  for (const Case& c : cases) {
    const DispatchRow* row = find_dispatch_row(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    std::vector<PyValue> args = c.args;
    const PyResult r = row->procedure.call(args);
    ASSERT_FALSE(r.has_value()) << c.key << " " << c.message;
    EXPECT_EQ(r.error().kind, ErrorKind::Value) << c.key;
    EXPECT_EQ(r.error().message, c.message) << c.key;
  }
}

}  // namespace
}  // namespace tarnek
