/*
 * Takes the shortest round-trip digits and the exponent apart, then rebuilds the number without an
 * exponent, for double and float alike.
 */
#include "desktop/number_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace tarnek {

namespace {

// The shortest digits come in scientific form; they are then written out
// with the point where the exponent puts it.
template <typename T>
std::string positional(T x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
  if (error != std::errc()) return {};
  const std::string_view text(buffer, end);
  const std::size_t e = text.find('e');
  std::string out = text[0] == '-' ? "-" : "";
  std::string digits;
  for (char c : text.substr(0, e))
    if (c >= '0' && c <= '9') digits += c;
  int exponent = 0;
  // from_chars accepts a minus but not a plus, so a plus is stepped over.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // 0.00125 has digits 125 and exponent -3, hence two zeros after the point.
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto point = static_cast<std::size_t>(exponent) + 1;
  // 250 has digits 25 and point 3, so one zero is added.
  if (point >= digits.size()) return out + digits + std::string(point - digits.size(), '0');
  // 123.456 has exponent 2, so the point follows three digits.
  return out + digits.substr(0, point) + "." + digits.substr(point);
}

}  // namespace

std::string positional_text(double x) { return positional(x); }
std::string positional_text(float x) { return positional(x); }

}  // namespace tarnek
