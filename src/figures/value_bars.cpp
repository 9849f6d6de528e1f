// Bars of computed values: numbers of one unit side by side, the numeric
// fields of a record, and the bars per choice of an input.
#include <algorithm>
#include <cmath>

#include "figures/builders.h"
#include "figures/roles.h"
#include "figures/text.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"
#include "text/num.h"

namespace tarnek::figures {

// A label that already starts with "the" keeps its article and gets a suffix, so "the mean speed"
// becomes "The mean speed, as computed" and not "The computed the mean speed". The lowered copy
// serves only for this test, which therefore ignores case; the title is built from the label
// itself.
std::string computed_title(std::string_view label, Length length) {
  const std::string l = shorten(label, 70, length);
  const std::string lower = to_lower_full(l);
  if (lower.size() >= 4 && lower.starts_with("the ")) return capitalize_first(l) + ", as computed";
  return "The computed " + lower_first_word(l);
}

// Draws the largest set of finite amounts that share a unit, since bars on one axis can't be
// compared across units. Gives nothing when that set has fewer than min_count values.
std::optional<FigureParts> side_by_side_figure(const FigureContext& context, std::size_t min_count) {
  std::vector<const NamedValue*> candidates;
  for (const NamedValue& v : context.values)
    if (drawn_as_amount(v) && json_finite(v.value)) candidates.push_back(&v);
  if (candidates.empty()) return std::nullopt;
  std::vector<const NamedValue*> best;
  for (const NamedValue* c : candidates) {
    std::vector<const NamedValue*> group;
    for (const NamedValue* o : candidates)
      if (o->unit == c->unit) group.push_back(o);
    // The comparison is strict, so on a tie the unit met first wins: units m, s, s, m give the two
    // values in m. Each group keeps the order of the answer.
    if (group.size() > best.size()) best = std::move(group);
  }
  if (best.size() < min_count) return std::nullopt;
  // Cut only after the count test, to keep the bars legible; the values left out are missing from
  // the caption too.
  if (best.size() > 12) best.resize(12);
  std::vector<std::string> labels, lines;
  BarSeries series;
  for (const NamedValue* v : best) {
    // Reading the optional unchecked is valid because only values that passed json_finite became
    // candidates.
    const double x = *json_finite(v->value);
    labels.push_back(shorten(v->name, 12));
    series.values.push_back(x);
    lines.push_back(v->name + " (" + (v->meaning.empty() ? v->name : v->meaning) + ") = " + format_significant(x, 4));
  }
  const std::string& unit = best.front()->unit;
  // The unit "1" marks a pure number, so the axis says just "Value", as it does for an empty unit.
  const std::string y_title = unit.empty() || unit == "1" ? "Value" : "Value (" + unit + ")";
  FigureParts parts;
  parts.body = bar_chart(labels, {series}, {}, "", y_title, note_text(context));
  // A lone bar is titled by its own quantity, while several share a general title that needs no
  // longer form.
  if (best.size() == 1) {
    const SeriesRef ref{best.front()->name, {}};
    parts.title = computed_title(strip_paren_suffix(quantity_title(context.values, ref)));
    parts.whole_title =
        computed_title(strip_paren_suffix(quantity_title(context.values, ref, Length::kWhole)), Length::kWhole);
  } else {
    parts.title = "The computed values side by side";
  }
  parts.caption = std::string(best.size() == 1 ? "The answer" : "Every answer of one unit") +
                  " for your inputs: " + join(lines, "; ") + ".";
  return parts;
}

// Draws the first record that has enough numeric fields; one that fails a test is passed over and
// the search goes on with the next value.
std::optional<FigureParts> record_bars_figure(const FigureContext& context, std::size_t min_count) {
  for (const NamedValue& v : context.values) {
    if (!v.value.is_object() || !drawn_as_amount(v)) continue;
    const JsonObject& fields = v.value.as_object();
    // An object with both "re" and "im" is a complex number, whose parts are not separate
    // quantities to compare.
    if (v.value.find("re") != nullptr && v.value.find("im") != nullptr) continue;
    // This counts all fields, numeric or not, and allows at most 30. The number of bars is checked
    // again below, once fields that are not finite numbers have been dropped.
    if (fields.size() >= 31 || fields.size() < min_count) continue;
    std::vector<std::string> labels, lines;
    BarSeries series{v.name, {}};
    for (const auto& [key, field] : fields) {
      const std::optional<double> x = json_finite(field);
      if (!x) continue;
      // Label, value and caption line are added together, after the check, so that bar i keeps
      // label i. Only the label is cut; the caption has the full key.
      labels.push_back(shorten(key, 10));
      series.values.push_back(*x);
      lines.push_back(key + " " + format_significant(*x, 4));
    }
    if (labels.size() < min_count) continue;
    const CutText t = quantity_titles(context.values, SeriesRef{v.name, {}});
    FigureParts parts;
    parts.body = bar_chart(labels, {series}, {}, "", t, note_text(context));
    parts.title = computed_title(strip_paren_suffix(t.text));
    parts.whole_title = computed_title(strip_paren_suffix(t.whole), Length::kWhole);
    parts.caption = capitalize_first(strip_paren_suffix(t.text)) + " for your inputs: " + join(lines, ", ") + ".";
    return parts;
  }
  return std::nullopt;
}

std::string bars_with_highlight(const std::vector<std::string>& categories, const BarSeries& series,
                                std::optional<std::size_t> highlight, const CutText& x_title, const CutText& y_title,
                                const CutText& note) {
  // bar_chart takes a list of highlighted bars, so no highlight becomes an empty list.
  std::vector<std::size_t> highlighted;
  if (highlight) highlighted.push_back(*highlight);
  return bar_chart(categories, {series}, highlighted, x_title, y_title, note);
}

std::vector<std::string> choice_lines(const std::vector<std::string>& names,
                                      const std::vector<std::optional<double>>& values) {
  std::vector<std::string> lines;
  // Stops at the shorter list. A choice without a number is written as "no answer", which keeps it
  // apart from a computed 0.
  for (std::size_t i = 0; i < std::min(names.size(), values.size()); ++i)
    lines.push_back(names[i] + ": " + (values[i] ? format_significant(*values[i], 4) : std::string("no answer")));
  return lines;
}

namespace {

std::string trimmed_lower(std::string_view text) { return to_lower_full(strip_white_space(text)); }

// The measured number for every choice of the input, the user's own choice
// (the highlight) taken from the first answer and every other re-run.
struct ChoiceNumbers {
  // Runs parallel to the choices of the input: a failed run leaves an empty entry, so that later
  // bars don't shift to the wrong choice.
  std::vector<std::optional<double>> numbers;
  std::optional<std::size_t> highlight;
};

// Reads the first series, so context.series must not be empty; bars_per_choice checks that before
// calling.
ChoiceNumbers numbers_per_choice(const FigureContext& context, SweepBudget& budget, const std::string& name,
                                 const RequestValue& value, const InputSpec& spec) {
  const SeriesRef& measured = context.series.front();
  const std::string current = trimmed_lower(value_label(value).value_or(""));
  ChoiceNumbers out;
  for (std::size_t i = 0; i < spec.choices.size(); ++i) {
    const std::string& choice = spec.choices[i];
    // Case is ignored, and so is white space around the user's value: " Red " matches the choice
    // "red". If nothing matches, every choice is re-run and no bar is highlighted.
    if (to_lower_full(choice) == current) {
      out.numbers.push_back(series_value(context.values, measured));
      out.highlight = i;
      continue;
    }
    const std::optional<Answer> answer =
        rerun_capability(budget, with_input_text(context.request_inputs, name, choice));
    out.numbers.push_back(answer ? series_value(answer_values(*budget.model, budget.key, *answer), measured)
                                 : std::nullopt);
  }
  return out;
}

// Whether two or more choices give numbers that are not all practically
// equal.
bool numbers_differ(const std::vector<std::optional<double>>& numbers) {
  // The zeros are placeholders: the first number present replaces both, so a set such as 5 and 7
  // gets the range 5 to 7 and not 0 to 7.
  double lo = 0, hi = 0;
  std::size_t present = 0;
  for (const auto& x : numbers) {
    if (!x) continue;
    if (present == 0 || *x < lo) lo = *x;
    if (present == 0 || *x > hi) hi = *x;
    ++present;
  }
  // The spread must exceed a 1e-12 part of the largest magnitude, so rounding noise doesn't count
  // as a difference. For numbers near 1000 that is 1e-9. Equal numbers, all zeros included, fail
  // because the spread is then 0 and the comparison strict.
  return present >= 2 && std::max(std::fabs(lo), std::fabs(hi)) * 1e-12 < hi - lo;
}

// The choices serve as bar labels and the numbers as bars, so both must have the same order and
// length, as numbers_per_choice leaves them.
FigureParts choice_figure(const FigureContext& context, const std::string& name, const InputSpec& spec,
                          const ChoiceNumbers& c) {
  const CutText y_title = quantity_titles(context.values, context.series.front());
  const std::string label = short_label(spec);
  const CutText x_title(capitalize_first(shorten(label, 50)), capitalize_first(label));
  FigureParts parts;
  parts.body =
      bars_with_highlight(spec.choices, BarSeries{"", c.numbers}, c.highlight, x_title, y_title, note_text(context));
  parts.title =
      shorten(strip_paren_suffix(y_title.text), 60) + " for each choice of " + lower_first_word(shorten(label, 50));
  parts.whole_title = strip_paren_suffix(y_title.whole) + " for each choice of " + lower_first_word(label);
  parts.caption = capitalize_first(strip_paren_suffix(y_title.text)) + " for every choice of " + name +
                  ", every other input as you entered it (highlighted: your choice). " +
                  join(choice_lines(spec.choices, c.numbers), "; ") + ".";
  return parts;
}

}  // namespace

// Tries the inputs in request order and draws the first one whose choices change the measured
// number. An input that makes no difference has still used its runs, so the budget is checked anew
// for each.
std::optional<FigureParts> bars_per_choice(const FigureContext& context, SweepBudget& budget) {
  if (context.series.empty()) return std::nullopt;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || (spec->type != "choice" && spec->type != "boolean")) continue;
    const std::size_t n = spec->choices.size();
    // The user's own choice needs no run, hence n - 1. Testing n < 2 first also keeps that
    // subtraction from wrapping when there are no choices.
    if (n < 2 || n > 12 || runs_left(budget) < n - 1) continue;
    const ChoiceNumbers c = numbers_per_choice(context, budget, name, value, *spec);
    if (numbers_differ(c.numbers)) return choice_figure(context, name, *spec, c);
  }
  return std::nullopt;
}

