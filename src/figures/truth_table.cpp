// Truth tables and Karnaugh maps over a Boolean formula or an assignment
// input. Every value comes from re-running the capability with constants
// written into the input; no formula is evaluated here.
#include <algorithm>
#include <cmath>

#include "figures/boolean_text.h"
#include "figures/builders.h"
#include "figures/colour.h"
#include "figures/plot.h"
#include "figures/text.h"
#include "text/num.h"

namespace tarnek::figures {

namespace {

// Turns a position into its reflected Gray code, highest bit first, so that neighbouring positions
// differ in one digit. With two bits, position 2 gives 2 ^ 1 = 3, written "11", and the order is
// 00, 01, 11, 10. Zero bits give an empty string, as for the row heading of a map over one
// variable.
std::string gray_digits(std::size_t v, std::size_t bits) {
  const std::size_t g = v ^ (v >> 1);
  std::string out;
  for (std::size_t k = bits; k-- > 0;) out += ((g >> k) & 1) ? '1' : '0';
  return out;
}

// The split is zero against everything else: a negative or fractional value gets the same class as
// 1.
const char* value_class(double v) { return v == 0 ? "vqp-b4" : "vqp-b"; }

// A value's cell: on white in both themes (as the heat map's cells), so that
// its text can be written in the colour that reads on it; then the text's
// opening tag, up to its content.
std::string value_cell(double v, const std::string& box, double x, double y, const std::string& font_size) {
  // The test on v has to stay the same as in value_class, because the text colour is worked out
  // from this fill while the rectangle is drawn with that class. The optional is read unchecked,
  // which holds only while both colours are literals that parse.
  const Rgb fill = *parse_colour(v == 0 ? "#8a8794" : "#e0306f");
  const double alpha = v == 0 ? 0x73 / 255.0 : 0x99 / 255.0;
  // The box text goes in twice, for the white backing and for the coloured cell above it, so it
  // must be complete attributes. The caller has to add escaped content and the closing text tag.
  return "<rect " + box + " fill=\"#ffffff\"/><rect class=\"" + value_class(v) + "\" " + box +
         "/><text class=\"vqp-bt\" x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" text-anchor=\"middle\" font-size=\"" +
         font_size + "\" style=\"fill:" + colour_text(text_colour_in_both_themes(fill, alpha, kWhite)) + "\">";
}

// A column shorter than the table reads as having no value in the remaining rows, so drawing never
// indexes past the end.
std::optional<double> at(const std::vector<std::optional<double>>& values, std::size_t r) {
  return r < values.size() ? values[r] : std::nullopt;
}

}  // namespace

// Lays out one header line, then a line for each of the 2^n rows, with the variables on the left
// and the columns on the right. Row r is a plain binary number whose highest bit is the first
// variable: with two variables, row 2 reads 1 0. Column values and ring_row must use that same
// numbering; ring_row is ignored when ring_on is false.
std::string draw_truth_table(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                             bool ring_on, std::size_t ring_row, const CutText& note) {
  const std::size_t n = variables.size();
  const std::size_t rows = std::size_t{1} << n;
  const double c = static_cast<double>(n + columns.size());
  // The extra line is the header. Three variables make 9 lines, and 300 / 9 = 33.3 is capped at
  // 24; four make 17 lines of about 17.6 each, which fill the 300 units.
  const double h = std::min(300.0 / static_cast<double>(rows + 1), 24.0);
  const double height = h * static_cast<double>(rows + 1);
  // Centres the table in a band 300 high that starts at 34. With 9 lines of 24 the height is 216,
  // so the top is 42 + 34 = 76.
  const double top = (300 - height) / 2 + 34;
  // Two variables and one column share 440 as 146.7 each, capped at 72; the table is then 216 wide
  // and starts at (520 - 216) / 2 = 152.
  const double w = std::min(440.0 / c, 72.0);
  const double width = c * w;
  const double left = (520 - width) / 2;
  const std::string fs = fixed(std::min(std::max(0.72 * h, 8.0), 14.0), 0);
  // Allows one character per 6.8 units of column width, rounded down, but at least three: a column
  // 72 wide takes 10 characters. Headers are cut to this so that they don't run into their
  // neighbours.
  const std::size_t name_limit = std::max<std::size_t>(3, static_cast<std::size_t>(std::floor(w / 6.8)));
  // The text element is left open, so each use must append its content and the closing tag.
  const auto cell_text = [&](const char* cls, double x, double y) {
    return std::string("<text class=\"") + cls + "\" x=\"" + fixed(x) + "\" y=\"" + fixed(y) +
           "\" text-anchor=\"middle\" font-size=\"" + fs + "\">";
  };

  std::string out;
  draw_note(out, note);
  for (std::size_t i = 0; i < n + columns.size(); ++i) {
    // One index runs over both lists: below n it names a variable, from n on a result column.
    const std::string& name = i < n ? variables[i] : columns[i - n].name;
    out += cell_text("vqp-bt", left + (static_cast<double>(i) + 0.5) * w, top + 0.72 * h) +
           xml_escape(shorten(name, name_limit)) + "</text>";
  }
  // The vertical line separates the variables from the results; the horizontal one after it closes
  // off the header.
  const double rule = left + static_cast<double>(n) * w;
  out += "<line class=\"vqp-g\" x1=\"" + fixed(rule) + "\" y1=\"" + fixed(top) + "\" x2=\"" + fixed(rule) + "\" y2=\"" +
         fixed(top + height) + "\"/>";
  out += "<line class=\"vqp-g\" x1=\"" + fixed(left) + "\" y1=\"" + fixed(top + h) + "\" x2=\"" + fixed(left + width) +
         "\" y2=\"" + fixed(top + h) + "\"/>";
  for (std::size_t r = 0; r < rows; ++r) {
    const double y0 = static_cast<double>(r + 1) * h + top;
    // Variable k is bit n - 1 - k of the row number. In row 5 of three variables (binary 101) the
    // first and third show 1 and the second 0.
    for (std::size_t k = 0; k < n; ++k)
      out += cell_text("vqp-t", (static_cast<double>(k) + 0.5) * w + left, y0 + 0.72 * h) +
             (((r >> (n - 1 - k)) & 1) ? "1" : "0") + "</text>";
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const double x0 = static_cast<double>(j) * w + left + static_cast<double>(n) * w;
      // A row without an answer gets a dash below, which keeps it distinct from a computed 0.
      if (const std::optional<double> v = at(columns[j].values, r)) {
        // The box is inset by 3 at the sides and 1 above and below, so coloured cells of
        // neighbouring rows and columns don't touch.
        const std::string box = "x=\"" + fixed(x0 + 3) + "\" y=\"" + fixed(y0 + 1) + "\" width=\"" + fixed(w - 6) +
                                "\" height=\"" + fixed(h - 2) + "\"";
        out += value_cell(*v, box, x0 + w / 2, y0 + 0.72 * h, fs) + xml_escape(format_significant(*v, 4)) + "</text>";
      } else {
        out += cell_text("vqp-t", x0 + w / 2, y0 + 0.72 * h) + "-</text>";
      }
    }
    // Drawn after the row's cells because SVG paints in document order, which puts the ring's
    // outline above them.
    if (ring_on && r == ring_row)
      out += "<rect class=\"vqp-k\" x=\"" + fixed(left - 2) + "\" y=\"" + fixed(y0) + "\" width=\"" + fixed(width + 4) +
             "\" height=\"" + fixed(h) + "\"/>";
  }
  return out;
}

