#pragma once
// Engine-internal. A number input with its unit: read from a request value
// ("3 m/s", "2.5e3kg", a JSON number) and converted to SI by the kind its
// input declares; and the refusal of a number written past the largest
// float. The procedure road and the formula road read their numbers here.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/answer.h"
#include "engine/pack.h"
#include "engine/request.h"

namespace tarnek {

// A number with its unit text (the default unit when the text carries
// none) and its digits as written (empty for a number not given as text);
// nothing when no number can be read.
struct NumberWithUnit {
  double number = 0.0;
  std::string unit;
  std::string digits;
};
std::optional<NumberWithUnit> read_number_input(const RequestValue& value, std::string_view default_unit);

// A number input of a kind, read with the kind's unit as the default and
// converted to SI (the unit's offset added unless the kind is a difference).
// `number` and `unit` are as read. A value that does not read, is not finite
// or has a unit of other dimensions gives the answer refusing it.
struct SiInput {
  double si = 0.0;
  double number = 0.0;
  std::string unit;
};
std::expected<SiInput, Answer> read_si_input(const RequestValue& value, const Kind& kind, const std::string& name);

// The phrase refusing a value written in digits past what a double holds
// (1e400, "-2e308", 1e-400, a fraction with such a side): a number, only
// too large or too near zero to hold; nothing for any other value. And the
// answer refusing the input `name` with a phrase.
std::optional<std::string_view> outside_range(const RequestValue& value);
Answer refusal_of_number(const RequestValue& value, std::string_view name, std::string_view phrase);

// Whether the value is a number's text longer than any number needs.
bool too_long_for_a_number(const RequestValue& value);

}  // namespace tarnek
