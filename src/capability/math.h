#pragma once
// The runtime's numeric functions that procedures compute with, each with
// the digits the runtime's own operation gives:
//
//   runtime/builtins.h     FloatSum: Python's sum() of floats, compensated
//   runtime/math_module.h  math_fsum and ExactFloatSum (the exactly rounded
//                          sum), math_lgamma, math_domain_error
//   runtime/normal_dist.h  normal_cdf, normal_pdf, normal_quantile
//   runtime/ops.h          euclidean_norm (math.hypot's scaled norm)
//   runtime/bignum.h       rational_to_double and ratio_to_double (nearest,
//                          ties to even), bit_length
//
// Typed numbers of the capability layer itself (exact decimals, the float a
// result shows, counted comparisons, Wide) are capability/numbers.h,
// capability/float_core.h and capability/wide.h.
#include "capability/result.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/math_module.h"
#include "runtime/normal_dist.h"
#include "runtime/ops.h"
