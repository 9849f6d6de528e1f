/*
 * Evaluates math functions by name and turns the C library's NaN and infinity results into domain
 * and overflow errors where the argument calls for it. math_call first settles big ints and
 * Fractions that must not pass through a double, then converts to double and dispatches on the
 * name. gamma and lgamma share one Lanczos sum and use the reflection formula for negative
 * arguments. The sums keep a list of partials whose exact total is rounded once, in a growing form
 * (ExactFloatSum) and a buffer form for spans.
 */
#include "runtime/math_module.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/ops.h"

namespace tarnek {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kLogPi = 1.1447298858494002;

// ---------------------------------------------------------------------------
// Lanczos approximation (g = 6.024680040776729583740234375, 13 terms)

constexpr double kLanczosG = 6.024680040776729583740234375;
constexpr double kLanczosGMinusHalf = 5.524680040776729583740234375;
constexpr int kLanczosN = 13;

// From the constant term up.
constexpr double kLanczosNum[kLanczosN] = {
    23531376880.41076,  42919803642.6491,   35711959237.35567,  17921034426.03721,  6039542586.352028,
    1439720407.3117216, 248874557.86205417, 31426415.585400194, 2876370.6289353725, 186056.26539522348,
    8071.672002365816,  210.82427775157936, 2.5066282746310002};
// x (x + 1) ... (x + 11), from the constant term up.
constexpr double kLanczosDen[kLanczosN] = {0.0,        39916800.0, 120543840.0, 150917976.0, 105258076.0,
                                           45995730.0, 13339535.0, 2637558.0,   357423.0,    32670.0,
                                           1925.0,     66.0,       1.0};

// 0! to 22!, each exact in a double.
constexpr double kFactorials[23] = {1.0,
                                    1.0,
                                    2.0,
                                    6.0,
                                    24.0,
                                    120.0,
                                    720.0,
                                    5040.0,
                                    40320.0,
                                    362880.0,
                                    3628800.0,
                                    39916800.0,
                                    479001600.0,
                                    6227020800.0,
                                    87178291200.0,
                                    1307674368000.0,
                                    20922789888000.0,
                                    355687428096000.0,
                                    6402373705728000.0,
                                    121645100408832000.0,
                                    2432902008176640000.0,
                                    51090942171709440000.0,
                                    1124000727777607680000.0};

// A ratio of two polynomials of degree 12, each evaluated by Horner's rule. x must be positive:
// the denominator's constant term is 0, so it vanishes at x = 0, which both callers handle
// beforehand.
double lanczos_sum(double x) {
  double num = 0.0;
  double den = 0.0;
  if (x < 5.0) {
    for (int i = kLanczosN - 1; i >= 0; --i) {
      num = num * x + kLanczosNum[i];
      den = den * x + kLanczosDen[i];
    }
  } else {
    // In 1/x, so large x cannot overflow.
    for (int i = 0; i < kLanczosN; ++i) {
      // Running upward from the constant term divides that term by x twelve times, so both sums
      // are the polynomials over x^12 and their ratio is unchanged.
      num = num / x + kLanczosNum[i];
      den = den / x + kLanczosDen[i];
    }
  }
  return num / den;
}

// sin(pi x), accurate at whole and half-whole x.
double sin_pi(double x) {
  // The period of sin(pi x) is 2, so y lies in [0, 2) and n, the nearest half step, in 0 to 4.
  // Each case shifts y to within a quarter of zero before multiplying by pi. For x = 1.25, n is 3
  // and the result is -cos(-pi / 4), about -0.707; for x = 1, n is 2 and sin(0) is exactly 0.
  const double y = std::fmod(std::fabs(x), 2.0);
  const long n = std::lround(2.0 * y);
  double r = 0.0;
  switch (n) {
    case 0:
      r = std::sin(kPi * y);
      break;
    case 1:
      r = std::cos(kPi * (y - 0.5));
      break;
    case 2:
      r = std::sin(kPi * (1.0 - y));
      break;
    case 3:
      r = -std::cos(kPi * (y - 1.5));
      break;
    case 4:
      r = std::sin(kPi * (y - 2.0));
      break;
    default:
      break;
  }
  // Sine is odd, so the sign dropped by fabs is put back here.
  return x < 0.0 ? -r : r;
}

// exp, expm1, sinh, cosh: NaN from a finite argument is a domain error,
// infinity from a finite argument an overflow.
PyResult check_float_result(double d, double r) {
  // An argument that is already infinite or NaN skips both checks, so exp(inf) is inf and not an
  // overflow.
  if (std::isfinite(d)) {
    if (std::isnan(r)) return math_domain_error();
    if (std::isinf(r)) return overflow_error();
  }
  return PyValue(r);
}

PyResult float_to_integer(double (*round_fn)(double), double d) {
  // NaN and infinity have no integer value, so they are turned away before the rounded result is
  // converted.
  if (std::isnan(d)) return value_error("cannot convert float NaN to integer");
  if (std::isinf(d)) return overflow_error();
  return int_from_float(round_fn(d));
}

// log, log2 or log10 of a big int too large for a double: f(u) + m f(2) with
// x = u 2^m, so the integer is never converted as a whole.
PyResult big_log(std::string_view name, const mpz_class& x) {
  if (sgn(x) < 0) return math_domain_error();
  // Dividing by 2 to the bit length puts u between 0.5 and 1. For x = 2^2000, m is 2001 and u is
  // 0.5, so log2 gives -1 + 2001 = 2000.
  std::uint64_t m = bit_length(x);
  mpz_class two_m = 1;
  mpz_mul_2exp(two_m.get_mpz_t(), two_m.get_mpz_t(), m);
  PY_TRY(u0, ratio_to_double(x, two_m));
  double u = u0;
  // An x just below a power of two, such as 2^2000 - 1, rounds to u = 1.0. Halving u and raising m
  // by one leaves u 2^m the same and keeps u below 1.
  if (u == 1.0) {
    u = 0.5;
    ++m;
  }
  const double md = static_cast<double>(m);
  if (name == "log2") return PyValue(std::log2(u) + md * 1.0);
  if (name == "log10") return PyValue(std::log10(u) + md * 0.3010299956639812);
  return PyValue(std::log(u) + md * std::log(2.0));
}

}  // namespace

