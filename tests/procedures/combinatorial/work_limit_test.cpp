// The searches stop where the thread's work limit falls: a run given part of
// its work ends with the limit's error having counted little beyond it, not
// after the rest of the search, so that a rerun under a budget costs no more
// than its budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "procedures/combinatorial/combinatorial_fixture.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using combinatorial_test::read_inputs;
using combinatorial_test::repeated;
using combinatorial_test::run_row_procedure;

// A path through 30 nodes with chords from the first 15 to scattered others:
// sparse, so that the cover search branches long.
std::string path_with_chords() {
  std::string text;
  const auto edge = [&](int a, int b) {
    text += (text.empty() ? "N" : ", N") + std::to_string(a) + "-N" + std::to_string(b);
  };
  for (int i = 0; i + 1 < 30; ++i) edge(i, i + 1);
  for (int i = 0; i < 15; ++i)
    if (const int j = (17 * i + 10) % 30; j > i + 1 || j + 1 < i) edge(i, j);
  return R"({"edges": ")" + text + R"("})";
}

// The powers 1, 2, 4, ... 2^(n-1).
std::string powers(int n) {
  std::string out = "[";
  for (int k = 0; k < n; ++k) out += (k ? ", " : "") + std::to_string(1LL << k);
  return out + "]";
}

TEST(CombinatorialWork, ARunStopsWhereTheLimitFalls) {
  // Past the limit a recursive search returns from each call it is in, and
  // each level tries its other branches once, one count each: at most a
  // hundred or so for these depths and branchings, against the hundreds of
  // calls the rest of each search would make.
  constexpr std::uint64_t kUnwinding = 120;
  struct Case {
    const char* key;
    std::string inputs;
  };
  const Case cases[] = {
      {"bin_packing", R"({"sizes": )" + repeated(14, "4") + R"(, "capacity": 10})"},
      {"minimum_vertex_cover", path_with_chords()},

      {"knapsack_01", R"({"values": )" + powers(18) + R"(, "weights": )" + powers(18) + R"(, "capacity": 262144})"},
      {"knapsack_unbounded",
       R"({"values": )" + repeated(40, "1.5") + R"(, "weights": )" + repeated(40, "7") + R"(, "capacity": 100000})"},
      {"set_cover", R"({"sets": )" + repeated(18, "[1, 1]") + R"(, "costs": )" + repeated(18, "1") + "}"},
      {"facility_location", R"({"fixed": )" + repeated(15, "1") + R"(, "cost": )" + repeated(15, "[1, 2, 3]") + "}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.inputs);
    const std::optional<InputMap> inputs = read_inputs(c.key, c.inputs);
    ASSERT_TRUE(inputs.has_value());
    std::uint64_t before = work_counter();
    ASSERT_TRUE(run_row_procedure(c.key, *inputs).has_value());
    const std::uint64_t work = work_counter() - before;
    ASSERT_GT(work, 20 * kUnwinding) << "too little work to tell a stop from a finish";

    const std::uint64_t allowance = work / 2, saved = work_limit();
    before = work_counter();
    work_limit() = before + allowance;
    const Result<std::string> r = run_row_procedure(c.key, *inputs);
    const std::uint64_t counted = work_counter() - before;
    work_limit() = saved;
    work_limit_hit() = false;
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().message, "work limit");
    EXPECT_LE(counted, allowance + kUnwinding);
  }
}

}  // namespace
}  // namespace tarnek
