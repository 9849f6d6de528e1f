#pragma once
// UTF-8 code points: the one encoder and decoder every library uses.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnek {

// Appends the UTF-8 form of a code point (U+0000..U+10FFFF, no surrogates).
void append_utf8(std::string& out, char32_t cp);

// The code point that starts at `pos`, advancing `pos` past it. A malformed
// sequence yields U+FFFD and advances one byte, so every byte is visited.
char32_t next_code_point(std::string_view text, std::size_t& pos);

// The length of the well-formed sequence that starts at `pos` (no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0.
std::size_t utf8_sequence_length(std::string_view text, std::size_t pos);

// Every byte belongs to a well-formed sequence.
bool is_utf8(std::string_view text);

}  // namespace tarnek