std::unexpected<PyError> math_domain_error() { return value_error("math domain error"); }

PyOr<double> math_gamma(double x) {
  if (!std::isfinite(x)) {
    if (std::isnan(x) || x > 0.0) return x;
    return math_domain_error();
  }
  // Zero and the negative whole numbers are poles of gamma, and the fractional path below would
  // divide by sin_pi = 0 there.
  if (x == 0.0) return math_domain_error();
  if (x == std::floor(x)) {
    if (x < 0.0) return math_domain_error();
    // gamma(n) is (n - 1)!, so 5 reads entry 4, which is 24, and 23 reads the last entry, 22!.
    if (x <= 23.0) return kFactorials[static_cast<int>(x) - 1];
  }
  const double absx = std::fabs(x);
  // Near zero gamma(x) is 1/x to double precision. The smallest subnormal arguments still
  // overflow.
  if (absx < 1e-20) {
    const double r = 1.0 / x;
    if (std::isinf(r)) return overflow_error();
    return r;
  }
  if (absx > 200.0) {
    // The magnitude underflows to zero this far out, and dividing by sin_pi gives the zero its
    // sign: -200.5 yields -0.0. Whole x has already been rejected, so the divisor is not 0.
    if (x < 0.0) return 0.0 / sin_pi(x);
    return overflow_error();
  }
  // The Lanczos form is lanczos_sum(a) * y^(a - 0.5) / exp(y) with a = absx. The addition may
  // round, and z recovers that rounding error by subtracting the larger term first; simplifying
  // the algebra would make z zero.
  const double y = absx + kLanczosGMinusHalf;
  double z;
  if (absx > kLanczosGMinusHalf) {
    const double q = y - absx;
    z = q - kLanczosGMinusHalf;
  } else {
    const double q = y - kLanczosGMinusHalf;
    z = q - absx;
  }
  // Turns the error in y into a relative correction of the result. The logarithmic derivative of
  // y^(a - 0.5) / exp(y) is -g / y, so a y too large by z calls for a factor of 1 + z g / y.
  z = z * kLanczosG / y;
  double r;
  if (x < 0.0) {
    // Reflection: gamma(-a) = -pi / (a sin(pi a) gamma(a)). The Lanczos factors of gamma(a) are
    // therefore inverted, and the correction is subtracted instead of added.
    r = -kPi / sin_pi(absx) / absx * std::exp(y) / lanczos_sum(absx);
    r -= z * r;
    if (absx < 140.0) {
      r /= std::pow(y, absx - 0.5);
    } else {
      const double s = std::pow(y, absx / 2.0 - 0.25);
      r /= s;
      r /= s;
    }
  } else {
    r = lanczos_sum(absx) / std::exp(y);
    r += z * r;
    if (absx < 140.0) {
      r *= std::pow(y, absx - 0.5);
    } else {
      // The power is applied as two equal halves because it can overflow by itself while the
      // result fits. At absx = 170, y^169.5 is near 10^380, but gamma(170) is only about 4e304.
      const double s = std::pow(y, absx / 2.0 - 0.25);
      r *= s;
      r *= s;
    }
  }
  // Catches the arguments between roughly 171.6 and 200 whose gamma is beyond a double.
  if (std::isinf(r)) return overflow_error();
  return r;
}

