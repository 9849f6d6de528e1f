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
#include "ask/written_values.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

constexpr std::string_view kArithmeticWords[] = {
    "divided", "divide",     "ratio",    "times",       "plus",       "minus",    "multiplied", "multiply",
    "product", "squared",    "square",   "root",        "twice",      "double",   "triple",     "half",
    "adding",  "add",        "subtract", "subtracting", "difference", "quotient", "reciprocal", "inverse",
    "percent", "percentage", "fraction", "proportion",  "total",      "combined",
};

// Everyday words of optimisation and counting that name no capability.
constexpr std::string_view kEverydayWords[] = {
    "many", "much", "best", "optimal", "average", "expected", "possible", "needed", "both", "next",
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

// Whether a list value fits an input: a flat list a vector, a list of lists
// a matrix or edge list.
bool fits(const JsonValue& list, const ProcInput& input) {
  const std::size_t depth = nesting_depth(list);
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

// A term of a capability's name written with a number ("0/1", "M/M/1").
struct NameTerm {
  std::vector<Token> tokens;
  std::string text;  // as written in the name
};

std::int64_t truncate_to_int(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

class ValueReader {
 public:
  ValueReader(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc, std::span<const Token> tokens)
      : index_(index), pack_(pack), proc_(proc), t_(tokens), used_(tokens.size(), false),
        name_part_(tokens.size(), false), input_symbol_(tokens.size(), false) {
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

  void doubt(std::string text) { r_.doubts.push_back(std::move(text)); }

  WordSet read_symbols() const {
    WordSet out;
    for (const auto& [symbol, value] : values_) out.insert(symbol);
    return out;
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
  }

  // Numbers written inside the capability's own name or keywords ("M/M/1",
  // "0/1 knapsack", "2 x 2 game") are part of the name, not values.
  void name_numbers() {
    for (const NameTerm& term : name_terms(proc_))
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

  // The terms with numbers of a capability's name and keywords.
  static std::vector<NameTerm> name_terms(const Procedure& proc) {
    std::vector<std::string> texts = {proc.name};
    texts.insert(texts.end(), proc.keywords.begin(), proc.keywords.end());
    std::vector<NameTerm> out;
    for (const std::string& text : texts)
      for (std::vector<Token>& tokens : number_runs(tokenize_text(text))) {
        std::string written;
        for (const Token& t : tokens) written += (written.empty() || !t.spaced ? "" : " ") + t.text;
        out.push_back({std::move(tokens), std::move(written)});
      }
    return out;
  }

  // The runs of a text's tokens made of numbers, symbols and single letters
  // (or words with a digit) that hold a number and something else.
  static std::vector<std::vector<Token>> number_runs(const std::vector<Token>& tokens) {
    const auto part = [](const Token& t) {
      if (t.kind == TokenKind::Number || t.kind == TokenKind::Symbol) return true;
      if (t.kind != TokenKind::Word || is_stop_word(t.lower)) return false;
      return code_point_count(t.lower) == 1 ||
             std::any_of(t.lower.begin(), t.lower.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::vector<std::vector<Token>> terms;
    for (std::size_t k = 0; k < tokens.size();) {
      if (!part(tokens[k])) {
        ++k;
        continue;
      }
      std::size_t end = k;
      while (end < tokens.size() && part(tokens[end])) ++end;
      std::size_t first = k, last = end;
      while (first < last && tokens[first].kind == TokenKind::Symbol) ++first;
      while (last > first && tokens[last - 1].kind == TokenKind::Symbol) --last;
      const auto numbers = std::count_if(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                                         tokens.begin() + static_cast<std::ptrdiff_t>(last),
                                         [](const Token& t) { return t.kind == TokenKind::Number; });
      if (numbers > 0 && static_cast<std::size_t>(numbers) < last - first)
        terms.emplace_back(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                           tokens.begin() + static_cast<std::ptrdiff_t>(last));
      k = end;
    }
    return terms;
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
      const std::size_t j = i + 2;
      const ProcInput* input = nullptr;
      for (const ProcInput& in : proc_.inputs)
        if (to_lower_full(in.symbol) == sym.lower) {
          input = &in;
          break;
        }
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
          if (j + 1 < n() && t_[j + 1].text == "%") {
            used_[j + 1] = true;
            span = 1;
            value = RequestValue(v.value / 100.0);
          } else {
            value = RequestValue(v.value);
          }
        } else {
          doubt(input->symbol + " is a pure number, but a unit is written after it");
        }
      } else if (v.kind == TokenKind::Group && !is_number_type(input->type)) {
        if (auto list = parse_value_text(v.text)) value = RequestValue(std::move(*list));
      } else if (v.kind == TokenKind::Word && (input->type == "choice" || input->type == "text")) {
        const bool ends = j + 1 >= n() || t_[j + 1].text == "!" || t_[j + 1].text == "," || t_[j + 1].text == "." ||
                          t_[j + 1].text == ";" || t_[j + 1].text == "?" || t_[j + 1].lower == "and";
        if (ends) {
          value = RequestValue(v.text);
        } else {
          doubt(input->symbol + " is written as an expression this reader does not read");
        }
      }
      if (!value) continue;
      if (values_.contains(input->symbol)) doubt(input->symbol + " is given twice");
      put(input->symbol, std::move(*value), j, span);
      used_[i] = used_[i + 1] = used_[j] = true;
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
          lists_.emplace_back(k, std::move(*list));
        } else {
          doubt("a list that is not a list of numbers");
        }
        used_[k] = true;
        ++k;
        continue;
      }
      if (t.kind == TokenKind::Number && !used_[k] && has_lists) {
        const std::vector<std::size_t> run = bare_run(k);
        if (run.size() >= 3) {
          JsonArray items;
          for (std::size_t p : run) {
            items.push_back(JsonValue::number(t_[p].value));
            used_[p] = true;
          }
          lists_.emplace_back(k, JsonValue::array(std::move(items)));
          k = run.back() + 1;
          continue;
        }
      }
      ++k;
    }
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
      if (t_[pos].kind != TokenKind::Number || used_[pos]) break;
      if (run.size() == 2000) break;
      run.push_back(pos);
      if (and_) break;
    }
    return run;
  }

  // Step 4: each list to the input named by the words before it.
  void lists_by_words(const std::vector<const ProcInput*>& inputs) {
    if (lists_.size() < 2 || inputs.empty()) return;
    std::vector<WordSet> words;
    for (const ProcInput* in : inputs) words.push_back(input_words(*in));
    ScoreMatrix m(lists_.size(), std::vector<float>(inputs.size(), 0.0f));
    bool any = false;
    for (std::size_t r = 0; r < lists_.size(); ++r) {
      if (!lists_[r].second.is_array()) continue;
      const auto context = context_words(t_, lists_[r].first, 0);
      for (std::size_t c = 0; c < inputs.size(); ++c) {
        if (!fits(lists_[r].second, *inputs[c])) continue;
        m[r][c] = context_score(context, words[c], index_.idf);
        any = any || m[r][c] > 0.0f;
      }
    }
    const MarginAssignment a = assign_by_margin(m, 1.25f);
    if (a.free_rows.empty() && a.pairs.size() == lists_.size()) {
      for (const auto& [r, c] : a.pairs) put(inputs[c]->symbol, lists_[r].second, lists_[r].first, 0);
      lists_.clear();
      return;
    }
    if (!any) return;
    // The lists go in written order; that is in doubt only where the words
    // decided another pairing.
    const auto in_order = placed_in_order(inputs);
    if (std::any_of(a.pairs.begin(), a.pairs.end(), [&](const auto& pair) { return in_order[pair.first] != pair.second; }))
      doubt("which list is which is not clear from the words before them");
  }

  // For each written list, the list input it takes in written order: an
  // input it does not fit is passed over when optional and stops the search
  // when required.
  std::vector<std::optional<std::size_t>> placed_in_order(const std::vector<const ProcInput*>& inputs) const {
    std::vector<std::optional<std::size_t>> out;
    std::size_t cursor = 0;
    for (const auto& [position, value] : lists_) {
      std::size_t k = cursor;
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

  // Step 5: the lists left, to the list inputs in order.
  void lists_in_order(const std::vector<const ProcInput*>& inputs) {
    const auto in_order = placed_in_order(inputs);
    for (std::size_t r = 0; r < lists_.size(); ++r) {
      if (in_order[r]) {
        put(inputs[*in_order[r]]->symbol, std::move(lists_[r].second), lists_[r].first, 0);
      } else {
        ++r_.unread;
      }
    }
    lists_.clear();
  }

  // Step 6: numbers not taken yet, exponents excluded.
  std::vector<std::size_t> candidate_numbers() const {
    std::vector<std::size_t> out;
    for (std::size_t k = 0; k < n(); ++k)
      if (t_[k].kind == TokenKind::Number && !used_[k] && !(k > 0 && t_[k - 1].text == "^")) out.push_back(k);
    return out;
  }

  struct NumberContext {
    std::optional<UnitReading> unit;
    bool percent = false;
    std::vector<ContextWord> context;
  };

  NumberContext number_context(std::size_t p) const {
    NumberContext nc;
    nc.unit = read_unit_after(t_, p);
    nc.percent = p + 1 < n() && t_[p + 1].text == "%";
    const std::size_t span = nc.percent ? 1 : nc.unit ? nc.unit->count : 0;
    nc.context = context_words(t_, p, span);
    return nc;
  }

  static bool whole(double x) { return x - std::trunc(x) == 0.0; }

  bool admissible(const NumberContext& nc, double value, const ProcInput& input) const {
    const Dimensions* dim = dimension_of(input);
    const bool unit_fits =
        dim == nullptr ? (!nc.unit || is_dimensionless(nc.unit->unit)) : (nc.unit && nc.unit->unit.dims == *dim);
    if (!unit_fits) return false;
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
        if (admissible(contexts[r], t_[numbers[r]].value, *inputs[c]))
          m[r][c] = context_score(contexts[r].context, words[c], index_.idf);
    }
    MarginAssignment a = assign_by_margin(m, 1.5f);
    lone_number(a, m, numbers, contexts, inputs);
    for (const auto& [r, c] : a.pairs) {
      const ProcInput& input = *inputs[c];
      const Token& num = t_[numbers[r]];
      const NumberContext& nc = contexts[r];
      const float own = context_score(nc.context, words[c], index_.idf);
      for (const ProcOutput& o : proc_.outputs)
        if (context_score(nc.context, output_words(o), index_.idf) > own) {
          doubt("the words before " + num.text + " describe a result, not " + input.symbol);
          break;
        }
      RequestValue value;
      if (dimension_of(input) != nullptr) {
        value = num.text + " " + nc.unit->text;
      } else if (nc.percent && to_lower_full(input.meaning).find("percent") == std::string::npos) {
        value = num.value / 100.0;
      } else if (input.type == "integer") {
        value = truncate_to_int(num.value);
      } else {
        value = num.value;
      }
      put(input.symbol, std::move(value), numbers[r], nc.percent ? 1 : nc.unit ? nc.unit->count : 0);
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
    if (lone->type == "integer" && !whole(t_[numbers[r]].value)) return;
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
    const std::vector<std::string> w = question_words(t_);
    for (const ProcInput* input : unread_choice_inputs(proc_.inputs, read_symbols())) {
      std::vector<const std::string*> written;
      for (const std::string& choice : input->choices) {
        const std::vector<std::string> p = text_word_pieces(choice);
        if (p.empty() || p.size() > w.size()) continue;
        for (std::size_t s = 0; s + p.size() <= w.size(); ++s)
          if (std::equal(p.begin(), p.end(), w.begin() + static_cast<std::ptrdiff_t>(s))) {
            written.push_back(&choice);
            break;
          }
      }
      if (written.size() == 1) values_[input->symbol] = *written[0];
      if (written.size() >= 2) doubt("several values of " + input->symbol + " are written");
    }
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
        if (!is_input_symbol(p)) pieces.push_back(normalize_word(p));
    const auto left = naming_words_not_in(pieces, q_);
    if (!left.empty()) doubt("the result is the '" + left.front() + "' one, which the question does not say");
  }

  // Step 11: a word or operator the capability never mentions.
  void asked_about() {
    std::size_t e = 0;
    while (e < index_.entries.size() && index_.entries[e].key != proc_.key) ++e;
    if (e == index_.entries.size()) return;
    const auto raise = [&](const std::string& w) {
      doubt("the question asks about '" + w + "', which this capability does not mention");
    };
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
        if (name_part_[k]) continue;  // the "/" of "M/M/1"
        if (t.text == "/" || t.text == "+" || t.text == "*" || t.text == "|") return raise(t.text);
        continue;
      }
      if (t.kind != TokenKind::Word || input_symbol_[k]) continue;
      for (const std::string& piece : word_pieces(t.lower)) {
        const std::string w = normalize_word(piece);
        if (is_stop_word(w) || code_point_count(w) < 2 || in_table(kEverydayWords, w)) continue;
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
    const std::vector<NameTerm> own_terms = name_terms(proc_);
    std::size_t looked = 0;
    for (const std::string& key : keys) {
      if (key == proc_.key) continue;
      if (++looked > 64) break;
      const Procedure* sibling = find_procedure(pack_.procedures, key);
      if (sibling == nullptr) continue;
      const WordSet theirs = naming_word_set(sibling->name);
      std::vector<std::string> telling;
      for (const std::string& w : own)
        if (!theirs.contains(w)) telling.push_back(w);
      // A term with a number ("0/1") tells a capability from a sibling whose
      // name has no such term, as a word does.
      bool term_written = false;
      const std::vector<NameTerm> their_terms = name_terms(*sibling);
      for (const NameTerm& term : own_terms) {
        if (std::any_of(their_terms.begin(), their_terms.end(),
                        [&](const NameTerm& other) { return same_lower(other.tokens, term.tokens); }))
          continue;
        if (std::find(telling.begin(), telling.end(), term.text) == telling.end()) telling.push_back(term.text);
        term_written = term_written || writes_term(term);
      }
      if (telling.empty()) continue;
      std::sort(telling.begin(), telling.end());
      if (!term_written &&
          std::none_of(telling.begin(), telling.end(), [&](const std::string& w) { return q_.contains(w); })) {
        doubt("the question does not say '" + telling.front() + "', which tells this capability from " + sibling->name);
        return;
      }
    }
  }

  // Step 13: the asked phrase, the bonus, and an input asked for instead.
  void asked_phrase() {
    const auto [start, end] = question_span(t_);
    const std::size_t s =
        start < n() && t_[start].kind == TokenKind::Word && is_question_verb(t_[start].lower) ? start + 1 : start;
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
  std::map<std::string, RequestValue> values_;
  std::map<std::string, std::pair<std::size_t, std::size_t>> placed_at_;  // symbol -> (position, span)
  std::vector<std::pair<std::size_t, JsonValue>> lists_;  // (position, value), in written order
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
