/*
 * Follows a computation from a capability page to the result card: page inputs become request
 * JSON, the engine answers it, and the answer is read into rows, heading, meanings and
 * explanation. The first tests take these steps one at a time on hand-built pages and answers; the
 * last ones run compute_request over the whole path with the built-in model. The answer cache
 * outlives a single request, so a test that looks up a key first solves that request itself.
 */
#include "desktop/compute.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/answer_cache.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

// The defaults describe a dimensionless number: kind unit "1" and no typed unit. Only the working
// value and unit are filled in, which are the texts the request is built from.
InputRow input(std::string symbol, std::string value, std::string unit = "", std::string kind_unit = "1",
               std::string type = "number") {
  InputRow row;
  row.symbol = std::move(symbol);
  // Reads row.symbol because the parameter has already been moved from. The wording is made up so
  // that a meaning taken from the page can be told from one taken from the model's description.
  row.meaning = "meaning of " + row.symbol;
  row.kind_unit_text = std::move(kind_unit);
  row.type = std::move(type);
  row.working_value = std::move(value);
  row.working_unit = std::move(unit);
  return row;
}

CapPageData page(std::string key, std::vector<InputRow> inputs, std::optional<std::string> target = std::nullopt) {
  CapPageData p;
  p.key = std::move(key);
  p.inputs = std::move(inputs);
  p.target = std::move(target);
  p.model_id = "optimization";
  return p;
}

// The eoq tests depend on the first registry entry being a model that can solve eoq.
const ModelEntry& entry() { return model_registry()[0]; }

