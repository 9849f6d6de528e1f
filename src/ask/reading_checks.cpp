// The checks of a question's wording against the capability read for it,
// after its values are placed: the asked result, what the question asks
// about, the siblings its words must tell apart, the asked phrase and the
// bonus, the asked words and the result named after "of". Each raises at
// most one doubt; they place no value.
#include <algorithm>
#include <cmath>

#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "ask/phrases.h"
#include "ask/question_parts.h"
#include "ask/value_reader.h"
#include "ask/word_forms.h"
#include "engine/units.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

// A capability that matches things one to one (a matching, an assignment).
bool matches_one_to_one(const IndexEntry& e) {
  return std::any_of(e.declared.begin(), e.declared.end(), [](const InputRoles& d) { return d.plays(Role::OneToOne); });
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

bool same_lower(const std::vector<Token>& a, const std::vector<Token>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Token& x, const Token& y) { return x.kind == y.kind && x.lower == y.lower; });
}

// The direction a word asks for: the least, the most, or neither.
lx::Classes direction(std::string_view w) {
  const LexEntry* e = lexicon_word(w);
  return e == nullptr ? 0 : e->classes & (lx::Least | lx::Most);
}

class WordingChecks {
 public:
  WordingChecks(const WordingContext& c, Reading& r) : c_(c), r_(r) {}

  void run() {
    shaped_by_name();
    r_.phrase_denied = !says_a_phrase_of(c_.entry) && denies_a_phrase_of(c_.entry);
    r_.named = writes_own_name() || says_a_phrase_of(c_.entry);
    r_.own_keyword = writes_own_keyword();
    spoken_of();
    idioms();
    asked_result();
    needed_by_result();
    asked_about();
    siblings();
    matched_one_to_one();
    asked_phrase();
    asked_words();
    result_of();
  }

 private:
  std::size_t n() const { return c_.tokens.size(); }
  const Token& tok(std::size_t k) const { return c_.tokens[k]; }
  void doubt(std::string text) { r_.doubts.push_back(std::move(text)); }

  bool is_input_symbol(std::string_view word) const {
    return std::any_of(c_.proc.inputs.begin(), c_.proc.inputs.end(),
                       [&](const ProcInput& in) { return to_lower_full(in.symbol) == word; });
  }
  // A result's symbol, or one of its entries by index ("x1" of x, or of
  // x_star).
  bool is_output_symbol(std::string_view word) const {
    if (c_.entry.output_symbols.contains(std::string(word))) return true;
    std::size_t letters = 0;
    while (letters < word.size() && std::isalpha(static_cast<unsigned char>(word[letters]))) ++letters;
    return letters > 0 && letters < word.size() &&
           std::all_of(word.begin() + static_cast<std::ptrdiff_t>(letters), word.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           (c_.entry.output_symbols.contains(std::string(word.substr(0, letters))) ||
            c_.entry.output_pieces.contains(std::string(word.substr(0, letters))));
  }

  const ProcOutput* target_output() const {
    if (!r_.target) return nullptr;
    for (const ProcOutput& o : c_.proc.outputs)
      if (o.symbol == *r_.target) return &o;
    return nullptr;
  }

  // A result given only with an optional input ("... (when a capacity is
  // given)") asked where that input is not read: the answer would lack it.
  void needed_by_result() {
    const ProcOutput* o = target_output();
    if (o == nullptr) return;
    for (const std::string_view lead : {"when a ", "when an "}) {
      const std::size_t at = o->meaning.find(lead);
      const std::size_t end = at == std::string::npos ? at : o->meaning.find(" is given", at);
      if (end == std::string::npos) continue;
      const std::string word = o->meaning.substr(at + lead.size(), end - at - lead.size());
      for (const ProcInput& in : c_.proc.inputs) {
        if (in.required || in.symbol != word) continue;
        if (std::none_of(r_.inputs.begin(), r_.inputs.end(), [&](const auto& x) { return x.first == in.symbol; }))
          r_.needs.push_back(in.symbol);
      }
    }
  }

  bool asks_how_many_to_get() const;

  // The asked phrase writes the target as its symbol ("What is Wq?"), or
  // the asked part writes it in a list of results ("send Lq and Wq").
  bool asked_by_symbol() const {
    const std::string symbol = to_lower_full(*r_.target);
    const auto words = asked_phrase_words(c_.tokens);
    if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w == symbol; })) return true;
    const auto [start, end] = asked_span(c_.tokens);
    for (std::size_t k = start; k < end && k < n(); ++k)
      if (tok(k).kind == TokenKind::Word && tok(k).text == *r_.target &&
          ((k + 1 < n() && (is_mark(tok(k + 1), ",") || tok(k + 1).lower == "and")) ||
           (k > 0 && (is_mark(tok(k - 1), ",") || tok(k - 1).lower == "and"))))
        return true;
    return false;
  }

  // The words of the capability's name, results, inputs and keywords.
  WordSet wide_vocabulary() const {
    WordSet v2;
    add_content_words(v2, c_.proc.name);
    for (const ProcOutput& o : c_.proc.outputs) {
      add_content_words(v2, o.meaning);
      v2.insert(normalize_word(to_lower_full(o.symbol)));
    }
    for (const ProcInput& in : c_.proc.inputs) add_content_words(v2, in.meaning);
    for (const std::string& k : c_.proc.keywords) add_content_words(v2, k);
    // ... and the everyday nouns of its inputs ("the cost" of a path whose
    // edges are costs).
    for (const WordSet& words : c_.entry.input_words) v2.insert(words.begin(), words.end());
    return v2;
  }

  void asked_result();
  bool names_primary() const;
  bool is_rate_mark(std::size_t k) const;
  bool is_notation_bar(std::size_t k) const;
  bool joins_quantities(std::size_t k) const;
  bool is_flag(const ProcOutput& o) const;
  bool named_by_asked_word(const ProcOutput& o) const;
  bool opens_with_name() const;
  bool is_optimum_mark(std::size_t k) const;
  bool guarded(const std::string& w, bool same_values) const;
  bool qualifies_own_noun(std::size_t k, const std::string& w, std::size_t e) const;
  bool reads_a_value_read(const std::string& key) const;
  bool qualifies_asked_noun(const std::string& w) const;
  bool said_by_acronym(const IndexEntry& e, const std::string& w) const;
  std::vector<std::vector<std::string>> abbreviated(const IndexEntry& e, std::string_view acronym) const;
  bool mentioned(std::size_t e, const std::string& w) const;
  std::optional<std::string> other_capability_term() const;
  std::optional<std::string> opposite_of_name() const;
  bool bounds_what_follows(std::size_t k) const;
  bool passes_asked_word(std::size_t k, const std::string& piece, const std::string& w, std::size_t e) const;
  void asked_about();
  bool reads_the_same_values(const Procedure& sibling) const;
  bool fits_shape_terms(const IndexEntry& e) const;
  void shaped_by_name();
  bool written_as_function(const std::string& h) const;
  bool is_unit_of_values(const std::string& w) const;
  bool symbol_of_a_like_result(const std::string& h, const WordSet& v) const;
  bool says(const std::string& w) const;
  bool says_in_words(const NameTerm& term) const;
  bool says_term_word(std::string_view text) const;
  bool said_by_phrase(std::string_view name) const;
  bool names_values_read(const std::string& w) const;
  bool sums_a_result(std::size_t k, const std::string& w) const;
  bool turned_away(std::size_t k) const;
  bool said_apart(std::string_view name) const;
  bool allowed_or_denied(std::size_t first, std::size_t end) const;
  bool denies_a_phrase_of(const IndexEntry& e) const;
  const std::vector<const LexEntry*>& phrases() const;
  std::optional<std::string> telling_doubt(const std::string& key, const WordSet& own, bool own_name) const;
  std::string result_made_least() const;
  void siblings();
  void matched_one_to_one();
  void spoken_of();
  bool answered_here(const std::string& key, const WordSet& own) const;
  bool meant_over(const std::string& key) const;
  bool says_a_phrase_of(const IndexEntry& e) const;
  bool says_one_of(const std::vector<std::vector<std::string>>& phrases) const;
  void asked_phrase();
  void asked_words();
  void idioms();
  bool names_a_value_elsewhere(const std::string& w) const;
  bool ends_in_task() const;
  bool writes_own_name() const;
  bool writes_own_keyword() const;
  bool says_as_one_word(const NameTerm& term) const;
  bool said_to_be_own_name() const;
  bool is_title_of_a_name() const;
  bool asks_in_a_unit(const std::string& h) const;
  // The unit of the one more that an asked worth is of ("one more kg").
  bool one_more_in_a_unit(const std::string& h) const;
  void result_of();

  const WordingContext& c_;
  Reading& r_;
  std::vector<std::string> head_, qualifier_;
  std::vector<bool> idiom_at_;  // tokens of a phrase that names the capability's word
  WordSet idiom_words_;
  std::size_t head_at_ = SIZE_MAX;  // the token of the asked noun
  mutable std::optional<std::vector<const LexEntry*>> phrases_;
  std::pair<std::size_t, std::size_t> asked_{0, 0};  // the asked part's tokens
};

// The output asked for, and a word of it the question leaves out ("What is
// the tardiness?" of a maximum tardiness: the question may ask for another
// tardiness). A question that names no result is answered with all of
// them; one that asks for the primary result, or writes the result's
// symbol, has said which one it means. A flag ("yes when the plan is
// unique") is no result a noun asks for; nor is a name the question opens
// with ("M/M/c with c = 4 ...").
void WordingChecks::asked_result() {
  r_.target = asked_output(c_.proc, c_.tokens);
  if (!r_.target) return;
  const ProcOutput* o = target_output();
  if (o == nullptr || *r_.target == c_.proc.primary || asked_by_symbol()) return;
  if (is_flag(*o) || opens_with_name() || !named_by_asked_word(*o)) {
    r_.target.reset();
    return;
  }
  const auto tokens = tokenize_text(o->meaning);
  WordSet names;  // "Johnson order": a name the question need not say
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word && t.text[0] >= 'A' && t.text[0] <= 'Z') names.insert(t.lower);
  // ... nor a function of its formula ("z sigma sqrt(L)").
  for (std::size_t k = 0; k + 1 < tokens.size(); ++k)
    if (tokens[k].kind == TokenKind::Word && is_mark(tokens[k + 1], "(") && !tokens[k + 1].spaced)
      names.insert(tokens[k].lower);
  std::vector<std::string> pieces;
  for (const std::string& h : noun_phrase(tokens, 0, tokens.size()).head)
    for (const std::string& p : word_pieces(h))
      // A Greek letter after the noun is the result's symbol ("multipliers lambda").
      if (!is_input_symbol(p) && !has_class(p, lx::Framing | lx::Greek) && !is_count_word(p) &&
          !names.contains(p))  // "one optimal set"
        pieces.push_back(normalize_word(p));
  WordSet said = c_.question_words;  // and what they name: "global" says absolute, "max" maximum
  // "How many", "how much" ask for a quantity, a number, an amount.
  for (std::size_t k = 0; k + 1 < n(); ++k)
    if (tok(k).lower == "how" && (tok(k + 1).lower == "many" || tok(k + 1).lower == "much"))
      said.insert({"quantity", "number", "amount"});
  for (const std::string& w : c_.question_words) {
    for (std::string& name : label_names(w)) said.insert(std::move(name));
    if (const lx::Classes d = direction(w); d && has_class(w, lx::MinMax))
      for (const LexEntry* same : lexicon_entries(d)) said.insert(std::string(same->text));
  }
  // ... and phrases what they name ("a low point" a minimum).
  for (const LexEntry* e : phrases())
    for (std::string& name : label_names_of(*e)) said.insert(std::move(name));
  // The values read say the words of their inputs: times of "six orders"
  // are the jobs' processing times.
  for (std::size_t i = 0; i < c_.proc.inputs.size() && i < c_.entry.input_words.size(); ++i)
    if (std::any_of(r_.inputs.begin(), r_.inputs.end(),
                    [&](const auto& read) { return read.first == c_.proc.inputs[i].symbol; }))
      said.insert(c_.entry.input_words[i].begin(), c_.entry.input_words[i].end());
  const auto left = naming_words_not_in(pieces, said);
  if (left.empty()) return;
  // A procedure answers with every result: one asked by its noun whose
  // participle the question does not say ("the scheduled jobs", "the
  // planned backorder") is no doubt, only no result to lead with. A noun
  // ("node order") or a superlative ("maximum tardiness") not said may ask
  // for another thing.
  const std::string& w = left.front();
  // ... as is a word that only qualifies the extrema of a result the
  // question names in all its other words ("local" of "is it a minimum, a
  // maximum or a saddle?"); where it asks for one extremum ("the minimum"),
  // which kind it is may change the answer.
  bool of_extremum = false;
  for (std::size_t k = 0; k + 1 < tokens.size(); ++k)
    of_extremum = of_extremum || (normalize_word(tokens[k].lower) == w && has_class(tokens[k + 1].lower, lx::MinMax));
  for (const std::string& x : content_words(o->meaning))
    of_extremum = of_extremum && (normalize_word(x) == w || said.contains(normalize_word(x)));
  const bool qualifier = (w.ends_with("ed") || of_extremum) && !has_class(w, lx::Most | lx::Least | lx::MinMax);
  if (c_.entry.kind != "formula" && qualifier) {
    r_.target.reset();
    return;
  }
  // Where the asked sentence also names the primary result by a word of
  // its own ("the mean count in line, and the wait too"),
  // the answer leads with that one and gives the others beside it.
  // Not where the result asked is a kind of extremum: which kind it is may
  // change the answer.
  const bool extremum = std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
    return t.kind == TokenKind::Word && has_class(t.lower, lx::MinMax | lx::Most | lx::Least);
  });
  if (!extremum && names_primary()) {
    r_.target.reset();
    return;
  }
  doubt("the result is the '" + left.front() + "' one, which the question does not say");
}

