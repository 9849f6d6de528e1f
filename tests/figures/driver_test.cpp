// The figures request and driver: reading the request, the first answer
// from the thread's cache, the builders' order and the worked examples of
// the built-in model.
#include "figures/figures.h"

#include <gtest/gtest.h>

#include "figures/fixture_model.h"
#include "figures/support.h"

namespace tarnek::figures {
namespace {

using figures_test::example_request;
using figures_test::figures_of;
using figures_test::fixture_model;
using figures_test::frozen_clock;

// The parse result is dereferenced unchecked, so the text passed in has to be valid JSON.
// Malformed text is tested through figures_json instead.
FiguresRequest read(const char* json) { return read_figures_request(*parse_json(json)); }

// Malformed entries keep their place instead of being dropped. ["b"] gets a null value, [3, 4]
// loses its name because 3 is not a string but keeps the 4, and the bare "x" becomes an empty name
// with a null value.
TEST(FiguresRequest, ReadsKeyInputsTargetBudgetAndMs) {
  const FiguresRequest r = read(R"({"key": "eoq", "inputs": [["a", 1], ["b"], [3, 4], "x"], "target": "Q",
                                    "budget": 12, "ms": 2.5})");
  EXPECT_EQ(r.key, "eoq");
  EXPECT_EQ(r.target, "Q");
  EXPECT_EQ(r.budget, 12u);
  EXPECT_EQ(r.ms, 2.5);
  ASSERT_EQ(r.inputs.size(), 4u);
  EXPECT_EQ(r.inputs[0], (std::pair<std::string, RequestValue>{"a", RequestValue(std::int64_t{1})}));
  EXPECT_EQ(r.inputs[1], (std::pair<std::string, RequestValue>{"b", RequestValue(JsonValue())}));
  EXPECT_EQ(r.inputs[2], (std::pair<std::string, RequestValue>{"", RequestValue(std::int64_t{4})}));
  EXPECT_EQ(r.inputs[3], (std::pair<std::string, RequestValue>{"", RequestValue(JsonValue())}));
  // The object form gives the same inputs.
  EXPECT_EQ(read(R"({"inputs": {"a": 1}})").inputs, read(R"({"inputs": [["a", 1]]})").inputs);

  // A budget has to be written as a non-negative integer that fits 64 unsigned bits: 2^64 - 1 is
  // kept, 2^64 is not, and 1e3 is dropped although its value is whole. The ms value has to be a
  // finite number above zero, so 0, -1, the string "5" and 1e400, which overflows a double, all
  // leave it unset. A budget of 0 is kept and differs from no budget.
  const struct {
    const char* extra;
    std::optional<std::uint64_t> budget;
    std::optional<double> ms;
  } cases[] = {
      {R"("budget": 0, "ms": 0)", 0, std::nullopt},
      {R"("budget": 1000, "ms": -1)", 1000, std::nullopt},
      {R"("budget": 2.5, "ms": "5")", std::nullopt, std::nullopt},
      {R"("budget": -3, "ms": 1e400)", std::nullopt, std::nullopt},
      {R"("budget": "7", "ms": 1e-3)", std::nullopt, 1e-3},
      {R"("budget": 1e3)", std::nullopt, std::nullopt},
      {R"("budget": 18446744073709551615)", 18446744073709551615u, std::nullopt},
      {R"("budget": 18446744073709551616)", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const FiguresRequest q = read((std::string("{") + c.extra + "}").c_str());
    EXPECT_EQ(q.budget, c.budget) << c.extra;
    EXPECT_EQ(q.ms, c.ms) << c.extra;
  }
  // Not an object: every key missing.
  const FiguresRequest none = read("[1, 2]");
  EXPECT_EQ(none.key, "");
  EXPECT_TRUE(none.inputs.empty());
  // At most 64 inputs.
  std::string many = R"({"inputs": {)";
  // Builds 70 distinct names, "0" to "69", with a comma before each but the first.
  for (int i = 0; i < 70; ++i) many += (i ? ",\"" : "\"") + std::to_string(i) + "\": 1";
  // The surplus is cut off; the request itself is still read.
  EXPECT_EQ(read((many + "}}").c_str()).inputs.size(), 64u);
}

// The three requests fail at different stages: the first is not JSON, the second has no key, and
// the third names a known key but gives a negative D. Each yields an empty JSON list and no error
// text.
TEST(FiguresRequest, UnreadableOrUnanswerableRequestsGiveNoFigures) {
  EXPECT_EQ(figures_json(model(), "not json", frozen_clock), "[]");
  EXPECT_EQ(figures_json(model(), "[]", frozen_clock), "[]");
  EXPECT_EQ(figures_json(model(), R"({"key": "eoq", "inputs": {"D": "-5", "S": "1", "H": "1"}})", frozen_clock), "[]");
  // A cached answer that is not SOLVED is dropped; the run it leads to is refused.
  CachedFigureAnswer refused{Answer{}, 5000};
  // The outcome is set by hand so that the driver must reject the cached answer. The input "x" is
  // no number, so the run that replaces it fails as well and cannot hide a wrongly accepted cache
  // entry.
  refused.answer.outcome = Outcome::InvalidInput;
  EXPECT_TRUE(build_figures(model(), "eoq", {{"D", RequestValue(std::string("x"))}}, std::nullopt, std::nullopt,
                            std::nullopt, refused, frozen_clock)
                  .empty());
}

struct Expected {
  const char* slug;
  const char* title;
};

// ASSERT_EQ leaves by a plain return, so this has to be a void function, and that return ends the
// helper, not the test calling it. The order of the figures counts, since entries are compared by
// position.
void expect_figures(const std::vector<Figure>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].slug, want[i].slug);
    EXPECT_EQ(got[i].title, want[i].title);
  }
}

