// A pasted message read by its layout: its lines, its frame, its labelled
// lines and tables, and the corrections it makes, before its words.
#include "ask/layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "ask/time_units.h"
#include "engine/units.h"
#include "runtime/fraction.h"
#include "runtime/codepoints.h"
#include "text/chars.h"

namespace tarnek {

namespace {

struct Line {
  std::size_t first = 0, end = 0;  // its tokens
  std::uint32_t number = 0;        // its line in the message
};

std::vector<Line> lines_of(std::span<const Token> t) {
  std::vector<Line> out;
  for (std::size_t k = 0; k < t.size();) {
    std::size_t e = k + 1;
    while (e < t.size() && t[e].line == t[k].line) ++e;
    out.push_back({k, e, t[k].line});
    k = e;
  }
  return out;
}

bool is_word(const Token& t) { return t.kind == TokenKind::Word; }
bool is_number(const Token& t) { return t.kind == TokenKind::Number; }
// A mark of arithmetic or of a relation ("+", "<").
bool is_operator(const Token& t) {
  return t.kind == TokenKind::Symbol && t.text.size() == 1 && std::string_view("+-*/=<>").find(t.text) != std::string_view::npos;
}
// A clock time from k on ("16:40"): a number, a colon and two digits,
// glued.
bool clock_at(std::span<const Token> t, std::size_t k, std::size_t end) {
  return k + 2 < end && is_number(t[k]) && is_mark(t[k + 1], ":") && !t[k + 1].spaced && is_number(t[k + 2]) &&
         !t[k + 2].spaced;
}

// A word that names a thing by a code: it holds a digit ("T1", "K12"), or
// is one capital letter.
bool is_code(const Token& t) {
  return is_word(t) && (std::any_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                        (t.text.size() == 1 && t.text[0] >= 'A' && t.text[0] <= 'Z'));
}
bool ends_clause(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == "." || t.text == "?" || t.text == "!" || t.text == ";" ||
                                         t.text == ":" || t.text == ",");
}

// The tokens of a lexicon entry of the class at k (a word or a phrase), or 0.
std::size_t entry_at(std::span<const Token> t, std::size_t k, std::size_t end, lx::Classes c) {
  if (k >= end || !is_word(t[k])) return 0;
  std::size_t length = 0;
  if (const LexEntry* e = lexicon_phrase_at(t, k, length); e && (e->classes & c) && k + length <= end) return length;
  return has_class(t[k].lower, c) ? 1 : 0;
}

Token made(std::string text, const Token& near, bool spaced) {
  Token t{text, text, std::numeric_limits<double>::quiet_NaN(), spaced, TokenKind::Symbol};
  t.line = near.line;
  t.column = near.column;
  return t;
}

// A word written in, spaced, where `near` stands.
Token word_made(std::string text, const Token& near) {
  Token w = made(std::move(text), near, true);
  w.lower = to_lower_full(w.text);
  w.kind = TokenKind::Word;
  return w;
}

// Whether the line opens inside one of the tables.
bool in_a_table(std::span<const TableRead> tables, const Line& line) {
  return std::any_of(tables.begin(), tables.end(),
                     [&](const TableRead& r) { return r.first <= line.first && line.first < r.end; });
}

// Values written as one list where they stand: "a, b and c".
void list_written(std::vector<Token>& out, std::span<const std::vector<Token>> parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && i + 1 < parts.size()) out.push_back(made(",", parts[i].front(), false));
    if (i > 0 && i + 1 == parts.size()) out.push_back(word_made("and", parts[i].front()));
    out.insert(out.end(), parts[i].begin(), parts[i].end());
    out[out.size() - parts[i].size()].spaced = true;
  }
}

// --- The frame: greeting, subject, sign-off and signature ---------------------

char32_t decode_first(const std::string& text) {
  std::size_t pos = 0;
  return text.empty() ? U' ' : next_code_point(text, pos);
}

// How many tokens a greeting takes at the start of a line ("Hi Marta,",
// "Dear team,", "Hello!"): its word, up to four names, and the mark after
// them; 0 where the line opens otherwise or a number stands among them.
std::size_t greeting_at(std::span<const Token> t, const Line& line) {
  std::size_t k = line.first + entry_at(t, line.first, line.end, lx::Greeting);
  if (k == line.first) return 0;
  for (std::size_t names = 0; k < line.end && names < 4 && is_word(t[k]); ++k, ++names) {
    // A title written short before the name ("Dr. Mensah", "Prof. Lee").
    if (k + 2 < line.end && is_mark(t[k + 1], ".") && !t[k + 1].spaced && is_word(t[k + 2]) &&
        code_point_count(t[k].text) <= 4 && is_uppercase(decode_first(t[k].text)))
      ++k;
  }
  if (k == line.end) return k - line.first;
  if (t[k].text == "," || t[k].text == "!" || t[k].text == ":") return k + 1 - line.first;
  return 0;
}

bool has_mark(std::span<const Token> t, const Line& line, std::string_view mark) {
  for (std::size_t k = line.first; k < line.end; ++k)
    if (is_mark(t[k], mark)) return true;
  return false;
}

bool capitalised_word(const Token& x) {
  std::size_t at = 0;
  return is_word(x) && is_uppercase(next_code_point(x.text, at));
}

// A line of a signature under a name: a title and a place, capitalised
// words set apart by commas or bars ("Site Lead, North Yard"), or a way to
// reach the writer ("01632 448 902", "+44 20 7946 0018", "ext. 5521", a
// mail address).
bool signature_line(std::span<const Token> t, const Line& line) {
  const auto title = [&](const Token& x) {
    return capitalised_word(x) || is_mark(x, ",") || is_mark(x, "&") || is_mark(x, "|") || is_mark(x, "-") ||
           is_mark(x, "\u00B7") || x.lower == "of" || x.lower == "and";
  };
  if (std::all_of(t.begin() + static_cast<std::ptrdiff_t>(line.first), t.begin() + static_cast<std::ptrdiff_t>(line.end),
                  title))
    return true;
  std::size_t numbers = 0;
  bool leads = false;  // a number that opens with 0 or after "+": a phone's
  const bool mail = has_mark(t, line, "@");
  for (std::size_t k = line.first; k < line.end; ++k) {
    const Token& x = t[k];
    if (is_number(x)) {
      leads = leads || (numbers == 0 && (x.text.starts_with("0") || x.text.starts_with("+") ||
                                            (k > line.first && is_mark(t[k - 1], "+"))));
      ++numbers;
      continue;
    }
    if (mail && (is_word(x) || is_mark(x, "@"))) continue;  // "ivo@mill.example"
    const bool mark = is_mark(x, "+") || is_mark(x, "(") || is_mark(x, ")") || is_mark(x, "-") || is_mark(x, "/") ||
                      is_mark(x, ".") || is_mark(x, ":") || is_mark(x, "|");
    const bool contact = x.lower == "tel" || x.lower == "phone" || x.lower == "mob" || x.lower == "mobile" ||
                         x.lower == "ext" || x.lower == "fax" || x.lower == "email" || x.lower == "e-mail";
    if (!mark && !contact) return false;
  }
  return numbers == 0 || (leads && numbers >= 2);
}

// A name alone on its line (one to three capitalised words), after the
// line that asks or a blank line, and followed only by a title, a place or
// a way to reach the writer: the writer signs.
bool lone_name_signs(std::span<const Token> t, const std::vector<Line>& lines, std::size_t i) {
  const Line& line = lines[i];
  if (line.end - line.first > 3 || !std::all_of(t.begin() + static_cast<std::ptrdiff_t>(line.first),
                                                t.begin() + static_cast<std::ptrdiff_t>(line.end), capitalised_word))
    return false;
  const Line& before = lines[i - 1];
  // ... or after a closing word alone with its comma, in any tongue
  // ("Groetjes,").
  const bool closing = before.end == before.first + 2 && capitalised_word(t[before.first]) &&
                       (is_mark(t[before.first + 1], ",") || is_mark(t[before.first + 1], "!")) && i >= 2 &&
                       (has_mark(t, lines[i - 2], "?") || before.number > lines[i - 2].number + 1);
  if (!has_mark(t, before, "?") && line.number <= before.number + 1 && !closing) return false;
  for (std::size_t j = i + 1; j < lines.size(); ++j)
    if (!signature_line(t, lines[j])) return false;
  return true;
}

// A closing whose word of parting comes after a word or two of its own
// ("Viele Grüße", "With best regards", "All the best, Jo"): a short
// line of words only, the parting word ending it or followed by a name.
bool closing_formula(std::span<const Token> t, const Line& line) {
  if (line.end - line.first > 6 || !capitalised_word(t[line.first])) return false;
  for (std::size_t k = line.first + 1; k < line.end && k <= line.first + 3; ++k) {
    if (!is_word(t[k])) return false;
    const std::size_t n = entry_at(t, k, line.end, lx::SignOff);
    if (n == 0) continue;
    for (std::size_t j = k + n; j < line.end; ++j)
      if (!is_mark(t[j], ",") && !is_mark(t[j], "!") && !is_mark(t[j], ".") && !capitalised_word(t[j])) return false;
    return true;
  }
  return false;
}

// The first line of the sign-off ("Best,", "Thanks! — Priya", "Sent from my
// phone", "-- Tom"): short, asking nothing, and followed only by short lines
// asking nothing (a name, a title, an extension). None where the message
// has no such end.
std::optional<std::size_t> sign_off_from(std::span<const Token> t, const std::vector<Line>& lines) {
  constexpr std::size_t kShort = 12, kSignature = 14;
  std::optional<std::size_t> from;
  // A note in brackets after a name ("Luz (ref #20117, ext. 5521)") is no
  // part of the line's length.
  const auto length = [&](const Line& line) {
    std::size_t n = 0, depth = 0;
    for (std::size_t k = line.first; k < line.end; ++k) {
      if (is_mark(t[k], "(")) ++depth;
      if (depth == 0) ++n;
      if (is_mark(t[k], ")") && depth > 0) --depth;
    }
    return n;
  };
  for (std::size_t i = lines.size(); i-- > 1;) {
    const Line& line = lines[i];
    if (length(line) > kSignature || has_mark(t, line, "?")) break;
    // A name after a dash ("-- Piet", "— Ana Ruiz") signs too.
    std::size_t dash = line.first;
    while (dash < line.end && is_mark(t[dash], "-")) ++dash;
    // A line that sets a task ("Find a matching of these.") is no sign-off,
    // nor is any line above it.
    if (dash < line.end && is_word(t[dash]) && has_class(t[dash].lower, lx::QuestionVerb)) break;
    bool numbers = false;
    for (std::size_t k = line.first; k < line.end; ++k) numbers = numbers || is_number(t[k]);
    // After a capitalised name and a comma, a number names its desk or
    // bench ("— Karl, bench 4").
    std::size_t pos = 0;
    const bool named_place = dash < line.end && is_word(t[dash]) && is_uppercase(next_code_point(t[dash].text, pos)) &&
                             dash + 1 < line.end && is_mark(t[dash + 1], ",");
    // ... as does a name with its title and place, capitalised words set
    // apart by commas ("-- Ines Duarte, Site Lead, North Yard").
    const bool titled = dash > line.first && dash < line.end && !numbers &&
                        std::all_of(t.begin() + static_cast<std::ptrdiff_t>(dash), t.begin() + static_cast<std::ptrdiff_t>(line.end),
                                    [](const Token& x) {
                                      std::size_t at = 0;
                                      return is_mark(x, ",") || is_mark(x, "&") ||
                                             (is_word(x) && is_uppercase(next_code_point(x.text, at)));
                                    });
    // A name with a colon or an arrow after it ("- Piet: Van2") labels
    // what follows.
    const bool signed_name = dash > line.first && dash < line.end && is_word(t[dash]) && (!numbers || named_place) &&
                             !has_mark(t, line, ":") && !has_mark(t, line, "\u2192") &&
                             (line.end - line.first <= (named_place ? 7 : 5) || titled);
    // A stamp of when it was sent ("Sent 2025-03-04, Greta") signs too.
    const bool stamp = (t[line.first].lower == "sent" || t[line.first].lower == "date") && numbers;
    // The mark of a signature: a line of two dashes ("-- ").
    const bool delimiter = dash == line.end && line.end == line.first + 2;
    // A thanks in brackets closing the message ("(thanks! - Lin, desk 2)").
    const bool bracketed = line.end - line.first <= kSignature && is_mark(t[line.first], "(") &&
                           is_mark(t[line.end - 1], ")") && entry_at(t, line.first + 1, line.end, lx::SignOff) > 0;
    const bool opens = entry_at(t, line.first, line.end, lx::SignOff) > 0 || closing_formula(t, line) || signed_name ||
                       stamp || delimiter || lone_name_signs(t, lines, i);
    if ((opens && line.end - line.first <= kShort) || bracketed) from = i;
  }
  return from;
}

// --- Markers at a line's start ----------------------------------------------------

// Where a line's own words start: after quote marks ("> ", "> > "), and a
// bullet or its number ("- ", "* ", "• ", "1. ", "2) ", "a) ").
std::size_t quotes_end(std::span<const Token> t, const Line& line) {
  std::size_t k = line.first;
  while (k < line.end && is_mark(t[k], ">") && (k + 1 == line.end || t[k + 1].spaced || is_mark(t[k + 1], ">"))) ++k;
  return k;
}

