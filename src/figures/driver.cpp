// The figures driver: a request read, its context made, and the builders tried in their order.
#include <algorithm>
#include <cmath>

#include "engine/answer_cache.h"
#include "figures/builders.h"
#include "figures/figures.h"
#include "figures/roles.h"
#include "figures/sweep.h"
#include "figures/text.h"
#include "runtime/codepoints.h"
#include "text/chars.h"
#include "text/num.h"

namespace tarnek::figures {

namespace {

// Turns the text of a figures request into drawn figures and their JSON reply. figures_json passes
// the text to figures_of_request, which parses it, looks for the solved answer in the cache and
// calls build_figures. There one FigureContext is made from the answer and then only read, while
// one SweepBudget is handed from builder to builder, so what an early builder spends is gone for
// the later ones. The order of the steps therefore decides which figures appear, and several later
// steps also look at how many figures the FigureList already holds.
constexpr std::size_t kMaxRequestInputs = 64;

// Works on the digits of the number's text rather than on a double, so large whole numbers stay
// exact. A sign other than one leading plus, a decimal point or an exponent gives none, which
// request_budget turns into kMaxRuns.
std::optional<std::uint64_t> read_run_budget(const JsonValue* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  std::string_view text = v->number_text();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so out cannot wrap. With out at 1844674407370955161 a next digit
    // of 5 still fits the largest 64-bit value, while a 6 gives none.
    if (out > (UINT64_MAX - d) / 10) return std::nullopt;
    out = out * 10 + d;
  }
  return out;
}

// Zero, negative and non-finite times read as none, the same as a missing member.
std::optional<double> read_ms(const JsonValue* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  const std::optional<double> x = read_decimal_float(v->number_text());
  if (!x || !std::isfinite(*x) || !(*x > 0)) return std::nullopt;
  return x;
}

// The unit "1" marks a plain number and prints like no unit at all; any other unit follows after a
// space.
std::string unit_suffix(const std::string& unit) { return unit.empty() || unit == "1" ? std::string() : " " + unit; }

// The one-line text of a value in notes, or nothing.
std::optional<std::string> value_line(const NamedValue& v) {
  const std::string suffix = unit_suffix(v.unit);
  // The forms are tried from the most specific on: a finite number, a complex number, a list of
  // numbers, then a short text. Every finite number gets a line here, which whole_figure_note
  // relies on.
  if (const std::optional<double> x = json_finite(v.value)) return v.name + " = " + format_significant(*x, 4) + suffix;
  if (const auto z = complex_of_json(v.value)) return v.name + " = " + complex_text(z->first, z->second);
  if (v.value.is_array() && !v.value.as_array().empty() && v.value.as_array().size() <= 400)
    if (const auto numbers = json_numbers(v.value.as_array())) {
      // Shows at most four entries of the list: four numbers print in full, while 1 to 5 prints as
      // "[1, 2, 3, 4, ...]".
      std::string line = v.name + " = [";
      for (std::size_t i = 0; i < std::min<std::size_t>(numbers->size(), 4); ++i) {
        if (i > 0) line += ", ";
        line += format_significant((*numbers)[i], 4);
      }
      if (numbers->size() >= 5) line += ", ...";
      return line + "]" + suffix;
    }
  if (const auto text = value_short_text(v.value)) return v.name + " = " + *text;
  return std::nullopt;
}

// Picks what the plots follow: one to three whole values when a finite number is to be drawn as an
// amount, otherwise up to four entries of one short list. The result is empty when neither exists,
// and build_figures then skips the bars per choice.
std::vector<SeriesRef> figure_series(const std::vector<NamedValue>& values, const std::string& target_name) {
  std::vector<const NamedValue*> numeric;
  for (const NamedValue& v : values)
    if (drawn_as_amount(v) && json_finite(v.value)) numeric.push_back(&v);
  std::vector<SeriesRef> series;
  if (!numeric.empty()) {
    // The first number stands in as primary when the target is absent or is not a finite number
    // itself.
    const NamedValue* primary = numeric.front();
    for (const NamedValue* v : numeric)
      if (v->name == target_name) {
        primary = v;
        break;
      }
    series.push_back(SeriesRef{primary->name, std::nullopt});
    // Companions are matched by unit below, and an empty unit or "1" would match quantities that
    // have nothing in common, so such a value goes alone.
    if (primary->unit.empty() || primary->unit == "1") return series;
    const double p = *json_finite(primary->value);
    for (const NamedValue* v : numeric) {
      if (series.size() > 2) break;
      if (v->name == primary->name || v->unit != primary->unit) continue;
      const double x = *json_finite(v->value);
      // Keeps zero out of the ratios in the next test.
      if (p == 0 || x == 0) continue;
      // Companions share the primary's axis, so their sizes may differ at most 30 times: beside 2,
      // a value of 50 (ratio 25) joins and one of 70 (ratio 35) does not.
      if (std::max(std::fabs(p) / std::fabs(x), std::fabs(x) / std::fabs(p)) > 30) continue;
      series.push_back(SeriesRef{v->name, std::nullopt});
    }
    return series;
  }
  // Reached only without a finite number to draw. The target's value goes to the front, the others
  // keep their order, and the first list that fits is used.
  std::vector<const NamedValue*> candidates;
  for (const NamedValue& v : values)
    if (drawn_as_amount(v) && v.name == target_name) candidates.push_back(&v);
  for (const NamedValue& v : values)
    if (drawn_as_amount(v) && v.name != target_name) candidates.push_back(&v);
  for (const NamedValue* v : candidates) {
    if (!v->value.is_array()) continue;
    const JsonArray& items = v->value.as_array();
    if (items.empty() || items.size() > 400 || items.size() > 6 || !json_numbers(items)) continue;
    // A list of five or six numbers gives only its first four entries, labelled x[1] to x[4]
    // although the indices stored are 0 to 3.
    for (std::size_t i = 0; i < std::min<std::size_t>(items.size(), 4); ++i) series.push_back(SeriesRef{v->name, i});
    break;
  }
  return series;
}

// The note line before it is cut to its 64 characters.
std::string whole_figure_note(const std::vector<NamedValue>& values, const std::string& target_name,
                              const std::vector<SeriesRef>& series) {
  if (values.empty()) return std::string();
  const NamedValue* subject = find_value(values, target_name);
  // The note is about the target when it has a line. Otherwise it is about the first whole series,
  // or failing that the first value, whose line may be missing and then counts as empty text.
  if (subject == nullptr || !value_line(*subject)) {
    subject = &values.front();
    if (!series.empty() && !series.front().index)
      if (const NamedValue* named = find_value(values, series.front().name)) subject = named;
  }
  std::string note = value_line(*subject).value_or("");
  const std::size_t length = code_point_count(note);
  // A list, word or complex number gets the first finite number of another name beside it.
  if (!json_finite(subject->value)) {
    for (const NamedValue& v : values) {
      if (v.name == subject->name || !json_finite(v.value)) continue;
      const std::string second = *value_line(v);
      // figure_context cuts the note to 64 characters, and the separator takes three. Lines of 40
      // and 20 make 63 and keep their order; with 50 and 12 the number goes first, so the cut
      // falls on the longer text instead.
      note = length + code_point_count(second) > 60 ? second + ";  " + note : note + ";  " + second;
      break;
    }
  } else if (length <= 34) {
    // A short number line of at most 34 characters takes on one more value. Only the first other
    // value that has a line is considered: if it brings the two lines over 55 characters, nothing
    // is added and no shorter one is sought.
    for (const NamedValue& v : values) {
      if (v.name == subject->name) continue;
      const std::optional<std::string> second = value_line(v);
      if (!second) continue;
      if (length + code_point_count(*second) <= 55) note += ";  " + *second;
      break;
    }
  }
  return note;
}

// A procedure of that key wins; relations are searched only when there is none, and an unknown key
// gives an empty list.
std::vector<InputSpec> input_specs(const Model& model, std::string_view key) {
  std::vector<InputSpec> specs;
  const auto kind_unit_of = [&](const std::string& kind) {
    const auto it = model.pack.kinds.find(kind);
    return it == model.pack.kinds.end() ? std::string() : it->second.unit;
  };
  if (const Procedure* proc = find_procedure(model.pack.procedures, key)) {
    for (const ProcInput& in : proc->inputs) {
      InputSpec s;
      if (in.min) s.min = in.min->value;
      if (in.max) s.max = in.max->value;
      // Points into the model's pack, so the model must outlive every context made from it.
      s.declaration = &in;
      s.name = in.symbol;
      s.kind = in.kind;
      s.label = in.meaning;
      // The default is filled in first because the choices below are decided by s.type, not by the
      // declared type.
      s.type = in.type.empty() ? "number" : in.type;
      s.unit = kind_unit_of(in.kind);
      // A boolean input takes exactly these two choices, whatever its declaration lists.
      s.choices = s.type == "boolean" ? std::vector<std::string>{"true", "false"} : in.choices;
      s.required = in.required;
      specs.push_back(std::move(s));
    }
    return specs;
  }
  for (const Relation& r : model.pack.relations) {
    if (r.key != key) continue;
    for (const RelationSymbol& v : r.symbols) {
      InputSpec s;
      s.name = v.name;
      s.kind = v.kind;
      s.label = v.desc;
      s.type = "number";
      s.unit = kind_unit_of(v.kind);
      // Relation symbols bring a sign instead of bounds. Positive and nonnegative both give a
      // minimum of 0, and any other sign leaves the input unbounded.
      if (v.sign == "nonnegative" || v.sign == "positive") s.min = 0.0;
      specs.push_back(std::move(s));
    }
    break;
  }
  return specs;
}

std::string caption_suffix(const RequestInputs& inputs) {
  std::vector<std::string> parts;
  // Names at most eight inputs, each value cut to 28 characters, with "(list)" for a value that
  // has no label. The text returned below starts with a space because push_figure appends it
  // straight to the caption.
  for (std::size_t i = 0; i < inputs.size() && i < 8; ++i)
    parts.push_back(inputs[i].first + " = " + shorten(value_label(inputs[i].second).value_or("(list)"), 28));
  if (parts.empty()) return std::string();
  return " Your inputs: " + join(parts, ", ") + ".";
}

// The two-input map accepts neither a vector or matrix entry nor a number that sits inside a text
// input.
bool plain_value_knob(const Knob& k) { return k.kind == Knob::kPlain && !k.text_slot; }

}  // namespace

