#pragma once
// Stand-ins for neighbouring services that are not in this build yet: the
// capability page data, the search and the question reader, the figure
// builder and the rasteriser. Each keeps the interface the desktop calls;
// the stand-ins answer as an empty service would (no hits, no reading, no
// figures).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek {

// One input of a capability page: the two texts the user edits (working),
// and the worked example's texts they started from.
struct InputRow {
  std::string symbol;
  std::string meaning;
  std::string kind_unit_text;  // "1" for a dimensionless kind
  std::string type;            // "number" when the pack gives none
  std::vector<std::string> choices;
  std::string working_value;
  std::string working_unit;
  std::string example_value;
  std::string example_unit;
  bool required = true;
};

struct CapPageData {
  std::string key;
  std::vector<InputRow> inputs;
  std::optional<std::string> target;
  std::optional<std::string> example_target;
  std::string model_id;
  bool any_target = false;
};

// The page data of a capability of the built-in model; nothing when the pack
// has no capability with that key.
std::optional<CapPageData> capability_page_data(std::string_view key);

// The capability search: the JSON text of an array of hits, best first.
std::string search_hits(std::string_view text, std::size_t limit);

// The question reader: the ask result object.
JsonValue answer_question(std::string_view question);

struct Figure {
  std::string slug;
  std::string title;
  std::string svg;
  std::string caption;
};

std::vector<Figure> build_figures(const Model& model, std::string_view key, const RequestInputs& inputs,
                                  const std::optional<std::string>& target, std::optional<std::uint64_t> budget,
                                  std::optional<double> ms,
                                  std::optional<std::pair<Answer, std::uint64_t>> cached_answer);

// Straight (not premultiplied) RGBA pixels, rows top to bottom.
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// Null when the figure cannot be drawn.
std::shared_ptr<const RgbaImage> rasterize_figure(std::string_view svg, bool dark, float scale);

}  // namespace tarnek
