/*
 * Checks the math functions, exact summation, distance and product, the standard normal
 * distribution and the heap operations. Nearly all of it is tables: a row gives a call and the
 * text describe must produce, with the type in front and floats as printed digits, so even
 * reordering floating-point steps in the tested code can fail a row. The random sums are the
 * exception and are measured against exact rational arithmetic. Heap calls change the list passed
 * as their first argument, so those tests look at both the result and the list afterwards.
 */
#include "runtime/math_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/describe.h"
#include "runtime/heap.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using namespace test_support;

// Stands for poles and for arguments outside the domain alike: log(0) and sqrt(-1.0) both give it.
const char* const kDomain = "error Value(\"math domain error\")";

struct MathCase {
  // Matched with case: "Sqrt" is reported as unsupported.
  const char* name;
  PyValue x;
  const char* expected;
};

// A mismatch does not stop the loop, so one run reports each failing row, and the message spells
// out the call.
void check_math(std::span<const MathCase> cases) {
  for (const MathCase& c : cases)
    EXPECT_EQ(describe(math_call(c.name, c.x)), c.expected) << "math." << c.name << "(" << value_repr(c.x) << ")";
}

TEST(MathCall, DomainsAndResultChecks) {
  // The edge rows fix which special values pass and which fail. NaN goes through sqrt, log, tan
  // and cosh but is a domain error for asin and acos, and sqrt keeps the sign of -0.0. A finite
  // argument whose result is too large is an Overflow error, as in exp(1000), while exp of
  // infinity is simply infinity and exp(-1000) underflows to 0.0. Strings and complex numbers are
  // type errors, and integers are accepted wherever a float is.
  const MathCase cases[] = {
      {"sqrt", PyValue(-1.0), kDomain},
      {"sqrt", PyValue(-0.0), "float -0.0"},
      {"sqrt", PyValue(4), "float 2.0"},
      {"sqrt", nan_value(), "float nan"},
      {"log", PyValue(0), kDomain},
      {"log", PyValue(-1), kDomain},
      {"log", nan_value(), "float nan"},
      {"log", PyValue(1), "float 0.0"},
      {"log2", PyValue(8), "float 3.0"},
      {"log10", PyValue(0.0), kDomain},
      {"log10", PyValue(1000), "float 3.0"},
      {"log1p", PyValue(-1.0), kDomain},
      {"log1p", PyValue(0.0), "float 0.0"},
      {"asin", nan_value(), kDomain},
      {"acos", nan_value(), kDomain},
      {"asin", PyValue(1.5), kDomain},
      {"asin", PyValue(1), "float 1.5707963267948966"},
      {"sin", inf_value(), kDomain},
      {"cos", PyValue(-std::numeric_limits<double>::infinity()), kDomain},
      {"tan", nan_value(), "float nan"},
      {"acosh", PyValue(0.5), kDomain},
      {"acosh", PyValue(1), "float 0.0"},
      {"atanh", PyValue(1.0), kDomain},
      {"atanh", PyValue(-1.0), kDomain},
      {"atanh", PyValue(0.0), "float 0.0"},
      {"exp", PyValue(1000), "error Overflow"},
      {"exp", PyValue(-1000), "float 0.0"},
      {"exp", inf_value(), "float inf"},
      {"exp", PyValue(-std::numeric_limits<double>::infinity()), "float 0.0"},
      {"expm1", PyValue(1000), "error Overflow"},
      {"sinh", PyValue(1000), "error Overflow"},
      {"cosh", PyValue(-1000), "error Overflow"},
      {"cosh", nan_value(), "float nan"},
      {"erf", PyValue(0), "float 0.0"},
      {"erfc", PyValue(0), "float 1.0"},
      {"fabs", PyValue(-2), "float 2.0"},
      {"radians", PyValue(180), "float 3.141592653589793"},
      {"degrees", PyValue(1), "float 57.29577951308232"},
      {"isnan", nan_value(), "bool True"},
      {"isinf", PyValue(-std::numeric_limits<double>::infinity()), "bool True"},
      {"isfinite", PyValue(1e308), "bool True"},
      {"isfinite", nan_value(), "bool False"},
      {"sqrt", PyValue("4"), "error Type(\"a number is required\")"},
      {"sqrt", PyValue::complex(1, 1), "error Type(\"a number is required\")"},
      {"cbrt", PyValue(8), "error Unsupported(\"math.cbrt\")"},
      {"pow", PyValue(8), "error Unsupported(\"math.pow\")"},
      {"Sqrt", PyValue(8), "error Unsupported(\"math.Sqrt\")"},
  };
  check_math(cases);
}