// After a chat's time and speaker ("[09:14] Priya Nair:") or a message's
// number in a pasted thread ("msg 3:"), which say who wrote when, and any
// quote marks.
std::size_t chat_end(std::span<const Token> t, const Line& line) {
  std::size_t k = quotes_end(t, line);
  if (k + 2 < line.end && has_class(t[k].lower, lx::MessageMark) && is_number(t[k + 1]) && is_mark(t[k + 2], ":"))
    return k + 3;
  // "[09:14]", "[Tue 10:12]", "[2024-05-03 10:12]": a time, maybe after
  // a day or a date.
  const auto is_time = [](const std::string& text) {
    if (text.size() < 7 || text.front() != '[' || text.back() != ']') return false;
    const std::string inner = text.substr(1, text.size() - 2);
    const auto colon = inner.find(':');
    const auto digit = [&](std::size_t i) { return i < inner.size() && inner[i] >= '0' && inner[i] <= '9'; };
    return colon != std::string::npos && colon > 0 && digit(colon - 1) && digit(colon + 1) && digit(colon + 2) &&
           std::all_of(inner.begin(), inner.end(), [](char c) {
             return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ':' ||
                    c == ' ' || c == '-' || c == '/' || c == '.' || c == ',';
           });
  };
  // "09:14 Priya Nair:": a time without brackets, then the speaker.
  if (k + 4 < line.end && clock_at(t, k, line.end) && t[k + 2].text.size() == 2) {
    std::size_t name = k + 3;
    while (name < line.end && name - k - 3 < 3 && is_word(t[name])) ++name;
    if (name > k + 3 && name < line.end && is_mark(t[name], ":")) return name + 1;
  }
  // "[#ops] Mira:", "[Teams #ops] Mira:": a channel, maybe after the
  // name of the program that carries it, then the speaker.
  const auto is_channel = [](const std::string& text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
    std::string inner = text.substr(1, text.size() - 2);
    if (const auto space = inner.find(' '); space != std::string::npos) {
      if (space == 0 || !std::all_of(inner.begin(), inner.begin() + static_cast<std::ptrdiff_t>(space),
                                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
        return false;
      inner.erase(0, space + 1);
    }
    const auto slug = [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' || c == '.';
    };
    if (inner.size() > 1 && (inner[0] == '#' || inner[0] == '@') && std::all_of(inner.begin() + 1, inner.end(), slug))
      return true;
    // "[ops-chat]": a channel's name in lower case, its words joined.
    return inner.size() > 2 && (inner.find('-') != std::string::npos || inner.find('_') != std::string::npos) &&
           inner.front() != '-' && std::all_of(inner.begin(), inner.end(), [&](char c) {
             return slug(c) && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9');
           });
  };
  if (k + 2 < line.end && t[k].kind == TokenKind::Group && is_channel(t[k].text)) {
    std::size_t name = k + 1;
    while (name < line.end && name - k <= 3 && is_word(t[name])) ++name;
    if (name > k + 1 && name < line.end && is_mark(t[name], ":")) return name + 1;
  }
  if (k < line.end && t[k].kind == TokenKind::Group && is_time(t[k].text)) {
    std::size_t name = k + 1;
    while (name < line.end && name - k <= 3 && is_word(t[name])) ++name;
    k = name > k + 1 && name < line.end && is_mark(t[name], ":") ? name + 1 : k + 1;
  }
  return k;
}

std::size_t words_start(std::span<const Token> t, const Line& line) {
  const std::size_t k = chat_end(t, line);
  if (k + 1 < line.end && t[k].kind == TokenKind::Symbol && t[k + 1].spaced &&
      (t[k].text == "-" || t[k].text == "*" || t[k].text == "\u2022" || t[k].text == "\u00B7" || t[k].text == "+"))
    return k + 1;
  if (k + 2 < line.end && (is_number(t[k]) || (is_word(t[k]) && code_point_count(t[k].text) == 1)) &&
      !t[k + 1].spaced && (is_mark(t[k + 1], ".") || is_mark(t[k + 1], ")")) && t[k + 2].spaced &&
      (!is_number(t[k]) || (t[k].value >= 1 && t[k].value <= 99 && t[k].value == std::trunc(t[k].value))))
    return k + 2;
  // "(1) x + y <= 9", "(a) ...": a number or letter in brackets.
  if (k + 3 < line.end && is_mark(t[k], "(") && !t[k + 1].spaced && !t[k + 2].spaced && is_mark(t[k + 2], ")") &&
      t[k + 3].spaced &&
      ((is_number(t[k + 1]) && t[k + 1].value >= 1 && t[k + 1].value <= 99 && t[k + 1].value == std::trunc(t[k + 1].value)) ||
       (is_word(t[k + 1]) && code_point_count(t[k + 1].text) == 1)))
    return k + 3;
  return k;
}

// --- Labelled lines ---------------------------------------------------------------

bool is_value_start(std::span<const Token> t, std::size_t k, std::size_t end) {
  if (k >= end) return false;
  if (is_number(t[k]) || t[k].kind == TokenKind::Group) return true;
  if ((token_classes(t[k]) & lx::Currency) && k + 1 < end && is_number(t[k + 1])) return true;
  if (is_word(t[k]) && (t[k].text == "CHF" || t[k].text == "USD" || t[k].text == "EUR" || t[k].text == "GBP" ||
                        t[k].text == "INR" || t[k].text == "JPY"))
    return k + 1 < end && is_number(t[k + 1]);
  const auto w = number_words_at(t, k);
  return w && w->end <= end && std::isfinite(w->value);
}

// Whether tokens [from, to) can be a label: words, a number only after a
// noun that names one thing by it ("Machine 2"), nothing that asks.
// The closing bracket of a note that a "(" set apart by a blank opens at k
// ("Fixed costs (rent, staff)"), before `end` and any colon; none where k
// opens no note (the arguments of a function, "f(x, y)").
std::optional<std::size_t> note_close(std::span<const Token> t, std::size_t k, std::size_t end) {
  if (!is_mark(t[k], "(") || !t[k].spaced) return std::nullopt;
  for (std::size_t j = k + 1; j < end && !is_mark(t[j], ":"); ++j)
    if (is_mark(t[j], ")")) return j;
  return std::nullopt;
}

bool is_label(std::span<const Token> t, std::size_t from, std::size_t to) {
  constexpr std::size_t kLongest = 9;
  if (to <= from) return false;
  bool word = false;
  std::size_t length = 0;
  for (std::size_t k = from; k < to; ++k) {
    // A note in brackets is part of the label.
    if (const auto close = note_close(t, k, to)) {
      k = *close;
      continue;
    }
    if (++length > kLongest) return false;
    if (is_word(t[k])) {
      word = true;
    } else if (is_number(t[k])) {
      // "Machine 2", or a line's first word capitalised ("Tray 3:").
      const bool names = k > from && (has_class(t[k - 1].lower, lx::IdNoun) ||
                                      (k == from + 1 && is_word(t[from]) && is_uppercase(decode_first(t[from].text))));
      if (!names) return false;
    } else if (t[k].text == "?" || t[k].text == "=" || t[k].text == ":" || t[k].text == ";") {
      return false;
    }
  }
  return word;
}

struct Labelled {
  std::size_t label_end = 0;  // the label is [start, label_end)
  std::size_t value = 0;      // the value's first token
  std::string mark;           // the mark between them as written: ":" or "="
};

// A line written "label: value", "label = value", "label – value", "label
// ..... value" or "label    value" (a wide gap or a tab before the value).
std::optional<Labelled> labelled_at(std::span<const Token> t, std::size_t start, std::size_t end) {
  for (std::size_t k = start + 1; k < end; ++k) {
    const Token& x = t[k];
    if (is_mark(x, "(") && x.spaced) {
      const auto close = note_close(t, k, end);
      if (!close) return std::nullopt;
      k = *close;
      continue;
    }
    if ((x.gap >= 2 || x.tab) && is_value_start(t, k, end)) {
      // A gap after an operator is a term set apart ("3x +  y <= 24").
      if (is_operator(t[k - 1])) return std::nullopt;
      if (!is_label(t, start, k)) return std::nullopt;
      return Labelled{k, k, ":"};
    }
    // Things a label joins ("rent + insurance:", "parts & labour:").
    if ((is_mark(x, "+") || is_mark(x, "&")) && x.spaced && k + 1 < end && t[k + 1].spaced && is_word(t[k + 1])) continue;
    // An abbreviation's dot ("Avg. daily use:").
    if (is_mark(x, ".") && !x.spaced && is_word(t[k - 1]) && k + 1 < end &&
        ((is_word(t[k + 1]) && t[k + 1].spaced) || is_mark(t[k + 1], ":")))
      continue;
    if (x.kind == TokenKind::Symbol) {
      std::size_t after = k + 1;
      std::string mark = ":";
      if (x.text == ":" || x.text == "=") {
        mark = x.text;
      } else if (x.text == "\u2248" && x.spaced) {  // "≈": about so much
        mark = "=";
      } else if (x.text == "-" && x.spaced && after < end && t[after].spaced) {
      } else if (x.text == "." && x.spaced && after < end && t[after].spaced) {
        // A leader cut to one dot by a long label ("Target service level . 97 %").
      } else if (x.text == "." && after < end && is_mark(t[after], ".")) {
        while (after < end && (is_mark(t[after], ".") || is_mark(t[after], "\u2026"))) ++after;
      } else if (x.text == "\u2026") {
        while (after < end && (is_mark(t[after], ".") || is_mark(t[after], "\u2026"))) ++after;
      } else {
        return std::nullopt;
      }
      if (!is_label(t, start, k) || !is_value_start(t, after, end)) return std::nullopt;
      return Labelled{k, after, mark};
    }
    if (!is_word(t[k]) && !is_number(t[k])) return std::nullopt;
  }
  return std::nullopt;
}

// --- Lines of edges ---------------------------------------------------------------

// A node a line of edges names: a capitalised word or a code ("Depot",
// "P1"), or one letter; never a word of the sentence around it.
bool node_text(std::string_view text) {
  if (text.empty()) return false;
  std::size_t pos = 0;
  const char32_t first = next_code_point(text, pos);
  const bool digits = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (is_stop_word(to_lower_full(std::string(text)))) return is_uppercase(first) && pos == text.size();
  return is_uppercase(first) || digits || pos == text.size();
}

struct EdgeLine {
  std::string from, to;
  bool arrow = false;                 // written "A -> B": one way
  std::optional<std::size_t> weight;  // its number's token
  std::string unit;                   // the weight's unit of time, where it has one
  std::optional<std::size_t> minor;   // "1 h 10 min": the number of the smaller unit
  std::string minor_unit;
};

// A line that is one edge: "A-B 7", "Depot - Market: 12 min", "P2 -> P1:
// -2", "Maths - Physics", "Leeds to York 40", "Ida & Jon: 6". Nothing else
// on the line but a unit after the weight.
std::optional<EdgeLine> edge_line(std::span<const Token> t, std::size_t start, std::size_t end) {
  if (start >= end || !is_word(t[start])) return std::nullopt;
  EdgeLine out;
  std::size_t k = start + 1;
  const std::string& first = t[start].text;
  if (const std::size_t dash = first.find('-'); dash != std::string::npos) {
    out.from = first.substr(0, dash);
    out.to = first.substr(dash + 1);
    if (!node_text(out.from) || !node_text(out.to)) return std::nullopt;
  } else {
    if (!node_text(first) || k >= end) return std::nullopt;
    // "→", or ">" alone between two names of a line that is one edge.
    if (is_mark(t[k], "\u2192") || is_mark(t[k], ">")) {
      out.arrow = true;
      ++k;
    } else if (is_mark(t[k], "-") && k + 1 < end && is_mark(t[k + 1], ">")) {
      out.arrow = true;
      k += 2;
    } else if (is_mark(t[k], "-") || t[k].lower == "to" || is_mark(t[k], "\u2194") || is_mark(t[k], "&")) {
      ++k;  // "↔", "&": both ways, as a dash
    } else if (is_mark(t[k], "<") && k + 2 < end && is_mark(t[k + 1], "-") && is_mark(t[k + 2], ">")) {
      k += 3;  // "<->"
    } else {
      return std::nullopt;
    }
    if (k >= end || !is_word(t[k]) || !node_text(t[k].text)) return std::nullopt;
    out.from = first;
    out.to = t[k].text;
    ++k;
  }
  if (k < end && is_mark(t[k], ":")) ++k;
  if (k < end && has_class(t[k].lower, lx::Currency)) ++k;
  if (k < end && is_number(t[k]) && std::isfinite(t[k].value)) {
    out.weight = k++;
    // A unit after the weight ("12 min", "3 km"), no more; or an hour and
    // its minutes ("1 h 10 min").
    if (k < end && is_word(t[k])) out.unit = time_word(t[k].lower).value_or("");
    if (!out.unit.empty() && k + 2 < end && is_number(t[k + 1]) && std::isfinite(t[k + 1].value) &&
        is_word(t[k + 2])) {
      out.minor = k + 1;
      out.minor_unit = time_word(t[k + 2].lower).value_or("");
      if (out.minor_unit.empty()) return std::nullopt;
      k += 3;
    } else {
      for (std::size_t words = 0; k < end && words < 2 && is_word(t[k]); ++k, ++words) {
      }
    }
  }
  if (k != end) return std::nullopt;
  return out;
}

// A fraction written in decimals, where it ends ("70", "1.5").
std::optional<std::string> decimal_text(mpq_class q) {
  q.canonicalize();
  std::string sign = q < 0 ? "-" : "";
  if (q < 0) q = -q;
  for (int places = 0; places <= 9; ++places) {
    mpz_class scaled = q.get_num();
    for (int p = 0; p < places; ++p) scaled *= 10;
    if (scaled % q.get_den() != 0) continue;
    std::string digits = mpz_class(scaled / q.get_den()).get_str();
    if (places == 0) return sign + digits;
    if (digits.size() <= static_cast<std::size_t>(places)) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
    return sign + digits;
  }
  return std::nullopt;
}

// The weights of lines of edges in one unit of time, the smallest any of
// them is written in ("1 h" beside "25 min" is 60); none where some
// weights have such a unit and others none, or the units have no fixed
// ratio. Lines whose weights share a unit, or have none, keep theirs.
std::optional<std::vector<std::string>> weights_in_one_unit(std::span<const Token> t, std::span<const EdgeLine> lines) {
  std::vector<std::string> out;
  const bool timed = std::any_of(lines.begin(), lines.end(), [](const EdgeLine& e) { return !e.unit.empty(); });
  const bool mixed = std::any_of(lines.begin(), lines.end(), [&](const EdgeLine& e) {
    return e.minor || e.unit != lines.front().unit;
  });
  if (!timed || !mixed) {
    for (const EdgeLine& e : lines) out.push_back(e.weight ? t[*e.weight].text : std::string());
    return out;
  }
  const auto seconds = [](const std::string& unit) -> std::optional<mpq_class> {
    const TimeLength length = time_length(unit);
    if (length.family != 0 || length.denominator == 0) return std::nullopt;
    return mpq_class(length.numerator, length.denominator);
  };
  std::optional<mpq_class> smallest;
  for (const EdgeLine& e : lines)
    for (const std::string* unit : {&e.unit, &e.minor_unit}) {
      if (unit->empty()) continue;
      const auto s = seconds(*unit);
      if (!s) return std::nullopt;
      if (!smallest || *s < *smallest) smallest = s;
    }
  for (const EdgeLine& e : lines) {
    if (!e.weight || e.unit.empty()) return std::nullopt;
    const auto value = parse_fraction_text(t[*e.weight].text);
    if (!value) return std::nullopt;
    mpq_class total = *value * *seconds(e.unit) / *smallest;
    if (e.minor) {
      const auto minor = parse_fraction_text(t[*e.minor].text);
      if (!minor) return std::nullopt;
      total += *minor * *seconds(e.minor_unit) / *smallest;
    }
    const auto text = decimal_text(total);
    if (!text) return std::nullopt;
    out.push_back(*text);
  }
  return out;
}

// --- Tables -----------------------------------------------------------------------

enum class Split { Pipe, Tab, Comma, Semicolon, Labelled, Gap, Blank };

// A line's cells under one way of setting them apart; none where the line
// is not so set apart. A rule of a pipe table ("|---|---|", "----+----")
// has no cells and is `rule`.
std::optional<std::vector<TableCell>> cells_of(std::span<const Token> t, std::size_t from, std::size_t to,
                                               Split split, bool& rule) {
  rule = false;
  std::vector<TableCell> cells;
  if (split == Split::Pipe) {
    bool pipe = false, other = false;
    for (std::size_t k = from; k < to; ++k) {
      pipe = pipe || is_mark(t[k], "|");
      other = other || !(t[k].kind == TokenKind::Symbol &&
                         (t[k].text == "|" || t[k].text == "-" || t[k].text == ":" || t[k].text == "+" ||
                          t[k].text == "="));
    }
    // A rule drawn with "+" where the pipes cross ("-----+-----") is a rule too.
    if (!other && to > from) {
      rule = true;
      return cells;
    }
    if (!pipe) return std::nullopt;
    // A line framed by a pipe at its start ends with one too; unframed, a
    // pipe at its end closes an empty last cell ("AllDent | x |   |").
    const bool framed = is_mark(t[from], "|");
    std::size_t start = from;
    for (std::size_t k = from; k <= to; ++k) {
      if (k < to && !is_mark(t[k], "|")) continue;
      if (!((k == from && start == from) || (k == to && start == to && framed))) cells.push_back({start, k});
      start = k + 1;
    }
  } else if (split == Split::Comma || split == Split::Semicolon) {
    // A labelled line with a list is no row of a table, nor is a sentence.
    for (std::size_t k = from; k < to; ++k)
      if (is_mark(t[k], ":") || is_mark(t[k], "=")) return std::nullopt;
    if (to > from && (is_mark(t[to - 1], ".") || is_mark(t[to - 1], "?") || is_mark(t[to - 1], "!"))) return std::nullopt;
    const std::string_view mark = split == Split::Comma ? "," : ";";
    std::size_t start = from;
    for (std::size_t k = from; k <= to; ++k) {
      if (k < to && !is_mark(t[k], mark)) continue;
      cells.push_back({start, k});
      start = k + 1;
    }
  } else if (split == Split::Labelled) {
    // "Plan B: -2, 4, 0": a name, a colon and its row of numbers, set apart
    // by commas, semicolons or blanks ("1/3" is one number).
    std::size_t colon = to;
    for (std::size_t k = from; k < to; ++k)
      if (is_mark(t[k], ":")) {
        if (colon != to) return std::nullopt;
        colon = k;
      }
    if (colon == to || colon == from) return std::nullopt;
    bool word = false;
    for (std::size_t k = from; k < colon; ++k) {
      if (is_word(t[k])) {
        word = true;
      } else if (!(is_number(t[k]) && k > from && is_word(t[k - 1])) && !is_mark(t[k], ",") && !is_mark(t[k], "+") &&
                 !is_mark(t[k], "/") && !is_mark(t[k], "&") && !is_mark(t[k], "-")) {
        return std::nullopt;
      }
    }
    if (!word) return std::nullopt;
    cells.push_back({from, colon});
    std::size_t end = to;
    if (end > colon + 1 && is_mark(t[end - 1], ".")) --end;
    bool apart = true;
    for (std::size_t k = colon + 1; k < end; ++k) {
      if (is_mark(t[k], ",") || is_mark(t[k], ";")) {
        if (apart) return std::nullopt;
        apart = true;
        continue;
      }
      if (!is_number(t[k]) || (!apart && !t[k].spaced)) return std::nullopt;
      cells.push_back({k, k + 1});
      apart = false;
    }
    if (apart || cells.size() < 3) return std::nullopt;
  } else if (split == Split::Blank) {
    // Words and numbers set apart by single blanks, one per cell ("P 0 7 9 4");
    // a unit in brackets belongs to the word before it ("Fee (k€)") in a
    // line that names columns by codes ("F1 F2 F3"), no phrase.
    std::size_t coded = 0;
    for (std::size_t k = from; k < to; ++k)
      if (is_word(t[k]) && std::any_of(t[k].text.begin(), t[k].text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        ++coded;
    for (std::size_t k = from; k < to; ++k) {
      if (coded >= 2 && is_mark(t[k], "(") && !cells.empty() && is_word(t[k - 1]) && cells.back().end == k) {
        std::size_t close = k + 1;
        while (close < to && close < k + 5 && !is_mark(t[close], ")") && !is_mark(t[close], "(")) ++close;
        if (close < to && is_mark(t[close], ")")) {
          cells.back().end = close + 1;
          k = close;
          continue;
        }
      }
      if (!is_word(t[k]) && !is_number(t[k])) return std::nullopt;
      cells.push_back({k, k + 1});
    }
  } else {
    // A gap next to an operator sets a term of a formula apart ("3x +  y
    // <= 24"), no cell.
    std::size_t start = from;
    for (std::size_t k = from + 1; k <= to; ++k) {
      if (k < to && !(split == Split::Tab ? t[k].tab : (t[k].gap >= 2 || t[k].tab))) continue;
      if (k < to && split == Split::Gap && !t[k].tab) {
        const bool joins_left = is_operator(t[k - 1]) && k - 1 > from && t[k - 1].gap < 2 && !t[k - 1].tab &&
                                (is_word(t[k - 2]) || is_number(t[k - 2]));
        const bool joins_right = is_operator(t[k]) && t[k].text != "-" && k + 1 < to && t[k + 1].gap < 2;
        if (joins_left || joins_right) continue;
      }
      cells.push_back({start, k});
      start = k;
    }
  }
  if (cells.size() < 2) return std::nullopt;
  // Cells set apart by marks of their own may hold a list; by commas or
  // blanks, a long cell is prose. A unit in brackets counts as one word
  // ("Range (km/100 kWh)").
  constexpr std::size_t kLongestCell = 6;
  if (split != Split::Pipe && split != Split::Tab)
    for (const TableCell& c : cells) {
      std::size_t length = 0;
      for (std::size_t k = c.first; k < c.end; ++k) {
        ++length;
        if (!is_mark(t[k], "(")) continue;
        std::size_t close = k + 1;
        while (close < c.end && !is_mark(t[close], ")") && !is_mark(t[close], "(")) ++close;
        if (close < c.end && is_mark(t[close], ")") && close - k <= kLongestCell) k = close;
      }
      if (length > kLongestCell) return std::nullopt;
    }
  return cells;
}

// A cell of a value: it opens with a number, or a money sign and one; a
// cell that opens with a word names something ("Region 1"), as does a time
// of day ("10:30").
bool numeric_cell(std::span<const Token> t, const TableCell& c) {
  std::size_t k = c.first;
  if (clock_at(t, k, c.end) && t[k + 2].text.size() == 2) return false;
  // Two parties' payoffs in brackets ("(3, 2)") are values.
  if (c.end == k + 1 && t[k].kind == TokenKind::Group && t[k].text.starts_with("(") &&
      std::any_of(t[k].text.begin(), t[k].text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return true;
  if (k < c.end && (token_classes(t[k]) & lx::Currency)) ++k;
  return k < c.end && (is_number(t[k]) || (t[k].kind == TokenKind::Symbol && t[k].text == "-" && k + 1 < c.end &&
                                           is_number(t[k + 1])));
}

// Whether cells hold one whole number each, counting up by one from 0 or
// 1 ("1 2 3 4").
bool counts_up(std::span<const Token> t, std::span<const TableCell> cells) {
  std::optional<double> last;
  for (const TableCell& c : cells) {
    if (c.end != c.first + 1 || !is_number(t[c.first])) return false;
    const double x = t[c.first].value;
    if (last ? x != *last + 1 : (x != 0 && x != 1)) return false;
    last = x;
  }
  return last.has_value();
}

}  // namespace

// Cells that each carry their column's name before the value, the same in
// every row ("Team Ash | Upper 12,5 | Lower 8,0"): the names are a header
// over a blank corner, the values the cells.
void names_in_cells(std::span<const Token> t, TableRead& table) {
  if (!table.header.empty() || table.rows.size() < 2) return;
  // A row labelled before a colon whose first named value follows it
  // ("Hours (h): Oak 3 | Ash 4"): the label names the row, the rest is a cell.
  const auto label_colon = [&](const TableCell& c) -> std::optional<std::size_t> {
    for (std::size_t k = c.first; k < c.end; ++k)
      if (is_mark(t[k], ":"))
        return k > c.first && k + 2 < c.end && is_word(t[k + 1]) && is_number(t[c.end - 1]) ? std::optional(k)
                                                                                               : std::nullopt;
    return std::nullopt;
  };
  const auto labelled = [&](const std::vector<TableCell>& r) { return r.size() >= 2 && label_colon(r[0]); };
  if (std::all_of(table.rows.begin(), table.rows.end(), labelled))
    for (auto& row : table.rows) {
      const std::size_t colon = *label_colon(row[0]);
      row.insert(row.begin() + 1, TableCell{colon + 1, row[0].end});
      row[0].end = colon;
    }
  const std::size_t width = table.rows.front().size();
  if (width < 3) return;
  std::vector<std::string> names(width);
  for (const auto& row : table.rows) {
    if (row.size() != width || row[0].end == row[0].first || numeric_cell(t, row[0])) return;
    for (std::size_t c = 1; c < width; ++c) {
      const TableCell& cell = row[c];
      if (cell.end < cell.first + 2 || !is_number(t[cell.end - 1])) return;
      std::string name;
      for (std::size_t k = cell.first; k + 1 < cell.end; ++k) {
        if (!is_word(t[k])) return;
        name += (k > cell.first ? " " : "") + t[k].lower;
      }
      if (&row != &table.rows.front() && name != names[c]) return;
      names[c] = name;
    }
  }
  for (std::size_t c = 1; c < width; ++c) table.header.push_back({table.rows.front()[c].first, table.rows.front()[c].end - 1});
  for (auto& row : table.rows)
    for (std::size_t c = 1; c < width; ++c) row[c].first = row[c].end - 1;
}

// A column whose header names several things, each row's cell under it a
// number for each ("bus | N1 N2 N3 | fare" over "B7 | 1 0 1 | 12"): one
// column per name.
void blocks_in_cells(std::span<const Token> t, TableRead& table) {
  if (table.header.empty() || table.rows.empty()) return;
  for (std::size_t c = table.header.size(); c-- > 0;) {
    const TableCell head = table.header[c];
    const std::size_t n = head.end - head.first;
    if (n < 2 || !std::all_of(t.begin() + static_cast<std::ptrdiff_t>(head.first),
                              t.begin() + static_cast<std::ptrdiff_t>(head.end), is_word))
      continue;
    const bool blocks = std::all_of(table.rows.begin(), table.rows.end(), [&](const std::vector<TableCell>& row) {
      if (row.size() != table.header.size() || row[c].end - row[c].first != n) return false;
      for (std::size_t k = row[c].first; k < row[c].end; ++k)
        if (!is_number(t[k]) || (k > row[c].first && !t[k].spaced)) return false;
      return true;
    });
    if (!blocks) continue;
    const auto split = [&](std::vector<TableCell>& cells) {
      const TableCell whole = cells[c];
      std::vector<TableCell> parts;
      for (std::size_t k = whole.first; k < whole.end; ++k) parts.push_back({k, k + 1});
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(c));
      cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(c), parts.begin(), parts.end());
    };
    split(table.header);
    for (auto& row : table.rows) split(row);
  }
}

std::vector<TableRead> find_tables(std::span<const Token> t) {
  const std::vector<Line> lines = lines_of(t);
  std::vector<TableRead> out;
  for (std::size_t i = 0; i + 1 < lines.size();) {
    std::optional<TableRead> best;
    std::size_t best_next = i + 1;
    for (const Split split :
         {Split::Pipe, Split::Tab, Split::Semicolon, Split::Comma, Split::Labelled, Split::Gap, Split::Blank}) {
      TableRead table;
      std::size_t width = 0, j = i;
      bool rule = false;
      for (; j < lines.size(); ++j) {
        if (j > i && lines[j].number != lines[j - 1].number + 1) break;
        const std::size_t start = words_start(t, lines[j]);
        auto cells = cells_of(t, start, lines[j].end, split, rule);
        if (!cells) break;
        if (rule) continue;
        // A row of totals may leave its last cells blank: the line ends
        // at its last number.
        if (width > 0 && cells->size() < width && !cells->empty() && split != Split::Gap && split != Split::Blank &&
            cells->front().end == cells->front().first + 1 && has_class(t[cells->front().first].lower, lx::Totals))
          cells->resize(width, TableCell{lines[j].end, lines[j].end});
        // A header may leave its corner blank: one cell fewer.
        if (width == 0) {
          width = cells->size();
        } else if (cells->size() != width) {
          const bool header_short = table.rows.size() == 1 && table.header.empty() && cells->size() == width + 1;
          if (!header_short) break;
          width = cells->size();
        }
        table.rows.push_back(std::move(*cells));
      }
      if (table.rows.size() < 2) continue;
      // Lines each a label ending in a colon and its value, set apart by a
      // gap, one of them no number ("Site ID:     FD-0211"), are labelled
      // lines, no table with that line for its header.
      const auto labelled = [&](const std::vector<TableCell>& r) {
        return r.size() == 2 && r[0].end > r[0].first && is_mark(t[r[0].end - 1], ":");
      };
      if (split == Split::Gap && std::all_of(table.rows.begin(), table.rows.end(), labelled) &&
          std::any_of(table.rows.begin(), table.rows.end(), [&](const auto& r) { return !numeric_cell(t, r[1]); }))
        continue;
      if (split != Split::Blank) names_in_cells(t, table);
      // The first line is a header where no cell of it is a number and a
      // later line has one.
      const auto numberless = [&](const std::vector<TableCell>& row) {
        return std::none_of(row.begin(), row.end(), [&](const TableCell& c) { return numeric_cell(t, c); });
      };
      if (numberless(table.rows.front()) &&
          std::any_of(table.rows.begin() + 1, table.rows.end(), [&](const auto& r) { return !numberless(r); })) {
        table.header = std::move(table.rows.front());
        table.rows.erase(table.rows.begin());
      }
      if (split == Split::Pipe || split == Split::Tab) blocks_in_cells(t, table);
      // Periods counted off ("Week | 1 | 2 | 3 | Total") over rows of values
      // are their header.
      const auto periods_counted = [&](const std::vector<TableCell>& row) {
        if (row.size() < 3 || row[0].end != row[0].first + 1 || !is_word(t[row[0].first]) ||
            !has_class(t[row[0].first].lower, lx::TimeUnit | lx::Period))
          return false;
        std::vector<TableCell> numbers(row.begin() + 1, row.end());
        if (numbers.size() >= 3 && numbers.back().end == numbers.back().first + 1 &&
            has_class(t[numbers.back().first].lower, lx::Totals))
          numbers.pop_back();
        return counts_up(t, numbers);
      };
      if (table.header.empty() && table.rows.size() >= 2 && periods_counted(table.rows.front())) {
        table.header = std::move(table.rows.front());
        table.rows.erase(table.rows.begin());
      }
      // A grid numbered on both sides ("1 2 3" over rows "1  0 8 10"): its
      // top line, one cell short over a blank corner, is its header.
      std::vector<TableCell> firsts;
      for (std::size_t r = 1; r < table.rows.size(); ++r) firsts.push_back(table.rows[r].front());
      if (table.header.empty() && table.rows.size() >= 3 && table.rows.front().size() + 1 == table.rows[1].size() &&
          counts_up(t, table.rows.front()) && counts_up(t, firsts)) {
        table.header = std::move(table.rows.front());
        table.rows.erase(table.rows.begin());
      }
      if (std::all_of(table.rows.begin(), table.rows.end(), numberless)) continue;
      // Rows set apart by single blanks hold numbers after their first cell
      // mostly: words are prose ("the lathe runs 12 jobs").
      if (split == Split::Blank && std::any_of(table.rows.begin(), table.rows.end(), [&](const auto& r) {
            const auto numbers = std::count_if(r.begin() + 1, r.end(), [&](const TableCell& c) { return numeric_cell(t, c); });
            return 2 * static_cast<std::size_t>(numbers) <= r.size() - 1;
          }))
        continue;
      // Rows of one width; a header one cell short has a blank corner.
      const std::size_t cols = table.rows.back().size();
      if (std::any_of(table.rows.begin(), table.rows.end(), [&](const auto& r) { return r.size() != cols; })) continue;
      if (!table.header.empty() && table.header.size() != cols && table.header.size() + 1 != cols) continue;
      if (table.rows.size() + (table.header.empty() ? 0 : 1) < 2) continue;
      table.first = lines[i].first;
      // A header set apart by single blanks above a table set apart by wide
      // gaps: one word per column ("  C1 C2 C3 Supply").
      if (table.header.empty() && (split == Split::Gap || split == Split::Tab) && i > 0 &&
          lines[i - 1].number + 1 == lines[i].number && (out.empty() || out.back().end <= lines[i - 1].first)) {
        const Line& above = lines[i - 1];
        const std::size_t start = words_start(t, above);
        const std::size_t count = above.end - start;
        const bool words = std::all_of(t.begin() + static_cast<std::ptrdiff_t>(start),
                                       t.begin() + static_cast<std::ptrdiff_t>(above.end), is_word);
        if (words && count >= 2 && (count == cols || count + 1 == cols)) {
          for (std::size_t k = start; k < above.end; ++k) table.header.push_back({k, k + 1});
          table.first = above.first;
        }
      }
      table.end = lines[j - 1].end;
      best = std::move(table);
      best_next = j;
      break;
    }
    if (best) {
      out.push_back(std::move(*best));
      i = best_next;
    } else {
      ++i;
    }
  }
  return out;
}

namespace {

class LayoutWriter {
 public:
  explicit LayoutWriter(std::vector<Token> tokens) : t_(std::move(tokens)), lines_(lines_of(t_)) {}

  // A question of one line: only its activities written one after
  // another are set as sentences; nothing else is touched.
  std::vector<Token> write_line() {
    for (std::size_t k = 0; k < t_.size(); ++k) {
      std::vector<Activity> rows;
      const std::size_t end = run_start(k, 0) ? activity_run_end(k, t_.size(), rows) : k;
      if (end == k) {
        out_.push_back(t_[k]);
        continue;
      }
      activities_written(rows);
      k = end < t_.size() && (is_mark(t_[end], ".") || is_mark(t_[end], ";") || is_mark(t_[end], ",")) ? end : end - 1;
    }
    return std::move(out_);
  }

  std::vector<Token> write() {
    corrections();
    record_lines();
    item_lines();
    const std::optional<std::size_t> sign_off = sign_off_from(t_, lines_);
    const std::size_t last = sign_off.value_or(lines_.size());
    const std::vector<TableRead> tables = find_tables(t_);
    std::size_t next_table = 0;
    for (std::size_t i = 0; i < last; ++i) {
      const Line& line = lines_[i];
      // A list's items go on its first item's line.
      if (i == 0 || !item_[i - 1]) item_line_.reset();
      else if (!item_line_) item_line_ = lines_[i - 1].number;
      if (dropped_[i]) continue;
      while (next_table < tables.size() && tables[next_table].end <= line.first) ++next_table;
      if (std::vector<Activity> rows; activity_lines_end(i, last, rows) > i) {
        body_ = true;
        activities_written(rows);
        i += rows.size() - 1;
        continue;
      }
      if (const std::size_t j = edge_lines_end(i, last);
          j > i + 1 && !(next_table < tables.size() && tables[next_table].first <= line.first &&
                         tables[next_table].end > lines_[j - 1].end)) {
        body_ = true;
        edge_lines_out(i, j);
        i = j - 1;
        continue;
      }
      if (next_table < tables.size() && tables[next_table].first <= line.first) {
        const TableRead& table = tables[next_table];
        std::size_t j = i;
        while (j + 1 < last && lines_[j + 1].first < table.end) ++j;
        body_ = true;
        table_out(table, i, j);
        i = j;
        continue;
      }
      std::size_t start = words_start(t_, line);
      if (!body_) start = std::max(start, line.first + greeting_at(t_, line));
      // A mail's header lines above its subject ("From: ...", "Sent: ...")
      // say who wrote it and when: no values.
      if (!body_ && entry_at(t_, start, line.end, lx::MailHeader) == 1 && start + 1 < line.end &&
          is_mark(t_[start + 1], ":"))
        continue;
      if (!body_ && entry_at(t_, start, line.end, lx::SubjectMark) == 1 && start + 1 < line.end &&
          is_mark(t_[start + 1], ":")) {
        // A subject line: its words say what the message is about; its
        // numbers name the thread, no values.
        for (std::size_t k = start + 2; k < line.end; ++k)
          if (!is_number(t_[k])) push(t_[k]);
        end_sentence(i);
        continue;
      }
      if (start >= line.end) continue;
      // A chat's place in brackets over the message ("[Shop chat, stock
      // room]"): no list of values.
      if (!body_ && start + 1 == line.end && t_[start].kind == TokenKind::Group &&
          std::none_of(t_[start].text.begin(), t_[start].text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      // Bracketed rows of as many numbers, a line each, with no label
      // ("[6 9 4]" over "[8 3 7]"): one matrix.
      if (const std::size_t j = bracket_rows_end(i, last); j >= i + 2) {
        body_ = true;
        std::string text = "[";
        for (std::size_t r = i; r < j; ++r) {
          const auto row = bracket_row(words_start(t_, lines_[r]), lines_[r].end);
          text += r > i ? ", [" : "[";
          for (std::size_t c = 0; c < row->size(); ++c) text += (c ? ", " : "") + (*row)[c];
          text += "]";
        }
        Token group = made(text + "]", t_[lines_[i].first], true);
        group.kind = TokenKind::Group;
        push(group);
        push(made(".", group, false));
        i = j - 1;
        continue;
      }
      // Lines of one number each under a heading that ends in a colon,
      // bulleted or not ("Sizes (kg):" over "- 12", "- 30", ...): the
      // items of one list.
      if (const std::size_t j = lone_numbers_end(i, last); j >= i + 2) {
        body_ = true;
        const Token& heading_end = t_[lines_[i - 1].end - 1];
        for (std::size_t r = i; r < j; ++r) {
          if (r > i) push(made(",", heading_end, false));
          Token item = t_[words_start(t_, lines_[r])];
          item.line = heading_end.line;  // one line, as if typed so
          item.spaced = true;
          push(item);
        }
        push(made(".", heading_end, false));
        i = j - 1;
        continue;
      }
      // A symbol alone on its line over one row of numbers ("c" over
      // "-9;-4;-5"): the row is its list.
      if (start + 1 == line.end && is_word(t_[start]) && code_point_count(t_[start].text) <= 2 && i + 1 < last &&
          !dropped_[i + 1] && lines_[i + 1].number == line.number + 1 &&
          (i + 2 >= last || lines_[i + 2].number != line.number + 2)) {
        if (const auto row = separated_numbers(lines_[i + 1].first, lines_[i + 1].end); row && row->size() >= 2) {
          body_ = true;
          push_label_word(t_[start]);
          push(made(":", t_[start], false));
          std::string text = "[";
          for (std::size_t c = 0; c < row->size(); ++c) text += (c ? ", " : "") + (*row)[c];
          Token group = made(text + "]", t_[lines_[i + 1].first], true);
          group.kind = TokenKind::Group;
          push(group);
          push(made(".", group, false));
          labelled_ = true;
          ++i;
          continue;
        }
      }
      body_ = true;
      // A line of activities written one after another is read as such,
      // whatever labels its start.
      bool activities = false;
      for (std::size_t k = start; k < line.end && !activities; ++k) {
        std::vector<Activity> rows;
        activities = run_start(k, start) && activity_run_end(k, line.end, rows) > k;
      }
      const auto l = activities ? std::nullopt : labelled_at(t_, start, line.end);
      // A matrix's rows under its labelled line, in brackets or not.
      RowCells cells = &LayoutWriter::number_cells;
      std::size_t j = l ? rows_end(i, *l, last, cells, 2) : i;
      if (l && j <= i + 1) {
        cells = &LayoutWriter::bracket_row;
        j = rows_end(i, *l, last, cells, 1);
      }
      if (j > i + 1) {
        rows_out(start, *l, i, j, cells);
        i = j - 1;
      } else if (l) {
        labelled_out(start, *l, line.end);
      } else {
        // A line's one number whose thousands a blank sets apart ("demand
        // 9 600 units") is one number, as on a labelled line.
        const bool one = std::count_if(t_.begin() + static_cast<std::ptrdiff_t>(start),
                                       t_.begin() + static_cast<std::ptrdiff_t>(line.end), is_number) == 1;
        const bool pieces = pipe_pieces(start, line.end);
        // Pieces of one number each ("14 | 23 | 8") are the items of a list.
        bool numbers_only = pieces;
        for (std::size_t k = start; k < line.end && numbers_only; ++k)
          numbers_only = is_mark(t_[k], "|") ? k > start && is_number(t_[k - 1]) && k + 1 < line.end && is_number(t_[k + 1])
                                             : is_number(t_[k]);
        // A heading over what follows ("Loom shed figures (shed 3):") names
        // its place by a number in brackets: a name, no value.
        const bool heading = is_mark(t_[line.end - 1], ":");
        // ... or by a number after its capitalised name that ends the
        // heading ("... inspection bays at Pier 3:").
        const auto place_named = [&](std::size_t k) {
          return heading && k > start + 1 && k + 2 == line.end && is_number(t_[k]) && t_[k].spaced &&
                 capitalised_word(t_[k - 1]) && !has_class(t_[k - 1].lower, lx::TimeUnit | lx::Month | lx::Currency) &&
                 t_[k].value == std::trunc(t_[k].value);
        };
        const auto place_number = [&](std::size_t k) {
          if (place_named(k)) return true;
          return heading && k >= 2 && k + 1 < line.end && is_number(t_[k]) && is_mark(t_[k - 2], "(") &&
                 is_mark(t_[k + 1], ")") && is_word(t_[k - 1]) &&
                 !has_class(t_[k - 1].lower, lx::Stop | lx::MinMax | lx::Bound | lx::Most | lx::Least | lx::Mean |
                                                 lx::Link | lx::Count | lx::TimeUnit | lx::Currency | lx::Length);
        };
        for (std::size_t k = start; k < line.end; ++k) {
          if (place_number(k)) continue;
          std::vector<Activity> rows;
          if (const std::size_t end = activities && run_start(k, start) ? activity_run_end(k, line.end, rows) : k;
              end > k) {
            activities_written(rows);
            k = end < line.end && (is_mark(t_[end], ".") || is_mark(t_[end], ";") || is_mark(t_[end], ",")) ? end : end - 1;
            continue;
          }
          if (pieces && is_mark(t_[k], "|")) {
            if (numbers_only) {
              push(made(",", t_[k], false));
              continue;
            }
            if (!out_.empty() && !ends_clause(out_.back())) push(made(".", out_.back(), false));
            continue;
          }
          if (list_dot(k, line.end)) {
            push(made(",", t_[k], false));
            continue;
          }
          push(one ? whole_number(t_[k]) : t_[k]);
        }
      }
      end_sentence(i);
    }
    return std::move(out_);
  }

 private:
  bool is_value(std::size_t k) const {
    return (is_number(t_[k]) && std::isfinite(t_[k].value)) || t_[k].kind == TokenKind::Group;
  }

  // The content words of tokens [from, to), in normal form.
  std::vector<std::string> content_of(std::size_t from, std::size_t to) const {
    std::vector<std::string> out;
    for (std::size_t k = from; k < to; ++k)
      if (is_word(t_[k]) && !is_stop_word(t_[k].lower) &&
          !has_class(t_[k].lower, lx::Correction | lx::Link | lx::Negation | lx::Modal))
        out.push_back(normalize_word(t_[k].lower));
    return out;
  }

  // The earlier line a correction's label names: a labelled line whose
  // label shares a word with it.
  std::optional<std::size_t> line_labelled(const std::vector<std::string>& words, std::size_t before) const {
    for (std::size_t i = before; i-- > 0;) {
      const std::size_t start = words_start(t_, lines_[i]);
      const auto l = labelled_at(t_, start, lines_[i].end);
      if (!l) continue;
      for (const std::string& w : content_of(start, l->label_end))
        if (std::find(words.begin(), words.end(), w) != words.end()) return i;
    }
    return std::nullopt;
  }

  // Corrections later in the message ("sorry, holding is 4, not 3"; "typo:
  // the range is [-1, 5], not [0, 4]"): the value they give replaces the
  // one they name, by that value where they write it, else by the label;
  // one that gives no value withdraws it. Their own line gives no value.
  void corrections() {
    dropped_.assign(lines_.size(), false);
    for (std::size_t i = 1; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      std::size_t mark = line.first;
      // "edit:" at a line's start corrects what was written, as "sorry" does.
      const bool edit = line.first + 1 < line.end &&
                        (t_[line.first].lower == "edit" || t_[line.first].lower == "edited") &&
                        is_mark(t_[line.first + 1], ":");
      while (mark < line.end && !edit && !has_class(t_[mark].lower, lx::Correction)) ++mark;
      if (mark == line.end) continue;
      // A clock time ("Update 16:40:") says when, no value. Where the line
      // says what it replaces ("it's 3 agents, not 4"), the value nearest
      // before that is the new one.
      const auto clock = [&](std::size_t j) { return clock_at(t_, j, line.end) || (j >= 2 && clock_at(t_, j - 2, line.end)); };
      std::optional<std::size_t> fresh, old;
      for (std::size_t j = mark + 1; j < line.end; ++j) {
        if (has_class(t_[j].lower, lx::Negation)) {
          for (std::size_t q = j + 1; q < line.end && !old; ++q)
            if (is_value(q)) old = q;
          break;
        }
        if (is_value(j) && !clock(j)) fresh = j;
      }
      if (!old && fresh)
        for (std::size_t j = mark + 1; j < line.end; ++j)
          if (is_value(j) && !clock(j)) {
            fresh = j;
            break;
          }
      std::optional<std::size_t> target;
      if (old)
        for (std::size_t e = line.first; e-- > 0 && !target;)
          if (is_value(e) && t_[e].kind == t_[*old].kind && t_[e].text == t_[*old].text) target = e;
      const std::vector<std::string> words = content_of(mark + 1, fresh.value_or(line.end));
      if (!target && fresh) {
        if (const auto at = line_labelled(words, i)) {
          const auto l = labelled_at(t_, words_start(t_, lines_[*at]), lines_[*at].end);
          for (std::size_t e = l->value; e < lines_[*at].end && !target; ++e)
            if (is_value(e)) target = e;
        }
      }
      if (target && fresh) {
        Token& t = t_[*target];
        const Token& v = t_[*fresh];
        t.text = v.text;
        t.lower = v.lower;
        t.value = v.value;
        t.kind = v.kind;
        dropped_[i] = true;
      } else if (!fresh) {
        if (const auto at = line_labelled(words, i)) {
          dropped_[*at] = true;
          dropped_[i] = true;
        }
      }
    }
  }

  // A token as the words read it: its gap no longer sets apart cells, which
  // only a table passed on whole keeps.
  void push(const Token& t) {
    out_.push_back(t);
    out_.back().gap = t.spaced ? 1 : 0;
    out_.back().tab = false;
    if (item_line_) out_.back().line = *item_line_;
  }

  // A dot (read as "*") set apart by blanks between a value and a word
  // lists items ("taste 0,5 · price 0,3"); glued, or before a variable,
  // it is a product ("0,6·q", "60 * p").
  bool list_dot(std::size_t k, std::size_t end) const {
    return is_mark(t_[k], "*") && t_[k].spaced && k > 0 && is_value(k - 1) && k + 1 < end && t_[k + 1].spaced &&
           is_word(t_[k + 1]) && code_point_count(t_[k + 1].text) >= 3 &&
           std::all_of(t_[k + 1].lower.begin(), t_[k + 1].lower.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  }
  void push_as_written(const Token& t) { out_.push_back(t); }

  // A label's word; a name a sheet or a config writes with "_"
  // ("avg_demand", "fixed_costs") is its words.
  void push_label_word(const Token& t) {
    if (!is_word(t) || t.text.find('_') == std::string::npos) return push(t);
    std::size_t from = 0;
    for (std::size_t i = 0; i <= t.text.size(); ++i) {
      if (i < t.text.size() && t.text[i] != '_') continue;
      if (i > from) push(word_made(t.text.substr(from, i - from), t));
      from = i + 1;
    }
  }

  void labelled_out(std::size_t start, const Labelled& l, std::size_t end) {
    // A note in brackets that lists what the amount covers ("Fixed costs
    // (rent, staff, fees)") goes after the value, so the label's own words
    // stand next to it; a unit ("(days)") stays where it qualifies them,
    // but after a list ("Net supply (pallets): 12, 5, -17"), which its
    // label's words must name.
    std::vector<Token> note;
    std::size_t numbers = 0, marks = 0, slashes = 0, commas = 0;
    for (std::size_t k = l.value; k < end; ++k) {
      numbers += is_number(t_[k]);
      marks += is_mark(t_[k], ";");
      commas += is_mark(t_[k], ",");
      slashes += is_mark(t_[k], "/") && t_[k].spaced && k + 1 < end && t_[k + 1].spaced;
    }
    // Numbers set apart by semicolons, as a message with decimal commas
    // writes a list ("5; 4; 2,5"), are a list; so are three or more set
    // apart by spaced slashes ("12 / 5 / 0 / -17"), where two could be a
    // ratio.
    const bool slash_list = slashes >= 2 && slashes + 1 == numbers;
    const bool semicolon_list = (marks > 0 && marks + 1 == numbers) || slash_list;
    const bool list = semicolon_list || (numbers >= 2 && commas + 1 == numbers);
    // A rate's unit that ends the label ("Arrivals per hour: 12") goes after
    // the value, where a rate's unit stands ("12 per hour").
    std::size_t label_end = l.label_end;
    std::vector<Token> rate;
    if (label_end >= start + 3 && has_class(t_[label_end - 1].lower, lx::TimeUnit) &&
        (t_[label_end - 2].lower == "per" || is_mark(t_[label_end - 2], "/")) &&
        std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(l.value), t_.begin() + static_cast<std::ptrdiff_t>(end),
                    is_number)) {
      label_end -= 2;
      rate = {t_[label_end], t_[label_end + 1]};
      rate.front().spaced = true;
    }
    // ... or in brackets that end it ("Arrivals (customers per hour): 45":
    // "Arrivals: 45 customers per hour").
    if (rate.empty() && numbers == 1 && label_end >= start + 5 && is_mark(t_[label_end - 1], ")") &&
        has_class(t_[label_end - 2].lower, lx::TimeUnit) &&
        (t_[label_end - 3].lower == "per" || is_mark(t_[label_end - 3], "/")))
      for (std::size_t k = label_end - 3; k-- > start + 1 && k + 7 > label_end;) {
        if (is_mark(t_[k], "(")) {
          rate.assign(t_.begin() + static_cast<std::ptrdiff_t>(k + 1), t_.begin() + static_cast<std::ptrdiff_t>(label_end - 1));
          rate.front().spaced = true;
          label_end = k;
          break;
        }
        if (!is_word(t_[k])) break;
      }
    // ... and one a few words of when follow ("Calls per hour at peak:
    // 90": "Calls at peak: 90 per hour").
    std::size_t rate_at = label_end;
    if (rate.empty() && numbers == 1)
      for (std::size_t k = start + 1; k + 2 < label_end && k + 5 >= label_end; ++k)
        if (is_per(t_[k]) && has_class(t_[k + 1].lower, lx::TimeUnit) &&
            std::all_of(t_.begin() + static_cast<std::ptrdiff_t>(k + 2), t_.begin() + static_cast<std::ptrdiff_t>(label_end),
                        [](const Token& x) { return is_word(x) && !has_class(x.lower, lx::TimeUnit | lx::Per); })) {
          rate = {t_[k], t_[k + 1]};
          rate.front().spaced = true;
          rate_at = k;
          break;
        }
    // ... and a span of time per thing ("Minutes per call: 4") goes after
    // its one number, as it is said: "4 minutes per call".
    if (rate.empty() && numbers == 1 && end == l.value + 1 && is_number(t_[l.value]))
      for (std::size_t k = start; k + 2 < label_end; ++k) {
        if (!has_class(t_[k].lower, lx::TimeUnit) || !is_per(t_[k + 1]) || !names_a_thing(k + 2, label_end)) continue;
        rate.assign(t_.begin() + static_cast<std::ptrdiff_t>(k), t_.begin() + static_cast<std::ptrdiff_t>(label_end));
        rate.front().spaced = true;
        label_end = k;
        break;
      }
    // ... as does the thing of a time per thing ("Inspection time per
    // container: 20 min"), after the value's unit: "20 min per container".
    // The unit may end the label in brackets ("Handling time per ticket
    // (min): 7,5").
    std::vector<Token> per_thing, unit;
    std::size_t thing_end = label_end;
    if (rate.empty() && numbers == 1 && end == l.value + 1 && is_number(t_[l.value]) && label_end >= start + 4 &&
        is_mark(t_[label_end - 3], "(") && has_class(t_[label_end - 2].lower, lx::TimeUnit) &&
        is_mark(t_[label_end - 1], ")")) {
      unit = {t_[label_end - 2]};
      unit.front().spaced = true;
      thing_end = label_end - 3;
    }
    if (rate.empty() && numbers == 1 && is_number(t_[l.value]) &&
        (!unit.empty() || (l.value + 1 < end && has_class(t_[l.value + 1].lower, lx::TimeUnit))))
      if (const auto k = time_per_thing(start, thing_end)) {
        per_thing.assign(t_.begin() + static_cast<std::ptrdiff_t>(*k), t_.begin() + static_cast<std::ptrdiff_t>(thing_end));
        per_thing.front().spaced = true;
        per_thing.insert(per_thing.begin(), unit.begin(), unit.end());
        label_end = *k;
      }
    // A condition in the label ("output rate when the press is on")
    // says when the value holds, not what it is: it follows the value.
    for (std::size_t k = start + 1; k < label_end; ++k)
      if (t_[k].lower == "while" || t_[k].lower == "when" || t_[k].lower == "whenever" || t_[k].lower == "during") {
        note.assign(t_.begin() + static_cast<std::ptrdiff_t>(k), t_.begin() + static_cast<std::ptrdiff_t>(label_end));
        note.front().spaced = true;
        label_end = k;
        break;
      }
    // So does one that holds a number ("Fixed cost (rent + 12 chairs)"):
    // the line's value is after the mark, not in the label.
    for (std::size_t k = start; k < label_end; ++k) {
      if (k == rate_at) {
        ++k;
        continue;
      }
      if (const auto close = note_close(t_, k, label_end);
          close && ((list && thing_note(k, *close)) ||
                    std::any_of(t_.begin() + k, t_.begin() + *close,
                                [](const Token& x) { return is_mark(x, ",") || is_number(x); }))) {
        note.assign(t_.begin() + k, t_.begin() + *close + 1);
        k = *close;
        continue;
      }
      // An abbreviation's dot ("Avg. daily use", "Std. dev.") ends no sentence.
      if (is_mark(t_[k], ".") && !t_[k].spaced && k > start && is_word(t_[k - 1]) &&
          (k + 1 == l.label_end || (k + 1 < label_end && is_word(t_[k + 1]) && t_[k + 1].spaced)))
        continue;
      push_label_word(t_[k]);
    }
    if (label_end > start) push(made(l.mark, t_[l.label_end - 1], false));
    bool rate_pushed = false;
    for (std::size_t k = l.value; k < end; ++k) {
      Token v = t_[k];
      if (k == l.value) v.spaced = true;
      // ... right after the one value and its noun, before a note after a
      // comma ("4 document boxes, random").
      if (numbers == 1 && !rate.empty() && !rate_pushed && k > l.value &&
          (is_mark(v, ",") || is_mark(v, ";") || is_mark(v, "("))) {
        for (Token& t : rate) push(std::move(t));
        rate_pushed = true;
      }
      // A line's one value whose thousands a blank sets apart ("1 240 m")
      // is one number: a labelled line gives one value, not a list.
      if (numbers == 1) v = whole_number(v);
      if ((semicolon_list && (is_mark(v, ";") || (slash_list && is_mark(v, "/")))) || list_dot(k, end)) {
        v.text = v.lower = ",";
        v.spaced = false;
      }
      push(v);
      if (k == l.value + (unit.empty() ? 1 : 0))
        for (Token& x : per_thing) push(std::move(x));
    }
    if (!rate_pushed)
      for (Token& t : rate) push(std::move(t));
    // A count of things the amount covers ("rent + 12 chairs") is no
    // value of its own beside the line's one value.
    for (std::size_t k = 0; k < note.size(); ++k) {
      const bool counts = numbers == 1 && is_number(note[k]) && k > 0 && k + 1 < note.size() && is_word(note[k + 1]) &&
                          (is_mark(note[k - 1], "+") || is_mark(note[k - 1], "(") || is_mark(note[k - 1], ",") ||
                           note[k - 1].lower == "and") &&
                          !has_class(note[k + 1].lower, lx::TimeUnit | lx::TimeAbbrev | lx::Currency | lx::Length | lx::Percent) &&
                          !parse_unit(note[k + 1].lower).has_value();
      if (!counts) push(std::move(note[k]));
    }
    labelled_ = true;
  }

  // The cells of a row set apart by blanks ("-2 3 1"), [from, to), each as
  // written with its sign; none where anything else stands there.
  std::optional<std::vector<std::string>> number_cells(std::size_t from, std::size_t to) const {
    std::vector<std::string> out;
    for (std::size_t k = from; k < to; ++k) {
      if (is_mark(t_[k], "-") && k + 1 < to && is_number(t_[k + 1]) && !t_[k + 1].spaced) continue;  // a sign
      if (!is_value(k) || t_[k].kind == TokenKind::Group) return std::nullopt;
      const bool minus = k > 0 && is_mark(t_[k - 1], "-") && !t_[k].spaced;
      out.push_back(std::string(minus ? "-" : "") + t_[k].text);
    }
    return out;
  }

  // The numbers of a line set apart by semicolons, commas, tabs or gaps
  // ("-9;-4;-5"), signs glued to them; none where anything else stands.
  std::optional<std::vector<std::string>> separated_numbers(std::size_t from, std::size_t to) const {
    std::vector<std::string> out;
    bool apart = true;  // a separator since the last number
    for (std::size_t k = from; k < to; ++k) {
      if (is_mark(t_[k], ";") || is_mark(t_[k], ",")) {
        if (apart) return std::nullopt;
        apart = true;
        continue;
      }
      if (is_mark(t_[k], "-") && k + 1 < to && is_number(t_[k + 1]) && !t_[k + 1].spaced) continue;  // a sign
      if (!is_number(t_[k]) || !std::isfinite(t_[k].value)) return std::nullopt;
      if (!apart && !(t_[k].tab || t_[k].gap >= 2)) return std::nullopt;
      const bool minus = k > from && is_mark(t_[k - 1], "-") && !t_[k].spaced;
      out.push_back(std::string(minus ? "-" : "") + t_[k].text);
      apart = false;
    }
    if (apart) return std::nullopt;
    return out;
  }

  // The numbers of a row in brackets set apart by blanks ("[ 5  2 ]"), the
  // line's only token from `from`; none otherwise.
  std::optional<std::vector<std::string>> bracket_row(std::size_t from, std::size_t to) const {
    if (to != from + 1 || t_[from].kind != TokenKind::Group || !t_[from].text.starts_with("[")) return std::nullopt;
    const std::string& text = t_[from].text;
    std::vector<std::string> out;
    std::string cell;
    for (std::size_t k = 1; k + 1 <= text.size(); ++k) {
      const char c = k + 1 == text.size() ? ' ' : text[k];
      if (c == ' ' || c == '\t') {
        if (!cell.empty()) out.push_back(std::move(cell));
        cell.clear();
        continue;
      }
      if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return std::nullopt;
      cell += c;
    }
    if (out.empty()) return std::nullopt;
    for (const std::string& x : out)
      if (!parse_fraction_text(x)) return std::nullopt;
    return out;
  }

  using RowCells = std::optional<std::vector<std::string>> (LayoutWriter::*)(std::size_t, std::size_t) const;

  // Where rows written from a labelled line end ("H = 5 -2 7" over "-2 3 1",
  // "Q = [ 5  2 ]" over "    [ 2  3 ]"): rows of as many cells each, the
  // first of at least `least`.
  std::size_t rows_end(std::size_t i, const Labelled& l, std::size_t last, RowCells cells, std::size_t least) const {
    const auto first = (this->*cells)(l.value, lines_[i].end);
    if (!first || first->size() < least) return i;
    std::size_t j = i + 1;
    while (j < last && !dropped_[j] && lines_[j].number == lines_[j - 1].number + 1) {
      const auto row = (this->*cells)(lines_[j].first, lines_[j].end);
      if (!row || row->size() != first->size()) break;
      ++j;
    }
    return j;
  }

  // The rows as the label and one value in brackets, which the words read
  // whole: a matrix ("H = [[5, -2], [-2, 3]]"), or a list where each row
  // holds one number (a column).
  void rows_out(std::size_t start, const Labelled& l, std::size_t i, std::size_t j, RowCells cells) {
    for (std::size_t k = start; k < l.label_end; ++k) push_label_word(t_[k]);
    push(made(l.mark, t_[l.label_end - 1], false));
    std::string text = "[";
    for (std::size_t r = i; r < j; ++r) {
      const auto row = *(this->*cells)(r == i ? l.value : lines_[r].first, lines_[r].end);
      text += r == i ? "" : ", ";
      if (row.size() == 1) {
        text += row.front();
        continue;
      }
      text += "[";
      for (std::size_t c = 0; c < row.size(); ++c) text += (c ? ", " : "") + row[c];
      text += "]";
    }
    text += "]";
    Token group = made(text, t_[l.value], true);
    group.kind = TokenKind::Group;
    push(group);
    push(made(".", group, false));
    labelled_ = true;
  }

  // A line of pieces set apart by pipes, each with a value of its own
  // ("sell 3,50 | cost 1,20 | scrap pays 0,30"): each piece is a clause.
  bool pipe_pieces(std::size_t start, std::size_t end) const {
    std::size_t pipes = 0;
    bool value = false;
    for (std::size_t k = start; k <= end; ++k) {
      if (k < end && !is_mark(t_[k], "|")) {
        value = value || is_value(k);
        continue;
      }
      if (!value) return false;
      value = false;
      pipes += k < end;
    }
    return pipes > 0;
  }

  // A note in brackets [open, close] of one word that names things, no
  // unit of measure ("(pallets)", not "(days)" or "(kg)").
  bool thing_note(std::size_t open, std::size_t close) const {
    if (close != open + 2 || !is_word(t_[open + 1])) return false;
    const std::string& w = t_[open + 1].lower;
    return !has_class(w, lx::TimeUnit | lx::TimeAbbrev | lx::Currency) && !parse_unit(w).has_value();
  }

  // A number whose thousands a blank sets apart, read whole ("1 240" as
  // 1240); any other token as it is.
  static Token whole_number(Token v) {
    if (!is_number(v) || !std::isnan(v.value)) return v;
    if (const auto whole = spaced_thousands(v.text)) {
      v.text = v.lower = *whole;
      v.value = read_decimal_float(*whole).value_or(v.value);
    }
    return v;
  }

  // The end of a run of lines from i, each one bracketed row of numbers
  // alone, all of one width; i where there is none.
  std::size_t bracket_rows_end(std::size_t i, std::size_t last) const {
    std::optional<std::size_t> width;
    std::size_t j = i;
    while (j < last && !dropped_[j] && lines_[j].number == lines_[i].number + (j - i)) {
      const auto row = bracket_row(words_start(t_, lines_[j]), lines_[j].end);
      if (!row || row->size() < 2 || (width && row->size() != *width)) break;
      width = row->size();
      ++j;
    }
    return j;
  }

  // The end of a run of lines from i, each one number alone, under a
  // heading line that ends in a colon; i where there is none.
  std::size_t lone_numbers_end(std::size_t i, std::size_t last) const {
    if (i == 0 || lines_[i].number != lines_[i - 1].number + 1 || !is_mark(t_[lines_[i - 1].end - 1], ":")) return i;
    std::size_t j = i;
    while (j < last && !dropped_[j] && lines_[j].number == lines_[i].number + (j - i)) {
      const std::size_t start = words_start(t_, lines_[j]);
      if (start + 1 != lines_[j].end || !is_value(start) || t_[start].kind == TokenKind::Group) break;
      ++j;
    }
    return j;
  }

  // A line's end ends its sentence where the next line does not carry it on:
  // after a blank line, before a line that opens with a capital, a number
  // or a mark, and after a labelled line or a table.
  void end_sentence(std::size_t i) {
    if (out_.empty() || ends_clause(out_.back())) {
      labelled_ = false;
      return;
    }
    // A line that states a relation ("y <= 6") is a constraint of its own.
    const bool relation = std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(lines_[i].first),
                                      t_.begin() + static_cast<std::ptrdiff_t>(lines_[i].end), [](const Token& x) {
                                        return x.kind == TokenKind::Symbol && (x.text == "<" || x.text == ">");
                                      });
    bool ends = labelled_ || relation || i + 1 >= lines_.size();
    if (!ends) {
      const Line& next = lines_[i + 1];
      const Token& first = t_[words_start(t_, next) < next.end ? words_start(t_, next) : next.first];
      // A bullet, a number or a chat's speaker opens an item of its own.
      const bool item = words_start(t_, next) > quotes_end(t_, next);
      ends = next.number > lines_[i].number + 1 || !is_word(first) || is_uppercase(decode_first(first.text)) || item ||
             labelled_at(t_, words_start(t_, next), next.end).has_value();
      // A sentence that hangs on a formula set on a line of its own ("...
      // the level over the night as" over "h(t) = ...") goes on into it.
      const std::string& last = t_[lines_[i].end - 1].lower;
      const std::size_t f = words_start(t_, next);
      const bool formula = f + 1 < next.end && is_word(t_[f]) &&
                           ((is_mark(t_[f + 1], "(") && !t_[f + 1].spaced) || is_mark(t_[f + 1], "="));
      if (formula && (last == "as" || last == "is" || last == "by" || last == "equals" || last == "be")) ends = false;
    }
    if (ends) push(made(record_[i] ? ";" : item_[i] ? "," : ".", out_.back(), false));
    labelled_ = false;
  }

  // Lines of one shape under a heading or bullets, each opening with a
  // number ("1) 50 bunches - 20%", "• 30 bunches – 25%"): the items of one
  // list, so one sentence, as written on one line.
  void item_lines() {
    item_.assign(lines_.size(), false);
    const auto shape = [&](const Line& line) -> std::optional<std::string> {
      const std::size_t start = words_start(t_, line);
      if (start >= line.end || labelled_at(t_, start, line.end)) return std::nullopt;
      std::string out;
      std::size_t numbers = 0;
      for (std::size_t k = start; k < line.end; ++k) {
        const Token& x = t_[k];
        if (is_number(x)) {
          if (!std::isfinite(x.value)) return std::nullopt;
          ++numbers;
          out += 'N';
        } else if (is_word(x)) {
          if (has_class(x.lower, lx::Percent)) out += '%';
          else if (out.empty() || out.back() != 'w') out += 'w';
        } else if (ends_clause(x) || is_mark(x, ";") || is_mark(x, ":")) {
          return std::nullopt;
        } else {
          out += x.text;
        }
      }
      if (numbers < 2 || out.front() != 'N') return std::nullopt;
      return out;
    };
    for (std::size_t i = 0; i + 1 < lines_.size();) {
      const auto first = shape(lines_[i]);
      std::size_t j = i + 1;
      while (first && j < lines_.size() && lines_[j].number == lines_[j - 1].number + 1 && shape(lines_[j]) == first) ++j;
      const bool bullets = words_start(t_, lines_[i]) > quotes_end(t_, lines_[i]);
      const bool heading = i > 0 && lines_[i].number == lines_[i - 1].number + 1 &&
                           is_mark(t_[lines_[i - 1].end - 1], ":");
      if (j >= i + 2 && (bullets || heading))
        for (std::size_t r = i; r + 1 < j; ++r) item_[r] = true;
      i = j;
    }
  }

  // Labelled lines that each give one thing, named by a code or a noun and
  // its number or letter ("Cart 12: 3 h, weight 4", "T3: 4 kg, $9"), with
  // as many values each: the things of one list, each a record, so one
  // sentence.
  void record_lines() {
    record_.assign(lines_.size(), false);
    const auto thing = [&](std::size_t start, std::size_t end) -> std::optional<std::string> {
      if (end == start + 1 && is_code(t_[start])) return std::string();
      if (end == start + 2 && is_word(t_[start]) &&
          (is_number(t_[start + 1]) || (is_code(t_[start + 1]) && t_[start + 1].text.size() == 1)) &&
          (has_class(t_[start].lower, lx::IdNoun) || is_uppercase(decode_first(t_[start].text))))
        return t_[start].lower;
      return std::nullopt;
    };
    std::size_t run = 0, count = 0;
    bool blocked = false;
    std::optional<std::string> noun;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::size_t start = words_start(t_, lines_[i]);
      const auto l = labelled_at(t_, start, lines_[i].end);
      const auto name = l ? thing(start, l->label_end) : std::nullopt;
      // Its values say what they are by a unit or a word ("4 h, weight 2");
      // bare numbers are a row of a matrix.
      std::size_t numbers = 0;
      bool marks = false, words = false;
      if (l)
        for (std::size_t k = l->value; k < lines_[i].end; ++k) {
          numbers += is_number(t_[k]);
          marks = marks || is_mark(t_[k], ";");
          words = words || is_word(t_[k]);
        }
      // A line of as many values above the first is a row of the same
      // table, not named as a thing: none of them is a record.
      if (!name && l && run == 0 && numbers >= 2) {
        count = numbers;
        blocked = true;
        continue;
      }
      blocked = blocked && l && numbers == count && i > 0 && lines_[i].number == lines_[i - 1].number + 1;
      const bool fits = name && numbers >= 2 && words && !marks && l->mark == ":" && !blocked;
      const bool goes_on = fits && run > 0 && numbers == count && name == noun && i > 0 &&
                           lines_[i].number == lines_[i - 1].number + 1;
      if (goes_on) {
        record_[i - 1] = true;
        ++run;
        continue;
      }
      run = fits ? 1 : 0;
      count = numbers;
      noun = name;
    }
  }

  // A table: its rows of a label and a value as labelled lines; any other
  // table as written, its cells read whole by the scanner.
  void table_out(const TableRead& table, std::size_t first_line, std::size_t last_line) {
    if (edges_out(table) || activities_out(table)) return;
    const auto text_cell = [&](const TableCell& c) { return c.end > c.first && !numeric_cell(t_, c); };
    // Two columns, the first naming what the second gives: labelled lines,
    // whatever the values are ("leftovers | thrown away"); under a header
    // only where it says so ("setting | value"), not where it names a list
    // ("job | time").
    const auto generic = [&](const TableCell& c) {
      for (std::size_t k = c.first; k < c.end; ++k)
        if (has_class(t_[k].lower, lx::DataNoun) || t_[k].lower == "parameter" || t_[k].lower == "setting")
          return true;
      return false;
    };
    const bool keyed = table.header.empty() || std::any_of(table.header.begin(), table.header.end(), generic);
    // A one-row table names its values in its header; a generic noun over
    // the first column only names the row's thing ("item | avg demand | ...").
    const bool values_named = !table.header.empty() && std::none_of(table.header.begin() + 1, table.header.end(), generic);
    if ((values_named && one_row_out(table)) || units_out(table, keyed)) return;
    // First cells that name things by codes ("T1", "Bus 401", "C"), each
    // another, are the things a list's values belong to, not labels.
    const auto code = [&](const TableCell& c) {
      if (c.end == c.first + 1) return is_code(t_[c.first]);
      return c.end == c.first + 2 && is_word(t_[c.first]) && is_number(t_[c.first + 1]) &&
             has_class(t_[c.first].lower, lx::IdNoun);
    };
    std::vector<std::string> names;
    for (const auto& r : table.rows)
      if (code(r[0])) names.push_back(joined_tokens(std::span(t_).subspan(r[0].first, r[0].end - r[0].first)));
    std::sort(names.begin(), names.end());
    const bool things = table.rows.size() >= 3 && names.size() == table.rows.size() &&
                        std::adjacent_find(names.begin(), names.end()) == names.end();
    const bool pairs = keyed && !things && table.rows.front().size() == 2 &&
                       std::all_of(table.rows.begin(), table.rows.end(), [&](const auto& r) { return text_cell(r[0]); }) &&
                       std::any_of(table.rows.begin(), table.rows.end(), [&](const auto& r) { return numeric_cell(t_, r[1]); });
    if (!pairs) {
      if (!out_.empty() && !ends_clause(out_.back())) push(made(".", out_.back(), false));
      for (std::size_t i = first_line; i <= last_line; ++i)
        for (std::size_t k = words_start(t_, lines_[i]); k < lines_[i].end; ++k) push_as_written(t_[k]);
      // The table ends its sentence: the words after it are another's. The
      // mark stands on their line, no cell of the table's last row.
      if (last_line + 1 < lines_.size() && !out_.empty() && !ends_clause(out_.back()))
        push(made(".", t_[lines_[last_line + 1].first], true));
      return;
    }
    for (const auto& row : table.rows) labelled_line(row[0], row[1], nullptr, false);
  }

  // Where a rate's unit that ends a label starts ("Usage per day", "Calls /
  // hour"), or the label's end: it goes after the value, where a rate's unit
  // stands ("6 per day").
  std::size_t rate_start(std::size_t first, std::size_t end) const {
    if (end >= first + 3 && has_class(t_[end - 1].lower, lx::TimeUnit) &&
        (t_[end - 2].lower == "per" || is_mark(t_[end - 2], "/")))
      return end - 2;
    return end;
  }
  void push_rate(std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end; ++k) {
      Token t = t_[k];
      t.spaced = t.spaced || k == first;
      push(t);
    }
  }

  static bool is_per(const Token& x) { return x.lower == "per" || is_mark(x, "/"); }
  // Words of a thing, no time, in [from, to) ("call", "container").
  bool names_a_thing(std::size_t from, std::size_t to) const {
    return std::all_of(t_.begin() + static_cast<std::ptrdiff_t>(from), t_.begin() + static_cast<std::ptrdiff_t>(to),
                       [](const Token& x) { return is_word(x) && !has_class(x.lower, lx::TimeUnit | lx::TimeAbbrev); });
  }
  // Where a time per thing in the label [first, end) says "per" ("Inspection
  // time per container"): a noun of time, "per" and the thing's words.
  std::optional<std::size_t> time_per_thing(std::size_t first, std::size_t end) const {
    for (std::size_t k = first + 1; k + 1 < end; ++k)
      if (has_class(t_[k - 1].lower, lx::DurationNoun) && is_per(t_[k]) && names_a_thing(k + 1, end)) return k;
    return std::nullopt;
  }

  // A line of "label: value ." for the tokens of a label and of a value.
  // Its value as written where `whole` is false, else a number whose
  // thousands a blank sets apart read whole.
  void labelled_line(const TableCell& label, const TableCell& value, const TableCell* unit = nullptr, bool whole = true) {
    std::size_t label_end = rate_start(label.first, label.end);
    // A time per thing with its unit in brackets ("avg handling time per
    // ticket (min) | 7,5"): "avg handling time: 7,5 min per ticket".
    std::size_t thing = label_end, thing_end = label_end;
    const bool one = unit == nullptr && value.end == value.first + 1 && is_number(t_[value.first]);
    if (one && label_end == label.end && label.end >= label.first + 6 && is_mark(t_[label.end - 3], "(") &&
        has_class(t_[label.end - 2].lower, lx::TimeUnit) && is_mark(t_[label.end - 1], ")"))
      if (const auto k = time_per_thing(label.first, label.end - 3)) {
        thing = label_end = *k;
        thing_end = label.end - 3;
      }
    for (std::size_t k = label.first; k < label_end; ++k) push_label_word(t_[k]);
    push(made(":", t_[label_end - 1], false));
    for (const TableCell* c : {&value, unit}) {
      if (c == nullptr) continue;
      for (std::size_t k = c->first; k < c->end; ++k) {
        Token v = t_[k];
        if (k == c->first) v.spaced = true;
        push(whole ? whole_number(v) : v);
      }
    }
    if (thing < thing_end) {
      Token u = t_[thing_end + 1];
      u.spaced = true;
      push(u);
      push_rate(thing, thing_end);
    } else {
      push_rate(label_end, label.end);
    }
    push(made(".", whole ? out_.back() : t_[value.end - 1], false));
  }

  // A table of one row under a header: each value under the header that
  // names it ("Avg daily demand | Lead time (days)"), as labelled lines; a
  // column that names the thing by a number ("SKU") or holds words is left.
  bool one_row_out(const TableRead& table) {
    if (table.rows.size() != 1 || table.header.size() != table.rows.front().size() || table.header.size() < 3)
      return false;
    const auto& row = table.rows.front();
    // A row named by its first cell under a corner of periods ("Month | Jan
    // | Feb ...", "Demand | 60 | 100 ..."): one list of the row's name.
    const TableCell& corner = table.header.front();
    const bool periods = std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(corner.first),
                                     t_.begin() + static_cast<std::ptrdiff_t>(corner.end), [](const Token& x) {
                                       return is_word(x) && has_class(x.lower, lx::TimeUnit | lx::Period);
                                     });
    if (periods && row.front().end > row.front().first && !numeric_cell(t_, row.front()) &&
        std::all_of(row.begin() + 1, row.end(), [&](const TableCell& c) {
          return c.end == c.first + 1 && is_number(t_[c.first]);
        })) {
      // A last column its header calls the total ("Total | 570") sums the
      // periods: no period of its own.
      const TableCell& last = table.header.back();
      const std::size_t periods_end =
          last.end > last.first && last.end <= last.first + 2 && has_class(t_[last.first].lower, lx::Totals) &&
                  row.size() >= 4
              ? row.size() - 1
              : row.size();
      if (!out_.empty() && !ends_clause(out_.back())) push(made(".", out_.back(), false));
      for (std::size_t k = row.front().first; k < row.front().end; ++k) push_label_word(t_[k]);
      push(made(":", t_[row.front().end - 1], false));
      for (std::size_t c = 1; c < periods_end; ++c) {
        if (c > 1) push(made(",", t_[row[c].first], false));
        Token v = t_[row[c].first];
        v.spaced = true;
        push(v);
      }
      push(made(".", t_[row[periods_end - 1].first], false));
      return true;
    }
    std::vector<std::size_t> values;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const TableCell& h = table.header[c];
      const bool id = std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(h.first),
                                  t_.begin() + static_cast<std::ptrdiff_t>(h.end), [](const Token& x) {
                                    return has_class(x.lower, lx::IdNoun) || is_mark(x, "#") || x.lower == "id";
                                  });
      const bool words = std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(h.first),
                                     t_.begin() + static_cast<std::ptrdiff_t>(h.end), is_word);
      // A code of numbers ("77-310") is no value.
      const auto numbers = std::count_if(t_.begin() + static_cast<std::ptrdiff_t>(row[c].first),
                                         t_.begin() + static_cast<std::ptrdiff_t>(row[c].end), is_number);
      if (!id && words && numeric_cell(t_, row[c]) && numbers == 1) values.push_back(c);
    }
    if (values.empty()) return false;
    if (!out_.empty() && !ends_clause(out_.back())) push(made(".", out_.back(), false));
    for (const std::size_t c : values) labelled_line(table.header[c], row[c]);
    return true;
  }

  // A table of labels, values and their units ("param | value | unit"):
  // labelled lines with the unit after the value.
  bool units_out(const TableRead& table, bool keyed) {
    // The header may leave the labels' corner blank ("| value | unit").
    if (!keyed || table.rows.front().size() != 3 || (table.header.size() != 3 && table.header.size() != 2)) return false;
    const TableCell& h = table.header.back();
    const bool units = std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(h.first),
                                   t_.begin() + static_cast<std::ptrdiff_t>(h.end),
                                   [](const Token& x) { return x.lower == "unit" || x.lower == "units"; });
    if (!units) return false;
    for (const auto& row : table.rows)
      if (row[0].end == row[0].first || numeric_cell(t_, row[0]) || !numeric_cell(t_, row[1])) return false;
    if (!out_.empty() && !ends_clause(out_.back())) push(made(".", out_.back(), false));
    for (const auto& row : table.rows) labelled_line(row[0], row[1], &row[2]);
    return true;
  }

  // The two names of an edge a row writes: "Leeds – York" in one cell, or
  // each in a cell of its own; none for other cells.
  std::optional<std::pair<std::string, std::string>> edge_names(const std::vector<TableCell>& row) const {
    // Nodes named by numbers are not told from values in a table.
    const auto name = [&](std::size_t k) { return is_word(t_[k]); };
    const TableCell& c = row[0];
    if (row.size() == 3 && row[0].end == row[0].first + 1 && row[1].end == row[1].first + 1 && name(row[0].first) &&
        name(row[1].first))
      return std::pair{t_[row[0].first].text, t_[row[1].first].text};
    if (row.size() == 2 && c.end == c.first + 1)
      if (const auto e = edge_line(t_, c.first, c.end); e && !e->arrow) return std::pair{e->from, e->to};
    if (row.size() != 2 || c.end - c.first < 3 || !name(c.first)) return std::nullopt;
    std::size_t k = c.first + 1;
    if (is_mark(t_[k], "-") && k + 1 < c.end && is_mark(t_[k + 1], ">") && !t_[k + 1].spaced) ++k;
    const bool joins = is_mark(t_[k], "-") || is_mark(t_[k], ">") || is_mark(t_[k], "\u2192") || t_[k].lower == "to";
    if (!joins || k + 2 != c.end || !name(k + 1)) return std::nullopt;
    return std::pair{t_[c.first].text, t_[k + 1].text};
  }

  // Where a block of lines each one edge ends, from line i; i where line i
  // is none. The block's edges are all weighed or none is.
  std::size_t edge_lines_end(std::size_t i, std::size_t last) const {
    std::size_t j = i;
    std::optional<bool> weighed;
    while (j < last && !dropped_[j] && (j == i || lines_[j].number == lines_[j - 1].number + 1)) {
      const auto e = edge_line(t_, words_start(t_, lines_[j]), lines_[j].end);
      if (!e || (weighed && *weighed != e->weight.has_value())) break;
      weighed = e->weight.has_value();
      ++j;
    }
    // Weights in units of time that cannot be brought to one are no list.
    if (j > i + 1 && !weights_in_one_unit(t_, edge_run(i, j))) return i;
    return j;
  }

  std::vector<EdgeLine> edge_run(std::size_t i, std::size_t j) const {
    std::vector<EdgeLine> run;
    for (std::size_t l = i; l < j; ++l) run.push_back(*edge_line(t_, words_start(t_, lines_[l]), lines_[l].end));
    return run;
  }

  // Lines of edges [i, j) as one edge list ("A-B 7, B-C 4.").
  void edge_lines_out(std::size_t i, std::size_t j) {
    if (!out_.empty() && !ends_clause(out_.back())) push(made(".", out_.back(), false));
    const std::vector<EdgeLine> run = edge_run(i, j);
    const std::vector<std::string> weights =
        weights_in_one_unit(t_, run).value_or(std::vector<std::string>(run.size()));
    for (std::size_t l = i; l < j; ++l) {
      const EdgeLine& e = run[l - i];
      const Token& near = t_[words_start(t_, lines_[l])];
      if (e.arrow) {
        push(word_made(e.from, near));
        push(made("\u2192", near, true));
        push(word_made(e.to, near));
      } else {
        push(word_made(e.from + "-" + e.to, near));
      }
      if (e.weight) {
        Token w = t_[*e.weight];
        w.spaced = true;
        if (!weights[l - i].empty() && weights[l - i] != w.text) {
          w.text = w.lower = weights[l - i];
          std::from_chars(w.text.data(), w.text.data() + w.text.size(), w.value);
        }
        push(w);
      }
      push(made(l + 1 < j ? "," : ".", out_.back(), false));
    }
  }

  // A table of edges and their weights as an edge list ("Leeds-York 12,").
  bool edges_out(const TableRead& table) {
    const std::size_t width = table.rows.front().size();
    if (width != 2 && width != 3) return false;
    for (const auto& row : table.rows)
      if (!edge_names(row) || !numeric_cell(t_, row.back())) return false;
    if (!out_.empty() && !ends_clause(out_.back())) push(made(".", out_.back(), false));
    // The header of the weights names them ("pair | score"): a label; a
    // unit ("km") stays the weights' own.
    if (!table.header.empty()) {
      const TableCell& c = table.header.back();
      constexpr lx::Classes kNoName = lx::Stop | lx::Length | lx::TimeUnit | lx::TimeAbbrev | lx::Currency;
      bool named = false;
      for (std::size_t k = c.first; k < c.end; ++k)
        if (is_word(t_[k]) && !has_class(t_[k].lower, kNoName)) {
          push(t_[k]);
          named = true;
        }
      if (named) push(made(":", out_.back(), false));
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const auto& row = table.rows[r];
      const auto [from, to] = *edge_names(row);
      Token edge = t_[row[0].first];
      edge.text = from + "-" + to;
      edge.lower = to_lower_full(edge.text);
      edge.kind = TokenKind::Word;
      edge.spaced = true;
      push(edge);
      for (std::size_t k = row.back().first; k < row.back().end; ++k)
        if (is_number(t_[k])) {
          Token w = t_[k];
          w.spaced = true;
          push(w);
          break;
        }
      push(made(r + 1 < table.rows.size() ? "," : ".", out_.back(), false));
    }
    return true;
  }

  // An activity's letter: one capital ("A"), as the activities are named.
  bool letter_at(std::size_t k) const {
    return is_word(t_[k]) && t_[k].text.size() == 1 && t_[k].text[0] >= 'A' && t_[k].text[0] <= 'Z';
  }

  // The letters of a cell of what an activity waits for ("B, C", "B and
  // C"); none for an empty cell or a dash. Nothing where the cell holds
  // anything else.
  std::optional<std::vector<std::size_t>> letters_of(const TableCell& c) const {
    std::vector<std::size_t> out;
    const bool dash = c.end == c.first + 1 && t_[c.first].kind == TokenKind::Symbol &&
                      (is_mark(t_[c.first], "-") || is_mark(t_[c.first], "\u2013") || is_mark(t_[c.first], "\u2014"));
    // "none", "start": it waits for nothing.
    const bool nothing = c.end == c.first + 1 && (t_[c.first].lower == "none" || t_[c.first].lower == "start");
    if (c.end == c.first || dash || nothing) return out;
    for (std::size_t k = c.first; k < c.end; ++k) {
      if (letter_at(k)) {
        out.push_back(k);
        continue;
      }
      if (!(is_mark(t_[k], ",") || is_mark(t_[k], ";") || is_mark(t_[k], "&") || t_[k].lower == "and"))
        return std::nullopt;
    }
    return out;
  }

  // Where each estimate stands among a table's three time columns: the
  // optimistic, the likeliest and the pessimistic, by their header's words;
  // in the order written where the header names none of them.
  std::optional<std::array<std::size_t, 3>> estimate_order(const TableRead& table, std::size_t after) const {
    static const std::array<std::vector<std::string_view>, 3> kWords = {{
        {"optimistic", "opt", "a", "o", "best", "min", "minimum", "low", "lowest", "shortest", "earliest"},
        {"likely", "ml", "m", "usual", "normal", "typical", "mode", "expected"},
        {"pessimistic", "pess", "b", "p", "worst", "max", "maximum", "high", "highest", "longest", "latest"},
    }};
    std::array<std::size_t, 3> order = {3, 3, 3};
    std::size_t column = 0, named = 0;
    for (std::size_t c = 1; c < table.header.size(); ++c) {
      if (c == after) continue;
      const TableCell& h = table.header[c];
      const bool time = std::none_of(table.rows.begin(), table.rows.end(), [&](const auto& row) {
        return row.size() != table.header.size() || !(row[c].end == row[c].first + 1 && is_number(t_[row[c].first]));
      });
      if (!time) continue;
      if (column == 3) return std::nullopt;
      for (std::size_t slot = 0; slot < 3; ++slot)
        for (std::size_t k = h.first; k < h.end; ++k)
          if (is_word(t_[k]) && std::find(kWords[slot].begin(), kWords[slot].end(), t_[k].lower) != kWords[slot].end() &&
              order[slot] == 3) {
            order[slot] = column;
            ++named;
          }
      ++column;
    }
    if (column != 3) return std::nullopt;
    if (named == 0) return std::array<std::size_t, 3>{0, 1, 2};
    const bool distinct = order[0] != order[1] && order[1] != order[2] && order[0] != order[2];
    if (named != 3 || !distinct) return std::nullopt;
    return order;
  }

  // An activity: its letter's token, its time or three estimates, and the
  // letters it waits for.
  struct Activity {
    std::size_t name;
    std::vector<std::size_t> times, before;
  };

  // Activities as sentences of their times and what each waits for ("B
  // takes 2 after A."), set as prose on one line: no rows or gaps left for a
  // table to be found in again.
  void activities_written(const std::vector<Activity>& rows) {
    // Each activity is a sentence of its own, after a colon too.
    if (!out_.empty() && (!ends_clause(out_.back()) || is_mark(out_.back(), ":"))) push(made(".", out_.back(), false));
    const std::size_t line = t_[rows.front().name].line;
    std::size_t column = t_[rows.front().name].column;
    for (const Activity& a : rows) {
      std::vector<Token> sentence = {word_made(t_[a.name].text, t_[a.name]), word_made("takes", t_[a.name])};
      for (std::size_t i = 0; i < a.times.size(); ++i) {
        if (i > 0)
          sentence.push_back(i + 1 == a.times.size() ? word_made("and", t_[a.times[i]])
                                                     : made(",", t_[a.times[i]], false));
        Token v = t_[a.times[i]];
        v.spaced = true;
        sentence.push_back(v);
      }
      for (std::size_t i = 0; i < a.before.size(); ++i) {
        const Token& near = t_[a.before[i]];
        sentence.push_back(i == 0                     ? word_made("after", near)
                           : i + 1 == a.before.size() ? word_made("and", near)
                                                      : made(",", near, false));
        sentence.push_back(word_made(near.text, near));
      }
      sentence.push_back(made(".", sentence.back(), false));
      for (Token& t : sentence) {
        t.line = line;
        column += t.spaced ? 1 : 0;
        t.column = column;
        column += t.text.size();
        push(t);
      }
    }
  }

  // A line of one activity: its letter, words of what it is, its time
  // after a leader, a colon or a gap, and what it waits for ("B  backend
  // ...... 8   after A").
  // A word that says what an activity waits for ("after B", "pred: A").
  static bool waits_for_word(const std::string& w) {
    return w == "after" || w.starts_with("pred") || w == "needs" || w == "following";
  }

  std::optional<Activity> activity_line(std::size_t l, bool bare = false) const {
    std::size_t start = words_start(t_, lines_[l]);
    const std::size_t end = lines_[l].end;
    // "A. Demolition - 3": the letter is the activity's, no bullet.
    const bool bullet = start >= lines_[l].first + 2 && !t_[start - 1].spaced &&
                        (is_mark(t_[start - 1], ".") || is_mark(t_[start - 1], ")")) && letter_at(start - 2);
    if (bullet) start -= 2;
    if (start + 2 >= end || !letter_at(start)) return std::nullopt;
    // "A - strip out: 2": a mark sets the letter apart from what the
    // activity is.
    const bool apart = bullet || is_mark(t_[start + 1], "-") || is_mark(t_[start + 1], "\u2013") ||
                       is_mark(t_[start + 1], "\u2014");
    auto label = labelled_at(t_, apart ? start + 2 : start, end);
    // ... or its time after a few words with no mark, as a unit of time
    // follows it ("B paving 4 days, after A").
    if (!label && !apart)
      for (std::size_t k = start + 1; k + 1 < end && k <= start + 5; ++k) {
        if (is_number(t_[k])) {
          if (k > start + 1 && is_word(t_[k + 1]) && has_class(t_[k + 1].lower, lx::TimeUnit))
            label = Labelled{k, k, ""};
          break;
        }
        if (!is_word(t_[k])) break;
      }
    if (!label || std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(start),
                              t_.begin() + static_cast<std::ptrdiff_t>(label->label_end), is_number))
      return std::nullopt;
    std::size_t k = label->value;
    if (!is_number(t_[k]) || !is_value(k)) return std::nullopt;
    Activity a{start, {k}, {}};
    // What it waits for may stand in the label, in brackets ("B Weld frame
    // (after A): 3 / 5 / 13"); an order word there read otherwise is no
    // activity line this reader reads.
    for (std::size_t j = start + 1; j < label->label_end; ++j) {
      const std::string& w = t_[j].lower;
      if (!(waits_for_word(w) || w == "before" || has_class(w, lx::Precedes | lx::Follows)))
        continue;
      std::size_t close = j + 1;
      while (close < label->label_end && !is_mark(t_[close], ")")) ++close;
      const bool bracketed = j > start + 1 && is_mark(t_[j - 1], "(") && close < label->label_end &&
                             waits_for_word(w);
      const auto letters = bracketed ? letters_of({j + 1 + (is_mark(t_[j + 1], ":") ? 1 : 0), close})
                                     : std::optional<std::vector<std::size_t>>{};
      if (!letters || letters->empty() || !a.before.empty()) return std::nullopt;
      a.before = *letters;
      j = close;
    }
    // Three estimates set apart by slashes or commas ("2 / 3 / 6").
    if (k + 4 < end && (is_mark(t_[k + 1], "/") || is_mark(t_[k + 1], ",")) && is_value(k + 2) &&
        is_mark(t_[k + 3], t_[k + 1].text) && is_value(k + 4)) {
      a.times = {k, k + 2, k + 4};
      k += 4;
    }
    if (++k < end && is_word(t_[k]) && has_class(t_[k].lower, lx::TimeUnit | lx::TimeAbbrev)) ++k;
    // What it waits for, maybe in brackets ("(after B and C)").
    std::size_t stop = end;
    if (k < end && is_mark(t_[k], "(") && is_mark(t_[end - 1], ")")) {
      ++k;
      stop = end - 1;
    }
    if (k == stop) return stop == end ? std::optional(a) : std::nullopt;
    if (k + 1 == stop && (t_[k].lower == "start" || t_[k].lower == "none")) return a;
    // ", start after A": a comma, and a verb of starting before the order.
    if (k + 2 < stop && is_mark(t_[k], ",")) ++k;
    if (k + 2 < stop && (t_[k].lower == "start" || t_[k].lower == "starts") && waits_for_word(t_[k + 1].lower)) ++k;
    if (!a.before.empty()) return std::nullopt;  // told twice
    const std::string& w = t_[k].lower;
    const bool said = waits_for_word(w);
    // Under a line that names the column ("id, task, days, after"), the
    // letters stand alone, a dash for none.
    if (!said && !bare) return std::nullopt;
    if (said && ++k < stop && (is_mark(t_[k], ":") || t_[k].lower == "on")) ++k;
    const auto letters = letters_of({k, stop});
    if (!letters || (said && letters->empty())) return std::nullopt;
    a.before = *letters;
    return a;
  }

  // Where a run of activities may start: at a letter not joined to an
  // order or a list before it ("after A", "B and A").
  bool run_start(std::size_t k, std::size_t start) const {
    if (!letter_at(k) || k == start) return letter_at(k);
    const std::string& w = t_[k - 1].lower;
    return !(is_word(t_[k - 1]) && (has_class(w, lx::Precedes | lx::Follows | lx::And) || w == "or" || w == "than"));
  }

  // Activities written one after another in a sentence, each its letter
  // (A, B, C, ... in turn), words of what it is, its time or three
  // estimates ("2, 3, 6", "2-3-6"), a unit and what it waits for, set apart
  // by semicolons or commas ("A pack 2, B book van 1 after A, ..."):
  // where such a run from k ends, none where fewer than three are written.
  std::size_t activity_run_end(std::size_t k, std::size_t end, std::vector<Activity>& rows) const {
    rows.clear();
    std::size_t p = k;
    // "task C pour slab 2 day": the thing's noun may stand before its
    // letter.
    const auto named_by_noun = [&](std::size_t at) {
      return at + 1 < end && is_word(t_[at]) && has_class(t_[at].lower, lx::IdNoun) && letter_at(at + 1);
    };
    while (p < end && letter_at(p) && t_[p].text[0] == static_cast<char>('A' + rows.size())) {
      Activity a{p, {}, {}};
      // Words of what it is, up to its time or what it waits for.
      const auto words_to = [&](std::size_t from, std::size_t most) {
        std::size_t x = from;
        while (x < end && x < from + most && (is_word(t_[x]) || is_mark(t_[x], "&")) && t_[x].lower != "after" &&
               !letter_at(x))
          ++x;
        return x;
      };
      // "A (mark out) 1, 2, 3": what it is may stand in brackets before
      // its times.
      std::size_t from = p + 1;
      if (from < end && is_mark(t_[from], "(")) {
        const std::size_t close = words_to(from + 1, 6);
        if (close > from + 1 && close + 1 < end && is_mark(t_[close], ")") && is_number(t_[close + 1])) from = close + 1;
      }
      std::size_t q = words_to(from, 6);
      // "E after C need 1, 3, 4 hour", "F after D and E: 2, 2, 5 hour":
      // what it waits for, before its time.
      if (q < end && t_[q].lower == "after") {
        std::size_t stop = q + 1;
        while (stop < end && (letter_at(stop) || t_[stop].lower == "and" || is_mark(t_[stop], ","))) ++stop;
        while (stop > q + 1 && !letter_at(stop - 1)) --stop;
        const auto letters = letters_of({q + 1, stop});
        if (letters && !letters->empty() && stop < end && (is_word(t_[stop]) || is_mark(t_[stop], ":"))) {
          a.before = *letters;
          q = is_mark(t_[stop], ":") ? stop + 1 : words_to(stop, 2);
        }
      }
      // "A dig, 6 day", "A: 2, 3, 10 week": a comma or a colon may set its
      // time apart.
      if (q + 1 < end && ((q > p + 1 && is_mark(t_[q], ",")) || is_mark(t_[q], ":")) && is_number(t_[q + 1])) ++q;
      if (q >= end || !is_number(t_[q]) || !is_value(q) || t_[q].value < 0) return k;
      a.times.push_back(q);
      const auto estimate = [&](std::size_t at, const char* mark) {
        return at + 1 < end && is_mark(t_[at], mark) && is_number(t_[at + 1]) && is_value(at + 1) && t_[at + 1].value >= 0;
      };
      for (const char* mark : {",", "-", "/"})
        if (estimate(q + 1, mark) && estimate(q + 3, mark) && (mark[0] == ',' || (!t_[q + 1].spaced && !t_[q + 2].spaced))) {
          a.times = {q, q + 2, q + 4};
          q += 4;
          break;
        }
      ++q;
      if (q < end && is_word(t_[q]) && has_class(t_[q].lower, lx::TimeUnit | lx::TimeAbbrev)) ++q;
      // In brackets after its times, what it waits for ("(after B and C)"),
      // or the names of its estimates ("(optimistic, most likely,
      // pessimistic)": estimates out of order are held after); nothing else.
      if (q < end && is_mark(t_[q], "(")) {
        std::size_t close = q + 1;
        while (close < end && (is_word(t_[close]) || is_mark(t_[close], ","))) ++close;
        if (close >= end || !is_mark(t_[close], ")")) return k;
        if (t_[q + 1].lower == "after") {
          const auto letters = letters_of({q + 2, close});
          if (!letters || letters->empty() || !a.before.empty()) return k;
          a.before = *letters;
        } else {
          static constexpr std::string_view kEstimates[] = {"optimistic", "most",    "likely", "pessimistic", "best",
                                                            "worst",      "case",    "usual",  "normal",      "typical",
                                                            "minimum",    "maximum", "min",    "max",         "mode"};
          for (std::size_t x = q + 1; x < close; ++x)
            if (is_word(t_[x]) &&
                std::find(std::begin(kEstimates), std::end(kEstimates), t_[x].lower) == std::end(kEstimates))
              return k;
        }
        q = close + 1;
      }
      // What it waits for: "after A", ", after B and C".
      std::size_t w = q < end && is_mark(t_[q], ",") ? q + 1 : q;
      if (w < end && t_[w].lower == "after" && !a.before.empty()) return k;  // told twice
      if (w < end && t_[w].lower == "after") {
        std::size_t stop = w + 1;
        while (stop < end && (letter_at(stop) || t_[stop].lower == "and" || is_mark(t_[stop], ",")) &&
               !(is_mark(t_[stop], ",") && stop + 1 < end && letter_at(stop + 1) &&
                 t_[stop + 1].text[0] == static_cast<char>('A' + rows.size() + 1)))
          ++stop;
        while (stop > w + 1 && !letter_at(stop - 1)) --stop;
        const auto letters = letters_of({w + 1, stop});
        if (!letters || letters->empty()) return k;
        a.before = *letters;
        q = stop;
      } else if (w + 1 < end && t_[w].lower == "no" && t_[w + 1].lower.starts_with("predecessor")) {
        q = w + 2;  // ", no predecessor": it waits for none
      } else if (w > q) {
        // ", may begin at once", ", starts immediately": it waits for none.
        std::size_t stop = w;
        bool starts = false;
        while (stop < end && is_word(t_[stop]) && !letter_at(stop) && stop < w + 5) {
          const std::string& x = t_[stop].lower;
          starts = starts || x == "start" || x == "starts" || x == "begin" || x == "begins" || x == "immediately";
          ++stop;
        }
        if (starts && stop > w && (stop == end || is_mark(t_[stop], "."))) q = stop;
      }
      rows.push_back(std::move(a));
      // The next one, maybe named by its noun ("task C"), after a comma, a
      // semicolon or a full stop.
      const auto next_at = [&](std::size_t at) -> std::optional<std::size_t> {
        if (at < end && named_by_noun(at)) ++at;
        if (at < end && letter_at(at) && t_[at].text[0] == static_cast<char>('A' + rows.size())) return at;
        return std::nullopt;
      };
      if (q < end && is_mark(t_[q], ".")) {
        if (const auto next = next_at(q + 1)) {
          p = *next;
          continue;
        }
      }
      if (q >= end || is_mark(t_[q], ".")) {
        p = q;
        break;
      }
      // "..., C 3 and D 1": "and" before the last in turn goes on with it.
      const bool and_next = t_[q].lower == "and" ||
                            ((is_mark(t_[q], ",") || is_mark(t_[q], ";")) && q + 1 < end && t_[q + 1].lower == "and");
      if (and_next) {
        const std::size_t at = t_[q].lower == "and" ? q + 1 : q + 2;
        if (const auto next = next_at(at)) {
          p = *next;
          continue;
        }
      }
      if (!(is_mark(t_[q], ";") || is_mark(t_[q], ","))) {
        // The run ends with the last one whole ("..., E paint 3 and ...").
        p = q;
        break;
      }
      p = next_at(q + 1).value_or(q + 1);
    }
    if (rows.size() < 3) return k;
    for (const Activity& a : rows) {
      if (a.times.size() != rows.front().times.size()) return k;
      for (const std::size_t b : a.before)
        if (t_[b].text[0] >= t_[a.name].text[0] || t_[b].text[0] - 'A' >= static_cast<int>(rows.size())) return k;
    }
    // The run ended inside one more of its kind that did not read whole.
    if (p < end && letter_at(p) && t_[p].text[0] == static_cast<char>('A' + rows.size())) return k;
    return p;
  }

  // Where lines of activities from line i end: three or more in a row, each
  // a letter of its own, waiting only for letters among them.
  std::size_t activity_lines_end(std::size_t i, std::size_t last, std::vector<Activity>& rows) const {
    rows.clear();
    bool bare = false;
    if (i > 0)
      for (std::size_t k = lines_[i - 1].first; k < lines_[i - 1].end; ++k)
        bare = bare || t_[k].lower == "after" || t_[k].lower.starts_with("pred") || t_[k].lower == "depends";
    std::size_t j = i;
    while (j < last && !dropped_[j] && (j == i || lines_[j].number == lines_[j - 1].number + 1)) {
      auto a = activity_line(j, bare);
      if (!a || std::any_of(rows.begin(), rows.end(),
                            [&](const Activity& r) { return t_[r.name].text == t_[a->name].text; }))
        break;
      rows.push_back(std::move(*a));
      ++j;
    }
    const auto named = [&](std::size_t letter) {
      return std::any_of(rows.begin(), rows.end(), [&](const Activity& r) { return t_[r.name].text == t_[letter].text; });
    };
    for (const Activity& a : rows)
      if (!std::all_of(a.before.begin(), a.before.end(), named) || a.times.size() != rows.front().times.size()) return i;
    return rows.size() >= 3 ? j : i;
  }

  // A table of activities under a header that names what each waits for
  // ("task | days | after", "activity | a | m | b | predecessors"): each row
  // as the sentence the activities reader takes ("D takes 5 after B and C.").
  // A time or three estimates a row, each one number.
  bool activities_out(const TableRead& table) {
    std::optional<std::size_t> after;
    for (std::size_t c = 0; c < table.header.size(); ++c)
      for (std::size_t k = table.header[c].first; k < table.header[c].end; ++k) {
        const std::string& w = t_[k].lower;
        if (w == "after" || w.starts_with("pred") || w.starts_with("prerequisite") || w == "depends" ||
            w == "preceded")
          after = c;
      }
    if (!after || *after == 0) return false;
    std::vector<Activity> rows;
    for (const auto& row : table.rows) {
      // Its letter, maybe with what it is ("A Survey").
      if (row.size() != table.header.size() || !letter_at(row[0].first) ||
          !std::all_of(t_.begin() + static_cast<std::ptrdiff_t>(row[0].first) + 1,
                       t_.begin() + static_cast<std::ptrdiff_t>(row[0].end), [](const Token& x) { return is_word(x) || is_mark(x, "&"); }))
        return false;
      Activity a{row[0].first, {}, {}};
      for (std::size_t c = 1; c < row.size(); ++c) {
        if (c == *after) {
          const auto letters = letters_of(row[c]);
          if (!letters) return false;
          a.before = *letters;
        } else if (row[c].end == row[c].first + 1 && is_number(t_[row[c].first])) {
          a.times.push_back(row[c].first);
        } else if (std::none_of(t_.begin() + static_cast<std::ptrdiff_t>(row[c].first),
                                t_.begin() + static_cast<std::ptrdiff_t>(row[c].end), is_number)) {
          continue;  // what the activity is ("Site survey")
        } else {
          return false;
        }
      }
      if (a.times.size() != 1 && a.times.size() != 3) return false;
      rows.push_back(std::move(a));
    }
    // Three estimates in the order their header names them ("pessimistic |
    // likely | optimistic"), written as the least, the likeliest and the
    // most; a header that names some of them only is no such table.
    if (rows.front().times.size() == 3) {
      const auto order = estimate_order(table, *after);
      if (!order) return false;
      for (Activity& a : rows) a.times = {a.times[(*order)[0]], a.times[(*order)[1]], a.times[(*order)[2]]};
    }
    activities_written(rows);
    return true;
  }

  std::vector<Token> t_;
  std::vector<Line> lines_;
  std::vector<Token> out_;
  std::vector<bool> dropped_;  // lines a correction settled
  std::vector<bool> record_;   // lines of one thing each whose next line is another such
  std::vector<bool> item_;     // lines of a list whose next line is its next item
  std::optional<std::uint32_t> item_line_;  // the line a list's items are set on
  bool body_ = false;          // a line of the message's own words is written
  bool labelled_ = false;
};