// Whether the asked sentence holds a word of the primary result's meaning.
bool WordingChecks::names_primary() const {
  const ProcOutput* primary = nullptr;
  for (const ProcOutput& o : c_.proc.outputs)
    if (o.symbol == c_.proc.primary) primary = &o;
  if (primary == nullptr) return false;
  // The whole asked sentence: "find the mean number ... and how long".
  auto [start, end] = question_span(c_.tokens);
  while (start > 0 && !is_sentence_mark(tok(start - 1))) --start;
  for (const std::string& x : content_words(primary->meaning)) {
    const std::string w = normalize_word(x);
    if (has_class(w, lx::Framing | lx::Mean) || is_stop_word(w)) continue;
    for (std::size_t k = start; k < end && k < n(); ++k)
      if (tok(k).kind == TokenKind::Word && normalize_word(tok(k).lower) == w) return true;
  }
  return false;
}

// The asked word names the result (the last word of its meaning's head, or
// a piece of its symbol); a result that only holds it in its qualifier ("the
// quantile of the service level" for "stock level") is not asked for.
bool WordingChecks::named_by_asked_word(const ProcOutput& o) const {
  const std::vector<std::string> forms = asked_word_forms(asked_phrase_words(c_.tokens));
  const auto w =
      std::find_if(forms.rbegin(), forms.rend(), [](const std::string& f) { return code_point_count(f) >= 2; });
  if (w == forms.rend()) return true;
  const std::vector<std::size_t> named = outputs_named_by(std::span<const ProcOutput>(&o, 1), *w);
  return !named.empty();
}

// A result that says yes or no.
bool WordingChecks::is_flag(const ProcOutput& o) const {
  const auto k = static_cast<std::size_t>(&o - c_.proc.outputs.data());
  if (k >= c_.entry.output_roles.size()) return false;
  const std::vector<ResultRole>& roles = c_.entry.output_roles[k];
  return std::find(roles.begin(), roles.end(), ResultRole::YesOrNo) != roles.end();
}

// A question without a question verb whose first words are a term of the
// capability's name: the words it opens with name the capability, they ask
// for no result.
bool WordingChecks::opens_with_name() const {
  const auto [start, end] = question_span(c_.tokens);
  if (start < n() && tok(start).kind == TokenKind::Word && is_question_verb(tok(start).lower)) return false;
  return !c_.states.empty() && c_.states[0].name_part;
}

// A "/" glued between a number or a word and a word: a rate or a unit
// ("$40/order", "units/yr"), not a division (which "Q / 2" and "x/y" are).
bool WordingChecks::is_rate_mark(std::size_t k) const {
  if (tok(k).text != "/" || tok(k).spaced || k == 0 || k + 1 >= n() || tok(k + 1).spaced) return false;
  const Token &before = tok(k - 1), &after = tok(k + 1);
  if (after.kind != TokenKind::Word) return false;
  return before.kind == TokenKind::Number || (before.kind == TokenKind::Word && code_point_count(before.text) > 1);
}

// An operator that joins quantities ("L + Lq", "W/2", "Q / 2"): beside a
// number or a symbol of a result; between words of names ("Max flow / min
// cut") or terms of a formula ("xᵀQx + cᵀx") it asks for no sum or ratio.
bool WordingChecks::joins_quantities(std::size_t k) const {
  // A mark the capability's inputs write themselves ("rows of 0/1")
  // joins nothing.
  if (k > 0 && k + 1 < n()) {
    const std::string written = tok(k - 1).text + tok(k).text + tok(k + 1).text;
    if (std::any_of(c_.proc.inputs.begin(), c_.proc.inputs.end(),
                    [&](const ProcInput& in) { return in.meaning.find(written) != std::string::npos; }))
      return false;
  }
  // A bar set apart by blanks ("45 | K = 70") sets values apart.
  if (tok(k).text == "|" && tok(k).spaced && k + 1 < n() && tok(k + 1).spaced) return false;
  // A rate's unit ("l/s", "calls/h") joins nothing either.
  if (k + 1 < n() && !tok(k).spaced && !tok(k + 1).spaced && tok(k + 1).kind == TokenKind::Word &&
      has_class(tok(k + 1).lower, lx::TimeUnit | lx::TimeAbbrev))
    return false;
  const auto quantity = [&](std::size_t p) {
    if (p >= n()) return false;
    const Token& t = tok(p);
    if (t.kind == TokenKind::Number) return true;
    if (t.kind != TokenKind::Word) return false;
    for (const IndexEntry& e : c_.index.entries)
      if (e.output_symbols.contains(t.lower)) return true;
    return false;
  };
  // The linear term of a quadratic form ("xᵀ Q x + cᵀ x") is a formula's.
  if (k + 1 < n() && tok(k + 1).kind == TokenKind::Word &&
      (tok(k + 1).lower.starts_with("c'") || tok(k + 1).lower.starts_with("c\u1d40") ||
       tok(k + 1).lower.starts_with("c^t")))
    return false;
  // Between words written out, no symbols, "+" lists results: "sequence +
  // total time", "value + optimal strategies".
  const auto written_out = [&](std::size_t p) {
    const Token& t = tok(p);
    return t.kind == TokenKind::Word && t.text.size() >= 4 &&
           std::all_of(t.lower.begin(), t.lower.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
  };
  if (k > 0 && k + 1 < n() && tok(k).text == "+" && written_out(k - 1) && written_out(k + 1)) return false;
  // A number over a plain word is a rate ("€0,90 / tin / month").
  const bool per_word = tok(k).text == "/" && k + 1 < n() && tok(k + 1).kind == TokenKind::Word;
  return quantity(k + 1) || (k > 0 && quantity(k - 1) && !per_word);
}

// A "*" glued after a symbol marks its optimum ("Q*").
bool WordingChecks::is_optimum_mark(std::size_t k) const {
  return tok(k).text == "*" && !tok(k).spaced && k > 0 && tok(k - 1).kind == TokenKind::Word;
}

// "||" in a machine-scheduling notation ("1 || Lmax", "P||Cmax").
bool WordingChecks::is_notation_bar(std::size_t k) const {
  if (tok(k).text != "|") return false;
  return (k > 0 && tok(k - 1).text == "|" && !tok(k).spaced) ||
         (k + 1 < n() && tok(k + 1).text == "|" && !tok(k + 1).spaced);
}

// A term of another capability's name the question writes ("M/M/c" read
// by the M/M/1 queue), which this capability's name and keywords lack.
std::optional<std::string> WordingChecks::other_capability_term() const {
  const std::vector<NameTerm>& own = c_.entry.name_terms;
  for (const IndexEntry& other : c_.index.entries) {
    if (other.key == c_.proc.key) continue;
    for (const NameTerm& term : other.name_terms) {
      if (std::any_of(own.begin(), own.end(), [&](const NameTerm& t) { return same_lower(t.tokens, term.tokens); }))
        continue;
      // "rows of 0/1" for a capability whose input is written with 0/1.
      if (std::any_of(c_.proc.inputs.begin(), c_.proc.inputs.end(),
                      [&](const ProcInput& in) { return in.meaning.find(term.text) != std::string::npos; }))
        continue;
      // A word that named the values read is the story's ("five assignments").
      if (c_.value_words.contains(normalize_word(term.text))) continue;
      if (says_as_one_word(term)) return term.text;
      // Not a number before a numbered variable ("2 x2" of a formula's
      // terms is no "2 x 2").
      // Glued ("2x2"), it is a term where a sign stands beside it ("+ 2x2
      // + 4x3").
      const auto sign = [&](std::size_t k) {
        return k < n() && tok(k).kind == TokenKind::Symbol &&
               (tok(k).text == "+" || tok(k).text == "-" || tok(k).text == "=" || tok(k).text == "<=" ||
                tok(k).text == ">=" || tok(k).text == "\u2264" || tok(k).text == "\u2265");
      };
      const auto numbered_variable = [&](std::size_t k) {
        const std::string& w = tok(k).lower;
        const bool in_terms = tok(k).spaced || (k >= 2 && sign(k - 2)) || sign(k + 1);
        return k > 0 && in_terms && tok(k - 1).kind == TokenKind::Number && tok(k).kind == TokenKind::Word &&
               w.size() > 1 && std::isalpha(static_cast<unsigned char>(w[0])) &&
               std::all_of(w.begin() + 1, w.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
      };
      for (std::size_t k = 0; k < n(); ++k)
        if (const auto end = term_written_at(c_.tokens, k, term)) {
          bool variable = false;
          for (std::size_t j = k + 1; j < *end && j < n(); ++j) variable = variable || numbered_variable(j);
          if (!variable) return term.text;
        }
    }
  }
  return std::nullopt;
}

// A word anywhere in the question whose opposite is a word of this
// capability's name ("an open tank" read by the closed cylinder).
std::optional<std::string> WordingChecks::opposite_of_name() const {
  const WordSet& name = c_.entry.name_pieces;
  for (const std::string& w : question_words(c_.tokens)) {
    const LexEntry* e = lexicon_word(w);
    if (e == nullptr || !(e->classes & lx::Opposite)) continue;
    if (name.contains(std::string(e->names)) && !name.contains(w)) return w;
  }
  return std::nullopt;
}

// The word at k ends a bound of two words before what follows ("at least").
bool WordingChecks::bounds_what_follows(std::size_t k) const {
  std::size_t len = 0;
  const LexEntry* e = k > 0 ? lexicon_phrase_at(c_.tokens, k - 1, len) : nullptr;
  return e != nullptr && len == 2 && (e->classes & lx::Bound);
}

// A word that asks nothing of its own: a bound ("at most once"), a time
// unit of a value, a number word inside a hyphenated word ("two-machine"),
// a direction the capability speaks of in any form.
bool WordingChecks::passes_asked_word(std::size_t k, const std::string& piece, const std::string& w,
                                      std::size_t e) const {
  if (is_stop_word(w) || code_point_count(w) < 2 || has_class(w, lx::Framing)) return true;
  if (has_class(piece, lx::Count | lx::Multiplier | lx::Fraction | lx::Size)) return true;  // "four and a half"
  if (bounds_what_follows(k) && has_class(w, lx::Least | lx::Most)) return true;
  if (has_class(w, lx::RateMark)) return true;  // "every building", "each job"
  if (has_class(piece, lx::TimeUnit | lx::TimeAdjective)) return true;
  if (number_word_value(w) && tok(k).lower.find('-') != std::string::npos) return true;
  if (const lx::Classes d = direction(w))
    for (const LexEntry* same : lexicon_entries(d))
      if (mentions_word(c_.index.entries, e, same->text)) return true;
  for (const std::string& name : label_names(piece))  // "percentage" for a probability, "agents" for servers
    if (mentions_word(c_.index.entries, e, name)) return true;
  return false;
}

// A word written before a noun of this capability ("total revenue", "total
// inventory cost") says which of its quantities is meant; it points
// elsewhere only where another capability that reads these values names it.
bool WordingChecks::qualifies_own_noun(std::size_t k, const std::string& w, std::size_t e) const {
  // "the total of setup and holding costs" names a result that is the
  // sum of those costs.
  if (has_class(w, lx::Arithmetic) && sums_a_result(k, w)) return true;
  std::size_t j = k + 1;
  // "total yearly cost": a time adjective between says when, not what.
  while (j < n() && tok(j).kind == TokenKind::Word && !is_stop_word(normalize_word(tok(j).lower)) &&
         (mentioned(e, normalize_word(tok(j).lower)) || has_class(tok(j).lower, lx::TimeAdjective)))
    ++j;
  while (j > k + 1 && has_class(tok(j - 1).lower, lx::TimeAdjective) && !mentioned(e, normalize_word(tok(j - 1).lower)))
    --j;
  if (j == k + 1) return false;
  // "the total of the two costs" adds; "total revenue?" names the revenue.
  if (has_class(w, lx::Arithmetic) && j < n() && tok(j).kind == TokenKind::Word &&
      (tok(j).lower == "of" || tok(j).lower == "with" || has_class(tok(j).lower, lx::And | lx::Adds | lx::ClauseJoin)))
    return false;
  // The phrase holds a result's symbol ("total inventory cost": total_cost).
  std::vector<std::string> phrase{w};
  for (std::size_t i = k + 1; i < j; ++i) phrase.push_back(normalize_word(tok(i).lower));
  const auto in_phrase = [&](const std::string& p) {
    return std::find(phrase.begin(), phrase.end(), p) != phrase.end();
  };
  for (const ProcOutput& o : c_.proc.outputs) {
    if (o.symbol.find('_') == std::string::npos) continue;
    const auto pieces = symbol_pieces(o.symbol);
    if (std::find(pieces.begin(), pieces.end(), w) != pieces.end() &&
        std::all_of(pieces.begin(), pieces.end(), in_phrase))
      return true;
  }
  // A word that names another capability reading these values ("bipartite
  // graph" of a general matching) is that capability's, wherever it stands.
  return std::none_of(c_.index.entries.begin(), c_.index.entries.end(), [&](const IndexEntry& other) {
    return other.key != c_.proc.key && other.identity.contains(w) && reads_a_value_read(other.key);
  });
}

// A word "not", "rather than" or "instead of" turns away from, a word or two
// before it in its clause: what the question is not about. An abbreviation
// any negation turns away ("no EOQ"); a noun after "no" says a thing is
// absent ("no capacity limit"), which may be what the question is.
bool WordingChecks::turned_away(std::size_t k) const {
  const bool capitals = is_capitals_word(tok(k));
  for (std::size_t j = k; j-- > 0 && j + 3 >= k;) {
    const Token& t = tok(j);
    if (t.kind != TokenKind::Word) break;
    if (t.lower == "not" || (capitals && has_class(t.lower, lx::Negation))) return true;
    if (j > 0 && ((tok(j - 1).lower == "rather" && t.lower == "than") || (tok(j - 1).lower == "instead" && t.lower == "of")))
      return true;
  }
  // ... or one a denied verb of use follows ("a plain Dijkstra doesn't work
  // here").
  static constexpr std::string_view kDenied[] = {"wont", "doesnt", "dont", "cant", "cannot", "isnt", "not"};
  static constexpr std::string_view kUse[] = {"do", "work", "works", "apply", "applies", "fit", "fits", "suit", "help"};
  const auto in = [](std::string_view w, const auto& set) {
    return std::find(std::begin(set), std::end(set), w) != std::end(set);
  };
  for (std::size_t j = k + 1; j + 1 < n() && j <= k + 2; ++j) {
    if (tok(j).kind != TokenKind::Word) return false;
    std::string w = tok(j).lower;
    std::erase(w, '\'');
    if (in(w, kDenied)) return in(tok(j + 1).lower, kUse);
  }
  return false;
}

// "total of A and B <noun>" where a result's symbol is the total and the
// noun ("total_cost") and its meaning adds A and B ("ordering + holding
// cost").
bool WordingChecks::sums_a_result(std::size_t k, const std::string& w) const {
  if (k + 1 >= n()) return false;
  // "the total of set-up and storage costs", "its total set-up and
  // storage cost".
  const std::size_t from = tok(k + 1).lower == "of" ? k + 2 : k + 1;
  std::vector<std::string> words;
  for (std::size_t j = from; j < n() && j < from + 8 && tok(j).kind == TokenKind::Word; ++j)
    words.push_back(normalize_word(tok(j).lower));
  const auto has = [&](const std::string& x) { return std::find(words.begin(), words.end(), x) != words.end(); };
  for (const ProcOutput& o : c_.proc.outputs) {
    const auto pieces = symbol_pieces(o.symbol);
    if (pieces.size() < 2 || std::find(pieces.begin(), pieces.end(), w) == pieces.end()) continue;
    if (!std::all_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return p == w || has(p); })) continue;
    // Every word before the noun is one of the meaning's terms.
    const auto terms = content_words(o.meaning);
    std::size_t said = 0;
    for (const std::string& x : words) {
      if (is_stop_word(x) || has_class(x, lx::And)) continue;
      if (std::find(pieces.begin(), pieces.end(), x) != pieces.end()) break;
      if (std::find(terms.begin(), terms.end(), x) == terms.end()) return false;
      ++said;
    }
    if (said >= 2) return true;
  }
  return false;
}

