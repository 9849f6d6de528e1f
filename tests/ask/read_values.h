#pragma once
// What tests compare a reading with: an edge list typed as text as the
// engine reads it, and relations written as a list.
#include <cstdint>
#include <string>
#include <vector>

#include "ask/written_values.h"
#include "engine/edge_text.h"
#include "json/json.h"

namespace tarnek::test_support {

// [[from, to, weight?], ...] of "A-B 4, B-C 1"; null when the text is not
// read whole.
inline JsonValue edges_of(const std::string& text) {
  JsonArray edges;
  std::uint64_t unread = 0;
  const auto refused = read_edge_text(
      "edges", text,
      [&](const EdgeGroups& e) {
        JsonArray edge = {JsonValue::string(std::string(e.from)), JsonValue::string(std::string(e.to))};
        if (e.weight) edge.push_back(JsonValue::number(number_value(JsonValue::number_text(std::string(*e.weight)))));
        edges.push_back(JsonValue::array(std::move(edge)));
        return true;
      },
      unread);
  return !refused && unread == 0 ? JsonValue::array(std::move(edges)) : JsonValue();
}

// "<=, >=" as its relations.
inline std::vector<std::string> relation_list(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == ';') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace tarnek::test_support
