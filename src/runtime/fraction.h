#pragma once
// Fraction(...) and its text reader, numerator and denominator.
// Arithmetic on Fractions is in ops.h, comparison and text with the others.
#include <string_view>

#include "runtime/bignum.h"
#include "runtime/value.h"

namespace tarnek {

// Fraction(x): a float exactly, a str by parse_fraction_text, an integer or a
// Fraction as the same number.
PyResult Fraction(const PyValue& x);
// Fraction(x, y) of integers or Fractions: x / y, exact; ZeroDivision for 0.
PyResult Fraction(const PyValue& x, const PyValue& y);
// The text form: "-3/4", " 1.25 ", "-.5e1" (no underscores, no infinities).
PyOr<mpq_class> parse_fraction_text(std::string_view text);
PyResult numerator(const PyValue& x);
PyResult denominator(const PyValue& x);

}  // namespace tarnek
