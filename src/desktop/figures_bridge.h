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

#include "desktop/figure_raster.h"
#include "engine/request.h"
#include "figures/figures.h"
#include "json/json.h"

namespace tarnek {

// The figure builder with its own clock.
std::vector<figures::Figure> build_figures_now(const Model& model, std::string_view key, const RequestInputs& inputs,
                                               const std::optional<std::string>& target,
                                               std::optional<std::uint64_t> budget, std::optional<double> ms,
                                               std::optional<figures::CachedFigureAnswer> cached_answer);

// The figure builder and the rasteriser the bridge calls.
struct FigureBackend {
  std::vector<figures::Figure> (*build)(const Model& model, std::string_view key, const RequestInputs& inputs,
                                        const std::optional<std::string>& target, std::optional<std::uint64_t> budget,
                                        std::optional<double> ms,
                                        std::optional<figures::CachedFigureAnswer> cached_answer) = build_figures_now;
  std::shared_ptr<const RgbaImage> (*rasterize)(std::string_view svg, bool dark, float scale) = rasterize_figure;
};

// Renders every figure in order; the texts are moved into the images.
std::vector<FigureImage> render_figures(std::vector<figures::Figure> built, bool dark, float scale,
                                        const FigureBackend& backend);

// The same for a records text (the builder's JSON array of {"slug", "title",
// "svg", "caption"}); a text that is not an array gives no figures.
std::vector<FigureImage> render_figure_records(std::string_view records_text, bool dark, float scale,
                                               const FigureBackend& backend);

// An unparsable request gives no figures.
std::vector<FigureImage> figures_request(const Model& (*model)(), std::string_view request_text, bool dark, float scale,
                                         const FigureBackend& backend = {});

}  // namespace tarnek
