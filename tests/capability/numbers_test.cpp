// The typed numbers: each gives what the runtime's dynamic operation gives
// the same floats, and counts the same work.
#include "capability/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "capability/float_core.h"
#include "capability/helpers.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Doubles of every size and shape: decimals, powers of two, the ends of the
// range, subnormals, and a seeded sweep of random bit patterns.
std::vector<double> sample_doubles() {
  std::vector<double> xs = {0.0,
                            -0.0,
                            0.1,
                            -0.1,
                            1.0,
                            2.5,
                            1e-5,
                            1e16,
                            1e22,
                            1e23,
                            5e-324,
                            -5e-324,
                            2.2250738585072014e-308,
                            1.7976931348623157e308,
                            0.3333333333333333,
                            123456789.125,
                            9007199254740993.0,
                            4.35e-310,
                            1e-300,
                            7e300,
                            0.000123,
                            4503599627370497.5};
  std::mt19937_64 bits(38);
  while (xs.size() < 3000) {
    const std::uint64_t b = bits();
    double x;
    std::memcpy(&x, &b, sizeof x);
    if (std::isfinite(x)) xs.push_back(x);
  }
  return xs;
}

TEST(Numbers, DecimalRationalIsTheExactNumberOfTheShortestText) {
  for (double x : sample_doubles()) {
    const PyResult expected = as_finite_number(PyValue(x));
    ASSERT_TRUE(expected.has_value()) << float_repr(x);
    EXPECT_EQ(decimal_rational(x), fraction_of(*expected)) << float_repr(x);
  }
  EXPECT_EQ(decimal_rational(0.1), mpq_class(1, 10));
  EXPECT_EQ(decimal_rational(-2.5e-3), mpq_class(-1, 400));
  EXPECT_EQ(decimal_rational(1e22), mpq_class("10000000000000000000000"));
}

TEST(Numbers, FiniteRationalRefusesWhatAsFiniteNumberRefuses) {
  for (double x : {kInf, -kInf, kNan}) {
    const PyOr<mpq_class> r = finite_rational(x);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(fmt_error_kind(r.error()), fmt_error_kind(as_finite_number(PyValue(x)).error()));
  }
}

TEST(Numbers, ShownFloatRoundsOnceOrRefusesPastTheRange) {
  EXPECT_EQ(shown_float(mpq_class(1, 3)).value(), 1.0 / 3.0);
  EXPECT_EQ(shown_float(mpq_class(-5, 2)).value(), -2.5);
  mpz_class huge;
  mpz_ui_pow_ui(huge.get_mpz_t(), 10, 400);
  for (const mpq_class& q : {mpq_class(huge), mpq_class(-huge)}) {
    const PyOr<double> r = shown_float(q);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, ErrorKind::Value);
    EXPECT_EQ(r.error().message, kBeyondFloatRange);
  }
  // A value below the smallest subnormal is 0, not a refusal.
  EXPECT_EQ(shown_float(mpq_class(1, huge)).value(), 0.0);
}

// rel_err and rel_diff of floats against the runtime's of the same floats:
// the same double (NaN for NaN) and the same counted operators.
TEST(Numbers, RelativeDifferencesOfFloatsAreTheRuntimes) {
  struct Function {
    const char* name;
    PyResult (*dynamic)(const PyValue&, const PyValue&);
    double (*typed)(double, double);
    bool nan_over_zero;  // the runtime's divides a NaN by a zero, and fails
  };
  const Function functions[] = {
      {"rel_err", static_cast<PyResult (*)(const PyValue&, const PyValue&)>(rel_err),
       static_cast<double (*)(double, double)>(rel_err), false},
      {"rel_diff", static_cast<PyResult (*)(const PyValue&, const PyValue&)>(rel_diff),
       static_cast<double (*)(double, double)>(rel_diff), true},
  };
  const double values[] = {0.0, -0.0, 1e-20, 1e-15, 2e-15, 0.5, 1.0, -1.0, 200.0, 1e308, -1e308, kInf, -kInf, kNan};
  for (const Function& f : functions)
    for (double a : values)
      for (double b : values) {
        const std::uint64_t before = work_counter();
        const PyResult expected = f.dynamic(PyValue(a), PyValue(b));
        const std::uint64_t dynamic_work = work_counter() - before;
        const double typed = f.typed(a, b);
        const std::uint64_t typed_work = work_counter() - before - dynamic_work;
        if (!expected) {
          // A check fails either way.
          EXPECT_TRUE(f.nan_over_zero && std::isnan(typed)) << f.name << " " << a << " " << b;
          continue;
        }
        const double x = expected->get_float();
        EXPECT_TRUE(x == typed || (std::isnan(x) && std::isnan(typed)))
            << f.name << " " << a << " " << b << ": " << typed;
        EXPECT_EQ(typed_work, dynamic_work) << f.name << " " << a << " " << b;
      }
}

