#pragma once
// Number conversions the scheduling procedures and checks share.
#include <cstdint>
#include <span>

#include "runtime/value.h"

namespace tarnek::scheduling {

// float(x) for a value a result shows; an exact value past the largest
// double is refused with "the results lie beyond the range of floating-point
// numbers".
PyResult shown_float(const PyValue& x);
// [shown_float(x) for x in values]
PyResult shown_floats(const PyValue& values);

// The power of two by which a check scales the floats it sums, so that sums
// that stand for a shown (finite) value stay finite: 1 at ordinary sizes,
// where the check's digits are those of the plain sum, and 2^-32 once a
// magnitude passes 2^1000. The scaling is exact for every term above
// 2^-990, and smaller terms cannot move a residual measured against a value
// above 2^1000.
double check_scale(std::span<const double> magnitudes);

}  // namespace tarnek::scheduling

namespace tarnek::scheduling {}  // namespace tarnek::scheduling
