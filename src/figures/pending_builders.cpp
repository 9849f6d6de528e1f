/*
 * Builders that decline every request: each ignores its context and returns an empty result
 * without drawing anything.
 */
#include "figures/builders.h"

namespace tarnek::figures {

std::optional<FigureParts> letter_shift_figure(const FigureContext&) { return std::nullopt; }
// The budget comes by reference but stays unnamed, so the call leaves it unspent.
std::optional<FigureParts> letter_prefix_figures(const FigureContext&, SweepBudget&) { return std::nullopt; }
std::optional<FigureParts> network_figure(const FigureContext&) { return std::nullopt; }
std::optional<FigureParts> plane_figure(const FigureContext&) { return std::nullopt; }
std::optional<FigureParts> truth_table_figure(SweepBudget&, const FigureContext&) { return std::nullopt; }
// Here no figure is an empty vector, not nullopt: a loop over it runs zero times.
std::vector<FigureParts> genotype_figures(SweepBudget&, const FigureContext&) { return {}; }

}  // namespace tarnek::figures
