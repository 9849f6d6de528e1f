// What an answer value stands for in a figure: its declared role, else a guess from its shape.
#include "figures/roles.h"

#include <algorithm>
#include <cstdint>

#include "figures/text.h"
#include "runtime/text.h"
#include "text/chars.h"
#include "text/num.h"

namespace tarnek::figures {

// Decides what an answer value may be drawn as: amounts, texts under graph nodes, points or an
// arrow. answer_role finds the role in the procedure's outputs; the other tests read the role
// carried by the value, and some fall back on a guess where none is declared. per_node_texts does
// the most work, pairing numbers with nodes by position or by node name. Nothing here keeps state,
// so the functions may be called in any order.
std::optional<std::string> element_name(const JsonValue& e) {
  if (e.is_string()) return e.as_string();
  if (e.is_number())
    if (const auto i = read_int64(e.number_text())) return int_repr(*i);
  return std::nullopt;
}

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The activity a node's name stands for: a letter (A or a the first), else
// a number from 1 written without a leading zero.
std::optional<std::size_t> activity_of(std::string_view name) {
  // Setting bit 0x20 turns an ASCII capital into its small letter, so C and c both give index 2.
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return static_cast<std::size_t>((name[0] | 0x20) - 'a');
  // Six digits at most keep k below 1000000, and refusing a leading 0 keeps k at 1 or more, so
  // that k - 1 cannot wrap around.
  if (name.empty() || name.size() > 6 || name[0] == '0') return std::nullopt;
  std::size_t k = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    k = 10 * k + static_cast<std::size_t>(c - '0');
  }
  return k - 1;
}

std::vector<std::string> number_texts(const std::vector<double>& numbers) {
  std::vector<std::string> texts;
  for (double x : numbers) texts.push_back(format_significant(x, 3));
  return texts;
}

}  // namespace

OutputRole answer_role(const Procedure& procedure, std::string_view symbol) {
  const auto role_of = [&](std::string_view name) -> std::optional<OutputRole> {
    for (const ProcOutput& o : procedure.outputs)
      if (o.symbol == name) return o.role;
    return std::nullopt;
  };
  // The symbol's own output comes first, so an output whose name happens to end in one of the
  // suffixes keeps its own role.
  if (const std::optional<OutputRole> own = role_of(symbol)) return *own;
  // "x_one_optimal" loses its 12-character suffix and is looked up as "x". A symbol that is
  // nothing but the suffix is not stripped, since no name would remain.
  for (const std::string_view suffix : {"_example", "_one_optimal"})
    if (symbol.size() > suffix.size() && symbol.ends_with(suffix))
      return role_of(symbol.substr(0, symbol.size() - suffix.size())).value_or(OutputRole{});
  return {};
}

bool drawn_as_amount(const NamedValue& value) { return !value.role.identifiers; }

std::optional<std::vector<std::string>> per_node_texts(const NamedValue& value, const std::vector<std::string>& nodes) {
  if (!value.value.is_array()) return std::nullopt;
  const JsonArray& items = value.value.as_array();
  if (items.empty() || items.size() > 64) return std::nullopt;
  const std::optional<std::vector<double>> numbers = json_numbers(items);
  if (!numbers) return std::nullopt;
  switch (value.role.each) {
    case OutputRole::Each::kNode:
      if (items.size() != nodes.size()) return std::nullopt;
      return number_texts(*numbers);
    case OutputRole::Each::kActivity: {
      std::vector<double> ordered;
      for (const std::string& node : nodes) {
        const std::optional<std::size_t> k = activity_of(node);
        // One node that names no activity, or one beyond the numbers, drops all the texts. Numbers
        // without a node are allowed. Nodes B, A with numbers 4, 7 give 7, 4.
        if (!k || *k >= numbers->size()) return std::nullopt;
        ordered.push_back((*numbers)[*k]);
      }
      return number_texts(ordered);
    }
    case OutputRole::Each::kArc:
      return std::nullopt;
    case OutputRole::Each::kNone:
      break;
  }
  // Only a value without a declared role is judged by its shape from here on.
  if (value.role.declared() || items.size() != nodes.size()) return std::nullopt;
  // For nodes 1, 2, 3 the value [2, 3, 1] lists nodes and gets no texts, but [2, 3, 9] counts as
  // amounts because 9 is not a node.
  const bool named = std::all_of(items.begin(), items.end(), [&](const JsonValue& e) {
    const std::optional<std::string> name = element_name(e);
    return name && contains(nodes, *name);
  });
  if (named) return std::nullopt;
  return number_texts(*numbers);
}

bool may_group_points(const NamedValue& value) { return value.role.each == OutputRole::Each::kNone; }

bool inputs_may_be_points(const FigureContext& context) { return !context.points_declared; }

bool answer_points(const FigureContext& context, const NamedValue& value) {
  // The shape is not checked here, so a caller must test for two columns itself.
  return context.points_declared ? value.role.points : !value.role.identifiers;
}

bool drawn_as_vector(const NamedValue& value) { return !value.role.identifiers && !value.role.points; }

}  // namespace tarnek::figures
