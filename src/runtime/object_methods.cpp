#include "runtime/object_methods.h"

#include <optional>
#include <string>

#include "runtime/regex.h"

namespace tarnek {

namespace {

PyStatus need_args(std::span<const PyValue> args, std::size_t n, std::string_view name) {
  if (args.size() < n) return type_error(std::string(name) + "()");
  return {};
}

PyStatus need_str(const PyValue& v) {
  if (!v.is_str()) return type_error("a str is required");
  return {};
}

// An optional integer argument (pos, count, maxsplit), 0 when absent.
PyOr<std::int64_t> int_arg_or_zero(std::span<const PyValue> args, std::size_t index) {
  if (index >= args.size()) return 0;
  return value_as_int(args[index]);
}

}  // namespace

PyResult pattern_method(const PyValue& pattern, std::string_view name,
                        std::span<const PyValue> args) {
  if (name == "sub") {
    PY_CHECK(need_args(args, 2, name));
    PY_CHECK(need_str(args[1]));
    PY_TRY(count, int_arg_or_zero(args, 2));
    return re_sub(pattern, args[0], args[1], count);
  }
  if (name == "match" || name == "search" || name == "fullmatch") {
    PY_CHECK(need_args(args, 1, name));
    PY_CHECK(need_str(args[0]));
    PY_TRY(pos, int_arg_or_zero(args, 1));
    PY_TRY(endpos, endpos_arg(args));
    return re_match(pattern, name, args[0], pos, endpos);
  }
  if (name == "split") {
    PY_CHECK(need_args(args, 1, name));
    PY_CHECK(need_str(args[0]));
    PY_TRY(maxsplit, int_arg_or_zero(args, 1));
    return split_by_pattern(pattern, args[0], maxsplit);
  }
  if (name == "findall") {
    PY_CHECK(need_args(args, 1, name));
    PY_CHECK(need_str(args[0]));
    PY_TRY(pos, int_arg_or_zero(args, 1));
    PY_TRY(endpos, endpos_arg(args));
    return re_findall(pattern, args[0], pos, endpos);
  }
  return unsupported_error("re." + std::string(name));
}

}  // namespace tarnek
