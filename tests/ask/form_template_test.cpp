// Documented forms compiled into templates (slots confirmed by the checks)
// and questions matched against them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ask/fixture_pack.h"
#include "ask/form_template.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::fixture_pack;
using test_support::json;
using test_support::pack_text;

// Input texts of the procedures the forms below name.
const ModelPack& pack() {
  // Built once, on first use, and shared by the tests through the returned reference. Forms below
  // may also name keys that are not listed here, such as "path", "tree" and "critical"; they still
  // compile.
  static const ModelPack p = fixture_pack(pack_text(R"([
    {"key": "ahp", "inputs": [{"symbol": "judgments", "kind": "number", "type": "vector"}]},
    {"key": "erlang", "inputs": [{"symbol": "c", "kind": "number", "type": "integer"}, {"symbol": "A", "kind": "number"}]},
    {"key": "sheet", "inputs": [{"symbol": "L", "kind": "number"}, {"symbol": "W", "kind": "number"}]},
    {"key": "stock", "inputs": [{"symbol": "SL", "kind": "number"}, {"symbol": "d", "kind": "number"}]},
    {"key": "interval", "inputs": [{"symbol": "lo", "kind": "number"}, {"symbol": "hi", "kind": "number"}]},
    {"key": "lp", "inputs": [{"symbol": "A", "kind": "number", "type": "matrix"}, {"symbol": "c", "kind": "number", "type": "vector"}]}
  ])"));
  return p;
}

// A form that gives no template is reported as a failure, and the test goes on with an empty
// template instead of dereferencing an empty optional. The comparison that follows then usually
// fails as well, so the first message is the one to read.
FormTemplate compiled(std::string_view form_json) {
  auto t = compile_form(pack(), json(form_json));
  EXPECT_TRUE(t.has_value()) << form_json;
  return t ? std::move(*t) : FormTemplate{};
}

// "name=slot kind@token" or "name=fixed json" per input, in order.
std::string describe(const FormTemplate& t) {
  // The tag is used as the index, so these names must stand in the order of SlotKind's tags. A tag
  // added in the middle without its name here would shift the printed names after it.
  static const char* kinds[] = {"Plain", "Percent",  "UnitText", "UnitValue", "ListItem",
                                "List",  "ListText", "Element",  "TextPart"};
  // Writes the kind, its flags, its place within the value and then the token it reads. Element
  // with path 1, 0 at token 13 becomes "Element[1][0]@13", and a negated plain slot at token 12
  // becomes "Plain(-)@12".
  const auto slot_text = [](const TemplateSlot& slot) {
    std::string out = kinds[slot.kind.tag];
    if (slot.kind.integer) out += "(int)";
    if (slot.kind.negated) out += "(-)";
    // The index is printed only for the two kinds that use it to pick a place; an Element shows
    // its place through its path instead.
    if (slot.kind.tag == SlotKind::ListItem || slot.kind.tag == SlotKind::TextPart)
      out += "[" + std::to_string(slot.kind.index) + "]";
    for (std::size_t k : slot.kind.path) out += "[" + std::to_string(k) + "]";
    return out + "@" + std::to_string(slot.token);
  };
  std::string out;
  for (const auto& [name, input] : t.inputs) {
    if (!out.empty()) out += " ";
    out += name + "=";
    if (const auto* slot = std::get_if<TemplateSlot>(&input)) {
      out += slot_text(*slot);
    } else if (const auto* parts = std::get_if<TemplateParts>(&input)) {
      // Parts are printed in the order in which the template holds them, which need not be the
      // order of their tokens: one row below expects "Element[1]@4,Element[0]@1".
      for (std::size_t k = 0; k < parts->parts.size(); ++k) out += (k ? "," : "") + slot_text(parts->parts[k]);
    } else {
      // The remaining alternative is the documented value itself. It is written as JSON, so 12 and
      // 12.0 stay distinct in the expected texts.
      out += "fixed " + write_json(std::get<JsonValue>(input));
    }
  }
  return out;
}

// Joins the tokens with single blanks, so the result shows where the tokens were cut and not the
// spacing of the question. No tokens give an empty string.
std::string texts(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) out += (out.empty() ? "" : " ") + t.text;
  return out;
}

// The question is trimmed before matching because compile_form keeps the trimmed question too:
// "Find the" and the final full stop are absent on both sides. The span points into the local
// token vector, which therefore has to live until match_form returns.
std::optional<RequestInputs> match(const FormTemplate& t, std::string_view question) {
  const auto tokens = tokenize_text(question);
  const auto [s, e] = trim_question(tokens);
  return match_form(t, std::span<const Token>(tokens).subspan(s, e - s));
}

// Keeps a failed match apart from a match that read no inputs: the first gives "no match", the
// second "{}". Members keep the order in which they were read, so the expected texts also fix the
// order of the inputs.
std::string read_json(const std::optional<RequestInputs>& read) {
  if (!read) return "no match";
  JsonObject members;
  for (const auto& [name, value] : *read) members.emplace_back(name, input_value_to_json(value));
  return write_json(JsonValue::object(std::move(members)));
}

// trim_question returns a half-open range of token positions, from s up to but not including e.
// Nothing is copied or changed in the token vector itself.
TEST(TrimQuestion, StripsLeadInsAndFinalMarks) {
  // Several lead-ins can be stripped in a row, as in "Could you tell me the", and several closing
  // marks, as in "cost. ?". A question that is only a mark leaves an empty range, while one that
  // is only a lead-in keeps its words.
  const std::pair<const char*, const char*> cases[] = {
      {"What is the EOQ?", "EOQ"},
      {"the", "the"},  // a lead-in is stripped only when a token remains after it
      {"find me the value", "value"},
      {"Please, find the cost.", ", find the cost"},  // a comma stops the stripping
      {"Could you tell me the cost?!", "cost"},
      {"Work out what's left ?", "left"},
      {"What are", "What are"},  // "what are" needs a token after it
      {"cost. ?", "cost"},
      {"?", ""},
  };
  for (const auto& [q, rest] : cases) {
    const auto tokens = tokenize_text(q);
    const auto [s, e] = trim_question(tokens);
    EXPECT_EQ(texts(copy_tokens(std::span<const Token>(tokens).subspan(s, e - s))), rest) << q;
  }
}

