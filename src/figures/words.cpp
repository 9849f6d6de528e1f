// Figures over words: genotypes written as letter pairs, and letter texts
// (the shift of each letter, the answer for growing prefixes).
#include <algorithm>
#include <cmath>

#include "figures/builders.h"
#include "figures/plot.h"
#include "figures/text.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"
#include "text/num.h"

namespace tarnek::figures {

namespace {

// These three compare with the ASCII ranges directly, so the locale plays no part and the bytes of
// multi-byte characters are neither letters nor changed.
bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Filled by genotype_inputs, which makes sure there are one to eight genes of two letters each, so
// genes[0][0] and genes[0][1] can be read unchecked.
struct GenotypeInput {
  std::string name;
  std::string text;
  std::vector<std::string> genes;  // pairs as typed
};

// The letters of the genes in order, without case: "AaBB" gives "ab". Used to test that all inputs
// describe the same genes.
std::string gene_letters(const std::vector<std::string>& genes) {
  std::string out;
  for (const std::string& g : genes) out += ascii_lower(g[0]);
  return out;
}

// The three genotypes of one gene: both upper, mixed, both lower. A mixed pair keeps the order it
// was typed in, so "aA" gives "AA", "aA", "aa", and "BB" gives "BB", "Bb", "bb". Exactly one
// result therefore equals the typed pair, which the run counts in genotype_bars and genotype_grid
// depend on.
std::vector<std::string> gene_genotypes(char f, char s) {
  const std::string upper(2, ascii_upper(f)), lower(2, ascii_lower(f));
  const std::string mixed = f != s ? std::string{f, s} : std::string{ascii_upper(f), ascii_lower(f)};
  return {upper, mixed, lower};
}

// The whole input text with gene k replaced: genes "Aa" and "Bb" with k = 1 and "bb" give "Aabb".
std::string genotype_text_with(const std::vector<std::string>& genes, std::size_t k, const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < genes.size(); ++i) out += i == k ? text : genes[i];
  return out;
}

// Collects the text inputs that read as genotypes, in request order. Anything else is skipped
// without an error.
std::vector<GenotypeInput> genotype_inputs(const FigureContext& context) {
  std::vector<GenotypeInput> out;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "text") continue;
    const std::optional<std::string> label = value_label(value);
    if (!label) continue;
    const std::string text(strip_white_space(*label));
    // Two letters per gene, so the length must be even; 16 letters are eight genes.
    if (text.size() < 2 || text.size() > 16 || text.size() % 2 != 0) continue;
    if (!std::all_of(text.begin(), text.end(), ascii_letter)) continue;
    GenotypeInput g{name, text, {}};
    bool pairs = true;
    for (std::size_t i = 0; i < text.size(); i += 2) {
      // Both letters of a pair must be the same apart from case: "Aa" passes, "Ab" drops the whole
      // input.
      pairs = pairs && ascii_lower(text[i]) == ascii_lower(text[i + 1]);
      g.genes.push_back(text.substr(i, 2));
    }
    if (pairs) out.push_back(std::move(g));
  }
  return out;
}

// Runs the capability once with changed inputs and picks the measured number out of the new
// answer. Empty when there is no answer or the answer has no such value.
std::optional<double> run_value(SweepBudget& budget, const RequestInputs& inputs, const SeriesRef& s) {
  const std::optional<Answer> answer = rerun_capability(budget, inputs);
  if (!answer) return std::nullopt;
  return series_value(answer_values(*budget.model, budget.key, *answer), s);
}

// What both genotype figures say of the measured number: its titles and its
// value in the user's answer.
struct Measured {
  SeriesRef ref;
  // Empty when the answer holds no value for `ref`; own_text is then an empty string.
  std::optional<double> own;
  // `title` goes on the axis as it is. The others lose a trailing parenthesis: `heading` opens a
  // title, `running` stands inside a sentence.
  std::string title, heading, whole_heading, running, own_text;
};

// Needs at least one entry in context.series; genotype_figures checks that first.
Measured measured_number(const FigureContext& context) {
  Measured m;
  m.ref = context.series.front();
  m.own = series_value(context.values, m.ref);
  m.title = quantity_title(context.values, m.ref);
  const std::string p = strip_paren_suffix(m.title);
  m.heading = capitalize_first(p);
  m.running = lower_first_word(p);
  m.whole_heading = capitalize_first(strip_paren_suffix(quantity_title(context.values, m.ref, Length::kWhole)));
  m.own_text = m.own ? format_significant(*m.own, 4) : std::string();
  return m;
}

