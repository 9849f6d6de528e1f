#include "capability/result.h"

#include <string>

namespace tarnek {

std::unexpected<PyError> refuse(std::string_view message) {
  if (work_counter() > work_limit()) return unsupported_error("work limit");
  return value_error(std::string(message));
}

}  // namespace tarnek
