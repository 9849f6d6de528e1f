// PERT: beta-PERT expected times and variances per activity, the longest
// path through the network in exact fractions with a count of the longest
// chains, the variance summed along the unique critical path, and the
// normal approximation of finishing by a deadline.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/scheduling/activity_network.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/numbers.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/math_module.h"
#include "runtime/methods.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using scheduling::shown_float;

// The probability of finishing by the deadline under the normal
// approximation with mean T and variance V (its float V_float).
PyResult completion_probability(const mpq_class& T, const mpq_class& V, double V_float, const PyValue& deadline) {
  if (V == 0) {
    // The deadline as typed, like the times: 0.3 is 3/10, and a project of
    // exactly 0.3 finishes by it.
    PY_TRY(exact_deadline, as_finite_number(deadline));
    PY_TRY(in_time, py_le(fraction_value(T), exact_deadline));
    return PyValue(value_truthy(in_time) ? 1.0 : 0.0);
  }
  PY_TRY(T_float, py_float(fraction_value(T)));
  PY_TRY(gap, py_sub(deadline, T_float));
  PY_TRY(sd, math_call("sqrt", PyValue(V_float)));
  PyValue z;
  if (sd.get_float() > 0) {
    z = PY_Q(py_truediv(gap, sd));
  } else {
    // A positive variance below the smallest double: the distribution is
    // narrower than any double, so only the side of the deadline counts.
    const double g = gap.get_float();
    z = g == 0 ? 0.0 : std::copysign(std::numeric_limits<double>::infinity(), g);
  }
  return normal_dist_call("cdf", z);
}

// The floats a check sums, with the scale that keeps them finite.
struct CheckTimes {
  std::vector<double> a, m, b;
};

PyOr<CheckTimes> check_times(const PyValue& times) {
  CheckTimes out;
  PY_TRY(rows, value_iterate(times));
  for (const PyValue& row : rows) {
    PY_TRY(a, get_item(row, 0));
    PY_TRY(m, get_item(row, 1));
    PY_TRY(b, get_item(row, 2));
    out.a.push_back(PY_Q(value_to_float(a)));
    out.m.push_back(PY_Q(value_to_float(m)));
    out.b.push_back(PY_Q(value_to_float(b)));
  }
  return out;
}

}  // namespace

PyResult pert_project(PyValue times, PyValue precedences, PyValue deadline) {
  PY_TRY(rows, value_iterate(times));
  std::vector<bool> not_three;
  for (const PyValue& row : rows) {
    PY_TRY(size, py_len(row));
    not_three.push_back(!value_equal(size, 3));
  }
  for (bool f : not_three)
    if (f) return value_error("each activity needs three times: optimistic, most likely, pessimistic");
  for (const PyValue& row : rows) {
    PY_TRY(a, get_item(row, 0));
    PY_TRY(m, get_item(row, 1));
    PY_TRY(b, get_item(row, 2));
    bool ordered = value_truthy(PY_Q(py_le(0, a)));
    ordered = ordered && value_truthy(PY_Q(py_le(a, m)));
    ordered = ordered && value_truthy(PY_Q(py_le(m, b)));
    if (!ordered) return value_error("each activity needs 0 <= optimistic <= most likely <= pessimistic");
  }

  // Every time must be a finite number, row by row, before the activities
  // are counted; the network depends on their count and the precedences
  // only (the expected times, never negative here, pass its sign test), so
  // it is read before any time is made exact and a list of activities far
  // past the limit is refused without that work.
  const std::size_t n = rows.size();
  for (const PyValue& row : rows) {
    for (std::int64_t j = 0; j < 3; ++j) {
      PY_TRY(t, get_item(row, j));
      if (!t.is_float() || !std::isfinite(t.get_float())) PY_CHECK(as_finite_number(t));
    }
  }
  PY_TRY(network, scheduling::read_network(new_list_value(std::vector<PyValue>(n, PyValue(0.0))), precedences));
  std::vector<mpq_class> te(n), var(n);
  for (std::size_t k = 0; k < n; ++k) {
    const PyValue& row = rows[k];
    PY_TRY(a, as_finite_number(PY_Q(get_item(row, 0))));
    PY_TRY(m, as_finite_number(PY_Q(get_item(row, 1))));
    PY_TRY(b, as_finite_number(PY_Q(get_item(row, 2))));
    te[k] = (fraction_of(a) + 4 * fraction_of(m) + fraction_of(b)) / 6;
    const mpq_class spread = (fraction_of(b) - fraction_of(a)) / 6;
    var[k] = spread * spread;
  }
  PY_CHECK(count_work(4 * n * n));

  // Earliest starts and the number of longest chains that end with each
  // activity.
  std::vector<mpq_class> es(n, 0);
  std::vector<mpz_class> cnt(n, 1);
  for (int j : network.order) {
    const auto& preds = network.preds[static_cast<std::size_t>(j)];
    if (preds.empty()) continue;
    mpq_class best = es[preds[0]] + te[preds[0]];
    for (int i : preds) best = std::max(best, mpq_class(es[i] + te[i]));
    es[j] = best;
    mpz_class chains = 0;
    for (int i : preds)
      if (es[i] + te[i] == best) chains += cnt[i];
    cnt[j] = chains;
  }
  std::vector<mpq_class> ef(n);
  for (std::size_t k = 0; k < n; ++k) ef[k] = es[k] + te[k];
  const mpq_class T = *std::max_element(ef.begin(), ef.end());

  // A critical path runs from an activity without predecessors to one
  // without successors. An activity that finishes at T but has successors
  // (zero-length ones, then) is not the end of a path of its own.
  const auto succ = network.successors();
  std::vector<int> ends;
  mpz_class paths = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (ef[k] != T || !succ[k].empty()) continue;
    ends.push_back(static_cast<int>(k));
    paths += cnt[k];
  }
  if (1 < paths)
    return value_error("there is more than one critical path, so the PERT variance of the project is not determined");

  std::vector<int> path;
  for (int j = ends[0];;) {
    path.push_back(j);
    const auto& preds = network.preds[static_cast<std::size_t>(j)];
    if (preds.empty()) break;
    int next = preds[0];
    for (int i : preds)
      if (es[i] + te[i] == es[j]) {
        next = i;
        break;
      }
    j = next;
  }
  std::reverse(path.begin(), path.end());
  mpq_class V = 0;
  for (int i : path) V += var[i];

  PY_TRY(expected_duration, shown_float(fraction_value(T)));
  PY_TRY(variance, shown_float(fraction_value(V)));
  PY_TRY(std_dev, math_call("sqrt", variance));
  std::vector<PyValue> letters;
  for (int i : path) letters.emplace_back(std::string(1, static_cast<char>('A' + i)));
  std::vector<PyValue> te_values;
  for (const mpq_class& x : te) te_values.push_back(fraction_value(x));
  PY_TRY(expected_times, float_list(new_list_value(std::move(te_values))));
  std::vector<DictEntry> result = {{"expected_duration", expected_duration},
                                   {"variance", variance},
                                   {"std_dev", std_dev},
                                   {"critical_path", new_list_value(std::move(letters))},
                                   {"expected_times", expected_times}};
  if (!deadline.is_none()) {
    PY_CHECK(check_finite_inputs(tuple_of({deadline})));
    PY_TRY(probability, completion_probability(T, V, variance.get_float(), deadline));
    result.push_back({"probability", probability});
  }
  return new_dict_value(std::move(result));
}

