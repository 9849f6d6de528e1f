#include "engine/request.h"

#include <gtest/gtest.h>

#include <cmath>

#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::json;

TEST(RequestValue, FromJson) {
  const struct {
    const char* json;
    std::size_t index;  // 0 Int, 1 Float, 2 Text, 3 Json
    const char* text;   // request_value_text
  } cases[] = {
      {"12", 0, "12"},
      {"-3", 0, "-3"},
      {"-0", 0, "0"},
      {"12.0", 1, "12.0"},
      {"1e3", 1, "1000.0"},
      {"9223372036854775807", 0, "9223372036854775807"},
      {"9223372036854775808", 1, "9.223372036854776e+18"},
      {"1e400", 3, "1e400"},
      {"0.1", 1, "0.1"},
      {"1e16", 1, "1e+16"},
      {R"("50")", 2, "'50'"},
      {R"("it's")", 2, R"("it's")"},
      {R"("a\tb")", 2, R"('a\tb')"},
      {"null", 3, "None"},
      {"true", 3, "True"},
      {R"([1, "a", true, null])", 3, "[1, 'a', True, None]"},
      {R"([2.50, 1e400, [], {}])", 3, "[2.5, 1e400, [], {}]"},
      {"-1e400", 3, "-1e400"},
      {R"({"x": 1, "it's": "y"})", 3, R"({'x': 1, "it's": 'y'})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const RequestValue v = json_to_request_value(json(c.json));
    EXPECT_EQ(v.index(), c.index);
    EXPECT_EQ(request_value_text(v), c.text);
  }
  // A number past the float range stays as written: it is no NaN.
  EXPECT_EQ(std::get<JsonValue>(json_to_request_value(json("1e400"))).number_text(), "1e400");
  EXPECT_EQ(std::get<double>(json_to_request_value(json("9223372036854775808"))), 9223372036854775808.0);
}

TEST(ComputeRequest, InputsAsObjectOrPairs) {
  const ComputeRequest object = read_compute_request(
      json(R"({"key": "eoq", "inputs": {"D": 1200, "S": "50", "H": 3.0}, "target": "Q", "extra": 1})"));
  EXPECT_EQ(object.key, "eoq");
  EXPECT_EQ(object.target, "Q");
  ASSERT_EQ(object.inputs.size(), 3u);
  EXPECT_EQ(object.inputs[0].first, "D");
  EXPECT_EQ(object.inputs[0].second, RequestValue(std::int64_t{1200}));
  EXPECT_EQ(object.inputs[1].second, RequestValue(std::string("50")));
  EXPECT_EQ(object.inputs[2].second, RequestValue(3.0));

  const ComputeRequest pairs =
      read_compute_request(json(R"({"inputs": [["D", 1200], ["S"], 5, [1, 2], ["x", 1, 2]]})"));
  EXPECT_EQ(pairs.key, "");
  EXPECT_FALSE(pairs.target);
  ASSERT_EQ(pairs.inputs.size(), 5u);
  EXPECT_EQ(pairs.inputs[0], (std::pair<std::string, RequestValue>{"D", std::int64_t{1200}}));
  EXPECT_EQ(pairs.inputs[1], (std::pair<std::string, RequestValue>{"S", JsonValue()}));
  EXPECT_EQ(pairs.inputs[2], (std::pair<std::string, RequestValue>{"", JsonValue()}));
  EXPECT_EQ(pairs.inputs[3], (std::pair<std::string, RequestValue>{"", std::int64_t{2}}));
  EXPECT_EQ(pairs.inputs[4], (std::pair<std::string, RequestValue>{"x", std::int64_t{1}}));

  const ComputeRequest odd = read_compute_request(json(R"({"key": 5, "inputs": "D=1", "target": 3})"));
  EXPECT_EQ(odd.key, "");
  EXPECT_TRUE(odd.inputs.empty());
  EXPECT_FALSE(odd.target);

  const ComputeRequest repeated = read_compute_request(json(R"({"inputs": {"D": 1, "D": 2}})"));
  ASSERT_EQ(repeated.inputs.size(), 2u);
  EXPECT_EQ(repeated.inputs[1].second, RequestValue(std::int64_t{2}));
}

}  // namespace
}  // namespace tarnek
