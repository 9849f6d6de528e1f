/*
 * Checks what load_pack and its readers take from a pack text and how they refuse one. Two
 * treatments are kept apart: a required member that is absent or malformed fails the load with a
 * set error text, while many optional members of the wrong JSON type are dropped or read as a
 * default. Texts meant to fail go straight to load_pack; texts meant to load go through must_load,
 * and the fields of the resulting ModelPack are compared. Expression nodes and output roles are
 * also read on their own, through read_expr and read_output_role.
 */
#include "engine/pack.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnek {
namespace {

// A pack text with the given members added to empty "kinds" and "relations"
// (members given later replace those).
std::string pack_with(const std::string& members) {
  // The comma is written only when something follows it, since JSON allows no trailing comma. The
  // members must be ready JSON without outer braces.
  return R"({"kinds": {}, "relations": [])" + (members.empty() ? "" : ", " + members) + "}";
}

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is recorded and
// an empty pack is returned, with which the calling test runs on. The error text is evaluated only
// when the check fails, as a loaded pack has none.
ModelPack must_load(const std::string& text) {
  auto pack = load_pack(text);
  EXPECT_TRUE(pack.has_value()) << pack.error();
  return pack ? std::move(*pack) : ModelPack{};
}

// The rows also pin the order of checks: the relation that is just the number 3 has neither
// symbols nor forms and reports the symbols, and one with only symbols reports the forms although
// its residual lists are absent too. The terms, bounded_terms and residual lists are required even
// when they would be empty.
TEST(LoadPack, ReportsEveryLoadError) {
  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"not JSON", "{\"kinds\": {},\n  \"relations\": [}", "at line 2 column"},
      {"text after the value", "{} {}", "at line 1 column"},
      {"no kinds", R"({"relations": []})", "no kinds"},
      {"kinds not an object", R"({"kinds": [], "relations": []})", "no kinds"},
      {"bad dimension", R"({"kinds": {"speed": {"dim": ["0", "1", "x"]}}, "relations": []})", "bad dimension of speed"},
      {"no relations", R"({"kinds": {}})", "no relations"},
      {"relations not an array", R"({"kinds": {}, "relations": {}})", "no relations"},
      {"no symbols", R"({"kinds": {}, "relations": [{"forms": {}}]})", "no symbols"},
      {"relation not an object", R"({"kinds": {}, "relations": [3]})", "no symbols"},
      {"order names a missing symbol", R"({"kinds": {}, "relations": [{"symbols": {}, "order": ["x"], "forms": {}}]})",
       "no entry found for key"},
      {"boolean default",
       R"({"kinds": {}, "relations": [{"key": "ohm", "symbols": {"V": {"default": {"value": true}}},
           "order": ["V"], "forms": {}}]})",
       "ohm: bad default"},
      {"default text not a float",
       R"({"kinds": {}, "relations": [{"symbols": {"V": {"default": {"value": "abc"}}},
           "order": ["V"], "forms": {}}]})",
       "invalid float literal"},
      {"empty default text",
       R"({"kinds": {}, "relations": [{"symbols": {"V": {"default": {"value": "  "}}},
           "order": ["V"], "forms": {}}]})",
       "cannot parse float from empty string"},
      {"no forms", R"({"kinds": {}, "relations": [{"symbols": {}}]})", "no forms"},
      {"bad forms", R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {"V": {}}}]})", "bad forms"},
      {"form terms not a list",
       R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {"V": [{"form": {"n": 1},
           "bounded_terms": []}]}}]})",
       "expected a list"},
      {"form bounded_terms not a list",
       R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {"V": [{"form": {"n": 1},
           "terms": []}]}}]})",
       "expected a list"},
      {"form without its expression",
       R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {"V": [{"terms": [],
           "bounded_terms": []}]}}]})",
       "an expression node must be an object"},
      {"residual_terms missing",
       R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {}, "residual_bounded": []}]})", "expected a list"},
      {"residual_bounded not a list",
       R"({"kinds": {}, "relations": [{"symbols": {}, "forms": {}, "residual_terms": [],
           "residual_bounded": 3}]})",
       "expected a list"},
      {"output expression a string", pack_with(R"("procedures": [{"outputs": [{"symbol": "Q", "expr": "D*2"}]}])"),
       "an expression node must be an object"},
      {"output role not known", pack_with(R"("procedures": [{"outputs": [{"symbol": "seq", "role": "sequence"}]}])"),
       "seq: unknown role sequence"},
      {"output role with two kinds of entry",
       pack_with(R"("procedures": [{"outputs": [{"symbol": "f", "role": "per_node per_arc"}]}])"),
       "f: two roles per entry: per_node per_arc"},
      {"condition without diff", pack_with(R"("procedures": [{"conditions": [{"text": "D > 0", "op": ">"}]}])"),
       "an expression node must be an object"},
      {"equation with a bad node",
       pack_with(R"("procedures": [{"equations": [{"lhs": {"s": "Q"}, "rhs": {"^": [{"n": 2}]}}]}])"), "bad power"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pack = load_pack(c.text);
    // A pack that loads has no error text to compare, so this ends the whole test, including the
    // rows still to come.
    ASSERT_FALSE(pack.has_value());
    // Syntax errors carry a position, of which only the line is pinned and the column is left
    // open. Other errors must match in full.
    if (c.error.starts_with("at line"))
      EXPECT_NE(pack.error().find(c.error), std::string::npos) << pack.error();
    else
      EXPECT_EQ(pack.error(), c.error);
  }
}

