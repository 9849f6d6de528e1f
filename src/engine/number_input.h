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

// A number with its unit text; the default unit when the text carries none;
// nothing when no number can be read.
std::optional<std::pair<double, std::string>> read_number_input(const RequestValue& value,
                                                                std::string_view default_unit);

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

// Whether the value is a number written in digits past the largest float
// (1e400, "-2e308", a fraction with such a side): a number, only too large
// to hold; and the answer refusing it as the input `name`.
bool beyond_range(const RequestValue& value);
Answer beyond_range_answer(const RequestValue& value, std::string_view name);

}  // namespace tarnek
