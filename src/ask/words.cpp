#include "ask/words.h"

#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "engine/units.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/codepoints.h"
#include "runtime/text.h"
#include "text/chars.h"

namespace tarnek {

bool is_stop_word(std::string_view word) { return has_class(word, lx::Stop); }

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_letter(char32_t c) { return is_ascii_letter(c) || (c >= 0xAA && is_alphabetic(c)); }

std::string utf8_of(const std::vector<char32_t>& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) append_utf8(out, chars[i]);
  return out;
}

// The first kMaxQuestionChars characters with typographic marks folded to plain ones.
std::vector<char32_t> folded_chars(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(std::min<std::size_t>(text.size(), 4000));
  std::size_t pos = 0;
  for (std::size_t n = 0; n < kMaxQuestionChars && pos < text.size(); ++n) {
    const char32_t c = next_code_point(text, pos);
    // A terminal's escape sequence ("\x1b[31m") and characters that are not
    // shown are no part of what is read: removed, they split no name.
    if (c == 0x1B) {
      if (pos < text.size() && text[pos] == '[') {
        ++pos;
        while (pos < text.size() && static_cast<unsigned char>(text[pos]) >= 0x20 &&
               static_cast<unsigned char>(text[pos]) <= 0x3F)
          ++pos;
        if (pos < text.size() && static_cast<unsigned char>(text[pos]) >= 0x40 &&
            static_cast<unsigned char>(text[pos]) <= 0x7E)
          ++pos;
      } else if (pos < text.size()) {
        next_code_point(text, pos);
      }
      continue;
    }
    if (is_invisible(c)) continue;
    if ((c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || (c >= 0x7F && c < 0xA0)) {
      out.push_back(U' ');
      continue;
    }
    // Digits of every script, and the full-width forms of plain marks and
    // letters, read as their plain forms.
    if (const int digit = c >= 0x80 ? decimal_digit_value(c) : -1; digit >= 0) {
      out.push_back(U'0' + static_cast<char32_t>(digit));
      continue;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out.push_back(c - 0xFEE0);
      continue;
    }
    switch (c) {
      case 0x00B7:
      case 0x00D7:
      case 0x22C5:
        out.push_back(U'*');
        break;
      case 0x2013:
      case 0x2014:
      case 0x2212:
        out.push_back(U'-');
        break;
      case 0x2018:
      case 0x2019:
        out.push_back(U'\'');
        break;
      case 0x201C:
      case 0x201D:
        out.push_back(U'"');
        break;
      case 0x2264:
        out.push_back(U'<');
        out.push_back(U'=');
        break;
      case 0x2265:
        out.push_back(U'>');
        out.push_back(U'=');
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// The text between "(" and ")" as a group's pieces, or nothing.
bool group_pieces(const std::vector<char32_t>& chars, std::size_t open, std::size_t close,
                  std::vector<std::string>& pieces) {
  // "(1,200, 800)": a comma between digits that may group thousands, and
  // commas that separate numbers; which is which is not clear.
  bool spaced_comma = false, grouping_comma = false;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (chars[i] != U',') continue;
    if (i + 1 < close && is_white_space(chars[i + 1])) spaced_comma = true;
    if (i > open + 1 && is_ascii_digit(chars[i - 1]) && i + 3 < close && is_ascii_digit(chars[i + 1]) &&
        is_ascii_digit(chars[i + 2]) && is_ascii_digit(chars[i + 3]) && !is_ascii_digit(chars[i + 4]))
      grouping_comma = true;
  }
  if (spaced_comma && grouping_comma) return false;
  std::size_t start = open + 1;
  for (std::size_t i = open + 1; i <= close; ++i) {
    if (i < close && chars[i] != U',') continue;
    std::size_t a = start, b = i;
    while (a < b && is_white_space(chars[a])) ++a;
    while (b > a && is_white_space(chars[b - 1])) --b;
    if (pieces.size() == 2000) return false;
    bool digit = false;
    for (std::size_t k = a; k < b; ++k) {
      const char32_t c = chars[k];
      if (is_ascii_digit(c)) {
        digit = true;
      } else if (c != U'+' && c != U'-' && c != U'.' && c != U'e' && c != U'E') {
        return false;
      }
    }
    if (!digit) return false;
    std::string piece = utf8_of(chars, a, b);
    if (!read_decimal_float(piece)) return false;
    pieces.push_back(std::move(piece));
    start = i + 1;
  }
  return pieces.size() >= 2;
}

bool is_word_char(char32_t c) { return is_letter(c) || is_ascii_digit(c) || c == U'_'; }

// The letters from `from` on, lower-cased ASCII, and where they end.
std::pair<std::string, std::size_t> letters_at(const std::vector<char32_t>& chars, std::size_t from) {
  std::string out;
  std::size_t k = from;
  for (; k < chars.size() && is_letter(chars[k]); ++k)
    out += chars[k] < 0x80 ? static_cast<char>(chars[k] >= U'A' && chars[k] <= U'Z' ? chars[k] + 32 : chars[k]) : '?';
  return {out, k};
}

// Powers of ten of the size words written after a number ("2 million");
// a plural ("2 thousands") is a size form without a power.
int size_word_scale(std::string_view word) {
  const LexEntry* e = lexicon_word(word);
  return e != nullptr && (e->classes & lx::Size) ? static_cast<int>(e->number) : 0;
}

bool is_size_word_form(std::string_view word) { return has_class(word, lx::Size); }

// A number begins at `k`: a digit, a point and a digit, a sign and a digit,
// or a currency sign and one of these.
bool number_starts(const std::vector<char32_t>& c, std::size_t k) {
  const std::size_t n = c.size();
  if (k < n && (c[k] == U'$' || c[k] == U'\u20AC' || c[k] == U'\u00A3')) ++k;
  if (k < n && (c[k] == U'+' || c[k] == U'-')) ++k;
  if (k < n && c[k] == U'.') ++k;
  return k < n && is_ascii_digit(c[k]);
}

std::size_t skip_blanks(const std::vector<char32_t>& c, std::size_t k) {
  while (k < c.size() && is_white_space(c[k])) ++k;
  return k;
}

// "and" and "or": the joins of a list ("20, 30 and 40").
bool is_list_join(std::string_view w) { return has_class(w, lx::ClauseJoin) && has_class(w, lx::Stop); }

// Whether the text around a number written at [start, end) makes it an
// element of a list: a comma, "and" or "or" joins it to another number.
bool joined_to_numbers(const std::vector<char32_t>& c, std::size_t end, const std::vector<Token>& before) {
  const std::size_t b = before.size();
  const auto is_number = [&](std::size_t k) { return before[k].kind == TokenKind::Number; };
  if (b >= 2 && before[b - 1].text == "," && is_number(b - 2)) return true;
  if (b >= 2 && is_list_join(before[b - 1].lower) &&
      (is_number(b - 2) || (b >= 3 && before[b - 2].text == "," && is_number(b - 3))))
    return true;
  std::size_t k = skip_blanks(c, end);
  if (k < c.size() && c[k] == U',') return number_starts(c, skip_blanks(c, k + 1));
  const auto [word, after] = letters_at(c, k);
  return is_list_join(word) && after > k && number_starts(c, skip_blanks(c, after));
}

// Whether a number ends a list or a sum ("6, 4, 5 and 3 million euros",
// "-15x + 40 thousand dollars"): a size word after it is the unit of them
// all, and it scales none of them, unless the numbers before it have their
// own ("12 thousand, 15 thousand and 20 thousand").
bool ends_a_run(const std::vector<char32_t>& c, std::size_t start, std::size_t end, const std::vector<Token>& before) {
  const std::size_t b = before.size();
  if (b >= 2 && (before[b - 1].text == "+" || before[b - 1].text == "-") && before[b - 2].kind != TokenKind::Symbol)
    return true;
  const bool joined_before = b >= 2 && before[b - 2].kind == TokenKind::Number &&
                             (before[b - 1].text == "," || is_list_join(before[b - 1].lower));
  if (!joined_before || joined_to_numbers(c, end, {})) return false;
  // The word before the join: a size word there scaled the number before.
  std::size_t k = start;
  const auto back_blanks = [&] {
    while (k > 0 && (c[k - 1] == U' ' || c[k - 1] == U'\t')) --k;
  };
  const auto back_word = [&] {
    const std::size_t e = k;
    while (k > 0 && is_letter(c[k - 1])) --k;
    return utf8_of(c, k, e);
  };
  back_blanks();
  if (k > 0 && c[k - 1] == U',')
    --k;
  else
    back_word();
  back_blanks();
  return !is_size_word_form(to_lower_full(back_word()));
}

// Words after digits that make one number with them: a multiplier ("5
// dozen", "12 hundred") or the part of a mixed number ("2 and a half", "3
// and three quarters"). The number's exact text and where it ends.
std::optional<std::pair<std::string, std::size_t>> counted_further(const std::vector<char32_t>& c, std::size_t end,
                                                                    const std::string& text) {
  const auto word_at = [&](std::size_t k) {
    const std::size_t w = skip_blanks(c, k);
    auto [word, after] = letters_at(c, w);
    if (w == k || after == w || (after < c.size() && (is_word_char(c[after]) || c[after] == U'-')))
      return std::pair<std::string, std::size_t>{"", k};
    return std::pair{word, after};
  };
  const auto [first, after_first] = word_at(end);
  if (first.empty()) return std::nullopt;
  const LexEntry* e = lexicon_word(first);
  if (e != nullptr && (e->classes & lx::Multiplier)) {
    auto product = decimal_times(text, static_cast<long>(e->number), 1);
    if (!product) return std::nullopt;
    return std::pair{std::move(*product), after_first};
  }
  if (!has_class(first, lx::And)) return std::nullopt;
  const auto [count, after_count] = word_at(after_first);
  const auto [part, after_part] = word_at(after_count);
  const LexEntry* p = part.empty() ? nullptr : lexicon_word(part);
  if (p == nullptr || !(p->classes & lx::Fraction) || p->number < 2) return std::nullopt;
  const long den = static_cast<long>(p->number);
  long num = 0;
  if (const LexEntry* n = lexicon_word(count); n && (n->classes & lx::Article)) {
    num = 1;
  } else if (n && (n->classes & lx::Count) && n->number > 0) {
    num = static_cast<long>(n->number);
  }
  const bool plural = part.ends_with("s");
  if (num <= 0 || num >= den || (num == 1) == plural) return std::nullopt;
  auto sum = decimal_times(text, 1, 1, num, den);
  if (!sum) return std::nullopt;
  // A scale after the mixed number scales it whole: "1 and a half thousand".
  const auto [scale_word, after_scale] = word_at(after_part);
  if (const LexEntry* s = scale_word.empty() ? nullptr : lexicon_word(scale_word); s && s->number > 0) {
    std::optional<std::string> scaled;
    if (s->classes & lx::Size) scaled = scaled_decimal(*sum, static_cast<int>(s->number));
    if (s->classes & lx::Multiplier) scaled = decimal_times(*sum, static_cast<long>(s->number), 1);
    if (!scaled) return std::nullopt;
    return std::pair{std::move(*scaled), after_scale};
  }
  return std::pair{std::move(*sum), after_part};
}

// How a message writes its numbers, from the writings only one convention
// reads one way: a decimal comma ("3,5", "1,90", "1.200,50"), a decimal
// point ("2.5", "0.125", "3.14159"), digits grouped by commas ("18,000"),
// by a space that is no word space (a thin or no-break space), an
// apostrophe, or a space before a group starting with 0 ("18 000").
struct NumberWriting {
  std::vector<bool> csv;        // of each character: on a line of cells set apart by commas, no decimal mark
  bool decimal_comma = false;   // the comma is the decimal mark, a point groups thousands
  bool comma_unsettled = false; // decimal commas beside writings that say otherwise
  bool point_settled = false;   // a point is a decimal point
  bool spaced_groups = false;   // thousands are set apart by blanks
  bool thousands_unit = false;  // amounts are told in thousands ("€k", "kEUR"): "90k" is 90 of them
  std::vector<bool> semicolon_cells;  // of each character: on a line of cells set apart by semicolons
};

// A line break: "\n", "\r" not before "\n", or a line or paragraph separator.
bool is_line_break(const std::vector<char32_t>& c, std::size_t k) {
  return c[k] == U'\n' || (c[k] == U'\r' && !(k + 1 < c.size() && c[k + 1] == U'\n')) || c[k] == 0x2028 ||
         c[k] == 0x2029;
}

// The length of a date written in digits at `i` ("14/09/2026", "3.11.2026",
// "03-11-2026": day, month and a year of four digits), or 0.
std::size_t date_length(const std::vector<char32_t>& c, std::size_t i) {
  const std::size_t n = c.size();
  const auto digits = [&](std::size_t k) {
    std::size_t e = k;
    while (e < n && is_ascii_digit(c[e])) ++e;
    return e - k;
  };
  if (i > 0 && (is_ascii_digit(c[i - 1]) || c[i - 1] == U'.')) return 0;
  const std::size_t a = digits(i);
  if (a < 1 || a > 2 || i + a >= n) return 0;
  const char32_t mark = c[i + a];
  if (mark != U'.' && mark != U'/' && mark != U'-') return 0;
  const std::size_t b = digits(i + a + 1);
  if (b < 1 || b > 2 || i + a + 1 + b >= n || c[i + a + 1 + b] != mark) return 0;
  const std::size_t y = digits(i + a + b + 2);
  if (y == 4) return a + b + 2 + y;
  // A day and month alone, their point closing them ("(14.05.)", "on
  // 03.11. we"): no sentence ends there.
  const std::size_t end = i + a + 1 + b + 1;
  if (y != 0 || mark != U'.' || b != 2 || (i > 0 && c[i - 1] != U'(' && !is_white_space(c[i - 1]))) return 0;
  const auto number = [&](std::size_t from, std::size_t count) {
    int x = 0;
    for (std::size_t k = from; k < from + count; ++k) x = x * 10 + static_cast<int>(c[k] - U'0');
    return x;
  };
  const int day = number(i, a), month = number(i + a + 1, b);
  if (day < 1 || day > 31 || month < 1 || month > 12) return 0;
  if (end < n && c[end] == U')') return end - i;
  std::size_t k = end;
  while (k < n && (c[k] == U' ' || c[k] == U'\t')) ++k;
  return k > end && k < n && (is_ascii_digit(c[k]) || (is_letter(c[k]) && c[k] >= U'a' && c[k] <= U'z')) ? end - i : 0;
}

bool is_group_space(char32_t c) { return c == 0x00A0 || c == 0x2009 || c == 0x202F || c == 0x2007; }
bool is_group_mark(char32_t c) { return is_group_space(c) || c == U'\'' || c == 0x2019 || c == 0x02BC; }

// A number that names a room, a section or a version ("room 4.12",
// "section 3.2"): its point says nothing of how amounts are written.
bool named_by_number(const std::vector<char32_t>& c, std::size_t k) {
  static constexpr std::u32string_view kNames[] = {U"room", U"desk", U"office", U"suite", U"section", U"chapter",
                                                   U"version", U"release", U"rev", U"exercise", U"slide"};
  std::size_t e = k;
  while (e > 0 && (c[e - 1] == U' ' || c[e - 1] == U'.')) --e;
  std::size_t b = e;
  while (b > 0 && is_letter(c[b - 1])) --b;
  if (b == e || e - b > 8) return false;
  std::u32string word;
  for (std::size_t j = b; j < e; ++j) word += c[j] < 0x80 ? static_cast<char32_t>(c[j] | 0x20) : c[j];
  return std::find(std::begin(kNames), std::end(kNames), word) != std::end(kNames);
}

NumberWriting number_writing(const std::vector<char32_t>& c) {
  const std::size_t n = c.size();
  const auto digit = [&](std::size_t k) { return k < n && is_ascii_digit(c[k]); };
  const auto digits_from = [&](std::size_t k) {
    std::size_t e = k;
    while (digit(e)) ++e;
    return e - k;
  };
  int comma_decimal = 0, comma_groups = 0, point_decimal = 0, strong_comma = 0;
  NumberWriting w;
  // A message of payoffs writes pairs with commas in the cells of a table
  // ("| 12,12 |" for both parties): a comma there says no decimal.
  bool payoffs = false;
  constexpr std::u32string_view kPayoff = U"payoff";
  for (std::size_t k = 0; k + kPayoff.size() <= n && !payoffs; ++k) {
    if ((c[k] | 0x20) != U'p' || (k > 0 && is_letter(c[k - 1]))) continue;
    std::size_t j = 1;
    while (j < kPayoff.size() && c[k + j] < 0x80 && (c[k + j] | 0x20) == kPayoff[j]) ++j;
    payoffs = j == kPayoff.size();
  }
  const auto in_cells = [&](std::size_t k) {
    std::size_t from = k, to = k;
    while (from > 0 && c[from - 1] != U'\n') --from;
    while (to < n && c[to] != U'\n') ++to;
    return std::any_of(c.begin() + static_cast<std::ptrdiff_t>(from), c.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char32_t x) { return x == U'|' || x == U'\t'; });
  };
  // Lines of cells set apart by commas with no blank after them ("R1,3,-1");
  // a line that sets apart by semicolons writes decimal commas ("0,1; 0,3").
  w.csv.assign(n, false);
  w.semicolon_cells.assign(n, false);
  for (std::size_t start = 0; start < n;) {
    std::size_t end = start, commas = 0, semicolons = 0;
    bool separator = false;  // a comma no group of three digits follows
    bool blank_between = false, blank_since = false;  // a blank in a cell between two commas
    while (end < n && c[end] != U'\n') {
      if (is_white_space(c[end])) blank_since = true;
      if (c[end] == U',' && end + 1 < n && !is_white_space(c[end + 1])) {
        if (commas > 0 && blank_since) blank_between = true;
        blank_since = false;
        ++commas;
        const bool group = end + 3 < n && is_ascii_digit(c[end + 1]) && is_ascii_digit(c[end + 2]) &&
                           is_ascii_digit(c[end + 3]) && !(end + 4 < n && is_ascii_digit(c[end + 4]));
        separator = separator || !group;
      }
      semicolons += c[end] == U';';
      ++end;
    }
    if (commas >= 2 && separator && semicolons == 0 && !blank_between)
      for (std::size_t k = start; k < end; ++k) w.csv[k] = true;
    if (semicolons >= 2)
      for (std::size_t k = start; k < end; ++k) w.semicolon_cells[k] = true;
    start = end + 1;
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (!digit(k) || (k > 0 && (digit(k - 1) || is_letter(c[k - 1])))) continue;
    // A date's points are no decimal points.
    if (const std::size_t date = date_length(c, k); date > 0) {
      k += date - 1;
      continue;
    }
    const bool opens_pair = k > 0 && (c[k - 1] == U'(' || c[k - 1] == U'[');
    const bool after_comma = k > 1 && c[k - 1] == U',' && digit(k - 2);
    std::size_t e = k + digits_from(k);
    const std::size_t lead = e - k;
    // Groups of three after the lead: by points, commas or group marks.
    std::size_t points = 0, commas = 0;
    while (lead <= 3 && e < n && (c[e] == U'.' || c[e] == U',' || is_group_mark(c[e]) || c[e] == U' ') &&
           digits_from(e + 1) == 3) {
      if (c[e] == U'.') ++points;
      if (c[e] == U',') ++commas;
      if (is_group_mark(c[e]) || (c[e] == U' ' && c[e + 1] == U'0')) w.spaced_groups = true;
      if (c[e] == U' ' && c[e + 1] != U'0') break;
      e += 4;
    }
    if (points > 0 && commas == 0 && e < n && c[e] == U',' && digit(e + 1)) ++strong_comma;  // "1.200,50"
    if (points >= 2 && commas == 0) ++strong_comma;                                           // "1.200.000"
    // No thousands open with a lone 0: "0,025" is a decimal comma.
    const bool zero_lead = lead == 1 && c[k] == U'0';
    if (commas == 1 && points == 0 && zero_lead) ++strong_comma;
    else if (commas > 0 && points == 0) ++comma_groups;
    if (points == 0 && commas == 0 && e < n && c[e] == U',' && !opens_pair && !after_comma && !w.csv[e]) {
      const std::size_t d = digits_from(e + 1);
      const bool list = e + 1 + d < n && c[e + 1 + d] == U',' && digit(e + 2 + d);
      if ((d == 1 || d == 2) && !list && !(payoffs && in_cells(k))) ++comma_decimal;
    }
    if (points == 0 && commas == 0 && e < n && c[e] == U'.' && !named_by_number(c, k)) {
      const std::size_t d = digits_from(e + 1);
      if (d > 0 && (d != 3 || (lead == 1 && c[k] == U'0'))) ++point_decimal;
    }
    if (points == 1 && commas == 0 && lead == 1 && c[k] == U'0') ++point_decimal;  // "0.125"
    k = e;
  }
  // A unit of thousands of money ("(€k)", "£k", "k€", "kEUR").
  const auto currency_mark = [](char32_t x) { return x == U'\u20ac' || x == U'\u00a3' || x == U'$'; };
  for (std::size_t k = 0; k < n && !w.thousands_unit; ++k) {
    if (c[k] != U'k' && c[k] != U'K') continue;
    const bool word_before = k > 0 && (is_letter(c[k - 1]) || digit(k - 1));
    if (k > 0 && currency_mark(c[k - 1]) && !(k + 1 < n && (is_letter(c[k + 1]) || digit(k + 1))))
      w.thousands_unit = true;
    if (!word_before && k + 1 < n && currency_mark(c[k + 1])) w.thousands_unit = true;
    // "(k)" set apart, no index of a letter ("x(k)").
    if (k > 0 && c[k - 1] == U'(' && k + 1 < n && c[k + 1] == U')' && (k == 1 || is_white_space(c[k - 2])))
      w.thousands_unit = true;
    if (!word_before && k + 3 < n) {
      std::u32string code;
      for (std::size_t j = k + 1; j < k + 4; ++j) code += c[j];
      const bool ends = k + 4 >= n || !is_letter(c[k + 4]);
      if (ends && (code == U"EUR" || code == U"USD" || code == U"GBP" || code == U"CHF" || code == U"NOK" ||
                   code == U"SEK" || code == U"DKK"))
        w.thousands_unit = true;
    }
  }
  const bool comma_says_decimal = comma_decimal > 0 || strong_comma > 0;
  w.decimal_comma = comma_says_decimal && point_decimal == 0 && comma_groups == 0;
  w.comma_unsettled = comma_says_decimal && !w.decimal_comma;
  w.point_settled = point_decimal > 0 || comma_groups > 0;
  // A message that writes decimal commas sets thousands apart by blanks
  // ("2 400, sd 1,5"), where no point groups them.
  w.spaced_groups = w.spaced_groups || (w.decimal_comma && strong_comma == 0);
  // So does one whose labelled lines end in such a value, more than one of
  // them ("Well - Barn: 12 500").
  std::size_t labelled_groups = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (c[k] != U':') continue;
    std::size_t e = k + 1;
    while (e < n && c[e] == U' ') ++e;
    const std::size_t lead = digits_from(e);
    if (lead == 0 || lead > 3 || e + lead + 4 > n || c[e + lead] != U' ' || digits_from(e + lead + 1) != 3) continue;
    std::size_t end = e + lead + 4;
    while (end < n && c[end] == U' ') ++end;
    if (end == n || c[end] == U'\n' || c[end] == U'\r') ++labelled_groups;
  }
  w.spaced_groups = w.spaced_groups || labelled_groups >= 2;
  return w;
}

// A plural noun a blank after `k` that is no unit: what a number counts
// ("boxes", "visitors"), not what it measures ("tonnes", "hours").
bool counts_things_after(const std::vector<char32_t>& c, std::size_t k) {
  if (k + 1 >= c.size() || c[k] != U' ') return false;
  std::string word;
  for (std::size_t e = k + 1; e < c.size() && c[e] >= U'a' && c[e] <= U'z'; ++e) word += static_cast<char>(c[e]);
  const std::string one = normalize_word(word);
  if (word.size() < 3 || one == word) return false;
  // Measures, whose parts people do write to three places.
  static constexpr std::string_view kMeasures[] = {"gram",    "kilogram", "kilo",     "tonne",     "ton",
                                                    "pound",   "ounce",    "litre",    "liter",     "gallon",
                                                    "pint",    "mile",     "kilometre", "kilometer", "degree",
                                                    "calorie", "joule",    "watt",     "kilowatt",  "acre",
                                                    "hectare", "byte",     "megabyte", "gigabyte",  "percent",
                                                    "point",   "mark"};
  if (std::find(std::begin(kMeasures), std::end(kMeasures), one) != std::end(kMeasures)) return false;
  return !parse_unit(word).has_value() && !parse_unit(one).has_value() &&
         !has_class(word, lx::TimeUnit | lx::Period | lx::Currency | lx::Length);
}

struct WrittenNumber {
  std::string text;  // the number's digits as they are meant: "18000" for "18,000", "36000" for "36k"
  double value;      // NaN when the writing can mean more than one number
  std::size_t end;   // the position after everything the number took
};

// A number from `start` (its sign included) whose digits begin at `digits`.
// Digits grouped by thousands read as one number, unless a comma, "and" or
// "or" joins it to other numbers, where it could as well be a list; a size
// suffix or word (k, K, M, bn, thousand, million, billion) multiplies it;
// a writing that can mean two numbers keeps its text and reads as NaN.
WrittenNumber written_number(const std::vector<char32_t>& c, std::size_t start, std::size_t digits,
                             const std::vector<Token>& before, const NumberWriting& writing) {
  const std::size_t n = c.size();
  const auto digit = [&](std::size_t k) { return k < n && is_ascii_digit(c[k]); };
  const auto three = [&](std::size_t k) { return digit(k) && digit(k + 1) && digit(k + 2) && !digit(k + 3); };
  std::size_t k = digits;
  while (digit(k)) ++k;
  std::string body = utf8_of(c, digits, k);
  bool grouped = false, unsettled = false, comma_grouped = false, zero_comma = false;
  const std::size_t lead = k - digits;
  // Thousands grouped in the message's writing: by commas, or by points where
  // it writes decimal commas; by group marks and spaces that are no word
  // spaces always; by a word space where the message groups so, or the
  // group starts with 0. Two numbers a word space apart that could be one
  // ("18 500") are neither, unless more numbers follow as a list or the
  // first names a thing ("machine 1 200").
  const bool zero_lead = lead == 1 && c[digits] == U'0';  // "0,025", "0.125": no thousands
  while (lead > 0 && lead <= 3 && k < n && three(k + 1) && !(zero_lead && (c[k] == U',' || c[k] == U'.'))) {
    const char32_t mark = c[k];
    bool group = is_group_mark(mark) || (mark == U',' && !writing.decimal_comma && !writing.csv[k]) ||
                 (mark == U'.' && writing.decimal_comma);
    if (mark == U' ' && !grouped) {
      // Only one word space sets apart the numbers of a list ("12 9 15");
      // tabs and wide gaps set apart cells.
      const bool run_after = k + 5 < n && c[k + 4] == U' ' && digit(k + 5);
      const bool run_before = !before.empty() && before.back().kind == TokenKind::Number && start >= 2 &&
                              c[start - 1] == U' ' && !is_white_space(c[start - 2]);
      const bool names_thing = !before.empty() && has_class(before.back().lower, lx::IdNoun);
      // Between words ("demand is 3 600 copies") a lone pair is one number:
      // two numbers side by side with nothing between are no list.
      // So is one a comma sets apart from the words after it ("gas 4 200,
      // hours 1 300"), and the last of such a line.
      const bool after_comma_and_word = before.size() >= 2 && before.back().kind == TokenKind::Word &&
                                        before[before.size() - 2].text == ",";
      const bool word_after = (k + 5 < n && c[k + 4] == U' ' && is_letter(c[k + 5])) ||
                              (k + 4 < n && (c[k + 4] == U'.' || c[k + 4] == U'?' || c[k + 4] == U';') &&
                               (k + 5 == n || !is_ascii_digit(c[k + 5]))) ||
                              (k + 6 < n && c[k + 4] == U',' && c[k + 5] == U' ' && is_letter(c[k + 6])) ||
                              (k + 4 < n && (c[k + 4] == U'\n' || c[k + 4] == U'\r') && after_comma_and_word) ||
                              k + 4 == n;
      // A currency sign before it is a word here: "£ 5 400 a year" is one amount.
      // So is one glued to it ("$4 800;").
      // So is a label's colon ("board: 2 400 mm").
      const bool word_before =
          !before.empty() && start >= 1 &&
          ((before.back().kind == TokenKind::Word && c[start - 1] == U' ') ||
           (before.back().text == ":" && c[start - 1] == U' ' && before.size() >= 2 &&
            before[before.size() - 2].kind == TokenKind::Word) ||
           ((token_classes(before.back()) & lx::Currency) && (c[start - 1] == U' ' || !is_white_space(c[start - 1]))));
      // ... and so is a pair that fills a table's cell ("| 2 250 |").
      const auto cell_mark = [&](std::size_t at) { return at < n && (c[at] == U'|' || c[at] == U'\t'); };
      std::size_t after = k + 4;
      while (after < n && c[after] == U' ') ++after;
      const bool fills_cell = start >= 1 && (c[start - 1] == U'\t' || (!before.empty() && before.back().text == "|")) &&
                              (cell_mark(after) || after == n || c[after] == U'\n' || c[after] == U'\r');
      if (writing.spaced_groups || c[k + 1] == U'0')
        group = !run_before && !names_thing;
      else if (fills_cell && !run_before)
        group = true;
      else if (word_after && word_before && !run_before && !names_thing)
        group = true;
      else if (!run_after && !run_before && !names_thing)
        unsettled = true;
    } else if (mark == U' ') {
      group = writing.spaced_groups || c[k + 1] == U'0';
    }
    if (!group && !unsettled) break;
    comma_grouped = comma_grouped || mark == U',';
    body += utf8_of(c, k + 1, k + 4);
    k += 4;
    grouped = true;
    if (unsettled) break;
  }
  // A point that opens the number (".5") groups nothing, whatever the
  // message's marks; nor does one in a room's or a section's number.
  const char32_t decimal_mark =
      writing.decimal_comma && !writing.csv[k < n ? k : n - 1] && lead > 0 && !named_by_number(c, start) ? U',' : U'.';
  if (k + 1 < n && c[k] == decimal_mark && digit(k + 1)) {
    const std::size_t point = k;
    k += 1;
    while (digit(k)) ++k;
    body += "." + utf8_of(c, point + 1, k);
    // "1,250" where commas are decimal marks, "1.250" where nothing says
    // which mark is which: a thousand or a part of one.
    const bool three_places = k - point == 4 && !grouped && !(lead == 1 && c[digits] == U'0');
    if (three_places && !writing.decimal_comma && !writing.point_settled && c[point] == U'.' &&
        counts_things_after(c, k)) {
      // "2.400 boxes": no one writes a part of a box so; the point groups.
      body = utf8_of(c, digits, point) + utf8_of(c, point + 1, k);
      grouped = true;
    } else if (three_places && (writing.decimal_comma || !writing.point_settled)) {
      unsettled = true;
    }
    // A comma between numbers of a list is no decimal mark ("4,5,6").
    if (writing.decimal_comma && k + 1 < n && c[k] == U',' && digit(k + 1)) unsettled = true;
  } else if (writing.comma_unsettled && k + 1 < n && c[k] == U',' && digit(k + 1) && !grouped) {
    // "3,5" in a message that also writes decimal points or comma groups.
    std::size_t e = k + 1;
    while (digit(e)) ++e;
    const bool list = e + 1 < n && c[e] == U',' && digit(e + 1);
    // "0,125" can only be a decimal comma; so is "2,6" in cells set apart
    // by semicolons, whatever the other lines write.
    if ((zero_lead || (writing.semicolon_cells[k] && e - k <= 3)) && !list) {
      body += "." + utf8_of(c, k + 1, e);
      k = e;
      zero_comma = true;
    } else if (e - k <= 3 && !list) {
      k = e;
      unsettled = true;
    }
  }
  if (unsettled) return {utf8_of(c, start, k), kNaN, k};
  // A vulgar fraction glued to whole digits, or one blank after them, is
  // their part: "1½", "3 ¾".
  std::optional<std::pair<int, int>> part;
  if (body.find('.') == std::string::npos) {
    const std::size_t f = k < n && c[k] == U' ' ? k + 1 : k;
    if (f < n && (part = vulgar_fraction_value(c[f])) && !(f + 1 < n && is_word_char(c[f + 1]))) {
      body = decimal_times(body, 1, 1, part->first, part->second).value_or(body);
      k = f + 1;
    } else {
      part.reset();
    }
  }
  bool exponent = false;
  if (!grouped && !part && k < n && (c[k] == U'e' || c[k] == U'E')) {
    std::size_t e = k + 1;
    if (e < n && (c[e] == U'+' || c[e] == U'-')) ++e;
    const std::size_t exp_digits = e;
    while (e < n && is_ascii_digit(c[e])) ++e;
    if (e > exp_digits && (e == n || !is_letter(c[e]))) {
      body += utf8_of(c, k, e);
      k = e;
      exponent = true;
    }
  }
  const std::string sign = utf8_of(c, start, digits);
  const std::string written = utf8_of(c, start, k);
  // Digits grouped by commas beside other numbers could be a list ("1,200, 800").
  bool doubtful = comma_grouped && joined_to_numbers(c, k, before);
  // A size suffix glued to the digits, or a size word after a blank.
  int scale = 0;
  std::size_t end = k;
  std::size_t glued = k;
  while (glued < n && is_word_char(c[glued])) ++glued;
  if (glued > k && size_suffix_scale(utf8_of(c, k, glued)) > 0) {
    scale = size_suffix_scale(utf8_of(c, k, glued));
    // "€90k" where amounts are told in €k: 90 of them.
    if (scale == 3 && writing.thousands_unit) scale = 0;
    end = glued;
  } else if (!ends_a_run(c, start, k, before)) {
    const std::size_t w = skip_blanks(c, k);
    const auto [word, after] = letters_at(c, w);
    if (w > k && is_size_word_form(word) && !(after < n && is_word_char(c[after]))) {
      scale = size_word_scale(word);
      doubtful = doubtful || scale == 0;  // "2 thousands"
      end = after;
    }
  }
  if (end > k) {
    // A second size word ("2 thousand million") or a size after an exponent
    // is a writing this reader does not settle.
    const std::size_t w = skip_blanks(c, end);
    const auto [word, after] = letters_at(c, w);
    if (exponent || (w > end && is_size_word_form(word) && !(after < n && is_word_char(c[after])))) {
      doubtful = true;
      end = std::max(end, after);
    }
  }
  if (doubtful) return {utf8_of(c, start, end), kNaN, end};
  // The digits as meant where the writing differs from them ("18 000",
  // "3,5", "1½").
  const bool rewritten = grouped || part.has_value() || decimal_mark != U'.' || zero_comma;
  std::string text = scale > 0   ? scaled_decimal(sign + body, scale).value_or(written)
                     : rewritten ? sign + body
                                 : written;
  if (scale == 0 && !exponent)
    if (auto more = counted_further(c, end, text)) {
      text = std::move(more->first);
      end = more->second;
    }
  const double value = read_decimal_float(text).value_or(kNaN);
  return {std::move(text), value, end};
}
}  // namespace

