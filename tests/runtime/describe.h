#pragma once
// Test helpers: one line of text per result, so tables can state the kind and
// the value (or the error) of an expected result together.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace tarnek::test_support {

// "int 3", "bigint 9223372036854775808", "float -4.0", "Fraction Fraction(1, 3)",
// "error Type(\"unsupported operand for *\")".
inline std::string describe(const PyResult& r) {
  if (!r) return "error " + fmt_error_kind(r.error());
  const PyValue& v = *r;
  const std::string kind = v.is_bigint() ? std::string("bigint") : std::string(type_name(v));
  return kind + " " + value_repr(v);
}

template <class T>
std::string describe_status(const PyOr<T>& r) {
  if (!r) return "error " + fmt_error_kind(r.error());
  return "ok";
}

inline PyValue big(const char* decimal) { return int_from_bigint(mpz_class(decimal, 10)); }

inline PyValue frac(long n, long d) { return fraction_value(mpq_class(n, d)); }

inline PyValue nan_value() { return PyValue(std::numeric_limits<double>::quiet_NaN()); }
inline PyValue inf_value() { return PyValue(std::numeric_limits<double>::infinity()); }

// A table row whose result is computed where the row is written.
struct ResultCase {
  const char* label;
  PyResult result;
  std::string expected;
};

inline void check_results(const std::vector<ResultCase>& cases) {
  for (const ResultCase& c : cases) EXPECT_EQ(describe(c.result), c.expected) << c.label;
}

// A table row for an operator on two values.
using BinaryOp = PyResult (*)(const PyValue&, const PyValue&);

struct BinaryCase {
  const char* label;
  BinaryOp op;
  PyValue a, b;
  std::string expected;
};

inline void check_binary(const std::vector<BinaryCase>& cases) {
  for (const BinaryCase& c : cases) EXPECT_EQ(describe(c.op(c.a, c.b)), c.expected) << c.label;
}

// receiver.name(args...) on a fresh receiver: the result and the receiver
// afterwards.
struct MethodCase {
  PyValue receiver;
  const char* name;
  std::vector<PyValue> args;
  const char* result;
  const char* after;
};

inline void check_methods(const std::vector<MethodCase>& cases) {
  for (const MethodCase& c : cases) {
    const std::string label = value_repr(c.receiver) + "." + c.name;
    EXPECT_EQ(describe(call_method(c.receiver, c.name, std::span<const PyValue>(c.args))), c.result) << label;
    EXPECT_EQ(value_repr(c.receiver), c.after) << label;
  }
}

}  // namespace tarnek::test_support
