// The inventory closed forms on wide-exponent numbers stop at the thread's
// work limit as the runtime's operators do.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "answers.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

using inventory_test::done;

// The closed forms count their operators like the runtime's, so a thread's
// work limit stops them.
TEST(Wide, ProceduresStopAtTheWorkLimit) {
  struct Case {
    const char* name;
    std::function<PyStatus()> run;
  };
  static const double demand[] = {20.0, 50.0, 10.0, 50.0};
  const Case cases[] = {
      {"eoq",
       [] {
         return done(eoq({1200.0, 50.0, 3.0}));
       }},
      {"eoq_planned_shortages",
       [] {
         return done(eoq_planned_shortages({1200.0, 50.0, 3.0, 6.0}));
       }},
      {"epq_production_lot",
       [] {
         return done(epq_production_lot({1000.0, 2000.0, 100.0, 4.0}));
       }},
      {"reorder_point",
       [] {
         return done(reorder_point({40.0, 9.0, 8.0, 0.95}));
       }},
      {"newsvendor_normal",
       [] {
         return done(newsvendor_normal({2.0, 0.5, 100.0, 20.0, 0.2}));
       }},
      {"wagner_whitin_lot_sizing",
       [] {
         return done(wagner_whitin_lot_sizing({demand, 100.0, 1.0}));
       }},
  };
  for (const Case& c : cases) {
    const std::uint64_t saved = work_limit();
    work_limit() = work_counter() + 5;
    const PyStatus r = c.run();
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported) << c.name;
    EXPECT_EQ(r.error().message, "work limit") << c.name;
    EXPECT_TRUE(c.run().has_value()) << c.name << " without a limit";
  }
}

// A refusal decided by a comparison past the limit reports the limit, as the
// comparison itself would have failed; within the limit it is the refusal.
TEST(Wide, RefusalsPastTheWorkLimitReportTheLimit) {
  struct Case {
    const char* name;
    std::function<PyStatus()> run;
  };
  static const double zero[] = {0.0}, five[] = {5.0};
  const Case cases[] = {
      {"eoq",
       [] {
         return done(eoq({1200.0, -50.0, 3.0}));
       }},
      {"eoq_planned_shortages",
       [] {
         return done(eoq_planned_shortages({1200.0, 50.0, -3.0, 6.0}));
       }},
      {"epq_production_lot",
       [] {
         return done(epq_production_lot({1000.0, 900.0, 100.0, 4.0}));
       }},
      {"eoq_quantity_discount",
       [] {
         return done(eoq_quantity_discount({0.0, 49.0, 0.2, zero, five}));
       }},
      {"reorder_point",
       [] {
         return done(reorder_point({40.0, 9.0, 8.0, 0.3}));
       }},
      {"order_up_to_level",
       [] {
         return done(order_up_to_level({20.0, 4.0, 0.0, 2.0, 0.95}));
       }},
      {"newsvendor_uniform",
       [] {
         return done(newsvendor_uniform({10.0, 4.0, 300.0, 100.0, 0.0}));
       }},
      {"newsvendor_normal",
       [] {
         return done(newsvendor_normal({10.0, 4.0, 100.0, 0.0, 0.0}));
       }},
      {"newsvendor_discrete",
       [] {
         return done(newsvendor_discrete({10.0, 4.0, five, zero, 0.0}));
       }},
      {"littlewood_protection",
       [] {
         return done(littlewood_protection({150.0, 400.0, 60.0, 20.0, {}}));
       }},
  };
  for (const Case& c : cases) {
    const PyStatus refused = c.run();
    ASSERT_FALSE(refused.has_value()) << c.name;
    EXPECT_EQ(refused.error().kind, ErrorKind::Value) << c.name;
    const std::uint64_t saved = work_limit();
    work_limit() = work_counter();
    const PyStatus r = c.run();
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported) << c.name;
    EXPECT_EQ(r.error().message, "work limit") << c.name;
  }
}

}  // namespace
}  // namespace tarnek
