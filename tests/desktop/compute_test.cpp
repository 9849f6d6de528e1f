#include "desktop/compute.h"

#include <gtest/gtest.h>

#include "engine/answer_cache.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

InputRow input(std::string symbol, std::string value, std::string unit = "", std::string kind_unit = "1",
               std::string type = "number") {
  InputRow row;
  row.symbol = std::move(symbol);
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

const ModelEntry& entry() { return model_registry()[0]; }

TEST(ComputeRequestText, InputsAreSentTrimmedWithTheUnitOfKindsThatHaveOne) {
  struct Case {
    InputRow row;
    std::optional<std::string> sent;
  };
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
  const CapPageData p = page(
      "newton",
      {input("m", "2", "kg", "kg"), input("a", "3", "m/s^2", "m/s^2"), input("F", "99", "N", "N"), input("note", " ")},
      "F");
  EXPECT_EQ(write_json(compute_request_json(p)),
            R"({"key":"newton","inputs":{"m":"2 kg","a":"3 m/s^2"},"target":"F"})");
  EXPECT_EQ(write_json(compute_request_json(page("eoq", {input("D", ""), input("S", " ")}))),
            R"({"key":"eoq","inputs":{},"target":null})");
}

TEST(ComputeRequestText, TypedValuesOfTheExplanationContext) {
  struct Case {
    const char* text;
    const char* type;
    JsonValue typed;
  };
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
  ASSERT_TRUE(answer_cache_lookup(key));

  const auto answer = parse_json(answer_request_text(model(), "{\"key\": ")).value();
  EXPECT_EQ(answer.find("outcome")->as_string(), "UNRECOGNIZED_FORMAT");
  EXPECT_EQ(answer.find("message")->as_string().rfind("not a JSON request: ", 0), 0u);
  EXPECT_EQ(answer.as_object().size(), 2u);
  EXPECT_TRUE(answer_cache_lookup(key));
}

TEST(ComputeAnswerText, AnUnsolvedAnswerEmptiesTheThreadsCache) {
  const std::string solved = R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})";
  answer_request_text(model(), solved);
  answer_request_text(model(), R"({"key":"eoq","inputs":{"D":"-5","S":"50","H":"3"},"target":null})");
  EXPECT_FALSE(answer_cache_lookup(request_cache_key(parse_json(solved).value())));
}

struct ReadCase {
  const char* name;
  const char* answer;
  std::string outcome;
  bool solved;
  std::vector<std::array<std::string, 4>> rows;  // symbol, display, full, unit
  std::string heading;
  std::vector<std::string> assumptions;
};

TEST(ComputeAnswerText, ReadBackAsTheCardShowsIt) {
  const ReadCase cases[] = {
      {"values with units and kinds of values",
       R"({"outcome":"SOLVED","message":"ok","value":2.0,"unit":null,"values":[["x",[1,2.5],""],["z",1.23456789,"1"],)"
       R"(["u",true,"m"],["w",null,""],["t","text",""]],"name":"N","equation":"z = c x","assumptions":["a",3,"b"]})",
       "SOLVED",
       true,
       {{"x", "[1, 2.5]", "[1,2.5]", ""},
        {"z", "1.23457", "1.23456789", ""},
        {"u", "true", "true", "m"},
        {"w", "none", "null", ""},
        {"t", "text", "text", ""}},
       "N: z = c x",
       {"a", "b"}},
      {"the single value under the answer's target",
       R"({"outcome":"SOLVED","message":"","value":7.5,"unit":"kg","target":"Q","name":"N","equation":"N"})",
       "SOLVED",
       true,
       {{"Q", "7.5", "7.5", "kg"}},
       "N",
       {}},
      {"the single value without a target",
       R"({"outcome":"SOLVED","message":"","value":1e+300,"unit":null})",
       "SOLVED",
       true,
       {{"value", "1e+300", "1e+300", ""}},
       "",
       {}},
      {"no value, no values: heading and assumptions only",
       R"({"outcome":"SOLVED","message":"","value":null,"unit":null,"values":[],"name":"N","assumptions":["a"]})",
       "SOLVED",
       true,
       {},
       "N",
       {"a"}},
      {"not solved: outcome and message only",
       R"({"outcome":"INVALID_INPUT","message":"bad","value":1.0,"values":[["x",1,""]],"name":"N"})",
       "INVALID_INPUT",
       false,
       {},
       "",
       {}},
      {"no outcome", R"({"message":"m"})", "INTERNAL_ERROR", false, {}, "", {}},
      {"outcome not a string", R"({"outcome":1,"message":"m"})", "INTERNAL_ERROR", false, {}, "", {}},
      {"not JSON", "", "INTERNAL_ERROR", false, {}, "", {}},
  };
  const CapPageData p = page("no_such_capability", {input("x", "1")});
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ComputeResult r = read_answer_text(c.answer, p, "optimization");
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.solved, c.solved);
    ASSERT_EQ(r.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
      EXPECT_EQ(r.rows[i].symbol, c.rows[i][0]);
      EXPECT_EQ(r.rows[i].display, c.rows[i][1]);
      EXPECT_EQ(r.rows[i].full, c.rows[i][2]);
      EXPECT_EQ(r.rows[i].unit, c.rows[i][3]);
    }
    EXPECT_EQ(r.heading, c.heading);
    EXPECT_EQ(r.assumptions, c.assumptions);
    EXPECT_FALSE(r.explanation);
  }
}

