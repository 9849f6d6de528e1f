/*
 * Checks the solver that finds one unknown of a relation from the known symbols, together with the
 * residual that tests a solution and the wording of each failure. Relations come either from small
 * JSON objects sent through the pack loader or from the shared formula fixture. A solve gives a
 * value with an error bound, or a SolveError, which the tests flatten to text through describe to
 * compare variant and payload at once. The message tests build SolveError values by hand, so they
 * do not depend on the solver.
 */
#include "engine/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/solve_messages.h"
#include "formula_fixture.h"

namespace tarnek {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One relation read through the pack loader from its JSON object.
Relation relation_from(const std::string& json) {
  // The object is wrapped in a pack with no kinds and a single relation, so a test relation takes
  // the same parsing path as a real pack.
  auto pack = load_pack(R"({"kinds": {}, "relations": [)" + json + "]}");
  // Throwing with the JSON in the text makes a malformed test relation fail as a setup error, not
  // as a wrong solver result.
  if (!pack) throw std::runtime_error(pack.error() + " in " + json);
  // The pack is local, so its relation is moved out and the returned value refers to nothing that
  // dies here.
  return std::move(pack->relations.front());
}

// A relation of one target x whose forms are the given nodes, with an empty
// residual (every value passes the equation check).
Relation forms_of_x(const std::string& forms, const std::string& sign = "any") {
  // The forms text lands inside a JSON array: several forms must be joined by commas, and an empty
  // string gives a target with no forms. Only x takes the caller's sign; b is nonnegative and a
  // carries no rule.
  return relation_from(R"({"key": "k", "order": ["x", "a", "b"], "symbols": {"x": {"sign": ")" + sign +
                       R"("}, "a": {}, "b": {"sign": "nonnegative"}}, "forms": {"x": [)" + forms +
                       R"(]}, "residual_terms": [], "residual_bounded": []})");
}

// Both term lists stay empty, as the cases built this way look only at the form's own value and
// error bound.
std::string form(const std::string& node) { return R"({"form": )" + node + R"(, "terms": [], "bounded_terms": []})"; }

// x^2 + p x + q = 0 with both roots as forms.
Relation quadratic(const std::string& sign) {
  // The square root of the discriminant, (p^2 - 4q)^(1/2). For p = 1 and q = -6 it is (1 +
  // 24)^(1/2) = 5.
  const std::string root =
      R"({"^": [{"+": [{"^": [{"s": "p"}, {"n": 2}]}, {"*": [{"n": -4}, {"s": "q"}]}]}, {"q": [1, 2]}]})";
  // Half of (-p + root): with p = 1 and root 5 this is 2.
  const std::string plus = R"({"*": [{"q": [1, 2]}, {"+": [{"*": [{"n": -1}, {"s": "p"}]}, )" + root + "]}]}";
  // Half of (-p - root): with p = 1 and root 5 this is -3.
  const std::string minus =
      R"({"*": [{"q": [1, 2]}, {"+": [{"*": [{"n": -1}, {"s": "p"}]}, {"*": [{"n": -1}, )" + root + "]}]}]}";
  // The plus root is listed first, and the tests expect values in that order. The residual terms
  // are x^2, p x and q, so a candidate is checked against the equation itself and not against the
  // form it came from.
  return relation_from(R"({"key": "quad", "order": ["x", "p", "q"], "symbols": {"x": {"sign": ")" + sign +
                       R"("}, "p": {}, "q": {}}, "forms": {"x": [)" + form(plus) + ", " + form(minus) +
                       R"(]}, "residual_terms": [{"^": [{"s": "x"}, {"n": 2}]}, {"*": [{"s": "p"}, {"s": "x"}]},
                       {"s": "q"}], "residual_bounded": []})");
}

