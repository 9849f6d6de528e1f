#pragma once
// A number's text for people, as the engine's messages and the figures write
// it: a fixed count of significant digits.
#include <string>

namespace tarnek {

// x with `digits` significant digits (1 to 65536), trailing zeros dropped,
// plain for decimal exponents from -4 to digits-1 and scientific otherwise
// (1.23457e+06, 1e-05); "nan", "inf", "-inf", "0" and "-0" as such.
std::string format_significant(double x, unsigned digits);

}  // namespace tarnek
