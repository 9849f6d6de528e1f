// The SVG frame of every figure: its style sheet, ids and escaped title and description.
#include "figures/frame.h"

#include "json/json.h"
#include "json/utf8.h"

namespace tarnek::figures {

// Wraps what a builder drew into a complete SVG of 520 by 340 and writes the finished figures as
// JSON. push_figure does the wrapping: it numbers the figure by its place in the list, makes its
// ids from that number, renames the clip ids with str_replace and passes title and caption through
// xml_escape. The ids differ only by that number and the id part, so all figures of one reply must
// go through the same list. This style sheet is copied into each SVG, which thus carries its own
// styling.
const std::string_view kStyleSheet =
    ".vqp-g{stroke:#8a879455;stroke-width:1}"
    ".vqp-f{fill:none;stroke:#8a8794}"
    ".vqp-t{fill:#64626b;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:14px}"
    ".vqp-l{fill:#5b5963;font-size:15px;font-weight:600}"
    ".vqp-c{fill:none;stroke:#e0306f;stroke-width:2.6;stroke-linejoin:round;stroke-linecap:round}"
    ".vqp-c2,.vqp-c3,.vqp-c4{fill:none;stroke-width:2.4;stroke-linejoin:round;stroke-linecap:round}"
    ".vqp-c2{stroke:#18a874}"
    ".vqp-c3{stroke:#7a5cf0}"
    ".vqp-c4{stroke:#8a8794;stroke-width:1.8}"
    ".vqp-m{fill:#18a874;stroke:#8a8794;stroke-width:1}"
    ".vqp-mt{fill:#0e6546;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:15px;font-weight:600}"
    ".vqp-d{fill:#e0306f}"
    ".vqp-d2{fill:#18a874}"
    ".vqp-d3{fill:#7a5cf0}"
    ".vqp-d4{fill:#8a8794}"
    ".vqp-b{fill:#e0306f99}"
    ".vqp-b2{fill:#18a87499}"
    ".vqp-b3{fill:#7a5cf099}"
    ".vqp-b4{fill:#8a879473}"
    ".vqp-s{fill:#e0306f40}"
    ".vqp-s2{fill:#18a87440}"
    ".vqp-s3{fill:#7a5cf040}"
    ".vqp-s4{fill:#8a879440}"
    ".vqp-bt{fill:#5b5963;font-size:13px;font-weight:600}"
    ".vqp-lt{fill:#5b5963;font-size:13px}"
    ".vqp-k{fill:none;stroke:#8a8794;stroke-width:2}"
    ".vqp-vt{fill:#0e6546;font-family:ui-monospace,Menlo,Consolas,monospace;font-size:13px}"
    ".vqp-hp{fill:#e0306f}"
    ".vqp-hn{fill:#7a5cf0}"
    ".vqp-ht{fill:#5b5963;font-family:ui-monospace,Menlo,Consolas,monospace}";

std::string str_replace(std::string_view text, std::string_view pattern, std::string_view replacement) {
  // An empty pattern would be found at every position without moving on, and the loop below would
  // never end.
  if (pattern.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  // Matches are taken from the left without overlap, and inserted text is not searched again:
  // replacing "aa" by "b" in "aaa" gives "ba".
  for (std::size_t at; (at = text.find(pattern, pos)) != std::string_view::npos; pos = at + pattern.size()) {
    out.append(text, pos, at - pos);
    out += replacement;
  }
  out.append(text, pos);
  return out;
}

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    // Moves pos past the character read, which is why the loop has no step of its own; at keeps
    // where it began.
    char32_t c = next_code_point(text, pos);
    switch (c) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '"':
        out += "&quot;";
        continue;
      default:
        break;
    }
    // XML 1.0 allows no control characters below U+0020 but tab, newline and carriage return, and
    // neither U+FFFE nor U+FFFF. One of them would make the whole SVG unreadable, so each becomes
    // U+FFFD.
    const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    if (control || c == 0xFFFE || c == 0xFFFF) c = 0xFFFD;
    if (c == 0xFFFD)
      append_utf8(out, c);
    else
      out.append(text, at, pos - at);
  }
  return out;
}

void push_figure(std::string_view caption_suffix, std::string_view id_part, std::vector<Figure>& figures,
                 std::optional<FigureParts> parts) {
  if (!parts) return;
  std::string caption = std::move(parts->caption);
  caption += caption_suffix;
  // Returns without a sign to the caller; FigureList notices by the unchanged size.
  if (figures.size() >= kMaxFigures) return;
  const std::string n = std::to_string(figures.size() + 1);
  const std::string id = "vqr-" + std::string(id_part) + "-" + n;
  // Builders write CLIPID for their clip path. Giving each figure its own id keeps several SVGs on
  // one page from using each other's clip: the second figure of "two-words" gets
  // "vqr-two-words-2-k".
  const std::string body = str_replace(parts->body, "CLIPID", id + "-k");
  std::string svg;
  svg.reserve(kStyleSheet.size() + body.size() + 512);
  svg += "<svg class=\"vqp\" viewBox=\"0 0 520 340\" role=\"img\" aria-labelledby=\"";
  svg += id + "-t\" aria-describedby=\"" + id + "-d\"";
  svg += " xmlns=\"http://www.w3.org/2000/svg\" font-family=\"system-ui, sans-serif\" font-size=\"12\"";
  svg += " width=\"520\" height=\"340\"><style>";
  svg += kStyleSheet;
  svg += "</style><title id=\"" + id + "-t\">" +
         xml_escape(parts->whole_title.empty() ? parts->title : parts->whole_title) + "</title>";
  svg += "<desc id=\"" + id + "-d\">" + xml_escape(caption) + "</desc>";
  // Goes in as markup without escaping, so a builder must escape the text it puts there.
  svg += body;
  svg += "</svg>";
  // The Figure keeps the short title even when the SVG's title element holds the whole one. Title
  // and caption are moved only now, after the SVG has used them.
  figures.push_back(
      Figure{std::string(id_part) + "-live-" + n, std::move(parts->title), std::move(svg), std::move(caption)});
}

// Writes four members for each figure and leaves out its kind; an empty list gives "[]".
std::string figures_to_json(const std::vector<Figure>& figures) {
  JsonArray items;
  for (const Figure& f : figures)
    items.push_back(JsonValue::object({{"slug", JsonValue::string(f.slug)},
                                       {"title", JsonValue::string(f.title)},
                                       {"svg", JsonValue::string(f.svg)},
                                       {"caption", JsonValue::string(f.caption)}}));
  return write_json(JsonValue::array(std::move(items)));
}

}  // namespace tarnek::figures
