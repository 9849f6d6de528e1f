// The classic geometric optima: the open box folded from a sheet, the
// fenced rectangle and the closed can of least surface.
#include <cmath>

#include "capability/float_core.h"
#include "capability/numbers.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"

namespace tarnek {

using namespace calculus_detail;

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

// ---------------------------------------------------------------------------
// Open box

Result<BoxOut> open_box_max_volume(const SheetIn& in) {
  if (!all_finite({in.L, in.W})) return refuse_non_finite();
  if (is_at_most(in.L, 0.0) || is_at_most(in.W, 0.0)) return refuse("the sheet dimensions must be > 0");
  const Wide l(in.L), w(in.W);
  const Wide s = plus(l, w);
  const Wide q = plus(minus(times(l, l), times(l, w)), times(w, w));
  const Wide root = sqrt(q);
  // The smaller root of 12x² - 4(L + W)x + LW = 0 in closed form. Where
  // s - root cancels (a sheet more than about a million times longer than
  // wide) the closed form keeps too few digits of the cut: then the same root
  // as LW / (2 (s + root)).
  const Wide lost = minus(s, root);
  Wide cut;
  if (lost * Wide(0x1p20) < s) {
    cut = over(times(l, w), times(Wide(2.0), plus(s, root)));
  } else {
    cut = over(lost, Wide(6.0));
  }
  const Wide volume = times(times(cut, minus(l, times(Wide(2.0), cut))), minus(w, times(Wide(2.0), cut)));
  PY_CHECK(within_double_range({cut, volume}));
  return BoxOut{cut.value(), volume.value()};
}

Result<double> check_open_box_max_volume(const SheetIn& in, const BoxOut& out) {
  if (!all_finite({out.cut, out.max_volume})) return non_finite_number();
  const Wide L(in.L), W(in.W), x(out.cut);
  const Wide lw = times(L, W);
  const Wide d = plus(minus(times(Wide(12.0), power(x, 2)), times(times(Wide(4.0), plus(L, W)), x)), lw);
  const Wide t1 = abs(d) / largest({Wide(1.0), lw});
  const Wide v = times(times(x, minus(L, times(Wide(2.0), x))), minus(W, times(Wide(2.0), x)));
  const Wide t2 = gap(Wide(out.max_volume), v, Wide(0.0));
  const bool inside = is_less(0.0, out.cut) && x < over(in.W < in.L ? W : L, Wide(2.0));
  return residual_within_limit(largest({t1, t2, Wide(inside ? 0.0 : 1.0)}).value());
}

// ---------------------------------------------------------------------------
// Fenced rectangle

Result<FenceOut> fence_max_area(const FenceIn& in) {
  if (!all_finite({in.L})) return refuse_non_finite();
  if (is_at_most(in.L, 0.0)) return refuse("the fence length must be > 0");
  const mpq_class X = decimal_rational(in.L);
  mpq_class width, length, area;
  if (in.wall) {
    count_ops(6);
    width = X / 4;
    length = X - 2 * width;
    area = width * (X - 2 * width);
  } else {
    count_ops(4);
    width = X / 4;
    length = X / 4;
    area = (X * X) / 16;
  }
  ShownFloats shown;
  return shown.answer(FenceOut{shown(width), shown(length), shown(area)});
}

Result<double> check_fence_max_area(const FenceIn& in, const FenceOut& out) {
  if (!all_finite({out.width, out.length, out.max_area})) return non_finite_number();
  const bool wall = in.wall;
  const Wide L = exact_wide(in.L), W(out.width), N(out.length), A(out.max_area);
  const Wide t1 = gap(A, times(W, N), Wide(0.0));
  const Wide used = wall ? plus(times(Wide(2.0), W), N) : times(Wide(2.0), plus(W, N));
  const Wide t2 = gap(used, L, Wide(0.0));
  const Wide s = wall ? minus(L, times(Wide(4.0), W)) : minus(W, N);
  const Wide t3 = abs(s) / largest({Wide(1.0), L});
  return residual_within_limit(largest({t1, t2, t3}).value());
}

// ---------------------------------------------------------------------------
// Can of least surface

Result<CanOut> can_min_surface(const CanIn& in) {
  if (!all_finite({in.V})) return refuse_non_finite();
  if (is_at_most(in.V, 0.0)) return refuse("the volume must be > 0");
  const Wide pi(kPi), v(in.V);
  // The first estimate (V / 2pi) ** (1/3), with the float 1/3 of the
  // runtime's int division. A volume so small that V / 2pi is no longer a
  // normal double is scaled by 2^1200 for the root and back by 2^-400.
  const Wide two_pi = times(Wide(2.0), pi);
  const Wide t = over(v, two_pi);
  const double third = 1.0 / 3.0;
  Wide r0;
  if (const auto plain = exact_double(t); plain && std::isnormal(*plain)) {
    r0 = Wide(std::pow(*plain, third));
  } else {
    const double scaled = std::ldexp(in.V, 1200) / (2.0 * kPi);
    r0 = Wide(std::pow(scaled, third)) * Wide(0x1p-400);
  }
  // One Newton step on 4 pi r³ - 2V = 0.
  const Wide numerator = minus(times(times(Wide(4.0), pi), power(r0, 3)), times(Wide(2.0), v));
  const Wide denominator = times(times(Wide(12.0), pi), power(r0, 2));
  if (denominator.is_zero()) return beyond_float_range();
  const Wide r = minus(r0, over(numerator, denominator));
  if (r.is_zero() || r.is_negative()) return beyond_float_range();
  const Wide height = over(v, times(times(pi, r), r));
  const Wide area = plus(times(times(two_pi, r), r), over(times(Wide(2.0), v), r));
  PY_CHECK(within_double_range({r, height, area}));
  return CanOut{r.value(), height.value(), area.value()};
}

Result<double> check_can_min_surface(const CanIn& in, const CanOut& out) {
  if (!all_finite({out.radius, out.height, out.min_area})) return non_finite_number();
  if (out.radius == 0.0) return zero_division_error();
  const Wide pi(kPi), V(in.V), r(out.radius), h(out.height), A(out.min_area);
  const Wide four_pi_r = times(times(Wide(4.0), pi), r);
  const Wide d = minus(four_pi_r, over(times(Wide(2.0), V), power(r, 2)));
  const Wide t1 = abs(d) / largest({Wide(1.0), four_pi_r});
  const Wide t2 = gap(times(times(h, pi), power(r, 2)), V, Wide(0.0));
  const Wide two_pi = times(Wide(2.0), pi);
  const Wide t3 = gap(A, plus(times(two_pi, power(r, 2)), times(times(two_pi, r), h)), Wide(0.0));
  return residual_within_limit(largest({t1, t2, t3}).value());
}

}  // namespace tarnek
