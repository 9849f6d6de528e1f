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

// The classes of the lexicon's longest entry at k, and its length.
lx::Classes classes_at(const PhraseInput& in, std::size_t k, std::size_t& length) {
  if (const LexEntry* e = lexicon_phrase_at(in.tokens, k, length)) return e->classes;
  length = 1;
  return in.classes[k];
}

bool free_number(const PhraseInput& in, std::size_t k) {
  return k < in.tokens.size() && in.tokens[k].kind == TokenKind::Number && !in.taken[k];
}

// A price: a number after a currency sign or before a currency's name.
bool is_price(const PhraseInput& in, std::size_t k) {
  if (!free_number(in, k)) return false;
  if (k > 0 && in.tokens[k - 1].kind == TokenKind::Symbol && (in.classes[k - 1] & lx::Currency)) return true;
  return k + 1 < in.tokens.size() && in.tokens[k + 1].kind == TokenKind::Word && (in.classes[k + 1] & lx::Currency);
}

constexpr std::size_t kTierReach = 12;  // tokens from a price to its range

struct Tier {
  double least = 0.0;
  std::vector<std::size_t> sizes;
  std::size_t end = 0;
};

// The range written after the price at p, before the next price or the end
// of the sentence: "under 300", "from 500", "300 to 599", "600 (boxes) or
// more".
std::optional<Tier> tier_after(const PhraseInput& in, std::size_t p) {
  const std::size_t n = in.tokens.size();
  for (std::size_t j = p + 1; j < n && j <= p + kTierReach && !is_price(in, j); ++j) {
    if (in.classes[j] & lx::SentenceEnd) return std::nullopt;
    std::size_t len = 0;
    const lx::Classes c = classes_at(in, j, len);
    if ((c & (lx::UpTo | lx::FromOn)) && free_number(in, j + len)) {
      const double size = in.tokens[j + len].value;
      return Tier{(c & lx::UpTo) ? 0.0 : size, {j + len}, j + len + 1};
    }
    if (!free_number(in, j)) continue;
    // Past the size's unit ("boxes"), a word or two.
    std::size_t r = j + 1;
    while (r < n && r <= j + 2 && in.tokens[r].kind == TokenKind::Word && !(classes_at(in, r, len) & lx::OnUp) &&
           in.tokens[r].lower != "to")
      ++r;
    if (r + 1 < n && (in.tokens[r].lower == "to" || in.tokens[r].text == "-") && free_number(in, r + 1))
      return Tier{in.tokens[j].value, {j, r + 1}, r + 2};
    if (r < n && (classes_at(in, r, len) & lx::OnUp)) return Tier{in.tokens[j].value, {j}, r + len};
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::vector<TierRun> find_tiers(const PhraseInput& in) {
  std::vector<TierRun> out;
  TierRun run;
  const auto close = [&] {
    if (run.tiers.size() >= 2) out.push_back(std::move(run));
    run = TierRun{};
  };
  for (std::size_t p = 0; p < in.tokens.size(); ++p) {
    if (!is_price(in, p)) continue;
    const std::optional<Tier> tier = tier_after(in, p);
    if (!tier || (run.tiers.empty() ? tier->least != 0.0 : tier->least <= run.tiers.back().second)) {
      close();
      if (!tier || tier->least != 0.0) continue;
    }
    if (run.tiers.empty()) run.first = p;
    run.tiers.emplace_back(p, tier->least);
    run.sizes.insert(run.sizes.end(), tier->sizes.begin(), tier->sizes.end());
    run.end = tier->end;
    p = tier->end - 1;
  }
  close();
  return out;
}

namespace {

struct PayoffItem {
  std::string row, column;
  double a = 0.0, b = 0.0;
  std::size_t first = 0, end = 0;
};

// "Left/Right (-1, 1)" at k.
std::optional<PayoffItem> payoff_item(const PhraseInput& in, std::size_t k) {
  const auto& t = in.tokens;
  if (k + 3 >= t.size() || in.taken[k] || t[k].kind != TokenKind::Word || t[k + 1].text != "/" ||
      t[k + 2].kind != TokenKind::Word || t[k + 3].kind != TokenKind::Group)
    return std::nullopt;
  const auto pair = parse_value_text(t[k + 3].text);
  if (!pair || !pair->is_array() || pair->as_array().size() != 2 || !pair->as_array()[0].is_number() ||
      !pair->as_array()[1].is_number())
    return std::nullopt;
  return PayoffItem{t[k].lower, t[k + 2].lower, number_value(pair->as_array()[0]), number_value(pair->as_array()[1]), k,
                    k + 4};
}

// The grid of a run of items, where every pair of strategies is given once.
std::optional<PayoffRun> payoff_grid(const std::vector<PayoffItem>& items) {
  std::vector<std::string> rows, columns;
  for (const PayoffItem& i : items) {
    if (std::find(rows.begin(), rows.end(), i.row) == rows.end()) rows.push_back(i.row);
    if (std::find(columns.begin(), columns.end(), i.column) == columns.end()) columns.push_back(i.column);
  }
  if (rows.size() < 2 || columns.size() < 2 || rows.size() * columns.size() != items.size()) return std::nullopt;
  PayoffRun run;
  run.row.assign(rows.size(), std::vector<double>(columns.size(), std::numeric_limits<double>::quiet_NaN()));
  run.column = run.row;
  for (const PayoffItem& i : items) {
    const auto r = static_cast<std::size_t>(std::find(rows.begin(), rows.end(), i.row) - rows.begin());
    const auto c = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), i.column) - columns.begin());
    if (!std::isnan(run.row[r][c])) return std::nullopt;
    run.row[r][c] = i.a;
    run.column[r][c] = i.b;
  }
  run.first = items.front().first;
  run.end = items.back().end;
  return run;
}

}  // namespace

