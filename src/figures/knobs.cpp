// The knobs of a figures request: the inputs that may vary, listed by type,
// filtered, and probed with a few re-runs for how strongly the answer reacts.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "figures/boolean_text.h"
#include "figures/roles.h"
#include "figures/sweep.h"
#include "figures/text.h"
#include "runtime/text.h"

namespace tarnek::figures {

namespace {

bool whole(double v) { return std::isfinite(v) && v == std::trunc(v); }

// Up to two whole numbers of at most 6 digits written in a text, with their
// byte spans; decimals are skipped.
std::vector<Knob> text_number_knobs(const std::string& name, const std::string& text, const InputSpec& spec) {
  std::vector<Knob> out;
  const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  for (std::size_t i = 0; i < text.size() && out.size() < 2;) {
    if (!digit(i)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (digit(i)) ++i;
    const bool after_point = start > 0 && text[start - 1] == '.';
    const bool before_fraction = i < text.size() && text[i] == '.' && digit(i + 1);
    if (after_point || before_fraction || i - start > 6) continue;
    std::int64_t number = 0;
    std::from_chars(text.data() + start, text.data() + i, number);
    Knob k;
    k.name = name;
    k.integer = true;
    k.min = 0.0;
    k.text_slot = TextSlot{text, start, i};
    k.value = static_cast<double>(number);
    k.label = "the number " + int_repr(number) + " in " + short_label(spec) + " (" + shorten(text, 24) + ")";
    out.push_back(std::move(k));
  }
  return out;
}

// A plain knob of a number or integer input; nothing when its text is no
// number (or, for an integer, no whole number of at most 1e15 alone).
std::optional<Knob> plain_knob(const std::string& name, const std::string& text, const InputSpec& spec) {
  const auto number = leading_number(text);
  if (!number) return std::nullopt;
  Knob k;
  k.name = name;
  k.label = short_label(spec);
  k.min = spec.min;
  k.max = spec.max;
  k.value = number->first;
  if (spec.type == "integer") {
    if (!number->second.empty() || !whole(number->first) || std::fabs(number->first) > 1e15) return std::nullopt;
    k.integer = true;
  } else {
    k.unit_text = number->second;
    k.unit = number->second.empty() ? spec.unit : number->second;
  }
  return k;
}

// A knob on entry i of the values (a vector, or a matrix row by row).
Knob entry_knob(const std::string& name, const std::vector<double>& values, std::size_t i, const InputSpec& spec) {
  Knob k;
  k.kind = Knob::kEntry;
  k.name = name;
  k.index = i;
  k.values = values;
  k.unit = spec.unit;
  k.value = values[i];
  return k;
}

// One knob per entry of the first six of a vector.
void vector_knobs(const std::string& name, const InputVector& v, const InputSpec& spec, std::vector<Knob>& out) {
  if (v.empty() || v.size() > 64) return;
  for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 6); ++i) {
    Knob k = entry_knob(name, v, i, spec);
    k.label = short_label(spec) + ", entry " + std::to_string(i + 1);
    out.push_back(std::move(k));
  }
}

// One knob per entry of the first four of a matrix, row by row.
void matrix_knobs(const std::string& name, const InputMatrix& m, const InputSpec& spec, std::vector<Knob>& out) {
  if (m.empty() || m.size() * m.front().size() > 400) return;
  std::vector<double> all;
  for (const auto& row : m) all.insert(all.end(), row.begin(), row.end());
  const std::size_t columns = m.front().size(), c = std::max<std::size_t>(columns, 1);
  for (std::size_t i = 0; i < std::min<std::size_t>(all.size(), 4); ++i) {
    Knob k = entry_knob(name, all, i, spec);
    k.columns = columns;
    k.label = short_label(spec) + ", row " + std::to_string(i / c + 1) + " column " + std::to_string(i % c + 1);
    out.push_back(std::move(k));
  }
}

struct Listed {
  std::vector<Knob> plain, text, entry;
};

// Every knob the declared inputs give, by type, in request order.
Listed list_knobs(const FigureContext& context) {
  Listed listed;
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
    const auto& [name, value] = context.request_inputs[i];
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr) continue;
    const std::optional<std::string> text = value_label(value);
    if (spec->type == "text") {
      if (!text || text->size() > 400 || read_assignments(*text) || scan_formula(*text)) continue;
      for (Knob& k : text_number_knobs(name, *text, *spec)) listed.text.push_back(std::move(k));
    } else if (spec->type == "integer" || spec->type == "number") {
      if (text)
        if (std::optional<Knob> k = plain_knob(name, *text, *spec)) listed.plain.push_back(std::move(*k));
    } else if (spec->type == "vector") {
      if (const InputVector* v = input_as<InputVector>(context, i)) vector_knobs(name, *v, *spec, listed.entry);
    } else if (spec->type == "matrix") {
      if (const InputMatrix* m = input_as<InputMatrix>(context, i)) matrix_knobs(name, *m, *spec, listed.entry);
    }
  }
  return listed;
}