TEST(LoadPack, MinimalPackWithoutProcedures) {
  // A member the loader does not know is passed over whatever it holds, and relations may stand
  // before kinds. Absent members read as empty, terms as a JSON null.
  const ModelPack pack = must_load(R"({"relations": [], "kinds": {}, "skipped": [1, {"x": null}]})");
  EXPECT_TRUE(pack.procedures.empty());
  EXPECT_TRUE(pack.terms.is_null());
  EXPECT_TRUE(pack.forms.empty());
  EXPECT_EQ(pack.model, "");
}

TEST(LoadPack, ReadsProcedureRecordsLeniently) {
  const ModelPack pack = must_load(pack_with(R"J(
    "model": "optimization", "distribution": "optimization-tarnek", "version": "1.0.3",
    "terms": {"context": []},
    "forms": [{"q": "a question", "outcome": "SOLVED"}, 7],
    "procedures": [
      {"key": "eoq", "name": "Economic order quantity", "method": "Q = sqrt(2DS/H)", "primary": "Q",
       "native": true, "topic": "Inventory / Lot sizing", "keywords": ["order", 3, "stock"],
       "assumptions": ["constant demand"], "structured_example": "solve('eoq', D=1200)",
       "inputs": [
         {"symbol": "D", "kind": "number", "meaning": "demand", "type": "number"},
         {"symbol": "S", "required": "no"},
         {"symbol": "H", "required": false, "choices": ["max", 2, "min"]},
         {"symbol": "c", "type": "integer", "min": 5000, "max": 1.0},
         {"symbol": "d", "min": 1e3, "max": 1e400},
         {"symbol": "e", "min": "5", "min_length": 12, "max_length": 12.0},
         {"symbol": "f", "min_length": 1e2, "max_length": -1},
         {"symbol": "g", "min_length": "3", "max_length": 18446744073709551616}
       ],
       "outputs": [{"symbol": "Q", "kind": "number", "meaning": "order quantity", "expr": null},
                   {"symbol": "TC"}]},
      {"key": "eoq", "name": "second"},
      "not a procedure"
    ])J"));
  EXPECT_EQ(pack.model, "optimization");
  EXPECT_EQ(pack.distribution, "optimization-tarnek");
  EXPECT_EQ(pack.version, "1.0.3");
  EXPECT_TRUE(pack.terms.is_object());
  ASSERT_EQ(pack.forms.size(), 2u);
  // Nothing is filtered or merged: the second eoq and even the bare text become records, so
  // positions match the array in the pack. The forms list keeps its 7 in the same way.
  ASSERT_EQ(pack.procedures.size(), 3u);

  const Procedure& p = pack.procedures[0];
  EXPECT_EQ(p.key, "eoq");
  EXPECT_TRUE(p.native);
  EXPECT_FALSE(pack.procedures[1].native);
  // Entries that are not text are dropped, and the rest keep their order.
  EXPECT_EQ(p.keywords, (std::vector<std::string>{"order", "stock"}));
  ASSERT_EQ(p.inputs.size(), 8u);
  // An input is required unless the pack holds the boolean false, so an absent member reads as
  // true.
  EXPECT_TRUE(p.inputs[0].required);
  EXPECT_TRUE(p.inputs[1].required);  // a string is not a boolean
  EXPECT_FALSE(p.inputs[2].required);
  EXPECT_EQ(p.inputs[2].choices, (std::vector<std::string>{"max", "min"}));
  // Each bound is read by itself: a min of 5000 above a max of 1.0 is accepted.
  ASSERT_TRUE(p.inputs[3].min && p.inputs[3].max);
  EXPECT_EQ(p.inputs[3].min->value, 5000.0);
  // The text of a bound keeps integers and floats apart: 5000 stays without a point and 1.0 keeps
  // it, while 1e3 counts as a float and comes out as 1000.0.
  EXPECT_EQ(p.inputs[3].min->text, "5000");
  EXPECT_EQ(p.inputs[3].max->text, "1.0");
  ASSERT_TRUE(p.inputs[4].min);
  EXPECT_EQ(p.inputs[4].min->text, "1000.0");
  EXPECT_FALSE(p.inputs[4].max);  // 1e400 is not finite
  EXPECT_FALSE(p.inputs[5].min);  // a string gives no bound
  // A length must be written as a non-negative integer that fits in 64 bits: 12 is taken, while
  // 12.0, 1e2, -1 and the text "3" are dropped.
  EXPECT_EQ(p.inputs[5].min_length, 12u);
  EXPECT_FALSE(p.inputs[5].max_length);
  EXPECT_FALSE(p.inputs[6].min_length);
  EXPECT_FALSE(p.inputs[6].max_length);
  EXPECT_FALSE(p.inputs[7].min_length);
  EXPECT_FALSE(p.inputs[7].max_length);  // beyond 64 bits
  ASSERT_EQ(p.outputs.size(), 2u);
  // A null counts as no expression, whereas a text in its place fails the load, as the error table
  // shows.
  EXPECT_FALSE(p.outputs[0].expr);
  // Of two equal keys the first in the pack is found. Keys match by exact case, and nullptr means
  // no match.
  EXPECT_EQ(find_procedure(pack.procedures, "eoq"), &pack.procedures[0]);
  EXPECT_EQ(find_procedure(pack.procedures, "EOQ"), nullptr);
}

// A role is a list of words parted by blanks. Extra blanks and repeats do no harm, so "per_arc
// per_arc" reads as one per_arc, but two different per_ words are refused, because a role holds a
// single kind of entry.
TEST(LoadPack, OutputRoles) {
  using Each = OutputRole::Each;
  const struct {
    const char* text;
    OutputRole role;
  } cases[] = {
      {"", {}},
      {"identifiers", {true, false, Each::kNone}},
      {"points", {false, true, Each::kNone}},
      {"per_node", {false, false, Each::kNode}},
      {"per_activity", {false, false, Each::kActivity}},
      {"per_arc", {false, false, Each::kArc}},
      {" per_node  identifiers ", {true, false, Each::kNode}},
      {"per_arc per_arc", {false, false, Each::kArc}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto role = read_output_role(c.text);
    ASSERT_TRUE(role.has_value()) << role.error();
    EXPECT_EQ(*role, c.role);
    // declared() tells a role that was given from the default one, so it is false only for the row
    // with the empty text.
    EXPECT_EQ(role->declared(), *c.text != '\0');
  }
  // Words match by exact case, and a comma does not part them, so "per_node,identifiers" is one
  // unknown word.
  for (const char* bad : {"Identifiers", "per_node,identifiers", "per_edge", "per_node per_activity"})
    EXPECT_FALSE(read_output_role(bad).has_value()) << bad;
  // As the pack gives it, and none where the pack says nothing.
  const ModelPack pack = must_load(pack_with(R"("procedures": [{"key": "k", "outputs": [
      {"symbol": "sequence", "role": "identifiers"}, {"symbol": "cost"}, {"symbol": "colour", "role": 3}]}])"));
  const auto& outputs = pack.procedures.front().outputs;
  EXPECT_TRUE(outputs[0].role.identifiers);
  EXPECT_FALSE(outputs[1].role.declared());
  EXPECT_FALSE(outputs[2].role.declared());  // not a text: no role, as other fields read
}