// Items numbered "#1 14, #2 9, #3 22": a number glued after "#", counting
// up from 1, names its item; the value after it is the item's. Three items
// at least, or nothing is left out.
void drop_item_numbers(std::vector<Token>& t) {
  std::vector<bool> drop(t.size(), false);
  for (std::size_t k = 0; k + 2 < t.size(); ++k) {
    std::vector<std::size_t> marks;
    std::size_t p = k;
    while (p + 2 < t.size() && is_mark(t[p], "#") && is_number(t[p + 1]) && !t[p + 1].spaced &&
           t[p + 1].value == static_cast<double>(marks.size() + 1) && is_number(t[p + 2]) && t[p + 2].spaced) {
      marks.push_back(p);
      p += 3;
      if (p < t.size() && (is_mark(t[p], ",") || is_mark(t[p], ";"))) ++p;
    }
    if (marks.size() < 3) continue;
    for (const std::size_t m : marks) drop[m] = drop[m + 1] = true;
    k = p;
  }
  if (std::find(drop.begin(), drop.end(), true) == drop.end()) return;
  std::size_t out = 0;
  for (std::size_t k = 0; k < t.size(); ++k)
    if (!drop[k]) {
      if (out != k) t[out] = std::move(t[k]);
      ++out;
    }
  t.resize(out);
}

