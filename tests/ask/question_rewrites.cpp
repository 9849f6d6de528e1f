#include "ask/question_rewrites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "ask/plain_tokens.h"

namespace tarnek::test_support {
namespace {

// Brackets of every kind nest: "[100,150]" and "(2, 3)" hold numbers that
// are no thousands.
Toks tokens_of(std::string_view s) { return test_support::tokens_of(s, TokenRules{.all_brackets = true}); }

bool in(std::string_view w, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), w) != set.end();
}

bool sym(const Toks& t, std::size_t k, std::initializer_list<std::string_view> set) {
  return k < t.size() && t[k].kind == Tk::Mark && in(t[k].text, set);
}
bool word(const Toks& t, std::size_t k, std::initializer_list<std::string_view> set) {
  return k < t.size() && t[k].kind == Tk::Word && in(t[k].lower, set);
}
bool is_word(const Toks& t, std::size_t k) { return k < t.size() && t[k].kind == Tk::Word; }
bool is_number(const Toks& t, std::size_t k) { return k < t.size() && t[k].kind == Tk::Number; }
bool glued(const Toks& t, std::size_t k) { return k < t.size() && !t[k].spaced; }

const std::initializer_list<std::string_view> kStop = {
    "a",     "an",     "the",   "of",    "in",   "on",   "at",   "to",   "for",   "with",   "by",    "from",  "and",
    "or",    "is",     "are",   "was",   "were", "be",   "been", "each", "every", "per",    "its",   "it",    "this",
    "that",  "these",  "those", "as",    "into", "than", "then", "if",   "what",  "which",  "how",   "who",   "when",
    "where", "there",  "has",   "have",  "had",  "do",   "does", "can",  "could", "should", "would", "will",  "must",
    "may",   "all",    "any",   "some",  "no",   "not",  "only", "up",   "out",   "about",  "over",  "under", "between",
    "after", "before", "since", "until", "so",   "such", "we",   "our",  "you",   "your",   "i",     "my",    "he",
    "she",   "they",   "their", "his",   "her",  "them", "plus", "but",  "while", "both",   "also",  "give",  "gives"};
// Words that tell what to do, which never name a value.
const std::initializer_list<std::string_view> kCommand = {
    "find",     "solve",    "compute",  "given",    "use",  "using",  "max",       "min",  "maximise",
    "maximize", "minimise", "minimize", "schedule", "rank", "assign", "determine", "take", "takes",
    "need",     "needs",    "subject",  "s",        "st",   "get",    "choose",    "pick", "what"};
// Verbs that open a sentence and count what follows ("Pack 12 boxes").
const std::initializer_list<std::string_view> kVerbs = {
    "pack",     "ship", "sort",  "order",   "plan",    "place",   "route", "allocate", "split",
    "divide",   "cut",  "build", "make",    "buy",     "sell",    "hire",  "load",     "select",
    "sequence", "send", "move",  "deliver", "process", "produce", "print"};
const std::initializer_list<std::string_view> kMonths = {
    "january",   "february", "march",    "april",    "may",  "june", "july", "august",
    "september", "october",  "november", "december", "jan",  "feb",  "mar",  "apr",
    "jun",       "jul",      "aug",      "sep",      "sept", "oct",  "nov",  "dec"};
// Nouns a number after which names a thing rather than counting it
// ("node 3", "route 7").
const std::initializer_list<std::string_view> kIdNouns = {
    "node", "nodes", "vertex",   "hole",     "site",    "sites",   "district", "districts", "report",  "reports",
    "day",  "days",  "week",     "month",    "year",    "period",  "machine",  "job",       "stage",   "player",
    "room", "line",  "route",    "highway",  "road",    "item",    "state",    "option",    "plant",   "store",
    "step", "task",  "activity", "project",  "product", "station", "city",     "model",     "version", "number",
    "no",   "exam",  "question", "exercise", "problem", "page",    "chapter",  "table",     "figure",  "case"};
const std::initializer_list<std::string_view> kYearWords = {"in", "since",  "of",    "from",   "until",  "year",
                                                            "by", "before", "after", "during", "through"};
const std::initializer_list<std::string_view> kDashes = {"-", "\u2013", "\u2014"};
const std::initializer_list<std::string_view> kCurrency = {"$", "\u20ac", "\u00a3"};
const std::initializer_list<std::string_view> kOperators = {
    "=", "<", ">", "+", "-", "*", "/", "^", "\u00d7", "\u00b7", "\u2264", "\u2265", "~", "\u2192", "|", "\u2212"};

bool stop_word(const Toks& t, std::size_t k) {
  return t[k].kind == Tk::Word && (in(t[k].lower, kStop) || in(t[k].lower, kCommand));
}

bool capitalised(const Tok& t) { return t.kind == Tk::Word && t.text[0] >= 'A' && t.text[0] <= 'Z'; }

// The start of a sentence: the text's start or just after ".", "?" or "!".
bool starts_sentence(const Toks& t, std::size_t k) { return k == 0 || sym(t, k - 1, {".", "?", "!"}); }

// A number, or a currency sign with its number: the item at k read forwards.
bool amount_forward(const Toks& t, std::size_t k) {
  return is_number(t, k) || (sym(t, k, kCurrency) && is_number(t, k + 1) && glued(t, k + 1)) ||
         (sym(t, k, {"-"}) && is_number(t, k + 1) && glued(t, k + 1));
}
// The same read backwards from the item's last token ("30%", "5").
bool amount_backward(const Toks& t, std::size_t k) {
  return is_number(t, k) || (sym(t, k, {"%"}) && k > 0 && is_number(t, k - 1) && glued(t, k));
}

const std::initializer_list<std::string_view> kListJoins = {",", ";", "/"};

