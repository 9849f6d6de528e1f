#include "model/dispatch.h"

#include <algorithm>

namespace tarnek {

const DispatchRow* find_dispatch_row(std::string_view key) {
  const auto table = dispatch_table();
  const auto found = std::lower_bound(table.begin(), table.end(), key,
                                      [](const DispatchRow& row, std::string_view k) { return row.key < k; });
  return found == table.end() || found->key != key ? nullptr : &*found;
}

std::optional<RowArgs> row_args(const DispatchRow& row, const InputMap& inputs) {
  static const InputValue literal_false = boolean_input(false), literal_true = boolean_input(true);
  RowArgs args;
  for (std::size_t i = 0; i < row.input_count(); ++i) {
    const InputSpec& spec = row.inputs[i];
    const auto found = inputs.find(std::string(spec.name));
    if (found != inputs.end())
      args.values[args.count++] = RowArg{&found->second, spec.fallback};
    else if (spec.fallback == Default::Required)
      return std::nullopt;
    else
      args.values[args.count++] = RowArg{nullptr, spec.fallback};
  }
  if (row.literal != Literal::None)
    args.values[args.count++] = RowArg{row.literal == Literal::True ? &literal_true : &literal_false};
  return args;
}

ProcAnswer run_dispatch_row(const DispatchRow& row, const InputMap& inputs) {
  if (!row.procedure.built()) return ProcInternalError{};
  const std::optional<RowArgs> args = row_args(row, inputs);
  if (!args) return ProcInternalError{};
  return row.procedure.run(args->span());
}

ProcAnswer run_procedure(std::string_view key, const InputMap& inputs) {
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr) return ProcInternalError{};
  return run_dispatch_row(*row, inputs);
}

}  // namespace tarnek