// The first n / 2 variables run down the side and the rest along the top, so an odd count makes
// the map wider than tall: five variables give 4 rows and 8 columns. The values and ring_index are
// numbered in plain binary as for draw_truth_table; only the placing of the cells follows Gray
// order.
std::string draw_karnaugh_map(const std::vector<std::string>& variables,
                              const std::vector<std::optional<double>>& values, bool ring_on, std::size_t ring_index,
                              const CutText& note) {
  const std::size_t n = variables.size();
  const std::size_t rb = n / 2, cb = n - rb;
  const std::size_t map_rows = std::size_t{1} << rb, map_columns = std::size_t{1} << cb;
  // Cells are square, so the tighter direction decides. A map of 4 by 8 gets min(47.5, 60, 48) =
  // 47.5, and one of 8 by 8 gets min(47.5, 30, 48) = 30.
  const double s = std::min({380.0 / static_cast<double>(map_columns), 240.0 / static_cast<double>(map_rows), 48.0});
  const double fs = std::min(std::max(0.4 * s, 8.0), 14.0);
  std::string out;
  draw_note(out, note);
  // Centres the map in the 380 units to the right of 120, which leaves the left side for the row
  // headings.
  const double x0 = (380 - static_cast<double>(map_columns) * s) / 2 + 120;
  const std::vector<std::string> row_vars(variables.begin(), variables.begin() + static_cast<std::ptrdiff_t>(rb));
  const std::vector<std::string> column_vars(variables.begin() + static_cast<std::ptrdiff_t>(rb), variables.end());
  out += "<text class=\"vqp-l\" x=\"" + fixed(x0 + static_cast<double>(map_columns) * s / 2) +
         "\" y=\"48\" text-anchor=\"middle\">" + xml_escape(join(column_vars, " ")) + "</text>";
  out += "<text class=\"vqp-l\" x=\"" + fixed(x0 - 40) + "\" y=\"68.0\" text-anchor=\"end\">" +
         xml_escape(join(row_vars, " ")) + "</text>";
  for (std::size_t c = 0; c < map_columns; ++c)
    out += "<text class=\"vqp-lt\" x=\"" + fixed((static_cast<double>(c) + 0.5) * s + x0) +
           "\" y=\"68.0\" text-anchor=\"middle\">" + gray_digits(c, cb) + "</text>";
  for (std::size_t m = 0; m < map_rows; ++m) {
    const double ym = static_cast<double>(m) * s + 74, yc = ym + s / 2;
    out += "<text class=\"vqp-lt\" x=\"" + fixed(x0 - 6) + "\" y=\"" + fixed(yc + 4) + "\" text-anchor=\"end\">" +
           gray_digits(m, rb) + "</text>";
    for (std::size_t c = 0; c < map_columns; ++c) {
      const double xc = static_cast<double>(c) * s + x0;
      // Converts a map position to its index in values: the Gray code of the row gives the high
      // bits, that of the column the low ones. With three column bits, row 2 and column 1 give (3
      // << 3) | 1 = 25, binary 11001, which matches the headings 11 and 001. A change here needs
      // the same change in gray_digits, or cells would stand under wrong headings.
      const std::size_t i = ((m ^ (m >> 1)) << cb) | (c ^ (c >> 1));
      // The side is 2 short of the grid step, which leaves a gap between cells; the ring below
      // uses that gap to stand 2 clear of its cell on every side.
      const std::string box = "x=\"" + fixed(xc) + "\" y=\"" + fixed(ym) + "\" width=\"" + fixed(s - 2) +
                              "\" height=\"" + fixed(s - 2) + "\"";
      if (const std::optional<double> v = at(values, i))
        out += value_cell(*v, box, xc + s / 2 - 1, yc + 0.35 * fs, fixed(fs, 0)) +
               xml_escape(format_significant(*v, 4)) + "</text>";
      else
        out += "<rect class=\"vqp-f\" " + box + "/>";
      // Compares the value index, not the position on the map, so callers can pass a plain binary
      // row number.
      if (ring_on && i == ring_index)
        out += "<rect class=\"vqp-k\" x=\"" + fixed(xc - 2) + "\" y=\"" + fixed(ym - 2) + "\" width=\"" + fixed(s + 2) +
               "\" height=\"" + fixed(s + 2) + "\"/>";
    }
  }
  return out;
}

