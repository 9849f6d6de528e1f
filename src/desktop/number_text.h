#pragma once
// Numbers written positionally with the fewest digits that read back to the
// same value: 250, 123.456, 0.00125, 100000000000000000000; NaN, inf, -inf.
#include <string>

namespace tarnek {

std::string positional_text(double x);
std::string positional_text(float x);

}  // namespace tarnek