std::vector<Knob> merge_knobs(Listed listed) {
  std::vector<Knob> knobs = std::move(listed.plain);
  if (knobs.size() < 10) {
    const std::size_t room = std::min<std::size_t>(10 - knobs.size(), 8);
    for (std::size_t i = 0; i < listed.text.size() && i < room; ++i) knobs.push_back(std::move(listed.text[i]));
  }
  if (knobs.empty()) knobs = std::move(listed.entry);
  if (knobs.size() > 10) knobs.resize(10);
  return knobs;
}

// The nodes of every edge-list input.
std::vector<std::string> node_names(const FigureContext& context) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& n) {
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  for (std::size_t i = 0; i < context.request_inputs.size(); ++i) {
    const InputSpec* spec = find_spec(context.inputs_spec, context.request_inputs[i].first);
    if (spec == nullptr || spec->type != "edges") continue;
    if (const InputEdges* edges = input_as<InputEdges>(context, i))
      for (const InputEdge& e : *edges) {
        add(e.from);
        add(e.to);
      }
  }
  return names;
}

constexpr double kExplicitShares[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125};

// With too few runs to probe, the first knob as listed: a large whole
// number at fixed shares of itself, a number at 0.7 and 1.3 of itself.
Knob unprobed_knob(Knob k, std::uint64_t r, const FigureContext& context,
                   const std::optional<std::string>& text_value_name) {
  const double v = k.value;
  if (k.integer && k.kind == Knob::kPlain && !k.text_slot && v >= 16 && r <= 2) {
    std::vector<double> explicit_values;
    const double lower = k.min.value_or(0.0);
    for (double f : kExplicitShares) {
      const double x = static_cast<double>(round_to_int64(f * v));
      if (x >= lower && x < v && std::find(explicit_values.begin(), explicit_values.end(), x) == explicit_values.end())
        explicit_values.push_back(x);
    }
    k.explicit_values = std::move(explicit_values);
    k.log = true;
  } else if (!k.integer && v != 0 && r <= 5) {
    k.explicit_values = std::vector<double>{0.7 * v, 1.3 * v};
  }
  k.series = context.series;
  k.text_value_name = text_value_name;
  return k;
}

struct ProbeGroup {
  std::optional<double> step;
  std::vector<double> values;
  enum Kind { kNear, kWide, kDecades, kLadder } kind = kNear;
};

std::vector<ProbeGroup> probe_groups(const Knob& k) {
  const double v = k.value;
  const bool plain = k.kind == Knob::kPlain;
  const bool in_text = k.text_slot.has_value();
  std::vector<ProbeGroup> groups;
  if (k.integer) {
    const double first = std::max(static_cast<double>(round_to_int64(0.4 * std::fabs(v))), 1.0);
    for (double d : {first, 1.0, 2.0, 3.0, 4.0, 6.0}) groups.push_back({std::nullopt, {v - d, v + d}});
    if (plain && !in_text && std::fabs(v) >= 10) {
      ProbeGroup ladder{std::nullopt, {}, ProbeGroup::kLadder};
      for (int d = 1; d <= 40; ++d) {
        ladder.values.push_back(v - d);
        ladder.values.push_back(v + d);
      }
      groups.push_back(std::move(ladder));
    }
    return groups;
  }
  if (v != 0) {
    groups.push_back({std::nullopt, {0.6 * v, 1.4 * v}});
    groups.push_back({std::nullopt, {0.9 * v, 1.1 * v}});
    groups.push_back({std::nullopt, {0.99 * v, 1.01 * v}});
  } else {
    groups.push_back({std::nullopt, {-0.5, 0.5}});
    groups.push_back({std::nullopt, {-0.05, 0.05}});
  }
  if (std::fabs(v) <= 50 && whole(2 * v) && plain && !in_text) {
    groups.push_back({0.5, {v - 0.5, v + 0.5}});
    groups.push_back({1.0, {v - 1, v + 1}});
  }
  const double d = v == 0 ? 3 : 2 * std::fabs(v);
  groups.push_back({std::nullopt, {v - d, v + d}, ProbeGroup::kWide});
  if (v > 0 && !in_text && !k.columns)
    groups.push_back({std::nullopt, {v / 10, 10 * v, v / 3, 3 * v}, ProbeGroup::kDecades});
  return groups;
}

