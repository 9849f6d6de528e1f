/*
 * Looks for numbers in a sentence whose signatures repeat in a cycle. find_records walks the
 * tokens once and hands the free numbers of a sentence to sentence_records at its end mark. That
 * function gets their signatures from number_signature, then moves a start along them, asking
 * records_from how often the attributes found there repeat. A run found is stored and stepped over
 * whole, so runs never share a number.
 */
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
    // Without the tests for empty and repeated signatures, kg, kg, kg, kg would pass for two
    // records of two attributes.
    if (signatures[s + a].empty()) return 0;
    for (std::size_t b = 0; b < a; ++b)
      if (signatures[s + a] == signatures[s + b]) return 0;
  }
  // The first record counts itself, so 1 means no repeat. For kg, value, kg, value, h and width 2
  // the second pair matches and a third would need six numbers: the result is 2.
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
    // At one start at most one width can reach two records: where kg, value repeats, width 3 would
    // hold kg twice and get 0.
    for (std::size_t width = 2; width <= kMaxAttributes; ++width)
      if (const std::size_t count = records_from(signatures, s, width);
          count >= 2 && count * width > best_count * best_width) {
        best_width = width;
        best_count = count;
      }
    if (best_count == 0) {
      // Moving on by one number keeps a stray one from hiding a run: h, kg, value, kg, value is
      // found from the second number.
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
    // One past the last number's own token: a unit or word written after it lies outside the span.
    run.end = run.cells.back().back() + 1;
    out.push_back(std::move(run));
    s += best_count * best_width;
  }
}

}  // namespace

std::string number_signature(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  if (is_percent_after(in, k)) return "%";
  if (const auto unit = read_unit_after(in.tokens, k); unit && unit->text != "%") return to_lower_full(unit->text);
  // Money written as a word after the number is money written with a sign
  // ("900 dollars", "$700"): the word before names both.
  const bool money_word = k + 1 < n && in.tokens[k + 1].kind == TokenKind::Word && (in.classes[k + 1] & lx::Currency);
  if (!money_word && k + 1 < n && signs(in.tokens[k + 1], in.classes[k + 1]))
    return normalize_word(in.tokens[k + 1].lower);
  // Steps back over currency signs, so that in "value $700" the word before is "value" and not the
  // sign.
  std::size_t p = k;
  while (p > 0 && (in.classes[p - 1] & lx::Currency) && in.tokens[p - 1].kind == TokenKind::Symbol) --p;
  if (p > 0 && signs(in.tokens[p - 1], in.classes[p - 1])) return normalize_word(in.tokens[p - 1].lower);
  return {};
}

std::vector<RecordRun> find_records(const PhraseInput& in) {
  std::vector<RecordRun> out;
  std::vector<std::size_t> numbers;
  // Runs one past the last token, so that a last sentence without an end mark is read too.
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
