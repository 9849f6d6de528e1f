#pragma once
// The model static: this program's one Model (the parsed built-in pack and
// the procedure hook), built once per process on first use.
#include <string_view>

#include "engine/model.h"

namespace tarnek {

// The ready static; the first call from any thread builds it (concurrent
// first callers wait for one build). A pack that does not parse throws
// std::logic_error "the bundled model data is valid: ..." and leaves the
// static unbuilt, so the next call tries again.
const Model& model();

// The one-time initialiser: parses the pack text and sets the hook to
// run_procedure (the dispatch table is joined and the edge patterns compiled
// with it); throws as above when the text does not parse.
void init_model(Model& static_model, std::string_view pack_text);

}  // namespace tarnek
