// The comparisons of the float capabilities, which count their work as the
// runtime's operators do, and their refusals past the work limit.
#include "capability/float_core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

TEST(FloatCore, ComparisonsCountAsTheRuntimesOperators) {
  struct Case {
    const char* what;
    bool (*run)();
    bool result;
    std::uint64_t work;
  };
  const Case cases[] = {
      {"1 < 2", [] { return is_less(1.0, 2.0); }, true, 1},
      {"2 < 2", [] { return is_less(2.0, 2.0); }, false, 1},
      {"2 <= 2", [] { return is_at_most(2.0, 2.0); }, true, 1},
      {"-0.0 <= 0", [] { return is_at_most(-0.0, 0.0); }, true, 1},
      // min of four values: three comparisons, as the runtime's min makes.
      {"min of four",
       [] {
         return smallest({3.0, -1.0, 2.0, -1.0}) == -1.0;
       },
       true, 3},
      {"min of one", [] { return smallest({5.0}) == 5.0; }, true, 0},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = work_counter();
    EXPECT_EQ(c.run(), c.result) << c.what;
    EXPECT_EQ(work_counter() - before, c.work) << c.what;
  }
}

TEST(FloatCore, ARefusalPastTheWorkLimitIsTheLimitsFailure) {
  const auto shown_error = [](const std::unexpected<PyError>& e) { return fmt_error_kind(e.error()); };
  EXPECT_EQ(shown_error(refuse("sigma must be > 0")), "Value(\"sigma must be > 0\")");
  // A comparison past the limit does not fail, but the refusal after it
  // reports the limit, as the runtime's comparison would have.
  const std::uint64_t saved = work_limit();
  work_limit() = work_counter();
  const bool compared = is_less(1.0, 2.0);
  const std::string refusal = shown_error(refuse("sigma must be > 0"));
  work_limit() = saved;
  work_limit_hit() = false;
  EXPECT_TRUE(compared);
  EXPECT_EQ(refusal, "Unsupported(\"work limit\")");
}

}  // namespace
}  // namespace tarnek
