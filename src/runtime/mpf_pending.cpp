// Stand-ins until the multiprecision floats are built: no value of kind Mpf
// can exist yet, so the operator rules answer "not applicable" and the
// conversions are never reached with a real operand. The multiprecision
// module replaces this file with its own definitions.
#include <limits>

#include "runtime/mpf.h"

namespace tarnek {

RuleResult mpf_binop(const PyValue&, const PyValue&, std::string_view) { return std::nullopt; }
Ordering mpf_compare(const PyValue&, const PyValue&) { return Ordering::Unordered; }
double mpf_to_float(const PyValue&) { return std::numeric_limits<double>::quiet_NaN(); }
bool mpf_truthy(const PyValue&) { return true; }
RuleResult mpf_value_neg(const PyValue&) { return std::nullopt; }
RuleResult mpf_value_abs(const PyValue&) { return std::nullopt; }

}  // namespace tarnek
