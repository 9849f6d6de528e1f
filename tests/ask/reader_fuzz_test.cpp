// The reader fed questions made by a seeded generator: numbers rewritten in
// words, characters of other scripts and invisible ones, mutations of
// questions that read, soups of the words the patterns look for, and deep
// nesting. Every question ends in an outcome; the pattern engine's work
// stays linear in the question's length; and no SOLVED answer holds a
// value the question does not write, in digits or words, or make by one
// step of arithmetic from two of its numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ask/number_words.h"
#include "ask/phrase_table.h"
#include "ask/reader.h"
#include "ask/words.h"
#include "ask/written_values.h"
#include "json/json.h"

namespace tarnek {
namespace {

// Questions that read, each in a scene of its own, with its numbers as
// "{}" to be written anew.
const char* const kTemplates[] = {
    "A print shop uses {} reams a year; each order costs ${} and a ream costs ${} a year to keep. EOQ?",
    "Buses reach the stop at {} per hour and the kiosk serves {} per hour. M/M/1: average queue length?",
    "Maximise {}x + {}y subject to x + y <= {}, x + 3y <= {}, x >= 0, y >= 0.",
    "Jobs with processing times {}, {}, {} and {} hours on one machine: SPT order and mean flow time?",
    "Shortest path from P to T over the undirected roads P-Q {}, Q-T {}, P-T {}.",
    "Fixed costs of ${} a month, a price of ${} per lamp and a variable cost of ${} per lamp: break-even quantity?",
    "Newsvendor: rolls cost {} and sell for {}; demand is normal with mean {} and standard deviation {}.",
    "Knapsack with capacity {}: weights {}, {}, {} and values {}, {}, {}. Best value?",
    "A help desk logs {} tickets an hour; one clerk closes {} an hour and {} clerks work. M/M/c: chance a ticket waits?",
    "Fence of {} m for a rectangle along a river with no fence on the river side: the largest area?",
    "Reorder point with daily demand {}, standard deviation {}, lead time {} days and service level {}%.",
    "Zero-sum game with payoffs [[{}, -{}], [-{}, {}]]: value of the game?",
};

const char* const kSoupWords[] = {
    "takes", "after", "before", "(A)",   "(B)",   "A",      "B",     "C",     "and",      "or",    "if",    "per",
    "hour",  "$",     "%",      "each",  "costs", "demand", "units", "x",     "y",        "+",     "<=",    "=",
    "from",  "to",    "S-A",    "A->B",  "[1,2]", "times",  "as",    "than",  "maximise", "jobs",  ";",     ",",
    ".",     ":",     "vs",     "Kim",   "Lee",   "half",   "a",     "dozen", "thousand", "point", "zero",  "twice",
    "1/2",   "3",     "12.5",   "4,500", "\t",    "\n",     "| a |", "--",    "...",      "> ",    "'",     "°C",
};

const char* const kStrange[] = {
    "\u200B", "\u200E", "\u202E", "\u00AD", "\uFEFF", "\u0663", "\uFF17", "\u00BD", "\u2153",     "\u0301",
    "\u00A0", "\u2009", "\u3000", "\x1b[2J", "\x07",  "\u2212", "\u00D7", "\U0001F600", "\xff", "\xc3",
};

std::string number_in_words(std::mt19937& rng, int n) {
  static const char* const kUnits[] = {"zero",  "one",   "two", "three", "four",
                                       "five",  "six",   "seven", "eight", "nine"};
  static const char* const kTens[] = {"", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  std::string out;
  const auto small = [&](int v) {
    std::string s;
    if (v >= 100) s += std::string(kUnits[v / 100]) + " hundred" + (v % 100 ? " and " : "");
    v %= 100;
    if (v >= 20) {
      s += kTens[v / 10];
      if (v % 10) s += std::string(rng() % 2 ? "-" : " ") + kUnits[v % 10];
    } else if (v >= 10) {
      static const char* const kTeens[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                           "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
      s += kTeens[v - 10];
    } else if (v > 0 || s.empty()) {
      s += kUnits[v];
    }
    return s;
  };
  if (n >= 1000) out = small(n / 1000) + " thousand" + (n % 1000 ? " " : "");
  if (n % 1000 || out.empty()) out += small(n % 1000);
  switch (rng() % 6) {
    case 0:
      return out + " and a half";
    case 1:
      return out + " point " + kUnits[rng() % 10];
    default:
      return out;
  }
}

std::string fill(const char* text, const std::vector<std::string>& numbers) {
  std::string out;
  std::size_t k = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '{' && p[1] == '}') {
      out += numbers[k++ % numbers.size()];
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

std::vector<std::string> questions(std::uint32_t seed, int count) {
  std::mt19937 rng(seed);
  std::vector<std::string> out;
  const auto number = [&] { return static_cast<int>(rng() % 2000) + 1; };
  for (int i = 0; i < count; ++i) {
    const char* base = kTemplates[rng() % std::size(kTemplates)];
    std::vector<std::string> numbers;
    for (int k = 0; k < 8; ++k) numbers.push_back(std::to_string(number()));
    std::string q;
    switch (i % 5) {
      case 0: {  // numbers in words
        for (std::string& n : numbers)
          if (rng() % 2) n = number_in_words(rng, std::stoi(n));
        q = fill(base, numbers);
        break;
      }
      case 1: {  // strange characters anywhere
        q = fill(base, numbers);
        for (int k = static_cast<int>(rng() % 6); k >= 0; --k)
          q.insert(rng() % (q.size() + 1), kStrange[rng() % std::size(kStrange)]);
        break;
      }
      case 2: {  // mutations: cut, doubled, swapped spans
        q = fill(base, numbers);
        for (int k = static_cast<int>(rng() % 4); k >= 0 && q.size() > 4; --k) {
          const std::size_t at = rng() % (q.size() - 2), len = 1 + rng() % std::min<std::size_t>(12, q.size() - at - 1);
          switch (rng() % 3) {
            case 0:
              q.erase(at, len);
              break;
            case 1:
              q.insert(at, q.substr(at, len));
              break;
            default:
              std::swap(q[at], q[at + len]);
          }
        }
        break;
      }
      case 3: {  // a soup of the patterns' words, up to the length limit
        const std::size_t length = 50 + rng() % 1900;
        while (q.size() < length) {
          q += kSoupWords[rng() % std::size(kSoupWords)];
          q += rng() % 4 ? " " : "";
          if (rng() % 9 == 0) q += std::to_string(number());
        }
        break;
      }
      default: {  // nesting around a question
        const int depth = 1 + static_cast<int>(rng() % 300);
        const char* open = rng() % 2 ? "(" : "[";
        const char* close = open[0] == '(' ? ")" : "]";
        for (int k = 0; k < depth; ++k) q += open;
        q += fill(base, numbers);
        for (int k = 0; k < depth; ++k) q += close;
      }
    }
    out.push_back(std::move(q));
  }
  return out;
}

// The numbers a question writes, in digits or in words.
std::vector<double> written_numbers(const std::string& q) {
  std::vector<double> out;
  const std::vector<Token> tokens = tokenize_text(q);
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Number && std::isfinite(t.value)) out.push_back(std::abs(t.value));
    if (t.kind == TokenKind::Group)
      for (std::size_t i = 0; i < t.text.size();) {
        const std::size_t start = t.text.find_first_of("0123456789.", i);
        if (start == std::string::npos) break;
        const std::size_t end = t.text.find_first_not_of("0123456789.", start);
        out.push_back(std::atof(t.text.substr(start, end - start).c_str()));
        i = end == std::string::npos ? t.text.size() : end;
      }
    if (const auto w = number_words_at(tokens, k); w && std::isfinite(w->value)) out.push_back(w->value);
  }
  return out;
}

bool near(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); }

// Whether a value is one of the question's numbers, or one step of
// arithmetic from them: a share of a percentage, a sum, difference,
// product or quotient of two, a reciprocal, a time or size unit converted.
bool stated(double v, const std::vector<double>& numbers) {
  v = std::abs(v);
  if (v == 0.0 || v == 1.0) return true;  // defaults and flags
  static const double kUnits[] = {2, 4, 7, 8, 12, 24, 52, 60, 100, 365, 1000, 3600};
  for (const double a : numbers) {
    if (near(v, a) || near(v * 100, a) || (a != 0 && near(v, 1 / a))) return true;
    for (const double u : kUnits)
      if (near(v, a * u) || near(v * u, a)) return true;
    for (const double b : numbers)
      if (near(v, a + b) || near(v, std::abs(a - b)) || near(v, a * b) || (b != 0 && near(v, a / b))) return true;
  }
  return false;
}

void numbers_of(const JsonValue& v, std::vector<double>& out) {
  if (v.is_number()) out.push_back(number_value(v));
  if (v.is_array())
    for (const JsonValue& x : v.as_array()) numbers_of(x, out);
  if (v.is_string())  // an edge list as text: its weights
    for (const Token& t : tokenize_text(v.as_string()))
      if (t.kind == TokenKind::Number && std::isfinite(t.value) && t.spaced) out.push_back(t.value);
}

TEST(ReaderFuzz, EveryQuestionEndsLinearlyAndStatesItsValues) {
  // The engine's work per token of a question, far above what any reading
  // needs (a few hundred): a pattern that backtracks without bound passes it.
  constexpr std::uint64_t kStepsPerToken = 20000;
  int solved = 0;
  for (const std::string& q : questions(20261216, 1500)) {
    const std::uint64_t before = pattern_steps();
    const JsonValue r = answer_question(q);
    const std::uint64_t steps = pattern_steps() - before;
    ASSERT_TRUE(r.find("outcome") != nullptr && r.find("outcome")->is_string()) << q;
    const std::size_t tokens = std::max<std::size_t>(tokenize_text(q).size(), 1);
    EXPECT_LE(steps, kStepsPerToken * tokens) << q;
    if (r.find("outcome")->as_string() != "SOLVED") continue;
    ++solved;
    const std::vector<double> numbers = written_numbers(q);
    std::vector<double> values;
    numbers_of(*r.find("inputs"), values);
    for (const double v : values) EXPECT_TRUE(stated(v, numbers)) << v << " is not written in: " << q;
  }
  std::printf("fuzzed questions answered SOLVED: %d\n", solved);
  EXPECT_GT(solved, 0);  // the generator still writes questions that read
}

}  // namespace
}  // namespace tarnek
