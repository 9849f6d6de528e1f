/*
 * Pins down how a unit string becomes a vector of exact rational exponents, a factor to base units
 * and an offset, and which message a refused string returns. Accepted strings go through a table
 * compared field by field, and refused ones through a table of full message texts. The exponent
 * reader is also tested by itself, since it takes forms that the unit grammar around it refuses.
 * The tests share no state, so their order does not matter.
 */
#include "engine/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarnek {
namespace {

// Dimension vector written as integers in the order kg m s A K mol cd rad.
Dimensions dims(std::array<std::int64_t, kDimensionCount> d) {
  Dimensions out{};
  // Whole exponents get denominator 1, so "m/s^2" is expected as 1/1 at index 1 and -2/1 at index
  // 2. Fractional exponents cannot be written this way and have their own test.
  for (int i = 0; i < kDimensionCount; ++i) out[i] = Rational{d[i], 1};
  return out;
}

struct UnitCase {
  const char* text;
  std::array<std::int64_t, kDimensionCount> dims;
  // Size of one unit in base units. Mass counts in kg, so "Mg" is 1000 and "mg" is 1e-6.
  double factor;
  // Shift of the zero point in kelvin: 273.15 for the two Celsius spellings, 0 in the other rows.
  double offset;
};

// Repeated division runs from left to right: "J/kg/K" takes kg and K both from J, which cancels
// the mass and leaves K at -1. The angle is a dimension of its own, so "rpm" keeps rad 1 beside s
// -1, with factor 2 pi / 60 = 0.10472.
TEST(ParseUnit, ReadsDimensionsFactorAndOffset) {
  const UnitCase cases[] = {
      {"m/s^2", {0, 1, -2, 0, 0, 0, 0, 0}, 1, 0},
      {"km/h", {0, 1, -1, 0, 0, 0, 0, 0}, 1000.0 / 3600.0, 0},
      {"J/kg/K", {0, 2, -2, 0, -1, 0, 0, 0}, 1, 0},
      {"kg*m**2/s**2", {1, 2, -2, 0, 0, 0, 0, 0}, 1, 0},
      {"kg\u00B7m\u00B2/s\u00B2", {1, 2, -2, 0, 0, 0, 0, 0}, 1, 0},
      {"kg\u22C5m^2/s^2", {1, 2, -2, 0, 0, 0, 0, 0}, 1, 0},
      {"(m/s)^2", {0, 2, -2, 0, 0, 0, 0, 0}, 1, 0},
      {"m\u00B3", {0, 3, 0, 0, 0, 0, 0, 0}, 1, 0},
      {"s^\u22121", {0, 0, -1, 0, 0, 0, 0, 0}, 1, 0},
      {"1/s", {0, 0, -1, 0, 0, 0, 0, 0}, 1, 0},
      {"%", {0, 0, 0, 0, 0, 0, 0, 0}, 0.01, 0},
      {"\u00B0C", {0, 0, 0, 0, 1, 0, 0, 0}, 1, 273.15},
      {"degC", {0, 0, 0, 0, 1, 0, 0, 0}, 1, 273.15},
      {"\u00B0", {0, 0, 0, 0, 0, 0, 0, 1}, 0.017453292519943295, 0},
      {"deg", {0, 0, 0, 0, 0, 0, 0, 1}, 0.017453292519943295, 0},
      {"rev", {0, 0, 0, 0, 0, 0, 0, 1}, 6.283185307179586, 0},
      {"rpm", {0, 0, -1, 0, 0, 0, 0, 1}, 0.10471975511965977, 0},
      {"kcal", {1, 2, -2, 0, 0, 0, 0, 0}, 4184, 0},
      {"Cal", {1, 2, -2, 0, 0, 0, 0, 0}, 4184, 0},
      {"k\u03A9", {1, 2, -3, -2, 0, 0, 0, 0}, 1000, 0},
      {"kohm", {1, 2, -3, -2, 0, 0, 0, 0}, 1000, 0},
      {"MPa", {1, -1, -2, 0, 0, 0, 0, 0}, 1e6, 0},
      {"Mg", {1, 0, 0, 0, 0, 0, 0, 0}, 1000, 0},
      {"mg", {1, 0, 0, 0, 0, 0, 0, 0}, 1e-6, 0},
      {"kWh", {1, 2, -2, 0, 0, 0, 0, 0}, 3.6e6, 0},
      {"mL", {0, 3, 0, 0, 0, 0, 0, 0}, 1e-6, 0},
      {"\u00B5s", {0, 0, 1, 0, 0, 0, 0, 0}, 1e-6, 0},
      {"\u03BCs", {0, 0, 1, 0, 0, 0, 0, 0}, 1e-6, 0},
      {"us", {0, 0, 1, 0, 0, 0, 0, 0}, 1e-6, 0},
      {"min", {0, 0, 1, 0, 0, 0, 0, 0}, 60, 0},
      {"mph", {0, 1, -1, 0, 0, 0, 0, 0}, 0.44704, 0},
      {"mmHg", {1, -1, -2, 0, 0, 0, 0, 0}, 133.322387415, 0},
      {"Pa", {1, -1, -2, 0, 0, 0, 0, 0}, 1, 0},
      {"eV", {1, 2, -2, 0, 0, 0, 0, 0}, 1.602176634e-19, 0},
      {"  N * m  ", {1, 2, -2, 0, 0, 0, 0, 0}, 1, 0},
      {"ft^2", {0, 2, 0, 0, 0, 0, 0, 0}, 0.3048 * 0.3048, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto unit = parse_unit(c.text);
    ASSERT_TRUE(unit.has_value()) << unit.error();
    EXPECT_EQ(unit->dims, dims(c.dims));
    // The factor may differ by a few units in the last place, because products and quotients of
    // prefixes round; the offset is compared exactly.
    EXPECT_DOUBLE_EQ(unit->factor, c.factor);
    EXPECT_EQ(unit->offset, c.offset);
  }
}

// "m^(2/4)" has to equal 1/2, so exponents are compared in value and not as written.
TEST(ParseUnit, FractionalExponentsAreExact) {
  for (const char* text : {"m^(1/2)", "m^0.5", "m^( 1 / 2 )", "m^(2/4)"}) {
    SCOPED_TRACE(text);
    const auto unit = parse_unit(text);
    ASSERT_TRUE(unit.has_value()) << unit.error();
    EXPECT_EQ(unit->dims[1], (Rational{1, 2}));
    EXPECT_EQ(unit->dims[0], (Rational{0, 1}));
  }
  // The sign may stand inside the parentheses: -3/6 becomes -1/2 at index 2, the second.
  const auto neg = parse_unit("s^(-3/6)");
  ASSERT_TRUE(neg.has_value());
  EXPECT_EQ(neg->dims[2], (Rational{-1, 2}));
}

TEST(ParseUnit, SpellingsOfOneQuantityAgree) {
  const char* groups[][3] = {
      {"(m/s)^2", "m^2/s^2", "m\u00B2/s\u00B2"},
      {"\u03A9", "ohm", "V/A"},
      {"S", "mho", "A/V"},
      {"Nm", "J", "N*m"},
  };
  for (const auto& group : groups) {
    const auto first = parse_unit(group[0]);
    ASSERT_TRUE(first.has_value());
    // The loop takes in the first spelling again, which merely compares it with itself.
    for (const char* other : group) {
      SCOPED_TRACE(other);
      const auto unit = parse_unit(other);
      ASSERT_TRUE(unit.has_value()) << unit.error();
      EXPECT_EQ(unit->dims, first->dims);
      EXPECT_DOUBLE_EQ(unit->factor, first->factor);
    }
  }
}

// "not a unit" quotes the whole text, while "unknown unit" names just the part that failed:
// "m/furlong" reports "furlong". Prefixes are tied to particular units, so "kcal" is read but
// "kCal" and "kkg" are not. A 1 may stand as a numerator, as in "1/s", but numbers do not scale a
// unit.
TEST(ParseUnit, RefusesWithItsMessages) {
  // The length limit lies between these two: 61 characters are refused as oversized, while 60 get
  // as far as the name lookup and fail there.
  const std::string sixty_one(61, 'a');
  const std::string sixty(60, 'a');
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "empty or oversized unit"},
      {"   ", "empty or oversized unit"},
      {sixty_one, "empty or oversized unit"},
      {sixty, "unknown unit: " + sixty},
      {"N m", "not a unit: N m"},
      {"1s", "not a unit: 1s"},
      {"10", "not a unit: 10"},
      {"1.5", "not a unit: 1.5"},
      {"m^(0.5)", "not a unit: m^(0.5)"},
      {"m^(1/0)", "not a unit: m^(1/0)"},
      {"m^2^3", "not a unit: m^2^3"},
      {"m)", "not a unit: m)"},
      {"*m", "not a unit: *m"},
      {"m/", "not a unit: m/"},
      {"m^", "not a unit: m^"},
      {"m^x", "not a unit: m^x"},
      {"m^+2", "not a unit: m^+2"},
      {"m-s", "not a unit: m-s"},
      {"caf\u00E9", "not a unit: caf\u00E9"},
      {"(m", "unbalanced parenthesis"},
      {"(m/s", "unbalanced parenthesis"},
      {"\u00B0C/s", "an offset unit cannot be combined with another unit"},
      {"m*degC", "an offset unit cannot be combined with another unit"},
      {"\u00B0C^2", "an offset unit cannot be raised to a power"},
      {"(degC)^2", "an offset unit cannot be raised to a power"},
      {"\u00B0F", "unknown unit: \u00B0F"},
      {"dm", "unknown unit: dm"},
      {"hPa", "unknown unit: hPa"},
      {"THz", "unknown unit: THz"},
      {"kCal", "unknown unit: kCal"},
      {"kkg", "unknown unit: kkg"},
      {"kNm", "unknown unit: kNm"},
      {"m/furlong", "unknown unit: furlong"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto unit = parse_unit(c.text);
    ASSERT_FALSE(unit.has_value());
    EXPECT_EQ(unit.error(), c.message);
  }
}

// The inner exponent, just under 1e18, still fits a signed 64-bit integer; multiplied by the outer
// one it would be near 1e30. The overflow has to end in a refusal that quotes the input.
TEST(ParseUnit, AbsurdExponentsAreRefusedNotOverflowed) {
  const auto unit = parse_unit("(m^999999999999999999)^999999999999");
  ASSERT_FALSE(unit.has_value());
  EXPECT_EQ(unit.error(), "not a unit: (m^999999999999999999)^999999999999");
}

// Signs end up in the numerator, so " 2 / -4 " gives -1/2. "+3" is read here although "m^+2" is
// refused as a unit. Two rows probe the 64-bit range: 19 decimals would need the denominator
// 10^19, and -2^63 / -1 is one more than the largest value.
TEST(ParseExponent, ReadsIntegersRatiosAndDecimals) {
  const struct {
    const char* text;
    std::optional<Rational> value;
  } cases[] = {
      {"2", Rational{2, 1}},
      {"-1", Rational{-1, 1}},
      {"+3", Rational{3, 1}},
      {"1/2", Rational{1, 2}},
      {" 2 / -4 ", Rational{-1, 2}},
      {"0.5", Rational{1, 2}},
      {".25", Rational{1, 4}},
      {"-0.5", Rational{-1, 2}},
      {"1.", Rational{1, 1}},
      {"0", Rational{0, 1}},
      {"6/-3", Rational{-2, 1}},
      {"1/0", std::nullopt},
      {"1.5.2", std::nullopt},
      {"2e3", std::nullopt},
      {"x", std::nullopt},
      {"+", std::nullopt},
      {".", std::nullopt},
      {"", std::nullopt},
      {"0.1234567890123456789", std::nullopt},
      {"-9223372036854775808/-1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Comparing whole optionals checks refusals and values alike: an empty result equals nothing
    // but std::nullopt.
    EXPECT_EQ(parse_exponent(c.text), c.value);
  }
}

}  // namespace
}  // namespace tarnek
