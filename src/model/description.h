#pragma once
// The catalogue of the family's models and each carried model's description:
// the records the desktop reads for titles, the side panel, capability pages
// and explanations.
#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/json.h"

namespace tarnek {

struct IndexTopic {
  std::string name;
  // [capability key, display name, kind ("procedure" or "formula")]
  std::vector<std::array<std::string, 3>> caps;
};

struct IndexModel {
  std::string id;
  std::string display;
  std::string field;
  std::string summary;
  std::string version;
  std::vector<IndexTopic> topics;
};

struct EqSegment {
  std::string text;
  std::uint8_t style = 0;  // 0 baseline, 1 raised, 2 lowered
};

struct Output {
  std::string symbol;
  std::string meaning;
  std::string unit;
};

struct CapData {
  std::string name;
  std::string kind;
  std::string purpose;
  std::vector<EqSegment> eq;
  std::optional<JsonValue> math;  // formula layout tree
  std::vector<JsonValue> conditions;
  std::vector<std::optional<JsonValue>> cond_math;
  std::vector<Output> outputs;
  std::string question;
  std::optional<std::string> target;
  // input symbol -> [value text, unit text], as a user would type them
  std::unordered_map<std::string, std::pair<std::string, std::string>> example;
};

struct Explain {
  std::optional<std::string> short_;
  std::optional<std::string> standard;
};

struct ModelData {
  std::string id;
  std::string dist;
  std::string display;
  std::string version;
  std::unordered_map<std::string, CapData> caps;
  std::unordered_map<std::string, Explain> explain;
};

// Strict record readers (unknown keys skipped, duplicate keys refused,
// defaults for optional fields). Errors are the reader's message text.
std::expected<std::vector<IndexModel>, std::string> parse_catalogue(std::string_view text);
std::expected<ModelData, std::string> parse_model_data(std::string_view text);
std::expected<CapData, std::string> parse_cap_data(const JsonValue& value);

// The built-in catalogue, keeping only the models of the registry. A broken
// built-in catalogue stops the program.
const std::vector<IndexModel>& load_catalogue();
// Catalogue filtering on its own, for a given registry's ids.
std::vector<IndexModel> keep_registry_models(std::vector<IndexModel> all, const std::vector<std::string_view>& ids);

// The description of the registry model at `index`; an unreadable
// description gives the empty record.
const ModelData& load_model_data(std::size_t index);

// The first catalogue record with this id, or null.
const IndexModel* find_catalogue_model(std::string_view id);

}  // namespace tarnek
