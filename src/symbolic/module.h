#pragma once
// The symbolic module of the runtime (sympy_call) and the methods of
// expression values that reach it: substitution, expansion, integration.
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/value.h"

namespace tarnek::symbolic {

// The module function of that name; Unsupported "sympy.{name}" for a name it
// does not have.
PyResult sympy_call(std::string_view name, std::span<const PyValue> args);
// The name of a str, or of an expression that is a Symbol; Type "a variable
// is expected" otherwise.
PyOr<std::string> expect_symbol(const PyValue& v);
// expr.subs with its (name, expression value) pairs.
PyResult subs_value(const PyValue& expr, std::span<const std::pair<std::string, PyValue>> pairs);
// expr.expand().
PyResult expand_value(const PyValue& expr);
// expr.integrate(args...).
PyResult integrate(const PyValue& expr, std::span<const PyValue> args);

}  // namespace tarnek::symbolic