// The order of the steps matters: the series are chosen from the values and the target, the note
// from all three, and the inputs are read last.
FigureContext figure_context(const Model& model, std::string_view key, const RequestInputs& inputs,
                             const Answer& answer) {
  FigureContext context;
  context.values = answer_values(model, key, answer);
  if (const Procedure* proc = find_procedure(model.pack.procedures, key)) {
    context.target_name = proc->primary;
    // A pack that declares points anywhere declares every point: the rows
    // of a transition or decision matrix are then no points of the plane.
    context.points_declared =
        std::any_of(model.pack.procedures.begin(), model.pack.procedures.end(), [](const Procedure& p) {
          return std::any_of(p.outputs.begin(), p.outputs.end(), [](const ProcOutput& o) { return o.role.points; });
        });
  } else {
    // A relation has no declared primary output, so the value it was solved for becomes the
    // target, or an empty name when none is given.
    context.target_name = answer.solved_for.value_or("");
  }
  context.series = figure_series(context.values, context.target_name);
  context.whole_note = whole_figure_note(context.values, context.target_name, context.series);
  context.note = shorten(context.whole_note, 64);
  context.inputs_spec = input_specs(model, key);
  context.request_inputs = inputs;
  // Needs inputs_spec and request_inputs in place, since it matches each request input with its
  // declaration.
  read_request_inputs(context);
  return context;
}

