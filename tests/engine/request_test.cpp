#include "engine/request.h"

#include <gtest/gtest.h>

#include <algorithm>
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
      // A whole number past the 64-bit range stays as its digits, to be read
      // from them.
      {"9223372036854775808", 3, "9223372036854775808"},
      {"-18446744073709551617", 3, "-18446744073709551617"},
      {"1.8446744073709552e19", 1, "1.8446744073709552e+19"},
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
      // So do numbers only their text tells apart from a float: nearer to
      // zero than the smallest one, a whole number past 2^53 no float
      // writes, longer than any number needs.
      {"1e-400", 3, "1e-400"},
      {"9007199254740993.0", 3, "9007199254740993.0"},
      {"1.8446744073709551616e19", 3, "1.8446744073709551616e19"},
      {"9.9999999999999997e+199", 1, "1e+200"},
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
  EXPECT_EQ(std::get<JsonValue>(json_to_request_value(json("9223372036854775808"))).number_text(),
            "9223372036854775808");
}

// Lists nested `depth` levels around 1, built and taken apart a level at a
// time, so that a caller's value of any depth is no recursion of its own.
JsonValue nested(int depth) {
  JsonValue value = JsonValue::integer(1);
  for (int k = 0; k < depth; ++k) value = JsonValue::array({std::move(value)});
  return value;
}
int depth_of(const JsonValue& value) {
  int depth = 0;
  for (const JsonValue* v = &value; v->is_array(); v = &v->as_array().front(), ++depth)
    if (v->as_array().empty()) return depth + 1;
  return depth;
}
void take_apart(JsonValue& value) {
  while (value.is_array() && !value.as_array().empty()) {
    JsonValue inner = std::move(value.as_array().front());
    value = std::move(inner);
  }
}

// A caller's value nested far deeper than any request is copied no deeper
// than one level past the nesting budget, deep enough to be refused.
TEST(RequestValue, CopiesOfDeepListsAreBounded) {
  for (const int depth : {3, 2000, 2001, 10000}) {
    JsonValue deep = nested(depth);
    RequestValue copy = json_to_request_value(deep);
    JsonValue& copied = std::get<JsonValue>(copy);
    EXPECT_EQ(depth_of(copied), std::min(depth, 2001)) << depth;
    take_apart(copied);
    take_apart(deep);
  }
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

// The engine reads a request's lists and objects where they stand: a list of
// millions of numbers is refused at its bound, never copied whole. The
// values read are those of the copying reader.
TEST(ComputeRequest, ListsAreReadInPlace) {
  const JsonValue request =
      json(R"({"key": "k", "inputs": {"v": [1, 2, 3], "m": {"a": 1}, "n": 7, "t": "x", "z": null}})");
  const ComputeRequest in_place = read_compute_request_in_place(request);
  const ComputeRequest copied = read_compute_request(request);
  ASSERT_EQ(in_place.inputs.size(), copied.inputs.size());
  for (std::size_t k = 0; k < copied.inputs.size(); ++k) {
    EXPECT_EQ(in_place.inputs[k].first, copied.inputs[k].first);
    const JsonValue* json = request_json(copied.inputs[k].second);
    if (json != nullptr)
      EXPECT_EQ(*request_json(in_place.inputs[k].second), *json) << k;
    else
      EXPECT_EQ(in_place.inputs[k].second, copied.inputs[k].second) << k;
  }
  const JsonObject& inputs = request.find("inputs")->as_object();
  for (std::size_t k = 0; k < 2; ++k) {
    const auto* ref = std::get_if<JsonRef>(&in_place.inputs[k].second);
    ASSERT_NE(ref, nullptr) << k;
    EXPECT_EQ(ref->json, &inputs[k].second) << k;
  }
  EXPECT_EQ(in_place.inputs[2].second, RequestValue(std::int64_t{7}));
}

// A number or text longer than any number needs is read in place too, so
// that a 25 MB number is refused from its length, never copied; the values
// quoted are those of the copying reader, cut alike.
TEST(ComputeRequest, TextsTooLongForANumberAreReadInPlace) {
  const std::string digits(5000, '7');
  const JsonValue request = json(R"({"key": "k", "inputs": {"x": )" + digits + R"(, "t": ")" + digits +
                                 R"(", "n": 1234, "s": "12,500.75"}})");
  const ComputeRequest in_place = read_compute_request_in_place(request);
  const ComputeRequest copied = read_compute_request(request);
  const JsonObject& inputs = request.find("inputs")->as_object();
  const struct {
    std::size_t k;
    bool borrowed;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  for (const auto& c : cases) {
    const RequestValue& value = in_place.inputs[c.k].second;
    const auto* ref = std::get_if<JsonRef>(&value);
    EXPECT_EQ(ref != nullptr, c.borrowed) << c.k;
    if (ref != nullptr) {
      EXPECT_EQ(ref->json, &inputs[c.k].second) << c.k;
    }
    EXPECT_EQ(request_value_text(value), request_value_text(copied.inputs[c.k].second)) << c.k;
  }
  EXPECT_EQ(request_value_text(in_place.inputs[0].second), std::string(32, '7') + "\u2026");
  EXPECT_EQ(request_value_text(in_place.inputs[1].second), "'" + std::string(32, '7') + "\u2026'");
}

// A value is quoted in a message up to 32 characters, then "…": a message
// never grows with the request.
TEST(RequestValue, LongValuesAreCutInMessages) {
  const std::string long_text(1000, 'x');
  const std::string cut = std::string(32, 'x') + "\u2026";
  EXPECT_EQ(request_value_text(RequestValue(long_text)), "'" + cut + "'");
  EXPECT_EQ(request_value_text(RequestValue(std::string(32, 'x'))), "'" + std::string(32, 'x') + "'");
  std::string list = "[";
  for (int k = 0; k < 100000; ++k) list += k > 0 ? ", 7" : "7";
  list += "]";
  EXPECT_EQ(request_value_text(json_to_request_value(json(list))), "[7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7\u2026");
  // Characters, not bytes: a cut never splits one.
  EXPECT_EQ(request_value_text(RequestValue(std::string(40, 'x') + std::string(10, 'y'))), "'" + cut + "'");
  std::string e_acute;
  for (int k = 0; k < 40; ++k) e_acute += "\u00e9";
  std::string first;
  for (int k = 0; k < 32; ++k) first += "\u00e9";
  EXPECT_EQ(request_value_text(RequestValue(e_acute)), "'" + first + "\u2026'");
}

}  // namespace
}  // namespace tarnek
