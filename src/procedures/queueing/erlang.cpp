// Erlang B blocking, the M/M/c queue (Erlang C) and the M/M/c staffing search.
#include <cmath>
#include <vector>

#include "capability/answer.h"
#include "capability/helpers.h"
#include "procedures/queueing/capabilities.h"
#include "procedures/queueing/numeric.h"
#include "runtime/builtins.h"
#include "runtime/math_module.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

using namespace queueing_detail;

// B(k) = A B(k-1) / (k + A B(k-1)) from B(0) = 1. Every B(k) lies in [0, 1];
// with Wide numbers a blocking probability below the smallest double (a light
// load on many servers) keeps its digits for the measures derived from it.
// `before` receives B(c-1).
Wide erlang_b_recursion(const Wide& A, std::int64_t c, Wide* before = nullptr) {
  Wide B(1.0);
  for (std::int64_t k = 1; k <= c; ++k) {
    if (before != nullptr) *before = B;
    const Wide t = A * B;
    B = t / (Wide(static_cast<double>(k)) + A * B);
  }
  return B;
}

// 1 - B keeps the digits the measures need while B is at most 1 - 2^-20;
// beyond, under a traffic far above the lines, B rounds towards 1 and the
// complement is taken as c / (c + A B(c-1)), which the recursion gives
// without a difference.
const double kComplementLimit = 1.0 - std::ldexp(1.0, -20);

// --- Erlang B ------------------------------------------------------------------

PyResult erlang_b_check(const PyValue& inputs, const PyValue& result) {
  PY_TRY(A, finite_entry(inputs, "A"));
  PY_TRY(c_value, get_item(inputs, PyValue("c")));
  PY_TRY(c_int, py_int(c_value));
  PY_TRY(c, value_as_int(c_int));
  if (A <= 0.0) return math_domain_error();
  // The truncated Poisson terms A^k / k! in log space, shifted by the largest.
  const double log_A = std::log(A);
  std::vector<double> logs;
  for (std::int64_t k = 0; k <= c; ++k) {
    PY_TRY(lg, lgamma_of(k + 1));
    logs.push_back(static_cast<double>(k) * log_A - lg);
  }
  PY_CHECK(count_work(4 * logs.size()));
  double m = logs.front();
  for (double x : logs) m = std::fmax(m, x);
  std::vector<double> terms;
  terms.reserve(logs.size());
  for (double x : logs) terms.push_back(std::exp(x - m));
  PY_TRY(total, fsum(terms));
  const double direct = std::exp(logs.back() - m) / total;
  PY_TRY(B, finite_entry(result, "blocking_probability"));
  PY_TRY(carried, finite_entry(result, "carried_traffic"));
  // The carried traffic A (1 - B) against the reported B while 1 - B keeps
  // its digits; past that, against the share of the states below c, from the
  // ratios A^k/k! : A^c/c! = c!/(k! A^(c-k)) taken downwards from k = c. (Their
  // logarithms, of size c ln A, would leave the share only about nine digits.)
  double admitted = 1.0 - B;
  if (!(B <= kComplementLimit)) {
    std::vector<double> ratios;
    double r = 1.0;
    for (std::int64_t k = c; k > 0 && r != 0.0; --k) {
      r = r * (static_cast<double>(k) / A);
      ratios.push_back(r);
    }
    PY_CHECK(count_work(2 * ratios.size()));
    PY_TRY(below, fsum(ratios));
    admitted = below / (1.0 + below);
  }
  return PyValue(worst({rel_diff(B, direct), rel_diff(carried, A * admitted)}));
}

// --- M/M/c -----------------------------------------------------------------------

struct MmcMeasures {
  Wide rho, P_wait, Lq, Wq, W, L, P0;
};

// P0 = 1 / (sum_{k<c} a^k/k! + a^c / (c! (1 - rho))), the Poisson terms by
// their recurrence; serves where C / e^t has left the double range.
Wide empty_probability(const Wide& a, const Wide& idle, std::int64_t c) {
  Wide s, t(1.0);
  for (std::int64_t k = 0; k < c; ++k) {
    s = s + t;
    t = t * (a / Wide(static_cast<double>(k + 1)));
  }
  return Wide(1.0) / (s + t / idle);
}

