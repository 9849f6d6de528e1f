// The classic geometric optima: the open box folded from a sheet, the
// fenced rectangle and the closed can of least surface.
#include <cmath>
#include <string>
#include <utility>

#include "capability/answer.h"
#include "capability/float_core.h"
#include "capability/helpers.h"
#include "capability/wide.h"
#include "procedures/calculus/capabilities.h"
#include "procedures/calculus/internal.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {

using namespace calculus_detail;

namespace {

struct Sheet {
  double L, W;
  static constexpr FloatInputs<2> names{{{"L"}, {"W"}}};
};

struct Fence {
  double L;
  static constexpr FloatInputs<1> names{{{"L"}}};
};

struct Can {
  double V;
  static constexpr FloatInputs<1> names{{{"V"}}};
};

constexpr double kPi = 3.141592653589793;

}  // namespace

// ---------------------------------------------------------------------------
// Open box

PyResult open_box_max_volume(PyValue L, PyValue W) {
  PY_CHECK(check_finite_inputs(tuple_of({L, W})));
  const auto in = floats_of<Sheet>(L, W);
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
  return wide_dict({{"cut", cut}, {"max_volume", volume}});
}

double check_open_box_max_volume(const PyValue& inputs, const PyValue& result) {
  const auto residual = [&]() -> PyResult {
    PY_TRY(in, read_floats<Sheet>(inputs));
    PY_TRY(x_value, finite_entry(result, "cut"));
    PY_TRY(v_value, finite_entry(result, "max_volume"));
    const Wide L(in.L), W(in.W), x(x_value);
    const Wide lw = times(L, W);
    const Wide d = plus(minus(times(Wide(12.0), power(x, 2)), times(times(Wide(4.0), plus(L, W)), x)), lw);
    const Wide t1 = abs(d) / largest({Wide(1.0), lw});
    const Wide v = times(times(x, minus(L, times(Wide(2.0), x))), minus(W, times(Wide(2.0), x)));
    const Wide t2 = gap(Wide(v_value), v, Wide(0.0));
    const bool inside = is_less(0.0, x_value) && x < over(in.W < in.L ? W : L, Wide(2.0));
    return wide_residual(largest({t1, t2, Wide(inside ? 0.0 : 1.0)}));
  };
  return check_residual(residual());
}

// ---------------------------------------------------------------------------
// Fenced rectangle

PyResult fence_max_area(PyValue L, PyValue wall) {
  PY_CHECK(check_finite_inputs(tuple_of({L})));
  const auto in = floats_of<Fence>(L);
  if (is_at_most(in.L, 0.0)) return refuse("the fence length must be > 0");
  PY_TRY(X, exact_number(L));
  mpq_class width, length, area;
  if (value_truthy(wall)) {
    PY_CHECK(count_work(6));
    width = X / 4;
    length = X - 2 * width;
    area = width * (X - 2 * width);
  } else {
    PY_CHECK(count_work(4));
    width = X / 4;
    length = X / 4;
    area = (X * X) / 16;
  }
  PY_TRY(w, shown_float(width));
  PY_TRY(n, shown_float(length));
  PY_TRY(a, shown_float(area));
  return dict_of({{"width", w}, {"length", n}, {"max_area", a}});
}

PyResult check_fence_max_area(const PyValue& inputs, const PyValue& result) {
  PY_TRY(L, exact_input(inputs, "L"));
  PY_TRY(w_value, finite_entry(result, "width"));
  PY_TRY(n_value, finite_entry(result, "length"));
  PY_TRY(a_value, finite_entry(result, "max_area"));
  PY_TRY(wall_value, call_method(inputs, "get", {PyValue("wall")}));
  const bool wall = value_truthy(wall_value);
  const Wide W(w_value), N(n_value), A(a_value);
  const Wide t1 = gap(A, times(W, N), Wide(0.0));
  const Wide used = wall ? plus(times(Wide(2.0), W), N) : times(Wide(2.0), plus(W, N));
  const Wide t2 = gap(used, L, Wide(0.0));
  const Wide s = wall ? minus(L, times(Wide(4.0), W)) : minus(W, N);
  const Wide t3 = abs(s) / largest({Wide(1.0), L});
  return wide_residual(largest({t1, t2, t3}));
}

ProcAnswer answer_fence_max_area(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_fence_max_area);
}

// ---------------------------------------------------------------------------
// Can of least surface

PyResult can_min_surface(PyValue V) {
  PY_CHECK(check_finite_inputs(tuple_of({V})));
  const auto in = floats_of<Can>(V);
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
  return wide_dict({{"radius", r}, {"height", height}, {"min_area", area}});
}

PyResult check_can_min_surface(const PyValue& inputs, const PyValue& result) {
  PY_TRY(in, read_floats<Can>(inputs));
  PY_TRY(r_value, finite_entry(result, "radius"));
  PY_TRY(h_value, finite_entry(result, "height"));
  PY_TRY(a_value, finite_entry(result, "min_area"));
  if (r_value == 0.0) return zero_division_error();
  const Wide pi(kPi), V(in.V), r(r_value), h(h_value), A(a_value);
  const Wide four_pi_r = times(times(Wide(4.0), pi), r);
  const Wide d = minus(four_pi_r, over(times(Wide(2.0), V), power(r, 2)));
  const Wide t1 = abs(d) / largest({Wide(1.0), four_pi_r});
  const Wide t2 = gap(times(times(h, pi), power(r, 2)), V, Wide(0.0));
  const Wide two_pi = times(Wide(2.0), pi);
  const Wide t3 = gap(A, plus(times(two_pi, power(r, 2)), times(times(two_pi, r), h)), Wide(0.0));
  return wide_residual(largest({t1, t2, t3}));
}

ProcAnswer answer_can_min_surface(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, check_can_min_surface);
}

}  // namespace tarnek