// The variant and its payload, for comparing and tracing failures.
std::string describe(const SolveError& e) {
  // Indexed by the variant's index, so the names must stay in the order of SolveError's
  // alternatives. A reordered or added alternative needs the same change here, or failures are
  // reported under a wrong name.
  static const char* const kNames[] = {"GivenViolatesSign", "ResultViolatesSign", "NoRealValue",        "SeveralValues",
                                       "OutOfRange",        "Unreliable",         "OutOfRangeWrongSign"};
  return std::visit(
      [&](const auto& v) {
        std::string out = kNames[e.index()];
        out += " " + v.name;
        // Each field is printed only if the alternative has it, so one lambda serves them all.
        // std::to_string writes six decimals: 5.00001 appears as 5.000010, and payloads that
        // differ by much less than 1e-6 compare equal as text.
        if constexpr (requires { v.values; })
          for (double x : v.values) out += " " + std::to_string(x);
        if constexpr (requires { v.value; }) out += " value " + std::to_string(v.value);
        if constexpr (requires { v.sign; }) out += " sign " + std::to_string(v.sign);
        if constexpr (requires { v.exponent; }) out += " exponent " + std::to_string(v.exponent);
        return out;
      },
      e);
}

// The same equation is solved under different sign rules to show that the rule filters the roots
// after they are found: what is left decides between a value, an ambiguity and a refusal.
TEST(SolveRelation, RootsAndSignRules) {
  const SymbolTable known{{"p", 1.0}, {"q", -6.0}};
  const auto any = solve_relation(quadratic("any"), "x", known);
  ASSERT_FALSE(any.has_value());
  const auto* several = std::get_if<SeveralValues>(&any.error());
  ASSERT_NE(several, nullptr) << describe(any.error());
  EXPECT_EQ(several->name, "x");
  EXPECT_EQ(several->values, (std::vector<double>{2.0, -3.0}));

  // The rule drops -3, so the one root left is no longer ambiguous. It is exactly 2 because 25,
  // its root 5 and the halving are all exact in binary.
  const auto nonnegative = solve_relation(quadratic("nonnegative"), "x", known);
  ASSERT_TRUE(nonnegative.has_value()) << describe(nonnegative.error());
  EXPECT_EQ(nonnegative->value, 2.0);
  EXPECT_LT(nonnegative->error, 1e-14);

  // Both roots negative: both refused by the rule, in the order found.
  const auto refused = solve_relation(quadratic("positive"), "x", {{"p", 5.0}, {"q", 6.0}});
  ASSERT_FALSE(refused.has_value());
  const auto* violates = std::get_if<ResultViolatesSign>(&refused.error());
  ASSERT_NE(violates, nullptr) << describe(refused.error());
  // For p = 5 and q = 6 the discriminant is 25 - 24 = 1, giving (-5 + 1) / 2 = -2 and (-5 - 1) / 2
  // = -3. The refused values are kept in the error so that a message can quote one.
  EXPECT_EQ(violates->values, (std::vector<double>{-2.0, -3.0}));

  // A negative discriminant: neither form is real.
  const auto complex = solve_relation(quadratic("any"), "x", {{"p", 1.0}, {"q", 1.0}});
  // The discriminant is 1 - 4 = -3, so both forms have an imaginary part far above rounding size.
  ASSERT_FALSE(complex.has_value());
  EXPECT_TRUE(std::holds_alternative<NoRealValue>(complex.error())) << describe(complex.error());
}

TEST(SolveRelation, KnownValuesAreCheckedFirst) {
  // b is nonnegative; the form cannot even be evaluated, and is never tried.
  const Relation r = forms_of_x(form(R"({"s": "missing"})"));
  // The negative a is accepted because it has no sign rule, so the error must name b.
  const auto given = solve_relation(r, "x", {{"a", -5.0}, {"b", -1.0}});
  ASSERT_FALSE(given.has_value());
  const auto* e = std::get_if<GivenViolatesSign>(&given.error());
  ASSERT_NE(e, nullptr) << describe(given.error());
  EXPECT_EQ(e->value, -1.0);
  EXPECT_EQ(e->name, "b");

  // NaN breaks no rule; the failing form then leaves no value.
  const auto nan = solve_relation(r, "x", {{"b", std::nan("")}});
  ASSERT_FALSE(nan.has_value());
  EXPECT_TRUE(std::holds_alternative<NoRealValue>(nan.error())) << describe(nan.error());
}