// A word of the asked part written where it qualifies a noun of this
// capability.
bool WordingChecks::qualifies_asked_noun(const std::string& w) const {
  std::size_t e = 0;
  while (e < c_.index.entries.size() && c_.index.entries[e].key != c_.proc.key) ++e;
  if (e == c_.index.entries.size()) return false;
  for (std::size_t k = asked_.first; k < asked_.second && k < n(); ++k)
    if (tok(k).lower == w && qualifies_own_noun(k, w, e)) return true;
  return false;
}

// Another capability takes an input of a symbol read here.
bool WordingChecks::reads_a_value_read(const std::string& key) const {
  // One symbol for values of another type ("target", a node here and a
  // number there) is no value shared.
  const Procedure* p = find_procedure(c_.pack.procedures, key);
  const auto type_here = [&](const std::string& symbol) {
    const auto in = std::find_if(c_.proc.inputs.begin(), c_.proc.inputs.end(),
                                 [&](const ProcInput& own) { return own.symbol == symbol; });
    return in == c_.proc.inputs.end() ? std::string() : in->type;
  };
  // ... nor is one symbol for two quantities ("b": right-hand sides here,
  // the second machine's times there): their meanings share a word.
  const auto same_thing = [&](const ProcInput& in) {
    const auto own = std::find_if(c_.proc.inputs.begin(), c_.proc.inputs.end(),
                                  [&](const ProcInput& x) { return x.symbol == in.symbol; });
    if (own == c_.proc.inputs.end()) return false;
    if (in.type == "edges") return true;  // a graph is a graph, weighted or not
    // ... a word rare enough to tell quantities apart ("arrival", not "rate").
    const float rare = threshold(c_.index);
    const auto theirs = content_words(in.meaning);
    for (const std::string& w : content_words(own->meaning)) {
      const auto idf = c_.index.idf.find(w);
      if (!is_data_noun(w) && !has_class(w, lx::RateNoun | lx::DurationNoun) && idf != c_.index.idf.end() &&
          idf->second >= rare &&
          std::find(theirs.begin(), theirs.end(), w) != theirs.end())
        return true;
    }
    return false;
  };
  return p != nullptr && std::any_of(p->inputs.begin(), p->inputs.end(), [&](const ProcInput& in) {
           return std::any_of(r_.inputs.begin(), r_.inputs.end(), [&](const auto& read) {
             return read.first == in.symbol && type_here(in.symbol) == in.type && same_thing(in);
           });
         });
}

// A word that says what another capability is or gives (a word of its name
// or of its results: "variance", "reorder"): a question that says it may be
// that capability's, so the doubt guards a real alternative; with
// `shares_values`, only one that reads one of the values read here. A word
// of the story ("which sites", "a print shop") guards nothing.
bool WordingChecks::guarded(const std::string& w, bool shares_values) const {
  const lx::Classes d = direction(w);
  const auto names = [&](const IndexEntry& other) {
    if (other.identity.contains(w)) return true;
    if (d == 0) return false;
    for (const LexEntry* same : lexicon_entries(d))  // "maximize" and a capability of the "maximum"
      if (other.identity.contains(std::string(same->text))) return true;
    return false;
  };
  for (const IndexEntry& other : c_.index.entries) {
    if (other.key == c_.proc.key || !names(other)) continue;
    if (!shares_values || reads_a_value_read(other.key)) return true;
  }
  return false;
}

// The capability's own words: those of its word sets, its results'
// symbols, its inputs' words, and the words of its name a capitals word
// abbreviates ("CPM", "SAW").
bool WordingChecks::mentioned(std::size_t e, const std::string& w) const {
  if (mentions_word(c_.index.entries, e, w) || c_.entry.output_symbols.contains(w)) return true;
  if (ing_form_in(w, c_.entry.result_words)) return true;  // "waits" of a waiting time
  // "total" of a result "total_cost"; a sum word alone still asks to add.
  if (!has_class(w, lx::Arithmetic) && c_.entry.output_pieces.contains(w)) return true;
  for (const WordSet& words : c_.entry.input_words)
    if (words.contains(w)) return true;
  if (!abbreviated(c_.entry, w).empty()) return true;
  // A word the lexicon says names a word of the capability ("task": an
  // activity).
  const auto names = label_names(w);
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    return name != w && (mentions_word(c_.index.entries, e, name) ||
                         std::any_of(c_.entry.input_words.begin(), c_.entry.input_words.end(),
                                     [&](const WordSet& words) { return words.contains(name); }));
  });
}

