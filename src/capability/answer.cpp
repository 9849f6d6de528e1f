#include "capability/answer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/answer.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// Whether VQ_DEBUG exists now.
bool vq_debug() { return std::getenv("VQ_DEBUG") != nullptr; }

// One whole line on standard error.
void debug_line(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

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

ProcAnswer failed_procedure(PyError error) {
  if (error.kind == ErrorKind::Value) return ProcRefusal{std::move(error.message), std::move(error.inputs)};
  if (vq_debug()) debug_line("internal error: " + fmt_error(error));
  return ProcInternalError{};
}

ProcAnswer certified(ProcOutputs outputs, const Result<double>& check) {
  if (!check && vq_debug()) debug_line("check error: " + fmt_error(check.error()));
  const double residual = check ? *check : std::nan("");
  if (!(residual <= kSolvedResidual) && vq_debug()) debug_line("check failed: residual " + residual_text(residual));
  outputs.residual = residual;
  return outputs;
}

}  // namespace tarnek
