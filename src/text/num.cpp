#include "text/num.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tarnek {

std::string format_significant(double x, unsigned digits) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (digits < 1) digits = 1;
  if (digits > 65536) digits = 65536;
  // %g rounds the exact binary value half to even, switches to scientific
  // notation exactly when the exponent is below -4 or at least the digit
  // count, drops trailing zeros and writes at least two exponent digits.
  const int precision = static_cast<int>(digits);
  char small[64];
  const int n = std::snprintf(small, sizeof small, "%.*g", precision, x);
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) return std::string(small, n);
  std::vector<char> big(static_cast<std::size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), "%.*g", precision, x);
  return std::string(big.data(), static_cast<std::size_t>(n));
}

}  // namespace tarnek