// Each check changes one number of the list, and reading the whole list from its token gives the
// check's inputs both times. That confirms a single List slot for the input.
TEST(CompileForm, ListSlotConfirmedByItsChecks) {
  const FormTemplate t = compiled(R"({"q": "Find the AHP consistency ratio for the pairwise judgments [3, 5, 2].",
    "outcome": "SOLVED", "key": "ahp", "inputs": {"judgments": [3.0, 5.0, 2.0]},
    "checks": [{"q": "Find the AHP consistency ratio for the pairwise judgments [4, 5, 2].", "inputs": {"judgments": [4.0, 5.0, 2.0]}},
               {"q": "Find the AHP consistency ratio for the pairwise judgments [3, 6, 2].", "inputs": {"judgments": [3.0, 6.0, 2.0]}}]})");
  // Token numbers count from the trimmed question, so "AHP" is token 0. A bracketed list is one
  // token, which puts it at 7.
  EXPECT_EQ(texts(t.tokens), "AHP consistency ratio for the pairwise judgments [3, 5, 2]");
  EXPECT_EQ(t.outcome, Outcome::Solved);
  EXPECT_EQ(t.key, "ahp");
  EXPECT_EQ(describe(t), "judgments=List@7");
  // A List slot does not hold the question to the documented length: four numbers are read where
  // the form shows three.
  EXPECT_EQ(read_json(match(t, "Find the AHP consistency ratio for the pairwise judgments [1, 9, 4.5, 2].")),
            R"({"judgments":[1,9,4.5,2]})");
  // The nesting does have to agree. The form documents a flat list, so a list of lists is refused.
  EXPECT_EQ(read_json(match(t, "Find the AHP consistency ratio for the pairwise judgments [[1, 9]].")), "no match");
}

// A form with another outcome has no slots, so each number in it counts as wording: -5 matches and
// -6 does not. The "{}" below is a successful match that carries no inputs.
TEST(CompileForm, OutcomesOtherThanSolvedKeepOnlyTheirTokens) {
  const FormTemplate t = compiled(R"({"q": "Find the EOQ for a demand of -5.", "outcome": "INVALID_INPUT"})");
  EXPECT_EQ(t.outcome, Outcome::InvalidInput);
  EXPECT_EQ(t.key, "");
  EXPECT_TRUE(t.inputs.empty());
  EXPECT_FALSE(t.target.has_value());
  EXPECT_EQ(read_json(match(t, "Find the EOQ for a demand of -5.")), "{}");
  EXPECT_EQ(read_json(match(t, "Find the EOQ for a demand of -6.")), "no match");
  // Only an outcome code names an outcome.
  for (const char* form : {R"({"q": "x", "outcome": 3})", R"({"q": "x", "outcome": "solved"})",
                           R"({"q": "x", "outcome": "NO_SOLUTION"})", R"({"q": "x", "outcome": ""})"}) {
    // An outcome that is not recognised does not stop the form from compiling. The template is
    // still returned, with neither an outcome nor a key.
    const auto other = compile_form(pack(), json(form));
    ASSERT_TRUE(other) << form;
    EXPECT_EQ(other->outcome, std::nullopt) << form;
    EXPECT_EQ(other->key, "") << form;
  }
}

// A solved form needs a key that is not empty and an object of inputs, and any form needs to be an
// object whose question is a string. The INVALID_INPUT form in the test above compiles without a
// key, so that demand belongs to solved forms.
TEST(CompileForm, FormsThatGiveNoTemplate) {
  for (const char* form : {R"({"q": "Find x for 3.", "outcome": "SOLVED", "inputs": {}})",
                           R"({"q": "Find x for 3.", "outcome": "SOLVED", "key": "", "inputs": {}})",
                           R"({"q": "Find x for 3.", "outcome": "SOLVED", "key": "ahp", "inputs": [3]})",
                           R"({"q": 3, "outcome": "INVALID_INPUT"})", R"([1])"})
    EXPECT_FALSE(compile_form(pack(), json(form)).has_value()) << form;
}

// One form and the slots expected from it. In "A trunk group of 5 lines is offered traffic of 3
// erlangs" the 5 is token 4 and the 3 is token 10. Where 5 is documented as an integer and 3.0 as
// a fraction, the slots are Plain(int)@4 and Plain@10.
struct SlotCase {
  // Also used as the test's name, so it must be unique and free of blanks and punctuation.
  const char* name;
  const char* form;
  const char* inputs;  // describe() of the template
};

// A slot needs its number to be traceable to one input. In "Cut a 12 by 3 sheet, 12 times." the
// text 12 stands at two tokens and only L has that value, so L stays fixed; 3 stands at one token
// and W reads it from token 4. Leaving out "checks" keeps such candidates as they are, while an
// empty list of checks confirms none of them.
class SlotRules : public testing::TestWithParam<SlotCase> {};

// In the expected texts a slot means that the value is read from the question at that token.
// "fixed" means that the input keeps its documented value, and the question must then write the
// same words and numbers there as the form does.
TEST_P(SlotRules, CandidatesUnambiguityAndChecks) { EXPECT_EQ(describe(compiled(GetParam().form)), GetParam().inputs); }

