#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Values written in questions over several tokens: a unit after a number,
// and a bracketed list or matrix; and the comparisons of such values.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/words.h"
#include "engine/units.h"
#include "json/json.h"

namespace tarnek {

struct UnitReading {
  std::string text;   // the unit's tokens as written, glued
  std::size_t count;  // tokens after the number it takes, 1 to 7
  Unit unit;
};

// The longest run of at most 7 tokens after token i that parses as a unit.
std::optional<UnitReading> read_unit_after(std::span<const Token> tokens, std::size_t i);

// A written list of numbers, at most three levels deep and 2000 elements per
// list: JSON, or the looser "[+3, .5, 2e1,]" and "[1, 1/3]"; "(1, 2)" reads
// as [1, 2].
std::optional<JsonValue> parse_value_text(std::string_view text);

// The fraction of two decimal texts ("1" and "3"), exact and rounded once;
// nothing when either does not read or the denominator is 0.
std::optional<double> fraction_value(std::string_view numerator, std::string_view denominator);

// A matrix of pairwise comparisons as its upper triangle row by row (a12,
// a13, ..., a23, ...): square, at least 2 x 2, ones on its diagonal and each
// entry below it the reciprocal of the one above it (to the rounding of a
// decimal written with two places); nothing for any other value.
std::optional<JsonValue> upper_triangle(const JsonValue& matrix);

// Numbers within a relative 1e-9, arrays element by element; nothing else is
// equal.
bool values_equal(const JsonValue& a, const JsonValue& b);

bool same_dimensions(const Unit& a, const Unit& b);
bool is_dimensionless(const Unit& u);
bool is_dimensionless(const Dimensions& d);

// |a - b| <= tol * max(|a|, |b|, 1e-300), both finite.
bool approx_equal(double a, double b, double tol = 1e-9);

// A JSON number's text as a float (NaN when it does not read).
double number_value(const JsonValue& number);

// A hole where a number was written: null, or a number that does not read
// as a finite one, at any depth.
bool has_hole(const JsonValue& value);

// Nesting depth: 0 for a non-array, else 1 plus the depth of its first
// element (an empty array counts 1).
std::size_t nesting_depth(const JsonValue& value);

}  // namespace tarnek
