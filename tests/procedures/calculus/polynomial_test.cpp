// Polynomials: Horner's rule, the derivative, the real roots on an interval
// (against roots refined in 200-bit arithmetic on random polynomials), and
// the absolute extrema on a closed interval through the engine.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/calculus/internal.h"

namespace tarnek {
namespace {

using calculus_detail::plus;
using calculus_detail::poly_derivative;
using calculus_detail::poly_eval;
using calculus_detail::poly_real_roots;
using calculus_detail::times;
using calculus_detail::Wides;
using namespace calculus_test;

Wides wides(std::initializer_list<double> c) {
  Wides out;
  for (double v : c) out.push_back(Wide(v));
  return out;
}

TEST(Polynomial, EvaluationAndDerivative) {
  EXPECT_EQ(poly_eval(wides({1.0, -3.0, 0.0, 2.0}), 2.0).value(), -2.0);
  EXPECT_EQ(poly_eval({}, 7.5).value(), 0.0);
  const Wides d = poly_derivative(wides({1.0, -3.0, 0.0, 2.0}));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].value(), 3.0);
  EXPECT_EQ(d[1].value(), -6.0);
  EXPECT_EQ(d[2].value(), 0.0);
  EXPECT_TRUE(poly_derivative(wides({4.0})).empty());
}

// Horner's rule runs on doubles while every step is a plain double
// operation: its value (the sign of zero included) and the work it counts
// are those of v = plus(times(v, x), c_i) from 0.0, also where a step leaves
// the doubles part-way (values past 1e308, subnormal coefficients and
// points, products that underflow).
TEST(Polynomial, EvaluationIsTheStepByStepRule) {
  std::mt19937_64 rng(31);
  const double specials[] = {0.0,    -0.0,   1.5, -3.25, 1e308, -1e308, 1e200, 1e-200, 2.2250738585072014e-308,
                             1e-310, -5e-324};
  std::uniform_int_distribution<int> count(0, 6), kind(0, 2), special(0, std::size(specials) - 1), power(-330, 308);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  const auto number = [&] {
    if (kind(rng) == 0) return specials[special(rng)];
    const double x = mantissa(rng) * std::pow(10.0, power(rng));
    return std::isfinite(x) ? x : 1.0;
  };
  int beyond = 0;  // values past the doubles, or below the normal ones
  for (int trial = 0; trial < 5000; ++trial) {
    Wides c(count(rng));
    for (Wide& a : c) a = Wide(number());
    const double x = trial % 4 == 0 ? 0.5 : number();
    const std::uint64_t start = work_counter();
    Wide v(0.0);
    const Wide at(x);
    for (const Wide& a : c) v = plus(times(v, at), a);
    const std::uint64_t steps = work_counter() - start;
    const Wide w = poly_eval(c, x);
    EXPECT_EQ(work_counter() - start - steps, steps) << trial;
    EXPECT_TRUE(w == v && std::signbit(w.value()) == std::signbit(v.value())) << trial;
    const double shown = v.value();
    beyond += !std::isfinite(shown) || (shown != 0.0 && !std::isnormal(shown)) ? 1 : 0;
  }
  EXPECT_GT(beyond, 500);
}