// A word that asks about something this capability does not mention, or
// an operator that joins quantities; each only where it guards a
// capability that would read the same values.
void WordingChecks::asked_about() {
  std::size_t e = 0;
  while (e < c_.index.entries.size() && c_.index.entries[e].key != c_.proc.key) ++e;
  if (e == c_.index.entries.size()) return;
  const auto raise = [&](const std::string& w) {
    doubt("the question asks about '" + w + "', which this capability does not mention");
  };
  if (const auto other = other_capability_term()) return raise(*other);
  if (const auto opposite = opposite_of_name()) return raise(*opposite);
  for (std::size_t k = 0; k < n(); ++k) {
    const Token& t = tok(k);
    if (c_.states[k].input_symbol || c_.states[k].placed || !is_capitals_word(t) || !has_letter(t.text)) continue;
    const std::string w = normalize_word(t.lower);
    if (c_.value_words.contains(w)) continue;  // a name among the values ("P1-P2 5")
    if (turned_away(k)) continue;              // "the batch version, not plain EOQ"
    if (c_.index.idf.contains(w) && !mentioned(e, w) && !mentioned(e, t.lower) && guarded(w, false)) return raise(w);
  }
  const float threshold_idf = threshold(c_.index);
  auto [start, end] = question_span(c_.tokens);
  // Without a question verb no sentence is the asked one: every sentence
  // then says what the question is about, and a word guards only a
  // capability that reads some of the same values.
  bool asked = start < n() && tok(start).kind == TokenKind::Word && is_question_verb(tok(start).lower);
  // ... but a request ("Would you work out the mean ...") asks.
  if (!asked)
    for (std::size_t k = n(); k-- > 0 && !asked;)
      if (asks_at(c_.tokens, k)) {
        asked = true;
        start = k;
        end = k;
        while (end < n() && !is_sentence_mark(tok(end))) ++end;
      }
  if (!asked) end = n();
  for (std::size_t k = start; k < end; ++k) {
    const Token& t = tok(k);
    if (t.kind == TokenKind::Symbol) {
      if (c_.states[k].name_part || c_.states[k].used || is_rate_mark(k) || is_notation_bar(k) || is_optimum_mark(k))
        continue;
      if ((t.text == "/" || t.text == "+" || t.text == "*" || t.text == "|") && joins_quantities(k))
        return raise(t.text);
      continue;
    }
    if (t.kind != TokenKind::Word || c_.states[k].input_symbol || c_.states[k].placed || c_.states[k].used) continue;
    if (idiom_at_[k] || allowed_or_denied(k, k + 1)) continue;  // "not whole numbers" says parts are fine
    if (turned_away(k)) continue;  // "not a plain EOQ case", "not the eigenvector method"; not "no capacity limit"
    // A thing named by its number ("planner job 3312") asks about nothing.
    if (has_class(t.lower, lx::IdNoun) && k + 1 < n() && tok(k + 1).kind == TokenKind::Number &&
        !c_.states[k + 1].placed)
      continue;
    // A place in an order ("which ranks first") asks for a thing's rank,
    // a result of every ranking.
    if (classes_at(c_.tokens, k) & lx::Ordinal) continue;
    // ... and "single" counts one ("a single scanner"), as a number would.
    if (t.lower == "single") continue;
    // A word after a personal pronoun or a modal is its verb ("in which
    // order do we run them", "how much can reach the town"), no thing
    // asked about.
    if (k > 0 && (tok(k - 1).lower == "we" || tok(k - 1).lower == "i" || tok(k - 1).lower == "you" ||
                  tok(k - 1).lower == "they" || has_class(tok(k - 1).lower, lx::Modal)))
      continue;
    // ... as is one after "be" ("how should the strips be cut").
    if (k > 0 && tok(k - 1).lower == "be") continue;
    // What the question says there is none of ("7 lines, no waiting")
    // is what the capability lacks, nothing asked about.
    if (k > 0 && (tok(k - 1).lower == "no" || tok(k - 1).lower == "without")) continue;
    // ... with one word before the noun ("no interfering pair", "no two
    // rooms").
    if (k > 1 && (tok(k - 2).lower == "no" || tok(k - 2).lower == "without") && tok(k - 1).kind == TokenKind::Word &&
        (!is_stop_word(tok(k - 1).lower) || is_count_word(tok(k - 1).lower)))
      continue;
    // ... and one after "need to", "have to", "want to" ("how many desks do
    // we need to open").
    if (k > 1 && tok(k - 1).lower == "to") {
      const std::string& v = tok(k - 2).lower;
      if (v == "need" || v == "needs" || v == "have" || v == "has" || v == "want" || v == "wants" || v == "ought" ||
          v == "able")
        continue;
    }
    // ... as is one after "does that", "do these" ("how many orders does
    // that mean").
    if (k > 1 && (tok(k - 2).lower == "do" || tok(k - 2).lower == "does" || tok(k - 2).lower == "did") &&
        (tok(k - 1).lower == "that" || tok(k - 1).lower == "this" || tok(k - 1).lower == "it" ||
         tok(k - 1).lower == "these" || tok(k - 1).lower == "those"))
      continue;
    // "waiting plus being served", "queueing plus the repair": the time in
    // the system, where the capability gives it.
    if (t.lower == "plus" && k > 0 && k + 1 < n() && c_.entry.result_words.contains("system")) {
      const std::string before = normalize_word(tok(k - 1).lower);
      if (before == "wait" || before == "waiting" || before == "queue" || before == "queueing" || before == "queuing")
        continue;
    }
    // "opening plus delivery cost": two kinds of one noun of this
    // capability's own summed, as its total does.
    if (t.lower == "plus" && k > 0 && k + 2 < n() && tok(k - 1).kind == TokenKind::Word &&
        tok(k + 1).kind == TokenKind::Word && tok(k + 2).kind == TokenKind::Word &&
        !is_stop_word(tok(k - 1).lower) && !is_stop_word(tok(k + 1).lower) &&
        mentioned(e, normalize_word(tok(k + 2).lower)) && has_class(normalize_word(tok(k + 2).lower), lx::MoneyName))
      continue;
    // A collective before a noun ("the cheapest set of links") asks about
    // the things it gathers.
    if ((t.lower == "set" || t.lower == "group" || t.lower == "collection" || t.lower == "selection" ||
         t.lower == "combination") &&
        k + 2 < n() && tok(k + 1).lower == "of" && tok(k + 2).kind == TokenKind::Word &&
        !is_stop_word(normalize_word(tok(k + 2).lower)))
      continue;
    for (const std::string& piece : word_pieces(t.lower)) {
      const std::string w = normalize_word(piece);
      // A word that named a value read asks about nothing ("a stone's height
      // ... is s(t) = ...").
      if (passes_asked_word(k, piece, w, e) || is_output_symbol(piece) || c_.value_words.contains(w)) continue;
      if (names_values_read(w)) continue;
      // "times" after no number is the plural of time ("exponential times"),
      // no product.
      if (t.lower == "times" && !(k > 0 && (tok(k - 1).kind == TokenKind::Number || number_words_at(c_.tokens, k - 1))))
        continue;
      // "the least total energy": the total of a quantity of this
      // capability's own is what it sums.
      if (t.lower == "total" && k + 1 < n() && tok(k + 1).kind == TokenKind::Word &&
          mentioned(e, normalize_word(tok(k + 1).lower)))
        continue;
      const auto idf = c_.index.idf.find(w);
      const bool tested = is_capitals_word(t) || has_class(w, lx::Arithmetic) ||
                          (idf != c_.index.idf.end() && idf->second >= threshold_idf);
      // A word of another capability guards it only where that one reads
      // a value read here ("which point", "how many trees", "the best
      // pairing" name no rival of values it cannot read); a quantity asked
      // beside one of this capability's ("the mean and variance of") guards
      // any.
      std::size_t before = k;
      if (before > 0 && (tok(before - 1).lower == "the" || has_class(tok(before - 1).lower, lx::Article))) --before;
      const bool beside_own = before >= 2 && has_class(tok(before - 1).lower, lx::And) &&
                              mentioned(e, normalize_word(tok(before - 2).lower));
      if (tested && !mentioned(e, w) && (has_class(w, lx::Arithmetic) || guarded(w, !asked || !beside_own)) &&
          !qualifies_own_noun(k, w, e))
        return raise(w);
    }
  }
}

// The count of variables a capability's name gives ("Two-variable ...").
std::optional<double> variables_by_name(const std::string& capability_name) {
  const std::string name = to_lower_full(capability_name);
  const auto dash = name.find("-variable");
  if (dash == std::string::npos) return std::nullopt;
  std::size_t from = dash;
  while (from > 0 && std::isalnum(static_cast<unsigned char>(name[from - 1]))) --from;
  return number_word_value(name.substr(from, dash - from));
}

// A sibling would read the values read here: every input it requires has
// the symbol of one read here. One that needs other inputs gives no other
// answer to the same values, so the words need not tell it apart.
bool WordingChecks::reads_the_same_values(const Procedure& sibling) const {
  // The same symbol for the coefficient of another term ("b" of x here, of
  // xy there) reads another value.
  const auto own_term = [&](const std::string& symbol) -> std::optional<Monomial> {
    for (std::size_t i = 0; i < c_.proc.inputs.size() && i < c_.entry.declared.size(); ++i)
      if (c_.proc.inputs[i].symbol == symbol) return coefficient_term(c_.entry.declared[i]);
    return std::nullopt;
  };
  const IndexEntry& other = entry_of(c_.index, sibling.key);
  static const InputRoles kUndeclared;
  const auto declared = [&](const ProcInput& in) -> const InputRoles& {
    const auto k = static_cast<std::size_t>(&in - sibling.inputs.data());
    return k < other.declared.size() ? other.declared[k] : kUndeclared;
  };
  const bool same = std::all_of(sibling.inputs.begin(), sibling.inputs.end(), [&](const ProcInput& in) {
    if (coefficient_term(declared(in)) != own_term(in.symbol)) return false;
    return !in.required ||
           std::any_of(r_.inputs.begin(), r_.inputs.end(), [&](const auto& read) { return read.first == in.symbol; });
  });
  if (!same || !fits_shape_terms(other)) return false;
  // A name that counts the variables ("Two-variable ...") reads no
  // objective of another length.
  if (const auto count = variables_by_name(sibling.name))
    for (const ProcInput& in : sibling.inputs)
      if (declared(in).plays(Role::Objective))
        for (const auto& [symbol, value] : r_.inputs)
          if (symbol == in.symbol && std::holds_alternative<JsonValue>(value) && std::get<JsonValue>(value).is_array() &&
              static_cast<double>(std::get<JsonValue>(value).as_array().size()) != *count)
            return false;
  // Weighted edges are no allowed pairs, and pairs no weighted edges.
  for (const ProcInput& in : sibling.inputs) {
    if (in.type != "edges") continue;
    for (const auto& [symbol, value] : r_.inputs)
      if (symbol == in.symbol && std::holds_alternative<std::string>(value) &&
          weighted_edge_text(std::get<std::string>(value)) != takes_weights(declared(in)))
        return false;
  }
  return true;
}

// A capability whose name gives its matrix a shape ("2 x 2 game") reads no
// matrix of another shape.
bool WordingChecks::fits_shape_terms(const IndexEntry& e) const {
  const auto shape = shape_by_name(e);
  if (!shape) return true;
  for (const auto& [symbol, value] : r_.inputs) {
    if (!std::holds_alternative<JsonValue>(value)) continue;
    const JsonValue& v = std::get<JsonValue>(value);
    if (!v.is_array() || v.as_array().empty() || !v.as_array().front().is_array()) continue;
    if (static_cast<double>(v.as_array().size()) != shape->first ||
        static_cast<double>(v.as_array().front().as_array().size()) != shape->second)
      return false;
  }
  return true;
}

// A matrix of another shape than the one the capability's name gives it
// ("2 x 2 game") is none of its inputs: its values stay unplaced; so is an
// objective, or a row of constraints, of more or fewer variables than its
// name counts.
void WordingChecks::shaped_by_name() {
  if (const auto count = variables_by_name(c_.proc.name)) {
    const auto width = [&](const JsonValue& v, Role role) -> std::optional<double> {
      if (!v.is_array() || v.as_array().empty()) return std::nullopt;
      if (role == Role::Objective) return static_cast<double>(v.as_array().size());
      const JsonValue& row = v.as_array().front();
      return row.is_array() ? std::optional<double>(static_cast<double>(row.as_array().size())) : std::nullopt;
    };
    std::erase_if(r_.inputs, [&](const auto& in) {
      if (!std::holds_alternative<JsonValue>(in.second)) return false;
      for (std::size_t i = 0; i < c_.proc.inputs.size() && i < c_.entry.declared.size(); ++i) {
        if (c_.proc.inputs[i].symbol != in.first) continue;
        for (const Role role : {Role::Objective, Role::ConstraintMatrix}) {
          if (!c_.entry.declared[i].plays(role)) continue;
          const auto w = width(std::get<JsonValue>(in.second), role);
          if (!w || *w == *count) continue;
          r_.unread += 1;
          r_.needs.push_back(in.first);
          return true;
        }
      }
      return false;
    });
  }
  if (fits_shape_terms(c_.entry)) return;
  std::erase_if(r_.inputs, [&](const auto& in) {
    if (!std::holds_alternative<JsonValue>(in.second)) return false;
    const JsonValue& v = std::get<JsonValue>(in.second);
    if (!v.is_array() || v.as_array().empty() || !v.as_array().front().is_array()) return false;
    for (const JsonValue& row : v.as_array()) r_.unread += row.is_array() ? row.as_array().size() : 1;
    r_.needs.push_back(in.first);
    return true;
  });
}

// The runs of words of a name or keyword that a capitals word abbreviates
// ("SAW" for "simple additive weighting", "CPM" for "critical path
// method"): each run's words.
std::vector<std::vector<std::string>> WordingChecks::abbreviated(const IndexEntry& e, std::string_view acronym) const {
  std::vector<std::vector<std::string>> runs;
  if (acronym.size() < 2) return runs;
  std::vector<std::string> texts = {e.name};
  if (const Procedure* p = find_procedure(c_.pack.procedures, e.key))
    texts.insert(texts.end(), p->keywords.begin(), p->keywords.end());
  for (const std::string& text : texts) {
    const std::vector<std::string> words = question_words(tokenize_text(text));
    for (std::size_t i = 0; i + acronym.size() <= words.size(); ++i) {
      bool match = true;
      for (std::size_t j = 0; j < acronym.size() && match; ++j) match = words[i + j].front() == acronym[j];
      if (match)
        runs.emplace_back(words.begin() + static_cast<std::ptrdiff_t>(i),
                          words.begin() + static_cast<std::ptrdiff_t>(i + acronym.size()));
    }
  }
  return runs;
}

// A capitals word of the question abbreviates a run of the name holding w.
bool WordingChecks::said_by_acronym(const IndexEntry& e, const std::string& w) const {
  for (std::size_t k = 0; k < n(); ++k) {
    if (!is_capitals_word(tok(k))) continue;
    for (const auto& run : abbreviated(e, tok(k).lower))
      for (const std::string& word : run)
        if (normalize_word(word) == w) return true;
  }
  return false;
}