// Whether the number item from first to last token is one of a list: a
// number next to it, or joined to it by a comma, "and", "or" or "to".
bool in_list(const Toks& t, std::size_t first, std::size_t last) {
  if (first > 0) {
    const std::size_t p = first - 1;
    if (amount_backward(t, p)) return true;
    if ((sym(t, p, kListJoins) || sym(t, p, kDashes) || word(t, p, {"and", "or", "to"})) && p > 0) {
      if (amount_backward(t, p - 1)) return true;
      if (word(t, p, {"and", "or"}) && p > 1 && sym(t, p - 1, {","}) && amount_backward(t, p - 2)) return true;
    }
  }
  const std::size_t n = last + 1;
  if (n < t.size()) {
    if (is_number(t, n) || (sym(t, n, kCurrency) && amount_forward(t, n))) return true;
    if (sym(t, n, kListJoins) || sym(t, n, kDashes) || word(t, n, {"and", "or", "to"})) {
      if (amount_forward(t, n + 1)) return true;
      if (sym(t, n, {","}) && word(t, n + 1, {"and", "or"}) && amount_forward(t, n + 2)) return true;
    }
  }
  return false;
}

// The number at k is an edge's weight: "A-B 4".
bool edge_weight(const Toks& t, std::size_t k) {
  return k >= 3 && (is_word(t, k - 1) || is_number(t, k - 1)) && glued(t, k - 1) && sym(t, k - 2, kDashes) &&
         glued(t, k - 2);
}

// A number that names rather than counts: "node 3", "Firm 2", "In 2024",
// "1 March".
bool names_a_thing(const Toks& t, std::size_t k) {
  if (k > 0 && t[k - 1].kind == Tk::Word) {
    const Tok& p = t[k - 1];
    if (in(p.lower, kIdNouns) || in(p.lower, kMonths)) return true;
    if (capitalised(p) && !in(p.lower, kStop) && !in(p.lower, kCommand) && !in(p.lower, kVerbs)) return true;
    if (t[k].value >= 1900 && t[k].value < 2100 && !t[k].decimal && in(p.lower, kYearWords)) return true;
  }
  return word(t, k + 1, kMonths);
}

// One side of a size "a by b": "40 cm by 25 cm", "24 x 15".
bool side_of_size(const Toks& t, std::size_t first, std::size_t last) {
  auto by = [&](std::size_t k) { return word(t, k, {"by", "x"}) || sym(t, k, {"\u00d7", "*"}); };
  if (by(last + 1) && amount_forward(t, last + 2)) return true;
  if (is_word(t, last + 1) && by(last + 2) && amount_forward(t, last + 3)) return true;
  if (first >= 2 && by(first - 1) && amount_backward(t, first - 2)) return true;
  if (first >= 3 && by(first - 1) && is_word(t, first - 2) && amount_backward(t, first - 3)) return true;
  return false;
}

// The last token of the number item at k: its "%" when one follows.
std::size_t item_last(const Toks& t, std::size_t k) { return sym(t, k + 1, {"%"}) ? k + 1 : k; }

// Whether what follows the item ends it: a blank, the text's end, or
// sentence punctuation followed by a blank.
bool ends_cleanly(const Toks& t, std::size_t last) {
  const std::size_t a = last + 1;
  if (a >= t.size()) return true;
  if (sym(t, a, kOperators) || sym(t, a, {"'", "\u2019", ":"})) return false;
  if (t[a].spaced) return true;
  return sym(t, a, {".", ",", ";", "?", "!"}) && (a + 1 >= t.size() || t[a + 1].spaced);
}

// Units written as symbols read wrong after a number in words ("ten h").
const std::initializer_list<std::string_view> kUnitSymbols = {
    "h",  "hr", "hrs", "min", "mins", "s",  "sec", "ms", "kg", "g",  "mg", "lb", "lbs", "oz",  "t",   "km", "m",
    "cm", "mm", "mi",  "ft",  "in",   "yd", "l",   "ml", "gb", "mb", "tb", "kb", "kw",  "kwh", "mph", "kph"};

// A plain number of running text: outside brackets, alone, not a list's,
// not a name's, not after "=", ":" or a sign, not an edge weight or a side.
bool stands_alone(const Toks& t, std::size_t k) {
  if (!is_number(t, k) || t[k].depth > 0 || !t[k].spaced) return false;
  const std::size_t last = item_last(t, k);
  if (!ends_cleanly(t, last)) return false;
  if (k > 0 && t[k - 1].kind == Tk::Mark && !in(t[k - 1].text, {",", ".", ";", "?", "!"})) return false;
  if (in_list(t, k, last) || edge_weight(t, k) || names_a_thing(t, k) || side_of_size(t, k, last)) return false;
  return true;
}

bool before_unit_symbol(const Toks& t, std::size_t k) { return word(t, k + 1, kUnitSymbols) && t[k + 1].spaced; }

std::string replaced(std::string_view s, std::size_t b, std::size_t e, std::string_view with) {
  return std::string(s.substr(0, b)) + std::string(with) + std::string(s.substr(e));
}

std::string replaced_all(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t hit = s.find(from, at);
    out += s.substr(at, hit == std::string_view::npos ? std::string_view::npos : hit - at);
    if (hit == std::string_view::npos) return out;
    out += to;
    at = hit + from.size();
  }
}

