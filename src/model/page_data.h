#pragma once
// The data a capability page starts from: one row per input the engine
// accepts, prefilled from the worked example of the model description.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack.h"
#include "model/description.h"

namespace tarnek {

struct InputRow {
  std::string symbol;
  std::string meaning;
  std::string kind_unit_text;  // "1" for the dimensionless kind "number"
  std::string type;            // "number" when the pack gives none
  std::vector<std::string> choices;
  std::string working_value, working_unit;
  std::string example_value, example_unit;  // kept to return to the example
  bool required = true;
};

struct CapPageData {
  std::string key;
  std::vector<InputRow> inputs;
  std::optional<std::string> target;  // none for procedures
  std::optional<std::string> example_target;
  std::string model_id;
  bool any_target = false;  // the user picks the quantity (formula capabilities)
};

// Nothing when the key is neither a relation nor a procedure of the pack.
std::optional<CapPageData> capability_page_data(std::string_view key);
// The same over a given pack and description.
std::optional<CapPageData> capability_page_data(const ModelPack& pack, const ModelData& data, std::string_view model_id,
                                                std::string_view key);

// A kind's unit text; empty when the pack has no kind of that name.
std::string kind_unit(const ModelPack& pack, std::string_view kind);

}  // namespace tarnek
