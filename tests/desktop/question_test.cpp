/*
 * Checks how a question's text and a reader's answer become either a reading, with its row, inputs
 * and other capabilities, or a not-read record with a message and rows to pick from. A test builds
 * an AskReading, read() parks it in a global, and fake_ask hands it back while read_question runs
 * against the fakes. fake_ask also records what it was asked in globals, which the tests look at
 * afterwards. The last test needs no fakes: it checks how JSON values split into a value text and
 * a unit text.
 */
#include "desktop/question.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace tarnek {
namespace {

// The fake reader answers with `ask_result`; the fake search lists eight
// capabilities.
AskReading ask_result;
// SetUp resets this counter but not asked_question or ask_result, so a test has to set the answer
// before it calls fake_ask.
int asks = 0;
std::string asked_question;
AskReading fake_ask(std::string_view question) {
  ++asks;
  asked_question = std::string(question);
  return ask_result;
}
// Returns eight rows whatever the limit, near0 to near7, so the cut to six seen in the tests has
// to come from read_question. The expectation also pins that six is the limit it passes on.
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

// The second field of each alternative stays empty, so a row built from it can take nothing but
// the key from the reader.
std::vector<AskAlternative> offered(std::initializer_list<const char*> keys) {
  std::vector<AskAlternative> out;
  for (const char* key : keys) out.push_back({key, ""});
  return out;
}

// Leaves the capability unset. That, and not the outcome, is what makes the result a NotRead: an
// Ambiguous answer that does have a capability becomes a QuestionReading in a later test.
AskReading refused(Outcome outcome, std::string message, std::vector<AskAlternative> alternatives) {
  AskReading r;
  r.outcome = outcome;
  r.message = std::move(message);
  r.alternatives = std::move(alternatives);
  return r;
}

AskReading read_as(std::string capability) {
  AskReading r;
  r.capability = std::move(capability);
  return r;
}

// Stores the answer first, because fake_ask copies it from the global during the read_question
// call.
QuestionResult read(std::string_view question, AskReading result) {
  ask_result = std::move(result);
  return read_question(question, fake_ask, eight_closest);
}

class QuestionBridge : public ::testing::Test {
 protected:
  void SetUp() override { asks = 0; }
};

TEST_F(QuestionBridge, ABlankQuestionIsNotAskedAtAll) {
  // U+2003 is an em space, so blank covers Unicode spaces as well as the ASCII ones.
  const auto result = read(" \t\u2003", AskReading{});
  // std::get throws when the result holds the other type, which fails the test. The result is a
  // named local because this reference points into it.
  const auto& not_read = std::get<NotRead>(result);
  EXPECT_EQ(not_read.message, "Type a question, e.g. one of the worked examples.");
  EXPECT_TRUE(not_read.rows.empty());
  EXPECT_EQ(asks, 0);
}

TEST_F(QuestionBridge, NotReadQuestions) {
  struct Case {
    const char* name;
    AskReading result;
    std::string message;
    std::vector<std::string> rows;
  };
  const std::string fixed = std::string(kNotReadMessage);
  // With no alternatives the rows come from the search, otherwise from the reader's own list. Just
  // a non-empty Ambiguous message replaces the fixed one. In the second case b, a, b, c, d, e, f,
  // g is cut after six, and the repeated b uses up one of those places.
  const Case cases[] = {
      {"out of scope, no alternatives: the closest by the search",
       refused(Outcome::OutOfScope, "engine text", {}),
       fixed,
       {"near0", "near1", "near2", "near3", "near4", "near5"}},
      {"ambiguous: the reader's message and its first six, repeats kept",
       refused(Outcome::Ambiguous, "Choose one.", offered({"b", "a", "b", "c", "d", "e", "f", "g"})),
       "Choose one.",
       {"b", "a", "b", "c", "d", "e"}},
      {"ambiguous without a message", refused(Outcome::Ambiguous, "", offered({"a"})), fixed, {"a"}},
      {"other refusals keep the fixed message",
       refused(Outcome::InvalidInput, "too long", offered({"x"})),
       fixed,
       {"x"}},
      {"what escaped the reader keeps the fixed message",
       refused(Outcome::InternalError, "This question could not be read.", {}),
       fixed,
       {"near0", "near1", "near2", "near3", "near4", "near5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = read("  what is this  ", c.result);
    ASSERT_TRUE(std::holds_alternative<NotRead>(result));
    EXPECT_EQ(std::get<NotRead>(result).message, c.message);
    EXPECT_EQ(keys(std::get<NotRead>(result).rows), c.rows);
    // The reader gets the question without the spaces on either side.
    EXPECT_EQ(asked_question, "what is this");
  }
}

TEST_F(QuestionBridge, AReadQuestionKeepsItsCapabilityInputsAndOtherReadings) {
  AskReading read_eoq = read_as("eoq");
  read_eoq.name = "Reader's name";
  // Covers three forms of input: a plain string, a string with a unit and a bare number. They come
  // out in the order written here, which the indexes below rely on.
  read_eoq.inputs = parse_json(R"({"D":"1200","S":"50 USD","H":3})").value();
  read_eoq.target = "Q";
  // The list holds the reading's own key, a repeated epq and more than six others. Dropping eoq
  // and the second epq leaves epq, a, b, c, d, e, f, and the cut to six then removes f.
  read_eoq.alternatives = offered({"eoq", "epq", "a", "epq", "b", "c", "d", "e", "f"});
  read_eoq.complete = true;
  const auto result = read("q", read_eoq);
  const auto& reading = std::get<QuestionReading>(result);
  EXPECT_EQ(reading.row.key, "eoq");
  EXPECT_EQ(reading.row.model_id, "optimization");
  EXPECT_NE(reading.row.name, "Reader's name");  // the catalogue's name wins
  // Stops the test here on a wrong size, since the lines below index into the inputs.
  ASSERT_EQ(reading.inputs.size(), 3u);
  EXPECT_EQ(reading.inputs[1].name, "S");
  EXPECT_EQ(reading.inputs[1].value, "50");
  EXPECT_EQ(reading.inputs[1].unit, "USD");
  EXPECT_EQ(reading.inputs[2].value, "3");
  EXPECT_EQ(keys(reading.others), (std::vector<std::string>{"epq", "a", "b", "c", "d", "e"}));
  EXPECT_EQ(reading.target, "Q");
  // The reader's answer set no outcome, so the reading carries none either. A held-back reading
  // has one.
  EXPECT_FALSE(reading.outcome);
  EXPECT_TRUE(reading.complete);
}

TEST_F(QuestionBridge, HeldBackReadingsKeepWhyAndWhatTheyNeed) {
  // Both answers name a capability and carry an outcome, so they stay readings and keep their
  // message, inputs and needs instead of turning into a NotRead.
  AskReading needs = read_as("eoq");
  needs.outcome = Outcome::NeedsInput;
  needs.message = "It needs S and H.";
  needs.needs = {"S", "H"};
  needs.inputs = parse_json(R"({"D":"1"})").value();
  AskReading ambiguous = read_as("eoq");
  ambiguous.outcome = Outcome::Ambiguous;
  ambiguous.message = "Choose one.";
  ambiguous.inputs = parse_json(R"({"a":1})").value();
  struct Case {
    const char* name;
    AskReading result;
    std::vector<std::string> inputs;
    std::vector<std::string> needs;
  };
  const Case cases[] = {{"needs input", needs, {"D"}, {"S", "H"}}, {"ambiguous", ambiguous, {"a"}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QuestionResult result = read("q", c.result);
    const auto& reading = std::get<QuestionReading>(result);
    EXPECT_EQ(reading.outcome, c.result.outcome);
    EXPECT_EQ(reading.message, c.result.message);
    EXPECT_FALSE(reading.complete);
    std::vector<std::string> names;
    for (const ReadInput& in : reading.inputs) names.push_back(in.name);
    EXPECT_EQ(names, c.inputs);
    EXPECT_EQ(reading.needs, c.needs);
    // Neither answer set a target, and its absence is passed on rather than filled in.
    EXPECT_FALSE(reading.target);
  }
}

// The name falls back in steps: the catalogue's, then the reader's, then the key itself. The topic
// has no such substitute and stays empty.
TEST_F(QuestionBridge, AKeyTheCatalogueDoesNotListKeepsTheReadersName) {
  AskReading named = read_as("unlisted");
  named.name = "Its name";
  const QuestionResult named_result = read("q", named);
  EXPECT_EQ(std::get<QuestionReading>(named_result).row.name, "Its name");
  EXPECT_EQ(std::get<QuestionReading>(named_result).row.topic, "");
  const QuestionResult unnamed = read("q", read_as("unlisted"));
  EXPECT_EQ(std::get<QuestionReading>(unnamed).row.name, "unlisted");
}

// The window reads on its own thread: a reader or a search that throws
// leaves a not-read record, never an exception.
AskReading throwing_ask(std::string_view) { throw std::runtime_error("the reader failed"); }
// std::bad_alloc is not a std::runtime_error, so a handler for the type throwing_ask throws would
// not catch this one.
std::vector<CapRow> throwing_search(std::string_view, std::size_t) { throw std::bad_alloc(); }

TEST_F(QuestionBridge, NothingTheReaderOrTheSearchThrowsEscapes) {
  const QuestionResult from_reader = read_question("a question", throwing_ask, eight_closest);
  ASSERT_TRUE(std::holds_alternative<NotRead>(from_reader));
  EXPECT_EQ(std::get<NotRead>(from_reader).message, kNotReadMessage);
  // An out-of-scope answer without alternatives is what sends read_question to the search. With
  // alternatives the throwing search would not be reached.
  ask_result = refused(Outcome::OutOfScope, "", {});
  const QuestionResult from_search = read_question("a question", fake_ask, throwing_search);
  ASSERT_TRUE(std::holds_alternative<NotRead>(from_search));
  EXPECT_EQ(std::get<NotRead>(from_search).message, kNotReadMessage);
  // The failed search leaves no rows to offer, but the fixed message is still there.
  EXPECT_TRUE(std::get<NotRead>(from_search).rows.empty());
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
    // The JSON text is added to the message because the loop sets no trace naming the case.
    EXPECT_EQ(value, c.value) << c.json;
    EXPECT_EQ(unit, c.unit) << c.json;
  }
}

}  // namespace
}  // namespace tarnek