// The question says the word, or, for a direction ("maximum"), a word of
// the same direction ("max", "maximise"), or abbreviates it ("SAW").
bool WordingChecks::says(const std::string& w) const {
  if (c_.question_words.contains(w) || said_by_acronym(c_.entry, w)) return true;
  if (w.find('/') != std::string::npos) return false;  // a term is said by says_in_words
  for (const std::string& q : c_.question_words)
    for (const std::string& name : label_names(q))
      if (name == w) return true;  // "as few as possible" says the number
  if (said_by_phrase(w)) return true;  // "as many of each" says unbounded
  // A phrase says the words it names ("the worst delay": the maximum lateness).
  for (const LexEntry* e : phrases()) {
    const auto names = label_names_of(*e);
    if (std::find(names.begin(), names.end(), w) != names.end()) return true;
  }
  const lx::Classes d = direction(w);
  if (d == 0) return false;
  for (const LexEntry* same : lexicon_entries(d))
    if (c_.question_words.contains(std::string(same->text))) return true;
  // ... or a phrase of the direction ("as short as possible").
  return std::any_of(phrases().begin(), phrases().end(), [&](const LexEntry* e) { return (e->classes & d) != 0; });
}

// The lexicon's phrases of more than one word the question writes, found
// once.
const std::vector<const LexEntry*>& WordingChecks::phrases() const {
  if (!phrases_) {
    phrases_.emplace();
    for (std::size_t k = 0; k < n(); ++k) {
      std::size_t length = 0;
      if (const LexEntry* e = lexicon_phrase_at(c_.tokens, k, length); e != nullptr && length > 1) phrases_->push_back(e);
    }
  }
  return *phrases_;
}

// A term of a name said in words: "0/1" is each item taken once ("can be
// taken once", "at most once"), which "more than once" is not.
bool WordingChecks::says_in_words(const NameTerm& term) const {
  return says_term_word(term.text) || said_by_phrase(term.text) || says_as_one_word(term);
}

// A word of the question that says a term of a name ("once": 0/1).
bool WordingChecks::says_term_word(std::string_view text) const {
  for (std::size_t k = 0; k < n(); ++k)
    if (tok(k).kind == TokenKind::Word && (classes_at(c_.tokens, k) & lx::TermWord) &&
        lexicon_word(tok(k).lower)->names == text)
      return true;
  return false;
}

// A term or word of a name said by a phrase of the lexicon ("one of each":
// 0/1).
bool WordingChecks::said_by_phrase(std::string_view name) const {
  if (said_apart(name)) return true;
  return std::any_of(phrases().begin(), phrases().end(),
                     [&](const LexEntry* e) { return (e->classes & lx::TermWord) && e->names == name; });
}

// A choice of how often a thing may be taken, said in words set apart:
// "as many vans as we wish", "any number of", "plenty of" say unbounded;
// "at most one", "one basket each", "only one box of each", "either comes or
// stays" say 0/1.
bool WordingChecks::said_apart(std::string_view name) const {
  if (name != "unbounded" && name != "0/1") return false;
  const auto is = [&](std::size_t k, std::string_view w) { return k < n() && tok(k).lower == w; };
  // Whoever wants it, in any person ("as she likes", "as they need").
  const auto is_person = [&](std::size_t k) {
    static constexpr std::string_view kPersons[] = {"we", "i", "you", "they", "she", "he", "it"};
    return k < n() && std::find(std::begin(kPersons), std::end(kPersons), tok(k).lower) != std::end(kPersons);
  };
  const auto wanting = [&](std::size_t k) {
    static constexpr std::string_view kWants[] = {"want", "like", "wish", "need", "please", "choose"};
    return k < n() && tok(k).kind == TokenKind::Word &&
           std::find(std::begin(kWants), std::end(kWants), normalize_word(tok(k).lower)) != std::end(kWants);
  };
  const auto clause_end = [&](std::size_t k) { return is_sentence_mark(tok(k)) || is_mark(tok(k), ","); };
  const auto unbounded_said = [&] { return says_term_word("unbounded") || said_by_phrase("unbounded"); };
  bool how_many = false;
  for (std::size_t k = 0; k + 1 < n(); ++k) how_many = how_many || (is(k, "how") && is(k + 1, "many"));
  for (std::size_t k = 0; k < n(); ++k) {
    if (name == "unbounded") {
      if ((is(k, "any") && is(k + 1, "number") && is(k + 2, "of")) || (is(k, "plenty") && is(k + 1, "of"))) return true;
      if (!is(k, "as") || !(is(k + 1, "many") || is(k + 1, "much"))) continue;
      for (std::size_t j = k + 2; j < n() && j <= k + 8 && !clause_end(j); ++j)
        if (is(j, "as") && (wanting(j + 1) || (is_person(j + 1) && wanting(j + 2))))
          return true;
    } else if (name == "0/1") {
      if (is(k, "at") && is(k + 1, "most") && is(k + 2, "one")) return true;
      // "only one time", "one time only": once.
      if (is(k, "one") && is(k + 1, "time") &&
          ((k > 0 && (is(k - 1, "only") || is(k - 1, "just"))) || is(k + 2, "only")))
        return true;
      if (is(k, "one") && k + 2 < n() && tok(k + 1).kind == TokenKind::Word && is(k + 2, "each")) return true;  // "one basket each"
      // "each lamp only one piece", "each item just one".
      if (is(k, "each"))
        for (std::size_t j = k + 1; j + 1 < n() && j <= k + 3 && !clause_end(j); ++j)
          if ((is(j, "only") || is(j, "just")) && is(j + 1, "one")) return true;
      if (is(k, "only") && is(k + 1, "one"))
        for (std::size_t j = k + 2; j < n() && j <= k + 5 && !clause_end(j); ++j)
          if (is(j, "of") && is(j + 1, "each")) return true;
      // "we have only one of each", "of each chair I have just one".
      if (k > 0 && (is(k - 1, "have") || is(k - 1, "has")) && (is(k, "only") || is(k, "just")) && is(k + 1, "one") &&
          (k + 2 >= n() || clause_end(k + 2) || is(k + 2, "of")))
        return true;
      if (is(k, "either"))
        for (std::size_t j = k + 2; j < n() && j <= k + 6 && !clause_end(j); ++j)
          if (is(j, "or") && (is(j + 1, "not") || is(j + 1, "stays") || is(j + 1, "stay"))) return true;
      // A thing that "cannot be split" is taken whole, once; so is one the
      // question picks ("which crates to load") without asking how many.
      if (is(k, "indivisible")) return true;
      if (is(k, "be") && (is(k + 1, "split") || is(k + 1, "divided") || is(k + 1, "cut") || is(k + 1, "broken")) &&
          ((k > 0 && has_class(tok(k - 1).lower, lx::Negation)) || (k > 1 && has_class(tok(k - 2).lower, lx::Negation))))
        return true;
      if (is(k, "which") && k + 1 < n() && tok(k + 1).kind == TokenKind::Word && !is_stop_word(tok(k + 1).lower) &&
          normalize_word(tok(k + 1).lower) != tok(k + 1).lower && !how_many && !unbounded_said())
        return true;
    }
  }
  return false;
}

// A term said by a hyphenated word whole ("two-by-two": 2 x 2).
bool WordingChecks::says_as_one_word(const NameTerm& term) const {
  return std::any_of(c_.tokens.begin(), c_.tokens.end(), [&](const Token& t) {
    const LexEntry* e =
        t.kind == TokenKind::Word && t.lower.find('-') != std::string::npos ? lexicon_word(t.lower) : nullptr;
    return e != nullptr && e->names == term.text;
  });
}

// The question writes the capability's name, its words in their order
// ("Weighted sum model: ..."): it says which capability it means.
bool WordingChecks::writes_own_name() const {
  const std::string& name = c_.proc.name;
  std::vector<Token> words = tokenize_text(name.substr(0, name.find('(')));
  // "weighted sum" alone names the weighted sum model: its framing word may go.
  if (words.size() > 2 && has_class(words.back().lower, lx::Framing)) words.pop_back();
  if (words.size() < 2) return false;
  for (std::size_t k = 0; k + words.size() <= n(); ++k) {
    std::size_t j = 0;
    while (j < words.size() && tok(k + j).lower == words[j].lower) ++j;
    if (j == words.size()) return true;
  }
  return false;
}

// A keyword of this capability alone, its hyphens written or not
// ("mixed-strategy" for "mixed strategy").
bool WordingChecks::writes_own_keyword() const {
  const auto hyphen = [](const std::string& w) { return w == "-"; };
  std::vector<std::string> words;
  for (std::size_t k = 0; k < n(); ++k)
    if (!hyphen(tok(k).lower)) words.push_back(tok(k).lower);
  for (std::vector<std::string> keyword : c_.entry.own_keywords) {
    std::erase_if(keyword, hyphen);
    if (!keyword.empty() && std::search(words.begin(), words.end(), keyword.begin(), keyword.end()) != words.end())
      return true;
  }
  return false;
}

// The doubt a sibling raises: its name lacks a word (or a term) of this
// capability's name that the question does not say either; none where the
// question writes this capability's name (`own_name`) and the sibling's differs.
std::optional<std::string> WordingChecks::telling_doubt(const std::string& key, const WordSet& own,
                                                         bool own_name) const {
  const Procedure* sibling = find_procedure(c_.pack.procedures, key);
  if (sibling == nullptr || !reads_the_same_values(*sibling)) return std::nullopt;
  const auto core = [](const std::string& name) { return to_lower_full(name.substr(0, name.find('('))); };
  if (own_name && core(sibling->name) != core(c_.proc.name)) return std::nullopt;
  const WordSet theirs = naming_word_set(sibling->name);
  // Words of the inputs both read ("due" of due dates) are said because the
  // data is; they tell nothing.
  const IndexEntry& sibling_entry = entry_of(c_.index, key);
  const auto in_inputs = [&](const IndexEntry& e, const std::string& w) {
    return std::any_of(e.input_words.begin(), e.input_words.end(),
                       [&](const WordSet& words) { return words.contains(w); });
  };
  const auto input_word = [&](const std::string& w) { return in_inputs(c_.entry, w) && in_inputs(sibling_entry, w); };
  // A count ("two feeds") tells nothing of a "two-variable" name.
  std::vector<std::string> telling;
  for (const std::string& w : own)
    if (!theirs.contains(w) && !input_word(w) && !is_count_word(w)) telling.push_back(w);
  // A term with a number ("0/1") tells a capability from a sibling whose
  // name has no such term, as a word does.
  bool term_written = false;
  const std::vector<NameTerm>& their_terms = entry_of(c_.index, key).name_terms;
  for (const NameTerm& term : c_.entry.name_terms) {
    if (std::any_of(their_terms.begin(), their_terms.end(),
                    [&](const NameTerm& other) { return same_lower(other.tokens, term.tokens); }))
      continue;
    if (std::find(telling.begin(), telling.end(), term.text) == telling.end()) telling.push_back(term.text);
    term_written = term_written || writes_term(c_.tokens, term) || says_in_words(term);
  }
  if (telling.empty()) return std::nullopt;
  // Words that match things one to one tell the capability that matches
  // them from a sibling that does not.
  if (matches_one_to_one(c_.entry) && !matches_one_to_one(sibling_entry) && says_one_to_one(c_.tokens))
    return std::nullopt;
  std::sort(telling.begin(), telling.end());
  if (term_written) return std::nullopt;
  const auto said = static_cast<std::size_t>(
      std::count_if(telling.begin(), telling.end(), [&](const std::string& w) { return says(w); }));
  if (said == 0)
    return "the question does not say '" + telling.front() + "', which tells this capability from " + sibling->name;
  // More of the sibling's own words said than of this one's ("by the
  // principal eigenvector method" of weights by a mean): the sibling is
  // meant. A word the other speaks of too, or one that frames any
  // ("method"), tells neither.
  // ... nor one denied wherever it is written ("there is no pure one").
  const auto denied = [&](const std::string& w) {
    bool written = false;
    for (std::size_t k = 0; k < n(); ++k) {
      if (tok(k).kind != TokenKind::Word) continue;
      const auto pieces = word_pieces(tok(k).lower);  // "pure-strategy"
      if (std::none_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return normalize_word(p) == w; }))
        continue;
      written = true;
      const bool negated = (k >= 1 && has_class(tok(k - 1).lower, lx::Negation)) ||
                           (k >= 2 && has_class(tok(k - 2).lower, lx::Negation));
      if (!negated) return false;
    }
    return written;
  };
  const auto tells = [&](const std::string& w, const IndexEntry& other) {
    return !has_class(w, lx::Framing) && !mentions_word(other, w) && says(w) && !denied(w);
  };
  const auto own_said = static_cast<std::size_t>(
      std::count_if(telling.begin(), telling.end(), [&](const std::string& w) { return tells(w, sibling_entry); }));
  std::vector<std::string> theirs_said;
  for (const std::string& w : theirs)
    if (!own.contains(w) && !input_word(w) && !is_count_word(w) && tells(w, c_.entry)) theirs_said.push_back(w);
  if (theirs_said.size() <= own_said) return std::nullopt;
  std::sort(theirs_said.begin(), theirs_said.end());
  return "the question says '" + theirs_said.front() + "', which tells " + sibling->name + " from this capability";
}

