// Random small instances of every capability against independent
// references: the optimum by brute force (every subset, every count, every
// colouring, every packing), the reported choice by the search order and tie
// rules written out separately in exact fractions; computed once and kept
// here as tables. Each instance goes through the engine, so its own check
// passes too.
#include <gtest/gtest.h>

#include <string>

#include "procedures/combinatorial/combinatorial_fixture.h"

namespace tarnek {
namespace {

using combinatorial_test::answer;

// Replays tables of small problems through `answer` and compares the whole rendered answer text
// with the text stored beside it. `RandomCase` rows belong to one capability, whose key the first
// test hands to `expect_all` together with the table; `WideCase` rows carry their own key, so that
// one table can mix capabilities. Nothing is computed here, so a change to a tie rule, an output's
// name or order, or the way a number is printed fails a row just as a wrong optimum does. Items,
// sets, facilities, bins and colours are numbered from 1 in the expected texts.
struct RandomCase {
  // The JSON object handed to the engine as it stands. Its member names are the capability's input
  // names, so a row works only under the key its table is paired with in the test.
  const char* inputs;
  // The full answer on one line, as name=value pairs in output order. Whole numbers that are
  // results print as floats (7.0), while the entries of index lists such as items_example print as
  // integers.
  const char* expected;
};

// clang-format off
const RandomCase kKnapsack01[] = {
    {R"({"values": [0, 4], "weights": [6, 5], "capacity": 13})",
     R"(max_value=4.0 items_example=[2] total_weight=5.0)"},
    {R"({"values": [0.1, 0.7, 9.25], "weights": [14, 4.75, 3.5], "capacity": 19})",
     R"(max_value=9.95 items_example=[2,3] total_weight=8.25)"},
    {R"({"values": [0.4, 2.5, 0.7, 5.5], "weights": [20, 1.2, 9.5, 7], "capacity": 25})",
     R"(max_value=8.7 items_example=[2,3,4] total_weight=17.7)"},
    {R"({"values": [5, 6, 1, 1, 5, 4], "weights": [6, 5, 1, 6, 2, 6], "capacity": 3.25})",
     R"(max_value=6.0 items_example=[3,5] total_weight=3.0)"},
    {R"({"values": [3.25, 0.9, 17, 0.2], "weights": [1.9, 0.4, 1.6, 1.2], "capacity": 11.75})",
     R"(max_value=21.35 items_example=[1,2,3,4] total_weight=5.1)"},
    {R"({"values": [0.3, 8.5, 10, 1.4, 0.6, 7, 4, 10, 2], "weights": [4.5, 13, 14, 1.2, 1.6, 6, 1.9, 5, 4.5], "capacity": 8.75})",
     R"(max_value=15.4 items_example=[4,7,8] total_weight=8.1)"},
    {R"({"values": [2, 1, 0, 3, 6, 6, 3, 1, 3, 4], "weights": [2, 6, 2, 4, 5, 1, 4, 4, 2, 2], "capacity": 0.25})",
     R"(max_value=0.0 items_example=[] total_weight=0.0)"},
    {R"({"values": [0.3, 1, 7, 1.4, 16, 1.4, 6, 5], "weights": [2.75, 0.1, 7, 0.3, 6.25, 10, 14, 4.75], "capacity": 5})",
     R"(max_value=6.0 items_example=[2,8] total_weight=4.85)"},
    {R"({"values": [0, 5, 0.4], "weights": [11, 9.5, 2], "capacity": 9})",
     R"(max_value=0.4 items_example=[3] total_weight=2.0)"},
    {R"({"values": [0, 6, 0, 2, 1, 2], "weights": [2, 6, 5, 3, 2, 6], "capacity": 30})",
     R"(max_value=11.0 items_example=[2,4,5,6] total_weight=17.0)"},
    {R"({"values": [5.25, 6, 1.9, 8], "weights": [0.9, 6, 1.4, 0.1], "capacity": 2.75})",
     R"(max_value=15.15 items_example=[1,3,4] total_weight=2.4)"},
    {R"({"values": [1, 0.1, 8, 1.9, 18, 0.5, 1, 1.9, 0.3, 3], "weights": [14, 6.75, 0.9, 6, 18, 2.75, 0.9, 0.7, 1.7, 6.75], "capacity": 12})",
     R"(max_value=14.4 items_example=[3,6,7,8,10] total_weight=12.0)"},
    {R"({"values": [2, 6, 2], "weights": [1, 6, 4], "capacity": 27})",
     R"(max_value=10.0 items_example=[1,2,3] total_weight=11.0)"},
    {R"({"values": [4.75, 3, 6.5, 2, 8, 2, 7.25, 2, 1.8, 5.75], "weights": [1, 2.25, 4.5, 2.25, 8.25, 1.8, 1.5, 1, 8, 13], "capacity": 27})",
     R"(max_value=35.5 items_example=[1,2,3,4,5,6,7,8] total_weight=22.55)"},
};
// Copies are listed for each item in input order, zeros included. In the third row three copies of
// item 2 weigh 21 of 24 and one of item 3 fills the last 3, giving 48 + 1.4 = 49.4. The fourth row
// holds a tie: items 2 and 4 both earn 1 per unit of weight, so 6 and 1 copies reach 34, but so do
// 2 and 6; the expected choice has more of the earlier item. A capacity below the lightest weight
// gives 0.0 and no copies, not a refusal.
const RandomCase kKnapsackUnbounded[] = {
    {R"({"values": [5, 5, 5], "weights": [8, 6, 2], "capacity": 14})",
     R"(max_value=35.0 copies_example=[0.0,0.0,7.0])"},
    {R"({"values": [5, 0.3, 0.3], "weights": [3, 4, 2], "capacity": 33})",
     R"(max_value=55.0 copies_example=[11.0,0.0,0.0])"},
    {R"({"values": [7.25, 16, 1.4], "weights": [7, 7, 3], "capacity": 24})",
     R"(max_value=49.4 copies_example=[0.0,3.0,1.0])"},
    {R"({"values": [0, 5, 2, 4, 3], "weights": [4, 5, 6, 4, 8], "capacity": 34})",
     R"(max_value=34.0 copies_example=[0.0,6.0,0.0,1.0,0.0])"},
    {R"({"values": [16, 0.4], "weights": [5, 6], "capacity": 4})",
     R"(max_value=0.0 copies_example=[0.0,0.0])"},
    {R"({"values": [10, 1.8, 4.5, 1.4], "weights": [4, 2, 1, 4], "capacity": 18})",
     R"(max_value=81.0 copies_example=[0.0,0.0,18.0,0.0])"},
    {R"({"values": [4, 3, 3, 0, 5, 0], "weights": [4, 1, 7, 4, 7, 8], "capacity": 9})",
     R"(max_value=27.0 copies_example=[0.0,9.0,0.0,0.0,0.0,0.0])"},
    {R"({"values": [2], "weights": [9], "capacity": 35})",
     R"(max_value=6.0 copies_example=[3.0])"},
    {R"({"values": [1.75, 0.8, 0.2, 7.5], "weights": [1, 7, 3, 3], "capacity": 36})",
     R"(max_value=90.0 copies_example=[0.0,0.0,0.0,12.0])"},
    {R"({"values": [2, 3, 5, 4, 2, 3], "weights": [5, 4, 7, 7, 3, 6], "capacity": 36})",
     R"(max_value=27.0 copies_example=[0.0,9.0,0.0,0.0,0.0,0.0])"},
};
// Each inner list is a set and each column an element, 1 where the set contains it. In the second
// row sets 1, 2 and 7 cost 2.5 + 2.25 + 0 = 4.75, and set 7 is the one that brings element 3. Sets
// that cost nothing test the tie rule: in the third row set 6 is free but covers only element 2,
// which set 1 already covers, so it stays out of the answer although adding it would leave the
// cost at 8.
const RandomCase kSetCover[] = {
    {R"({"sets": [[1, 1, 0], [1, 1, 1], [0, 0, 0]], "costs": [9, 7, 6]})",
     R"(min_cost=7.0 sets_example=[2])"},
    {R"({"sets": [[0, 1, 0, 0, 1, 0], [1, 0, 0, 1, 0, 1], [0, 0, 0, 0, 0, 0], [0, 1, 1, 1, 1, 0], [0, 1, 0, 0, 0, 1], [0, 0, 0, 0, 0, 0], [0, 0, 1, 1, 0, 1]], "costs": [2.5, 2.25, 2, 6, 2, 7, 0]})",
     R"(min_cost=4.75 sets_example=[1,2,7])"},
    {R"({"sets": [[0, 1, 1, 1, 1, 0], [1, 0, 0, 0, 0, 1], [1, 1, 1, 0, 1, 0], [1, 1, 1, 0, 0, 0], [1, 0, 1, 0, 0, 1], [0, 1, 0, 0, 0, 0], [1, 0, 0, 0, 1, 1]], "costs": [3, 8, 4, 1.5, 9, 0, 5]})",
     R"(min_cost=8.0 sets_example=[1,7])"},
    {R"({"sets": [[0, 1, 1, 0], [1, 0, 0, 1], [0, 0, 1, 1], [0, 0, 0, 0], [1, 1, 0, 0], [0, 0, 1, 1], [0, 1, 1, 1], [0, 0, 0, 0]], "costs": [0.75, 4, 2.25, 0.75, 2, 1.25, 4.5, 5]})",
     R"(min_cost=3.25 sets_example=[5,6])"},
    {R"({"sets": [[1]], "costs": [4.5]})",
     R"(min_cost=4.5 sets_example=[1])"},
    {R"({"sets": [[0], [0], [1], [0]], "costs": [4.5, 1.5, 4.75, 9]})",
     R"(min_cost=4.75 sets_example=[3])"},
    {R"({"sets": [[1, 0, 0, 0, 1, 1], [0, 1, 1, 0, 0, 1], [1, 0, 0, 0, 0, 1], [0, 0, 0, 0, 0, 0], [1, 0, 1, 0, 0, 1], [1, 0, 0, 0, 1, 0], [1, 0, 1, 1, 0, 1], [0, 0, 1, 0, 0, 1]], "costs": [4, 2.25, 9, 6, 5, 0, 7, 5]})",
     R"(min_cost=9.25 sets_example=[2,6,7])"},
    {R"({"sets": [[0], [1], [1], [1], [1], [1], [1]], "costs": [0.25, 4, 4.5, 2.5, 2, 4.5, 2.75]})",
     R"(min_cost=2.0 sets_example=[5])"},
    {R"({"sets": [[1, 0, 1, 1, 0, 0], [0, 0, 1, 1, 1, 0], [1, 1, 1, 0, 0, 0], [0, 0, 0, 1, 0, 0], [0, 0, 0, 0, 0, 1], [0, 0, 0, 0, 0, 0]], "costs": [9, 3.5, 0.75, 0.5, 3, 1.5]})",
     R"(min_cost=7.25 sets_example=[2,3,5])"},
    {R"({"sets": [[0], [0], [1], [0], [0]], "costs": [3, 2, 1, 7, 4.5]})",
     R"(min_cost=1.0 sets_example=[3])"},
};
const RandomCase kFacilityLocation[] = {
    {R"({"fixed": [7.5, 9.75, 7], "cost": [[9, 12, 13.5, 4], [5.5, 10, 9.5, 5], [2, 11.25, 9.25, 11.5]]})",
     R"(min_cost=39.75 open_example=[2])"},
    {R"({"fixed": [18], "cost": [[9.5, 8, 9, 12, 15]]})",
     R"(min_cost=71.5 open_example=[1])"},
    {R"({"fixed": [14, 8.25, 0.25, 19, 10, -2], "cost": [[0, 5, 6, 10.75], [2.25, 10.25, 14, 6.5], [6.75, 12, 2, 5.75], [13, 2, 10, 0], [8.5, 0.25, 1.75, 6.75], [9.25, 8.75, 4.75, 1]]})",
     R"(min_cost=16.75 open_example=[3,6])"},
    {R"({"fixed": [3, 7, 16], "cost": [[8.75], [13.5], [7.5]]})",
     R"(min_cost=11.75 open_example=[1])"},
    {R"({"fixed": [4.25, 7, 15, 6, 5], "cost": [[12.25, 6.25], [15, 0], [8, 3], [0, 11], [15, 0.25]]})",
     R"(min_cost=11.25 open_example=[4,5])"},
    {R"({"fixed": [17, 5.75, 20, 4, 5.25], "cost": [[9.75, 4.5, 4, 10, 11, 14.25], [1, 0.5, 13, 9, 13, 11], [1, 5.25, 6, 8.75, 5.5, 12.75], [7.75, 13, 2.75, 7, 4.25, 13.25], [2, 14.75, 10, 14.25, 8, 10]]})",
     R"(min_cost=36.25 open_example=[2,4])"},
    {R"({"fixed": [-0.75, 1.75, -0.25, 13, 4], "cost": [[0, 1, 2, 10.75], [14, 15, 3, 11], [1.25, 6.5, 15, 4], [4, 8, 9.75, 4.5], [13, 10, 3.5, 5]]})",
     R"(min_cost=6.0 open_example=[1,3])"},
    {R"({"fixed": [5.5, 0.5, 3], "cost": [[2, 4, 4, 3.5, 4.25], [0, 15, 8.75, 4.5, 2.25], [8.75, 5.25, 15, 6.25, 13]]})",
     R"(min_cost=19.75 open_example=[1,2])"},
    {R"({"fixed": [3], "cost": [[4.25, 7, 12, 10, 7.5, 3]]})",
     R"(min_cost=46.75 open_example=[1])"},
    {R"({"fixed": [-0.25, -0.75, 3, 1, 5.25, 8.5], "cost": [[8], [9.25], [10.5], [12], [6.75], [13]]})",
     R"(min_cost=7.0 open_example=[1,2])"},
};
// Cover nodes are listed in the order in which the edge text first names them, not alphabetically:
// the first row meets C, B, D, E, G, F, H, A and reports C, B, E, F, A. Where either end of a lone
// edge would do, the expected cover holds the end named second, so "B-C" gives C. The two sizes
// add up to the number of nodes, because the nodes outside a smallest cover form a largest
// independent set: 5 + 3 = 8 in the first row.
const RandomCase kMinimumVertexCover[] = {
    {R"({"edges": "C-B, D-E, G-F, H-A, C-D, E-H, A-G, E-B, A-F, H-C, D-A, F-C, H-B, B-F, C-A"})",
     R"(min_cover_size=5.0 cover_example=["C","B","E","F","A"] max_independent_set_size=3.0)"},
    {R"({"edges": "A-C, A-B"})",
     R"(min_cover_size=1.0 cover_example=["A"] max_independent_set_size=2.0)"},
    {R"({"edges": "H-B, E-D, F-C, E-H, A-G, B-G, G-D, H-A, D-F, I-B, A-B, H-F, D-C, F-B, D-H, F-G, D-A, I-E"})",
     R"(min_cover_size=5.0 cover_example=["B","E","D","F","A"] max_independent_set_size=4.0)"},
    {R"({"edges": "C-E, E-D, A-B, D-A, A-C, B-E, C-D"})",
     R"(min_cover_size=3.0 cover_example=["C","E","A"] max_independent_set_size=2.0)"},
    {R"({"edges": "B-C"})",
     R"(min_cover_size=1.0 cover_example=["C"] max_independent_set_size=1.0)"},
    {R"({"edges": "D-A"})",
     R"(min_cover_size=1.0 cover_example=["A"] max_independent_set_size=1.0)"},
    {R"({"edges": "A-B"})",
     R"(min_cover_size=1.0 cover_example=["B"] max_independent_set_size=1.0)"},
    {R"({"edges": "F-E, B-F, D-A, A-F, C-A, A-E"})",
     R"(min_cover_size=2.0 cover_example=["F","A"] max_independent_set_size=4.0)"},
    {R"({"edges": "A-C"})",
     R"(min_cover_size=1.0 cover_example=["C"] max_independent_set_size=1.0)"},
    {R"({"edges": "C-E, E-D, A-D, D-C, B-A"})",
     R"(min_cover_size=3.0 cover_example=["E","D","B"] max_independent_set_size=2.0)"},
};
// The colours run parallel to nodes, which keeps the order of first mention in the edge text.
// Colour 1 need not go to the first node: for "B-C, A-C" it goes to C, the node with two
// neighbours, and B and A share colour 2. Colour numbers are interchangeable for validity, so
// these rows fix the search order as well as the count. In the fifth row D, E, A and C are all
// joined to one another, which is why 4 colours are needed.
const RandomCase kGraphColoring[] = {
    {R"({"edges": "A-B, D-A, B-D"})",
     R"(chromatic_number=3.0 coloring_example=[1.0,2.0,3.0] nodes=["A","B","D"])"},
    {R"({"edges": "D-E"})",
     R"(chromatic_number=2.0 coloring_example=[1.0,2.0] nodes=["D","E"])"},
    {R"({"edges": "B-C, A-C"})",
     R"(chromatic_number=2.0 coloring_example=[2.0,1.0,2.0] nodes=["B","C","A"])"},
    {R"({"edges": "E-A, D-E"})",
     R"(chromatic_number=2.0 coloring_example=[1.0,2.0,2.0] nodes=["E","A","D"])"},
    {R"({"edges": "F-D, E-D, A-E, C-D, C-B, E-B, B-A, C-E, F-B, D-A, C-A"})",
     R"(chromatic_number=4.0 coloring_example=[2.0,1.0,2.0,3.0,4.0,1.0] nodes=["F","D","E","A","C","B"])"},
    {R"({"edges": "A-B"})",
     R"(chromatic_number=2.0 coloring_example=[1.0,2.0] nodes=["A","B"])"},
    {R"({"edges": "B-A, C-B"})",
     R"(chromatic_number=2.0 coloring_example=[1.0,2.0,2.0] nodes=["B","A","C"])"},
    {R"({"edges": "A-E, E-B, C-A, C-B, A-B, D-C, D-A, D-B"})",
     R"(chromatic_number=4.0 coloring_example=[1.0,3.0,2.0,3.0,4.0] nodes=["A","E","B","C","D"])"},
    {R"({"edges": "A-C"})",
     R"(chromatic_number=2.0 coloring_example=[1.0,2.0] nodes=["A","C"])"},
    {R"({"edges": "A-C, B-A, C-E, A-D"})",
     R"(chromatic_number=2.0 coloring_example=[1.0,2.0,2.0,1.0,2.0] nodes=["A","C","B","E","D"])"},
};
// Entry i of bin_of_item is the bin of item i in input order, but bins are numbered from the
// larger items down: in the first row the 7 opens bin 1 and the 6.75 bin 2. The lower bound is the
// total size over the capacity, rounded up, and the optimum may exceed it. For sizes 7, 7, 3.5, 2
// and capacity 10 the total 19.5 gives 2, but no two of the first three items fit together, so 3
// bins are needed.
const RandomCase kBinPacking[] = {
    {R"({"sizes": [6.75, 4.5, 7, 0.25, 2, 2, 2, 3.75], "capacity": 7})",
     R"(min_bins=5.0 bin_of_item=[2,3,1,2,3,4,5,4] lower_bound=5.0)"},
    {R"({"sizes": [6.25, 7, 3.75, 17.25, 16.75, 15, 4, 7.25], "capacity": 18})",
     R"(min_bins=5.0 bin_of_item=[5,4,4,1,2,3,5,4] lower_bound=5.0)"},
    {R"({"sizes": [4.25, 3, 2, 3, 1.25, 1, 3, 4], "capacity": 5})",
     R"(min_bins=5.0 bin_of_item=[1,3,3,4,4,2,5,2] lower_bound=5.0)"},
    {R"({"sizes": [8.5, 16.5, 7, 15, 12, 16, 8, 11], "capacity": 17})",
     R"(min_bins=7.0 bin_of_item=[6,1,7,3,4,2,6,5] lower_bound=6.0)"},
    {R"({"sizes": [15, 9, 12, 16, 16, 14.75], "capacity": 18})",
     R"(min_bins=6.0 bin_of_item=[3,6,5,1,2,4] lower_bound=5.0)"},
    {R"({"sizes": [9.25, 12, 15, 10.25, 14, 19], "capacity": 20})",
     R"(min_bins=5.0 bin_of_item=[5,4,2,5,3,1] lower_bound=4.0)"},
    {R"({"sizes": [10, 8.25, 8, 11, 5, 1.5, 0.25, 3.25, 10], "capacity": 12})",
     R"(min_bins=6.0 bin_of_item=[2,4,5,1,6,2,1,4,3] lower_bound=5.0)"},
    {R"({"sizes": [7, 7, 3.5, 2], "capacity": 10})",
     R"(min_bins=3.0 bin_of_item=[1,2,3,1] lower_bound=2.0)"},
    {R"({"sizes": [1.25, 0.75], "capacity": 7})",
     R"(min_bins=1.0 bin_of_item=[1,1] lower_bound=1.0)"},
    {R"({"sizes": [6, 6, 3.75, 6, 7.75, 0.5, 2.25], "capacity": 8})",
     R"(min_bins=5.0 bin_of_item=[2,3,5,4,1,2,5] lower_bound=5.0)"},
};
// clang-format on

template <std::size_t N>
void expect_all(const char* key, const RandomCase (&cases)[N]) {
  // Taking the array by reference keeps its length, so the loop covers every row without a count
  // to maintain. A mismatch doesn't end the loop, and the key and inputs in the message tell which
  // row failed.
  for (const RandomCase& t : cases) EXPECT_EQ(answer(key, t.inputs), t.expected) << key << " " << t.inputs;
}

// Each key has to stand beside its own table: the compiler can't notice a swap, since all the
// tables have the same row type.
TEST(CombinatorialRandomInstances, AgreeWithBruteForce) {
  // The first row shows the tie rule: both items fit (11 of 13), but item 1 is worth 0 and is left
  // out, so the weight is 5. A load equal to the capacity is allowed: items 3, 6, 7, 8 and 10 of
  // the twelfth row weigh exactly 12.
  expect_all("knapsack_01", kKnapsack01);
  expect_all("knapsack_unbounded", kKnapsackUnbounded);
  expect_all("set_cover", kSetCover);
  expect_all("facility_location", kFacilityLocation);
  expect_all("minimum_vertex_cover", kMinimumVertexCover);
  expect_all("graph_coloring", kGraphColoring);
  expect_all("bin_packing", kBinPacking);
}

// Numbers that need more than 64 bits, or more than 128, over their common
// denominator (decimals of many digits; 5e-324 beside 1e300): the searches
// then work on wider integers, with the same answers.
struct WideCase {
  // Named in each row because this table mixes capabilities; it also goes into the failure
  // message.
  const char* key;
  // The values in a row lie so far apart, or have so many digits, that sums in double would lose
  // the small ones. Sizes of 2e300, and of 1e300 + 4e299 + 6e299, fill two bins exactly, and the
  // two tiny items left over raise both the lower bound and the count to 3.
  const char* inputs;
  // Printed numbers are rounded, but the choice beside them shows the exact comparison. With costs
  // of 1e300 and 5e-324 for sets 1 and 2, and 1e-308 and 1e300 for sets 3 and 4, both covers print
  // as 1e300, yet only the first is the cheapest. In the second knapsack row 34 copies of 3e300
  // and one of 1e300 give 1.03e302, and the items worth 1 and 5e-324 still take the last 4 units
  // of weight.
  const char* expected;
};
// clang-format off
const WideCase kWide[] = {
    {"knapsack_unbounded",
     R"({"values": [404.574096868723, 200.87536913037, 179.623518266026, 249.182887182468, 760.11755907157, 251.899857366845], "weights": [7, 9, 9, 2, 8, 4], "capacity": 20000})",
     R"(max_value=2491828.87182468 copies_example=[0.0,0.0,0.0,10000.0,0.0,0.0])"},
    {"knapsack_unbounded",
     R"({"values": [1e+300, 5e-324, 1, 3e+300, 1e-308], "weights": [10, 1, 3, 29, 2], "capacity": 1000})",
     R"(max_value=1.03e302 copies_example=[1.0,1.0,1.0,34.0,0.0])"},
    {"knapsack_unbounded",
     R"({"values": [5e-324, 1e-323, 2e-323], "weights": [1, 2, 3], "capacity": 31})",
     R"(max_value=2.03e-322 copies_example=[1.0,0.0,10.0])"},
    {"knapsack_01",
     R"({"values": [56591468, 96935481, 82304467, 78974674, 29083950, 50194717, 52091491, 91585993, 28533463, 20438211, 61939239, 1e-12], "weights": [66.396, 85.147, 34.542, 94.739, 53.343, 77.673, 47.435, 40.86, 27.671, 1.754, 21.173, 98.967], "capacity": 324.85})",
     R"(max_value=469981602.0 items_example=[1,2,3,7,8,9,11] total_weight=323.224)"},
    {"knapsack_01",
     R"({"values": [1e+300, 2e+300, 5e-324, 1, 1e-300, 3e+299], "weights": [1e-308, 2.5, 1e+300, 0.5, 1e-300, 7], "capacity": 9})",
     R"(max_value=3e300 items_example=[1,2,4,5] total_weight=3.0)"},
    {"set_cover",
     R"({"sets": [[1, 0, 1, 0], [0, 1, 0, 1], [1, 1, 0, 0], [0, 0, 1, 1], [1, 0, 0, 1]], "costs": [1234567.789012345, 8765432.21098765, 9999999.999999998, 1e-12, 5000000.5]})",
     R"(min_cost=9999999.999999994 sets_example=[1,2])"},
    {"set_cover",
     R"({"sets": [[1, 0, 1, 0], [0, 1, 0, 1], [1, 1, 0, 0], [0, 0, 1, 1], [1, 0, 0, 1]], "costs": [1e+300, 5e-324, 1e-308, 1e+300, 1e-300]})",
     R"(min_cost=1e300 sets_example=[1,2])"},
    {"facility_location",
     R"({"fixed": [1e-308, 1e+308, 5e-324, 0.1, 1e+300], "cost": [[1e+300, 0.2, 3], [5e-324, 1e-300, 2], [7, 1e+308, 1e-308], [0.3, 0.3, 0.3], [0, 0, 0]]})",
     R"(min_cost=0.6 open_example=[1,3,4])"},
    {"facility_location",
     R"({"fixed": [573711028, 86775979, 496161798, 556901540, 966627772, 2.5e-12], "cost": [[19807.99, 46270.046, 5131.78, 12913.972, 95242.543], [71514.444, 74750.831, 44171.462, 92484.697, 17762.544], [50319.545, 17602.293, 10979.242, 17118.723, 68386.471], [41902.31, 93668.247, 63201.47, 14291.156, 61739.088], [38106.151, 13581.612, 40533.029, 89997.015, 97383.062], [64043.367, 44297.277, 54547.093, 82513.381, 12635.09]]})",
     R"(min_cost=258036.208 open_example=[6])"},
    {"bin_packing",
     R"({"sizes": [746249395, 511255050, 990204059, 59933790, 140581736, 793016404, 927637184, 771337018, 1e-11], "capacity": 1500000000})",
     R"(min_bins=5.0 bin_of_item=[5,2,1,1,1,3,2,4,1] lower_bound=4.0)"},
    {"bin_packing",
     R"({"sizes": [5e-324, 1e+300, 4e+299, 6e+299, 1e-300, 2e+300], "capacity": 2e+300})",
     R"(min_bins=3.0 bin_of_item=[3,2,2,2,3,1] lower_bound=3.0)"},
};
// clang-format on

TEST(CombinatorialRandomInstances, WideNumbersAgreeWithExactFractions) {
  // The key comes from the row here, so `expect_all`, which takes one key for a whole table,
  // doesn't fit.
  for (const WideCase& t : kWide) EXPECT_EQ(answer(t.key, t.inputs), t.expected) << t.key << " " << t.inputs;
}

}  // namespace
}  // namespace tarnek
