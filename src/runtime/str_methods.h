#pragma once
// The methods of a str receiver. call_method hands every str receiver here:
// "translate" to str_translate, every other name to str_method.
//
// Positions, lengths and widths count code points, never bytes. The
// vocabulary is Python's, with these deliberate differences: title() cuts
// words only at spaces, capitalize() uses upper case, isdigit() is ASCII only,
// isupper()/islower() look at alphabetic characters, splitlines() breaks only
// at "\n" (dropping a "\r" before it), split('') splits into characters with
// an empty text at each end, and replace() ignores a count.
#include <cstddef>
#include <span>
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

// text.name(*args); Unsupported "str.{name}" for a name a str does not have.
PyResult str_method(std::string_view text, std::string_view name, std::span<const PyValue> args);
// text.translate(table): table must be a dict from code points to None, a
// code point or a str.
PyResult str_translate(std::string_view text, const PyValue& table);
// The text of the str argument at `index`: Type "missing argument" when it is
// not given, Type "a str is required" when it is not a str.
PyOr<std::string_view> str_arg(std::span<const PyValue> args, std::size_t index);

}  // namespace tarnek
