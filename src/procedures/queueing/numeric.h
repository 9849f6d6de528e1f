#pragma once
// The queueing family's floating-point helpers.
//
// The measures are computed with Wide numbers: each operation rounds as the
// plain double operation does, so wherever the closed forms stay within the
// normal double range the digits are the plain ones; where an intermediate
// would overflow, underflow into subnormals or vanish (a load of 1e-320, an
// Erlang B value of 1e-400), the Wide still carries the true value and only the
// reported result is rounded to a double.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "capability/float_core.h"
#include "capability/wide.h"
#include "runtime/value.h"

namespace tarnek::queueing_detail {

// The arrival (or failure) rate and the service (or repair) rate of a queue.
struct Rates {
  double lam, mu;
  static constexpr FloatInputs<2> names{{{"lam"}, {"mu"}}};
};

// 2^k, exactly.
Wide pow2(std::int64_t k);
// e^x for a finite x: the plain exp wherever that is a normal double,
// otherwise the same value past the double range.
Wide exp_wide(double x);
// ln(num / den) for positive finite doubles: the plain log of the quotient
// wherever the quotient is a normal double, otherwise ln(num) - ln(den).
double log_ratio(double num, double den);
// The runtime's lgamma of a count (an int argument).
PyOr<double> lgamma_of(std::int64_t n);

// math.fsum of the doubles.
PyOr<double> fsum(std::span<const double> xs);
// The sum of non-negative Wide terms: math.fsum of their doubles wherever the
// sum lies far above the subnormal range (the terms below it cannot change
// its rounding), otherwise the exactly rounded sum at a scale where the terms
// are normal doubles.
PyOr<Wide> sum_of(std::span<const Wide> terms);

// The registry's rel_err and rel_diff on doubles. A NaN operand gives NaN,
// as the runtime's max() fails on it.
double rel_err(double a, double b);
double rel_diff(double a, double b);
// rel_err whose scale also counts `floor`: the size below which a difference
// stems from rounding of the data the comparison starts from.
double rel_err_at(double a, double b, double floor);
// The largest term; NaN when a term is NaN.
double worst(std::initializer_list<double> terms);

// A float result entry of a procedure, or the refusal of a result that has no
// double ("the results lie beyond the range of floating-point numbers").
// Results below the smallest double round to it or to zero as floats do.
PyOr<double> reported(const Wide& x);
// The result dict of named floats in this order.
PyResult float_dict(std::initializer_list<std::pair<const char*, double>> entries);

// Whether lam <= 0, or else mu <= 0 (the rates' sign test, in this order).
PyOr<bool> rates_not_positive(const PyValue& lam, const PyValue& mu);
// A chained comparison x0 <= x1 <= ... evaluated left to right, stopping at
// the first link that fails.
PyOr<bool> ascending(std::initializer_list<PyValue> chain);

}  // namespace tarnek::queueing_detail
