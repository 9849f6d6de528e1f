// The vertex of a parabola and the critical point of a quadratic in two
// variables: exact from the inputs' decimal values, checked in floats.
#include <cstddef>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"

namespace tarnek {

using namespace calculus_detail;

// ---------------------------------------------------------------------------
// Quadratic optimum in one variable

Result<ParabolaOut> quadratic_optimum(const ParabolaIn& in) {
  if (!all_finite({in.a, in.b, in.c})) return refuse_non_finite();
  if (in.a == 0.0) return refuse("a must not be 0: a linear function has no interior optimum");
  if (in.goal == "minimum" && is_less(in.a, 0.0))
    return refuse("with a < 0 the parabola opens downward: it has a maximum, no minimum");
  if (in.goal == "maximum" && is_less(0.0, in.a))
    return refuse("with a > 0 the parabola opens upward: it has a minimum, no maximum");
  const mpq_class A = decimal_rational(in.a), B = decimal_rational(in.b), C = decimal_rational(in.c);
  // x = (-B) / (2A) and f = C - B²/(4A), exact.
  count_ops(6);
  const mpq_class x = -B / (2 * A);
  const mpq_class f = C - (B * B) / (4 * A);
  ShownFloats shown;
  const double x_opt = shown(x), f_opt = shown(f);
  PY_CHECK(shown.status());
  return shown.answer(ParabolaOut{x_opt, f_opt, is_less(0.0, in.a) ? "minimum" : "maximum"});
}

Result<double> check_quadratic_optimum(const ParabolaIn& in, const ParabolaOut& out) {
  if (!all_finite({out.x_opt, out.f_opt})) return non_finite_number();
  const Wide a = exact_wide(in.a), b = exact_wide(in.b), c = exact_wide(in.c);
  const Wide x(out.x_opt), f(out.f_opt);
  // Stationarity: 2a x + b against the size of its two terms.
  const Wide slope = times(times(Wide(2.0), a), x);
  const Wide r1 = abs(plus(slope, b)) / largest({Wide(1.0), abs(b), abs(slope)});
  // The value, against the size of the three terms it sums.
  const Wide quadratic = times(a, power(x, 2)), linear = times(b, x);
  const Wide fx = plus(plus(quadratic, linear), c);
  const Wide r2 = gap(f, fx, magnitude({quadratic, linear, c}));
  return residual_within_limit(largest({r1, r2}).value());
}

// ---------------------------------------------------------------------------
// Critical point of a quadratic in two variables

namespace {

const char* critical_type(int sign_D, bool a_positive) {
  if (sign_D < 0) return "saddle point";
  return a_positive ? "local minimum" : "local maximum";
}

// 4ac - b², exact, counted as its four operators.
mpq_class discriminant(const mpq_class& A, const mpq_class& B, const mpq_class& C) {
  count_ops(4);
  return (4 * A) * C - B * B;
}

}  // namespace

Result<CriticalPointOut> critical_point_two_variables(const CriticalPointIn& in) {
  if (!all_finite({in.a, in.b, in.c, in.d, in.e, in.f0})) return refuse_non_finite();
  const mpq_class A = decimal_rational(in.a), B = decimal_rational(in.b), C = decimal_rational(in.c),
                  Dx = decimal_rational(in.d), E = decimal_rational(in.e), F = decimal_rational(in.f0);
  const mpq_class D = discriminant(A, B, C);
  if (sgn(D) == 0)
    return refuse("4ac - b^2 = 0: no isolated critical point (the second-derivative test is inconclusive)");
  count_ops(2);
  PY_TRY(point, solve_linear_exact({{2 * A, B}, {B, 2 * C}}, {-Dx, -E}));
  const mpq_class& x = point[0];
  const mpq_class& y = point[1];
  count_ops(15);
  const mpq_class f = A * x * x + B * x * y + C * y * y + Dx * x + E * y + F;
  ShownFloats shown;
  return shown.answer(CriticalPointOut{shown(f), shown(x), shown(y), critical_type(sgn(D), sgn(A) > 0)});
}

Result<double> check_critical_point_two_variables(const CriticalPointIn& in, const CriticalPointOut& out) {
  if (!all_finite({out.x, out.y, out.f_value})) return non_finite_number();
  const Wide a = exact_wide(in.a), b = exact_wide(in.b), c = exact_wide(in.c), d = exact_wide(in.d),
             e = exact_wide(in.e), f0 = exact_wide(in.f0);
  const Wide x(out.x), y(out.y);
  const Wide S = largest({Wide(1.0), abs(a), abs(b), abs(c), abs(d), abs(e)}) * largest({Wide(1.0), abs(x), abs(y)});
  Wides terms{times(times(a, x), x), times(times(b, x), y), times(times(c, y), y), times(d, x), times(e, y), f0};
  Wide f_check = terms[0];
  for (std::size_t i = 1; i < terms.size(); ++i) f_check = plus(f_check, terms[i]);
  Wide size(0.0);
  for (const Wide& t : terms) size = size + abs(t);
  const Wide r1 = abs(plus(plus(times(times(Wide(2.0), a), x), times(b, y)), d)) / S;
  const Wide r2 = abs(plus(plus(times(b, x), times(times(Wide(2.0), c), y)), e)) / S;
  const Wide r3 = gap(Wide(out.f_value), f_check, size);
  // The classification from the exact determinant of the inputs' decimal
  // values, as the procedure decides it: a float 4ac - b² near 0 may have
  // the other sign.
  const mpq_class A = decimal_rational(in.a);
  const mpq_class D = discriminant(A, decimal_rational(in.b), decimal_rational(in.c));
  const Wide r4(out.type == critical_type(sgn(D), sgn(A) > 0) ? 0.0 : 1.0);
  return residual_within_limit(largest({r1, r2, r3, r4}).value());
}

}  // namespace tarnek
