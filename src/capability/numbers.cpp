#include "capability/numbers.h"

#include <cmath>
#include <limits>
#include <string>

#include "capability/float_core.h"
#include "runtime/bignum.h"
#include "runtime/text.h"

namespace tarnek {

std::unexpected<PyError> beyond_float_range() { return value_error(std::string(kBeyondFloatRange)); }

PyOr<double> shown_float(const mpq_class& q) {
  const PyOr<double> x = rational_to_double(q);
  if (!x) return beyond_float_range();
  return *x;
}

double ShownFloats::operator()(const mpq_class& q) {
  const PyOr<double> x = rational_to_double(q);
  if (x) return *x;
  if (!failure_) failure_ = refuse(kBeyondFloatRange).error();
  return 0.0;
}

mpq_class decimal_rational(double x) {
  if (!std::isfinite(x)) return 0;
  const ShortestDecimal shortest = shortest_decimal(x);
  // The digits, one before the point, times 10^shift.
  const int shift = shortest.exponent - static_cast<int>(shortest.digits.size() - 1);
  mpz_class ten_power;
  mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(shift)));
  mpq_class q(mpz_class(shortest.digits, 10));
  if (shift >= 0)
    q *= ten_power;
  else
    q /= ten_power;
  q.canonicalize();
  return shortest.negative ? mpq_class(-q) : q;
}

std::unexpected<PyError> non_finite_number() { return value_error("every number must be finite"); }

PyOr<mpq_class> finite_rational(double x) {
  if (!std::isfinite(x)) return refuse("every number must be finite");
  return decimal_rational(x);
}

PyOr<std::vector<mpq_class>> finite_rationals(std::span<const double> xs) {
  std::vector<mpq_class> out;
  out.reserve(xs.size());
  for (double x : xs) out.push_back(PY_Q(finite_rational(x)));
  return out;
}

std::vector<mpq_class> decimal_rationals(std::span<const double> xs) {
  std::vector<mpq_class> out;
  out.reserve(xs.size());
  for (double x : xs) out.push_back(decimal_rational(x));
  return out;
}

double float_or_infinity(const mpq_class& q) {
  const PyOr<double> x = rational_to_double(q);
  if (x) return *x;
  return sgn(q) < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

double rel_err(double a, double b) {
  count_ops(1);
  const double d = std::fabs(a - b);
  const double m = largest({1.0, std::fabs(a), std::fabs(b)});
  count_ops(1);
  return d / m;
}

}  // namespace tarnek
