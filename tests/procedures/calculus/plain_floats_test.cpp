// The float capabilities keep the digits of their plain float algorithms
// wherever those stay in the double range: the polynomial extrema (Horner,
// bisection between the roots of the derivative, the tie rule), the open box
// in closed form and the can after one Newton step, each written here in
// plain doubles, step by step, and compared bit for bit (the sign of zero
// included) on random inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "procedures/calculus/capabilities.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// Writes the float algorithms out in plain doubles and compares their results, as text, with those
// of the typed procedures. eval() and derivative() serve real_roots(), which calls itself on the
// derivative to split the interval; extrema() adds the end points and picks the extremes, and
// shown() puts the typed result in the same form. Floating-point operations do not associate, so
// the order of operations and the brackets are part of what is tested: an algebraically equal
// rewrite can change the last digit.
double eval(const std::vector<double>& c, double x) {
  double v = 0.0;
  for (double a : c) v = v * x + a;
  return v;
}

// Coefficients run from the highest power down: [1, -3, 0, 2] gives [3, -6, 0], and a constant
// gives an empty list. The input must not be empty, as size() - 1 would wrap around.
std::vector<double> derivative(const std::vector<double>& c) {
  std::vector<double> d;
  const std::size_t n = c.size() - 1;
  for (std::size_t i = 0; i < n; ++i) d.push_back(c[i] * static_cast<double>(n - i));
  return d;
}