// Bars per genotype of each gene of the last genotype input, the user's own
// highlighted.
std::optional<FigureParts> genotype_bars(SweepBudget& budget, const FigureContext& context, const GenotypeInput& g,
                                         const Measured& m) {
  // Each gene has three bars and one of them is the user's own, so two runs per gene are needed:
  // three genes take six. Checked up front so that no runs are spent on a chart that can't be
  // finished.
  if (runs_left(budget) < 2 * g.genes.size()) return std::nullopt;
  std::vector<std::string> categories;
  BarSeries bars;
  std::vector<std::size_t> highlighted;
  for (std::size_t k = 0; k < g.genes.size(); ++k)
    for (const std::string& genotype : gene_genotypes(g.genes[k][0], g.genes[k][1])) {
      categories.push_back(genotype);
      if (genotype == g.genes[k]) {
        // Taken before the push, so the index is that of the bar about to be added.
        highlighted.push_back(bars.values.size());
        // The unchanged input needs no run: its value is already in the answer.
        bars.values.push_back(m.own);
      } else {
        // A run without a value still adds an empty entry, which keeps the bars in step with the
        // categories.
        bars.values.push_back(run_value(
            budget, with_input_text(context.request_inputs, g.name, genotype_text_with(g.genes, k, genotype)), m.ref));
      }
    }
  // One bar alone compares nothing, so at least two must have a value.
  if (std::count_if(bars.values.begin(), bars.values.end(), [](const auto& v) { return v.has_value(); }) <= 1)
    return std::nullopt;
  FigureParts parts;
  parts.body =
      bar_chart(categories, {bars}, highlighted, "Genotype of one gene of " + g.name, m.title, note_text(context));
  parts.title = shorten(m.heading, 50) + " for each genotype of each gene of " + g.name;
  parts.whole_title = m.whole_heading + " for each genotype of each gene of " + g.name;
  parts.caption = "Each bar: " + m.running + " with one gene of " + g.name +
                  " changed to the genotype under it, every other gene and input as you entered them. "
                  "Highlighted: your " +
                  g.name + " = " + g.text + ", which gives " + series_label(m.ref) + " = " + m.own_text + ".";
  return parts;
}

// A grid over the genotypes of the first gene of the first two inputs.
std::optional<FigureParts> genotype_grid(SweepBudget& budget, const FigureContext& context, const GenotypeInput& a,
                                         const GenotypeInput& b, const Measured& m) {
  // Nine cells, less the one for the user's own genotypes.
  if (runs_left(budget) < 8) return std::nullopt;
  const std::vector<std::string> rows = gene_genotypes(a.genes[0][0], a.genes[0][1]);
  const std::vector<std::string> columns = gene_genotypes(b.genes[0][0], b.genes[0][1]);
  // NAN marks a cell without a value and stays there when its run gives none.
  std::vector<std::vector<double>> cells(3, std::vector<double>(3, NAN));
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      // True for exactly one cell, because each list holds the typed pair once.
      if (rows[i] == a.genes[0] && columns[j] == b.genes[0]) {
        cells[i][j] = m.own.value_or(NAN);
        continue;
      }
      const RequestInputs with_a =
          with_input_text(context.request_inputs, a.name, genotype_text_with(a.genes, 0, rows[i]));
      // Built on `with_a`, not on the request inputs, or the change to the first input would be
      // lost.
      const RequestInputs with_both = with_input_text(with_a, b.name, genotype_text_with(b.genes, 0, columns[j]));
      if (const std::optional<double> v = run_value(budget, with_both, m.ref)) cells[i][j] = *v;
    }
  std::size_t finite = 0;
  for (const auto& row : cells)
    finite +=
        static_cast<std::size_t>(std::count_if(row.begin(), row.end(), [](double v) { return std::isfinite(v); }));
  // At least four of the nine cells must hold a finite number for the grid to be worth drawing.
  if (finite < 4) return std::nullopt;
  std::vector<std::string> row_labels, column_labels;
  for (const std::string& r : rows) row_labels.push_back(a.name + " " + r);
  for (const std::string& c : columns) column_labels.push_back(b.name + " " + c);
  FigureParts parts;
  parts.body = draw_shaded_grid(cells, row_labels, column_labels, note_text(context));
  parts.title = shorten(m.heading, 40) + " for every genotype of the first gene of " + a.name + " and " + b.name;
  parts.whole_title = m.whole_heading + " for every genotype of the first gene of " + a.name + " and " + b.name;
  parts.caption = "Each cell: " + m.running + " with the first gene of " + a.name + " (row) and of " + b.name +
                  " (column) as labelled, every other gene and input as you entered them (your " + a.name + " = " +
                  a.text + ", " + b.name + " = " + b.text + "; " + series_label(m.ref) + " = " + m.own_text + ").";
  return parts;
}

}  // namespace