PyOr<double> math_lgamma(double x) {
  if (!std::isfinite(x)) {
    if (std::isnan(x)) return x;
    return std::numeric_limits<double>::infinity();
  }
  // The non-positive whole numbers are poles; gamma is 1 at 1 and 2, so the logarithm there is
  // returned as an exact 0.
  if (x == std::floor(x) && x <= 2.0) {
    if (x <= 0.0) return math_domain_error();
    return 0.0;
  }
  const double absx = std::fabs(x);
  if (absx < 1e-20) return -std::log(absx);
  // Works on logarithms throughout, so no large power is formed. Subtracting g here and 1 inside
  // the next product removes g + absx - 0.5 in total, the log of the exp(y) divisor.
  double r = std::log(lanczos_sum(absx)) - kLanczosG;
  r += (absx - 0.5) * (std::log(absx + kLanczosG - 0.5) - 1.0);
  // The logarithm of the reflection formula. fabs is needed because sin_pi may be negative, and
  // lgamma reports the log of gamma's absolute value.
  if (x < 0.0) r = kLogPi - std::log(std::fabs(sin_pi(absx))) - std::log(absx) - r;
  if (std::isinf(r)) return overflow_error();
  return r;
}

PyResult math_call(std::string_view name, const PyValue& x) {
  const bool rounding = name == "ceil" || name == "floor" || name == "trunc";
  if (x.is_bigint()) {
    if (rounding) return x;
    if (name == "log" || name == "log2" || name == "log10") {
      // A big int that does fit a double goes on to the ordinary log code below.
      if (!bigint_to_double(bigint_of(x))) return big_log(name, bigint_of(x));
    }
  }
  // Rounded by integer division, so a Fraction of any size stays exact: -7/2 gives -4 for floor
  // and -3 for both ceil and trunc.
  if (x.is_fraction() && rounding) {
    const mpq_class& q = fraction_of(x);
    mpz_class r;
    if (name == "floor") {
      mpz_fdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    } else if (name == "ceil") {
      mpz_cdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    } else {
      mpz_tdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    }
    return int_from_bigint(std::move(r));
  }
  PY_TRY(d, value_to_float(x));

  if (name == "sqrt") {
    // NaN compares false and passes through, so sqrt(nan) is nan. The tests for log, log1p, acosh
    // and atanh let NaN through the same way.
    if (d < 0.0) return math_domain_error();
    return PyValue(std::sqrt(d));
  }
  if (name == "exp") return check_float_result(d, std::exp(d));
  if (name == "expm1") return check_float_result(d, std::expm1(d));
  if (name == "sinh") return check_float_result(d, std::sinh(d));
  if (name == "cosh") return check_float_result(d, std::cosh(d));
  if (name == "log" || name == "log2" || name == "log10") {
    if (d <= 0.0) return math_domain_error();
    if (name == "log") return PyValue(std::log(d));
    if (name == "log2") return PyValue(std::log2(d));
    return PyValue(std::log10(d));
  }
  if (name == "log1p") {
    if (d <= -1.0) return math_domain_error();
    return PyValue(std::log1p(d));
  }
  if (name == "sin" || name == "cos" || name == "tan") {
    if (std::isinf(d)) return math_domain_error();
    if (name == "sin") return PyValue(std::sin(d));
    if (name == "cos") return PyValue(std::cos(d));
    return PyValue(std::tan(d));
  }
  if (name == "asin" || name == "acos") {
    if (!(std::fabs(d) <= 1.0)) return math_domain_error();
    return PyValue(name == "asin" ? std::asin(d) : std::acos(d));
  }
  if (name == "atan") return PyValue(std::atan(d));
  if (name == "tanh") return PyValue(std::tanh(d));
  if (name == "asinh") return PyValue(std::asinh(d));
  if (name == "erf") return PyValue(std::erf(d));
  if (name == "erfc") return PyValue(std::erfc(d));
  if (name == "acosh") {
    if (d < 1.0) return math_domain_error();
    return PyValue(std::acosh(d));
  }
  if (name == "atanh") {
    if (std::fabs(d) >= 1.0) return math_domain_error();
    return PyValue(std::atanh(d));
  }
  if (name == "gamma") {
    PY_TRY(r, math_gamma(d));
    return PyValue(r);
  }
  if (name == "lgamma") {
    PY_TRY(r, math_lgamma(d));
    return PyValue(r);
  }
  if (name == "fabs") return PyValue(std::fabs(d));
  if (name == "radians") return PyValue(d * 0.017453292519943295);
  if (name == "degrees") return PyValue(d * 57.29577951308232);
  if (name == "isnan") return PyValue(std::isnan(d));
  if (name == "isinf") return PyValue(std::isinf(d));
  if (name == "isfinite") return PyValue(std::isfinite(d));
  if (rounding) {
    // Returns the integer itself, since d may already have lost digits beyond 2^53.
    if (x.is_int()) return x;
    if (name == "ceil") return float_to_integer(std::ceil, d);
    if (name == "floor") return float_to_integer(std::floor, d);
    return float_to_integer(std::trunc, d);
  }
  return unsupported_error("math." + std::string(name));
}

