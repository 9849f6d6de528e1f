#pragma once
// Typed numbers shared by the procedures and their checks: the runtime's
// float arithmetic on doubles (counted as its operators count), input
// decimals as exact rationals, and the float a result shows. The whole
// numbers a request typed past 2^53 are in scope while its procedure runs
// (engine/typed_wholes.h: TypedWholesInScope::current()).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "capability/float_core.h"
#include "capability/result.h"
#include "capability/wide.h"
#include "engine/typed_wholes.h"

namespace tarnek {

// The refusal of a valid input whose answer has no double.
inline constexpr std::string_view kBeyondFloatRange = "the results lie beyond the range of floating-point numbers";
std::unexpected<PyError> beyond_float_range();

// float() of an exact result: the nearest double, or the refusal above past
// the largest one.
Result<double> shown_float(const mpq_class& q);

// float() of each exact result of an answer, in order:
//
//   ShownFloats shown;
//   out.total = shown(total);
//   out.mean = shown(mean);
//   return shown.answer(out);
//
// The first result past the largest double is remembered with the refusal
// above (or the work limit's failure, when the thread was past its limit
// then); status() gives it, or else the work-limit failure, and answer()
// the result when status() passes.
class ShownFloats {
 public:
  double operator()(const mpq_class& q);
  std::vector<double> operator()(std::span<const mpq_class> values);
  Result<void> status() const;
  template <class Out>
  Result<Out> answer(Out out) const {
    PY_CHECK(status());
    return out;
  }

 private:
  std::optional<PyError> failure_;
};

// Value "every number must be finite": what as_finite_number says of an
// infinity or NaN, and a check of a result that is no finite number.
std::unexpected<PyError> non_finite_number();

// The rational a finite double's shortest decimal text stands for, as
// as_finite_number reads a float: 0.1 is 1/10, not the double's exact value.
// A double that the request being answered typed as a whole number past 2^53
// (engine/typed_wholes.h) stands for its own value: 18446744073709551616
// typed is 2^64, not 18446744073709552000.
mpq_class decimal_rational(double x);
// The same, refusing an infinity or NaN as as_finite_number does (or with
// the work limit's failure once the thread is past it, see refuse()); of
// every value of a list, in order.
Result<mpq_class> finite_rational(double x);
Result<std::vector<mpq_class>> finite_rationals(std::span<const double> xs);
// decimal_rational of every value, for a check whose procedure already
// accepted them (a value that is not finite counts as 0).
std::vector<mpq_class> decimal_rationals(std::span<const double> xs);
// float() of an exact value a check recomputed: the nearest double, an
// infinity past the largest.
double float_or_infinity(const mpq_class& q);

// The Wide nearest an exact number.
Wide wide_of(const mpq_class& q);

// A difference of two numbers below this share of the larger keeps fewer
// than 33 of a double's 53 bits of the numbers as typed: the doubles'
// rounding (2.99999999 is 2.99999999000000006...) is magnified by the
// cancellation. There the difference is taken from the exact decimals.
inline constexpr double kNearlyCancels = 0x1p-20;
// Whether a - b cancels so: |a - b| < kNearlyCancels max(|a|, |b|).
bool nearly_cancel(double a, double b);
// a - b of two inputs: the doubles' difference where it keeps its digits
// (the plain float digits), the exact decimals' difference rounded once
// where the two nearly cancel (3 - 2.99999999 is 1e-8, not
// 9.99999993922529e-9).
Wide input_difference(double a, double b);
// 1 - share for a share computed in floats: the floats' difference while it
// keeps its digits; near 1 (below kNearlyCancels) 1 - exact_share() of the
// inputs as typed, counting `ops` operations.
template <class ExactShare>
Wide complement_of(const Wide& share, std::uint64_t ops, ExactShare&& exact_share) {
  const Wide rest = Wide(1.0) - share;
  if (!(rest < Wide(kNearlyCancels))) return rest;
  count_ops(ops);
  return wide_of(1 - exact_share());
}

// The decimal rationals of finite doubles, as decimal_rational reads them, in
// machine words: x_k = words[k] / 10^decimals with one common power of ten.
// nullopt when a word would pass `bound` in magnitude or 10^decimals would
// pass 10^18, so that sums of a few words stay within 64 bits, and for a
// double typed as a whole number past 2^53.
struct DecimalWords {
  std::vector<std::int64_t> words;
  int decimals = 0;
};
std::optional<DecimalWords> decimal_words(std::span<const double> xs, std::int64_t bound);
// The double nearest to scaled / 10^scale (0 <= scale <= 18): what
// shown_float gives for that rational, without a rational when both fit a
// double's 53 bits.
double scaled_to_double(std::int64_t scaled, int scale);

// rel_err of two floats: abs(a - b) / max(1.0, abs(a), abs(b)), with
// Python's max (a NaN never wins) and counted as the runtime's four
// operators.
double rel_err(double a, double b);
// rel_diff of two floats: 0.0 when abs(a - b) <= 1e-15, else abs(a - b) /
// max(abs(a), abs(b)); NaN when either is NaN; counted as the runtime's
// operators.
double rel_diff(double a, double b);
// A check's residual from its terms: the largest, or NaN when any term is
// NaN, so that a relation that could not be formed never passes.
double worst(std::span<const double> terms);
double worst(std::initializer_list<double> terms);

}  // namespace tarnek