std::vector<PayoffRun> find_payoff_pairs(const PhraseInput& in) {
  std::vector<PayoffRun> out;
  std::vector<PayoffItem> items;
  const auto close = [&] {
    if (const auto run = items.size() >= 4 ? payoff_grid(items) : std::nullopt) out.push_back(*run);
    items.clear();
  };
  for (std::size_t k = 0; k < in.tokens.size();) {
    const auto item = payoff_item(in, k);
    if (!item) {
      // Between items only a comma, a semicolon or "and".
      const Token& t = in.tokens[k];
      if (!(t.text == "," || t.text == ";" || t.lower == "and") || items.empty() || items.back().end != k) close();
      ++k;
      continue;
    }
    if (!items.empty() && k > items.back().end + 2) close();
    items.push_back(*item);
    k = item->end;
  }
  close();
  return out;
}

namespace {

constexpr std::size_t kMaxChoiceWords = 3;  // "can work", "is only free on"

bool capitalised(const PhraseInput& in, std::size_t k) {
  return k < in.tokens.size() && !in.taken[k] && in.tokens[k].kind == TokenKind::Word && !in.tokens[k].text.empty() &&
         in.tokens[k].text[0] >= 'A' && in.tokens[k].text[0] <= 'Z';
}

bool lower_word(const PhraseInput& in, std::size_t k) {
  return k < in.tokens.size() && in.tokens[k].kind == TokenKind::Word && !capitalised(in, k);
}

struct ChoiceItem {
  std::string who;
  std::vector<std::string> choices;
  std::size_t first = 0, end = 0;
};

// "Ida may take the early or late shift", "Tom only the late" at k.
std::optional<ChoiceItem> choice_item(const PhraseInput& in, std::size_t k) {
  if (!capitalised(in, k)) return std::nullopt;
  ChoiceItem item{in.tokens[k].text, {}, k, k + 1};
  std::size_t p = k + 1;
  while (p < k + 1 + kMaxChoiceWords && lower_word(in, p) && in.tokens[p].lower != "or") ++p;
  while (capitalised(in, p)) {
    item.choices.push_back(in.tokens[p].text);
    item.end = p + 1;
    if (!(p + 2 < in.tokens.size() && in.tokens[p + 1].lower == "or" && capitalised(in, p + 2))) break;
    p += 2;
  }
  if (item.choices.empty()) return std::nullopt;
  return item;
}

}  // namespace

namespace {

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

std::vector<ChoiceRun> find_choices(const PhraseInput& in) {
  std::vector<ChoiceRun> out;
  std::vector<ChoiceItem> items;
  const auto close = [&] {
    std::vector<std::string> who, choices;
    for (const ChoiceItem& i : items) {
      who.push_back(i.who);
      choices.insert(choices.end(), i.choices.begin(), i.choices.end());
    }
    std::sort(who.begin(), who.end());
    const bool apart = std::adjacent_find(who.begin(), who.end()) == who.end() &&
                       std::none_of(choices.begin(), choices.end(), [&](const std::string& c) {
                         return std::binary_search(who.begin(), who.end(), c);
                       });
    if (items.size() >= 3 && apart) {
      ChoiceRun run;
      for (const ChoiceItem& i : items)
        for (const std::string& c : i.choices) run.pairs.emplace_back(i.who, c);
      run.first = items.front().first;
      run.end = items.back().end;
      out.push_back(std::move(run));
    }
    items.clear();
  };
  for (std::size_t k = 0; k < in.tokens.size();) {
    if (const auto item = items.empty() || k == items.back().end ? choice_item(in, k) : std::nullopt) {
      items.push_back(*item);
      k = item->end;
      continue;
    }
    // Between items a comma, a semicolon or "and".
    std::size_t p = k;
    while (p < in.tokens.size() && p < k + 2 && (in.tokens[p].text == "," || in.tokens[p].text == ";" ||
                                                  in.tokens[p].lower == "and"))
      ++p;
    if (!items.empty() && k == items.back().end && p > k) {
      if (const auto next = choice_item(in, p)) {
        items.push_back(*next);
        k = next->end;
        continue;
      }
    }
    close();
    ++k;
  }
  close();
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
