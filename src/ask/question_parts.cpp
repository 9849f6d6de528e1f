#include "ask/question_parts.h"

#include <algorithm>

#include "ask/lexicon.h"
#include "ask/word_forms.h"
#include "ask/phrases.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k < text.size() && text[k] != sep) continue;
    out.emplace_back(text.substr(start, k - start));
    start = k + 1;
  }
  return out;
}

template <typename Pred>
std::vector<const ProcInput*> unread_inputs(std::span<const ProcInput> inputs, const WordSet& read, Pred of_kind) {
  std::vector<const ProcInput*> out;
  for (const ProcInput& in : inputs)
    if (of_kind(in.type) && !read.contains(in.symbol)) out.push_back(&in);
  return out;
}

std::string last_head_word_form(std::string_view text) {
  const auto tokens = tokenize_text(text);
  const NounPhrase np = noun_phrase(tokens, 0, tokens.size());
  return np.head.empty() ? std::string() : normalize_word(np.head.back());
}

}  // namespace

bool is_data_noun(std::string_view word) { return has_class(word, lx::DataNoun); }
bool is_question_verb(std::string_view word) { return has_class(word, lx::QuestionVerb); }
bool is_statement_opener(std::string_view word) { return has_class(word, lx::StatementOpener); }
bool is_naming_word(std::string_view word) { return !is_stop_word(word) && !is_data_noun(word); }

std::vector<std::string> word_pieces(std::string_view word) {
  std::vector<std::string> out;
  for (std::string& piece : split(word, '-')) {
    piece = replace_all(piece, "'", "");
    if (!piece.empty()) out.push_back(std::move(piece));
  }
  return out;
}

std::vector<std::string> question_words(std::span<const Token> tokens) {
  std::vector<std::string> out;
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word)
      for (std::string& piece : word_pieces(t.lower)) out.push_back(std::move(piece));
  return out;
}

bool is_sentence_mark(const Token& t) {
  return t.kind == TokenKind::Symbol && (token_classes(t) & lx::SentenceEnd) != 0;
}

bool writes_phrase_at(std::span<const Token> tokens, std::size_t k, std::span<const std::string> phrase) {
  return !phrase.empty() && k + phrase.size() <= tokens.size() &&
         std::equal(phrase.begin(), phrase.end(), tokens.begin() + static_cast<std::ptrdiff_t>(k),
                    [](const std::string& w, const Token& t) { return w == t.lower; });
}

bool says_one_to_one(std::span<const Token> t) {
  const auto noun = [&](std::size_t k) -> std::string {
    if (k >= t.size() || t[k].kind != TokenKind::Word || has_class(t[k].lower, lx::Stop)) return "";
    return normalize_word(t[k].lower);
  };
  std::vector<std::pair<std::string, std::string>> pairs;
  const auto is_one = [&](std::size_t j) {
    return t[j].lower == "one" || t[j].lower == "single" || (t[j].kind == TokenKind::Number && t[j].value == 1.0);
  };
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    // "one reviewer per PR", "one shift for each nurse": each of the
    // second takes one of the first.
    if (is_one(k) && k + 3 < t.size()) {
      const std::string a = noun(k + 1);
      std::size_t j = k + 2;
      if (t[j].lower == "per") {
        ++j;
      } else if (t[j].lower == "for" && (t[j + 1].lower == "each" || t[j + 1].lower == "every")) {
        j += 2;
      } else {
        j = 0;
      }
      if (j != 0 && j < t.size() && (t[j].lower == "each" || t[j].lower == "every")) ++j;
      const std::string b = j == 0 ? "" : noun(j);
      if (!a.empty() && !b.empty() && a != b) pairs.emplace_back(b, a);
    }
    if (t[k].lower != "each" && t[k].lower != "every") continue;
    const std::string a = noun(k + 1);
    if (a.empty()) continue;
    for (std::size_t j = k + 2; j + 1 < t.size() && j < k + 10; ++j) {
      if (token_classes(t[j]) & (lx::ClauseMark | lx::SentenceEnd)) break;
      if (!is_one(j)) continue;
      const std::string b = noun(j + 1);
      if (!b.empty() && b != a) pairs.emplace_back(a, b);
      break;
    }
  }
  return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) {
    return std::find(pairs.begin(), pairs.end(), std::pair{p.second, p.first}) != pairs.end();
  });
}

