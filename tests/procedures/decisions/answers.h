#pragma once
// Helpers of the multi-criteria capabilities' tests: those every family's
// tests share, and the residual each capability's answer gives a result that
// a change alters after the procedure ran on a request's inputs (a JSON
// object).
#include <functional>
#include <string_view>

#include "procedures/capability_answers.h"
#include "procedures/decisions/capabilities.h"

namespace tarnek::decisions_test {

using namespace capability_test;

template <class Out>
using Change = std::function<void(Out&)>;

inline double priority_residual(std::string_view inputs, const Change<PriorityVectorOut>& change = AsComputed{}) {
  return residual_after<ahp_priority_vector, check_ahp_priority_vector>("ahp_priority_vector", inputs, change);
}

inline double geometric_residual(std::string_view inputs, const Change<GeometricMeanOut>& change = AsComputed{}) {
  return residual_after<ahp_geometric_mean, check_ahp_geometric_mean>("ahp_geometric_mean", inputs, change);
}

inline double consistency_residual(std::string_view inputs, const Change<ConsistencyOut>& change = AsComputed{}) {
  return residual_after<ahp_consistency_ratio, check_ahp_consistency_ratio>("ahp_consistency_ratio", inputs, change);
}

// The same for the three rankings of a decision matrix, by key.
inline double ranking_residual(std::string_view key, std::string_view inputs,
                               const Change<RankingOut>& change = AsComputed{}) {
  if (key == "weighted_sum_model")
    return residual_after<weighted_sum_model, check_weighted_sum_model>(key, inputs, change);
  if (key == "weighted_product_model")
    return residual_after<weighted_product_model, check_weighted_product_model>(key, inputs, change);
  return residual_after<topsis, check_topsis>(key, inputs, change);
}

}  // namespace tarnek::decisions_test
