/*
 * Ranks index entries for typed text and writes the best as JSON. search_hits cuts the text into
 * words, and expand_word turns each word it keeps into a list of weighted vocabulary terms, by
 * equality, by beginning or by edit distance. score_capabilities adds up what those lists earn in
 * each entry, with a bonus for exact name words. search_hits then adds bonuses for name coverage,
 * key and name, and sorts again. The bonuses raise entries that already score: none brings in an
 * entry the postings did not reach.
 */
#include "ask/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_set>

#include "ask/lexicon.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

constexpr std::size_t kMaxExpansion = 40;
constexpr std::size_t kMaxQueryWords = 12;
constexpr std::size_t kSearchChars = 200;
constexpr std::size_t kSnippetChars = 160;
// Also sizes the arrays of ShortChars and bounded_distance, so no text passed to the latter may be
// longer. Characters past the 40th do not count towards the distance.
constexpr std::size_t kDistanceChars = 40;

// The first characters of a text, at most kDistanceChars of them.
struct ShortChars {
  // Not initialised: only the first `size` characters may be read.
  std::array<char32_t, kDistanceChars> c;
  std::size_t size = 0;
};
ShortChars first_40(std::string_view text) {
  ShortChars out;
  for (std::size_t pos = 0; pos < text.size() && out.size < kDistanceChars;)
    out.c[out.size++] = next_code_point(text, pos);
  return out;
}

bool is_ascii(std::string_view text) {
  // The cast matters where char is signed: a byte such as 0xC3 would be negative and pass as below
  // 0x80.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Classes of the first characters: a character of one text whose class the
// other lacks costs at least one edit.
std::uint64_t char_classes(std::string_view text) {
  std::uint64_t mask = 0;
  // The low six bits pick one of 64 classes, so 'a' (97) and '!' (33) share class 33. Sharing can
  // only hide a difference, so the filter never drops a word that is within the allowance.
  for (std::size_t k = 0; k < std::min(text.size(), kDistanceChars); ++k) mask |= std::uint64_t{1} << (text[k] & 63);
  return mask;
}

// Levenshtein distance when it is at most `bound`, else bound + 1. Only the
// band of cells within `bound` of the diagonal can stay within the bound.
template <typename A, typename B>
std::size_t bounded_distance(const A* a, std::size_t na, const B* b, std::size_t nb, std::size_t bound) {
  constexpr std::size_t kFar = kDistanceChars * 2;
  // Two cells beyond the characters: column 0 and the kFar mark written at to + 1.
  std::array<std::size_t, kDistanceChars + 2> buffers[2];
  std::size_t* row = buffers[0].data();
  std::size_t* next = buffers[1].data();
  for (std::size_t j = 0; j <= nb; ++j) row[j] = j <= bound ? j : kFar;
  for (std::size_t i = 1; i <= na; ++i) {
    // For bound 2 and i = 5 the band is columns 3 to 7.
    const std::size_t from = i > bound ? i - bound : 1;
    const std::size_t to = std::min(nb, i + bound);
    next[0] = i <= bound ? i : kFar;
    // The buffers take turns, so the cells beside the band may hold values of an earlier row.
    // Marking both sides kFar keeps these out of the minimum, here and in the next row.
    if (from > 1) next[from - 1] = kFar;
    std::size_t low = next[0];
    for (std::size_t j = from; j <= to; ++j) {
      const std::size_t cost = static_cast<char32_t>(a[i - 1]) == static_cast<char32_t>(b[j - 1]) ? 0 : 1;
      next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + cost});
      low = std::min(low, next[j]);
    }
    next[to + 1] = kFar;
    // The least value of a row never falls in later rows, so once it passes the bound the answer
    // is settled.
    if (low > bound) return bound + 1;
    std::swap(row, next);
  }
  return std::min(row[nb], bound + 1);
}

float idf_of(const QuestionIndex& index, const std::string& word) {
  const auto it = index.idf.find(word);
  return it == index.idf.end() ? 0.0f : it->second;
}

void sort_scores(std::vector<CapabilityScore>& scores, const QuestionIndex& index) {
  std::stable_sort(scores.begin(), scores.end(), [&](const CapabilityScore& a, const CapabilityScore& b) {
    // Equal scores go by key, so the order of the hits does not hang on the order of the entries.
    if (a.score != b.score) return a.score > b.score;
    return index.entries[a.index].key < index.entries[b.index].key;
  });
}

bool is_white_space_text_end(std::string_view text) {
  if (text.empty()) return false;
  // Backs over UTF-8 continuation bytes to the start of the last character, since white space may
  // take several bytes.
  std::size_t start = text.size() - 1;
  while (start > 0 && is_continuation(static_cast<unsigned char>(text[start]))) --start;
  std::size_t pos = start;
  return is_white_space(next_code_point(text, pos));
}