// Outcomes each told with its chance ("40 with probability 0.3, 50 with
// probability 0.5 and 60 with probability 0.2", "40 (prob 0.3), 50 (prob
// 0.5)"): written as the outcomes, then their probabilities, in order
// ("40, 50 and 60 with probabilities 0.3, 0.5 and 0.2"), as a list of
// each is read.
void outcomes_with_chances(std::vector<Token>& t) {
  const auto word = [&](std::size_t k, std::string_view w) { return k < t.size() && t[k].lower == w; };
  const auto chance_word = [&](std::size_t k) {
    return word(k, "probability") || word(k, "prob") || word(k, "chance") || word(k, "likelihood");
  };
  struct Item {
    std::size_t value = 0, unit_end = 0;  // the outcome, its unit's end
    Token chance;                         // its chance, as a share
  };
  // One outcome from k: the number, a word of what it counts, then its
  // chance; where it ends, or nothing.
  // After the first, an outcome may leave its chance's word unsaid ("150
  // with 0,5").
  const auto item_at = [&](std::size_t k, Item& out, bool later) -> std::optional<std::size_t> {
    if (k >= t.size() || !is_number(t[k]) || !std::isfinite(t[k].value)) return std::nullopt;
    std::size_t j = k + 1;
    if (j < t.size() && is_word(t[j]) && !word(j, "with") && !has_class(t[j].lower, lx::Stop)) ++j;
    const std::size_t unit_end = j;
    bool bracket = false;
    // "40 crates on 15 % of days": a share of the days, as a chance.
    if (word(j, "on") && j + 4 < t.size() && is_number(t[j + 1]) && is_mark(t[j + 2], "%") && word(j + 3, "of") &&
        (has_class(t[j + 4].lower, lx::TimeUnit | lx::Period) ||
         (word(j + 4, "the") && j + 5 < t.size() && has_class(t[j + 5].lower, lx::TimeUnit | lx::Period)))) {
      const double share = t[j + 1].value / 100.0;
      const auto text = std::isfinite(share) && share >= 0 && share <= 1 ? decimal_text(mpq_class(t[j + 1].value) / 100)
                                                                          : std::nullopt;
      if (!text) return std::nullopt;
      Token chance = made(*text, t[j + 1], true);
      chance.kind = TokenKind::Number;
      chance.value = share;
      out = {k, unit_end, chance};
      return j + (word(j + 4, "the") ? 6 : 5);
    }
    if (word(j, "with")) {
      ++j;
      if (word(j, "a")) ++j;
      if (chance_word(j)) {
        ++j;
        if (word(j, "of")) ++j;
      } else if (!later || !is_number(t[j])) {
        return std::nullopt;
      }
    } else if (j < t.size() && is_mark(t[j], "(")) {
      bracket = true;
      ++j;
      if (!(chance_word(j) || word(j, "p"))) return std::nullopt;
      ++j;
      if (j < t.size() && (is_mark(t[j], "=") || is_mark(t[j], ":"))) ++j;
    } else {
      return std::nullopt;
    }
    if (j >= t.size() || !is_number(t[j]) || !std::isfinite(t[j].value) || t[j].value < 0 || t[j].value > 1)
      return std::nullopt;
    out = {k, unit_end, t[j]};
    ++j;
    if (bracket) {
      if (j >= t.size() || !is_mark(t[j], ")")) return std::nullopt;
      ++j;
    }
    return j;
  };
  // A list's number opening a line ("1. ", "2) ") before an outcome.
  const auto bullet_at = [&](std::size_t j) {
    return j + 2 < t.size() && (j == 0 || t[j].line != t[j - 1].line) && is_number(t[j]) &&
           (is_mark(t[j + 1], ".") || is_mark(t[j + 1], ")")) && !t[j + 1].spaced && is_number(t[j + 2]);
  };
  for (std::size_t k = 0; k < t.size(); ++k) {
    std::vector<Item> items;
    Item item{};
    auto end = item_at(k, item, false);
    if (!end) continue;
    items.push_back(item);
    std::size_t last_end = *end;
    while (true) {
      std::size_t j = last_end;
      if (j < t.size() && (is_mark(t[j], ",") || is_mark(t[j], ";") || is_mark(t[j], "."))) ++j;
      if (word(j, "and") || word(j, "or")) ++j;
      // ... or one a line, as a list of them, maybe numbered ("2. 50 crates ...").
      if (j == last_end && !(j < t.size() && last_end > 0 && t[j].line != t[last_end - 1].line)) break;
      if (j == last_end && bullet_at(j)) j += 2;
      const auto next = item_at(j, item, true);
      if (!next) break;
      items.push_back(item);
      last_end = *next;
    }
    if (items.size() < 2) continue;
    std::vector<Token> written;
    // The outcomes as one list, the word of what they count said once
    // after it ("200, 250 and 300 copies").
    std::vector<std::vector<Token>> outcomes, chances;
    for (const Item& i : items) {
      outcomes.push_back({t[i.value]});
      chances.push_back({i.chance});
    }
    list_written(written, outcomes);
    for (const Item& i : items)
      if (i.unit_end > i.value + 1) {
        written.push_back(t[i.value + 1]);
        written.back().spaced = true;
        break;
      }
    for (const char* w : {"with", "probabilities"}) written.push_back(word_made(w, items.back().chance));
    list_written(written, chances);
    // Outcomes a line each are written on the first one's line, its list
    // number dropped with the others'.
    for (Token& w : written) w.line = t[k].line;
    if (k >= 2 && bullet_at(k - 2)) k -= 2;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(k), t.begin() + static_cast<std::ptrdiff_t>(last_end));
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(k), written.begin(), written.end());
    k += written.size() - 1;
  }
}

