#include "desktop/question.h"

#include <gtest/gtest.h>

namespace tarnek {
namespace {

// The fake reader answers with `ask_result`; the fake search lists eight
// capabilities.
std::string ask_result;
int asks = 0;
std::string asked_question;
JsonValue fake_ask(std::string_view question) {
  ++asks;
  asked_question = std::string(question);
  return parse_json(ask_result).value();
}
std::vector<CapRow> eight_closest(std::string_view, std::size_t limit) {
  std::vector<CapRow> rows;
  for (int i = 0; i < 8; ++i) rows.push_back(make_cap_row("optimization", "near" + std::to_string(i), "", "", 0.0f));
  EXPECT_EQ(limit, 6u);
  return rows;
}

std::vector<std::string> keys(const std::vector<CapRow>& rows) {
  std::vector<std::string> out;
  for (const CapRow& r : rows) out.push_back(r.key);
  return out;
}

QuestionResult read(std::string_view question, std::string result) {
  ask_result = std::move(result);
  return read_question(question, fake_ask, eight_closest);
}

class QuestionBridge : public ::testing::Test {
 protected:
  void SetUp() override { asks = 0; }
};

TEST_F(QuestionBridge, ABlankQuestionIsNotAskedAtAll) {
  const auto result = read(" \t\u2003", "{}");
  const auto& not_read = std::get<NotRead>(result);
  EXPECT_EQ(not_read.message, "Type a question, e.g. one of the worked examples.");
  EXPECT_TRUE(not_read.rows.empty());
  EXPECT_EQ(asks, 0);
}

TEST_F(QuestionBridge, NotReadQuestions) {
  struct Case {
    const char* name;
    const char* result;
    std::string message;
    std::vector<std::string> rows;
  };
  const std::string fixed = std::string(kNotReadMessage);
  const Case cases[] = {
      {"out of scope, no alternatives: the closest by the search",
       R"({"outcome":"OUT_OF_SCOPE","capability":null,"message":"engine text","alternatives":[]})",
       fixed,
       {"near0", "near1", "near2", "near3", "near4", "near5"}},
      {"ambiguous: the engine's message and its first six, repeats kept",
       R"({"outcome":"AMBIGUOUS","capability":null,"message":"Choose one.","alternatives":[)"
       R"({"capability":"b","name":"B"},{"capability":"a"},{"capability":"b"},{"name":"no key"},{"capability":"c"},)"
       R"({"capability":"d"},{"capability":"e"},{"capability":"f"},{"capability":"g"}]})",
       "Choose one.",
       {"b", "a", "b", "c", "d", "e"}},
      {"ambiguous without a message text",
       R"({"outcome":"AMBIGUOUS","message":5,"alternatives":[{"capability":"a"}]})",
       fixed,
       {"a"}},
      {"other refusals keep the fixed message",
       R"({"outcome":"INVALID_INPUT","capability":null,"message":"too long","alternatives":[{"capability":"x"}]})",
       fixed,
       {"x"}},
      {"a capability that is not a text",
       R"({"outcome":"SOLVED","capability":5})",
       fixed,
       {"near0", "near1", "near2", "near3", "near4", "near5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = read("  what is this  ", c.result);
    ASSERT_TRUE(std::holds_alternative<NotRead>(result));
    EXPECT_EQ(std::get<NotRead>(result).message, c.message);
    EXPECT_EQ(keys(std::get<NotRead>(result).rows), c.rows);
    EXPECT_EQ(asked_question, "what is this");
  }
}

TEST_F(QuestionBridge, AReadQuestionKeepsItsCapabilityInputsAndOtherReadings) {
  const auto result =
      read("q", R"({"capability":"eoq","name":"Engine name","kind":"procedure",)"
                R"("inputs":{"top":"1"},"request":{"inputs":{"D":"1200","S":"50 USD","H":3},"target":"Q"},)"
                R"("target":"ignored","alternatives":[{"capability":"eoq"},{"capability":"epq"},)"
                R"({"capability":"a"},{"capability":"epq"},{"capability":"b"},{"capability":"c"},)"
                R"({"capability":"d"},{"capability":"e"},{"capability":"f"}],)"
                R"("outcome":"SOLVED","message":"done","answer":{"outcome":"SOLVED"}})");
  const auto& reading = std::get<QuestionReading>(result);
  EXPECT_EQ(reading.row.key, "eoq");
  EXPECT_EQ(reading.row.model_id, "optimization");
  EXPECT_NE(reading.row.name, "Engine name");  // the catalogue's name wins
  ASSERT_EQ(reading.inputs.size(), 3u);
  EXPECT_EQ(reading.inputs[1].name, "S");
  EXPECT_EQ(reading.inputs[1].value, "50");
  EXPECT_EQ(reading.inputs[1].unit, "USD");
  EXPECT_EQ(reading.inputs[2].value, "3");
  EXPECT_EQ(keys(reading.others), (std::vector<std::string>{"epq", "a", "b", "c", "d", "e"}));
  EXPECT_EQ(reading.target, "Q");
  EXPECT_EQ(reading.outcome, Outcome::Solved);
  EXPECT_EQ(reading.message, "done");
  EXPECT_TRUE(reading.has_answer);
}

TEST_F(QuestionBridge, ReadingsWithoutAnAnswer) {
  struct Case {
    const char* name;
    const char* result;
    std::optional<Outcome> outcome;
    bool has_answer;
    std::vector<std::string> inputs;
    std::vector<std::string> needs;
  };
  const Case cases[] = {
      {"needs input",
       R"({"capability":"eoq","outcome":"NEEDS_INPUT","needs":["S",3,"H"],"inputs":{"D":"1"}})",
       Outcome::NeedsInput,
       false,
       {"D"},
       {"S", "H"}},
      {"answer null",
       R"({"capability":"eoq","outcome":"INVALID_INPUT","answer":null,"request":{"inputs":[1]}})",
       Outcome::InvalidInput,
       false,
       {},
       {}},
      {"ambiguous with an answer",
       R"({"capability":"eoq","outcome":"AMBIGUOUS","answer":{},"request":5,"inputs":{"a":1}})",
       Outcome::Ambiguous,
       false,
       {"a"},
       {}},
      {"a word that is no outcome code, with an answer",
       R"({"capability":"eoq","outcome":"ambiguous","answer":{},"inputs":{}})",
       std::nullopt,
       true,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QuestionResult result = read("q", c.result);
    const auto& reading = std::get<QuestionReading>(result);
    EXPECT_EQ(reading.outcome, c.outcome);
    EXPECT_EQ(reading.has_answer, c.has_answer);
    std::vector<std::string> names;
    for (const ReadInput& in : reading.inputs) names.push_back(in.name);
    EXPECT_EQ(names, c.inputs);
    EXPECT_EQ(reading.needs, c.needs);
    EXPECT_FALSE(reading.target);
  }
}

TEST_F(QuestionBridge, AKeyTheCatalogueDoesNotListKeepsTheEnginesName) {
  const QuestionResult named = read("q", R"({"capability":"unlisted","name":"Its name"})");
  EXPECT_EQ(std::get<QuestionReading>(named).row.name, "Its name");
  EXPECT_EQ(std::get<QuestionReading>(named).row.topic, "");
  const QuestionResult unnamed = read("q", R"({"capability":"unlisted"})");
  EXPECT_EQ(std::get<QuestionReading>(unnamed).row.name, "unlisted");
}

TEST(QuestionInputTexts, ValuesBecomeTheFormsTexts) {
  struct Case {
    const char* json;
    std::string value;
    std::string unit;
  };
  const Case cases[] = {
      {R"("3 kg")", "3", "kg"},
      {R"("-2.5e3 m/s")", "-2.5e3", "m/s"},
      {R"("3kg")", "3kg", ""},
      {R"("3e kg")", "3e kg", ""},
      {R"(".5 h")", ".5", "h"},
      {R"("e5 m")", "e5 m", ""},
      {R"("5")", "5", ""},
      {R"("  7  per day  ")", "7", "per day"},
      {R"("+1E-2\u00a0kg")", "+1E-2", "kg"},
      {R"("- 3")", "- 3", ""},
      {R"(". kg")", ". kg", ""},
      {R"(null)", "", ""},
      {R"(true)", "true", ""},
      {R"(2.50)", "2.50", ""},
      {R"([1,2,3])", "1, 2, 3", ""},
      {R"(["a","b"])", "a, b", ""},
      {R"([null,true,1.0,"x y"])", "null, true, 1.0, x y", ""},
      {R"([[1,2],[3,4]])", "[[1,2],[3,4]]", ""},
      {R"([])", "", ""},
      {R"({"a": [1, 2]})", R"({"a":[1,2]})", ""},
  };
  for (const Case& c : cases) {
    const auto [value, unit] = read_input_texts(parse_json(c.json).value());
    EXPECT_EQ(value, c.value) << c.json;
    EXPECT_EQ(unit, c.unit) << c.json;
  }
}

}  // namespace
}  // namespace tarnek
