#pragma once
// The procedure dispatcher and its table: the rows of every family (see
// capability/rows.h for a row and its adapters), joined into one table in
// the order of the capability keys.
#include <span>
#include <string_view>

#include "capability/rows.h"
#include "engine/input_value.h"
#include "engine/model.h"

namespace tarnek {

// The 72 rows, sorted by key.
std::span<const DispatchRow> dispatch_table();
// The row of exactly this key (byte for byte), or nullptr.
const DispatchRow* find_dispatch_row(std::string_view key);

// The procedure hook: selects the row and runs its procedure, whose In
// takes its inputs from the map by their names (defaults for absent optional
// inputs) and the row's literal, then its check. An unknown key, a missing
// required input or an unbuilt procedure give the internal-error result.
ProcAnswer run_procedure(std::string_view key, const InputMap& inputs);
// The same for one row.
ProcAnswer run_dispatch_row(const DispatchRow& row, const InputMap& inputs);

}  // namespace tarnek
