#pragma once
// Code points of UTF-8 text: the runtime counts characters, never bytes, in
// lengths, indexes and slices of a str.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek {

// Byte length of the character that starts with byte `lead` (1 for a stray
// continuation byte, so malformed text still advances).
inline std::size_t code_point_width(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The number of characters of the text.
std::size_t code_point_count(std::string_view text);
// The characters of the text as views of one character each.
std::vector<std::string_view> split_code_points(std::string_view text);
// The code point of a one-character text (as split_code_points gives it).
char32_t decode_code_point(std::string_view ch);
// Appends the UTF-8 form of a code point (U+0000..U+10FFFF, no surrogates).
void append_code_point(std::string& out, char32_t cp);

}  // namespace tarnek
