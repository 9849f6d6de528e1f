#pragma once
// Floating-point closed forms without intermediate overflow or underflow,
// for any family whose formulas run in floats (inventory, queueing,
// calculus).
//
// A Wide is a double mantissa (0, or 0.5 <= |m| < 1) with a 64-bit binary
// exponent. +, -, *, / and the comparisons count against the thread's work
// limit as the runtime's operators do; a procedure ends with
// work_within_limit(), which fails as an operator past the limit fails. Each operation rounds its mantissa exactly as
// the plain double operation rounds, so wherever the plain formula stays within the normal double range the result has
// the same digits; where a plain product or quotient would leave that range (2·D·S past 1e308, an order quantity below
// 1e-308) the Wide still carries the true value.
//
//   Wide q = sqrt(Wide(2.0) * D * S / H);  // D, S, H: finite doubles
//   std::optional<double> out = q.to_double();
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "capability/result.h"

namespace tarnek {

class Wide {
 public:
  Wide() = default;
  // x must be finite.
  Wide(double x);  // NOLINT: doubles take part in formulas as they are

  bool is_zero() const { return m_ == 0.0; }
  bool is_negative() const { return m_ < 0.0; }
  // The nearest double; +-inf beyond the range, 0 (or a subnormal) below it.
  double value() const;
  // The nearest double when it stands for the number: finite, and non-zero
  // unless the number is 0.
  std::optional<double> to_double() const;

  friend Wide operator+(const Wide& a, const Wide& b);
  friend Wide operator-(const Wide& a, const Wide& b);
  friend Wide operator*(const Wide& a, const Wide& b);
  // b must not be zero.
  friend Wide operator/(const Wide& a, const Wide& b);
  friend Wide operator-(const Wide& a);
  friend Wide abs(const Wide& a);
  // a must not be negative.
  friend Wide sqrt(const Wide& a);
  // a times 2^k, exactly.
  friend Wide ldexp(const Wide& a, std::int64_t k);
  friend bool operator<(const Wide& a, const Wide& b);
  friend bool operator<=(const Wide& a, const Wide& b) { return !(b < a); }
  friend bool operator>(const Wide& a, const Wide& b) { return b < a; }
  friend bool operator==(const Wide& a, const Wide& b) { return a.m_ == b.m_ && a.e_ == b.e_; }

 private:
  static Wide normalised(double m, std::int64_t e);
  double m_ = 0.0;
  std::int64_t e_ = 0;
};

Wide wide_max(const Wide& a, const Wide& b);
// abs(a - b) / max(1, abs(a), abs(b)), the registry's relative error.
Wide wide_rel_err(const Wide& a, const Wide& b);

// The tolerance scale of a gap between a normal probability Phi(x), with
// x = (y - mu) / sigma, and its target. Rounding y, a number of size |y|,
// moves Phi by up to pdf(x)·|y|·eps/sigma, so a gap is measured against
// max(1, pdf(x)·max(|y|, |mu|)/sigma): 1 for data of magnitude 1, growing with
// the mean against the spread.
Wide normal_gap_scale(double x, double y, double mu, double sigma);

// Unsupported "work limit" once the thread's work counter is past its limit.
Result<void> work_within_limit();

// The work limit first, then, for values that become a typed Out's doubles
// (each then as its value()), the refusal of valid inputs whose answer has
// no double (a quantity past 1e308 or below the smallest normal double):
// "the results lie beyond the range of floating-point numbers".
Result<void> within_double_range(std::initializer_list<Wide> values);
// A typed check's residual; fails past the work limit.
Result<double> residual_within_limit(double residual);

}  // namespace tarnek
