#pragma once
// Code points of UTF-8 text: the runtime counts characters, never bytes, in
// lengths, indexes and slices of a str.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/utf8.h"

namespace tarnek {

// Byte length of the character that starts with byte `lead` (1 for a stray
// continuation byte, so malformed text still advances).
inline std::size_t code_point_width(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Whether byte b continues a character rather than starting one.
inline bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The byte offset at which character k starts, every byte that is not a
// continuation byte starting one; the text's size past its last character.
std::size_t byte_offset(std::string_view text, std::size_t k);

// The number of characters of the text.
std::size_t code_point_count(std::string_view text);
// The characters of the text as views of one character each.
std::vector<std::string_view> split_code_points(std::string_view text);
// The code point of a one-character text (as split_code_points gives it).
char32_t decode_code_point(std::string_view ch);

// Unicode properties of one code point.
bool is_white_space(char32_t c);  // White_Space
bool is_alphabetic(char32_t c);   // Alphabetic
bool is_uppercase(char32_t c);    // Uppercase
bool is_lowercase(char32_t c);    // Lowercase
bool is_numeric(char32_t c);      // general categories Nd, Nl and No
// A currency sign of any currency (Sc: "$", "€", "₹", "¥").
bool is_currency_symbol(char32_t c);
// The value of a decimal digit of any script (Nd: "٣", "３"), or -1.
int decimal_digit_value(char32_t c);
// A character that is not shown (Default_Ignorable_Code_Point: a zero-width
// space or joiner, a direction mark, a soft hyphen).
bool is_invisible(char32_t c);
// The exact value of a vulgar fraction ("½", "⅔") as numerator and
// denominator; none for any other character.
std::optional<std::pair<int, int>> vulgar_fraction_value(char32_t c);

// Full case mappings in the root locale (ß -> SS, final sigma in context).
// Malformed text is returned unchanged.
std::string to_upper_full(std::string_view text);
std::string to_lower_full(std::string_view text);

}  // namespace tarnek