TEST(MathCall, BigIntegerLogarithmsNeverConvertTheWholeInteger) {
  // 10^400 is far above the largest double, about 1.8e308, so a logarithm that first converted it
  // to a double could not give 400.0. The sqrt row on the same value does report Overflow.
  const PyValue ten_400 = big(("1" + std::string(400, '0')).c_str());
  const PyValue minus_ten_400 = big(("-1" + std::string(400, '0')).c_str());
  mpz_class two_2000 = 1;
  // Shifts 1 left by 2000 bits, giving 2^2000.
  mpz_mul_2exp(two_2000.get_mpz_t(), two_2000.get_mpz_t(), 2000);
  mpz_class two_2000_less = two_2000 - 1;  // rounds up to 1 * 2^2000
  // The logarithm of 2^2000 - 1 differs from 2000 by far less than a double can show, so both log2
  // rows print 2000.0. Negative integers must give the domain error rather than Overflow, however
  // large they are. The natural logarithm of 2^2000 is 2000 times ln 2, about 1386.29.
  const MathCase cases[] = {
      {"log10", ten_400, "float 400.0"},
      {"log", minus_ten_400, kDomain},
      {"log10", minus_ten_400, kDomain},
      {"log2", int_from_bigint(two_2000), "float 2000.0"},
      {"log2", int_from_bigint(two_2000_less), "float 2000.0"},
      {"log", int_from_bigint(two_2000), "float 1386.2943611198907"},
      {"log2", big("18446744073709551616"), "float 64.0"},
      {"log", big("-18446744073709551616"), kDomain},
      {"sqrt", ten_400, "error Overflow"},
  };
  check_math(cases);
}

TEST(MathCall, RoundingIsExact) {
  // The three directions differ on negative halves: -7/2 has floor -4, while ceil and trunc give
  // -3. 9007199254740993 is 2^53 + 1, which no double can hold, so its row fails if integers are
  // rounded by way of a double. Floats beyond 64 bits, such as 1e19, become big integers. Infinity
  // is an Overflow error but NaN is a Value error, and True comes back as the int 1.
  const MathCase cases[] = {
      {"floor", PyValue(-2.5), "int -3"},
      {"ceil", PyValue(-2.5), "int -2"},
      {"trunc", PyValue(-2.5), "int -2"},
      {"ceil", frac(7, 2), "int 4"},
      {"floor", frac(7, 2), "int 3"},
      {"trunc", frac(-7, 2), "int -3"},
      {"floor", frac(-7, 2), "int -4"},
      {"ceil", frac(-7, 2), "int -3"},
      {"floor", big("123456789012345678901234567890"), "bigint 123456789012345678901234567890"},
      {"ceil", big("-123456789012345678901234567890"), "bigint -123456789012345678901234567890"},
      {"floor", PyValue(1e19), "bigint 10000000000000000000"},
      {"ceil", PyValue(-1.5e19), "bigint -15000000000000000000"},
      {"floor", PyValue(9007199254740993), "int 9007199254740993"},
      {"floor", PyValue(true), "int 1"},
      {"ceil", inf_value(), "error Overflow"},
      {"floor", PyValue(-std::numeric_limits<double>::infinity()), "error Overflow"},
      {"trunc", nan_value(), "error Value(\"cannot convert float NaN to integer\")"},
      {"floor", PyValue("x"), "error Type(\"a number is required\")"},
  };
  check_math(cases);
}

