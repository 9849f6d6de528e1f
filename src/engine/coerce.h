#pragma once
// Input coercion: every input that is not a plain number is read here by its
// declared type into an InputValue, or refused with a message naming it.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input_value.h"
#include "engine/pack.h"
#include "engine/request.h"
#include "engine/typed_wholes.h"
#include "text/chars.h"

namespace tarnek {

// The value has no form the type can read at all (a number where a list is
// wanted); the engine words the message.
struct CoerceMismatch {};
// A refusal; the message begins with the input's symbol and ": " and has no
// final full stop. For a whole number past the 64-bit range whose input has
// no bound of its own, `nearest` is the nearest whole number the engine
// holds and `typed` the number as the message quotes it: a procedure that
// refuses the nearest one names the bound that holds for it.
struct CoerceRefusal {
  std::string message;
  std::optional<std::int64_t> nearest = std::nullopt;
  std::string typed = {};
};
using CoerceResult = std::variant<InputValue, CoerceRefusal, CoerceMismatch>;

// The whole numbers past 2^53 that the value types are noted in `wholes`,
// the request's reading.
CoerceResult coerce_input(const ProcInput& input, const RequestValue& value, WholeNumbersRead& wholes);

// A JSON array's elements (as request values); nothing for any other value:
// an object is no list, and a text is one value, never its characters.
std::optional<std::vector<RequestValue>> input_to_list(const RequestValue& value);

// What a refusal says of a number written past the largest float, or
// nearer to zero than the smallest but not 0, after the number; and the
// phrase that fits a number text, nothing for one within the range.
inline constexpr std::string_view kBeyondRange = "lies beyond the range of floating-point numbers (about ±1.8e308)";
inline constexpr std::string_view kBelowRange =
    "lies beyond the range of floating-point numbers (none but 0 is nearer to zero than about ±4.9e-324)";
std::optional<std::string_view> outside_range_phrase(std::string_view text);

// What a refusal says of a number text longer than kLongestNumberText.
inline constexpr std::string_view kTooLongForANumber = "is too long for a number (more than 1000 characters)";
static_assert(kLongestNumberText == 1000);

// One number of a list, an edge weight, or a non-integer candidate, noted in
// `wholes` past 2^53.
std::expected<double, std::string> input_number(const RequestValue& value, std::string_view symbol,
                                                WholeNumbersRead& wholes);

// A value as the request typed it, for a message to quote: a text without
// its outer white space, a JSON number in its own digits, cut as a message
// cuts any value.
std::string typed_for_message(const RequestValue& value);

// request_value_text, except that a text is taken without quotes.
std::string input_plain_text(const RequestValue& value);

bool looks_like_integer(std::string_view text);

// The entries of a list text: one outer pair of brackets dropped, split at
// commas, semicolons and white space, empty pieces dropped.
std::vector<std::string> split_vector_text(std::string_view text);

}  // namespace tarnek
