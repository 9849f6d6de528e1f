// Every capability's procedure counts its work as the runtime's operators
// do, so that a thread's work limit stops it with the runtime's error
// wherever the limit falls, and a limit of exactly its work lets it finish
// with the same result. The suite runs over the dispatch table on each
// worked example; the instances below add sizes and values of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "model/description.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "procedures/description_checks.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using namespace capability_test;

// The procedure's result under a work limit `allowance` operators past the
// thread's count; the limit is lifted afterwards.
Result<std::string> run_within(std::string_view key, const InputMap& inputs, std::uint64_t allowance) {
  const std::uint64_t saved = work_limit();
  work_limit() = work_counter() + allowance;
  Result<std::string> r = run_row_procedure(key, inputs);
  work_limit() = saved;
  work_limit_hit() = false;
  return r;
}

std::string shown(const Result<std::string>& r) { return r ? *r : "error: " + r.error().message; }

// The procedure stops with the runtime's error at 2 and 5 operators, at
// half its work, one short of it and at each allowance of `inside`, and
// finishes with the same result at exactly its work.
void expect_stops_at_the_work_limit(std::string_view key, std::string_view inputs_json,
                                    const std::vector<std::uint64_t>& inside = {}) {
  SCOPED_TRACE(std::string(key) + " " + std::string(inputs_json));
  const std::optional<InputMap> inputs = read_inputs(key, inputs_json);
  ASSERT_TRUE(inputs.has_value()) << "the engine refuses the request";
  // A first run fills what the procedure keeps between runs; the second
  // is the one measured.
  ASSERT_TRUE(run_row_procedure(key, *inputs).has_value());
  const std::uint64_t before = work_counter();
  const Result<std::string> unlimited = run_row_procedure(key, *inputs);
  const std::uint64_t work = work_counter() - before;
  ASSERT_TRUE(unlimited.has_value()) << unlimited.error().message;
  ASSERT_GT(work, 2u) << "the procedure counts next to no work";

  std::vector<std::uint64_t> allowances = {2, 5, work / 2, work - 1};
  allowances.insert(allowances.end(), inside.begin(), inside.end());
  for (std::uint64_t allowance : inside) EXPECT_LT(allowance, work) << "no allowance inside the work";
  for (std::uint64_t allowance : allowances) {
    if (allowance >= work) continue;
    const Result<std::string> r = run_within(key, *inputs, allowance);
    ASSERT_FALSE(r.has_value()) << "within " << allowance << " of " << work << ": " << shown(r);
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported) << allowance;
    EXPECT_EQ(r.error().message, "work limit") << allowance;
  }
  EXPECT_EQ(shown(run_within(key, *inputs, work)), shown(unlimited));
}

class CapabilityWork : public ::testing::TestWithParam<std::string> {};