TEST(MathCall, GammaAndLogGammaDigits) {
  struct Case {
    double x;
    const char* gamma;
    // The logarithm of the absolute value of gamma, so it exists where gamma is negative: at -0.5
    // gamma is about -3.545 and this is ln 3.545, about 1.266.
    const char* lgamma;
  };
  // Digits of the 13-term Lanczos approximation with g = 6.024680040776729583740234375.
  const Case cases[] = {
      {5.0, "float 24.0", "float 3.178053830347945"},
      {1.0, "float 1.0", "float 0.0"},
      {2.0, "float 1.0", "float 0.0"},
      {23.0, "float 1.1240007277776077e+21", "float 48.47118135183522"},
      {0.5, "float 1.7724538509055159", "float 0.5723649429247004"},
      {1.5, "float 0.886226925452758", "float -0.12078223763524543"},
      {2.5, "float 1.3293403881791372", "float 0.2846828704729196"},
      {-0.5, "float -3.544907701811032", "float 1.265512123484645"},
      {-1.5, "float 2.3632718012073544", "float 0.8600470153764812"},
      {-2.5, "float -0.9453087204829417", "float -0.05624371649767457"},
      {3.7, "float 4.170651783796603", "float 1.4280723266653883"},
      {4.999, "float 23.963883035055535", "float 3.1765478233491224"},
      {5.0001, "float 24.003614981187308", "float 3.178204443221396"},
      {7.5, "float 1871.2543057977882", "float 7.534364236758734"},
      {10.1, "float 454760.7514415857", "float 13.027526738633238"},
      {23.5, "float 5.361303587544413e+21", "float 50.03349410501915"},
      {24.0, "float 2.585201673888497e+22", "float 51.60667556776438"},
      {30.0, "float 8.841761993739703e+30", "float 71.257038967168"},
      {100.3, "float 3.711481867182676e+156", "float 360.51470572905816"},
      {139.9, "float 5.868674318263198e+238", "float 549.7848809007576"},
      {140.1, "float 1.575632858549489e+239", "float 550.7724942321005"},
      {171.5, "float 9.483367566824801e+307", "float 709.1431630309282"},
      {-10.3, "float -5.262363239535608e-07", "float -14.45751544002421"},
      {-150.7, "float -2.0291624318251016e-264", "float -607.1748414376751"},
      {-199.5, "float 0.0", "float -859.4374736239332"},
      {1e-21, "float 1.0000000000000001e+21", "float 48.35428695287496"},
      {-1e-21, "float -1.0000000000000001e+21", "float 48.35428695287496"},
      {1e-10, "float 9999999999.422785", "float 23.025850929882736"},
      {0.1, "float 9.513507698668732", "float 2.2527126517342055"},
      {172.0, "error Overflow", "float 711.71472580229"},
      {0.0, kDomain, kDomain},
      {-2.0, kDomain, kDomain},
      {-0.0, kDomain, kDomain},
      {std::numeric_limits<double>::infinity(), "float inf", "float inf"},
      {-std::numeric_limits<double>::infinity(), kDomain, "float inf"},
      {std::nan(""), "float nan", "float nan"},
      {1e-320, "error Overflow", "float 736.8272408909739"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(math_call("gamma", PyValue(c.x))), c.gamma) << "gamma(" << c.x << ")";
    EXPECT_EQ(describe(math_call("lgamma", PyValue(c.x))), c.lgamma) << "lgamma(" << c.x << ")";
  }
  // An int argument gives the same result as the float 5.0 in the table.
  EXPECT_EQ(describe(math_call("gamma", PyValue(5))), "float 24.0");
}

