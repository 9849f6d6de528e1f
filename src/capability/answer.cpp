#include "capability/answer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "capability/inputs.h"
#include "engine/answer.h"
#include "runtime/boundary.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// Steps shared by every shape up to the check: a refusal, an internal error,
// or the outputs with the inputs dict ready for the check.
struct Prepared {
  std::optional<ProcAnswer> done;
  ProcOutputs outputs;
  PyValue result;
  PyValue inputs;
};

Prepared prepare(PyResult outcome, const InputMap& inputs) {
  Prepared p;
  if (!outcome) {
    p.done = failed_procedure(std::move(outcome.error()));
    return p;
  }
  p.result = std::move(*outcome);
  if (!p.result.is_dict()) {
    p.done = ProcInternalError{};
    return p;
  }
  // Copied before the check runs, so nothing the check does to the dict
  // changes the answer.
  const DictObject& dict = p.result.dict();
  p.outputs.outputs.reserve(dict.entries.size());
  for (const DictEntry& e : dict.entries) p.outputs.outputs.emplace_back(value_str(e.key), value_to_json(e.value));
  p.inputs = inputs_dict(inputs);
  return p;
}

// A residual already converted, with its "check error: " line written.
ProcAnswer finish(Prepared& p, double residual) {
  if (!(residual <= kSolvedResidual) && vq_debug()) debug_line("check failed: residual " + residual_text(residual));
  p.outputs.residual = residual;
  return std::move(p.outputs);
}

}  // namespace

bool vq_debug() { return std::getenv("VQ_DEBUG") != nullptr; }

void debug_line(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::string fmt_error(const PyError& error) { return fmt_error_kind(error); }

std::string residual_text(double residual) {
  if (std::isnan(residual)) return "NaN";
  if (std::isinf(residual)) return residual > 0 ? "inf" : "-inf";
  // The shortest round-trip digits, laid out positionally. (Fixed notation
  // straight from to_chars would print a large double's exact integer
  // digits, 1e23 as 99999999999999991611392.)
  const ShortestDecimal shortest = shortest_decimal(residual);
  const std::string& digits = shortest.digits;
  const bool negative = shortest.negative;
  // The value is 0.<digits> times 10^point.
  const long point = shortest.exponent + 1;
  std::string out = negative ? "-" : "";
  const long n = static_cast<long>(digits.size());
  if (point <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= n) {
    out += digits + std::string(static_cast<std::size_t>(point - n), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return out;
}

PyValue inputs_dict(const InputMap& inputs) {
  std::vector<DictEntry> entries;
  entries.reserve(inputs.size());
  for (const auto& [name, value] : inputs) entries.push_back({new_str_value(name), input_to_value(value)});
  return new_dict_value(std::move(entries));
}

ProcAnswer failed_procedure(PyError error) {
  if (error.kind == ErrorKind::Value) return ProcRefusal{std::move(error.message)};
  if (vq_debug()) debug_line("internal error: " + fmt_error(error));
  return ProcInternalError{};
}

ProcAnswer certified(ProcOutputs outputs, const PyOr<double>& check) {
  if (!check && vq_debug()) debug_line("check error: " + fmt_error(check.error()));
  const double residual = check ? *check : std::nan("");
  if (!(residual <= kSolvedResidual) && vq_debug()) debug_line("check failed: residual " + residual_text(residual));
  outputs.residual = residual;
  return outputs;
}

double check_residual(const PyResult& check_result) {
  PyOr<double> residual =
      check_result ? value_to_float(*check_result) : PyOr<double>(std::unexpected(check_result.error()));
  if (!residual) {
    if (vq_debug()) debug_line("check error: " + fmt_error(residual.error()));
    return std::nan("");
  }
  return *residual;
}

ProcAnswer build_answer(PyResult outcome, const InputMap& inputs, CheckFn check) {
  Prepared p = prepare(std::move(outcome), inputs);
  if (p.done) return std::move(*p.done);
  const PyResult r = check(p.inputs, p.result);
  return certified(std::move(p.outputs), r ? value_to_float(*r) : PyOr<double>(std::unexpected(r.error())));
}

ProcAnswer build_answer(PyResult outcome, const InputMap& inputs, CheckResidualFn check) {
  Prepared p = prepare(std::move(outcome), inputs);
  if (p.done) return std::move(*p.done);
  return finish(p, check(p.inputs, p.result));
}

}  // namespace tarnek