TEST(SolveRelation, OneFormOrSeveral) {
  // The merge rule is relative: 5 and 5.000001 differ by 2e-7 of their size and become one value,
  // 5 and 5.00001 by 2e-6 and stay two. Out-of-range payloads hold the decimal exponent: exp(-800)
  // gives -800 / ln 10, about -347, and 1e200 * 1e200 gives 400. In the last row exp(1000),
  // exp(999) and exp(998) all overflow, as doubles end near exp(709), so only the 8 remains.
  const struct {
    const char* what;
    std::string forms;
    std::string sign;
    // Decides which half of the row is checked: if it is set, error is ignored.
    std::optional<double> value;  // the single value, or
    std::string error;            // the failure's variant and payload
  } cases[] = {
      {"no forms for the target", "", "any", std::nullopt, describe(NoRealValue{"x"})},
      {"agreeing values merge, the first stays", form(R"({"n": 5})") + ", " + form(R"({"n": 5.000001})"), "any", 5.0,
       ""},
      {"values 2e-6 apart are two", form(R"({"n": 5})") + ", " + form(R"({"n": 5.00001})"), "any", std::nullopt,
       describe(SeveralValues{"x", {5.0, 5.00001}})},
      {"a rounding-size imaginary part is real", form(R"({"c": [3, 1e-12]})"), "any", 3.0, ""},
      {"a real imaginary part is not", form(R"({"c": [3, 1e-8]})"), "any", std::nullopt, describe(NoRealValue{"x"})},
      {"a subnormal value is out of range", form(R"({"n": 1e-320})"), "any", std::nullopt,
       describe(OutOfRange{std::log10(1e-320), "x"})},
      {"zero for a positive target", form(R"({"n": 0})"), "positive", std::nullopt,
       describe(ResultViolatesSign{"x", {0.0}})},
      {"zero is fine otherwise", form(R"({"n": 0})"), "nonnegative", 0.0, ""},
      // 1e16 + 2 - 1e16 is 2 with a bound of about 9: nothing is known but
      // that it is about zero.
      {"bound above the value", form(R"({"+": [{"n": 1e16}, {"n": 2}, {"n": -1e16}]})"), "any", 0.0, ""},
      {"bound above the value, positive target", form(R"({"+": [{"n": 1e16}, {"n": 2}, {"n": -1e16}]})"), "positive",
       std::nullopt, describe(ResultViolatesSign{"x", {0.0}})},
      {"an underflow to exact zero of a positive target", form(R"({"f": "exp", "a": [{"n": -800}]})"), "positive",
       std::nullopt, describe(OutOfRange{-800 / 2.302585092994046, "x"})},
      {"an overflow", form(R"({"*": [{"n": 1e200}, {"n": 1e200}]})"), "any", std::nullopt,
       describe(OutOfRange{400.0, "x"})},
      {"an overflow of the wrong sign", form(R"({"*": [{"n": -1e200}, {"n": 1e200}]})"), "nonnegative", std::nullopt,
       describe(OutOfRangeWrongSign{-1.0, 400.0, "x"})},
      // (-1e200) ** 2.5 overflows with no sign to speak of.
      {"an overflow without a sign", form(R"({"^": [{"n": -1e200}, {"n": 2.5}]})"), "any", std::nullopt,
       describe(Unreliable{"x"})},
      // log1p of a difference that cancelled to zero keeps no digit.
      {"a cancelled log1p", form(R"({"f": "log1p", "a": [{"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "a"}]}]}]})"),
       "any", std::nullopt, describe(Unreliable{"x"})},
      // A division by exact zero is no value at all, not an overflow.
      {"a division by zero", form(R"({"^": [{"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "a"}]}]}, {"n": -1}]})"), "any",
       std::nullopt, describe(NoRealValue{"x"})},
      {"an alternative when the form overflows",
       R"({"form": {"f": "exp", "a": [{"n": 1000}]}, "alt": {"n": 7}, "terms": [], "bounded_terms": []})", "any", 7.0,
       ""},
      {"a finite variant when form and alternative are not",
       R"({"form": {"f": "exp", "a": [{"n": 1000}]}, "alt": {"f": "exp", "a": [{"n": 999}]},
           "variants": [{"f": "exp", "a": [{"n": 998}]}, {"n": 8}], "terms": [], "bounded_terms": []})",
       "any", 8.0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only a is known; b may be left out since no form here uses it. The forms that need an exact
    // zero get it from a - a, here 1.5 - 1.5.
    const auto result = solve_relation(forms_of_x(c.forms, c.sign), "x", {{"a", 1.5}});
    if (c.value) {
      ASSERT_TRUE(result.has_value()) << describe(result.error());
      // Compared exactly, so that merged values must keep the first one and not an average, and a
      // value lost under its bound must become a true 0.
      EXPECT_EQ(result->value, *c.value);
    } else {
      ASSERT_FALSE(result.has_value()) << result->value;
      EXPECT_EQ(describe(result.error()), c.error);
    }
  }
}