TEST(MathFsum, ExactPartialSums) {
  struct Case {
    PyValue items;
    const char* expected;
  };
  // Adding 0.1 ten times with plain doubles gives 0.9999999999999999, and the exact sum rounds to
  // 1.0. Next to 1.0 the spacing of doubles is about 2.2e-16, so a single 1e-16 is lost but two of
  // them together pass the half-way point and round up. 1.1102230246251565e-16 is exactly half
  // that spacing: alone it ties to the even 1.0, and with 1e-300 added it rounds up. The 1e308 row
  // fails although its total would fit in a double.
  const Case cases[] = {
      {list_from_floats(std::vector<double>(10, 0.1)), "float 1.0"},
      {list_of({1e100, 1.0, -1e100}), "float 1.0"},
      {list_of({}), "float 0.0"},
      // Non-finite items do not run through the partials; an overflow of the
      // partial sums of finite items is reported.
      {list_of({1e308, 1e308, -1e308}), "error Overflow"},
      {list_of({1.0, 1e-16, 1e-16}), "float 1.0000000000000002"},
      // Half-way case: the partial below decides the rounding.
      {list_of({1.0, 1.1102230246251565e-16, 1e-300}), "float 1.0000000000000002"},
      {list_of({1.0, 1.1102230246251565e-16}), "float 1.0"},
      {list_of({1, 2, frac(1, 2)}), "float 3.5"},
      {tuple_of({0.1, 0.2, 0.3}), "float 0.6"},
      {list_of({std::numeric_limits<double>::infinity(), 1.0}), "float inf"},
      {list_of({std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}), "float nan"},
      {list_of({1.0, -std::numeric_limits<double>::infinity(), 1e308}), "float -inf"},
      {list_of({std::nan(""), 1.0}), "float nan"},
      {list_of({PyValue("1")}), "error Type(\"a number is required\")"},
      {PyValue(5), "error Type(\"object is not iterable\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(math_fsum(c.items)), c.expected) << value_repr(c.items);
    // A list of floats summed as doubles: the same sum, or the same error.
    auto items = value_iterate(c.items);
    // A value that cannot be iterated has no doubles to hand to the typed overload.
    if (!items) continue;
    std::vector<double> xs;
    for (const PyValue& item : *items)
      if (item.is_float()) xs.push_back(item.get_float());
    // Items that are not floats were left out above, so a shorter xs means a mixed list, for which
    // this comparison does not apply. The empty list passes and is summed as an empty span.
    if (xs.size() != items->size()) continue;
    const PyOr<double> typed = math_fsum(std::span<const double>(xs));
    // Wraps the double or its error as a PyResult, so that describe can print it against the same
    // expected text.
    const PyResult shown = typed ? PyResult(PyValue(*typed)) : PyResult(std::unexpected(typed.error()));
    EXPECT_EQ(describe(shown), c.expected) << value_repr(c.items) << " as doubles";
  }
}

// The sum of doubles against their exact rational sum rounded once, on
// lists whose items spread over the whole exponent range, so that dozens of
// partials are kept at once, and on lists that cancel.
TEST(MathFsum, DoublesSumToTheirRoundedExactSum) {
  // A fixed seed makes the engine repeat its numbers on every run; what the distributions make of
  // them may differ between standard libraries.
  std::mt19937 gen(15);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> length(0, 120);
  // Items are smaller than 2^1000 in size and a list has at most 121 of them, so a sum stays below
  // 2^1007 and no trial can overflow.
  for (const int spread : {60, 1000}) {
    std::uniform_int_distribution<int> exponent(-spread, spread);
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<double> xs(static_cast<std::size_t>(length(gen)));
      for (double& x : xs) x = std::ldexp(mantissa(gen), exponent(gen));
      // In every third trial the first item is cancelled by its negative at the end, so its share
      // of the partials has to vanish without a trace.
      if (trial % 3 == 0 && !xs.empty()) xs.push_back(-xs.front());
      mpq_class exact = 0;
      // A double converts to a rational without loss and rationals add exactly, so the only
      // rounding is the one on the next line.
      for (const double x : xs) exact += mpq_class(x);
      const double expected = *rational_to_double(exact);
      const PyOr<double> sum = math_fsum(std::span<const double>(xs));
      ASSERT_TRUE(sum.has_value()) << spread << " " << trial;
      EXPECT_EQ(*sum, expected) << spread << " " << trial;
      // The same numbers go through the overload for Python values, which must agree with the one
      // for doubles.
      const PyResult items = math_fsum(list_from_floats(xs));
      ASSERT_TRUE(items.has_value()) << spread << " " << trial;
      EXPECT_EQ(items->get_float(), expected) << spread << " " << trial;
    }
  }
  // Seventy partials of one bit each, then their negatives: 1.0 is left.
  std::vector<double> bits;
  // The exponents run from -1015 to 986, inside the range of normal doubles, so each power of two
  // is exact.
  for (int k = -35; k < 35; ++k) bits.push_back(std::ldexp(1.0, 29 * k));
  for (int k = -35; k < 35; ++k) bits.push_back(-std::ldexp(1.0, 29 * k));
  bits.push_back(1.0);
  EXPECT_EQ(*math_fsum(std::span<const double>(bits)), 1.0);
  // The sum, 3.4e308, is above the largest double, and the typed overload has to return an error
  // rather than infinity.
  const std::vector<double> overflow = {1.7e308, 1.7e308};
  EXPECT_EQ(math_fsum(std::span<const double>(overflow)).error().kind, ErrorKind::Overflow);
}

