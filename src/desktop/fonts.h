#pragma once
// The program's fonts: six DejaVu faces carried in the binary, grouped into
// fallback families for the window, and the private font set of the figure
// rasteriser.
//
// The toolkit bakes a font at fixed pixel sizes, so every family is baked at
// the sizes the window uses; a text at another size is drawn from the nearest
// bake, scaled. A family's bake is one toolkit font whose glyphs are merged
// from the family's fonts in order: a glyph already present is kept, so a
// character missing from the first font comes from the next one that has it.
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;
typedef struct _FcConfig FcConfig;

namespace tarnek {

// Family names. "proportional" and "monospace" are the toolkit's interface
// families; the others are the program's own.
inline constexpr std::string_view kProportionalFamily = "proportional";
inline constexpr std::string_view kMonospaceFamily = "monospace";
inline constexpr std::string_view kBoldFamily = "bold";
inline constexpr std::string_view kMathFamily = "math";
inline constexpr std::string_view kMathItalicFamily = "math-it";
inline constexpr std::string_view kMathBoldFamily = "math-bf";

// Short name of the toolkit's own default font in a family's chain.
inline constexpr std::string_view kToolkitDefaultFont = "default";

// Replaces the context's fonts with the toolkit's defaults extended by the
// program's six fonts and families, and builds the font atlas so that text can
// be measured without a window. The body size of the proportional family is
// the context's default font. Call before the context's first frame.
void install_fonts(ImGuiContext* context);

// The bake of `family` to draw a text at `size`: the smallest bake not more
// than 2 % below `size` (a slight upscale is invisible), else the largest.
// Bakes that lack a character of `text` are passed over while another bake
// has them all (the large operator signs are baked large on their own).
// Null when the atlas has no such family.
ImFont* family_font(const ImFontAtlas& atlas, std::string_view family, float size, std::string_view text = {});

// The fonts a family bake was merged from, in order (short names: "sans",
// "bold", "mono", "serif", "serif-it", "serif-bf", "default").
std::vector<std::string> font_chain(const ImFont& font);
// The family a bake belongs to, and the size it was baked at.
std::string font_family_name(const ImFont& font);

// Draws the enclosed toolkit widgets in `family` at `size` on the current
// context (the family's nearest bake, scaled to the size).
class ScopedFont {
 public:
  ScopedFont(std::string_view family, float size);
  ~ScopedFont();
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;

 private:
  ImFont* font_ = nullptr;
  float saved_scale_ = 1.0f;
};

// The figure rasteriser's font set: a private fontconfig configuration that
// holds only DejaVu Sans, DejaVu Sans Bold and DejaVu Sans Mono (the
// program's built-in copies, handed over as in-memory files; no font of the
// computer is read), with serif and sans-serif meaning DejaVu Sans,
// monospace DejaVu Sans Mono, and DejaVu Sans for every other family.
// `config` is null when the fonts cannot be handed over.
struct FigureFontOptions {
  FcConfig* config = nullptr;
  std::string default_family = "DejaVu Sans";
};

// Built on the first call (from any thread), shared read-only afterwards.
const FigureFontOptions& load_figure_fonts();

// Makes the figure fonts the text renderer's default font map of the calling
// thread (the default is per thread); idempotent. Every thread that renders a
// figure calls it before rendering.
void use_figure_fonts_on_this_thread();

}  // namespace tarnek