TEST_P(CapabilityWork, StopsAtTheWorkLimitOnTheWorkedExample) {
  const Procedure* proc = find_procedure(model().pack.procedures, GetParam());
  ASSERT_NE(proc, nullptr);
  const ModelData& data = load_model_data(0);
  ASSERT_TRUE(data.caps.contains(GetParam()));
  expect_stops_at_the_work_limit(GetParam(), example_inputs(*proc, data.caps.at(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(EveryCapability, CapabilityWork, ::testing::ValuesIn(dispatch_keys()), key_name);

// Instances of other sizes and values, with allowances that a validation
// passes within, so that the limit falls inside the computation.
struct WorkCase {
  const char* key;
  const char* inputs;
  std::vector<std::uint64_t> inside;
};

const WorkCase kWorkCases[] = {
    {"can_min_surface", R"({"V": 500})", {}},
    {"fence_max_area", R"({"L": 200, "wall": true})", {}},
    {"open_box_max_volume", R"({"L": 30, "W": 20})", {}},
    {"knapsack_01", R"({"values": [1e300, 2e300], "weights": [1, 2], "capacity": 3})", {}},  // wide sums
    // Sums past 64 bits: the run in machine words gives way to rationals.
    {"shortest_path", R"({"edges": "A-B 4e18, A-C 2e18, B-C 1e18, B-D 5e18, C-D 8e18", "source": "A", "target": "D", "directed": false})", {}},
    {"max_weight_matching", R"({"edges": "A-B 4e18, A-C 2e18, B-C 1e18, B-D 5e18, C-D 8e18"})", {}},
    {"pure_nash_equilibria", R"({"A": [[3, 0, 1], [5, 1, 2]], "B": [[3, 5, 1], [0, 1, 2]]})", {}},
    {"mm1_queue", R"({"lam": 8, "mu": 10})", {5}},
    {"mg1_pollaczek_khinchine", R"({"lam": 0.5, "ES": 1, "sd": 1})", {8}},
    {"erlang_b", R"({"A": 5000, "c": 5000})", {100}},
    {"mmc_queue", R"({"lam": 1, "mu": 10, "c": 500})", {100}},
    {"mmc_staffing", R"({"lam": 400, "mu": 1, "target": 1e-6, "criterion": "wait_probability"})", {1000}},
    {"mmck_finite_queue", R"({"lam": 1e12, "mu": 1, "c": 1, "K": 2000})", {1000}},
    {"machine_repair_queue", R"({"N": 1000, "lam": 1e7, "mu": 1, "c": 1})", {1000}},
    // The plain power iteration, then the shifted one.
    {"ahp_priority_vector", R"({"judgments": [1e12, 8, 5, 4, 1, 9]})", {100, 20000}},
    {"ahp_consistency_ratio", R"({"judgments": [1e-09, 9, 7]})", {100}},
    {"ahp_geometric_mean", R"({"judgments": [3, 5, 2, 7, 3, 2]})", {10}},
    // Past the matrix's validation.
    {"weighted_sum_model", R"({"X": [[1, 2], [3, 4], [5, 1]], "w": [1, 1], "types": [1, -1]})", {20}},
    {"weighted_product_model", R"({"X": [[1, 2], [3, 4], [5, 1]], "w": [1, 1], "types": [1, -1]})", {20}},
    {"topsis", R"({"X": [[1, 2], [3, 4], [5, 1]], "w": [1, 1], "types": [1, -1]})", {20}},
};

TEST(CapabilityWorkCases, StopAtTheWorkLimit) {
  for (const WorkCase& c : kWorkCases) expect_stops_at_the_work_limit(c.key, c.inputs, c.inside);
}

// Refusals decided by a comparison: past the limit the procedure reports
// the limit, as the comparison itself would have failed; within it, the
// refusal.
struct RefusedCase {
  const char* key;
  const char* inputs;
};

const RefusedCase kRefusedPastTheLimit[] = {
    {"eoq_planned_shortages", R"({"D": 1200, "S": 50, "H": -3, "B": 6})"},
    {"epq_production_lot", R"({"D": 1000, "P": 900, "S": 100, "H": 4})"},
    {"eoq_quantity_discount", R"({"D": 0, "S": 49, "i_rate": 0.2, "breaks": [0], "prices": [5]})"},
    {"reorder_point", R"({"d": 40, "L": 9, "sigma": 8, "SL": 0.3})"},
    {"order_up_to_level", R"({"d": 20, "sigma": 4, "R": 0, "L": 2, "SL": 0.95})"},
    {"newsvendor_uniform", R"({"p": 10, "c": 4, "lo": 300, "hi": 100, "s": 0})"},
    {"newsvendor_normal", R"({"p": 10, "c": 4, "mu": 100, "sigma": 0, "s": 0})"},
    {"littlewood_protection", R"({"p1": 150, "p2": 400, "mu": 60, "sigma": 20})"},
    {"eoq", R"({"D": 1200, "S": -50, "H": 3})"},
    {"newsvendor_discrete", R"({"p": 10, "c": 4, "demands": [5], "probs": [0], "s": 0})"},
    {"ahp_priority_vector", R"({"judgments": [2, 0, 2]})"},
    {"ahp_priority_vector", R"({"judgments": [5e-324]})"},
    {"ahp_consistency_ratio", R"({"judgments": [3]})"},
    {"weighted_sum_model", R"({"X": [[1, 2], [3, 0]], "w": [1, 1], "types": [1, 1]})"},
    {"weighted_product_model", R"({"X": [[1e308, 5e-324], [5e-324, 1e308]], "w": [1, 1], "types": [1, -1]})"},
    {"topsis", R"({"X": [[3, 5], [3, 5]], "w": [0.3, 0.7], "types": [1, -1]})"},
};

TEST(CapabilityWorkCases, RefusalsPastTheWorkLimitReportTheLimit) {
  for (const RefusedCase& c : kRefusedPastTheLimit) {
    SCOPED_TRACE(std::string(c.key) + " " + c.inputs);
    const std::optional<InputMap> inputs = read_inputs(c.key, c.inputs);
    ASSERT_TRUE(inputs.has_value()) << "the engine refuses the request";
    const Result<std::string> refused = run_row_procedure(c.key, *inputs);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().kind, ErrorKind::Value);
    const Result<std::string> r = run_within(c.key, *inputs, 0);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported);
    EXPECT_EQ(r.error().message, "work limit");
  }
}

}  // namespace
}  // namespace tarnek