// One failing check outweighs one that passes. In CheckPassesAndFails the first check turns 5 into
// 6 in both the question and the inputs, which supports the slot for c; the second writes 7 in the
// question but 8 in the inputs, so c falls back to fixed 5. A keeps its slot, as the last check
// changes it to 4 on both sides. A check whose question has more tokens than the form cannot be
// lined up with it and counts neither way.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotRules,
    testing::Values(
        SlotCase{"SameNumberTwice", R"({"q": "Cut a 12 by 12 sheet.", "outcome": "SOLVED", "key": "sheet",
          "inputs": {"L": 12, "W": 12}})",
                 "L=fixed 12 W=fixed 12"},
        SlotCase{"SameTextElsewhere", R"({"q": "Cut a 12 by 3 sheet, 12 times.", "outcome": "SOLVED", "key": "sheet",
          "inputs": {"L": 12, "W": 3}})",
                 "L=fixed 12 W=Plain(int)@4"},
        SlotCase{"PercentConfirmed",
                 R"({"q": "the service level is 95% and demand 40", "outcome": "SOLVED", "key": "stock",
          "inputs": {"SL": 0.95, "d": 40.0},
          "checks": [{"q": "the service level is 96% and demand 40", "inputs": {"SL": 0.96, "d": 40.0}}]})",
                 "SL=Percent@3 d=fixed 40.0"},
        SlotCase{"NoChecksListKeepsEveryCandidate", R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs",
          "outcome": "SOLVED", "key": "erlang", "inputs": {"c": 5, "A": 3.0}})",
                 "c=Plain(int)@4 A=Plain@10"},
        SlotCase{"EmptyChecksListKeepsNone", R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs",
          "outcome": "SOLVED", "key": "erlang", "inputs": {"c": 5, "A": 3.0}, "checks": []})",
                 "c=fixed 5 A=fixed 3.0"},
        SlotCase{"ExponentIsNoValue", R"({"q": "minimise x^2 for 2 lines", "outcome": "SOLVED", "key": "erlang",
          "inputs": {"c": 2, "A": 1.0}})",
                 "c=Plain(int)@5 A=fixed 1.0"},
        SlotCase{"CheckPassesAndFails", R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs",
          "outcome": "SOLVED", "key": "erlang", "inputs": {"c": 5, "A": 3.0}, "checks": [
          {"q": "A trunk group of 6 lines is offered traffic of 3 erlangs", "inputs": {"c": 6, "A": 3.0}},
          {"q": "A trunk group of 7 lines is offered traffic of 3 erlangs", "inputs": {"c": 8, "A": 3.0}},
          {"q": "A trunk group of 5 lines is offered traffic of 4 erlangs", "inputs": {"c": 5, "A": 4.0}}]})",
                 "c=fixed 5 A=Plain@10"},
        SlotCase{"CheckThatChangesTwoInputs", R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs",
          "outcome": "SOLVED", "key": "erlang", "inputs": {"c": 5, "A": 3.0}, "checks": [
          {"q": "A trunk group of 6 lines is offered traffic of 3 erlangs", "inputs": {"c": 6, "A": 4.0}}]})",
                 "c=fixed 5 A=fixed 3.0"},
        SlotCase{"CheckWithMoreTokensIsSkipped", R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs",
          "outcome": "SOLVED", "key": "erlang", "inputs": {"c": 5, "A": 3.0}, "checks": [
          {"q": "A trunk group of 6 lines is offered traffic of 3 erlangs today", "inputs": {"c": 6, "A": 3.0}},
          {"q": "A trunk group of 5 lines is offered traffic of 4 erlangs", "inputs": {"c": 5, "A": 4.0}}]})",
                 "c=fixed 5 A=Plain@10"},
        SlotCase{"ListItemsOfOneTokenFailTogether",
                 R"({"q": "on the interval [-1, 3]", "outcome": "SOLVED", "key": "interval",
          "inputs": {"lo": -1, "hi": 3}, "checks": [{"q": "on the interval [-2, 3]", "inputs": {"lo": -2, "hi": 3}}]})",
                 "lo=fixed -1 hi=fixed 3"},
        SlotCase{"ListItemsWithoutChecks", R"({"q": "on the interval [-1, 3]", "outcome": "SOLVED", "key": "interval",
          "inputs": {"lo": -1, "hi": 3}})",
                 "lo=ListItem(int)[0]@3 hi=ListItem(int)[1]@3"},
        SlotCase{"ListItemsWithEqualValues", R"({"q": "on the interval [3, 3]", "outcome": "SOLVED", "key": "interval",
          "inputs": {"lo": 3, "hi": 4}})",
                 "lo=fixed 3 hi=fixed 4"},
        // Texts as the pack's families write them.
        SlotCase{"ValuesInsideAModelName",
                 R"({"q": "An M/M/1/3 queue has arrival rate 2 per hour.", "outcome": "SOLVED", "key": "mmck",
          "inputs": {"K": 3, "c": 1, "lam": 2.0}, "checks": [
          {"q": "An M/M/2/3 queue has arrival rate 2 per hour.", "inputs": {"K": 3, "c": 2, "lam": 2.0}},
          {"q": "An M/M/1/4 queue has arrival rate 2 per hour.", "inputs": {"K": 4, "c": 1, "lam": 2.0}},
          {"q": "An M/M/1/3 queue has arrival rate 3 per hour.", "inputs": {"K": 3, "c": 1, "lam": 3.0}}]})",
                 "K=Plain(int)@7 c=Plain(int)@5 lam=Plain@12"},
        SlotCase{
            "ModelNameAndRateWriteTheSameNumber",
            R"({"q": "An M/M/2 queue has arrival rate 2 per hour and service rate 3 per hour.", "outcome": "SOLVED",
          "key": "mmc", "inputs": {"c": 2, "lam": 2.0, "mu": 3.0}, "checks": [
          {"q": "An M/M/3 queue has arrival rate 2 per hour and service rate 3 per hour.", "inputs": {"c": 3, "lam": 2.0, "mu": 3.0}},
          {"q": "An M/M/2 queue has arrival rate 3 per hour and service rate 3 per hour.", "inputs": {"c": 2, "lam": 3.0, "mu": 3.0}},
          {"q": "An M/M/2 queue has arrival rate 2 per hour and service rate 4 per hour.", "inputs": {"c": 2, "lam": 2.0, "mu": 4.0}}]})",
            "c=fixed 2 lam=fixed 2.0 mu=Plain@16"},
        SlotCase{"NumberWordIsNoValue",
                 R"({"q": "There are 5 machines and one repairer who repairs 3 per hour.", "outcome": "SOLVED",
          "key": "repair", "inputs": {"N": 5, "c": 1, "mu": 3.0}, "checks": [
          {"q": "There are 6 machines and one repairer who repairs 3 per hour.", "inputs": {"N": 6, "c": 1, "mu": 3.0}},
          {"q": "There are 5 machines and one repairer who repairs 4 per hour.", "inputs": {"N": 5, "c": 1, "mu": 4.0}}]})",
                 "N=Plain(int)@2 c=fixed 1 mu=Plain@9"},
        SlotCase{"EdgesAsBracketedTriples",
                 R"({"q": "Find the shortest path from node 1 to node 3 with weighted edges [[1, 2, 4], [2, 3, 1]].",
          "outcome": "SOLVED", "key": "path", "inputs": {"edges": [[1, 2, 4], [2, 3, 1]], "source": "1", "target": "3"},
          "checks": [{"q": "Find the shortest path from node 1 to node 3 with weighted edges [[1, 2, 5], [2, 3, 1]].",
                      "inputs": {"edges": [[1, 2, 5], [2, 3, 1]], "source": "1", "target": "3"}}]})",
                 R"(edges=List@11 source=fixed "1" target=fixed "3")"},
        // Edges written in words are read in parts: each weight and each
        // edge a check confirms, and a node name written alone.
        SlotCase{
            "EdgeTextInParts",
            R"({"q": "Find the shortest path from A to C with edges A-B 4, B-C 1.", "outcome": "SOLVED", "key": "path",
          "inputs": {"edges": "A-B 4, B-C 1", "source": "A", "target": "C"},
          "checks": [{"q": "Find the shortest path from A to C with edges A-B 5, B-C 1.",
                      "inputs": {"edges": "A-B 5, B-C 1", "source": "A", "target": "C"}},
                     {"q": "Find the shortest path from A to C with edges A-B 4, B-D 1.",
                      "inputs": {"edges": "A-B 4, B-D 1", "source": "A", "target": "C"}},
                     {"q": "Find the shortest path from A to D with edges A-B 4, B-C 1.",
                      "inputs": {"edges": "A-B 4, B-C 1", "source": "A", "target": "D"}}]})",
            R"(edges=TextPart[1]@9,TextPart[3]@11 source=fixed "A" target=TextPart[0]@5)"},
        // A check whose text part reads back to another value fails it.
        SlotCase{
            "EdgeTextPartContradicted",
            R"({"q": "Find the shortest path from A to C with edges A-B 4, B-C 1.", "outcome": "SOLVED", "key": "path",
          "inputs": {"edges": "A-B 4, B-C 1", "source": "A", "target": "C"},
          "checks": [{"q": "Find the shortest path from A to C with edges A-B 5, B-C 1.",
                      "inputs": {"edges": "A-B 6, B-C 1", "source": "A", "target": "C"}}]})",
            R"(edges=fixed "A-B 4, B-C 1" source=fixed "A" target=fixed "C")"},
        // The elements of lists written as bare numbers ("3x + 5y"), each a
        // part of its list; a number that is two elements, or is written
        // twice, is none.
        SlotCase{"ListElementsWrittenAsTerms",
                 R"({"q": "maximize 3x + 5y subject to x <= 4 and 3x + y <= 9", "outcome": "SOLVED", "key": "lp",
          "inputs": {"c": [3.0, 5.0], "A": [[1.0, 0.0], [3.0, 1.0]]}, "checks": [
          {"q": "maximize 3x + 6y subject to x <= 4 and 3x + y <= 9", "inputs": {"c": [3.0, 6.0], "A": [[1.0, 0.0], [3.0, 1.0]]}},
          {"q": "maximize 3x + 5y subject to x <= 4 and 3x + y <= 8", "inputs": {"c": [3.0, 5.0], "A": [[1.0, 0.0], [3.0, 1.0]]}}]})",
                 "c=Element[1]@4 A=fixed [[1.0,0.0],[3.0,1.0]]"},
        SlotCase{"AListWrittenWholeIsNoPartsElsewhere",
                 R"({"q": "maximize 5x with c = [5, 2]", "outcome": "SOLVED", "key": "lp", "inputs": {"c": [5.0, 2.0]},
          "checks": [{"q": "maximize 5x with c = [5, 3]", "inputs": {"c": [5.0, 3.0]}}]})",
                 "c=List@6"},
        SlotCase{"ElementAfterAMinusSign",
                 R"({"q": "maximize 3x - 2y", "outcome": "SOLVED", "key": "lp", "inputs": {"c": [3.0, -2.0]},
          "checks": [{"q": "maximize 3x - 4y", "inputs": {"c": [3.0, -4.0]}}, {"q": "maximize 4x - 2y", "inputs": {"c": [4.0, -2.0]}}]})",
                 "c=Element[0]@1,Element(-)[1]@4"},
        SlotCase{"NumberOutsideAListWithTheSameNumber",
                 R"({"q": "Jobs with times [7, 5, 2] run on 2 machines.", "outcome": "SOLVED", "key": "makespan",
          "inputs": {"m": 2, "p": [7.0, 5.0, 2.0]}, "checks": [
          {"q": "Jobs with times [7, 5, 2] run on 3 machines.", "inputs": {"m": 3, "p": [7.0, 5.0, 2.0]}},
          {"q": "Jobs with times [8, 5, 2] run on 2 machines.", "inputs": {"m": 2, "p": [8.0, 5.0, 2.0]}}]})",
                 "m=fixed 2 p=fixed [7.0,5.0,2.0]"},
        SlotCase{"NegativeCoefficientWrittenWithASpace",
                 R"({"q": "Find the minimum of f(x) = 2x^2 - 8x + 3.", "outcome": "SOLVED", "key": "quadratic",
          "inputs": {"a": 2.0, "b": -8.0, "c": 3.0}, "checks": [
          {"q": "Find the minimum of f(x) = 4x^2 - 8x + 3.", "inputs": {"a": 4.0, "b": -8.0, "c": 3.0}},
          {"q": "Find the minimum of f(x) = 2x^2 - 9x + 3.", "inputs": {"a": 2.0, "b": -9.0, "c": 3.0}},
          {"q": "Find the minimum of f(x) = 2x^2 - 8x + 5.", "inputs": {"a": 2.0, "b": -8.0, "c": 5.0}}]})",
                 "a=Plain@7 b=Plain(-)@12 c=Plain@15"},
        // A text written at several tokens: the k-th token reads the k-th of
        // the values it claims, in the order of a list's elements, of a
        // text's tokens, or of the form's inputs where the unambiguous slots
        // follow that order; a check confirms each.
        SlotCase{"ElementsOfOneTextInTheirOrder",
                 R"({"q": "maximize 3x + 5y subject to x <= 4 and 3x + y <= 9", "outcome": "SOLVED", "key": "lp",
          "inputs": {"c": [3.0, 5.0], "A": [[1.0, 0.0], [3.0, 1.0]]}, "checks": [
          {"q": "maximize 3x + 6y subject to x <= 4 and 3x + y <= 9", "inputs": {"c": [3.0, 6.0], "A": [[1.0, 0.0], [3.0, 1.0]]}},
          {"q": "maximize 2x + 5y subject to x <= 4 and 3x + y <= 9", "inputs": {"c": [2.0, 5.0], "A": [[1.0, 0.0], [3.0, 1.0]]}},
          {"q": "maximize 3x + 5y subject to x <= 4 and 2x + y <= 9", "inputs": {"c": [3.0, 5.0], "A": [[1.0, 0.0], [2.0, 1.0]]}}]})",
                 "c=Element[1]@4,Element[0]@1 A=Element[1][0]@13"},
        SlotCase{"EqualWeightsOfAnEdgeText",
                 R"({"q": "connect the sites with links A-B 1, B-C 1", "outcome": "SOLVED", "key": "tree",
          "inputs": {"edges": "A-B 1, B-C 1"}, "checks": [
          {"q": "connect the sites with links A-B 2, B-C 1", "inputs": {"edges": "A-B 2, B-C 1"}},
          {"q": "connect the sites with links A-B 1, B-C 3", "inputs": {"edges": "A-B 1, B-C 3"}}]})",
                 "edges=TextPart[1]@6,TextPart[4]@9"},
        SlotCase{"WholeInputsInTheFormsOrder",
                 R"({"q": "f = 3x^2 + 2xy + y^2 + 4x + 1", "outcome": "SOLVED", "key": "critical",
          "inputs": {"a": 3.0, "b": 2.0, "c": 1.0, "d": 4.0, "f0": 1.0}, "checks": [
          {"q": "f = 5x^2 + 2xy + y^2 + 4x + 1", "inputs": {"a": 5.0, "b": 2.0, "c": 1.0, "d": 4.0, "f0": 1.0}},
          {"q": "f = 3x^2 + 5xy + y^2 + 4x + 1", "inputs": {"a": 3.0, "b": 5.0, "c": 1.0, "d": 4.0, "f0": 1.0}},
          {"q": "f = 3x^2 + 2xy + y^2 + 5x + 1", "inputs": {"a": 3.0, "b": 2.0, "c": 1.0, "d": 5.0, "f0": 1.0}},
          {"q": "f = 3x^2 + 2xy + y^2 + 4x + 2", "inputs": {"a": 3.0, "b": 2.0, "c": 1.0, "d": 4.0, "f0": 2.0}}]})",
                 "a=Plain@2 b=Plain@7 c=fixed 1.0 d=Plain@14 f0=Plain@17"},
        // The order of the inputs does not hold where the unambiguous slots
        // are written in another order, nor does a list's order tell a
        // number that can be two of its elements apart ("x, y >= 0").
        SlotCase{"WholeInputsInAnotherOrder",
                 R"({"q": "f = 3x^2 + 2xy + y^2 + 4x + 1", "outcome": "SOLVED", "key": "critical",
          "inputs": {"d": 4.0, "a": 3.0, "b": 2.0, "c": 1.0, "f0": 1.0}, "checks": [
          {"q": "f = 5x^2 + 2xy + y^2 + 4x + 1", "inputs": {"d": 4.0, "a": 5.0, "b": 2.0, "c": 1.0, "f0": 1.0}},
          {"q": "f = 3x^2 + 5xy + y^2 + 4x + 1", "inputs": {"d": 4.0, "a": 3.0, "b": 5.0, "c": 1.0, "f0": 1.0}},
          {"q": "f = 3x^2 + 2xy + y^2 + 5x + 1", "inputs": {"d": 5.0, "a": 3.0, "b": 2.0, "c": 1.0, "f0": 1.0}},
          {"q": "f = 3x^2 + 2xy + y^2 + 4x + 2", "inputs": {"d": 4.0, "a": 3.0, "b": 2.0, "c": 1.0, "f0": 2.0}}]})",
                 "d=Plain@14 a=Plain@2 b=Plain@7 c=fixed 1.0 f0=fixed 1.0"},
        SlotCase{
            "NoOrderForANumberThatIsNoElement",
            R"({"q": "maximize 3x + 5y subject to 2x <= 4 and 4y <= 9 with x, y >= 0", "outcome": "SOLVED", "key": "lp",
          "inputs": {"c": [3.0, 5.0], "A": [[2.0, 0.0], [0.0, 4.0]]}, "checks": [
          {"q": "maximize 3x + 5y subject to 2x <= 4 and 4y <= 9 with x, y >= 1", "inputs": {"c": [3.0, 5.0], "A": [[2.0, 1.0], [0.0, 4.0]]}}]})",
            "c=fixed [3.0,5.0] A=fixed [[2.0,0.0],[0.0,4.0]]"},
        SlotCase{"ListTextOfAMatrix",
                 R"({"q": "with rows [[1, 2], [3, 4]] and costs [5, 6]", "outcome": "SOLVED", "key": "lp",
          "inputs": {"A": "[[1, 2], [3, 4]]", "c": "5, 6"}})",
                 "A=ListText@2 c=ListText@5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the limit of 32 checks from both sides. With 33, the only check that changes c comes last
