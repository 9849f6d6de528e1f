#pragma once
// The network capabilities as the dispatcher calls them (arguments in the
// pack's order), their checks and the all-pairs answer function. What other
// families use of this family is in procedures/network/network.h.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

PyResult shortest_path(PyValue edges, PyValue source, PyValue target, PyValue directed);
PyResult check_shortest_path(const PyValue& inputs, const PyValue& result);

PyResult bellman_ford_shortest_path(PyValue edges, PyValue source, PyValue target);
PyResult check_bellman_ford_shortest_path(const PyValue& inputs, const PyValue& result);

PyResult all_pairs_shortest_paths(PyValue edges, PyValue directed);
// The check proper: the result, the edges re-read by the answer function,
// and the inputs dict.
PyResult check_all_pairs_shortest_paths(const PyValue& result, const PyValue& edge_list, const PyValue& inputs);
ProcAnswer answer_all_pairs_shortest_paths(PyResult outcome, const InputMap& inputs);

PyResult minimum_spanning_tree(PyValue edges);
PyResult check_minimum_spanning_tree(const PyValue& inputs, const PyValue& result);

PyResult max_flow(PyValue edges, PyValue source, PyValue target);
PyResult check_max_flow(const PyValue& inputs, const PyValue& result);

PyResult max_weight_matching(PyValue edges);
PyResult check_max_weight_matching(const PyValue& inputs, const PyValue& result);

PyResult bipartite_matching(PyValue edges);
// Handles its own errors: NaN (with the "check error: " line under
// VQ_DEBUG) when a step raises.
double check_bipartite_matching(const PyValue& inputs, const PyValue& result);

PyResult traveling_salesman(PyValue D);
PyResult check_traveling_salesman(const PyValue& inputs, const PyValue& result);

}  // namespace tarnek
