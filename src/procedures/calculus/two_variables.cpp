// The vertex of a parabola and the critical point of a quadratic in two
// variables: exact from the inputs' decimal values, checked in floats.
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "capability/answer.h"
#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/calculus/calculus.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"
#include "runtime/builtins.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using namespace calculus_detail;

namespace {

struct Parabola {
  double a, b, c;
  static constexpr FloatInputs<3> names{{{"a"}, {"b"}, {"c"}}};
};

PyOr<double> result_number(const PyValue& result, std::string_view key) { return finite_entry(result, key); }

Wide sum_of_magnitudes(std::initializer_list<Wide> terms) {
  Wide s(0.0);
  for (const Wide& t : terms) s = s + abs(t);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Quadratic optimum in one variable

PyResult quadratic_optimum(PyValue a, PyValue b, PyValue c, PyValue goal) {
  PY_CHECK(check_finite_inputs(tuple_of({a, b, c})));
  const auto in = floats_of<Parabola>(a, b, c);
  if (in.a == 0.0) return value_error("a must not be 0: a linear function has no interior optimum");
  if (value_equal(goal, PyValue("minimum")) && is_less(in.a, 0.0))
    return refuse("with a < 0 the parabola opens downward: it has a maximum, no minimum");
  if (value_equal(goal, PyValue("maximum")) && is_less(0.0, in.a))
    return refuse("with a > 0 the parabola opens upward: it has a minimum, no maximum");
  PY_TRY(A, exact_number(a));
  PY_TRY(B, exact_number(b));
  PY_TRY(C, exact_number(c));
  // x = (-B) / (2A) and f = C - B²/(4A), exact.
  PY_CHECK(count_work(6));
  const mpq_class x = -B / (2 * A);
  const mpq_class f = C - (B * B) / (4 * A);
  PY_TRY(x_opt, shown_float(x));
  PY_TRY(f_opt, shown_float(f));
  const char* type = is_less(0.0, in.a) ? "minimum" : "maximum";
  PY_CHECK(work_within_limit());
  return dict_of({{"x_opt", x_opt}, {"f_opt", f_opt}, {"type", type}});
}

PyResult check_quadratic_optimum(const PyValue& inputs, const PyValue& result) {
  PY_TRY(a, exact_input(inputs, "a"));
  PY_TRY(b, exact_input(inputs, "b"));
  PY_TRY(c, exact_input(inputs, "c"));
  PY_TRY(x_value, result_number(result, "x_opt"));
  PY_TRY(f_value, result_number(result, "f_opt"));
  const Wide x(x_value), f(f_value);
  // Stationarity: 2a x + b against the size of its two terms.
  const Wide slope = times(times(Wide(2.0), a), x);
  const Wide r1 = abs(plus(slope, b)) / largest({Wide(1.0), abs(b), abs(slope)});
  // The value, against the size of the three terms it sums.
  const Wide quadratic = times(a, power(x, 2)), linear = times(b, x);
  const Wide fx = plus(plus(quadratic, linear), c);
  const Wide r2 = gap(f, fx, sum_of_magnitudes({quadratic, linear, c}));
  return wide_residual(largest({r1, r2}));
}

ProcAnswer answer_quadratic_optimum(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_quadratic_optimum);
}

// ---------------------------------------------------------------------------
// Critical point of a quadratic in two variables

namespace {

const char* critical_type(int sign_D, bool a_positive) {
  if (sign_D < 0) return "saddle point";
  return a_positive ? "local minimum" : "local maximum";
}

}  // namespace

PyResult critical_point_two_variables(PyValue a, PyValue b, PyValue c, PyValue d, PyValue e, PyValue f0) {
  PY_CHECK(check_finite_inputs(tuple_of({a, b, c, d, e, f0})));
  PY_TRY(A, exact_number(a));
  PY_TRY(B, exact_number(b));
  PY_TRY(C, exact_number(c));
  PY_TRY(Dx, exact_number(d));
  PY_TRY(E, exact_number(e));
  PY_TRY(F, exact_number(f0));
  PY_CHECK(count_work(4));
  const mpq_class D = (4 * A) * C - B * B;
  if (sgn(D) == 0)
    return value_error("4ac - b^2 = 0: no isolated critical point (the second-derivative test is inconclusive)");
  PY_CHECK(count_work(2));
  PY_TRY(point, solve_linear_exact({{2 * A, B}, {B, 2 * C}}, {-Dx, -E}));
  const mpq_class& x = point[0];
  const mpq_class& y = point[1];
  PY_CHECK(count_work(2));
  const char* type = critical_type(sgn(D), sgn(A) > 0);
  PY_CHECK(count_work(13));
  const mpq_class f = A * x * x + B * x * y + C * y * y + Dx * x + E * y + F;
  PY_TRY(f_value, shown_float(f));
  PY_TRY(x_value, shown_float(x));
  PY_TRY(y_value, shown_float(y));
  return dict_of({{"f_value", f_value}, {"x", x_value}, {"y", y_value}, {"type", type}});
}

PyResult check_critical_point_two_variables(const PyValue& inputs, const PyValue& result) {
  PY_TRY(a, exact_input(inputs, "a"));
  PY_TRY(b, exact_input(inputs, "b"));
  PY_TRY(c, exact_input(inputs, "c"));
  PY_TRY(d, exact_input(inputs, "d", 0.0));
  PY_TRY(e, exact_input(inputs, "e", 0.0));
  PY_TRY(f0, exact_input(inputs, "f0", 0.0));
  PY_TRY(x_value, result_number(result, "x"));
  PY_TRY(y_value, result_number(result, "y"));
  PY_TRY(f_reported, result_number(result, "f_value"));
  PY_TRY(type, get_item(result, "type"));
  const Wide x(x_value), y(y_value);
  const Wide S = largest({Wide(1.0), abs(a), abs(b), abs(c), abs(d), abs(e)}) * largest({Wide(1.0), abs(x), abs(y)});
  // The classification from the exact determinant of the inputs' decimal
  // values, as the procedure decides it: a float 4ac - b² near 0 may have
  // the other sign.
  Wides terms{times(times(a, x), x), times(times(b, x), y), times(times(c, y), y), times(d, x), times(e, y), f0};
  Wide f_check = terms[0];
  for (std::size_t i = 1; i < terms.size(); ++i) f_check = plus(f_check, terms[i]);
  Wide size(0.0);
  for (const Wide& t : terms) size = size + abs(t);
  const Wide r1 = abs(plus(plus(times(times(Wide(2.0), a), x), times(b, y)), d)) / S;
  const Wide r2 = abs(plus(plus(times(b, x), times(times(Wide(2.0), c), y)), e)) / S;
  const Wide r3 = gap(Wide(f_reported), f_check, size);
  Wide r4(0.0);
  {
    PY_TRY(A, exact_number(PY_Q(get_item(inputs, "a"))));
    PY_TRY(B, exact_number(PY_Q(get_item(inputs, "b"))));
    PY_TRY(C, exact_number(PY_Q(get_item(inputs, "c"))));
    PY_CHECK(count_work(4));
    const mpq_class D = (4 * A) * C - B * B;
    if (!value_equal(type, PyValue(critical_type(sgn(D), sgn(A) > 0)))) r4 = Wide(1.0);
  }
  return wide_residual(largest({r1, r2, r3, r4}));
}

}  // namespace tarnek
