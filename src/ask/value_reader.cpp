// The value reader: a question's values placed into one procedure's inputs,
// then the checks of what the question asks for against the procedure.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "ask/form_template.h"
#include "ask/phrases.h"
#include "ask/question_parts.h"
#include "ask/readers.h"
#include "ask/time_units.h"
#include "ask/written_values.h"
#include "runtime/bignum.h"
#include "runtime/codepoints.h"
#include "runtime/fraction.h"

namespace tarnek {

namespace {

constexpr std::string_view kArithmeticWords[] = {
    "divided", "divide",     "ratio",    "times",       "plus",       "minus",    "multiplied", "multiply",
    "product", "squared",    "square",   "root",        "twice",      "double",   "triple",     "half",
    "adding",  "add",        "subtract", "subtracting", "difference", "quotient", "reciprocal", "inverse",
    "percent", "percentage", "fraction", "proportion",  "total",      "combined",
};

// Everyday words of optimisation and counting that name no capability, and
// words for the framing of any problem (its method, model, size, the list
// of its results, the matrix its data are written in).
constexpr std::string_view kEverydayWords[] = {
    "many", "much",      "best",   "optimal", "average", "expected", "possible", "needed",    "both",
    "next", "algorithm", "method", "model",   "problem", "list",     "size",     "iteration", "matrix",
};

// Numbers in words: inside a hyphenated word ("two-machine") they name no
// capability; alone ("two repairers") they state a value the reader does not
// read, and the doubt stays.
constexpr std::string_view kNumberWords[] = {
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
};

// Words that ask for the least or the most: they pass where the capability
// speaks of the same direction in any of these forms.
constexpr std::string_view kLeastWords[] = {
    "min",        "minimum",      "minimal",    "least",      "minimize",     "minimise",    "minimized",
    "minimised",  "minimizing",   "minimising", "minimization", "minimisation",
};
constexpr std::string_view kMostWords[] = {
    "max",       "maximum",    "maximal",    "maximize",     "maximise",    "maximized",
    "maximised", "maximizing", "maximising", "maximization", "maximisation",
};

template <std::size_t N>
bool in_table(const std::string_view (&table)[N], std::string_view w) {
  return std::find(std::begin(table), std::end(table), w) != std::end(table);
}

bool is_arithmetic_word(std::string_view w) {
  return std::find(std::begin(kArithmeticWords), std::end(kArithmeticWords), w) != std::end(kArithmeticWords);
}

bool is_number_type(const std::string& type) { return type.empty() || type == "integer" || type == "number"; }
bool is_list_type(const std::string& type) { return type == "vector" || type == "matrix" || type == "edges"; }

// An input of the upper triangle of a matrix of pairwise comparisons.
bool takes_upper_triangle(const ProcInput& input) {
  return input.type == "vector" && to_lower_full(input.meaning).starts_with("upper-triangle");
}

// Whether a list value fits an input: a flat list a vector, a list of lists
// a matrix or edge list; the whole matrix of pairwise comparisons the input
// of its upper triangle.
bool fits(const JsonValue& list, const ProcInput& input) {
  const std::size_t depth = nesting_depth(list);
  if (depth == 2 && takes_upper_triangle(input)) return upper_triangle(list).has_value();
  if (input.type == "vector") return depth == 1;
  if (input.type == "matrix" || input.type == "edges") return depth == 2;
  return false;
}

// Whole letters and digits in capitals, at least two characters.
bool is_capitals_word(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < t.text.size(); ++count) {
    const char32_t c = next_code_point(t.text, pos);
    if (!is_uppercase(c) && !(c >= U'0' && c <= U'9')) return false;
  }
  return count >= 2;
}

bool has_letter(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();)
    if (is_alphabetic(next_code_point(text, pos))) return true;
  return false;
}

float threshold(const QuestionIndex& index) {
  const float n = static_cast<float>(index.entries.size());
  return static_cast<float>(std::log(static_cast<double>(n / 15.0f + 1.0f)));
}

std::vector<std::string> symbol_pieces(const std::string& symbol) {
  std::vector<std::string> out;
  const std::string lower = to_lower_full(symbol);
  std::size_t start = 0;
  for (std::size_t k = 0; k <= lower.size(); ++k) {
    if (k < lower.size() && lower[k] != '_') continue;
    if (k > start) out.push_back(normalize_word(lower.substr(start, k - start)));
    start = k + 1;
  }
  return out;
}

void add_content_words(WordSet& set, std::string_view text) {
  for (std::string& w : content_words(text)) set.insert(std::move(w));
}

// A whole number as digits ("3"), any other as the shortest text.
std::string float_text(double x) {
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) return std::to_string(static_cast<long long>(x));
  return JsonValue::number(x).number_text();
}

// x times an exact factor, from x's shortest decimal text, rounded once.
std::optional<double> scaled_exactly(double x, const mpq_class& factor) {
  auto q = parse_fraction_text(JsonValue::number(x).number_text());
  if (!q) return std::nullopt;
  auto y = rational_to_double(*q * factor);
  if (!y || !std::isfinite(*y)) return std::nullopt;
  return *y;
}

// An exact value rounded once.
std::optional<double> exactly(const mpq_class& q) {
  auto y = rational_to_double(q);
  if (!y || !std::isfinite(*y)) return std::nullopt;
  return *y;
}