std::optional<std::string> short_text_value_name(const std::vector<NamedValue>& values) {
  // Names ending in "_exact" are passed over, and so are names with "form" anywhere in them,
  // "uniform" included.
  for (const NamedValue& v : values)
    if (value_short_text(v.value) && !v.name.ends_with("_exact") && v.name.find("form") == std::string::npos)
      return v.name;
  return std::nullopt;
}

// A member of the wrong type counts as missing: the key stays empty and the target none, and no
// error is reported.
FiguresRequest read_figures_request(const JsonValue& request) {
  FiguresRequest out;
  if (const JsonValue* key = request.find("key"); key != nullptr && key->is_string()) out.key = key->as_string();
  if (const JsonValue* target = request.find("target"); target != nullptr && target->is_string())
    out.target = target->as_string();
  if (const JsonValue* inputs = request.find("inputs")) {
    if (inputs->is_object()) {
      for (const auto& [name, value] : inputs->as_object()) {
        // Inputs past the 64th are dropped without notice, here and in the list form below.
        if (out.inputs.size() >= kMaxRequestInputs) break;
        out.inputs.emplace_back(name, json_to_request_value(value));
      }
    } else if (inputs->is_array()) {
      // The list form holds [name, value] pairs. An item that is not such a pair still adds an
      // input, with an empty name or a default value for the part it lacks.
      for (const JsonValue& item : inputs->as_array()) {
        if (out.inputs.size() >= kMaxRequestInputs) break;
        std::string name;
        JsonValue value;
        if (item.is_array()) {
          const JsonArray& pair = item.as_array();
          if (!pair.empty() && pair.front().is_string()) name = pair.front().as_string();
          if (pair.size() >= 2) value = pair[1];
        }
        out.inputs.emplace_back(std::move(name), json_to_request_value(value));
      }
    }
  }
  out.budget = read_run_budget(request.find("budget"));
  out.ms = read_ms(request.find("ms"));
  return out;
}

