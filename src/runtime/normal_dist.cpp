/*
 * Computes the density, cumulative probability, z-score and quantile of the standard normal
 * distribution, and dispatches to them by method name. normal_dist_call converts its argument to a
 * double and hands it to the matching function, so a conversion failure is returned before any
 * arithmetic. The quantile takes two steps: normal_quantile rejects p outside the open interval,
 * then normal_inv_cdf evaluates one of three ratios of degree-7 polynomials, chosen by how far p
 * lies from one half.
 */
#include "runtime/normal_dist.h"

#include <cmath>
#include <string>

#include "runtime/ops.h"

namespace tarnek {

namespace {

// Coefficients from the leading one down to the constant term.
using Poly8 = double[8];

// Each turn multiplies the running sum by r and adds the next coefficient, so seven turns evaluate
// a polynomial of degree 7 without computing powers of r.
double horner(const Poly8& c, double r) {
  double s = c[0];
  for (int k = 1; k < 8; ++k) s = s * r + c[k];
  return s;
}

// Wichura, Algorithm AS 241 (PPND16), Applied Statistics 37 (1988).
constexpr Poly8 kCentralNum = {2.5090809287301226727e+3, 3.3430575583588128105e+4, 6.7265770927008700853e+4,
                               4.5921953931549871457e+4, 1.3731693765509461125e+4, 1.9715909503065514427e+3,
                               1.3314166789178437745e+2, 3.3871328727963666080e+0};
constexpr Poly8 kCentralDen = {
    5.2264952788528545610e+3, 2.8729085735721942674e+4, 3.9307895800092710610e+4, 2.1213794301586595867e+4,
    5.3941960214247511077e+3, 6.8718700749205790830e+2, 4.2313330701600911252e+1, 1.0};
constexpr Poly8 kMiddleNum = {7.74545014278341407640e-4, 2.27238449892691845833e-2, 2.41780725177450611770e-1,
                              1.27045825245236838258e+0, 3.64784832476320460504e+0, 5.76949722146069140550e+0,
                              4.63033784615654529590e+0, 1.42343711074968357734e+0};
constexpr Poly8 kMiddleDen = {
    1.05075007164441684324e-9, 5.47593808499534494600e-4, 1.51986665636164571966e-2, 1.48103976427480074590e-1,
    6.89767334985100004550e-1, 1.67638483018380384940e+0, 2.05319162663775882187e+0, 1.0};
constexpr Poly8 kTailNum = {2.01033439929228813265e-7, 2.71155556874348757815e-5, 1.24266094738807843860e-3,
                            2.65321895265761230930e-2, 2.96560571828504891230e-1, 1.78482653991729133580e+0,
                            5.46378491116411436990e+0, 6.65790464350110377720e+0};
constexpr Poly8 kTailDen = {
    2.04426310338993978564e-15, 1.42151175831644588870e-7, 1.84631831751005468180e-5, 7.86869131145613259100e-4,
    1.48753612908506148525e-2,  1.36929880922735805310e-1, 5.99832206555887937690e-1, 1.0};

}  // namespace

double normal_inv_cdf(double p) {
  const double q = p - 0.5;
  if (std::fabs(q) <= 0.425) {
    // 0.180625 is 0.425 squared, so r runs from 0.180625 at p = 0.5 down to 0 at the edges of this
    // central band. The factor q gives the result its sign.
    const double r = 0.180625 - q * q;
    return horner(kCentralNum, r) * q / horner(kCentralDen, r);
  }
  // Works on the smaller tail, min(p, 1 - p). For p = 0.975 the tail is 0.025, r is about 1.92,
  // and the middle ratio is evaluated at about 0.32, giving about 1.96.
  double r = std::sqrt(-std::log(q <= 0.0 ? p : 1.0 - p));
  double x;
  if (r <= 5.0) {
    r = r - 1.6;
    x = horner(kMiddleNum, r) / horner(kMiddleDen, r);
  } else {
    r = r - 5.0;
    x = horner(kTailNum, r) / horner(kTailDen, r);
  }
  // The tail ratios give a magnitude only; p below one half lies left of the mean.
  return q < 0.0 ? -x : x;
}

// The procedures use the standard normal distribution only.
constexpr double kMu = 0.0;
constexpr double kSigma = 1.0;

double normal_pdf(double x) {
  const double variance = kSigma * kSigma;
  const double diff = x - kMu;
  return std::exp(diff * diff / (-2.0 * variance)) / std::sqrt(6.283185307179586 * variance);
}

double normal_cdf(double x) { return 0.5 * (1.0 + std::erf((x - kMu) / (kSigma * 1.4142135623730951))); }

PyOr<double> normal_quantile(double p) {
  // The end points are refused here because normal_inv_cdf would take the logarithm of zero there.
  if (p <= 0.0 || p >= 1.0) return value_error("p must be in the range 0.0 < p < 1.0");
  return kMu + kSigma * normal_inv_cdf(p);
}

PyResult normal_dist_call(std::string_view name, const PyValue& x) {
  if (name == "pdf") {
    PY_TRY(d, value_to_float(x));
    return PyValue(normal_pdf(d));
  }
  if (name == "cdf") {
    PY_TRY(d, value_to_float(x));
    return PyValue(normal_cdf(d));
  }
  if (name == "zscore") {
    PY_TRY(d, value_to_float(x));
    return PyValue((d - kMu) / kSigma);
  }
  if (name == "inv_cdf") {
    PY_TRY(p, value_to_float(x));
    PY_TRY(z, normal_quantile(p));
    return PyValue(z);
  }
  return unsupported_error("NormalDist." + std::string(name));
}

}  // namespace tarnek
