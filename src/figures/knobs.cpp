#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/coerce.h"
#include "figures/boolean_text.h"
#include "figures/roles.h"
#include "figures/sweep.h"
#include "figures/text.h"
#include "runtime/text.h"

namespace tarnek::figures {

namespace {

std::optional<InputValue> read_input(const InputSpec& spec, const RequestValue& value) {
  if (spec.declaration == nullptr) return std::nullopt;
  CoerceResult r = coerce_input(*spec.declaration, value);
  if (auto* v = std::get_if<InputValue>(&r)) return std::move(*v);
  return std::nullopt;
}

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

struct Listed {
  std::vector<Knob> plain, text, entry;
};

Listed list_knobs(const FigureContext& context) {
  Listed listed;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr) continue;
    const std::optional<std::string> text = value_label(value);
    if (spec->type == "text") {
      if (!text || text->size() > 400 || read_assignments(*text) || scan_formula(*text)) continue;
      for (Knob& k : text_number_knobs(name, *text, *spec)) listed.text.push_back(std::move(k));
    } else if (spec->type == "integer") {
      if (!text) continue;
      const auto number = leading_number(*text);
      if (!number || !number->second.empty() || !whole(number->first) || std::fabs(number->first) > 1e15) continue;
      Knob k;
      k.name = name;
      k.label = short_label(*spec);
      k.integer = true;
      k.min = spec->min;
      k.max = spec->max;
      k.value = number->first;
      listed.plain.push_back(std::move(k));
    } else if (spec->type == "number") {
      if (!text) continue;
      const auto number = leading_number(*text);
      if (!number) continue;
      Knob k;
      k.name = name;
      k.label = short_label(*spec);
      k.unit_text = number->second;
      k.unit = number->second.empty() ? spec->unit : number->second;
      k.min = spec->min;
      k.max = spec->max;
      k.value = number->first;
      listed.plain.push_back(std::move(k));
    } else if (spec->type == "vector") {
      const std::optional<InputValue> read = read_input(*spec, value);
      if (!read || input_tag(*read) != InputTag::Vector) continue;
      const InputVector& v = std::get<InputVector>(*read);
      if (v.empty() || v.size() > 64) continue;
      for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 6); ++i) {
        Knob k;
        k.kind = Knob::kEntry;
        k.name = name;
        k.index = i;
        k.values = v;
        k.unit = spec->unit;
        k.value = v[i];
        k.label = short_label(*spec) + ", entry " + std::to_string(i + 1);
        listed.entry.push_back(std::move(k));
      }
    } else if (spec->type == "matrix") {
      const std::optional<InputValue> read = read_input(*spec, value);
      if (!read || input_tag(*read) != InputTag::Matrix) continue;
      const InputMatrix& m = std::get<InputMatrix>(*read);
      if (m.empty() || m.size() * m.front().size() > 400) continue;
      std::vector<double> all;
      for (const auto& row : m) all.insert(all.end(), row.begin(), row.end());
      const std::size_t columns = m.front().size();
      for (std::size_t i = 0; i < std::min<std::size_t>(all.size(), 4); ++i) {
        Knob k;
        k.kind = Knob::kEntry;
        k.name = name;
        k.index = i;
        k.columns = columns;
        k.values = all;
        k.unit = spec->unit;
        k.value = all[i];
        const std::size_t c = std::max<std::size_t>(columns, 1);
        k.label = short_label(*spec) + ", row " + std::to_string(i / c + 1) + " column " + std::to_string(i % c + 1);
        listed.entry.push_back(std::move(k));
      }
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

std::vector<std::string> node_names(const FigureContext& context) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& n) {
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "edges") continue;
    const std::optional<InputValue> read = read_input(*spec, value);
    if (!read || input_tag(*read) != InputTag::Edges) continue;
    for (const InputEdge& e : std::get<InputEdges>(*read)) {
      add(e.from);
      add(e.to);
    }
  }
  return names;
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

// What one answer shows of the plotted numbers and the short texts.
struct Observation {
  std::vector<std::optional<double>> numbers;
  std::vector<std::optional<std::string>> texts;
};

struct Responding {
  Knob knob;
  double sensitivity = 0;
};

