#pragma once
// Equality, ordering, numeric conversion and the operators of the procedures.
//
// Every binary operator is one call: `a + b` is py_add(a, b). +, -, *, /, <
// and <= also count the work of the current thread against its work limit
// (runtime/work.h).
// Operands are borrowed; results are new values (or shared references).
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "runtime/value.h"
#include "runtime/work.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// Equality, ordering, conversion

enum class Ordering : std::int8_t { Less, Equal, Greater, Unordered };

// ==, never fails; numeric across the numeric kinds (1 == 1.0 == True ==
// Fraction(1, 1) == 1+0j), no identity shortcut (NaN is unequal to itself).
bool value_equal(const PyValue& a, const PyValue& b);
// Ordering for sorted, min and max: Less, Equal or Greater; NaN fails
// Unsupported "nan", kinds without an order fail Type "'<' not supported".
PyOr<Ordering> value_compare(const PyValue& a, const PyValue& b);
// Exact comparison where one side is a big int or a Fraction; Unordered when a
// NaN takes part.
PyOr<Ordering> numbers_compare(const PyValue& a, const PyValue& b);
// bool, int, big int, float, Fraction, symbolic expression, mpf to a double;
// Type "a number is required" for other kinds.
PyOr<double> value_to_float(const PyValue& v);
// A complex gives its parts, a real number (value_to_float) (x, 0.0); none
// for every other kind.
std::optional<std::pair<double, double>> value_to_complex(const PyValue& v);
// The items of an iterable as a new vector: one-character strs for a str, the
// keys of a dict, the elements of a list, tuple or set; Type "object is not
// iterable" otherwise.
PyOr<std::vector<PyValue>> value_iterate(const PyValue& v);

// ---------------------------------------------------------------------------
// Arithmetic

PyResult py_add(const PyValue& a, const PyValue& b);       // a + b
PyResult py_sub(const PyValue& a, const PyValue& b);       // a - b
PyResult py_mul(const PyValue& a, const PyValue& b);       // a * b
PyResult py_truediv(const PyValue& a, const PyValue& b);   // a / b
PyResult py_floordiv(const PyValue& a, const PyValue& b);  // a // b
PyResult py_mod(const PyValue& a, const PyValue& b);       // a % b
PyResult py_pow(const PyValue& a, const PyValue& b);       // a ** b
PyResult py_neg(const PyValue& a);                         // -a
PyResult py_abs(const PyValue& a);                         // abs(a)
PyResult py_round(const PyValue& a);                       // round(a)
// a += b: a list extended in place by a list or tuple (the result is a
// itself); otherwise py_add(a, b).
PyResult py_iadd(const PyValue& a, const PyValue& b);

// The float floor quotient and remainder of // and %; ZeroDivision for b == 0.
PyOr<std::pair<double, double>> float_divmod(double a, double b);
// The scaled, compensated Euclidean norm of non-negative values (abs of a
// complex, math.dist, math.hypot). `max` is the largest value (NaN when one is
// NaN), found_nan whether a NaN is among them.
double euclidean_norm(std::span<const double> values, double max, bool found_nan);
// A finite whole float as an int (or big int when it does not fit).
PyValue int_from_float(double x);

// ---------------------------------------------------------------------------
// Comparison, identity, bit operators

PyResult py_lt(const PyValue& a, const PyValue& b);  // a < b (a bool)
PyResult py_le(const PyValue& a, const PyValue& b);  // a <= b (a bool)
inline PyResult py_gt(const PyValue& a, const PyValue& b) { return py_lt(b, a); }
inline PyResult py_ge(const PyValue& a, const PyValue& b) { return py_le(b, a); }
bool py_is(const PyValue& a, const PyValue& b);          // a is b
PyResult py_or(const PyValue& a, const PyValue& b);      // a | b
PyResult py_and(const PyValue& a, const PyValue& b);     // a & b
PyResult py_xor(const PyValue& a, const PyValue& b);     // a ^ b
PyResult py_lshift(const PyValue& a, const PyValue& n);  // a << n
PyResult py_rshift(const PyValue& a, const PyValue& n);  // a >> n

// ---------------------------------------------------------------------------
// Container rules the operators dispatch to (built with the containers)

// a - b, a | b, a & b, a ^ b when each operand is a list or a set: a new set;
// not applicable for other operands. `op` is one of '-', '|', '&', '^'.
RuleResult set_algebra(const PyValue& a, const PyValue& b, char op);
// a | b with two dicts: a new dict with a's entries updated by b's.
PyResult dict_merge(const PyValue& a, const PyValue& b);

}  // namespace tarnek
