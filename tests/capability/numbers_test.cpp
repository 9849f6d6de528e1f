// The typed numbers: each gives what the runtime's dynamic operation gives
// the same floats, and counts the same work.
#include "capability/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <random>
#include <string>

#include "capability/float_core.h"
#include "capability/helpers.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/fraction.h"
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

// The exact number of the shortest text, as the runtime's Fraction reads
// that text: beside doubles of every shape, decimals of few places as inputs
// are written, and the doubles next to them, which read as long texts.
TEST(Numbers, DecimalRationalIsTheExactNumberOfTheShortestText) {
  std::vector<double> xs = sample_doubles();
  std::mt19937_64 bits(40);
  for (int k = 0; k < 20000; ++k) {
    const double places[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const auto digits = static_cast<std::int64_t>(bits() >> (bits() % 64));
    const double x = static_cast<double>(bits() % 2 ? -digits : digits) / places[bits() % 10];
    xs.insert(xs.end(), {x, std::nextafter(x, kInf), std::nextafter(x, -kInf)});
  }
  for (double x : xs) {
    const Result<PyValue> expected = Fraction(PyValue(float_repr(x)));
    ASSERT_TRUE(expected.has_value()) << float_repr(x);
    EXPECT_EQ(decimal_rational(x), fraction_of(*expected)) << float_repr(x);
  }
  EXPECT_EQ(decimal_rational(0.1), mpq_class(1, 10));
  EXPECT_EQ(decimal_rational(-2.5e-3), mpq_class(-1, 400));
  EXPECT_EQ(decimal_rational(1e22), mpq_class("10000000000000000000000"));
  EXPECT_EQ(decimal_rational(4503599627370500.0), mpq_class("4503599627370500"));
  EXPECT_EQ(decimal_rational(5e-324), mpq_class(5) / mpq_class(mpz_class("1" + std::string(324, '0'))));
}

// Machine words over one power of ten stand for exactly the rationals that
// decimal_rational gives, or are refused when a word or the power leaves its
// bound.
TEST(Numbers, DecimalWordsAreTheDecimalRationalsOverOnePowerOfTen) {
  const std::int64_t bound = std::int64_t{1} << 62, kWord = std::numeric_limits<std::int64_t>::max();
  const std::vector<double> sample = sample_doubles();
  for (std::size_t k = 0; k + 3 <= sample.size(); k += 3) {
    const std::span<const double> xs(sample.data() + k, 3);
    const std::optional<DecimalWords> w = decimal_words(xs, bound);
    if (!w) continue;
    ASSERT_EQ(w->words.size(), 3u);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(w->decimals));
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_LE(std::abs(w->words[i]), bound);
      mpq_class q(mpz_class(static_cast<long>(w->words[i])), power);
      q.canonicalize();
      EXPECT_EQ(q, decimal_rational(xs[i])) << float_repr(xs[i]);
    }
  }
  struct Case {
    std::vector<double> xs;
    std::int64_t bound;
    std::vector<std::int64_t> words;  // empty: refused
    int decimals;
  };
  const Case cases[] = {
      {{37.0, -2.0, 0.0, -0.0}, bound, {37, -2, 0, 0}, 0},
      {{0.1, 2.5, -3.0}, bound, {1, 25, -30}, 1},
      {{1e-3, 1e15}, bound, {1, 1000000000000000000}, 3},
      {{1e15, 1e-4}, bound, {}, 0},  // 10^19 passes 2^62
      {{1e-19}, bound, {}, 0},       // more than 18 decimals
      {{1e18}, bound, {1000000000000000000}, 0},
      {{100.0, 101.0}, 100, {}, 0},  // past a bound of 100
      {{0.3333333333333333}, bound, {3333333333333333}, 16},
      {{1.0, kInf}, bound, {}, 0},
      // Within 64 bits: a whole number of 10^-decimals.
      {{9.2e18, -0.0}, kWord, {9200000000000000000, 0}, 0},
      {{1e19}, kWord, {}, 0},
      {{123456789.125, 25.0}, kWord, {123456789125, 25000}, 3},
      {{4503599627370500.0, 0.5}, kWord, {45035996273705000, 5}, 1},
      {{5e-324, 1.0}, kWord, {}, 0},
  };
  for (const Case& c : cases) {
    const std::optional<DecimalWords> w = decimal_words(c.xs, c.bound);
    if (c.words.empty()) {
      EXPECT_FALSE(w.has_value()) << float_repr(c.xs.front());
      continue;
    }
    ASSERT_TRUE(w.has_value()) << float_repr(c.xs.front());
    EXPECT_EQ(w->words, c.words);
    EXPECT_EQ(w->decimals, c.decimals);
  }
}

// The double of an integer over a power of ten is the rational's.
TEST(Numbers, ScaledIntegersHaveTheirRationalsDouble) {
  std::mt19937_64 bits(39);
  for (int k = 0; k < 20000; ++k) {
    const int scale = static_cast<int>(bits() % 19);
    std::int64_t scaled = static_cast<std::int64_t>(bits() >> (bits() % 64));
    if (bits() % 2) scaled = -scaled;
    mpq_class exact(mpz_class(static_cast<long>(scaled)));
    mpz_class ten_power;
    mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(scale));
    exact /= ten_power;
    EXPECT_EQ(scaled_to_double(scaled, scale), *shown_float(exact)) << scaled << " / 10^" << scale;
  }
}

TEST(Numbers, FiniteRationalRefusesWhatAsFiniteNumberRefuses) {
  for (double x : {kInf, -kInf, kNan}) {
    const Result<mpq_class> r = finite_rational(x);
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
    const Result<double> r = shown_float(q);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, ErrorKind::Value);
    EXPECT_EQ(r.error().message, kBeyondFloatRange);
  }
  // A value below the smallest subnormal is 0, not a refusal.
  EXPECT_EQ(shown_float(mpq_class(1, huge)).value(), 0.0);
}