TEST(LoadPack, KindsAndLabels) {
  const ModelPack pack = must_load(R"({"relations": [],
    "kinds": {"number": {"dim": ["0","0","0","0","0","0","0","0"], "unit": "1"},
              "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"},
              "odd": {"dim": ["1", 2, "3", "1/2", "0.5", "-1", "0", "0", "7", "x"], "difference": true},
              "bare": {},
              "speed": {"dim": ["0", "1", "-2"], "unit": "m/s^2"}},
    "labels": {"speed": ["velocity", "final"], "one": ["x"], "odd": [1, "r"], "no": "x"}})");
  // Five entries give four kinds, because the two named speed share one place.
  ASSERT_EQ(pack.kinds.size(), 4u);
  const Kind& speed = pack.kinds.at("speed");  // the later entry replaces the earlier
  EXPECT_EQ(speed.unit, "m/s^2");
  EXPECT_EQ(speed.dim[2], (Rational{-2, 1}));
  const Kind& odd = pack.kinds.at("odd");
  EXPECT_TRUE(odd.difference);
  // The number 2 is skipped without leaving a gap, so "3" moves up to index 1, and "1/2" and "0.5"
  // give the same fraction. With eight exponents read, the trailing "x" does no harm, although an
  // "x" in the third place fails the load in the error table.
  const Rational expected[] = {{1, 1}, {3, 1}, {1, 2}, {1, 2}, {-1, 1}, {0, 1}, {0, 1}, {7, 1}};
  for (int i = 0; i < kDimensionCount; ++i) EXPECT_EQ(odd.dim[i], expected[i]) << i;
  for (const Rational& r : pack.kinds.at("bare").dim) EXPECT_EQ(r, (Rational{0, 1}));
  EXPECT_FALSE(pack.kinds.at("bare").difference);
  // A label needs a list of two entries, so the single-entry list and the bare text are dropped.
  // An entry that is not text reads as empty, which is why odd keeps only its second half.
  ASSERT_EQ(pack.labels.size(), 2u);
  EXPECT_EQ(pack.labels.at("speed"), (std::pair<std::string, std::string>{"velocity", "final"}));
  EXPECT_EQ(pack.labels.at("odd"), (std::pair<std::string, std::string>{"", "r"}));
}

