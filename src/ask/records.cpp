#include "ask/records.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "ask/lexicon.h"
#include "ask/written_values.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

constexpr std::size_t kMaxAttributes = 4;

bool is_percent_after(const PhraseInput& in, std::size_t k) {
  std::size_t len = 0;
  if (k + 1 >= in.tokens.size()) return false;
  if (const LexEntry* e = lexicon_phrase_at(in.tokens, k + 1, len); e && (e->classes & lx::Percent)) return true;
  return (in.classes[k + 1] & lx::Percent) != 0;
}

bool ends_sentence(const Token& t) { return t.text == "." || t.text == "?" || t.text == "!"; }

// A word that can sign an attribute: a noun for data ("value 10"), or any
// word but a stop word, a join or a link.
bool signs(const Token& t, lx::Classes c) {
  if (t.kind != TokenKind::Word || (c & (lx::ClauseJoin | lx::Link | lx::Count))) return false;
  return (c & lx::DataNoun) || !(c & lx::Stop);
}

// The longest run of records from the number at `s` of the list, `width`
// attributes each; how many records it holds.
std::size_t records_from(const std::vector<std::string>& signatures, std::size_t s, std::size_t width) {
  if (s + width > signatures.size()) return 0;
  for (std::size_t a = 0; a < width; ++a) {
    if (signatures[s + a].empty()) return 0;
    for (std::size_t b = 0; b < a; ++b)
      if (signatures[s + a] == signatures[s + b]) return 0;
  }
  std::size_t count = 1;
  while (s + (count + 1) * width <= signatures.size() &&
         std::equal(signatures.begin() + static_cast<std::ptrdiff_t>(s),
                    signatures.begin() + static_cast<std::ptrdiff_t>(s + width),
                    signatures.begin() + static_cast<std::ptrdiff_t>(s + count * width)))
    ++count;
  return count;
}

// The records among the numbers of one sentence.
void sentence_records(const PhraseInput& in, const std::vector<std::size_t>& numbers, std::vector<RecordRun>& out) {
  std::vector<std::string> signatures;
  for (const std::size_t k : numbers) signatures.push_back(number_signature(in, k));
  for (std::size_t s = 0; s < numbers.size();) {
    std::size_t best_width = 0, best_count = 0;
    for (std::size_t width = 2; width <= kMaxAttributes; ++width)
      if (const std::size_t count = records_from(signatures, s, width);
          count >= 2 && count * width > best_count * best_width) {
        best_width = width;
        best_count = count;
      }
    if (best_count == 0) {
      ++s;
      continue;
    }
    RecordRun run;
    for (std::size_t r = 0; r < best_count; ++r)
      run.cells.emplace_back(numbers.begin() + static_cast<std::ptrdiff_t>(s + r * best_width),
                             numbers.begin() + static_cast<std::ptrdiff_t>(s + (r + 1) * best_width));
    run.signatures.assign(signatures.begin() + static_cast<std::ptrdiff_t>(s),
                          signatures.begin() + static_cast<std::ptrdiff_t>(s + best_width));
    run.first = run.cells.front().front();
    run.end = run.cells.back().back() + 1;
    out.push_back(std::move(run));
    s += best_count * best_width;
  }
}

}  // namespace

namespace {

bool capitalised(const PhraseInput& in, std::size_t k) {
  return k < in.tokens.size() && !in.taken[k] && in.tokens[k].kind == TokenKind::Word && !in.tokens[k].text.empty() &&
         in.tokens[k].text[0] >= 'A' && in.tokens[k].text[0] <= 'Z';
}

// The two strategies first written as "Attack or Defend" ("a Low or a High
// price").
std::optional<std::pair<std::string, std::string>> two_strategies(const PhraseInput& in) {
  const auto& t = in.tokens;
  for (std::size_t k = 0; k + 2 < t.size(); ++k) {
    if (!capitalised(in, k) || t[k + 1].lower != "or") continue;
    std::size_t j = k + 2;
    if (j + 1 < t.size() && (in.classes[j] & lx::RateMark) && t[j].kind == TokenKind::Word) ++j;  // "a Low"
    if (capitalised(in, j) && t[j].lower != t[k].lower) return std::pair{t[k].lower, t[j].lower};
  }
  return std::nullopt;
}

struct Case {
  std::size_t row = 0, column = 0, at = 0, end = 0;
  double value = 0.0;
  std::vector<std::size_t> names;  // the numbers of the players' names in it
};

// "3 if both play Attack", "-1 if Team 1 plays Attack and Team 2 Defend" at k.
std::optional<Case> payoff_case(const PhraseInput& in, std::size_t k, const std::pair<std::string, std::string>& s) {
  const auto& t = in.tokens;
  if (k + 2 >= t.size() || t[k].kind != TokenKind::Number || in.taken[k] || t[k + 1].lower != "if") return std::nullopt;
  Case c{0, 0, k, k + 2, t[k].value, {}};
  std::vector<std::size_t> said;
  bool both = false;
  std::size_t p = k + 2;
  for (; p < t.size(); ++p) {
    const Token& w = t[p];
    if (w.text == "," || w.text == ";" || (in.classes[p] & lx::SentenceEnd)) break;
    if (w.lower == "and" && p + 1 < t.size() && t[p + 1].kind == TokenKind::Number) break;
    if (w.kind == TokenKind::Number) {
      if (p == 0 || !capitalised(in, p - 1)) return std::nullopt;  // only "Team 1"
      c.names.push_back(p);
    }
    both = both || w.lower == "both";
    if (w.lower == s.first) said.push_back(0);
    if (w.lower == s.second) said.push_back(1);
  }
  c.end = p;
  if (both && said.size() == 1) said.push_back(said.front());
  if (said.size() != 2) return std::nullopt;
  c.row = said[0];
  c.column = said[1];
  return c;
}

// "4, 6, 1 and 3 in the same four cases": the other player's payoffs.
std::optional<std::pair<std::vector<double>, std::vector<std::size_t>>> same_cases(const PhraseInput& in) {
  const auto& t = in.tokens;
  for (std::size_t k = 0; k + 4 < t.size(); ++k) {
    if (t[k].lower != "in" || t[k + 1].lower != "the" || t[k + 2].lower != "same") continue;
    std::vector<double> values;
    std::vector<std::size_t> at;
    for (std::size_t p = k; p-- > 0 && values.size() < 4;) {
      if (t[p].kind == TokenKind::Number && !in.taken[p]) {
        values.insert(values.begin(), t[p].value);
        at.insert(at.begin(), p);
      } else if (!(t[p].text == "," || t[p].lower == "and")) {
        break;
      }
    }
    if (values.size() == 4) return std::pair{values, at};
  }
  return std::nullopt;
}

}  // namespace