namespace {

// The request's shared budget of runs, work and time.
SweepBudget request_budget(const Model& model, std::string_view key, const std::optional<std::string>& target,
                           std::optional<std::uint64_t> run_budget, std::optional<double> ms, FigureClock clock) {
  SweepBudget budget;
  budget.clock = clock;
  // The clock is read before anything runs, because the answer itself may have to be computed
  // within this budget.
  budget.start = clock();
  // Checked again although read_ms did so, since build_figures can be called directly with any
  // number.
  budget.ms = ms && std::isfinite(*ms) && *ms > 0 ? ms : std::nullopt;
  budget.model = &model;
  budget.key = std::string(key);
  budget.target = target;
  // A budget of 0 still allows one run, a larger one is cut to kMaxRuns, and none means kMaxRuns.
  budget.max_runs = run_budget ? std::clamp<std::uint64_t>(*run_budget, 1, kMaxRuns) : kMaxRuns;
  return budget;
}

// The cached answer when it is SOLVED (its work sets the budget's unit
// cost), else the request answered once within the budget.
std::optional<Answer> first_answer(SweepBudget& budget, const RequestInputs& inputs,
                                   std::optional<CachedFigureAnswer> cached_answer) {
  // A cached answer with any other outcome is ignored and the request is run again.
  if (cached_answer && cached_answer->answer.outcome == Outcome::Solved) {
    // The floor keeps the cost of a run from being taken as zero when the cached work is tiny or
    // was never recorded.
    budget.unit_cost = std::max(cached_answer->work, kMinUnitCost);
    return std::move(cached_answer->answer);
  }
  return rerun_capability(budget, inputs);
}

// The figures so far, each pushed with the request's caption suffix and id
// part and named by the builder that drew it.
class FigureList {
 public:
  FigureList(std::string suffix, std::string id_part) : suffix_(std::move(suffix)), id_part_(std::move(id_part)) {}
  // Whether the builder drew a figure (kept or, past four, dropped).
  bool push(std::string_view kind, std::optional<FigureParts> parts) {
    const bool present = parts.has_value();
    // push_figure drops a figure silently when the list is full. Comparing sizes shows whether one
    // was added; without that, the kind would overwrite that of an earlier figure.
    const std::size_t before = figures_.size();
    push_figure(suffix_, id_part_, figures_, std::move(parts));
    if (figures_.size() > before) figures_.back().kind = kind;
    return present;
  }
  std::size_t size() const { return figures_.size(); }
  std::vector<Figure> take() { return std::move(figures_); }

