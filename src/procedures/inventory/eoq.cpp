// Inventory and lot sizing.
#include <cmath>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/builtins.h"
#include "runtime/math_module.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

// A float result whose digits are all there: not zero, subnormal, infinite
// or NaN. Exact kinds (ints, Fractions) always are.
bool full_precision(const PyValue& v) { return !v.is_float() || std::isnormal(v.get_float()); }

// a·b/c and sqrt(2·a·b/c), sqrt(2·a·b·c) on mantissas and exponents apart,
// for positive finite doubles whose direct product leaves the double range.
// Scaling by powers of two is exact, so where the direct form works these
// round the same way.
double scaled_mul_div(double a, double b, double c) {
  int ea = 0, eb = 0, ec = 0;
  const double m = std::frexp(a, &ea) * std::frexp(b, &eb) / std::frexp(c, &ec);
  return std::ldexp(m, ea + eb - ec);
}

double scaled_root(double a, double b, double c, bool divide) {
  int ea = 0, eb = 0, ec = 0;
  const double ma = std::frexp(a, &ea), mb = std::frexp(b, &eb), mc = std::frexp(c, &ec);
  double m = divide ? ((2.0 * ma) * mb) / mc : ((2.0 * ma) * mb) * mc;
  long e = divide ? long{ea} + eb - ec : long{ea} + eb + ec;
  if (e % 2 != 0) {
    m *= 2.0;
    e -= 1;
  }
  return std::ldexp(std::sqrt(m), static_cast<int>(e / 2));
}

// a * b / c with the runtime's operators; when a and b are floats whose
// product over- or underflows, the same quotient scaled.
PyResult mul_div(const PyValue& a, const PyValue& b, const PyValue& c) {
  PY_TRY(product, py_mul(a, b));
  if (a.is_float() && b.is_float() && std::isfinite(a.get_float()) && std::isfinite(b.get_float()) &&
      a.get_float() != 0.0 && b.get_float() != 0.0 && !full_precision(product) && (c.is_float() || c.is_int())) {
    const double divisor = c.is_float() ? c.get_float() : static_cast<double>(c.get_int());
    if (std::isfinite(divisor) && divisor != 0.0) return PyValue(scaled_mul_div(a.get_float(), b.get_float(), divisor));
  }
  return py_truediv(product, c);
}

bool finite_nonzero(const PyValue& v) {
  const auto x = value_to_float(v);
  return x && std::isfinite(*x) && *x != 0.0;
}

// sqrt(2·D·S/H) (divide) or sqrt(2·D·S·H) as written, or scaled when an
// intermediate leaves the range of full-precision doubles.
PyResult eoq_root(const PyValue& D, const PyValue& S, const PyValue& H, bool divide) {
  PY_TRY(two_d, py_mul(2, D));
  PY_TRY(two_ds, py_mul(two_d, S));
  PY_TRY(x, divide ? py_truediv(two_ds, H) : py_mul(two_ds, H));
  if (full_precision(two_ds) && full_precision(x)) return math_call("sqrt", x);
  PY_TRY(d, value_to_float(D));
  PY_TRY(s, value_to_float(S));
  PY_TRY(h, value_to_float(H));
  return PyValue(scaled_root(d, s, h, divide));
}

PyResult eoq_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(D, get_item(inputs, "D"));
  PY_TRY(S, get_item(inputs, "S"));
  PY_TRY(Q, get_item(result, "Q"));
  PY_TRY(H, get_item(inputs, "H"));
  // r1: at the optimum the ordering cost per period equals the holding cost.
  PY_TRY(ordering, mul_div(D, S, Q));
  PY_TRY(holding, mul_div(H, Q, 2));
  PY_TRY(r1, rel_err(ordering, holding));
  // r2: the reported cost is the sum of the two at Q.
  PY_TRY(total_cost, get_item(result, "total_cost"));
  PY_TRY(cost_at_q, py_add(ordering, holding));
  PY_TRY(r2, rel_err(total_cost, cost_at_q));
  // r3: orders per period times the order size is the demand.
  PY_TRY(orders, get_item(result, "orders_per_period"));
  PY_TRY(ordered, py_mul(orders, Q));
  PY_TRY(r3, rel_err(ordered, D));
  PY_TRY(worst, py_min_max({r1, r2, r3}, true));
  return py_float(worst);
}

}  // namespace

PyResult eoq(PyValue D, PyValue S, PyValue H) {
  PY_CHECK(check_finite_inputs(tuple_of({D, S, H})));
  for (const PyValue* x : {&D, &S, &H}) {
    PY_TRY(not_positive, py_le(*x, 0));
    if (value_truthy(not_positive)) return value_error("demand, ordering cost and holding cost must all be > 0");
  }
  // Valid inputs whose answer itself lies outside the double range: Q and
  // the cost are tested before Q divides, a Q below the smallest double
  // being no division by zero but an answer doubles cannot hold.
  const auto beyond = [] { return value_error("the results lie beyond the range of floating-point numbers"); };
  PY_TRY(Q, eoq_root(D, S, H, true));
  PY_TRY(total_cost, eoq_root(D, S, H, false));
  if (!finite_nonzero(Q) || !finite_nonzero(total_cost)) return beyond();
  PY_TRY(orders_per_period, py_truediv(D, Q));
  PY_TRY(cycle_time, py_truediv(Q, D));
  if (!finite_nonzero(orders_per_period) || !finite_nonzero(cycle_time)) return beyond();
  return dict_of(
      {{"Q", Q}, {"total_cost", total_cost}, {"orders_per_period", orders_per_period}, {"cycle_time", cycle_time}});
}

ProcAnswer answer_eoq(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, eoq_check);
}

}  // namespace tarnek