TEST(ComputeRequestText, InputsAreSentTrimmedWithTheUnitOfKindsThatHaveOne) {
  struct Case {
    InputRow row;
    // nullopt means that the input is left out of the request altogether.
    std::optional<std::string> sent;
  };
  // Value and unit are trimmed separately and joined by one space, so "3" with " kg " gives "3
  // kg". A kind unit of "1" or of nothing suppresses whatever unit was typed. Spaces inside the
  // value stay, as in "1, 2, 3".
  const Case cases[] = {
      {input("n", "  12  "), "12"},
      {input("n", "12", "kg"), "12"},  // dimensionless: a typed unit is not sent
      {input("m", "3", " kg ", "kg"), "3 kg"},
      {input("m", "3", "", "kg"), "3"},
      {input("m", "3", "  ", "kg"), "3"},
      {input("m", "3", "g", ""), "3"},
      {input("n", " \t "), std::nullopt},
      {input("n", "\u00a03\u2003"), "3"},  // Unicode white space
      {input("v", "1, 2, 3"), "1, 2, 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(sent_input_text(c.row), c.sent) << c.row.working_value;
}

TEST(ComputeRequestText, CompactObjectWithoutTheTargetAndTheBlankInputs) {
  // F is the target, so its 99 N must not be sent as a known value; the blank note is dropped as
  // well. That leaves m and a, in page order.
  const CapPageData p = page(
      "newton",
      {input("m", "2", "kg", "kg"), input("a", "3", "m/s^2", "m/s^2"), input("F", "99", "N", "N"), input("note", " ")},
      "F");
  EXPECT_EQ(write_json(compute_request_json(p)),
            R"({"key":"newton","inputs":{"m":"2 kg","a":"3 m/s^2"},"target":"F"})");
  // With nothing filled in, the inputs member is still present as an empty object, and a missing
  // target is written as null.
  EXPECT_EQ(write_json(compute_request_json(page("eoq", {input("D", ""), input("S", " ")}))),
            R"({"key":"eoq","inputs":{},"target":null})");
}

TEST(ComputeRequestText, TypedValuesOfTheExplanationContext) {
  struct Case {
    const char* text;
    const char* type;
    JsonValue typed;
  };
  // Boolean words count in any letter case, but only for the boolean type. Integers lose a plus
  // sign and leading zeros and keep all their digits, beyond what a double holds. Other numbers go
  // through a double: "1.50" becomes 1.5 and "1e3" becomes 1000.0. Overflow such as 1e400 stays a
  // string, while underflow becomes a signed zero. 3e-324 rounds to the smallest positive double,
  // 5e-324. Text that is not a complete number stays a string.
  const Case cases[] = {
      {"TRUE", "boolean", JsonValue::boolean(true)},
      {"fAlSe", "boolean", JsonValue::boolean(false)},
      {"true", "number", JsonValue::string("true")},
      {"yes", "boolean", JsonValue::string("yes")},
      {"-000", "number", JsonValue::number_text("-0")},
      {"00012", "number", JsonValue::number_text("12")},
      {"+007", "integer", JsonValue::number_text("7")},
      {"123456789012345678901234567890", "number", JsonValue::number_text("123456789012345678901234567890")},
      {"1.50", "number", JsonValue::number_text("1.5")},
      {"1e3", "number", JsonValue::number_text("1000.0")},
      {".5", "number", JsonValue::number_text("0.5")},
      {"+2.5", "number", JsonValue::number_text("2.5")},
      {"-2.5e-3", "number", JsonValue::number_text("-0.0025")},
      {"1,5", "number", JsonValue::string("1,5")},
      {"inf", "number", JsonValue::string("inf")},
      {"1e400", "number", JsonValue::string("1e400")},
      {"-1e400", "number", JsonValue::string("-1e400")},
      {"1e-400", "number", JsonValue::number_text("0.0")},
      {"-1e-400", "number", JsonValue::number(-0.0)},
      {"3e-324", "number", JsonValue::number(5e-324)},
      {"1e", "number", JsonValue::string("1e")},
      {"e5", "number", JsonValue::string("e5")},
      {"--5", "number", JsonValue::string("--5")},
      {"3 kg", "number", JsonValue::string("3 kg")},
  };
  for (const Case& c : cases) EXPECT_EQ(typed_input_value(c.text, c.type), c.typed) << c.text;
}

TEST(ComputeAnswerText, AnUnparsableRequestIsRefusedAndLeavesTheCache) {
  answer_cache_empty();
  const std::string request = R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})";
  answer_request_text(model(), request);
  const std::string key = request_cache_key(parse_json(request).value());
  // Stops here if the solved request was not cached; otherwise the last check could not show that
  // the entry survived.
  ASSERT_TRUE(answer_cache_lookup(key));

  const auto answer = parse_json(answer_request_text(model(), "{\"key\": ")).value();
  EXPECT_EQ(answer.find("outcome")->as_string(), "UNRECOGNIZED_FORMAT");
  // Compares the prefix only, since the rest is the parser's own description of the error.
  EXPECT_EQ(answer.find("message")->as_string().rfind("not a JSON request: ", 0), 0u);
  // A refusal carries outcome and message and no further members.
  EXPECT_EQ(answer.as_object().size(), 2u);
  EXPECT_TRUE(answer_cache_lookup(key));
}

TEST(ComputeAnswerText, AnUnsolvedAnswerEmptiesTheThreadsCache) {
  const std::string solved = R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})";
  answer_request_text(model(), solved);
  // Differs from the solved request only in D. The earlier entry disappears all the same, in
  // contrast to an unparsable text, which leaves the cache alone.
  answer_request_text(model(), R"({"key":"eoq","inputs":{"D":"-5","S":"50","H":"3"},"target":null})");
  EXPECT_FALSE(answer_cache_lookup(request_cache_key(parse_json(solved).value())));
}

NamedValue named(std::string symbol, JsonValue value, std::string unit = "") {
  return {std::move(symbol), std::move(value), std::move(unit)};
}

JsonValue number(const char* text) { return JsonValue::number_text(text); }

// Answers that are not solved get the message "bad", so the table can check that the message is
// carried over unchanged.
Answer answer(Outcome outcome, std::vector<NamedValue> values = {}, std::optional<double> value = std::nullopt) {
  Answer a = new_answer(outcome, outcome == Outcome::Solved ? "" : "bad");
  a.values = std::move(values);
  a.value = value;
  return a;
}

