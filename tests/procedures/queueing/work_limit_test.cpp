// The queueing procedures count their typed arithmetic like the runtime's
// operators, so a thread's work limit stops them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "procedures/queueing/capabilities.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

TEST(QueueingWork, ProceduresStopAtTheWorkLimit) {
  struct Case {
    const char* name;
    std::function<PyResult()> run;
    std::uint64_t inside;  // an allowance the validation passes within
  };
  const Case cases[] = {
      {"mm1_queue", [] { return mm1_queue(8.0, 10.0); }, 5},
      {"mg1_pollaczek_khinchine", [] { return mg1_pollaczek_khinchine(0.5, 1.0, 1.0); }, 8},
      {"erlang_b", [] { return erlang_b(5000.0, 5000); }, 100},
      {"mmc_queue", [] { return mmc_queue(1.0, 10.0, 500); }, 100},
      {"mmc_staffing", [] { return mmc_staffing(400.0, 1.0, 1e-6, "wait_probability"); }, 1000},
      {"mmck_finite_queue", [] { return mmck_finite_queue(1e12, 1.0, 1, 2000); }, 1000},
      {"machine_repair_queue", [] { return machine_repair_queue(1000, 1e7, 1.0, 1); }, 1000},
  };
  for (const Case& c : cases) {
    for (std::uint64_t allowance : {std::uint64_t{2}, c.inside}) {
      const std::uint64_t saved = work_limit();
      work_limit() = work_counter() + allowance;
      const PyResult r = c.run();
      work_limit() = saved;
      work_limit_hit() = false;
      ASSERT_FALSE(r.has_value()) << c.name << " " << allowance;
      EXPECT_EQ(r.error().kind, ErrorKind::Unsupported) << c.name;
      EXPECT_EQ(r.error().message, "work limit") << c.name;
    }
    EXPECT_TRUE(c.run().has_value()) << c.name << " without a limit";
  }
}

}  // namespace
}  // namespace tarnek
