#include "desktop/fonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "embedded.h"

namespace tarnek {
namespace {

struct FontFile {
  std::string_view name;
  std::string_view file;
};

constexpr std::array<FontFile, 6> kFontFiles{{
    {"sans", "DejaVuSans.ttf"},
    {"bold", "DejaVuSans-Bold.ttf"},
    {"mono", "DejaVuSansMono.ttf"},
    {"serif", "DejaVuSerif.ttf"},
    {"serif-it", "DejaVuSerif-Italic.ttf"},
    {"serif-bf", "DejaVuSerif-Bold.ttf"},
}};

// Glyph ranges (inclusive pairs, zero-terminated). The atlas keeps pointers to
// them until it is built, hence static storage.
//
// Formula text: Latin, Greek, punctuation with the primes, super- and
// subscripts, letter-like symbols, arrows, mathematical operators, ceilings
// and floors, angle brackets and long arrows.
constexpr ImWchar kMathRanges[] = {
    0x0020, 0x017F, 0x0391, 0x03C9, 0x03D1, 0x03D1, 0x03D5, 0x03D6, 0x03F0, 0x03F1,
    0x03F5, 0x03F5, 0x2010, 0x205E, 0x2070, 0x209C, 0x2100, 0x214F, 0x2190, 0x21FF,
    0x2200, 0x22FF, 0x2308, 0x230B, 0x27E6, 0x27EF, 0x27F5, 0x27FF, 0,
};
// Interface text: the formula set, the combining macron of the plain-text
// formulas' mean bars, the euro sign and the theme switch's sun and moon.
constexpr ImWchar kInterfaceRanges[] = {
    0x0020, 0x017F, 0x0304, 0x0304, 0x0391, 0x03C9, 0x03D1, 0x03D1, 0x03D5, 0x03D6, 0x03F0, 0x03F1, 0x03F5,
    0x03F5, 0x2010, 0x205E, 0x2070, 0x209C, 0x20AC, 0x20AC, 0x2100, 0x214F, 0x2190, 0x21FF, 0x2200, 0x22FF,
    0x2308, 0x230B, 0x2600, 0x2600, 0x263E, 0x263E, 0x27E6, 0x27EF, 0x27F5, 0x27FF, 0,
};
// The large operators, baked large on their own: sums, products, integrals,
// n-ary unions and logic.
constexpr ImWchar kLargeOperatorRanges[] = {
    0x220F, 0x2211, 0x222B, 0x2233, 0x22C0, 0x22C3, 0,
};

struct Bake {
  std::string_view family;
  float size;
  const ImWchar* ranges;
};

// The interface body size comes first: the first font is the toolkit's
// default. The sizes are those the window draws at; formulas need the main
// and condition sizes (21, 15.5), their scripts (14.91, 11, 10.5, 7.75) and
// the enlarged operator signs.
constexpr Bake kBakes[] = {
    {kProportionalFamily, 14.5f, kInterfaceRanges},
    {kProportionalFamily, 12.0f, kInterfaceRanges},
    {kProportionalFamily, 13.2f, kInterfaceRanges},
    {kProportionalFamily, 14.0f, kInterfaceRanges},
    {kProportionalFamily, 16.0f, kInterfaceRanges},
    {kProportionalFamily, 20.0f, kInterfaceRanges},
    {kMonospaceFamily, 14.0f, kInterfaceRanges},
    {kMonospaceFamily, 17.0f, kInterfaceRanges},
    {kBoldFamily, 11.5f, kInterfaceRanges},
    {kBoldFamily, 15.0f, kInterfaceRanges},
    {kBoldFamily, 17.0f, kInterfaceRanges},
    {kBoldFamily, 19.0f, kInterfaceRanges},
    {kBoldFamily, 22.0f, kInterfaceRanges},
    {kBoldFamily, 26.0f, kInterfaceRanges},
    {kMathFamily, 8.0f, kMathRanges},
    {kMathFamily, 11.0f, kMathRanges},
    {kMathFamily, 13.0f, kMathRanges},
    {kMathFamily, 15.0f, kMathRanges},
    {kMathFamily, 15.5f, kMathRanges},
    {kMathFamily, 18.0f, kMathRanges},
    {kMathFamily, 21.0f, kMathRanges},
    {kMathFamily, 25.0f, kLargeOperatorRanges},
    {kMathFamily, 30.5f, kLargeOperatorRanges},
    {kMathFamily, 37.0f, kLargeOperatorRanges},
    {kMathItalicFamily, 8.0f, kMathRanges},
    {kMathItalicFamily, 11.0f, kMathRanges},
    {kMathItalicFamily, 13.0f, kMathRanges},
    {kMathItalicFamily, 15.0f, kMathRanges},
    {kMathItalicFamily, 15.5f, kMathRanges},
    {kMathItalicFamily, 18.0f, kMathRanges},
    {kMathItalicFamily, 21.0f, kMathRanges},
    {kMathBoldFamily, 11.0f, kMathRanges},
    {kMathBoldFamily, 15.5f, kMathRanges},
    {kMathBoldFamily, 21.0f, kMathRanges},
};

using Chain = std::vector<std::string_view>;

struct Families {
  Chain proportional, monospace, bold, math, math_it, math_bf;
  const Chain* find(std::string_view family) const {
    if (family == kProportionalFamily) return &proportional;
    if (family == kMonospaceFamily) return &monospace;
    if (family == kBoldFamily) return &bold;
    if (family == kMathFamily) return &math;
    if (family == kMathItalicFamily) return &math_it;
    if (family == kMathBoldFamily) return &math_bf;
    return nullptr;
  }
};

// The family chains, starting from the toolkit's defaults (its one default
// font serves both interface families).
Families make_families() {
  Families f;
  f.proportional = {kToolkitDefaultFont};
  f.monospace = {kToolkitDefaultFont};
  f.proportional.insert(f.proportional.begin(), "sans");
  f.monospace.insert(f.monospace.begin(), "mono");
  f.monospace.push_back("sans");
  f.bold = {"bold"};
  f.bold.insert(f.bold.end(), f.proportional.begin(), f.proportional.end());
  const Chain proportional = f.proportional;
  const std::pair<Chain*, std::string_view> math_families[] = {
      {&f.math, "serif"}, {&f.math_it, "serif-it"}, {&f.math_bf, "serif-bf"}};
  for (auto [chain, font] : math_families) {
    *chain = {font};
    if (font != "serif") chain->push_back("serif");
    chain->insert(chain->end(), proportional.begin(), proportional.end());
  }
  return f;
}

const FontFile* find_font_file(std::string_view name) {
  for (const FontFile& f : kFontFiles)
    if (f.name == name) return &f;
  return nullptr;
}

void set_name(ImFontConfig& cfg, std::string_view name) {
  const std::size_t n = std::min(name.size(), sizeof(cfg.Name) - 1);
  std::memcpy(cfg.Name, name.data(), n);
  cfg.Name[n] = '\0';
}

// Adds one font of a chain to the atlas; the first one starts a new bake and
// carries the bake's name "family@size:font".
bool add_chain_font(ImFontAtlas& atlas, const Bake& bake, std::string_view font, bool first) {
  ImFontConfig cfg;
  cfg.SizePixels = bake.size;
  cfg.MergeMode = !first;
  cfg.GlyphRanges = bake.ranges;
  if (first) {
    cfg.EllipsisChar = 0x2026;
    char name[64];
    std::snprintf(name, sizeof name, "%.*s@%g:%.*s", static_cast<int>(bake.family.size()), bake.family.data(),
                  static_cast<double>(bake.size), static_cast<int>(font.size()), font.data());
    set_name(cfg, name);
  } else {
    set_name(cfg, font);
  }
  if (font == kToolkitDefaultFont) {
    if (first) return false;
    atlas.AddFontDefault(&cfg);
    return true;
  }
  const FontFile* file = find_font_file(font);
  if (file == nullptr) return false;
  const std::optional<std::string_view> data = embedded_file(file->file);
  if (!data || data->empty()) return false;
  // The atlas reads the embedded bytes in place and never frees them.
  cfg.FontData = const_cast<char*>(data->data());
  cfg.FontDataSize = static_cast<int>(data->size());
  cfg.FontDataOwnedByAtlas = false;
  atlas.AddFont(&cfg);
  return true;
}

std::string_view bake_family(const ImFont& font) {
  if (font.ConfigData == nullptr) return {};
  std::string_view name(font.ConfigData->Name);
  const std::size_t at = name.find('@');
  if (at == std::string_view::npos) return {};
  return name.substr(0, at);
}

bool covers(const ImFont& font, std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    unsigned int c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) break;
    p += n;
    if (font.FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) return false;
  }
  return true;
}

}  // namespace