namespace {

struct TextInput {
  std::string name, text;
};

struct FormulaInput {
  std::string name, text;
  std::vector<VariableOccurrence> occurrences;
};

// Keeps the order of the request, which later decides which assignment input is used and which
// formulas are read first. Inputs without a specification, of another type, or without a text form
// are left out.
std::vector<TextInput> text_inputs(const FigureContext& context) {
  std::vector<TextInput> out;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "text") continue;
    if (std::optional<std::string> text = value_label(value)) out.push_back({name, std::move(*text)});
  }
  return out;
}

// A boolean as 1 or 0, or a finite number.
std::optional<double> output_value(const std::vector<NamedValue>& values, const std::string& name) {
  // An output missing from an answer gives no value, not 0, so it shows as unanswered in the
  // figures.
  const NamedValue* v = find_value(values, name);
  if (v == nullptr) return std::nullopt;
  if (v->value.is_bool()) return v->value.as_bool() ? 1.0 : 0.0;
  return json_finite(v->value);
}

// Does one run and reads one output from it. The result is empty both when the run gives no answer
// and when the answer lacks a usable value under that name; callers treat the two alike.
std::optional<double> rerun_output(SweepBudget& budget, const RequestInputs& inputs, const std::string& output) {
  const std::optional<Answer> answer = rerun_capability(budget, inputs);
  if (!answer) return std::nullopt;
  return output_value(answer_values(*budget.model, budget.key, *answer), output);
}