std::pair<std::size_t, std::size_t> question_span(std::span<const Token> tokens) {
  if (tokens.empty()) return {0, 0};
  std::size_t start = 0;
  // A verb that is also a thing's name ("state") asks only where a verb
  // stands: opening a sentence, or after "please", "and" or "to" ("the
  // next state s1" asks nothing).
  const auto as_verb = [&](std::size_t k) {
    if (!has_class(tokens[k].lower, lx::IdNoun) || k == 0 || is_sentence_mark(tokens[k - 1]) ||
        is_mark(tokens[k - 1], ":"))
      return true;
    const std::string& before = tokens[k - 1].lower;
    return before == "please" || before == "and" || before == "to";
  };
  for (std::size_t k = 0; k < tokens.size(); ++k)
    if (tokens[k].kind == TokenKind::Word && is_question_verb(tokens[k].lower) && as_verb(k)) start = k;
  std::size_t end = tokens.size();
  for (std::size_t k = start + 1; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (is_sentence_mark(t)) {
      end = k;
      break;
    }
  }
  return {start, end};
}

bool is_direction_verb(std::string_view word) { return has_class(word, lx::Sense); }

namespace {

// The verb of a request ("could you check ..."), at k.
bool requested_at(std::span<const Token> tokens, std::size_t k) {
  if (k < 2 || k >= tokens.size() || tokens[k].kind != TokenKind::Word) return false;
  const std::string& m = tokens[k - 2].lower;
  const std::string& who = tokens[k - 1].lower;
  return (m == "can" || m == "could" || m == "would" || m == "will") &&
         (who == "you" || who == "u" || who == "someone" || who == "anyone" || who == "somebody");
}

}  // namespace

bool asks_at(std::span<const Token> tokens, std::size_t k) {
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return false;
  return is_question_verb(tokens[k].lower) || (k > 0 && is_direction_verb(tokens[k].lower)) ||
         requested_at(tokens, k);
}

namespace {

// "Which order size minimises the total cost?": the cost is what the asked
// quantity makes least, not what is asked. A direction written as a verb of
// the asked noun ends the asked part.
std::pair<std::size_t, std::size_t> before_its_objective(std::span<const Token> tokens,
                                                         std::pair<std::size_t, std::size_t> span) {
  for (std::size_t k = span.first + 2; k < span.second && k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.kind != TokenKind::Word || tokens[k - 1].kind != TokenKind::Word || !is_direction_verb(t.lower)) continue;
    const bool finite = t.lower.ends_with("s") || has_class(tokens[k - 1].lower, lx::Modal);
    if (finite) return {span.first, k};
  }
  return span;
}

// A line ending in a colon with the data under it ("Cost of each worker on
// each job:" over a table) labels the data: where nothing else asks, it
// asks for nothing.
bool heads_data_below(std::span<const Token> tokens, std::pair<std::size_t, std::size_t> span) {
  for (std::size_t k = span.first; k < span.second && k + 1 < tokens.size(); ++k)
    if (is_mark(tokens[k], ":") && tokens[k + 1].line != tokens[k].line) return true;
  return false;
}

