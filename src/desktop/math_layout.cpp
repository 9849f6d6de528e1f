/*
 * Turns a formula tree, held as nested JSON arrays, into a flat box of glyph runs, rules, strokes,
 * dots and rings for later drawing. layout_math reads the tag at the front of a node and hands the
 * arguments to the matching layout function, which calls back into layout_math for nested nodes.
 * Child boxes return by value, and place_box shifts their items into the parent's coordinates,
 * where the baseline is y = 0 and y grows downward. place_box widens ascent and descent but leaves
 * the width alone, so each layout function sets its own. MathStyle carries the current size, the
 * base size and the display flag down the tree, and script_size shrinks the size for nested parts.
 */
#include "desktop/math_layout.h"

#include <imgui.h>
#include <unicode/uchar.h>

#include <locale.h>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "desktop/fonts.h"

namespace tarnek {
namespace {

// Stands in for an argument that is absent. arg() returns it by reference, so it has to outlive
// every call.
const JsonValue kNull;

// Code points of UTF-8 text; a malformed byte counts as one U+FFFD.
std::u32string code_points(std::string_view s) {
  // The lead byte gives the length and the top bits, and each continuation byte adds six more. The
  // bytes E2 88 AB start as 2, become 0x88 after the second byte and 0x222B after the third, the
  // integral sign.
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t c = 0;
    if (b < 0x80) {
      len = 1;
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      c = b & 0x07;
    }
    // A stray continuation byte leaves len at 0 and fails here. A sequence cut off by the end of
    // the text fails too, before the loop could read past it.
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    // Moving on by one byte lets the bytes after a bad lead be read afresh: E2 41 gives U+FFFD and
    // then the letter A.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

bool one_of(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Characters that reach the cap height (or beyond) and below the baseline.
constexpr std::u32string_view kTall = U"bdfhklt()[]{}|/∑∏∫√‖⌊⌋⌈⌉ℓ∂";
constexpr std::u32string_view kDeep = U"gjpqyβγζημξρφχψ()[]{}|/,;∫⌊⌋";
// Operators that take two operands: spaced as binary, unspaced as signs.
constexpr std::u32string_view kBinaryOperators = U"+−·×÷±∓∩∪∖∧∨⊕⊗⊙∘∗∙⊔";
constexpr std::u32string_view kPrimes = U"′″‴";
constexpr std::u32string_view kIntegrals = U"∫∬∭∮∯";

bool is_tall(char32_t c) {
  return (c >= U'0' && c <= U'9') || one_of(c, kTall) || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

// ASCII letters are settled without asking ICU. U+00AA is the first alphabetic character beyond
// them, so nothing between is missed.
bool is_word_letter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  return c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

// The node's array, when the value is a node (a non-empty array with a
// string tag).
const JsonArray* as_node(const JsonValue& v) {
  if (!v.is_array()) return nullptr;
  const JsonArray& a = v.as_array();
  if (a.empty() || !a[0].is_string()) return nullptr;
  return &a;
}

// Needs a node that as_node accepted; the same holds for arg_count, whose subtraction would wrap
// around on an empty array.
const std::string& tag_of(const JsonArray& node) { return node[0].as_string(); }

std::size_t arg_count(const JsonArray& node) { return node.size() - 1; }

const JsonValue& arg(const JsonArray& node, std::size_t i) { return i + 1 < node.size() ? node[i + 1] : kNull; }

// The view points into the tree, so it is good only as long as the node is. A missing or
// non-string argument reads as empty text.
std::string_view text_arg(const JsonArray& node, std::size_t i) {
  const JsonValue& v = arg(node, i);
  return v.is_string() ? std::string_view(v.as_string()) : std::string_view{};
}

// "a node placed before a word gets a thin gap": closing brackets,
// identifiers, numbers, scripts, fractions and other composite boxes.
bool tag_attaches(std::string_view tag) {
  if (tag == "^_") return true;
  return tag.size() == 1 && std::string_view("^_adfgiknq").find(tag[0]) != std::string_view::npos;
}

// Two letters or more make a word: "sin" is one, while "x" and "2x" are not. layout_row uses this
// to decide where thin gaps go.
bool is_word(const JsonArray& node) {
  if (tag_of(node) != "r") return false;
  const JsonValue& v = arg(node, 0);
  if (!v.is_string()) return false;
  const std::u32string cps = code_points(v.as_string());
  return cps.size() >= 2 && std::all_of(cps.begin(), cps.end(), is_word_letter);
}

// A NaN in b is ignored, so a child with a broken extent cannot spoil the extent its parent has
// built up in a.
float nan_safe_max(float a, float b) { return std::isnan(b) ? a : std::max(a, b); }

// Every coordinate of an item has to move together. The last branch takes the kinds placed by a
// centre, Dot and Ring; a new kind of item without cx and cy needs a branch of its own.
void offset_item(MathItem& item, float dx, float dy) {
  std::visit(
      [&](auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, Glyphs>) {
          it.x += dx;
          it.y += dy;
        } else if constexpr (std::is_same_v<T, Rule>) {
          it.min_x += dx;
          it.max_x += dx;
          it.min_y += dy;
          it.max_y += dy;
        } else if constexpr (std::is_same_v<T, Stroke>) {
          for (MathPoint& p : it.points) {
            p.x += dx;
            p.y += dy;
          }
        } else {
          it.cx += dx;
          it.cy += dy;
        }
      },
      item);
}

// Built on the first call and kept for the life of the process, so number parsing does not depend
// on the locale the program runs in.
locale_t c_locale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

std::optional<double> finite_number(const JsonValue& value) {
  if (!value.is_number()) return std::nullopt;
  const std::string& text = value.number_text();
  // strtod rounds correctly, and takes underflow to zero (a finite value);
  // the C locale keeps the decimal point a point.
  char* end = nullptr;
  const double x = strtod_l(text.c_str(), &end, c_locale());
  // No digits read, or an overflow such as 1e999 turning into infinity, counts as no number.
  if (end == text.c_str() || !std::isfinite(x)) return std::nullopt;
  return x;
}

// Each level shrinks to 0.71 of the one above, but not below half the base size. With a base of 20
// the sizes run 20, 14.2, 10.08 and then stay at 10, since 0.71 of 10.08 is only 7.16.
float script_size(const MathStyle& style) {
  const float scaled = 0.71f * style.size;
  const float floor = 0.5f * style.base_size;
  if (std::isnan(floor)) return scaled;
  return std::max(scaled, floor);
}

// ---------------------------------------------------------------------------
// Boxes and text runs

void place_box(MathBox& parent, MathBox child, float dx, float dy) {
  // The child's items go after those the parent already has, so the order of place_box calls is
  // the order of the item list.
  for (MathItem& item : child.items) {
    offset_item(item, dx, dy);
    parent.items.push_back(std::move(item));
  }
  // Ascent is measured upward and dy downward, hence the opposite signs: a child with ascent 5 and
  // descent 1 placed at dy = -3 reaches 8 above the parent's baseline and -2 below it.
  parent.ascent = nan_safe_max(parent.ascent, child.ascent - dy);
  parent.descent = nan_safe_max(parent.descent, child.descent + dy);
}

namespace {

// Places child on the baseline at x and moves x past it, as a row grows
// left to right.
void place_next(MathBox& row, MathBox child, float& x) {
  // The width is read before the child is moved from.
  const float w = child.width;
  place_box(row, std::move(child), x, 0.0f);
  x += w;
}

}  // namespace

// Adds ink without touching width, ascent or descent. Callers that push rules or strokes outside
// the box's extents must widen them by hand.
void push_item(MathBox& box, MathItem item) { box.items.push_back(std::move(item)); }

// An empty box that only moves the pen. The width may be negative, as from a space node with a
// negative size, and then the row steps back.
MathBox spacer(float width) {
  MathBox b;
  b.width = width;
  return b;
}

// The result is never null. Without an atlas, a usable font, any text or a positive size it
// returns early, with text, size and colour filled in and the baseline guessed at 0.93 of the size
// or left at that guess.
std::shared_ptr<const LaidOutText> lay_out_text(const ImFontAtlas* fonts, std::string_view text,
                                                std::string_view family, float size, std::uint32_t colour) {
  auto laid = std::make_shared<LaidOutText>();
  laid->text = std::string(text);
  laid->size = size;
  laid->colour = colour;
  laid->baseline = 0.93f * size;
  if (fonts == nullptr) return laid;
  const std::string_view fam = family == kProseFamily ? kProportionalFamily : family;
  ImFont* font = family_font(*fonts, fam, size, text);
  if (font == nullptr || !(font->FontSize > 0.0f)) return laid;
  laid->font = font;
  if (text.empty() || !(size > 0.0f)) return laid;
  // FLT_MAX and a wrap width of 0 measure the text as one unbroken line. Passing the end pointer
  // matters, because a string_view need not end in a zero byte.
  laid->width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
  // Glyphs are stored relative to the top of the line with the bake's
  // rounded ascent added, so that is where the baseline lies.
  laid->baseline = std::floor(font->Ascent + 0.5f) * (size / font->FontSize);
  return laid;
}

// Height and depth come from the kinds of characters in the text, not from the font, so boxes keep
// the same extents even when no font is found. At size 20 "x" gets ascent 10.8 and descent 0.4,
// while "g" gets descent 4.4 and "b" ascent 14.8.
MathBox text_box(const ImFontAtlas* fonts, std::string_view text, std::string_view family, float size,
                 std::uint32_t colour) {
  std::shared_ptr<const LaidOutText> laid = lay_out_text(fonts, text, family, size, colour);
  MathBox box;
  box.width = laid->width;
  // Copied out first, since laid is moved into the item on the next line. Placing the top of the
  // line at -baseline puts the baseline itself at y = 0.
  const float baseline = laid->baseline;
  box.items.push_back(Glyphs{std::move(laid), 0.0f, -baseline});
  bool tall = false;
  bool deep = false;
  for (char32_t c : code_points(text)) {
    tall = tall || is_tall(c);
    deep = deep || one_of(c, kDeep);
  }
  box.ascent = (tall ? 0.74f : 0.54f) * size;
  box.descent = (deep ? 0.22f : 0.02f) * size;
  return box;
}

// ---------------------------------------------------------------------------
// The dispatcher

MathBox layout_math(const MathContext& ctx, const JsonValue& node, const MathStyle& style) {
  const JsonArray* a = as_node(node);
  // Anything that is not a node, like an unknown tag further down, becomes an empty box, so a bad
  // branch leaves a hole instead of stopping the layout.
  if (a == nullptr) return {};
  const std::string& tag = tag_of(*a);
  const float size = style.size;
  // Arguments are base, subscript, superscript. Both pointers are set here even when an argument
  // is missing; it then lays out as an empty box, whereas a null pointer means there is no such
  // script.
  if (tag == "^_") return layout_scripts(ctx, arg(*a, 0), &arg(*a, 1), &arg(*a, 2), style);
  // Also keeps an empty tag away from tag[0].
  if (tag.size() != 1) return {};
  switch (tag[0]) {
    case 'i': {
      const std::string_view text = text_arg(*a, 0);
      MathBox b = text_box(ctx.fonts, text, kMathItalicFamily, size, ctx.math_colour);
      // Marks a lone italic letter, for which layout_scripts leaves a wider gap and layout_accent
      // moves the mark to the right. Code points are counted, so a Greek letter of two bytes
      // qualifies.
      b.single_letter = code_points(text).size() == 1;
      return b;
    }
    case 'n':
    case 'o':
    case 'p':
    case 'r':
      return text_box(ctx.fonts, text_arg(*a, 0), kMathFamily, size, ctx.math_colour);
    case 'k':
      return text_box(ctx.fonts, text_arg(*a, 0), kMathBoldFamily, size, ctx.math_colour);
    case 't':
      return text_box(ctx.fonts, text_arg(*a, 0), kProseFamily, 0.94f * size, ctx.text_colour);
    case 's': {
      const double em = finite_number(arg(*a, 0)).value_or(0.0);
      return spacer(static_cast<float>(em) * size);
    }
    case 'g': {
      // Static, so that both arms of the choice below are lasting arrays and the children need not
      // be copied.
      static const JsonArray kEmpty;
      const JsonValue& children = arg(*a, 0);
      return layout_row(ctx, children.is_array() ? children.as_array() : kEmpty, style);
    }
    case '^':
      return layout_scripts(ctx, arg(*a, 0), nullptr, &arg(*a, 1), style);
    case '_':
      return layout_scripts(ctx, arg(*a, 0), &arg(*a, 1), nullptr, style);
    case 'f': {
      // Only an integer zero as the third and last argument removes the bar.
      bool bar = true;
      if (arg_count(*a) == 3 && arg(*a, 2).is_number()) {
        const std::string& t = arg(*a, 2).number_text();
        std::int64_t v = 0;
        // The whole text must parse as an integer: "0" and "-0" remove the bar, while "0.0" stops
        // at the point and keeps it.
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec == std::errc{} && end == t.data() + t.size() && v == 0) bar = false;
      }
      return layout_fraction(ctx, arg(*a, 0), arg(*a, 1), bar, style);
    }
    case 'q':
      return layout_root(ctx, arg(*a, 0), arg_count(*a) >= 2 ? &arg(*a, 1) : nullptr, style);
    case 'L':
      return layout_large_op(ctx, text_arg(*a, 0), arg(*a, 1), arg(*a, 2), style);
    case 'd': {
      // The body is laid out first because the fences take their height from it.
      MathBox body = layout_math(ctx, arg(*a, 2), style);
      return layout_fences(ctx, text_arg(*a, 0), text_arg(*a, 1), std::move(body), size);
    }
    case 'a':
      return layout_accent(ctx, text_arg(*a, 0), arg(*a, 1), style);
    case 'm': {
      const JsonValue& align = arg(*a, 3);
      // A missing alignment becomes "c", and layout_matrix centres on every string other than "l"
      // and "rl".
      return layout_matrix(ctx, arg(*a, 0), text_arg(*a, 1), text_arg(*a, 2),
                           align.is_string() ? std::string_view(align.as_string()) : "c", size, style.base_size);
    }
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------
// Rows

namespace {

// What the row placed last, reduced to what the spacing rules need. Empty holds only until the
// first node is placed.
struct RowMark {
  enum Kind { Empty, Opener, Closer, Tag } kind = Empty;
  std::string tag;

  bool attaches() const { return kind == Closer || (kind == Tag && tag_attaches(tag)); }
  // An operator here has no left operand, so it is a sign: the minus in "(−b" or "a=−b" gets no
  // gaps, the one in "a−b" does.
  bool before_unary() const {
    return kind == Empty || kind == Opener || (kind == Tag && (tag == "o" || tag == "p" || tag == "s"));
  }
};

}  // namespace

MathBox layout_row(const MathContext& ctx, const JsonArray& children, const MathStyle& style) {
  const float F = style.size;
  // Scripts and other shrunken parts get tighter operator gaps. The 1% slack keeps rounding in the
  // size from counting as shrinking.
  const bool full_size = F >= 0.99f * style.base_size || style.display;
  MathBox row;
  float x = 0.0f;
  RowMark prev;
  auto advance = [&](MathBox b) { place_next(row, std::move(b), x); };
  for (std::size_t i = 0; i < children.size(); ++i) {
    const JsonArray* child = as_node(children[i]);
    // Skipped without touching prev, so the spacing works as if the child were not there.
    if (child == nullptr) continue;
    const std::string& tag = tag_of(*child);
    if (tag == "o") {
      const std::string_view text = text_arg(*child, 0);
      const std::u32string cps = code_points(text);
      // Relations and every other operator that is not a single binary sign get the widest gap. At
      // size 20 "=" has 5.6 on each side and a binary "+" 4.4; in a script of size 14.2 the "+"
      // has 0.22 * 14.2 * 0.6, about 1.9.
      float g = 0.28f;
      if (cps.size() == 1 && one_of(cps[0], kBinaryOperators)) g = prev.before_unary() ? 0.0f : 0.22f;
      float gap = g * F;
      if (!full_size) gap *= 0.6f;
      advance(spacer(gap));
      advance(text_box(ctx.fonts, text, kMathFamily, F, ctx.math_colour));
      advance(spacer(gap));
      prev = {RowMark::Tag, "o"};
      continue;
    }
    const bool word = is_word(*child);
    if (word && prev.attaches()) advance(spacer(0.2f * F));
    advance(layout_math(ctx, children[i], style));
    if (tag == "p") advance(spacer(0.17f * F));
    // The gap after a word is added here by looking ahead, and the gap before one above by looking
    // back. A word has the tag "r", which does not attach, so no pair of neighbours gets both:
    // "sin x" has one gap and "sin (" none.
    if (word && i + 1 < children.size()) {
      const JsonArray* next = as_node(children[i + 1]);
      if (next != nullptr && tag_attaches(tag_of(*next))) advance(spacer(0.2f * F));
    }
    // Only brackets given as plain "r" nodes count as opener or closer. A "d" node is fenced as a
    // whole and attaches through its tag.
    const std::string_view text = text_arg(*child, 0);
    if (tag == "r" && (text == "(" || text == "[" || text == "{"))
      prev = {RowMark::Opener, {}};
    else if (tag == "r" && (text == ")" || text == "]" || text == "}"))
      prev = {RowMark::Closer, {}};
    else
      prev = {RowMark::Tag, tag};
  }
  row.width = x;
  row.single_letter = false;
  return row;
}

// Wraps loose children as a "g" node, so that layout_math can lay out a list that does not exist
// as a node in the tree.
JsonValue row_node(JsonArray children) {
  return JsonValue::array({JsonValue::string("g"), JsonValue::array(std::move(children))});
}

// ---------------------------------------------------------------------------
// Fractions, roots, large operators, scripts

MathBox layout_fraction(const MathContext& ctx, const JsonValue& numerator, const JsonValue& denominator, bool bar,
                        const MathStyle& style) {
  const float F = style.size;
  // In display style the parts keep the full size but lose the display flag, so a fraction inside
  // a fraction does shrink: 20 outside, 20 in its parts, 14.2 in the parts of the nested one.
  const MathStyle part{style.display ? F : script_size(style), style.base_size, false};
  MathBox num = layout_math(ctx, numerator, part);
  MathBox den = layout_math(ctx, denominator, part);
  const float t = std::max(0.055f * F, 1.0f);
  const float gap = style.display ? 0.16f * F : 0.10f * F;
  const float pad = 0.12f * F;
  // The height of the math axis above the baseline. layout_large_op and layout_matrix centre on
  // the same 0.3, so the three must change together to stay in line.
  const float a = 0.3f * F;
  const float W = 2.0f * pad + std::max(num.width, den.width);
  MathBox box;
  const float nx = (W - num.width) / 2.0f;
  // Leaves exactly gap between the numerator's lowest point and the bar. At size 20 in display
  // style, with t = 1.1, gap = 3.2 and a numerator descent of 0.4, ny is -10.15: its bottom is at
  // -9.75 and the bar starts at -6.55.
  const float ny = -(a + t / 2.0f + gap + num.descent);
  const float dx = (W - den.width) / 2.0f;
  const float dy = t / 2.0f - a + gap + den.ascent;
  place_box(box, std::move(num), nx, ny);
  place_box(box, std::move(den), dx, dy);
  // The offsets above do not depend on bar, so a stack without one keeps the same spacing. The
  // rule lies between the two parts and needs no change to the extents.
  if (bar) push_item(box, Rule{pad / 2.0f, -a - t / 2.0f, W - pad / 2.0f, t / 2.0f - a});
  box.width = W;
  return box;
}

MathBox layout_root(const MathContext& ctx, const JsonValue& radicand, const JsonValue* index, const MathStyle& style) {
  const float F = style.size;
  const float v = 0.62f * F;
  MathBox rad = layout_math(ctx, radicand, style);
  // E is the height of the overbar above the baseline and w the depth of the sign's lowest point,
  // both a little clear of the radicand.
  const float E = rad.ascent + 0.16f * F;
  const float w = rad.descent + 0.04f * F;
  MathBox box;
  float h = 0.0f;
  if (index != nullptr) {
    const MathStyle index_style{std::max(0.71f * script_size(style), 0.5f * style.base_size), style.base_size, false};
    MathBox idx = layout_math(ctx, *index, index_style);
    // The index may overlap the sign's hook by 0.35 of the sign's width; only what is left over
    // pushes the sign right. At size 20 v is 12.4, so an index 10 wide gives h = 5.66, and one
    // narrower than 4.34 gives 0.
    h = std::max(idx.width - 0.35f * v, 0.0f);
    const float dy = -(0.1f * F + 0.15f * E + idx.descent);
    place_box(box, std::move(idx), 0.0f, dy);
  }
  const float stroke = std::max(0.06f * F, 1.0f);
  const float rad_width = rad.width;
  // One unbroken line: the short hook, down to the low point, up to the top and along over the
  // radicand.
  push_item(box, Stroke{{{h, -0.3f * E},
                         {h + 0.18f * v, -0.4f * E},
                         {h + 0.48f * v, w},
                         {h + v, -E},
                         {h + v + rad_width + 0.1f * F, -E}},
                        stroke});
  place_box(box, std::move(rad), h + v + 0.05f * F, 0.0f);
  // push_item left the extents alone, so the overbar with its thickness and the low point are
  // added here.
  box.ascent = std::max(box.ascent, E + stroke);
  box.descent = std::max(box.descent, w);
  box.width = h + v + rad_width + 0.16f * F;
  return box;
}

MathBox layout_large_op(const MathContext& ctx, std::string_view name, const JsonValue& lower, const JsonValue& upper,
                        const MathStyle& style) {
  const float F = style.size;
  const MathStyle script{script_size(style), style.base_size, false};
  // An empty optional means that the limit is absent, and no room is kept for it below.
  std::optional<MathBox> lo;
  std::optional<MathBox> up;
  if (!lower.is_null()) lo = layout_math(ctx, lower, script);
  if (!upper.is_null()) up = layout_math(ctx, upper, script);

  const std::u32string cps = code_points(name);
  MathBox nucleus;
  bool integral = false;
  bool above_below = true;
  // A name such as "lim" is set at the normal size and keeps its limits above and below even
  // outside display style, because above_below stays true on this path.
  if (cps.size() >= 2) {
    nucleus = text_box(ctx.fonts, name, kMathFamily, F, ctx.math_colour);
  } else {
    integral = cps.size() == 1 && one_of(cps[0], kIntegrals);
    const float k = style.display ? (integral ? 1.75f : 1.45f) : (integral ? 1.25f : 1.1f);
    MathBox glyph = text_box(ctx.fonts, name, kMathFamily, k * F, ctx.math_colour);
    const float A = integral ? 0.93f * k * F : 0.77f * k * F;
    const float D = integral ? 0.26f * k * F : 0.25f * k * F;
    // Centre the sign's nominal extent on the math axis.
    const float shift = (A - D) / 2.0f - 0.3f * F;
    for (MathItem& item : glyph.items) offset_item(item, 0.0f, shift);
    nucleus.items = std::move(glyph.items);
    nucleus.width = glyph.width;
    nucleus.ascent = A - shift;
    nucleus.descent = D + shift;
    // Integrals keep their limits at the side even in display style.
    above_below = !integral && style.display;
  }

  MathBox box;
  const float nw = nucleus.width;
  const float na = nucleus.ascent;
  const float nd = nucleus.descent;
  const float lw = lo ? lo->width : 0.0f;
  const float uw = up ? up->width : 0.0f;
  if (above_below) {
    // The widest of the three sets the width and the other two are centred in it.
    const float W = std::max({nw, lw, uw});
    place_box(box, std::move(nucleus), (W - nw) / 2.0f, 0.0f);
    if (up) {
      const float dy = -(na + 0.12f * F + up->descent);
      place_box(box, std::move(*up), (W - uw) / 2.0f, dy);
    }
    if (lo) {
      const float dy = nd + 0.12f * F + lo->ascent;
      place_box(box, std::move(*lo), (W - lw) / 2.0f, dy);
    }
    box.width = W + 0.1f * F;
  } else {
    place_box(box, std::move(nucleus), 0.0f, 0.0f);
    if (up) {
      const float dx = nw + (integral ? 0.0f : 0.04f * F);
      // At the side, the upper limit dips 0.35 of the size below the sign's top. The lower one is
      // set against the sign's bottom in the same way, and for an integral it is also tucked back
      // to the left.
      const float dy = -(na - 0.35f * F + std::min(up->descent, 0.1f * F));
      place_box(box, std::move(*up), dx, dy);
    }
    if (lo) {
      const float dx = nw - (integral ? 0.18f * F : 0.0f);
      const float dy = nd - 0.1f * F + 0.5f * lo->ascent;
      place_box(box, std::move(*lo), dx, dy);
    }
    box.width = nw + std::max({0.0f, uw, lw}) + 0.12f * F;
  }
  box.single_letter = false;
  return box;
}

MathBox layout_scripts(const MathContext& ctx, const JsonValue& base, const JsonValue* subscript,
                       const JsonValue* superscript, const MathStyle& style) {
  const float F = style.size;
  // Scripts on a large operator are its limits.
  if (const JsonArray* b = as_node(base); b != nullptr && tag_of(*b) == "L")
    return layout_large_op(ctx, text_arg(*b, 0), subscript != nullptr ? *subscript : kNull,
                           superscript != nullptr ? *superscript : kNull, style);

  MathBox nucleus = layout_math(ctx, base, style);
  bool f = nucleus.single_letter;

  // A leading prime sits close to the base, before any other superscript.
  std::optional<JsonValue> rest_storage;
  const JsonValue* sup = superscript;
  if (superscript != nullptr) {
    const JsonArray* s = as_node(*superscript);
    const JsonArray* prime_node = nullptr;
    const JsonArray* row = nullptr;
    // The prime may be the whole superscript or the first child of a row; row is set only in the
    // second case, where more may follow.
    if (s != nullptr && tag_of(*s) == "r") {
      prime_node = s;
    } else if (s != nullptr && tag_of(*s) == "g" && arg(*s, 0).is_array() && !arg(*s, 0).as_array().empty()) {
      const JsonArray* first = as_node(arg(*s, 0).as_array().front());
      if (first != nullptr && tag_of(*first) == "r") {
        prime_node = first;
        row = &arg(*s, 0).as_array();
      }
    }
    std::u32string p;
    if (prime_node != nullptr && arg(*prime_node, 0).is_string()) p = code_points(arg(*prime_node, 0).as_string());
    if (p.size() == 1 && one_of(p[0], kPrimes)) {
      MathBox prime = text_box(ctx.fonts, arg(*prime_node, 0).as_string(), kMathFamily, 0.92f * F, ctx.math_colour);
      const float gap = f ? 0.17f * F : 0.04f * F;
      const float pw = prime.width;
      // The prime becomes part of the nucleus, so the scripts that follow start to the right of
      // it.
      place_box(nucleus, std::move(prime), nucleus.width + gap, -0.06f * F);
      nucleus.width += gap + pw;
      sup = nullptr;
      if (row != nullptr && row->size() > 1) {
        // For a superscript row holding a prime and then 2, the prime joins the base and only the
        // 2 is raised as a script.
        rest_storage = row_node(JsonArray(row->begin() + 1, row->end()));
        sup = &*rest_storage;
      }
      if (sup == nullptr && subscript == nullptr) {
        nucleus.single_letter = false;
        return nucleus;
      }
      // The scripts now stand next to the prime, not the slanted letter, so the wider gap is no
      // longer wanted.
      f = false;
    }
  }

  const MathStyle script{script_size(style), style.base_size, false};
  std::optional<MathBox> sub;
  std::optional<MathBox> sp;
  if (subscript != nullptr) sub = layout_math(ctx, *subscript, script);
  if (sup != nullptr) sp = layout_math(ctx, *sup, script);

  const float nw = nucleus.width;
  const float o = f ? 0.06f * F : 0.02f * F;
  float m = 0.0f;
  // The raise is the largest of three needs: a minimum, staying near the top of a tall base, and
  // keeping the script's bottom at least 0.25 of the size above the baseline.
  if (sp) m = std::max({0.42f * F, nucleus.ascent - 0.3f * F, sp->descent + 0.25f * F});
  float d = 0.0f;
  if (sub) {
    d = std::max({0.18f * F, nucleus.descent + 0.06f * F, sub->ascent - 0.55f * F});
    if (sp) {
      d = std::max(d, 0.25f * F);
      // The space between the superscript's bottom and the subscript's top; when it is too small
      // only the subscript moves. At size 20, with "x" carrying "y" above and "2" below at 14.2, m
      // is 8.4 and d is 5. The clearance is then 5.276 - 5.508 = -0.232, so d grows by 2.632 to
      // 7.632.
      const float clearance = (m - sp->descent) - (sub->ascent - d);
      if (clearance < 0.12f * F) d += 0.12f * F - clearance;
    }
  }
  // The scripts stand one above the other, so the wider one sets the width, not their sum.
  float extent = 0.0f;
  MathBox box;
  place_box(box, std::move(nucleus), 0.0f, 0.0f);
  if (sp) {
    extent = std::max(extent, o + sp->width);
    place_box(box, std::move(*sp), nw + o, -m);
  }
  if (sub) {
    extent = std::max(extent, 0.02f * F + sub->width);
    place_box(box, std::move(*sub), nw + 0.02f * F, d);
  }
  box.width = nw + extent + 0.04f * F;
  box.single_letter = false;
  return box;
}

// ---------------------------------------------------------------------------
// Fences, accents, matrices

MathBox layout_fences(const MathContext& ctx, std::string_view left, std::string_view right, MathBox body, float size) {
  const float s = size;
  const float a = body.ascent;
  const float d = body.descent;
  // Low bodies get ordinary glyphs and tall ones drawn fences. At size 20 the limit is 23: a plain
  // "x" with 11.2 stays below it, a display fraction of two such letters with about 29.9 does not.
  const bool stretch = a + d > 1.15f * s;
  const float A = std::max(a, 0.74f * s);
  const float D = std::max(d, 0.22f * s);
  auto delimiter = [&](std::string_view text) {
    // An empty delimiter draws nothing but keeps a sliver of space on its side.
    if (text.empty()) return spacer(0.05f * s);
    if (stretch) return fence_glyph(ctx.fonts, ctx.math_colour, text, A + 0.08f * s, D + 0.08f * s, s);
    return text_box(ctx.fonts, text, kMathFamily, s, ctx.math_colour);
  };
  const float gap = stretch ? 0.10f * s : 0.04f * s;
  MathBox box;
  float x = 0.0f;
  auto advance = [&](MathBox b) { place_next(box, std::move(b), x); };
  advance(delimiter(left));
  advance(spacer(gap));
  advance(std::move(body));
  advance(spacer(gap));
  advance(delimiter(right));
  box.width = x;
  box.single_letter = false;
  return box;
}

// Half a sine wave sampled at 17 points. The left parenthesis runs from 0.7 of the width at its
// ends to 0.25 in the middle, the right one from 0.3 to 0.75.
std::vector<MathPoint> paren_points(float top, float bottom, float width, bool right_side) {
  std::vector<MathPoint> pts;
  pts.reserve(17);
  const float w = width;
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    const auto s = static_cast<float>(std::sin(std::numbers::pi * static_cast<double>(t)));
    const float x = right_side ? 0.3f * w + 0.45f * w * s : 0.7f * w - 0.45f * w * s;
    pts.push_back({x, top + t * (bottom - top)});
  }
  return pts;
}

namespace {

// Maps 0 to 0 and 1 to 1 with zero slope at both ends, so the curls of a brace meet its straight
// part without a corner.
float smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

// Horizontal position (in widths) of a curly brace at distance u from its
// middle (0) to its ends (1): straight in between, curling to a point at the
// middle and to the ends.
float brace_x(float u) {
  // The pieces join at 0.45: the ends reach 0.82 of the width and the middle point 0.08.
  if (u > 0.82f) return 0.45f + 0.37f * smoothstep((u - 0.82f) / 0.18f);
  if (u < 0.18f) return 0.45f - 0.37f * smoothstep((0.18f - u) / 0.18f);
  return 0.45f;
}

}  // namespace

// Draws the delimiter as strokes over the given ascent and descent. Its width depends on the size
// alone, so tall fences grow no wider.
MathBox fence_glyph(const ImFontAtlas* fonts, std::uint32_t colour, std::string_view glyph, float ascent, float descent,
                    float size) {
  const float w = 0.45f * size;
  const float T = -ascent;
  const float B = descent;
  const float M = (T + B) / 2.0f;
  const float k = std::max(0.075f * size, 1.3f);
  std::vector<std::vector<MathPoint>> strokes;
  // Takes x as a fraction of the width and y as a finished coordinate.
  auto pts = [&](std::initializer_list<std::pair<float, float>> list) {
    std::vector<MathPoint> v;
    for (auto [fx, y] : list) v.push_back({fx * w, y});
    strokes.push_back(std::move(v));
  };
  if (glyph == "(") {
    strokes.push_back(paren_points(T, B, w, false));
  } else if (glyph == ")") {
    strokes.push_back(paren_points(T, B, w, true));
  } else if (glyph == "[") {
    pts({{0.8f, T}, {0.35f, T}, {0.35f, B}, {0.8f, B}});
  } else if (glyph == "]") {
    pts({{0.2f, T}, {0.65f, T}, {0.65f, B}, {0.2f, B}});
  } else if (glyph == "⌈") {
    pts({{0.8f, T}, {0.35f, T}, {0.35f, B}});
  } else if (glyph == "⌊") {
    pts({{0.35f, T}, {0.35f, B}, {0.8f, B}});
  } else if (glyph == "⌉") {
    pts({{0.2f, T}, {0.65f, T}, {0.65f, B}});
  } else if (glyph == "⌋") {
    pts({{0.65f, T}, {0.65f, B}, {0.2f, B}});
  } else if (glyph == "|") {
    pts({{0.5f, T}, {0.5f, B}});
  } else if (glyph == "‖") {
    pts({{0.35f, T}, {0.35f, B}});
    pts({{0.65f, T}, {0.65f, B}});
  } else if (glyph == "⟨") {
    pts({{0.8f, T}, {0.25f, M}, {0.8f, B}});
  } else if (glyph == "⟩") {
    pts({{0.2f, T}, {0.75f, M}, {0.2f, B}});
  } else if (glyph == "{" || glyph == "}") {
    const bool right = glyph == "}";
    std::vector<MathPoint> v;
    v.reserve(49);
    const float half = (B - T) / 2.0f;
    // 49 samples give an even number of steps, so sample 24 falls on the middle and the brace
    // keeps its sharp point.
    for (int i = 0; i <= 48; ++i) {
      const float y = T + (static_cast<float>(i) / 48.0f) * (B - T);
      // Capped because rounding may carry an end point slightly past 1.
      const float u = std::min(std::fabs(y - M) / half, 1.0f);
      const float fx = brace_x(u);
      v.push_back({(right ? 1.0f - fx : fx) * w, y});
    }
    strokes.push_back(std::move(v));
  } else {
    // A delimiter without a drawn shape falls back to its ordinary glyph, which ignores the asked
    // ascent and descent.
    return text_box(fonts, glyph, kMathFamily, size, colour);
  }
  MathBox box;
  box.width = w;
  box.ascent = ascent;
  box.descent = descent;
  for (auto& s : strokes) push_item(box, Stroke{std::move(s), k});
  return box;
}

MathBox layout_accent(const MathContext& ctx, std::string_view name, const JsonValue& body, const MathStyle& style) {
  const float s = style.size;
  MathBox b = layout_math(ctx, body, style);
  const float top = b.ascent + 0.1f * s;
  const float r = std::max(0.05f * s, 1.0f);
  // A lone italic letter leans to the right, so its mark is centred a little past the middle of
  // its box.
  const float cx = 0.5f * b.width + (b.single_letter ? 0.08f * s : 0.0f);
  // Half the mark's width: it follows the body but stays between 0.18 and 2 times the size. At
  // size 20 a body 10 wide gives 4.5, and one 5 wide is raised to 3.6.
  const float h = std::min(std::max(0.45f * b.width, 0.18f * s), 2.0f * s);
  const float body_width = b.width;
  const float body_ascent = b.ascent;
  MathBox box;
  place_box(box, std::move(b), 0.0f, 0.0f);
  if (name == "hat") {
    push_item(box, Stroke{{{cx - h, -top}, {cx, -top - 0.16f * s}, {cx + h, -top}}, r});
  } else if (name == "bar") {
    push_item(box, Rule{cx - h, -top - r, cx + h, -top});
  } else if (name == "vec") {
    const float y0 = -top - 0.08f * s;
    push_item(box, Stroke{{{cx - h, y0}, {cx + h, y0}}, r});
    push_item(box,
              Stroke{{{cx + h - 0.12f * s, y0 - 0.08f * s}, {cx + h, y0}, {cx + h - 0.12f * s, y0 + 0.08f * s}}, r});
  } else if (name == "dot") {
    push_item(box, Dot{cx, -top - 0.06f * s, 0.055f * s});
  } else if (name == "ddot") {
    push_item(box, Dot{cx - 0.12f * s, -top - 0.06f * s, 0.055f * s});
    push_item(box, Dot{cx + 0.12f * s, -top - 0.06f * s, 0.055f * s});
  } else if (name == "ring") {
    push_item(box, Ring{cx, -top - 0.09f * s, 0.08f * s, 0.8f * r});
  } else {
    // Any name not matched above ends here and gets a wave, one full sine period in 13 points.
    std::vector<MathPoint> wave;
    wave.reserve(13);
    for (int k = 0; k <= 12; ++k) {
      const auto sn = static_cast<float>(std::sin(2.0 * std::numbers::pi * k / 12.0));
      wave.push_back({cx - h + 2.0f * h * static_cast<float>(k) / 12.0f, -top - 0.08f * s - 0.06f * s * sn});
    }
    push_item(box, Stroke{std::move(wave), r});
  }
  // The mark may stick out past a narrow body, but the width stays the body's, so an accent does
  // not push its neighbours apart. One allowance of 0.22 of the size gives the marks their height.
  box.width = body_width;
  box.ascent = std::max(body_ascent, top + 0.22f * s);
  box.single_letter = false;
  return box;
}

MathBox layout_matrix(const MathContext& ctx, const JsonValue& rows, std::string_view left, std::string_view right,
                      std::string_view align, float size, float base_size) {
  const float s = size;
  const MathStyle cell_style{s, base_size, false};
  std::vector<std::vector<MathBox>> grid;
  if (rows.is_array()) {
    // A row that is not an array stays in the grid as an empty one and still takes up its minimum
    // height.
    for (const JsonValue& r : rows.as_array()) {
      std::vector<MathBox> cells;
      if (r.is_array())
        for (const JsonValue& c : r.as_array()) cells.push_back(layout_math(ctx, c, cell_style));
      grid.push_back(std::move(cells));
    }
  }
  // Rows may differ in length. The longest sets the column count, and the short ones leave their
  // last columns blank.
  std::size_t ncols = 0;
  for (const auto& r : grid) ncols = std::max(ncols, r.size());
  std::vector<float> colw(ncols, 0.0f);
  for (const auto& r : grid)
    for (std::size_t j = 0; j < r.size(); ++j) colw[j] = std::max(colw[j], r[j].width);
  std::vector<float> row_ascent, row_descent;
  float H = 0.0f;
  for (const auto& r : grid) {
    // The minimum keeps rows of small letters as far apart as rows with capitals.
    float a = 0.7f * s;
    float d = 0.2f * s;
    for (const MathBox& c : r) {
      a = std::max(a, c.ascent);
      d = std::max(d, c.descent);
    }
    row_ascent.push_back(a);
    row_descent.push_back(d);
    H += a + d;
  }
  if (!grid.empty()) H += static_cast<float>(grid.size() - 1) * 0.28f * s;
  // Centres the grid on the math axis. Two minimal rows at size 20 give H = 2 * 18 + 5.6 = 41.6,
  // so top is 26.8 and 14.8 lies below the baseline, with the middle 6 above it.
  const float top = 0.3f * s + H / 2.0f;

  // Column offsets and the gaps after each column.
  std::vector<float> gap_after(ncols, 0.0f);
  // Stops before the last column, which gets no gap and so adds no space at the right edge. The
  // test is written as j + 1 < ncols because ncols - 1 would wrap around for an empty grid.
  for (std::size_t j = 0; j + 1 < ncols; ++j) {
    if (align == "l")
      gap_after[j] = 1.0f * s;
    else if (align == "rl")
      gap_after[j] = j % 2 == 0 ? 1.0f * s : 0.0f;
    else
      gap_after[j] = 0.8f * s;
  }
  std::vector<float> col_x(ncols, 0.0f);
  float width = 0.0f;
  for (std::size_t j = 0; j < ncols; ++j) {
    col_x[j] = width;
    width += colw[j] + gap_after[j];
  }

  MathBox box;
  float y_top = -top;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const float y = y_top + row_ascent[i];
    for (std::size_t j = 0; j < grid[i].size(); ++j) {
      // The cell's width is used for the offset before the cell is moved into the box, after which
      // the grid entry must not be read again. In a centred column 30 wide, a cell 10 wide starts
      // at 10.
      MathBox& c = grid[i][j];
      float offset = 0.0f;
      if (align == "l")
        offset = 0.0f;
      else if (align == "rl")
        offset = j % 2 == 0 ? colw[j] - c.width : 0.0f;
      else
        offset = (colw[j] - c.width) / 2.0f;
      place_box(box, std::move(c), col_x[j] + offset, y);
    }
    y_top += row_ascent[i] + row_descent[i] + 0.28f * s;
  }
  box.width = width;
  // The cells have already widened the extents; this adds the rows' minimum heights, so the fences
  // cover the whole grid even where cells are small or missing.
  box.ascent = std::max(box.ascent, top);
  box.descent = std::max(box.descent, H - top);
  box.single_letter = false;
  if (left.empty() && right.empty()) return box;

  auto delimiter = [&](std::string_view text) {
    // Unlike in layout_fences, an empty side takes no width of its own, though the padding beside
    // it stays. Any other delimiter goes to fence_glyph whatever the height.
    if (text.empty()) return MathBox{};
    return fence_glyph(ctx.fonts, ctx.math_colour, text, box.ascent + 0.06f * s, box.descent + 0.06f * s, s);
  };
  // Both delimiters are built before box is moved into out, because the lambda reads its extents
  // by reference.
  MathBox l = delimiter(left);
  MathBox r = delimiter(right);
  MathBox out;
  float x = 0.0f;
  auto advance = [&](MathBox b) { place_next(out, std::move(b), x); };
  advance(std::move(l));
  advance(spacer(0.18f * s));
  advance(std::move(box));
  advance(spacer(0.18f * s));
  advance(std::move(r));
  out.width = x;
  out.single_letter = false;
  return out;
}

}  // namespace tarnek