TEST(Polynomial, RealRootsOnAnInterval) {
  struct Case {
    const char* what;
    Wides c;
    double lo, hi;
    std::vector<double> roots;
  };
  const Case cases[] = {
      // Split at 1.0; the first midpoint of each piece is an exact zero.
      {"3x^2 - 6x", wides({3.0, -6.0, 0.0}), -1.0, 3.0, {0.0, 2.0}},
      {"3x^2 - 2", wides({3.0, 0.0, -2.0}), -2.0, 2.0, {-0.816496580927726, 0.816496580927726}},
      {"leading zeros", wides({0.0, 0.0, 2.0, 2.0}), -2.0, 2.0, {-1.0}},
      {"zero constant", wides({0.0}), -1.0, 1.0, {}},
      {"constant", wides({5.0}), -1.0, 1.0, {}},
      {"empty", {}, -1.0, 1.0, {}},
      {"root outside", wides({1.0, -3.0}), 0.0, 2.0, {}},
      // A double root at a critical point, found at the left end of a piece.
      {"(x - 1)^2", wides({1.0, -2.0, 1.0}), 0.0, 3.0, {1.0}},
      {"root at hi", wides({1.0, 0.0, -1.0}), 0.0, 1.0, {1.0}},
      {"no real root", wides({1.0, 0.0, 1.0}), -1.0, 1.0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(poly_real_roots(c.c, c.lo, c.hi), c.roots) << c.what;
  // -0.0 / 2.0 is the negative zero.
  const std::vector<double> zero = poly_real_roots(wides({2.0, 0.0}), -1.0, 1.0);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_TRUE(std::signbit(zero[0]));
}

// A 200-bit number, zero when made.
struct Big {
  mpfr_t v;
  Big() {
    mpfr_init2(v, 200);
    mpfr_set_d(v, 0.0, MPFR_RNDN);
  }
  Big(const Big& o) {
    mpfr_init2(v, 200);
    mpfr_set(v, o.v, MPFR_RNDN);
  }
  Big& operator=(const Big&) = delete;
  ~Big() { mpfr_clear(v); }
};

// A 200-bit value of the polynomial (double coefficients, exactly) and of its
// derivative, for Newton's method.
void eval_mpfr(const std::vector<double>& c, mpfr_t x, mpfr_t v, mpfr_t dv) {
  mpfr_set_d(v, 0.0, MPFR_RNDN);
  mpfr_set_d(dv, 0.0, MPFR_RNDN);
  for (double a : c) {
    mpfr_mul(dv, dv, x, MPFR_RNDN);
    mpfr_add(dv, dv, v, MPFR_RNDN);
    mpfr_mul(v, v, x, MPFR_RNDN);
    mpfr_add_d(v, v, a, MPFR_RNDN);
  }
}

// Random polynomials of degree 2 to 5 built from chosen simple roots (and
// sometimes a factor without real roots), their coefficients rounded to
// doubles: the true roots of the rounded polynomial are refined by Newton's
// method in 200-bit arithmetic; the float root finder must find each of
// them, and nothing else, to within the rounding that evaluating the
// polynomial in doubles allows at that root.
TEST(Polynomial, RootsAgreeWithAHighPrecisionReference) {
  std::mt19937_64 rng(17081);
  std::uniform_real_distribution<double> root(-5.0, 5.0), lead(0.5, 2.0), spread(0.2, 3.0);
  std::uniform_int_distribution<int> count(1, 5), coin(0, 1);
  mpfr_t x, v, dv, step;
  mpfr_inits2(200, x, v, dv, step, static_cast<mpfr_ptr>(nullptr));
  int compared = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    int k = count(rng);
    const bool quadratic_factor = k <= 3 && coin(rng) == 1;
    std::vector<double> roots;
    while (static_cast<int>(roots.size()) < k) {
      const double r = root(rng);
      if (std::all_of(roots.begin(), roots.end(), [&](double s) { return std::fabs(s - r) > 0.05; }))
        roots.push_back(r);
    }
    std::sort(roots.begin(), roots.end());
    // Coefficients of lead · Π(x - r) (· (x² + s²)), highest power first, in
    // 200 bits, then rounded once.
    std::vector<Big> poly(1);
    mpfr_set_d(poly[0].v, (coin(rng) == 1 ? 1.0 : -1.0) * lead(rng), MPFR_RNDN);
    const auto times = [&](std::size_t shift, double b) {  // p · (x^shift + b)
      for (std::size_t i = 0; i < shift; ++i) poly.emplace_back();
      for (std::size_t j = poly.size(); j-- > shift;) {
        mpfr_mul_d(step, poly[j - shift].v, b, MPFR_RNDN);
        mpfr_add(poly[j].v, poly[j].v, step, MPFR_RNDN);
      }
    };
    for (double r : roots) times(1, -r);
    if (quadratic_factor) {
      const double s = spread(rng);
      times(2, s * s);
    }
    std::vector<double> c;
    for (const Big& b : poly) c.push_back(mpfr_get_d(b.v, MPFR_RNDN));
    // The true roots of the rounded polynomial, from the chosen ones.
    std::vector<double> expected;
    std::vector<double> bounds;
    for (double r : roots) {
      mpfr_set_d(x, r, MPFR_RNDN);
      for (int it = 0; it < 12; ++it) {
        eval_mpfr(c, x, v, dv);
        mpfr_div(step, v, dv, MPFR_RNDN);
        mpfr_sub(x, x, step, MPFR_RNDN);
      }
      const double t = mpfr_get_d(x, MPFR_RNDN);
      eval_mpfr(c, x, v, dv);
      double size = 0.0, power = 1.0;
      for (std::size_t j = c.size(); j-- > 0;) {
        size += std::fabs(c[j]) * power;
        power *= std::fabs(t);
      }
      // Horner in doubles errs by up to about 2n·eps·size; a bisection can
      // end anywhere the computed sign is unreliable, plus an ulp.
      const double slope = std::fabs(mpfr_get_d(dv, MPFR_RNDN));
      bounds.push_back(4.0 * static_cast<double>(c.size()) * 0x1p-53 * size / slope +
                       2.0 * std::fabs(std::nextafter(t, INFINITY) - t));
      expected.push_back(t);
    }
    // Every other interval cuts through the roots: only those inside count
    // (a root within its bound of an end may go either way, so none is).
    double lo = -6.0, hi = 6.0;
    if (trial % 2 == 1) {
      lo = root(rng);
      hi = root(rng);
      if (hi < lo) std::swap(lo, hi);
      if (hi - lo < 0.1) continue;
    }
    std::vector<double> inside, inside_bounds;
    bool near_an_end = false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      near_an_end = near_an_end || std::fabs(expected[i] - lo) <= bounds[i] || std::fabs(expected[i] - hi) <= bounds[i];
      if (lo <= expected[i] && expected[i] <= hi) {
        inside.push_back(expected[i]);
        inside_bounds.push_back(bounds[i]);
      }
    }
    if (near_an_end) continue;
    const std::vector<double> found = poly_real_roots(
        [&] {
          Wides w;
          for (double a : c) w.push_back(Wide(a));
          return w;
        }(),
        lo, hi);
    ASSERT_EQ(found.size(), inside.size()) << "trial " << trial;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_LE(std::fabs(found[i] - inside[i]), inside_bounds[i]) << "trial " << trial << " root " << i;
      ++compared;
    }
  }
  mpfr_clears(x, v, dv, step, static_cast<mpfr_ptr>(nullptr));
  EXPECT_GT(compared, 2500);
}