std::optional<CasePayoffs> find_case_payoffs(const PhraseInput& in) {
  const auto s = two_strategies(in);
  if (!s) return std::nullopt;
  std::vector<Case> cases;
  for (std::size_t k = 0; k < in.tokens.size(); ++k)
    if (const auto c = payoff_case(in, k, *s)) {
      cases.push_back(*c);
      k = c->end - 1;
    }
  if (cases.size() != 4) return std::nullopt;
  CasePayoffs out;
  out.row.assign(2, std::vector<double>(2, std::numeric_limits<double>::quiet_NaN()));
  for (const Case& c : cases) {
    if (!std::isnan(out.row[c.row][c.column])) return std::nullopt;
    out.row[c.row][c.column] = c.value;
    out.taken.push_back(c.at);
    out.taken.insert(out.taken.end(), c.names.begin(), c.names.end());
  }
  out.first = cases.front().at;
  out.end = cases.back().end;
  if (const auto other = same_cases(in)) {
    out.column.assign(2, std::vector<double>(2, 0.0));
    for (std::size_t i = 0; i < 4; ++i) out.column[cases[i].row][cases[i].column] = other->first[i];
    out.taken.insert(out.taken.end(), other->second.begin(), other->second.end());
    out.end = std::max(out.end, other->second.back() + 1);
  }
  // The numbers of the players' names elsewhere ("Team 1's gain").
  std::set<std::string> players;
  for (const std::size_t k : out.taken)
    if (k > 0 && in.tokens[k - 1].kind == TokenKind::Word && capitalised(in, k - 1)) players.insert(in.tokens[k - 1].lower);
  for (std::size_t k = 1; k < in.tokens.size(); ++k)
    if (in.tokens[k].kind == TokenKind::Number && players.contains(in.tokens[k - 1].lower) && capitalised(in, k - 1))
      out.taken.push_back(k);
  return out;
}

std::string number_signature(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  if (is_percent_after(in, k)) return "%";
  if (const auto unit = read_unit_after(in.tokens, k); unit && unit->text != "%") return to_lower_full(unit->text);
  // Money written as a word after the number is money written with a sign
  // ("900 dollars", "$700"): the word before names both.
  const bool money_word = k + 1 < n && in.tokens[k + 1].kind == TokenKind::Word && (in.classes[k + 1] & lx::Currency);
  if (!money_word && k + 1 < n && signs(in.tokens[k + 1], in.classes[k + 1]))
    return normalize_word(in.tokens[k + 1].lower);
  std::size_t p = k;
  while (p > 0 && (in.classes[p - 1] & lx::Currency) && in.tokens[p - 1].kind == TokenKind::Symbol) --p;
  if (p > 0 && signs(in.tokens[p - 1], in.classes[p - 1])) return normalize_word(in.tokens[p - 1].lower);
  return {};
}

std::vector<RecordRun> find_records(const PhraseInput& in) {
  std::vector<RecordRun> out;
  std::vector<std::size_t> numbers;
  for (std::size_t k = 0; k <= in.tokens.size(); ++k) {
    if (k == in.tokens.size() || ends_sentence(in.tokens[k])) {
      sentence_records(in, numbers, out);
      numbers.clear();
      continue;
    }
    if (in.tokens[k].kind == TokenKind::Number && !in.taken[k]) numbers.push_back(k);
  }
  return out;
}

}  // namespace tarnek
