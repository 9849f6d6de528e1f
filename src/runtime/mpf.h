#pragma once
// What the runtime hands multiprecision floats (kind Mpf) to. The payload and
// its arithmetic belong to the multiprecision module. (GMP already defines
// macros named mpf_neg and mpf_abs, hence the longer names below.)
#include <string_view>

#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {

struct MpfObject;

// a op b for op in "+", "-", "*", "/", "**": not applicable unless an operand
// is an mpf (and neither is complex).
RuleResult mpf_binop(const PyValue& a, const PyValue& b, std::string_view op);
// Unordered when either side is NaN or not a number.
Ordering mpf_compare(const PyValue& a, const PyValue& b);
// The nearest double of an mpf value.
double mpf_to_float(const PyValue& mpf);
bool mpf_truthy(const PyValue& mpf);
// -x and abs(x) of an mpf value.
RuleResult mpf_value_neg(const PyValue& mpf);
RuleResult mpf_value_abs(const PyValue& mpf);

}  // namespace tarnek
