#pragma once
// Text helpers of every library that reads numbers from text or quotes a
// value in a message: the engine's readers, the question reader, the figures
// and the desktop. Code points, their Unicode properties and case mappings
// are the runtime's (runtime/codepoints.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek {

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

// Whether the text is a number written in digits (optional sign, digits
// with an optional point, optional exponent) whose magnitude lies beyond
// the largest float, such as 1e400; the words inf and nan are not.
bool beyond_float_range(std::string_view text);
// The same for a number other than 0 nearer to zero than the smallest
// float, such as 1e-400, which reads as 0.
bool below_float_range(std::string_view text);

// A single number's text with the commas that group its whole part by
// thousands taken out ("12,500.75" is 12500.75, "-1,234,567" is -1234567):
// a first group of one to three digits after an optional sign, then groups
// of exactly three, each after a comma. Nothing when a comma stands
// anywhere else ("1,5", "1234,567", "1.234,567"); the text itself when it
// has none.
std::optional<std::string> without_thousands_commas(std::string_view text);

// No number needs a longer text: the largest double's 309 digits with their
// grouping commas, or a double's 17 digits after 323 zeros, fit with room
// to spare. A longer text is refused as a number before it is read.
inline constexpr std::size_t kLongestNumberText = 1000;

// A value typed by the user, as a message shows it: the text itself up to
// kMessageChars characters, else its first kMessageChars characters and
// "…", so that a message never grows with the request.
inline constexpr std::size_t kMessageChars = 32;
std::string cut_for_message(std::string_view text);

// A name of the request (an input's, a target's, a capability key) as a
// message quotes it: cut as a value is, in quotes, its control characters
// and backslashes escaped as a str's repr escapes them, as values are.
std::string quoted_for_message(std::string_view text);
// The same without quotes where nothing needs escaping ("lam"); quoted
// where something does, so that no control character of a request reaches
// a message raw.
std::string name_for_message(std::string_view text);

// The text with every underscore made a blank ("unit_cost" -> "unit cost"),
// as names read in messages.
std::string blanks_for_underscores(std::string text);

}  // namespace tarnek