// The optimum can be checked by hand: x = (2, 6) meets 2 * 6 = 12 and 3 * 2 + 2 * 6 = 18 exactly,
// and 3 * 2 + 5 * 6 = 36. Minimizing gives 0, the value at the origin.
TEST(FiguresDriver, LinearProgramWorkedExample) {
  const std::vector<Figure> figures = figures_of(example_request("linear_program"));
  expect_figures(figures,
                 // Inputs are named without the help of their labels (": maximize or
                 // minimize", ", one per variable").
                 {{"linear-program-live-1", "Optimal objective value as objective coefficients, entry 2 varies"},
                  {"linear-program-live-2", "Optimal objective value for each choice of direction of the objective"},
                  // A is a matrix of two columns, but its rows are constraints, not
                  // points: the pack says x is the point.
                  {"linear-program-live-3", "The computed optimal value of each variable (the optimum i..."}});
  // The three captions end in the same list of inputs, in which the rows of a matrix are separated
  // by semicolons.
  const std::string suffix = " Your inputs: sense = maximize, c = 3, 5, A = 1 0; 0 2; 3 2, b = 4, 12, 18.";
  // Entries are counted from 1, so c[2] is the 5. The sweep runs from a quarter to seven quarters
  // of the entered value: 0.25 * 5 = 1.25 and 1.75 * 5 = 8.75.
  EXPECT_EQ(figures[0].caption,
            "Optimal objective value as c[2] runs from 1.25 to 8.75, every other input as you entered it (41 "
            "solutions). Marked: your c[2] = 5 gives optimal_value = 36. Shaded by whether the optimal solution is "
            "unique: yes or no: yes, no." +
                suffix);
  EXPECT_EQ(figures[1].caption,
            "Optimal objective value for every choice of sense, every other input as you entered it (highlighted: "
            "your choice). maximize: 36; minimize: 0." +
                suffix);
  EXPECT_EQ(figures[2].caption, "Every entry of x as computed for your inputs (2 entries: 2, 6)." + suffix);
  // The note above each chart.
  for (const Figure& f : figures)
    EXPECT_NE(f.svg.find("<text class=\"vqp-mt\" x=\"96\" y=\"20\">optimal_value = 36;  x = [2, 6]</text>"),
              std::string::npos);
}

TEST(FiguresDriver, EoqWorkedExample) {
  const std::vector<Figure> figures = figures_of(example_request("eoq"));
  expect_figures(figures, {{"eoq-live-1", "Economic order quantity as holding cost per unit per period varies"},
                           {"eoq-live-2", "Economic order quantity as fixed cost per order varies"}});
  // Q is the square root of 2 * D * S / H: 2 * 1200 * 50 / 3 = 40000, whose root is 200. H is
  // swept over the same proportions as in the linear program, 0.75 to 5.25 around 3.
  EXPECT_EQ(figures[0].caption,
            "Economic order quantity as H runs from 0.75 to 5.25, every other input as you entered it (41 "
            "solutions). Marked: your H = 3 gives Q = 200. Your inputs: D = 1200, S = 50, H = 3.");
}

TEST(FiguresDriver, TheCachedAnswerSparesTheFirstRun) {
  // Same figures with and without the cache; with it the request's first
  // answer is not computed again.
  const std::string request = example_request("eoq");
  const std::vector<Figure> cached = figures_of(request);
  // This has to stand between the two calls, or the second could find an answer left in the cache
  // and the comparison would prove nothing.
  answer_cache_empty();
  const JsonValue reply = *parse_json(figures_json(model(), request, frozen_clock));
  // Equal counts are required before the loop indexes both lists.
  ASSERT_EQ(reply.as_array().size(), cached.size());
  for (std::size_t i = 0; i < cached.size(); ++i)
    EXPECT_EQ(reply.as_array()[i].find("svg")->as_string(), cached[i].svg);
}

// The budget limits the re-runs behind the plots, not the first answer, which is why 0 still
// yields a figure.
TEST(FiguresDriver, RunBudgetBoundsTheFigures) {
  // One run: the first answer alone; no re-run is left for any plot.
  const auto with_budget = [](const char* budget) {
    // The budget is pasted in as raw JSON text, so the callers pass it as a string.
    const std::string request =
        std::string(R"({"key": "line", "inputs": {"a": "2", "x": "4", "b": "-1"},)") + R"( "budget": )" + budget + "}";
    // Each call starts with an empty cache, so the second request cannot profit from the answer to
    // the first.
    answer_cache_empty();
    return *parse_json(figures_json(fixture_model(), request, frozen_clock));
  };
  const JsonValue one = with_budget("0");
  ASSERT_EQ(one.as_array().size(), 1u);
  // y is the only number: the last fallback draws it alone.
  EXPECT_EQ(one.as_array()[0].find("title")->as_string(), "The computed height of the line");
  // With re-runs allowed, plots that vary an input appear as well. Just a lower bound is checked
  // here; the exact titles of the fixture's figures are compared in a later test.
  EXPECT_GE(with_budget("1000").as_array().size(), 2u);
}