// A residual never passes on a term that is NaN, wherever it stands.
TEST(Numbers, WorstTermIsNaNWhenAnyIs) {
  EXPECT_EQ(worst({0.0, 3e-10, 1e-12}), 3e-10);
  EXPECT_EQ(worst(std::span<const double>()), 0.0);
  EXPECT_TRUE(std::isnan(worst({1e-3, kNan})));
  EXPECT_TRUE(std::isnan(worst({kNan, 1e-3})));
  EXPECT_EQ(worst({kInf, 1.0}), kInf);
}

// max() and min() of floats as the runtime's: the first of equals, a NaN
// never replacing an earlier value, one comparison per later value.
TEST(Numbers, LargestAndSmallestAreTheRuntimesMaxAndMin) {
  const std::vector<std::vector<double>> lists = {{1.0},       {1.0, 2.0, 2.0}, {kNan, 1.0, 3.0}, {1.0, kNan, 3.0},
                                                  {-0.0, 0.0}, {0.0, -0.0},     {3.0, kInf, kNan}};
  for (const auto& list : lists) {
    const PyValue items = [&] {
      std::vector<PyValue> v;
      for (double x : list) v.emplace_back(x);
      return new_list_value(std::move(v));
    }();
    for (bool is_max : {true, false}) {
      const std::uint64_t before = work_counter();
      const PyResult expected = py_min_max({items}, is_max);
      const std::uint64_t dynamic_work = work_counter() - before;
      double typed = 0.0;
      if (list.size() == 3)
        typed = is_max ? largest({list[0], list[1], list[2]}) : smallest({list[0], list[1], list[2]});
      else if (list.size() == 2)
        typed = is_max ? largest({list[0], list[1]}) : smallest({list[0], list[1]});
      else
        typed = is_max ? largest({list[0]}) : smallest({list[0]});
      const std::uint64_t typed_work = work_counter() - before - dynamic_work;
      ASSERT_TRUE(expected.has_value());
      EXPECT_EQ(value_repr(PyValue(typed)), value_repr(*expected)) << value_repr(items) << (is_max ? " max" : " min");
      EXPECT_EQ(typed_work, dynamic_work) << value_repr(items);
    }
  }
}

// sum() of floats: the typed sum is the runtime's, compensation and all.
TEST(Numbers, FloatSumIsTheRuntimesSum) {
  const std::vector<std::vector<double>> lists = {
      {}, {0.1, 0.2, 0.3}, {1e16, 1.0, -1e16}, {1e308, 1e308, -1e308}, {kNan, 1.0}, {0.5, 0.5000000005}};
  for (const auto& list : lists) {
    std::vector<PyValue> items;
    FloatSum sum;
    for (double x : list) {
      items.emplace_back(x);
      sum.add(x);
    }
    const PyResult expected = py_sum(new_list_value(std::move(items)));
    ASSERT_TRUE(expected.has_value());
    const PyOr<double> x = value_to_float(*expected);
    EXPECT_EQ(value_repr(PyValue(sum.value())), value_repr(PyValue(*x)));
  }
}

}  // namespace
}  // namespace tarnek
