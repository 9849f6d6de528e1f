/*
 * Builds a capability page's input rows from two sources joined on the key: the pack decides which
 * inputs exist, the description supplies their example values. The short overload takes registry
 * entry 0 and passes its pack and description to the longer one, which looks among the relations
 * first and the procedures second. A key found in the pack but not in the description still gives
 * a page, with empty example values.
 */
#include "model/page_data.h"

#include "model/description.h"
#include "model/registry.h"
#include "text/chars.h"

namespace tarnek {

namespace {

// The example's value and unit texts for a symbol, else empty and the kind's unit.
void prefill(InputRow& row, const CapData* cap, const std::string& symbol) {
  row.example_value.clear();
  row.example_unit = row.kind_unit_text;
  if (cap != nullptr) {
    if (const auto it = cap->example.find(symbol); it != cap->example.end()) {
      row.example_value = it->second.first;
      // An example with an empty unit keeps the kind's unit: ("5", "") for a kind in "m" gives 5
      // and "m".
      if (!it->second.second.empty()) row.example_unit = it->second.second;
    }
  }
  row.working_value = row.example_value;
  row.working_unit = row.example_unit;
}

}  // namespace

std::string kind_unit(const ModelPack& pack, std::string_view kind) {
  const auto it = pack.kinds.find(std::string(kind));
  return it == pack.kinds.end() ? std::string() : it->second.unit;
}

std::optional<CapPageData> capability_page_data(std::string_view key) {
  const ModelEntry& entry = model_registry()[0];
  const ModelPack& pack = entry.model().pack;
  return capability_page_data(pack, load_model_data(0), entry.id, key);
}

std::optional<CapPageData> capability_page_data(const ModelPack& pack, const ModelData& data, std::string_view model_id,
                                                std::string_view key) {
  const auto cap_it = data.caps.find(std::string(key));
  const CapData* cap = cap_it == data.caps.end() ? nullptr : &cap_it->second;

  CapPageData page;
  const Relation* relation = nullptr;
  for (const Relation& r : pack.relations)
    if (r.key == key) {
      relation = &r;
      // The first relation with the key wins over later duplicates.
      break;
    }
  if (relation != nullptr) {
    for (const RelationSymbol& q : relation->symbols) {
      InputRow row;
      row.symbol = q.name;
      row.meaning = q.desc.empty() ? blanks_for_underscores(q.kind) : q.desc;
      row.kind_unit_text = kind_unit(pack, q.kind);
      row.type = "number";
      row.required = !q.default_value.has_value();
      // Reads kind_unit_text as the fallback unit, so that field must be set before this call.
      prefill(row, cap, q.name);
      page.inputs.push_back(std::move(row));
    }
    std::string target = relation->lhs;
    // The example's target replaces the left-hand side only if it names a symbol of this relation;
    // otherwise lhs stays.
    if (cap != nullptr && cap->target)
      for (const RelationSymbol& q : relation->symbols)
        if (q.name == *cap->target) target = *cap->target;
    page.target = target;
    page.example_target = target;
    page.any_target = true;
  } else if (const Procedure* proc = find_procedure(pack.procedures, key)) {
    // Both targets stay unset and any_target false on this branch.
    for (const ProcInput& in : proc->inputs) {
      InputRow row;
      row.symbol = in.symbol;
      row.meaning = in.meaning;
      row.kind_unit_text = kind_unit(pack, in.kind);
      row.type = in.type.empty() ? "number" : in.type;
      row.choices = in.choices;
      row.required = in.required;
      prefill(row, cap, in.symbol);
      page.inputs.push_back(std::move(row));
    }
  } else {
    return std::nullopt;
  }
  page.key = std::string(key);
  page.model_id = std::string(model_id);
  return page;
}

}  // namespace tarnek