// Returns the distinct roots in [lo, hi] in ascending order. For x² - 4x + 3 on [0, 4] the
// derivative's root 2 gives the pieces [0, 2] and [2, 4], whose midpoints 1 and 3 are the roots.
// The list is taken by value because leading zeros are erased from it.
std::vector<double> real_roots(std::vector<double> c, double lo, double hi) {
  while (c.size() > 1 && c[0] == 0) c.erase(c.begin());
  // A constant has no roots to report, and that includes the zero polynomial, which vanishes
  // everywhere.
  if (c.size() <= 1) return {};
  if (c.size() == 2) {
    const double x = (-c[1]) / c[0];
    if (lo <= x && x <= hi) return {x};
    return {};
  }
  // The critical points come back sorted, so the pieces run from left to right. Between neighbours
  // the polynomial is monotonic, up to rounding, and one sign test per piece is enough.
  std::vector<double> pts{lo};
  for (double r : real_roots(derivative(c), lo, hi)) pts.push_back(r);
  pts.push_back(hi);
  std::vector<double> roots;
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    double a = pts[k], b = pts[k + 1];
    double fa = eval(c, a);
    const double fb = eval(c, b);
    // Catches roots without a change of sign: x² on [-1, 1] touches zero at its critical point,
    // the left end of the second piece.
    if (fa == 0) roots.push_back(a);
    if (fa * fb < 0) {
      for (int it = 0; it < 2000; ++it) {
        const double m = (a + b) / 2;
        // The midpoint has rounded to one of the ends, so no double lies between them.
        if (m == a || m == b) break;
        const double fm = eval(c, m);
        if (fm == 0) {
          a = b = m;
          break;
        }
        // The root stays in the half whose ends differ in sign. fa follows a; the value at b is
        // not needed again, since its sign stays opposite.
        if ((fm < 0) == (fa < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      // After an exact zero both ends equal m, so this returns m itself.
      roots.push_back((a + b) / 2);
    }
  }
  // The loop tests the left end of each piece, which leaves out hi.
  if (eval(c, hi) == 0) roots.push_back(hi);
  std::vector<double> distinct;
  // Since -0.0 == 0.0, the zero found first stays and keeps its sign, which shows in the compared
  // text.
  for (double r : roots)
    if (std::find(distinct.begin(), distinct.end(), r) == distinct.end()) distinct.push_back(r);
  std::stable_sort(distinct.begin(), distinct.end());
  return distinct;
}

// The runtime's float repr.
std::string repr(double x) { return value_repr(PyValue(x)); }

std::string extrema(const std::vector<double>& c, double lo, double hi) {
  std::vector<double> xs{lo, hi};
  for (double r : real_roots(derivative(c), lo, hi)) xs.push_back(r);
  std::vector<double> vals;
  for (double x : xs) vals.push_back(eval(c, x));
  double vmin = vals[0], vmax = vals[0];
  for (double v : vals) {
    if (v < vmin) vmin = v;
    if (vmax < v) vmax = v;
  }
  // Absolute up to size 1 and relative above: 1e-12 at 0.5, 1e-9 at -1000.
  const auto tie = [](double v) { return 1e-12 * std::max(1.0, std::fabs(v)); };
  double argmin = INFINITY, argmax = INFINITY;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // The smallest point within the tie wins, whatever the order of the candidates. For x³ - 3x on
    // [-2, 2] the minimum -2 is reached at -2 and 1, giving -2; the maximum 2 at 2 and -1 gives
    // -1.
    if (vals[i] <= vmin + tie(vmin) && xs[i] < argmin) argmin = xs[i];
    if (vmax - tie(vmax) <= vals[i] && xs[i] < argmax) argmax = xs[i];
  }
  return "{'min_value': " + repr(vmin) + ", 'max_value': " + repr(vmax) + ", 'argmin_example': " + repr(argmin) +
         ", 'argmax_example': " + repr(argmax) + "}";
}

// A typed result in the form extrema() writes the plain one.
std::string shown(const Result<ExtremaOut>& r) {
  if (!r) return "error: " + r.error().message;
  return "{'min_value': " + repr(r->min_value) + ", 'max_value': " + repr(r->max_value) +
         ", 'argmin_example': " + repr(r->argmin_example) + ", 'argmax_example': " + repr(r->argmax_example) + "}";
}

std::string text_of(double x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

TEST(CalculusPlainFloats, PolynomialExtremaKeepTheirFloatDigits) {
  std::mt19937_64 rng(9090);
  std::uniform_real_distribution<double> coefficient(-20.0, 20.0), end(-8.0, 8.0);
  int compared = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    const std::size_t count = 2 + rng() % 5;
    std::vector<double> c(count);
    // Whole coefficients in every third trial bring up leading zeros, exact roots and ties that
    // random fractions hardly ever produce.
    for (double& v : c) v = trial % 3 == 0 ? std::round(coefficient(rng)) : coefficient(rng);
    double lo = end(rng), hi = end(rng);
    if (trial % 4 == 0) lo = std::round(lo), hi = std::round(hi);
    // Rounded ends can coincide, and the interval needs lo < hi. About 15 of the 1000 trials drop
    // out this way, well within the floor of 950 below.
    if (lo == hi) continue;
    if (hi < lo) std::swap(lo, hi);
    std::string inputs = "[";
    for (std::size_t i = 0; i < count; ++i) inputs += (i ? ", " : "") + text_of(c[i]);
    inputs += "] on [" + text_of(lo) + ", " + text_of(hi) + "]";
    EXPECT_EQ(shown(polynomial_extrema_interval({c, lo, hi})), extrema(c, lo, hi)) << inputs;
    ++compared;
  }
  EXPECT_GT(compared, 950);
}

TEST(CalculusPlainFloats, OpenBoxAndCanKeepTheirFloatDigits) {
  std::mt19937_64 rng(9191);
  std::uniform_real_distribution<double> side(0.01, 1000.0), exponent(-100.0, 100.0);
  for (int trial = 0; trial < 500; ++trial) {
    // Sheets up to 1e5 times longer than wide: the closed form keeps its
    // digits there.
    const double L = side(rng), W = std::min(side(rng), L * 1e5);
    // For a 6 by 6 sheet s = 12 and root = 6, so the cut is 1 and the volume 1 · 4 · 4 = 16.
    const double s = L + W, root = std::sqrt((L * L - L * W) + W * W), cut = (s - root) / 6;
    const double volume = (cut * (L - 2 * cut)) * (W - 2 * cut);
    const Result<BoxOut> box = open_box_max_volume({L, W});
    ASSERT_TRUE(box.has_value()) << text_of(L) << " by " << text_of(W);
    EXPECT_EQ(repr(box->cut), repr(cut)) << text_of(L) << " by " << text_of(W);
    EXPECT_EQ(repr(box->max_volume), repr(volume)) << text_of(L) << " by " << text_of(W);
    const double pi = 3.141592653589793;
    const double V = std::pow(10.0, exponent(rng)) * side(rng);
    const double r0 = std::pow(V / (2 * pi), 1.0 / 3.0);
    // One Newton step on 4 pi r³ - 2V = 0, where the area 2 pi r² + 2V/r is stationary. r0 already
    // solves it up to rounding, so the step moves just the last digits, yet those are compared.
    const double r = r0 - ((4 * pi) * std::pow(r0, 3) - (2 * V)) / ((12 * pi) * std::pow(r0, 2));
    const double height = V / ((pi * r) * r), area = ((2 * pi) * r) * r + (2 * V) / r;
    const Result<CanOut> can = can_min_surface({V});
    ASSERT_TRUE(can.has_value()) << text_of(V);
    EXPECT_EQ(repr(can->radius), repr(r)) << text_of(V);
    EXPECT_EQ(repr(can->height), repr(height)) << text_of(V);
    EXPECT_EQ(repr(can->min_area), repr(area)) << text_of(V);
  }
}

}  // namespace
}  // namespace tarnek