// and is not used, so c stays fixed; with one filler fewer the same check is the 32nd and confirms
// the slot.
TEST(CompileForm, TheThirtyThirdCheckIsIgnored) {
  std::string checks;
  // The fillers repeat the documented question and inputs unchanged, so they take up places in the
  // list without confirming or contradicting any slot.
  for (int k = 0; k < 32; ++k)
    checks += R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs", "inputs": {"c": 5, "A": 3.0}},)";
  // The one check that changes something: 5 becomes 6 in the question and in c.
  const std::string tail =
      R"({"q": "A trunk group of 6 lines is offered traffic of 3 erlangs", "inputs": {"c": 6, "A": 3.0}})";
  const FormTemplate t = compiled(std::string(R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs",
    "outcome": "SOLVED", "key": "erlang", "inputs": {"c": 5, "A": 3.0}, "checks": [)") +
                                  checks + tail + "]}");
  EXPECT_EQ(describe(t), "c=fixed 5 A=fixed 3.0");
  // Removes the last filler together with its trailing comma. The comma of the filler before it
  // remains, so appending the tail still gives valid JSON.
  checks.erase(checks.rfind("{\"q\""));
  const FormTemplate u = compiled(std::string(R"({"q": "A trunk group of 5 lines is offered traffic of 3 erlangs",
    "outcome": "SOLVED", "key": "erlang", "inputs": {"c": 5, "A": 3.0}, "checks": [)") +
                                  checks + tail + "]}");
  // Only c gains a slot. No check ever changes the 3, so A keeps its documented value.
  EXPECT_EQ(describe(u), "c=Plain(int)@4 A=fixed 3.0");
}

// A value read in parts: the documented value with each part the question
// writes at a confirmed token, the rest as documented.
TEST(MatchForm, ReadsValuesInParts) {
  // The three checks change the first weight, the second edge and the target, one at a time, so
  // these three become slots. A part's index counts the tokens of the value's own text: in "A-B 4,
  // B-C 1" the weight 4 is part 1, the comma part 2 and the edge B-C part 3.
  const FormTemplate edges = compiled(R"({"q": "Find the shortest path from A to C with edges A-B 4, B-C 1.",
    "outcome": "SOLVED", "key": "path", "inputs": {"edges": "A-B 4, B-C 1", "target": "C"},
    "checks": [{"q": "Find the shortest path from A to C with edges A-B 5, B-C 1.", "inputs": {"edges": "A-B 5, B-C 1", "target": "C"}},
               {"q": "Find the shortest path from A to C with edges A-B 4, B-D 1.", "inputs": {"edges": "A-B 4, B-D 1", "target": "C"}},
               {"q": "Find the shortest path from A to D with edges A-B 4, B-C 1.", "inputs": {"edges": "A-B 4, B-C 1", "target": "D"}}]})");
  // The edge text is put together again from the documented one, with 7.5 and B-F in their places
  // and the rest kept. The target comes from its own token and not from the edge.
  EXPECT_EQ(read_json(match(edges, "Find the shortest path from A to F with edges A-B 7.5, B-F 1.")),
            R"({"edges":"A-B 7.5, B-F 1","target":"F"})");
  // The first edge's name and the second weight are as documented.
  EXPECT_EQ(read_json(match(edges, "Find the shortest path from A to C with edges A-X 4, B-C 1.")), "no match");
  // The last weight was never varied by a check, so its token is ordinary wording: the form writes
  // 1, the question writes 2, and the match fails.
  EXPECT_EQ(read_json(match(edges, "Find the shortest path from A to C with edges A-B 4, B-C 2.")), "no match");
  const FormTemplate lp =
      compiled(R"({"q": "maximize 3x - 2y", "outcome": "SOLVED", "key": "lp", "inputs": {"c": [3.0, -2.0]},
    "checks": [{"q": "maximize 3x - 4y", "inputs": {"c": [3.0, -4.0]}}, {"q": "maximize 4x - 2y", "inputs": {"c": [4.0, -2.0]}}]})");
  EXPECT_EQ(describe(lp), "c=Element[0]@1,Element(-)[1]@4");
  // The minus sign is a token of the wording and the number after it is read with its sign turned,
  // so 0.5 becomes -0.5. The 7 comes out as 7.0 because the documented elements are fractions.
  EXPECT_EQ(read_json(match(lp, "maximize 7x - 0.5y")), R"({"c":[7.0,-0.5]})");
  // The sign token must be the documented minus. Were a plus accepted here, the negated slot would
  // read 5 as -5.
  EXPECT_EQ(read_json(match(lp, "maximize 7x + 5y")), "no match");
  // Elements documented as whole numbers read whole numbers only.
  const FormTemplate whole =
      compiled(R"({"q": "maximize 3x - 2y", "outcome": "SOLVED", "key": "lp", "inputs": {"c": [3, -2]},
    "checks": [{"q": "maximize 4x - 2y", "inputs": {"c": [4, -2]}}]})");
  // The single check varies the first coefficient only, so the 2 after the minus sign has to stand
  // as documented.
  EXPECT_EQ(read_json(match(whole, "maximize 7x - 2y")), R"({"c":[7,-2]})");
  EXPECT_EQ(read_json(match(whole, "maximize 7.5x - 2y")), "no match");
}