// Shows the first amount that reads as a matrix of more than one cell, skipping values with "edge"
// in their name.
std::optional<FigureParts> matrix_value_figure(const FigureContext& context) {
  for (const NamedValue& v : context.values) {
    if (v.name.find("edge") != std::string::npos || !drawn_as_amount(v)) continue;
    const std::optional<Matrix> m = json_matrix(v.value);
    // A matrix of one cell has nothing to compare. The test for a missing matrix must come first,
    // as the size is read through it.
    if (!m || m->size() * m->front().size() <= 1) continue;
    std::vector<std::string> rows, columns;
    // Rows and columns are numbered from 1, as in mathematical notation, not from 0 as they are
    // stored.
    for (std::size_t i = 1; i <= m->size(); ++i) rows.push_back(std::to_string(i));
    for (std::size_t j = 1; j <= m->front().size(); ++j) columns.push_back(std::to_string(j));
    FigureParts parts;
    parts.body = draw_shaded_grid(*m, rows, columns, note_text(context));
    const std::string size = " (" + std::to_string(m->size()) + " x " + std::to_string(m->front().size()) + ")";
    // The size is added after the cut to 60, so a long name can't push it out of the title.
    parts.title = shorten(computed_title(v.meaning.empty() ? v.name : v.meaning), 60) + size;
    parts.whole_title = computed_title(v.meaning.empty() ? v.name : v.meaning, Length::kWhole) + size;
    parts.caption = "Each cell is one entry of " + v.name + " for your inputs (row by row; shade by size and sign).";
    return parts;
  }
  return std::nullopt;
}

}  // namespace tarnek::figures