// A matrix of pairwise comparisons written as one triangle, its other
// cells left blank under names that head its columns and open its rows
// ("Range      1    3   1/2" under "Cost  Range  Comfort"): its diagonal
// of 1s says each blank is the reciprocal of its mirror, written in.
void complete_reciprocal_triangles(std::vector<Token>& t) {
  const std::vector<Line> lines = lines_of(t);
  // The cells after a row's name: a number, or a fraction glued ("1/2").
  struct Cell {
    std::size_t first, end;
  };
  const auto cells_of_row = [&](const Line& line) -> std::optional<std::vector<Cell>> {
    std::vector<Cell> out;
    for (std::size_t k = line.first + 1; k < line.end;) {
      if (!is_number(t[k]) || !std::isfinite(t[k].value)) return std::nullopt;
      std::size_t e = k + 1;
      if (e + 1 < line.end && is_mark(t[e], "/") && !t[e].spaced && is_number(t[e + 1]) && !t[e + 1].spaced) e += 2;
      out.push_back({k, e});
      k = e;
    }
    return out;
  };
  const auto is_one = [&](const Cell& c) { return c.end == c.first + 1 && t[c.first].value == 1.0; };
  const auto number_token = [&](const Token& like, const std::string& text, double value, bool spaced) {
    Token x = like;
    x.text = x.lower = text;
    x.value = value;
    x.kind = TokenKind::Number;
    x.spaced = spaced;
    x.tab = false;
    return x;
  };
  // "p / q" glued, as a fraction is written.
  const auto fraction = [&](const Token& like, const Token& p, const Token& q) {
    Token mark = like;
    mark.text = mark.lower = "/";
    mark.kind = TokenKind::Symbol;
    mark.value = std::nan("");
    mark.spaced = mark.tab = false;
    mark.gap = 0;
    Token below = number_token(like, q.text, q.value, false);
    below.gap = 0;
    return std::vector<Token>{number_token(like, p.text, p.value, true), mark, below};
  };
  // The reciprocal of a cell, written as the question writes fractions.
  const auto reciprocal = [&](const Cell& c, const Token& like) -> std::optional<std::vector<Token>> {
    if (c.end == c.first + 3) {
      const Token &num = t[c.first], &den = t[c.first + 2];
      if (num.value == 0.0) return std::nullopt;
      if (num.value == 1.0) return std::vector<Token>{number_token(like, den.text, den.value, true)};
      return fraction(like, den, num);
    }
    const Token& v = t[c.first];
    if (v.value == 0.0) return std::nullopt;
    if (v.value == 1.0) return std::vector<Token>{number_token(like, "1", 1.0, true)};
    // "0.25" mirrors as 4, written whole.
    if (const double whole = std::round(1.0 / v.value); whole >= 2 && whole < 1e6 &&
                                                          std::abs(whole * v.value - 1.0) < 1e-12)
      return std::vector<Token>{number_token(like, std::to_string(static_cast<long long>(whole)), whole, true)};
    return fraction(like, number_token(like, "1", 1.0, true), v);
  };
  std::vector<std::pair<std::size_t, std::vector<Token>>> inserts;  // before token, the tokens
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& head = lines[i];
    const std::size_t n = head.end - head.first;
    if (n < 3 || i + n >= lines.size()) continue;
    if (!std::all_of(t.begin() + static_cast<std::ptrdiff_t>(head.first), t.begin() + static_cast<std::ptrdiff_t>(head.end),
                     is_word))
      continue;
    std::vector<std::vector<Cell>> rows;
    bool upper = true, lower = true;
    for (std::size_t r = 0; r < n; ++r) {
      const Line& line = lines[i + 1 + r];
      if (line.number != head.number + 1 + r || t[line.first].lower != t[head.first + r].lower) break;
      auto cells = cells_of_row(line);
      if (!cells || cells->empty()) break;
      // Set apart by blanks, the diagonal stands under its name; tabs say
      // nothing of where.
      const Token& diagonal = t[cells->front().first];
      upper = upper && cells->size() == n - r && is_one(cells->front()) &&
              (diagonal.tab || diagonal.column + 2 >= t[head.first + r].column);
      lower = lower && cells->size() == r + 1 && is_one(cells->back());
      rows.push_back(std::move(*cells));
    }
    if (rows.size() != n || upper == lower) continue;
    std::vector<std::pair<std::size_t, std::vector<Token>>> table;
    bool zero = false;
    for (std::size_t r = 0; r < n && !zero; ++r) {
      const Line& line = lines[i + 1 + r];
      std::vector<Token> written;
      // A row set apart by tabs sets the new cells apart so too.
      const bool tabs = std::any_of(rows[r].begin(), rows[r].end(), [&](const Cell& x) { return t[x.first].tab; });
      // The blank cells of row r: before its diagonal (upper) or after it.
      const std::size_t from = upper ? 0 : r + 1, to = upper ? r : n;
      for (std::size_t c = from; c < to; ++c) {
        const Cell& mirror = upper ? rows[c][r - c] : rows[c][r];
        Token like = t[line.first];
        like.column = t[head.first + c].column;
        like.gap = 2;
        auto cell = reciprocal(mirror, like);
        zero = zero || !cell;  // a 0 compares nothing: the table is left as written
        if (zero) break;
        cell->front().tab = tabs;
        for (Token& x : *cell) written.push_back(std::move(x));
      }
      const std::size_t at = upper ? rows[r].front().first : line.end;
      if (!written.empty()) table.emplace_back(at, std::move(written));
    }
    if (!zero) std::move(table.begin(), table.end(), std::back_inserter(inserts));
    i += n;
  }
  for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(it->first), it->second.begin(), it->second.end());
}

