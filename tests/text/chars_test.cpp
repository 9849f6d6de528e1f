/*
 * Runs two number readers over tables of texts, where nullopt marks a text that must be refused.
 * The whole text has to be a number, so a space at either end is refused. They differ on overflow:
 * the float reader turns 1e400 into infinity, while the integer reader refuses one past INT64_MAX.
 */
#include "text/chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarnek {
namespace {

TEST(ReadDecimalFloat, GrammarAndRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12", 12.0},
      {"-0.5", -0.5},
      {"+.5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2.5e+1", 25.0},
      {"inf", inf},
      {"-Infinity", -inf},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0.0},
      {"0.0000e999", 0.0},
      {"4.9e-324", 5e-324},
      {"", std::nullopt},
      {"+", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.2.3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"--1", std::nullopt},
      {"infinit", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_decimal_float(c.text), c.value);
  }
  // nan compares unequal to itself and -0 compares equal to 0, so a table row could not check
  // either; they are tested by class and by sign.
  const auto nan = read_decimal_float("NaN");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
  EXPECT_TRUE(std::signbit(*read_decimal_float("-0")));
}

// The lowest value needs its own row because its magnitude, 9223372036854775808, does not fit as a
// positive int64.
TEST(ReadInt64, SignedDigitsOnly) {
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"12", 12},
      {"-3", -3},
      {"+7", 7},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"1.0", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_int64(c.text), c.value);
  }
}

}  // namespace
}  // namespace tarnek
