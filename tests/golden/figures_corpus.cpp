/*
 * Renders the figures of a corpus request to one JSON array of kind, title, caption and SVG, and
 * describes how two such arrays differ. The requests are a subset of the general corpus. The
 * engine's answer goes into the cache before the figures are asked for, and the cache is emptied
 * afterwards, so one request leaves nothing behind for the next.
 */
#include "golden/figures_corpus.h"

#include "engine/answer_cache.h"
#include "figures/figures.h"
#include "json/json.h"
#include "model/model_static.h"

namespace tarnek::golden {

namespace {

// The same value on each call, so no time in a figure can differ between two runs.
figures::FigureTime frozen_clock() { return figures::FigureTime{}; }

}  // namespace

std::vector<CorpusRequest> figure_corpus_for(std::string_view key) {
  std::vector<CorpusRequest> out;
  // No harvested requests are passed in, so only e0 and the g requests come back, and the filter
  // keeps the g numbers below kFigureGenerated.
  for (CorpusRequest& r : corpus_for(key, {})) {
    if (r.id != "e0" && !(r.id.starts_with("g") && std::stoul(r.id.substr(1)) < kFigureGenerated)) continue;
    out.push_back(std::move(r));
  }
  return out;
}

std::string figures_text(std::string_view request_text) {
  const auto request = parse_json(request_text);
  // Text that isn't JSON gives an empty list, which figure_kinds shows as "-".
  if (!request) return "[]";
  answer_request_and_cache(model(), *request);
  JsonArray items;
  for (figures::Figure& f : figures::figures_of_request(model(), request_text, frozen_clock))
    items.push_back(JsonValue::object({{"kind", JsonValue::string(std::move(f.kind))},
                                       {"title", JsonValue::string(std::move(f.title))},
                                       {"caption", JsonValue::string(std::move(f.caption))},
                                       {"svg", JsonValue::string(std::move(f.svg))}}));
  answer_cache_empty();
  return write_json(JsonValue::array(std::move(items)));
}

std::string figure_kinds(std::string_view figures_json) {
  const auto list = parse_json(figures_json);
  if (!list || !list->is_array() || list->as_array().empty()) return "-";
  std::string out;
  for (const JsonValue& f : list->as_array()) {
    const JsonValue* kind = f.find("kind");
    if (!out.empty()) out += "+";
    out += kind != nullptr && kind->is_string() ? kind->as_string() : "?";
  }
  return out;
}

std::string figures_difference(std::string_view old_json, std::string_view new_json) {
  const auto old_list = parse_json(old_json), new_list = parse_json(new_json);
  std::string out = "  kinds:   " + figure_kinds(old_json) + " -> " + figure_kinds(new_json) + "\n";
  if (!old_list || !new_list || !old_list->is_array() || !new_list->is_array()) return out;
  const JsonArray &a = old_list->as_array(), &b = new_list->as_array();
  // An index past the end or a field that isn't a string reads as empty, so lists of unequal
  // length can be compared figure by figure.
  const auto field = [](const JsonArray& list, std::size_t i, std::string_view name) {
    const JsonValue* v = i < list.size() ? list[i].find(name) : nullptr;
    return v != nullptr && v->is_string() ? v->as_string() : std::string();
  };
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    for (const std::string_view name : {"kind", "title", "caption", "svg"}) {
      const std::string x = field(a, i, name), y = field(b, i, name);
      if (x == y) continue;
      std::size_t at = 0;
      while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
      // Shows up to 80 bytes before the difference: at byte 200 the excerpt starts at 120, at byte
      // 50 it starts at 0. The start never passes the end of either string, so substr can't throw.
      const std::size_t from = at > 80 ? at - 80 : 0;
      out += "  figure " + std::to_string(i + 1) + " " + std::string(name) + ", first difference at byte " +
             std::to_string(at) + ":\n    old: " + x.substr(from, 200) + "\n    new: " + y.substr(from, 200) + "\n";
      // Only the first differing field of each figure is reported; a changed title hides a changed
      // SVG.
      break;
    }
  return out;
}

bool in_figure_sample(std::string_view id) {
  return id == "e0" || (id.starts_with("g") && std::stoul(std::string(id.substr(1))) < kFigureSampleGenerated);
}

}  // namespace tarnek::golden