namespace {

// "(n, n, ...)" of plain numbers from `i`: its text and the place after it.
std::optional<std::pair<std::string, std::size_t>> number_group_at(const std::vector<char32_t>& c, std::size_t i) {
  const std::size_t n = c.size();
  if (c[i] != U'(' || i + 1 >= n) return std::nullopt;
  std::size_t close = i + 1;
  while (close < n && c[close] != U'(' && c[close] != U')') ++close;
  std::vector<std::string> pieces;
  if (close >= n || c[close] != U')' || !group_pieces(c, i, close, pieces)) return std::nullopt;
  std::string text = "(";
  for (std::size_t k = 0; k < pieces.size(); ++k) text += (k > 0 ? ", " : "") + pieces[k];
  return std::pair{text + ")", close + 1};
}

// The place after the "]" that closes the "[" at `i`, when one does.
std::optional<std::size_t> bracket_end(const std::vector<char32_t>& c, std::size_t i) {
  std::size_t depth = 0;
  for (std::size_t k = i; k < c.size(); ++k) {
    if (c[k] == U'[') ++depth;
    if (c[k] == U']' && --depth == 0) return k + 1;
  }
  return std::nullopt;
}

// A sign at `i` belongs to the number after it where it starts a value
// ("-3", "(+2", "x = -1"), not where it joins two ("4-5").
bool starts_signed_number(const std::vector<char32_t>& c, std::size_t i) {
  const std::size_t n = c.size();
  if ((c[i] != U'+' && c[i] != U'-') || i + 1 >= n) return false;
  if (!is_ascii_digit(c[i + 1]) && !(c[i + 1] == U'.' && i + 2 < n && is_ascii_digit(c[i + 2]))) return false;
  static constexpr std::u32string_view kBefore = U"([{,=:;<>";
  return i == 0 || is_white_space(c[i - 1]) || kBefore.find(c[i - 1]) != std::u32string_view::npos;
}

// The place after a word from `i`: letters, digits and "_", with "-" and
// "'" inside it ("two-machine", "o'clock").
std::size_t word_end(const std::vector<char32_t>& c, std::size_t i) {
  const std::size_t n = c.size();
  std::size_t k = i + 1;
  while (k < n) {
    const char32_t d = c[k];
    if (is_ascii_letter(d) || is_ascii_digit(d) || d == U'_' || (d >= 0xAA && is_alphabetic(d)) ||
        (d >= 0xB2 && is_numeric(d)))
      ++k;
    else if ((d == U'-' || d == U'\'') && k + 1 < n && is_letter(c[k + 1]))
      ++k;
    // A version ("v2.1", "V3.0.1") is one name, no number after a code.
    else if (d == U'.' && k + 1 < n && is_ascii_digit(c[k + 1]) && (c[i] == U'v' || c[i] == U'V') &&
             std::all_of(c.begin() + static_cast<std::ptrdiff_t>(i + 1), c.begin() + static_cast<std::ptrdiff_t>(k),
                         [](char32_t x) { return is_ascii_digit(x) || x == U'.'; }) &&
             k > i + 1)
      ++k;
    else
      break;
  }
  return k;
}

}  // namespace