// A price list of one tier a line, its sizes before its price ("0 - 199 m
// ..... 1,40 EUR/m", "up to 99 sacks: $4.50 each", "600 m and more . 1,10
// EUR"): each line written price first ("1,40 EUR/m for 0 - 199 m"), as a
// tier told in words is read. Two such lines at least, one under the
// other; a line with anything else on it, or a table's, is left as
// written.
void price_tier_lines(std::vector<Token>& t) {
  struct TierLine {
    std::size_t start, sizes_end, unit_end, price, end;
  };
  const auto currency = [&](std::size_t k, std::size_t end) {
    return k < end && (token_classes(t[k]) & lx::Currency) != 0;
  };
  const auto number = [&](std::size_t k, std::size_t end) {
    return k < end && is_number(t[k]) && std::isfinite(t[k].value);
  };
  const auto tier_line = [&](const Line& line) -> std::optional<TierLine> {
    std::size_t end = line.end;
    TierLine out{words_start(t, line), 0, 0, 0, end};
    // A row of a table drawn with pipes: its outer pipes are no part of it.
    if (out.start < end && is_mark(t[out.start], "|")) ++out.start;
    if (end > out.start && is_mark(t[end - 1], "|")) out.end = --end;
    std::size_t k = out.start;
    if (const std::size_t n = entry_at(t, k, end, lx::UpTo | lx::FromOn); n > 0) {
      if (!number(k + n, end)) return std::nullopt;
      k += n + 1;
    } else {
      if (!number(k, end)) return std::nullopt;
      ++k;
      if (k < end && is_mark(t[k], "+") && !t[k].spaced) {
        ++k;
      } else {
        const std::size_t words = k;
        while (k < end && k < words + 2 && is_word(t[k]) && t[k].lower != "to" && entry_at(t, k, end, lx::OnUp) == 0) ++k;
        if (const std::size_t n = entry_at(t, k, end, lx::OnUp); n > 0) {
          k += n;
        } else if (k > words && k < end && is_mark(t[k], "+")) {
          ++k;  // "600 m +": that size and up
        } else if (k < end && (t[k].lower == "to" || is_mark(t[k], "-")) && number(k + 1, end)) {
          k += 2;
        } else {
          return std::nullopt;
        }
      }
    }
    out.sizes_end = k;
    while (k < end && k < out.sizes_end + 3 && is_word(t[k]) && !currency(k, end) && t[k].lower != "at") ++k;
    out.unit_end = k;
    while (k < end && ((t[k].kind == TokenKind::Symbol && !currency(k, end) && !is_mark(t[k], "(")) || t[k].lower == "at"))
      ++k;
    out.price = k;
    if (currency(k, end) && number(k + 1, end)) {
      k += 2;
    } else if (number(k, end) && currency(k + 1, end)) {
      k += 2;
    } else {
      return std::nullopt;
    }
    // What the price is counted by ("/kg", "per bag", "each"), and nothing else.
    for (const std::size_t tail = k; k < end; ++k)
      if (k >= tail + 3 || !(is_mark(t[k], "/") || (is_word(t[k]) && !currency(k, end)))) return std::nullopt;
    return out;
  };
  const std::vector<Line> lines = lines_of(t);
  std::vector<std::optional<TierLine>> tiers;
  for (const Line& line : lines) tiers.push_back(tier_line(line));
  if (std::none_of(tiers.begin(), tiers.end(), [](const auto& x) { return x.has_value(); })) return;
  // A table's columns are read by its head, unless each of its rows is a
  // tier ("under 500 | $8.00" under "Quantity | Unit price").
  // Such a table's head and rules name what its rows say, and go.
  const std::vector<TableRead> tables = find_tables(t);
  std::vector<bool> heading(lines.size(), false);
  for (const TableRead& table : tables) {
    const auto in_table = [&](std::size_t i) { return table.first <= lines[i].first && lines[i].first < table.end; };
    const auto above_rows = [&](std::size_t i) { return lines[i].end <= table.rows.front().front().first; };
    bool all_tiers = !table.rows.empty();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (in_table(i) && !above_rows(i)) all_tiers = all_tiers && tiers[i].has_value();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!in_table(i)) continue;
      if (!all_tiers) tiers[i].reset();
      else if (above_rows(i)) heading[i] = true;
    }
  }
  std::vector<Token> out;
  out.reserve(t.size() + lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool run = tiers[i] && ((i > 0 && tiers[i - 1] && lines[i - 1].number + 1 == lines[i].number) ||
                                  (i + 1 < lines.size() && tiers[i + 1] && lines[i].number + 1 == lines[i + 1].number));
    const Line& line = lines[i];
    if (heading[i]) continue;
    if (!run) {
      out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(line.first), t.begin() + static_cast<std::ptrdiff_t>(line.end));
      continue;
    }
    const TierLine& tier = *tiers[i];
    const auto copy = [&](std::size_t from, std::size_t to) {
      out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(from), t.begin() + static_cast<std::ptrdiff_t>(to));
    };
    copy(line.first, tier.start);
    const std::size_t price_at = out.size();
    copy(tier.price, tier.end);
    out[price_at].spaced = true;
    out.push_back(word_made("for", t[tier.start]));
    const std::size_t sizes_at = out.size();
    copy(tier.start, tier.unit_end);
    out[sizes_at].spaced = true;
    // "2 000+", "600 m +" is the tier from that size on.
    for (std::size_t k = sizes_at; k < out.size(); ++k)
      if (is_mark(out[k], "+")) {
        const Token more = word_made("more", out[k]);
        out[k] = word_made("or", out[k]);
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(k) + 1, more);
        break;
      }
    // Set as a sentence is: one space between words, no columns.
    std::uint32_t column = t[tier.start].column;
    for (std::size_t k = price_at; k < out.size(); ++k) {
      out[k].gap = k == price_at ? t[tier.start].gap : out[k].spaced ? 1 : 0;
      out[k].tab = k == price_at && t[tier.start].tab;
      if (k > price_at) column += out[k].gap;
      out[k].column = column;
      column += static_cast<std::uint32_t>(out[k].text.size());
    }
  }
  t = std::move(out);
}

// Lines that each give a name and the names it goes with ("Ola: Van1,
// Van3", "- Piet: Van2"), three lines or more one under the other: each
// line's pairs, written as an arrow from its name ("Ola -> Van1, Van3").
// A line with anything but names on it ends the block.
void pairs_by_lines(std::vector<Token>& t) {
  const auto name = [&](std::size_t k) { return capitalised_word(t[k]) || is_code(t[k]); };
  const std::vector<Line> lines = lines_of(t);
  // The colon of a line of pairs, and how many names follow it; none where
  // the line is no such line.
  const auto colon_of = [&](const Line& line) -> std::optional<std::pair<std::size_t, std::size_t>> {
    const std::size_t k = words_start(t, line);
    if (k + 2 >= line.end || !name(k) || !is_mark(t[k + 1], ":")) return std::nullopt;
    std::size_t names = 0;
    for (std::size_t j = k + 2; j < line.end; ++j) {
      if (!name(j)) return std::nullopt;
      ++names;
      if (j + 1 == line.end) break;
      ++j;
      if (!(is_mark(t[j], ",") || t[j].lower == "and" || t[j].lower == "or") || j + 1 == line.end) return std::nullopt;
    }
    return std::pair{k + 1, names};
  };
  std::vector<std::optional<std::pair<std::size_t, std::size_t>>> colons;
  for (const Line& line : lines) colons.push_back(colon_of(line));
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    bool several = false;
    while (j < lines.size() && colons[j] && (j == i || lines[j].number == lines[j - 1].number + 1)) {
      several = several || colons[j]->second >= 2;
      ++j;
    }
    if (j - i >= 3 && several)
      for (std::size_t l = i; l < j; ++l) {
        Token& colon = t[colons[l]->first];
        colon.text = colon.lower = "\u2192";
        colon.spaced = true;
      }
    i = std::max(j, i + 1);
  }
}

