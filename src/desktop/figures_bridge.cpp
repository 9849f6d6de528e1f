/*
 * Turns a compute request's text, or a stored records text, into figures ready for the window. The
 * request path parses the text, looks up its solved answer and has the backend build the figures;
 * the records path reads them straight from JSON. Both end in one rendering step that draws each
 * SVG and keeps its text beside the image.
 */
#include "desktop/figures_bridge.h"

#include "engine/answer_cache.h"
#include "figures/frame.h"

namespace tarnek {

std::vector<figures::Figure> build_figures_now(const Model& model, std::string_view key, const RequestInputs& inputs,
                                               const std::optional<std::string>& target,
                                               std::optional<std::uint64_t> budget, std::optional<double> ms,
                                               std::optional<figures::CachedFigureAnswer> cached_answer) {
  return figures::build_figures(model, key, inputs, target, budget, ms, std::move(cached_answer));
}

namespace {

std::string text_member(const JsonValue& item, std::string_view name) {
  // The object test comes first, so an array item that is not an object reads as four empty texts
  // and still yields a figure, keeping the count equal to the array's.
  const JsonValue* v = item.is_object() ? item.find(name) : nullptr;
  return v != nullptr && v->is_string() ? v->as_string() : std::string();
}

}  // namespace

std::vector<FigureImage> render_figures(std::vector<figures::Figure> built, bool dark, float scale,
                                        const FigureBackend& backend) {
  std::vector<FigureImage> out;
  out.reserve(built.size());
  for (figures::Figure& figure : built) {
    FigureImage image;
    image.svg = std::move(figure.svg);
    image.slug = std::move(figure.slug);
    image.title = std::move(figure.title);
    image.caption = std::move(figure.caption);
    // Compared after the title has moved into the image, so `whole_title` is filled only when the
    // SVG's title differs from the shown one.
    if (std::string whole = figures::whole_title(image.svg); whole != image.title) image.whole_title = std::move(whole);
    image.shortened = figures::shortened_texts(image.svg);
    // Reads `image.svg`, since `figure.svg` was moved from above; a null result still leaves a
    // figure with its texts and SVG.
    image.image = backend.rasterize(image.svg, dark, scale);
    out.push_back(std::move(image));
  }
  return out;
}

std::vector<FigureImage> render_figure_records(std::string_view records_text, bool dark, float scale,
                                               const FigureBackend& backend) {
  const auto records = parse_json(records_text);
  if (!records || !records->is_array()) return {};
  std::vector<figures::Figure> built;
  for (const JsonValue& item : records->as_array())
    built.push_back({text_member(item, "slug"), text_member(item, "title"), text_member(item, "svg"),
                     text_member(item, "caption")});
  return render_figures(std::move(built), dark, scale, backend);
}

std::vector<FigureImage> figures_request(const Model& (*model)(), std::string_view request_text, bool dark, float scale,
                                         const FigureBackend& backend) {
  const Model& m = model();
  const auto request = parse_json(request_text);
  if (!request) return {};
  figures::FiguresRequest read = figures::read_figures_request(*request);
  std::optional<figures::CachedFigureAnswer> cached;
  // On a miss `cached` stays empty and the builder is called without a solved answer.
  if (auto found = answer_cache_lookup(request_cache_key(*request)))
    cached = figures::CachedFigureAnswer{std::move(found->first), found->second};
  return render_figures(backend.build(m, read.key, read.inputs, read.target, read.budget, read.ms, std::move(cached)),
                        dark, scale, backend);
}

}  // namespace tarnek