// What a probe compares with the first answer: the plotted numbers (every
// number, at most 12, or the figure series of vector entries) and up to four
// short texts, the one the driver chose first. A number that names a thing
// tells that the answer moved, but is never plotted.
struct Watched {
  std::vector<SeriesRef> numbers;
  std::vector<std::string> texts;
};

Watched watched_values(const FigureContext& context, const std::optional<std::string>& text_value_name) {
  Watched w;
  if (!context.series.empty() && context.series.front().index) {
    w.numbers = context.series;
  } else {
    for (const NamedValue& v : context.values)
      if (w.numbers.size() < 12 && json_finite(v.value)) w.numbers.push_back(SeriesRef{v.name, std::nullopt});
  }
  if (text_value_name) w.texts.push_back(*text_value_name);
  for (const NamedValue& v : context.values) {
    if (w.texts.size() >= 4) break;
    if (!value_short_text(v.value) || v.name.ends_with("_exact")) continue;
    if (std::find(w.texts.begin(), w.texts.end(), v.name) == w.texts.end()) w.texts.push_back(v.name);
  }
  return w;
}

// What one answer shows of the watched numbers and texts.
struct Observation {
  std::vector<std::optional<double>> numbers;
  std::vector<std::optional<std::string>> texts;
};

Observation observe(const Watched& w, const std::vector<NamedValue>& values) {
  Observation o;
  for (const SeriesRef& ref : w.numbers) o.numbers.push_back(series_value(values, ref));
  for (const std::string& name : w.texts) o.texts.push_back(short_text_of(values, name));
  return o;
}

// The answers of one probe group's values (those the group's rules let
// through) that came back solved.
std::vector<Observation> probe(const ProbeGroup& group, const Knob& k, std::pair<double, double> range,
                               const Watched& w, const FigureContext& context, SweepBudget& budget) {
  const bool ladder = group.kind == ProbeGroup::kLadder;
  std::vector<Observation> probes;
  for (double x : group.values) {
    if (k.integer && !ladder && (x < range.first || x > range.second || x == k.value)) continue;
    if (ladder && (probes.size() >= 8 || runs_left(budget) < 3 || elapsed_micros(budget) >= kTimeCapMicros ||
                   (k.min && x < *k.min) || (k.max && x > *k.max)))
      continue;
    const std::optional<Answer> answer = rerun_capability(budget, inputs_with_value(context.request_inputs, k, x));
    if (answer) probes.push_back(observe(w, answer_values(*budget.model, budget.key, *answer)));
  }
  return probes;
}

// How much the probes moved each watched number (relative change, the
// largest), and the first watched text that changed.
struct Response {
  std::vector<double> moved;
  std::optional<std::string> changed_text;
  double sensitivity() const {
    double s = 0;
    for (double v : moved) s = std::max(s, v);
    return s + (changed_text ? 1 : 0);
  }
};

Response response_to(const std::vector<Observation>& probes, const Observation& base, const Watched& w) {
  Response r{std::vector<double>(w.numbers.size(), 0.0), std::nullopt};
  std::vector<bool> changed(w.texts.size(), false);
  for (const Observation& p : probes) {
    for (std::size_t j = 0; j < w.numbers.size(); ++j) {
      if (!base.numbers[j] || !p.numbers[j]) continue;
      const double y0 = *base.numbers[j], y = *p.numbers[j];
      r.moved[j] = std::max(r.moved[j], std::fabs(y - y0) / (std::fabs(y0) + std::fabs(y) + 1e-300));
    }
    for (std::size_t j = 0; j < w.texts.size(); ++j)
      if (p.texts[j] != base.texts[j]) changed[j] = true;
  }
  for (std::size_t j = 0; j < w.texts.size() && !r.changed_text; ++j)
    if (changed[j]) r.changed_text = w.texts[j];
  return r;
}