std::string capitalise(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// ---- numbers in words ----

const char* const kUnitWords[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                                  "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                                  "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTenWords[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string below_thousand(long long n) {
  if (n < 20) return kUnitWords[n];
  if (n < 100) return std::string(kTenWords[n / 10]) + (n % 10 ? std::string("-") + kUnitWords[n % 10] : "");
  return std::string(kUnitWords[n / 100]) + " hundred" + (n % 100 ? " and " + below_thousand(n % 100) : "");
}

std::optional<std::string> integer_words(long long n) {
  if (n < 0 || n >= 1'000'000'000) return std::nullopt;
  if (n < 1000) return below_thousand(n);
  std::string out;
  if (n >= 1'000'000) out = below_thousand(n / 1'000'000) + " million";
  if ((n / 1000) % 1000) out += (out.empty() ? "" : " ") + below_thousand((n / 1000) % 1000) + " thousand";
  if (n % 1000) out += (n % 1000 < 100 ? " and " : " ") + below_thousand(n % 1000);
  return out;
}

std::string short_decimal(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", x);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::vector<std::string> number_writings(double v, bool percent) {
  std::vector<std::string> out;
  if (!(v >= 0 && v < 1e9)) return out;
  const double whole = std::floor(v);
  const double part = v - whole;
  if (part == 0) {
    const auto n = static_cast<long long>(whole);
    if (auto w = integer_words(n)) out.push_back(*w);
    if (percent) return out;
    if (n >= 12 && n <= 144 && n % 12 == 0) out.push_back(n == 12 ? "a dozen" : *integer_words(n / 12) + " dozen");
    if (n > 1000 && n < 10000 && n % 100 == 0 && n % 1000 != 0) out.push_back(*integer_words(n / 100) + " hundred");
    if (n >= 1000 && n < 1'000'000 && n % 100 == 0) {
      out.push_back(short_decimal(static_cast<double>(n) / 1e3) + " thousand");
      out.push_back(short_decimal(static_cast<double>(n) / 1e3) + "k");
    }
    if (n == 500'000) out.push_back("half a million");
    if (n >= 1'000'000 && n % 100'000 == 0) out.push_back(short_decimal(static_cast<double>(n) / 1e6) + " million");
    return out;
  }
  const std::pair<double, const char*> parts[] = {{0.5, "a half"}, {0.25, "a quarter"}, {0.75, "three quarters"}};
  for (const auto& [f, w] : parts)
    if (std::abs(part - f) < 1e-12) {
      if (whole == 0) {
        out.push_back(w);
      } else if (auto iw = integer_words(static_cast<long long>(whole))) {
        out.push_back(*iw + " and " + w);
      }
    }
  return out;
}

namespace {

// ---- lists ----

struct Span {
  std::size_t first = 0, last = 0;  // tokens, inclusive
};

// The token closing the bracket opened at k.
std::optional<std::size_t> closing(const Toks& t, std::size_t k) {
  int depth = 0;
  for (std::size_t j = k; j < t.size(); ++j) {
    if (sym(t, j, {"[", "(", "{"})) ++depth;
    if (sym(t, j, {"]", ")", "}"}) && --depth == 0) return j;
  }
  return std::nullopt;
}

// Lists written in running text: "3, 6, 4 and 2", "$6, $5 and $3", "2 7 4 9".
std::vector<Span> run_in_lists(const Toks& t) {
  std::vector<Span> out;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (t[k].depth > 0 || !amount_forward(t, k) || sym(t, k, {"-"})) continue;
    auto item_end = [&](std::size_t j) { return item_last(t, sym(t, j, kCurrency) ? j + 1 : j); };
    std::size_t last = item_end(k);
    int items = 1;
    for (;;) {
      const std::size_t n = last + 1;
      std::size_t next = 0;
      if (is_number(t, n) && t[n].spaced) {
        next = n;
      } else if (sym(t, n, {","}) && word(t, n + 1, {"and"}) && amount_forward(t, n + 2)) {
        next = n + 2;
      } else if ((sym(t, n, {","}) || word(t, n, {"and"})) && amount_forward(t, n + 1) && !sym(t, n + 1, {"-"})) {
        next = n + 1;
      }
      if (next == 0 || t[next].depth > 0) break;
      last = item_end(next);
      ++items;
    }
    if (items >= 2) out.push_back({k, last});
    k = last;
  }
  return out;
}

// The lengths of the lists of the text: bracketed ones (rows and columns of
// a matrix alike) and those run into a sentence.
std::set<std::size_t> list_lengths(const Toks& t) {
  std::set<std::size_t> out;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (!sym(t, k, {"["})) continue;
    const auto m = closing(t, k);
    if (!m) continue;
    std::size_t items = 0;
    bool any = false;
    for (std::size_t j = k + 1; j < *m; ++j) {
      if (t[j].depth == t[k].depth + 1 && sym(t, j, {","})) ++items;
      any = true;
    }
    if (any) out.insert(items + 1);
  }
  for (const Span& s : run_in_lists(t)) {
    std::size_t items = 0;
    for (std::size_t j = s.first; j <= s.last; ++j) items += is_number(t, j);
    out.insert(items);
  }
  return out;
}

// A bracketed list and the words naming it just before ("weights [..]",
// "unit cost = [[..]]"): one to three words, none a function word.
struct NamedList {
  std::size_t label = 0, open = 0, close = 0;  // tokens
};

std::vector<NamedList> named_lists(const Toks& t) {
  std::vector<NamedList> out;
  for (std::size_t k = 1; k < t.size(); ++k) {
    if (!sym(t, k, {"["}) || t[k].depth > 0) continue;
    const auto m = closing(t, k);
    if (!m) continue;
    std::size_t j = k;
    if (sym(t, j - 1, {"=", ":"})) --j;
    std::size_t words = 0;
    while (j > 0 && is_word(t, j - 1) && !stop_word(t, j - 1) && words < 4) {
      --j;
      ++words;
    }
    if (words == 0 || words > 3) continue;
    // A hyphenated word is one word: "right-hand side".
    while (j >= 2 && sym(t, j - 1, kDashes) && glued(t, j) && glued(t, j - 1) && is_word(t, j - 2)) j -= 2;
    out.push_back({j, k, *m});
  }
  return out;
}

const std::initializer_list<std::string_view> kAnaphora = {
    "respectively", "they",  "them",     "their",   "it",   "its",   "these",  "those",    "same",   "former",
    "latter",       "other", "others",   "both",    "then", "after", "before", "first",    "second", "finally",
    "next",         "later", "followed", "follows", "once", "above", "below",  "previous", "last"};

// Verbs that give a clause's list ("printing takes 3, 6 and 4 hours").
const std::initializer_list<std::string_view> kListVerbs = {
    "take",     "takes",    "need",   "needs",   "require", "requires", "is",     "are",   "cost",
    "costs",    "earn",     "earns",  "have",    "has",     "weigh",    "weighs", "last",  "lasts",
    "supply",   "supplies", "demand", "demands", "make",    "makes",    "sell",   "sells", "produce",
    "produces", "hold",     "holds",  "want",    "wants",   "get",      "gets"};

// ---- labels and values ----

const std::initializer_list<std::string_view> kTimeWords = {"year",   "month", "week",  "day",  "hour", "minute",
                                                            "second", "unit",  "order", "item", "piece"};
const std::initializer_list<std::string_view> kQuantifierNouns = {
    "lot", "number", "total",   "couple",  "set",    "list",  "range",  "group",    "pair",       "series",
    "mix", "bit",    "maximum", "minimum", "matrix", "table", "vector", "sequence", "probability"};

// The last token of a value phrase starting at k: a number with its sign,
// suffix or scale word, one noun, and "per hour" or "a year" after; none
// where the phrase does not end the clause.
std::optional<std::size_t> value_phrase(const Toks& t, std::size_t k) {
  std::size_t j = k;
  if (sym(t, j, kCurrency) && is_number(t, j + 1) && glued(t, j + 1)) ++j;
  if (!is_number(t, j) || t[j].depth > 0) return std::nullopt;
  if (sym(t, j + 1, {"%"}) && glued(t, j + 1)) {
    ++j;
  } else if (is_word(t, j + 1) && glued(t, j + 1)) {
    if (!in(t[j + 1].text, {"k", "K", "M", "bn"})) return std::nullopt;
    ++j;
  } else if (word(t, j + 1, {"thousand", "million", "billion"})) {
    ++j;
  }
  if (is_word(t, j + 1) && t[j + 1].spaced && !stop_word(t, j + 1) && !in(t[j + 1].lower, kAnaphora) &&
      (!glued(t, j + 2) || sym(t, j + 2, {",", ".", ";", "?", "!"})))
    ++j;
  for (;;) {
    if (word(t, j + 1, {"per"}) && is_word(t, j + 2)) {
      j += 2;
    } else if (word(t, j + 1, {"a", "an"}) && word(t, j + 2, kTimeWords)) {
      j += 2;
    } else if (word(t, j + 1, {"each"}) && !is_word(t, j + 2)) {
      j += 1;
    } else {
      break;
    }
  }
  const std::size_t a = j + 1;
  if (a < t.size() && !sym(t, a, {",", ".", ";", "?", "!"}) && !word(t, a, {"and"})) return std::nullopt;
  if (a < t.size() && sym(t, a, {"."}) && a + 1 < t.size() && !t[a + 1].spaced) return std::nullopt;
  return j;
}

// One to three words naming a value, from k on, ending before a token that
// satisfies `stop`; the index of that token.
template <class Stop>
std::optional<std::size_t> label_words(const Toks& t, std::size_t k, Stop stop) {
  std::size_t j = k;
  while (j < t.size() && j - k < 4 && is_word(t, j) && !stop(j)) {
    if (stop_word(t, j) || in(t[j].lower, kQuantifierNouns) || in(t[j].lower, kAnaphora)) return std::nullopt;
    ++j;
  }
  if (j == k || j - k > 3 || j >= t.size() || !stop(j)) return std::nullopt;
  return j;
}

// ---- kinds ----

struct KindWord {
  std::string_view from, to;
};
const KindWord kKindWords[] = {{"two-way", "one-way"},          {"one-way", "two-way"},
                               {"undirected", "directed"},      {"directed", "undirected"},
                               {"digraph", "undirected graph"}, {"bidirectional", "one-way"},
                               {"both ways", "one way only"},   {"both directions", "one direction only"}};

bool word_boundary(std::string_view s, std::size_t b, std::size_t e) {
  auto letter_at = [&](std::size_t i) {
    const char c = s[i];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  };
  return (b == 0 || !letter_at(b - 1)) && (e >= s.size() || !letter_at(e));
}

// The plural nouns of machines that work side by side.
const std::initializer_list<std::string_view> kMachineNouns = {
    "machines", "printers", "processors", "servers", "presses", "ovens", "lines", "workers", "crews",
    "cpus",     "cores",    "computers",  "robots",  "lathes",  "mills", "kilns", "looms",   "copiers"};

const std::initializer_list<std::string_view> kMeasureNouns = {
    "hours",   "minutes", "seconds", "days",      "weeks",    "months",   "years",   "units", "metres", "meters",
    "km",      "kg",      "tonnes",  "tons",      "litres",   "liters",   "dollars", "euros", "pounds", "cents",
    "percent", "times",   "points",  "erlangs",   "miles",    "grams",    "cm",      "mm",    "ms",     "hrs",
    "mins",    "secs",    "calls",   "customers", "requests", "arrivals", "per"};

}  // namespace

std::vector<std::string> numbers_in_words(std::string_view q) {
  const Toks t = tokens_of(q);
  struct Site {
    std::size_t b, e;
    std::vector<std::string> ws;
    bool percent, capital;
  };
  std::vector<Site> sites;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (!stands_alone(t, k) || before_unit_symbol(t, k)) continue;
    const bool sign = sym(t, k + 1, {"%"});
    const bool percent_word = word(t, k + 1, {"percent"});
    const bool per_cent = word(t, k + 1, {"per"}) && word(t, k + 2, {"cent"});
    std::vector<std::string> ws = number_writings(t[k].value, sign || percent_word || per_cent);
    // "a dozen" after an article would read "the a dozen".
    if (k > 0 && word(t, k - 1, {"a", "an", "the", "each", "every", "per"}))
      std::erase_if(ws, [](const std::string& w) { return w.starts_with("a ") || w.starts_with("half"); });
    // "a half machines": a fraction below one before a noun reads wrong.
    if (t[k].value < 1 && is_word(t, k + 1) && !word(t, k + 1, {"per", "a", "an", "each", "of"})) ws.clear();
    if (ws.empty()) continue;
    const std::size_t e = sign ? t[k + 1].e : percent_word ? t[k + 1].e : t[k].e;
    sites.push_back({t[k].b, e, std::move(ws), sign || percent_word, starts_sentence(t, k)});
  }
  std::vector<std::string> out;
  auto add = [&](const Site& s, const std::string& w) {
    if (out.size() >= 8) return;
    const std::string text = (s.capital ? capitalise(w) : w) + (s.percent ? " per cent" : "");
    out.push_back(replaced(q, s.b, s.e, text));
  };
  // One writing of each number first: a scale or fraction where there is
  // one, chosen by the number's place in the text so that the writings vary
  // over the questions; then the plain words of those that had another.
  for (const Site& s : sites) add(s, s.ws.size() > 1 ? s.ws[1 + s.b % (s.ws.size() - 1)] : s.ws[0]);
  for (const Site& s : sites)
    if (s.ws.size() > 1) add(s, s.ws[0]);
  return out;
}

std::vector<std::string> named_lists_swapped(std::string_view q) {
  const Toks t = tokens_of(q);
  std::vector<std::string> out;
  // Two named bracketed lists joined by ",", "and", ", and" or ";".
  const std::vector<NamedList> lists = named_lists(t);
  for (std::size_t i = 0; i + 1 < lists.size(); ++i) {
    const NamedList& a = lists[i];
    const NamedList& b = lists[i + 1];
    const std::size_t gap = b.label - a.close - 1;
    const bool joined = (gap == 1 && (sym(t, a.close + 1, {",", ";"}) || word(t, a.close + 1, {"and"}))) ||
                        (gap == 2 && sym(t, a.close + 1, {","}) && word(t, a.close + 2, {"and"}));
    const std::size_t after = b.close + 1;
    // A bracket or "respectively" after the second list would stay with
    // the first one.
    const bool ends = !sym(t, after, {"("}) && !word(t, after, kAnaphora);
    if (!joined || !ends) continue;
    // Rows named by proper names ("Ann [..], Bo [..]") are a table whose
    // rows go in order: swapping them changes it.
    auto proper_name = [&](const NamedList& l) {
      return l.open == l.label + 1 && capitalised(t[l.label]) && t[l.label].text.size() > 1;
    };
    if (proper_name(a) && proper_name(b)) continue;
    std::string first(q.substr(t[a.label].b, t[a.close].e - t[a.label].b));
    std::string second(q.substr(t[b.label].b, t[b.close].e - t[b.label].b));
    // A sentence's first word moves inside it: "Demands [..]; supplies [..]".
    const Tok& lead = t[a.label];
    if (starts_sentence(t, a.label) && capitalised(lead) && !capitalised(t[b.label]) &&
        std::none_of(lead.text.begin() + 1, lead.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      first[0] = static_cast<char>(first[0] - 'A' + 'a');
      second = capitalise(second);
    }
    out.push_back(std::string(q.substr(0, t[a.label].b)) + second +
                  std::string(q.substr(t[a.close].e, t[b.label].b - t[a.close].e)) + first +
                  std::string(q.substr(t[b.close].e)));
  }
  // Two clauses, the first starting a sentence and the second ending it,
  // each with one list after the words that name it: written as two
  // sentences in the other order.
  const std::vector<Span> runs = run_in_lists(t);
  auto list_in = [&](std::size_t from, std::size_t to) {  // tokens [from, to): the one list's first token
    std::optional<std::size_t> found;
    int count = 0;
    for (const Span& s : runs)
      if (s.first >= from && s.last < to) found = s.first, ++count;
    for (const NamedList& l : lists)
      if (l.open >= from && l.close < to) found = l.open, ++count;
    for (std::size_t j = from; j < to; ++j)
      if (sym(t, j, {"["}) && t[j].depth == 0 &&
          std::none_of(lists.begin(), lists.end(), [&](const NamedList& l) { return l.open == j; }))
        ++count;
    return count == 1 ? found : std::nullopt;
  };
  auto inside_run = [&](std::size_t j) {
    return std::any_of(runs.begin(), runs.end(), [&](const Span& s) { return j > s.first && j < s.last; });
  };
  auto clause_ok = [&](std::size_t from, std::size_t to) {
    if (from >= to || !is_word(t, from)) return false;
    if (stop_word(t, from) && !word(t, from, {"the", "a", "an"})) return false;
    const auto list = list_in(from, to);
    if (!list || *list == from) return false;
    for (std::size_t j = from; j < to; ++j)
      if (word(t, j, kAnaphora) || sym(t, j, {"(", "?"}) || (sym(t, j, {":"}) && j + 1 != *list)) return false;
    // A clause: a verb or a colon between its first word and its list.
    if (sym(t, *list - 1, {":"})) return *list - 1 > from;
    for (std::size_t j = from + 1; j < *list; ++j)
      if (word(t, j, kListVerbs)) return true;
    return false;
  };
  for (std::size_t a = 0; a < t.size(); ++a) {
    if (!starts_sentence(t, a)) continue;
    // The clause's end: ";", "and" or ", and" outside a list, or a full stop.
    std::size_t j = a;
    while (j < t.size() && !sym(t, j, {";", ".", "?", "!"}) &&
           !(word(t, j, {"and"}) && t[j].depth == 0 && !inside_run(j)))
      ++j;
    if (j >= t.size() || sym(t, j, {"?", "!"})) continue;
    const std::size_t first_end = sym(t, j - 1, {","}) ? j - 1 : j;  // drop the comma of ", and"
    const std::size_t second = j + 1;
    std::size_t k = second;
    while (k < t.size() && !sym(t, k, {";", ".", "?", "!"}) &&
           !(word(t, k, {"and"}) && t[k].depth == 0 && !inside_run(k)))
      ++k;
    if (k >= t.size() || !sym(t, k, {"."}) || !clause_ok(a, first_end) || !clause_ok(second, k)) continue;
    // Both clauses must be whole sentences' parts: nothing else in the sentence.
    std::string moved_first(q.substr(t[a].b, t[first_end - 1].e - t[a].b));
    std::string moved_second(q.substr(t[second].b, t[k - 1].e - t[second].b));
    out.push_back(std::string(q.substr(0, t[a].b)) + capitalise(moved_second) + ". " + moved_first + "." +
                  std::string(q.substr(t[k].e)));
  }
  return out;
}

std::vector<std::string> unrelated_number_added(std::string_view q) {
  std::vector<std::string> out;
  const Toks t = tokens_of(q);
  // "In 2024, what ..." where the first word is an ordinary one; a name or
  // symbol keeps its capital, so the year then goes to the end.
  if (!t.empty() && capitalised(t[0]) && in(t[0].lower, kStop) && t[0].text.size() > 1 &&
      std::all_of(t[0].text.begin() + 1, t[0].text.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    std::string rest(q);
    rest[0] = static_cast<char>(rest[0] - 'A' + 'a');
    out.push_back("In 2024, " + rest);
  }
  out.push_back(std::string(q) + " (exam of 2019)");
  out.push_back("We live near the A1. " + std::string(q));
  out.push_back(std::string(q) + " We are based off Highway 9.");
  out.push_back("Asked in room 204: " + std::string(q));
  return out;
}

std::vector<std::string> edges_in_words(std::string_view q) {
  const Toks t = tokens_of(q);
  struct Edge {
    std::size_t from, dash, to, weight_last;
  };
  // "N1-N2 w", its names glued to the dash, its weight after a blank.
  auto edge_at = [&](std::size_t k) -> std::optional<Edge> {
    if (!(is_word(t, k) || is_number(t, k)) || t[k].depth > 0) return std::nullopt;
    if (k > 0 && !t[k].spaced && !sym(t, k - 1, {":", ","})) return std::nullopt;
    if (!sym(t, k + 1, kDashes) || !glued(t, k + 1) || !(is_word(t, k + 2) || is_number(t, k + 2)) || !glued(t, k + 2))
      return std::nullopt;
    if (sym(t, k + 3, kDashes) && glued(t, k + 3)) return std::nullopt;  // "A-B-C" is a path
    std::size_t w = k + 3;
    if (w >= t.size() || !t[w].spaced) return std::nullopt;
    if (sym(t, w, {"-", "\u2212"}) && is_number(t, w + 1) && glued(t, w + 1)) ++w;
    if (!is_number(t, w)) return std::nullopt;
    if (is_word(t, w + 1) && glued(t, w + 1)) return std::nullopt;
    return Edge{k, k + 1, k + 2, w};
  };
  std::vector<std::string> out;
  for (std::size_t k = 0; k < t.size(); ++k) {
    auto first = edge_at(k);
    if (!first) continue;
    std::vector<Edge> edges = {*first};
    std::vector<std::size_t> commas;  // separators to write ";" in the "from" form
    for (;;) {
      std::size_t n = edges.back().weight_last + 1;
      if (is_word(t, n) && !stop_word(t, n) && t[n].spaced && !edge_at(n)) ++n;  // a unit: "5 km"
      std::optional<std::size_t> comma;
      if (sym(t, n, {",", ";"})) comma = n++;
      if (word(t, n, {"and"})) ++n;
      auto next = edge_at(n);
      if (!next || n == edges.back().weight_last + 1) break;
      if (comma && sym(t, *comma, {","})) commas.push_back(*comma);
      edges.push_back(*next);
    }
    if (edges.size() >= 2) {
      std::string plain, spelled;
      std::size_t at = 0, at2 = 0;
      for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        plain += std::string(q.substr(at, t[e.dash].b - at)) + " to ";
        at = t[e.dash].e;
        spelled +=
            std::string(q.substr(at2, t[e.from].b - at2)) + "from " + t[e.from].text + " to " + t[e.to].text + ",";
        at2 = t[e.to].e;
        for (std::size_t c : commas)
          if (i + 1 < edges.size() && c > e.weight_last && c < edges[i + 1].from) {
            spelled += std::string(q.substr(at2, t[c].b - at2)) + ";";
            at2 = t[c].e;
          }
      }
      out.push_back(plain + std::string(q.substr(at)));
      // "of from A to B" is no English: after a preposition only "A to B".
      if (!word(t, edges.front().from - 1, {"of", "from", "to", "on", "in", "with", "for", "between", "by", "at"}))
        out.push_back(spelled + std::string(q.substr(at2)));
    }
    k = edges.back().weight_last;
  }
  return out;
}

std::vector<std::string> separators_and_currency(std::string_view q) {
  const Toks t = tokens_of(q);
  std::vector<std::string> out;
  // Digits grouped by thousands: after "=", ":" or a sign as well.
  int grouped = 0;
  for (std::size_t k = 0; k < t.size() && grouped < 2; ++k) {
    if (!is_number(t, k) || t[k].grouped || t[k].decimal || t[k].value < 1000 || t[k].depth > 0) continue;
    const bool after_sign = k > 0 && !t[k].spaced && sym(t, k - 1, kCurrency);
    if (!t[k].spaced && !after_sign) continue;
    if (k > 0 && t[k].spaced && t[k - 1].kind == Tk::Mark && !in(t[k - 1].text, {"=", ":", ",", ".", ";"})) continue;
    const std::size_t first = after_sign ? k - 1 : k;
    if (in_list(t, first, k) || edge_weight(t, k) || names_a_thing(t, k) || side_of_size(t, first, k)) continue;
    const std::size_t a = k + 1;
    if (a < t.size() && !t[a].spaced && !sym(t, a, {".", ",", ";", "?", "!", "/"})) continue;
    if (a < t.size() && !t[a].spaced && sym(t, a, {".", ","}) && a + 1 < t.size() && !t[a + 1].spaced) continue;
    std::string digits = t[k].text, with;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) with += ',';
      with += digits[i];
    }
    out.push_back(replaced(q, t[k].b, t[k].e, with));
    ++grouped;
  }
  // One currency sign for another, every amount alike; not where a currency
  // is also named in words, which the sign would then contradict.
  const bool named_in_words = std::any_of(t.begin(), t.end(), [](const Tok& w) {
    return in(w.lower, {"dollar", "dollars", "euro", "euros", "pound", "pounds", "cents", "pence"});
  });
  if (!named_in_words && q.find('$') != std::string_view::npos) {
    out.push_back(replaced_all(q, "$", "\u20ac"));
    out.push_back(replaced_all(q, "$", "\u00a3"));
  } else if (!named_in_words &&
             (q.find("\u20ac") != std::string_view::npos || q.find("\u00a3") != std::string_view::npos)) {
    out.push_back(replaced_all(replaced_all(q, "\u20ac", "$"), "\u00a3", "$"));
  }
  // "$50" as "50 dollars".
  int named = 0;
  for (std::size_t k = 0; k + 1 < t.size() && named < 3; ++k) {
    if (!sym(t, k, kCurrency) || t[k].depth > 0 || !is_number(t, k + 1) || !glued(t, k + 1)) continue;
    if (!t[k].spaced && !(k > 0 && sym(t, k - 1, {"("}))) continue;
    if (in_list(t, k, k + 1) || !ends_cleanly(t, k + 1) || sym(t, k + 2, {"%"})) continue;
    const bool one = t[k + 1].value == 1;
    const std::string name = t[k].text == "$" ? "dollar" : t[k].text == "\u20ac" ? "euro" : "pound";
    out.push_back(replaced(q, t[k].b, t[k + 1].e, t[k + 1].text + " " + name + (one ? "" : "s")));
    ++named;
  }
  return out;
}

std::vector<std::string> label_after_value(std::string_view q) {
  const Toks t = tokens_of(q);
  std::vector<std::string> out;
  for (std::size_t k = 1; k < t.size(); ++k) {
    // "with an ordering cost of $50" -> "with $50 as the ordering cost"
    if (word(t, k, {"a", "an"}) && !capitalised(t[k]) &&
        (word(t, k - 1, {"with", "for", "and", "has", "have", "had", "given"}) || sym(t, k - 1, {",", ":"}))) {
      const auto of = label_words(t, k + 1, [&](std::size_t j) { return word(t, j, {"of"}); });
      if (!of) continue;
      const auto last = value_phrase(t, *of + 1);
      if (!last) continue;
      const std::string value(q.substr(t[*of + 1].b, t[*last].e - t[*of + 1].b));
      const std::string label(q.substr(t[k + 1].b, t[*of - 1].e - t[k + 1].b));
      out.push_back(replaced(q, t[k].b, t[*last].e, value + " as the " + label));
    }
  }
  for (std::size_t k = 0; k < t.size(); ++k) {
    // "the lead time is 4 days" -> "4 days is the lead time", as a clause.
    if (!word(t, k, {"the"})) continue;
    if (!(starts_sentence(t, k) || sym(t, k - 1, {",", ";", ":"}) || word(t, k - 1, {"and", "while", "but"}))) continue;
    const auto is = label_words(t, k + 1, [&](std::size_t j) { return word(t, j, {"is"}); });
    if (!is) continue;
    const auto last = value_phrase(t, *is + 1);
    if (!last) continue;
    const std::string value(q.substr(t[*is + 1].b, t[*last].e - t[*is + 1].b));
    const std::string label(q.substr(t[k + 1].b, t[*is - 1].e - t[k + 1].b));
    out.push_back(replaced(q, t[k].b, t[*last].e, value + " is the " + label));
  }
  return out;
}

std::vector<std::string> graph_kind_swapped(std::string_view q, bool undirected_reading) {
  std::string lower = lowered(q);
  // Every kind word of the text turned at once, so that the variant says one
  // kind.
  struct Hit {
    std::size_t b, e;
    std::string to;
  };
  std::vector<Hit> hits;
  for (const KindWord& k : kKindWords)
    for (std::size_t at = lower.find(k.from); at != std::string::npos; at = lower.find(k.from, at + 1))
      if (word_boundary(lower, at, at + k.from.size()) &&
          std::none_of(hits.begin(), hits.end(), [&](const Hit& h) { return at < h.e && h.b < at + k.from.size(); })) {
        std::string to(k.to);
        if (q[at] >= 'A' && q[at] <= 'Z') to = capitalise(to);
        hits.push_back({at, at + k.from.size(), to});
      }
  if (!hits.empty()) {
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.b > b.b; });
    std::string v(q);
    for (const Hit& h : hits) {
      v = replaced(v, h.b, h.e, h.to);
      // "an undirected" but "a directed", "a one-way".
      const bool vowel = h.to[0] == 'u' || h.to[0] == 'U';
      for (const std::string_view article : {"an ", "a ", "An ", "A "})
        if (h.b >= article.size() && v.compare(h.b - article.size(), article.size(), article) == 0 &&
            (h.b == article.size() || v[h.b - article.size() - 1] == ' ')) {
          std::string fixed = (article[0] == 'A' ? "A" : "a") + std::string(vowel ? "n " : " ");
          v = replaced(v, h.b - article.size(), h.b, fixed);
          break;
        }
    }
    return {v};
  }
  if (!undirected_reading) return {};
  // "one-way" goes before the noun whose list follows it ("roads [..]",
  // "edges A-B 4, ..."), not before a noun of the result.
  const Toks t = tokens_of(q);
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (!word(t, k, {"roads", "edges", "arcs", "links", "streets", "road", "edge", "arc", "link", "street"}) ||
        t[k].depth > 0)
      continue;
    std::size_t n = k + 1;
    if (sym(t, n, {"=", ":"})) ++n;
    const bool edge_list = (is_word(t, n) || is_number(t, n)) && sym(t, n + 1, kDashes) && glued(t, n + 1);
    if (sym(t, n, {"["}) || edge_list) return {replaced(q, t[k].b, t[k].b, "one-way ")};
  }
  return {};
}

