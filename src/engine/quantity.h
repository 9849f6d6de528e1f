#pragma once
// Engine-internal. Which quantity of a relation a user's text names: the
// symbol itself, a kind with a role ("velocity/initial"), a kind alone, a
// label of the pack or the quantity's description.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"

namespace tarnek {

// The one symbol the text names; nothing when it names none or several.
std::optional<std::string> resolve_quantity(const std::vector<RelationSymbol>& symbols, const Model& model,
                                            std::string_view text);

}  // namespace tarnek