TEST(SolveRelation, PrefersTheVariantThatKeepsItsDigits) {
  // v0 = 1e8 m/s, h = 1 m: the small root (v0 - sqrt(v0^2 - 2gh)) / g
  // cancels to nothing, 2h / (v0 + sqrt(...)) keeps every digit.
  const auto r =
      solve_relation(formula_fixture::relation("launch_height"), "t", {{"v0", 1e8}, {"h", 1.0}, {"g", 9.81}});
  // Both roots are positive times, so an ambiguity is the right answer, and its payload lets both
  // be checked in one solve.
  ASSERT_FALSE(r.has_value());
  const auto* several = std::get_if<SeveralValues>(&r.error());
  ASSERT_NE(several, nullptr) << describe(r.error());
  ASSERT_EQ(several->values.size(), 2u);
  EXPECT_NEAR(several->values[0], 2e8 / 9.81, 1e-6);
  // The tolerance is 1e-14 of the root. The square root differs from v0 by about 9.8e-8, while
  // doubles near 1e8 lie 1.5e-8 apart, so the subtracting form would keep barely one digit and
  // fail here.
  EXPECT_NEAR(several->values[1], 1e-8, 1e-22);
}

TEST(SolveRelation, EveryQuantityOfTheFixtureRelations) {
  // Each row gives the other symbols and the expected target. For launch_height and t, -25 = 20 t
  // - 5 t^2 has the roots 5 and -1, and the row passes only if -1 is turned away.
  const struct {
    const char* relation;
    const char* target;
    SymbolTable known;
    double value;
  } cases[] = {
      {"kinetic_energy", "E", {{"m", 3.0}, {"v", 4.0}}, 24.0},
      {"kinetic_energy", "m", {{"E", 24.0}, {"v", -4.0}}, 3.0},
      {"launch_height", "h", {{"v0", 20.0}, {"t", 2.0}, {"g", 10.0}}, 20.0},
      {"launch_height", "v0", {{"h", 20.0}, {"t", 2.0}, {"g", 10.0}}, 20.0},
      {"launch_height", "g", {{"h", 20.0}, {"t", 2.0}, {"v0", 20.0}}, 10.0},
      {"launch_height", "t", {{"h", -25.0}, {"v0", 20.0}, {"g", 10.0}}, 5.0},
      {"heating", "Q", {{"m", 2.0}, {"c", 4000.0}, {"T1", 293.15}, {"T2", 303.15}}, 80000.0},
      {"heating", "m", {{"Q", 80000.0}, {"c", 4000.0}, {"T1", 293.15}, {"T2", 303.15}}, 2.0},
      {"heating", "c", {{"Q", 80000.0}, {"m", 2.0}, {"T1", 293.15}, {"T2", 303.15}}, 4000.0},
      {"heating", "T1", {{"Q", 80000.0}, {"m", 2.0}, {"c", 4000.0}, {"T2", 303.15}}, 293.15},
      {"heating", "T2", {{"Q", 80000.0}, {"m", 2.0}, {"c", 4000.0}, {"T1", 293.15}}, 303.15},
      {"sensible_heat", "dT", {{"Q", 10000.0}, {"m", 1.0}, {"c", 1000.0}}, 10.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.relation) + " for " + c.target);
    const Relation& relation = formula_fixture::relation(c.relation);
    const auto r = solve_relation(relation, c.target, c.known);
    // A failed ASSERT leaves the whole test function, so the rows after it are not run.
    ASSERT_TRUE(r.has_value()) << describe(r.error());
    // Both tolerances scale with the expected value, so each row needs a positive one: zero or a
    // negative number could not pass.
    EXPECT_NEAR(r->value, c.value, 1e-9 * c.value);
    EXPECT_LT(r->error, 1e-9 * c.value);
    // The value satisfies the equation by the relation's own residual.
    SymbolTable all = c.known;
    // The residual needs the target as well as the inputs, so the result is added to a copy and
    // the table's row stays as it was.
    all[c.target] = r->value;
    const auto residual = relation_residual(relation, all);
    ASSERT_TRUE(residual.has_value());
    EXPECT_TRUE(residual_passes(residual->first, residual->second));
  }
}

