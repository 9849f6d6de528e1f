// Readings and the ask result: the reading order, a reading run through the
// engine or answered NEEDS_INPUT, the refusal shape, alternatives and the
// AMBIGUOUS rewriting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/reading_record.h"
#include "json/parsed.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

using test_support::json;

// Names come back in stored order, so comparing the list checks the layout of a result as well as
// its members.
std::vector<std::string> member_names(const JsonValue& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.as_object()) names.push_back(name);
  return names;
}

// Builds a reading with a key and inputs and leaves the other fields at their defaults, which
// makes it complete. Tests then set just the field they are about.
Reading reading(std::string key, RequestInputs inputs = {}) {
  Reading r;
  r.key = std::move(key);
  r.inputs = std::move(inputs);
  return r;
}

TEST(SortCandidates, ScoreThenKey) {
  // The input order is neither by score nor by key, and two readings share both, so the test
  // covers score, key and stability together.
  std::vector<Reading> rs = {reading("b"), reading("c"), reading("ab"), reading("b")};
  rs[0].score = rs[2].score = rs[3].score = 3.0f;
  rs[1].score = 5.0f;
  // Were fewer unread values a tie-break, the other b would come first. The expectations below
  // show that it is not one.
  rs[0].unread = 1;  // marks the first b
  sort_candidates(rs);
  EXPECT_EQ(rs[0].key, "c");
  EXPECT_EQ(rs[1].key, "ab");
  EXPECT_EQ(rs[2].key, "b");
  EXPECT_EQ(rs[2].unread, 1u);  // equal readings keep their order
  EXPECT_EQ(rs[3].unread, 0u);
}

TEST(SortCandidates, FewerDoubtsLeadAtATie) {
  // The doubted reading has the key that sorts first, so "zz" can lead only if doubts are compared
  // before keys.
  std::vector<Reading> rs = {reading("aa"), reading("zz")};
  rs[0].score = rs[1].score = 2.0f;
  rs[0].doubts = {"the question does not say a word of its name"};
  sort_candidates(rs);
  EXPECT_EQ(rs[0].key, "zz");
  EXPECT_EQ(rs[1].key, "aa");
}

// One field is set at a time and reset before the next, so each failure of complete() has a single
// cause.
TEST(Reading, CompleteOnlyWithoutNeedsUnreadOrDoubts) {
  Reading r = reading("eoq");
  EXPECT_TRUE(r.complete());
  r.doubts = {"a doubt"};
  EXPECT_FALSE(r.complete());
  r.doubts.clear();
  r.unread = 1;
  EXPECT_FALSE(r.complete());
  r.unread = 0;
  r.needs = {"D"};
  EXPECT_FALSE(r.complete());
}

TEST(RunReading, SolvedProcedureReading) {
  // The inputs mix a real number, an integer and a number as text, and D is stated twice. The
  // result must keep each form as given, with H still quoted, and write D once, at its first
  // position.
  Reading r = reading("eoq", {{"D", 1200.0}, {"S", std::int64_t{50}}, {"H", std::string("3")}, {"D", 1200.0}});
  r.target = "Q";
  // The list of alternatives is empty, and the expected members below show that "alternatives" is
  // then left out altogether.
  const JsonValue result = run_reading(model(), r, "reader", {});
  EXPECT_EQ(member_names(result), (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request",
                                                            "reading", "outcome", "message", "answer"}));
  EXPECT_EQ(write_json(*result.find("inputs")), R"({"D":1200.0,"S":50,"H":"3"})");
  EXPECT_EQ(*result.find("inputs"), *result.find("request")->find("inputs"));
  // The target found by the reader is reported on the result itself, while the request carries
  // null in its place.
  EXPECT_EQ(write_json(*result.find("request")), R"({"key":"eoq","inputs":{"D":1200.0,"S":50,"H":"3"},"target":null})");
  EXPECT_EQ(result.find("target")->as_string(), "Q");
  EXPECT_EQ(result.find("kind")->as_string(), "procedure");
  EXPECT_EQ(result.find("outcome")->as_string(), "SOLVED");
  EXPECT_EQ(result.find("message")->as_string(), "Economic order quantity (EOQ).");
  const JsonValue& answer = *result.find("answer");
  EXPECT_EQ(answer.find("outcome")->as_string(), "SOLVED");
  // The order quantity is the square root of 2 * 1200 * 50 / 3 = 40000, which is 200. Comparing
  // the number's text also fixes the decimal point.
  EXPECT_EQ(answer.find("value")->number_text(), "200.0");
  EXPECT_EQ(member_names(answer).front(), "outcome");
}

