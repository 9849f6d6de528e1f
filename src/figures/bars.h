#pragma once
// Grouped bars and shaded grid cells: the two chart bodies without an x scale.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/text.h"

namespace tarnek::figures {

// One series of bars; entry i belongs to category i, absent entries draw
// nothing.
struct BarSeries {
  std::string name;
  std::vector<std::optional<double>> values;
};

// One group per category, one bar per series; empty text when there is no
// category or no present value.
std::string bar_chart(const std::vector<std::string>& categories, const std::vector<BarSeries>& series,
                      const std::vector<std::size_t>& highlighted, const CutText& x_title, const CutText& y_title,
                      const CutText& note);

// A matrix as square cells shaded by size and sign, with labels beside the
// grid and a heading; the caller passes at least one row.
std::string draw_shaded_grid(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& row_labels,
                             const std::vector<std::string>& column_labels, const CutText& heading);

}  // namespace tarnek::figures
