// The texts a figure shortened, read back from its SVG with their boxes and whole texts.
#include "figures/shortened.h"

#include <cstdio>
#include <optional>

#include "figures/frame.h"
#include "text/chars.h"

namespace tarnek::figures {

namespace {

// Recovers shortened texts from finished SVG by plain string searches, without an XML parser.
// shortened_texts walks the text elements that open with a title, takes the title as the whole
// text and what follows it as the drawn text. box_of then measures the drawn text again, with the
// anchor, position and style read from the tag's attributes. The searches depend on the markup's
// exact form, such as double-quoted attributes and a title directly after the opening tag, so a
// change to how figures are written must be matched here.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  // The leading blank makes the name match as a whole: a search for x does not stop at dx.
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + key.size(), end = tag.find('"', start);
  if (end == std::string_view::npos) return std::nullopt;
  return tag.substr(start, end - start);
}

// A missing or unreadable attribute counts as 0.
double number(std::string_view tag, std::string_view name) {
  const auto text = attribute(tag, name);
  return text ? read_decimal_float(*text).value_or(0) : 0;
}

// The four entities xml_escape writes, undone.
std::string unescape(std::string_view text) {
  std::string out;
  // Each entity is undone once, in a single pass, so "&amp;lt;" becomes "&lt;" and not "<". The
  // steps below are one less than the entity's length because the loop adds the last one.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("&amp;")) {
      out += '&', i += 4;
    } else if (rest.starts_with("&lt;")) {
      out += '<', i += 3;
    } else if (rest.starts_with("&gt;")) {
      out += '>', i += 3;
    } else if (rest.starts_with("&quot;")) {
      out += '"', i += 5;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The style the text is drawn in: an inline font size wins over the class's
// size, and the class's over a font-size attribute.
TextStyle style_of(std::string_view tag) {
  const std::string_view cls = attribute(tag, "class").value_or("");
  const std::string_view style = attribute(tag, "style").value_or("");
  if (const std::size_t at = style.find("font-size:"); at != std::string_view::npos)
    return class_style(cls, read_decimal_float(style.substr(at + 10, style.find("px", at) - at - 10)));
  // The brace in the search keeps a class from matching a longer name that starts the same way,
  // and cutting at the closing brace keeps a later rule's font-size from counting.
  const std::size_t rule = kStyleSheet.find("." + std::string(cls) + "{");
  const bool class_sizes =
      rule != std::string_view::npos &&
      kStyleSheet.substr(rule, kStyleSheet.find('}', rule) - rule).find("font-size") != std::string_view::npos;
  if (!class_sizes && attribute(tag, "font-size")) return class_style(cls, number(tag, "font-size"));
  return class_style(cls);
}

Box box_of(std::string_view tag, std::string_view text) {
  const std::string_view anchor_text = attribute(tag, "text-anchor").value_or("start");
  const Anchor anchor = anchor_text == "middle" ? Anchor::kMiddle
                        : anchor_text == "end"  ? Anchor::kEnd
                                                : Anchor::kStart;
  const TextStyle style = style_of(tag);
  if (const auto transform = attribute(tag, "transform")) {
    // translate(tx,ty) rotate(-90): the text runs upwards from (tx, ty).
    double tx = 0, ty = 0;
    std::sscanf(std::string(*transform).c_str(), "translate(%lf,%lf)", &tx, &ty);
    const Box flat = text_box(text, style, 0, 0, anchor);
    // A quarter turn upwards sends (x, y) to (y, -x), so the flat box's right end becomes the top.
    // A flat box from (0, -8) to (30, 2), moved to (20, 100), covers x 12 to 22 and y 70 to 100.
    return Box{tx + flat.y0, ty - flat.x1, tx + flat.y1, ty - flat.x0};
  }
  return text_box(text, style, number(tag, "x"), number(tag, "y"), anchor);
}

}  // namespace

std::vector<ShortenedText> shortened_texts(std::string_view svg) {
  std::vector<ShortenedText> out;
  static constexpr std::string_view kTitle = "<title>", kTitleEnd = "</title>", kTextEnd = "</text>";
  for (std::size_t at = svg.find("<text "); at != std::string_view::npos; at = svg.find("<text ", at + 1)) {
    const std::size_t close = svg.find('>', at);
    if (close == std::string_view::npos) break;
    // A text element without a title directly after its tag is passed over.
    if (svg.substr(close + 1, kTitle.size()) != kTitle) continue;
    const std::size_t whole_end = svg.find(kTitleEnd, close);
    // A missing title end is handed on as npos, so the one test below covers both missing ends.
    // The scan then stops and keeps what it has found so far.
    const std::size_t end = whole_end == std::string_view::npos ? whole_end : svg.find(kTextEnd, whole_end);
    if (end == std::string_view::npos) break;
    const std::size_t shown_start = whole_end + kTitleEnd.size();
    const std::string_view tag = svg.substr(at, close - at + 1);
    // The drawn text is unescaped before it is measured; otherwise "&amp;" would be as wide as
    // five characters.
    out.push_back(
        ShortenedText{box_of(tag, unescape(svg.substr(shown_start, end - shown_start))),
                      unescape(svg.substr(close + 1 + kTitle.size(), whole_end - close - 1 - kTitle.size()))});
  }
  return out;
}

std::string whole_title(std::string_view svg) {
  // The document's title is the first title element with an id.
  const std::size_t at = svg.find("<title id=\"");
  if (at == std::string_view::npos) return {};
  const std::size_t start = svg.find('>', at), end = svg.find("</title>", at);
  // An end before the start would make the unsigned length below wrap around.
  if (start == std::string_view::npos || end == std::string_view::npos || end < start) return {};
  return unescape(svg.substr(start + 1, end - start - 1));
}

}  // namespace tarnek::figures