// Tokens of one text told apart by their order read whatever the question
// writes there, a value equal to another's included.
TEST(MatchForm, ReadsTokensToldApartByTheirOrder) {
  // The text 3 stands at two tokens and is the value of two elements, the first of c and the first
  // of A's second row. Taken in order, token 1 belongs to c and token 13 to A, and the last two
  // checks confirm this by changing one of them each.
  const FormTemplate lp = compiled(R"({"q": "maximize 3x + 5y subject to x <= 4 and 3x + y <= 9", "outcome": "SOLVED",
    "key": "lp", "inputs": {"c": [3.0, 5.0], "A": [[1.0, 0.0], [3.0, 1.0]]}, "checks": [
    {"q": "maximize 3x + 6y subject to x <= 4 and 3x + y <= 9", "inputs": {"c": [3.0, 6.0], "A": [[1.0, 0.0], [3.0, 1.0]]}},
    {"q": "maximize 2x + 5y subject to x <= 4 and 3x + y <= 9", "inputs": {"c": [2.0, 5.0], "A": [[1.0, 0.0], [3.0, 1.0]]}},
    {"q": "maximize 3x + 5y subject to x <= 4 and 2x + y <= 9", "inputs": {"c": [3.0, 5.0], "A": [[1.0, 0.0], [2.0, 1.0]]}}]})");
  // The two former threes now differ, and each value lands in the element that its token belongs
  // to: 2 in c and 7 in A.
  EXPECT_EQ(read_json(match(lp, "maximize 2x + 5y subject to x <= 4 and 7x + y <= 9")),
            R"({"c":[2.0,5.0],"A":[[1.0,0.0],[7.0,1.0]]})");
  // All three numbers are now the same. Slots go by position and not by text, so once the template
  // is compiled equal numbers in a question cause no ambiguity.
  EXPECT_EQ(read_json(match(lp, "maximize 5x + 5y subject to x <= 4 and 5x + y <= 9")),
            R"({"c":[5.0,5.0],"A":[[1.0,0.0],[5.0,1.0]]})");
  // The first constraint's coefficient is not written: another is no match.
  EXPECT_EQ(read_json(match(lp, "maximize 3x + 5y subject to 2x <= 4 and 3x + y <= 9")), "no match");
}