// A sibling that gives this capability's answer for the values both read
// (the reader's data says so), where the question says no word that is
// the sibling's alone ("graphical", "corner"): this one answers.
bool WordingChecks::answered_here(const std::string& key, const WordSet& own) const {
  const auto& alike = c_.entry.answers_alike;
  if (std::find(alike.begin(), alike.end(), key) == alike.end()) return false;
  const Procedure* sibling = find_procedure(c_.pack.procedures, key);
  const IndexEntry& theirs = entry_of(c_.index, key);
  if (sibling == nullptr) return false;
  // A count ("two feeds") says no "two-variable".
  for (const std::string& w : naming_word_set(sibling->name))
    if (!own.contains(w) && !is_count_word(w) && says(w)) return false;
  for (const NameTerm& term : theirs.name_terms)
    if (writes_term(c_.tokens, term) || says_in_words(term)) return false;
  return true;
}

// This capability rather than a sibling whose answer can differ, by the
// phrases the reader's data gives either: its own written and none of the
// sibling's ("whole numbers"), or none of the sibling's written where
// this one needs none (an integer program of a question that says nothing
// of whole units). Where both have phrases and neither is written, the
// words do not choose.
bool WordingChecks::meant_over(const std::string& key) const {
  const IndexEntry& theirs = entry_of(c_.index, key);
  if (says_a_phrase_of(theirs)) return false;
  if (says_a_phrase_of(c_.entry)) return true;
  return !theirs.said_by.empty() && c_.entry.said_by.empty();
}

// A capability some words of which every question about it writes (a game
// speaks of players, strategies or payoffs): a question that writes none
// is about something else that has the same shape of values (a table of
// who earns what where).
void WordingChecks::spoken_of() {
  const auto& phrases = c_.entry.spoken_of_by;
  if (phrases.empty() || says_one_of(phrases)) return;
  // A negative value read says "negative" ("B-A -3").
  const bool of_negatives = std::any_of(phrases.begin(), phrases.end(), [](const std::vector<std::string>& p) {
    return p.size() == 1 && p.front() == "negative";
  });
  if (of_negatives)
    for (const auto& [symbol, value] : r_.inputs)
      if (writes_a_negative(write_json(input_value_to_json(value)))) return;
  std::string said;
  for (std::size_t i = 0; i < phrases.size() && i < 3; ++i)
    for (std::size_t w = 0; w < phrases[i].size(); ++w) said += (w ? " " : i ? "', '" : "") + phrases[i][w];
  doubt("the question says none of '" + said + "', ..., which a question about this capability says");
}

bool WordingChecks::says_a_phrase_of(const IndexEntry& e) const { return says_one_of(e.said_by); }

bool WordingChecks::says_one_of(const std::vector<std::vector<std::string>>& phrases) const {
  return std::any_of(phrases.begin(), phrases.end(), [&](const std::vector<std::string>& phrase) {
    for (std::size_t k = 0; k + phrase.size() <= n(); ++k)
      if (writes_phrase_at(c_.tokens, k, phrase) && !allowed_or_denied(k, k + phrase.size())) return true;
    return false;
  });
}

// A phrase of the capability is written, but allowed or denied ("fractions
// are fine" of an integer program).
bool WordingChecks::denies_a_phrase_of(const IndexEntry& e) const {
  return std::any_of(e.said_by.begin(), e.said_by.end(), [&](const std::vector<std::string>& phrase) {
    for (std::size_t k = 0; k + phrase.size() <= n(); ++k)
      if (std::equal(phrase.begin(), phrase.end(), c_.tokens.begin() + static_cast<std::ptrdiff_t>(k),
                     [](const std::string& w, const Token& t) { return w == t.lower; }) &&
          allowed_or_denied(k, k + phrase.size()))
        return true;
    return false;
  });
}

// A phrase of whole units or of parts that the question allows
// ("fractions are fine", "can be fractional") or, where it names whole
// units, denies ("not whole numbers", "need not be integers"): it says the
// other way, not what it names.
bool WordingChecks::allowed_or_denied(std::size_t first, std::size_t end) const {
  static constexpr std::string_view kAllowing[] = {"fine", "ok", "okay", "allowed", "acceptable", "permitted"};
  static constexpr std::string_view kParts[] = {"fractional", "fractions", "fraction", "continuous", "divisible"};
  static constexpr std::string_view kWhole[] = {"integer", "integers", "integral", "whole", "indivisible", "discrete"};
  const auto in = [](const auto& words, const std::string& w) {
    return std::find(std::begin(words), std::end(words), w) != std::end(words);
  };
  const bool parts = in(kParts, tok(first).lower);
  if (!parts && !in(kWhole, tok(first).lower)) return false;
  for (std::size_t k = end; k < n() && k < end + 6; ++k) {
    if (is_sentence_mark(tok(k)) || is_mark(tok(k), ",") || is_mark(tok(k), ";")) break;
    if (in(kAllowing, tok(k).lower)) return true;
  }
  if (parts) {
    // "in any (fractional) amount": any amount, parts too.
    std::size_t k = first;
    if (k > 0 && tok(k - 1).text == "(") --k;
    if (k > 0 && tok(k - 1).lower == "any") return true;
    return first >= 2 && (tok(first - 2).lower == "can" || tok(first - 2).lower == "may") &&
           tok(first - 1).lower == "be";
  }
  for (std::size_t k = first; k-- > 0 && k + 3 >= first;) {
    if (is_sentence_mark(tok(k)) || is_mark(tok(k), ",")) break;
    if (has_class(tok(k).lower, lx::Negation)) return true;
  }
  return false;
}

