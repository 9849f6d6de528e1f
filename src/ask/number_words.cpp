// Numbers written in words, read whole or known to be doubtful.
#include "ask/number_words.h"

#include <gmpxx.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ask/lexicon.h"
#include "json/json.h"
#include "runtime/bignum.h"
#include "text/chars.h"

namespace tarnek {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kLargest = 1'000'000'000'000'000;  // past it a double no longer holds every whole number

// One word piece: hyphenated words are read piece by piece ("forty-eight").
struct Piece {
  std::string word;
  std::size_t token;  // the token it belongs to
  bool ends_token;
};

enum class Kind { None, Unit, Teen, Tens, Multiplier, Scale, Part, Article, And, Zero, Point };

Kind kind_of(std::string_view w);

// The pieces of the words from k on while they can belong to a number
// phrase, and the one word after them (a phrase's end may depend on it:
// "three quarters of"); a phrase as long as the largest number is read.
std::vector<Piece> pieces_from(std::span<const Token> tokens, std::size_t k) {
  constexpr std::size_t kMostWords = 64;
  std::vector<Piece> out;
  for (std::size_t t = k; t < tokens.size() && t < k + kMostWords && tokens[t].kind == TokenKind::Word; ++t) {
    const std::string& w = tokens[t].lower;
    std::size_t start = 0;
    bool number_word = true;
    for (std::size_t i = 0; i <= w.size(); ++i) {
      if (i < w.size() && w[i] != '-') continue;
      out.push_back({w.substr(start, i - start), t, i == w.size()});
      number_word = number_word && (kind_of(out.back().word) != Kind::None || has_class(out.back().word, lx::PartOf));
      start = i + 1;
    }
    if (!number_word) break;
  }
  return out;
}

struct Word {
  Kind kind = Kind::None;
  std::int64_t number = 0;
  bool plural = false;  // of a part: "quarters"
};

Word word_of(std::string_view w) {
  const LexEntry* e = lexicon_word(w);
  if (e == nullptr) return {};
  if (e->classes & lx::Nought) return {Kind::Zero};
  if (e->classes & lx::DecimalPoint) return {Kind::Point};
  if (e->classes & lx::Article) return {Kind::Article};
  if (e->classes & lx::And) return {Kind::And};
  if (e->classes & lx::Fraction) return {Kind::Part, e->number, w.ends_with("s")};
  if (e->classes & lx::Multiplier) return {Kind::Multiplier, e->number};
  if (e->classes & lx::Size) return {Kind::Scale, e->number};  // 0: a vague plural ("thousands")
  if ((e->classes & lx::Count) && e->number > 0) {
    if (e->number < 10) return {Kind::Unit, e->number};
    if (e->number < 20) return {Kind::Teen, e->number};
    if (e->number % 10 == 0 && e->number < 100) return {Kind::Tens, e->number};
  }
  if (e->classes & lx::Count) return {Kind::Scale, 0};  // "hundreds", "dozens": no number
  return {};
}

Kind kind_of(std::string_view w) { return word_of(w).kind; }

bool is_half(const Word& w) { return w.kind == Kind::Part && w.number == 2 && !w.plural; }
bool is_count(const Word& w) { return w.kind == Kind::Unit || w.kind == Kind::Teen || w.kind == Kind::Tens; }
bool is_number_word(const Word& w) { return is_count(w) || w.kind == Kind::Multiplier || w.kind == Kind::Scale; }

std::int64_t power_of_ten(std::int64_t p) {
  std::int64_t out = 1;
  for (std::int64_t i = 0; i < p; ++i) out *= 10;
  return out;
}

// The digits of a rational that ends as a decimal, else its nearest float's
// shortest text.
std::string rational_text(const mpq_class& q) {
  mpz_class d = q.get_den();
  int twos = 0, fives = 0;
  while (mpz_divisible_ui_p(d.get_mpz_t(), 2)) {
    d /= 2;
    ++twos;
  }
  while (mpz_divisible_ui_p(d.get_mpz_t(), 5)) {
    d /= 5;
    ++fives;
  }
  if (d != 1) {
    const double x = rational_to_double(q).value_or(kNaN);
    return std::isfinite(x) ? JsonValue::number(x).number_text() : q.get_str();
  }
  const unsigned long places = static_cast<unsigned long>(std::max(twos, fives));
  mpz_class ten;
  mpz_ui_pow_ui(ten.get_mpz_t(), 10, places);
  const mpz_class scaled = q.get_num() * ten / q.get_den();
  std::string digits = mpz_class(abs(scaled)).get_str();
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  std::string whole = digits.substr(0, digits.size() - places), part = digits.substr(digits.size() - places);
  while (!part.empty() && part.back() == '0') part.pop_back();
  return (scaled < 0 ? "-" : "") + whole + (part.empty() ? "" : "." + part);
}

std::optional<NumberWords> made(const mpq_class& q, std::size_t end, bool composed) {
  NumberWords out;
  out.text = rational_text(q);
  out.value = read_decimal_float(out.text).value_or(kNaN);
  out.end = end;
  out.composed = composed;
  out.whole = q.get_den() == 1;
  return out;
}

std::optional<NumberWords> doubtful(std::size_t end) {
  NumberWords out;
  out.value = kNaN;
  out.end = end;
  out.composed = true;
  out.whole = false;
  return out;
}

class PhraseReader {
 public:
  explicit PhraseReader(std::vector<Piece> pieces) : p_(std::move(pieces)) {
    for (const Piece& piece : p_) w_.push_back(word_of(piece.word));
  }