namespace {

// Adds the finite x to the non-overlapping partials p[0, count), which have
// room for one more; false when their sum leaves the float range.
inline bool add_partial(double* p, std::size_t& count, double x) {
  // kept never exceeds k, so the compaction overwrites only slots already read.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double y = p[k];
    const double hi = x + y;
    // Recovers exactly what rounding took from hi; the larger magnitude must be the one subtracted
    // from hi first. Adding 1 to 1e16 gives hi = 1e16 and lo = 1, and lo stays as a partial, so a
    // later -1e16 leaves a total of 1.
    const double lo = std::fabs(y) > std::fabs(x) ? x - (hi - y) : y - (hi - x);
    if (lo != 0.0) p[kept++] = lo;
    x = hi;
  }
  // On failure count is unchanged but p has been partly overwritten, so the caller must give up
  // the sum.
  if (!std::isfinite(x)) return false;
  p[kept] = x;
  count = kept + 1;
  return true;
}

// The partials' exact sum rounded once.
inline double rounded_sum(const double* p, std::size_t count) {
  if (count == 0) return 0.0;
  std::size_t n = count;
  // Partials grow in magnitude, so adding starts from the largest and stops at the first inexact
  // step; smaller ones can then matter only for a tie.
  double hi = p[--n];
  double lo = 0.0;
  while (n > 0) {
    const double x = hi;
    const double y = p[--n];
    hi = x + y;
    lo = y - (hi - x);
    if (lo != 0.0) break;
  }
  // Round half-way cases the way the exact sum says.
  if (n > 0 && ((lo < 0.0 && p[n - 1] < 0.0) || (lo > 0.0 && p[n - 1] > 0.0))) {
    // lo may be exactly half a step of hi, with a smaller partial pushing the same way. For
    // partials 1e-16, 1 and 1e16, hi is 1e16 and lo is 1; adding t = 2 is exact, so hi moves to
    // 10000000000000002. If lo is not a half step, the test below fails and hi stays.
    const double t = lo * 2.0;
    const double s = hi + t;
    if (t == s - hi) hi = s;
  }
  return hi;
}

}  // namespace