TEST(ComputeAnswerText, MeaningsComeFromThePageThenFromTheDescribedOutputs) {
  const char* answer = R"({"outcome":"SOLVED","message":"","value":null,"unit":null,)"
                       R"("values":[["D",1,""],["Q",2,""],["other",3,""]]})";
  const CapPageData p = page("eoq", {input("D", "1200")});
  const ComputeResult own = read_answer_text(answer, p, "optimization");
  ASSERT_EQ(own.rows.size(), 3u);
  EXPECT_EQ(own.rows[0].meaning, "meaning of D");
  EXPECT_EQ(own.rows[1].meaning, "economic order quantity");
  EXPECT_EQ(own.rows[2].meaning, "");
  const ComputeResult other_model = read_answer_text(answer, p, "chemistry");
  EXPECT_EQ(other_model.rows[0].meaning, "meaning of D");
  EXPECT_EQ(other_model.rows[1].meaning, "");
}

TEST(ComputeAnswerText, TheExplanationFillsTheStandardTemplateElseTheShortOne) {
  // eoq's standard template names cycle_time, which this answer lacks.
  const char* partial = R"({"outcome":"SOLVED","message":"","value":null,"unit":null,)"
                        R"("values":[["Q",200,"1"],["total_cost",600,"1"]]})";
  const CapPageData p = page("eoq", {input("D", "1200"), input("S", "50"), input("H", "3")});
  EXPECT_EQ(read_answer_text(partial, p, "optimization").explanation,
            "The optimal order size is 200 units, resulting in a minimum total cost of 600 per period.");
  EXPECT_FALSE(read_answer_text(partial, p, "chemistry").explanation);
}

TEST(ComputeRequest, TheWorkedExampleIsSolvedAndKeptForItsFigures) {
  const auto data = capability_page_data("eoq");
  ASSERT_TRUE(data);
  answer_cache_empty();
  const ComputeOutput out = compute_request(entry(), *data);
  EXPECT_EQ(out.request_text, R"({"key":"eoq","inputs":{"D":"1200","S":"50","H":"3"},"target":null})");
  ASSERT_TRUE(out.result.solved) << out.result.message;
  EXPECT_EQ(out.result.outcome, "SOLVED");
  ASSERT_FALSE(out.result.rows.empty());
  EXPECT_EQ(out.result.rows[0].symbol, "Q");
  EXPECT_EQ(out.result.rows[0].display, "200");
  EXPECT_EQ(out.result.rows[0].meaning, "economic order quantity");
  ASSERT_TRUE(out.result.explanation);
  EXPECT_NE(out.result.explanation->find("ordering 200 units"), std::string::npos) << *out.result.explanation;
  EXPECT_GE(out.result.elapsed_ms, 0.0);
  EXPECT_TRUE(answer_cache_lookup(request_cache_key(parse_json(out.request_text).value())));
}

TEST(ComputeRequest, EngineRefusalsComeBackAsTheirOutcome) {
  struct Case {
    std::vector<InputRow> inputs;
    const char* outcome;
  };
  const Case cases[] = {
      {{input("D", ""), input("S", ""), input("H", "")}, "NEEDS_INPUT"},
      {{input("D", "1200"), input("S", "50"), input("H", "-3")}, "INVALID_INPUT"},
      {{input("D", "abc"), input("S", "50"), input("H", "3")}, "INVALID_INPUT"},
  };
  for (const Case& c : cases) {
    const ComputeOutput out = compute_request(entry(), page("eoq", c.inputs));
    EXPECT_EQ(out.result.outcome, c.outcome);
    EXPECT_FALSE(out.result.solved);
    EXPECT_FALSE(out.result.message.empty());
    EXPECT_TRUE(out.result.rows.empty());
    EXPECT_FALSE(out.result.explanation);
  }
}

}  // namespace
}  // namespace tarnek