void install_fonts(ImGuiContext* context) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context);
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  const Families families = make_families();
  for (const Bake& bake : kBakes) {
    const Chain* chain = families.find(bake.family);
    if (chain == nullptr || chain->empty()) continue;
    if (!add_chain_font(atlas, bake, chain->front(), true)) continue;
    for (std::size_t i = 1; i < chain->size(); ++i) add_chain_font(atlas, bake, (*chain)[i], false);
  }
  if (atlas.Fonts.empty()) atlas.AddFontDefault();
  // FreeType with light hinting snaps stems to whole pixels vertically: text
  // stays crisp at the small sizes of formulas and conditions.
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  atlas.Build();
  ImGui::SetCurrentContext(previous);
}

ImFont* family_font(const ImFontAtlas& atlas, std::string_view family, float size, std::string_view text) {
  // Two passes: first among the bakes that have every character of the text,
  // then among all of them.
  for (int pass = 0; pass < 2; ++pass) {
    ImFont* best_above = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* font : atlas.Fonts) {
      if (font == nullptr || bake_family(*font) != family) continue;
      if (pass == 0 && !covers(*font, text)) continue;
      if (largest == nullptr || font->FontSize > largest->FontSize) largest = font;
      if (font->FontSize >= size * 0.98f && (best_above == nullptr || font->FontSize < best_above->FontSize))
        best_above = font;
    }
    if (best_above != nullptr) return best_above;
    if (largest != nullptr) return largest;
  }
  return nullptr;
}