TEST(CompileForm, TargetIsKept) {
  // An empty object of inputs is enough for a solved form as long as the key is given. The target
  // is optional; without one, as in the INVALID_INPUT form above, it stays empty.
  const FormTemplate t = compiled(R"({"q": "x 3", "outcome": "SOLVED", "key": "erlang", "inputs": {}, "target": "B"})");
  EXPECT_EQ(t.target, "B");
}

// A template with one slot of the given kind at token 1 of "at <token> now".
FormTemplate one_slot(SlotKind kind, std::string_view documented = "at 3 now") {
  // Builds the template by hand instead of compiling a form, so a slot kind can be tried without
  // first meeting the rules on candidates and checks.
  FormTemplate t;
  t.tokens = tokenize_text(documented);
  // One flag for each token, so this vector must be as long as the tokens. Zero leaves a token to
  // the ordinary comparison of words.
  t.unit_tokens.assign(t.tokens.size(), 0);
  t.outcome = Outcome::Solved;
  t.key = "k";
  // The slot reads token 1, so a documented text must have its value as the second token, whatever
  // follows it.
  t.inputs.emplace_back("x", TemplateSlot{std::move(kind), 1});
  return t;
}

struct ReadCase {
  const char* name;
  SlotKind kind;
  // Gives the wording around the slot. For the list kinds it also sets what the question's list is
  // held to, such as its nesting or its other elements.
  const char* documented;
  const char* question;
  // The result as read_json writes it, so {"x":12} and {"x":12.0} are different expectations.
  const char* read;
};