PyOr<MmcMeasures> mmc_measures(double lam, double mu, std::int64_t c) {
  const Wide l(lam), m(mu), one(1.0);
  const Wide a = l / m;
  const Wide rho = l / (Wide(static_cast<double>(c)) * m);
  const Wide B = erlang_b_recursion(a, c);
  const Wide C = B / (one - rho * (one - B));
  const Wide idle = one - rho;
  const Wide Lq = (C * rho) / idle;
  const Wide Wq = Lq / l;
  const Wide W = Wq + one / m;
  // P0 = C (1 - rho) c! / a^c = C / e^t, taken in log space; when e^t leaves
  // the double range (a light load on many servers) C does too, and the
  // direct sum gives the same probability without either.
  PY_TRY(lg, lgamma_of(c + 1));
  const double t = static_cast<double>(c) * log_ratio(lam, mu) - lg - std::log(idle.value());
  const double e = std::exp(t);
  const Wide P0 = std::isnormal(e) ? C / Wide(e) : empty_probability(a, idle, c);
  return MmcMeasures{rho, C, Lq, Wq, W, l * W, P0};
}

// mmc_queue's validation and measures, as the procedure, the staffing search
// and its check call them.
PyOr<MmcMeasures> mmc_evaluate(const PyValue& lam, const PyValue& mu, const PyValue& c) {
  PY_CHECK(check_finite_inputs(tuple_of({lam, mu})));
  PY_TRY(not_positive, rates_not_positive(lam, mu));
  if (not_positive) return value_error("the arrival and service rates must be > 0");
  PY_TRY(too_few, py_lt(c, 1));
  bool outside = value_truthy(too_few);
  if (!outside) {
    PY_TRY(too_many, py_lt(500, c));
    outside = value_truthy(too_many);
  }
  if (outside) return value_error("the number of servers must be between 1 and 500");
  PY_TRY(capacity, py_mul(c, mu));
  PY_TRY(rho, py_truediv(lam, capacity));
  PY_TRY(unstable, py_le(1, rho));
  if (value_truthy(unstable)) return value_error("the queue is unstable: lambda must be below c * mu");
  PY_TRY(servers, value_as_int(c));
  const auto rates = floats_of<Rates>(lam, mu);
  return mmc_measures(rates.lam, rates.mu, servers);
}

// --- Staffing ----------------------------------------------------------------------

bool is_wait_probability(const PyValue& criterion) { return value_equal(criterion, PyValue("wait_probability")); }

// The measure the criterion names: P_wait, or Wq for any other criterion.
double staffing_measure(const MmcMeasures& r, bool wait_probability) {
  return wait_probability ? r.P_wait.value() : r.Wq.value();
}

}  // namespace

// --- Erlang B ------------------------------------------------------------------

PyResult erlang_b(PyValue A, PyValue c) {
  PY_CHECK(check_finite_inputs(tuple_of({A})));
  PY_TRY(no_traffic, py_le(A, 0));
  if (value_truthy(no_traffic)) return value_error("the offered traffic must be > 0");
  PY_TRY(in_range, ascending({1, c, 5000}));
  if (!in_range) return value_error("the number of servers must be between 1 and 5000");
  PY_TRY(servers, value_as_int(c));
  const Wide traffic(float_of(A));
  Wide before;
  const Wide B = erlang_b_recursion(traffic, servers, &before);
  const Wide lines(static_cast<double>(servers));
  const Wide admitted = B.value() <= kComplementLimit ? Wide(1.0) - B : lines / (lines + traffic * before);
  PY_TRY(blocking, reported(B));
  PY_TRY(carried, reported(traffic * admitted));
  PY_TRY(lost, reported(traffic * B));
  PY_CHECK(work_within_limit());
  return float_dict({{"blocking_probability", blocking}, {"carried_traffic", carried}, {"lost_traffic", lost}});
}

ProcAnswer answer_erlang_b(PyResult outcome, const InputMap& inputs) {
  return build_answer(std::move(outcome), inputs, erlang_b_check);
}

// --- M/M/c -----------------------------------------------------------------------

PyResult mmc_queue(PyValue lam, PyValue mu, PyValue c) {
  PY_TRY(r, mmc_evaluate(lam, mu, c));
  PY_TRY(rho, reported(r.rho));
  PY_TRY(P_wait, reported(r.P_wait));
  PY_TRY(Lq, reported(r.Lq));
  PY_TRY(Wq, reported(r.Wq));
  PY_TRY(W, reported(r.W));
  PY_TRY(L, reported(r.L));
  PY_TRY(P0, reported(r.P0));
  PY_CHECK(work_within_limit());
  return float_dict({{"rho", rho}, {"P_wait", P_wait}, {"Lq", Lq}, {"Wq", Wq}, {"W", W}, {"L", L}, {"P0", P0}});
}

