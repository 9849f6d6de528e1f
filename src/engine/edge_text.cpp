#include "engine/edge_text.h"

#include <string>

#include "engine/chars.h"
#include "runtime/text.h"

namespace tarnek {

EdgeTextResult read_edge_text(std::string_view symbol, std::string_view text) {
  const std::string_view trimmed = trim_white(text);
  if (trimmed.empty()) return EdgeItems{};
  return CoerceRefusal{std::string(symbol) + ": cannot read the edge " + str_repr(trimmed) +
                       "; write 'A-B 4' or 'A B 4'"};
}

}  // namespace tarnek