TEST(MathDistAndProd, Cases) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct DistCase {
    PyValue p;
    PyValue q;
    const char* expected;
  };
  // Ints and floats may be mixed, and so may lists and tuples. An infinite difference wins over
  // NaN, so the fifth row is inf, and only without one does NaN show. In the 1e300 row each
  // difference is 2e300, whose square would overflow, so the distance must not be computed from
  // plain squares.
  const DistCase dists[] = {
      {list_of({0, 0}), list_of({3, 4}), "float 5.0"},
      {list_of({}), list_of({}), "float 0.0"},
      {tuple_of({1.5}), list_of({-1}), "float 2.5"},
      {list_of({1}), list_of({1, 2}), "error Value(\"both points must have the same number of dimensions\")"},
      {list_of({nan, 0}), list_of({0, inf}), "float inf"},
      {list_of({nan, 0}), list_of({0, 1}), "float nan"},
      {list_of({1e300, 1e300}), list_of({-1e300, -1e300}), "float 2.8284271247461903e+300"},
      {list_of({PyValue("a")}), list_of({1}), "error Type(\"a number is required\")"},
  };
  for (const DistCase& c : dists) EXPECT_EQ(describe(math_dist(c.p, c.q)), c.expected) << value_repr(c.p);

  struct ProdCase {
    PyValue items;
    const char* expected;
  };
  // The product starts from the int 1, which is what an empty list gives. The type follows the
  // operands: 2 times 0.5 is a float, 1/2 times 4 stays a Fraction although it is whole, and 2^32
  // squared no longer fits in 64 bits and becomes a big integer.
  const ProdCase prods[] = {
      {list_of({}), "int 1"},
      {list_of({2, 0.5}), "float 1.0"},
      {list_of({frac(1, 2), 4}), "Fraction Fraction(2, 1)"},
      {list_of({4294967296, 4294967296}), "bigint 18446744073709551616"},
      {list_of({2, PyValue()}), "error Type(\"unsupported operand for *\")"},
  };
  for (const ProdCase& c : prods) {
    // Only the start of the text is compared, so a row leaves open whatever may follow its
    // expected part.
    std::string got = describe(math_prod(c.items));
    EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << value_repr(c.items);
  }
}