TEST(RunReading, IncompleteReadingsAreNotRun) {
  // The first three fields and the last are put into the reading; needs_json and detail are what
  // must come out. The last has a default so that rows without unread texts can omit it.
  struct Case {
    std::vector<std::string> needs;
    std::uint64_t unread;
    std::vector<std::string> doubts;
    const char* needs_json;
    const char* detail;
    std::vector<std::string> unread_texts = {};
  };
  // An input the capability does not have is named by its symbol; one it
  // has by what it is and how it is written; values not placed as written.
  const Case cases[] = {
      {{"x", "y"}, 0, {}, R"(["x","y"])", "it needs: x, y"},
      {{}, 2, {"the doubt"}, "[]", "2 stated value(s) could not be placed; the doubt"},
      {{}, 0, {"one", "two"}, "[]", "one; two"},
      {{"D"},
       1,
       {"one"},
       R"(["D"])",
       "it needs: D (demand per period, e.g. 'D = 1200'); 1 stated value(s) could not be placed; one"},
      {{"H"},
       3,
       {},
       R"(["H"])",
       "it needs: H (holding cost per unit per period, e.g. 'H = 3'); 3 stated value(s) could not be placed ('$15', "
       "'9 km', '7', '2', ...)",
       {"$15", "9 km", "7", "2", "1"}},
  };
  // The detail is joined with "; " in a fixed order: needs, unread values, doubts. The number
  // comes from unread and not from the list of texts, so the last case says 3 while holding five
  // texts, of which four are quoted before the dots.
  for (const Case& c : cases) {
    Reading r = reading("eoq", {{"S", 50.0}});
    r.needs = c.needs;
    r.unread = c.unread;
    r.doubts = c.doubts;
    r.unread_texts = c.unread_texts;
    const JsonValue result = run_reading(model(), r, "form", json(R"([{"capability": "x", "name": ""}])").as_array());
    // There is no "answer" among the members, since the engine was not run, and "needs" appears
    // instead. A given alternative adds its member between "reading" and "outcome".
    EXPECT_EQ(member_names(result),
              (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request", "reading",
                                        "alternatives", "outcome", "needs", "message"}));
    EXPECT_EQ(result.find("reading")->as_string(), "form");
    EXPECT_EQ(result.find("outcome")->as_string(), "NEEDS_INPUT");
    EXPECT_EQ(write_json(*result.find("needs")), c.needs_json);
    EXPECT_EQ(result.find("message")->as_string(),
              "This looks like Economic order quantity (EOQ), but the question could not be read completely (" +
                  std::string(c.detail) + "). Check the inputs and solve it from the form.");
  }
}

