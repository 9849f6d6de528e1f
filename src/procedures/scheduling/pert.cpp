// PERT: beta-PERT expected times and variances per activity, the longest
// path through the network in exact fractions with a count of the longest
// chains, the variance summed along the unique critical path, and the
// normal approximation of finishing by a deadline.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "capability/float_core.h"
#include "capability/math.h"
#include "capability/numbers.h"
#include "capability/text.h"
#include "capability/wide.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/internal.h"

namespace tarnek {

using namespace scheduling_detail;

namespace {

// The probability of finishing by the deadline under the normal
// approximation with mean T and variance V (its float V_float).
double completion_probability(const mpq_class& T, const mpq_class& V, double V_float, double deadline) {
  count_ops(4);
  // The deadline as typed, like the times: 0.3 is 3/10, and a project of
  // exactly 0.3 finishes by it.
  if (sgn(V) == 0) return T <= decimal_rational(deadline) ? 1.0 : 0.0;
  const double gap = deadline - float_or_infinity(T);
  const double sd = std::sqrt(V_float);
  // A positive variance below the smallest double: the distribution is
  // narrower than any double, so only the side of the deadline counts.
  const double z = sd > 0 ? gap / sd : gap == 0 ? 0.0 : std::copysign(std::numeric_limits<double>::infinity(), gap);
  return normal_cdf(z);
}

// The activity a reported letter names: ord(letter) - 65 as a list index
// (from the end when negative), or the error of ord or of the index.
Result<std::size_t> letter_index(std::string_view letter, std::size_t n) {
  const std::vector<std::string_view> chars = split_code_points(letter);
  if (chars.size() != 1)
    return type_error("ord() expected a character, but string of length " + std::to_string(chars.size()) + " found");
  auto i = static_cast<std::int64_t>(decode_code_point(chars[0])) - 65;
  if (i < 0) i += static_cast<std::int64_t>(n);
  if (i < 0 || i >= static_cast<std::int64_t>(n)) return index_error();
  return static_cast<std::size_t>(i);
}

}  // namespace

Result<PertOut> pert_project(const PertIn& in) {
  // Every row's length, then every row's order, before any time is exact.
  bool three = true;
  for (const InputVector& row : in.times) three = row.size() == 3 && three;
  count_ops(in.times.size());
  if (!three) return refuse("each activity needs three times: optimistic, most likely, pessimistic");
  for (const InputVector& row : in.times)
    if (!(is_at_most(0.0, row[0]) && is_at_most(row[0], row[1]) && is_at_most(row[1], row[2])))
      return refuse("each activity needs 0 <= optimistic <= most likely <= pessimistic");
  for (const InputVector& row : in.times)
    if (!all_finite({row[0], row[1], row[2]})) return refuse("every number must be finite");

  const std::size_t n = in.times.size();
  count_ops(8 * n);
  // The network depends on the count of activities and the precedences only
  // (the expected times, never below 0, pass its sign test), so it is read
  // before any time is made exact: a list far past the limit is refused
  // without that work.
  PY_TRY(network, read_network(std::vector<double>(n, 0.0), in.precedences));
  std::vector<mpq_class> te(n), var(n);
  std::vector<double> te_floats(n);
  for (std::size_t k = 0; k < n; ++k) {
    const mpq_class a = decimal_rational(in.times[k][0]), m = decimal_rational(in.times[k][1]),
                    b = decimal_rational(in.times[k][2]);
    te[k] = (a + 4 * m + b) / 6;
    const mpq_class spread = (b - a) / 6;
    var[k] = spread * spread;
    // At most the pessimistic time: always a finite double.
    te_floats[k] = float_or_infinity(te[k]);
  }
  count_ops(4 * n * n);

  // Earliest starts and finishes, and the number of longest chains that end
  // with each activity; in topological order every predecessor's finish is
  // final before it is read. Times are at least 0: no finish of a
  // predecessor lies below 0.
  std::vector<mpq_class> es(n, 0), ef(n);
  std::vector<mpz_class> cnt(n, 1);
  for (int j : network.order) {
    const auto& preds = network.preds[static_cast<std::size_t>(j)];
    if (!preds.empty()) {
      for (int i : preds)
        if (es[j] < ef[i]) es[j] = ef[i];
      cnt[j] = 0;
      for (int i : preds)
        if (ef[i] == es[j]) cnt[j] += cnt[i];
    }
    ef[j] = es[j] + te[j];
  }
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
    return refuse("there is more than one critical path, so the PERT variance of the project is not determined");

  std::vector<int> path;
  for (int j = ends[0];;) {
    path.push_back(j);
    const auto& preds = network.preds[static_cast<std::size_t>(j)];
    if (preds.empty()) break;
    // The one predecessor that ends as j starts.
    j = *std::find_if(preds.begin(), preds.end(), [&](int i) { return ef[i] == es[j]; });
  }
  std::reverse(path.begin(), path.end());
  mpq_class V = 0;
  for (int i : path) V += var[i];

  ShownFloats shown;
  PertOut out;
  out.expected_duration = shown(T);
  out.variance = shown(V);
  out.std_dev = std::sqrt(out.variance);
  for (int i : path) out.critical_path.push_back(activity_letter(i));
  out.expected_times = te_floats;
  PY_TRY(result, shown.answer(std::move(out)));
  if (in.deadline) {
    if (!std::isfinite(*in.deadline)) return refuse("every input must be a finite number");
    result.probability = completion_probability(T, V, result.variance, *in.deadline);
  }
  return within_work_limit(std::move(result));
}

// The expected duration and the variance summed in floats along the
// reported path, and the procedure again on the same inputs.
Result<double> check_pert_project(const PertIn& in, const PertOut& out) {
  const std::size_t n = in.times.size();
  std::vector<double> magnitudes;
  magnitudes.reserve(n + 1);
  for (const InputVector& row : in.times) magnitudes.push_back(row[2]);
  magnitudes.push_back(out.expected_duration);
  // Expected times in floats, scaled by a power of two near the top of the
  // double range; the spreads are squared: scaled where a square could pass
  // 2^1000.
  const double s = check_scale(magnitudes);
  std::vector<double> tf(n), spreads(n);
  bool wide = std::fabs(out.variance) > 0x1p1000;
  for (std::size_t k = 0; k < n; ++k) {
    const double a = in.times[k][0], m = in.times[k][1], b = in.times[k][2];
    tf[k] = (a * s + 4 * (m * s) + b * s) / 6;
    spreads[k] = (b - a) / 6;
    wide = wide || std::fabs(spreads[k]) > 0x1p500;
  }
  count_ops(8 * n);
  const double sv = wide ? 0x1p-16 : 1.0;
  double length = 0, variance = 0;
  for (const std::string& letter : out.critical_path) {
    PY_TRY(k, letter_index(letter, n));
    count_ops(4);
    length += tf[k];
    const double scaled = spreads[k] * sv;
    variance += scaled * scaled;
  }
  double res = largest({rel_err(out.expected_duration * s, length), rel_err(out.variance * sv * sv, variance)});

  Result<PertOut> again = pert_project(in);
  if (!again) return refused_residual(std::move(again.error()));
  res = largest({res, rel_err(out.expected_duration, again->expected_duration)});
  if (again->probability) {
    count_ops(2);
    res = largest({res, std::fabs(out.probability.value_or(-1.0) - *again->probability)});
  }
  return residual_within_limit(res);
}

}  // namespace tarnek
