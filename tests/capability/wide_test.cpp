// The wide-exponent numbers behind the inventory closed forms: the same
// digits as plain doubles inside the double range, the true value past it,
// and the work they count.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "capability/wide.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

// Random doubles of both signs with exponents well inside the range, so
// every intermediate of the formulas below stays a normal double.
struct Draw {
  std::mt19937_64 rng{20240611};
  std::uniform_real_distribution<double> mantissa{0.5, 1.0};
  std::uniform_int_distribution<int> exponent{-60, 60};
  double operator()() { return std::ldexp(rng() % 2 ? mantissa(rng) : -mantissa(rng), exponent(rng)); }
};

TEST(Wide, SameDigitsAsDoublesInsideTheRange) {
  struct Formula {
    const char* text;
    std::function<double(double, double, double)> plain;
    std::function<Wide(Wide, Wide, Wide)> wide;
  };
  const Formula formulas[] = {
      {"a + b", [](double a, double b, double) { return a + b; }, [](Wide a, Wide b, Wide) { return a + b; }},
      {"a - b", [](double a, double b, double) { return a - b; }, [](Wide a, Wide b, Wide) { return a - b; }},
      {"a * b / c", [](double a, double b, double c) { return a * b / c; },
       [](Wide a, Wide b, Wide c) { return a * b / c; }},
      {"sqrt(2 a b / c)", [](double a, double b, double c) { return std::sqrt(std::fabs(2.0 * a * b / c)); },
       [](Wide a, Wide b, Wide c) { return sqrt(abs(Wide(2.0) * a * b / c)); }},
      {"(a - b)(a - b) / (2 c) + a c",
       [](double a, double b, double c) { return (a - b) * (a - b) / (2.0 * c) + a * c; },
       [](Wide a, Wide b, Wide c) { return (a - b) * (a - b) / (Wide(2.0) * c) + a * c; }},
      // Nearly cancelling terms.
      {"(a + b) - a", [](double a, double b, double) { return (a + b) - a; },
       [](Wide a, Wide b, Wide) { return (a + b) - a; }},
  };
  Draw draw;
  for (const Formula& f : formulas) {
    for (int i = 0; i < 2000; ++i) {
      const double a = draw(), b = draw(), c = draw();
      const double expected = f.plain(a, b, c);
      EXPECT_EQ(f.wide(a, b, c).value(), expected) << f.text << " at " << a << ", " << b << ", " << c;
    }
  }
}

TEST(Wide, CarriesValuesBeyondTheDoubleRange) {
  struct Case {
    const char* text;
    Wide value;
    std::optional<double> expected;  // none: no double stands for it
  };
  const Case cases[] = {
      {"1e300 * 1e300 / 1e300", Wide(1e300) * Wide(1e300) / Wide(1e300), 1e300},
      {"sqrt(1e-300 * 1e-300)", sqrt(Wide(1e-300) * Wide(1e-300)), 1e-300},
      {"sqrt(2 * 1e200 * 1e200)", sqrt(Wide(2.0) * Wide(1e200) * Wide(1e200)), std::sqrt(2.0) * 1e200},
      {"1e300 * 1e300", Wide(1e300) * Wide(1e300), std::nullopt},
      {"1e-300 * 1e-300", Wide(1e-300) * Wide(1e-300), std::nullopt},
      // A subnormal still stands for its number; zero for zero.
      {"1e-160 * 1e-160", Wide(1e-160) * Wide(1e-160), 1e-160 * 1e-160},
      {"1e300 - 1e300", Wide(1e300) - Wide(1e300), 0.0},
      {"-1e300 * 1e300", -Wide(1e300) * Wide(1e300), std::nullopt},
      // Scaling by a power of two keeps every digit, far past the range too.
      {"1e300 * 2^-2000 * 2^2000", ldexp(ldexp(Wide(1e300), -2000), 2000), 1e300},
      {"0.1 * 2^-1070", ldexp(Wide(0.1), -1070), std::ldexp(0.1, -1070)},
      {"-3 * 2^5", ldexp(Wide(-3.0), 5), -96.0},
      {"0 * 2^4000", ldexp(Wide(0.0), 4000), 0.0},
      {"1 * 2^1024", ldexp(Wide(1.0), 1024), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.to_double(), c.expected) << c.text;
  }
  EXPECT_EQ((Wide(1e300) * Wide(1e300)).value(), std::numeric_limits<double>::infinity());
}

TEST(Wide, OrdersAcrossExponentsAndSigns) {
  const Wide huge = Wide(1e300) * Wide(1e300);
  const Wide tiny = Wide(1e-300) * Wide(1e-300);
  struct Case {
    Wide a, b;
    bool less;
  };
  const Case cases[] = {
      {tiny, huge, true},
      {huge, tiny, false},
      {-huge, -tiny, true},
      {-tiny, Wide(0.0), true},
      {Wide(0.0), tiny, true},
      {Wide(0.75), Wide(1.0), true},
      {Wide(1.0), Wide(0.75), false},
      {Wide(-0.75), Wide(-1.0), false},
      {Wide(2.0), Wide(2.0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a < c.b, c.less) << c.a.value() << " < " << c.b.value();
  EXPECT_EQ(wide_max(tiny, huge), huge);
  EXPECT_EQ(wide_rel_err(huge, huge * Wide(1.5)).value(), 1.0 / 3.0);
}

}  // namespace
}  // namespace tarnek