// Returns up to two figures, the bars first. Both take their runs from the same budget, and each
// checks for itself whether enough are left, so the grid may be missing where the bars were drawn.
std::vector<FigureParts> genotype_figures(SweepBudget& budget, const FigureContext& context) {
  std::vector<FigureParts> out;
  if (context.series.empty()) return out;
  const std::vector<GenotypeInput> inputs = genotype_inputs(context);
  if (inputs.size() < 2) return out;
  const std::string letters = gene_letters(inputs.front().genes);
  // The genes must agree in letter and order across all inputs: "AaBb" with "aabb" passes, with
  // "BbAa" it doesn't.
  for (const GenotypeInput& g : inputs)
    if (gene_letters(g.genes) != letters) return out;
  const Measured m = measured_number(context);
  // The bars vary the last input, the grid the first two; with exactly two inputs the last one is
  // in both.
  if (std::optional<FigureParts> bars = genotype_bars(budget, context, inputs.back(), m))
    out.push_back(std::move(*bars));
  if (std::optional<FigureParts> grid = genotype_grid(budget, context, inputs[0], inputs[1], m))
    out.push_back(std::move(*grid));
  return out;
}

// ---------------------------------------------------------------------------
// Letter figures

std::vector<std::size_t> prefix_lengths(std::size_t total, std::size_t count) {
  std::vector<std::size_t> out;
  // Enough room for every length from 1 to the total.
  if (count >= total) {
    for (std::size_t i = 1; i <= total; ++i) out.push_back(i);
  } else if (count <= 1) {
    // With a single place the full length wins over the first letter.
    out.push_back(total);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      // Spreads the lengths evenly in integer steps and always includes 1 and the total: a total
      // of 10 with a count of 4 gives 1, 4, 7, 10. Reaching the total matters, since prefix_line
      // and prefix_grid put the user's own answer there.
      const std::size_t p = (i * (total - 1)) / (count - 1) + 1;
      if (out.empty() || out.back() != p) out.push_back(p);
    }
  }
  return out;
}

// Labels show the end of each prefix, because all prefixes of a text begin alike. Positions count
// characters, so byte_offset is needed before cutting.
std::vector<std::string> prefix_labels(const std::vector<std::size_t>& positions, std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t p : positions) out.push_back(keep_tail(text.substr(0, byte_offset(text, p)), 6));
  return out;
}

namespace {

// Drops spaces, digits, punctuation and every byte outside ASCII, so that two texts can be
// compared letter by letter.
std::string letters_of(std::string_view text) {
  std::string out;
  for (char c : text)
    if (ascii_letter(c)) out += c;
  return out;
}

struct LetterText {
  std::string name, text;
  // Prefix lengths are measured in this unit too, so they must go through byte_offset before they
  // index `text`.
  std::size_t length = 0;  // characters
};

// Collects the text inputs of 3 to 400 characters that consist of letters and spaces only. Letters
// beyond ASCII count as well, but a single digit or punctuation mark drops the input.
std::vector<LetterText> letter_texts(const FigureContext& context) {
  std::vector<LetterText> out;
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "text") continue;
    const std::optional<std::string> text = value_label(value);
    if (!text) continue;
    const std::size_t length = code_point_count(*text);
    if (length < 3 || length > 400) continue;
    bool ok = true;
    // next_code_point moves `pos` on, so the loop header has no step of its own. It stops at the
    // first character that doesn't fit.
    for (std::size_t pos = 0; pos < text->size() && ok;) {
      const char32_t c = next_code_point(*text, pos);
      ok = (c < 128 && ascii_letter(static_cast<char>(c))) || c == ' ' || (c > 0xA9 && is_alphabetic(c));
    }
    if (ok) out.push_back({name, *text, length});
  }
  return out;
}

