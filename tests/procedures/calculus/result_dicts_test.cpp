// The results of the worked examples as the procedures build them: keys in
// their order, float and text kinds, every digit.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers.h"

namespace tarnek {
namespace {

using namespace calculus_test;

// The procedure's outputs for a request's inputs as the dispatcher passes
// them, as JSON text; its error's message when it refuses.
std::string result_json(std::string_view key, std::string_view inputs) {
  const std::optional<InputMap> read = read_inputs(key, inputs);
  if (!read) return "(the engine refuses the request)";
  const Result<std::string> r = run_row_procedure(key, *read);
  return r ? *r : "error: " + r.error().message;
}

struct Case {
  const char* key;
  const char* inputs;
  const char* json;
};

TEST(CalculusResultDicts, WorkedExamplesHaveTheirKeysKindsAndDigits) {
  const Case cases[] = {
      {"unconstrained_quadratic_min", R"({"Q": [[4, 1], [1, 3]], "c": [-1, -2]})",
       R"({"f_min":-0.6818181818181818,"x_star":[0.09090909090909091,0.6363636363636364]})"},
      {"unconstrained_quadratic_min", R"({"Q": [[2]], "c": [0.1]})", R"({"f_min":-0.0025,"x_star":[-0.05]})"},
      {"unconstrained_quadratic_min", R"({"Q": [[2, 1], [1, 2]], "c": [0, 0]})", R"({"f_min":0.0,"x_star":[0.0,0.0]})"},
      {"equality_constrained_qp", R"({"Q": [[2, 0], [0, 2]], "c": [0, 0], "A": [[1, 1]], "b": [2]})",
       R"({"f_min":2.0,"x_star":[1.0,1.0],"multipliers":[-2.0]})"},
      {"equality_constrained_qp", R"({"Q": [[2]], "c": [0], "A": [[1]], "b": [0.1]})",
       R"({"f_min":0.01,"x_star":[0.1],"multipliers":[-0.2]})"},
      {"steepest_descent_step", R"({"Q": [[2, 0], [0, 8]], "c": [0, 0], "x0": [4, 1]})",
       R"({"alpha":0.2,"x1":[2.4,-0.6],"f1":7.2,"gradient":[8.0,8.0]})"},
      {"steepest_descent_step", R"({"Q": [[4]], "c": [0.1], "x0": [3]})",
       R"({"alpha":0.25,"x1":[-0.025],"f1":-0.00125,"gradient":[12.1]})"},
      {"quadratic_optimum", R"({"a": 2, "b": -8, "c": 3})", R"({"x_opt":2.0,"f_opt":-5.0,"type":"minimum"})"},
      {"quadratic_optimum", R"({"a": -1, "b": 6, "c": 1, "goal": "maximum"})",
       R"({"x_opt":3.0,"f_opt":10.0,"type":"maximum"})"},
      {"quadratic_optimum", R"({"a": 0.1, "b": 0.3, "c": 0})", R"({"x_opt":-1.5,"f_opt":-0.225,"type":"minimum"})"},
      {"polynomial_extrema_interval", R"({"coefficients": [1, -3, 0, 2], "lo": -1, "hi": 3})",
       R"({"min_value":-2.0,"max_value":2.0,"argmin_example":-1.0,"argmax_example":0.0})"},
      {"polynomial_extrema_interval", R"({"coefficients": [2, 1], "lo": 0, "hi": 1})",
       R"({"min_value":1.0,"max_value":3.0,"argmin_example":0.0,"argmax_example":1.0})"},
      {"polynomial_extrema_interval", R"({"coefficients": [0, 5], "lo": -1, "hi": 1})",
       R"({"min_value":5.0,"max_value":5.0,"argmin_example":-1.0,"argmax_example":-1.0})"},
      // The derivative's root of x² is -0.0 / 2.0, the negative zero (0.0 in
      // JSON).
      {"polynomial_extrema_interval", R"({"coefficients": [1, 0, 0], "lo": -1, "hi": 1})",
       R"({"min_value":0.0,"max_value":1.0,"argmin_example":0.0,"argmax_example":-1.0})"},
      {"polynomial_extrema_interval", R"({"coefficients": [1, 0, -2, 0], "lo": -2, "hi": 2})",
       R"({"min_value":-4.0,"max_value":4.0,"argmin_example":-2.0,"argmax_example":2.0})"},
      {"critical_point_two_variables", R"({"a": 3, "b": 2, "c": 1, "d": -4, "e": 6, "f0": 1})",
       R"({"f_value":-20.5,"x":2.5,"y":-5.5,"type":"local minimum"})"},
      {"critical_point_two_variables", R"({"a": 1, "b": 0, "c": -1})",
       R"({"f_value":0.0,"x":0.0,"y":0.0,"type":"saddle point"})"},
      {"critical_point_two_variables", R"({"a": -1, "b": 0, "c": -1})",
       R"({"f_value":0.0,"x":0.0,"y":0.0,"type":"local maximum"})"},
      {"revenue_max_linear_demand", R"({"alpha": 1000, "beta": 20})",
       R"({"price":25.0,"quantity":500.0,"revenue":12500.0})"},
      {"revenue_max_linear_demand", R"({"alpha": 0.3, "beta": 0.1})",
       R"({"price":1.5,"quantity":0.15,"revenue":0.225})"},
      {"profit_max_linear_demand", R"({"a": 100, "b": 2, "cv": 20, "F_": 300})",
       R"({"quantity":20.0,"price":60.0,"profit":500.0})"},
      {"profit_max_linear_demand", R"({"a": 50, "b": 0.5, "cv": 10})",
       R"({"quantity":40.0,"price":30.0,"profit":800.0})"},
      {"profit_max_linear_demand", R"({"a": 0.3, "b": 0.1, "cv": 0.1})",
       R"({"quantity":1.0,"price":0.2,"profit":0.1})"},
      {"break_even_point", R"({"F_": 5000, "p": 25, "v": 15})",
       R"({"quantity":500.0,"revenue":12500.0,"contribution_margin":10.0})"},
      {"break_even_point", R"({"F_": 0, "p": 25, "v": 15})",
       R"({"quantity":0.0,"revenue":0.0,"contribution_margin":10.0})"},
      {"break_even_point", R"({"F_": 100, "p": 0.3, "v": 0.1})",
       R"({"quantity":500.0,"revenue":150.0,"contribution_margin":0.2})"},
      {"open_box_max_volume", R"({"L": 12, "W": 12})", R"({"cut":2.0,"max_volume":128.0})"},
      {"open_box_max_volume", R"({"L": 8, "W": 5})", R"({"cut":1.0,"max_volume":18.0})"},
      {"open_box_max_volume", R"({"L": 30, "W": 20})", R"({"cut":3.9237478148923493,"max_volume":1056.30589546119})"},
      {"open_box_max_volume", R"({"L": 1, "W": 1})", R"({"cut":0.16666666666666666,"max_volume":0.07407407407407408})"},
      {"fence_max_area", R"({"L": 200})", R"({"width":50.0,"length":50.0,"max_area":2500.0})"},
      {"fence_max_area", R"({"L": 200, "wall": true})", R"({"width":50.0,"length":100.0,"max_area":5000.0})"},
      {"fence_max_area", R"({"L": 0.1})", R"({"width":0.025,"length":0.025,"max_area":0.000625})"},
      {"fence_max_area", R"({"L": 0.1, "wall": true})", R"({"width":0.025,"length":0.05,"max_area":0.00125})"},
      {"can_min_surface", R"({"V": 6.283185307179586})", R"({"radius":1.0,"height":2.0,"min_area":18.84955592153876})"},
      // One Newton step from the cube root, in floats (Python's digits).
      {"can_min_surface", R"({"V": 6.28319})",
       R"({"radius":1.0000002489617934,"height":2.0000004979235864,"min_area":18.849565307178416})"},
      {"can_min_surface", R"({"V": 500})",
       R"({"radius":4.301270069140498,"height":8.602540138280995,"min_area":348.7342054528879})"},
  };
  for (const Case& c : cases) EXPECT_EQ(result_json(c.key, c.inputs), c.json) << c.key << " " << c.inputs;
}

// Refusals the engine's own input check comes before (non-finite numbers,
// list lengths), given by the procedures to the values a caller can still
// pass them, in the order of their tests.
TEST(CalculusResultDicts, ProceduresRefuseWhatTheEngineLetsThrough) {
  const double inf = INFINITY, nan = NAN;
  const std::string finite = "every input must be a finite number";
  const std::string coefficients = "give 2 to 6 coefficients (degree 1 to 5), highest power first";
  const std::string interval = "the interval needs lo < hi";
  const std::string shape = "A must have 2 columns and one row per entry of b (at most 2 rows)";
  const InputMatrix Q2{{2.0, 0.0}, {0.0, 2.0}}, ragged{{1.0, 1.0}, {1.0}};
  const std::vector<double> zeros{0.0, 0.0}, one_inf{1.0, inf}, one_two{1.0, 2.0}, one{1.0},
      seven{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0}, none;
  const std::pair<std::string, std::string> cases[] = {
      {refusal_of(quadratic_optimum({inf, 1.0, 1.0, "optimum"})), finite},
      // Any other goal text sets no condition.
      {refusal_of(quadratic_optimum({0.0, 1.0, 1.0, "Minimum"})),
       "a must not be 0: a linear function has no interior optimum"},
      {refusal_of(critical_point_two_variables({1.0, 0.0, 1.0, 0.0, 0.0, nan})), finite},
      {refusal_of(polynomial_extrema_interval({one_inf, 0.0, 1.0})), finite},
      {refusal_of(polynomial_extrema_interval({one_two, nan, 2.0})), finite},
      {refusal_of(polynomial_extrema_interval({one, 0.0, 1.0})), coefficients},
      {refusal_of(polynomial_extrema_interval({seven, 0.0, 1.0})), coefficients},
      // The interval is tested before the count.
      {refusal_of(polynomial_extrema_interval({seven, 1.0, 0.0})), interval},
      {refusal_of(polynomial_extrema_interval({none, 1.0, 1.0})), interval},
      // An empty or ragged A, which the engine's matrix input never gives.
      {refusal_of(equality_constrained_qp({Q2, zeros, {}, {}})), shape},
      {refusal_of(equality_constrained_qp({Q2, zeros, ragged, one_two})), shape},
      {refusal_of(revenue_max_linear_demand({1.0, inf})), finite},
      {refusal_of(profit_max_linear_demand({10.0, 1.0, 1.0, inf})), finite},
      {refusal_of(break_even_point({-inf, 2.0, 1.0})), finite},
      {refusal_of(open_box_max_volume({nan, 1.0})), finite},
      {refusal_of(open_box_max_volume({1.0, -1.0})), "the sheet dimensions must be > 0"},
      {refusal_of(fence_max_area({inf, false})), finite},
      {refusal_of(can_min_surface({nan})), finite},
  };
  for (const auto& [refused, message] : cases) EXPECT_EQ(refused, message);
}

}  // namespace
}  // namespace tarnek
