// How a procedure reads when written against the runtime: the Python it
// stands for is in the comments.
#include <gtest/gtest.h>

#include "describe.h"
#include "runtime/fraction.h"

namespace tarnek {
namespace {

// def _weighted_mean(values, weights):
//     total = Fraction(0)
//     weight_sum = 0
//     for v, w in zip(values, weights):
//         total = total + Fraction(v) * w
//         weight_sum = weight_sum + w
//     if weight_sum <= 0:
//         raise ValueError("the weights must have a positive sum")
//     mean = total / weight_sum
//     return {"mean": mean, "mean_value": float(mean), "count": len(values)}
PyResult weighted_mean(const PyValue& values, const PyValue& weights) {
  PY_TRY(vs, value_iterate(values));
  PY_TRY(ws, value_iterate(weights));
  PyValue total = PY_Q(Fraction(0));
  PyValue weight_sum = 0;
  for (std::size_t i = 0; i < vs.size() && i < ws.size(); ++i) {
    PyValue exact = PY_Q(Fraction(vs[i]));
    PyValue term = PY_Q(py_mul(exact, ws[i]));
    total = PY_Q(py_add(total, term));
    weight_sum = PY_Q(py_add(weight_sum, ws[i]));
  }
  if (value_truthy(PY_Q(py_le(weight_sum, 0)))) {
    return value_error("the weights must have a positive sum");
  }
  PY_TRY(mean, py_truediv(total, weight_sum));
  PY_TRY(mean_value, value_to_float(mean));
  return dict_of({
      {"mean", mean},
      {"mean_value", mean_value},
      {"count", static_cast<std::int64_t>(vs.size())},
  });
}

TEST(ProcedureStyle, ExactFractionsInALoopAndADictOfResults) {
  PyResult r = weighted_mean(list_of({"1/3", 0.5, 2}), list_of({3, 2, 1}));
  ASSERT_TRUE(r.has_value()) << fmt_error_kind(r.error());
  EXPECT_EQ(value_repr(*r), "{'mean': Fraction(2, 3), 'mean_value': 0.6666666666666666, 'count': 3}");

  PyResult refused = weighted_mean(list_of({1}), list_of({0}));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(fmt_error_kind(refused.error()), "Value(\"the weights must have a positive sum\")");

  // An error of the runtime travels up unchanged.
  PyResult bad = weighted_mean(list_of({"x"}), list_of({1}));
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(fmt_error_kind(bad.error()), "Value(\"Invalid literal for Fraction: 'x'\")");
}

}  // namespace
}  // namespace tarnek
