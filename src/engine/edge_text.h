#pragma once
// Reading an edge list typed as text ("A-B 4, B-C 1" or "A B; B C").
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/coerce.h"

namespace tarnek {

// The texts of one edge as the edge patterns capture them: the two names and
// the weight when one is written. Views valid for the call they are handed to.
struct EdgeGroups {
  std::string_view from;
  std::string_view to;
  std::optional<std::string_view> weight;
};

// Hands each edge of the text to `take`, in order, while `take` returns
// true; the pieces after the one it declines are counted into `unread`, not
// read. The first piece that neither edge form reads ends the reading with
// its refusal; a text the patterns cannot read at all (broken UTF-8) is a
// mismatch.
std::optional<std::variant<CoerceRefusal, CoerceMismatch>> read_edge_text(
    std::string_view symbol, std::string_view text, const std::function<bool(const EdgeGroups&)>& take,
    std::uint64_t& unread);

// Compiles the edge patterns for the whole process, so that no request has
// to: the model's build calls it.
void compile_edge_patterns();

}  // namespace tarnek