TEST(RelationResidual, NormalisedByTheLargerScale) {
  // The residual is x - a, small enough to work out by hand.
  const Relation plain = relation_from(R"({"order": [], "symbols": {}, "forms": {},
      "residual_terms": [{"s": "x"}, {"*": [{"n": -1}, {"s": "a"}]}], "residual_bounded": []})");
  // The same residual with a bounded term of -100, whose size counts towards the scale but not
  // towards the sum.
  const Relation bounded = relation_from(R"({"order": [], "symbols": {}, "forms": {},
      "residual_terms": [{"s": "x"}, {"*": [{"n": -1}, {"s": "a"}]}], "residual_bounded": [{"n": -100}]})");
  const Relation empty = relation_from(R"({"order": [], "symbols": {}, "forms": {},
      "residual_terms": [], "residual_bounded": []})");

  const auto exact = relation_residual(plain, {{"x", 2.0}, {"a", 2.0}});
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->first, 0.0);
  // Even an exact zero carries a rounding bound, as the terms it was summed from are not zero.
  EXPECT_GT(exact->second, 0.0);

  const auto off = relation_residual(plain, {{"x", 3.0}, {"a", 1.0}});
  ASSERT_TRUE(off.has_value());
  EXPECT_EQ(off->first, 0.5);  // |3 - 1| / (3 + 1)

  const auto scaled = relation_residual(bounded, {{"x", 3.0}, {"a", 1.0}});
  ASSERT_TRUE(scaled.has_value());
  // The bounded term's size 100 exceeds the terms' own 3 + 1 = 4, so the larger scale divides the
  // same difference of 2.
  EXPECT_EQ(scaled->first, 0.02);  // |3 - 1| / 100

  // With no terms both scale and sum are zero; the result is a plain zero pair, not the NaN of 0 /
  // 0.
  EXPECT_EQ(relation_residual(empty, {}), std::pair(0.0, 0.0));
  // An unknown symbol or an infinite value gives no residual at all, so a caller must test for one
  // before reading the pair.
  EXPECT_EQ(relation_residual(plain, {{"x", 1.0}}), std::nullopt);
  EXPECT_EQ(relation_residual(plain, {{"x", kInf}, {"a", 1.0}}), std::nullopt);
}

// Symbols of every shape the messages distinguish: a unit, the unit "1", an
// undeclared kind, each sign rule.
std::vector<RelationSymbol> message_symbols() {
  // The fifth field is the description. Where it is empty the messages fall back to the kind, so m
  // reads as "mass" and q as "odd kind", with the underscore turned into a blank.
  return {
      RelationSymbol{"E", "energy", "plain", "nonnegative", "kinetic energy", std::nullopt},
      RelationSymbol{"m", "mass", "plain", "positive", "", std::nullopt},
      RelationSymbol{"n", "number", "plain", "any", "count", std::nullopt},
      RelationSymbol{"q", "odd_kind", "plain", "any", "", std::nullopt},
  };
}