TEST(LoadPack, ReadsRelations) {
  const ModelPack pack = must_load(R"({"kinds": {}, "relations": [{
      "key": "ohm", "name": "Ohm's law", "equation": "V = I R", "lhs": "V",
      "symbols": {"V": {"kind": "voltage", "desc": "voltage", "role": "",
                        "default": {"value": " 1.5 ", "unit": "V", "assumption": "a cell", "unless": ["mains"]}},
                  "I": {"kind": "current", "sign": "positive", "default": {"value": 1e400}},
                  "R": {"kind": "resistance", "role": "load", "default": 3}},
      "order": ["I", "V", "R"],
      "forms": {"V": [{"form": {"*": [{"s": "I"}, {"s": "R"}]}, "terms": [], "bounded_terms": [],
                       "alt": {"n": 0}, "variants": "ignored"}],
                "I": [{"form": {"s": "V"}, "terms": [{"s": "V"}], "bounded_terms": [], "alt": 5}]},
      "requires": ["dc"], "excludes": ["ac", 1], "dimensions_consistent": true,
      "residual_terms": [{"s": "V"}], "residual_bounded": [], "family": "circuits", "examples": ["x"]}]})");
  ASSERT_EQ(pack.relations.size(), 1u);
  const Relation& r = pack.relations[0];
  EXPECT_EQ(r.key, "ohm");
  ASSERT_EQ(r.symbols.size(), 3u);
  EXPECT_EQ(r.symbols[0].name, "I");
  EXPECT_EQ(r.symbols[0].sign, "positive");
  EXPECT_EQ(r.symbols[0].role, "plain");
  ASSERT_TRUE(r.symbols[0].default_value);
  EXPECT_EQ(r.symbols[0].default_value->value, 0.0);  // a number that is not finite reads 0
  EXPECT_FALSE(r.symbols[0].default_value->assumption);
  // An empty role reads like an absent one, as plain.
  EXPECT_EQ(r.symbols[1].role, "plain");
  EXPECT_EQ(r.symbols[1].sign, "any");
  ASSERT_TRUE(r.symbols[1].default_value);
  // A default may be given as text, and the blanks around 1.5 are trimmed before it is parsed.
  EXPECT_EQ(r.symbols[1].default_value->value, 1.5);
  EXPECT_EQ(r.symbols[1].default_value->assumption, "a cell");
  EXPECT_EQ(r.symbols[1].default_value->unless, (std::vector<std::string>{"mains"}));
  EXPECT_EQ(r.symbols[2].role, "load");
  // A default must be an object to count: a bare 3 gives none, while an object with a boolean
  // value fails the load.
  EXPECT_FALSE(r.symbols[2].default_value);
  ASSERT_EQ(r.forms.size(), 2u);
  EXPECT_TRUE(r.forms.at("V")[0].alt);
  EXPECT_TRUE(r.forms.at("V")[0].variants.empty());
  // alt is optional, so a 5 in its place is dropped; a form without its main expression fails the
  // load instead.
  EXPECT_FALSE(r.forms.at("I")[0].alt);
  EXPECT_EQ(r.forms.at("I")[0].terms.size(), 1u);
  EXPECT_EQ(r.excludes_words, (std::vector<std::string>{"ac"}));
  EXPECT_TRUE(r.dimensions_consistent);
  EXPECT_EQ(r.residual_terms.size(), 1u);
}

