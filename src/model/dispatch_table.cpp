// The dispatch table: every family's rows (src/procedures/<family>/rows.cpp)
// joined and sorted by key, so a row is found by its key alone.
#include <algorithm>
#include <vector>

#include "model/dispatch.h"

namespace tarnek {

std::span<const DispatchRow> lp_rows();
std::span<const DispatchRow> network_rows();
std::span<const DispatchRow> assignment_rows();
std::span<const DispatchRow> combinatorial_rows();
std::span<const DispatchRow> inventory_rows();
std::span<const DispatchRow> queueing_rows();
std::span<const DispatchRow> scheduling_rows();
std::span<const DispatchRow> decisions_rows();
std::span<const DispatchRow> games_rows();
std::span<const DispatchRow> calculus_rows();

namespace {

std::vector<DispatchRow> joined_rows() {
  std::vector<DispatchRow> rows;
  for (const auto family : {lp_rows, network_rows, assignment_rows, combinatorial_rows, inventory_rows, queueing_rows,
                            scheduling_rows, decisions_rows, games_rows, calculus_rows})
    rows.insert(rows.end(), family().begin(), family().end());
  // A key given twice stays in the table, where the table's tests see it.
  std::stable_sort(rows.begin(), rows.end(), [](const DispatchRow& a, const DispatchRow& b) { return a.key < b.key; });
  return rows;
}

}  // namespace

std::span<const DispatchRow> dispatch_table() {
  static const std::vector<DispatchRow> table = joined_rows();
  return table;
}

}  // namespace tarnek
