#include "model/dispatch.h"

#include <algorithm>

#include "capability/inputs.h"

namespace tarnek {

PyValue default_value(Default fallback) {
  switch (fallback) {
    case Default::False:
      return PyValue(false);
    case Default::Zero:
      return PyValue(0.0);
    case Default::One:
      return PyValue(1);
    case Default::Optimum:
      return PyValue("optimum");
    case Default::WaitProbability:
      return PyValue("wait_probability");
    case Default::Required:
    case Default::None:
      break;
  }
  return PyValue();
}

const DispatchRow* find_dispatch_row(std::string_view key) {
  const auto table = dispatch_table();
  const auto found = std::lower_bound(table.begin(), table.end(), key,
                                      [](const DispatchRow& row, std::string_view k) { return row.key < k; });
  return found == table.end() || found->key != key ? nullptr : &*found;
}

ProcAnswer run_dispatch_row(const DispatchRow& row, const InputMap& inputs) {
  if (row.procedure.call == nullptr || row.answer == nullptr) return ProcInternalError{};
  std::vector<PyValue> args;
  args.reserve(kMaxInputs + 1);
  for (std::size_t i = 0; i < row.input_count(); ++i) {
    const InputSpec& spec = row.inputs[i];
    const auto found = inputs.find(std::string(spec.name));
    if (found != inputs.end())
      args.push_back(input_to_value(found->second));
    else if (spec.fallback == Default::Required)
      return ProcInternalError{};
    else
      args.push_back(default_value(spec.fallback));
  }
  if (row.literal != Literal::None) args.emplace_back(row.literal == Literal::True);
  PyResult outcome = row.procedure.call(args);
  return row.answer(std::move(outcome), inputs);
}

ProcAnswer run_procedure(std::string_view key, const InputMap& inputs) {
  const DispatchRow* row = find_dispatch_row(key);
  if (row == nullptr) return ProcInternalError{};
  return run_dispatch_row(*row, inputs);
}

}  // namespace tarnek