// Reading checks the shape of a tree and does not evaluate it: log of 10^400 reads, while the
// literal 1e400 is refused because it is not finite. A LambertW branch must be a literal number:
// -1 reads, but 2, 0.5 and a symbol do not.
TEST(ReadExpr, NodesAndMessages) {
  const struct {
    const char* json;
    const char* error;  // empty when the node reads
  } cases[] = {
      {R"({"n": 1.5})", ""},
      {R"({"n": 1e400})", "bad number"},
      {R"({"n": "1"})", "bad number"},
      {R"({"k": "pi"})", ""},
      {R"({"k": "tau"})", "unknown constant tau"},
      {R"({"k": 5})", "unknown expression node"},
      {R"({"q": [1, 3]})", ""},
      {R"({"q": 3, "s": "x"})", ""},
      {R"({"c": [0, 1]})", ""},
      {R"({"c": 1})", "bad complex"},
      {R"({"s": 1})", "bad symbol"},
      {R"({"+": {}})", "bad list"},
      {R"({"*": [{"n": 1}, 2]})", "an expression node must be an object"},
      {R"({"^": [{"n": 2}]})", "bad power"},
      {R"({"^": [{"n": 2}, {"n": 3}, {"n": 4}]})", ""},
      {R"({"f": "sqrt", "a": [{"n": 4}]})", "unsupported function sqrt"},
      {R"({"f": 3, "a": [{"n": 4}]})", "unsupported function "},
      {R"({"f": "sin"})", "unknown expression node"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 2}]})", "unsupported LambertW branch 2"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0.5}]})", "unsupported LambertW branch 0.5"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": -1}]})", ""},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"s": "k"}]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": [{"n": 1}, {"n": 0}, {"n": 0}]})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
      {R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", ""},
      {R"({"x": 1})", "unknown expression node"},
      {R"([1])", "an expression node must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto json = parse_json(c.json);
    ASSERT_TRUE(json.has_value());
    const auto expr = read_expr(*json);
    // A node that reads against expectation is compared as the word "read", so error() is not
    // called on a result that has none.
    if (*c.error == '\0')
      EXPECT_TRUE(expr.has_value()) << expr.error();
    else
      EXPECT_EQ(expr.has_value() ? std::string("read") : expr.error(), c.error);
  }
}

TEST(ReadExpr, PowerKeepsTheLastTwoAndLambertBranchSelectsKind) {
  const auto power = read_expr(*parse_json(R"({"^": [{"n": 2}, {"n": 3}, {"n": 4}]})"));
  ASSERT_TRUE(power.has_value());
  // std::get throws if the node holds another type, which fails the test. Of the three operands
  // the leading 2 is dropped, leaving 3 as the base and 4 as the exponent.
  const auto& p = std::get<Expr::Power>(power->node);
  EXPECT_EQ(std::get<Expr::Number>(p.base->node).x, 3.0);
  EXPECT_EQ(std::get<Expr::Number>(p.exponent->node).x, 4.0);

  const auto lower = read_expr(*parse_json(R"({"f": "LambertW", "a": [{"n": 1}, {"n": -1}]})"));
  ASSERT_TRUE(lower.has_value());
  const auto& f = std::get<Expr::Function>(lower->node);
  // The branch is settled while reading: -1 turns the name LambertW into a function kind of its
  // own.
  EXPECT_EQ(f.kind, FunctionKind::LambertWLower);
  EXPECT_EQ(f.args.size(), 2u);  // the branch node stays in the arguments

  const auto ratio = read_expr(*parse_json(R"({"q": ["a", 3]})"));
  ASSERT_TRUE(ratio.has_value());
  // A part that is not a number reads as 0, so the pair "a" and 3 becomes 0 over 3 without an
  // error.
  EXPECT_EQ(std::get<Expr::Ratio>(ratio->node).p, 0.0);
  EXPECT_EQ(std::get<Expr::Ratio>(ratio->node).q, 3.0);
}

}  // namespace
}  // namespace tarnek
