#pragma once
// A small kit over the toolkit for what the window needs and the toolkit
// does not have: framed blocks with inner margins, labels made of runs in
// several fonts, rows that wrap their items, links, spinners, and taking a
// key press away from the widgets.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/palette.h"

namespace tarnek {

// Text styles of the window.
inline constexpr float kBodySize = 14.5f;
inline constexpr float kSmallSize = 12.0f;
inline constexpr float kMonoSize = 14.0f;
inline constexpr float kHeadingSize = 22.0f;
inline constexpr float kInteractiveHeight = 26.0f;

struct FrameStyle {
  std::uint32_t fill = 0;
  std::uint32_t stroke = 0;  // 0: no stroke
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float rounding = 0.0f;
};

// Draws `body` inside a frame as wide as the available width: the body sees
// the frame's inner width as its available width, and the fill and stroke
// are drawn behind it once its height is known.
void framed(const FrameStyle& style, const std::function<void()>& body);

// The page card of the central page, followed by 10 px of space.
void page_card(const Palette& palette, const std::function<void()>& body);

// Vertical space.
void vspace(float pixels);

// Text in the current font and colour, wrapped at the available width (see
// desktop/wrap.h for where lines break).
void wrapped_text(std::string_view text);

// A label in a family at a size and colour, wrapped at the available width.
void label(std::string_view text, std::string_view family, float size, std::uint32_t colour, bool wrap = true);

// Text in the small style.
void small_label(std::string_view text, std::uint32_t colour);
// Small text wrapped to the available width: a figure's caption.
void caption_label(std::string_view text, std::uint32_t colour);

// The caption above a block: upper-cased, bold, 11.5 px.
void section_caption_ui(std::uint32_t colour, std::string_view text);

// One run of a rich label; an italic run is the family's face slanted.
struct TextRun {
  std::string text;
  std::string_view family;
  float size = kBodySize;
  std::uint32_t colour = 0;
  bool italic = false;
};

// Runs laid out in order, broken into lines at `wrap_width` as
// wrapped text is, baselines aligned; an item that can be hovered. Returns
// whether it is hovered.
bool rich_label(const std::vector<TextRun>& runs, float wrap_width);

// A row whose items continue on the next line when the row is full: call
// `next` with each item's width before drawing it.
class WrapRow {
 public:
  WrapRow();
  void next(float width);

 private:
  float left_;
  float right_;
  bool first_ = true;
};

// Draws `count` cells in rows of `columns` equal-width columns, `cell(i)` for
// each (a last row with fewer cells leaves columns empty), with `space_after`
// pixels after each row. Cells start at their top edge, whatever their
// neighbours hold.
void equal_columns(const char* id, int count, int columns, float space_after, const std::function<void(int)>& cell);

// A text that reacts to clicks like a link; true when clicked.
bool link(std::string_view text, std::uint32_t colour);

// Whether the last item was clicked with the primary button.
bool item_clicked();

// The width of a text in a family at a size.
float text_width(std::string_view text, std::string_view family, float size);

// A shadow behind a window's rectangle: black at `alpha`, moved by `offset`
// and blurred over `blur` pixels; only the part outside the window is drawn.
void window_shadow(float min_x, float min_y, float max_x, float max_y, float offset_x, float offset_y, float blur,
                   int alpha, float rounding);

// The shadow of the current pop-up window (a drop-down list, a hover text),
// drawn outside it as the window shadow is.
void popup_shadow();

// After a button: hovered or pressed, it grows by a pixel and takes its
// state's fill, stroke and label colour. A button with colours of its own
// (`own_fill` and `own_text` not 0) keeps them and takes the growth and the
// stroke only.
void button_state_ui(std::string_view label, std::uint32_t own_fill = 0, std::uint32_t own_text = 0);

// After a text field or a combo box: at rest its edge stands out from the
// card; hovered, focused or `open` it grows by a pixel with its state's
// stroke.
void field_state_ui(bool open = false);

// Before a text field: its text in the colour of the state the last frame
// left it in (hovered or focused). Undone by the destructor.
class FieldText {
 public:
  explicit FieldText(std::string_view id);
  ~FieldText();
  FieldText(const FieldText&) = delete;
  FieldText& operator=(const FieldText&) = delete;
};

// The focused text box's cursor blinks half a second on and half a second
// off, and shows at once after each edit. Call once a frame before the
// widgets, with a clock the caller keeps; returns the seconds until the
// cursor next changes, or a negative value when no text box has the focus.
struct CursorBlink {
  unsigned id = 0;
  float clock = 0.0f;
  float shown_timer = -1.0f;
};
float blink_text_cursor(CursorBlink& blink);

// A text cut to `width` in a family at a size: the whole text when it fits,
// else its longest beginning (whole characters) that fits with "…" after it.
std::string fitted_text(std::string_view text, std::string_view family, float size, float width);

// A one-line label cut at the available width with "…"; the whole text is
// its hover text when it was cut.
void fitted_label(std::string_view text, std::string_view family, float size, std::uint32_t colour);

// Whether this frame's input holds a press of a toolkit named key (an
// ImGuiKey_ value); when it does, the press is taken away so that no widget
// sees it.
bool take_named_key(int named_key);

// A turning arc of the given height.
void spinner(float height, std::uint32_t colour);

// The hover text of the last item.
void hover_text(std::string_view text);

// Whether this frame's input holds a press of `key` (a toolkit key) with
// Ctrl held; when it does, the press is taken away so that no widget sees
// it.
bool take_ctrl_shortcut(int key);

// Whether a text box holds the keyboard focus (as the last frame left it).
bool text_box_focused();

// Whether this frame's input holds a press of Enter (either Enter key),
// auto-repeats included, whatever the modifiers.
bool enter_pressed();

// Whether this frame's input holds a press (auto-repeats included) of a
// toolkit named key (an ImGuiKey_ value).
bool named_key_pressed(int named_key);

// Where the window's named controls were drawn in the last frame, for a
// caller that drives the window by pointer (scenario tests). Recording is off
// unless a map is installed.
struct ItemRect {
  float min_x, min_y, max_x, max_y;
};
void record_items_into(std::vector<std::pair<std::string, ItemRect>>* items);
// Records the last drawn item under `name` when recording is on.
void note_item(std::string_view name);

}  // namespace tarnek
