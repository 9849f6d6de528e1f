/*
 * Builds the errors a procedure refuses with, letting an exceeded work limit take precedence over
 * the message, and turns a refusal met during a check into a residual.
 */
#include "capability/result.h"

#include <string>
#include <utility>

namespace tarnek {

std::unexpected<PyError> refuse(std::string_view message) {
  if (work_counter() > work_limit()) return unsupported_error("work limit");
  return value_error(std::string(message));
}

std::unexpected<PyError> refuse_past_bound(std::string_view message, std::initializer_list<std::string_view> inputs) {
  std::unexpected<PyError> refusal = refuse(message);
  // Only a Value error is given the input names; another kind passes through unchanged.
  if (refusal.error().kind == ErrorKind::Value) refusal.error().inputs.assign(inputs.begin(), inputs.end());
  return refusal;
}

Result<double> refused_residual(PyError error) {
  if (error.kind == ErrorKind::Value) return 1.0;
  return std::unexpected(std::move(error));
}

}  // namespace tarnek
