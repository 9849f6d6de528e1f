// Stand-ins until the symbolic methods are built: every name is reported as
// one the receiver does not have.
#include "runtime/object_methods.h"

namespace tarnek {

PyResult expr_method(const PyValue&, std::string_view name, std::span<const PyValue>) {
  return unsupported_error("expression method ." + std::string(name));
}
PyResult poly_method(const PyValue&, std::string_view name, std::span<const PyValue>) {
  return unsupported_error("polynomial method ." + std::string(name));
}

}  // namespace tarnek
