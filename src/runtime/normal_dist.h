#pragma once
// NormalDist() of the `statistics` module: the standard normal distribution's
// pdf, cdf, zscore and inv_cdf.
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

// NormalDist().name(x); Unsupported "NormalDist.{name}" for any other name.
PyResult normal_dist_call(std::string_view name, const PyValue& x);
// The standard normal quantile of 0 < p < 1 (Wichura's AS 241).
double normal_inv_cdf(double p);

}  // namespace tarnek