// Shortest round-trip text of the score rounded to three decimals.
JsonValue score_json(float s) {
  const double x = std::round(static_cast<double>(s) * 1000.0) / 1000.0;
  // JSON has no way to write infinity or NaN, so such a score becomes a default JsonValue.
  return std::isfinite(x) ? JsonValue::number(x) : JsonValue();
}

std::string snippet_of(const IndexEntry& e, const std::unordered_set<std::string>& query_terms) {
  const std::string* chosen = &e.summary;
  if (!query_terms.empty()) {
    // The first text that holds a query term wins, in stored order and not by number of matches;
    // with no match the summary stays.
    for (std::size_t k = 0; k < e.texts.size(); ++k) {
      const auto& words = e.text_words[k];
      if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return query_terms.contains(w); })) {
        chosen = &e.texts[k];
        break;
      }
    }
  }
  std::string out = first_chars(*chosen, kSnippetChars);
  if (out.size() < chosen->size()) out += "\u2026";
  return out;
}

}  // namespace

// Weights fall with the kind of match: 1.0 for the word itself, 0.85 or 0.7 for words that begin
// with it, 0.65 for one edit and 0.5 for two. The first kind that fits decides.
ExpansionList expand_word(std::span<const std::string> vocabulary, std::string_view word, bool prefix) {
  ExpansionList out;
  const std::size_t n = code_point_count(word);
  const std::size_t allowance = n < 7 ? 1 : 2;
  const ShortChars w40 = first_40(word);
  const bool ascii_word = is_ascii(word);
  const std::uint64_t word_classes = ascii_word ? char_classes(word) : 0;
  const float starts = prefix ? 0.85f : 0.7f;
  for (const std::string& v : vocabulary) {
    if (v == word) {
      out.push_back({v, 1.0f});
      continue;
    }
    if (n <= 1) continue;
    if (v.size() > word.size() && v.starts_with(word)) {
      // A finished two-letter word stands for itself alone; while still being typed it may grow
      // into longer words.
      if (n == 2 && !prefix) continue;
      out.push_back({v, starts});
      continue;
    }
    // In words of up to three characters one edit changes too much, so they get no typing errors.
    if (n <= 3) continue;
    // A character takes at least one byte: a word with too few bytes is too short.
    if (v.size() + allowance < w40.size) continue;
    std::size_t d;
    if (ascii_word && is_ascii(v)) {
      // In ASCII a byte is a character, so the texts are compared in place without decoding.
      const std::size_t nv = std::min(v.size(), kDistanceChars), nw = std::min(word.size(), kDistanceChars);
      if ((nv > nw ? nv - nw : nw - nv) > allowance) continue;
      const std::uint64_t classes = char_classes(v);
      // The larger count is taken, not the sum, because one replacement mends both sides: "cart"
      // and "curt" lack one class each yet are one edit apart.
      if (static_cast<std::size_t>(
              std::max(std::popcount(word_classes & ~classes), std::popcount(classes & ~word_classes))) > allowance)
        continue;
      d = bounded_distance(word.data(), nw, v.data(), nv, allowance);
    } else {
      const ShortChars v40 = first_40(v);
      if ((v40.size > w40.size ? v40.size - w40.size : w40.size - v40.size) > allowance) continue;
      d = bounded_distance(w40.c.data(), w40.size, v40.c.data(), v40.size, allowance);
    }
    // Distance 0 can occur for long words that differ only after the 40th character. With an
    // allowance of 1 a result of 2 just means too far, hence the second test on the allowance
    // below.
    if (d <= 1) {
      out.push_back({v, 0.65f});
    } else if (d == 2 && d <= allowance) {
      out.push_back({v, 0.5f});
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const WeightedTerm& a, const WeightedTerm& b) {
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.term < b.term;
  });
  // Cut after sorting, so the terms dropped are the lightest.
  if (out.size() > kMaxExpansion) out.resize(kMaxExpansion);
  return out;
}

std::vector<CapabilityScore> score_capabilities(const QuestionIndex& index, std::span<const ExpansionList> queries) {
  std::vector<CapabilityScore> scores;
  if (index.entries.empty() || queries.empty()) return scores;
  const std::size_t n = index.entries.size();
  std::vector<float> total(n, 0.0f), best(n);
  for (const ExpansionList& list : queries) {
    // `best` belongs to one typed word: of all its terms only the strongest counts for an entry,
    // so a word with many expansions does not pile up score. Products of 6 and 3.9 give 6. The
    // sums over the words go into `total`.
    std::fill(best.begin(), best.end(), 0.0f);
    for (const WeightedTerm& t : list) {
      const auto it = index.postings.find(t.term);
      if (it == index.postings.end()) continue;
      const float g = idf_of(index, t.term);
      // The heaviest set holding the term gives the largest product.
      for (const auto& [entry, set_weight] : it->second) {
        const float c = (set_weight * t.weight) * g;
        if (c > best[entry]) best[entry] = c;
      }
    }
    for (std::size_t e = 0; e < n; ++e) total[e] = total[e] + best[e];
  }
  for (std::size_t e = 0; e < n; ++e)
    if (total[e] > 0.0f) scores.push_back({e, total[e]});
  sort_scores(scores, index);

  std::unordered_set<std::string> exact;
  for (const ExpansionList& list : queries)
    for (const WeightedTerm& t : list)
      if (t.weight >= 1.0f) exact.insert(t.term);
  for (CapabilityScore& s : scores) {
    const NameWords& nw = index.name_words[s.index];
    // Written so that NaN is skipped along with zero, as the weight is divided by below.
    if (!(nw.weight > 0.0f)) continue;
    float sum = 0.0f;
    for (const std::string& u : nw.words)
      if (exact.contains(u)) sum = sum + idf_of(index, u);
    // Exact name words with idf 1.5 and 0.5 in a name of weight 4 add 2.0.
    s.score = s.score + (sum * 4.0f) / nw.weight;
  }
  sort_scores(scores, index);
  return scores;
}

