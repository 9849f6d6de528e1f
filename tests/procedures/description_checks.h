#pragma once
// Checks every family's description tests share: the worked example's
// inputs as a page types them, the formula's text segments, and
// explanations that fill with nothing left over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/explain.h"
#include "engine/pack.h"
#include "json/json.h"
#include "model/description.h"
#include "model/model_static.h"

namespace tarnek::capability_test {

// The inputs object of the description's worked example, values as typed.
inline std::string example_inputs(const CapData& cap) {
  JsonValue inputs = JsonValue::object({});
  for (const auto& [symbol, value] : cap.example)
    inputs.as_object().push_back({symbol, JsonValue::string(value.first)});
  return write_json(inputs);
}

// The same in the pack's input order.
inline std::string example_inputs(const Procedure& proc, const CapData& cap) {
  JsonValue inputs = JsonValue::object({});
  for (const ProcInput& in : proc.inputs) {
    auto it = cap.example.find(in.symbol);
    if (it != cap.example.end()) inputs.as_object().push_back({in.symbol, JsonValue::string(it->second.first)});
  }
  return write_json(inputs);
}

// The description's record of a capability agrees with its pack record:
// name, kind, first question, outputs (without units) and conditions.
inline void expect_record_matches_pack(const ModelData& data, std::string_view key) {
  SCOPED_TRACE(key);
  const Procedure* proc = find_procedure(model().pack.procedures, key);
  ASSERT_NE(proc, nullptr);
  ASSERT_TRUE(data.caps.contains(std::string(key)));
  const CapData& cap = data.caps.at(std::string(key));
  EXPECT_EQ(cap.name, proc->name);
  EXPECT_EQ(cap.kind, "procedure");
  ASSERT_FALSE(proc->questions.empty());
  EXPECT_EQ(cap.question, proc->questions.front());
  ASSERT_EQ(cap.outputs.size(), proc->outputs.size());
  for (std::size_t i = 0; i < cap.outputs.size(); ++i) {
    EXPECT_EQ(cap.outputs[i].symbol, proc->outputs[i].symbol);
    EXPECT_EQ(cap.outputs[i].meaning, proc->outputs[i].meaning);
    EXPECT_EQ(cap.outputs[i].unit, "");
  }
  std::vector<std::string> conditions;
  for (const JsonValue& c : cap.conditions) conditions.push_back(c.is_string() ? c.as_string() : write_json(c));
  EXPECT_EQ(conditions, proc->assumptions);
}

using EqCases = std::vector<std::pair<const char*, std::vector<EqSegment>>>;

// Each capability's formula text, segment by segment with its style.
inline void expect_eq_segments(const ModelData& data, const EqCases& cases) {
  for (const auto& [key, segments] : cases) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(data.caps.contains(key));
    const CapData& cap = data.caps.at(key);
    ASSERT_EQ(cap.eq.size(), segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(cap.eq[i].text, segments[i].text) << i;
      EXPECT_EQ(cap.eq[i].style, segments[i].style) << i;
    }
  }
}

// Both explanations exist and fill from the context with no placeholder
// left behind (a dict value may show braces of its own).
inline void expect_explanations_fill(const Explain& e, const JsonValue& context) {
  for (const std::optional<std::string>& text : {e.short_, e.standard}) {
    ASSERT_TRUE(text.has_value());
    const auto filled = render_explanation(*text, context);
    ASSERT_TRUE(filled.has_value()) << *text;
    for (const char* left : {"{in:", "{out:", "{val:", "{unit:"})
      EXPECT_EQ(filled->find(left), std::string::npos) << *filled;
  }
}

}  // namespace tarnek::capability_test
