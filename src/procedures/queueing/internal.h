#pragma once
// What the queueing capabilities share among themselves: floating-point
// helpers.
//
// The measures are those of Wide numbers: each operation rounds as the plain
// double operation does, so wherever the closed forms stay within the normal
// double range the digits are the plain ones, and the long loops run in plain
// doubles there; where an intermediate would overflow, underflow into
// subnormals or vanish (a load of 1e-320, an Erlang B value of 1e-400), the
// Wide still carries the true value and only the reported result is rounded
// to a double.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

#include "capability/result.h"
#include "capability/wide.h"

namespace tarnek::queueing_detail {

// A sum at least this large cannot be moved in its last place by any number of
// terms below the smallest normal double (at most a few thousand here).
inline constexpr double kFarAboveSubnormal = 0x1p-900;

// e^x for a finite x: the plain exp wherever that is a normal double,
// otherwise the same value past the double range.
Wide exp_wide(double x);
// ln(num / den) for positive finite doubles: the plain log of the quotient
// wherever the quotient is a normal double, otherwise ln(num) - ln(den).
double log_ratio(double num, double den);
// The runtime's lgamma of a count n >= 1, computed once for each count up to
// 2001 in the process.
double lgamma_of(std::int64_t n);

// math.fsum of non-negative doubles, which here are probabilities or counts
// times probabilities, a few thousand of them: far from the overflow math.fsum
// reports (taken as the infinity a plain sum would reach).
double exact_sum(std::span<const double> terms);
// The sum of non-negative Wide terms: math.fsum of their doubles wherever the
// sum lies far above the subnormal range (the terms below it cannot change
// its rounding), otherwise the exactly rounded sum at a scale where the terms
// are normal doubles.
Wide sum_of(std::span<const Wide> terms);

// rel_err whose scale also counts `floor`: the size below which a difference
// stems from rounding of the data the comparison starts from.
double rel_err_at(double a, double b, double floor);

// The result fields set to the doubles of their Wide values, then the work
// limit; a value without a double is refused with "the results lie beyond the
// range of floating-point numbers". Results below the smallest double round
// to it or to zero as floats do.
Result<void> report(std::initializer_list<std::pair<double*, Wide>> fields);

// Whether lam <= 0, or else mu <= 0 (the rates' sign test, in this order).
bool rates_not_positive(double lam, double mu);
// A chained comparison x0 <= x1 <= ... of counts, evaluated left to right and
// stopping at the first link that fails, one counted comparison per link.
bool ascending(std::initializer_list<std::int64_t> chain);

}  // namespace tarnek::queueing_detail
