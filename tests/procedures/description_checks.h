#pragma once
// What the description and work-limit suites share: the worked example's
// inputs as a page types them, and explanations that fill with nothing left
// over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/explain.h"
#include "engine/pack.h"
#include "json/json.h"
#include "model/description.h"
#include "model/model_static.h"

namespace tarnek::capability_test {

// The inputs object of the description's worked example in the pack's
// input order, values as a page types them.
inline std::string example_inputs(const Procedure& proc, const CapData& cap) {
  JsonValue inputs = JsonValue::object({});
  for (const ProcInput& in : proc.inputs) {
    auto it = cap.example.find(in.symbol);
    if (it != cap.example.end()) inputs.as_object().push_back({in.symbol, JsonValue::string(it->second.first)});
  }
  return write_json(inputs);
}

// An explanation template fills from the context with no placeholder left
// behind, and with no brace at all unless an output is a dict, whose text
// shows braces of its own.
inline void expect_explanation_fills(const std::string& text, const JsonValue& context) {
  const auto filled = render_explanation(text, context);
  ASSERT_TRUE(filled.has_value()) << text;
  for (const char* left : {"{in:", "{out:", "{val:", "{unit:"})
    EXPECT_EQ(filled->find(left), std::string::npos) << *filled;
  bool dict_output = false;
  for (const auto& [name, entry] : context.find("outputs")->as_object())
    dict_output = dict_output || entry.find("value")->is_object();
  if (!dict_output) {
    EXPECT_EQ(filled->find('{'), std::string::npos) << *filled;
  }
}

// Both explanations exist and fill from the context.
inline void expect_explanations_fill(const Explain& e, const JsonValue& context) {
  for (const std::optional<std::string>& text : {e.short_, e.standard}) {
    ASSERT_TRUE(text.has_value());
    expect_explanation_fills(*text, context);
  }
}

// The symbols a template's {in:X} and {val:X} placeholders name.
inline std::vector<std::string> named_inputs(std::string_view text) {
  std::vector<std::string> named;
  for (std::string_view open : {"{in:", "{val:"})
    for (std::size_t at = text.find(open); at != std::string_view::npos; at = text.find(open, at + 1)) {
      const std::size_t from = at + open.size(), close = text.find('}', from);
      if (close != std::string_view::npos) named.emplace_back(text.substr(from, close - from));
    }
  return named;
}

}  // namespace tarnek::capability_test
