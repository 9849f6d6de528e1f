#pragma once
// The models this program carries: one entry per model, in registry order.
#include <span>
#include <string_view>

namespace tarnek {

struct ModelEntry {
  std::string_view id;           // "optimization"
  std::string_view description;  // the model description document (JSON text)
};

// The registry; this program carries exactly one model.
std::span<const ModelEntry> model_registry();

}  // namespace tarnek
