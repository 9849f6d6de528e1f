/*
 * Builds a runtime value from an engine input by switching on its tag, with nested inputs built
 * from the inside out: rows or edges first, then the list around them.
 */
#include "capability/inputs.h"

#include <utility>
#include <vector>

namespace tarnek {

PyValue input_to_value(const InputValue& input) {
  // Each tag must match the variant index read in its case, because std::get throws on any other
  // alternative.
  switch (input_tag(input)) {
    case InputTag::Number:
      return PyValue(std::get<0>(input));
    case InputTag::Integer:
      return PyValue(std::get<1>(input));
    case InputTag::Text:
      return PyValue(std::get<2>(input));
    case InputTag::Boolean:
      return PyValue(std::get<3>(input));
    case InputTag::Vector:
      return list_from_floats(std::get<4>(input));
    case InputTag::Matrix: {
      std::vector<PyValue> rows;
      rows.reserve(std::get<5>(input).size());
      for (const std::vector<double>& row : std::get<5>(input)) rows.push_back(list_from_floats(row));
      return new_list_value(std::move(rows));
    }
    case InputTag::Edges: {
      std::vector<PyValue> edges;
      edges.reserve(std::get<6>(input).size());
      for (const InputEdge& e : std::get<6>(input)) {
        std::vector<PyValue> parts{PyValue(e.from), PyValue(e.to)};
        // An edge without a weight stays a pair; no default weight is filled in.
        if (e.weight) parts.emplace_back(*e.weight);
        edges.push_back(new_tuple_value(std::move(parts)));
      }
      return new_list_value(std::move(edges));
    }
  }
  return PyValue();
}

}  // namespace tarnek
