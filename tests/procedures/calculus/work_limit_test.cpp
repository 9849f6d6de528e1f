// The calculus procedures count their typed arithmetic like the runtime's
// operators, so a thread's work limit stops them with the runtime's error.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "procedures/calculus/capabilities.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

PyValue rows(std::initializer_list<std::initializer_list<PyValue>> r) {
  std::vector<PyValue> out;
  for (const auto& row : r) out.push_back(list_of(row));
  return new_list_value(std::move(out));
}

TEST(CalculusWork, ProceduresStopAtTheWorkLimit) {
  struct Case {
    const char* name;
    std::function<PyResult()> run;
  };
  const Case cases[] = {
      {"unconstrained_quadratic_min",
       [] {
         return unconstrained_quadratic_min(rows({{4.0, 1.0}, {1.0, 3.0}}), list_of({-1.0, -2.0}));
       }},
      {"equality_constrained_qp",
       [] {
         return equality_constrained_qp(rows({{2.0, 0.0}, {0.0, 2.0}}), list_of({0.0, 0.0}), rows({{1.0, 1.0}}),
                                        list_of({2.0}));
       }},
      {"steepest_descent_step",
       [] {
         return steepest_descent_step(rows({{2.0, 0.0}, {0.0, 8.0}}), list_of({0.0, 0.0}), list_of({4.0, 1.0}));
       }},
      {"quadratic_optimum", [] { return quadratic_optimum(2.0, -8.0, 3.0, "optimum"); }},
      {"critical_point_two_variables", [] { return critical_point_two_variables(3.0, 2.0, 1.0, -4.0, 6.0, 1.0); }},
      {"polynomial_extrema_interval",
       [] {
         return polynomial_extrema_interval(list_of({1.0, -3.0, 0.0, 2.0}), -1.0, 3.0);
       }},
      {"revenue_max_linear_demand", [] { return revenue_max_linear_demand(1000.0, 20.0); }},
      {"profit_max_linear_demand", [] { return profit_max_linear_demand(100.0, 2.0, 20.0, 300.0); }},
      {"break_even_point", [] { return break_even_point(5000.0, 25.0, 15.0); }},
      {"open_box_max_volume", [] { return open_box_max_volume(30.0, 20.0); }},
      {"fence_max_area", [] { return fence_max_area(200.0, true); }},
      {"can_min_surface", [] { return can_min_surface(500.0); }},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = work_counter();
    ASSERT_TRUE(c.run().has_value()) << c.name << " without a limit";
    const std::uint64_t needed = work_counter() - before;
    EXPECT_GT(needed, 0u) << c.name;
    // One operator short of the work it does.
    const std::uint64_t saved = work_limit();
    work_limit() = work_counter() + needed - 1;
    const PyResult r = c.run();
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported) << c.name;
    EXPECT_EQ(r.error().message, "work limit") << c.name;
  }
}

}  // namespace
}  // namespace tarnek