constexpr double kExplicitShares[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125};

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
    Knob k = std::move(knobs.front());
    knobs.clear();
    const double v = k.value;
    if (k.integer && k.kind == Knob::kPlain && !k.text_slot && v >= 16 && r <= 2) {
      std::vector<double> explicit_values;
      const double lower = k.min.value_or(0.0);
      for (double f : kExplicitShares) {
        const double x = static_cast<double>(round_to_int64(f * v));
        if (x >= lower && x < v &&
            std::find(explicit_values.begin(), explicit_values.end(), x) == explicit_values.end())
          explicit_values.push_back(x);
      }
      k.explicit_values = std::move(explicit_values);
      k.log = true;
    } else if (!k.integer && v != 0 && r <= 5) {
      k.explicit_values = std::vector<double>{0.7 * v, 1.3 * v};
    }
    k.series = context.series;
    k.text_value_name = text_value_name;
    knobs.push_back(std::move(k));
    return knobs;
  }

  // The numbers and texts a probe compares with the first answer. A number
  // that names a thing tells that the answer moved, but is never plotted.
  std::vector<SeriesRef> plot_values;
  if (!context.series.empty() && context.series.front().index) {
    plot_values = context.series;
  } else {
    for (const NamedValue& v : context.values)
      if (plot_values.size() < 12 && json_finite(v.value)) plot_values.push_back(SeriesRef{v.name, std::nullopt});
  }
  const auto plotted = [&](const SeriesRef& ref) {
    const NamedValue* v = find_value(context.values, ref.name);
    return v == nullptr || drawn_as_amount(*v);
  };
  std::vector<std::string> text_values;
  if (text_value_name) text_values.push_back(*text_value_name);
  for (const NamedValue& v : context.values) {
    if (text_values.size() >= 4) break;
    if (!value_short_text(v.value) || v.name.ends_with("_exact")) continue;
    if (std::find(text_values.begin(), text_values.end(), v.name) == text_values.end()) text_values.push_back(v.name);
  }
  const auto observe = [&](const std::vector<NamedValue>& values) {
    Observation o;
    for (const SeriesRef& ref : plot_values) o.numbers.push_back(series_value(values, ref));
    for (const std::string& name : text_values) o.texts.push_back(short_text_of(values, name));
    return o;
  };
  const Observation base = observe(context.values);

  std::vector<Responding> responding;
  for (Knob& k : knobs) {
    if (runs_left(budget) < 3) break;
    const auto [lo, hi] = sweep_range(k);
    const std::vector<ProbeGroup> groups = probe_groups(k);
    std::size_t taken = 0;
    for (const ProbeGroup& group : groups) {
      const bool ladder = group.kind == ProbeGroup::kLadder;
      const bool probe = runs_left(budget) > 2 && (taken < 14 || ladder);
      ++taken;
      if (!probe) continue;
      std::vector<Observation> probes;
      for (double x : group.values) {
        if (k.integer && !ladder && (x < lo || x > hi || x == k.value)) continue;
        if (ladder && (probes.size() >= 8 || runs_left(budget) < 3 || elapsed_micros(budget) >= kTimeCapMicros ||
                       (k.min && x < *k.min) || (k.max && x > *k.max)))
          continue;
        const std::optional<Answer> answer = rerun_capability(budget, inputs_with_value(context.request_inputs, k, x));
        if (answer) probes.push_back(observe(answer_values(*budget.model, budget.key, *answer)));
      }
      std::vector<double> s(plot_values.size(), 0.0);
      std::vector<bool> changed(text_values.size(), false);
      for (const Observation& p : probes) {
        for (std::size_t j = 0; j < plot_values.size(); ++j) {
          if (!base.numbers[j] || !p.numbers[j]) continue;
          const double y0 = *base.numbers[j], y = *p.numbers[j];
          s[j] = std::max(s[j], std::fabs(y - y0) / (std::fabs(y0) + std::fabs(y) + 1e-300));
        }
        for (std::size_t j = 0; j < text_values.size(); ++j)
          if (p.texts[j] != base.texts[j]) changed[j] = true;
      }
      std::optional<std::string> changed_text;
      for (std::size_t j = 0; j < text_values.size() && !changed_text; ++j)
        if (changed[j]) changed_text = text_values[j];
      const bool text_changed = changed_text.has_value();
      double s_max = 0;
      for (double v : s) s_max = std::max(s_max, v);
      const double sensitivity = s_max + (text_changed ? 1 : 0);
      if (!(sensitivity > 1e-9)) continue;

      k.step = group.step;
      k.wide = group.kind == ProbeGroup::kWide;
      k.log = group.kind == ProbeGroup::kDecades;
      k.ladder = ladder;
      k.series.clear();
      std::optional<std::size_t> first_series_plot;
      if (!context.series.empty())
        for (std::size_t j = 0; j < plot_values.size(); ++j)
          if (series_label(plot_values[j]) == series_label(context.series.front())) {
            first_series_plot = j;
            break;
          }
      if (first_series_plot && s[*first_series_plot] > 1e-9) {
        k.series = context.series;
      } else if (!context.series.empty() && context.series.front().index) {
        k.series = context.series;
      } else {
        std::optional<std::size_t> best;
        for (std::size_t j = 0; j < plot_values.size(); ++j)
          if (s[j] > 1e-9 && plotted(plot_values[j]) && (!best || s[j] >= s[*best])) best = j;
        if (best) k.series = {plot_values[*best]};
      }
      k.text_value_name = changed_text ? changed_text : text_value_name;
      responding.push_back(Responding{std::move(k), sensitivity});
      break;
    }
  }
  std::stable_sort(responding.begin(), responding.end(),
                   [](const Responding& a, const Responding& b) { return a.sensitivity > b.sensitivity; });
  std::vector<Knob> out;
  for (Responding& r : responding) out.push_back(std::move(r.knob));
  return out;
}

}  // namespace tarnek::figures
