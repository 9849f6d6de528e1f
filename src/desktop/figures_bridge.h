#pragma once
// The figures bridge: the figures of a solved computation, built by the
// figure builder as SVG and rendered into RGBA images on the calling thread.
// The request is the compute request's text, so the solved answer is found
// again in the thread's answer cache.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/pending.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek {

// One figure as the window receives it; the SVG is kept so that the figure
// can be drawn again for another theme.
struct FigureImage {
  std::string slug;
  std::string title;
  std::string caption;
  std::string svg;
  std::shared_ptr<const RgbaImage> image;  // null: not drawn
};

// The figure builder and the rasteriser the bridge calls.
struct FigureBackend {
  std::vector<Figure> (*build)(const Model& model, std::string_view key, const RequestInputs& inputs,
                               const std::optional<std::string>& target, std::optional<std::uint64_t> budget,
                               std::optional<double> ms,
                               std::optional<std::pair<Answer, std::uint64_t>> cached_answer) = build_figures;
  std::shared_ptr<const RgbaImage> (*rasterize)(std::string_view svg, bool dark, float scale) = rasterize_figure;
};

// What a figures request asks for. At most 64 inputs are read.
struct FiguresRequest {
  std::string key;
  RequestInputs inputs;
  std::optional<std::string> target;
  std::optional<std::uint64_t> budget;  // a plain decimal count only
  std::optional<double> ms;             // finite and above zero only
};
inline constexpr std::size_t kMaxFigureInputs = 64;
FiguresRequest read_figures_request(const JsonValue& request);

// The figure records as the builder hands them over: a JSON array of
// {"slug", "title", "svg", "caption"}.
std::string figure_records_text(const std::vector<Figure>& figures);

// Renders every record of a records text in order; a text that is not an
// array gives no figures.
std::vector<FigureImage> render_figure_records(std::string_view records_text, bool dark, float scale,
                                               const FigureBackend& backend);

// An unparsable request gives no figures.
std::vector<FigureImage> figures_request(const Model& (*model)(), std::string_view request_text, bool dark, float scale,
                                         const FigureBackend& backend = {});

}  // namespace tarnek