  std::optional<NumberWords> read() {
    if (p_.empty()) return std::nullopt;
    if (w_[0].kind == Kind::Article) return after_article();
    if (is_half(w_[0])) return half_of_a_scale();
    if (w_[0].kind == Kind::Zero) {
      // "zero" is an amount before its decimals or at its clause's end
      // ("a salvage value of zero"); before a noun it names a kind ("zero
      // sum", "zero inventory").
      const auto end = end_after(0);
      if (!end || !(at(1) == Kind::Point || at(1) == Kind::And || p_.size() == 1)) return std::nullopt;
      return with_decimals(mpq_class(0), 1, *end, false);
    }
    if (!is_count(w_[0])) return std::nullopt;
    return whole_number(0, 0);
  }

 private:
  Kind at(std::size_t i) const { return i < w_.size() ? w_[i].kind : Kind::None; }
  bool word_has(std::size_t i, lx::Classes c) const { return i < p_.size() && has_class(p_[i].word, c); }
  // The token after piece i, which must end its token: a phrase never ends
  // inside a hyphenated word ("two-machine").
  std::optional<std::size_t> end_after(std::size_t i) const {
    if (!p_[i].ends_token) return std::nullopt;
    return p_[i].token + 1;
  }

  // "a thousand", "a dozen", "a hundred and twenty", "a half", "a quarter of".
  std::optional<NumberWords> after_article() {
    if (at(1) == Kind::Multiplier || (at(1) == Kind::Scale && w_[1].number > 0)) return whole_number(1, 1);
    if (at(1) == Kind::Part && !w_[1].plural) return part(1, 1);
    return std::nullopt;
  }

  // "half a million", "half a dozen".
  std::optional<NumberWords> half_of_a_scale() {
    if (at(1) != Kind::Article || !(at(2) == Kind::Multiplier || (at(2) == Kind::Scale && w_[2].number > 0)))
      return std::nullopt;
    const std::int64_t factor = at(2) == Kind::Scale ? power_of_ten(w_[2].number) : w_[2].number;
    const auto end = end_after(2);
    if (!end) return std::nullopt;
    return made(mpq_class(factor, 2), *end, true);
  }

