#pragma once
// Test helper: a JSON value from text written in a test. A text that does not
// parse fails the test and gives null, so the test goes on to its checks.
#include <gtest/gtest.h>

#include <string_view>

#include "json/json.h"

namespace tarnek::test_support {

inline JsonValue json(std::string_view text) {
  auto v = parse_json(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : JsonValue();
}

}  // namespace tarnek::test_support
