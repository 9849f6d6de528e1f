// How the engine reads a request's values, through whole requests: one
// table per class of writing that was once read as another value.
#include <gtest/gtest.h>

#include <string>

#include "procedures/capability_answers.h"

namespace tarnek {
namespace {

using capability_test::answer;

struct Case {
  const char* what;
  const char* key;
  const char* inputs;
  std::string expected;
};

template <std::size_t N>
void expect_answers(const Case (&cases)[N]) {
  for (const Case& c : cases) EXPECT_EQ(answer(c.key, c.inputs), c.expected) << c.what;
}

// A text inside a JSON list is one entry, a number or a row written as text,
// never its characters; an object is no list.
TEST(RequestReadings, ATextInAListIsOneEntryAndAnObjectIsNoList) {
  const Case cases[] = {
      // Read letter by letter, ["12", "34"] was [[1, 2], [3, 4]], min cost 5.
      {"matrix rows of one number each", "assignment_min_cost", R"({"C": ["12", "34"]})",
       "INVALID_INPUT: Assignment problem (Hungarian method), minimum total cost: give a square matrix with at most 12 "
       "rows (add dummy rows or columns of zeros for an unbalanced problem)."},
      {"matrix rows written as text", "assignment_min_cost", R"({"C": ["1 2", "3, 4"]})",
       "min_cost=5.0 assignment_example=[1,2] assignment_unique=\"no\" dual_u=[2.0,4.0] dual_v=[-1.0,0.0]"},
      {"a constraint row of one number", "linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": ["11", "13"], "b": [4, 5]})",
       "INVALID_INPUT: Linear program (simplex method): every constraint row must have 2 coefficients (one per "
       "variable)."},
      {"numbers written as text", "knapsack_01", R"({"values": ["12", "3.5"], "weights": [1, 2], "capacity": 3})",
       "max_value=15.5 items_example=[1,2] total_weight=3.0"},
      {"edges written as text", "minimum_spanning_tree", R"({"edges": ["A-B 4", "B C 1", ["A", "C", 2]]})",
       "total_weight=3.0 tree_unique=\"yes\" tree_edges=[\"B-C\",\"A-C\"]"},
      {"an edge of two letters", "minimum_spanning_tree", R"({"edges": ["AB", "BC"]})",
       "INVALID_INPUT: edges: cannot read the edge 'AB'; write 'A-B 4' or 'A B 4'."},
      // Read as the list of its keys, this object was [[1, 2], [3, 4]].
      {"an object for a matrix", "assignment_min_cost", R"({"C": {"12": 0, "34": 0}})",
       "INVALID_INPUT: C: expected a matrix, got {'12': 0, '34': 0}."},
      {"an object for a vector", "bin_packing", R"({"sizes": {"1": 2, "3": 4}, "capacity": 10})",
       "INVALID_INPUT: sizes: expected a vector, got {'1': 2, '3': 4}."},
      {"an object for an edge list", "minimum_spanning_tree", R"({"edges": {"A-B": 1}})",
       "INVALID_INPUT: edges: expected a edges, got {'A-B': 1}."},
      {"an object for a row", "linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": [{"1": 0, "2": 0}], "b": [4]})",
       "INVALID_INPUT: A: expected a matrix, got [{'1': 0, '2': 0}]."},
  };
  expect_answers(cases);
}

}  // namespace
}  // namespace tarnek