// Prefers the target when it fits, else takes the first fitting value in the answer's order, else
// returns null. The pointer refers into context.values and lasts no longer than that.
const NamedValue* chosen_output(const FigureContext& context, bool booleans_only) {
  // json_finite is tested for having a value, not for being nonzero, so an output of 0 still fits.
  const auto fits = [&](const NamedValue& v) { return v.value.is_bool() || (!booleans_only && json_finite(v.value)); };
  if (const NamedValue* t = find_value(context.values, context.target_name); t != nullptr && fits(*t)) return t;
  for (const NamedValue& v : context.values)
    if (fits(v)) return &v;
  return nullptr;
}

std::string value_label_of(const NamedValue& v) { return v.meaning.empty() ? v.name : v.meaning; }

// A new value in the style of the old: digits stay digits, one letter stays
// one letter, a word stays a word, in the old value's capitals.
std::string styled_truth(std::string_view old, bool truth) {
  // Examples: "1" turned false gives "0", "T" gives "F", "True" gives "False", "FALSE" turned true
  // gives "TRUE", and "yes" gives "true" or "false", since any longer word counts as a word.
  std::string v;
  if (old == "0" || old == "1")
    v = truth ? "1" : "0";
  else if (old.size() == 1)
    v = truth ? "t" : "f";
  else
    v = truth ? "true" : "false";
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  // The empty test is needed because all_of holds for an empty range and front() may not be called
  // on one. Digits are not capitals, so "0" and "1" pass through both branches unchanged.
  if (!old.empty() && std::all_of(old.begin(), old.end(), capital)) {
    for (char& c : v)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  } else if (!old.empty() && capital(old.front()) && v.front() >= 'a' && v.front() <= 'z') {
    v.front() = static_cast<char>(v.front() - 'a' + 'A');
  }
  return v;
}

