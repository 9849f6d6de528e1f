#pragma once
// The figure builders the driver tries in its fixed order. Each returns
// nothing when it has nothing to draw; none reports an error.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/bars.h"
#include "figures/context.h"
#include "figures/frame.h"
#include "figures/rerun.h"

namespace tarnek::figures {

// Bars per choice of the first choice or boolean input that changes the answer.
std::optional<FigureParts> bars_per_choice(const FigureContext& context, SweepBudget& budget);
std::string bars_with_highlight(const std::vector<std::string>& categories, const BarSeries& series,
                                std::optional<std::size_t> highlight, const CutText& x_title, const CutText& y_title,
                                const CutText& note);
std::vector<std::string> choice_lines(const std::vector<std::string>& names,
                                      const std::vector<std::optional<double>>& values);

// The first matrix answer value as shaded cells.
std::optional<FigureParts> matrix_value_figure(const FigureContext& context);

// Letters of a text input against a text answer; answers for growing prefixes.
std::optional<FigureParts> letter_shift_figure(const FigureContext& context);
std::optional<FigureParts> letter_prefix_figures(const FigureContext& context, SweepBudget& budget);
std::vector<std::size_t> prefix_lengths(std::size_t total, std::size_t count);
std::vector<std::string> prefix_labels(const std::vector<std::size_t>& positions, std::string_view text);

// Entries of vector answers, or one vector plotted against another.
std::optional<FigureParts> vector_series_figure(const FigureContext& context);

std::optional<FigureParts> network_figure(const FigureContext& context);
std::optional<FigureParts> plane_figure(const FigureContext& context);

// Truth table or Karnaugh map over a Boolean formula or assignment input.
std::optional<FigureParts> truth_table_figure(SweepBudget& budget, const FigureContext& context);
// One value column of a truth table, one optional value per row.
struct TruthColumn {
  std::string name;
  std::vector<std::optional<double>> values;
};
// A table of up to 4 variables (rows in binary order), or a Karnaugh map of
// one column over 5 or 6 variables; the ring outlines the user's row.
std::string draw_truth_table(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                             bool ring_on, std::size_t ring_row, const CutText& note);
std::string draw_karnaugh_map(const std::vector<std::string>& variables,
                              const std::vector<std::optional<double>>& values, bool ring_on, std::size_t ring_index,
                              const CutText& note);

// Numbers of one unit, or the numeric fields of a record value, as bars.
std::optional<FigureParts> side_by_side_figure(const FigureContext& context, std::size_t min_count);
std::optional<FigureParts> record_bars_figure(const FigureContext& context, std::size_t min_count);
// "The computed {label}" or "{Label}, as computed", the label cut to 70
// characters unless whole.
std::string computed_title(std::string_view label, Length length = Length::kCut);

// Bars per genotype of one genotype input, and a grid over two inputs' first genes.
std::vector<FigureParts> genotype_figures(SweepBudget& budget, const FigureContext& context);

// Complex answer values in the plane, traced along the knob when there is one.
std::optional<FigureParts> complex_roots_figure(SweepBudget& budget, const FigureContext& context, const Knob* knob);
// (re, im) of a number or of an object with numeric "re" and "im".
std::optional<std::pair<double, double>> complex_of_json(const JsonValue& value);
std::string complex_text(double re, double im);

}  // namespace tarnek::figures
