#include "desktop/wrap.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "json/utf8.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

struct Character {
  std::size_t begin;  // byte offset in the text
  char32_t c;
};

bool is_blank(char32_t c) { return c == U' ' || c == U'\t'; }
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_sign(char32_t c) { return c == U'+' || c == U'-' || c == U'\u2212'; }
// A number written right after a letter or digit is part of a name ("x1").
bool is_word_character(char32_t c) { return is_digit(c) || c == U'_' || is_alphabetic(c); }
bool starts_unit(char32_t c) { return is_alphabetic(c) || c == U'%' || c == U'\u2030' || c == U'\u00b0'; }
bool is_punctuation(char32_t c) { return c == U'.' || c == U',' || c == U';' || c == U':' || c == U'!' || c == U'?'; }
// A cut word's rest never begins with a mark that closes what went before.
bool closes(char32_t c) { return is_punctuation(c) || c == U')' || c == U']' || c == U'}'; }

// One paragraph's characters and the spans no line breaks in.
class Paragraph {
 public:
  Paragraph(std::string_view text, std::size_t begin, std::size_t end) {
    for (std::size_t pos = begin; pos < end;) {
      const std::size_t at = pos;
      std::size_t next = pos;
      const char32_t c = next_code_point(text.substr(0, end), next);
      chars_.push_back({at, c});
      pos = next;
    }
    end_ = end;
    find_kept_spans();
  }

  std::size_t size() const { return chars_.size(); }
  char32_t at(std::size_t i) const { return chars_[i].c; }
  std::size_t byte(std::size_t i) const { return i < chars_.size() ? chars_[i].begin : end_; }

  // Whether a line may begin at character i (0 < i < size()) when the text
  // before it is cut there.
  bool may_cut(std::size_t i) const { return kept_[i] == 0; }
  // Whether a line may begin at character i after the blanks before it.
  bool may_break(std::size_t i) const { return is_blank(at(i - 1)) && !is_blank(at(i)) && may_cut(i); }

 private:
  bool digit_at(std::size_t i) const { return i < chars_.size() && is_digit(chars_[i].c); }

  // The end of the number that starts at i, or i when none does.
  std::size_t number_end(std::size_t i) const {
    if (i > 0 && is_word_character(at(i - 1))) return i;
    std::size_t k = i;
    if (is_sign(at(k))) ++k;
    const std::size_t digits = k;
    while (digit_at(k)) ++k;
    if (k > digits)
      while (k + 3 < chars_.size() && at(k) == U',' && digit_at(k + 1) && digit_at(k + 2) && digit_at(k + 3) &&
             !digit_at(k + 4))
        k += 4;
    if (k < chars_.size() && at(k) == U'.' && digit_at(k + 1)) {
      ++k;
      while (digit_at(k)) ++k;
    }
    if (k == digits) return i;
    if (k < chars_.size() && (at(k) == U'e' || at(k) == U'E')) {
      std::size_t m = k + 1;
      if (m < chars_.size() && is_sign(at(m))) ++m;
      if (digit_at(m)) {
        while (digit_at(m)) ++m;
        k = m;
      }
    }
    return k;
  }

  // Marks, for every character inside a number or between a number and the
  // end of its unit, that no line begins there.
  void find_kept_spans() {
    kept_.assign(chars_.size() + 1, 0);
    for (std::size_t i = 0; i < chars_.size();) {
      std::size_t end = number_end(i);
      if (end == i) {
        ++i;
        continue;
      }
      std::size_t unit = end;
      while (unit < chars_.size() && is_blank(at(unit))) ++unit;
      if (unit < chars_.size() && starts_unit(at(unit))) {
        end = unit;
        while (end < chars_.size() && !is_blank(at(end))) ++end;
      }
      for (std::size_t k = i + 1; k < end; ++k) kept_[k] = 1;
      i = end;
    }
  }

  std::vector<Character> chars_;
  std::vector<char> kept_;
  std::size_t end_ = 0;
};

void wrap_paragraph(std::string_view text, const Paragraph& p, float width, const CharWidth& char_width,
                    std::vector<std::string_view>& lines) {
  const std::size_t n = p.size();
  // left[i]: the width of the characters before character i.
  std::vector<float> left(n + 1, 0.0f);
  for (std::size_t i = 0; i < n; ++i)
    left[i + 1] = left[i] + char_width(text.substr(p.byte(i), p.byte(i + 1) - p.byte(i)));
  const auto span = [&](std::size_t a, std::size_t b) { return left[b] - left[a]; };
  const auto emit = [&](std::size_t a, std::size_t b) {
    lines.push_back(text.substr(p.byte(a), p.byte(b) - p.byte(a)));
  };

  std::size_t line = 0;      // the current line's first character
  std::size_t line_end = 0;  // the end of its last word
  bool open = false;
  std::size_t start = 0;
  while (start < n) {
    // The next piece: a word (with the unit kept to a number) up to the
    // blanks before the next place a line may break.
    std::size_t next = start + 1;
    while (next < n && !p.may_break(next)) ++next;
    std::size_t end = next;
    while (end > start && is_blank(p.at(end - 1))) --end;
    if (open && span(line, end) <= width) {
      line_end = end;
    } else {
      if (open) emit(line, line_end);
      line = start;
      // A piece wider than the line is cut until its rest fits.
      while (span(line, end) > width) {
        std::size_t cut = 0, after_mark = 0, first = 0;
        for (std::size_t i = line + 1; i < end; ++i) {
          if (!p.may_cut(i) || closes(p.at(i))) continue;
          if (first == 0) first = i;
          if (span(line, i) > width) break;
          cut = i;
          if (is_punctuation(p.at(i - 1))) after_mark = i;
        }
        const std::size_t at = after_mark != 0 ? after_mark : cut != 0 ? cut : first;
        if (at == 0) break;
        emit(line, at);
        line = at;
      }
      line_end = end;
      open = true;
    }
    start = next;
  }
  if (open) emit(line, line_end);
}

}  // namespace

std::vector<std::string_view> wrap_lines(std::string_view text, float width, const CharWidth& char_width) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const Paragraph p(text, begin, end);
    if (p.size() == 0)
      lines.push_back(text.substr(begin, 0));
    else
      wrap_paragraph(text, p, width, char_width, lines);
    if (end == text.size()) break;
    begin = end + 1;
  }
  return lines;
}

}  // namespace tarnek
