#pragma once
// Helpers of the queueing capabilities' tests: those every family's tests
// share, whole answers of named doubles, and tampering with each measure.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/capability_answers.h"

namespace tarnek::queueing_test {

using namespace capability_test;

// A named output and the value it must have.
struct Expected {
  const char* symbol;
  double value;
};

// The answer is SOLVED with exactly these outputs, in this order, each with
// exactly this double.
inline void expect_outputs(std::string_view key, std::string_view inputs, const std::vector<Expected>& expected) {
  const Answer a = ask(key, inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << key << " " << inputs << ": " << a.message;
  std::vector<std::string> want;
  for (const Expected& e : expected) want.push_back(e.symbol);
  EXPECT_EQ(symbols(a), want) << key << " " << inputs;
  for (const Expected& e : expected) EXPECT_EQ(number(a, e.symbol), e.value) << key << " " << inputs << " " << e.symbol;
}

// The residual of an untouched answer is within `clean`, and scaling any of
// `keys` by 1 + 1e-6 takes it above 1e-9.
inline void expect_check_rejects_tampering(std::string_view key, std::string_view inputs,
                                           std::initializer_list<const char*> keys, double clean = 1e-12) {
  EXPECT_LE(residual_after(key, inputs, untouched()), clean) << key << " " << inputs;
  for (const char* k : keys)
    EXPECT_GT(residual_after(key, inputs, scale_entry(k, 1.000001)), 1e-9) << key << " " << inputs << " " << k;
}

}  // namespace tarnek::queueing_test