// Whether the values differ by more than rounding noise.
bool spread(const std::vector<double>& values) {
  if (values.empty()) return false;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  // The limit grows with the size of the values: around 1000000 they must differ by more than
  // 0.000001. The strict comparison makes a list of zeros count as flat.
  return std::max(std::fabs(*lo), std::fabs(*hi)) * 1e-12 < *hi - *lo;
}

}  // namespace

// Pairs each text input with each string in the answer and draws the first pair that has equally
// many letters.
std::optional<FigureParts> letter_shift_figure(const FigureContext& context) {
  for (const auto& [name, value] : context.request_inputs) {
    const InputSpec* spec = find_spec(context.inputs_spec, name);
    if (spec == nullptr || spec->type != "text") continue;
    const std::optional<std::string> text = value_label(value);
    if (!text) continue;
    const std::string a = letters_of(*text);
    for (const NamedValue& v : context.values) {
      if (!v.value.is_string()) continue;
      const std::string b = letters_of(v.value.as_string());
      // Only letters are counted, so "ABC DEF" can be matched with "DEFGHI".
      if (a.size() != b.size() || a.size() < 2 || a.size() > 400) continue;
      std::vector<std::string> labels;
      BarSeries shifts;
      // At most 40 bars; the caption says so when letters were left out.
      for (std::size_t i = 0; i < a.size() && labels.size() < 40; ++i) {
        // Case is ignored. Adding 26 keeps the left side positive, since % on a negative number
        // gives a negative result: X to A is 65 - 88 + 26 = 3, and A to Z is 90 - 65 + 26 = 51,
        // which leaves 25.
        shifts.values.push_back(static_cast<double>((ascii_upper(b[i]) - ascii_upper(a[i]) + 26) % 26));
        // The label is the letter going in followed by the one coming out, in their own case.
        labels.push_back(std::string{a[i], b[i]});
      }
      if (labels.size() < 2) continue;
      FigureParts parts;
      parts.body = bar_chart(labels, {shifts}, {}, "Letter (in, out)", "Shift in the alphabet", note_text(context));
      parts.title = "How far each letter of " + name + " moves";
      parts.caption = "For each letter of " + name + " and the same position of " + v.name +
                      ": how many places along the alphabet (A to Z, wrapping round) it moved" +
                      (a.size() > 40 ? " (first 40 letters)" : "") + ".";
      return parts;
    }
  }
  return std::nullopt;
}