TEST(FiguresDriver, CaptionSuffixNamesTheFirstEightInputs) {
  // The echo outputs are shared state that outlives the test, so a test using "echo" sets them
  // before asking for an answer.
  figures_test::echo_outputs() = *parse_json(R"({"first": 2, "second": 3})");
  RequestInputs inputs;
  // Nine inputs go one past the limit of eight, so i9 must be missing from the caption. The second
  // value is 40 characters long to show that long values are shortened and end in dots.
  for (int i = 1; i <= 9; ++i)
    inputs.emplace_back("i" + std::to_string(i), RequestValue(std::string(i == 2 ? 40 : 1, 'v')));
  inputs.emplace_back("list", RequestValue(JsonValue::array({})));
  // The answer comes from the cache: these inputs are not the capability's.
  CachedFigureAnswer cached{answer_request(fixture_model(), "echo", {}, std::nullopt), 100};
  // An answer that is not solved would be dropped, and the driver would then run the capability
  // with these made-up inputs.
  ASSERT_EQ(cached.answer.outcome, Outcome::Solved);
  const std::vector<Figure> figures =
      build_figures(fixture_model(), "echo", inputs, std::nullopt, std::nullopt, std::nullopt, cached, frozen_clock);
  ASSERT_FALSE(figures.empty());
  // The suffix alone is compared, so the wording of the caption before it may change freely.
  EXPECT_TRUE(figures[0].caption.ends_with(
      " Your inputs: i1 = v, i2 = vvvvvvvvvvvvvvvvvvvvvvvvv..., i3 = v, i4 = v, i5 = v, i6 = v, i7 = v, i8 = v."))
      << figures[0].caption;
}

TEST(FiguresDriver, EveryKindOfTheFixtureThroughTheDriver) {
  // Rows follow the order of fixture_examples(), so a new example needs its titles at the same
  // position. Within a row the order of the titles is checked too.
  const std::vector<std::vector<std::string>> expected = {
      {"Height of the line as slope varies", "Direction of the height over a and x",
       "Height of the line as position along the line varies"},
      {"Total effort as base value varies", "Total effort for each choice of mode of work"},
      {"Truth table: odd for every value of a, b"},
      {"Truth table: odd for every value of a, b, c, d, e"},
      {"Truth table of f and g over a, b"},
      {"Dominance score for each genotype of each gene of p2",
       "Dominance score for every genotype of the first gene of p1 and p2"},
      {"How far each letter of word moves", "Weight of the text for growing prefixes of word"},
      {"Joint weight for the prefixes of w1 and w2"},
      {"Spectral radius as x coefficient varies", "The roots in the complex plane as b varies",
       "Spectral radius as x squared coefficient varies"},
      {"The network of edges (3 nodes, 3 edges)", "The computed level"},
      {"The points of X in the plane"},
      {"Sum, entry 1 as first vector, entry 2 varies", "The vectors in the plane", "The computed sum"},
  };
  const std::vector<figures_test::FixtureExample> examples = figures_test::fixture_examples();
  // A missing or surplus row stops the test here, before expected[i] could be read out of range.
  ASSERT_EQ(examples.size(), expected.size());
  for (std::size_t i = 0; i < examples.size(); ++i) {
    std::vector<std::string> titles;
    // The four std::nullopt arguments leave out the optional settings and the cached answer, so
    // the first answer has to come from a run.
    for (const Figure& f : build_figures(fixture_model(), examples[i].key, examples[i].inputs, std::nullopt,
                                         std::nullopt, std::nullopt, std::nullopt, frozen_clock))
      titles.push_back(f.title);
    EXPECT_EQ(titles, expected[i]) << examples[i].key;
  }
}

TEST(FiguresDriver, AtMostTwoOfTheAnswerShapedFigures) {
  // A graph, a vector and a matrix in one answer: the drawing and the
  // vector; the matrix is dropped although fewer than four figures exist.
  figures_test::echo_outputs() = *parse_json(
      R"({"first": 1, "tree_edges": [["A", "B"], ["B", "C"]], "v": [1.5, 2.5, 3.5], "grid": [[1, 2], [3, 4]]})");
  std::vector<std::string> titles;
  for (const Figure& f :
       build_figures(fixture_model(), "echo", {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, frozen_clock))
    titles.push_back(f.title);
  // The order is fixed as well: the graph comes before the vector. The single number "first" gets
  // no figure of its own.
  EXPECT_EQ(titles, (std::vector<std::string>{"The computed tree_edges as a graph", "The computed V"}));
}

}  // namespace
}  // namespace tarnek::figures