// A name and a colon opening two lines or more, each going on in words
// ("Mia: the jam jars again", "Mia: we sell 40 a week"): a chat's speaker,
// who wrote the line, dropped.
void drop_repeated_speakers(std::vector<Token>& t) {
  const std::vector<Line> lines = lines_of(t);
  // The tokens of the speaker's name and colon at the line's start, or 0.
  const auto speaker = [&](const Line& line) -> std::size_t {
    const std::size_t k = quotes_end(t, line);
    std::size_t name = k;
    while (name < line.end && name - k < 2 && capitalised_word(t[name]) && !is_code(t[name]) &&
           !has_class(t[name].lower, lx::Stop))
      ++name;
    if (name == k || name + 1 >= line.end || !is_mark(t[name], ":") || !is_word(t[name + 1])) return 0;
    return name + 1 - line.first;
  };
  std::vector<std::string> names(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (const std::size_t n = speaker(lines[i]); n > 0)
      for (std::size_t k = quotes_end(t, lines[i]); k + 1 < lines[i].first + n; ++k) names[i] += t[k].lower + " ";
  const auto repeated = [&](std::size_t i) {
    return !names[i].empty() && std::count(names.begin(), names.end(), names[i]) >= 2;
  };
  std::size_t i0 = 0;
  while (i0 < lines.size() && !repeated(i0)) ++i0;
  if (i0 == lines.size()) return;
  // A row of a table ("We: Low  (3, 2)  (5, 1)") is named, not written.
  const std::vector<TableRead> tables = find_tables(t);
  std::vector<bool> drop(t.size(), false), ends(t.size(), false);
  bool any = false;
  for (std::size_t i = i0; i < lines.size(); ++i) {
    if (!repeated(i) || in_a_table(tables, lines[i])) continue;
    for (std::size_t k = quotes_end(t, lines[i]); k < lines[i].first + speaker(lines[i]); ++k) drop[k] = any = true;
    // Each line is a message of its own: it ends a sentence.
    ends[lines[i].end - 1] = !ends_clause(t[lines[i].end - 1]);
  }
  if (!any) return;
  std::vector<Token> out;
  out.reserve(t.size() + lines.size());
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (!drop[k]) out.push_back(t[k]);
    if (ends[k]) out.push_back(made(".", t[k], false));
  }
  t = std::move(out);
}

// Values each written with the same unit ("4 h, 2 h, 6 h and 3 h"):
// one list, its unit said once after it ("4, 2, 6 and 3 h"), as a
// list is read. Three values at least; a word that counts things ("3
// vans, 4 vans") is no unit.
void units_said_once(std::vector<Token>& t) {
  const auto unit = [&](std::size_t k) {
    return k < t.size() && is_word(t[k]) &&
           ((token_classes(t[k]) & (lx::TimeUnit | lx::TimeAbbrev | lx::Length)) != 0 || parse_unit(t[k].lower).has_value());
  };
  const auto value = [&](std::size_t k) { return k < t.size() && is_number(t[k]) && std::isfinite(t[k].value); };
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    if (!value(k) || !unit(k + 1) || (k > 0 && is_mark(t[k - 1], "-") && !t[k].spaced)) continue;
    const std::string& u = t[k + 1].lower;
    std::vector<std::size_t> items{k};
    std::size_t j = k + 2;
    bool last = false;
    while (!last) {
      std::size_t next = j;
      if (next < t.size() && (is_mark(t[next], ",") || is_mark(t[next], ";"))) ++next;
      if (next < t.size() && (t[next].lower == "and" || t[next].lower == "or")) {
        ++next;
        last = true;
      }
      if (next == j || !value(next) || next + 1 >= t.size() || t[next + 1].lower != u) break;
      items.push_back(next);
      j = next + 2;
    }
    if (items.size() < 3) continue;
    std::vector<std::vector<Token>> values;
    for (const std::size_t i : items) values.push_back({t[i]});
    std::vector<Token> written;
    list_written(written, values);
    written.push_back(t[items.back() + 1]);
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(k), t.begin() + static_cast<std::ptrdiff_t>(j));
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(k), written.begin(), written.end());
    k += written.size() - 1;
  }
}

// Lines that each name a thing of one kind by its code, or a period by its
// month, and give it one value ("Load #7 - vases - 4 h", "Load #8 - tiles
// - 2 h", ...; "May - 20 t"), three or more one under the other, every
// value in the same unit: the values as one list, in the lines' order
// ("4, 2 and 6 h").
void values_of_named_lines(std::vector<Token>& t) {
  struct NamedLine {
    std::size_t value;
    std::string kind, unit;
  };
  const std::vector<Line> lines = lines_of(t);
  const auto named_line = [&](const Line& line) -> std::optional<NamedLine> {
    std::size_t k = words_start(t, line);
    if (k + 3 > line.end) return std::nullopt;
    // The kind of thing ("Load"; "job" before "#311"), or a code alone
    // ("S-104").
    const auto lettered = [&](std::size_t j) {
      return j + 2 < line.end && is_word(t[j]) && t[j].text.size() == 1 && capitalised_word(t[j]) &&
             is_mark(t[j + 1], "-") && !t[j + 1].spaced && is_number(t[j + 2]) && !t[j + 2].spaced;
    };
    const auto numbered = [&](std::size_t j) {
      return j + 1 < line.end && is_mark(t[j], "#") && is_number(t[j + 1]) && !t[j + 1].spaced;
    };
    NamedLine out{0, "", ""};
    if (lettered(k)) {
      k += 3;
    } else if (is_word(t[k]) && capitalised_word(t[k]) && has_class(t[k].lower, lx::Month)) {
      out.kind = "month";  // a period named by its month ("March - 40 t")
      ++k;
    } else {
      if (!is_word(t[k]) || is_code(t[k]) || !(capitalised_word(t[k]) || numbered(k + 1))) return std::nullopt;
      out.kind = t[k].lower;
      ++k;
      // The code: "#7", "17", "A", "T3".
      if (numbered(k))
        k += 2;
      else if ((is_number(t[k]) && t[k].value == std::trunc(t[k].value)) || is_code(t[k]))
        ++k;
      else
        return std::nullopt;
    }
    // What it is, after a mark, and the mark before the value.
    std::size_t value = line.end;
    for (std::size_t j = k; j < line.end; ++j)
      if (is_number(t[j])) {
        value = j;
        break;
      }
    if (value == line.end || value == k) return std::nullopt;
    const Token& before = t[value - 1];
    if (!(is_mark(before, "-") || is_mark(before, ":") || is_mark(before, ".") || t[value].tab || t[value].gap >= 2))
      return std::nullopt;
    for (std::size_t j = k; j < value; ++j)
      if (!(is_word(t[j]) || is_mark(t[j], "-") || is_mark(t[j], ".") || is_mark(t[j], ":") || is_mark(t[j], ","))) return std::nullopt;
    out.value = value;
    if (value + 1 < line.end) {
      if (value + 2 != line.end || !is_word(t[value + 1])) return std::nullopt;
      out.unit = t[value + 1].lower;
    }
    return out;
  };
  std::vector<std::optional<NamedLine>> named;
  for (const Line& line : lines) named.push_back(named_line(line));
  std::vector<Token> out;
  bool changed = false;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j < lines.size() && named[j] && named[i] && named[j]->kind == named[i]->kind &&
           named[j]->unit == named[i]->unit && (j == i || lines[j].number == lines[j - 1].number + 1))
      ++j;
    if (j - i < 3) {
      out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(lines[i].first),
                 t.begin() + static_cast<std::ptrdiff_t>(lines[i].end));
      ++i;
      continue;
    }
    changed = true;
    const std::size_t block = out.size();
    std::vector<std::vector<Token>> values;
    for (std::size_t l = i; l < j; ++l) values.push_back({t[named[l]->value]});
    list_written(out, values);
    if (!named[i]->unit.empty()) out.push_back(t[named[i]->value + 1]);
    // One line, as a list is written.
    for (std::size_t k = block; k < out.size(); ++k) {
      out[k].line = lines[i].number;
      out[k].gap = out[k].spaced ? 1 : 0;
      out[k].tab = false;
    }
    i = j;
  }
  if (changed) t = std::move(out);
}

// The dot of a short form ("std. dev. 7", "avg. 12", "approx. 40") ends
// no sentence where the line goes on after it.
void abbreviation_dots(std::vector<Token>& t) {
  static constexpr std::string_view kShort[] = {"std", "dev", "avg", "approx", "est", "incl", "excl", "vs"};
  std::vector<Token> out;
  out.reserve(t.size());
  for (std::size_t k = 0; k < t.size(); ++k) {
    const bool dot = is_mark(t[k], ".") && !t[k].spaced && k > 0 && is_word(t[k - 1]) && k + 1 < t.size() &&
                     t[k + 1].line == t[k].line && t[k + 1].spaced && (is_word(t[k + 1]) || is_number(t[k + 1])) &&
                     std::find(std::begin(kShort), std::end(kShort), t[k - 1].lower) != std::end(kShort);
    if (!dot) out.push_back(t[k]);
  }
  t = std::move(out);
}

// A share of order cycles that run out of nothing ("97% of cycles without
// a stockout") is the cycle service level, said so.
void cycles_without_stockout(std::vector<Token>& t) {
  const auto word = [&](std::size_t k, std::initializer_list<std::string_view> words) {
    return k < t.size() && std::find(words.begin(), words.end(), t[k].lower) != words.end();
  };
  for (std::size_t k = 0; k + 5 < t.size(); ++k) {
    if (!is_number(t[k]) || !is_mark(t[k + 1], "%") || t[k + 2].lower != "of") continue;
    std::size_t j = k + 3;
    if (word(j, {"order", "replenishment"})) ++j;
    if (!word(j, {"cycles", "cycle"})) continue;
    ++j;
    if (word(j, {"without"})) {
      ++j;
    } else if (word(j, {"with"}) && word(j + 1, {"no"})) {
      j += 2;
    } else {
      continue;
    }
    if (word(j, {"a", "any"})) ++j;
    if (!word(j, {"stockout", "stockouts", "stock-out", "stock-outs", "shortage", "shortages"})) continue;
    std::vector<Token> said{word_made("service", t[k]), word_made("level", t[k])};
    said.push_back(t[k]);
    said.back().spaced = true;
    said.push_back(t[k + 1]);
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(k), t.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(k), said.begin(), said.end());
    k += said.size() - 1;
  }
}

// "per crate and month" says per crate per month: a span spelled out
// after "and" where one thing is counted per (not "per order and H = 2").
void per_thing_and_span(std::vector<Token>& t) {
  for (std::size_t k = 0; k + 3 < t.size(); ++k)
    if (t[k].lower == "per" && is_word(t[k + 1]) && !has_class(t[k + 1].lower, lx::TimeUnit | lx::Stop) &&
        t[k + 2].lower == "and" && has_class(t[k + 3].lower, lx::TimeUnit) && t[k + 3].text.size() >= 3 &&
        t[k + 3].text == t[k + 3].lower &&
        (k + 4 == t.size() || !is_word(t[k + 4]) || t[k + 4].line != t[k + 3].line))
      t[k + 2] = word_made("per", t[k + 2]);
}

// "due at hour 5", "due by day 12", "due on day 12": the due time as a
// number of the question's time unit, as "due 5" says it.
void due_at_a_time(std::vector<Token>& t) {
  std::size_t out = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    t[out++] = t[k];
    if (t[k].lower != "due" || k + 3 >= t.size()) continue;
    const std::string& at = t[k + 1].lower;
    if ((at == "at" || at == "by" || at == "on") && has_class(t[k + 2].lower, lx::TimeUnit) &&
        t[k + 2].lower == t[k + 2].text && is_number(t[k + 3]) && t[k + 3].line == t[k].line)
      k += 2;
  }
  t.resize(out);
}

// "Hanna can do: Cloakroom, Tours": a line's name, then what it can take
// after the colon, as "Hanna: Cloakroom, Tours" says it.
void names_that_can(std::vector<Token>& t) {
  std::size_t out = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    t[out++] = t[k];
    const bool opens = k == 0 || t[k - 1].line != t[k].line || is_mark(t[k - 1], "-") || is_mark(t[k - 1], "\u2022") ||
                       is_mark(t[k - 1], "*");
    if (!opens || !is_word(t[k]) || k + 3 >= t.size() || !std::isupper(static_cast<unsigned char>(t[k].text[0])))
      continue;
    if ((t[k + 1].lower == "can" || t[k + 1].lower == "could") && is_word(t[k + 2]) && is_mark(t[k + 3], ":") &&
        t[k + 3].line == t[k].line)
      k += 2;
  }
  t.resize(out);
}

}  // namespace

// A digit glued to a letter that opens a hyphened word ("3D-printing",
// "4K-camera") is part of the word, no number.
void words_opened_by_digits(std::vector<Token>& t) {
  std::size_t out = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    const bool glued = k + 1 < t.size() && is_number(t[k]) && is_word(t[k + 1]) && !t[k + 1].spaced &&
                       t[k].text.find_first_not_of("0123456789") == std::string::npos;
    const std::string& w = glued ? t[k + 1].text : std::string();
    // ... as is "3D" before the noun it describes ("3D printer").
    const bool three_d = glued && (w == "D") && k + 2 < t.size() && is_word(t[k + 2]) && t[k + 2].spaced &&
                         std::islower(static_cast<unsigned char>(t[k + 2].text[0])) &&
                         !has_class(t[k + 2].lower, lx::Stop | lx::TimeUnit | lx::Per) && !parse_unit(t[k + 2].lower);
    if (three_d || (glued && w.size() >= 3 && std::isupper(static_cast<unsigned char>(w[0])) && w[1] == '-' &&
                    std::isalpha(static_cast<unsigned char>(w[2])))) {
      Token word = t[k + 1];
      word.text = t[k].text + word.text;
      word.lower = t[k].text + word.lower;
      word.spaced = t[k].spaced;
      word.column = t[k].column;
      word.gap = t[k].gap;
      t[out++] = std::move(word);
      ++k;
      continue;
    }
    if (out != k) t[out] = std::move(t[k]);
    ++out;
  }
  t.resize(out);
}

// "price = 90 - 1,5 × quantity": the quantity, multiplied out after a
// formula's "=", is its variable, as "q" would be.
void quantity_written_out(std::vector<Token>& t) {
  static constexpr std::string_view kQuantity[] = {"quantity", "qty", "units", "output", "sales", "volume"};
  for (std::size_t k = 3; k < t.size(); ++k) {
    if (!is_word(t[k]) || std::find(std::begin(kQuantity), std::end(kQuantity), t[k].lower) == std::end(kQuantity) ||
        !is_mark(t[k - 1], "*") || !is_number(t[k - 2]))
      continue;
    bool formula = false;
    for (std::size_t j = k - 2; j-- > 0 && t[j].line == t[k].line && !formula;) formula = is_mark(t[j], "=");
    if (!formula) continue;
    t[k].text = "q";
    t[k].lower = "q";
  }
}

// A number a word of contact opens ("mob. 913 27 604", "tel: 0161 496
// 0000", "ext. 5521") is how to reach the writer, wherever it stands: no
// value. A label that only shares the word ("phones: 40") gives one plain
// amount, which no phone number is.
void drop_contact_numbers(std::vector<Token>& t) {
  const auto contact = [](const std::string& w) {
    return w == "tel" || w == "phone" || w == "mob" || w == "mobile" || w == "fax" || w == "ext" || w == "bleep" ||
           w == "pager";
  };
  std::vector<Token> out;
  out.reserve(t.size());
  for (std::size_t k = 0; k < t.size(); ++k) {
    out.push_back(t[k]);
    if (!is_word(t[k]) || !contact(t[k].lower)) continue;
    std::size_t j = k + 1;
    while (j < t.size() && t[j].line == t[k].line && (is_mark(t[j], ".") || is_mark(t[j], ":") || t[j].lower == "no"))
      ++j;
    std::size_t end = j, numbers = 0, digits = 0;
    bool leads = false;
    while (end < t.size() && t[end].line == t[k].line &&
           (is_number(t[end]) || ((is_mark(t[end], "+") || is_mark(t[end], "-") || is_mark(t[end], "/")) &&
                                  end + 1 < t.size() && is_number(t[end + 1])))) {
      if (is_number(t[end])) {
        leads = leads || (numbers == 0 && (t[end].text.starts_with("0") || t[end].text.starts_with("+") ||
                                           (end > j && is_mark(t[end - 1], "+"))));
        ++numbers;
        digits += static_cast<std::size_t>(std::count_if(t[end].text.begin(), t[end].text.end(),
                                                         [](char c) { return c >= '0' && c <= '9'; }));
      }
      ++end;
    }
    // An extension or a pager's number is short.
    const bool short_number = t[k].lower == "ext" || t[k].lower == "bleep" || t[k].lower == "pager";
    if (numbers == 0 || !(numbers >= 2 || leads || digits >= 6 || short_number)) continue;
    for (std::size_t q = k + 1; q < j; ++q) out.push_back(t[q]);
    k = end - 1;
  }
  t = std::move(out);
}

// An arrow from the last value to the words that ask ("v = 3.10 -> break-
// even point?") sets the question apart, as a colon does.
void arrow_to_the_question(std::vector<Token>& t) {
  for (std::size_t k = 1; k + 1 < t.size(); ++k) {
    const bool two = is_mark(t[k], "-") && is_mark(t[k + 1], ">") && !t[k + 1].spaced;
    const bool one = is_mark(t[k], "\u2192") || (is_mark(t[k], "=") && is_mark(t[k + 1], ">") && !t[k + 1].spaced);
    if (!two && !one) continue;
    // After the last value, maybe with its unit ("mu = 4/h ->"), or after
    // a name that heads assignments ("EOQ -> D=900/yr").
    bool after_value = false;
    for (std::size_t j = k; j-- > 0 && j + 4 >= k && !after_value && t[j].line == t[k].line;) {
      if (is_number(t[j])) after_value = true;
      else if (!is_mark(t[j], "/") && !(is_word(t[j]) && (has_class(t[j].lower, lx::TimeUnit) || parse_unit(t[j].lower))))
        break;
    }
    const std::size_t words = k + (two || !is_mark(t[k], "\u2192") ? 2 : 1);
    const bool heads = k == 1 && is_word(t[0]) && words + 1 < t.size() && is_word(t[words]) && is_mark(t[words + 1], "=");
    if (!after_value && !heads) continue;
    std::size_t e = words;
    while (e < t.size() && t[e].line == t[k].line && !is_number(t[e]) && !is_mark(t[e], "?")) ++e;
    if (!heads && (e == words || e >= t.size() || !is_mark(t[e], "?") || t[e].line != t[k].line)) continue;
    Token colon = made(":", t[k], false);
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(k), t.begin() + static_cast<std::ptrdiff_t>(words));
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(k), colon);
  }
}

// A mean written as a letter and its variable in brackets ("E[S]") is
// the symbol of its letters ("ES"); a standard deviation with the variable
// as its index ("σ_S") is σ.
void mean_symbols(std::vector<Token>& t) {
  const std::string sigma = "\u03c3";
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (t[k].kind == TokenKind::Word && t[k].text.starts_with(sigma + "_") && t[k].text.size() <= sigma.size() + 3) {
      const bool spaced = t[k].spaced;
      t[k] = word_made(sigma, t[k]);
      t[k].spaced = spaced;
      continue;
    }
    if (k + 1 >= t.size()) break;
    const Token& e = t[k];
    const Token& g = t[k + 1];
    if (e.text != "E" || g.spaced || g.kind != TokenKind::Group || g.text.size() < 3 || g.text.size() > 4) continue;
    const std::string inner = g.text.substr(1, g.text.size() - 2);
    if (!std::all_of(inner.begin(), inner.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      continue;
    const bool spaced = e.spaced;
    t[k] = word_made(e.text + inner, e);
    t[k].spaced = spaced;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(k + 1));
  }
}

// Four or more numbers set apart by spaced dashes ("1,5 – 6 – 2 – 4,5") are
// a list, as commas would set them; three could be a sum, and no one
// writes a difference so long. Not after "=", where a formula goes. Three
// set apart by spaced slashes ("0,6 / 0,1 / 0,3") are one too: no one
// divides so, and two are a pair or a fraction.
void spaced_lists(std::vector<Token>& t, const char* mark, std::size_t least) {
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (!is_number(t[k]) || (k > 0 && (is_mark(t[k - 1], "-") || is_mark(t[k - 1], "=") || is_mark(t[k - 1], "+") ||
                                       is_mark(t[k - 1], "/"))))
      continue;
    std::size_t e = k, count = 1;
    while (e + 2 < t.size() && is_mark(t[e + 1], mark) && t[e + 1].spaced && t[e + 2].spaced && is_number(t[e + 2]) &&
           t[e + 2].line == t[k].line) {
      e += 2;
      ++count;
    }
    // ... nor one that goes on as a formula ("... - 2 + x", "... - 2x").
    const bool goes_on = e + 1 < t.size() && (is_mark(t[e + 1], "-") || is_mark(t[e + 1], "+") || is_mark(t[e + 1], "/") ||
                                              (is_word(t[e + 1]) && t[e + 1].text.size() == 1 && !t[e + 1].spaced));
    if (count < least || goes_on) {
      k = e;
      continue;
    }
    for (std::size_t j = k + 1; j < e; j += 2) t[j] = made(",", t[j], false);
    k = e;
  }
}

// Three or more numbers set apart by semicolons alone ("0,8; 4,5; 2,2"),
// as a message with decimal commas writes a list, are one, where they stand
// in running text after a sentence of their line; a line of them is read
// as its cells or its label's list.
void semicolon_lists(std::vector<Token>& t) {
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (!is_number(t[k])) continue;
    bool after_sentence = false;
    for (std::size_t j = k; j-- > 0 && t[j].line == t[k].line && !after_sentence;)
      after_sentence = is_mark(t[j], ".") && j > 0 && !is_number(t[j - 1]) && t[j + 1].spaced;
    // ... or assigned in a message of one line ("demand = 20; 0; 45 | K = 70").
    const bool assigned = k > 0 && is_mark(t[k - 1], "=") && t.back().line == 0;
    if (!after_sentence && !assigned) continue;
    std::size_t e = k, count = 1;
    while (e + 2 < t.size() && is_mark(t[e + 1], ";") && is_number(t[e + 2]) && t[e + 2].line == t[k].line) {
      e += 2;
      ++count;
    }
    // ... each a number alone, not one of several values ("4; 2 and 7").
    const bool alone = (k == 0 || !is_number(t[k - 1])) && (e + 1 >= t.size() || !is_number(t[e + 1]));
    if (count >= 3 && alone)
      for (std::size_t j = k + 1; j < e; j += 2) t[j] = made(",", t[j], false);
    k = e;
  }
}

// A line of three or more numbers set apart by semicolons alone ("4;-1;0,5"),
// under a label, is that label's list where no such line stands beside it;
// lines of them together are a table's rows.
void semicolon_line_lists(std::vector<Token>& t) {
  const std::vector<Line> lines = lines_of(t);
  const auto semicolon_line = [&](std::size_t i) {
    const Line& l = lines[i];
    if (l.end - l.first < 5 || (l.end - l.first) % 2 == 0) return false;
    for (std::size_t k = l.first; k < l.end; ++k)
      if ((k - l.first) % 2 == 0 ? !is_number(t[k]) : !is_mark(t[k], ";")) return false;
    return true;
  };
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!semicolon_line(i) || semicolon_line(i - 1) || (i + 1 < lines.size() && semicolon_line(i + 1))) continue;
    for (std::size_t k = lines[i].first + 1; k < lines[i].end; k += 2) t[k] = made(",", t[k], false);
  }
}