std::vector<std::string> second_amount_added(std::string_view q) {
  const Toks t = tokens_of(q);
  std::vector<std::string> out;
  for (std::size_t k = 0; k + 1 < t.size() && out.size() < 3; ++k) {
    std::size_t last = 0;
    std::string added;
    if (sym(t, k, kCurrency) && is_number(t, k + 1) && glued(t, k + 1) && !in_list(t, k, k + 1)) {
      last = k + 1;
      if (glued(t, last + 1) && !sym(t, last + 1, {",", ".", ";", "?", "!"})) continue;  // "$0.2k", "$2/unit"
      added = " plus " + t[k].text + "15 for a courier";
    } else if (is_number(t, k) && t[k].spaced && word(t, k + 1, {"dollars", "euros", "pounds"}) && !in_list(t, k, k)) {
      last = k + 1;
      added = " plus 15 more";
    } else {
      continue;
    }
    // "a $40 fee": the amount is the fee's adjective.
    if (t[k].depth > 0 || word(t, k - 1, {"a", "an"})) continue;
    while (word(t, last + 1, {"per"}) && is_word(t, last + 2)) last += 2;
    if (word(t, last + 1, {"a", "an"}) && word(t, last + 2, kTimeWords)) last += 2;
    // A cost by its words: a cost word shortly before in the clause, or a
    // price per order or set-up after.
    bool cost = false;
    for (std::size_t j = k; j > 0 && k - j < 6; --j) {
      if (sym(t, j - 1, {".", ";", "?", ","})) break;
      if (word(t, j - 1, {"cost", "costs", "costing", "fee", "fees", "charge", "charges", "pays", "setup", "ordering"}))
        cost = true;
    }
    for (std::size_t j = k + 1; j <= last; ++j)
      if (word(t, j, {"order", "setup", "run", "batch"})) cost = true;
    if (!cost) continue;
    out.push_back(replaced(q, t[last].e, t[last].e, added));
    k = last;
  }
  return out;
}

