#pragma once
// Reading an edge list typed as text ("A-B 4, B-C 1" or "A B; B C").
#include <string_view>
#include <variant>
#include <vector>

#include "engine/coerce.h"
#include "engine/request.h"

namespace tarnek {

// Each edge item: two or three texts (from, to, and the weight when given).
using EdgeItems = std::vector<std::vector<RequestValue>>;
using EdgeTextResult = std::variant<EdgeItems, CoerceRefusal, CoerceMismatch>;

EdgeTextResult read_edge_text(std::string_view symbol, std::string_view text);

}  // namespace tarnek