TEST(NormalDist, StandardNormal) {
  struct Case {
    const char* name;
    PyValue x;
    const char* expected;
  };
  // There is no instance to pass: mean 0 and deviation 1 are implied, hence zscore returns its
  // argument. For inv_cdf the range is open, so 0 and 1 are errors while 5e-324, the smallest
  // positive double, and 0.9999999999999999, the largest below 1, still give finite results. The
  // results for p and 1 - p need not mirror each other to the last digit, as the rows for 0.975
  // and 0.025 show. NaN passes through.
  const Case cases[] = {
      {"cdf", PyValue(0), "float 0.5"},
      {"cdf", PyValue(1.5), "float 0.9331927987311419"},
      {"pdf", PyValue(0), "float 0.3989422804014327"},
      {"pdf", PyValue(2.25), "float 0.03173965183566742"},
      {"zscore", PyValue(1.25), "float 1.25"},
      {"inv_cdf", PyValue(0.975), "float 1.9599639845400536"},
      {"inv_cdf", PyValue(0.025), "float -1.9599639845400538"},
      {"inv_cdf", PyValue(0.5), "float 0.0"},
      {"inv_cdf", PyValue(0.3), "float -0.5244005127080407"},
      {"inv_cdf", PyValue(0.7), "float 0.5244005127080407"},
      {"inv_cdf", PyValue(0.925), "float 1.439531470938456"},
      {"inv_cdf", PyValue(0.924), "float 1.4325027208258119"},
      {"inv_cdf", PyValue(0.076), "float -1.4325027208258114"},
      {"inv_cdf", PyValue(0.1), "float -1.2815515655446008"},
      {"inv_cdf", PyValue(1e-10), "float -6.361340902404056"},
      {"inv_cdf", PyValue(0.9999999999), "float 6.361340889697421"},
      {"inv_cdf", PyValue(0.999999), "float 4.753424308817089"},
      {"inv_cdf", PyValue(1e-300), "float -37.0470962993612"},
      {"inv_cdf", PyValue(5e-324), "float -38.46740561714434"},
      {"inv_cdf", PyValue(0.9999999999999999), "float 8.209536151601386"},
      {"inv_cdf", frac(1, 2), "float 0.0"},
      {"inv_cdf", nan_value(), "float nan"},
      {"inv_cdf", PyValue(1.0), "error Value(\"p must be in the range 0.0 < p < 1.0\")"},
      {"inv_cdf", PyValue(0), "error Value(\"p must be in the range 0.0 < p < 1.0\")"},
      {"inv_cdf", PyValue("x"), "error Type(\"a number is required\")"},
      {"cdf", PyValue("x"), "error Type(\"a number is required\")"},
      {"mean", PyValue(0), "error Unsupported(\"NormalDist.mean\")"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(normal_dist_call(c.name, c.x)), c.expected) << c.name << " " << value_repr(c.x);
}

// The list after each call of a sequence of heap calls on one list.
TEST(Heapq, LayoutsFollowTheClassicSifts) {
  // One list serves all the steps, so each row depends on those before it and their order matters.
  PyValue h = list_of({});
  struct Step {
    const char* name;
    std::vector<PyValue> extra;  // arguments after the heap
    const char* result;
    const char* heap_after;
  };
  // Pushing 1 onto [3, 5, 8] puts it at index 3, where it swaps with its parent 5 at index 1 and
  // then with 3 at the root. Pushing 3.0 under an equal 3 moves nothing, because only a smaller
  // item rises. Popping from [1, 3, 2, 5, 3.0, 8] takes the last item, 8, lifts the smaller child
  // 2 to the root and puts 8 in its place at index 2.
  const Step steps[] = {
      {"heappush", {PyValue(5)}, "NoneType None", "[5]"},
      {"heappush", {PyValue(3)}, "NoneType None", "[3, 5]"},
      {"heappush", {PyValue(8)}, "NoneType None", "[3, 5, 8]"},
      {"heappush", {PyValue(1)}, "NoneType None", "[1, 3, 8, 5]"},
      {"heappush", {PyValue(3.0)}, "NoneType None", "[1, 3, 8, 5, 3.0]"},
      {"heappush", {PyValue(2)}, "NoneType None", "[1, 3, 2, 5, 3.0, 8]"},
      {"heappop", {}, "int 1", "[2, 3, 8, 5, 3.0]"},
      {"heappop", {}, "int 2", "[3, 3.0, 8, 5]"},
      {"heappop", {}, "int 3", "[3.0, 5, 8]"},
      {"heappop", {}, "float 3.0", "[5, 8]"},
      {"heappop", {}, "int 5", "[8]"},
      {"heappop", {}, "int 8", "[]"},
      {"heappop", {}, "error Other(\"IndexError: index out of range\")", "[]"},
  };
  for (const Step& s : steps) {
    // The copy of h refers to the same list, so changes made by the call are visible through h.
    std::vector<PyValue> args{h};
    args.insert(args.end(), s.extra.begin(), s.extra.end());
    EXPECT_EQ(describe(heapq_call(s.name, args)), s.result) << s.name;
    EXPECT_EQ(value_repr(h), s.heap_after) << s.name;
  }
}

TEST(Heapq, HeapifyAndErrors) {
  struct Case {
    PyValue list;
    const char* heap_after;
  };
  // For [3, 1, 2] the smaller child 1 rises and 3 takes its place. With equal children the right
  // one rises, so in [2, 1, 1, 1] the 2 ends at index 2. Tuples compare item by item, which lets
  // the letter decide between the two that start with 1.
  const Case cases[] = {
      {list_of({3, 1, 2}), "[1, 3, 2]"},
      {list_of({9, 8, 7, 6, 5, 4, 3, 2, 1}), "[1, 2, 3, 6, 5, 4, 7, 8, 9]"},
      {list_of({2, 1, 1, 1}), "[1, 1, 2, 1]"},
      {list_of({tuple_of({2, "b"}), tuple_of({1, "z"}), tuple_of({1, "a"})}), "[(1, 'a'), (1, 'z'), (2, 'b')]"},
      {list_of({}), "[]"},
  };
  for (const Case& c : cases) {
    // The braces build a span of one argument. The row is const, but the list it refers to is
    // shared and is reordered in place.
    EXPECT_EQ(describe(heapq_call("heapify", {&c.list, 1})), "NoneType None");
    EXPECT_EQ(value_repr(c.list), c.heap_after);
  }

  PyValue one = list_of({1});
  // A second value for the same list, to show that the pop empties the shared list and not a
  // private copy.
  const PyValue alias = one;
  EXPECT_EQ(describe(heapq_call("heappop", {&one, 1})), "int 1");
  EXPECT_EQ(value_repr(alias), "[]");

  struct ErrorCase {
    const char* name;
    std::vector<PyValue> args;
    const char* expected;
  };
  // The number of arguments counts as part of the operation: heappush with one argument or heapify
  // with none is reported as unsupported, not as a type error. With the right number, a heap that
  // is not a list is a type error.
  const ErrorCase errors[] = {
      {"heappush", {PyValue(5), PyValue(1)}, "error Type(\"heap argument must be a list\")"},
      {"heappop", {tuple_of({1})}, "error Type(\"heap argument must be a list\")"},
      {"heappush", {list_of({})}, "error Unsupported(\"heapq.heappush\")"},
      {"heappop", {list_of({1}), PyValue(2)}, "error Unsupported(\"heapq.heappop\")"},
      {"nsmallest", {list_of({1}), PyValue(2)}, "error Unsupported(\"heapq.nsmallest\")"},
      {"heapify", {}, "error Unsupported(\"heapq.heapify\")"},
      {"heappush", {list_of({1}), PyValue("a")}, "error Type(\"'<' not supported\")"},
  };
  for (const ErrorCase& c : errors) {
    std::string got = describe(heapq_call(c.name, c.args));
    EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << c.name;
  }

  // An element holding the heap itself can be compared while the heap changes.
  PyValue h = list_of({});
  EXPECT_TRUE(heapq_call("heappush", std::vector<PyValue>{h, list_of({2})}).has_value());
  // The comparison of [1, h] with [2] is settled by 1 < 2, so it never descends into h. The new
  // item rises to the root and [2] moves to index 1.
  EXPECT_TRUE(heapq_call("heappush", std::vector<PyValue>{h, list_of({1, h})}).has_value());
  ASSERT_EQ(h.items().size(), 2u);
  EXPECT_EQ(value_repr(h.items()[1]), "[2]");
  h.items().clear();  // break the cycle
}

}  // namespace
}  // namespace tarnek
