// The inventory closed forms on wide-exponent numbers stop at the thread's
// work limit as the runtime's operators do.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "procedures/inventory/capabilities.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

// The closed forms count their operators like the runtime's, so a thread's
// work limit stops them.
TEST(Wide, ProceduresStopAtTheWorkLimit) {
  struct Case {
    const char* name;
    std::function<PyResult()> run;
  };
  const Case cases[] = {
      {"eoq_planned_shortages", [] { return eoq_planned_shortages(1200.0, 50.0, 3.0, 6.0); }},
      {"epq_production_lot", [] { return epq_production_lot(1000.0, 2000.0, 100.0, 4.0); }},
      {"reorder_point", [] { return reorder_point(40.0, 9.0, 8.0, 0.95); }},
      {"newsvendor_normal", [] { return newsvendor_normal(2.0, 0.5, 100.0, 20.0, 0.2); }},
      {"wagner_whitin_lot_sizing",
       [] {
         return wagner_whitin_lot_sizing(list_of({20.0, 50.0, 10.0, 50.0}), 100.0, 1.0);
       }},
  };
  for (const Case& c : cases) {
    const std::uint64_t saved = work_limit();
    work_limit() = work_counter() + 5;
    const PyResult r = c.run();
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported) << c.name;
    EXPECT_EQ(r.error().message, "work limit") << c.name;
    EXPECT_TRUE(c.run().has_value()) << c.name << " without a limit";
  }
}

}  // namespace
}  // namespace tarnek
