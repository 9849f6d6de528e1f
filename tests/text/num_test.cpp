/*
 * Checks number formatting to a given count of significant digits, from everyday values to the
 * smallest double. Rounding comes before the choice of plain or exponent form: 9999.5 at four
 * digits becomes 10000, whose exponent 4 reaches the digit count, so it prints as 1e+04. Exact
 * ties go to the even digit, 2.5 to 2.
 */
#include "text/num.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarnek {
namespace {

TEST(FormatSignificant, Table) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double x;
    unsigned digits;
    const char* text;
  } cases[] = {
      {1234.5678, 6, "1234.57"},
      {0.000123456, 4, "0.0001235"},
      {1e-05, 4, "1e-05"},
      {123456789, 4, "1.235e+08"},
      {100, 6, "100"},
      {-0.5, 6, "-0.5"},
      {0.0, 6, "0"},
      {-0.0, 6, "-0"},
      {999999.5, 6, "1e+06"},
      {123456, 6, "123456"},
      {1234567, 6, "1.23457e+06"},
      {2.5, 1, "2"},
      {0.125, 2, "0.12"},
      {1.0 / 3.0, 6, "0.333333"},
      {1e100, 3, "1e+100"},
      {-1.5e-300, 4, "-1.5e-300"},
      {nan, 6, "nan"},
      {-nan, 3, "nan"},
      {inf, 4, "inf"},
      {-inf, 6, "-inf"},
      // The plain range ends with the digit count.
      {9999.4, 4, "9999"},
      {9999.5, 4, "1e+04"},
      {0.0001, 6, "0.0001"},
      {0.00009999, 6, "9.999e-05"},
      {5e-324, 6, "4.94066e-324"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_significant(c.x, c.digits), c.text);
  }
}

TEST(FormatSignificant, LargeDigitCountsShowTheExactBinaryValue) {
  EXPECT_EQ(format_significant(0.1, 30), "0.100000000000000005551115123126");
  // The full text is too long to write out, so only its first digits and its exponent are
  // compared.
  const std::string all = format_significant(5e-324, 65536);
  EXPECT_EQ(all.substr(0, 8), "4.940656");
  EXPECT_EQ(all.substr(all.size() - 5), "e-324");
}

}  // namespace
}  // namespace tarnek
