#pragma once
// The combinatorial capabilities on the typed boundary (capability/typed.h):
// each one's inputs in the pack's order, its answer's entries, its procedure
// and its check. Counts are floats with whole values, item, set, facility and
// bin numbers ints from 1. No answer shows Python's number kinds: every In
// and Out is plain.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "capability/typed.h"

namespace tarnek {

// --- Knapsacks ---------------------------------------------------------------

struct KnapsackIn {
  std::span<const double> values, weights;
  double capacity = 0;
  void read(InputReader& r) { r("values", values)("weights", weights)("capacity", capacity); }
};

struct Knapsack01Out {
  double max_value = 0;
  std::vector<std::int64_t> items_example;  // ascending
  double total_weight = 0;
  void write(OutputWriter& w) const {
    w("max_value", max_value)("items_example", std::span<const std::int64_t>(items_example))("total_weight",
                                                                                             total_weight);
  }
};
Result<Knapsack01Out> knapsack_01(const KnapsackIn& in);
Result<double> check_knapsack_01(const KnapsackIn& in, const Knapsack01Out& out);

struct KnapsackUnboundedOut {
  double max_value = 0;
  std::vector<double> copies_example;  // one count per type
  void write(OutputWriter& w) const {
    w("max_value", max_value)("copies_example", std::span<const double>(copies_example));
  }
};
Result<KnapsackUnboundedOut> knapsack_unbounded(const KnapsackIn& in);
Result<double> check_knapsack_unbounded(const KnapsackIn& in, const KnapsackUnboundedOut& out);

// --- Covering and location -----------------------------------------------------

struct SetCoverIn {
  std::span<const InputVector> sets;  // row i: 0/1 per element, set i
  std::span<const double> costs;
  void read(InputReader& r) { r("sets", sets)("costs", costs); }
};
struct SetCoverOut {
  double min_cost = 0;
  std::vector<std::int64_t> sets_example;  // ascending
  void write(OutputWriter& w) const {
    w("min_cost", min_cost)("sets_example", std::span<const std::int64_t>(sets_example));
  }
};
Result<SetCoverOut> set_cover(const SetCoverIn& in);
Result<double> check_set_cover(const SetCoverIn& in, const SetCoverOut& out);

struct FacilityLocationIn {
  std::span<const double> fixed;
  std::span<const InputVector> cost;  // rows facilities, columns customers
  void read(InputReader& r) { r("fixed", fixed)("cost", cost); }
};
struct FacilityLocationOut {
  double min_cost = 0;
  std::vector<std::int64_t> open_example;  // ascending, never empty
  void write(OutputWriter& w) const {
    w("min_cost", min_cost)("open_example", std::span<const std::int64_t>(open_example));
  }
};
Result<FacilityLocationOut> facility_location(const FacilityLocationIn& in);
Result<double> check_facility_location(const FacilityLocationIn& in, const FacilityLocationOut& out);

// --- Graphs ----------------------------------------------------------------------

struct SimpleGraphIn {
  std::span<const InputEdge> edges;  // undirected; a weight is dropped
  void read(InputReader& r) { r("edges", edges); }
};

struct VertexCoverOut {
  double min_cover_size = 0;
  std::vector<std::string> cover_example;  // in node order
  double max_independent_set_size = 0;
  void write(OutputWriter& w) const {
    w("min_cover_size", min_cover_size)("cover_example", std::span<const std::string>(cover_example))(
        "max_independent_set_size", max_independent_set_size);
  }
};
Result<VertexCoverOut> minimum_vertex_cover(const SimpleGraphIn& in);
Result<double> check_minimum_vertex_cover(const SimpleGraphIn& in, const VertexCoverOut& out);

struct ColoringOut {
  double chromatic_number = 0;
  std::vector<double> coloring_example;  // in the order of nodes, from 1
  std::vector<std::string> nodes;        // first appearance
  void write(OutputWriter& w) const {
    w("chromatic_number", chromatic_number)("coloring_example", std::span<const double>(coloring_example))(
        "nodes", std::span<const std::string>(nodes));
  }
};
Result<ColoringOut> graph_coloring(const SimpleGraphIn& in);
Result<double> check_graph_coloring(const SimpleGraphIn& in, const ColoringOut& out);

// --- Bin packing -------------------------------------------------------------------

struct BinPackingIn {
  std::span<const double> sizes;
  double capacity = 0;
  void read(InputReader& r) { r("sizes", sizes)("capacity", capacity); }
};
struct BinPackingOut {
  double min_bins = 0;
  std::vector<std::int64_t> bin_of_item;  // bins in opening order, from 1
  double lower_bound = 0;
  void write(OutputWriter& w) const {
    w("min_bins", min_bins)("bin_of_item", std::span<const std::int64_t>(bin_of_item))("lower_bound", lower_bound);
  }
};
Result<BinPackingOut> bin_packing(const BinPackingIn& in);
Result<double> check_bin_packing(const BinPackingIn& in, const BinPackingOut& out);

}  // namespace tarnek
