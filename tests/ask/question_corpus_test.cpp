// Questions typed as users type them: whatever the reader makes of them, a
// question answered SOLVED names the capability it asked for and carries
// exactly the values it stated. The test also prints how many of the
// questions the reader reads (capability right, every stated value right,
// answered), as a figure to follow, not a target. Probes of likely misreadings
// must end exactly right or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <string>

#include "ask/question_corpus.h"
#include "ask/reader.h"
#include "ask/written_values.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::json;
using test_support::kCorpus;
using test_support::kProbes;

// Edges written "A-B 4, B-C 1" as the list [["A", "B", 4], ["B", "C", 1]].
JsonValue edge_list(std::string_view text) {
  JsonArray edges;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string item(text.substr(start, comma - start));
    item.erase(0, item.find_first_not_of(' '));
    const std::size_t dash = item.find('-'), space = item.find(' ');
    JsonArray edge = {JsonValue::string(item.substr(0, dash)),
                      JsonValue::string(item.substr(dash + 1, space == std::string::npos ? space : space - dash - 1))};
    if (space != std::string::npos) edge.push_back(JsonValue::number(std::stod(item.substr(space + 1))));
    edges.push_back(JsonValue::array(std::move(edge)));
    start = comma + 1;
  }
  return JsonValue::array(std::move(edges));
}

bool same_value(const JsonValue& a, const JsonValue& b) {
  if (a.is_array() && b.is_string()) return same_value(a, edge_list(b.as_string()));
  if (a.is_number() && b.is_number()) {
    const double x = number_value(a), y = number_value(b);
    return std::abs(x - y) <= 1e-9 * std::max({std::abs(x), std::abs(y), 1e-300});
  }
  if (a.is_array() && b.is_array()) {
    if (a.as_array().size() != b.as_array().size()) return false;
    for (std::size_t k = 0; k < a.as_array().size(); ++k)
      if (!same_value(a.as_array()[k], b.as_array()[k])) return false;
    return true;
  }
  return a == b;
}

// The inputs read are the stated ones, no more and no fewer.
bool same_inputs(const JsonValue& read, const JsonValue& stated) {
  if (read.as_object().size() != stated.as_object().size()) return false;
  for (const auto& [name, value] : stated.as_object()) {
    const JsonValue* got = read.find(name);
    if (got == nullptr || !same_value(*got, value)) return false;
  }
  return true;
}

// Every input a held-back form holds is one the question states, with its
// value: the user completes the form, so a wrong value there is a wrong
// answer waiting.
bool form_holds_only_stated(const JsonValue& read, const JsonValue& stated) {
  for (const auto& [name, value] : read.as_object()) {
    const JsonValue* said = stated.find(name);
    if (said == nullptr || !same_value(value, *said)) return false;
  }
  return true;
}

// The key is one of the row's keys, separated by blanks.
bool answers(std::string_view keys, std::string_view key) {
  for (std::size_t start = 0; start <= keys.size();) {
    const std::size_t end = std::min(keys.find(' ', start), keys.size());
    if (keys.substr(start, end - start) == key) return true;
    start = end + 1;
  }
  return false;
}

TEST(QuestionCorpus, NoQuestionIsAnsweredWithValuesOrACapabilityItDidNotState) {
  std::size_t answerable = 0, capability_right = 0, inputs_right = 0, solved = 0, solved_wrong = 0;
  std::size_t refusals = 0, refused = 0;
  for (const auto& row : kCorpus) {
    SCOPED_TRACE(row.question);
    const JsonValue stated = json(row.stated);
    const JsonValue r = answer_question(row.question);
    const std::string outcome = r.find("outcome")->as_string();
    const JsonValue* capability = r.find("capability");
    const bool key_right = capability->is_string() && answers(row.key, capability->as_string());
    const bool values_right = key_right && same_inputs(*r.find("inputs"), stated);
    const bool asked_solved = std::string(row.expect) == "SOLVED";
    if (asked_solved) {
      ++answerable;
      capability_right += key_right;
      inputs_right += values_right;
      solved += outcome == "SOLVED";
    } else {
      ++refusals;
      refused += outcome != "SOLVED";
    }
    const bool right = outcome != "SOLVED" || (asked_solved && values_right);
    if (outcome != "SOLVED" && key_right && *row.key != '\0') {
      EXPECT_TRUE(form_holds_only_stated(*r.find("inputs"), stated))
          << "held back with a value it does not state: " << write_json(*r.find("inputs"));
    }
    if (outcome == "SOLVED") {
      solved_wrong += !right;
      EXPECT_TRUE(asked_solved) << "a question to refuse was answered: " << write_json(r);
      EXPECT_TRUE(key_right) << write_json(r);
      EXPECT_TRUE(values_right) << "stated " << row.stated << ", read " << write_json(*r.find("inputs"));
    }
  }
  std::cout << "questions to answer: " << answerable << ", capability right: " << capability_right
            << ", every input right: " << inputs_right << ", SOLVED: " << solved
            << "; questions to refuse: " << refusals << ", refused: " << refused << "; SOLVED wrong: " << solved_wrong
            << "\n";
}

// Likely misreadings end right or refused, never SOLVED with another value.
TEST(QuestionCorpus, ProbesEndRightOrRefused) {
  std::size_t right = 0, refused = 0, wrong = 0;
  for (const auto& probe : kProbes) {
    SCOPED_TRACE(probe.question);
    const JsonValue r = answer_question(probe.question);
    const JsonValue* capability = r.find("capability");
    const bool solved = r.find("outcome")->as_string() == "SOLVED";
    const bool key_right = capability->is_string() && answers(probe.key, capability->as_string());
    const bool exact = solved && key_right && same_inputs(*r.find("inputs"), json(probe.stated));
    if (!solved && key_right) {
      EXPECT_TRUE(form_holds_only_stated(*r.find("inputs"), json(probe.stated)))
          << "held back with a value it does not state: " << write_json(*r.find("inputs"));
    }
    if (!solved) {
      ++refused;
    } else if (exact) {
      ++right;
    } else {
      ++wrong;
      ADD_FAILURE() << "stated " << probe.stated << ", read " << write_json(r);
    }
  }
  std::cout << "probes: " << std::size(kProbes) << ", SOLVED right: " << right << ", refused: " << refused
            << "; SOLVED wrong: " << wrong << "\n";
}

}  // namespace
}  // namespace tarnek