PyResult check_mmc_queue(const PyValue& inputs, const PyValue& result) {
  PY_TRY(rates, read_floats<Rates>(inputs));
  const auto [lam, mu] = rates;
  PY_TRY(c_value, get_item(inputs, PyValue("c")));
  PY_TRY(c_int, py_int(c_value));
  PY_TRY(c, value_as_int(c_int));
  const double a = lam / mu;
  // rho as lam / (c mu), without the product's overflow for a huge mu.
  const double rho = (Wide(lam) / (Wide(static_cast<double>(c)) * Wide(mu))).value();
  // s = sum_{k<c} a^k/k!, t = a^c/c!, by the recurrence.
  double s = 0.0, t = 1.0;
  for (std::int64_t k = 0; k < c; ++k) {
    s = s + t;
    t = t * (a / static_cast<double>(k + 1));
  }
  PY_CHECK(count_work(3 * static_cast<std::uint64_t>(c > 0 ? c : 0)));
  const double P0_direct = 1.0 / (s + t / (1.0 - rho));
  PY_TRY(L, finite_entry(result, "L"));
  PY_TRY(W, finite_entry(result, "W"));
  PY_TRY(Lq, finite_entry(result, "Lq"));
  PY_TRY(Wq, finite_entry(result, "Wq"));
  PY_TRY(P0, finite_entry(result, "P0"));
  PY_TRY(P_wait, finite_entry(result, "P_wait"));
  // W = Wq + 1/mu compared as a sum: near saturation the wait dwarfs the
  // service time and W - Wq keeps only the rounding of W, withholding answers
  // that hold every digit.
  return PyValue(
      worst({rel_diff(L, lam * W), rel_diff(Lq, lam * Wq), rel_diff(W, Wq + 1.0 / mu), rel_diff(P0, P0_direct),
             rel_diff(P_wait, P0_direct * t / (1.0 - rho)), rel_diff(Lq, P_wait * rho / (1.0 - rho))}));
}

// --- Staffing ----------------------------------------------------------------------

PyResult mmc_staffing(PyValue lam, PyValue mu, PyValue target, PyValue criterion) {
  PY_CHECK(check_finite_inputs(tuple_of({lam, mu, target})));
  for (const PyValue* x : {&lam, &mu, &target}) {
    PY_TRY(not_positive, py_le(*x, 0));
    if (value_truthy(not_positive)) return value_error("rates and the target must be > 0");
  }
  const bool by_wait = is_wait_probability(criterion);
  if (by_wait) {
    PY_TRY(certain, py_le(1, target));
    if (value_truthy(certain)) return value_error("a target probability of waiting must be below 1");
  }
  PY_TRY(a, py_truediv(lam, mu));
  PY_TRY(too_large, py_lt(400, a));
  if (value_truthy(too_large)) return value_error("offered load too large (at most 400)");
  PY_TRY(floor_a, math_call("floor", a));
  PY_TRY(start, value_as_int(floor_a));
  const double goal = float_of(target);
  // Upward from the smallest stable count; the M/M/c refusal of a 501st
  // server ends the search.
  for (std::int64_t c = start + 1;; ++c) {
    PY_TRY(r, mmc_evaluate(lam, mu, PyValue(c)));
    if (staffing_measure(r, by_wait) <= goal) {
      PY_TRY(P_wait, reported(r.P_wait));
      PY_TRY(Wq, reported(r.Wq));
      PY_TRY(utilisation, reported(r.rho));
      PY_CHECK(work_within_limit());
      return float_dict(
          {{"servers", static_cast<double>(c)}, {"P_wait", P_wait}, {"Wq", Wq}, {"utilisation", utilisation}});
    }
  }
}

PyResult check_mmc_staffing(const PyValue& inputs, const PyValue& result) {
  PY_TRY(s, get_item(result, PyValue("servers")));
  PY_TRY(whole, py_int(s));
  if (!value_equal(s, whole)) return PyValue(1.0);
  PY_TRY(c, value_as_int(whole));
  PY_TRY(lam, get_item(inputs, PyValue("lam")));
  PY_TRY(mu, get_item(inputs, PyValue("mu")));
  auto r = mmc_evaluate(lam, mu, PyValue(c));
  if (!r) {
    if (r.error().kind == ErrorKind::Value) return PyValue(1.0);
    return std::unexpected(std::move(r.error()));
  }
  PY_TRY(criterion, call_method(inputs, "get", {PyValue("criterion"), PyValue("wait_probability")}));
  const bool by_wait = is_wait_probability(criterion);
  PY_TRY(target, finite_entry(inputs, "target"));
  PY_TRY(P_wait, finite_entry(result, "P_wait"));
  const double v = staffing_measure(*r, by_wait);
  double res = worst({rel_err(P_wait, r->P_wait.value()), std::fmax(0.0, v - target) / target});
  // One server fewer, when it would still be stable, must miss the target.
  if (float_of(lam) / float_of(mu) < static_cast<double>(c - 1)) {
    PY_TRY(fewer, mmc_evaluate(lam, mu, PyValue(c - 1)));
    res = worst({res, target < staffing_measure(fewer, by_wait) ? 0.0 : 1.0});
  }
  return PyValue(res);
}

}  // namespace tarnek
