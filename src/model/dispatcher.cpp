// The procedure hook: a capability's row found by its key, and its
// procedure run on the request's inputs.
#include "model/dispatch.h"

#include <algorithm>

namespace tarnek {

const DispatchRow* find_dispatch_row(std::string_view key) {
  const auto table = dispatch_table();
  const auto found = std::lower_bound(table.begin(), table.end(), key,
                                      [](const DispatchRow& row, std::string_view k) { return row.key < k; });
  return found == table.end() || found->key != key ? nullptr : &*found;
}

ProcAnswer run_dispatch_row(const DispatchRow& row, const InputMap& inputs) {
  if (!row.procedure.built()) return ProcInternalError{};
  return row.procedure.run(inputs, row.literal);
}

ProcAnswer run_procedure(std::string_view key, const InputMap& inputs) {
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr) return ProcInternalError{};
  return run_dispatch_row(*row, inputs);
}

}  // namespace tarnek
