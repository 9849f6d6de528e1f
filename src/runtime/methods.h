#pragma once
// Method calls by name: receiver.name(args...) is call_method(receiver,
// "name", {args...}). The receiver's kind chooses the methods: str, set,
// re.Pattern, re.Match, expression and Poly receivers go to their own
// modules; numbers, lists, tuples and dicts are served here. A name the kind
// does not have fails Unsupported "method .{name}". Arguments beyond those a
// method reads are ignored.
//
//   PY_CHECK(call_method(order, "append", {node}));
//   PY_TRY(cost, call_method(costs, "get", {key, PyValue(0)}));
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

PyResult call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args);
PyResult call_method(const PyValue& receiver, std::string_view name, std::initializer_list<PyValue> args = {});

// Argument `index` of a method call; Type "{name}() missing an argument" when
// it was not given.
PyResult method_arg(std::span<const PyValue> args, std::size_t index, std::string_view name);

// The methods of a set receiver; Unsupported "method set.{name}" for a name
// sets do not have.
PyResult set_method(const PyValue& set, std::string_view name, std::span<const PyValue> args);

}  // namespace tarnek
