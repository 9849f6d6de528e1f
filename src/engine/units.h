#pragma once
// Units of measure: a unit text parsed into eight exact dimension exponents,
// a factor to SI and an offset (for the Celsius scale).
#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace tarnek {

// An exact exponent: reduced, denominator positive, 0 is 0/1.
struct Rational {
  std::int64_t num = 0;
  std::int64_t den = 1;
  friend bool operator==(const Rational&, const Rational&) = default;
};

// Dimension places: mass, length, time, current, temperature, amount,
// luminous intensity, angle (base units kg, m, s, A, K, mol, cd, rad).
inline constexpr int kDimensionCount = 8;
using Dimensions = std::array<Rational, kDimensionCount>;

struct Unit {
  Dimensions dims{};
  double factor = 1.0;  // SI value = v * factor + offset
  double offset = 0.0;
};

// A unit text to its Unit, or the error message.
std::expected<Unit, std::string> parse_unit(std::string_view text);

// An integer, p/q or a decimal as an exact rational; nothing when it does
// not read or leaves the 64-bit range.
std::optional<Rational> parse_exponent(std::string_view text);

}  // namespace tarnek