// The floats of exact results: each its nearest double, and the answer
// refused at the first that has none, with the work limit's failure instead
// when the thread was past its limit at that result.
TEST(Numbers, ShownFloatsRefuseAtTheFirstResultPastTheRange) {
  mpz_class huge;
  mpz_ui_pow_ui(huge.get_mpz_t(), 10, 400);
  const std::vector<mpq_class> within = {mpq_class(1, 3), mpq_class(-5, 2)}, past = {mpq_class(2), mpq_class(huge)};
  struct Case {
    const char* what;
    const std::vector<mpq_class>& values;
    bool past_limit;  // the work limit passed before the results are shown
    const char* outcome;
  };
  const Case cases[] = {
      {"every result has a double", within, false, "0.3333333333333333 -2.5"},
      {"one result past the range", past, false,
       "Value(\"the results lie beyond the range of floating-point numbers\")"},
      {"the work limit passed", within, true, "Unsupported(\"work limit\")"},
      {"the work limit passed before the result past the range", past, true, "Unsupported(\"work limit\")"},
  };
  for (const Case& c : cases) {
    const std::uint64_t saved = work_limit();
    if (c.past_limit) work_limit() = work_counter(), count_ops(1);
    ShownFloats shown;
    const std::vector<double> xs = shown(c.values);
    const Result<std::vector<double>> out = shown.answer(xs);
    work_limit() = saved;
    work_limit_hit() = false;
    std::string got;
    if (!out) got = fmt_error_kind(out.error());
    for (std::size_t k = 0; out && k < out->size(); ++k) got += (k ? " " : "") + float_repr((*out)[k]);
    EXPECT_EQ(got, c.outcome) << c.what;
  }
  // The refusal is the one met at the result past the range: a limit passed
  // after it does not replace it.
  ShownFloats shown;
  (void)shown(mpq_class(huge));
  const std::uint64_t saved = work_limit();
  work_limit() = work_counter();
  count_ops(1);
  const Result<void> status = shown.status();
  work_limit() = saved;
  work_limit_hit() = false;
  ASSERT_FALSE(status.has_value());
  EXPECT_EQ(status.error().kind, ErrorKind::Value);
}

// rel_err and rel_diff of floats as the runtime's of the same floats: the
// same double (Python's max: a NaN never replaces the first value) and the
// runtime's count of operators (-, max's comparisons, <= and /).
TEST(Numbers, RelativeDifferencesOfFloatsAreTheRuntimes) {
  struct Case {
    const char* name;
    double (*f)(double, double);
    double a, b;
    double expected;
    std::uint64_t work;
  };
  const double above_one = std::nextafter(1.0, 2.0);
  const Case cases[] = {
      {"rel_err", rel_err, 0.0, 0.0, 0.0, 4},
      {"rel_err", rel_err, -0.0, 0.0, 0.0, 4},
      {"rel_err", rel_err, 1e-20, 0.0, 1e-20, 4},
      {"rel_err", rel_err, 200.0, 100.0, 0.5, 4},
      {"rel_err", rel_err, -200.0, 100.0, 1.5, 4},
      {"rel_err", rel_err, 0.5, 0.25, 0.25, 4},
      {"rel_err", rel_err, 1e308, -1e308, kInf, 4},
      {"rel_err", rel_err, kInf, 1.0, kNan, 4},
      {"rel_err", rel_err, 1.0, kNan, kNan, 4},
      {"rel_err", rel_err, kNan, 1e308, kNan, 4},
      {"rel_diff", rel_diff, 0.0, 0.0, 0.0, 2},
      {"rel_diff", rel_diff, 2.0, 1.0, 0.5, 4},
      {"rel_diff", rel_diff, 1.0, above_one, 0.0, 2},
      {"rel_diff", rel_diff, 1.0, 1.0 + 2e-15, 1.998401444325278e-15, 4},
      {"rel_diff", rel_diff, 1e-16, 0.0, 0.0, 2},
      {"rel_diff", rel_diff, 1e-14, 0.0, 1.0, 4},
      {"rel_diff", rel_diff, -4.0, 2.0, 1.5, 4},
      {"rel_diff", rel_diff, kInf, 1.0, kNan, 4},
      {"rel_diff", rel_diff, kInf, kInf, kNan, 4},
      // The runtime divides the NaN by max(0.0, nan), which is 0.0, and
      // fails: the check fails either way.
      {"rel_diff", rel_diff, 0.0, kNan, kNan, 4},
      {"rel_diff", rel_diff, kNan, 1.0, kNan, 4},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = work_counter();
    const double x = c.f(c.a, c.b);
    EXPECT_TRUE(x == c.expected || (std::isnan(x) && std::isnan(c.expected)))
        << c.name << " " << c.a << " " << c.b << ": " << x;
    EXPECT_EQ(work_counter() - before, c.work) << c.name << " " << c.a << " " << c.b;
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
      const Result<PyValue> expected = py_min_max({items}, is_max);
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
      const double over_list =
          is_max ? largest(std::span<const double>(list)) : smallest(std::span<const double>(list));
      EXPECT_EQ(value_repr(PyValue(over_list)), value_repr(*expected)) << value_repr(items) << " over a list";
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
    const Result<PyValue> expected = py_sum(new_list_value(std::move(items)));
    ASSERT_TRUE(expected.has_value());
    const Result<double> x = value_to_float(*expected);
    EXPECT_EQ(value_repr(PyValue(sum.value())), value_repr(PyValue(*x)));
  }
}

}  // namespace
}  // namespace tarnek
