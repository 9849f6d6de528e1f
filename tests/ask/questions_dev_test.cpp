// A development set of questions written apart from the reader (copied from
// the project's shared set into questions_dev/): each asks one capability
// with the values a careful reader takes, or must be refused. The counts are
// pinned, so that a change that loses a question (or gains one) shows and is
// re-pinned on purpose; a SOLVED answer with another capability or another
// value fails at once. TARNEK_DEV_TRACE=1 prints every question's reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "ask/read_values.h"
#include "ask/reader.h"
#include "ask/written_values.h"
#include "engine/edge_text.h"
#include "json/json.h"

namespace tarnek {
namespace {

using test_support::edges_of;
using test_support::relation_list;

struct DevQuestion {
  std::string id, question, key, expect;
  JsonValue inputs;
  std::string near_key;  // a question missing an input: the capability meant
};

std::vector<DevQuestion> load(std::string_view file) {
  const char* root = std::getenv("TARNEK_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/tests/ask/questions_dev/" + std::string(file));
  std::vector<DevQuestion> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const auto row = parse_json(line);
    EXPECT_TRUE(row.has_value()) << line;
    if (!row) continue;
    const JsonValue* key = row->find("key");
    const JsonValue* near = row->find("near_key");
    out.push_back({row->find("id")->as_string(), row->find("q")->as_string(),
                   key != nullptr && key->is_string() ? key->as_string() : "", row->find("expect")->as_string(),
                   *row->find("inputs"), near != nullptr && near->is_string() ? near->as_string() : ""});
  }
  return out;
}

bool same_value(const std::string& name, const JsonValue& read, const JsonValue& stated) {
  if (read.is_string() && stated.is_array()) return same_value(name, edges_of(read.as_string()), stated);
  if (name == "relations" && read.is_string() && stated.is_string()) {
    auto a = relation_list(read.as_string()), b = relation_list(stated.as_string());
    if (b.size() == 1)
      for (auto& x : a)
        if (x != b[0]) return false;
    return b.size() == 1 ? !a.empty() : a == b;
  }
  if (read.is_number() && stated.is_number()) {
    const double x = number_value(read), y = number_value(stated);
    return std::abs(x - y) <= 1e-9 * std::max({std::abs(x), std::abs(y), 1e-300});
  }
  if (read.is_string() && stated.is_number()) return read.as_string() == stated.number_text();
  if (read.is_number() && stated.is_string()) return read.number_text() == stated.as_string();
  if (read.is_array() && stated.is_array()) {
    if (read.as_array().size() != stated.as_array().size()) return false;
    for (std::size_t k = 0; k < read.as_array().size(); ++k)
      if (!same_value(name, read.as_array()[k], stated.as_array()[k])) return false;
    return true;
  }
  if (read.is_string() && stated.is_string()) return read.as_string() == stated.as_string();
  return read == stated;
}

// An input read beyond the stated ones is right only at its default.
bool is_default(const std::string& name, const JsonValue& v) {
  if (name == "relations" && v.is_string()) {
    for (const std::string& r : relation_list(v.as_string()))
      if (r != "<=") return false;
    return true;
  }
  if (v.is_number()) {
    const double x = number_value(v);
    return ((name == "s" || name == "F_" || name == "d" || name == "e" || name == "f0") && x == 0.0) ||
           (name == "c" && x == 1.0);
  }
  if (v.is_bool()) return name == "wall" && !v.as_bool();
  if (v.is_string())
    return (name == "goal" && v.as_string() == "optimum") ||
           (name == "criterion" && v.as_string() == "wait_probability");
  return false;
}

// Every input read is one the question states, with its value, or a
// default: a held-back form holding them asks only for what is missing.
bool no_wrong_input(const JsonValue& read, const JsonValue& stated) {
  for (const auto& [name, value] : read.as_object()) {
    const JsonValue* said = stated.find(name);
    if (said == nullptr ? !is_default(name, value) : !same_value(name, value, *said)) return false;
  }
  return true;
}

// A stated input left unread is read right where it is the default: the
// engine computes with the same value.
bool same_inputs(const JsonValue& read, const JsonValue& stated) {
  for (const auto& [name, value] : stated.as_object()) {
    const JsonValue* got = read.find(name);
    if (got == nullptr ? !is_default(name, value) : !same_value(name, *got, value)) return false;
  }
  for (const auto& [name, value] : read.as_object())
    if (stated.find(name) == nullptr && !is_default(name, value)) return false;
  return true;
}

bool tracing() {
  const char* t = std::getenv("TARNEK_DEV_TRACE");
  return t != nullptr && std::string_view(t) == "1";
}

struct Counts {
  int asked = 0, capability_right = 0, inputs_right = 0, solved = 0, solved_right = 0, solved_wrong = 0;
  int refusals = 0, refusals_right = 0;
  int held_wrong = 0;  // held back for the right capability, with a wrong value in the form
};

Counts measure(const std::vector<DevQuestion>& rows) {
  Counts c;
  for (const DevQuestion& row : rows) {
    const JsonValue r = answer_question(row.question);
    const std::string outcome = r.find("outcome")->as_string();
    const JsonValue* capability = r.find("capability");
    const bool key_right = !row.key.empty() && capability->is_string() && capability->as_string() == row.key;
    const bool values_right = key_right && same_inputs(*r.find("inputs"), row.inputs);
    const bool solved = outcome == "SOLVED";
    const std::string& meant = row.key.empty() ? row.near_key : row.key;
    const bool held_wrong = !solved && !meant.empty() && capability->is_string() && capability->as_string() == meant &&
                            !no_wrong_input(*r.find("inputs"), row.inputs);
    c.held_wrong += held_wrong;
    EXPECT_FALSE(held_wrong) << row.id << ": " << row.question << "\nthe form holds " << write_json(*r.find("inputs"));
    if (row.expect == "SOLVED") {
      ++c.asked;
      c.capability_right += key_right;
      c.inputs_right += values_right;
      c.solved += solved;
      c.solved_right += solved && values_right;
    } else {
      ++c.refusals;
      const bool any_refusal = row.expect == "AMBIGUOUS" || row.expect == "OUT_OF_SCOPE";
      c.refusals_right += any_refusal ? !solved : outcome == row.expect;
    }
    const bool wrong = solved && !(row.expect == "SOLVED" && values_right);
    c.solved_wrong += wrong;
    EXPECT_FALSE(wrong) << row.id << ": " << row.question << "\nread " << write_json(r);
    if (tracing())
      std::cout << row.id << " " << outcome << (solved && values_right ? " RIGHT" : "") << " "
                << (capability->is_string() ? capability->as_string() : "-") << " " << write_json(*r.find("inputs"))
                << " " << (r.find("message") ? write_json(*r.find("message")) : "") << "\n";
  }
  return c;
}

TEST(QuestionsDev, CapabilityQuestionsAndRefusalsReadAsPinned) {
  const Counts c = measure(load("questions.jsonl"));
  std::cout << "development set: " << c.asked << " asking a capability, capability right " << c.capability_right
            << ", every input right " << c.inputs_right << ", SOLVED " << c.solved << " (right " << c.solved_right
            << "); refusals right " << c.refusals_right << " of " << c.refusals << "; SOLVED wrong " << c.solved_wrong
            << "\n";
  EXPECT_EQ(c.asked, 144);
  EXPECT_EQ(c.solved_wrong, 0);
  // Pinned: raise them when a change reads more, never lower them to let one through.
  EXPECT_EQ(c.capability_right, 143);
  EXPECT_EQ(c.inputs_right, 137);
  EXPECT_EQ(c.solved_right, 136);
  EXPECT_EQ(c.refusals_right, 30);
}

TEST(QuestionsDev, ProbesEndRightOrRefused) {
  const Counts c = measure(load("probes.jsonl"));
  std::cout << "probes: SOLVED right " << c.solved_right << " of " << c.asked << "; refusals right " << c.refusals_right
            << " of " << c.refusals << "; SOLVED wrong " << c.solved_wrong << "\n";
  EXPECT_EQ(c.solved_wrong, 0);
  EXPECT_EQ(c.solved_right, 22);
  EXPECT_EQ(c.refusals_right, 5);
}

}  // namespace
}  // namespace tarnek
