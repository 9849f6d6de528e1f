#pragma once
// The documents and images compiled into the program from data/.
#include <optional>
#include <string_view>

namespace tarnek {

// The bytes of the embedded file with this name (e.g. "catalogue.json"),
// or nothing when the build carries no such file.
std::optional<std::string_view> embedded_file(std::string_view name);

}  // namespace tarnek
