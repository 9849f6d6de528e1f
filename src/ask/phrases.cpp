/*
 * Turns the tokens around a place in a question into phrases and weighted words, scores those
 * words against a word set, and pairs rows with columns from a matrix of scores. One shared walk
 * over the neighbouring tokens feeds both the weighted words and the bare positions, so the two
 * follow the same stops and limits. The scorer takes the weighted words in the order the walk gave
 * them, and that order decides which weight a repeated word keeps. The pairing knows nothing of
 * tokens: it sees only numbers. Nothing is kept between calls.
 */
#include "ask/phrases.h"

#include "ask/lexicon.h"
#include "ask/word_forms.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tarnek {

namespace {

bool is_lead_word(std::string_view w) { return has_class(w, lx::PhraseLead); }
bool is_break_word(std::string_view w) { return has_class(w, lx::PhraseBreak); }
bool is_qualifier_word(std::string_view w) { return has_class(w, lx::QualifierOpen); }
bool is_qualifier_skip(std::string_view w) { return has_class(w, lx::QualifierSkip); }

std::string without_apostrophes(std::string_view text) { return replace_all(text, "'", ""); }

// Appends a word token's normalised hyphen parts; false when the walk stops.
bool take_context(const Token& t, float weight, std::vector<ContextWord>& out) {
  std::size_t start = 0;
  const std::string& lower = t.lower;
  // The loop runs one step past the last character so that the part after the final hyphen, or a
  // word with no hyphen, is pushed too. Every part of one token gets the token's full weight.
  for (std::size_t k = 0; k <= lower.size(); ++k) {
    if (k < lower.size() && lower[k] != '-') continue;
    std::string part = normalize_word(without_apostrophes(std::string_view(lower).substr(start, k - start)));
    if (!is_stop_word(part)) out.push_back({std::move(part), weight});
    start = k + 1;
  }
  return true;
}

// Whether the walk stops at this token (a clause mark, a value or "and").
bool stops_walk(const Token& t) {
  if (t.kind == TokenKind::Symbol) return (token_classes(t) & lx::ClauseMark) != 0;
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
  return (token_classes(t) & lx::And) != 0;
}

// The label word a word names, when the set holds it: customers who "arrive
// at 12 per hour" give the arrival rate, a teller who "serves 15 per hour"
// the service rate, "keeping" a box in stock the holding cost.
std::string named_label_in(const std::string& word, const WordSet& set) {
  // The first name in the order label_names gives wins; an empty result means no match, which
  // context_score tests for.
  for (std::string& name : label_names(word))
    if (set.contains(name)) return std::move(name);
  return {};
}

bool capital_letter(const Token& t) {
  return t.kind == TokenKind::Word && t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z';
}

}  // namespace

bool letter_of_a_series(std::span<const Token> tokens, std::size_t k) {
  if (k == 0 || !capital_letter(tokens[k]) || tokens[k - 1].kind != TokenKind::Word) return false;
  const std::string noun = normalize_word(tokens[k - 1].lower);
  if (is_stop_word(noun) || noun.size() < 3) return false;  // "after A", "to B": A and B are no series' names
  // Another letter must follow the same noun, so "grant A" counts when "grant B" stands anywhere
  // in the question, but "grant A" written twice does not.
  for (std::size_t j = 1; j < tokens.size(); ++j)
    if (j != k && capital_letter(tokens[j]) && tokens[j].text != tokens[k].text && tokens[j - 1].kind == TokenKind::Word &&
        normalize_word(tokens[j - 1].lower) == noun)
      return true;
  return false;
}

NounPhrase noun_phrase(std::span<const Token> tokens, std::size_t start, std::size_t end, bool asked) {
  NounPhrase np;
  const std::size_t limit = std::min(end, tokens.size());
  std::size_t i = start;
  bool counted = false;  // after "how many": the plural counted ends the phrase ("agents keep ...")
  while (i < limit) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) {
      // Before the head has a word, numbers, apostrophes and percent signs are stepped over; after
      // that, any token that is not a word ends it.
      if (!np.head.empty()) break;
      if (t.kind == TokenKind::Number || t.text == "'" || t.text == "%") {
        ++i;
        continue;
      }
      break;
    }
    std::string w = without_apostrophes(t.lower);
    if (counted && np.head.empty() && w == "to") break;  // "how many to stock": no noun, a count is asked
    if (np.head.empty()) {
      if (is_lead_word(w)) {
        // Each lead word sets this afresh, so only the last one before the head decides whether a
        // plural ends the phrase.
        counted = has_class(w, lx::Many);
        ++i;
        continue;
      }
    } else if (std::size_t len = 0; is_break_word(w) || (asked && lexicon_phrase_at(tokens, i, len) && len > 1)) {
      break;
    } else if (asked && (w == "a" || w == "an")) {
      break;  // "the time a ship waits": what follows tells of the noun
    } else if (asked && (w == "it" || w == "they" || w == "we" || w == "you" || w == "he" || w == "she" || w == "i") &&
               i + 1 < limit && tokens[i + 1].kind == TokenKind::Word && (i + 2 >= limit || tokens[i + 2].kind != TokenKind::Word)) {
      break;  // ... as do a pronoun and its verb ending it: "the greatest height it reaches"
    }
    // A word counts as plural when normalising changes it, so this must be worked out before the
    // word is moved into the head.
    const bool plural = counted && normalize_word(w) != w;
    np.head.push_back(std::move(w));
    ++i;
    if (np.head.size() == 8 || plural) break;
  }
  // The qualifier is read only when the token that ended the head opens one; i still points at
  // that token.
  if (i < limit && is_qualifier_word(tokens[i].lower)) {
    ++i;
    while (i < limit && np.qualifier.size() < 6 && tokens[i].kind == TokenKind::Word) {
      std::string w = without_apostrophes(tokens[i].lower);
      if (is_break_word(w) && !is_qualifier_skip(w)) break;
      // Skipped words are passed over without counting towards the six.
      if (!is_qualifier_skip(w)) np.qualifier.push_back(std::move(w));
      ++i;
    }
  }
  return np;
}

