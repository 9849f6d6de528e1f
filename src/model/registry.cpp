/*
 * Serves a static one-entry table; the model function is stored uncalled, so listing parses no
 * pack.
 */
#include "model/registry.h"

#include "embedded.h"
#include "model/model_static.h"

namespace tarnek {

std::span<const ModelEntry> model_registry() {
  static const ModelEntry entries[] = {
      {"optimization", model, embedded_file("model.json").value_or("")},
  };
  return entries;
}

}  // namespace tarnek
