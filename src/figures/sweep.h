#pragma once
// Figures that vary inputs: the knobs (which inputs may vary, probed and
// ordered), the x values of a sweep around a knob's value, the range plot
// and the heat map over two inputs.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "figures/context.h"
#include "figures/frame.h"
#include "figures/rerun.h"
#include "figures/text.h"

namespace tarnek::figures {

std::pair<double, double> sweep_range(const Knob& knob);
// The x values of a sweep (count at least 2), the user's value among them.
std::vector<double> sweep_values(const Knob& knob, std::size_t count);
// Indices 0..n-1: the ends first, then ever finer midpoints.
std::vector<std::size_t> sweep_order(std::size_t n);
std::string knob_name(const Knob& knob);
CutText knob_axis_title(const Knob& knob);

std::optional<FigureParts> range_plot(SweepBudget& budget, const FigureContext& context, const Knob& knob,
                                      std::uint64_t n);

// At most `count` (at least 2) of the values, the first and last kept.
std::vector<double> resample_values(const std::vector<double>& values, std::size_t count);
std::optional<FigureParts> two_input_map(SweepBudget& budget, const FigureContext& context, const Knob& a,
                                         const Knob& b);

// The inputs that may vary, before probing: numbers and integers, else whole
// numbers in texts, else entries of vectors and matrices (at most 10), none
// that names a node of an edge list.
std::vector<Knob> listed_knobs(const FigureContext& context);
// The knobs of a request that change the answer, most sensitive first.
std::vector<Knob> collect_knobs(const FigureContext& context, const std::optional<std::string>& text_value_name,
                                SweepBudget& budget);
// False for a number or vector knob whose whole value names a node of the
// request's edge lists.
bool knob_allowed(const std::vector<std::string>& node_names, const std::vector<InputSpec>& inputs_spec,
                  const Knob& knob);

}  // namespace tarnek::figures
