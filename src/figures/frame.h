#pragma once
// The finished figure: the common 520 by 340 SVG frame with its style sheet,
// ids and escaped title and description around a builder's body.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek::figures {

// What a builder hands over: a plain title, the SVG body (which may hold the
// placeholder "CLIPID" for its clip path's id) and a plain caption; and the
// title whole where the builder shortened it.
struct FigureParts {
  std::string title;
  std::string body;
  std::string caption;
  std::string whole_title = {};  // empty: the title is whole
};

struct Figure {
  std::string slug;
  std::string title;      // unescaped
  std::string svg;        // the complete document
  std::string caption;    // unescaped, with the request's caption suffix
  std::string kind = {};  // the builder that drew it: "range_plot", "network", ...
};

inline constexpr std::size_t kMaxFigures = 4;

// The style sheet every figure carries; its classes are the vocabulary of
// every body.
extern const std::string_view kStyleSheet;

// Appends the figure made of `parts` (when present and fewer than four
// figures exist): slug "{id_part}-live-{n}", document id "vqr-{id_part}-{n}".
// The document's title element holds the whole title, the record's title
// the one the builder made.
void push_figure(std::string_view caption_suffix, std::string_view id_part, std::vector<Figure>& figures,
                 std::optional<FigureParts> parts);

// Text for SVG content and attribute values: & < > and " escaped; characters
// that XML cannot carry (control characters other than tab, line feed and
// carriage return, malformed UTF-8, U+FFFE and U+FFFF) become U+FFFD.
std::string xml_escape(std::string_view text);

// Every occurrence of `pattern` replaced, scanning from the left.
std::string str_replace(std::string_view text, std::string_view pattern, std::string_view replacement);

// The JSON array text of the figures: {"slug", "title", "svg", "caption"}.
std::string figures_to_json(const std::vector<Figure>& figures);

}  // namespace tarnek::figures
