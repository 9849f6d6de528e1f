#pragma once
// The short texts of figures: shortened labels, titles of answer quantities,
// case changes, and the number readers of input and answer values. Lengths
// and limits count characters, never bytes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/request.h"
#include "figures/context.h"
#include "json/json.h"

namespace tarnek::figures {

// The text, or its first n - 3 characters (trailing white space dropped) and
// "..." when it is longer than n (n >= 3).
std::string shorten(std::string_view text, std::size_t n);
// Whether a text is made to its limits or whole: a figure's titles and notes
// are made both ways, so that where one is shortened the window can show it
// whole.
enum class Length { kCut, kWhole };
// shorten(text, n) when cut, the text itself when whole.
std::string shorten(std::string_view text, std::size_t n, Length length);

// A text of a figure as it is handed to the kit to write (`text`, which the
// kit may shorten further to its room) and whole.
struct CutText {
  std::string text, whole;
  CutText(const char* t = "") : text(t), whole(t) {}
  CutText(std::string_view t) : text(t), whole(t) {}
  CutText(const std::string& t) : text(t), whole(t) {}
  CutText(std::string t, std::string w) : text(std::move(t)), whole(std::move(w)) {}
  bool empty() const { return text.empty(); }
};
// The text, or ".." and its last n - 2 characters when it is longer than n.
std::string keep_tail(std::string_view text, std::size_t n);

// The text a user typed for an input value: integers and floats in the
// runtime's repr, texts and JSON strings themselves, JSON booleans "true" or
// "false"; nothing for other JSON values.
std::optional<std::string> value_label(const RequestValue& value);

// The note line above a chart, with its whole text.
inline CutText note_text(const FigureContext& context) {
  return CutText(context.note, context.whole_note.empty() ? context.note : context.whole_note);
}

// "Meaning, entry k (unit)" of the answer value the reference names, the
// meaning cut to 48 characters unless whole.
std::string quantity_title(const std::vector<NamedValue>& values, const SeriesRef& ref, Length length = Length::kCut);
// Both forms.
CutText quantity_titles(const std::vector<NamedValue>& values, const SeriesRef& ref);

std::string capitalize_first(std::string_view text);
// 'Holding cost (per unit)' -> 'Holding cost'.
std::string strip_paren_suffix(std::string_view text);
// 'Optimal order quantity' -> 'optimal order quantity'; 'EOQ cost' stays.
std::string lower_first_word(std::string_view text);

// Every element a JSON number of finite value, else nothing.
std::optional<std::vector<double>> json_numbers(const JsonArray& values);
// A JSON number of finite value.
std::optional<double> json_finite(const JsonValue& value);

// The number at the start of an input text and the rest ('3 kg' -> 3, "kg");
// nothing when there is none or the text is an expression ('2 + x').
std::optional<std::pair<double, std::string>> leading_number(std::string_view text);

// Rows of 1..40 finite numbers each, 1..40 rows of one length.
using Matrix = std::vector<std::vector<double>>;
std::optional<Matrix> json_matrix(const JsonValue& value);

// Numbers in figure bodies: exactly one decimal (300 -> "300.0"); `decimals`
// other than 1 where a figure asks for it.
std::string fixed(double x, int decimals = 1);
// A point of an SVG path, "x,y" in fixed form.
std::string point_text(double x, double y);

// The lines of a caption at most `width` wide (as `measure` gives widths),
// broken only at blanks, so that a number such as 0.6916 is never split; a
// word wider than the line stands on a line of its own.
std::vector<std::string> break_at_blanks(std::string_view text, double width,
                                         const std::function<double(std::string_view)>& measure);

// Joins texts with a separator.
std::string join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace tarnek::figures