std::pair<std::size_t, std::size_t> asked_span_whole(std::span<const Token> tokens) {
  const auto whole = question_span(tokens);
  if (tokens.empty() || (tokens[whole.first].kind == TokenKind::Word && is_question_verb(tokens[whole.first].lower)))
    return whole;
  const auto span = heads_data_below(tokens, whole) ? std::pair{whole.first, whole.first} : whole;
  // A statement that gives a direction asks from the direction on ("Apply
  // the KKT conditions and minimise 2x^2 + y^2 ...").
  if (tokens[whole.first].kind == TokenKind::Word && is_statement_opener(tokens[whole.first].lower))
    for (std::size_t k = whole.first + 1; k < whole.second; ++k)
      if (tokens[k].kind == TokenKind::Word && is_direction_verb(tokens[k].lower)) return {k, whole.second};
  // Without a question verb, a last sentence after the statements that ends
  // in "?", gives a direction or says "please" is the asked one ("Lead time 3 days. Reorder
  // point?", "Jobs 5, 4 and 3 on 2 machines. Minimise the makespan.").
  // A message may go on after its question ("... the shortest route? The
  // van leaves at six. Ta"): the last sentence that ends in "?" is the
  // asked one.
  std::size_t end = tokens.size();
  for (std::size_t k = tokens.size(); k-- > 0;)
    if (tokens[k].kind == TokenKind::Symbol && tokens[k].text == "?") {
      end = k + 1;
      break;
    }
  const std::size_t marks_end = end;
  while (end > 0 && tokens[end - 1].kind == TokenKind::Symbol &&
         (tokens[end - 1].text == "?" || tokens[end - 1].text == "!" || tokens[end - 1].text == "."))
    --end;
  if (end == marks_end) return span;
  std::size_t start = end;
  while (start > 0 && !is_sentence_mark(tokens[start - 1])) --start;
  // A question after a colon that gives no values ("An open box from a 30
  // by 20 sheet: largest volume?") is the asked part.
  if (tokens[end].text == "?")
    for (std::size_t k = end; k-- > start;) {
      if (tokens[k].kind == TokenKind::Number || tokens[k].kind == TokenKind::Group) break;
      if (tokens[k].text != ":") continue;
      const bool opens =
          k + 1 < end && tokens[k + 1].kind == TokenKind::Word && !is_statement_opener(tokens[k + 1].lower);
      if (opens) return {k + 1, end};
      break;
    }
  if (start == 0 || start == end) return span;
  // A request asks from its verb on ("Would you work out ...?", "When the
  // grid is signed off, would you test it for consistency?").
  if (tokens[end].text == "?")
    for (std::size_t k = start + 2; k < end; ++k)
      if (requested_at(tokens, k)) {
        start = k;
        break;
      }
  // ... or asks for something with "please" ("Weighted sum, please.").
  const bool please = std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(start),
                                  tokens.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](const Token& t) { return t.lower == "please"; });
  if (tokens[end].text != "?" && !please &&
      !(tokens[start].kind == TokenKind::Word && is_direction_verb(tokens[start].lower)))
    return span;
  return {start, end};
}

}  // namespace

std::pair<std::size_t, std::size_t> asked_span(std::span<const Token> tokens) {
  return before_its_objective(tokens, asked_span_whole(tokens));
}

std::vector<std::string> asked_phrase_words(std::span<const Token> tokens) {
  if (tokens.empty()) return {};
  const auto [start, end] = asked_span(tokens);
  if (asks_at(tokens, start)) {
    // "work out the mean delay", "figure out": the verb's particle is no
    // word of the noun asked.
    std::size_t from = start + 1;
    if (from < end && (tokens[from].lower == "out" || tokens[from].lower == "up")) ++from;
    return noun_phrase(tokens, from, end, true).head;
  }
  if (tokens[start].kind != TokenKind::Word || is_statement_opener(tokens[start].lower)) return {};
  return noun_phrase(tokens, start, end, true).head;
}

std::vector<std::string> asked_word_forms(std::span<const std::string> words) {
  std::vector<std::string> out;
  const auto add = [&](std::string form) {
    if (is_naming_word(form)) out.push_back(std::move(form));
  };
  for (const std::string& w : words) {
    add(normalize_word(w));
    if (w.find('-') == std::string::npos) continue;
    for (const std::string& piece : split(w, '-'))
      if (!piece.empty()) add(normalize_word(piece));
  }
  return out;
}

WordSet output_naming_set(const ProcOutput& output) {
  WordSet set;
  for (std::string& w : content_words(output.meaning)) set.insert(std::move(w));
  const std::string symbol = to_lower_full(output.symbol);
  for (const std::string& piece : split(symbol, '_'))
    if (!piece.empty()) set.insert(normalize_word(piece));
  set.insert(normalize_word(symbol));
  return set;
}

std::vector<std::size_t> outputs_named_by(std::span<const ProcOutput> outputs, std::string_view word) {
  std::vector<std::size_t> out;
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    bool named = last_head_word_form(outputs[k].meaning) == word;
    if (!named) {
      // A piece that only qualifies the others ("total" of total_weight)
      // names nothing.
      const std::vector<std::string> pieces = split(to_lower_full(outputs[k].symbol), '_');
      for (const std::string& piece : pieces)
        if (!(pieces.size() > 1 && has_class(piece, lx::PhraseLead)) && normalize_word(piece) == word) {
          named = true;
          break;
        }
    }
    if (named) out.push_back(k);
  }
  return out;
}

