#pragma once
// Builders for the combinatorial tests: whole requests through the engine
// answered in one line, edges as the engine hands them over, and what a
// typed procedure or check gives when called directly.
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
#include "procedures/lp/fixture.h"
#include "runtime/value.h"

namespace tarnek::combinatorial_test {

using namespace capability_test;
using lp_test::ask;

// "1 2 3" repeated: the JSON list of n copies of one number text.
inline std::string repeated(int n, const std::string& x) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + x;
  return out + "]";
}

// "A-B, B-C" -> the unweighted edges (A, B) and (B, C); names split at the
// first hyphen.
inline InputEdges edge_list(std::string_view text) {
  InputEdges out;
  while (!text.empty()) {
    const std::size_t comma = text.find(", ");
    const std::string_view edge = text.substr(0, comma);
    const std::size_t dash = edge.find('-');
    out.push_back({std::string(edge.substr(0, dash)), std::string(edge.substr(dash + 1)), std::nullopt});
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 2);
  }
  return out;
}

// What a typed procedure called directly gives: "error: message" for its
// refusal (a Value error), "failure: " and the kind of another error, else
// its outputs as the answer's JSON.
template <class Out>
std::string outcome_of(const PyOr<Out>& r) {
  if (!r && r.error().kind == ErrorKind::Value) return "error: " + r.error().message;
  if (!r) return "failure: " + std::string(error_kind_name(r.error().kind));
  JsonValue object = JsonValue::object();
  OutputWriter writer(object.as_object());
  r->write(writer);
  return write_json(object);
}

// The residual of a typed check: NaN when it failed.
inline double residual_of(const PyOr<double>& r) { return r ? *r : std::nan(""); }

}  // namespace tarnek::combinatorial_test
