#pragma once
// Text of values: Python's str() and repr(), and the number texts the engine,
// the units and the figures reuse.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// str(x): a str unchanged, a Fraction as "n" or "n/d", everything else repr.
std::string value_str(const PyValue& v);
// repr(x); never fails (an int past the digit limit shows "<int of N bits>").
std::string value_repr(const PyValue& v);
std::vector<std::string> repr_all(std::span<const PyValue> values);

std::string int_repr(std::int64_t n);
// The shortest round-trip decimal digits of a finite double, the first
// before the point: |x| = d.ddd × 10^exponent (0 is "0" with exponent 0).
struct ShortestDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};
ShortestDecimal shortest_decimal(double x);
// Shortest round-trip digits; fixed notation for decimal exponents -4..15
// (always with a fractional part: 1000000000000000.0), else scientific with a
// signed two-digit-or-more exponent (1e+16, 1e-05); "nan", "inf", "-inf", "-0.0".
std::string float_repr(double x);
// One part of a complex: float_repr without a final ".0" (2, -0, 1.5).
std::string complex_part_repr(double x);
std::string complex_repr(double re, double im);
// A quoted str literal: apostrophes unless the text holds ' and no ", with
// \t \n \r \\, the quote, and \xNN for other control characters and 127.
std::string str_repr(std::string_view text);
// The text without Unicode White_Space characters at either end.
std::string_view strip_white_space(std::string_view text);

}  // namespace tarnek