std::optional<std::string> asked_output(const Procedure& proc, std::span<const Token> tokens) {
  std::vector<std::string> forms = asked_word_forms(asked_phrase_words(tokens));
  // What a phrase of the asked part names counts with the asked words ("the
  // time waiting in line": a waiting time).
  if (!forms.empty()) {
    const auto [start, end] = asked_span(tokens);
    for (std::size_t k = start, len = 0; k < end; k += std::max<std::size_t>(len, 1))
      if (const LexEntry* e = lexicon_phrase_at(tokens, k, len); e && len > 1)
        for (const std::string& name : label_names_of(*e)) forms.insert(forms.begin(), name);
      else
        len = 1;
  }
  std::vector<WordSet> naming;
  for (const ProcOutput& o : proc.outputs) naming.push_back(output_naming_set(o));
  const auto w =
      std::find_if(forms.rbegin(), forms.rend(), [](const std::string& f) { return code_point_count(f) >= 2; });
  if (w != forms.rend()) {
    std::string word = *w;
    std::vector<std::size_t> candidates = outputs_named_by(proc.outputs, word);
    // A word for a result's word ("agents" for servers).
    for (const std::string& name : label_names(word))
      if (candidates.empty()) {
        candidates = outputs_named_by(proc.outputs, name);
        if (!candidates.empty()) word = name;
      }
    // A verb asked as a noun ("how long is the typical wait") names a
    // result of its -ing form too ("mean waiting time"); "average" says what
    // "mean" says.
    const auto holds = [&](std::size_t k, const std::string& f) {
      if (naming[k].contains(f) || ing_form_in(f, naming[k])) return true;
      return has_class(f, lx::Mean) &&
             std::any_of(naming[k].begin(), naming[k].end(), [](const std::string& x) { return has_class(x, lx::Mean); });
    };
    if (!candidates.empty())
      for (std::size_t k = 0; k < proc.outputs.size(); ++k)
        if (std::find(candidates.begin(), candidates.end(), k) == candidates.end() &&
            (naming[k].contains(word) || ing_form_in(word, naming[k])))
          candidates.push_back(k);
    if (candidates.empty())
      for (std::size_t k = 0; k < proc.outputs.size(); ++k) candidates.push_back(k);
    std::vector<std::pair<std::size_t, std::size_t>> overlap;  // (count, output)
    for (std::size_t k : candidates) {
      if (!holds(k, word)) continue;
      std::size_t count = 0;
      for (const std::string& f : forms) count += holds(k, f);
      overlap.emplace_back(count, k);
    }
    if (!overlap.empty()) {
      std::size_t m = 0;
      for (const auto& [count, k] : overlap) m = std::max(m, count);
      const auto top = std::count_if(overlap.begin(), overlap.end(), [&](const auto& p) { return p.first == m; });
      if (top != 1) return std::nullopt;
      for (const auto& [count, k] : overlap)
        if (count == m) return proc.outputs[k].symbol;
    }
    const std::string last = last_head_word_form(proc.name);
    if (last.empty() || last != word || proc.outputs.empty()) return std::nullopt;
    for (const ProcOutput& o : proc.outputs)
      if (o.symbol == proc.primary) return proc.primary;
    if (proc.outputs.size() == 1) return proc.outputs[0].symbol;
    return std::nullopt;
  }
  const auto [start, end] = asked_span(tokens);
  WordSet q;
  for (std::size_t k = start; k < end; ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    std::string form = normalize_word(replace_all(tokens[k].lower, "'", ""));
    if (is_naming_word(form)) q.insert(std::move(form));
  }
  if (proc.outputs.empty()) return std::nullopt;
  std::vector<std::pair<std::size_t, std::size_t>> scores;  // (score, output)
  for (std::size_t k = 0; k < proc.outputs.size(); ++k) {
    // A letter in a meaning is a variable ("Q x + c"), said by a formula
    // rather than asked; a result's own symbol is asked ("Find Q").
    WordSet s;
    for (std::string& w2 : content_words(proc.outputs[k].meaning))
      if (code_point_count(w2) >= 2) s.insert(std::move(w2));
    s.insert(normalize_word(to_lower_full(proc.outputs[k].symbol)));
    std::size_t score = 0;
    for (const std::string& word : q) score += s.contains(word);
    scores.emplace_back(score, k);
  }
  if (scores.size() == 1) {
    if (scores[0].first > 0) return proc.outputs[0].symbol;
    return std::nullopt;
  }
  std::stable_sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (scores[0].first == 0 || scores[0].first == scores[1].first) return std::nullopt;
  return proc.outputs[scores[0].second].symbol;
}