std::vector<std::string> font_chain(const ImFont& font) {
  // Every configuration added for the bake, whether or not it gave glyphs.
  std::vector<std::string> out;
  if (font.ContainerAtlas == nullptr) return out;
  for (const ImFontConfig& cfg : font.ContainerAtlas->ConfigData) {
    if (cfg.DstFont != &font) continue;
    std::string_view name(cfg.Name);
    if (out.empty()) {
      const std::size_t colon = name.find(':');
      name = colon == std::string_view::npos ? std::string_view{} : name.substr(colon + 1);
    }
    out.emplace_back(name);
  }
  return out;
}

std::string font_family_name(const ImFont& font) { return std::string(bake_family(font)); }

ScopedFont::ScopedFont(std::string_view family, float size) {
  font_ = family_font(*ImGui::GetIO().Fonts, family, size);
  if (font_ == nullptr || !(size > 0.0f)) {
    font_ = nullptr;
    return;
  }
  saved_scale_ = font_->Scale;
  font_->Scale = size / font_->FontSize;
  ImGui::PushFont(font_);
}

ScopedFont::~ScopedFont() {
  if (font_ == nullptr) return;
  // Restore first: popping recomputes the current size from the font that is
  // current again, which may be this same font at an outer size.
  font_->Scale = saved_scale_;
  ImGui::PopFont();
}

// ---------------------------------------------------------------------------
// Figure fonts

namespace {

// The figure rasteriser's three faces, by the short names of the window's
// fonts.
constexpr std::array<std::string_view, 3> kFigureFonts{"sans", "bold", "mono"};

// An anonymous in-memory file holding `data`, sealed against change, and the
// path under which the process can open it. The text renderer opens font
// files by path; this one lives in memory only and its descriptor stays open
// for the life of the process. Nothing is written to disk.
std::optional<std::string> memory_file(const char* name, std::string_view data) {
  const int fd = memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return std::nullopt;
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return std::nullopt;
    }
    written += static_cast<std::size_t>(n);
  }
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  return "/proc/self/fd/" + std::to_string(fd);
}

// The generic families, and DejaVu Sans as the last resort of every family
// (text without a family, or with one that no font provides).
constexpr const char* kFigureFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern"><edit name="family" mode="append_last"><string>DejaVu Sans</string></edit></match>
</fontconfig>
)";

FigureFontOptions build_figure_fonts() {
  FigureFontOptions options;
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return options;
  bool ok =
      FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFigureFontRules), FcTrue) == FcTrue;
  for (std::string_view font : kFigureFonts) {
    const FontFile* file = find_font_file(font);
    const std::optional<std::string_view> data = file != nullptr ? embedded_file(file->file) : std::nullopt;
    const std::optional<std::string> path =
        data && !data->empty() ? memory_file(std::string(file->file).c_str(), *data) : std::nullopt;
    ok = ok && path && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path->c_str())) == FcTrue;
  }
  if (!ok) {
    FcConfigDestroy(config);
    return options;
  }
  options.config = config;  // kept for the life of the process
  return options;
}

}  // namespace

const FigureFontOptions& load_figure_fonts() {
  static const FigureFontOptions options = build_figure_fonts();
  return options;
}

void use_figure_fonts_on_this_thread() {
  thread_local bool done = false;
  if (done) return;
  done = true;
  const FigureFontOptions& options = load_figure_fonts();
  if (options.config == nullptr) return;
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (map == nullptr) return;
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), options.config);
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
  g_object_unref(map);  // the thread's default keeps its own reference
}

}  // namespace tarnek