// The numbers a range plot of a knob that responded draws: the figure
// series when its first number moved (or when it is of vector entries), else
// the amount that moved most.
std::vector<SeriesRef> plotted_series(const Response& r, const Watched& w, const FigureContext& context) {
  if (!context.series.empty())
    for (std::size_t j = 0; j < w.numbers.size(); ++j)
      if (series_label(w.numbers[j]) == series_label(context.series.front())) {
        if (r.moved[j] > 1e-9) return context.series;
        break;
      }
  if (!context.series.empty() && context.series.front().index) return context.series;
  const auto plotted = [&](const SeriesRef& ref) {
    const NamedValue* v = find_value(context.values, ref.name);
    return v == nullptr || drawn_as_amount(*v);
  };
  std::optional<std::size_t> best;
  for (std::size_t j = 0; j < w.numbers.size(); ++j)
    if (r.moved[j] > 1e-9 && plotted(w.numbers[j]) && (!best || r.moved[j] >= r.moved[*best])) best = j;
  if (best) return {w.numbers[*best]};
  return {};
}

struct Responding {
  Knob knob;
  double sensitivity = 0;
};

// The knob with what its first responding probe group says of it, or nothing
// when no group moves the answer.
std::optional<Responding> probe_knob(Knob k, const Watched& w, const Observation& base, const FigureContext& context,
                                     const std::optional<std::string>& text_value_name, SweepBudget& budget) {
  const std::pair<double, double> range = sweep_range(k);
  std::size_t taken = 0;
  for (const ProbeGroup& group : probe_groups(k)) {
    const bool ladder = group.kind == ProbeGroup::kLadder;
    const bool probed = runs_left(budget) > 2 && (taken < 14 || ladder);
    ++taken;
    if (!probed) continue;
    const Response r = response_to(probe(group, k, range, w, context, budget), base, w);
    const double sensitivity = r.sensitivity();
    if (!(sensitivity > 1e-9)) continue;
    k.step = group.step;
    k.wide = group.kind == ProbeGroup::kWide;
    k.log = group.kind == ProbeGroup::kDecades;
    k.ladder = ladder;
    k.series = plotted_series(r, w, context);
    k.text_value_name = r.changed_text ? r.changed_text : text_value_name;
    return Responding{std::move(k), sensitivity};
  }
  return std::nullopt;
}

}  // namespace

bool knob_allowed(const std::vector<std::string>& node_names, const std::vector<InputSpec>& inputs_spec,
                  const Knob& knob) {
  if (!whole(knob.value) || std::fabs(knob.value) >= 9.2e18) return true;
  const std::string text = int_repr(static_cast<std::int64_t>(knob.value));
  if (std::find(node_names.begin(), node_names.end(), text) == node_names.end()) return true;
  const InputSpec* spec = find_spec(inputs_spec, knob.name);
  return spec == nullptr || (spec->type != "number" && spec->type != "vector");
}

std::vector<Knob> listed_knobs(const FigureContext& context) {
  std::vector<Knob> listed = merge_knobs(list_knobs(context));
  const std::vector<std::string> nodes = node_names(context);
  std::vector<Knob> knobs;
  for (Knob& k : listed)
    if (knob_allowed(nodes, context.inputs_spec, k)) knobs.push_back(std::move(k));
  return knobs;
}

std::vector<Knob> collect_knobs(const FigureContext& context, const std::optional<std::string>& text_value_name,
                                SweepBudget& budget) {
  std::vector<Knob> knobs = listed_knobs(context);
  const std::uint64_t r = runs_left(budget);
  const std::size_t cap = static_cast<std::size_t>(std::max<std::uint64_t>(1, r / 10));
  if (knobs.size() > cap) knobs.resize(cap);
  if (r <= 9) {
    if (knobs.empty()) return knobs;
    return {unprobed_knob(std::move(knobs.front()), r, context, text_value_name)};
  }

  const Watched w = watched_values(context, text_value_name);
  const Observation base = observe(w, context.values);
  std::vector<Responding> responding;
  for (Knob& k : knobs) {
    if (runs_left(budget) < 3) break;
    if (std::optional<Responding> found = probe_knob(std::move(k), w, base, context, text_value_name, budget))
      responding.push_back(std::move(*found));
  }
  std::stable_sort(responding.begin(), responding.end(),
                   [](const Responding& a, const Responding& b) { return a.sensitivity > b.sensitivity; });
  std::vector<Knob> out;
  for (Responding& found : responding) out.push_back(std::move(found.knob));
  return out;
}

}  // namespace tarnek::figures
