#pragma once
// The combinatorial capabilities as the dispatcher calls them (arguments in
// the pack's order), their checks and answer functions.
#include "engine/input_value.h"
#include "engine/model.h"
#include "runtime/value.h"

namespace tarnek {

PyResult knapsack_01(PyValue values, PyValue weights, PyValue capacity);
PyResult check_knapsack_01(const PyValue& inputs, const PyValue& result);

PyResult knapsack_unbounded(PyValue values, PyValue weights, PyValue capacity);
PyResult check_knapsack_unbounded(const PyValue& inputs, const PyValue& result);

PyResult set_cover(PyValue sets, PyValue costs);
// The check as a function value over the request's inputs and the result,
// called with the list of 0-based set numbers the answer chose.
PyValue check_set_cover(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_set_cover(PyResult outcome, const InputMap& inputs);

PyResult facility_location(PyValue fixed, PyValue cost);
// The check as a function value over the request's inputs and the result,
// called with the list of 0-based facilities the answer opened.
PyValue check_facility_location(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_facility_location(PyResult outcome, const InputMap& inputs);

// The edges input as an undirected simple graph of at most `limit` nodes:
// the tuple (nodes, adj), nodes in order of first appearance and adj a dict
// node -> set of neighbours (in the order they were met).
PyResult simple_graph(const PyValue& edges, std::int64_t limit);

PyResult minimum_vertex_cover(PyValue edges);
PyResult check_minimum_vertex_cover(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_minimum_vertex_cover(PyResult outcome, const InputMap& inputs);

PyResult graph_coloring(PyValue edges);
PyResult check_graph_coloring(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_graph_coloring(PyResult outcome, const InputMap& inputs);

PyResult bin_packing(PyValue sizes, PyValue capacity);
PyResult check_bin_packing(const PyValue& inputs, const PyValue& result);
ProcAnswer answer_bin_packing(PyResult outcome, const InputMap& inputs);

}  // namespace tarnek
