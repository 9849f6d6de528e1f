#pragma once
// The procedure dispatcher and its table: the rows of every family (see
// capability/rows.h for a row and its adapters), joined into one table in
// the order of the capability keys.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "capability/rows.h"
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

// The 72 rows, sorted by key.
std::span<const DispatchRow> dispatch_table();
// The row of exactly this key (byte for byte), or nullptr.
const DispatchRow* find_dispatch_row(std::string_view key);

// A row's arguments for a request: the given inputs and the defaults of the
// optional ones left out, in the row's order, then its literal.
struct RowArgs {
  std::array<RowArg, kMaxInputs + 1> values{};
  std::size_t count = 0;
  std::span<const RowArg> span() const { return {values.data(), count}; }
};
// Nothing when a required input is missing.
std::optional<RowArgs> row_args(const DispatchRow& row, const InputMap& inputs);

// The procedure hook: selects the row, builds the arguments (defaults for
// absent optional inputs), runs the procedure and its check. An
// unknown key, a missing required input or an unbuilt procedure give the
// internal-error result.
ProcAnswer run_procedure(std::string_view key, const InputMap& inputs);
// The same for one row.
ProcAnswer run_dispatch_row(const DispatchRow& row, const InputMap& inputs);

}  // namespace tarnek
