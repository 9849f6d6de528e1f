#pragma once
// What other families use of network optimisation: the edge-list reader and
// the node order on runtime values, with which the families whose
// procedures take runtime values (the vertex-cover and colouring graphs of
// combinatorial optimisation) read an edges input. The network capabilities
// read their typed edges themselves, with the same refusals in the same
// order.
//
// An EdgeList is a new runtime list, one tuple per input edge in input order:
//   weighted:   (tail str, head str, weight Fraction)
//   unweighted: (tail str, head str)
// Names are str() of the given names, untrimmed, compared as exact strings.
// Parallel edges, repeated edges and self-loops stay separate items.
//
//   weighted_edges(edges, false)   pairs; a weight is dropped
//   graph_nodes(E)                 names by first appearance, tail first
#include "runtime/value.h"

namespace tarnek {

// The edges input as an EdgeList. Value errors, in this order: "give at least
// one edge" (a falsy input); weighted only: "every edge needs a weight:
// 'A-B 4'" (any item whose length is not 3, all lengths tested before any
// weight is read), then the first refusal of as_finite_number in input order
// ("expected a number", "every number must be finite"). Items without a
// length or an index give the runtime's Type or Index errors.
PyResult weighted_edges(const PyValue& edges, bool weighted);

// The distinct names of items 0 and 1 of every edge, in order of first
// appearance (an edge's tail before its head). Accepts either form.
PyResult graph_nodes(const PyValue& edges);

}  // namespace tarnek