std::string search_hits(std::string_view text, std::size_t limit) {
  return search_hits(*question_index(), text, limit);
}

std::string search_hits(const QuestionIndex& index, std::string_view text, std::size_t limit) {
  const std::string q = first_chars(text, kSearchChars);
  // Text that ends in white space has a finished last word; otherwise that word is taken as still
  // being typed.
  const bool prefix_mode = !q.empty() && !is_white_space_text_end(q);
  std::vector<std::string> words;
  for (const Token& t : tokenize_text(q)) {
    if (t.kind != TokenKind::Word) continue;
    words.push_back(replace_all(t.lower, "'", ""));
    if (words.size() == kMaxQueryWords) break;
  }
  std::vector<ExpansionList> lists;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string& w = words[k];
    const bool is_prefix = prefix_mode && k + 1 == words.size();
    // A stop word still being typed is kept, since it may be the start of another word, as "in" is
    // of "inventory".
    if (is_stop_word(w) && !is_prefix) continue;
    lists.push_back(expand_word(index.vocabulary, normalize_word(w), is_prefix));
    if (w.find('-') == std::string::npos) continue;
    std::size_t start = 0;
    // Runs to w.size() so that the last part is closed too. "e-mail" is looked up whole and as
    // "mail"; the one-letter part is passed over.
    for (std::size_t i = 0; i <= w.size(); ++i) {
      if (i < w.size() && w[i] != '-') continue;
      if (i - start >= 2)
        lists.push_back(expand_word(index.vocabulary, normalize_word(w.substr(start, i - start)), false));
      start = i + 1;
    }
  }

  std::vector<CapabilityScore> scores = score_capabilities(index, lists);
  const std::string t = to_lower_full(strip_white_space(q));
  // Lets a key be typed with spaces: "Queue Length" is compared as "queue_length".
  const std::string t_key = replace_all(t, " ", "_");
  const std::size_t t_chars = code_point_count(t);
  for (CapabilityScore& s : scores) {
    const IndexEntry& e = index.entries[s.index];
    const NameWords& nw = index.name_words[s.index];
    if (!nw.words.empty()) {
      float cov = 0.0f;
      for (const std::string& u : nw.words) {
        float c = 0.0f;
        for (const ExpansionList& list : lists)
          for (const WeightedTerm& wt : list)
            if (wt.term == u && wt.weight > c) c = wt.weight;
        cov = cov + c;
      }
      // The mean over the name's words of their best weight, times 3: a name of two words matched
      // at 1.0 and 0.85 adds 2.775.
      s.score = s.score + (cov * 3.0f) / static_cast<float>(nw.words.size());
    }
    if (t.empty()) continue;
    // A key typed in full earns 10 and shuts out the smaller bonus for text found within the name.
    if (t_key == to_lower_full(e.key)) {
      s.score = s.score + 10.0f;
    } else if (t_chars >= 3 && to_lower_full(e.name).find(t) != std::string::npos) {
      s.score = s.score + 3.0f;
    }
  }
  sort_scores(scores, index);

  // Holds the expanded terms, not just the typed words, so a snippet may be chosen for a near
  // match.
  std::unordered_set<std::string> query_terms;
  for (const ExpansionList& list : lists)
    for (const WeightedTerm& wt : list) query_terms.insert(wt.term);
  JsonArray hits;
  for (std::size_t k = 0; k < std::min(limit, scores.size()); ++k) {
    const IndexEntry& e = index.entries[scores[k].index];
    hits.push_back(JsonValue::object({
        {"key", JsonValue::string(e.key)},
        {"name", JsonValue::string(e.name)},
        {"kind", JsonValue::string(std::string(e.kind))},
        {"topic", JsonValue::string(e.topic)},
        {"score", score_json(scores[k].score)},
        {"snippet", JsonValue::string(snippet_of(e, query_terms))},
    }));
  }
  return write_json(JsonValue::array(std::move(hits)));
}

}  // namespace tarnek
