// Re-running the capability for figures within the request's shared budget.
#include "figures/rerun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "figures/roles.h"
#include "figures/text.h"
#include "runtime/codepoints.h"
#include "runtime/ops.h"
#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek::figures {

namespace {

// Runs the capability again with one input changed and keeps the cost of all such runs within one
// shared budget. inputs_with_value writes the new value into the request's text, rerun_capability
// runs and meters it, and answer_values turns the answer into the list that series_value and
// short_text_of read. The first run sets unit_cost, from which the work budget, the allowance of
// later runs and runs_left are derived. kNoLimit is both the ceiling of the saturating arithmetic
// and the value that lifts the work limit.
constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

std::uint64_t add_sat(std::uint64_t a, std::uint64_t b) { return a > kNoLimit - b ? kNoLimit : a + b; }
std::uint64_t sub_sat(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }
// Dividing first detects the overflow before it happens, and the test for zero keeps b out of that
// division.
std::uint64_t mul_sat(std::uint64_t a, std::uint64_t b) { return b != 0 && a > kNoLimit / b ? kNoLimit : a * b; }

std::uint64_t to_u64_sat(double v) {
  if (!(v > 0)) return 0;  // negative or NaN
  // Converting a double of 2^64 or more to this type is undefined, so it is caught before the
  // cast.
  if (v >= 18446744073709551616.0) return kNoLimit;
  return static_cast<std::uint64_t>(v);
}

}  // namespace

// When `ms` is set and a unit costs at least 20000, kMaxRuns replaces the budget's own max_runs.
std::uint64_t run_limit(const SweepBudget& b) {
  if (b.ms && b.unit_cost && *b.unit_cost >= 20000) return kMaxRuns;
  return b.max_runs;
}

// Empty until the first run has set unit_cost. With `ms` the budget is 450 / ms units but at most
// 400, so 3 gives 150 and 1 gives 400; without it, one and a half times max_runs, so 20 runs give
// 30 units.
std::optional<std::uint64_t> work_budget(const SweepBudget& b) {
  if (!b.unit_cost) return std::nullopt;
  if (b.ms) return to_u64_sat(std::min(450.0 / *b.ms, 400.0) * static_cast<double>(*b.unit_cost));
  return mul_sat(mul_sat(*b.unit_cost, b.max_runs), 3) / 2;
}

std::uint64_t elapsed_micros(const SweepBudget& b) {
  const auto now = b.clock();
  // A clock reading before the start would give a negative duration, which turns huge when cast to
  // unsigned.
  if (now <= b.start) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - b.start).count()) / 1000;
}

bool limit_reached(const SweepBudget& b) {
  if (b.runs_started >= run_limit(b)) return true;
  if (const auto wb = work_budget(b); wb && *wb <= b.used) return true;
  return elapsed_micros(b) >= kTimeCapMicros;
}

// Returns a solved answer or nothing. Nothing can mean a limit already reached, a run cut off or a
// request without a solution; `exceeded` is cleared at the start and set only for a run cut off,
// so it describes the latest call.
std::optional<Answer> rerun_capability(SweepBudget& b, const RequestInputs& inputs) {
  b.exceeded = false;
  if (limit_reached(b)) return std::nullopt;
  b.runs_started += 1;
  std::uint64_t& counter = work_counter();
  const std::uint64_t c0 = counter;
  Answer answer;
  if (!b.unit_cost) {
    // The first run has no limit because there is no cost yet to derive one from. It stays out of
    // total_cost and metered_runs.
    answer = answer_request(*b.model, b.key, inputs, b.target);
    const std::uint64_t cost = counter - c0;
    b.unit_cost = cost > kMinUnitCost ? cost : kMinUnitCost;
    b.used = *b.unit_cost;
  } else {
    const std::uint64_t uc = *b.unit_cost;
    const std::uint64_t wb = *work_budget(b);
    // One and a half units or an eighth of the budget, whichever is more, but not beyond what is
    // left. With a unit of 1000 and a budget of 30000 that is 3750; once 28000 are used it is
    // 2000.
    std::uint64_t allowance = std::max(add_sat(uc, uc / 2), wb / 8);
    allowance = std::max<std::uint64_t>(std::min(allowance, sub_sat(wb, b.used)), 1);
    // The limit is a reading of the running counter, not an amount, so the allowance is added to
    // the present count. It is lifted again after the call, or later work would still run under
    // it.
    work_limit() = add_sat(counter, allowance);
    work_limit_hit() = false;
    answer = answer_request(*b.model, b.key, inputs, b.target);
    work_limit() = kNoLimit;
    b.exceeded = work_limit_hit();
    work_limit_hit() = false;
    const std::uint64_t cost = counter - c0;
    b.used = add_sat(b.used, cost);
    b.total_cost = add_sat(b.total_cost, cost);
    b.metered_runs += 1;
    if (b.exceeded) return std::nullopt;
  }
  if (answer.outcome != Outcome::Solved) return std::nullopt;
  return answer;
}

