#pragma once
// Builders for the combinatorial tests: lists of one repeated number and
// what a typed procedure gives when called directly, beside the helpers
// every family's tests share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "capability/typed.h"
#include "engine/answer.h"
#include "engine/input_value.h"
#include "json/json.h"
#include "procedures/capability_answers.h"
#include "runtime/value.h"

namespace tarnek::combinatorial_test {

using namespace capability_test;

// "1 2 3" repeated: the JSON list of n copies of one number text.
inline std::string repeated(int n, const std::string& x) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + x;
  return out + "]";
}

// What a typed procedure called directly gives: "error: message" for its
// refusal (a Value error), "failure: " and the kind of another error, else
// its outputs as the answer's JSON.
template <class Out>
std::string outcome_of(const Result<Out>& r) {
  if (!r && r.error().kind == ErrorKind::Value) return "error: " + r.error().message;
  if (!r) return "failure: " + std::string(error_kind_name(r.error().kind));
  JsonValue object = JsonValue::object();
  OutputWriter writer(object.as_object());
  r->write(writer);
  return write_json(object);
}

}  // namespace tarnek::combinatorial_test
