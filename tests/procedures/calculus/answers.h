#pragma once
// Helpers of the calculus capabilities' tests: those every family's tests
// share, each capability's typed procedure and check by its key, and the
// runtime values of the module functions' tests.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/calculus/capabilities.h"
#include "procedures/capability_answers.h"
#include "runtime/bignum.h"

namespace tarnek::calculus_test {

using namespace capability_test;

// A capability's row: the residual its answer gives a result that `change`
// alters after the procedure ran on the request's inputs (a JSON object).
template <auto Proc, auto Check>
struct Row {
  std::string_view key;
  template <class Change = AsComputed>
  double residual(std::string_view inputs, Change change = {}) const {
    return residual_after<Proc, Check>(key, inputs, change);
  }
};

inline constexpr Row<unconstrained_quadratic_min, check_unconstrained_quadratic_min> kUnconstrained{
    "unconstrained_quadratic_min"};
inline constexpr Row<equality_constrained_qp, check_equality_constrained_qp> kEqualityQp{"equality_constrained_qp"};
inline constexpr Row<steepest_descent_step, check_steepest_descent_step> kDescent{"steepest_descent_step"};
inline constexpr Row<quadratic_optimum, check_quadratic_optimum> kVertex{"quadratic_optimum"};
inline constexpr Row<critical_point_two_variables, check_critical_point_two_variables> kCriticalPoint{
    "critical_point_two_variables"};
inline constexpr Row<polynomial_extrema_interval, check_polynomial_extrema_interval> kExtrema{
    "polynomial_extrema_interval"};
inline constexpr Row<revenue_max_linear_demand, check_revenue_max_linear_demand> kRevenue{"revenue_max_linear_demand"};
inline constexpr Row<profit_max_linear_demand, check_profit_max_linear_demand> kProfit{"profit_max_linear_demand"};
inline constexpr Row<break_even_point, check_break_even_point> kBreakEven{"break_even_point"};
inline constexpr Row<open_box_max_volume, check_open_box_max_volume> kBox{"open_box_max_volume"};
inline constexpr Row<fence_max_area, check_fence_max_area> kFence{"fence_max_area"};
inline constexpr Row<can_min_surface, check_can_min_surface> kCan{"can_min_surface"};

// Each float field scaled by a millionth fails the check.
template <class Out, class R>
void expect_fields_checked(const R& row, std::string_view inputs, std::initializer_list<FloatField<Out>> fields) {
  for (const FloatField<Out>& f : fields)
    EXPECT_GT(row.residual(inputs, scaled(f.field, 1.000001)), 1e-9) << row.key << " " << inputs << " " << f.name;
}

// Runtime values for the helpers on them: the Fraction num/den, and a
// matrix as a list of row lists.
inline PyValue q(long num, long den = 1) { return fraction_value(mpq_class(num, den)); }
inline PyValue rows(std::initializer_list<std::initializer_list<PyValue>> r) {
  std::vector<PyValue> out;
  for (const auto& row : r) out.push_back(list_of(row));
  return new_list_value(std::move(out));
}

}  // namespace tarnek::calculus_test
