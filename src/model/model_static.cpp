#include "model/model_static.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "embedded.h"
#include "engine/edge_text.h"
#include "model/dispatch.h"

namespace tarnek {

void init_model(Model& static_model, std::string_view pack_text) {
  auto pack = load_pack(pack_text);
  if (!pack) throw std::logic_error("the bundled model data is valid: " + pack.error());
  static_model.pack = std::move(*pack);
  static_model.hook = run_procedure;
  // What every request would otherwise do first is done with the model: the
  // hook's table joined, the edge patterns compiled.
  dispatch_table();
  compile_edge_patterns();
}

const Model& model() {
  // Never destroyed: worker threads may still read it while the process
  // exits.
  static Model* const ready = new Model;
  static std::once_flag once;
  std::call_once(once, [] { init_model(*ready, embedded_file("pack.json").value_or("")); });
  return *ready;
}

}  // namespace tarnek
