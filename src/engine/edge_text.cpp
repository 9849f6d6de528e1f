#include "engine/edge_text.h"

#include <string>

#include "engine/chars.h"
#include "runtime/regex.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// "A-B 4" (a hyphen or an en dash between the names) or "A B 4"; the weight
// needs a blank before it and may carry a minus sign U+2212.
constexpr std::string_view kSeparator = R"([;,]\s*)";
constexpr std::string_view kDashEdge =
    "\\s*([^\\s\\-\u2013]+)\\s*[-\u2013]\\s*([^\\s\\-\u2013]+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";
constexpr std::string_view kSpaceEdge = "\\s*(\\S+)\\s+(\\S+)(?:\\s+([-+\u2212]?[\\d.]+(?:[eE][-+]?\\d+)?))?\\s*";

PyOr<EdgeTextResult> read_items(std::string_view symbol, std::string_view text) {
  PY_TRY(separator, re_compile(kSeparator));
  PY_TRY(dash, re_compile(kDashEdge));
  PY_TRY(space, re_compile(kSpaceEdge));
  PY_TRY(pieces, split_by_pattern(separator, PyValue(strip_white_space(text)), 0));
  if (!pieces.is_list()) return EdgeTextResult{CoerceMismatch{}};
  EdgeItems items;
  for (const PyValue& piece : pieces.items()) {
    if (!piece.is_str()) return EdgeTextResult{CoerceMismatch{}};
    const std::string_view trimmed = strip_white_space(piece.str());
    if (trimmed.empty()) continue;
    PY_TRY(match, re_match(dash, "fullmatch", piece));
    if (match.is_none()) {
      PY_TRY(by_space, re_match(space, "fullmatch", piece));
      match = std::move(by_space);
    }
    if (match.is_none())
      return EdgeTextResult{CoerceRefusal{std::string(symbol) + ": cannot read the edge " + str_repr(trimmed) +
                                          "; write 'A-B 4' or 'A B 4'"}};
    std::vector<RequestValue> item;
    for (std::int64_t g = 1; g <= 3; ++g) {
      PY_TRY(group, match_group(match, PyValue(g)));
      if (group.is_none()) continue;
      if (!group.is_str()) return EdgeTextResult{CoerceMismatch{}};
      item.emplace_back(std::string(group.str()));
    }
    items.push_back(std::move(item));
  }
  return EdgeTextResult{std::move(items)};
}

}  // namespace

EdgeTextResult read_edge_text(std::string_view symbol, std::string_view text) {
  auto read = read_items(symbol, text);
  if (!read) return CoerceMismatch{};
  return std::move(*read);
}

}  // namespace tarnek
