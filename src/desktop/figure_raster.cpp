/*
 * Turns an SVG figure into an image of straight RGBA pixels for a given theme and scale.
 * rasterize_figure has prepare_figure_svg rewrite the text, readies the fonts, lets librsvg draw
 * through cairo into the image's own memory, and converts the pixels in place. The rewriting keeps
 * coordinates within bounds: path_rule clips far-reaching straight paths to a widened frame, and
 * number_rule caps numbers elsewhere. The dark theme is then applied by replacing colours in the
 * text. An empty figure, or one that cannot be parsed or drawn, gives a null image.
 */
#include "desktop/figure_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "desktop/fonts.h"
#include "figures/colour.h"
#include "text/chars.h"

namespace tarnek {

// Writes two decimals and trims the idle ones: 12.5 gives "12.5" and 100 gives "100", since
// trimming stops at the point. The buffer fits the largest double, which has 309 digits before the
// point.
std::string figure_number_text(double x) {
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
  std::string text = ec == std::errc() ? std::string(buffer, end) : std::string();
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (text.empty() || text == "-") return "0";
  return text;
}

namespace {

// finish_number writes this bound as literal text, so the two must be changed together.
constexpr double kNumberBound = 100000;
// The 520 by 340 frame widened by 4000 on every side.
constexpr double kBoxXMin = -4000, kBoxXMax = 4520, kBoxYMin = -4000, kBoxYMax = 4340;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

// A number of a listed attribute beyond the bound becomes the bound; one
// that overflows becomes 0; anything that is not a number stays as written.
void finish_number(std::string& pending, std::string& out) {
  if (pending.empty()) return;
  const std::optional<double> v = read_decimal_float(pending);
  // The order of the tests matters: infinity also exceeds the bound, so it must be caught before
  // the sign picks a capped value.
  if (!v || std::fabs(*v) <= kNumberBound)
    out += pending;
  else if (std::isinf(*v))
    out += "0";
  else
    out += *v < 0 ? "-100000" : "100000";
  pending.clear();
}

// Gathers number characters in `pending` and copies everything else through, so letters and
// separators survive. "200000,-5" becomes "100000,-5".
std::string number_rule(std::string_view value) {
  std::string out, pending;
  for (char c : value) {
    if (is_digit(c) || c == '.') {
      pending += c;
    } else if (c == '+' || c == '-') {
      // A sign belongs to the number only at its start or right after the exponent letter.
      // Elsewhere it ends the number: in "10-200000" the minus is written directly and the rest is
      // capped without it, giving "10-100000".
      if (pending.empty() || pending.back() == 'e' || pending.back() == 'E') {
        pending += c;
      } else {
        finish_number(pending, out);
        out += c;
      }
    } else if ((c == 'e' || c == 'E') && !pending.empty()) {
      pending += c;
    } else {
      finish_number(pending, out);
      out += c;
    }
  }
  finish_number(pending, out);
  return out;
}

struct PathCommand {
  char letter;
  std::vector<double> args;
};

// The commands of a path of only absolute moves and lines with pairs of
// numbers; nothing for any other path.
std::optional<std::vector<PathCommand>> read_line_path(std::string_view d) {
  std::vector<PathCommand> commands;
  std::string number;
  bool bad = false;
  const auto finish = [&] {
    if (number.empty()) return;
    const std::optional<double> v = read_decimal_float(number);
    number.clear();
    // A number before the first command has nowhere to go, so it spoils the path just as an
    // unreadable one does.
    if (!v || commands.empty()) {
      bad = true;
      return;
    }
    const double x = *v;
    commands.back().args.push_back(x);
  };
  for (char c : d) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // The letter e is kept for exponents, so "1e5" is not split into a command.
    if (letter && c != 'e' && c != 'E') {
      finish();
      commands.push_back(PathCommand{c, {}});
    } else if (c == ' ' || c == ',') {
      finish();
    } else if (c == '-' && !number.empty() && number.back() != 'e' && number.back() != 'E') {
      // A minus can start a new number without a separator: "10-5" is 10 and -5, while "1e-5"
      // stays whole.
      finish();
      number += c;
    } else {
      number += c;
    }
  }
  finish();
  if (bad) return std::nullopt;
  for (const PathCommand& c : commands)
    if ((c.letter != 'M' && c.letter != 'L') || c.args.size() % 2 != 0) return std::nullopt;
  return commands;
}

struct Pt {
  double x, y;
  bool operator==(const Pt&) const = default;
};

bool inside_box(Pt p) { return p.x >= kBoxXMin && p.x <= kBoxXMax && p.y >= kBoxYMin && p.y <= kBoxYMax; }

// Liang-Barsky against the widened box.
std::optional<std::pair<Pt, Pt>> clip_line(Pt a, Pt b) {
  // The line is a + t * (b - a) with t from 0 to 1, and each edge narrows that range. From (0,0)
  // to (9040,0), the right edge gives t = 4520 / 9040 = 0.5, so the line ends at (4520,0).
  const double dx = b.x - a.x, dy = b.y - a.y;
  const std::array<double, 4> p{-dx, dx, -dy, dy};
  const std::array<double, 4> q{a.x - kBoxXMin, kBoxXMax - a.x, a.y - kBoxYMin, kBoxYMax - a.y};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    // A line parallel to this edge never crosses it: it is dropped when outside and otherwise left
    // to the other edges.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  return std::pair{Pt{a.x + t0 * dx, a.y + t0 * dy}, Pt{a.x + t1 * dx, a.y + t1 * dy}};
}

// Curves, relative commands and odd counts go to number_rule, which caps each number by itself. A
// straight path within 3000 is returned unchanged; a larger one is clipped, which keeps the slope
// of its lines where capping would bend them.
std::string path_rule(std::string_view d) {
  const std::optional<std::vector<PathCommand>> commands = read_line_path(d);
  if (!commands) return number_rule(d);
  bool small = true;
  for (const PathCommand& c : *commands)
    for (double v : c.args) small = small && v >= -3000 && v <= 3000;
  if (small) return std::string(d);

  std::string out;
  const auto write = [&](char letter, Pt p) {
    out += letter;
    out += figure_number_text(p.x) + "," + figure_number_text(p.y) + " ";
  };
  // `previous` is the unclipped point, so the next line keeps its true direction; `last` is the
  // point actually written.
  std::optional<Pt> previous;
  bool pen_down = false;
  Pt last{0, 0};
  for (const PathCommand& c : *commands)
    for (std::size_t i = 0; i + 1 < c.args.size(); i += 2) {
      const Pt p{c.args[i], c.args[i + 1]};
      // Further pairs after a move are lines, as SVG defines them. The very first point has no
      // predecessor and so is a move.
      const bool line = previous && (c.letter == 'L' || i > 0);
      if (!line) {
        // A move outside the box writes nothing; the next visible line then writes its own move
        // where it enters.
        pen_down = false;
        if (inside_box(p)) {
          write('M', p);
          pen_down = true;
          last = p;
        }
      } else if (const auto clipped = clip_line(*previous, p)) {
        const auto [s, e] = *clipped;
        // The move is left out while the line goes on from the last written point, so joined
        // segments stay one stroke. A path that left the box and returns elsewhere needs a new
        // one.
        if (!(pen_down && last == s)) write('M', s);
        write('L', e);
        pen_down = true;
        last = e;
      }
      previous = p;
    }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // With nothing inside the box, a lone move keeps the attribute readable and draws no line.
  return out.empty() ? "M0,0" : out;
}

bool bounded_attribute(std::string_view name) {
  static constexpr std::string_view kNames[] = {"x",  "y",  "r",  "cx", "cy",    "x1",     "y1",    "x2",
                                                "y2", "rx", "ry", "d",  "width", "height", "points"};
  for (std::string_view n : kNames)
    if (n == name) return true;
  return false;
}

std::string rewrite_attributes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t at = text.find("=\"", pos);
    if (at == std::string_view::npos) break;
    std::size_t name_start = at;
    while (name_start > pos && is_name_char(text[name_start - 1])) --name_start;
    const std::size_t close = text.find('"', at + 2);
    if (close == std::string_view::npos) break;
    out.append(text, pos, at + 2 - pos);
    const std::string_view name = text.substr(name_start, at - name_start);
    const std::string_view value = text.substr(at + 2, close - at - 2);
    // The space before the name makes sure it is whole: in "a:x" the scan finds "x" after a colon,
    // so the value is copied as it is. The test against `pos` keeps the look back within this
    // stretch of text.
    if (name_start > pos && text[name_start - 1] == ' ' && bounded_attribute(name))
      out += name == "d" ? path_rule(value) : number_rule(value);
    else
      out.append(value);
    out += '"';
    pos = close + 1;
  }
  // Copies the rest, including an attribute whose closing quote is missing.
  out.append(text, pos);
  return out;
}

