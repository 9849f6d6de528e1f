// Stand-ins until the container operations are built: the set algebra of the
// operators answers "not applicable" (the operator then reports its type
// error) and two dicts do not merge. The container module replaces this file
// with its own definitions.
#include "runtime/ops.h"

namespace tarnek {

RuleResult set_algebra(const PyValue&, const PyValue&, char) { return std::nullopt; }
PyResult dict_merge(const PyValue&, const PyValue&) { return operand_error("|"); }

}  // namespace tarnek