// Estimates the runs that still fit as the smallest of three figures: runs, work and time. With
// 20000 units of work left and an average cost of 2000, work allows 10.
std::uint64_t runs_left(const SweepBudget& b) {
  std::uint64_t left = sub_sat(run_limit(b), b.runs_started);
  if (b.unit_cost) {
    const std::uint64_t avg =
        b.metered_runs > 0 ? std::max<std::uint64_t>(b.total_cost / b.metered_runs, 1) : *b.unit_cost;
    left = std::min(left, sub_sat(*work_budget(b), b.used) / avg);
  }
  const std::uint64_t elapsed = elapsed_micros(b);
  if (elapsed >= kTimeCapMicros) return 0;
  // The guard and the floor of 1 keep zero out of both divisions. The return above ensures that
  // the time left does not wrap.
  if (b.runs_started > 0) {
    const std::uint64_t per = std::max<std::uint64_t>(elapsed / b.runs_started, 1);
    left = std::min(left, (kTimeCapMicros - elapsed) / per);
  }
  return left;
}

// A procedure yields all its values, with an empty meaning for a symbol it does not declare.
// Otherwise the single solved value is returned, or an empty list when there is none.
std::vector<NamedValue> answer_values(const Model& model, std::string_view key, const Answer& answer) {
  std::vector<NamedValue> out;
  if (const Procedure* proc = find_procedure(model.pack.procedures, key)) {
    for (const tarnek::NamedValue& v : answer.values) {
      const auto declared = std::find_if(proc->outputs.begin(), proc->outputs.end(),
                                         [&](const ProcOutput& o) { return o.symbol == v.symbol; });
      out.push_back(NamedValue{v.symbol, v.unit, declared == proc->outputs.end() ? "" : declared->meaning, v.value,
                               answer_role(*proc, v.symbol)});
    }
    return out;
  }
  if (!answer.value) return out;
  const std::string name = answer.solved_for.value_or("");
  std::string meaning;
  for (const Relation& r : model.pack.relations) {
    if (r.key != key) continue;
    for (const RelationSymbol& s : r.symbols)
      if (s.name == name) {
        meaning = s.desc;
        break;
      }
    break;
  }
  out.push_back(NamedValue{name, answer.unit.value_or(""), std::move(meaning), JsonValue::number(*answer.value)});
  return out;
}

std::uint64_t floor_share(std::uint64_t runs, double share) {
  return to_u64_sat(std::floor(share * static_cast<double>(runs)));
}

// The bounds are tested before the cast, which is undefined outside the range. Halves go away from
// zero, so 2.5 becomes 3 and -2.5 becomes -3, and NaN becomes 0.
std::int64_t round_to_int64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (x < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  const double r = std::round(x);
  if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(r);
}

RequestInputs inputs_with_value(const RequestInputs& inputs, const Knob& knob, double x) {
  std::string t;
  if (knob.text_slot) {
    const TextSlot& slot = *knob.text_slot;
    // Replaces the characters from `start` up to but not including `end`: "take 12 items" with 5
    // and 7 and x = 15 becomes "take 15 items".
    t = slot.text.substr(0, slot.start) + int_repr(round_to_int64(x)) + slot.text.substr(slot.end);
  } else if (knob.kind == Knob::kEntry) {
    std::vector<double> values = knob.values;
    if (knob.index < values.size()) values[knob.index] = x;
    if (knob.columns) {
      const std::size_t c = std::max<std::size_t>(*knob.columns, 1);
      for (std::size_t i = 0; i < values.size(); ++i) {
        // A semicolon opens each new row, so four values in two columns read "a b; c d".
        if (i > 0) t += i % c == 0 ? "; " : " ";
        t += float_repr(values[i]);
      }
    } else {
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) t += ", ";
        t += float_repr(values[i]);
      }
    }
  } else if (knob.integer) {
    t = int_repr(round_to_int64(x));
  } else {
    t = float_repr(x);
    if (!knob.unit_text.empty()) t += " " + knob.unit_text;
  }
  return with_input_text(inputs, knob.name, t);
}

// Copies the inputs in their order and replaces each entry of that name; a name that does not
// occur leaves the copy unchanged.
RequestInputs with_input_text(const RequestInputs& inputs, std::string_view name, std::string_view text) {
  RequestInputs out;
  out.reserve(inputs.size());
  for (const auto& [n, v] : inputs) {
    if (n == name)
      out.emplace_back(n, RequestValue(std::in_place_index<2>, std::string(text)));
    else
      out.emplace_back(n, v);
  }
  return out;
}

// Only booleans and strings of 1 to 48 code points have a short text; numbers, empty strings and
// longer ones give nothing.
std::optional<std::string> value_short_text(const JsonValue& value) {
  if (value.is_bool()) return std::string(value.as_bool() ? "yes" : "no");
  if (value.is_string()) {
    const std::size_t n = code_point_count(value.as_string());
    if (n >= 1 && n <= 48) return value.as_string();
  }
  return std::nullopt;
}

// A missing value, a value that is no array where an index is asked for, and an index past the end
// all give nothing, which becomes a gap in the line.
std::optional<double> series_value(const std::vector<NamedValue>& values, const SeriesRef& ref) {
  const NamedValue* v = find_value(values, ref.name);
  if (v == nullptr) return std::nullopt;
  if (!ref.index) return json_finite(v->value);
  if (!v->value.is_array() || v->value.as_array().size() <= *ref.index) return std::nullopt;
  return json_finite(v->value.as_array()[*ref.index]);
}

std::string value_display_name(const std::vector<NamedValue>& values, std::string_view name) {
  const NamedValue* v = find_value(values, name);
  if (v == nullptr) return std::string(name);
  return v->meaning.empty() ? v->name : v->meaning;
}

std::optional<std::string> short_text_of(const std::vector<NamedValue>& values,
                                         const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  const NamedValue* v = find_value(values, *name);
  if (v == nullptr) return std::nullopt;
  return value_short_text(v->value);
}

}  // namespace tarnek::figures