// The search goes on after the inserted text, so a replacement that contains `from` cannot loop
// forever.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::uint32_t image_side(double svg_side, float scale) {
  // Rounds up so that a fractional edge still gets a pixel, then limits the side before the cast,
  // which is undefined for values out of range. The negated test also catches NaN, and the result
  // is at least 1.
  const float scaled = std::ceil(static_cast<float>(svg_side) * scale);
  std::uint32_t side = 0;
  if (!(scaled > 0))
    side = 0;
  else if (scaled >= 4294967296.0f)
    side = UINT32_MAX;
  else
    side = static_cast<std::uint32_t>(scaled);
  return std::clamp<std::uint32_t>(side, 1, kMaxFigurePixels);
}

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

}  // namespace

std::string prepare_figure_svg(std::string_view svg, bool dark) {
  std::string text = rewrite_attributes(svg);
  // The pairs run one after another over the whole text, so a colour put in by one pair is changed
  // again if a later pair looks for it. Their order in the table counts.
  if (dark)
    for (const auto& [light, replacement] : figures::kDarkThemeColours)
      text = replace_all(std::move(text), light, replacement);
  return text;
}

std::shared_ptr<const RgbaImage> rasterize_figure(std::string_view svg, bool dark, float scale) {
  if (svg.empty()) return nullptr;
  const std::string text = prepare_figure_svg(svg, dark);
  load_figure_fonts();
  use_figure_fonts_on_this_thread();

  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
  if (error != nullptr) g_error_free(error);
  // From here on `error` is still null, because the loader sets it only when it returns no handle;
  // the render call below relies on that.
  if (!handle) return nullptr;
  double svg_width = 0, svg_height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &svg_width, &svg_height)) {
    // Without an absolute size: the view box, else the reader's default.
    gboolean has_viewbox = FALSE;
    RsvgRectangle viewbox{};
    rsvg_handle_get_intrinsic_dimensions(handle.get(), nullptr, nullptr, nullptr, nullptr, &has_viewbox, &viewbox);
    svg_width = has_viewbox ? viewbox.width : 100;
    svg_height = has_viewbox ? viewbox.height : 100;
  }
  const std::uint32_t width = image_side(svg_width, scale), height = image_side(svg_height, scale);

  // Drawn straight into the image's own pixels (zero: fully transparent),
  // then turned from premultiplied native ARGB into straight RGBA in place:
  // one buffer, written once.
  auto image = std::make_shared<RgbaImage>();
  image->width = width;
  image->height = height;
  // The cast comes first so that the product is computed in size_t and not in 32 bits.
  image->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  // Cairo borrows this memory and neither copies nor frees it, so the vector must not be resized
  // while the surface exists.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(image->pixels.data(), CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                          static_cast<int>(height), static_cast<int>(width) * 4);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // A failed surface is still an object that has to be released.
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  const RsvgRectangle viewport{0, 0, svg_width, svg_height};
  const gboolean drawn = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
  if (error != nullptr) g_error_free(error);
  cairo_destroy(cr);
  // Pending drawing must reach the memory before the loop below reads it.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!drawn) return nullptr;

  std::uint8_t* px = image->pixels.data();
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i, px += 4) {
    std::uint32_t argb;
    // Cairo stores a pixel as one native 32-bit value, so it is read whole and split by shifts,
    // which works for either byte order.
    std::memcpy(&argb, px, 4);
    const std::uint32_t a = argb >> 24;
    if (a == 0) continue;  // cairo leaves such pixels all zero
    std::uint32_t c[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
    // Divides the alpha back out, rounding to nearest: v = 64 with a = 128 gives (32640 + 128) /
    // 256 = 128. Opaque pixels need no division.
    if (a < 255)
      for (std::uint32_t& v : c) v = std::min<std::uint32_t>((v * 255 * 2 + a) / (2 * a), 255);
    px[0] = static_cast<std::uint8_t>(c[0]);
    px[1] = static_cast<std::uint8_t>(c[1]);
    px[2] = static_cast<std::uint8_t>(c[2]);
    px[3] = static_cast<std::uint8_t>(a);
  }
  return image;
}

}  // namespace tarnek
