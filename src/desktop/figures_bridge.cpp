#include "desktop/figures_bridge.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/answer_cache.h"

namespace tarnek {

namespace {

std::optional<std::uint64_t> read_budget(const JsonValue* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const std::string& text = value->number_text();
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::optional<double> read_ms(const JsonValue* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const std::string& text = value->number_text();
  double x = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(x) || x <= 0.0) return std::nullopt;
  return x;
}

std::string text_member(const JsonValue& item, std::string_view name) {
  const JsonValue* v = item.is_object() ? item.find(name) : nullptr;
  return v != nullptr && v->is_string() ? v->as_string() : std::string();
}

}  // namespace

FiguresRequest read_figures_request(const JsonValue& request) {
  FiguresRequest out;
  if (!request.is_object()) return out;
  ComputeRequest base = read_compute_request(request);
  out.key = std::move(base.key);
  out.target = std::move(base.target);
  out.inputs = std::move(base.inputs);
  if (out.inputs.size() > kMaxFigureInputs) out.inputs.resize(kMaxFigureInputs);
  out.budget = read_budget(request.find("budget"));
  out.ms = read_ms(request.find("ms"));
  return out;
}

std::string figure_records_text(const std::vector<Figure>& figures) {
  JsonArray records;
  records.reserve(figures.size());
  for (const Figure& f : figures)
    records.push_back(JsonValue::object({{"slug", JsonValue::string(f.slug)},
                                         {"title", JsonValue::string(f.title)},
                                         {"svg", JsonValue::string(f.svg)},
                                         {"caption", JsonValue::string(f.caption)}}));
  return write_json(JsonValue::array(std::move(records)));
}

std::vector<FigureImage> render_figure_records(std::string_view records_text, bool dark, float scale,
                                               const FigureBackend& backend) {
  std::vector<FigureImage> out;
  const auto records = parse_json(records_text);
  if (!records || !records->is_array()) return out;
  for (const JsonValue& item : records->as_array()) {
    FigureImage image;
    image.svg = text_member(item, "svg");
    image.slug = text_member(item, "slug");
    image.title = text_member(item, "title");
    image.caption = text_member(item, "caption");
    image.image = backend.rasterize(image.svg, dark, scale);
    out.push_back(std::move(image));
  }
  return out;
}

std::vector<FigureImage> figures_request(const Model& (*model)(), std::string_view request_text, bool dark, float scale,
                                         const FigureBackend& backend) {
  const Model& m = model();
  const auto request = parse_json(request_text);
  if (!request) return {};
  FiguresRequest read = read_figures_request(*request);
  auto cached = answer_cache_lookup(request_cache_key(*request));
  const std::vector<Figure> figures =
      backend.build(m, read.key, read.inputs, read.target, read.budget, read.ms, std::move(cached));
  return render_figure_records(figure_records_text(figures), dark, scale, backend);
}

}  // namespace tarnek
