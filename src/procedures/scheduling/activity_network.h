#pragma once
// Activity-on-node networks of the project-planning capabilities: activities
// are the rows of the input, named A..Z or 1..26 in that order; a precedence
// pair 'A-B' means A finishes before B starts.
#include <cstdint>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// The dict of accepted names: "A" -> 0, "1" -> 0, "B" -> 1, "2" -> 1, ...
PyValue activity_index(std::int64_t n);

// Reads a network: the tuple (preds, order), preds a list of n sets of
// immediate predecessors (indices, in the order first read), order the
// lexicographically smallest topological order. The durations are only
// counted and tested for sign; precedences is a list of pairs, or a falsy
// value for none. Refusals: "give between 1 and 26 activities", "durations
// must be >= 0", "a precedence is a pair 'A-B' (A before B) without a
// number", "precedence {}-{} names an activity that does not exist
// (activities are A..{} or 1..{})", "the precedences contain a cycle".
PyResult activity_network(const PyValue& durations, const PyValue& precedences);

namespace scheduling {

// A network read by activity_network, as plain indices.
struct Network {
  std::vector<std::vector<int>> preds;  // each set in its iteration order
  std::vector<int> order;
  // succ[k]: the activities whose predecessors include k, ascending.
  std::vector<std::vector<int>> successors() const;
};
PyOr<Network> read_network(const PyValue& durations, const PyValue& precedences);

}  // namespace scheduling
}  // namespace tarnek
