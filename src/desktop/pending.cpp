#include "desktop/pending.h"

#include "model/description.h"
#include "model/model_static.h"
#include "model/registry.h"

namespace tarnek {

std::optional<CapPageData> capability_page_data(std::string_view key) {
  const Model& m = model();
  const Procedure* proc = find_procedure(m.pack.procedures, key);
  if (proc == nullptr) return std::nullopt;
  const ModelData& data = load_model_data(0);
  const auto cap = data.caps.find(std::string(key));
  CapPageData page;
  page.key = std::string(key);
  page.model_id = std::string(model_registry()[0].id);
  for (const ProcInput& in : proc->inputs) {
    InputRow row;
    row.symbol = in.symbol;
    row.meaning = in.meaning;
    if (const auto kind = m.pack.kinds.find(in.kind); kind != m.pack.kinds.end())
      row.kind_unit_text = kind->second.unit;
    row.type = in.type.empty() ? "number" : in.type;
    row.choices = in.choices;
    row.required = in.required;
    row.working_unit = row.kind_unit_text;
    if (cap != data.caps.end()) {
      if (const auto ex = cap->second.example.find(in.symbol); ex != cap->second.example.end()) {
        row.working_value = ex->second.first;
        if (!ex->second.second.empty()) row.working_unit = ex->second.second;
      }
    }
    row.example_value = row.working_value;
    row.example_unit = row.working_unit;
    page.inputs.push_back(std::move(row));
  }
  return page;
}

std::string search_hits(std::string_view, std::size_t) { return "[]"; }

JsonValue answer_question(std::string_view) {
  return JsonValue::object({{"outcome", JsonValue::string("UNRECOGNIZED_FORMAT")},
                            {"capability", JsonValue()},
                            {"inputs", JsonValue::object()},
                            {"target", JsonValue()},
                            {"message", JsonValue::string("No capability reads this question.")}});
}

std::vector<Figure> build_figures(const Model&, std::string_view, const RequestInputs&,
                                  const std::optional<std::string>&, std::optional<std::uint64_t>,
                                  std::optional<double>, std::optional<std::pair<Answer, std::uint64_t>>) {
  return {};
}

std::shared_ptr<const RgbaImage> rasterize_figure(std::string_view, bool, float) { return nullptr; }

}  // namespace tarnek