std::vector<const ProcInput*> unread_list_inputs(std::span<const ProcInput> inputs, const WordSet& read) {
  return unread_inputs(inputs, read,
                       [](const std::string& t) { return t == "vector" || t == "matrix" || t == "edges"; });
}
std::vector<const ProcInput*> unread_number_inputs(std::span<const ProcInput> inputs, const WordSet& read) {
  return unread_inputs(inputs, read, [](const std::string& t) { return t.empty() || t == "number" || t == "integer"; });
}
std::vector<const ProcInput*> unread_choice_inputs(std::span<const ProcInput> inputs, const WordSet& read) {
  return unread_inputs(inputs, read, [](const std::string& t) { return t == "choice"; });
}

WordSet input_words(const ProcInput& input) {
  WordSet set;
  for (std::string& w : content_words(input.meaning)) set.insert(std::move(w));
  for (const std::string& piece : split(to_lower_full(input.symbol), '_'))
    if (!piece.empty()) set.insert(normalize_word(piece));
  // A symbol that abbreviates a Greek letter's name ("lam") is written as
  // the letter or the whole name.
  if (auto name = greek_name_abbreviated(to_lower_full(input.symbol))) set.insert(std::move(*name));
  return set;
}

std::vector<std::string> text_word_pieces(std::string_view text) {
  std::string lowered = to_lower_full(text);
  std::replace(lowered.begin(), lowered.end(), '-', ' ');
  std::replace(lowered.begin(), lowered.end(), '_', ' ');
  return question_words(tokenize_text(lowered));
}

std::vector<std::string> naming_words_not_in(std::span<const std::string> words, const WordSet& set) {
  std::vector<std::string> out;
  for (const std::string& w : words) {
    if (code_point_count(w) < 3 || !is_naming_word(w)) continue;
    if (!set.empty() && set.contains(w)) continue;
    out.push_back(w);
  }
  return out;
}

WordSet naming_word_set(std::string_view text) {
  WordSet set;
  for (std::string& w : content_words(text))
    if (code_point_count(w) >= 3 && w.find('-') == std::string::npos && !is_data_noun(w)) set.insert(std::move(w));
  return set;
}

void add_naming_word(WordSet& set, std::string_view word) {
  std::string form = normalize_word(word);
  if (is_naming_word(form)) set.insert(std::move(form));
}

namespace {

// The runs of a text's tokens made of numbers, symbols and single letters
// (or words with a digit) that hold a number or a "/" and something else
// ("0/1", "2 x 2", "M/M/c").
std::vector<std::vector<Token>> number_runs(const std::vector<Token>& tokens) {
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
    const auto count = [&](auto pred) {
      return static_cast<std::size_t>(std::count_if(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                                                    tokens.begin() + static_cast<std::ptrdiff_t>(last), pred));
    };
    const std::size_t numbers = count([](const Token& t) { return t.kind == TokenKind::Number; });
    const std::size_t slashes = count([](const Token& t) { return t.text == "/"; });
    if ((numbers > 0 || slashes > 0) && numbers < last - first)
      terms.emplace_back(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                         tokens.begin() + static_cast<std::ptrdiff_t>(last));
    k = end;
  }
  return terms;
}

}  // namespace

std::string compact_term(std::string_view lower) {
  std::string out;
  for (char c : remove_whitespace(lower)) out += c == '-' ? '/' : c;
  return out;
}

std::vector<NameTerm> name_terms_of(const Procedure& proc) {
  std::vector<std::string> texts = {proc.name};
  texts.insert(texts.end(), proc.keywords.begin(), proc.keywords.end());
  std::vector<NameTerm> out;
  for (const std::string& text : texts)
    for (std::vector<Token>& tokens : number_runs(tokenize_text(text))) {
      std::string written = joined_tokens(tokens);
      std::string compact = compact_term(to_lower_full(written));
      out.push_back({std::move(tokens), std::move(written), std::move(compact)});
    }
  return out;
}

WordSet name_pieces_of(const Procedure& proc) {
  WordSet out;
  const auto add = [&](std::string_view text) {
    for (std::string& w : question_words(tokenize_text(replace_all(to_lower_full(text), "_", " "))))
      out.insert(std::move(w));
  };
  add(proc.name);
  add(proc.key);
  for (const std::string& k : proc.keywords) add(k);
  return out;
}

}  // namespace tarnek