// Rebuilds the input once per row with other truth values, runs the capability on it, and draws
// the answers with the user's own row ringed. The entries must be in text order and must not
// overlap, since the text between them is copied by offset. Gives nothing when the runs would not
// cover the whole table or fewer than two rows have an answer.
std::optional<FigureParts> assignment_table(SweepBudget& budget, const FigureContext& context, const TextInput& input,
                                            const std::vector<Assignment>& entries, const NamedValue& output) {
  const std::size_t n = entries.size();
  const std::size_t rows = std::size_t{1} << n;
  // The user's own row comes from the existing answer, so rows - 1 runs are enough: eight rows
  // pass with seven runs left.
  if (runs_left(budget) + 1 < rows) return std::nullopt;
  std::size_t user = 0;
  std::vector<std::string> names;
  for (const Assignment& e : entries) {
    // Builds the user's row number with the first entry as the highest bit, the order the drawing
    // functions expect. Values 1, 0, 1 step through 1, 2 and 5.
    user = 2 * user + (assignment_truth(std::string_view(input.text).substr(e.start, e.end - e.start)) ? 1 : 0);
    names.push_back(e.name);
  }
  std::vector<std::optional<double>> values(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    // This row is already answered; taking it from the context saves a run and keeps the ringed
    // value the same as the answer shown.
    if (r == user) {
      values[r] = output_value(context.values, output.name);
      continue;
    }
    std::string text;
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const Assignment& e = entries[k];
      // Copies what lies between two values as written, so names, separators and spacing stay the
      // user's and only the truth values change. The tail after the last value follows the loop.
      text.append(input.text, pos, e.start - pos);
      text +=
          styled_truth(std::string_view(input.text).substr(e.start, e.end - e.start), ((r >> (n - 1 - k)) & 1) != 0);
      pos = e.end;
    }
    text.append(input.text, pos);
    values[r] = rerun_output(budget, with_input_text(context.request_inputs, input.name, text), output.name);
  }
  // Rows whose run failed stay empty. A single answered row shows no comparison, so no figure is
  // made.
  const std::size_t answered = static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](const auto& v) { return v.has_value(); }));
  if (answered < 2) return std::nullopt;
  // Unanswered rows are not counted here, though the caption still gives the count out of all
  // rows.
  const std::size_t nonzero =
      static_cast<std::size_t>(std::count_if(values.begin(), values.end(), [](const auto& v) { return v && *v != 0; }));
  // Up to four variables (16 rows) fit a table; above that the same values go to the Karnaugh map,
  // and the caption changes its wording to match.
  const bool table = n <= 4;
  FigureParts parts;
  parts.body = table ? draw_truth_table(names, {TruthColumn{output.name, values}}, true, user, note_text(context))
                     : draw_karnaugh_map(names, values, true, user, note_text(context));
  parts.title = "Truth table: " + output.name + " for every value of " + shorten(join(names, ", "), 40);
  parts.whole_title = "Truth table: " + output.name + " for every value of " + join(names, ", ");
  const std::optional<double> own = output_value(context.values, output.name);
  parts.caption = capitalize_first(strip_paren_suffix(value_label_of(output))) + " for each of the " +
                  std::to_string(rows) + " assignments of 0 and 1 to " + join(names, ", ") +
                  (table ? "" : " (cells ordered as a Karnaugh map)") + ", each computed with that assignment as " +
                  input.name + " and your other inputs as entered; " + std::to_string(nonzero) + " of " +
                  std::to_string(rows) + " give a nonzero value. " + (table ? "Ringed row" : "Ringed cell") +
                  ": your " + input.name + " (" + shorten(input.text, 40) + ") gives " + output.name + " = " +
                  (own ? format_significant(*own, 4) : std::string()) + ".";
  return parts;
}

// Gives all the formulas the same text and leaves the other inputs alone; the inputs are taken by
// value, so the caller's stay as they were.
RequestInputs replace_formulas(RequestInputs inputs, const std::vector<FormulaInput>& formulas, std::string_view text) {
  for (const FormulaInput& f : formulas) inputs = with_input_text(inputs, f.name, text);
  return inputs;
}

// Up to three Boolean formula inputs, and their variables in order (none
// when there are more than six).
struct Formulas {
  std::vector<FormulaInput> inputs;
  std::vector<std::string> variables;
};

