// Activity networks, the critical path method and PERT: network reading and
// its refusals, worked examples and edge cases through the engine, tampered
// results, and random networks against an enumeration of every path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/scheduling/capabilities.h"
#include "procedures/scheduling/internal.h"
#include "runtime/methods.h"

namespace tarnek {
namespace {

using namespace scheduling_test;
using scheduling_detail::read_network;

// Stands for a number that is no finite value in the direct calls to pert_project below. The
// engine path cannot carry it there as text, since a deadline typed as "inf" is already refused
// with "is not a number" before the method's own tests.
const double kInf = std::numeric_limits<double>::infinity();

// Builds a precedence list without weights: the third member of each InputEdge stays nullopt, the
// one form that read_network accepts. A test that needs a weighted pair has to write the InputEdge
// out itself, as the {"X", "Y", 4.0} case does. The names are passed on as given, so blanks, lower
// case and numbers reach the reader unchanged.
std::vector<InputEdge> pairs(std::initializer_list<std::pair<const char*, const char*>> ps) {
  std::vector<InputEdge> out;
  for (const auto& [a, b] : ps) out.push_back({a, b, std::nullopt});
  return out;
}

// Gives n activities of length 1.0 for tests in which the number of activities matters and their
// lengths do not. With n = 27 it steps just over the limit of 26.
std::vector<double> durations(std::size_t n) { return std::vector<double>(n, 1.0); }

using Sets = std::vector<std::vector<int>>;
using Order = std::vector<int>;
// An empty optional, meaning that no precedences were given at all. This differs from a present
// list with no pairs, and both forms have to work.
const std::optional<std::span<const InputEdge>> kNoPairs;

// Activities are known by their zero-based index: preds[i] lists the direct predecessors of
// activity i, and order is a sequence in which each activity follows its predecessors. For C-A
// among three activities, preds[0] is {2}; B and C can both start at once, B comes first by its
// lower index, then C, and A last, which gives {1, 2, 0}.
TEST(ActivityNetwork, PredecessorsAndOrder) {
  struct Case {
    std::vector<double> durations;
    // Nullopt leaves the precedences out, while pairs({}) gives a list without entries. The table
    // holds one case of each, and both must come out as three independent activities in index
    // order.
    std::optional<std::vector<InputEdge>> precedences;
    Sets preds;
    // An empty order marks the case with 26 activities, where the loop looks at one predecessor
    // list instead of comparing everything. A new case needs its full order here, or its preds are
    // not compared either.
    Order order;
  };
  const Case cases[] = {
      {durations(4), pairs({{"A", "B"}, {"A", "C"}, {"B", "D"}, {"C", "D"}}), {{}, {0}, {0}, {1, 2}}, {0, 1, 2, 3}},
      // B is ready first and has the lowest index.
      {durations(3), pairs({{"C", "A"}}), {{2}, {}, {}}, {1, 2, 0}},
      {durations(3), std::nullopt, {{}, {}, {}}, {0, 1, 2}},
      {durations(3), pairs({}), {{}, {}, {}}, {0, 1, 2}},
      // Numbers, lower case and blanks name the same activities; a repeated
      // pair counts once.
      {durations(2), pairs({{"1", "2"}}), {{}, {0}}, {0, 1}},
      {durations(2), pairs({{" a", "b "}, {"A", "B"}, {"1", "2"}}), {{}, {0}}, {0, 1}},
      // Predecessors in the order first read.
      {durations(3), pairs({{"B", "C"}, {"A", "C"}}), {{}, {}, {1, 0}}, {0, 1, 2}},
      {durations(26), pairs({{"Y", "26"}, {"25", "Z"}}), Sets(26), {}},
  };
  for (const Case& c : cases) {
    // The span is a view into the vector held by the case and owns nothing. That vector lives in
    // the cases array until the test ends, so the view stays valid during the call.
    std::optional<std::span<const InputEdge>> precedences;
    if (c.precedences) precedences = *c.precedences;
    const Result<scheduling_detail::Network> r = read_network(c.durations, precedences);
    // This has to be an ASSERT and not an EXPECT, because the lines below read through r, which
    // holds no network after a refusal.
    ASSERT_TRUE(r.has_value()) << r.error().message;
    // Y-26 and 25-Z both say that activity 24 comes before activity 25, once with the letter first
    // and once with the number first. So the last activity must have exactly one predecessor, 24;
    // a second entry would mean that the pair was counted by spelling and not by index.
    if (c.order.empty()) {
      EXPECT_EQ(r->preds[25], Order{24});
      continue;
    }
    EXPECT_EQ(r->preds, c.preds);
    EXPECT_EQ(r->order, c.order);
  }
}

// Several inputs break two rules at once, and the expected message shows which rule is tested
// first. Durations {1, -1} with the pair A-E have both a negative length and an unknown name, and
// the sign must win. When a test is moved inside read_network, these cases are the ones that
// notice.
TEST(ActivityNetwork, RefusalsInReadingOrder) {
  struct Case {
    std::vector<double> durations;
    std::vector<InputEdge> precedences;
    // A null message marks an input that must be accepted. It is used for the duration -0.0, which
    // is not less than zero and so passes the test for >= 0.
    const char* message;
  };
  const Case cases[] = {
      {{}, {}, "give between 1 and 26 activities"},
      {durations(27), {}, "give between 1 and 26 activities"},
      // The count before the signs, the signs before any pair.
      {std::vector<double>(27, -1.0), {}, "give between 1 and 26 activities"},
      {{1.0, -1.0}, pairs({{"A", "E"}}), "durations must be >= 0"},
      {{1.0, -0.0}, pairs({{"A", "B"}}), nullptr},
      // A weighted pair is refused before its names are read.
      {durations(2), {{"X", "Y", 4.0}}, "a precedence is a pair 'A-B' (A before B) without a number"},
      {durations(3), pairs({{"A", "D"}}),
       "precedence A-D names an activity that does not exist (activities are A..C or 1..3)"},
      {durations(4), pairs({{"a", "e"}}),
       "precedence A-E names an activity that does not exist (activities are A..D or 1..4)"},
      {durations(4), pairs({{"0", "1"}}),
       "precedence 0-1 names an activity that does not exist (activities are A..D or 1..4)"},
      {durations(4), pairs({{"01", "2"}}),
       "precedence 01-2 names an activity that does not exist (activities are A..D or 1..4)"},
      {durations(4), pairs({{"1.0", "+2"}}),
       "precedence 1.0-+2 names an activity that does not exist (activities are A..D or 1..4)"},
      {durations(2), pairs({{"A", "A"}}), "the precedences contain a cycle"},
      // Z and 26 name the same (last) activity.
      {durations(26), pairs({{"Z", "26"}}), "the precedences contain a cycle"},
      {durations(3), pairs({{"A", "B"}, {"B", "C"}, {"C", "A"}}), "the precedences contain a cycle"},
      // Pairs are read before the order is built.
      {durations(3), pairs({{"A", "B"}, {"B", "A"}, {"A", "Q"}}),
       "precedence A-Q names an activity that does not exist (activities are A..C or 1..3)"},
  };
  for (const Case& c : cases) {
    // The list is passed as present even when it has no entries, so the refusals about the count
    // and the signs are tested here with an empty list and not with a missing one.
    const Result<scheduling_detail::Network> r = read_network(c.durations, std::span<const InputEdge>(c.precedences));
    if (c.message == nullptr) {
      EXPECT_TRUE(r.has_value());
      continue;
    }
    // The test stops here when a network comes back, because r.error() may be read only when r
    // holds an error.
    ASSERT_FALSE(r.has_value()) << c.message;
    EXPECT_EQ(r.error().kind, ErrorKind::Value) << c.message;
    EXPECT_EQ(r.error().message, c.message);
  }
}

// A name reads as str(x).strip().upper() reads it, Unicode white space and
// case mappings included; only the names of the activities are found.
TEST(ActivityNetwork, NamesReadAsStripAndUpper) {
  // The texts cover white space beyond ASCII (U+00A0, U+3000, U+2028 and the control character
  // 1C), letters whose upper case is another letter or longer than the original, such as the sharp
  // s that becomes SS, and characters that look like a name but are none, such as the full-width
  // A. The last literal is split in two because a hex escape takes every hex digit that follows
  // it: written in one piece, the d would become part of the escape.
  const char* const texts[] = {"a",
                               "Z",
                               "26",
                               " b\t",
                               "\u00a0c\u3000",
                               "\u0131",
                               "\u017f",
                               "stra\u00dfe",
                               "\u00e4",
                               "1\u2028",
                               "",
                               " ",
                               "A B",
                               "\uff21",
                               "\u0661",
                               "x\u0345",
                               "\x1c"
                               "d"};
  // The expected value is not written down but comes from the runtime's own string methods, first
  // strip and then upper on its result. activity_name therefore has to agree with them on every
  // text in the list, including the empty one and the one that is a single blank.
  for (const char* text : texts) {
    const Result<PyValue> stripped = call_method(PyValue(text), "strip");
    ASSERT_TRUE(stripped.has_value());
    const Result<PyValue> upper = call_method(*stripped, "upper");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(scheduling_detail::activity_name(text), upper->str()) << text;
  }
  struct Case {
    const char* text;
    // The number of activities limits which names exist. "b" names nothing when n is 1, and "2"
    // does not either, though both would be found with n = 2.
    int n;
    // The zero-based index, or nullopt when the name belongs to no activity.
    std::optional<int> index;
  };
  // A number counts only in its plain form from 1 to n, so "0", "09", "27" and "100" find nothing
  // among 26 activities. The long s becomes S, the 19th letter with index 18: it is found among 26
  // activities but not among 18, whose last index is 17.
  const Case cases[] = {
      {"A", 1, 0},
      {"b", 1, std::nullopt},
      {"1", 1, 0},
      {"2", 1, std::nullopt},
      {" z ", 26, 25},
      {"26", 26, 25},
      {"27", 26, std::nullopt},
      {"0", 26, std::nullopt},
      {"09", 26, std::nullopt},
      {"100", 26, std::nullopt},
      {"", 26, std::nullopt},
      {"AB", 26, std::nullopt},
      // The dotless i and the long s upper-case to the letters I and S.
      {"\u0131", 26, 8},
      {"\u017f", 26, 18},
      {"\u017f", 18, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scheduling_detail::activity_of(scheduling_detail::activity_name(c.text), c.n), c.index)
        << c.text << " of " << c.n;
}

// The first case by hand: A runs from 0 to 3, B from 3 to 7, C from 3 to 5, and D waits for the
// later of B and C and runs from 7 to 12. Backwards from 12, D must start by 7, B by 7 - 4 = 3, C
// by 7 - 2 = 5 and A by 0. The slack is latest minus earliest start, so C has 2, and the others
// have 0 and are critical.
TEST(CriticalPath, WorkedExampleAndEdgeCases) {
  struct Case {
    const char* inputs;
    double duration;
    std::vector<std::string> critical;
    // Each list has one entry per activity, in the order of the durations and not in the order in
    // which the activities are carried out.
    std::vector<double> slack, earliest, latest;
  };
  // After the list and the text form of the same input, the next cases change one duration at a
  // time: a longer B takes the project to 13 and the slack of C to 3, while a longer C leaves 12
  // and cuts its slack to 1. The cases with 0.1 and 0.2 expect 0.3, although the sum of the two
  // doubles is 0.30000000000000004; the sums have to be made on the decimal values and rounded
  // once at the end.
  const Case cases[] = {
      {R"({"durations": [3, 4, 2, 5], "precedences": "A-B, A-C, B-D, C-D"})",
       12.0,
       {"A", "B", "D"},
       {0, 0, 2, 0},
       {0, 3, 3, 7},
       {0, 3, 5, 7}},
      {R"({"durations": "3, 4, 2, 5", "precedences": "A-B, A-C, B-D, C-D"})",
       12.0,
       {"A", "B", "D"},
       {0, 0, 2, 0},
       {0, 3, 3, 7},
       {0, 3, 5, 7}},
      {R"({"durations": [4, 4, 2, 5], "precedences": "A-B, A-C, B-D, C-D"})",
       13.0,
       {"A", "B", "D"},
       {0, 0, 2, 0},
       {0, 4, 4, 8},
       {0, 4, 6, 8}},
      {R"({"durations": [3, 5, 2, 5], "precedences": "A-B, A-C, B-D, C-D"})",
       13.0,
       {"A", "B", "D"},
       {0, 0, 3, 0},
       {0, 3, 3, 8},
       {0, 3, 6, 8}},
      {R"({"durations": [3, 4, 3, 5], "precedences": "A-B, A-C, B-D, C-D"})",
       12.0,
       {"A", "B", "D"},
       {0, 0, 1, 0},
       {0, 3, 3, 7},
       {0, 3, 4, 7}},
      {R"({"durations": [3, 4, 2, 6], "precedences": "A-B, A-C, B-D, C-D"})",
       13.0,
       {"A", "B", "D"},
       {0, 0, 2, 0},
       {0, 3, 3, 7},
       {0, 3, 5, 7}},
      {R"({"durations": [3, 4, 2]})", 4.0, {"B"}, {1, 0, 2}, {0, 0, 0}, {1, 0, 2}},
      {R"({"durations": [2, 2]})", 2.0, {"A", "B"}, {0, 0}, {0, 0}, {0, 0}},
      // The short activity without successors still ends at T.
      {R"({"durations": [5, 1]})", 5.0, {"A"}, {0, 4}, {0, 0}, {0, 4}},
      {R"({"durations": [0.1, 0.2], "precedences": "A-B"})", 0.3, {"A", "B"}, {0, 0}, {0, 0.1}, {0, 0.1}},
      {R"({"durations": [0.1, 0.2, 0.3], "precedences": "A-C, B-C"})",
       0.5,
       {"B", "C"},
       {0.1, 0, 0},
       {0, 0, 0.2},
       {0.1, 0, 0.2}},
      // The order of the durations decides the order of the lists.
      {R"({"durations": [1, 2, 3], "precedences": "C-A"})", 4.0, {"A", "C"}, {0, 2, 0}, {3, 0, 0}, {3, 2, 0}},
      {R"({"durations": [1, 2], "precedences": "1-2"})", 3.0, {"A", "B"}, {0, 0}, {0, 1}, {0, 1}},
      {R"({"durations": [0]})", 0.0, {"A"}, {0}, {0}, {0}},
      // No tolerance: a slack of 1e-9 is not critical.
      {R"({"durations": [1, 1.000000001]})", 1.000000001, {"B"}, {1e-9, 0}, {0, 0}, {1e-9, 0}},
  };
  for (const Case& c : cases) {
    const Answer a = ask("critical_path_method", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    // The whole list is compared, so the order in which the answer gives its symbols is fixed here
    // along with their names. An added, dropped or moved output fails the test.
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"project_duration", "critical_activities", "slack",
                                                    "earliest_start", "latest_start"}));
    // These comparisons are exact on purpose. A slack of 1e-9 from 1.000000001 - 1 comes out
    // slightly different when doubles are subtracted, and a tolerance would hide that.
    EXPECT_EQ(number(a, "project_duration"), c.duration) << c.inputs;
    EXPECT_EQ(texts(a, "critical_activities"), c.critical) << c.inputs;
    EXPECT_EQ(numbers(a, "slack"), c.slack) << c.inputs;
    EXPECT_EQ(numbers(a, "earliest_start"), c.earliest) << c.inputs;
    EXPECT_EQ(numbers(a, "latest_start"), c.latest) << c.inputs;
  }
}

// The first half goes through the engine and the second calls the method directly. In the engine,
// the method's own refusals carry its title in front and a full stop at the end, while an empty or
// overlong list is stopped earlier with a message that starts with "durations:". The method's own
// message about 1 to 26 activities is therefore tested with direct calls.
TEST(CriticalPath, Refusals) {
  const std::string name = "Critical path method (project duration and slack): ";
  // The text starts with one entry and the loop adds 26 more, which makes 27, one above the limit.
  std::string many = "[1";
  for (int i = 1; i < 27; ++i) many += ", 1";
  many += "]";
  expect_refusals(
      "critical_path_method",
      {{R"({"durations": [3, 4, 2], "precedences": "A-B, B-C, C-A"})", name + "the precedences contain a cycle."},
       {R"({"durations": [3, 4], "precedences": "A-B 4"})",
        name + "a precedence is a pair 'A-B' (A before B) without a number."},
       {R"({"durations": [1, 2, 3, 4], "precedences": "A-E"})",
        name + "precedence A-E names an activity that does not exist (activities are A..D or 1..4)."},
       {R"({"durations": [1, -2]})", name + "durations must be >= 0."},
       {R"({"durations": []})", "durations: needs at least 1 entries, got 0."},
       {R"({"durations": )" + many + "}", "durations: allows at most 26 entries, got 27."},
       {R"({"durations": [1e308, 1e308], "precedences": "A-B"})",
        name + "the results lie beyond the range of floating-point numbers."}});
  // nan_first also holds a negative duration, so it breaks two rules and shows that the test for
  // finite numbers comes before the test of the signs. The other vectors break one rule each; two
  // is a valid list, so that the weighted pair is the sole reason for its refusal.
  const std::vector<double> nan_first{std::nan(""), -1.0}, twenty_seven = durations(27), none, two = durations(2);
  const std::vector<InputEdge> weighted{{"A", "B", 1.0}};
  struct Case {
    std::string refusal;
    const char* message;
  };
  const Case cases[] = {
      // Finiteness comes before the count and the signs.
      {refusal_of(critical_path_method({nan_first, kNoPairs})), "every number must be finite"},
      {refusal_of(critical_path_method({twenty_seven, kNoPairs})), "give between 1 and 26 activities"},
      {refusal_of(critical_path_method({none, kNoPairs})), "give between 1 and 26 activities"},
      {refusal_of(critical_path_method({two, std::span<const InputEdge>(weighted)})),
       "a precedence is a pair 'A-B' (A before B) without a number"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.refusal, c.message);
}

// A correct result is changed in one place and handed to the checker, whose residual must then
// show the change. The first case changes nothing and must give 0, since without it a checker that
// rejects everything would pass the other cases.
TEST(CriticalPath, ChecksRejectTamperedResults) {
  using Out = CriticalPathOut;
  // Fixes the method, its checker and the input, so that a case states just its change. The
  // untouched result is the worked example: duration 12, critical A, B, D, slack {0, 0, 2, 0},
  // earliest starts {0, 3, 3, 7} and latest starts {0, 3, 5, 7}.
  const auto cpm = [](auto change) {
    return residual_after<critical_path_method, check_critical_path_method>(
        "critical_path_method", R"({"durations": [3, 4, 2, 5], "precedences": "A-B, A-C, B-D, C-D"})", change);
  };
  // The names are captured by value because the returned function is called after this one has
  // ended; a reference to the parameter would then be dangling.
  const auto critical = [](std::vector<std::string> names) {
    return [names](Out& r) { r.critical_activities = names; };
  };
  struct Case {
    const char* what;
    double residual;
    double expected;  // NaN: any value above 1e-9
  };
  // The changed lists differ from the true ones in a single entry: the slack of C is 1 instead of
  // 2, the earliest start of D is 8 instead of 7, and its latest start is 6 instead of 7. A wrong
  // list of critical activities has no natural distance, so it must give a residual of exactly 1,
  // for a missing name as well as for a wrong order.
  const Case cases[] = {
      {"as computed", cpm(AsComputed{}), 0.0},
      {"the duration off", cpm(set_to(&Out::project_duration, 11.0)), std::nan("")},
      {"a slack off", cpm(list_set_to(&Out::slack, {0.0, 0.0, 1.0, 0.0})), std::nan("")},
      {"an earliest start off", cpm(list_set_to(&Out::earliest_start, {0.0, 3.0, 3.0, 8.0})), std::nan("")},
      {"a latest start off", cpm(list_set_to(&Out::latest_start, {0.0, 3.0, 5.0, 6.0})), std::nan("")},
      // Lists are compared as far as both reach.
      {"a slack list cut short", cpm(list_set_to(&Out::slack, {0.0, 0.0})), 0.0},
      {"a critical activity missing", cpm(critical({"A", "B"})), 1.0},
      {"the critical activities out of order", cpm(critical({"A", "D", "B"})), 1.0},
  };
  for (const Case& c : cases) {
    // The condition is written as not <= 1e-9 and not as > 1e-9, because every ordered comparison
    // with NaN is false. A NaN residual therefore counts as a rejection here and does not fail the
    // test.
    if (std::isnan(c.expected))
      EXPECT_FALSE(c.residual <= 1e-9) << c.what << ": " << c.residual;
    else
      EXPECT_EQ(c.residual, c.expected) << c.what;
  }
}

// Random networks of up to 9 activities, their indices shuffled so that
// index order is not a topological order; expected values come from every
// path from an activity without predecessors to one without successors.
TEST(CriticalPath, RandomNetworksAgainstPathEnumeration) {
  // The durations and results are kept as numbers, and the precedences as the text a user would
  // type, with numbers or letters as names. An empty text means that the network has no pairs.
  struct Case {
    std::vector<double> durations;
    const char* precedences;
    double duration;
    std::vector<std::string> critical;
    std::vector<double> slack, earliest, latest;
  };
  // The first network by hand: E, A and B follow each other and take 2.0 + 0.2 + 3.0 = 5.2, the
  // longest path. D and F take 0.2 + 2.5 = 2.7, so both have 5.2 - 2.7 = 2.5 of slack. C stands
  // alone with 5.0 and has 0.2, and G with 2.0 has 3.2. E comes before A although its index is
  // higher, so a pass over the activities in index order would read a start that is not yet known.
  const Case cases[] = {
      {{0.2, 3.0, 5.0, 0.2, 2.0, 2.5, 2.0},
       "5-1, 4-6, 1-2",
       5.2,
       {"A", "B", "E"},
       {0.0, 0.0, 0.2, 2.5, 0.0, 2.5, 3.2},
       {2.0, 2.2, 0.0, 0.0, 0.0, 0.2, 0.0},
       {2.0, 2.2, 0.2, 2.5, 0.0, 2.7, 3.2}},
      {{5.0, 3.0}, "A-B", 8.0, {"A", "B"}, {0.0, 0.0}, {0.0, 5.0}, {0.0, 5.0}},
      {{2.0, 0.1, 4.0, 1.0, 4.0, 3.0},
       "D-F, B-F, A-E",
       6.0,
       {"A", "E"},
       {0.0, 2.9, 2.0, 2.0, 0.0, 2.0},
       {0.0, 0.0, 0.0, 0.0, 2.0, 1.0},
       {0.0, 2.9, 2.0, 2.0, 2.0, 3.0}},
      {{0.3, 1.0, 0.0}, "2-1", 1.3, {"A", "B"}, {0.0, 0.0, 1.3}, {1.0, 0.0, 0.0}, {1.0, 0.0, 1.3}},
      {{1.0, 2.5, 3.0, 1.0, 0.0},
       "A-B, B-E",
       3.5,
       {"A", "B", "E"},
       {0.0, 0.0, 0.5, 2.5, 0.0},
       {0.0, 1.0, 0.0, 0.0, 3.5},
       {0.0, 1.0, 0.5, 2.5, 3.5}},
      {{0.1}, "", 0.1, {"A"}, {0.0}, {0.0}, {0.0}},
      {{2.0, 3.0, 1.0, 0.1, 1.0, 5.0, 1.0, 2.0, 0.3},
       "4-9, 9-3, 4-1, 6-1, 8-1, 9-5, 6-5, 8-5, 3-5, 1-2",
       10.0,
       {"A", "B", "F"},
       {0.0, 0.0, 7.6, 4.9, 4.0, 0.0, 9.0, 3.0, 7.6},
       {5.0, 7.0, 0.4, 0.0, 5.0, 0.0, 0.0, 0.0, 0.1},
       {5.0, 7.0, 8.0, 4.9, 9.0, 0.0, 9.0, 3.0, 7.7}},
      {{1.0, 2.5}, "B-A", 3.5, {"A", "B"}, {0.0, 0.0}, {2.5, 0.0}, {2.5, 0.0}},
      {{3.0, 0.0, 0.0, 5.0, 4.0},
       "C-D, C-A, D-A, C-B, E-B, D-B",
       8.0,
       {"A", "C", "D"},
       {0.0, 3.0, 0.0, 0.0, 4.0},
       {5.0, 5.0, 0.0, 0.0, 0.0},
       {5.0, 8.0, 0.0, 0.0, 4.0}},
      {{2.5, 1.0, 5.0, 0.1}, "4-1", 5.0, {"C"}, {2.4, 4.0, 0.0, 2.4}, {0.1, 0.0, 0.0, 0.0}, {2.5, 4.0, 0.0, 2.4}},
      {{0.3, 4.0}, "B-A", 4.3, {"A", "B"}, {0.0, 0.0}, {4.0, 0.0}, {4.0, 0.0}},
      {{3.0, 0.1}, "", 3.0, {"A"}, {0.0, 2.9}, {0.0, 0.0}, {0.0, 2.9}},
      {{5.0, 2.5, 0.0, 0.1},
       "3-1, 3-4, 2-4, 1-4",
       5.1,
       {"A", "C", "D"},
       {0.0, 2.5, 0.0, 0.0},
       {0.0, 0.0, 0.0, 5.0},
       {0.0, 2.5, 0.0, 5.0}},
      {{3.0}, "", 3.0, {"A"}, {0.0}, {0.0}, {0.0}},
      {{4.0}, "", 4.0, {"A"}, {0.0}, {0.0}, {0.0}},
      {{0.3, 0.3, 1.0, 2.5, 0.2, 0.3, 2.5},
       "2-1, 1-5, 2-3, 1-7, 3-7, 2-6, 1-6, 5-6, 3-6, 7-6, 1-4, 5-4, 3-4, 6-4",
       6.6,
       {"B", "C", "D", "F", "G"},
       {0.7, 0.0, 0.0, 0.0, 3.0, 0.0, 0.0},
       {0.3, 0.0, 0.3, 4.1, 0.6, 3.8, 1.3},
       {1.0, 0.0, 0.3, 4.1, 3.6, 3.8, 1.3}},
      {{0.2, 2.5, 1.0, 2.5, 5.0, 5.0, 5.0},
       "C-D, C-F, D-F, C-G, D-G, C-B, D-B, F-B, C-E, D-E, F-E, B-E, D-A, F-A, B-A",
       16.0,
       {"B", "C", "D", "E", "F"},
       {4.8, 0.0, 0.0, 0.0, 0.0, 0.0, 7.5},
       {11.0, 8.5, 0.0, 1.0, 11.0, 3.5, 3.5},
       {15.8, 8.5, 0.0, 1.0, 11.0, 3.5, 11.0}},
      {{0.3, 1.0, 0.3, 0.2},
       "A-D, C-B, D-B",
       1.5,
       {"A", "B", "D"},
       {0.0, 0.0, 0.2, 0.0},
       {0.0, 0.5, 0.0, 0.3},
       {0.0, 0.5, 0.2, 0.3}},
      {{0.1, 2.5, 2.0, 0.0},
       "4-2, 1-3, 4-3, 2-3",
       4.5,
       {"B", "C", "D"},
       {2.4, 0.0, 0.0, 0.0},
       {0.0, 0.0, 2.5, 0.0},
       {2.4, 0.0, 2.5, 0.0}},
      {{3.0, 0.1, 0.0, 0.0, 0.2, 1.0, 5.0, 2.0},
       "F-B, F-G, F-E, A-E, G-E, F-D, A-D, F-H, G-H, E-H, B-C, A-C, D-C",
       8.2,
       {"E", "F", "G", "H"},
       {3.0, 7.1, 5.2, 5.2, 0.0, 0.0, 0.0, 0.0},
       {0.0, 1.0, 3.0, 3.0, 6.0, 0.0, 1.0, 6.2},
       {3.0, 8.1, 8.2, 8.2, 6.0, 0.0, 1.0, 6.2}},
  };
  for (const Case& c : cases) {
    std::string inputs = R"({"durations": )" + json_list(c.durations);
    // The key is left out altogether for a network without pairs, so these cases also run the
    // method with no precedences given.
    if (*c.precedences != 0) inputs += R"(, "precedences": ")" + std::string(c.precedences) + "\"";
    inputs += "}";
    // The full text of the input is printed with each failure, so a failing network can be run
    // again on its own.
    const Answer a = ask("critical_path_method", inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    EXPECT_EQ(number(a, "project_duration"), c.duration) << inputs;
    EXPECT_EQ(texts(a, "critical_activities"), c.critical) << inputs;
    EXPECT_EQ(numbers(a, "slack"), c.slack) << inputs;
    EXPECT_EQ(numbers(a, "earliest_start"), c.earliest) << inputs;
    EXPECT_EQ(numbers(a, "latest_start"), c.latest) << inputs;
  }
}

// The first case by hand: the expected time is (a + 4m + b) / 6, which gives 4 for A, 6 for B and
// 2 for C. A-B is the longest path with 10. Its variance is the sum of ((b - a) / 6) squared over
// the path, 16/36 + 100/36 = 3.2222, and C adds nothing because it is off the path. A deadline of
// 10 equals the expected duration, so the probability is one half.
TEST(Pert, WorkedExampleAndEdgeCases) {
  struct Case {
    const char* inputs;
    double duration, variance, std_dev;
    // The activities of the one longest path in the order in which they are carried out. The list
    // is given from a first activity to one without successors, so an activity of length zero at
    // the end still belongs to it.
    std::vector<std::string> path;
    std::vector<double> times;
    // Set exactly when the input has a deadline. When it is empty, the answer must not contain the
    // symbol at all.
    std::optional<double> probability;
  };
  // In the two cases with four activities, A-C and B-C both take 2 + 1 = 3, but D alone takes 5
  // and is the one longest path, so the tie causes no refusal. D has three equal times and a
  // variance of 0. The probability then becomes a step: 1 for a deadline of 5, which is just met,
  // and 0 for 4.9.
  const Case cases[] = {
      {R"({"times": "2 4 6; 3 5 13; 1 2 3", "precedences": "A-B, A-C", "deadline": 10})",
       10.0,
       3.2222222222222223,
       1.7950549357115013,
       {"A", "B"},
       {4, 6, 2},
       0.5},
      {R"({"times": [[2, 4, 6], [3, 5, 13], [1, 2, 3]], "precedences": "A-B, A-C"})",
       10.0,
       3.2222222222222223,
       1.7950549357115013,
       {"A", "B"},
       {4, 6, 2},
       std::nullopt},
      // A tie off the longest path does not matter; zero variance gives 1
      // or 0.
      {R"({"times": [[1, 2, 3], [1, 2, 3], [1, 1, 1], [5, 5, 5]], "precedences": "A-C, B-C", "deadline": 5})",
       5.0,
       0.0,
       0.0,
       {"D"},
       {2, 2, 1, 5},
       1.0},
      {R"({"times": [[1, 2, 3], [1, 2, 3], [1, 1, 1], [5, 5, 5]], "precedences": "A-C, B-C", "deadline": 4.9})",
       5.0,
       0.0,
       0.0,
       {"D"},
       {2, 2, 1, 5},
       0.0},
      {R"({"times": [[2, 4, 6], [3, 5, 13]], "precedences": "1-2"})",
       10.0,
       3.2222222222222223,
       1.7950549357115013,
       {"A", "B"},
       {4, 6},
       std::nullopt},
      // A zero-length last activity ends the one critical path A, B.
      {R"({"times": [[2, 4, 6], [0, 0, 0]], "precedences": "A-B"})",
       4.0,
       0.4444444444444444,
       0.6666666666666666,
       {"A", "B"},
       {4, 0},
       std::nullopt},
      {R"({"times": [[2, 4, 6], [0, 0, 0], [0, 0, 0]], "precedences": "A-B, B-C", "deadline": 4})",
       4.0,
       0.4444444444444444,
       0.6666666666666666,
       {"A", "B", "C"},
       {4, 0, 0},
       0.5},
  };
  for (const Case& c : cases) {
    const Answer a = ask("pert_project", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    // The probability is the last symbol and appears only with a deadline, so the expected list is
    // built for each case instead of being a constant.
    std::vector<std::string> expected_symbols = {"expected_duration", "variance", "std_dev", "critical_path",
                                                 "expected_times"};
    if (c.probability) expected_symbols.push_back("probability");
    EXPECT_EQ(symbols(a), expected_symbols) << c.inputs;
    EXPECT_EQ(number(a, "expected_duration"), c.duration) << c.inputs;
    EXPECT_EQ(number(a, "variance"), c.variance) << c.inputs;
    EXPECT_EQ(number(a, "std_dev"), c.std_dev) << c.inputs;
    EXPECT_EQ(texts(a, "critical_path"), c.path) << c.inputs;
    EXPECT_EQ(numbers(a, "expected_times"), c.times) << c.inputs;
    if (c.probability) {
      EXPECT_EQ(number(a, "probability"), *c.probability) << c.inputs;
    }
  }
  // Two units after the expected duration of 10, the deadline lies 2 / 1.795 = 1.114 standard
  // deviations above it, where the normal distribution reaches 0.8674. The tolerance is half a
  // unit of the fourth decimal, as the reference value has four.
  const Answer later =
      ask("pert_project", R"({"times": "2 4 6; 3 5 13; 1 2 3", "precedences": "A-B, A-C", "deadline": 12})");
  EXPECT_NEAR(number(later, "probability"), 0.8674, 5e-5);
}

// Values at the ends of the double range: the answers the exact arithmetic
// gives, their checks kept finite, and a variance below the smallest double
// that still decides the probability by the side of the deadline.
TEST(Pert, ExtremeMagnitudes) {
  // The critical path and the standard deviation are not part of the table; these cases are about
  // sums, squares and the deadline at sizes where plain double arithmetic would overflow or
  // vanish.
  struct Case {
    const char* inputs;
    double duration, variance;
    std::optional<double> probability;
  };
  // The variance of 1/36 in the case with 1e300 comes from A alone, since B has three equal times.
  // Its deadline of -1.7e308 divided by a deviation of 1/6 would be about -1e309, past the range
  // of a double, and the probability must still come out as 0. In the case with 5e-324 the
  // deadline equals the duration, which counts as met.
  const Case cases[] = {
      // (a + 4m + b) / 6 in the check's floats would pass the largest double.
      {R"({"times": [[1e308, 1e308, 1e308]]})", 1e308, 0.0, std::nullopt},
      {R"({"times": [[1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308]], "deadline": 1e308})",
       1.7976931348623157e308, 0.0, 0.0},
      // A variance of 2.8e-342 is 0.0 as a double, yet positive.
      {R"({"times": [[0, 0, 1e-170]], "deadline": 1})", 1.6666666666666667e-171, 0.0, 1.0},
      {R"({"times": [[0, 0, 1e-170]], "deadline": 0})", 1.6666666666666667e-171, 0.0, 0.0},
      {R"({"times": [[0, 0, 1], [1e300, 1e300, 1e300]], "precedences": "A-B", "deadline": -1.7e308})", 1e300, 1.0 / 36,
       0.0},
      {R"({"times": [[5e-324, 5e-324, 5e-324]], "deadline": 5e-324})", 5e-324, 0.0, 1.0},
      // The deadline counts as typed: the double nearest 0.3 lies below
      // 3/10, yet a project of exactly 0.3 finishes by a deadline of 0.3.
      {R"({"times": [[0.3, 0.3, 0.3]], "deadline": 0.3})", 0.3, 0.0, 1.0},
      {R"({"times": [[0.1, 0.1, 0.1], [0.2, 0.2, 0.2]], "precedences": "A-B", "deadline": 0.3})", 0.3, 0.0, 1.0},
      {R"({"times": [[0.1, 0.1, 0.1], [0.2, 0.2, 0.2]], "precedences": "A-B", "deadline": 0.29999999999999993})", 0.3,
       0.0, 0.0},
  };
  for (const Case& c : cases) {
    const Answer a = ask("pert_project", c.inputs);
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.inputs << ": " << a.message;
    EXPECT_EQ(number(a, "expected_duration"), c.duration) << c.inputs;
    EXPECT_EQ(number(a, "variance"), c.variance) << c.inputs;
    // A case without a deadline makes no claim about the probability here; that the symbol is then
    // absent is tested in the worked examples.
    if (c.probability) {
      EXPECT_EQ(number(a, "probability"), *c.probability) << c.inputs;
    }
  }
}

// The sum of the largest double and the smallest positive one rounds back to the largest double,
// so it must be answered and not refused as out of range, and the tiny B still counts as critical.
// In the second project A-B adds up to as much as C alone, 1e-323, so no activity has any slack
// and all three are critical.
TEST(CriticalPath, ExtremeMagnitudes) {
  const Answer a =
      ask("critical_path_method", R"({"durations": [1.7976931348623157e308, 5e-324], "precedences": "A-B"})");
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  EXPECT_EQ(number(a, "project_duration"), 1.7976931348623157e308);
  EXPECT_EQ(texts(a, "critical_activities"), (std::vector<std::string>{"A", "B"}));
  const Answer tiny = ask("critical_path_method", R"({"durations": [5e-324, 5e-324, 1e-323], "precedences": "A-B"})");
  ASSERT_EQ(tiny.outcome, Outcome::Solved) << tiny.message;
  EXPECT_EQ(numbers(tiny, "slack"), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(texts(tiny, "critical_activities"), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(Pert, Refusals) {
  const std::string name = "PERT project duration and completion probability: ";
  // Shared by the cases with a tie. The variance is a sum over the critical path, and two longest
  // paths can have different sums, so the method refuses even when, as in the first case, both
  // paths happen to have equal variances.
  const std::string two_paths =
      name + "there is more than one critical path, so the PERT variance of the project is not determined.";
  // Builds 27 rows, one more than allowed. One case below cuts off the closing bracket and adds a
  // 28th row whose times are out of order; it must be refused for that row and not for the number
  // of rows.
  std::string rows = "[[1, 2, 3]";
  for (int i = 1; i < 27; ++i) rows += ", [1, 2, 3]";
  rows += "]";
  // Three messages come from different places: the method's own refusals carry its title, while
  // the deadline "inf" is turned down when the input is read and names the field instead. For the
  // range, a spread of 1e200 has a variance near 2.8e398, and two activities of 1e308 in a row
  // take 2e308; both lie above the largest double, about 1.8e308, though each typed number is in
  // range.
  expect_refusals(
      "pert_project",
      {{R"({"times": [[2, 4, 6], [2, 4, 6]]})", two_paths},
       {R"({"times": [[1, 2, 3], [1, 2, 3], [1, 1, 1]], "precedences": "A-C, B-C"})", two_paths},
       // 0.1 + 0.2 is exactly 0.3: two longest paths.
       {R"({"times": [[0.1, 0.1, 0.1], [0.2, 0.2, 0.2], [0.3, 0.3, 0.3]], "precedences": "A-B"})", two_paths},
       // Two zero-length ends after A: two paths, A-B and A-C.
       {R"({"times": [[2, 4, 6], [0, 0, 0], [0, 0, 0]], "precedences": "A-B, A-C"})", two_paths},
       {R"({"times": [[1, 2], [3, 4]]})",
        name + "each activity needs three times: optimistic, most likely, pessimistic."},
       {R"({"times": [[1, 2, 3, 4]]})",
        name + "each activity needs three times: optimistic, most likely, pessimistic."},
       {R"({"times": [[3, 2, 5]]})", name + "each activity needs 0 <= optimistic <= most likely <= pessimistic."},
       {R"({"times": [[-1, 0, 1]]})", name + "each activity needs 0 <= optimistic <= most likely <= pessimistic."},
       {R"({"times": [[1, 2, 3], [1, 2, 3], [2, 1, 3]]})",
        name + "each activity needs 0 <= optimistic <= most likely <= pessimistic."},
       {R"({"times": )" + rows + "}", name + "give between 1 and 26 activities."},
       // The times are tested before the activities are counted.
       {R"({"times": )" + rows.substr(0, rows.size() - 1) + ", [3, 2, 5]]}",
        name + "each activity needs 0 <= optimistic <= most likely <= pessimistic."},
       {R"({"times": [[1, 2, 3], [1, 2, 3]], "precedences": "A-B 2"})",
        name + "a precedence is a pair 'A-B' (A before B) without a number."},
       {R"({"times": [[1, 2, 3], [1, 2, 3]], "precedences": "A-C"})",
        name + "precedence A-C names an activity that does not exist (activities are A..B or 1..2)."},
       {R"({"times": [[1, 2, 3], [1, 2, 3]], "precedences": "A-B, B-A"})", name + "the precedences contain a cycle."},
       {R"({"times": [[1, 2, 3], [1, 2, 3]], "precedences": "A-B", "deadline": "inf"})",
        "deadline='inf' is not a number."},
       // A variance past the largest double.
       {R"({"times": [[0, 0, 1e200]]})", name + "the results lie beyond the range of floating-point numbers."},
       {R"({"times": [[1e308, 1e308, 1e308], [1e308, 1e308, 1e308]], "precedences": "A-B"})",
        name + "the results lie beyond the range of floating-point numbers."}});
  // The names say which rule each list breaks. infinite keeps the order 1 <= 2 <= infinity and so
  // fails as not finite. infinite_then_unordered has the same first row but a second one that is
  // out of order, and the order is reported. nan_first also fails the order, because comparing 0
  // with NaN is false.
  const std::vector<InputVector> one_row{{1.0, 2.0, 3.0}}, two_rows{{2.0, 4.0, 6.0}, {2.0, 4.0, 6.0}},
      infinite{{1.0, 2.0, kInf}}, infinite_then_unordered{{1.0, 2.0, kInf}, {3.0, 2.0, 5.0}}, none,
      uneven{{1.0, 2.0, 3.0}, {1.0, 2.0}}, nan_first{{std::nan(""), 1.0, 2.0}};
  // Calls the method directly and without precedences, which lets NaN and infinity through as
  // numbers and gives the bare message, without the title and the full stop that the engine adds.
  const auto pert = [](const std::vector<InputVector>& times, std::optional<double> deadline) {
    return refusal_of(pert_project({times, kNoPairs, deadline}));
  };
  struct Case {
    std::string refusal;
    const char* message;
  };
  // two_rows breaks two rules, with two equal longest paths and an infinite deadline, and the tie
  // has to be reported. one_row has a single path, so the same deadline gets as far as its own
  // test.
  const Case cases[] = {
      {pert(infinite, std::nullopt), "every number must be finite"},
      // Every row's order before any time is made exact.
      {pert(infinite_then_unordered, std::nullopt),
       "each activity needs 0 <= optimistic <= most likely <= pessimistic"},
      {pert(nan_first, std::nullopt), "each activity needs 0 <= optimistic <= most likely <= pessimistic"},
      {pert(uneven, std::nullopt), "each activity needs three times: optimistic, most likely, pessimistic"},
      {pert(none, std::nullopt), "give between 1 and 26 activities"},
      // The deadline is tested after the critical path.
      {pert(two_rows, kInf),
       "there is more than one critical path, so the PERT variance of the "
       "project is not determined"},
      {pert(one_row, kInf), "every input must be a finite number"},
      {pert(one_row, std::nan("")), "every input must be a finite number"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.refusal, c.message);
}

TEST(Pert, ChecksRejectTamperedResults) {
  // The input has a deadline, so the untouched result holds a probability of 0.5 besides the
  // duration of 10, the variance of 116/36 and the path A, B. A case that changes or removes the
  // probability depends on this.
  const auto pert = [](auto change) {
    return residual_after<pert_project, check_pert_project>(
        "pert_project", R"({"times": "2 4 6; 3 5 13; 1 2 3", "precedences": "A-B, A-C", "deadline": 10})", change);
  };
  // The letters are captured by value, since the returned function is used after the parameter is
  // gone.
  const auto path = [](std::vector<std::string> letters) {
    return [letters](PertOut& r) { r.critical_path = letters; };
  };
  struct Case {
    const char* what;
    double residual;
    bool passes;
  };
  // The false paths fail in different ways: A, C is a real path but takes 6 and not 10, and B
  // alone also takes 6 and leaves out its predecessor. Q would be index 16 in a project of three
  // activities, and AB is not the name of one activity. The last two must lead to a rejection and
  // not to a read outside the lists.
  const Case cases[] = {
      {"as computed", pert(AsComputed{}), true},
      {"another path", pert(path({"A", "C"})), false},
      {"a shorter path", pert(path({"B"})), false},
      {"a letter past the activities", pert(path({"Q"})), false},
      {"two letters in one name", pert(path({"AB"})), false},
      {"the duration off", pert(set_to(&PertOut::expected_duration, 10.5)), false},
      {"the variance off", pert(set_to(&PertOut::variance, 3.0)), false},
      {"the probability off", pert([](PertOut& r) { r.probability = 0.6; }), false},
      {"the probability left out", pert([](PertOut& r) { r.probability.reset(); }), false},
      // The standard deviation and the expected times are not compared.
      {"the deviation off", pert(set_to(&PertOut::std_dev, 2.0)), true},
      {"an expected time off", pert([](PertOut& r) { r.expected_times[0] = 5.0; }), true},
  };
  // The comparison is false for a NaN residual, so NaN counts as a rejection: right for a changed
  // result, and a failure for a case that should pass.
  for (const Case& c : cases) EXPECT_EQ(c.residual <= 1e-9, c.passes) << c.what << ": " << c.residual;
}

// Random networks of up to 8 activities; every path from an activity
// without predecessors to one without successors is enumerated: a unique
// longest one gives the duration, path and variance, two or more a refusal.
TEST(Pert, RandomNetworksAgainstPathEnumeration) {
  struct Case {
    std::vector<std::vector<double>> times;
    const char* precedences;
    std::optional<double> deadline;
    // When this is set, the fields after it hold zeros and empty lists that nothing reads, because
    // the loop stops at the outcome.
    bool refused;
    double duration;
    std::vector<std::string> path;
    double variance;
    std::vector<double> expected_times;
    double probability;  // -1 without a deadline
  };
  // The first network by hand: B, D, C, A take 35/12 + 13/6 + 13/6 + 4/3 = 8.5833, and their
  // variances 0.0625 + 0.0278 + 0.1111 + 0.0278 add up to 0.2292. In the second, C-B takes 1/6 +
  // 13/6 = 7/3 and A alone also 14/6 = 7/3, a tie that must be refused. In the third, the deadline
  // lies 0.5 before the expected duration, which is 1.2 standard deviations of 0.41667 and gives
  // 0.1151.
  const Case cases[] = {
      {{{0.5, 1.5, 1.5}, {2.0, 3.0, 3.5}, {0.5, 2.5, 2.5}, {2.0, 2.0, 3.0}},
       "B-D, D-C, D-A, C-A",
       std::nullopt,
       false,
       8.583333333333334,
       {"B", "D", "C", "A"},
       0.22916666666666666,
       {1.3333333333333333, 2.9166666666666665, 2.1666666666666665, 2.1666666666666665},
       -1},
      {{{0.5, 2.5, 3.5}, {0.5, 2.5, 2.5}, {0.0, 0.0, 1.0}}, "C-B", 3.3333333333333335, true, 0, {}, 0, {}, -1},
      {{{1.0, 2.0, 2.5}, {0.0, 2.0, 2.0}},
       "A-B",
       3.0833333333333335,
       false,
       3.5833333333333335,
       {"A", "B"},
       0.1736111111111111,
       {1.9166666666666667, 1.6666666666666667},
       0.11506967022170833},
      {{{2.0, 3.0, 3.0}, {2.0, 4.0, 4.0}},
       "B-A",
       std::nullopt,
       false,
       6.5,
       {"B", "A"},
       0.1388888888888889,
       {2.8333333333333335, 3.6666666666666665},
       -1},
      {{{1.0, 3.0, 3.0}, {2.0, 2.0, 2.0}},
       "A-B",
       4.666666666666667,
       false,
       4.666666666666667,
       {"A", "B"},
       0.1111111111111111,
       {2.6666666666666665, 2.0},
       0.5},
      {{{1.0, 1.0, 4.0}, {0.0, 0.0, 0.0}, {1.0, 3.0, 3.0}, {2.0, 2.0, 3.0}, {0.0, 2.0, 3.0}, {0.5, 1.5, 4.5}},
       "C-B, E-D",
       std::nullopt,
       false,
       4.0,
       {"E", "D"},
       0.2777777777777778,
       {1.5, 0.0, 2.6666666666666665, 2.1666666666666665, 1.8333333333333333, 1.8333333333333333},
       -1},
      {{{2.0, 2.0, 5.0}, {0.0, 0.0, 3.0}, {0.5, 1.5, 1.5}, {1.0, 1.0, 2.0}},
       "",
       2.0,
       false,
       2.5,
       {"A"},
       0.25,
       {2.5, 0.5, 1.3333333333333333, 1.1666666666666667},
       0.15865525393145707},
      {{{0.5, 1.5, 1.5}, {2.0, 2.0, 2.0}, {0.0, 1.0, 4.0}, {0.0, 1.0, 1.0}},
       "C-A, C-B, A-D",
       std::nullopt,
       false,
       3.5,
       {"C", "A", "D"},
       0.5,
       {1.3333333333333333, 2.0, 1.3333333333333333, 0.8333333333333334},
       -1},
      {{{1.0, 3.0, 4.0}, {0.5, 2.5, 2.5}, {0.0, 1.0, 1.5}, {0.0, 1.0, 4.0}, {1.0, 1.0, 1.0}, {0.5, 0.5, 1.5}},
       "F-D, E-C, F-A, E-A, D-A, F-B",
       4.333333333333333,
       false,
       4.833333333333333,
       {"F", "D", "A"},
       0.7222222222222222,
       {2.8333333333333335, 2.1666666666666665, 0.9166666666666666, 1.3333333333333333, 1.0, 0.6666666666666666},
       0.2781492306373674},
      {{{0.5, 1.5, 4.5}, {0.0, 1.0, 1.5}, {0.0, 0.0, 3.0}, {0.0, 2.0, 3.0}},
       "C-D, C-B, C-A, B-A",
       std::nullopt,
       false,
       3.25,
       {"C", "B", "A"},
       0.7569444444444444,
       {1.8333333333333333, 0.9166666666666666, 0.5, 1.8333333333333333},
       -1},
      {{{1.0, 2.0, 2.0}, {0.0, 1.0, 2.0}, {2.0, 3.0, 6.0}, {0.0, 0.0, 0.0}, {0.5, 0.5, 1.5}, {0.0, 2.0, 3.0}},
       "B-C, E-C, B-A, E-A, F-A, B-D, E-D, A-D",
       4.333333333333333,
       false,
       4.333333333333333,
       {"B", "C"},
       0.5555555555555556,
       {1.8333333333333333, 1.0, 3.3333333333333335, 0.0, 0.6666666666666666, 1.8333333333333333},
       0.5},
      {{{0.5, 1.5, 4.5},
        {0.0, 0.0, 0.0},
        {0.0, 0.0, 3.0},
        {0.0, 0.0, 1.0},
        {0.0, 2.0, 2.5},
        {0.0, 2.0, 3.0},
        {0.0, 0.0, 0.0},
        {0.5, 2.5, 3.5}},
       "F-G, A-B, F-B, F-D, G-D, A-C, D-C, D-H, F-E, G-E, B-E, C-E",
       4.333333333333333,
       true,
       0,
       {},
       0,
       {},
       -1},
      {{{0.5, 1.5, 1.5},
        {1.0, 2.0, 2.0},
        {0.0, 0.0, 0.0},
        {1.0, 1.0, 2.0},
        {0.0, 2.0, 2.5},
        {0.0, 1.0, 4.0},
        {0.5, 2.5, 3.5},
        {2.0, 4.0, 5.0}},
       "E-H, B-F, B-G, E-G, G-C, B-D, E-D, C-D",
       5.083333333333333,
       false,
       5.583333333333333,
       {"E", "H"},
       0.4236111111111111,
       {1.3333333333333333, 1.8333333333333333, 0.0, 1.1666666666666667, 1.75, 1.3333333333333333, 2.3333333333333335,
        3.8333333333333335},
       0.22117786664757033},
      {{{1.0, 3.0, 3.0}},
       "",
       std::nullopt,
       false,
       2.6666666666666665,
       {"A"},
       0.1111111111111111,
       {2.6666666666666665},
       -1},
      {{{1.0, 1.0, 2.0}, {0.5, 0.5, 1.5}, {1.0, 2.0, 2.0}, {1.0, 2.0, 2.5}},
       "D-C, A-C, B-C",
       4.75,
       false,
       3.75,
       {"D", "C"},
       0.09027777777777778,
       {1.1666666666666667, 0.6666666666666666, 1.8333333333333333, 1.9166666666666667},
       0.9995629563943508},
      {{{0.5, 0.5, 0.5}, {0.0, 1.0, 4.0}, {0.0, 2.0, 2.0}, {0.0, 1.0, 1.5}, {0.0, 1.0, 1.5}},
       "A-C, C-B, A-E, B-E, B-D",
       5.416666666666667,
       true,
       0,
       {},
       0,
       {},
       -1},
      {{{0.0, 2.0, 3.0}, {0.5, 1.5, 4.5}, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.5}, {1.0, 2.0, 2.0}, {0.0, 1.0, 2.0}},
       "A-E, C-E, A-B, E-D, C-F",
       4.25,
       false,
       4.75,
       {"A", "E", "D"},
       0.2847222222222222,
       {1.8333333333333333, 1.8333333333333333, 0.0, 1.0833333333333333, 1.8333333333333333, 1.0},
       0.17436833006940256},
      {{{0.0, 1.0, 1.0},
        {0.0, 2.0, 2.0},
        {0.0, 0.0, 1.0},
        {2.0, 2.0, 5.0},
        {0.0, 2.0, 5.0},
        {2.0, 3.0, 3.0},
        {0.0, 0.0, 0.0},
        {2.0, 3.0, 3.5}},
       "E-F, G-F, E-A, G-A, E-H, F-H, E-D, G-D, F-D, A-D, A-C, H-C, D-C, E-B, G-B, A-B, H-B, D-B, C-B",
       10.75,
       false,
       9.75,
       {"E", "F", "H", "C", "B"},
       0.9236111111111112,
       {0.8333333333333334, 1.6666666666666667, 0.16666666666666666, 2.5, 2.1666666666666665, 2.8333333333333335, 0.0,
        2.9166666666666665},
       0.8509535889976463},
      {{{2.0, 2.0, 2.0}, {0.5, 0.5, 1.0}, {0.0, 2.0, 2.0}},
       "A-C",
       4.666666666666666,
       false,
       3.6666666666666665,
       {"A", "C"},
       0.1111111111111111,
       {2.0, 0.5833333333333334, 1.6666666666666667},
       0.9986501019683699},
      {{{2.0, 3.0, 6.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 3.0}},
       "C-A, A-B",
       3.3333333333333335,
       false,
       3.8333333333333335,
       {"C", "A", "B"},
       0.6944444444444444,
       {3.3333333333333335, 0.0, 0.5},
       0.2742531177500736},
      {{{0.5, 2.5, 3.5}}, "", std::nullopt, false, 2.3333333333333335, {"A"}, 0.25, {2.3333333333333335}, -1},
      {{{0.0, 0.0, 0.0}, {0.0, 2.0, 3.0}, {0.0, 1.0, 4.0}, {0.0, 2.0, 2.0}, {0.5, 2.5, 3.0}, {0.0, 1.0, 4.0}},
       "C-A, C-E, A-E, C-D, E-D",
       std::nullopt,
       true,
       0,
       {},
       0,
       {},
       -1},
      {{{0.0, 1.0, 4.0}, {0.5, 0.5, 3.5}, {0.5, 1.5, 1.5}, {0.5, 1.5, 4.5}},
       "D-B, D-A, B-A, D-C, B-C",
       5.166666666666667,
       true,
       0,
       {},
       0,
       {},
       -1},
      {{{0.0, 0.0, 3.0}, {2.0, 2.0, 5.0}, {0.5, 0.5, 0.5}, {1.0, 2.0, 2.5}, {0.0, 1.0, 1.0}},
       "A-B, C-B, B-D, C-E, D-E",
       6.75,
       true,
       0,
       {},
       0,
       {},
       -1},
      {{{1.0, 3.0, 4.0}, {0.5, 0.5, 3.5}, {0.0, 0.0, 0.5}, {0.0, 2.0, 2.0}, {0.0, 2.0, 2.0}, {1.0, 1.0, 2.0}},
       "E-F",
       2.8333333333333335,
       true,
       0,
       {},
       0,
       {},
       -1},
      {{{1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, {1.0, 2.0, 3.0}, {2.0, 2.0, 3.0}, {0.0, 1.0, 2.0}, {0.0, 1.0, 1.0}},
       "C-F, A-D, D-B, F-E, D-E",
       5.166666666666667,
       true,
       0,
       {},
       0,
       {},
       -1},
  };
  for (const Case& c : cases) {
    std::string times = "[";
    // The comma goes in front of each row but the first, so the text is a valid JSON list of lists
    // for a single activity as well.
    for (std::size_t i = 0; i < c.times.size(); ++i) times += (i > 0 ? ", " : "") + json_list(c.times[i]);
    std::string inputs = R"({"times": )" + times + "]";
    if (*c.precedences != 0) inputs += R"(, "precedences": ")" + std::string(c.precedences) + "\"";
    // The deadline is added only when the case has one; leaving the key out is what makes the
    // answer come without a probability.
    if (c.deadline) inputs += R"(, "deadline": )" + json_number(*c.deadline);
    inputs += "}";
    const Answer a = ask("pert_project", inputs);
    // For a refused network the outcome alone is compared. The exact message for a tie is tested
    // in the refusals above.
    if (c.refused) {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput) << inputs;
      continue;
    }
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    EXPECT_EQ(number(a, "expected_duration"), c.duration) << inputs;
    EXPECT_EQ(texts(a, "critical_path"), c.path) << inputs;
    EXPECT_EQ(number(a, "variance"), c.variance) << inputs;
    EXPECT_EQ(numbers(a, "expected_times"), c.expected_times) << inputs;
    // The probability goes through the normal distribution function, so it gets a tolerance for
    // the last digits, while the other numbers must match exactly. A negative value marks a case
    // without a deadline, and there the output must be missing, not zero or empty.
    if (c.probability >= 0)
      EXPECT_NEAR(number(a, "probability"), c.probability, 1e-15) << inputs;
    else
      EXPECT_EQ(output(a, "probability"), nullptr) << inputs;
  }
}

}  // namespace
}  // namespace tarnek
