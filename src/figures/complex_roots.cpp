#include <algorithm>
#include <cmath>

#include "engine/num.h"
#include "figures/builders.h"
#include "figures/plot.h"
#include "figures/sweep.h"
#include "figures/text.h"

namespace tarnek::figures {

std::optional<std::pair<double, double>> complex_of_json(const JsonValue& value) {
  if (const std::optional<double> x = json_finite(value)) return std::pair{*x, 0.0};
  if (!value.is_object()) return std::nullopt;
  const JsonValue* re = value.find("re");
  const JsonValue* im = value.find("im");
  if (re == nullptr || im == nullptr) return std::nullopt;
  const std::optional<double> r = json_finite(*re), i = json_finite(*im);
  if (!r || !i) return std::nullopt;
  return std::pair{*r, *i};
}

std::string complex_text(double re, double im) {
  if (im == 0) return format_significant(re, 4);
  return format_significant(re, 4) + (im < 0 ? " - " : " + ") + format_significant(std::fabs(im), 4) + "i";
}

std::optional<FigureParts> complex_roots_figure(SweepBudget&, const FigureContext&, const Knob*) {
  return std::nullopt;
}

}  // namespace tarnek::figures
