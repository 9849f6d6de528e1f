#pragma once
// Big integers and exact rationals on GMP, and their conversions.
//
// Every integer result goes through int_from_bigint: a value that fits in 64
// bits is an int, so int and big int never hold the same number. Conversions
// to double round to nearest with ties to even (GMP's own get_d truncates).
#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/value.h"

namespace tarnek {

struct BigIntObject final : Object {
  mpz_class value;  // always outside the signed 64-bit range
  explicit BigIntObject(mpz_class v) : value(std::move(v)) {}
};

struct FractionObject final : Object {
  mpq_class value;  // canonical: coprime, denominator positive
  explicit FractionObject(mpq_class v) : value(std::move(v)) {}
};

inline const mpz_class& bigint_of(const PyValue& v) { return static_cast<BigIntObject*>(v.object())->value; }
inline const mpq_class& fraction_of(const PyValue& v) { return static_cast<FractionObject*>(v.object())->value; }

// A big integer as an int when it fits in 64 bits, else a big int.
PyValue int_from_bigint(const mpz_class& n);
PyValue int_from_bigint(mpz_class&& n);
// A Fraction value; the rational is canonicalised first. The denominator must
// not be zero.
PyValue fraction_value(mpq_class q);

// The big integer of a bool, int or big int; none for every other kind.
std::optional<mpz_class> to_bigint(const PyValue& v);
// bool, int, big int and Fraction as an exact rational; none otherwise
// (floats included).
std::optional<mpq_class> value_to_rational(const PyValue& v);
// The exact value of a finite float: 0.1 gives 3602879701896397/2**55. NaN
// fails Value "cannot convert NaN to integer ratio", an infinity Overflow.
PyOr<mpq_class> float_to_ratio(double x);

bool mpz_fits_int64(const mpz_class& n);
// Nearest double, ties to even; Overflow beyond the float range.
PyOr<double> bigint_to_double(const mpz_class& n);
// Nearest double to n/d (d != 0), ties to even, with gradual underflow;
// Overflow beyond the float range.
PyOr<double> ratio_to_double(const mpz_class& n, const mpz_class& d);
inline PyOr<double> rational_to_double(const mpq_class& q) { return ratio_to_double(q.get_num(), q.get_den()); }
// Bit length of |n|; 0 for 0.
std::uint64_t bit_length(const mpz_class& n);

// Decimal text of a big integer under the 4300-digit limit: more digits fail
// Value "Exceeds the limit (4300 digits) for integer string conversion; use
// sys.set_int_max_str_digits() to increase the limit".
PyOr<std::string> bigint_repr(const mpz_class& n);

}  // namespace tarnek