  // A part of a whole: `numerator` parts written at piece i ("a half",
  // "three quarters of"), read where its words say it is a part: a half
  // always, any other part only before "of", where "quarter" is no time.
  std::optional<NumberWords> part(std::size_t i, std::int64_t numerator) {
    const std::int64_t den = w_[i].number;
    if (den <= 1 || numerator >= den || (numerator == 1) == w_[i].plural) return std::nullopt;
    mpq_class q(numerator, den);
    q.canonicalize();
    // A part of a scale: "a half dozen", "a quarter million", "three
    // quarters of a million".
    std::size_t scale_at = i + 1;
    if (word_has(i + 1, lx::PartOf) && at(i + 2) == Kind::Article) scale_at = i + 3;
    if (at(scale_at) == Kind::Multiplier || (at(scale_at) == Kind::Scale && w_[scale_at].number > 0)) {
      const auto end = end_after(scale_at);
      if (!end || !p_[i].ends_token) return std::nullopt;
      return made(q * factor_of(w_[scale_at]), *end, true);
    }
    if (den != 2 && !word_has(i + 1, lx::PartOf)) return std::nullopt;
    const auto end = end_after(i);
    if (!end) return std::nullopt;
    return made(q, *end, true);
  }

  // A whole number from piece i, `group` already counted ("a" before a
  // scale counts one), and a part of one after "and" ("four and a half").
  std::optional<NumberWords> whole_number(std::size_t i, std::int64_t group) {
    std::int64_t total = 0, scale_seen = 100;
    Kind last = group > 0 ? Kind::Unit : Kind::None;
    bool composed = group > 0, hundreds = false;
    std::optional<mpq_class> fraction;
    std::size_t next = i;  // the first piece not read
    for (; next < p_.size(); ++next) {
      const Word& w = w_[next];
      const bool fresh = last == Kind::None || last == Kind::Multiplier || last == Kind::Scale || last == Kind::And;
      if (w.kind == Kind::Unit && (fresh || (last == Kind::Tens && group % 10 == 0))) {
        group += w.number;
      } else if ((w.kind == Kind::Teen || w.kind == Kind::Tens) && fresh) {
        group += w.number;
      } else if (w.kind == Kind::Multiplier && w.number == 100 && is_count(Word{last}) && group > 0 && group < 100 &&
                 !hundreds) {
        group *= 100;
        hundreds = true;
        composed = true;
      } else if (w.kind == Kind::Multiplier && w.number == 12 && group > 0 && last != Kind::Multiplier &&
                 last != Kind::Scale && total == 0) {
        group *= 12;
        composed = true;
        last = Kind::Multiplier;
        ++next;
        // "a dozen and a half": a part of the dozen; nothing else counts after it.
        if (at(next) == Kind::And)
          if (const auto part = mixed_part(next + 1)) {
            fraction = *part * 12;
            next += 3;
          }
        break;
      } else if (w.kind == Kind::Scale && w.number > 0 && w.number < scale_seen && group > 0 &&
                 last != Kind::Scale) {
        const std::int64_t factor = power_of_ten(w.number);
        if (group > kLargest / factor) return doubtful(p_.back().token + 1);
        total += group * factor;
        group = 0;
        hundreds = false;
        scale_seen = w.number;
        composed = true;
      } else if (w.kind == Kind::And && (last == Kind::Multiplier || last == Kind::Scale) &&
                 is_count(Word{at(next + 1)})) {
        last = Kind::And;
        continue;
      } else if (w.kind == Kind::And && last != Kind::And) {
        fraction = mixed_part(next + 1);
        if (fraction) {
          // After a scale the part is of the scale ("a million and a half");
          // after "hundred" it could be either.
          if (last == Kind::Scale) *fraction *= mpz_class(power_of_ten(scale_seen));
          if (last == Kind::Multiplier) return doubtful(p_[std::min(next + 3, p_.size()) - 1].token + 1);
          next += 3;
          composed = true;
        }
        break;
      } else if (w.kind == Kind::Part && total == 0 && !hundreds && group > 0 && is_count(Word{last})) {
        // "one half", "three quarters of": a part, where the words say so;
        // else the count of the noun after it ("three quarters" of a year).
        if (auto read = part(next, group)) return read;
        break;
      } else {
        break;
      }
      last = w.kind;
    }
    if (next == 0 || (next == i && group == 0)) return std::nullopt;
    // Count words that do not join ("two three", "nineteen ninety"): one
    // number this reader does not settle.
    if (next < p_.size() && is_number_word(w_[next])) {
      std::size_t end = next;
      while (end < p_.size() && (is_number_word(w_[end]) || w_[end].kind == Kind::And)) ++end;
      return doubtful(p_[end - 1].token + 1);
    }
    if (!p_[next - 1].ends_token) return std::nullopt;
    if (group + total > kLargest || group + total < 0) return doubtful(p_[next - 1].token + 1);
    mpq_class q(static_cast<long>(total + group));
    if (fraction) return made(q + *fraction, p_[next - 1].token + 1, composed);
    if (total == 0 && !hundreds && last != Kind::Multiplier)
      return with_decimals(q, next, p_[next - 1].token + 1, composed);
    return made(q, p_[next - 1].token + 1, composed);
  }