std::vector<Token> tokenize_text(std::string_view input) {
  const std::vector<char32_t> c = folded_chars(input);
  const std::size_t n = c.size();
  const NumberWriting writing = number_writing(c);
  std::vector<Token> tokens;
  // Each character's line and place in it, for the message's layout.
  std::vector<std::uint32_t> line_of(n + 1, 0), column_of(n + 1, 0);
  for (std::size_t k = 0, line = 0, column = 0; k <= n; ++k) {
    line_of[k] = static_cast<std::uint32_t>(line);
    column_of[k] = static_cast<std::uint32_t>(column);
    if (k < n && is_line_break(c, k)) {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  std::size_t token_start = 0;
  const auto push = [&](TokenKind kind, std::string text, double value, bool spaced) {
    std::string lower = kind == TokenKind::Group && text[0] == '(' ? text : to_lower_full(text);
    Token t{std::move(lower), std::move(text), value, spaced, kind};
    t.line = line_of[token_start];
    t.column = column_of[token_start];
    for (std::size_t k = token_start; k > 0 && is_white_space(c[k - 1]) && !is_line_break(c, k - 1); --k) {
      ++t.gap;
      t.tab = t.tab || c[k - 1] == U'\t';
    }
    tokens.push_back(std::move(t));
  };
  std::size_t i = 0;
  while (i < n && tokens.size() < kMaxTokens) {
    const char32_t ch = c[i];
    if (is_white_space(ch)) {
      ++i;
      continue;
    }
    const bool spaced = i == 0 || is_white_space(c[i - 1]);
    token_start = i;
    if (auto group = number_group_at(c, i)) {
      push(TokenKind::Group, std::move(group->first), kNaN, spaced);
      i = group->second;
    } else if (const auto end = ch == U'[' ? bracket_end(c, i) : std::nullopt) {
      push(TokenKind::Group, utf8_of(c, i, *end), kNaN, spaced);
      i = *end;
    } else if (const std::size_t date = date_length(c, i); date > 0) {
      // A date's numbers read one by one ("03.11.2026"), never as decimals.
      for (std::size_t k = i; k < i + date;) {
        token_start = k;
        std::size_t e = k;
        while (e < i + date && is_ascii_digit(c[e])) ++e;
        if (e > k) {
          const std::string digits = utf8_of(c, k, e);
          push(TokenKind::Number, digits, read_decimal_float(digits).value_or(kNaN), k == i && spaced);
        } else {
          push(TokenKind::Symbol, utf8_of(c, k, k + 1), kNaN, false);
          e = k + 1;
        }
        k = e;
      }
      i += date;
    } else if (const bool sign = starts_signed_number(c, i);
               sign || is_ascii_digit(ch) || (ch == U'.' && i + 1 < n && is_ascii_digit(c[i + 1]))) {
      WrittenNumber w = written_number(c, i, sign ? i + 1 : i, tokens, writing);
      if (w.end <= i) {  // no digits taken: the mark alone, so the walk goes on
        push(TokenKind::Symbol, utf8_of(c, i, i + 1), kNaN, spaced);
        ++i;
        continue;
      }
      push(TokenKind::Number, std::move(w.text), w.value, spaced);
      i = w.end;
    } else if (is_letter(ch) || ch == U'_') {
      const std::size_t end = word_end(c, i);
      push(TokenKind::Word, utf8_of(c, i, end), kNaN, spaced);
      i = end;
    } else {
      push(TokenKind::Symbol, utf8_of(c, i, i + 1), kNaN, spaced);
      ++i;
    }
  }
  return tokens;
}

int size_suffix_scale(std::string_view suffix) {
  if (suffix == "k" || suffix == "K") return 3;
  if (suffix == "M") return 6;
  if (suffix == "bn") return 9;
  return 0;
}

std::optional<std::string> scaled_decimal(std::string_view text, int scale) {
  std::string_view digits = text;
  std::string out;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    if (digits[0] == '-') out = "-";
    digits.remove_prefix(1);
  }
  const std::size_t point = digits.find('.');
  if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos ||
      (point != std::string_view::npos && digits.find('.', point + 1) != std::string_view::npos))
    return std::nullopt;
  std::string whole(digits.substr(0, point));
  std::string fraction = point == std::string_view::npos ? "" : std::string(digits.substr(point + 1));
  for (int s = 0; s < scale; ++s) {
    whole += fraction.empty() ? '0' : fraction[0];
    if (!fraction.empty()) fraction.erase(0, 1);
  }
  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return out + whole + (fraction.empty() ? "" : "." + fraction);
}

