#pragma once
// Explanation templates: texts with {in:X}, {out:X}, {val:X} and {unit:X}
// placeholders filled from a request's inputs and an answer's outputs.
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"

namespace tarnek {

// `context` holds "inputs" and "outputs": objects from name to an entry
// {"value", optional "unit"}. Nothing when any placeholder cannot be filled.
std::optional<std::string> render_explanation(std::string_view tmpl, const JsonValue& context);

// The display text of one value; nothing for null and anything holding null.
std::optional<std::string> value_text(const JsonValue& value);

}  // namespace tarnek
