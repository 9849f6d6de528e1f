#pragma once
// The models this program carries: one entry per model, in registry order.
#include <span>
#include <string_view>

#include "engine/model.h"

namespace tarnek {

struct ModelEntry {
  std::string_view id;           // "optimization"
  const Model& (*model)();       // the model static, built on first use
  std::string_view description;  // the model description document (JSON text)
};

// The registry; this program carries exactly one model.
std::span<const ModelEntry> model_registry();

}  // namespace tarnek