std::optional<Formulas> read_formulas(const std::vector<TextInput>& texts) {
  Formulas f;
  for (const TextInput& t : texts) {
    // Formula inputs after the third are not read, so they keep the user's text in every run.
    if (f.inputs.size() == 3) break;
    if (std::optional<FormulaScan> scan = scan_formula(t.text))
      f.inputs.push_back(FormulaInput{t.name, t.text, std::move(scan->occurrences)});
  }
  if (f.inputs.empty()) return std::nullopt;
  for (const FormulaInput& input : f.inputs)
    for (const VariableOccurrence& o : input.occurrences) f.variables.push_back(o.name);
  // unique removes only adjacent duplicates, hence the sort first. The sorted order also fixes the
  // bit order: the alphabetically first variable is the highest bit in every row number below.
  std::sort(f.variables.begin(), f.variables.end());
  f.variables.erase(std::unique(f.variables.begin(), f.variables.end()), f.variables.end());
  if (f.variables.size() > 6) return std::nullopt;
  return f;
}

// How the capability writes true and false ("1" and "0", else "true" and
// "false"), and its answer with every formula true.
struct TruthWords {
  std::string true_text, false_text;
  double all_true = 0;
};

// Finds a notation the capability accepts by putting it in place of every formula, and keeps the
// answer as the baseline for formula_columns. Costs one run, or two when "1" gives no usable
// output; when neither word does, there is no figure.
std::optional<TruthWords> truth_words(SweepBudget& budget, const FigureContext& context, const Formulas& f,
                                      const std::string& output) {
  TruthWords w{"1", "0", 0};
  std::optional<double> probe = rerun_output(budget, replace_formulas(context.request_inputs, f.inputs, "1"), output);
  if (!probe) {
    w = TruthWords{"true", "false", 0};
    probe = rerun_output(budget, replace_formulas(context.request_inputs, f.inputs, "true"), output);
  }
  if (!probe) return std::nullopt;
  w.all_true = *probe;
  return w;
}

// The table's columns: each formula whose falsity changes the answer, as
// its own truth value per row, and, unless that one formula is all there
// is, the answer for each row's values.
std::vector<TruthColumn> formula_columns(SweepBudget& budget, const FigureContext& context, const Formulas& f,
                                         const TruthWords& w, const std::string& output,
                                         std::vector<const FormulaInput*>& dependent) {
  const std::size_t n = f.variables.size(), rows = std::size_t{1} << n;
  // The other formulas are held true while one varies, so a change in the answer can be put down
  // to that one alone.
  const RequestInputs all_true = replace_formulas(context.request_inputs, f.inputs, w.true_text);
  for (const FormulaInput& input : f.inputs) {
    const std::uint64_t left = runs_left(budget);
    // Sets aside one run for the test below, a column for each formula already accepted, one for
    // this formula, and one for the answer. With 8 rows the first formula needs 1 + 2 * 8 = 17
    // runs left, the second 1 + 3 * 8 = 25. The check for zero keeps the unsigned subtraction from
    // wrapping.
    if ((left > 0 ? left - 1 : 0) < (dependent.size() + 2) * rows) continue;
    const std::optional<double> v = rerun_output(budget, with_input_text(all_true, input.name, w.false_text), output);
    // The pointers refer into f.inputs, so f must outlive the caller's use of dependent. A formula
    // whose test gives no answer, or the same answer, gets no column.
    if (v && *v != w.all_true) dependent.push_back(&input);
  }
  // Writes the row's truth values in place of the variables. They are looked up by name, so a
  // formula that uses only some of the variables still gets the right bits.
  const auto row_text = [&](const FormulaInput& input, std::size_t r) {
    const std::vector<bool> bits = row_bits(n, r);
    return substitute_values(
        input.text, input.occurrences, [&](std::string_view name) { return row_value_of(f.variables, bits, name); },
        w.true_text, w.false_text);
  };
  std::vector<TruthColumn> columns;
  // The formula's own value is inferred: with the others true, the same answer as the all-true
  // baseline means the formula is true in that row, any other answer means false. A row without an
  // answer stays empty.
  for (const FormulaInput* input : dependent) {
    TruthColumn column{input->name, std::vector<std::optional<double>>(rows)};
    for (std::size_t r = 0; r < rows; ++r)
      if (const auto v = rerun_output(budget, with_input_text(all_true, input->name, row_text(*input, r)), output))
        column.values[r] = *v == w.all_true ? 1.0 : 0.0;
    columns.push_back(std::move(column));
  }
  // With a single formula the answer column would only repeat what its own column shows.
  // formula_caption recognises this case by the last column not having the output's name.
  if (f.inputs.size() == 1 && dependent.size() == 1) return columns;
  TruthColumn column{output, std::vector<std::optional<double>>(rows)};
  // Here all formulas get the same row at once, so the column shows the answer to the combination
  // and not to one formula.
  for (std::size_t r = 0; r < rows; ++r) {
    RequestInputs inputs = context.request_inputs;
    for (const FormulaInput& input : f.inputs) inputs = with_input_text(inputs, input.name, row_text(input, r));
    column.values[r] = rerun_output(budget, inputs, output);
  }
  columns.push_back(std::move(column));
  return columns;
}