  // A whole number read up to piece i, and its decimals said after "point"
  // ("three point five", "zero point two five"), with a scale after them
  // ("one point two million"); "point" with no digit word after it is no
  // part of the number.
  std::optional<NumberWords> with_decimals(const mpq_class& whole, std::size_t i, std::size_t end, bool composed) {
    if (at(i) != Kind::Point || !p_[i].ends_token) return made(whole, end, composed);
    std::string digits;
    std::size_t next = i + 1;
    for (; next < p_.size() && (at(next) == Kind::Zero || (at(next) == Kind::Unit)); ++next) {
      if (!p_[next].ends_token) return doubtful(p_[next].token + 1);
      digits += at(next) == Kind::Zero ? '0' : static_cast<char>('0' + w_[next].number);
    }
    if (digits.empty()) {
      // "three point twenty": not a writing this reader settles.
      if (is_number_word(w_[std::min(i + 1, w_.size() - 1)]) && i + 1 < w_.size()) return doubtful(p_[i + 1].token + 1);
      return made(whole, end, composed);
    }
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, digits.size());
    mpq_class q = whole + mpq_class(mpz_class(digits, 10), ten);
    q.canonicalize();
    if (at(next) == Kind::Scale && w_[next].number > 0 && p_[next].ends_token)
      return made(q * factor_of(w_[next]), p_[next].token + 1, true);
    if (next < p_.size() && is_number_word(w_[next])) return doubtful(p_[next].token + 1);
    return made(q, p_[next - 1].token + 1, true);
  }

  static mpq_class factor_of(const Word& w) {
    return mpq_class(w.kind == Kind::Scale ? power_of_ten(w.number) : w.number);
  }

  // The part after "and" of a mixed number: "a half", "a quarter", "one
  // third", "three quarters".
  std::optional<mpq_class> mixed_part(std::size_t i) const {
    if (at(i + 1) != Kind::Part || !p_[i + 1].ends_token) return std::nullopt;
    const std::int64_t den = w_[i + 1].number;
    std::int64_t num = 0;
    if (at(i) == Kind::Article || (at(i) == Kind::Unit && w_[i].number == 1))
      num = 1;
    else if (at(i) == Kind::Unit)
      num = w_[i].number;
    if (num <= 0 || num >= den || (num == 1) == w_[i + 1].plural) return std::nullopt;
    mpq_class q(num, den);
    q.canonicalize();
    return q;
  }

  std::vector<Piece> p_;
  std::vector<Word> w_;
};

}  // namespace

