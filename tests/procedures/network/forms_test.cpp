// Documented graph questions of the pack's form list that a teacher would
// ask with their numbers changed one at a time: the question and each of its
// checks are solved with the optimum that brute force over the edge subsets
// (Floyd-Warshall for the diameter) gives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "json/parsed.h"
#include "model/model_static.h"
#include "network_fixture.h"

namespace tarnek {
namespace {

using namespace network_test;

struct PlacedForm {
  std::size_t index;
  const char* key;
  const char* primary;
  std::vector<double> optima;  // the form's, then each check's in order
};

const PlacedForm kPlaced[] = {
    {8, "all_pairs_shortest_paths", "diameter", {5, 6, 6, 5, 5, 6, 5}},
    // The last check moves an edge onto a post that another applicant has.
    {17, "bipartite_matching", "max_matching", {4, 4, 4, 4, 4, 4, 4, 3}},
    {68, "max_weight_matching", "max_weight", {13, 13, 13, 14, 13, 13, 14, 13}},
    {77, "minimum_spanning_tree", "total_weight", {25, 26, 26, 25, 25, 26, 26, 25}},
};

TEST(NetworkForms, SolveWithTheOptimaOfTheirStatedValues) {
  ASSERT_EQ(model().pack.forms.size(), 144u);
  for (const PlacedForm& p : kPlaced) {
    const JsonValue& form = model().pack.forms.at(p.index);
    SCOPED_TRACE(form.find("q")->as_string());
    ASSERT_EQ(form.find("outcome")->as_string(), "SOLVED");
    ASSERT_EQ(form.find("key")->as_string(), p.key);
    std::vector<const JsonValue*> inputs = {form.find("inputs")};
    for (const JsonValue& check : form.find("checks")->as_array()) inputs.push_back(check.find("inputs"));
    ASSERT_EQ(inputs.size(), p.optima.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const Answer a = ask(capability_test::request_text(p.key, write_json(*inputs[i])));
      ASSERT_EQ(a.outcome, Outcome::Solved) << write_json(*inputs[i]) << ": " << a.message;
      const std::string value = output_text(a, p.primary);
      EXPECT_DOUBLE_EQ(std::strtod(value.c_str(), nullptr), p.optima[i]) << write_json(*inputs[i]);
    }
  }
}

}  // namespace
}  // namespace tarnek
