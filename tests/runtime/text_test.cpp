#include "runtime/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/bignum.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

TEST(FloatRepr, FixedAndScientificLayouts) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {123456789012345678.0, "1.2345678901234568e+17"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000015, "1.5e-05"},
      {-2.5e-7, "-2.5e-07"},
      {1e-100, "1e-100"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {1.5, "1.5"},
      {123.25, "123.25"},
      {123.0, "123.0"},
      {-7.0, "-7.0"},
      {9007199254740993.0, "9007199254740992.0"},
      {0.000123, "0.000123"},
      {2.0, "2.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(float_repr(c.x), c.text) << c.text;
}

TEST(ComplexRepr, PartsDropPointZeroAndBareImaginaryWhenRealIsPositiveZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double re, im;
    const char* text;
  };
  const Case cases[] = {
      {0.0, 1.0, "1j"},         {0.0, 0.0, "0j"},        {0.0, -2.0, "-2j"},
      {0.0, -0.0, "-0j"},       {-0.0, 0.0, "(-0+0j)"},  {1.0, 2.0, "(1+2j)"},
      {-0.0, 1.0, "(-0+1j)"},   {1.0, -2.5, "(1-2.5j)"}, {1.0, nan, "(1+nanj)"},
      {1e16, 1.0, "(1e+16+1j)"}, {1.0, inf, "(1+infj)"}, {0.0, 1.5, "1.5j"},
  };
  for (const Case& c : cases) EXPECT_EQ(value_repr(py_complex(c.re, c.im)), c.text) << c.text;
}

TEST(StrRepr, QuoteChoiceAndEscapes) {
  struct Case {
    std::string_view text;
    const char* repr;
  };
  const Case cases[] = {
      {"abc", "'abc'"},
      {"it's", "\"it's\""},
      {"both ' and \"", "'both \\' and \"'"},
      {"say \"hi\"", "'say \"hi\"'"},
      {"a\nb", "'a\\nb'"},
      {"tab\there\r", "'tab\\there\\r'"},
      {"back\\slash", "'back\\\\slash'"},
      {std::string_view("bell\x07", 5), "'bell\\x07'"},
      {std::string_view("nul\0x", 5), "'nul\\x00x'"},
      {"\x7f", "'\\x7f'"},
      {"\x1f", "'\\x1f'"},
      {"caf\xc3\xa9 \xe2\x82\xac", "'caf\xc3\xa9 \xe2\x82\xac'"},
      {"", "''"},
  };
  for (const Case& c : cases) EXPECT_EQ(str_repr(c.text), c.repr) << c.repr;
}

}  // namespace
}  // namespace tarnek
