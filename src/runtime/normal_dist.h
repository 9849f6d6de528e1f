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
// pdf, cdf and inv_cdf of doubles, as normal_dist_call computes them: the
// quantile fails Value "p must be in the range 0.0 < p < 1.0" outside (0, 1).
double normal_pdf(double x);
double normal_cdf(double x);
PyOr<double> normal_quantile(double p);

}  // namespace tarnek
