// Inputs far longer than any capability takes, through the engine: each is
// refused at its first entry past its bound, as a JSON list as for a text,
// and the refusal quotes no value whole.
#include <gtest/gtest.h>

#include <string>

#include "procedures/capability_answers.h"

namespace tarnek {
namespace {

using capability_test::ask;

// n copies of `item` joined by `sep`.
std::string repeated(const std::string& item, const std::string& sep, std::size_t n) {
  std::string out;
  out.reserve(n * (item.size() + sep.size()));
  for (std::size_t k = 0; k < n; ++k) out += (k > 0 ? sep : "") + item;
  return out;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(LongInputs, AreRefusedAtTheirBound) {
  const std::string cut_digits = std::string(32, '1') + "\u2026";
  const struct {
    const char* what;
    const char* key;
    std::string inputs;
    std::string message;
  } cases[] = {
      {"a json vector", "knapsack_01",
       R"({"values": [)" + repeated("7", ",", 200000) + R"(], "weights": [1, 2], "capacity": 3})",
       "values: allows at most 40 entries, got 200000."},
      {"a text vector", "knapsack_01",
       R"({"values": )" + quoted(repeated("7", " ", 200000)) + R"(, "weights": [1, 2], "capacity": 3})",
       "values: allows at most 40 entries, got 200000."},
      {"json matrix rows", "assignment_min_cost", R"({"C": [)" + repeated("[1, 2]", ",", 50000) + "]}",
       "C: allows at most 1000 rows, got 50000."},
      {"a json matrix row", "assignment_min_cost", R"({"C": [[)" + repeated("7", ",", 200000) + "]]}",
       "C: allows at most 1000 entries in a row, got 200000."},
      {"text matrix rows", "linear_program",
       R"({"sense": "maximize", "c": [1, 1], "A": )" + quoted(repeated("1 1", "; ", 50000)) + R"(, "b": [1, 1]})",
       "A: allows at most 1000 rows, got 50000."},
      {"json edges", "minimum_spanning_tree", R"({"edges": [)" + repeated(R"(["A", "B", 1])", ",", 50000) + "]}",
       "edges: allows at most 300 entries, got 50000."},
      {"text edges", "critical_path_method",
       R"({"durations": [1, 2], "precedences": )" + quoted(repeated("A-B", ", ", 50000)) + "}",
       "precedences: allows at most 1000 entries, got 50000."},
      // Quoted values are cut to 32 characters.
      {"a long number", "eoq", R"({"D": )" + quoted(std::string(100000, '1')) + R"(, "S": 1, "H": 1})",
       "D='" + cut_digits + "' is too long for a number (more than 1000 characters)."},
      {"a long choice", "linear_program",
       R"({"sense": )" + quoted(std::string(100000, 'x')) + R"(, "c": [1], "A": [[1]], "b": [1]})",
       "sense: one of maximize, minimize; got '" + std::string(32, 'x') + "\u2026'."},
      {"a long input name", "eoq", "{" + quoted(std::string(100000, 'q')) + R"(: 1})",
       "'" + std::string(32, 'q') +
           "\u2026' is not an input of eoq. It takes: D (demand per period (units, e.g. per "
           "year)), S (fixed cost per order), H (holding cost per unit per period)."},
      {"a long activity name", "critical_path_method",
       R"({"durations": [1, 2], "precedences": )" + quoted("A-" + std::string(100000, 'Z')) + "}",
       "Critical path method (project duration and slack): precedence A-" + std::string(32, 'Z') +
           "\u2026 names an activity that does not exist (activities are A..B or 1..2)."},
  };
  for (const auto& c : cases) {
    const Answer a = ask(c.key, c.inputs);
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << c.what;
    EXPECT_EQ(a.message, c.message) << c.what;
  }
}

}  // namespace
}  // namespace tarnek