struct ReadCase {
  const char* name;
  Answer answer;
  // Names the single value's row when the answer has no target of its own.
  std::optional<std::string> page_target;
  Outcome outcome;
  bool solved;
  std::vector<std::array<std::string, 4>> rows;  // symbol, display, full, unit
  std::string heading;
  std::vector<std::string> assumptions;
};

// Takes and returns the answer by value, so that calls can be nested inside the table's
// initializers.
Answer with(Answer a, std::string name, std::string equation, std::vector<std::string> assumptions = {}) {
  a.name = std::move(name);
  a.equation = std::move(equation);
  a.assumptions = std::move(assumptions);
  return a;
}

Answer with_target(Answer a, std::optional<std::string> target, std::optional<std::string> unit) {
  a.target = std::move(target);
  a.unit = std::move(unit);
  return a;
}

TEST(ComputeAnswer, ReadAsTheCardShowsIt) {
  const double inf = std::numeric_limits<double>::infinity();
  // Named values win over the single value: the first case also holds 2.0, yet it has no row for
  // it. A single value is named by the answer's target, then the page's target, then the word
  // "value", and gets no row when it is infinite. Display shortens a number to six significant
  // digits, 1.23456789 to 1.23457, while full keeps the digits of the answer JSON. A unit of "1"
  // is shown as empty.
  const ReadCase cases[] = {
      {"values with units and kinds of values",
       with(answer(Outcome::Solved,
                   {named("x", JsonValue::array({number("1"), number("2.5")})), named("z", number("1.23456789"), "1"),
                    named("u", JsonValue::boolean(true), "m"), named("w", JsonValue()),
                    named("t", JsonValue::string("text"))},
                   2.0),
            "N", "z = c x", {"a", "b"}),
       std::nullopt,
       Outcome::Solved,
       true,
       {{"x", "[1, 2.5]", "[1,2.5]", ""},
        {"z", "1.23457", "1.23456789", ""},
        {"u", "true", "true", "m"},
        {"w", "none", "null", ""},
        {"t", "text", "text", ""}},
       "N: z = c x",
       {"a", "b"}},
      {"the single value under the answer's target",
       with(with_target(answer(Outcome::Solved, {}, 7.5), "Q", "kg"), "N", "N"),
       "P",
       Outcome::Solved,
       true,
       {{"Q", "7.5", "7.5", "kg"}},
       "N",
       {}},
      {"the single value under the page's target, written as the answer JSON writes it",
       answer(Outcome::Solved, {}, -0.0),
       "P",
       Outcome::Solved,
       true,
       {{"P", "-0", "-0.0", ""}},
       "",
       {}},
      {"the single value without a target",
       answer(Outcome::Solved, {}, 1e300),
       std::nullopt,
       Outcome::Solved,
       true,
       {{"value", "1e+300", "1e300", ""}},
       "",
       {}},
      {"a value that is not finite is none",
       with_target(answer(Outcome::Solved, {}, inf), "Q", "kg"),
       std::nullopt,
       Outcome::Solved,
       true,
       {},
       "",
       {}},
      {"no value, no values: heading and assumptions only",
       with(answer(Outcome::Solved), "N", "", {"a"}),
       std::nullopt,
       Outcome::Solved,
       true,
       {},
       "N",
       {"a"}},
      {"not solved: outcome and message only",
       with(answer(Outcome::InvalidInput, {named("x", number("1"))}, 1.0), "N", "E", {"a"}),
       std::nullopt,
       Outcome::InvalidInput,
       false,
       {},
       "",
       {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The key belongs to no described capability, so no explanation template can be found for any
    // case.
    CapPageData p = page("no_such_capability", {input("x", "1")}, c.page_target);
    const ComputeResult r = read_answer(c.answer, p, "optimization");
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.answer.message);
    EXPECT_EQ(r.solved, c.solved);
    // Must stop on a mismatch, because the loop indexes both lists by the same position.
    ASSERT_EQ(r.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
      EXPECT_EQ(r.rows[i].symbol, c.rows[i][0]);
      EXPECT_EQ(r.rows[i].display, c.rows[i][1]);
      EXPECT_EQ(r.rows[i].full, c.rows[i][2]);
      EXPECT_EQ(r.rows[i].unit, c.rows[i][3]);
    }
    // The heading joins name and equation as "N: z = c x". An equation that is empty or equal to
    // the name adds nothing, which leaves "N".
    EXPECT_EQ(r.heading, c.heading);
    EXPECT_EQ(r.assumptions, c.assumptions);
    EXPECT_FALSE(r.explanation);
  }
}

TEST(ComputeAnswer, MeaningsComeFromThePageThenFromTheDescribedOutputs) {
  // One value for each source: D is an input of the page, Q is known only from eoq's described
  // outputs, and "other" is in neither, so its meaning stays empty.
  const Answer a =
      answer(Outcome::Solved, {named("D", number("1")), named("Q", number("2")), named("other", number("3"))});
  const CapPageData p = page("eoq", {input("D", "1200")});
  const ComputeResult own = read_answer(a, p, "optimization");
  ASSERT_EQ(own.rows.size(), 3u);
  EXPECT_EQ(own.rows[0].meaning, "meaning of D");
  EXPECT_EQ(own.rows[1].meaning, "economic order quantity");
  EXPECT_EQ(own.rows[2].meaning, "");
  // Under another model id the lookup of described outputs finds nothing for Q, while the page's
  // own meaning for D does not depend on the model.
  const ComputeResult other_model = read_answer(a, p, "chemistry");
  EXPECT_EQ(other_model.rows[0].meaning, "meaning of D");
  EXPECT_EQ(other_model.rows[1].meaning, "");
}

TEST(ComputeAnswer, TheExplanationFillsTheStandardTemplateElseTheShortOne) {
  // eoq's standard template names cycle_time, which this answer lacks.
  const Answer partial =
      answer(Outcome::Solved, {named("Q", number("200"), "1"), named("total_cost", number("600"), "1")});
  const CapPageData p = page("eoq", {input("D", "1200"), input("S", "50"), input("H", "3")});
  // A template is used only if all its placeholders can be filled. Without cycle_time the standard
  // one is passed over as a whole, and the short one needs just Q and total_cost, here 200 and
  // 600.
  EXPECT_EQ(read_answer(partial, p, "optimization").explanation,
            "The optimal order size is 200 units, resulting in a minimum total cost of 600 per period.");
  EXPECT_FALSE(read_answer(partial, p, "chemistry").explanation);
}

// The card shows every value with the digits the answer's JSON writes, for
// every capability's worked example.
TEST(ComputeRequest, EveryWorkedExampleShowsTheValuesOfItsAnswerText) {
  for (const Procedure& proc : model().pack.procedures) {
    SCOPED_TRACE(proc.key);
    const auto data = capability_page_data(proc.key);
    ASSERT_TRUE(data);
    const ComputeOutput out = compute_request(entry(), *data);
    // Sends the very text that compute_request produced through the text route, so that both
    // routes answer the same request.
    const JsonValue text = parse_json(answer_request_text(model(), out.request_text)).value();
    EXPECT_EQ(outcome_word(out.result.outcome), text.find("outcome")->as_string());
    EXPECT_EQ(out.result.message, text.find("message")->as_string());
    const JsonValue* values = text.find("values");
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(out.result.rows.size(), values->as_array().size());
    for (std::size_t i = 0; i < out.result.rows.size(); ++i) {
      // Each entry of values is an array with the symbol first and the value second.
      const JsonArray& item = values->as_array()[i].as_array();
      const ResultRow& row = out.result.rows[i];
      EXPECT_EQ(row.symbol, item[0].as_string());
      // Numbers are compared by their written digits, not as doubles, so a lost digit or a changed
      // exponent form fails. Strings appear without quotes, and other values as compact JSON such
      // as [1,2.5].
      EXPECT_EQ(row.full, item[1].is_number()   ? item[1].number_text()
                          : item[1].is_string() ? item[1].as_string()
                                                : write_json(item[1]));
    }
  }
}

TEST(ComputeRequest, APageTextThatIsNotUtf8IsRefusedAsAnUnreadableRequest) {
  const auto data = capability_page_data("eoq");
  ASSERT_TRUE(data);
  answer_cache_empty();
  // Fills the cache with a solved request, so that the refusal further down has an entry it could
  // wrongly remove.
  const ComputeOutput solved = compute_request(entry(), *data);
  const std::string key = request_cache_key(parse_json(solved.request_text).value());
  ASSERT_TRUE(answer_cache_lookup(key));

  const ComputeOutput out = compute_request(entry(), page("eoq", {input("D", "12\xff"), input("S", "50")}));
  EXPECT_EQ(out.result.outcome, Outcome::UnrecognizedFormat);
  // The request begins {"key":"eoq","inputs":{"D":"12 and this takes 30 characters, so the bad
  // byte stands at column 31, counted from 1. The request is refused as text, before the missing H
  // could matter.
  EXPECT_EQ(out.result.message, "not a JSON request: invalid UTF-8 in string at line 1 column 31");
  EXPECT_FALSE(out.result.solved);
  EXPECT_TRUE(answer_cache_lookup(key));
}

TEST(ComputeRequest, TheWorkedExampleIsSolvedAndKeptForItsFigures) {
  const auto data = capability_page_data("eoq");
  ASSERT_TRUE(data);
  answer_cache_empty();
  const ComputeOutput out = compute_request(entry(), *data);
  // The worked example fills all three inputs and names no target, hence the null.
  EXPECT_EQ(out.request_text, R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})");
  ASSERT_TRUE(out.result.solved) << out.result.message;
  EXPECT_EQ(out.result.outcome, Outcome::Solved);
  ASSERT_FALSE(out.result.rows.empty());
  EXPECT_EQ(out.result.rows[0].symbol, "Q");
  // The economic order quantity is the square root of 2DS/H: 2 * 1200 * 50 / 3 is 40000, whose
  // root is 200.
  EXPECT_EQ(out.result.rows[0].display, "200");
  EXPECT_EQ(out.result.rows[0].meaning, "economic order quantity");
  ASSERT_TRUE(out.result.explanation);
  EXPECT_NE(out.result.explanation->find("ordering 200 units"), std::string::npos) << *out.result.explanation;
  // Zero is accepted because a fast computation can fall within one tick of the clock.
  EXPECT_GE(out.result.elapsed_ms, 0.0);
  // Parsing the returned request text gives the key under which the answer was stored, so whoever
  // holds that text can find the solved answer again.
  EXPECT_TRUE(answer_cache_lookup(request_cache_key(parse_json(out.request_text).value())));
}

TEST(ComputeRequest, EngineRefusalsComeBackAsTheirOutcome) {
  struct Case {
    std::vector<InputRow> inputs;
    Outcome outcome;
  };
  // All inputs blank asks for input rather than reporting an error. The text "abc" is not stopped
  // while the request is built; it is sent as typed and comes back as invalid input.
  const Case cases[] = {
      {{input("D", ""), input("S", ""), input("H", "")}, Outcome::NeedsInput},
      {{input("D", "1200"), input("S", "50"), input("H", "-3")}, Outcome::InvalidInput},
      {{input("D", "abc"), input("S", "50"), input("H", "3")}, Outcome::InvalidInput},
  };
  for (const Case& c : cases) {
    const ComputeOutput out = compute_request(entry(), page("eoq", c.inputs));
    EXPECT_EQ(out.result.outcome, c.outcome);
    EXPECT_FALSE(out.result.solved);
    // A refused request must still give the card something to show, and the message is all it has:
    // rows and explanation stay empty.
    EXPECT_FALSE(out.result.message.empty());
    EXPECT_TRUE(out.result.rows.empty());
    EXPECT_FALSE(out.result.explanation);
  }
}

}  // namespace
}  // namespace tarnek
