/*
 * Normalizes edge lists held as runtime values and collects their node names. weighted_edges turns
 * each item into a fresh tuple of texts, with an exact finite weight when asked, and graph_nodes
 * reads the first two entries of each edge. Neither changes its input or keeps state between
 * calls.
 */
#include "procedures/network/network.h"

#include <vector>

#include "capability/helpers.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {

PyResult weighted_edges(const PyValue& edges, bool weighted) {
  if (!value_truthy(edges)) return value_error("give at least one edge");
  PY_TRY(items, value_iterate(edges));
  // Every length is taken before the weight message is given, so an item without a length reports
  // its own error first.
  if (weighted) {
    bool short_or_long = false;
    for (const PyValue& item : items) {
      PY_TRY(n, py_len(item));
      short_or_long = short_or_long || !value_equal(n, 3);
    }
    if (short_or_long) return value_error("every edge needs a weight: 'A-B 4'");
  }
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (const PyValue& item : items) {
    PY_TRY(tail, get_item(item, 0));
    PY_TRY(head, get_item(item, 1));
    if (weighted) {
      PY_TRY(w, get_item(item, 2));
      PY_TRY(exact, as_finite_number(w));
      out.push_back(tuple_of({value_str(tail), value_str(head), exact}));
    } else {
      out.push_back(tuple_of({value_str(tail), value_str(head)}));
    }
  }
  return new_list_value(std::move(out));
}

PyResult graph_nodes(const PyValue& edges) {
  PY_TRY(items, value_iterate(edges));
  std::vector<PyValue> names;
  for (const PyValue& edge : items) {
    for (int end = 0; end < 2; ++end) {
      PY_TRY(name, get_item(edge, end));
      // Keeps first-seen order: B-A, A-C gives B, A, C.
      if (!find_equal(names, name)) names.push_back(std::move(name));
    }
  }
  return new_list_value(std::move(names));
}

}  // namespace tarnek