// The row an answer value assigns to the variables (an object of booleans or
// numbers over some of them), to be ringed.
struct Ring {
  std::size_t row = 0;
  std::string name;
};

// Takes the first object in the answer whose keys are all variables. Variables it doesn't mention
// count as 0: over a, b, c, an object with a true and c = 1 gives 4 + 1 = row 5.
std::optional<Ring> assigned_row(const FigureContext& context, const std::vector<std::string>& variables) {
  const std::size_t n = variables.size();
  for (const NamedValue& v : context.values) {
    if (!v.value.is_object()) continue;
    const JsonObject& members = v.value.as_object();
    if (members.empty() || members.size() > n) continue;
    std::size_t row = 0;
    bool ok = true;
    for (const auto& [key, value] : members) {
      const auto it = std::find(variables.begin(), variables.end(), key);
      const std::optional<double> x = json_finite(value);
      // One unknown key, or one value that is neither a boolean nor a finite number, rules out the
      // whole object. This check also makes it valid to read x in the test after it.
      if (it == variables.end() || (!value.is_bool() && !x)) {
        ok = false;
        break;
      }
      if (value.is_bool() ? value.as_bool() : *x != 0)
        row |= std::size_t{1} << (n - 1 - static_cast<std::size_t>(it - variables.begin()));
    }
    if (ok) return Ring{row, v.name};
  }
  return std::nullopt;
}

// Describes the columns as formula_columns built them; last must be its final column, which is
// either the answer or the only formula.
std::string formula_caption(const Formulas& f, const std::vector<const FormulaInput*>& dependent,
                            const TruthColumn& last, const NamedValue& output, const std::optional<Ring>& ring) {
  const std::size_t n = f.variables.size(), rows = std::size_t{1} << n;
  const bool table = n <= 4;
  const std::size_t t = static_cast<std::size_t>(
      std::count_if(last.values.begin(), last.values.end(), [](const auto& v) { return v && *v != 0; }));
  std::vector<std::string> formula_names, column_names;
  for (const FormulaInput& input : f.inputs) formula_names.push_back(input.name);
  for (const FormulaInput* input : dependent) column_names.push_back(input->name);
  std::string caption = "Every assignment of true (1) and false (0) to " + join(f.variables, ", ") + " (" +
                        std::to_string(rows) + " " + (table ? "rows" : "cells, ordered as a Karnaugh map") +
                        "), each computed with the variables of " + join(formula_names, " and ") +
                        " replaced by those values. ";
  if (dependent.size() == 1 && last.name != output.name) {
    caption += "Column " + dependent.front()->name + ": the formula's value in that row; " + std::to_string(t) +
               " of " + std::to_string(rows) + " rows make it true.";
  } else {
    // The map draws only the last column, so the formulas' own columns are mentioned just for a
    // table.
    if (!dependent.empty() && table)
      caption += "Columns " + join(column_names, ", ") + ": each formula's value in that row; ";
    caption += "column " + output.name + " (" + lower_first_word(value_label_of(output)) +
               "): the answer for that row's values alone; " + std::to_string(t) + " of " + std::to_string(rows) +
               " rows give true.";
  }
  // Spells out the ringed row with the same bit order as the drawing, so row 5 over a, b, c reads
  // a = 1, b = 0, c = 1.
  if (ring) {
    std::vector<std::string> bits;
    for (std::size_t k = 0; k < n; ++k)
      bits.push_back(f.variables[k] + " = " + (((ring->row >> (n - 1 - k)) & 1) ? "1" : "0"));
    caption += " Ringed: " + ring->name + " (" + join(bits, ", ") + ").";
  }
  return caption;
}

