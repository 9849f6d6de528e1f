// The scheduling capabilities' description records against their pack
// records and procedures: the page's texts agree with the pack, the worked
// example a page prefills answers with the described outputs, and both
// explanation templates fill from the answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers.h"
#include "engine/explain.h"
#include "engine/pack.h"
#include "json/parsed.h"
#include "model/description.h"
#include "procedures/description_checks.h"

namespace tarnek {
namespace {

using namespace scheduling_test;

constexpr const char* kKeys[] = {"spt_mean_flow_time",       "edd_max_lateness",    "wspt_weighted_completion",
                                 "moore_hodgson_tardy_jobs", "johnson_two_machine", "parallel_machine_makespan",
                                 "critical_path_method",     "pert_project"};

TEST(SchedulingDescription, RecordsAgreeWithThePack) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    expect_record_matches_pack(data, key);
    EXPECT_TRUE(cap.cond_math.empty());
    // Every input of the pack is in the worked example, with no unit.
    ASSERT_EQ(cap.example.size(), proc->inputs.size());
    for (const ProcInput& in : proc->inputs) {
      ASSERT_TRUE(cap.example.contains(in.symbol)) << in.symbol;
      EXPECT_EQ(cap.example.at(in.symbol).second, "") << in.symbol;
    }
    ASSERT_TRUE(cap.math.has_value());
    EXPECT_FALSE(cap.eq.empty());
  }
}

TEST(SchedulingDescription, WorkedExamplesAnswerAndExplain) {
  const ModelData& data = load_model_data(0);
  for (const char* key : kKeys) {
    SCOPED_TRACE(key);
    const Procedure* proc = find_procedure(model().pack.procedures, key);
    ASSERT_NE(proc, nullptr);
    const CapData& cap = data.caps.at(key);
    const std::string inputs = example_inputs(*proc, cap);
    const Answer a = ask(key, inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    // The described outputs, each once (the answer lists them in the
    // procedure's own order).
    ASSERT_EQ(a.values.size(), cap.outputs.size());
    for (const Output& o : cap.outputs) EXPECT_NE(output(a, o.symbol), nullptr) << o.symbol;

    ASSERT_TRUE(data.explain.contains(key));
    const Explain& e = data.explain.at(key);
    expect_explanations_fill(e, capability_test::explanation_context(test_support::json(inputs), a));
  }
}

}  // namespace
}  // namespace tarnek
