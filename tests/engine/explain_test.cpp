/*
 * Table-driven checks of two functions that turn JSON into text for people: value_text formats one
 * value, and render_explanation fills {name:symbol} placeholders in a template from a context with
 * inputs and outputs sections. Both return an optional, and a table row whose expected text is
 * nullptr asserts that it comes back empty.
 */
#include "engine/explain.h"

#include <gtest/gtest.h>

#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::json;

// Integers keep their digits, while a number written with a point or an exponent is cut to six
// significant digits: 123456789 stays whole and 123456789.0 becomes 1.23457e+08. A null inside an
// array or object empties the whole result, not just its own place.
TEST(ValueText, Table) {
  const struct {
    const char* json;
    const char* text;  // nullptr: no display text
  } cases[] = {
      {"3", "3"},
      {"-0", "0"},
      {"3.0", "3"},
      {"0.30000000000000004", "0.3"},
      {"1e-7", "1e-07"},
      {"123456789.0", "1.23457e+08"},
      {"123456789", "123456789"},
      {"1e400", "inf"},
      {"-0.0", "-0"},
      {"true", "yes"},
      {"false", "no"},
      {R"("text as is")", "text as is"},
      {"null", nullptr},
      {"[1, 2.5, true]", "[1, 2.5, yes]"},
      {"[1, null]", nullptr},
      {"[]", "[]"},
      {R"({"re": 1, "im": -2})", "1 - 2i"},
      {R"({"re": 0.5, "im": 0})", "0.5 + 0i"},
      {R"({"re": 0.5, "im": -0.0})", "0.5 - 0i"},
      {R"({"re": 1, "im": "2"})", nullptr},
      {R"({"im": 2, "re": 1})", "{im: 2, re: 1}"},
      {R"({"re": 1, "im": 2, "x": 0})", "{re: 1, im: 2, x: 0}"},
      {R"({"a": [1, {"b": false}]})", "{a: [1, {b: no}]}"},
      {R"({"a": null})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto text = value_text(json(c.json));
    if (c.text == nullptr)
      EXPECT_FALSE(text.has_value()) << *text;
    else
      EXPECT_EQ(text, c.text);
  }
}

TEST(RenderExplanation, FillsOrGivesNothing) {
  // x sits in both sections with different values, so the rows show where a placeholder looks:
  // {val:x} takes 2 from outputs, {in:x} takes 1 from inputs, and {unit:D} finds D among the
  // inputs.
  const JsonValue context = json(R"({
    "inputs": {"x": {"value": 1}, "D": {"value": 1200, "unit": "units/yr"}, "bad": 3},
    "outputs": {"Q": {"value": 200, "unit": "1"}, "m": {"value": 12.5, "unit": "kg"},
                "x": {"value": 2}, "n": {"value": 4, "unit": null}, "w": {"value": 5, "unit": 7},
                "none": {"unit": "kg"}, "nul": {"value": null}}})");
  // A unit of "1" counts as no unit, so {out:Q} gives 200 and {unit:Q} gives nothing.
  const struct {
    const char* tmpl;
    const char* text;  // nullptr: the template gives nothing
  } cases[] = {
      {"Order {out:Q} units.", "Order 200 units."},
      {"{val:m}", "12.5 kg"},
      {"{unit:m}", "kg"},
      {"mass {unit:n}", nullptr},
      {"{unit:Q}", nullptr},
      {"{val:x} then {in:x}", "2 then 1"},
      {"{out:D}", nullptr},
      {"{in:D} and {unit:D}", "1200 units/yr and units/yr"},
      {"{val:w}", "5 7"},
      {"{foo:x} {in:} {in:2x} {in:a-b} {in:x", "{foo:x} {in:} {in:2x} {in:a-b} {in:x"},
      {"{ {{in:x}} }", "{ {1} }"},
      {"{in:x_1}", nullptr},
      {"{val:missing} and {out:Q}", nullptr},
      {"{in:bad}", nullptr},
      {"{out:none}", nullptr},
      {"{out:nul}", nullptr},
      {"no placeholders } here", "no placeholders } here"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpl);
    const auto text = render_explanation(c.tmpl, context);
    if (c.text == nullptr)
      EXPECT_FALSE(text.has_value()) << *text;
    else
      EXPECT_EQ(text, c.text);
  }
}

TEST(RenderExplanation, MissingSectionsCountAsEmpty) {
  EXPECT_EQ(render_explanation("plain", json("{}")), "plain");
  EXPECT_FALSE(render_explanation("{val:x}", json(R"({"inputs": [1], "outputs": "x"})")).has_value());
  // With no x in outputs, val falls back to inputs; {out:D} above has no such fallback.
  EXPECT_EQ(render_explanation("{val:x}", json(R"({"outputs": [], "inputs": {"x": {"value": "v"}}})")), "v");
}

}  // namespace
}  // namespace tarnek