class SlotReads : public testing::TestWithParam<ReadCase> {};

// Runs the whole match and not the slot alone, so "no match" can come from a value that the slot
// refuses as well as from wording that differs.
TEST_P(SlotReads, ValueReadFromTheQuestionToken) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(read_json(match(one_slot(c.kind, c.documented), c.question)), c.read);
}

// Worked values from the rows: 120 % is read as 1.2, and 2 with the unit value "km" as 2000.0. A
// negated unit text turns -5 into "5" and, with the unit "m", +5 into "-5 m". Integer slots accept
// 9e15 but refuse 1e16 and 2.5. A number too large for a double, such as 1e400, is refused and not
// read as infinity. A list item is read only when the other elements are as documented: item 1 of
// [1, 2] reads -4.5 from [1, -4.5], while [7, 4] fails on its first element.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotReads,
    testing::Values(
        ReadCase{"IntegerReadsWhole", SlotKind::plain(true), "at 3 now", "at 12 now", R"({"x":12})"},
        ReadCase{"IntegerRefusesFraction", SlotKind::plain(true), "at 3 now", "at 2.5 now", "no match"},
        ReadCase{"IntegerRefusesHuge", SlotKind::plain(true), "at 3 now", "at 1e16 now", "no match"},
        ReadCase{"IntegerAtTheLimit", SlotKind::plain(true), "at 3 now", "at 9e15 now", R"({"x":9000000000000000})"},
        ReadCase{"FloatReadsWhole", SlotKind::plain(false), "at 3 now", "at 12 now", R"({"x":12.0})"},
        ReadCase{"PlainRefusesOverflow", SlotKind::plain(false), "at 3 now", "at 1e400 now", "no match"},
        ReadCase{"PlainNeedsANumber", SlotKind::plain(false), "at 3 now", "at x now", "no match"},
        ReadCase{"Percent", SlotKind::percent(), "at 3 % now", "at 120 % now", R"({"x":1.2})"},
        ReadCase{"UnitText", SlotKind::unit_text("kg", false), "at 3 now", "at -7 now", R"({"x":"-7 kg"})"},
        ReadCase{"UnitTextNegated", SlotKind::unit_text("", true), "at 3 now", "at -5 now", R"({"x":"5"})"},
        ReadCase{"UnitTextNegatedPlus", SlotKind::unit_text("m", true), "at 3 now", "at +5 now", R"({"x":"-5 m"})"},
        ReadCase{"UnitValue", SlotKind::unit_value("km"), "at 3 now", "at 2 now", R"({"x":2000.0})"},
        ReadCase{"UnitValueBadUnit", SlotKind::unit_value("apples"), "at 3 now", "at 2 now", "no match"},
        ReadCase{"ListItemNegative", SlotKind::list_item(1, false), "at [1, 2] now", "at [1, -4.5] now",
                 R"({"x":-4.5})"},
        ReadCase{"ListItemOtherElementsMustAgree", SlotKind::list_item(1, false), "at [1, 2] now", "at [7, 4] now",
                 "no match"},
        ReadCase{"ListItemLengthsDiffer", SlotKind::list_item(1, false), "at [1, 2] now", "at [1, 4, 5] now",
                 "no match"},
        ReadCase{"ListItemInteger", SlotKind::list_item(0, true), "at [1, 2] now", "at [1.5, 2] now", "no match"},
        ReadCase{"ListMatrix", SlotKind::list(), "at [[1, 2], [3, 4]] now", "at [[5, 6]] now", R"({"x":[[5,6]]})"},
        ReadCase{"ListMatrixAgainstFlat", SlotKind::list(), "at [[1, 2], [3, 4]] now", "at [5, 6] now", "no match"},
        ReadCase{"ListUnreadable", SlotKind::list(), "at [1, 2] now", "at [a, b] now", "no match"},
        ReadCase{"ListTextBracketed", SlotKind::list_text(true), "at (1, 2) now", "at ( 3,4 ) now",
                 R"({"x":"[3, 4]"})"},
        ReadCase{"ListTextBare", SlotKind::list_text(false), "at [1, 2] now", "at [3,4] now", R"({"x":"3,4"})"},
        ReadCase{"KindsMustAgree", SlotKind::plain(false), "at 3 now", "at [3] now", "no match"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchForm, WordsAndSymbolWords) {
  // Only the 3 at token 1 is a slot. The bracketed list has no slot here, so its numbers are part
  // of the wording and must stay as they are.
  const FormTemplate t = one_slot(SlotKind::plain(false), "Maximize 3 EOQ with [3, 5, 2] and x");
  // Ordinary words are compared without regard to case, symbol words exactly as written. So
  // "maximize" matches "Maximize", whereas "eoq" is not "EOQ" and "X" is not "x". The number of
  // tokens has to agree as well.
  const std::pair<const char*, const char*> cases[] = {
      {"Maximize 4 EOQ with [3, 5, 2] and x", R"({"x":4.0})"},
      {"maximize 4 EOQ with [3, 5, 2] and x", R"({"x":4.0})"},
      {"MAXIMIZE 4 EOQ with [3, 5, 2] and x", "no match"},  // a capital inside makes a symbol word
      {"Maximize 4 eoq with [3, 5, 2] and x", "no match"},
      {"Maximize 4 EOQ With [3, 5, 2] And x", R"({"x":4.0})"},  // stop words are never symbol words
      {"Maximize 4 EOQ with [3,5, 2] and x", R"({"x":4.0})"},   // list texts compared without blanks
      {"Maximize 4 EOQ with [3, 5, 1] and x", "no match"},
      {"Maximize 4 EOQ with [3, 5, 2] and X", "no match"},
      {"Maximize 4 EOQ with [3, 5, 2] and x y", "no match"},  // one token more
      {"Maximize 4 EOQ with [3, 5, 2] and", "no match"},
  };
  for (const auto& [q, read] : cases) EXPECT_EQ(read_json(match(t, q)), read) << q;
}

TEST(MatchForm, UnitTokensCompareAsWritten) {
  FormTemplate t = one_slot(SlotKind::unit_text("m", false), "at 3 m now");
  // Marks token 2, the "m" after the number, as a unit. The case of a unit carries meaning, so "M"
  // must not pass for "m".
  t.unit_tokens[2] = 1;
  // The slot reads the 4 and adds the unit held in its own kind; the token after the number is
  // only compared.
  EXPECT_EQ(read_json(match(t, "at 4 m now")), R"({"x":"4 m"})");
  EXPECT_EQ(read_json(match(t, "at 4 M now")), "no match");
}

TEST(MatchForm, FixedInputsGiveTheirDocumentedValues) {
  FormTemplate t;
  t.tokens = tokenize_text("go");
  // The text is one token, so one flag is enough.
  t.unit_tokens.assign(1, 0);
  // None of these inputs is a slot, so the question supplies no values: its wording has to match,
  // and then the documented values are handed over.
  t.inputs = {{"a", json("2")}, {"b", json("2.0")}, {"c", json("\"x\"")}, {"d", json("[1]")}, {"e", json("1e999")}};
  // The integer 2 and the fraction 2.0 stay apart. 1e999 does not fit a double but comes back as
  // written, where a value turned into infinity would have been printed as null.
  EXPECT_EQ(read_json(match(t, "go")), R"({"a":2,"b":2.0,"c":"x","d":[1],"e":1e999})");
}

TEST(InputValueToJson, EachForm) {
  // A double with a whole value keeps its ".0", so reading the text back does not turn it into an
  // integer; the int64 on the next line is written without one.
  EXPECT_EQ(write_json(input_value_to_json(RequestValue(2.0))), "2.0");
  EXPECT_EQ(write_json(input_value_to_json(RequestValue(std::int64_t{2}))), "2");
  EXPECT_EQ(write_json(input_value_to_json(RequestValue(0.1))), "0.1");
  EXPECT_EQ(write_json(input_value_to_json(RequestValue(1e20))), "1e20");
  // JSON has no way to write infinity, so null takes its place.
  EXPECT_EQ(write_json(input_value_to_json(RequestValue(std::numeric_limits<double>::infinity()))), "null");
  EXPECT_EQ(write_json(input_value_to_json(RequestValue(std::string("3 kg")))), "\"3 kg\"");
  // A value that is already JSON passes through unchanged.
  EXPECT_EQ(write_json(input_value_to_json(RequestValue(json("[true]")))), "[true]");
}

TEST(ValuesAgree, ByKindOfValue) {
  struct Case {
    const char* a;
    const char* b;
    // Passed on as the last argument of values_agree. With it set, values are compared as objects
    // with a numeric "si" member: {"si": 3} agrees with {"si": 3.000000001}, but a bare 3 does not
    // agree even with itself.
    bool formula;
    bool agree;
  };
  // The tolerance lies between the two number rows: 1 agrees with 1.0000001 and not with 1.00001.
  // Brackets around a list text make no difference, and a list text agrees with a JSON list on
  // either side. A number and a text do not agree even when they look alike, as 2 and "2" show.
  // 1e999 does not agree with itself, since it is beyond the range of a double.
  const Case cases[] = {
      {R"("3, 5, 2")", R"("[3, 5, 2.0000001]")", false, true},
      {"1", "1.0000001", false, true},
      {"1", "1.00001", false, false},
      {"1e999", "1e999", false, false},
      {R"("3, 5, 2")", "[3, 5, 2]", false, true},
      {"[3, 5, 2]", R"("3, 5, 2")", false, true},
      {R"("x")", "[1]", false, false},
      {R"("A-B 4")", R"("A-B 4.0000000001")", false, true},  // token by token, numbers approximately
      {R"("A-B 4")", R"("A-C 4")", false, false},
      {"true", "true", false, true},
      {"2", R"("2")", false, false},
      {R"({"si": 3})", R"({"si": 3.000000001})", true, true},
      {R"({"si": 3})", R"({"si": "3"})", true, false},
      {"3", "3", true, false},
      {"[[1, 2]]", "[[1, 2.0000001]]", false, true},
  };
  for (const Case& c : cases) EXPECT_EQ(values_agree(json(c.a), json(c.b), c.formula), c.agree) << c.a << " vs " << c.b;
}

TEST(IsSymbolWord, ShortOrCapitalInside) {
  // Length alone does not decide: "co" counts as a symbol and "of" does not, because "of" is a
  // stop word. A capital in first place is not enough either, so "Cost" is an ordinary word while
  // "kWh" is a symbol. A number is never one.
  const std::pair<const char*, bool> cases[] = {{"x", true},   {"Q", true},     {"pH", true},    {"EOQ", true},
                                                {"kWh", true}, {"cost", false}, {"Cost", false}, {"of", false},
                                                {"3", false},  {"the", false},  {"co", true},    {"r\u00C9s", true}};
  for (const auto& [text, symbol] : cases) EXPECT_EQ(is_symbol_word(tokenize_text(text).front()), symbol) << text;
}

TEST(DifferingPositions, ComparesTexts) {
  // Position 1 differs in its number and position 2 only in case. The second text also has a token
  // more, at position 4.
  const auto a = tokenize_text("a 3 b c"), b = tokenize_text("a 4 B c x");
  // The comparison is case-sensitive, so "b" and "B" count as different. The extra "x" is not
  // listed, because only positions that both texts have are compared.
  EXPECT_EQ(differing_positions(a, b, 0), (std::vector<std::size_t>{1, 2}));
  // With 2 as the last argument position 1 is no longer listed. The positions returned still count
  // from the start of the text.
  EXPECT_EQ(differing_positions(a, b, 2), (std::vector<std::size_t>{2}));
  // Numbers are compared by value, so 1.0 equals 1. The extra "y" does not make the texts differ,
  // so a caller that needs texts of equal length has to compare their sizes itself.
  EXPECT_TRUE(same_tokens(tokenize_text("x 1.0"), tokenize_text("x 1 y")));
  // Words are compared with their case here too, so "x" and "X" are not the same token.
  EXPECT_FALSE(same_tokens(tokenize_text("x 1"), tokenize_text("X 1")));
}

}  // namespace
}  // namespace tarnek