std::int64_t truncate_to_int(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// A list written in the question: its first and last token, its value,
// and whether it stands for the ends of an interval.
struct WrittenList {
  std::size_t first, last;
  JsonValue value;
  bool interval;
};

class ValueReader {
 public:
  ValueReader(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc, std::span<const Token> tokens)
      : index_(index),
        pack_(pack),
        proc_(proc),
        t_(tokens),
        used_(tokens.size(), false),
        name_part_(tokens.size(), false),
        input_symbol_(tokens.size(), false),
        expression_(tokens.size(), false),
        own_entry_(&entry_of(proc.key)) {
    for (const std::string& w : question_words(tokens)) q_.insert(normalize_word(w));
  }

  Reading read() {
    r_.key = proc_.key;
    name_numbers();
    written_assignments();
    written_lists();
    const auto list_inputs = unread_list_inputs(proc_.inputs, read_symbols());
    lists_by_words(list_inputs);
    lists_in_order(list_inputs);
    numbers_by_words(candidate_numbers());
    choices();
    rates_and_times();
    time_units();
    collect();
    asked_result();
    asked_about();
    siblings();
    asked_phrase();
    asked_words();
    result_of();
    return std::move(r_);
  }

 private:
  std::size_t n() const { return t_.size(); }

  // The index entry of a capability (an empty one for a key the index lacks).
  const IndexEntry& entry_of(std::string_view key) const {
    static const IndexEntry kNone;
    for (const IndexEntry& e : index_.entries)
      if (e.key == key) return e;
    return kNone;
  }
  const IndexEntry& own_entry() const { return *own_entry_; }

  void doubt(std::string text) { r_.doubts.push_back(std::move(text)); }

  WordSet read_symbols() const {
    WordSet out;
    for (const auto& [symbol, value] : values_) out.insert(symbol);
    return out;
  }

  // The input a written symbol names: its own symbol in any case, else a
  // Greek letter or its name where the input's symbol abbreviates that name
  // ("λ" and "lambda" name lam).
  const ProcInput* input_named(const std::string& written) const {
    for (const ProcInput& in : proc_.inputs)
      if (to_lower_full(in.symbol) == written) return &in;
    const std::string name = normalize_word(written);
    for (const ProcInput& in : proc_.inputs)
      if (greek_name_abbreviated(to_lower_full(in.symbol)) == name) return &in;
    return nullptr;
  }

  static bool is_currency_sign(const Token& t) {
    return t.kind == TokenKind::Symbol && (t.text == "$" || t.text == "\u20AC" || t.text == "\u00A3");
  }

  // An input of the pack's plain kind "number": a value in whatever unit the
  // question writes it, as opposed to a pure number of a kind of its own.
  bool is_plain_number(const ProcInput& input) const {
    return input.kind == "number" && dimension_of(input) == nullptr;
  }

  // The kind's dimension, or nothing for a dimensionless input.
  const Dimensions* dimension_of(const ProcInput& input) const {
    const auto it = pack_.kinds.find(input.kind);
    if (it == pack_.kinds.end() || is_dimensionless(it->second.dim)) return nullptr;
    return &it->second.dim;
  }

  // A value and the tokens it was read from (its position and the tokens
  // after it that belong to it), so its words can be told apart later.
  void put(const std::string& symbol, RequestValue value, std::size_t position, std::size_t span) {
    values_[symbol] = std::move(value);
    placed_at_[symbol] = {position, span};
    extent_[symbol] = {position, position};
  }

  void put_list(const std::string& symbol, WrittenList list) {
    if (const ProcInput* in = input_of(symbol); in != nullptr && takes_upper_triangle(*in))
      if (auto upper = upper_triangle(list.value)) list.value = std::move(*upper);
    put(symbol, RequestValue(std::move(list.value)), list.first, 0);
    extent_[symbol] = {list.first, list.last};
  }

  // Numbers written inside the capability's own name or keywords ("M/M/1",
  // "0/1 knapsack", "2 x 2 game") are part of the name, not values.
  void name_numbers() {
    for (const NameTerm& term : own_entry().name_terms)
      for (std::size_t i = 0; i + term.tokens.size() <= n(); ++i)
        if (writes_term(i, term.tokens))
          for (std::size_t k = i; k < i + term.tokens.size(); ++k) {
            name_part_[k] = true;
            if (t_[k].kind == TokenKind::Number) used_[k] = true;
          }
  }

  bool writes_term(const NameTerm& term) const {
    for (std::size_t i = 0; i + term.tokens.size() <= n(); ++i)
      if (writes_term(i, term.tokens)) return true;
    return false;
  }

  static bool same_lower(const std::vector<Token>& a, const std::vector<Token>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Token& x, const Token& y) { return x.kind == y.kind && x.lower == y.lower; });
  }

  // The question writes the term at i, as a whole and not inside a longer run.
  bool writes_term(std::size_t i, const std::vector<Token>& term) const {
    for (std::size_t k = 0; k < term.size(); ++k)
      if (t_[i + k].kind != term[k].kind || t_[i + k].lower != term[k].lower) return false;
    const std::size_t after = i + term.size();
    const auto punctuation = [](const std::string& text) {
      return text.size() == 1 && std::string_view(".,;:?!)").find(text[0]) != std::string_view::npos;
    };
    if (after < n() && !t_[after].spaced && !punctuation(t_[after].text)) return false;
    return i == 0 || t_[i].spaced || t_[i - 1].text == "(";
  }

  // Step 2: "x = 3", "rate: 5 kg", "method = simplex".
  void written_assignments() {
    if (n() <= 2) return;
    for (std::size_t i = 0; i + 2 < n(); ++i) {
      const Token& sym = t_[i];
      if (sym.kind != TokenKind::Word || (t_[i + 1].text != "=" && t_[i + 1].text != ":")) continue;
      // A currency sign may stand between the mark and the number ("S = $40").
      const std::size_t j =
          i + 3 < n() && is_currency_sign(t_[i + 2]) && t_[i + 3].kind == TokenKind::Number && !t_[i + 3].spaced
              ? i + 3
              : i + 2;
      const ProcInput* input = input_named(sym.lower);
      if (input == nullptr) {
        if (index_.symbols.contains(sym.lower) && (t_[j].kind == TokenKind::Number || t_[j].kind == TokenKind::Group)) {
          used_[j] = true;
          ++r_.unread;
        }
        continue;
      }
      std::optional<RequestValue> value;
      std::size_t span = 0;
      const Token& v = t_[j];
      if (v.kind == TokenKind::Number && !std::isfinite(v.value)) {
        // A number whose writing can mean two numbers ("1,200" in a list).
        used_[j] = true;
        ++r_.unread;
        continue;
      }
      if (v.kind == TokenKind::Number && is_number_type(input->type) && other_factor(j)) {
        doubt(input->symbol + " is written as a product of two values, which this reader does not read");
        hold_product(j, *other_factor(j));
        continue;
      }
      if (v.kind == TokenKind::Number && is_number_type(input->type) && of_after_percent(j) &&
          !is_fraction_of_another(*input)) {
        doubt(input->symbol + " is written as a percentage of another value");
        used_[j] = true;
        continue;
      }
      if (v.kind == TokenKind::Number && is_number_type(input->type)) {
        const auto u = read_unit_after(t_, j);
        if (const Dimensions* dim = dimension_of(*input)) {
          if (u && u->unit.dims == *dim) {
            value = RequestValue(v.text + " " + u->text);
            span = u->count;
            for (std::size_t k = j + 1; k <= j + u->count && k < n(); ++k) used_[k] = true;
          } else {
            doubt(input->symbol + " needs a unit of its kind");
          }
        } else if (!u || is_dimensionless(u->unit)) {
          if (const std::size_t marks = percent_after(j)) {
            for (std::size_t k = j + 1; k <= j + marks; ++k) used_[k] = true;
            span = marks;
            value = RequestValue(v.value / 100.0);
          } else {
            value = RequestValue(v.value);
          }
        } else if (is_plain_number(*input)) {
          // A plain number written in the question's unit ("sd = 2 min").
          value = RequestValue(v.value);
          span = u->count;
          for (std::size_t k = j + 1; k <= j + u->count && k < n(); ++k) used_[k] = true;
        } else {
          doubt(input->symbol + " is a pure number, but a unit is written after it");
        }
      } else if (v.kind == TokenKind::Group && !is_number_type(input->type)) {
        auto list = parse_value_text(v.text);
        if (list && nesting_depth(*list) == 2 && takes_upper_triangle(*input)) list = upper_triangle(*list);
        if (list) value = RequestValue(std::move(*list));
      } else if (v.kind == TokenKind::Word && (input->type == "choice" || input->type == "text")) {
        const bool ends = j + 1 >= n() || t_[j + 1].text == "!" || t_[j + 1].text == "," || t_[j + 1].text == "." ||
                          t_[j + 1].text == ";" || t_[j + 1].text == "?" || t_[j + 1].lower == "and";
        if (ends) {
          value = RequestValue(v.text);
        } else {
          doubt(input->symbol + " is written as an expression this reader does not read");
          expression_[j] = true;  // its words are no choice either
        }
      }
      if (!value) continue;
      if (values_.contains(input->symbol)) doubt(input->symbol + " is given twice");
      put(input->symbol, std::move(*value), j, span);
      assigned_.insert(input->symbol);
      used_[i] = used_[i + 1] = used_[j] = used_[i + 2] = true;
      input_symbol_[i] = true;
    }
  }

  // Step 3: bracketed lists, and bare runs of three or more numbers.
  void written_lists() {
    const bool has_lists = std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                                       [](const ProcInput& in) { return is_list_type(in.type); });
    const auto pair_groups = std::count_if(
        t_.begin(), t_.end(), [](const Token& t) { return t.kind == TokenKind::Group && t.text.starts_with("("); });
    for (std::size_t k = 0; k < n();) {
      const Token& t = t_[k];
      if (t.kind == TokenKind::Group && !used_[k]) {
        if (t.text.starts_with("(") && pair_groups > 1)
          doubt("points written as pairs are read only by a documented form");
        if (auto list = parse_value_text(t.text)) {
          lists_.push_back({k, k, std::move(*list), interval_at(k)});
        } else {
          doubt("a list that is not a list of numbers");
        }
        used_[k] = true;
        ++k;
        continue;
      }
      if (t.kind == TokenKind::Number && !used_[k] && has_lists && std::isfinite(t.value)) {
        if (auto rows = semicolon_rows(k)) {
          lists_.push_back({k, rows->second, std::move(rows->first), false});
          k = lists_.back().last + 1;
          continue;
        }
        const std::vector<std::size_t> run = bare_run(k);
        if (run.size() >= 3 || (run.size() == 2 && named_list(k) && complete_pair(run))) {
          JsonArray items;
          for (std::size_t p : run) {
            items.push_back(JsonValue::number(t_[p].value));
            used_[p] = true;
          }
          lists_.push_back({k, run.back(), JsonValue::array(std::move(items)), false});
          k = run.back() + 1;
          continue;
        }
      }
      ++k;
    }
  }

  // Two numbers right after a word that names a list input and no number
  // input ("supplies 20, 30"): a list, as three or more numbers are anyway.
  bool named_list(std::size_t k) const {
    while (k > 0 && ((t_[k - 1].kind == TokenKind::Symbol && (t_[k - 1].text == ":" || t_[k - 1].text == "=")) ||
                     (t_[k - 1].kind == TokenKind::Word && is_stop_word(t_[k - 1].lower))))
      --k;
    if (k == 0 || t_[k - 1].kind != TokenKind::Word) return false;
    const std::string w = normalize_word(t_[k - 1].lower);
    bool list = false;
    for (const ProcInput& in : proc_.inputs) {
      if (!input_words(in).contains(w)) continue;
      if (is_list_type(in.type)) {
        list = true;
      } else if (is_number_type(in.type)) {
        return false;
      }
    }
    return list;
  }

  // Two numbers joined by a comma and ending their clause ("20, 30;",
  // "20, 30 and demands ..."): never "2 and 3", nor "3, 4 and 5, ...".
  bool complete_pair(const std::vector<std::size_t>& run) const {
    if (run[1] != run[0] + 2 || t_[run[0] + 1].text != ",") return false;
    const std::size_t after = run[1] + 1;
    if (after >= n()) return true;
    const Token& t = t_[after];
    if (t.kind == TokenKind::Symbol && std::string_view(";.?!").find(t.text) != std::string_view::npos) return true;
    return (t.text == "," || t.lower == "and") && after + 1 < n() && t_[after + 1].kind == TokenKind::Word;
  }

  // "20, 50, 10 and 40": numbers joined by commas, the last by "and".
  std::vector<std::size_t> bare_run(std::size_t k) const {
    std::vector<std::size_t> run = {k};
    for (;;) {
      std::size_t pos = run.back() + 1;
      const bool comma = pos < n() && t_[pos].text == ",";
      if (comma) ++pos;
      const bool and_ = pos < n() && t_[pos].lower == "and";
      if (and_) {
        ++pos;
        if (pos + 1 < n() && t_[pos + 1].text == ",") break;
      }
      if ((!comma && !and_) || pos >= n()) break;
      if (t_[pos].kind != TokenKind::Number || used_[pos] || !std::isfinite(t_[pos].value)) break;
      if (run.size() == 2000) break;
      run.push_back(pos);
      if (and_) break;
    }
    return run;
  }

  // "9 2 7; 6 4 3; 5 8 1": rows of numbers set apart by blanks, divided by
  // semicolons, as the capability pages write a matrix. Two rows or more of
  // one length of at least two; the matrix and the position of its last
  // number.
  std::optional<std::pair<JsonValue, std::size_t>> semicolon_rows(std::size_t k) {
    const auto number = [&](std::size_t p) {
      return p < n() && t_[p].kind == TokenKind::Number && !used_[p] && std::isfinite(t_[p].value);
    };
    // "1/3" glued: one entry, the fraction.
    const auto fraction = [&](std::size_t p) {
      return p + 2 < n() && t_[p + 1].text == "/" && !t_[p + 1].spaced && number(p + 2) && !t_[p + 2].spaced;
    };
    JsonArray rows;
    std::size_t p = k, last = k;
    for (;;) {
      JsonArray row;
      while (number(p) && (p == k || row.empty() || t_[p].spaced) && row.size() < 2000) {
        if (fraction(p)) {
          const auto x = fraction_value(t_[p].text, t_[p + 2].text);
          if (!x) return std::nullopt;
          row.push_back(JsonValue::number(*x));
          p += 2;
        } else {
          row.push_back(JsonValue::number(t_[p].value));
        }
        last = p++;
      }
      if (row.size() < 2 || (!rows.empty() && row.size() != rows.front().as_array().size())) return std::nullopt;
      rows.push_back(JsonValue::array(std::move(row)));
      if (rows.size() == 2000 || !(p + 1 < n() && t_[p].text == ";" && number(p + 1))) break;
      ++p;
    }
    if (rows.size() < 2) return std::nullopt;
    for (std::size_t q = k; q <= last; ++q) used_[q] = true;
    return std::pair{JsonValue::array(std::move(rows)), last};
  }

  // A list of two numbers, the first not above the second, written after
  // "on" or "over" (or "the interval" after them): the ends of an interval,
  // not a list of the capability.
  bool interval_at(std::size_t k) const {
    std::size_t p = k;
    while (p > 0 && t_[p - 1].kind == TokenKind::Word &&
           (t_[p - 1].lower == "the" || t_[p - 1].lower == "interval" || t_[p - 1].lower == "closed" ||
            t_[p - 1].lower == "range"))
      --p;
    if (p == 0 || (t_[p - 1].lower != "on" && t_[p - 1].lower != "over")) return false;
    const auto list = parse_value_text(t_[k].text);
    if (!list || list->as_array().size() != 2) return false;
    const JsonValue &a = list->as_array()[0], &b = list->as_array()[1];
    return a.is_number() && b.is_number() && number_value(a) <= number_value(b);
  }

  // Step 4: each list to the input named by the words before it.
  void lists_by_words(const std::vector<const ProcInput*>& inputs) {
    if (lists_.empty() || inputs.empty()) return;
    std::vector<WordSet> words;
    for (const ProcInput* in : inputs) words.push_back(input_words(*in));
    ScoreMatrix m(lists_.size(), std::vector<float>(inputs.size(), 0.0f));
    bool any = false;
    for (std::size_t r = 0; r < lists_.size(); ++r) {
      if (!lists_[r].value.is_array()) continue;
      const auto context = context_words(t_, lists_[r].first, 0);
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!fits(lists_[r].value, *inputs[c])) continue;
        m[r][c] = context_score(context, words[c], index_.idf);
        any = any || m[r][c] > 0.0f;
      }
    }
    const MarginAssignment a = assign_by_margin(m, 1.25f);
    if (a.free_rows.empty() && a.pairs.size() == lists_.size()) {
      for (const auto& [r, c] : a.pairs) put_list(inputs[c]->symbol, std::move(lists_[r]));
      lists_.clear();
      return;
    }
    if (each_named(inputs)) return;
    if (!any) return;
    // The lists go in written order; that is in doubt only where the words
    // decided another pairing.
    const auto in_order = placed_in_order(inputs);
    if (std::any_of(a.pairs.begin(), a.pairs.end(), [&](const auto& pair) { return in_order[pair.first] != pair.second; }))
      doubt("which list is which is not clear from the words before them");
  }

  // Each list named by the word right before it ("weights [5, 4, 6],
  // values [10, 40, 30]"; "values" is a stop word, which the words around a
  // list do not weigh): the word names one input the list fits, and no two
  // lists name the same one.
  bool each_named(const std::vector<const ProcInput*>& inputs) {
    std::vector<std::size_t> named;
    for (const WrittenList& list : lists_) {
      std::size_t k = list.first;
      while (k > 0 && ((t_[k - 1].kind == TokenKind::Symbol && (t_[k - 1].text == ":" || t_[k - 1].text == "=")) ||
                       (t_[k - 1].kind == TokenKind::Word && is_stop_word(t_[k - 1].lower))))
        --k;
      if (k == 0 || t_[k - 1].kind != TokenKind::Word || list.interval) return false;
      const std::string w = normalize_word(t_[k - 1].lower);
      std::optional<std::size_t> only;
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!input_words(*inputs[c]).contains(w)) continue;
        if (only || !fits(list.value, *inputs[c])) return false;
        only = c;
      }
      if (!only || std::find(named.begin(), named.end(), *only) != named.end()) return false;
      named.push_back(*only);
    }
    for (std::size_t r = 0; r < lists_.size(); ++r) put_list(inputs[named[r]]->symbol, std::move(lists_[r]));
    lists_.clear();
    return true;
  }

  // For each written list, the list input it takes in written order: an
  // input it does not fit is passed over when optional and stops the search
  // when required.
  std::vector<std::optional<std::size_t>> placed_in_order(const std::vector<const ProcInput*>& inputs) const {
    std::vector<std::optional<std::size_t>> out;
    std::size_t cursor = 0;
    for (const WrittenList& list : lists_) {
      const JsonValue& value = list.value;
      std::size_t k = cursor;
      if (list.interval) {
        out.emplace_back(std::nullopt);
        continue;
      }
      while (k < inputs.size() && !fits(value, *inputs[k]) && !inputs[k]->required) ++k;
      if (k < inputs.size() && fits(value, *inputs[k])) {
        out.emplace_back(k);
        cursor = k + 1;
      } else {
        out.emplace_back(std::nullopt);
        cursor = k;
      }
    }
    return out;
  }

  // Fewer lists of a shape are written than the capability requires of it:
  // which of those inputs a list is, order cannot tell ("three warehouses
  // need 30, 40 and 40 units" for a capability of supplies and demands).
  bool order_is_a_guess(const JsonValue& list, const std::vector<const ProcInput*>& inputs) const {
    const auto required = std::count_if(inputs.begin(), inputs.end(),
                                        [&](const ProcInput* in) { return in->required && fits(list, *in); });
    const auto written = std::count_if(lists_.begin(), lists_.end(), [&](const WrittenList& other) {
      return !other.interval && nesting_depth(other.value) == nesting_depth(list);
    });
    return required >= 2 && written < required;
  }

  // Step 5: the lists left, to the list inputs in order.
  void lists_in_order(const std::vector<const ProcInput*>& inputs) {
    const auto in_order = placed_in_order(inputs);
    std::vector<bool> guess;
    for (const WrittenList& list : lists_) guess.push_back(order_is_a_guess(list.value, inputs));
    for (std::size_t r = 0; r < lists_.size(); ++r) {
      if (in_order[r] && !guess[r]) {
        put_list(inputs[*in_order[r]]->symbol, std::move(lists_[r]));
      } else {
        ++r_.unread;
      }
    }
    lists_.clear();
  }

  // Step 6: numbers not taken yet, exponents excluded, and numbers written
  // as words. A number this reader does not place by words counts as
  // unplaced at once: one whose writing can mean two numbers, a term after a
  // minus sign ("x^2 - 4xy", whose sign belongs to the term), and a count
  // word without a value ("hundreds").
  std::vector<std::size_t> candidate_numbers() {
    std::vector<std::size_t> out;
    const WordSet& naming = own_entry().name_pieces;
    for (std::size_t k = 0; k < n(); ++k) {
      if (used_[k] || (k > 0 && t_[k - 1].text == "^")) continue;
      const Token& t = t_[k];
      if (t.kind == TokenKind::Number) {
        if (k + 1 < n() && t_[k + 1].text == "|") continue;  // the machine field of "1 || Lmax"
        if (const auto other = other_factor(k)) {
          hold_product(k, *other);
          continue;
        }
        if (!std::isfinite(t.value) || (k > 0 && t_[k - 1].kind == TokenKind::Symbol && t_[k - 1].text == "-")) {
          used_[k] = true;
          ++r_.unread;
          continue;
        }
        out.push_back(k);
      } else if (t.kind == TokenKind::Word && is_count_word(t.lower) && !naming.contains(t.lower)) {
        if (t.lower == "one" && !states_a_measure(k)) continue;
        if (number_word_value(t.lower)) {
          out.push_back(k);
        } else {
          ++r_.unread;
        }
      }
    }
    return out;
  }

  // "one" is a number where a unit or a currency follows it ("one dollar",
  // "one hour"); elsewhere it names the single thing a capability is about
  // ("on one machine") or stands for a noun ("the optimal one").
  bool states_a_measure(std::size_t k) const {
    if (read_unit_after(t_, k)) return true;
    if (k + 1 >= n() || t_[k + 1].kind != TokenKind::Word) return false;
    static constexpr std::string_view kMoney[] = {"dollar", "dollars", "euro", "euros",
                                                  "pound",  "pounds",  "cent", "cents"};
    if (in_table(kMoney, t_[k + 1].lower) || time_word(t_[k + 1].lower) || t_[k + 1].lower == "percent") return true;
    // "one per minute", "one an hour"
    return (t_[k + 1].lower == "per" || t_[k + 1].lower == "an" || t_[k + 1].lower == "a") && k + 2 < n() &&
           time_word(t_[k + 2].lower).has_value();
  }

  // A candidate's value: a number token's, or a number word's.
  double value_at(std::size_t p) const {
    return t_[p].kind == TokenKind::Number
               ? t_[p].value
               : number_word_value(t_[p].lower).value_or(std::numeric_limits<double>::quiet_NaN());
  }

  // A candidate as written in a value and a message: a number word as digits.
  std::string text_at(std::size_t p) const {
    if (t_[p].kind == TokenKind::Number) return t_[p].text;
    return float_text(value_at(p));
  }

  // The tokens of a percent sign after a number: "%", "percent" or "per
  // cent"; 0 when there is none.
  std::size_t percent_after(std::size_t p) const {
    if (p + 1 >= n()) return 0;
    if (t_[p + 1].text == "%" || t_[p + 1].lower == "percent") return 1;
    return t_[p + 1].lower == "per" && p + 2 < n() && t_[p + 2].lower == "cent" ? 2 : 0;
  }

  // The position of "of" after a percentage ("25% of", "20% per year of");
  // nothing when the percentage is not of another quantity.
  std::optional<std::size_t> of_after_percent(std::size_t k) const {
    const std::size_t marks = percent_after(k);
    if (marks == 0) return std::nullopt;
    std::size_t p = k + marks + 1;
    if (p + 1 < n() && (t_[p].lower == "per" || t_[p].lower == "a" || t_[p].lower == "an") &&
        time_word(t_[p + 1].lower)) {
      p += 2;
    } else if (p < n() && time_adjective(t_[p].lower)) {
      ++p;
    }
    if (p < n() && t_[p].kind == TokenKind::Word && t_[p].lower == "of") return p;
    return std::nullopt;
  }

  // A number written as a product with another ("25% of 12", "25 percent of
  // the $12 item cost", "0.25 x 12", "0.25 times 12"): no input takes either
  // as written. The position of the other factor's token.
  std::optional<std::size_t> other_factor(std::size_t k) const {
    if (const auto of = of_after_percent(k)) {
      for (std::size_t p = *of + 1; p < n() && p <= *of + 6; ++p) {
        const Token& t = t_[p];
        if (t.kind == TokenKind::Number) return p;
        if (t.kind == TokenKind::Symbol && is_currency_sign(t)) continue;
        if (t.kind != TokenKind::Word || t.lower == "and" || t.lower == "or" || t.lower == "with" ||
            t.lower == "while" || t.lower == "but")
          break;
      }
      return std::nullopt;
    }
    if (k + 1 >= n()) return std::nullopt;
    const Token& mark = t_[k + 1];
    // "0.25x8": the second factor glued to the mark.
    if (mark.kind == TokenKind::Word && !mark.spaced && mark.lower.size() > 1 && mark.lower[0] == 'x' &&
        mark.lower.find_first_not_of("0123456789.", 1) == std::string::npos)
      return k + 1;
    if (!(mark.lower == "x" || mark.lower == "times" || mark.text == "*")) return std::nullopt;
    std::size_t p = k + 2;
    if (p < n() && is_currency_sign(t_[p])) ++p;
    if (p < n() && t_[p].kind == TokenKind::Number) return p;
    return std::nullopt;
  }

  // An input that is a fraction of another quantity ("holding cost as a
  // fraction of the unit price").
  static bool is_fraction_of_another(const ProcInput& input) {
    const std::string meaning = to_lower_full(input.meaning);
    for (std::string_view w : {"fraction of", "percentage of", "percent of", "proportion of", "share of"})
      if (meaning.find(w) != std::string::npos) return true;
    return false;
  }

  // Holds back both factors of a product: the values read from them would
  // be neither.
  void hold_product(std::size_t k, std::size_t other) {
    for (std::size_t p : {k, other})
      if (!used_[p]) {
        used_[p] = true;
        ++r_.unread;
      }
  }

  struct NumberContext {
    std::optional<UnitReading> unit;
    bool percent = false;
    bool percent_of = false;  // a percentage of a quantity not given ("20% of the price")
    std::vector<ContextWord> context;
  };

  NumberContext number_context(std::size_t p) const {
    NumberContext nc;
    nc.unit = read_unit_after(t_, p);
    const std::size_t marks = percent_after(p);
    nc.percent = marks > 0;
    nc.percent_of = of_after_percent(p).has_value();
    const std::size_t span = nc.percent ? marks : nc.unit ? nc.unit->count : 0;
    nc.context = context_words(t_, p, span);
    return nc;
  }

  static bool whole(double x) { return x - std::trunc(x) == 0.0; }

  bool admissible(const NumberContext& nc, double value, const ProcInput& input) const {
    const Dimensions* dim = dimension_of(input);
    const bool unit_fits = dim == nullptr ? (!nc.unit || is_dimensionless(nc.unit->unit) || is_plain_number(input))
                                          : (nc.unit && nc.unit->unit.dims == *dim);
    if (!unit_fits) return false;
    if (nc.percent_of && !is_fraction_of_another(input)) return false;
    return input.type != "integer" || (whole(value) && !nc.percent);
  }

  WordSet output_words(const ProcOutput& o) const {
    WordSet set;
    add_content_words(set, o.meaning);
    for (std::string& piece : symbol_pieces(o.symbol)) set.insert(std::move(piece));
    return set;
  }

  // Step 7: bare numbers to the numeric inputs named by the words around them.
  void numbers_by_words(const std::vector<std::size_t>& numbers) {
    const auto inputs = unread_number_inputs(proc_.inputs, read_symbols());
    std::vector<WordSet> words;
    for (const ProcInput* in : inputs) words.push_back(input_words(*in));
    std::vector<NumberContext> contexts;
    ScoreMatrix m(numbers.size(), std::vector<float>(inputs.size(), 0.0f));
    for (std::size_t r = 0; r < numbers.size(); ++r) {
      contexts.push_back(number_context(numbers[r]));
      for (std::size_t c = 0; c < inputs.size(); ++c)
        if (admissible(contexts[r], value_at(numbers[r]), *inputs[c]))
          m[r][c] = context_score(contexts[r].context, words[c], index_.idf);
    }
    MarginAssignment a = assign_by_margin(m, 1.5f);
    lone_number(a, m, numbers, contexts, inputs);
    // A result described by the words of the inputs ("minimum ordering +
    // holding cost") is named only by its own words.
    WordSet input_naming;
    for (const ProcInput& in : proc_.inputs)
      for (const std::string& w : input_words(in)) input_naming.insert(w);
    std::vector<WordSet> result_words;
    for (const ProcOutput& o : proc_.outputs) {
      WordSet own_words;
      for (const std::string& w : output_words(o))
        if (!input_naming.contains(w) && ing_stem_in(w, input_naming).empty()) own_words.insert(w);
      result_words.push_back(std::move(own_words));
    }
    for (const auto& [r, c] : a.pairs) {
      const ProcInput& input = *inputs[c];
      const double number = value_at(numbers[r]);
      const std::string written = text_at(numbers[r]);
      const NumberContext& nc = contexts[r];
      const float own = context_score(nc.context, words[c], index_.idf);
      for (const WordSet& result : result_words)
        if (context_score(nc.context, result, index_.idf) > own) {
          doubt("the words before " + written + " describe a result, not " + input.symbol);
          break;
        }
      RequestValue value;
      if (dimension_of(input) != nullptr) {
        value = written + " " + nc.unit->text;
      } else if (nc.percent && to_lower_full(input.meaning).find("percent") == std::string::npos) {
        value = number / 100.0;
      } else if (input.type == "integer") {
        value = truncate_to_int(number);
      } else {
        value = number;
      }
      put(input.symbol, std::move(value), numbers[r],
          nc.percent ? percent_after(numbers[r])
          : nc.unit  ? nc.unit->count
                     : 0);
    }
    r_.unread += a.free_rows.size();
  }

  // A single number left over goes to the single required input left, when
  // nothing in the question names anything.
  void lone_number(MarginAssignment& a, const ScoreMatrix& m, const std::vector<std::size_t>& numbers,
                   const std::vector<NumberContext>& contexts, const std::vector<const ProcInput*>& inputs) const {
    if (a.free_rows.size() != 1) return;
    const ProcInput* lone = nullptr;
    std::size_t column = 0, required = 0;
    for (std::size_t c : a.free_columns)
      if (inputs[c]->required) {
        ++required;
        lone = inputs[c];
        column = c;
      }
    if (required != 1) return;
    const std::size_t r = a.free_rows[0];
    if (!std::all_of(m[r].begin(), m[r].end(), [](float x) { return x == 0.0f; })) return;
    const NumberContext& nc = contexts[r];
    if (dimension_of(*lone) != nullptr) return;
    if (lone->type == "integer" && !whole(value_at(numbers[r]))) return;
    if (nc.unit && !is_dimensionless(nc.unit->unit)) return;
    for (const std::string& w : content_words(lone->meaning))
      if (!is_data_noun(w) && code_point_count(w) != 1) return;
    for (const ProcOutput& o : proc_.outputs) {
      WordSet set;
      add_content_words(set, o.meaning);
      if (context_score(nc.context, set, index_.idf) > 0.0f) return;
    }
    a.pairs.emplace_back(r, column);
    a.free_rows.clear();
  }

  // Step 8: a choice whose words the question writes.
  void choices() {
    std::vector<Token> outside;
    for (std::size_t k = 0; k < n(); ++k)
      if (!expression_[k]) outside.push_back(t_[k]);
    const std::vector<std::string> w = question_words(outside);
    for (const ProcInput* input : unread_choice_inputs(proc_.inputs, read_symbols())) {
      std::vector<const std::string*> written;
      // A question word writes a choice's word as spelled, in its -ise form
      // ("minimise"), or shortened to "min" or "max" where no other choice
      // of the input begins so.
      const auto writes = [&](const std::string& q, const std::string& c) {
        if (q == c) return true;
        if (q.size() > 3 && q.ends_with("ise") && q.substr(0, q.size() - 3) + "ize" == c) return true;
        if ((q != "min" && q != "max") || !c.starts_with(q)) return false;
        return std::count_if(input->choices.begin(), input->choices.end(),
                             [&](const std::string& other) { return to_lower_full(other).starts_with(q); }) == 1;
      };
      for (const std::string& choice : input->choices) {
        const std::vector<std::string> p = text_word_pieces(choice);
        if (p.empty() || p.size() > w.size()) continue;
        for (std::size_t s = 0; s + p.size() <= w.size(); ++s)
          if (std::equal(p.begin(), p.end(), w.begin() + static_cast<std::ptrdiff_t>(s),
                         [&](const std::string& c, const std::string& q) { return writes(q, c); })) {
            written.push_back(&choice);
            break;
          }
      }
      if (written.size() == 1) values_[input->symbol] = *written[0];
      if (written.size() >= 2) doubt("several values of " + input->symbol + " are written");
    }
  }

  // A value written as a span of time ("2 minutes", "a service time of 2")
  // is no rate, and one written per unit of time ("3 per hour") no span: an
  // input whose meaning is the other takes it only as its reciprocal, where
  // the words say it is the mean time of what the rate counts ("mean service
  // time 3 min" for a service rate) or the rate of what the mean time is
  // ("service rate 20 per hour" for a mean service time). Otherwise the
  // value is held back, as a span of time is for an input that is no time.
  void rates_and_times() {
    for (const auto& [symbol, extent] : extent_) {
      const auto value = values_.find(symbol);
      const ProcInput* in = input_of(symbol);
      if (value == values_.end() || in == nullptr) continue;
      const TimeMeaning meaning = meaning_time(in->meaning, in->symbol);
      const auto [from, to] = extent;
      const auto tag = time_tag(t_, from, to);
      // An assignment's value is named by its symbol, not by a noun.
      const ValueNaming naming = assigned_.contains(symbol) ? ValueNaming{} : value_naming(t_, from);
      const TimeNature written = tag ? (tag->rate ? TimeNature::Rate : TimeNature::Duration) : naming.nature;
      if (meaning.nature == TimeNature::None) {
        // A span of time is no cost, price or count ("2 weeks" for a cost).
        if (written == TimeNature::Duration && !meaning.takes_time)
          doubt(symbol + " is not a time, but the question writes its value as one");
        continue;
      }
      if (written == TimeNature::None || written == meaning.nature) continue;
      const bool said = naming.nature == written && !naming.qualifier.empty() &&
                        naming.qualifier == meaning.qualifier &&
                        (meaning.nature == TimeNature::Rate ? stated_as_mean(t_, from, to) : meaning.mean);
      if (said && std::holds_alternative<double>(value->second)) {
        auto q = parse_fraction_text(JsonValue::number(std::get<double>(value->second)).number_text());
        if (q && *q != 0) {
          const mpq_class inverse = mpq_class(1) / *q;
          if (const auto y = exactly(inverse)) {
            value->second = RequestValue(*y);
            exact_[symbol] = inverse;
            if (tag) retagged_[symbol] = TimeTag{tag->unit, !tag->rate};
            continue;
          }
        }
      }
      doubt(symbol + (meaning.nature == TimeNature::Rate ? " is a rate, but the question writes its value as a time"
                                                         : " is a time, but the question writes its value as a rate"));
    }
  }

  // Values written in different time units ("3 per minute", "200 per
  // hour") are brought to one unit, or the question is held back; never
  // combined as written. The unit is that of the lists (a list's period is
  // the problem's), else the one the asked sentence names ("in minutes",
  // "annual cost"), else the one most values are written in. Only units with
  // a fixed ratio convert: seconds, minutes and hours; months, quarters and
  // years.
  void time_units() {
    struct Tagged {
      std::string symbol;
      TimeTag tag;
    };
    std::vector<Tagged> tagged;
    std::vector<std::string> units;  // distinct, in the order written
    std::vector<bool> value_words(n(), false);
    std::vector<std::pair<std::size_t, std::string>> by_position;
    for (const auto& [symbol, extent] : extent_)
      if (values_.contains(symbol)) by_position.emplace_back(extent.first, symbol);
    std::sort(by_position.begin(), by_position.end());
    for (const auto& [first, symbol] : by_position) {
      const auto [from, to] = extent_.at(symbol);
      const auto retagged = retagged_.find(symbol);
      const auto tag = retagged != retagged_.end() ? std::optional<TimeTag>(retagged->second) : time_tag(t_, from, to);
      if (!tag) continue;
      tagged.push_back({symbol, *tag});
      if (std::find(units.begin(), units.end(), tag->unit) == units.end()) units.push_back(tag->unit);
      for (std::size_t k = to + 1; k < n() && k <= to + 8; ++k)
        if (t_[k].kind == TokenKind::Word && (time_word(t_[k].lower) || time_adjective(t_[k].lower))) {
          value_words[k] = true;
          break;
        }
    }
    if (units.empty()) return;
    std::string joined;
    for (const std::string& u : units) joined += (joined.empty() ? "" : ", ") + u;
    std::optional<std::string> target;
    bool by_list = false;
    for (const Tagged& t : tagged) {
      if (!std::holds_alternative<JsonValue>(values_.at(t.symbol))) continue;
      if (target && *target != t.tag.unit) return refuse_units(joined);
      target = t.tag.unit;
      by_list = true;
    }
    const AskedTimeUnit asked = by_list ? AskedTimeUnit{} : asked_time_unit(t_, value_words);
    if (units.size() < 2) {
      // Values of one unit answer in it, unless the question asks its answer
      // in another ("2 per day ... W in hours").
      if (by_list || asked.conflict || !asked.unit || *asked.unit == units.front()) return;
      joined += ", " + *asked.unit;
      target = asked.unit;
    }
    const auto refuse = [&] { refuse_units(joined); };
    if (!target) {
      if (asked.conflict) return refuse();
      target = asked.unit;
    }
    if (!target) {
      // A rate read as the reciprocal of a mean time takes the unit the
      // other values use; it has no vote of its own.
      const bool others =
          std::any_of(tagged.begin(), tagged.end(), [&](const Tagged& t) { return !retagged_.contains(t.symbol); });
      std::size_t best = 0, second = 0;
      for (const std::string& u : units) {
        const auto count = static_cast<std::size_t>(std::count_if(tagged.begin(), tagged.end(), [&](const Tagged& t) {
          return t.tag.unit == u && !(others && retagged_.contains(t.symbol));
        }));
        if (count > best) {
          second = best;
          best = count;
          target = u;
        } else if (count > second) {
          second = count;
        }
      }
      if (best == second) return refuse();
    }
    std::vector<std::pair<std::string, double>> converted;
    for (const Tagged& t : tagged) {
      if (t.tag.unit == *target) continue;
      const auto factor = time_factor(t.tag, *target);
      const RequestValue& v = values_.at(t.symbol);
      if (!factor || !std::holds_alternative<double>(v)) return refuse();
      // The spread of a rate (demand per period) grows with the root of the
      // period, not in proportion to it.
      const ProcInput* in = input_of(t.symbol);
      if (t.tag.rate && in != nullptr && to_lower_full(in->meaning).find("deviation") != std::string::npos)
        return refuse();
      const auto exact = exact_.find(t.symbol);
      const auto y =
          exact != exact_.end() ? exactly(exact->second * *factor) : scaled_exactly(std::get<double>(v), *factor);
      if (!y) return refuse();
      converted.emplace_back(t.symbol, *y);
    }
    for (auto& [symbol, y] : converted) values_[symbol] = RequestValue(y);
  }

  void refuse_units(const std::string& units) {
    doubt("the question writes different time units (" + units + "), which this reader does not convert");
  }

  // Step 9: inputs in pack order, the needs, mentions of optional inputs.
  void collect() {
    const float t = threshold(index_);
    for (const ProcInput& in : proc_.inputs) {
      if (auto it = values_.find(in.symbol); it != values_.end()) {
        r_.inputs.emplace_back(in.symbol, std::move(it->second));
        values_.erase(it);
      } else if (in.required) {
        r_.needs.push_back(in.symbol);
      } else if (in.type != "choice") {
        bool mentioned = false;
        for (const std::string& w : content_words(in.meaning)) {
          if (is_data_noun(w) || !q_.contains(w)) continue;
          const auto idf = index_.idf.find(w);
          if (idf == index_.idf.end() || !(idf->second >= t)) continue;
          if (names_read_values(w)) continue;
          doubt("the question mentions '" + w + "' of the optional input " + in.symbol + ", which is not read");
          mentioned = true;
          break;
        }
        if (mentioned) continue;
        if (const auto mark = unread_mark(in)) {
          doubt("the question mentions '" + *mark + "' of the optional input " + in.symbol + ", which is not read");
        } else if (const auto name = unread_node_name(in)) {
          doubt("the question mentions '" + *name + "' of the optional input " + in.symbol + ", which is not read");
        }
      }
    }
  }

  // A relation mark ("<", ">", "<=", ">=") written in the question that the
  // input's meaning lists: a relation the question states and no value took.
  std::optional<std::string> unread_mark(const ProcInput& in) const {
    for (std::size_t k = 0; k < n(); ++k) {
      const Token& t = t_[k];
      if (used_[k] || t.kind != TokenKind::Symbol || (t.text != "<" && t.text != ">")) continue;
      if (in.meaning.find(t.text) == std::string::npos) continue;
      return k + 1 < n() && t_[k + 1].text == "=" && !t_[k + 1].spaced ? t.text + "=" : t.text;
    }
    return std::nullopt;
  }

  // Names of nodes written as single capital letters ("A precedes B"): an
  // optional edge list left unread while the question relates two or more
  // named nodes.
  std::optional<std::string> unread_node_name(const ProcInput& in) const {
    if (in.type != "edges") return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < n(); ++k) {
      const Token& t = t_[k];
      if (used_[k] || t.kind != TokenKind::Word || t.text.size() != 1 || !(t.text[0] >= 'A' && t.text[0] <= 'Z'))
        continue;
      if (is_stop_word(t.lower) || is_input_symbol(t.lower)) continue;
      names.push_back(t.text);
    }
    if (names.size() < 2) return std::nullopt;
    return names.front();
  }

  const ProcInput* input_of(const std::string& symbol) const {
    for (const ProcInput& in : proc_.inputs)
      if (in.symbol == symbol) return &in;
    return nullptr;
  }

  bool is_input_symbol(std::string_view word) const {
    return std::any_of(proc_.inputs.begin(), proc_.inputs.end(),
                       [&](const ProcInput& in) { return to_lower_full(in.symbol) == word; });
  }

  bool is_output_symbol(std::string_view word) const {
    return std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                       [&](const ProcOutput& o) { return to_lower_full(o.symbol) == word; });
  }

  // Every place the question writes the word lies among the words of a value
  // read for an input that the word names: the word named that value.
  bool names_read_values(const std::string& w) const {
    std::vector<bool> naming(n(), false);
    for (const auto& [symbol, at] : placed_at_) {
      const ProcInput* in = input_of(symbol);
      if (in == nullptr || !input_words(*in).contains(w)) continue;
      for (std::size_t k : context_positions(t_, at.first, at.second)) naming[k] = true;
    }
    bool written = false;
    for (std::size_t k = 0; k < n(); ++k) {
      if (t_[k].kind != TokenKind::Word) continue;
      const auto pieces = word_pieces(t_[k].lower);
      if (std::none_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return normalize_word(p) == w; }))
        continue;
      if (!naming[k]) return false;
      written = true;
    }
    return written;
  }

  // The asked phrase writes the target as its symbol ("What is Wq?").
  bool asked_by_symbol() const {
    const std::string symbol = to_lower_full(*r_.target);
    const auto words = asked_phrase_words(t_);
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w == symbol; });
  }

  // The words of the capability's name, results, inputs and keywords.
  WordSet wide_vocabulary() const {
    WordSet v2;
    add_content_words(v2, proc_.name);
    for (const ProcOutput& o : proc_.outputs) {
      add_content_words(v2, o.meaning);
      v2.insert(normalize_word(to_lower_full(o.symbol)));
    }
    for (const ProcInput& in : proc_.inputs) add_content_words(v2, in.meaning);
    for (const std::string& k : proc_.keywords) add_content_words(v2, k);
    return v2;
  }

  const ProcOutput* target_output() const {
    if (!r_.target) return nullptr;
    for (const ProcOutput& o : proc_.outputs)
      if (o.symbol == *r_.target) return &o;
    return nullptr;
  }

  // Step 10: the output asked for, and a word of it the question leaves out.
  // A question that names no result is answered with all of them; one that
  // asks for the primary result, or writes the result's symbol, has said
  // which one it means.
  void asked_result() {
    r_.target = asked_output(proc_, t_);
    if (!r_.target) return;
    const ProcOutput* o = target_output();
    if (o == nullptr || *r_.target == proc_.primary || asked_by_symbol()) return;
    const auto tokens = tokenize_text(o->meaning);
    std::vector<std::string> pieces;
    for (const std::string& h : noun_phrase(tokens, 0, tokens.size()).head)
      for (const std::string& p : word_pieces(h))
        if (!is_input_symbol(p) && !in_table(kEverydayWords, p) && !is_count_word(p))  // "one optimal set"
          pieces.push_back(normalize_word(p));
    const auto left = naming_words_not_in(pieces, q_);
    if (!left.empty()) doubt("the result is the '" + left.front() + "' one, which the question does not say");
  }

  // A "/" glued between a number or a word and a word: a rate or a unit
  // ("$40/order", "units/yr"), not a division (which "Q / 2" and "x/y" are).
  bool is_rate_mark(std::size_t k) const {
    if (t_[k].text != "/" || t_[k].spaced || k == 0 || k + 1 >= n() || t_[k + 1].spaced) return false;
    const Token &before = t_[k - 1], &after = t_[k + 1];
    if (after.kind != TokenKind::Word) return false;
    return before.kind == TokenKind::Number || (before.kind == TokenKind::Word && code_point_count(before.text) > 1);
  }

  // "||" in a machine-scheduling notation ("1 || Lmax", "P||Cmax").
  bool is_notation_bar(std::size_t k) const {
    if (t_[k].text != "|") return false;
    return (k > 0 && t_[k - 1].text == "|" && !t_[k].spaced) ||
           (k + 1 < n() && t_[k + 1].text == "|" && !t_[k + 1].spaced);
  }

  // A term of another capability's name the question writes ("M/M/c" read
  // by the M/M/1 queue), which this capability's name and keywords lack.
  std::optional<std::string> other_capability_term() const {
    const std::vector<NameTerm>& own = own_entry().name_terms;
    for (const IndexEntry& other : index_.entries) {
      if (other.key == proc_.key) continue;
      for (const NameTerm& term : other.name_terms) {
        if (std::any_of(own.begin(), own.end(), [&](const NameTerm& t) { return same_lower(t.tokens, term.tokens); }))
          continue;
        if (writes_term(term)) return term.text;
      }
    }
    return std::nullopt;
  }

  // A word anywhere in the question whose opposite is a word of this
  // capability's name ("an open tank" read by the closed cylinder).
  std::optional<std::string> opposite_of_name() const {
    static constexpr std::pair<std::string_view, std::string_view> kOpposites[] = {
        {"open", "closed"},
        {"constrained", "unconstrained"},
        {"capacitated", "uncapacitated"},
        {"bounded", "unbounded"},
    };
    const WordSet& name = own_entry().name_pieces;
    for (const std::string& w : question_words(t_))
      for (const auto& [a, b] : kOpposites) {
        const std::string_view other = w == a ? b : w == b ? a : std::string_view();
        if (!other.empty() && name.contains(std::string(other)) && !name.contains(w)) return w;
      }
    return std::nullopt;
  }

  // A number word read as a value ("on three identical machines").
  bool placed_word(std::size_t k) const {
    return t_[k].kind == TokenKind::Word &&
           std::any_of(placed_at_.begin(), placed_at_.end(), [&](const auto& p) { return p.second.first == k; });
  }

  // Step 11: a word or operator the capability never mentions.
  void asked_about() {
    std::size_t e = 0;
    while (e < index_.entries.size() && index_.entries[e].key != proc_.key) ++e;
    if (e == index_.entries.size()) return;
    const auto raise = [&](const std::string& w) {
      doubt("the question asks about '" + w + "', which this capability does not mention");
    };
    if (const auto other = other_capability_term()) return raise(*other);
    if (const auto opposite = opposite_of_name()) return raise(*opposite);
    // The symbol of an assignment this capability read ("mu = 100") names
    // one of its own inputs.
    for (std::size_t k = 0; k < n(); ++k) {
      const Token& t = t_[k];
      if (input_symbol_[k] || !is_capitals_word(t) || !has_letter(t.text)) continue;
      const std::string w = normalize_word(t.lower);
      if (index_.idf.contains(w) && !mentions_word(index_.entries, e, w)) return raise(w);
    }
    const float threshold_idf = threshold(index_);
    auto [start, end] = question_span(t_);
    // Without a question verb no sentence is the asked one: every sentence
    // then says what the question is about.
    if (!(start < n() && t_[start].kind == TokenKind::Word && is_question_verb(t_[start].lower))) end = n();
    for (std::size_t k = start; k < end; ++k) {
      const Token& t = t_[k];
      if (t.kind == TokenKind::Symbol) {
        if (name_part_[k] || is_rate_mark(k) || is_notation_bar(k)) continue;  // "M/M/1", "$40/order", "1 || Lmax"
        if (t.text == "/" || t.text == "+" || t.text == "*" || t.text == "|") return raise(t.text);
        continue;
      }
      if (t.kind != TokenKind::Word || input_symbol_[k] || placed_word(k)) continue;
      for (const std::string& piece : word_pieces(t.lower)) {
        const std::string w = normalize_word(piece);
        if (is_stop_word(w) || code_point_count(w) < 2 || in_table(kEverydayWords, w)) continue;
        // A bound ("at most once", "at least 3"), not a direction.
        if ((w == "most" || w == "least") && k > 0 && t_[k - 1].lower == "at") continue;
        if (time_word(piece) || time_adjective(piece)) continue;  // the time unit of a value
        if (in_table(kNumberWords, w) && t.lower.find('-') != std::string::npos) continue;
        const auto same_direction = [&](const auto& table) {
          return in_table(table, w) && std::any_of(std::begin(table), std::end(table), [&](std::string_view d) {
                   return mentions_word(index_.entries, e, d);
                 });
        };
        if (same_direction(kLeastWords) || same_direction(kMostWords)) continue;
        const auto idf = index_.idf.find(w);
        const bool tested =
            is_capitals_word(t) || is_arithmetic_word(w) || (idf != index_.idf.end() && idf->second >= threshold_idf);
        if (tested && !mentions_word(index_.entries, e, w)) return raise(w);
      }
    }
  }

  // A sibling would read the values read here: every input it requires has
  // the symbol of one read here. One that needs other inputs gives no other
  // answer to the same values, so the words need not tell it apart.
  bool reads_the_same_values(const Procedure& sibling) const {
    return std::all_of(sibling.inputs.begin(), sibling.inputs.end(), [&](const ProcInput& in) {
      return !in.required ||
             std::any_of(r_.inputs.begin(), r_.inputs.end(), [&](const auto& read) { return read.first == in.symbol; });
    });
  }

  // The question says the word, or, for a direction ("maximum"), a word of
  // the same direction ("max", "maximise").
  bool says(const std::string& w) const {
    if (q_.contains(w)) return true;
    const auto same_direction = [&](const auto& table) {
      return in_table(table, w) && std::any_of(std::begin(table), std::end(table),
                                               [&](std::string_view d) { return q_.contains(std::string(d)); });
    };
    return same_direction(kLeastWords) || same_direction(kMostWords);
  }

  // A term of a name said in words: "0/1" is each item taken once ("can be
  // taken once", "at most once"), which "more than once" is not.
  bool says_in_words(const NameTerm& term) const {
    static constexpr std::pair<std::string_view, std::string_view> kTermWords[] = {{"0/1", "once"}};
    const std::vector<std::string> w = question_words(t_);
    for (const auto& [text, word] : kTermWords) {
      if (term.text != text) continue;
      for (std::size_t k = 0; k < w.size(); ++k)
        if (w[k] == word && (k == 0 || w[k - 1] != "than")) return true;
    }
    return false;
  }

  // Step 12: a word of the name that tells this capability from a sibling
  // with the same inputs.
  void siblings() {
    std::vector<std::string> keys;
    const auto add = [&](const InputSignature& sig) {
      const auto it = index_.signatures.find(sig);
      if (it == index_.signatures.end()) return;
      for (const std::string& k : it->second)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    };
    add(input_signature(proc_.inputs, true));
    InputSignature all = input_signature(proc_.inputs, false);
    all.emplace_back("*", "all");
    add(all);
    if (keys.size() < 2) return;
    const WordSet own = naming_word_set(proc_.name);
    const std::vector<NameTerm>& own_terms = own_entry().name_terms;
    std::size_t looked = 0;
    for (const std::string& key : keys) {
      if (key == proc_.key) continue;
      if (++looked > 64) break;
      const Procedure* sibling = find_procedure(pack_.procedures, key);
      if (sibling == nullptr || !reads_the_same_values(*sibling)) continue;
      const WordSet theirs = naming_word_set(sibling->name);
      std::vector<std::string> telling;
      for (const std::string& w : own)
        if (!theirs.contains(w)) telling.push_back(w);
      // A term with a number ("0/1") tells a capability from a sibling whose
      // name has no such term, as a word does.
      bool term_written = false;
      const std::vector<NameTerm>& their_terms = entry_of(key).name_terms;
      for (const NameTerm& term : own_terms) {
        if (std::any_of(their_terms.begin(), their_terms.end(),
                        [&](const NameTerm& other) { return same_lower(other.tokens, term.tokens); }))
          continue;
        if (std::find(telling.begin(), telling.end(), term.text) == telling.end()) telling.push_back(term.text);
        term_written = term_written || writes_term(term) || says_in_words(term);
      }
      if (telling.empty()) continue;
      std::sort(telling.begin(), telling.end());
      if (!term_written &&
          std::none_of(telling.begin(), telling.end(), [&](const std::string& w) { return says(w); })) {
        doubt("the question does not say '" + telling.front() + "', which tells this capability from " + sibling->name);
        return;
      }
    }
  }

  // Step 13: the asked phrase, the bonus, and an input asked for instead.
  void asked_phrase() {
    const auto [start, end] = asked_span(t_);
    const std::size_t s = asks_at(t_, start) ? start + 1 : start;
    if (!asked_phrase_words(t_).empty()) {
      NounPhrase np = noun_phrase(t_, s, end);
      head_ = std::move(np.head);
      qualifier_ = std::move(np.qualifier);
    }
    if (head_.empty()) doubt("the question does not say which quantity it asks for");
    WordSet asked;
    for (const std::string& w : head_) add_naming_word(asked, w);
    for (const std::string& w : qualifier_) add_naming_word(asked, w);
    if (!r_.target) return;
    WordSet result;
    if (const ProcOutput* o = target_output()) {
      add_content_words(result, o->meaning);
      result.insert(normalize_word(to_lower_full(o->symbol)));
    }
    std::size_t m = 0;
    for (const std::string& w : asked) m += result.contains(w);
    r_.bonus = static_cast<float>(m) + (*r_.target == proc_.primary ? 1.5f : 0.0f);
    for (const ProcInput& in : proc_.inputs) {
      const WordSet words = input_words(in);
      std::size_t k = 0;
      for (const std::string& w : asked) k += words.contains(w);
      if (k > m) {
        doubt("the asked quantity is the input " + in.symbol);
        return;
      }
    }
  }

  // Step 14: the asked noun, the last word of the asked phrase, is a word
  // the capability uses (the words before it only qualify it).
  void asked_words() {
    if (head_.empty()) return;
    WordSet v;
    if (const ProcOutput* o = target_output()) {
      add_content_words(v, proc_.name);
      add_content_words(v, proc_.topic);
      for (const std::string& k : proc_.keywords) add_content_words(v, k);
      add_content_words(v, o->meaning);
      for (std::string& piece : symbol_pieces(o->symbol)) v.insert(std::move(piece));
      v.insert(normalize_word(to_lower_full(o->symbol)));
    } else {
      v = wide_vocabulary();
    }
    const std::string& h = head_.back();
    const std::string w = normalize_word(h);
    if (is_stop_word(w) || is_data_noun(w) || is_output_symbol(h)) return;
    if (code_point_count(w) < 3) {
      doubt("the asked quantity is written as the symbol '" + w + "'");
      return;
    }
    if (v.contains(w)) return;
    if (h.find('-') != std::string::npos) {
      const auto pieces = word_pieces(h);
      if (std::all_of(pieces.begin(), pieces.end(), [&](const std::string& p) {
            const std::string f = normalize_word(p);
            return code_point_count(f) < 3 || is_stop_word(f) || is_data_noun(f) || v.contains(f);
          }))
        return;
    }
    doubt("the asked '" + w + "' is not a word of this capability");
  }

  // Step 15: a result named after "of" that the capability does not name.
  // Pieces compare in their normal form (machines, jobs); an input's own
  // symbol ("the EOQ for D = 1200") names that input, not a result.
  void result_of() {
    if (qualifier_.empty()) return;
    const WordSet v2 = wide_vocabulary();
    for (const std::string& u : qualifier_)
      for (const std::string& piece : word_pieces(u)) {
        if (is_stop_word(piece) || is_data_noun(piece) || is_input_symbol(piece)) continue;
        if (time_word(piece) || time_adjective(piece)) continue;  // "the EOQ for an annual demand"
        if (in_table(kEverydayWords, piece)) continue;            // "the critical activities of this model"
        const std::string f = normalize_word(piece);
        if (is_stop_word(f) || is_data_noun(f)) continue;
        if (!v2.contains(f)) {
          doubt("the question asks about a result of '" + piece + "', which this capability does not name");
          return;
        }
      }
  }

  const QuestionIndex& index_;
  const ModelPack& pack_;
  const Procedure& proc_;
  std::span<const Token> t_;
  std::vector<bool> used_;
  std::vector<bool> name_part_;     // tokens of a term of the capability's name
  std::vector<bool> input_symbol_;  // symbols of the assignments read
  std::vector<bool> expression_;    // the first word of an assignment written as an expression
  const IndexEntry* own_entry_;
  std::map<std::string, RequestValue> values_;
  std::map<std::string, std::pair<std::size_t, std::size_t>> placed_at_;  // symbol -> (position, span)
  std::map<std::string, std::pair<std::size_t, std::size_t>> extent_;     // symbol -> (first, last number)
  std::map<std::string, TimeTag> retagged_;                               // values read as their reciprocal
  std::map<std::string, mpq_class> exact_;                                // their exact values
  std::set<std::string> assigned_;                                        // symbols read from "x = 3"
  std::vector<WrittenList> lists_;                                        // in written order
  WordSet q_;                                             // normal forms of the question's word pieces
  std::vector<std::string> head_, qualifier_;
  Reading r_;
};

}  // namespace

Reading read_values(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc,
                    std::span<const Token> tokens) {
  return ValueReader(index, pack, proc, tokens).read();
}

}  // namespace tarnek