 private:
  std::string suffix_, id_part_;
  std::vector<Figure> figures_;
};

// Step a: the first knob's range plot, while the budget still lets a run
// start; with the work budget or the time cap already spent, no knob is
// used at all. Whether it drew.
bool first_range_plot(SweepBudget& budget, const FigureContext& context, std::vector<Knob>& knobs, FigureList& out) {
  if (knobs.empty()) return false;
  const std::optional<std::uint64_t> wb = work_budget(budget);
  if ((wb && *wb <= budget.used) || elapsed_micros(budget) >= kTimeCapMicros) {
    // Clearing the list reaches beyond this step: complex_roots_figure then gets no knob, and the
    // two-input map and the second range plot are skipped.
    knobs.clear();
    return false;
  }
  // Here only this plot is left out; the knobs stay for the later steps.
  if (limit_reached(budget)) return false;
  const std::uint64_t r = runs_left(budget);
  // Takes 40 percent of the runs left, but at least nine when there are that many, and at most 41.
  // With 6 runs left n is 6, with 20 it is 9, with 60 it is 24 and with 200 it is 41.
  const std::uint64_t n =
      std::min<std::uint64_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(r, 9), floor_share(r, 0.4)), 41);
  return out.push("range_plot", range_plot(budget, context, knobs.front(), n));
}

// Step e: of these seven, the first two present, in this order.
void answer_shapes(SweepBudget& budget, const FigureContext& context, const std::vector<Knob>& knobs, FigureList& out) {
  // All seven builders run while this array is filled, before any result is pushed.
  // complex_roots_figure can therefore spend budget even when the network and the plane already
  // take both places.
  std::pair<std::string_view, std::optional<FigureParts>> seven[] = {
      {"network", network_figure(context)},
      {"plane", plane_figure(context)},
      {"complex_roots", complex_roots_figure(budget, context, knobs.empty() ? nullptr : &knobs.front())},
      {"vector_series", vector_series_figure(context)},
      {"matrix_value", matrix_value_figure(context)},
      {"record_bars", record_bars_figure(context, 2)},
      {"letter_shift", letter_shift_figure(context)},
  };
  int pushed = 0;
  for (auto& [kind, parts] : seven)
    if (parts && pushed < 2) {
      out.push(kind, std::move(parts));
      // Counts figures drawn, not kept, so one dropped by a full list uses up a place too.
      ++pushed;
    }
}

// Step g: one more range plot, tried on at most two knobs (from the second
// when step a drew), while fewer than three figures exist and enough runs
// are left.
void second_range_plot(SweepBudget& budget, const FigureContext& context, const std::vector<Knob>& knobs,
                       bool first_drew, FigureList& out) {
  // When the first plot drew nothing, its knob is tried once more here, followed by the second
  // one.
  for (std::size_t index = first_drew ? 1 : 0, tries = 0; tries < 2; ++index, ++tries) {
    if (out.size() >= 3 || index >= knobs.size()) return;
    const std::uint64_t r = runs_left(budget);
    // Up to 60 percent of the runs left, with the same floor of nine; the call below caps it at
    // 29. It falls under five only when fewer than five runs remain.
    const std::uint64_t n = std::max<std::uint64_t>(std::min<std::uint64_t>(r, 9), floor_share(r, 0.6));
    if (n < 5) return;
    if (out.push("range_plot", range_plot(budget, context, knobs[index], std::min<std::uint64_t>(n, 29)))) return;
  }
}

