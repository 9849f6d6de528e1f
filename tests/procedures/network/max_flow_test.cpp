// Maximum flow by Edmonds-Karp: the flow shared out over parallel and
// opposite arcs, the cut of the last search, the refusals in their order,
// and the check that certifies flow and cut by the max-flow min-cut theorem.
#include <gtest/gtest.h>

#include <cmath>

#include "procedures/network/capabilities.h"
#include "procedures/network/network_fixture.h"

namespace tarnek {
namespace {

using network_test::edge_list;
using network_test::expect_answers;
using network_test::residual_of;

// Tests maximum flow from both ends: whole requests against the expected answer or refusal text,
// and hand-built flows and cuts against the residual of check_max_flow. The residual is 0 when the
// claimed value, the net flow out of the source and the capacity of the cut agree. It is 1 when
// the flow or the cut is not valid at all, and otherwise the relative gap. Flows are listed one
// per arc in input order, so a case's flow list has to follow the order of its edge text.
TEST(MaxFlow, FlowsAndCuts) {
  // In the worked example A receives 10, sends 5 to T and 5 on to B, which passes 10 to T; both
  // arcs out of S are full, so only S is on the source side. Among parallel arcs the first fills
  // before the next: of 5 units the arcs of 3 and 4 carry 3 and 2. As S-A still has room there, A
  // joins the source side. Capacities 0.1 and 0.2 must give 0.3, which a sum of doubles would
  // miss.
  expect_answers(
      "max_flow",
      {
          {"the worked example", R"({"edges": "S-A 10, S-B 5, A-B 15, A-T 5, B-T 10", "source": "S", "target": "T"})",
           R"(max_flow=15.0 min_cut_source_side=["S"] edge_flows=[10.0,5.0,5.0,5.0,10.0])"},
          {"a sink out of reach", R"({"edges": "S-A 3, B-T 2", "source": "S", "target": "T"})",
           R"(max_flow=0.0 min_cut_source_side=["S","A"] edge_flows=[0.0,0.0])"},
          {"an arc of capacity 0", R"({"edges": "S-A 0, A-T 3", "source": "S", "target": "T"})",
           R"(max_flow=0.0 min_cut_source_side=["S"] edge_flows=[0.0,0.0])"},
          {"parallel arcs fill in input order", R"({"edges": "S-A 3, S-A 4, A-T 5", "source": "S", "target": "T"})",
           R"(max_flow=5.0 min_cut_source_side=["S","A"] edge_flows=[3.0,2.0,5.0])"},
          {"opposite arcs carry the net flow one way",
           R"({"edges": "S-A 5, A-B 5, B-A 2, B-T 3", "source": "S", "target": "T"})",
           R"(max_flow=3.0 min_cut_source_side=["S","A","B"] edge_flows=[3.0,3.0,0.0,3.0])"},
          {"a self-loop carries nothing", R"({"edges": "S-A 5, A-A 5, A-T 3", "source": "S", "target": "T"})",
           R"(max_flow=3.0 min_cut_source_side=["S","A"] edge_flows=[3.0,0.0,3.0])"},
          {"decimal capacities add exactly", R"({"edges": "S-T 0.1, S-T 0.2", "source": "S", "target": "T"})",
           R"(max_flow=0.3 min_cut_source_side=["S"] edge_flows=[0.1,0.2])"},
          {"blanks around the source", R"({"edges": "S-T 2", "source": " S ", "target": "T"})",
           R"(max_flow=2.0 min_cut_source_side=["S"] edge_flows=[2.0])"},
          // Flow in and out of C balance exactly but not in floats: the
          // check allows for the rounding of the reported flows.
          {"flows of very different sizes meeting at a node",
           R"({"edges": "S-A 10000000000, S-B 0.0000000001, A-C 10000000000, B-C 0.0000000001, C-T 20000000000", "source": "S", "target": "T"})",
           R"(max_flow=10000000000.0 min_cut_source_side=["S"] edge_flows=[10000000000.0,1e-10,10000000000.0,1e-10,10000000000.0])"},
      });
}

TEST(MaxFlow, Refusals) {
  // The first case breaks two rules at once, a negative capacity and a source Q that is no node,
  // and so fixes which refusal comes first. Names keep their case, so "s" is not S. In the last
  // case each capacity is a finite double, but their sum of 3.4e308 lies above the largest one,
  // about 1.8e308.
  expect_answers(
      "max_flow",
      {
          {"a negative capacity before the end nodes are looked at",
           R"({"edges": "S-A 1, A-T -1", "source": "Q", "target": "T"})",
           "INVALID_INPUT: Maximum flow and minimum cut (Edmonds-Karp): capacities must be >= 0."},
          {"a source in another case", R"({"edges": "S-T 1", "source": "s", "target": "T"})",
           "INVALID_INPUT: Maximum flow and minimum cut (Edmonds-Karp): the source and the sink must be two different "
           "nodes of the network."},
          {"the source as the sink", R"({"edges": "S-T 1", "source": "S", "target": "S"})",
           "INVALID_INPUT: Maximum flow and minimum cut (Edmonds-Karp): the source and the sink must be two different "
           "nodes of the network."},
          {"arcs without capacities", R"({"edges": "S-A, A-T", "source": "S", "target": "T"})",
           "INVALID_INPUT: Maximum flow and minimum cut (Edmonds-Karp): every edge needs a weight: 'A-B 4'."},
          {"a total past the float range", R"({"edges": "S-T 1.7e308, S-T 1.7e308", "source": "S", "target": "T"})",
           "INVALID_INPUT: Maximum flow and minimum cut (Edmonds-Karp): the results lie beyond the range of "
           "floating-point numbers."},
      });
}

// ---------------------------------------------------------------------------
// The check

MaxFlowOut result_of(double value, std::vector<std::string> side, std::vector<double> flows) {
  // Both vectors arrive by value, so the moves empty only the parameters; the flows list that many
  // cases pass in stays intact.
  return {value, std::move(side), std::move(flows)};
}

TEST(MaxFlowCheck, FlowAndCutMeetAtTheClaimedValue) {
  const char* worked = "S-A 10, S-B 5, A-B 15, A-T 5, B-T 10";
  const std::vector<double> flows = {10.0, 5.0, 5.0, 5.0, 10.0};
  struct Case {
    const char* what;
    const char* edges;
    const char* source;
    MaxFlowOut result;
    double expected;
  };
  // Each faulty flow breaks one rule where it can: 11, 5, 6, 5, 11 still balances at A and B, so
  // only the capacity of S-A is exceeded. The cut S, A has capacity 5+15+5 = 25 against a flow of
  // 15, a gap of 10/25 = 0.4. With 2 flowing back into S the value is 5-2 = 3 against a cut of 5,
  // again 0.4. Near 1e10 doubles lie about 2e-6 apart, so an imbalance of 1e-10 counts as rounding
  // and one of 1e-4 does not.
  const Case cases[] = {
      {"the procedure's answer", worked, "S", result_of(15, {"S"}, flows), 0.0},
      {"a cut that is not minimal", worked, "S", result_of(15, {"S", "A"}, flows), 0.4},
      {"blanks around the request's source", worked, " S ", result_of(15, {"S"}, flows), 0.0},
      {"one flow short", worked, "S", result_of(15, {"S"}, {10.0, 5.0, 5.0, 5.0}), 1.0},
      {"a flow above its capacity", worked, "S", result_of(15, {"S"}, {11.0, 5.0, 6.0, 5.0, 11.0}), 1.0},
      {"a negative flow", worked, "S", result_of(15, {"S"}, {10.0, 5.0, -1.0, 5.0, 10.0}), 1.0},
      {"flow lost at B", worked, "S", result_of(15, {"S"}, {10.0, 5.0, 5.0, 5.0, 9.0}), 1.0},
      {"a claim above flow and cut", worked, "S", result_of(16, {"S"}, flows), 1.0 / 16},
      {"a claim of 15.000000001", worked, "S", result_of(15.000000001, {"S"}, flows), 1e-9 / 15.000000001},
      {"the sink on the source side", worked, "S", result_of(15, {"S", "T"}, flows), 1.0},
      {"no source on the source side", worked, "S", result_of(15, {"A"}, flows), 1.0},
      {"names that are no nodes change nothing", worked, "S", result_of(15, {"S", "Q"}, flows), 0.0},
      {"a flow of 0.1 on a capacity of 0.1", "S-T 0.1", "S", result_of(0.1, {"S"}, {0.1}), 0.0},
      {"flow round a self-loop", "S-A 5, A-A 5, A-T 3", "S", result_of(3, {"S", "A"}, {3.0, 5.0, 3.0}), 0.0},
      {"a self-loop over capacity", "S-A 5, A-A 5, A-T 3", "S", result_of(3, {"S", "A"}, {3.0, 6.0, 3.0}), 1.0},
      {"flow back into the source lowers the value", "S-A 5, A-S 2, A-T 5", "S", result_of(3, {"S"}, {5.0, 2.0, 3.0}),
       0.4},
      {"flow out of the sink is not tested", "S-T 2, T-A 1, A-T 1", "S", result_of(2, {"S"}, {2.0, 1.0, 1.0}), 0.0},
      {"parallel arcs", "S-T 2, S-T 3", "S", result_of(5, {"S"}, {2.0, 3.0}), 0.0},
      // The flows through C balance exactly but meet as floats: within their
      // rounding they are conserved, beyond it not.
      {"flows that balance within their rounding",
       "S-A 10000000000, S-B 0.0000000001, A-C 10000000000, B-C 0.0000000001, C-T 20000000000", "S",
       result_of(1e10, {"S"}, {1e10, 1e-10, 1e10, 1e-10, 1e10}), 0.0},
      {"flows that do not balance",
       "S-A 10000000000, S-B 0.0000000001, A-C 10000000000, B-C 0.0000000001, C-T 20000000000", "S",
       result_of(1e10, {"S"}, {1e10, 1e-10, 1e10, 1e-10, 1e10 + 1e-4}), 1.0},
  };
  for (const Case& t : cases) {
    const InputEdges edges = edge_list(t.edges);
    // The smallest nonzero residual expected is about 6.7e-11, for the claim of 15.000000001, so
    // this tolerance still tells it from 0.
    EXPECT_NEAR(residual_of(check_max_flow({edges, t.source, "T"}, t.result)), t.expected, 1e-15) << t.what;
  }
}

TEST(MaxFlowCheck, RaisesOnAFlowThatIsNoNumber) {
  const InputEdges edges = edge_list("S-T 2");
  // Ordered comparisons with NaN are false, so a test that only asks whether a flow is negative or
  // above its capacity would not notice one. The residual must come out as NaN and not as 0, which
  // would accept the flow.
  EXPECT_TRUE(std::isnan(residual_of(check_max_flow({edges, "S", "T"}, result_of(2, {"S"}, {std::nan("")})))));
}

}  // namespace
}  // namespace tarnek
