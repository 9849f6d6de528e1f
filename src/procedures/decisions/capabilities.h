#pragma once
// The multi-criteria decision capabilities: each one's inputs, results,
// procedure and check on the typed boundary (capability/typed.h); the
// family's rows and tests read this header. Every result is a float, a list
// of floats or a text (a best position is a float too, 3.0 and not 3): no
// PyValue crosses this boundary.
#include <span>
#include <string_view>
#include <vector>

#include "capability/typed.h"

namespace tarnek {

// --- AHP -----------------------------------------------------------------------

// The upper-triangle judgments a12, a13, ..., a1n, a23, ...
struct JudgmentsIn {
  std::span<const double> judgments;
  void read(InputReader& r) { r("judgments", judgments); }
};

struct PriorityVectorOut {
  std::vector<double> weights;
  double lambda_max, best;
  void write(OutputWriter& w) const { w("weights", weights)("lambda_max", lambda_max)("best", best); }
};
Result<PriorityVectorOut> ahp_priority_vector(const JudgmentsIn& in);
Result<double> check_ahp_priority_vector(const JudgmentsIn& in, const PriorityVectorOut& out);

struct GeometricMeanOut {
  std::vector<double> weights;
  double max_weight, best;
  void write(OutputWriter& w) const { w("weights", weights)("max_weight", max_weight)("best", best); }
};
Result<GeometricMeanOut> ahp_geometric_mean(const JudgmentsIn& in);
Result<double> check_ahp_geometric_mean(const JudgmentsIn& in, const GeometricMeanOut& out);

struct ConsistencyOut {
  double CR, CI, lambda_max;
  std::vector<double> weights;
  std::string_view acceptable;  // "yes" or "no"
  void write(OutputWriter& w) const {
    w("CR", CR)("CI", CI)("lambda_max", lambda_max)("weights", weights)("acceptable", acceptable);
  }
};
Result<ConsistencyOut> ahp_consistency_ratio(const JudgmentsIn& in);
Result<double> check_ahp_consistency_ratio(const JudgmentsIn& in, const ConsistencyOut& out);

// --- Rankings of a decision matrix ---------------------------------------------

// Rows are alternatives, columns criteria; one weight and one type (1 for a
// benefit, -1 for a cost) per criterion.
struct DecisionIn {
  std::span<const InputVector> X;
  std::span<const double> w, types;
  void read(InputReader& r) { r("X", X)("w", w)("types", types); }
};

struct RankingOut {
  std::vector<double> scores;
  double best_score, best;
  void write(OutputWriter& w) const { w("scores", scores)("best_score", best_score)("best", best); }
};
Result<RankingOut> weighted_sum_model(const DecisionIn& in);
Result<double> check_weighted_sum_model(const DecisionIn& in, const RankingOut& out);

Result<RankingOut> weighted_product_model(const DecisionIn& in);
Result<double> check_weighted_product_model(const DecisionIn& in, const RankingOut& out);

Result<RankingOut> topsis(const DecisionIn& in);
Result<double> check_topsis(const DecisionIn& in, const RankingOut& out);

}  // namespace tarnek