PyStatus ExactFloatSum::add(double x0) {
  // Infinities and NaNs are summed apart: run through the partials they
  // would turn every later sum into NaN.
  if (!std::isfinite(x0)) {
    special_sum_ += x0;
    special_ = true;
    return {};
  }
  std::size_t count = partials_.size();
  // Provides the extra slot add_partial may write; the resize afterwards trims the vector to the
  // partials in use.
  partials_.push_back(0.0);
  const bool finite = add_partial(partials_.data(), count, x0);
  partials_.resize(count);
  // Finite items whose partial sum leaves the float range.
  if (!finite) return overflow_error();
  return {};
}

double ExactFloatSum::result() const {
  // Once a non-finite item has been seen, the finite partials no longer affect the answer.
  if (special_) return special_sum_;
  return rounded_sum(partials_.data(), partials_.size());
}

PyResult math_fsum(const PyValue& it) {
  PY_TRY(items, value_iterate(it));
  ExactFloatSum sum;
  for (const PyValue& item : items) {
    PY_TRY(x, value_to_float(item));
    PY_CHECK(sum.add(x));
  }
  return PyValue(sum.result());
}

PyOr<double> math_fsum(std::span<const double> xs) {
  // Each item adds at most one partial: a buffer of the items' count holds
  // them all, on the stack for short lists.
  constexpr std::size_t kInline = 64;
  // Left uninitialised on purpose of speed or not, only slots below count are read, and
  // add_partial writes those first.
  double inline_partials[kInline];
  std::vector<double> heap_partials;
  double* partials = inline_partials;
  if (xs.size() > kInline) {
    heap_partials.resize(xs.size());
    partials = heap_partials.data();
  }
  std::size_t count = 0;
  double special_sum = 0.0;
  bool special = false;
  for (const double x : xs) {
    if (!std::isfinite(x)) {
      special_sum += x;
      special = true;
    } else if (!add_partial(partials, count, x)) {
      return overflow_error();
    }
  }
  return special ? special_sum : rounded_sum(partials, count);
}

PyResult math_dist(const PyValue& p, const PyValue& q) {
  PY_TRY(ps, value_iterate(p));
  PY_TRY(qs, value_iterate(q));
  if (ps.size() != qs.size()) return value_error("both points must have the same number of dimensions");
  std::vector<double> diffs;
  diffs.reserve(ps.size());
  double max = 0.0;
  bool found_nan = false;
  for (std::size_t k = 0; k < ps.size(); ++k) {
    PY_TRY(a, value_to_float(ps[k]));
    PY_TRY(b, value_to_float(qs[k]));
    const double d = std::fabs(a - b);
    diffs.push_back(d);
    // NaN never compares greater than max, so it needs its own flag to reach euclidean_norm.
    found_nan |= std::isnan(d);
    if (d > max) max = d;
  }
  return PyValue(euclidean_norm(diffs, max, found_nan));
}

PyResult math_prod(const PyValue& it) {
  PY_TRY(items, value_iterate(it));
  // Starts from the integer 1, which is also the product of no items, so a product of integers is
  // not forced into a float.
  PyValue product(1);
  for (const PyValue& item : items) product = PY_Q(py_mul(product, item));
  return product;
}

}  // namespace tarnek