// A word of the name that tells this capability from a sibling with the
// same inputs.
void WordingChecks::siblings() {
  std::vector<std::string> keys;
  const auto add = [&](const InputSignature& sig) {
    const auto it = c_.index.signatures.find(sig);
    if (it == c_.index.signatures.end()) return;
    for (const std::string& k : it->second)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  add(input_signature(c_.proc.inputs, true));
  InputSignature all = input_signature(c_.proc.inputs, false);
  all.emplace_back("*", "all");
  add(all);
  if (keys.size() < 2) return;
  const WordSet own = naming_word_set(c_.proc.name);
  const bool own_name = writes_own_name();
  std::size_t looked = 0;
  for (const std::string& key : keys) {
    if (key == c_.proc.key) continue;
    if (++looked > 64) break;
    if (answered_here(key, own) || meant_over(key)) continue;
    // A general sibling that gives the same answer as this capability made
    // for the very shape read need not be told apart ("2 x 2" of a
    // zero-sum game of two strategies each).
    const IndexEntry& other = entry_of(c_.index, key);
    const auto alike = [](const IndexEntry& a, const std::string& b) {
      return std::find(a.answers_alike.begin(), a.answers_alike.end(), b) != a.answers_alike.end();
    };
    if ((alike(other, c_.proc.key) || alike(c_.entry, key)) && shape_by_name(c_.entry) && fits_shape_terms(c_.entry))
      continue;
    if (auto d = telling_doubt(key, own, own_name)) return doubt(std::move(*d));
  }
}

// Words that match things one to one ("each lifeguard takes one pool and
// each pool one lifeguard") tell a capability that matches from a
// sibling that reads the same values and does not (a cover of the same
// pairs).
void WordingChecks::matched_one_to_one() {
  // A question that names this capability has chosen it.
  if (matches_one_to_one(c_.entry) || writes_own_name() || says_a_phrase_of(c_.entry)) return;
  const auto it = c_.index.signatures.find(input_signature(c_.proc.inputs, true));
  if (it == c_.index.signatures.end()) return;
  for (const std::string& key : it->second) {
    const Procedure* sibling = find_procedure(c_.pack.procedures, key);
    if (key == c_.proc.key || sibling == nullptr || !matches_one_to_one(entry_of(c_.index, key)) || !reads_the_same_values(*sibling))
      continue;
    if (says_one_to_one(c_.tokens))
      doubt("the words match things one to one, which tells " + sibling->name + " from this capability");
    return;
  }
}

// The asked phrase, the bonus, and an input asked for instead.
void WordingChecks::asked_phrase() {
  asked_ = asked_span(c_.tokens);
  const auto [start, end] = asked_;
  const std::size_t s = asks_at(c_.tokens, start) ? start + 1 : start;
  // After a direction, a value read is what it asks to make least or most
  // ("minimise x^2 + y^2", "minimise c = [2, 3]"): no noun is asked.
  const bool directed = start < n() && tok(start).kind == TokenKind::Word && is_direction_verb(tok(start).lower);
  if (!asked_phrase_words(c_.tokens).empty() && !opens_with_name()) {
    NounPhrase np = noun_phrase(c_.tokens, s, end, true);
    for (std::size_t k = s; !np.head.empty() && k < end && k < n(); ++k)
      if (tok(k).kind == TokenKind::Word && replace_all(tok(k).lower, "'", "") == np.head.back()) {
        head_at_ = k;
        break;
      }
    if (!(directed && head_at_ < n() && c_.states[head_at_].used)) {
      head_ = std::move(np.head);
      qualifier_ = std::move(np.qualifier);
    }
  }
  // A question that states data and asks nothing answers with every result;
  // one that opens with a statement ("If demand is 50, the cost?") has not
  // said what it asks, unless it ends in a task ("... Use the geometric mean
  // method to get the weights.").
  // A procedure answers with every result anyway: only a formula, which
  // solves for one, needs to know which.
  if (head_.empty() && !directed && !ends_in_task() && !c_.tokens.empty() &&
      c_.tokens[0].kind == TokenKind::Word && is_statement_opener(c_.tokens[0].lower) && c_.entry.kind == "formula")
    doubt("the question does not say which quantity it asks for");
  WordSet asked;
  for (const std::string& w : head_) add_naming_word(asked, w);
  for (const std::string& w : qualifier_) add_naming_word(asked, w);
  // "the order that finishes all jobs soonest": a result the order makes
  // least, which this capability, not giving it, does not make least.
  if (const auto other = result_made_least(); !other.empty())
    return doubt("the question asks for the " + other + ", which this capability does not give");
  if (!r_.target) return;
  WordSet result;
  if (const ProcOutput* o = target_output()) {
    add_content_words(result, o->meaning);
    result.insert(normalize_word(to_lower_full(o->symbol)));
  }
  // An asked word counts for what it or a word it names is a word of
  // ("the target level": a level).
  const auto count_named = [&](const WordSet& words) {
    std::size_t k = 0;
    for (const std::string& w : asked) {
      const auto names = label_names(w);
      k += words.contains(w) ||
           std::any_of(names.begin(), names.end(), [&](const std::string& x) { return words.contains(x); });
    }
    return k;
  };
  std::size_t m = 0;
  for (const std::string& w : asked) m += result.contains(w);
  r_.bonus = static_cast<float>(m) + (*r_.target == c_.proc.primary ? 1.5f : 0.0f);
  m = count_named(result);
  // "Cheapest plan" asks for the plan: the cost it names is what the plan
  // makes least, not an input asked for.
  // Nor does a count ("what is one extra hour worth") ask for an input.
  // "the highest profit", "the lowest bill": the best total, the
  // capability's own result, whatever input shares its noun.
  const auto best = [](const std::string& w) { return has_class(w, lx::Least | lx::Most); };
  if (*r_.target == c_.proc.primary &&
      (std::any_of(head_.begin(), head_.end(), best) || std::any_of(qualifier_.begin(), qualifier_.end(), best)))
    return;
  std::erase_if(asked, [](const std::string& w) { return has_class(w, lx::Least | lx::Most | lx::Count); });
  for (std::size_t i = 0; i < c_.proc.inputs.size() && i < c_.entry.input_words.size(); ++i) {
    const std::size_t k = count_named(c_.entry.input_words[i]);
    if (k > m) return doubt("the asked quantity is the input " + c_.proc.inputs[i].symbol);
  }
}

// A result of another capability that the asked sentence makes least of
// everything ("the order that finishes all jobs soonest"; of jobs, "the
// order to finish soonest": the makespan),
// not on average; empty where it names none or this capability gives it
// too.
std::string WordingChecks::result_made_least() const {
  std::vector<std::string> words;
  for (std::size_t k = asked_.first; k < asked_.second && k < n(); ++k)
    if (tok(k).kind == TokenKind::Word) words.push_back(normalize_word(tok(k).lower));
  const auto has = [&](auto&& pred) { return std::any_of(words.begin(), words.end(), pred); };
  // "to finish soonest" with no thing of its own finishes everything, where
  // this capability orders jobs; "each job finishes soonest" does not.
  const bool sequences = std::any_of(c_.proc.outputs.begin(), c_.proc.outputs.end(),
                                     [](const ProcOutput& o) { return o.symbol == "sequence"; });
  if ((!sequences && !has([](const std::string& w) { return w == "all"; })) ||
      !has([](const std::string& w) {
        return has_class(w, lx::Least) || w == "soonest" || w == "earliest" || w == "fastest";
      }) ||
      has([](const std::string& w) {
        // "the priority-weighted finish times": a sum of them, weighted.
        return has_class(w, lx::Mean) || w == "total" || w == "sum" || w == "each" || w == "every" ||
               w.find("weight") != std::string::npos;
      }))
    return {};
  for (const std::string& w : words)
    for (const std::string& name : has_class(w, lx::OrderVerb) ? label_names(w) : std::vector<std::string>{}) {
      const bool own = std::any_of(c_.proc.outputs.begin(), c_.proc.outputs.end(),
                                   [&](const ProcOutput& o) { return to_lower_full(o.symbol) == name; });
      if (own) continue;
      for (const Procedure& p : c_.pack.procedures)
        for (const ProcOutput& o : p.outputs)
          if (to_lower_full(o.symbol) == name) return name;
    }
  return {};
}

// A symbol another capability gives a result of this one's kind ("Q", the
// economic order quantity, asked of an order quantity with discounts).
bool WordingChecks::symbol_of_a_like_result(const std::string& h, const WordSet& v) const {
  for (const Procedure& p : c_.pack.procedures)
    for (const ProcOutput& o : p.outputs) {
      if (to_lower_full(o.symbol) != h) continue;
      const auto tokens = tokenize_text(o.meaning);
      const auto head = noun_phrase(tokens, 0, tokens.size()).head;
      if (!head.empty() && v.contains(normalize_word(head.back()))) return true;
    }
  return false;
}

// The asked symbol written as a function of something ("P(wait)").
bool WordingChecks::written_as_function(const std::string& h) const {
  for (std::size_t k = 0; k + 1 < n(); ++k)
    if (tok(k).lower == h && tok(k + 1).text == "(" && !tok(k + 1).spaced) return true;
  return false;
}

// A unit of measure that the question writes after its numbers ("4 km"):
// asked alone, it asks for a quantity of the values read.
// A short word written after two numbers or more ("80 hl ... 30 hl") is
// such a unit too, one the unit table may not know.
bool WordingChecks::is_unit_of_values(const std::string& w) const {
  const auto unit = parse_unit(w);
  std::size_t after_numbers = 0;
  for (std::size_t k = 1; k < n(); ++k)
    after_numbers += tok(k).lower == w && tok(k - 1).kind == TokenKind::Number;
  return after_numbers > 0 && ((unit && unit->dims != Dimensions{}) || after_numbers >= 2);
}

// "How many wreaths do we buy?": the things themselves, counted for an
// order, where a result of the capability is the quantity to get.
bool WordingChecks::asks_how_many_to_get() const {
  if (head_.empty()) return false;
  std::size_t at = n();
  for (std::size_t k = 2; k < n() && at == n(); ++k)
    if (tok(k - 2).lower == "how" && tok(k - 1).lower == "many" &&
        normalize_word(tok(k).lower) == normalize_word(head_.back()))
      at = k;
  if (at == n()) return false;
  if (std::none_of(c_.proc.outputs.begin(), c_.proc.outputs.end(),
                   [](const ProcOutput& o) { return o.meaning.find("quantity") != std::string::npos; }))
    return false;
  static constexpr std::string_view kGet[] = {"order", "buy",   "stock",   "make", "produce", "purchase",
                                              "bake",  "print", "prepare", "cook", "bring",   "carry"};
  for (std::size_t k = at + 1; k < n() && k <= at + 5 && !is_sentence_mark(tok(k)); ++k)
    if (std::find(std::begin(kGet), std::end(kGet), normalize_word(tok(k).lower)) != std::end(kGet)) return true;
  return false;
}

// The asked noun, the last word of the asked phrase, is a word the
// capability uses (the words before it only qualify it).
void WordingChecks::asked_words() {
  if (head_.empty()) return;
  WordSet v;
  if (const ProcOutput* o = target_output()) {
    add_content_words(v, c_.proc.name);
    add_content_words(v, c_.proc.topic);
    for (const std::string& k : c_.proc.keywords) add_content_words(v, k);
    add_content_words(v, o->meaning);
    for (std::string& piece : symbol_pieces(o->symbol)) v.insert(std::move(piece));
    v.insert(normalize_word(to_lower_full(o->symbol)));
  } else {
    v = wide_vocabulary();
  }
  const std::string& h = head_.back();
  const std::string w = normalize_word(h);
  if (is_stop_word(w) || is_data_noun(w) || is_output_symbol(h) || has_class(w, lx::Framing)) return;
  if (is_direction_verb(w)) return;  // "Minimize 1/2 x'Qx ...": the way, no quantity asked
  // "... without shortage?": what there is none of, no quantity asked.
  if (head_at_ > 0 && head_at_ < n() && has_class(tok(head_at_ - 1).lower, lx::Negation)) return;
  if (w == "one" || w == "ones") return;  // "a small one for you": it stands for a noun
  // A place in an order ("which ranks first") asks for a rank.
  if (head_at_ < n() && (classes_at(c_.tokens, head_at_) & lx::Ordinal)) return;
  // "Erlang B": the capability's own name.
  if (head_.size() >= 2 && c_.entry.name_pairs.contains(head_[head_.size() - 2] + " " + h)) return;
  if (code_point_count(w) < 3) {
    if (written_as_function(h) || symbol_of_a_like_result(h, v)) return;  // "P(wait)", "Best Q?"
    if (head_.size() == 1 && is_unit_of_values(h)) return;                // "A-B 4 km ... how many km?"
    if (asks_in_a_unit(h)) return;                                        // "how many m² is that?"
    if (one_more_in_a_unit(h)) return;  // "one more litre of milk": what a unit added is worth
    if (is_title_of_a_name()) return;                                     // "Hi Dr. Osei, ..."
    // "Cheapest P to Z?": a place read as where a path starts or ends.
    for (const auto& [symbol, value] : r_.inputs)
      if (std::holds_alternative<std::string>(value) && to_lower_full(std::get<std::string>(value)) == w) return;
    // "minimize f = x^2 + ...": the name of the formula it makes least.
    if (head_at_ + 1 < n() && is_mark(tok(head_at_ + 1), "=") && head_at_ > 0 &&
        is_direction_verb(tok(head_at_ - 1).lower))
      return;
    if (has_class(w, lx::IdNoun) && head_at_ + 1 < n() && tok(head_at_ + 1).kind == TokenKind::Number)
      return;  // "HW 2": a thing named by its number
    // The capability's name by its initials ("an LP"), or a short form
    // of a word it uses ("turning pt").
    if (!abbreviated(c_.entry, w).empty()) return;
    for (const std::string& name : label_names(w))
      if (name != w && v.contains(name)) return;
    return doubt("the asked quantity is written as the symbol '" + w + "'");
  }
  if (v.contains(w) || ing_form_in(w, v)) return;  // "waits" of a waiting time
  // "how much each time": how often, no quantity asked.
  if (w == "time" && head_at_ > 0 && head_at_ < n() &&
      (tok(head_at_ - 1).lower == "each" || tok(head_at_ - 1).lower == "every"))
    return;
  // "the minimum price" of a function's "minimum value": the noun says what
  // the function measures, the direction which value it is.
  const auto direction_word = [](const std::string& q) { return has_class(q, lx::MinMax); };
  if ((std::any_of(qualifier_.begin(), qualifier_.end(), direction_word) ||
       std::any_of(head_.begin(), head_.end() - 1, direction_word)) &&
      std::any_of(c_.proc.outputs.begin(), c_.proc.outputs.end(), [](const ProcOutput& o) {
        const auto words = content_words(o.meaning);  // "minimum value": the direction alone
        return words.size() == 1 && has_class(words[0], lx::MinMax);
      }))
    return;
  // A total asked the way the capability's name or first result goes ("the
  // cheapest total" of a shortest distance): the optimum it gives.
  if (has_class(w, lx::Totals)) {
    std::vector<std::string> before(qualifier_.begin(), qualifier_.end());
    before.insert(before.end(), head_.begin(), head_.end() - 1);
    auto named = content_words(c_.proc.name);
    if (!c_.proc.outputs.empty()) {
      const auto result = content_words(c_.proc.outputs.front().meaning);
      named.insert(named.end(), result.begin(), result.end());
    }
    for (const std::string& q : before)
      if (const lx::Classes d = direction(q); d != 0 && std::any_of(named.begin(), named.end(), [&](const std::string& x) {
                                                  return direction(x) == d;
                                                }))
        return;
  }
  // A verb after its subject ("the chance we complete it in time"), unless
  // it says what another capability does ("which depot we build").
  if (head_at_ > 0 && head_at_ < n() &&
      (tok(head_at_ - 1).lower == "we" || tok(head_at_ - 1).lower == "i" || tok(head_at_ - 1).lower == "you" ||
       tok(head_at_ - 1).lower == "they") &&
      !guarded(w, false))
    return;
  if (head_at_ < n() && has_class(w, lx::Arithmetic) && sums_a_result(head_at_, w)) return;  // "the total of ... costs"
  // A choice of this capability asked for, maybe cut short ("what is the
  // max?" of a goal "maximum").
  for (const ProcInput& in : c_.proc.inputs)
    for (const std::string& choice : in.choices)
      if (choice == w || (has_class(w, lx::Clipped) && choice.starts_with(w))) return;
  // ... or asked as a direction ("which v makes it least": the minimum),
  // which chooses it where the question chose none.
  for (const ProcInput& in : c_.proc.inputs) {
    if (in.type != "choice" || !has_class(w, lx::Least | lx::Most)) continue;
    const LexEntry* asked = lexicon_word(w);
    for (const std::string& choice : in.choices) {
      const LexEntry* e = lexicon_word(choice);
      if (e == nullptr || !(e->classes & lx::MinMax) || !(e->classes & asked->classes & (lx::Least | lx::Most))) continue;
      const auto placed = std::find_if(r_.inputs.begin(), r_.inputs.end(), [&](const auto& x) { return x.first == in.symbol; });
      if (placed == r_.inputs.end()) {
        r_.inputs.emplace_back(in.symbol, RequestValue(choice));
        return;
      }
      if (std::holds_alternative<std::string>(placed->second) && std::get<std::string>(placed->second) == choice) return;
    }
  }
  // The things an amount is counted by ("18.50 € per service", "$40 a
  // tree") asked for: how many of them, no other quantity.
  for (std::size_t k = 1; k + 1 < n(); ++k) {
    if (normalize_word(tok(k + 1).lower) != w || k + 1 == head_at_) continue;
    const std::string& by = tok(k).lower;
    const bool after_amount = tok(k - 1).kind == TokenKind::Number || has_class(tok(k - 1).lower, lx::Currency);
    if (by == "per" || ((by == "a" || by == "an" || by == "each") && after_amount)) return;
  }
  // ... or the way the capability's own name, or a result it gives, goes
  // ("so shipping costs least" of a minimum cost).
  if (const lx::Classes d = direction(w); d != 0) {
    const auto goes = [&](const std::string& x) { return direction(x) == d; };
    auto named = content_words(c_.proc.name);
    for (const ProcOutput& o : c_.proc.outputs) {
      const auto result = content_words(o.meaning);
      named.insert(named.end(), result.begin(), result.end());
    }
    if (std::any_of(named.begin(), named.end(), goes)) return;
  }
  if (said_to_be_own_name()) return;
  if (asks_how_many_to_get()) return;
  // "Which branches should open": things of the story the answer picks, no
  // quantity asked.
  if (has_class(w, lx::IdNoun) && head_at_ > 0 && head_at_ < n() && tok(head_at_ - 1).lower == "which") return;
  // ... as are things asked for in the plural ("and which stretches?").
  if (head_at_ > 0 && head_at_ < n() && tok(head_at_ - 1).lower == "which" &&
      normalize_word(tok(head_at_).lower) != tok(head_at_).lower)
    return;
  if (head_at_ < n() && idiom_at_[head_at_]) return;  // "how many in line": the queue
  for (const std::string& name : label_names(h))
    if (v.contains(name)) return;  // "route" for a path, "subset" for a set
  for (const std::string& name : label_names(w))
    if (v.contains(name)) return;  // "tasks" for activities
  // A length of time asked of a result that is one ("the shortest project
  // time" of a project duration), of one whose values read are times ("A-B
  // 12 min": the travel time), or of a function of time ("h(t) = ...: at
  // what time").
  if (has_class(w, lx::DurationNoun)) {
    const auto of_time = [](const std::string& x) { return has_class(x, lx::TimeUnit | lx::DurationNoun); };
    if (std::any_of(v.begin(), v.end(), [](const std::string& x) { return has_class(x, lx::DurationNoun); }) ||
        std::any_of(c_.value_words.begin(), c_.value_words.end(), of_time))
      return;
    for (std::size_t k = 0; k + 1 < n(); ++k) {
      if (c_.states[k].placed && tok(k).kind == TokenKind::Number && has_class(tok(k + 1).lower, lx::TimeUnit))
        return;
      if (k + 2 < n() && tok(k).text == "(" && tok(k + 1).lower == "t" && tok(k + 2).text == ")" && c_.states[k + 1].placed)
        return;
    }
  }
  // A word no capability has names a thing of the story ("which
  // trenches"), not a quantity another capability gives; a word that named
  // the values read asks for their total ("keep the summed minutes
  // small" of a matrix of minutes), as does one that named a formula read
  // ("a stone's height is s(t) = ...: its greatest height").
  if (!c_.index.idf.contains(w) || names_a_value_elsewhere(w) || c_.value_words.contains(w)) return;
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

// A unit of measure of two letters or more, no symbol of any input, asked
// after "how many" ("how many m² is that?"): the unit the answer is wanted
// in, no quantity of its own.
bool WordingChecks::one_more_in_a_unit(const std::string& h) const {
  if (head_at_ < 2) return false;
  const std::string& more = tok(head_at_ - 1).lower;
  if (more != "more" && more != "extra" && more != "additional") return false;
  const auto unit = parse_unit(tok(head_at_).text);
  return unit && unit->dims != Dimensions{} && !is_output_symbol(h);
}

bool WordingChecks::asks_in_a_unit(const std::string& h) const {
  if (code_point_count(h) < 2 || head_at_ < 2 || tok(head_at_ - 1).lower != "many" || tok(head_at_ - 2).lower != "how")
    return false;
  // "m2", "cm3": a power written plainly after the unit's letters.
  std::string written = tok(head_at_).text;
  if (written.size() >= 2 && (written.back() == '2' || written.back() == '3') &&
      std::isalpha(static_cast<unsigned char>(written[written.size() - 2])))
    written = written.substr(0, written.size() - 1) + '^' + written.back();
  // "ml", "hl": a part or a multiple of a litre written small (a volume
  // all the same, which is all that is asked here).
  if (written.size() == 2 && written[1] == 'l' && std::string_view("mcdh").find(written[0]) != std::string_view::npos)
    written = "L";
  const auto unit = parse_unit(written);
  if (!unit || unit->dims == Dimensions{}) return false;
  return std::none_of(c_.pack.procedures.begin(), c_.pack.procedures.end(), [&](const Procedure& p) {
    return std::any_of(p.inputs.begin(), p.inputs.end(), [&](const ProcInput& in) { return to_lower_full(in.symbol) == h; });
  });
}

// The asked noun is a title written short before a name ("Dr. Osei").
bool WordingChecks::is_title_of_a_name() const {
  const std::size_t k = head_at_;
  const auto capital = [&](std::size_t j) {
    std::size_t pos = 0;
    return tok(j).kind == TokenKind::Word && is_uppercase(next_code_point(tok(j).text, pos));
  };
  return k + 2 < n() && capital(k) && tok(k + 1).text == "." && !tok(k + 1).spaced && capital(k + 2);
}

// The asked noun said to be what the capability's name names ("which cells
// are pure equilibria"): it points to the result, whatever the noun.
bool WordingChecks::said_to_be_own_name() const {
  std::size_t k = head_at_ + 1;
  if (head_at_ >= n() || k >= n() || !(tok(k).lower == "is" || tok(k).lower == "are")) return false;
  for (++k; k < n() && tok(k).text != "?" && tok(k).text != "."; ++k)
    if (tok(k).kind == TokenKind::Word && c_.entry.name_pieces.contains(normalize_word(tok(k).lower))) return true;
  return false;
}

// A phrase that names a word of the capability ("out of action" for
// machines down, "waiting in line" for the wait) asks about that word, not
// about its own words.
void WordingChecks::idioms() {
  idiom_at_.assign(n(), false);
  std::size_t e = 0;
  while (e < c_.index.entries.size() && c_.index.entries[e].key != c_.proc.key) ++e;
  if (e == c_.index.entries.size()) return;
  for (std::size_t k = 0; k < n(); ++k) {
    std::size_t len = 0;
    const LexEntry* phrase = lexicon_phrase_at(c_.tokens, k, len);
    if (phrase == nullptr || phrase->names.empty()) continue;
    bool names_own = false;
    for (const Token& name : tokenize_text(phrase->names)) names_own = names_own || mentioned(e, name.lower);
    if (!names_own) continue;
    for (std::size_t j = k; j < k + len; ++j) {
      idiom_at_[j] = true;
      idiom_words_.insert(tok(j).lower);
    }
    k += len - 1;
  }
}

// A word written next to a value read, away from the asked noun.
// The last sentence sets a task ("Use ... to get the weights.", "Using
// Prim's algorithm, list the edges ..."): it asks for the result.
bool WordingChecks::ends_in_task() const {
  std::size_t end = n();
  while (end > 0 && is_sentence_mark(tok(end - 1))) --end;
  if (end == 0 || tok(n() - 1).text == "?") return false;
  std::size_t start = end;
  while (start > 0 && !is_sentence_mark(tok(start - 1))) --start;
  return tok(start).kind == TokenKind::Word && has_class(tok(start).lower, lx::Task);
}

// A word that names the values read, asking for nothing: the "graph" or
// "network" the edges read form, the "total" a program's objective makes
// ("maximise total yield").
bool WordingChecks::names_values_read(const std::string& w) const {
  if (w == "graph" || w == "network")
    return std::any_of(c_.proc.inputs.begin(), c_.proc.inputs.end(), [&](const ProcInput& in) {
      return in.type == "edges" && std::any_of(r_.inputs.begin(), r_.inputs.end(),
                                               [&](const auto& read) { return read.first == in.symbol; });
    });
  return has_class(w, lx::Totals) && std::any_of(c_.entry.declared.begin(), c_.entry.declared.end(),
                                                 [](const InputRoles& d) { return d.plays(Role::Objective); });
}

bool WordingChecks::names_a_value_elsewhere(const std::string& w) const {
  return std::any_of(c_.value_labels.begin(), c_.value_labels.end(), [&](const Capture& label) {
    if (head_at_ >= label.first && head_at_ < label.end) return false;
    for (std::size_t k = label.first; k < label.end && k < n(); ++k)
      if (tok(k).kind == TokenKind::Word && normalize_word(tok(k).lower) == w) return true;
    return false;
  });
}

// A result named after "of" that the capability does not name. Pieces
// compare in their normal form (machines, jobs); an input's own symbol
// ("the EOQ for D = 1200") names that input, not a result.
void WordingChecks::result_of() {
  if (qualifier_.empty()) return;
  // A share's "of" names what it is a share of ("the percentage of calls
  // blocked"), not a result.
  if (!head_.empty()) {
    const std::string h = normalize_word(head_.back());
    const auto names = label_names(h);
    if (h == "probability" || std::find(names.begin(), names.end(), "probability") != names.end()) return;
  }
  WordSet of_values;  // the words of values read ("pairs P1-R1"): names, not results
  for (std::size_t k = 0; k < n(); ++k)
    if ((c_.states[k].placed || c_.states[k].used) && tok(k).kind == TokenKind::Word)
      for (const std::string& p : word_pieces(tok(k).lower)) of_values.insert(p);
  const WordSet v2 = wide_vocabulary();
  for (const std::string& u : qualifier_)
    for (const std::string& piece : word_pieces(u)) {
      if (is_stop_word(piece) || is_data_noun(piece) || is_input_symbol(piece) || of_values.contains(piece) ||
          idiom_words_.contains(piece))
        continue;
      if (has_class(piece, lx::TimeUnit | lx::TimeAdjective)) continue;  // "the EOQ for an annual demand"
      if (has_class(piece, lx::Every | lx::All)) continue;                // "the cost of linking every hut"
      if (piece == "whole" || piece == "entire") continue;               // "the time of the whole refit"
      // A word every question of the capability may speak of ("the length of
      // the job" of a project's activities) names no other result.
      if (std::any_of(c_.entry.spoken_of_by.begin(), c_.entry.spoken_of_by.end(),
                      [&](const std::vector<std::string>& p) { return p.size() == 1 && p.front() == piece; }))
        continue;
      if (qualifies_asked_noun(piece)) continue;                         // "the largest total revenue"
      if (has_class(piece, lx::Framing)) continue;                       // "the critical activities of this model"
      const std::string f = normalize_word(piece);
      if (names_values_read(f)) continue;
      // After "of", "times" may be more than one time ("the sum of
      // completion times") where the capability's results are times.
      if (piece == "times" && v2.contains("time")) continue;
      if (is_stop_word(f) || is_data_noun(f) || has_class(f, lx::Least | lx::Most) || c_.value_words.contains(f))
        continue;
      const auto names = label_names(piece);
      if (v2.contains(f) ||
          std::any_of(names.begin(), names.end(), [&](const std::string& x) { return v2.contains(x); }))
        continue;
      if (c_.index.idf.contains(f))
        return doubt("the question asks about a result of '" + piece + "', which this capability does not name");
    }
}

}  // namespace

std::optional<std::pair<double, double>> shape_by_name(const IndexEntry& e) {
  for (const NameTerm& term : e.name_terms) {
    const auto& t = term.tokens;
    if (t.size() == 3 && t[0].kind == TokenKind::Number && t[1].lower == "x" && t[2].kind == TokenKind::Number)
      return std::pair{t[0].value, t[2].value};
  }
  return std::nullopt;
}

const IndexEntry& entry_of(const QuestionIndex& index, std::string_view key) {
  static const IndexEntry kNone;
  for (const IndexEntry& e : index.entries)
    if (e.key == key) return e;
  return kNone;
}

std::optional<std::size_t> term_written_at(std::span<const Token> tokens, std::size_t i, const NameTerm& term) {
  const std::string& want = term.compact;
  const char first = tokens[i].lower.empty() ? '\0' : tokens[i].lower[0];
  if (want.empty() || (first == '-' ? '/' : first) != want[0]) return std::nullopt;
  if (i > 0 && !tokens[i].spaced && tokens[i - 1].text != "(") return std::nullopt;
  std::string have;
  for (std::size_t k = i; k < tokens.size() && have.size() < want.size(); ++k) {
    // Numbers side by side, or on other lines, are cells of a table ("0 -1").
    if (k > i && (tokens[k].line != tokens[i].line ||
                  (tokens[k].kind == TokenKind::Number && tokens[k].spaced && tokens[k - 1].kind == TokenKind::Number)))
      return std::nullopt;
    have += compact_term(tokens[k].lower);
    if (have.size() < want.size()) continue;
    if (have != want) return std::nullopt;
    const std::size_t after = k + 1;
    const auto punctuation = [](const std::string& text) {
      return text.size() == 1 && std::string_view(".,;:?!)").find(text[0]) != std::string_view::npos;
    };
    if (after < tokens.size() && !tokens[after].spaced && !punctuation(tokens[after].text)) return std::nullopt;
    return after;
  }
  return std::nullopt;
}

bool writes_term(std::span<const Token> tokens, const NameTerm& term) {
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (term_written_at(tokens, i, term)) return true;
  return false;
}

void check_wording(const WordingContext& c, Reading& r) { WordingChecks(c, r).run(); }

}  // namespace tarnek