std::optional<NumberWords> number_words_at(std::span<const Token> tokens, std::size_t k) {
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return std::nullopt;
  // How often, before its span ("twice a week", "thrice per shift"), and
  // half of one unit of time ("half an hour"): the number the span then
  // reads as a rate or a time.
  const auto of_span = [&](std::size_t j) {
    return j + 1 < tokens.size() && has_class(tokens[j + 1].lower, lx::TimeUnit) &&
           (tokens[j].lower == "a" || tokens[j].lower == "an" || tokens[j].lower == "per" ||
            tokens[j].lower == "every" || tokens[j].lower == "each");
  };
  if ((tokens[k].lower == "twice" || tokens[k].lower == "thrice") && of_span(k + 1))
    return NumberWords{tokens[k].lower == "twice" ? 2.0 : 3.0, tokens[k].lower == "twice" ? "2" : "3", k + 1, false, true};
  if (tokens[k].lower == "half" && of_span(k + 1) && (tokens[k + 1].lower == "a" || tokens[k + 1].lower == "an") &&
      normalize_word(tokens[k + 2].lower) == tokens[k + 2].lower)
    return NumberWords{0.5, "0.5", k + 2, true, false};
  // Only a count word, an article or "half" starts one (most words do not).
  const std::string_view lead = std::string_view(tokens[k].lower).substr(0, tokens[k].lower.find('-'));
  const Kind first = word_of(lead).kind;
  if (first != Kind::Article && first != Kind::Zero && !is_count(Word{first}) && !is_half(word_of(lead)))
    return std::nullopt;
  // "a" after an amount is a rate ("$30 a dozen", "5 dollars a hundred").
  if (k > 0 && word_of(tokens[k].lower).kind == Kind::Article) {
    const Token& before = tokens[k - 1];
    if (before.kind == TokenKind::Number || has_class(before.lower, lx::Currency | lx::TimeUnit) ||
        (k > 1 && before.kind == TokenKind::Word && tokens[k - 2].kind == TokenKind::Number))
      return std::nullopt;
  }
  auto read = PhraseReader(pieces_from(tokens, k)).read();
  // A part of one unit of time ("a quarter of an hour", "three quarters of
  // a day"): the span reads it as a time, as after "half".
  if (read && !read->whole && read->end + 2 < tokens.size() && tokens[read->end].lower == "of" &&
      of_span(read->end + 1) && (tokens[read->end + 1].lower == "a" || tokens[read->end + 1].lower == "an") &&
      normalize_word(tokens[read->end + 2].lower) == tokens[read->end + 2].lower)
    read->end += 2;
  return read;
}

namespace {

// A plain decimal as an exact rational.
std::optional<mpq_class> decimal_rational(std::string_view decimal) {
  if (decimal.empty()) return std::nullopt;
  std::string digits;
  int places = -1;
  bool negative = false;
  std::size_t i = 0;
  if (decimal[0] == '-' || decimal[0] == '+') {
    negative = decimal[0] == '-';
    ++i;
  }
  for (; i < decimal.size(); ++i) {
    const char c = decimal[i];
    if (c == '.' && places < 0) {
      places = 0;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      if (places >= 0) ++places;
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty() || digits.size() > 30) return std::nullopt;
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(std::max(places, 0)));
  mpq_class q(mpz_class(digits, 10), scale);
  q.canonicalize();
  if (negative) q = -q;
  return q;
}

}  // namespace

std::optional<std::string> decimal_times(std::string_view decimal, long factor_num, long factor_den, long add_num,
                                         long add_den) {
  if (factor_den <= 0 || add_den <= 0) return std::nullopt;
  auto q = decimal_rational(decimal);
  if (!q) return std::nullopt;
  mpq_class factor(factor_num, factor_den), add(add_num, add_den);
  factor.canonicalize();
  add.canonicalize();
  *q = *q * factor + (*q < 0 ? -add : add);
  return rational_text(*q);
}

std::optional<std::string> decimal_sum(std::string_view a, std::string_view b) {
  const auto x = decimal_rational(a), y = decimal_rational(b);
  if (!x || !y) return std::nullopt;
  return rational_text(*x + *y);
}

std::optional<std::string> spaced_thousands(std::string_view text) {
  std::string digits;
  std::size_t group = 0;
  bool first = true;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      digits += text[i];
      ++group;
      continue;
    }
    if (group == 0 || (first ? group > 3 : group != 3)) return std::nullopt;
    if (i < text.size() && text[i] != ' ') return std::nullopt;
    first = false;
    group = 0;
  }
  return digits;
}

}  // namespace tarnek