TEST(RunReading, EngineRefusalsPassThrough) {
  // No inputs: the engine itself asks for them; the answer is kept.
  const JsonValue none = run_reading(model(), reading("eoq"), "reader", {});
  // With no needs, unread values or doubts the reading counts as complete, so it does reach the
  // engine. NEEDS_INPUT then comes with an "answer", unlike the same outcome for an incomplete
  // reading.
  EXPECT_EQ(write_json(*none.find("inputs")), "{}");
  EXPECT_EQ(none.find("outcome")->as_string(), "NEEDS_INPUT");
  EXPECT_EQ(none.find("message")->as_string(), none.find("answer")->find("message")->as_string());
  EXPECT_EQ(member_names(none).back(), "answer");
  // A key of no capability.
  const JsonValue unknown = run_reading(model(), reading("no_such"), "reader", {});
  // A missing capability leaves name and kind as empty strings, not null, and the refusal arrives
  // as an ordinary result without an exception.
  EXPECT_EQ(unknown.find("name")->as_string(), "");
  EXPECT_EQ(unknown.find("kind")->as_string(), "");
  EXPECT_EQ(unknown.find("outcome")->as_string(), "INVALID_INPUT");
  EXPECT_EQ(unknown.find("message")->as_string(), "unknown capability 'no_such'");
  EXPECT_TRUE(unknown.find("answer")->find("value")->is_null());
}

TEST(FailureResult, FiveMembersInOrder) {
  // Capability and target are written as null and inputs as an empty object, so a caller finds the
  // same members whether or not anything was read.
  const JsonValue r = failure_result(Outcome::InvalidInput, "The question is too long to read.");
  EXPECT_EQ(
      write_json(r),
      R"({"outcome":"INVALID_INPUT","capability":null,"inputs":{},"target":null,"message":"The question is too long to read."})");
}

TEST(Alternatives, NamesFromThePack) {
  // The repeated key and the unknown one are deliberate: the output has one entry per key in the
  // given order, without merging duplicates or skipping a key that has no name.
  const std::vector<std::string> keys = {"eoq", "nothing", "eoq"};
  // The delimiter j is needed because the name ends in a parenthesis followed by a quote, which
  // would close a plain raw string early.
  const std::string eoq = R"j({"capability":"eoq","name":"Economic order quantity (EOQ)"})j";
  EXPECT_EQ(write_json(JsonValue::array(alternatives_for(model().pack, keys))),
            "[" + eoq + R"j(,{"capability":"nothing","name":""},)j" + eoq + "]");
  EXPECT_EQ(capability_name_kind(model().pack, "linear_program"),
            (std::pair<std::string, std::string>{"Linear program (simplex method)", "procedure"}));
}

TEST(MakeAmbiguous, AnswerRemovedMessageSet) {
  // Two layouts are tried because members are removed and set by name. Here "answer" is last and
  // "message" exists, so it is overwritten in place.
  JsonValue last = json(R"({"capability": "a", "outcome": "SOLVED", "message": "A.", "answer": {}})");
  make_ambiguous(last, "choose");
  EXPECT_EQ(write_json(last), R"({"capability":"a","outcome":"AMBIGUOUS","message":"choose"})");
  // Here "answer" sits in the middle and there is no "message". The outcome ends up after "needs",
  // the new message is last, and the remaining members are kept.
  JsonValue middle = json(R"({"capability": "a", "answer": {}, "outcome": "SOLVED", "needs": []})");
  make_ambiguous(middle, "choose");
  EXPECT_EQ(write_json(middle), R"({"capability":"a","needs":[],"outcome":"AMBIGUOUS","message":"choose"})");
}

TEST(CloneNamedInputs, IndependentCopies) {
  const RequestInputs in = {{"a", std::int64_t{2}}, {"b", json("[1, [2]]")}};
  RequestInputs copy = clone_named_inputs(in);
  // Emptying the copied array would also empty the original if the two shared storage; the nested
  // list makes sure the original is still whole.
  std::get<JsonValue>(copy[1].second).as_array().clear();
  EXPECT_EQ(write_json(std::get<JsonValue>(in[1].second)), "[1,[2]]");
  EXPECT_EQ(std::get<std::int64_t>(clone_input_value(in[0].second)), 2);
  EXPECT_EQ(write_json(strings_to_json(std::vector<std::string>{"x", "y"})), R"(["x","y"])");
}

}  // namespace
}  // namespace tarnek