namespace {

// The context walk: each word token taken, with its weight, nearest first
// before the position and then after the value.
template <typename Take>
void walk_context(std::span<const Token> tokens, std::size_t position, std::size_t span, Take take) {
  std::size_t taken = 0;
  // Words before weigh 1, 1, then 0.8 up to the sixth; those after weigh 1.5, 0.5, 0.5. Tokens
  // that are neither words nor stops use up no place. The position must not exceed the token
  // count, as the first token read is the one just before it.
  for (std::size_t k = position; k > 0 && taken < 6;) {
    const Token& t = tokens[--k];
    if (stops_walk(t)) break;
    if (t.kind != TokenKind::Word) continue;
    take(k, taken < 2 ? 1.0f : 0.8f);
    ++taken;
  }
  taken = 0;
  for (std::size_t k = position + span + 1; k < tokens.size() && taken < 3; ++k) {
    const Token& t = tokens[k];
    if (stops_walk(t)) break;
    if (t.kind != TokenKind::Word) continue;
    take(k, taken == 0 ? 1.5f : 0.5f);
    ++taken;
  }
}

}  // namespace

std::vector<ContextWord> context_words(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  std::vector<ContextWord> out;
  walk_context(tokens, position, span, [&](std::size_t k, float weight) {
    // A series letter adds no word here, yet it has already used one of the walk's places.
    if (!letter_of_a_series(tokens, k)) take_context(tokens[k], weight, out);
  });
  return out;
}

std::vector<std::size_t> context_positions(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  std::vector<std::size_t> out;
  walk_context(tokens, position, span, [&](std::size_t k, float) { out.push_back(k); });
  return out;
}

float context_score(std::span<const ContextWord> context, const WordSet& set, const WordWeights& weights) {
  if (context.empty() || set.empty()) return 0.0f;
  float total = 0.0f;
  WordSet counted;
  for (const ContextWord& c : context) {
    const std::string* word = &c.word;
    std::string stem;
    if (!set.contains(c.word)) {
      stem = ing_stem_in(c.word, set);
      if (stem.empty()) stem = named_label_in(c.word, set);
      if (stem.empty()) continue;
      word = &stem;
    }
    // Each word of the set counts once, with the weight of its first match: one found before the
    // value at 1 and again after it at 1.5 adds only the 1.
    if (!counted.insert(*word).second) continue;
    float factor = 1.0f;
    if (!weights.empty()) {
      // Words without a weight keep factor 1, and no factor falls below 0.5: a weight of 0.2 on a
      // context word of 0.8 adds 0.4.
      if (const auto it = weights.find(*word); it != weights.end())
        factor = std::isnan(it->second) ? 0.5f : std::max(it->second, 0.5f);
    }
    total = total + factor * c.weight;
  }
  return total;
}

MarginAssignment assign_by_margin(const ScoreMatrix& m, float ratio) {
  MarginAssignment out;
  const std::size_t rows = m.size(), cols = rows == 0 ? 0 : m[0].size();
  std::vector<bool> row_open(rows, true), col_open(cols, true), row_held(rows, false), col_held(cols, false);
  if (rows > 0 && cols > 0) {
    // Every pass that goes on closes or holds at least one row or column, so rows + cols passes
    // are enough. All rows must be at least as long as the first.
    for (std::size_t pass = 0; pass < rows + cols; ++pass) {
      bool found = false;
      std::size_t r = 0, c = 0;
      float best = 0.0f;
      for (std::size_t i = 0; i < rows; ++i) {
        if (!row_open[i] || row_held[i]) continue;
        for (std::size_t j = 0; j < cols; ++j) {
          if (!col_open[j] || col_held[j]) continue;
          // The strict comparison leaves a tie with the lowest row, then the lowest column; scores
          // of zero or less never win.
          if (m[i][j] > 0.0f && (!found || m[i][j] > best)) {
            found = true;
            best = m[i][j];
            r = i;
            c = j;
          }
        }
      }
      if (!found) break;
      // Rivals are sought in all columns, paired and held ones included. With ratio 1.2, a row of
      // 5 and 4.5 is held, since 4.5 * 1.2 = 5.4 exceeds 5; its column stays available to other
      // rows.
      float rival = 0.0f;
      for (std::size_t j = 0; j < cols; ++j)
        if (j != c && m[r][j] > rival) rival = m[r][j];
      if (rival * ratio > best) {
        row_held[r] = true;
        continue;
      }
      rival = 0.0f;
      for (std::size_t i = 0; i < rows; ++i)
        if (i != r && m[i][c] > rival) rival = m[i][c];
      if (rival * ratio > best) {
        col_held[c] = true;
        continue;
      }
      row_open[r] = false;
      col_open[c] = false;
      out.pairs.emplace_back(r, c);
    }
  }
  // Held rows and columns were never closed, so they are reported free along with those that had
  // no positive score.
  for (std::size_t i = 0; i < rows; ++i)
    if (row_open[i]) out.free_rows.push_back(i);
  for (std::size_t j = 0; j < cols; ++j)
    if (col_open[j]) out.free_columns.push_back(j);
  return out;
}

std::vector<std::string> words_outside(const WordSet& a, const WordSet& b) {
  std::vector<std::string> out;
  for (const std::string& w : a)
    if (!b.contains(w) && !has_class(w, lx::How)) out.push_back(w);
  return out;
}

}  // namespace tarnek