std::vector<std::string> machines_of_different_speeds(std::string_view q) {
  const Toks t = tokens_of(q);
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (!word(t, k, {"identical", "parallel"})) continue;
    std::size_t n = k + 1;
    if (!word(t, n, kMachineNouns) && is_word(t, n) && word(t, n + 1, kMachineNouns)) ++n;
    if (!word(t, n, kMachineNouns)) continue;
    // The new sentence goes after the one that names the machines.
    std::size_t end = n;
    while (end < t.size() && !(sym(t, end, {".", "?", "!"}) && (end + 1 == t.size() || t[end + 1].spaced))) ++end;
    const std::string said = " One of the " + t[n].lower + " is twice as fast as the others.";
    std::string v = end < t.size() ? replaced(q, t[end].e, t[end].e, said) : std::string(q) + "." + said;
    if (word(t, k, {"identical"})) v = replaced(v, t[k].b, t[k + 1].b, "");
    return {v};
  }
  return {};
}

std::vector<std::string> count_off_by_one(std::string_view q) {
  const Toks t = tokens_of(q);
  const std::set<std::size_t> lengths = list_lengths(t);
  std::vector<std::string> out;
  for (std::size_t k = 0; k + 1 < t.size() && out.size() < 3; ++k) {
    std::optional<long long> count;
    if (stands_alone(t, k) && !t[k].decimal && !sym(t, k + 1, {"%"})) count = static_cast<long long>(t[k].value);
    for (long long n = 1; n < 20 && t[k].kind == Tk::Word; ++n)
      if (t[k].lower == kUnitWords[n]) count = n;
    if (!count || !lengths.contains(static_cast<std::size_t>(*count))) continue;
    const Tok& noun = t[k + 1];
    if (noun.kind != Tk::Word || !noun.spaced || noun.lower.size() < 3 || noun.lower.back() != 's' ||
        in(noun.lower, kMeasureNouns) || in(noun.lower, kStop))
      continue;
    std::string more = t[k].kind == Tk::Number ? std::to_string(*count + 1)
                       : *count + 1 < 20       ? std::string(kUnitWords[*count + 1])
                                               : std::string("twenty");
    if (capitalised(t[k])) more = capitalise(more);
    out.push_back(replaced(q, t[k].b, t[k].e, more));
  }
  return out;
}

}  // namespace tarnek::test_support
