/*
 * Finds the one symbol of a relation that a text means, trying the exact name, "kind/role", the
 * kind, the pack's labels and last the description. An exact name returns at once, and the later
 * steps need a single match. A text with a slash or a known label is settled in its own step and
 * never reaches those after it.
 */
#include "engine/quantity.h"

#include "text/chars.h"

namespace tarnek {

namespace {

// The name of the only symbol that passes `keep`.
template <typename Keep>
std::optional<std::string> unique_symbol(const std::vector<RelationSymbol>& symbols, Keep keep) {
  const RelationSymbol* found = nullptr;
  for (const RelationSymbol& s : symbols) {
    if (!keep(s)) continue;
    // A second match gives nothing, so an ambiguous text ends like an unknown one.
    if (found != nullptr) return std::nullopt;
    found = &s;
  }
  if (found == nullptr) return std::nullopt;
  return found->name;
}

std::string replace_all(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

}  // namespace

std::optional<std::string> resolve_quantity(const std::vector<RelationSymbol>& symbols, const Model& model,
                                            std::string_view text) {
  for (const RelationSymbol& s : symbols)
    if (s.name == text) return s.name;

  if (const auto slash = text.find('/'); slash != std::string_view::npos) {
    const std::string_view kind = text.substr(0, slash);
    const std::string_view role = slash + 1 < text.size() ? text.substr(slash + 1) : std::string_view("plain");
    return unique_symbol(symbols, [&](const RelationSymbol& s) { return s.kind == kind && s.role == role; });
  }

  // "Flow_Rate " becomes "flow rate" for labels and descriptions, and "flow_rate" for kinds.
  const std::string blank_form = replace_all(to_lower_full(strip_white_space(text)), '_', ' ');
  const std::string kind_form = replace_all(blank_form, ' ', '_');
  if (auto by_kind = unique_symbol(symbols, [&](const RelationSymbol& s) { return s.kind == kind_form; }))
    return by_kind;

  if (const auto label = model.pack.labels.find(blank_form); label != model.pack.labels.end()) {
    const auto& [kind, role] = label->second;
    bool any_with_both = false;
    for (const RelationSymbol& s : symbols)
      if (s.kind == kind && s.role == role) any_with_both = true;
    // The label's role is dropped only if no symbol has both its kind and role.
    if (any_with_both)
      return unique_symbol(symbols, [&](const RelationSymbol& s) { return s.kind == kind && s.role == role; });
    return unique_symbol(symbols, [&](const RelationSymbol& s) { return s.kind == kind; });
  }

  return unique_symbol(symbols, [&](const RelationSymbol& s) { return to_lower_full(s.desc) == blank_form; });
}

}  // namespace tarnek
