// Each row of the phrase table judged on two questions written for it
// (row_questions.h): every row has its two, the row's writing is in them,
// and each reads as stated, with no value it does not state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ask/lexicon.h"
#include "ask/phrase_table.h"
#include "ask/read_values.h"
#include "ask/reader.h"
#include "ask/row_questions.h"
#include "ask/written_values.h"
#include "json/json.h"

namespace tarnek {
namespace {

using test_support::edges_of;
using test_support::kRowQuestions;
using test_support::relation_list;
using test_support::RowQuestion;

// Checks a shared list of questions against the phrase table, from the rows' names through to the
// values read out of each question. The first two tests work on the table itself: one counts the
// questions filed under each row, the other runs that row's matcher over the question's tokens.
// The last test puts the question through answer_question and compares outcome, capability and
// inputs with what the list states. Inputs are compared by meaning rather than by spelling,
// through the helpers between the tests. A name that no row bears gives null here, which callers
// must handle.
const PhraseRow* row_named(std::string_view name) {
  for (const PhraseRow& row : phrase_rows())
    if (row.name == name) return &row;
  return nullptr;
}

TEST(RowQuestions, EveryRowHasTwoQuestions) {
  std::map<std::string_view, int> per_row;
  for (const RowQuestion& q : kRowQuestions) {
    EXPECT_NE(row_named(q.row), nullptr) << "no phrase row is named '" << q.row << "'";
    ++per_row[q.row];
  }
  // Indexing the map creates a zero count for a row without questions, so such a row fails here
  // instead of being passed over.
  for (const PhraseRow& row : phrase_rows()) EXPECT_EQ(per_row[row.name], 2) << row.name;
}

// Anywhere in the question, before any row has taken a token.
TEST(RowQuestions, TheRowsWritingOccursInItsQuestions) {
  for (const RowQuestion& q : kRowQuestions) {
    const PhraseRow* row = row_named(q.row);
    // An unknown name is already reported by EveryRowHasTwoQuestions; skipping it here avoids
    // dereferencing null.
    if (row == nullptr) continue;
    const std::vector<Token> tokens = tokenize_text(q.question);
    std::vector<lx::Classes> classes;
    for (const Token& t : tokens) classes.push_back(token_classes(t));
    const std::vector<std::uint8_t> taken(tokens.size(), 0);
    const PhraseInput in{tokens, classes, taken};
    bool found = false;
    // Tries each token as a starting point and stops at the first hit. A match must end beyond its
    // start, so one that consumes no token does not count.
    for (std::size_t k = 0; k < tokens.size() && !found; ++k)
      if (const auto m = match_row(*row, in, k); m && m->end > k) found = true;
    EXPECT_TRUE(found) << q.row << ": " << q.question;
  }
}

// ---- values compared by value ----

bool same_value(const JsonValue& want, const JsonValue& got);

// Order matters: items are compared position by position. It and same_value call each other, so
// nested arrays are compared at any depth.
bool same_items(const JsonArray& want, const JsonArray& got) {
  if (want.size() != got.size()) return false;
  for (std::size_t k = 0; k < want.size(); ++k)
    if (!same_value(want[k], got[k])) return false;
  return true;
}

bool same_value(const JsonValue& want, const JsonValue& got) {
  if (want.is_number() && got.is_number()) {
    const double x = number_value(want), y = number_value(got);
    // The tolerance is relative for large numbers and never below 1e-9. For 2000000 and
    // 2000000.001 it is about 0.002, so they are equal; 0 and 0.001 are not.
    return std::abs(x - y) <= 1e-9 * std::max({std::abs(x), std::abs(y), 1.0});
  }
  if (want.is_array() && got.is_array()) return same_items(want.as_array(), got.as_array());
  if (want.is_string() && got.is_string()) {
    if (want.as_string() == got.as_string()) return true;
    // Edges typed otherwise ("A-B 4" and "A-B 4.0") are the same edges.
    const JsonValue a = edges_of(want.as_string()), b = edges_of(got.as_string());
    // The list must not be empty, or two different strings that both yield no edges would pass as
    // equal.
    return a.is_array() && b.is_array() && !a.as_array().empty() && same_items(a.as_array(), b.as_array());
  }
  return want == got;
}

// "<=" for every constraint is what no relations at all mean.
bool all_at_most(const JsonValue* relations) {
  // A null pointer stands for an input that is absent. An empty list passes as well, since all_of
  // holds for no items.
  if (relations == nullptr) return true;
  if (!relations->is_string()) return false;
  const auto list = relation_list(relations->as_string());
  return std::all_of(list.begin(), list.end(), [](const std::string& r) { return r == "<="; });
}

// The inputs that differ from those stated: missing, extra or other.
std::vector<std::string> differing_inputs(const JsonValue& want, const JsonValue& got) {
  // With a=1, b=2 wanted and b=2, c=3 read, the result is a, then c.
  std::vector<std::string> out;
  const auto differs = [&](const std::string& name) {
    const JsonValue* a = want.find(name);
    const JsonValue* b = got.find(name);
    // Needed before the null test below, which would otherwise report relations left out on one
    // side and spelled out as "<=" on the other.
    if (name == "relations" && all_at_most(a) && all_at_most(b)) return false;
    return a == nullptr || b == nullptr || !same_value(*a, *b);
  };
  for (const auto& [name, value] : want.as_object())
    if (differs(name)) out.push_back(name);
  // Only names the first pass could not see are added, so no name is listed twice.
  for (const auto& [name, value] : got.as_object())
    if (want.find(name) == nullptr && differs(name)) out.push_back(name);
  return out;
}

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

TEST(RowQuestions, EachReadsAsStated) {
  for (const RowQuestion& q : kRowQuestions) {
    SCOPED_TRACE(std::string(q.row) + ": " + q.question);
    const auto want = parse_json(q.inputs);
    // ASSERT leaves the whole test, so later questions go unjudged, while a failed EXPECT lets the
    // loop go on.
    ASSERT_TRUE(want && want->is_object()) << q.inputs;
    const JsonValue r = answer_question(q.question);
    const std::string outcome = r.find("outcome")->as_string();
    const JsonValue* capability = r.find("capability");
    const JsonValue* message = r.find("message");
    const std::string said = message != nullptr && message->is_string() ? message->as_string() : "";
    // A null held means the question must be solved; otherwise it is text the message must
    // contain.
    if (q.held == nullptr) {
      EXPECT_EQ(outcome, "SOLVED") << said;
    } else {
      EXPECT_NE(outcome, "SOLVED");
      EXPECT_TRUE(said.find(q.held) != std::string::npos) << "the reason does not name " << q.held << ": " << said;
    }
    // Held questions are checked from here on too: even unsolved, they must report the stated
    // capability and inputs.
    ASSERT_TRUE(capability != nullptr && capability->is_string()) << outcome << ": " << said;
    EXPECT_EQ(capability->as_string(), q.key);
    const JsonValue* inputs = r.find("inputs");
    ASSERT_TRUE(inputs != nullptr && inputs->is_object());
    const auto wrong = differing_inputs(*want, *inputs);
    EXPECT_TRUE(wrong.empty()) << "inputs not as stated: " << joined(wrong) << "\n  read: " << write_json(*inputs);
  }
}

}  // namespace
}  // namespace tarnek
