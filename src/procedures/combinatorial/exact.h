#pragma once
// The exact numbers of the combinatorial searches. Inputs are made exact once
// (as_finite_number), then written as integers over one common denominator,
// so that the searches add and compare machine integers wherever every sum
// fits, and GMP integers where it does not; either way the arithmetic is
// exact and the choices are those of the Fractions. Results become floats
// only when they are shown.
#include <cstdint>
#include <vector>

#include <gmpxx.h>

#include "runtime/value.h"

namespace tarnek::combinatorial_detail {

// float(num / den) of a shown result; a value past the largest double is
// refused with "the results lie beyond the range of floating-point numbers".
PyResult result_float(const mpz_class& num, const mpz_class& den);

// as_finite_number of each item of a list, in order (its refusals pass on).
PyOr<std::vector<mpq_class>> exact_numbers(const PyValue& list);
PyOr<mpq_class> exact_number(const PyValue& x);

// Rationals as integers over their least common denominator:
// x[i] == num[i] / den.
struct Scaled {
  std::vector<mpz_class> num;
  mpz_class den;
};
Scaled over_common_denominator(const std::vector<mpq_class>& xs);

using Int128 = __int128;

// The integer types of the searches, narrowest first: int64, Int128 and GMP
// integers.
enum class Width : std::uint8_t { Machine, Double, Wide };

// The narrowest width that holds the sum of the magnitudes of nums (2^62 for
// int64, 2^126 for Int128), so that every sum or difference of some of them
// fits too.
Width width_of(const std::vector<mpz_class>& nums);
inline Width wider(Width a, Width b) { return a < b ? b : a; }

// The search's integer type from a GMP integer that fits it, and back.
template <class Int>
Int narrow(const mpz_class& x);
template <>
inline std::int64_t narrow<std::int64_t>(const mpz_class& x) {
  return x.get_si();
}
template <>
Int128 narrow<Int128>(const mpz_class& x);
template <>
inline mpz_class narrow<mpz_class>(const mpz_class& x) {
  return x;
}
inline mpz_class widen(std::int64_t x) { return mpz_class(static_cast<long>(x)); }
mpz_class widen(Int128 x);
inline const mpz_class& widen(const mpz_class& x) { return x; }

// The integers of a search from the scaled numerators num[first, last).
template <class Int>
std::vector<Int> narrow_all(const std::vector<mpz_class>& num, std::size_t first, std::size_t last) {
  std::vector<Int> out;
  out.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) out.push_back(narrow<Int>(num[i]));
  return out;
}

// The 1-based numbers of the set bits of a mask, ascending, as ints.
PyValue one_based_members(std::uint64_t mask);

}  // namespace tarnek::combinatorial_detail