// Records whose first one is told in words and the rest by their values
// alone ("crate A weighs 40 kg and holds $900 of tools, B 25 kg and $300,
// and C 60 kg and $1,200"): each of the rest is told in the first one's
// words, its own name and numbers in their places. Only where the units and
// the money signs fall as in the first.
void elided_records(std::vector<Token>& t) {
  const auto money = [&](std::size_t k) { return (token_classes(t[k]) & lx::Currency) != 0; };
  const auto name_at = [&](std::size_t k) {
    return k < t.size() && capitalised_word(t[k]) && t[k].text.size() <= 12 &&
           (t[k].text.size() == 1 || !has_class(t[k].lower, lx::Stop));  // "A" names, "The" does not
  };
  // The shape of a run of values: for each number, whether money opens it
  // and the word after it (a unit) if any.
  struct Value {
    std::size_t at;
    bool money;
    std::string unit;
  };
  const auto value_at = [&](std::size_t k, std::size_t end) -> std::optional<Value> {
    Value v{k, false, {}};
    if (k < end && money(k)) {
      v.money = true;
      ++k;
    }
    if (k >= end || !is_number(t[k])) return std::nullopt;
    v.at = k;
    if (k + 1 < end && is_word(t[k + 1]) && (parse_unit(t[k + 1].lower) || money(k + 1))) v.unit = t[k + 1].lower;
    return v;
  };
  const auto same_shape = [](const std::vector<Value>& a, const std::vector<Value>& b) {
    if (a.size() != b.size() || a.size() < 2) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].money != b[i].money || a[i].unit != b[i].unit || (a[i].unit.empty() && !a[i].money)) return false;
    return true;
  };
  for (std::size_t k = 0; k + 2 < t.size(); ++k) {
    // The first record: a name, words, and its values to a comma.
    // After the noun of the things ("box A", "Box A" opening a sentence).
    if (!name_at(k) || k == 0 || !is_word(t[k - 1])) continue;
    const bool opens = k == 1 || t[k - 2].line != t[k - 1].line || is_mark(t[k - 2], ".") || is_mark(t[k - 2], ":");
    if (capitalised_word(t[k - 1]) && !opens) continue;
    std::size_t end = k + 1;
    while (end < t.size() && t[end].line == t[k].line && !is_mark(t[end], ",") && !is_mark(t[end], ";") &&
           !is_mark(t[end], ".") && end < k + 16)
      ++end;
    if (end >= t.size() || is_mark(t[end], ".")) continue;
    std::vector<Value> first;
    bool words = false;
    for (std::size_t j = k + 1; j < end; ++j) {
      if (const auto v = value_at(j, end)) {
        first.push_back(*v);
        j = v->at + (v->unit.empty() ? 0 : 1);
      } else if (is_word(t[j])) {
        words = true;
      }
    }
    if (!words || first.size() < 2) continue;
    // The rest: a name, then values and "and" only.
    std::vector<std::pair<std::size_t, std::vector<Value>>> rest;
    std::size_t at = end;
    while (at < t.size() && (is_mark(t[at], ",") || is_mark(t[at], ";"))) {
      std::size_t n = at + 1;
      if (n < t.size() && t[n].lower == "and") ++n;
      if (!name_at(n)) break;
      std::size_t e = n + 1;
      std::vector<Value> values;
      bool only_values = true;
      while (e < t.size() && !is_mark(t[e], ",") && !is_mark(t[e], ";") && !is_mark(t[e], ".") &&
             !is_mark(t[e], "?")) {
        if (const auto v = value_at(e, t.size())) {
          values.push_back(*v);
          e = v->at + (v->unit.empty() ? 1 : 2);
        } else if (t[e].lower == "and") {
          ++e;
        } else {
          only_values = false;
          break;
        }
      }
      if (!only_values || !same_shape(first, values)) break;
      rest.emplace_back(n, std::move(values));
      at = e;
    }
    if (rest.empty()) continue;
    std::vector<Token> out(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(end));
    std::size_t copied = end;
    for (const auto& [name, values] : rest) {
      // What stood between the records (", and"), then the first's words.
      out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(copied), t.begin() + static_cast<std::ptrdiff_t>(name));
      std::size_t v = 0;
      for (std::size_t j = k - 1; j < end; ++j) {
        if (j == k) {
          out.push_back(word_made(t[name].text, t[name]));
          out.back().spaced = true;
        } else if (v < first.size() && j == first[v].at) {
          out.push_back(t[values[v].at]);
          ++v;
        } else {
          out.push_back(t[j]);
        }
      }
      copied = values.back().at + 1 + (values.back().unit.empty() ? 0 : 1);
    }
    const std::size_t resume = out.size();
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(copied), t.end());
    t = std::move(out);
    k = resume;
  }
}

// A row told with its columns' names ("Ana 7 for North, 5 for South and
// 9 for East; Ben 6, 8 and 4 respectively; ...") where the names come in
// the order the message first listed them: the names go, and so does
// "respectively", leaving rows of numbers in that order.
void rows_named_by_columns(std::vector<Token>& t) {
  for (std::size_t k = 0; k + 4 < t.size(); ++k) {
    if (!capitalised_word(t[k]) || !is_number(t[k + 1]) || t[k + 2].lower != "for") continue;
    std::vector<std::size_t> names;  // each "for" token
    std::size_t e = k + 1;
    while (e + 2 < t.size() && is_number(t[e]) && t[e + 1].lower == "for" && is_word(t[e + 2])) {
      names.push_back(e + 1);
      e += 3;
      if (e < t.size() && (is_mark(t[e], ",") || t[e].lower == "and")) ++e;
      if (e < t.size() && t[e].lower == "and") ++e;
    }
    if (names.size() < 2 || e >= t.size() || !(is_mark(t[e - 1], ";") || is_mark(t[e], ";"))) continue;
    const std::size_t end = is_mark(t[e], ";") ? e : e - 1;
    // The columns listed before, in this order.
    std::size_t from = 0;
    bool in_order = true;
    for (const std::size_t f : names) {
      std::size_t at = from;
      while (at < k && t[at].text != t[f + 1].text) ++at;
      if (at >= k) in_order = false;
      from = at + 1;
    }
    if (!in_order) continue;
    // The rows after it give as many numbers each.
    std::size_t r = end, rows = 0;
    std::vector<std::size_t> respectively;
    while (r < t.size() && is_mark(t[r], ";") && r + 1 < t.size() && capitalised_word(t[r + 1])) {
      std::size_t x = r + 2, count = 0;
      while (x < t.size() && (is_number(t[x]) || is_mark(t[x], ",") || t[x].lower == "and")) {
        count += is_number(t[x]) ? 1 : 0;
        ++x;
      }
      if (count != names.size()) break;
      if (x < t.size() && t[x].lower == "respectively") respectively.push_back(x++);
      ++rows;
      r = x;
    }
    if (rows == 0) continue;
    std::vector<bool> drop(t.size(), false);
    for (const std::size_t f : names) drop[f] = drop[f + 1] = true;
    for (const std::size_t x : respectively) drop[x] = true;
    std::vector<Token> out;
    out.reserve(t.size());
    for (std::size_t j = 0; j < t.size(); ++j)
      if (!drop[j]) out.push_back(t[j]);
    t = std::move(out);
  }
}

// Distances told from each place to each other one ("from depot: to A 20,
// to B 11. from A: to depot 19, to B 6. ..."), every place to every other
// once: the square table they make, a line per place in the order told,
// nothing from a place to itself.
void rows_from_each_place(std::vector<Token>& t) {
  struct Row {
    std::size_t name;
    std::vector<std::pair<std::string, std::size_t>> to;  // place, its number
    std::size_t end;
  };
  const auto row_at = [&](std::size_t k) -> std::optional<Row> {
    if (k + 5 >= t.size() || t[k].lower != "from" || !is_word(t[k + 1]) || !is_mark(t[k + 2], ":")) return std::nullopt;
    Row r{k + 1, {}, k + 3};
    std::size_t p = k + 3;
    while (p + 2 < t.size() && t[p].lower == "to" && is_word(t[p + 1]) && is_number(t[p + 2])) {
      r.to.emplace_back(t[p + 1].lower, p + 2);
      p += 3;
      if (p < t.size() && is_word(t[p]) && parse_unit(t[p].lower)) ++p;
      if (p < t.size() && (is_mark(t[p], ",") || t[p].lower == "and")) ++p;
      if (p < t.size() && t[p].lower == "and") ++p;
    }
    if (r.to.size() < 2) return std::nullopt;
    if (p < t.size() && (is_mark(t[p], ".") || is_mark(t[p], ";"))) ++p;
    r.end = p;
    return r;
  };
  for (std::size_t k = 0; k < t.size(); ++k) {
    std::vector<Row> rows;
    std::size_t p = k;
    while (const auto r = row_at(p)) {
      rows.push_back(*r);
      p = r->end;
    }
    if (rows.size() < 3) continue;
    std::vector<std::string> places;
    for (const Row& r : rows) places.push_back(t[r.name].lower);
    bool square = true;
    for (std::size_t i = 0; i < rows.size() && square; ++i) {
      square = rows[i].to.size() + 1 == places.size();
      for (const auto& [place, at] : rows[i].to)
        square = square && place != places[i] && std::count(places.begin(), places.end(), place) == 1 &&
                 std::count_if(rows[i].to.begin(), rows[i].to.end(), [&](const auto& x) { return x.first == place; }) == 1;
    }
    if (!square) {
      k = p;
      continue;
    }
    std::vector<Token> out(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(k));
    const std::uint32_t line = t[k].line + 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Token name = t[rows[i].name];
      name.line = line + static_cast<std::uint32_t>(i);
      out.push_back(name);
      out.push_back(made(":", name, false));
      for (std::size_t c = 0; c < places.size(); ++c) {
        if (c > 0) out.push_back(made(",", name, false));
        Token v;
        if (c == i) {
          v = t[rows[i].to.front().second];
          v.text = v.lower = "0";
          v.value = 0.0;
        } else {
          v = t[std::find_if(rows[i].to.begin(), rows[i].to.end(), [&](const auto& x) { return x.first == places[c]; })->second];
        }
        v.line = name.line;
        v.spaced = true;
        out.push_back(v);
      }
    }
    const std::uint32_t shift = static_cast<std::uint32_t>(rows.size()) + 1;
    for (std::size_t j = p; j < t.size(); ++j) {
      out.push_back(t[j]);
      out.back().line += shift;
    }
    t = std::move(out);
    return;
  }
}

// Values set to letters in turn from A ("A=7, B=2, C=9"): three or more
// are a list named by the letters, as "A 7, B 2, C 9" writes it; no input
// is called by such a run of letters.
void lettered_values(std::vector<Token>& t) {
  const auto letter = [&](std::size_t k, char want) {
    return k < t.size() && is_word(t[k]) && t[k].text.size() == 1 && t[k].text[0] == want;
  };
  for (std::size_t k = 0; k + 2 < t.size(); ++k) {
    if (!letter(k, 'A') || !is_mark(t[k + 1], "=") || !is_number(t[k + 2])) continue;
    std::vector<std::size_t> marks;
    std::size_t p = k;
    char want = 'A';
    while (letter(p, want) && p + 2 < t.size() && is_mark(t[p + 1], "=") && is_number(t[p + 2])) {
      marks.push_back(p + 1);
      p += 3;
      if (p < t.size() && is_word(t[p]) && parse_unit(t[p].lower)) ++p;
      if (p < t.size() && (is_mark(t[p], ",") || is_mark(t[p], ";"))) ++p;
      if (p < t.size() && t[p].lower == "and") ++p;
      ++want;
    }
    if (marks.size() < 3) continue;
    std::vector<Token> out;
    out.reserve(t.size());
    for (std::size_t j = 0; j < t.size(); ++j)
      if (std::find(marks.begin(), marks.end(), j) == marks.end()) out.push_back(t[j]);
    t = std::move(out);
    return;
  }
}

// Pairs told after a colon each as two names joined by "and" ("share a
// member: Choir and Band, Band and Chess, Chess and Drama"): three or more
// are the edges they name, "Choir-Band, ...".
void pairs_joined_by_and(std::vector<Token>& t) {
  const auto name = [&](std::size_t k) { return k < t.size() && capitalised_word(t[k]) && t[k].lower != "and"; };
  for (std::size_t k = 0; k + 3 < t.size(); ++k) {
    if (!is_mark(t[k], ":")) continue;
    std::vector<std::size_t> joins;
    std::size_t p = k + 1;
    while (name(p) && p + 2 < t.size() && t[p + 1].lower == "and" && name(p + 2)) {
      joins.push_back(p + 1);
      p += 3;
      if (p < t.size() && (is_mark(t[p], ",") || is_mark(t[p], ";"))) ++p;
      if (p < t.size() && t[p].lower == "and" && name(p + 1) && p + 2 < t.size() && t[p + 2].lower == "and") ++p;
    }
    const bool ends = p >= t.size() || is_mark(t[p], ".") || is_mark(t[p], "?") || t[p].line != t[k].line;
    if (joins.size() < 3 || !ends) continue;
    // Each pair as one hyphenated word, as "Choir-Band" is written.
    std::vector<Token> out(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(k + 1));
    std::size_t copied = k + 1;
    for (const std::size_t j : joins) {
      out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(copied), t.begin() + static_cast<std::ptrdiff_t>(j - 1));
      Token pair = t[j - 1];
      pair.text += "-" + t[j + 1].text;
      pair.lower = to_lower_full(pair.text);
      out.push_back(std::move(pair));
      copied = j + 2;
    }
    const std::size_t resume = out.size();
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(copied), t.end());
    t = std::move(out);
    k = resume;
  }
}

// A line whose variable is the price by name ("900 - 12 × price", "900 -
// 12 * (price in EUR)"): the "900 - 12p" it writes, p the price.
void times_the_price(std::vector<Token>& t) {
  const auto price = [&](std::size_t k) { return k < t.size() && (t[k].lower == "price" || t[k].lower == "fare"); };
  for (std::size_t k = 1; k + 2 < t.size(); ++k) {
    if (!is_number(t[k]) || !(is_mark(t[k - 1], "-") || is_mark(t[k - 1], "+")) || !is_mark(t[k + 1], "*")) continue;
    std::size_t end = 0;
    if (price(k + 2)) {
      end = k + 3;
    } else if (is_mark(t[k + 2], "(") && price(k + 3)) {
      // ... in brackets, with its unit ("(price in EUR)", "(price, $)").
      std::size_t c = k + 4;
      while (c < t.size() && c < k + 8 && !is_mark(t[c], ")") && !is_number(t[c])) ++c;
      if (c < t.size() && is_mark(t[c], ")")) end = c + 1;
    }
    if (end == 0) continue;
    Token p = word_made("p", t[k]);
    p.spaced = false;
    std::vector<Token> out(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(k + 1));
    out.push_back(p);
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(end), t.end());
    t = std::move(out);
  }
}

// A demand told as a sum in words ("5000 minus 120 for each pound of the
// price", "900 less 12 per extra dollar"): the line "5000 - 120p" it says,
// p the price.
void demand_less_per_unit_of_price(std::vector<Token>& t) {
  for (std::size_t k = 0; k + 4 < t.size(); ++k) {
    if (!is_number(t[k]) || !(t[k + 1].lower == "minus" || t[k + 1].lower == "less") || !is_number(t[k + 2])) continue;
    std::size_t p = k + 3;
    if (p + 1 < t.size() && (t[p].lower == "for" || t[p].lower == "with") &&
        (t[p + 1].lower == "every" || t[p + 1].lower == "each"))
      p += 2;
    else if (p < t.size() && (t[p].lower == "per" || t[p].lower == "each" || t[p].lower == "every"))
      p += 1;
    else
      continue;
    if (p < t.size() && (t[p].lower == "extra" || t[p].lower == "additional" || t[p].lower == "one" ||
                         (is_number(t[p]) && t[p].value == 1.0)))
      ++p;
    if (p >= t.size() || !(token_classes(t[p]) & lx::Currency)) continue;
    ++p;
    // "... of (the) ticket price": the rest names the price.
    if (p < t.size() && t[p].lower == "of") {
      std::size_t q = p + 1;
      while (q < t.size() && q < p + 5 && is_word(t[q]) && t[q].lower != "price" && t[q].lower != "fare") ++q;
      if (q < t.size() && (t[q].lower == "price" || t[q].lower == "fare")) p = q + 1;
    }
    Token minus = made("-", t[k + 1], true);
    Token slope = t[k + 2];
    slope.spaced = true;
    Token price = word_made("p", t[k + 2]);
    price.spaced = false;
    std::vector<Token> out(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(k + 1));
    out.push_back(minus);
    out.push_back(slope);
    out.push_back(price);
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(p), t.end());
    t = std::move(out);
  }
}

// "1 bus every 12 min": one thing each span, as "a bus every 12 min" says it;
// the span is the value.
void one_every_span(std::vector<Token>& t) {
  for (std::size_t k = 0; k + 3 < t.size(); ++k) {
    if (!is_number(t[k]) || t[k].text != "1" || !is_word(t[k + 1]) || has_class(t[k + 1].lower, lx::Stop) ||
        t[k + 2].lower != "every" || !is_number(t[k + 3]) || t[k + 3].line != t[k].line)
      continue;
    const bool spaced = t[k].spaced;
    t[k] = word_made("a", t[k]);
    t[k].spaced = spaced;
  }
}

// "1 iteration", "1 step": a method run once, said as "one iteration" says
// it; no amount.
void one_step_in_digits(std::vector<Token>& t) {
  for (std::size_t k = 0; k + 1 < t.size(); ++k) {
    const std::string& w = t[k + 1].lower;
    if (!is_number(t[k]) || t[k].text != "1" || !is_word(t[k + 1]) || t[k + 1].line != t[k].line ||
        !(w == "iteration" || w == "step"))
      continue;
    const bool spaced = t[k].spaced;
    t[k] = word_made("one", t[k]);
    t[k].spaced = spaced;
  }
}

// Digits written as subscripts index a variable ("x\u2081" is x1).
void subscript_digits(std::vector<Token>& t) {
  for (Token& x : t) {
    if (!is_word(x) || x.text.find("\xe2\x82") == std::string::npos) continue;
    std::string out;
    bool changed = false;
    for (std::size_t pos = 0; pos < x.text.size();) {
      const std::size_t at = pos;
      const char32_t c = next_code_point(x.text, pos);
      if (c >= U'\u2080' && c <= U'\u2089') {
        out += static_cast<char>('0' + (c - U'\u2080'));
        changed = true;
      } else {
        out += x.text.substr(at, pos - at);
      }
    }
    if (!changed) continue;
    const bool spaced = x.spaced;
    x = word_made(out, x);
    x.spaced = spaced;
  }
}

// A name signed after a dash on the line that asks, the message's last
// ("... how many? — Ines (crew 3)"), with a note in brackets, is no part of
// the question.
void signed_after_the_question(std::vector<Token>& t) {
  std::size_t ask = t.size();
  for (std::size_t k = t.size(); k-- > 0 && ask == t.size();)
    if (is_mark(t[k], "?")) ask = k;
  if (ask + 2 >= t.size() || !is_mark(t[ask + 1], "-") || t[ask + 1].line != t[ask].line ||
      t.back().line != t[ask].line)
    return;
  std::size_t k = ask + 1;
  while (k < t.size() && is_mark(t[k], "-")) ++k;
  std::size_t names = 0;
  while (k < t.size() && capitalised_word(t[k]) && !has_class(t[k].lower, lx::QuestionVerb) && names < 3) {
    ++k;
    ++names;
  }
  if (names == 0) return;
  if (k < t.size() && is_mark(t[k], "(")) {
    while (k < t.size() && !is_mark(t[k], ")")) ++k;
    if (k == t.size()) return;
    ++k;
  }
  while (k < t.size() && (is_mark(t[k], ".") || is_mark(t[k], "!"))) ++k;
  if (k != t.size()) return;
  t.erase(t.begin() + static_cast<std::ptrdiff_t>(ask + 1), t.end());
}

// A heading that names two amounts apart by a slash ("Cost / benefit
// (EUR k):") over lines each of a name and two numbers so set apart ("- P1:
// 40 / 65"): each line is that thing's record, its amounts named by the
// heading's words ("P1: cost 40, benefit 65").
void slash_pairs(std::vector<Token>& t) {
  const std::vector<Line> lines = lines_of(t);
  std::vector<Token> out;
  out.reserve(t.size() + 16);
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const Line& head = lines[i];
    if (head.end - head.first < 4 || !is_mark(t[head.end - 1], ":")) continue;
    // The two names: the words before the one slash and those after it, to
    // a bracket or the colon.
    std::size_t slash = head.end;
    for (std::size_t k = head.first; k < head.end; ++k)
      if (is_mark(t[k], "/")) {
        if (slash != head.end) slash = head.first;  // two slashes: no pair
        else slash = k;
      }
    if (slash == head.end || slash == head.first || !t[slash].spaced) continue;
    std::vector<Token> first, second;
    for (std::size_t k = slash; k-- > head.first && is_word(t[k]);) first.insert(first.begin(), t[k]);
    for (std::size_t k = slash + 1; k < head.end && is_word(t[k]); ++k) second.push_back(t[k]);
    if (first.empty() || second.empty()) continue;
    // The lines under it: a name, maybe a colon, and "x / y".
    std::size_t j = i + 1;
    std::vector<std::size_t> at;  // the first number of each line
    while (j < lines.size() && lines[j].number == lines[j - 1].number + 1) {
      const Line& l = lines[j];
      std::size_t e = l.end;
      if (e - l.first < 4 || !is_number(t[e - 3]) || !is_mark(t[e - 2], "/") || !is_number(t[e - 1])) break;
      bool named = false;
      for (std::size_t k = l.first; k + 3 < e; ++k) named = named || is_word(t[k]) || is_number(t[k]);
      if (!named) break;
      at.push_back(e - 3);
      ++j;
    }
    if (at.size() < 2) continue;
    for (const std::size_t x : at) {
      out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(copied), t.begin() + static_cast<std::ptrdiff_t>(x));
      for (const Token& w : first) out.push_back(word_made(w.text, t[x]));
      out.push_back(t[x]);
      out.push_back(made(",", t[x], false));
      for (const Token& w : second) out.push_back(word_made(w.text, t[x]));
      out.push_back(t[x + 2]);
      copied = x + 3;
    }
    i = j - 1;
  }
  if (copied == 0) return;
  out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(copied), t.end());
  t = std::move(out);
}

std::vector<Token> read_layout(std::vector<Token> tokens) {
  subscript_digits(tokens);
  one_step_in_digits(tokens);
  one_every_span(tokens);
  elided_records(tokens);
  rows_named_by_columns(tokens);
  rows_from_each_place(tokens);
  lettered_values(tokens);
  times_the_price(tokens);
  pairs_joined_by_and(tokens);
  demand_less_per_unit_of_price(tokens);
  drop_contact_numbers(tokens);
  signed_after_the_question(tokens);
  slash_pairs(tokens);
  semicolon_lists(tokens);
  semicolon_line_lists(tokens);
  spaced_lists(tokens, "-", 4);
  spaced_lists(tokens, "/", 3);
  mean_symbols(tokens);
  arrow_to_the_question(tokens);
  quantity_written_out(tokens);
  words_opened_by_digits(tokens);
  drop_item_numbers(tokens);
  cycles_without_stockout(tokens);
  abbreviation_dots(tokens);
  per_thing_and_span(tokens);
  due_at_a_time(tokens);
  names_that_can(tokens);
  values_of_named_lines(tokens);
  units_said_once(tokens);
  drop_repeated_speakers(tokens);
  price_tier_lines(tokens);
  pairs_by_lines(tokens);
  complete_reciprocal_triangles(tokens);
  outcomes_with_chances(tokens);
  if (tokens.empty()) return tokens;
  if (tokens.back().line == 0) return LayoutWriter(std::move(tokens)).write_line();
  return LayoutWriter(std::move(tokens)).write();
}

std::vector<std::string> cell_words(std::span<const Token> tokens, const TableCell& cell) {
  std::vector<std::string> out;
  for (std::size_t k = cell.first; k < cell.end; ++k) {
    if (tokens[k].kind != TokenKind::Word) continue;
    std::size_t start = 0;
    const std::string& w = tokens[k].lower;
    for (std::size_t i = 0; i <= w.size(); ++i) {
      if (i < w.size() && w[i] != '_') continue;
      if (i > start) out.push_back(normalize_word(w.substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace tarnek