// Steps h and i: figures for answers that have few others.
void fallbacks(SweepBudget& budget, const FigureContext& context, FigureList& out) {
  // The size is read anew on each line, so a figure drawn by one fallback can rule out the next.
  // The calls with 1 repeat builders already tried with 2, and only while there is still no
  // figure.
  if (out.size() < 2 && !context.series.empty()) out.push("letter_prefix", letter_prefix_figures(context, budget));
  if (out.size() < 2) out.push("side_by_side", side_by_side_figure(context, 2));
  if (out.size() == 0) out.push("record_bars", record_bars_figure(context, 1));
  if (out.size() == 0) out.push("side_by_side", side_by_side_figure(context, 1));
}

}  // namespace

std::vector<Figure> build_figures(const Model& model, std::string_view key, const RequestInputs& inputs,
                                  const std::optional<std::string>& target, std::optional<std::uint64_t> run_budget,
                                  std::optional<double> ms, std::optional<CachedFigureAnswer> cached_answer,
                                  FigureClock clock) {
  SweepBudget budget = request_budget(model, key, target, run_budget, ms, clock);
  const std::optional<Answer> answer = first_answer(budget, inputs, std::move(cached_answer));
  if (!answer) return {};
  const FigureContext context = figure_context(model, key, inputs, *answer);
  if (context.values.empty()) return {};
  const std::optional<std::string> text_value_name = short_text_value_name(context.values);
  // The id part is the key with hyphens for underscores, so "two_words" becomes "two-words" in ids
  // and slugs.
  FigureList out(caption_suffix(inputs), str_replace(key, "_", "-"));
  // Not const, because first_range_plot may empty it.
  std::vector<Knob> knobs = collect_knobs(context, text_value_name, budget);

  const bool first_drew = first_range_plot(budget, context, knobs, out);
  if (!context.series.empty()) out.push("bars_per_choice", bars_per_choice(context, budget));
  out.push("truth_table", truth_table_figure(budget, context));
  for (FigureParts& parts : genotype_figures(budget, context)) out.push("genotype", std::move(parts));
  answer_shapes(budget, context, knobs, out);
  // The size test comes first, as the list may have been cleared. The map also needs a text value
  // on the first knob.
  if (knobs.size() >= 2 && plain_value_knob(knobs[0]) && plain_value_knob(knobs[1]) && knobs[0].text_value_name)
    out.push("two_input_map", two_input_map(budget, context, knobs[0], knobs[1]));
  second_range_plot(budget, context, knobs, first_drew, out);
  fallbacks(budget, context, out);
  return out.take();
}

std::vector<Figure> figures_of_request(const Model& model, std::string_view request_text, FigureClock clock) {
  const auto parsed = parse_json(request_text);
  if (!parsed) return {};
  const FiguresRequest request = read_figures_request(*parsed);
  std::optional<CachedFigureAnswer> cached;
  // The cache hit pairs an answer with the work it took; without a hit, build_figures answers the
  // request itself.
  if (auto hit = answer_cache_lookup(request_cache_key(*parsed)))
    cached = CachedFigureAnswer{std::move(hit->first), hit->second};
  return build_figures(model, request.key, request.inputs, request.target, request.budget, request.ms, cached, clock);
}

std::string figures_json(const Model& model, std::string_view request_text, FigureClock clock) {
  return figures_to_json(figures_of_request(model, request_text, clock));
}

}  // namespace tarnek::figures