TEST(SolveMessages, DetailedMessages) {
  const char* consistency = "These inputs cannot all hold at once: check each value and its unit.";
  // Values are shown to four significant digits, -2.123456 as -2.123, and a sign refusal quotes
  // only the first. An exponent is rounded down, not to the nearest: -320.4 gives 1e-321 and 350.7
  // gives 1e350.
  const struct {
    SolveError error;
    // Text by symbol name that replaces the number and unit word for word, so the user sees -3000
    // g as typed and not -3 kg.
    ShownValues shown;
    std::string message;
  } cases[] = {
      {GivenViolatesSign{-3.0, "m"},
       {{"m", "-3000 g"}},
       "mass (m) must be greater than zero, but it was given as -3000 g. Check this input."},
      {GivenViolatesSign{-2.5, "E"},
       {},
       "kinetic energy (E) must be zero or more, but it was given as -2.5 J. Check this input."},
      {GivenViolatesSign{-1.0, "m"},
       {{"m", "default: "}},
       "mass (m) must be greater than zero, but it was given as default: . Check this input."},
      {ResultViolatesSign{"m", {-2.123456, -5.0}},
       {},
       std::string("with these inputs, mass (m) would come out as -2.123 kg, which is impossible: it must be "
                   "greater than zero. ") +
           consistency},
      {NoRealValue{"n"},
       {},
       std::string("with these inputs, no real value of count (n) satisfies the formula (it would need, for "
                   "example, the square root or logarithm of a negative number, or a division by zero). ") +
           consistency},
      {SeveralValues{"E", {2.0, -3.0, 3.14159}},
       {},
       "these inputs allow 3 values of kinetic energy (E): 2 J, -3 J, 3.142 J. The formula alone cannot choose "
       "between them; use a capability or a condition that tells them apart."},
      {SeveralValues{"n", {2.0, -3.0}},
       {},
       "these inputs allow 2 values of count (n): 2, -3. The formula alone cannot choose between them; use a "
       "capability or a condition that tells them apart."},
      {OutOfRange{-320.4, "E"},
       {},
       "with these inputs, kinetic energy (E) comes out at about 1e-321 J, smaller than the smallest number this "
       "program can represent (about 1e-308): it is effectively zero."},
      {OutOfRange{400.2, "n"},
       {},
       "with these inputs, count (n) comes out at about 1e400, larger than the largest number this program can "
       "represent (about 1e308)."},
      {Unreliable{"q"},
       {},
       "with these inputs odd kind (q) cannot be computed reliably: nearly equal quantities cancel in the formula "
       "and no digit of the result survives in double precision. Check each value and its unit."},
      {OutOfRangeWrongSign{-1.0, 350.0, "E"},
       {},
       std::string("with these inputs, kinetic energy (E) would come out at about -1e350 J, which is impossible: "
                   "it must be zero or more. ") +
           consistency},
      {OutOfRangeWrongSign{1.0, 350.7, "n"},
       {},
       std::string("with these inputs, count (n) would come out at about 1e350, which is impossible: it must be "
                   "valid. ") +
           consistency},
  };
  // The symbols carry only the names of their kinds; units such as J and kg are looked up in this
  // model.
  const Model& model = formula_fixture::model();
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.error));
    EXPECT_EQ(describe_solve_error(message_symbols(), model, c.error, c.shown), c.message);
    // When a detailed message exists, the general function must return it unchanged.
    EXPECT_EQ(solve_error_message(message_symbols(), model, c.error, c.shown), c.message);
  }
}

// With no symbol of the name, or no values to show, the short message.
TEST(SolveMessages, ShortMessagesAndOutcomes) {
  // The name zz matches no symbol, and the rows for m and E have a symbol but an empty list of
  // values. Short messages write six significant digits, so -1.23456789 becomes -1.23457.
  const struct {
    SolveError error;
    std::string message;
    Outcome outcome;
  } cases[] = {
      {GivenViolatesSign{-1.23456789, "zz"}, "zz = -1.23457 violates ''.", Outcome::InvalidInput},
      {ResultViolatesSign{"zz", {1.0}}, "no admissible real value for zz.", Outcome::InvalidInput},
      {ResultViolatesSign{"m", {}}, "no admissible real value for m.", Outcome::InvalidInput},
      {NoRealValue{"zz"}, "no admissible real value for zz.", Outcome::InvalidInput},
      {SeveralValues{"zz", {1.5, 2.123456789}},
       "2 admissible values for zz (1.5, 2.12346); the branch is not "
       "determined.",
       Outcome::Ambiguous},
      {SeveralValues{"E", {}}, "0 admissible values for E (); the branch is not determined.", Outcome::Ambiguous},
      {OutOfRange{400.0, "zz"}, "no admissible real value for zz.", Outcome::OutOfScope},
      {Unreliable{"zz"}, "zz cannot be computed reliably.", Outcome::OutOfScope},
      {OutOfRangeWrongSign{-1.0, 400.0, "zz"}, "no admissible real value for zz.", Outcome::InvalidInput},
  };
  const Model& model = formula_fixture::model();
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.error));
    EXPECT_EQ(solve_error_message(message_symbols(), model, c.error, {}), c.message);
    // The outcome depends on the error alone. An overflow is out of scope, but one of the wrong
    // sign counts as invalid input, since the result would be impossible at any size.
    EXPECT_EQ(solve_error_outcome(c.error), c.outcome);
  }
}

}  // namespace
}  // namespace tarnek
