#include "capability/result.h"

#include <string>
#include <utility>

namespace tarnek {

std::unexpected<PyError> refuse(std::string_view message) {
  if (work_counter() > work_limit()) return unsupported_error("work limit");
  return value_error(std::string(message));
}

Result<double> refused_residual(PyError error) {
  if (error.kind == ErrorKind::Value) return 1.0;
  return std::unexpected(std::move(error));
}

}  // namespace tarnek
