// Stand-ins until the str, pattern, symbolic and match methods are built: every
// name is reported as one the receiver does not have.
#include "runtime/object_methods.h"
#include "runtime/str_methods.h"

namespace tarnek {

PyResult str_method(std::string_view, std::string_view name, std::span<const PyValue>) {
  return unsupported_error("str." + std::string(name));
}
PyResult str_translate(std::string_view, const PyValue&) {
  return unsupported_error("str.translate");
}
PyOr<std::string_view> str_arg(std::span<const PyValue> args, std::size_t index) {
  if (index >= args.size()) return type_error("missing argument");
  if (!args[index].is_str()) return type_error("a str is required");
  return args[index].str();
}
PyResult expr_method(const PyValue&, std::string_view name, std::span<const PyValue>) {
  return unsupported_error("expression method ." + std::string(name));
}
PyResult poly_method(const PyValue&, std::string_view name, std::span<const PyValue>) {
  return unsupported_error("polynomial method ." + std::string(name));
}

}  // namespace tarnek
