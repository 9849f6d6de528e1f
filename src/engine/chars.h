#pragma once
// Character and number-text helpers shared by the engine's readers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnek {

// The next code point of UTF-8 text at `pos`, advancing `pos`. A malformed
// sequence yields U+FFFD and consumes one byte, so every byte is visited.
char32_t next_code_point(std::string_view text, std::size_t& pos);
void append_utf8(char32_t c, std::string& out);
std::size_t count_code_points(std::string_view text);

// The White_Space property.
bool is_white_space(char32_t c);
// The Alphabetic property; numeric covers general categories Nd, Nl and No.
bool is_alphabetic(char32_t c);
bool is_numeric(char32_t c);

// White space (as above) removed at both ends.
std::string_view trim_white(std::string_view text);
// Full Unicode lower case (root locale).
std::string to_lower_full(std::string_view text);

// A signed 64-bit integer: an optional "+" or "-" and ASCII digits only.
std::optional<std::int64_t> read_int64(std::string_view text);

// The whole text by the standard decimal float grammar: optional sign,
// digits with an optional point (digits on at least one side), optional
// exponent; or the words inf, infinity and nan in any case after the sign.
// The nearest float; magnitudes beyond the range give an infinity or zero.
std::optional<double> read_decimal_float(std::string_view text);

// A JSON number's text as a float, or nothing when it does not read or is
// not finite.
std::optional<double> finite_number_text(std::string_view text);

}  // namespace tarnek
