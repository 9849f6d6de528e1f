#pragma once
// The well-formedness check of formula trees, run before any layout: a tree
// that fails it is shown as plain text instead.
#include <optional>
#include <string>

#include "json/json.h"

namespace tarnek {

// Nothing when `value` is a well-formed formula tree, else the first fault met
// walking it depth first, arguments left to right.
std::optional<std::string> math_to_text(const JsonValue& value);

// The message of a space node without a finite size: "s: em".
std::string space_error();

}  // namespace tarnek