TEST(PolynomialExtremaInterval, WorkedExamplesGiveTheExactValues) {
  struct Case {
    const char* inputs;
    const char* min_value;
    const char* max_value;
    const char* argmin;
    const char* argmax;
  };
  const Case cases[] = {
      // Candidates -1, 3, 0, 2 with values -2, 2, 2, -2: ties go to the
      // smaller point.
      {R"({"coefficients": [1, -3, 0, 2], "lo": -1, "hi": 3})", "-2.0", "2.0", "-1.0", "0.0"},
      {R"({"coefficients": [2, 1], "lo": 0, "hi": 1})", "1.0", "3.0", "0.0", "1.0"},
      {R"({"coefficients": [0, 5], "lo": -1, "hi": 1})", "5.0", "5.0", "-1.0", "-1.0"},
      // The critical point is the negative zero -0.0/2.0 (written 0.0 in JSON).
      {R"({"coefficients": [1, 0, 0], "lo": -1, "hi": 1})", "0.0", "1.0", "0.0", "-1.0"},
      {R"({"coefficients": [1, 0, -2, 0], "lo": -2, "hi": 2})", "-4.0", "4.0", "-2.0", "2.0"},
  };
  for (const Case& c : cases) {
    const Answer a = ask("polynomial_extrema_interval", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(json_text(a, "min_value"), c.min_value) << c.inputs;
    EXPECT_EQ(json_text(a, "max_value"), c.max_value) << c.inputs;
    EXPECT_EQ(json_text(a, "argmin_example"), c.argmin) << c.inputs;
    EXPECT_EQ(json_text(a, "argmax_example"), c.argmax) << c.inputs;
    EXPECT_EQ(kExtrema.residual(c.inputs), 0.0) << c.inputs;
  }
}

TEST(PolynomialExtremaInterval, TheNegativeZeroIsTheProceduresPoint) {
  const double c[] = {1.0, 0.0, 0.0};
  const Result<ExtremaOut> r = polynomial_extrema_interval({c, -1.0, 1.0});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->argmin_example, 0.0);
  EXPECT_TRUE(std::signbit(r->argmin_example));
}

