#pragma once
// What an answer value stands for in a figure: the role its output declares
// in the pack where it declares one, else the guess from the value's shape.
// Every builder asks here before it draws a value as an amount, writes it
// under the nodes of a graph or takes something for a point of the plane.
#include <optional>
#include <string>
#include <vector>

#include "figures/context.h"

namespace tarnek::figures {

// The role of an answer value of the procedure: its output's, else, for a
// value that stands in for an output when the answer is not unique
// ("assignment_example" for "assignment", "x_one_optimal" for "x"), that
// output's; none for other values.
OutputRole answer_role(const Procedure& procedure, std::string_view symbol);

// The name an answer element gives a node: a string's text, a whole
// number's decimal text.
std::optional<std::string> element_name(const JsonValue& element);

// Whether the value's numbers may be drawn as amounts (bar heights, lines,
// shades, plotted numbers): not when they name things.
bool drawn_as_amount(const NamedValue& value);

// The text under each node of a graph whose nodes are `nodes` (in the
// drawing's order), when the value has one number per node: a value
// declared per node in that order, or per activity matched to the nodes by
// their names (A or a for the first activity, or 1); without a role, one
// number per node when they are not all node names themselves.
std::optional<std::vector<std::string>> per_node_texts(const NamedValue& value, const std::vector<std::string>& nodes);

// Whether an answer value may group the points of the plane (one label per
// point): not when it has one entry per node, activity or arc.
bool may_group_points(const NamedValue& value);

// Whether the rows of a two-column matrix input may be taken as points of
// the plane, and two-entry inputs as points beside them: only where the
// capability does not say which of its values are points.
bool inputs_may_be_points(const FigureContext& context);
// Whether an answer value is a point of the plane or a list of points: as
// declared, else (where nothing is declared) any two-column matrix value.
bool answer_points(const FigureContext& context, const NamedValue& value);
// Whether a two-entry answer value may be drawn as an arrow from the origin:
// not when it names things or is a point.
bool drawn_as_vector(const NamedValue& value);

}  // namespace tarnek::figures
