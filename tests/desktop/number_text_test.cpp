/*
 * Checks that positional_text writes a float or double with the shortest digits for its own type
 * and in positional form, without an exponent, and pins its texts for minus zero, NaN and both
 * infinities.
 */
#include "desktop/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarnek {
namespace {

TEST(NumberText, ShortestDigitsWrittenPositionally) {
  EXPECT_EQ(positional_text(0.0f), "0");
  EXPECT_EQ(positional_text(12.5f), "12.5");
  EXPECT_EQ(positional_text(0.1f), "0.1");
  EXPECT_EQ(positional_text(-3.0f), "-3");
  EXPECT_EQ(positional_text(1e20f), "100000000000000000000");
  EXPECT_EQ(positional_text(0.00125f), "0.00125");
  EXPECT_EQ(positional_text(-0.0f), "-0");
  EXPECT_EQ(positional_text(123456.7f), "123456.7");
  EXPECT_EQ(positional_text(1e-7f), "0.0000001");
  EXPECT_EQ(positional_text(250.0), "250");
  EXPECT_EQ(positional_text(123.456), "123.456");
  EXPECT_EQ(positional_text(0.1), "0.1");
  EXPECT_EQ(positional_text(1e21), "1000000000000000000000");
  // The smallest positive double has its single digit at decimal place 324, so 323 zeros stand
  // before the 5.
  EXPECT_EQ(positional_text(5e-324), "0." + std::string(323, '0') + "5");
  EXPECT_EQ(positional_text(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(positional_text(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(positional_text(-std::numeric_limits<float>::infinity()), "-inf");
}

}  // namespace
}  // namespace tarnek