std::optional<FigureParts> formula_table(SweepBudget& budget, const FigureContext& context,
                                         const std::vector<TextInput>& texts) {
  // Only a boolean output will do, because a formula's truth is read from whether the answer
  // changes.
  const NamedValue* output = chosen_output(context, true);
  if (output == nullptr) return std::nullopt;
  const std::optional<Formulas> f = read_formulas(texts);
  if (!f) return std::nullopt;
  const std::size_t n = f->variables.size(), rows = std::size_t{1} << n;
  // Covers one probe and one answer column; columns for single formulas are added only if
  // formula_columns finds runs left for them.
  if (runs_left(budget) < rows + 1) return std::nullopt;
  const std::optional<TruthWords> w = truth_words(budget, context, *f, output->name);
  if (!w) return std::nullopt;
  std::vector<const FormulaInput*> dependent;
  const std::vector<TruthColumn> columns = formula_columns(budget, context, *f, *w, output->name, dependent);
  // At least one column needs two answered rows. A formula without variables has a single row and
  // so ends here.
  if (std::none_of(columns.begin(), columns.end(), [](const TruthColumn& c) {
        return std::count_if(c.values.begin(), c.values.end(), [](const auto& v) { return v.has_value(); }) >= 2;
      }))
    return std::nullopt;
  const std::optional<Ring> ring = assigned_row(context, f->variables);
  std::vector<std::string> formula_names;
  for (const FormulaInput& input : f->inputs) formula_names.push_back(input.name);
  FigureParts parts;
  // The map has room for one value per cell, so it shows the last column. There is always one, as
  // formula_columns returns either the single formula's column or a list ending with the answer.
  parts.body = n <= 4
                   ? draw_truth_table(f->variables, columns, ring.has_value(), ring ? ring->row : 0, note_text(context))
                   : draw_karnaugh_map(f->variables, columns.back().values, ring.has_value(), ring ? ring->row : 0,
                                       note_text(context));
  parts.title =
      "Truth table of " + shorten(join(formula_names, " and "), 30) + " over " + shorten(join(f->variables, ", "), 30);
  parts.whole_title = "Truth table of " + join(formula_names, " and ") + " over " + join(f->variables, ", ");
  parts.caption = formula_caption(*f, dependent, columns.back(), *output, ring);
  return parts;
}

}  // namespace

// The first text input that reads as assignments decides the figure, even if its table then comes
// to nothing; formulas are tried only when no input does. The output found here may be a number,
// while formula_table chooses again among booleans.
std::optional<FigureParts> truth_table_figure(SweepBudget& budget, const FigureContext& context) {
  const std::vector<TextInput> texts = text_inputs(context);
  const NamedValue* output = chosen_output(context, false);
  if (output == nullptr) return std::nullopt;
  for (const TextInput& t : texts)
    if (const std::optional<std::vector<Assignment>> entries = read_assignments(t.text))
      return assignment_table(budget, context, t, *entries, *output);
  return formula_table(budget, context, texts);
}

}  // namespace tarnek::figures
