// How wide and tall figure texts are drawn, and texts shortened to a width.
#include "figures/measure.h"

#include <algorithm>
#include <vector>

#include "figures/font_widths.h"
#include "json/utf8.h"

namespace tarnek::figures {

namespace {

// A view of one face's width runs, which it does not own; advance_em's binary search needs them
// sorted by their first code point.
struct Table {
  const WidthRun* runs;
  std::size_t count;
};

Table table_of(Face face) {
  switch (face) {
    case Face::kSansBold:
      return {kSansBoldWidths, kSansBoldWidthCount};
    case Face::kMono:
      return {kMonoWidths, kMonoWidthCount};
    case Face::kSans:
      break;
  }
  // Reached by kSans through its break, and by a value outside the cases.
  return {kSansWidths, kSansWidthCount};
}

// Ink of DejaVu capitals and ascenders above the baseline, and of
// descenders below it, in em.
constexpr double kAscentEm = 0.77;
constexpr double kDescentEm = 0.24;

bool is_bracket_open(char c) { return c == '[' || c == '('; }
char closer_of(char c) { return c == '[' ? ']' : ')'; }

}  // namespace

// An unlisted class keeps TextStyle's own defaults; a given font size replaces the size alone,
// never the face.
TextStyle class_style(std::string_view cls, std::optional<double> font_size) {
  TextStyle s;
  if (cls == "vqp-t")
    s = {Face::kMono, 14};
  else if (cls == "vqp-l")
    s = {Face::kSansBold, 15};
  else if (cls == "vqp-mt")
    s = {Face::kMono, 15};
  else if (cls == "vqp-bt")
    s = {Face::kSansBold, 13};
  else if (cls == "vqp-lt")
    s = {Face::kSans, 13};
  else if (cls == "vqp-vt")
    s = {Face::kMono, 13};
  else if (cls == "vqp-ht")
    s = {Face::kMono, 12};
  if (font_size) s.size = *font_size;
  return s;
}

// A run reaches up to the next run's first code point, so the one before the upper bound holds c:
// with runs starting at 32 and 48, code 40 takes the run at 32. A code point before the first run,
// or in a run of width 0, counts as one full em.
double advance_em(Face face, char32_t c) {
  const Table t = table_of(face);
  const WidthRun* end = t.runs + t.count;
  const WidthRun* it = std::upper_bound(t.runs, end, c, [](char32_t v, const WidthRun& run) { return v < run.first; });
  if (it == t.runs || (it - 1)->width == 0) return 1.0;
  return static_cast<double>((it - 1)->width) / kFontUnitsPerEm;
}

double text_width(std::string_view text, const TextStyle& style) {
  // As SVG draws text: blanks at either end dropped, a run of blanks drawn
  // as one.
  double em = 0;
  bool blank_pending = false, started = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = next_code_point(text, pos);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // A blank is held until a visible character follows, so leading blanks never count and
      // trailing ones stay pending: "  a  b " measures as "a b".
      blank_pending = started;
      continue;
    }
    if (blank_pending) em += advance_em(style.face, ' ');
    blank_pending = false;
    started = true;
    em += advance_em(style.face, c);
  }
  return em * style.size;
}

double text_ascent(const TextStyle& style) { return kAscentEm * style.size; }
double text_descent(const TextStyle& style) { return kDescentEm * style.size; }

// Tries cuts at blanks first, then at any character, longest first. The bare ellipsis is the last
// resort and is returned even when it is wider than the width.
std::string fit_text(std::string_view text, const TextStyle& style, double width) {
  if (text_width(text, style) <= width) return std::string(text);
  // Prefix widths at every character start.
  std::vector<std::size_t> starts;
  std::vector<double> widths;
  double w = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    // The width before this character, with every blank counted in full, unlike text_width; it
    // only screens cuts, and the finished candidate is measured again.
    widths.push_back(w);
    w += advance_em(style.face, next_code_point(text, pos)) * style.size;
  }
  // Drops dangling separators, adds the ellipsis, then closes brackets left open, innermost first:
  // "f(x [a +" becomes "f(x [a…])".
  const auto finish = [&](std::string_view kept) {
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == ':' || kept.back() == '+' || kept.back() == '-' ||
                             kept.back() == '=' || kept.back() == '/' || kept.back() == '&'))
      kept.remove_suffix(1);
    std::string out(kept);
    if (!out.empty() && (out.back() == ',' || out.back() == ';')) out += ' ';
    out += "…";
    std::string open;
    for (char c : kept) {
      if (is_bracket_open(c))
        open += c;
      else if ((c == ']' || c == ')') && !open.empty() && closer_of(open.back()) == c)
        open.pop_back();
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += closer_of(*it);
    return out;
  };
  // The longest prefix ending before a blank whose shortened form fits.
  for (std::size_t i = starts.size(); i-- > 1;) {
    // Cuts only at the first blank of a run; i is at least 1 here, so the byte before exists.
    if (text[starts[i]] != ' ' || text[starts[i] - 1] == ' ') continue;
    if (widths[i] > width) continue;
    std::string candidate = finish(text.substr(0, starts[i]));
    // A prefix made only of stripped characters leaves a bare ellipsis, which is passed over so
    // that the second pass can still keep part of a word.
    if (candidate != "…" && text_width(candidate, style) <= width) return candidate;
  }
  // Cuts inside words, but only at character starts, so no UTF-8 sequence is split.
  for (std::size_t i = starts.size(); i-- > 1;) {
    if (widths[i] > width) continue;
    std::string candidate = finish(text.substr(0, starts[i]));
    if (text_width(candidate, style) <= width) return candidate;
  }
  return "…";
}

// y is the baseline and grows downward: size 10 at y 100 spans 92.3 to 102.4, whatever the
// letters.
Box text_box(std::string_view text, const TextStyle& style, double x, double y, Anchor anchor) {
  const double w = text_width(text, style);
  const double x0 = anchor == Anchor::kStart ? x : anchor == Anchor::kMiddle ? x - w / 2 : x - w;
  return Box{x0, y - text_ascent(style), x0 + w, y + text_descent(style)};
}

}  // namespace tarnek::figures