namespace {

// The first p characters, cut at a character boundary.
std::string prefix_of(const LetterText& l, std::size_t p) { return l.text.substr(0, byte_offset(l.text, p)); }

// The measured number for growing prefixes of one text (the whole text the
// user's own answer).
std::optional<FigureParts> prefix_line(SweepBudget& budget, const FigureContext& context, const LetterText& l) {
  const SeriesRef& s = context.series.front();
  const std::optional<double> own = series_value(context.values, s);
  const std::string t = quantity_title(context.values, s);
  // At most 40 points and no more than the runs left. The minimum is taken in 64 bits before the
  // cast, so a large budget can't be cut down by it.
  const std::vector<std::size_t> positions =
      prefix_lengths(l.length, static_cast<std::size_t>(std::min<std::uint64_t>(runs_left(budget), 40)));
  Series line{"", {}};
  std::vector<double> present;
  for (std::size_t p : positions) {
    std::optional<double> y;
    // The full text is the user's own input, so this point costs no run.
    if (p == l.length) {
      y = own;
    } else if (const std::optional<Answer> a =
                   rerun_capability(budget, with_input_text(context.request_inputs, l.name, prefix_of(l, p)))) {
      y = series_value(answer_values(*budget.model, budget.key, *a), s);
    }
    // A prefix without a value leaves a gap in the line instead of joining its neighbours' slots.
    line.points.push_back(y ? std::optional<Point>(Point{static_cast<double>(p), *y}) : std::nullopt);
    if (y) present.push_back(*y);
  }
  // Needs three values that aren't all the same, and the user's own value, because the marker
  // below dereferences it.
  if (present.size() <= 2 || !spread(present) || !own) return std::nullopt;
  FigureParts parts;
  parts.body =
      line_chart({line}, {}, 1, static_cast<double>(l.length), "Length of the prefix of " + l.name, t,
                 Marker{static_cast<double>(l.length), *own}, "your full input", note_text(context), true, false);
  parts.title = shorten(strip_paren_suffix(t), 50) + " for growing prefixes of " + l.name;
  parts.whole_title =
      strip_paren_suffix(quantity_title(context.values, s, Length::kWhole)) + " for growing prefixes of " + l.name;
  parts.caption = capitalize_first(strip_paren_suffix(t)) + " for the first 1, 2, ... letters of " + l.name +
                  "; the last point is your full input (" + series_label(s) + " = " + format_significant(*own, 4) +
                  ").";
  return parts;
}

// The measured number over prefixes of two texts (at most 10 by 10, fewer
// with few runs left).
std::optional<FigureParts> prefix_grid(SweepBudget& budget, const FigureContext& context, const LetterText& a,
                                       const LetterText& b) {
  const SeriesRef& s = context.series.front();
  const std::optional<double> own = series_value(context.values, s);
  const std::string t = quantity_title(context.values, s);
  // The largest square that the runs can pay for: 50 runs give k = 7, at most 49 cells. Under nine
  // runs there is no grid.
  const std::size_t k = static_cast<std::size_t>(std::floor(std::sqrt(static_cast<double>(runs_left(budget)))));
  if (k < 3) return std::nullopt;
  // A text with fewer than k characters gets a row for each of its prefixes, so the grid need not
  // be square.
  const std::vector<std::size_t> rows = prefix_lengths(a.length, std::min<std::size_t>(k, 10));
  const std::vector<std::size_t> columns = prefix_lengths(b.length, std::min<std::size_t>(k, 10));
  std::vector<std::vector<double>> cells(rows.size(), std::vector<double>(columns.size(), NAN));
  std::size_t finite = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < columns.size(); ++j) {
      std::optional<double> v;
      // Both lengths are the full ones only in the last row and column, which takes the value
      // already known.
      if (rows[i] == a.length && columns[j] == b.length) {
        v = own;
      } else {
        // The inner call shortens the first text and the outer one shortens the second in that
        // result, so both changes reach the run.
        const RequestInputs inputs = with_input_text(
            with_input_text(context.request_inputs, a.name, prefix_of(a, rows[i])), b.name, prefix_of(b, columns[j]));
        if (const std::optional<Answer> answer = rerun_capability(budget, inputs))
          v = series_value(answer_values(*budget.model, budget.key, *answer), s);
      }
      if (v) {
        cells[i][j] = *v;
        // An infinite or NaN result is kept in its cell but doesn't count towards the minimum
        // below.
        finite += std::isfinite(*v) ? 1 : 0;
      }
    }
  // At least four finite cells, as in genotype_grid.
  if (finite <= 3) return std::nullopt;
  FigureParts parts;
  parts.body = draw_shaded_grid(cells, prefix_labels(rows, a.text), prefix_labels(columns, b.text), note_text(context));
  parts.title = shorten(strip_paren_suffix(t), 50) + " for the prefixes of " + a.name + " and " + b.name;
  parts.whole_title = strip_paren_suffix(quantity_title(context.values, s, Length::kWhole)) + " for the prefixes of " +
                      a.name + " and " + b.name;
  parts.caption = "Each cell: " + lower_first_word(strip_paren_suffix(t)) + " for the first letters of " + a.name +
                  " (row, its last letters shown) and of " + b.name +
                  " (column); the bottom-right cell is your full input.";
  return parts;
}

}  // namespace

// One suitable text gives a line, two or more give a grid over the first two. When the grid can't
// be made, no line is tried in its place.
std::optional<FigureParts> letter_prefix_figures(const FigureContext& context, SweepBudget& budget) {
  if (context.series.empty()) return std::nullopt;
  const std::vector<LetterText> texts = letter_texts(context);
  if (texts.empty()) return std::nullopt;
  if (texts.size() == 1) return prefix_line(budget, context, texts.front());
  return prefix_grid(budget, context, texts[0], texts[1]);
}

}  // namespace tarnek::figures