std::optional<double> number_word_value(std::string_view word) {
  const auto value = [](std::string_view w) -> std::int64_t {
    const LexEntry* e = lexicon_word(w);
    return e != nullptr && (e->classes & lx::Count) && !(e->classes & (lx::Size | lx::Multiplier)) ? e->number : 0;
  };
  if (const std::int64_t v = value(word)) return static_cast<double>(v);
  const std::size_t hyphen = word.find('-');
  if (hyphen == std::string_view::npos) return std::nullopt;
  const std::int64_t tens = value(word.substr(0, hyphen)), units = value(word.substr(hyphen + 1));
  if (tens >= 20 && tens % 10 == 0 && units > 0 && units < 10) return static_cast<double>(tens + units);
  return std::nullopt;
}

bool is_count_word(std::string_view word) { return number_word_value(word).has_value() || has_class(word, lx::Count); }

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t at; !from.empty() && (at = text.find(from, pos)) != std::string_view::npos; pos = at + from.size()) {
    out.append(text.substr(pos, at - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> content_words(std::string_view text) {
  std::vector<std::string> out;
  for (const Token& t : tokenize_text(text)) {
    if (t.kind != TokenKind::Word) continue;
    const std::string w = replace_all(t.lower, "'", "");
    std::string n = normalize_word(w);
    if (!is_stop_word(w) && !is_stop_word(n)) out.push_back(std::move(n));
    if (w.find('-') == std::string::npos) continue;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= w.size(); ++k) {
      if (k < w.size() && w[k] != '-') continue;
      const std::string_view piece = std::string_view(w).substr(start, k - start);
      if (!piece.empty() && !is_stop_word(piece)) out.push_back(normalize_word(piece));
      start = k + 1;
    }
  }
  return out;
}

bool word_set_insert(WordSet& set, std::string word) { return !set.insert(std::move(word)).second; }

std::string first_chars(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < n && pos < text.size(); ++k) next_code_point(text, pos);
  return std::string(text.substr(0, pos));
}

std::string remove_whitespace(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (!is_white_space(next_code_point(text, pos))) out.append(text.substr(start, pos - start));
  }
  return out;
}

std::pair<std::string_view, std::string_view> name_and_number(std::string_view word) {
  std::size_t digits = word.size();
  while (digits > 0 && word[digits - 1] >= '0' && word[digits - 1] <= '9') --digits;
  return {word.substr(0, digits), word.substr(digits)};
}

}  // namespace tarnek
