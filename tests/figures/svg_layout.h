#pragma once
// Reads a figure's SVG back into what a reader sees: the ink box of every
// text (with the fonts' advance widths), the discs, the straight lines and
// the polylines. Only the element forms the figures write are understood.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/frame.h"
#include "figures/measure.h"

namespace tarnek::figures_test {

using figures::Box;

struct SvgText {
  std::string cls;
  std::string text;  // unescaped
  Box box;
  std::string fill;  // the fill of its inline style, when it has one
};

struct SvgCircle {
  std::string cls;
  double cx = 0, cy = 0, r = 0;
};

struct SvgSegment {
  std::string cls;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct SvgLayout {
  std::vector<SvgText> texts;
  std::vector<SvgCircle> circles;
  std::vector<SvgSegment> segments;  // lines, and the pieces of M/L paths
  std::vector<Box> rects;            // rect elements outside clip paths
};

inline std::optional<std::string> svg_attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + key.size();
  const std::size_t end = tag.find('"', start);
  return std::string(tag.substr(start, end - start));
}

inline double svg_number(std::string_view tag, std::string_view name, double fallback = 0) {
  const auto v = svg_attribute(tag, name);
  return v ? std::stod(*v) : fallback;
}

inline std::string svg_unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const std::size_t end = text.find(';', i);
    const std::string_view entity = text.substr(i + 1, end - i - 1);
    out += entity == "amp" ? "&" : entity == "lt" ? "<" : entity == "gt" ? ">" : entity == "quot" ? "\"" : "?";
    i = end;
  }
  return out;
}

// Whether the frame's style sheet gives the class a font size.
inline bool class_sets_size(std::string_view cls) {
  const std::string rule = "." + std::string(cls) + "{";
  const std::size_t at = figures::kStyleSheet.find(rule);
  if (at == std::string_view::npos) return false;
  const std::size_t end = figures::kStyleSheet.find('}', at);
  return figures::kStyleSheet.substr(at, end - at).find("font-size") != std::string_view::npos;
}

inline SvgLayout svg_layout(std::string_view svg) {
  using namespace figures;
  SvgLayout out;
  bool in_clip_path = false;
  for (std::size_t pos = svg.find('<'); pos != std::string_view::npos; pos = svg.find('<', pos + 1)) {
    const std::size_t close = svg.find('>', pos);
    const std::string_view tag = svg.substr(pos, close - pos + 1);
    if (tag.starts_with("<clipPath")) in_clip_path = true;
    if (tag.starts_with("</clipPath")) in_clip_path = false;
    const std::string cls = svg_attribute(tag, "class").value_or("");
    if (tag.starts_with("<text ")) {
      const std::size_t end = svg.find("</text>", close);
      // A shortened text carries its whole as a title, which is not drawn.
      std::size_t from = close + 1;
      if (svg.substr(from).starts_with("<title>")) from = svg.find("</title>", from) + 8;
      const std::string text = svg_unescape(svg.substr(from, end - from));
      // Sizes as the style sheet resolves them: an inline style wins over
      // the class, and the class over a font-size attribute.
      const std::string inline_style = svg_attribute(tag, "style").value_or("");
      std::optional<double> size;
      if (const std::size_t at = inline_style.find("font-size:"); at != std::string::npos)
        size = std::stod(inline_style.substr(at + 10));
      else if (const auto fs = svg_attribute(tag, "font-size"); fs && !class_sets_size(cls))
        size = std::stod(*fs);
      const TextStyle style = class_style(cls, size);
      const std::string anchor_text = svg_attribute(tag, "text-anchor").value_or("start");
      const Anchor anchor = anchor_text == "middle" ? Anchor::kMiddle
                            : anchor_text == "end"  ? Anchor::kEnd
                                                    : Anchor::kStart;
      Box box;
      if (const auto transform = svg_attribute(tag, "transform")) {
        // translate(tx,ty) rotate(-90): the text runs upwards from (tx, ty).
        double tx = 0, ty = 0;
        std::sscanf(transform->c_str(), "translate(%lf,%lf)", &tx, &ty);
        const Box flat = text_box(text, style, 0, 0, anchor);
        box = Box{tx + flat.y0, ty - flat.x1, tx + flat.y1, ty - flat.x0};
      } else {
        box = text_box(text, style, svg_number(tag, "x"), svg_number(tag, "y"), anchor);
      }
      std::string fill;
      if (const std::size_t at = inline_style.find("fill:"); at != std::string::npos)
        fill = inline_style.substr(at + 5, 7);
      out.texts.push_back(SvgText{cls, text, box, fill});
      pos = end;
    } else if (tag.starts_with("<circle ")) {
      out.circles.push_back(SvgCircle{cls, svg_number(tag, "cx"), svg_number(tag, "cy"), svg_number(tag, "r")});
    } else if (tag.starts_with("<line ")) {
      out.segments.push_back(
          SvgSegment{cls, svg_number(tag, "x1"), svg_number(tag, "y1"), svg_number(tag, "x2"), svg_number(tag, "y2")});
    } else if (tag.starts_with("<rect ") && !in_clip_path) {
      const double x = svg_number(tag, "x"), y = svg_number(tag, "y");
      out.rects.push_back(Box{x, y, x + svg_number(tag, "width"), y + svg_number(tag, "height")});
    } else if (tag.starts_with("<path ")) {
      const std::string d = svg_attribute(tag, "d").value_or("");
      // M/L paths only; other commands end the reading of this path.
      std::optional<std::pair<double, double>> last;
      for (std::size_t i = 0; i < d.size();) {
        const char command = d[i];
        if (command != 'M' && command != 'L') break;
        double x = 0, y = 0;
        int used = 0;
        if (std::sscanf(d.c_str() + i + 1, "%lf,%lf%n", &x, &y, &used) != 2) break;
        if (command == 'L' && last) out.segments.push_back(SvgSegment{cls, last->first, last->second, x, y});
        last = std::pair{x, y};
        i += 1 + static_cast<std::size_t>(used);
        while (i < d.size() && d[i] == ' ') ++i;
      }
    }
  }
  return out;
}

// Whether a straight segment passes through a box.
inline bool segment_crosses(const SvgSegment& s, const Box& b) {
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {s.x1 - b.x0, b.x1 - s.x1, s.y1 - b.y0, b.y1 - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// Whether a disc and a box share any point.
inline bool disc_meets(const SvgCircle& c, const Box& b) {
  const double nx = std::clamp(c.cx, b.x0, b.x1), ny = std::clamp(c.cy, b.y0, b.y1);
  return std::hypot(c.cx - nx, c.cy - ny) < c.r;
}

}  // namespace tarnek::figures_test
