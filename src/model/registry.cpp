#include "model/registry.h"

#include "embedded.h"

namespace tarnek {

std::span<const ModelEntry> model_registry() {
  static const ModelEntry entries[] = {
      {"optimization", embedded_file("model.json").value_or("")},
  };
  return entries;
}

}  // namespace tarnek