PyResult pert_project_check(const PyValue& inputs, const PyValue& r) {
  PY_TRY(times, get_item(inputs, "times"));
  PY_TRY(t, check_times(times));
  PY_TRY(claimed_value, get_item(r, "expected_duration"));
  PY_TRY(claimed, value_to_float(claimed_value));
  PY_TRY(claimed_variance_value, get_item(r, "variance"));
  PY_TRY(claimed_variance, value_to_float(claimed_variance_value));

  // Expected times in floats, scaled by a power of two near the top of the
  // double range.
  std::vector<double> magnitudes = t.b;
  magnitudes.push_back(claimed);
  const double s = scheduling::check_scale(magnitudes);
  std::vector<double> tf(t.a.size());
  for (std::size_t k = 0; k < tf.size(); ++k) tf[k] = (t.a[k] * s + 4 * (t.m[k] * s) + t.b[k] * s) / 6;

  PY_TRY(path, get_item(r, "critical_path"));
  PY_TRY(letters, value_iterate(path));
  double length = 0, variance = 0;
  std::vector<double> spreads;
  for (std::size_t k = 0; k < t.a.size(); ++k) spreads.push_back((t.b[k] - t.a[k]) / 6);
  // The spreads are squared: scaled where a square could pass 2^1000.
  const bool wide = std::fabs(claimed_variance) > 0x1p1000 ||
                    std::any_of(spreads.begin(), spreads.end(), [](double x) { return std::fabs(x) > 0x1p500; });
  const double sv = wide ? 0x1p-16 : 1.0;
  for (const PyValue& c : letters) {
    PY_TRY(code, py_ord(c));
    PY_TRY(i, py_sub(code, 65));
    PY_TRY(k, sequence_index(i, tf.size()));
    length += tf[k];
    const double scaled = spreads[k] * sv;
    variance += scaled * scaled;
  }
  PY_TRY(e_length, rel_err(claimed * s, length));
  PY_TRY(e_variance, rel_err(claimed_variance * sv * sv, variance));
  PY_TRY(res, py_min_max({e_length, e_variance}, true));

  PY_TRY(precedences, call_method(inputs, "get", {PyValue("precedences")}));
  PY_TRY(deadline, call_method(inputs, "get", {PyValue("deadline")}));
  PyResult again = pert_project(times, precedences, deadline);
  if (!again) {
    if (again.error().kind == ErrorKind::Value) return PyValue(1.0);
    return std::unexpected(std::move(again.error()));
  }
  PY_TRY(ref_duration, get_item(*again, "expected_duration"));
  PY_TRY(e_rerun, rel_err(claimed_value, ref_duration));
  res = PY_Q(py_min_max({res, e_rerun}, true));
  PY_TRY(has_probability, py_in(*again, "probability"));
  if (has_probability) {
    PY_TRY(claimed_p, call_method(r, "get", {PyValue("probability"), PyValue(-1)}));
    PY_TRY(ref_p, get_item(*again, "probability"));
    PY_TRY(diff, py_sub(claimed_p, ref_p));
    PY_TRY(e_p, py_abs(diff));
    res = PY_Q(py_min_max({res, e_p}, true));
  }
  return res;
}

}  // namespace tarnek