TEST(PolynomialExtremaInterval, Refusals) {
  const std::string interval = "Absolute extrema of a polynomial on a closed interval: the interval needs lo < hi.";
  expect_refusals("polynomial_extrema_interval",
                  {
                      {R"({"coefficients": [1, -3, 0, 2], "lo": 3, "hi": -1})", interval},
                      {R"({"coefficients": [1, -3, 0, 2], "lo": 2, "hi": 2})", interval},
                      // The engine's length check comes before the procedure's
                      // count and interval tests.
                      {R"({"coefficients": [1], "lo": 0, "hi": 1})", "coefficients: needs at least 2 entries, got 1."},
                      {R"({"coefficients": [1, 2, 3, 4, 5, 6, 7], "lo": 1, "hi": 0})",
                       "coefficients: allows at most 6 entries, got 7."},
                  });
}

// Values past the double range and below it: the extrema are still found
// where the float formulas would overflow or lose a root to underflow.
TEST(PolynomialExtremaInterval, ValuesBeyondTheFloatRange) {
  // 1e308 (x² - 1): the derivative's coefficient 2e308 is no double.
  const Answer big =
      ask("polynomial_extrema_interval", R"({"coefficients": [1e308, 0, -1e308], "lo": -1.2, "hi": 1.5})");
  ASSERT_EQ(big.outcome, Outcome::Solved) << big.message;
  EXPECT_EQ(number(big, "min_value"), -1e308);
  EXPECT_EQ(number(big, "argmin_example"), 0.0);
  EXPECT_EQ(number(big, "argmax_example"), 1.5);
  // 1e-200 (x³ - 3x): the products of the derivative's end values underflow
  // in doubles, yet the critical points ±1 carry the extrema on [-1.5, 1.5]
  // (every value ties within the absolute 1e-12, so the smallest point is
  // the example of both).
  const Answer tiny =
      ask("polynomial_extrema_interval", R"({"coefficients": [1e-200, 0, -3e-200, 0], "lo": -1.5, "hi": 1.5})");
  ASSERT_EQ(tiny.outcome, Outcome::Solved) << tiny.message;
  EXPECT_EQ(number(tiny, "max_value"), 2e-200);
  EXPECT_EQ(number(tiny, "min_value"), -2e-200);
  EXPECT_EQ(number(tiny, "argmax_example"), -1.5);
  // Values that are no doubles at all.
  expect_refusals("polynomial_extrema_interval",
                  {{R"({"coefficients": [1e308, 0, 0, 0, 0, 0], "lo": -10, "hi": 10})",
                    "Absolute extrema of a polynomial on a closed interval: the results lie beyond the range of "
                    "floating-point numbers."}});
}

TEST(PolynomialExtremaInterval, CheckRejectsTamperedResults) {
  const char* inputs = R"({"coefficients": [1, -3, 0, 2], "lo": -1, "hi": 3})";
  expect_fields_checked<ExtremaOut>(kExtrema, inputs,
                                    {{"min_value", &ExtremaOut::min_value}, {"max_value", &ExtremaOut::max_value}});
  // A point outside the interval, and one inside whose value is not the
  // extreme.
  EXPECT_EQ(kExtrema.residual(inputs, set_to(&ExtremaOut::argmin_example, 3.5)), 1.0);
  EXPECT_GT(kExtrema.residual(inputs, set_to(&ExtremaOut::argmax_example, 1.0)), 1e-9);
  // Any point attaining the extreme passes, not only a candidate.
  EXPECT_EQ(kExtrema.residual(inputs, set_to(&ExtremaOut::argmin_example, 2.0)), 0.0);
}

}  // namespace
}  // namespace tarnek
