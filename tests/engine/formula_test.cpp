/*
 * Sends whole requests through the engine and checks what comes back, first as exact JSON text and
 * then field by field. The table in the first test runs against the fixture's model; the later
 * tests, apart from the one on shown inputs, load a small or altered pack, move it into a Model
 * and query that. A request enters as JSON text through ask, and the Answer is either serialised
 * by write_answer_json or read directly. The expected numbers follow from the formulas with inputs
 * converted to base units, so a change in conversion, rounding, wording or member order shows up
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/from_json.h"
#include "formula_fixture.h"

namespace tarnek {
namespace {

using test_support::ask;

// Every road of a capability given as a relation, from the request to the
// answer JSON, byte for byte.
TEST(FormulaRoad, AnswersByteForByte) {
  // The raw strings need the J delimiter because several texts contain a closing parenthesis
  // directly followed by a quote, as in "Q = m c (T2 - T1)", which would end a plain raw string
  // early. The NUL in one target name is written as a JSON escape, so it does not cut the const
  // char* short.
  const struct {
    // Names the rule a row pins. In the rows about surviving digits, T2 - T1 shrinks tenfold per
    // row, from 1e-8 to 1e-11 K, while both temperatures stay near 293.15, so the mass loses about
    // one certain digit at a time: 4, 3, 2, then none. The value stays null in all four. Exactly
    // equal temperatures end differently, as INVALID_INPUT, because the formula then divides by
    // zero.
    const char* what;
    // Inputs may be an object or a list of pairs, and a quantity may be named by symbol, kind,
    // description or label. Names are resolved to symbols before solving, and the later of two
    // inputs wins: v 4, m 3, then mass 5 kg gives m = 5 and E = 5 * 16 / 2 = 40. A number without
    // a unit is taken in the quantity's own unit.
    const char* request;
    // The members depend on how far the request got. One refused while its inputs are read, or
    // lacking an input, has neither solved_for nor si; once there is a quantity to solve for, both
    // appear even if solving then fails. Solved rows add target, phrase, name and equation, and
    // assumptions only when there are some: giving g explicitly drops that member. In si, defaults
    // follow the given values.
    const char* answer;
  } cases[] = {
      {"E from m and v", R"J({"key":"kinetic_energy","inputs":{"m":"3 kg","v":"4 m/s"}})J",
       R"J({"outcome":"SOLVED","message":"","value":24.0,"unit":"J","solved_for":"E","si":[["m",3.0],["v",4.0]],"target":"E","phrase":"kinetic energy","assumptions":["Newtonian mechanics (speeds far below light)."],"name":"Kinetic energy","equation":"E = m v^2 / 2"})J"},
      {"m from E and v", R"J({"key":"kinetic_energy","inputs":{"E":"24 J","v":"-4 m/s"}})J",
       R"J({"outcome":"SOLVED","message":"","value":3.0,"unit":"kg","solved_for":"m","si":[["E",24.0],["v",-4.0]],"target":"m","phrase":"mass","assumptions":["Newtonian mechanics (speeds far below light)."],"name":"Kinetic energy","equation":"E = m v^2 / 2"})J"},
      {"v has two roots", R"J({"key":"kinetic_energy","inputs":{"E":"24 J","m":"3000 g"}})J",
       R"J({"outcome":"AMBIGUOUS","message":"Kinetic energy: these inputs allow 2 values of velocity (v): 4 m/s, -4 m/s. The formula alone cannot choose between them; use a capability or a condition that tells them apart.","value":null,"unit":null,"solved_for":"v","si":[["E",24.0],["m",3.0]]})J"},
      {"target named by its kind", R"J({"key":"kinetic_energy","inputs":{"m":3,"E":"24"},"target":"velocity"})J",
       R"J({"outcome":"AMBIGUOUS","message":"Kinetic energy: these inputs allow 2 values of velocity (v): 4 m/s, -4 m/s. The formula alone cannot choose between them; use a capability or a condition that tells them apart.","value":null,"unit":null,"solved_for":"v","si":[["m",3.0],["E",24.0]]})J"},
      {"inputs named by kind and description; the same symbol twice",
       R"J({"key":"kinetic_energy","inputs":[["velocity",4],["Mass","5 kg"],["m",3]]})J",
       R"J({"outcome":"SOLVED","message":"","value":24.0,"unit":"J","solved_for":"E","si":[["v",4.0],["m",3.0]],"target":"E","phrase":"kinetic energy","assumptions":["Newtonian mechanics (speeds far below light)."],"name":"Kinetic energy","equation":"E = m v^2 / 2"})J"},
      {"later input for the same symbol wins",
       R"J({"key":"kinetic_energy","inputs":[["v",4],["m",3],["mass","5 kg"]]})J",
       R"J({"outcome":"SOLVED","message":"","value":40.0,"unit":"J","solved_for":"E","si":[["v",4.0],["m",5.0]],"target":"E","phrase":"kinetic energy","assumptions":["Newtonian mechanics (speeds far below light)."],"name":"Kinetic energy","equation":"E = m v^2 / 2"})J"},
      {"given value breaks its sign", R"J({"key":"kinetic_energy","inputs":{"E":24,"m":-3}})J",
       R"J({"outcome":"INVALID_INPUT","message":"Kinetic energy: mass (m) must be greater than zero, but it was given as -3 kg. Check this input.","value":null,"unit":null,"solved_for":"v","si":[["E",24.0],["m",-3.0]]})J"},
      {"result breaks its sign", R"J({"key":"kinetic_energy","inputs":{"E":0,"v":3}})J",
       R"J({"outcome":"INVALID_INPUT","message":"Kinetic energy: with these inputs, mass (m) would come out as 0 kg, which is impossible: it must be greater than zero. These inputs cannot all hold at once: check each value and its unit.","value":null,"unit":null,"solved_for":"m","si":[["E",0.0],["v",3.0]]})J"},
      {"division by zero",
       R"J({"key":"kinetic_energy","inputs":{"E":1,"v":0}})J", R"J({"outcome":"INVALID_INPUT","message":"Kinetic energy: with these inputs, no real value of mass (m) satisfies the formula (it would need, for example, the square root or logarithm of a negative number, or a division by zero). These inputs cannot all hold at once: check each value and its unit.","value":null,"unit":null,"solved_for":"m","si":[["E",1.0],["v",0.0]]})J"},
      {"overflow", R"J({"key":"kinetic_energy","inputs":{"m":"1e300 kg","v":"1e10"}})J",
       R"J({"outcome":"OUT_OF_SCOPE","message":"Kinetic energy: with these inputs, kinetic energy (E) comes out at about 1e319 J, larger than the largest number this program can represent (about 1e308).","value":null,"unit":null,"solved_for":"E","si":[["m",1e300],["v",10000000000.0]]})J"},
      {"underflow", R"J({"key":"kinetic_energy","inputs":{"m":"1e-300 kg","v":"1e-10"}})J",
       R"J({"outcome":"OUT_OF_SCOPE","message":"Kinetic energy: with these inputs, kinetic energy (E) comes out at about 1e-321 J, smaller than the smallest number this program can represent (about 1e-308): it is effectively zero.","value":null,"unit":null,"solved_for":"E","si":[["m",1e-300],["v",1e-10]]})J"},
      {"one missing beside the lhs", R"J({"key":"kinetic_energy","inputs":{"m":"3"}})J",
       R"J({"outcome":"NEEDS_INPUT","message":"kinetic_energy needs v (velocity, m/s). Example: solve('kinetic_energy', m='... kg', v='... m/s').","value":null,"unit":null})J"},
      {"nothing given", R"J({"key":"kinetic_energy","inputs":{}})J",
       R"J({"outcome":"NEEDS_INPUT","message":"kinetic_energy needs m (mass, kg), v (velocity, m/s). Example: solve('kinetic_energy', m='... kg', v='... m/s').","value":null,"unit":null})J"},
      {"everything given", R"J({"key":"kinetic_energy","inputs":{"m":3,"v":4,"E":24}})J",
       R"J({"outcome":"INVALID_INPUT","message":"every quantity of kinetic_energy is given; leave out the one to compute (or pass target=).","value":null,"unit":null})J"},
      {"target given as input", R"J({"key":"kinetic_energy","inputs":{"m":3,"E":24},"target":"E"})J",
       R"J({"outcome":"INVALID_INPUT","message":"E is given as an input and asked for as the target.","value":null,"unit":null})J"},
      {"unknown target", R"J({"key":"kinetic_energy","inputs":{"m":3},"target":"power"})J",
       R"J({"outcome":"INVALID_INPUT","message":"target 'power' is not a quantity of kinetic_energy. It has: E (energy, J), m (mass, kg), v (velocity, m/s).","value":null,"unit":null})J"},
      // A name of the request reaches a message with its control
      // characters escaped.
      {"unknown input with an escape sequence", R"J({"key":"kinetic_energy","inputs":{"m":3,"p\u001b[2J":1}})J",
       R"J({"outcome":"INVALID_INPUT","message":"'p\\x1b[2J' is not an input of kinetic_energy. It takes: E (energy, J), m (mass, kg), v (velocity, m/s).","value":null,"unit":null})J"},
      {"unknown target with a NUL", R"J({"key":"kinetic_energy","inputs":{"m":3},"target":"po\u0000wer"})J",
       R"J({"outcome":"INVALID_INPUT","message":"target 'po\\x00wer' is not a quantity of kinetic_energy. It has: E (energy, J), m (mass, kg), v (velocity, m/s).","value":null,"unit":null})J"},
      {"a name read through its blanks", R"J({"key":"kinetic_energy","inputs":{"\tmass\n":"heavy"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"cannot read '\\tmass\\n'='heavy': give a number and a unit of mass (e.g. '3 kg').","value":null,"unit":null})J"},
      {"unknown input", R"J({"key":"kinetic_energy","inputs":{"m":3,"p":1}})J",
       R"J({"outcome":"INVALID_INPUT","message":"'p' is not an input of kinetic_energy. It takes: E (energy, J), m (mass, kg), v (velocity, m/s).","value":null,"unit":null})J"},
      {"unit of another dimension", R"J({"key":"kinetic_energy","inputs":{"m":3,"v":"4 kg"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"v is a velocity: its unit must be like m/s, not 'kg'.","value":null,"unit":null})J"},
      {"no number", R"J({"key":"kinetic_energy","inputs":{"m":"heavy"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"cannot read m='heavy': give a number and a unit of mass (e.g. '3 kg').","value":null,"unit":null})J"},
      {"unknown unit", R"J({"key":"kinetic_energy","inputs":{"m":"3 zork"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"cannot read m='3 zork': give a number and a unit of mass (e.g. '3 kg').","value":null,"unit":null})J"},
      {"infinite number", R"J({"key":"kinetic_energy","inputs":{"m":"1e400 kg"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"m='1e400 kg' lies beyond the range of floating-point numbers (about ±1.8e308).","value":null,"unit":null})J"},
      {"a number nearer to zero than a float", R"J({"key":"kinetic_energy","inputs":{"m":"1e-400 kg"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"m='1e-400 kg' lies beyond the range of floating-point numbers (none but 0 is nearer to zero than about ±4.9e-324).","value":null,"unit":null})J"},
      {"the minus sign", R"J({"key":"launch_height","inputs":{"v0":"20 m/s","h":"\u221210 m"}})J",
       R"J({"outcome":"SOLVED","message":"","value":4.5277479151366045,"unit":"s","solved_for":"t","si":[["v0",20.0],["h",-10.0],["g",9.81]],"target":"t","phrase":"time after launch","assumptions":["g = 9.81 m/s^2 (Earth's surface)"],"name":"Height of a vertical throw","equation":"h = v0 t - g t^2 / 2"})J"},
      {"two times reach the height",
       R"J({"key":"launch_height","inputs":{"v0":"72 km/hr","h":"15 m"}})J", R"J({"outcome":"AMBIGUOUS","message":"Height of a vertical throw: these inputs allow 2 values of time after launch (t): 3.087 s, 0.9907 s. The formula alone cannot choose between them; use a capability or a condition that tells them apart.","value":null,"unit":null,"solved_for":"t","si":[["v0",20.0],["h",15.0],["g",9.81]]})J"},
      {"one time is negative", R"J({"key":"launch_height","inputs":{"v0":"20 m/s","h":"-10 m"}})J",
       R"J({"outcome":"SOLVED","message":"","value":4.5277479151366045,"unit":"s","solved_for":"t","si":[["v0",20.0],["h",-10.0],["g",9.81]],"target":"t","phrase":"time after launch","assumptions":["g = 9.81 m/s^2 (Earth's surface)"],"name":"Height of a vertical throw","equation":"h = v0 t - g t^2 / 2"})J"},
      {"the height is never reached", R"J({"key":"launch_height","inputs":{"v0":"20 m/s","h":"30 m"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"Height of a vertical throw: with these inputs, no real value of time after launch (t) satisfies the formula (it would need, for example, the square root or logarithm of a negative number, or a division by zero). These inputs cannot all hold at once: check each value and its unit.","value":null,"unit":null,"solved_for":"t","si":[["v0",20.0],["h",30.0],["g",9.81]]})J"},
      {"h with the default g", R"J({"key":"launch_height","inputs":{"v0":"20","t":"1 s"}})J",
       R"J({"outcome":"SOLVED","message":"","value":15.094999999999999,"unit":"m","solved_for":"h","si":[["v0",20.0],["t",1.0],["g",9.81]],"target":"h","phrase":"height above the launch point","assumptions":["g = 9.81 m/s^2 (Earth's surface)"],"name":"Height of a vertical throw","equation":"h = v0 t - g t^2 / 2"})J"},
      {"h with g given", R"J({"key":"launch_height","inputs":{"v0":20,"t":1,"g":"10 m/s^2"}})J",
       R"J({"outcome":"SOLVED","message":"","value":15.0,"unit":"m","solved_for":"h","si":[["v0",20.0],["t",1.0],["g",10.0]],"target":"h","phrase":"height above the launch point","name":"Height of a vertical throw","equation":"h = v0 t - g t^2 / 2"})J"},
      {"v0 by kind and role, by label",
       R"J({"key":"launch_height","inputs":{"h":"15 m","t":"1 s"},"target":"velocity/initial"})J",
       R"J({"outcome":"SOLVED","message":"","value":19.905,"unit":"m/s","solved_for":"v0","si":[["h",15.0],["t",1.0],["g",9.81]],"target":"v0","phrase":"launch speed","assumptions":["g = 9.81 m/s^2 (Earth's surface)"],"name":"Height of a vertical throw","equation":"h = v0 t - g t^2 / 2"})J"},
      {"lhs given, two missing", R"J({"key":"launch_height","inputs":{"h":"15 m"}})J",
       R"J({"outcome":"NEEDS_INPUT","message":"launch_height needs v0 (launch speed, m/s), t (time after launch, s). Example: solve('launch_height', v0='... m/s', t='... s', g='... m/s^2').","value":null,"unit":null})J"},
      {"defaulted target overflows with the wrong sign",
       R"J({"key":"launch_height","inputs":{"h":"1e300 m","speed at launch":0,"t":"1e-10 s"},"target":"g"})J", R"J({"outcome":"INVALID_INPUT","message":"Height of a vertical throw: with these inputs, gravitational acceleration (g) would come out at about -1e320 m/s^2, which is impossible: it must be greater than zero. These inputs cannot all hold at once: check each value and its unit.","value":null,"unit":null,"solved_for":"g","si":[["h",1e300],["v0",0.0],["t",1e-10]]})J"},
      {"given g breaks its sign", R"J({"key":"launch_height","inputs":{"v0":"20","t":"1 s","g":"-9.81"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"Height of a vertical throw: gravitational acceleration (g) must be greater than zero, but it was given as -9.81 m/s^2. Check this input.","value":null,"unit":null,"solved_for":"h","si":[["v0",20.0],["t",1.0],["g",-9.81]]})J"},
      {"Q from temperatures in Celsius", R"J({"key":"heating","inputs":{"m":"2 kg","T1":"20 °C","T2":"30 degC"}})J",
       R"J({"outcome":"SOLVED","message":"","value":83720.0,"unit":"J","solved_for":"Q","si":[["m",2.0],["T1",293.15],["T2",303.15],["c",4186.0]],"target":"Q","phrase":"heat supplied","assumptions":["water","the situation is: no phase change"],"name":"Heating a body","equation":"Q = m c (T2 - T1)"})J"},
      {"T1 from a final temperature named by a label",
       R"J({"key":"heating","inputs":{"Q":"83720 J","m":"2 kg","Temperature":"30 °C"}})J",
       R"J({"outcome":"SOLVED","message":"","value":293.15,"unit":"K","solved_for":"T1","si":[["Q",83720.0],["m",2.0],["T2",303.15],["c",4186.0]],"target":"T1","phrase":"starting temperature","assumptions":["water","the situation is: no phase change"],"name":"Heating a body","equation":"Q = m c (T2 - T1)"})J"},
      {"temperature below absolute zero", R"J({"key":"heating","inputs":{"Q":"1 J","m":"1","T1":"-300 °C"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"Heating a body: starting temperature (T1) must be zero or more, but it was given as -300 °C. Check this input.","value":null,"unit":null,"solved_for":"T2","si":[["Q",1.0],["m",1.0],["T1",-26.850000000000023],["c",4186.0]]})J"},
      {"four digits survive", R"J({"key":"heating","inputs":{"Q":"83720 J","T1":"20 °C","T2":"20.00000001 °C"}})J",
       R"J({"outcome":"OUT_OF_SCOPE","message":"Heating a body: with these inputs only about 4 significant digits of mass (m) are certain (nearly equal quantities cancel in the formula): mass ≈ 2e+09 kg. Give the inputs with more significant digits, or check that they are not almost equal by mistake.","value":null,"unit":null,"solved_for":"m","si":[["Q",83720.0],["T1",293.15],["T2",293.15000001],["c",4186.0]]})J"},
      {"three digits survive", R"J({"key":"heating","inputs":{"Q":"83720 J","T1":"20 °C","T2":"20.000000001 °C"}})J",
       R"J({"outcome":"OUT_OF_SCOPE","message":"Heating a body: with these inputs only about 3 significant digits of mass (m) are certain (nearly equal quantities cancel in the formula): mass ≈ 2e+10 kg. Give the inputs with more significant digits, or check that they are not almost equal by mistake.","value":null,"unit":null,"solved_for":"m","si":[["Q",83720.0],["T1",293.15],["T2",293.15000000099997],["c",4186.0]]})J"},
      {"two digits survive", R"J({"key":"heating","inputs":{"Q":"83720 J","T1":"20 °C","T2":"20.0000000001 °C"}})J", R"J({"outcome":"OUT_OF_SCOPE","message":"Heating a body: with these inputs only about 2 significant digits of mass (m) are certain (nearly equal quantities cancel in the formula): mass ≈ 2e+11 kg. Give the inputs with more significant digits, or check that they are not almost equal by mistake.","value":null,"unit":null,"solved_for":"m","si":[["Q",83720.0],["T1",293.15],["T2",293.15000000009996],["c",4186.0]]})J"},
      {"no digit survives", R"J({"key":"heating","inputs":{"Q":"83720 J","T1":"20 °C","T2":"20.00000000001 °C"}})J",
       R"J({"outcome":"OUT_OF_SCOPE","message":"Heating a body: with these inputs mass (m) cannot be computed reliably: nearly equal quantities cancel in the formula. Give the inputs with more significant digits, or check that they are not almost equal by mistake.","value":null,"unit":null,"solved_for":"m","si":[["Q",83720.0],["T1",293.15],["T2",293.15000000001],["c",4186.0]]})J"},
      {"equal temperatures", R"J({"key":"heating","inputs":{"Q":"83720 J","T1":"20 °C","T2":"20 °C"}})J",
       R"J({"outcome":"INVALID_INPUT","message":"Heating a body: with these inputs, no real value of mass (m) satisfies the formula (it would need, for example, the square root or logarithm of a negative number, or a division by zero). These inputs cannot all hold at once: check each value and its unit.","value":null,"unit":null,"solved_for":"m","si":[["Q",83720.0],["T1",293.15],["T2",293.15],["c",4186.0]]})J"},
      {"a difference in Celsius has no offset",
       R"J({"key":"sensible_heat","inputs":{"m":"1","c":"1000","dT":"10 °C"}})J",
       R"J({"outcome":"SOLVED","message":"","value":10000.0,"unit":"J","solved_for":"Q","si":[["m",1.0],["c",1000.0],["dT",10.0]],"target":"Q","phrase":"heat","name":"Sensible heat","equation":"Q = m c dT"})J"},
      {"inconsistent dimensions are never solved", R"J({"key":"doubling","inputs":{"x":"3"}})J",
       R"J({"outcome":"INTERNAL_ERROR","message":"","value":null,"unit":"1","solved_for":"y","si":[["x",3.0]],"target":"y","phrase":"number","name":"Rule of thumb","equation":"y = 2 x"})J"},
  };
  // Roots are weighed against the signs a quantity may have. For v0 = 20 and h = 15 the times are
  // (20 ± sqrt(400 - 2 * 9.81 * 15)) / 9.81, about 3.087 and 0.9907; both are allowed, so the
  // answer is AMBIGUOUS. For h = -10 they are about 4.528 and -0.450, and only the positive one is
  // kept. For h = 30 the radicand is 400 - 588.6, so there is no real time. Velocity may be
  // negative, so 4 and -4 both stand.
  for (const auto& c : cases) {
    // EXPECT_EQ does not stop the loop, so the row's name is what tells several failures apart.
    SCOPED_TRACE(c.what);
    // Comparing the whole text also pins how magnitudes are reported. 1e300 * (1e10)^2 / 2 is
    // 5e319, too large for a double, and the message gives only its power of ten. The underflow
    // row comes to 5e-321, which a double holds only as a subnormal, and is reported as
    // effectively zero. Sign is judged before size: solving for g with h = 1e300 and t = 1e-10
    // gives -2e320, and the answer is INVALID_INPUT for the sign, not OUT_OF_SCOPE.
    EXPECT_EQ(write_answer_json(ask(formula_fixture::model(), c.request)), c.answer);
  }
}

// How each known value was obtained, for the answer card: given values with
// the number and unit as typed, defaults with their assumption.
TEST(FormulaRoad, ShownInputs) {
  // The raw string leaves the degree escape for the JSON parser to decode, while the expected text
  // below is an ordinary literal in which the compiler decodes it. T2 has no unit, so kelvin is
  // assumed, and c is left out so that its default is used.
  const Answer a = ask(formula_fixture::model(),
                       R"({"key": "heating", "inputs": {"m": "2000 g", "T1": "20 \u00b0C", "T2": "303.15"}})");
  // This must be fatal, because a request that is not solved has no value, and the value is
  // dereferenced at the end.
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  // Rows stand in the order of the answer: the given inputs, then the default. si holds the
  // converted number, so 2000 g appears as 2.0, while text keeps what was typed. Where no unit was
  // typed, text gains the assumed one: 303.15 becomes 303.15 K.
  const struct {
    const char* name;
    const char* unit;
    double si;
    const char* text;
  } expected[] = {
      {"m", "kg", 2.0, "2000 g"},
      {"T1", "K", 293.15, "20 \u00b0C"},
      {"T2", "K", 303.15, "303.15 K"},
      {"c", "J/(kg*K)", 4186.0, "default: water"},
  };
  // The loop indexes expected by the size of the answer's list, so unequal sizes must end the test
  // before it reads past the table.
  ASSERT_EQ(a.shown_inputs.size(), std::size(expected));
  for (std::size_t i = 0; i < a.shown_inputs.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(a.shown_inputs[i].name, expected[i].name);
    EXPECT_EQ(a.shown_inputs[i].unit, expected[i].unit);
    EXPECT_NEAR(a.shown_inputs[i].si, expected[i].si, 1e-12);
    EXPECT_EQ(a.shown_inputs[i].text, expected[i].text);
  }
  // Rounding in the difference of the two temperatures is multiplied by 2 * 4186 = 8372, so the
  // tolerance is wider than for a single input.
  EXPECT_NEAR(*a.value, 2.0 * 4186.0 * 10.0, 1e-6);
}

// A default without an assumption text is named in the assumptions, and a
// default whose unit does not parse leaves its quantity missing.
TEST(FormulaRoad, DefaultsWithoutAssumptionOrUnit) {
  // The default of a is 2 km, converted to 2000 m, while furlong is not a unit the engine reads,
  // so b has no usable default. The pack still loads, and the unit matters only once a request
  // needs b. The empty terms and bounded_terms must be written out, because the loader refuses a
  // form without these lists.
  auto pack = load_pack(R"J({"kinds": {"length": {"dim": ["0", "1"], "unit": "m"}}, "relations": [{
      "key": "sum", "name": "Sum", "equation": "c = a + b", "lhs": "c", "dimensions_consistent": true,
      "order": ["c", "a", "b"],
      "symbols": {"c": {"kind": "length"}, "a": {"kind": "length", "default": {"value": 2, "unit": "km"}},
                  "b": {"kind": "length", "default": {"value": 1, "unit": "furlong"}}},
      "forms": {"c": [{"form": {"+": [{"s": "a"}, {"s": "b"}]}, "terms": [], "bounded_terms": []}]},
      "residual_terms": [{"s": "c"}, {"*": [{"n": -1}, {"s": "a"}]}, {"*": [{"n": -1}, {"s": "b"}]}],
      "residual_bounded": []}]})J");
  ASSERT_TRUE(pack.has_value()) << pack.error();
  // The pack is moved into the model, so it must not be read afterwards. The second member is the
  // function that runs native procedures, as the last test shows; this pack has no procedures, so
  // null will do.
  const Model model{std::move(*pack), nullptr};

  const Answer missing = ask(model, R"({"key": "sum", "inputs": {}})");
  EXPECT_EQ(missing.outcome, Outcome::NeedsInput);
  // The left-hand side c is the quantity to solve for, so a and b are wanted. The default covers
  // a, which is therefore not listed as needed, yet the example still shows it. The words in
  // brackets fall back to the kind, length, because b has no desc of its own.
  EXPECT_EQ(missing.message, "sum needs b (length, m). Example: solve('sum', a='... m', b='... m').");

  const Answer solved = ask(model, R"({"key": "sum", "inputs": {"b": "5 m"}})");
  ASSERT_EQ(solved.outcome, Outcome::Solved) << solved.message;
  // The default is converted before it is added: 2 km + 5 m = 2000 + 5 = 2005 m.
  EXPECT_EQ(solved.value, 2005.0);
  // With no assumption text to quote, the list names the symbol, so the reader still learns that a
  // was not given.
  EXPECT_EQ(solved.assumptions, std::vector<std::string>{"default a"});
  ASSERT_EQ(solved.shown_inputs.size(), 2u);
  // Given inputs come first, so b is at index 0 and the defaulted a at index 1.
  EXPECT_EQ(solved.shown_inputs[1].name, "a");
  EXPECT_EQ(solved.shown_inputs[1].text, "default: ");
}

// A symbol whose kind the pack does not declare is a fault of the pack: the
// request is answered as an internal error, and the program goes on.
TEST(FormulaRoad, UndeclaredKindIsAnInternalError) {
  // Loading does not check that a symbol's kind is declared, so the gap is met only when a request
  // is answered. The forms and residual lists may be empty but must be there; equation may be left
  // out.
  auto pack = load_pack(R"J({"kinds": {}, "relations": [{"key": "odd", "name": "Odd", "lhs": "y",
      "order": ["y", "x"], "symbols": {"y": {"kind": "mystery"}, "x": {"kind": "mystery"}},
      "forms": {}, "residual_terms": [], "residual_bounded": []}]})J");
  ASSERT_TRUE(pack.has_value()) << pack.error();
  const Model model{std::move(*pack), nullptr};
  EXPECT_EQ(ask(model, R"({"key": "odd", "inputs": {"x": 1}})").outcome, Outcome::InternalError);
  // Input names are checked before a kind is needed, so a wrong name gets the ordinary message
  // even in this pack. The unit after the comma is blank because an undeclared kind has none.
  EXPECT_EQ(ask(model, R"({"key": "odd", "inputs": {"z": 1}})").message,
            "'z' is not an input of odd. It takes: y (mystery, ), x (mystery, ).");
}

// A key that names both a procedure and a relation is the procedure's.
TEST(FormulaRoad, ProceduresComeFirst) {
  auto pack = load_pack(formula_fixture::kPack);
  ASSERT_TRUE(pack.has_value());
  // key repeats a relation's key, native sends the request to the function held by the model, and
  // primary names the output whose number becomes the answer's value.
  Procedure proc;
  proc.key = "kinetic_energy";
  proc.name = "Kinetic energy as a procedure";
  proc.primary = "E";
  proc.native = true;
  pack->procedures.push_back(std::move(proc));
  // Ignores key and inputs and returns 1.5 under E, the name set as primary above. The explicit
  // return type converts the ProcOutputs to the ProcAnswer the model expects.
  const Model model{std::move(*pack), [](std::string_view, const InputMap&) -> ProcAnswer {
                      ProcOutputs out;
                      out.outputs.emplace_back("E", JsonValue::number(1.5));
                      return out;
                    }};
  // Empty inputs tell the two roads apart: the relation would answer NEEDS_INPUT for m and v, as
  // in the table above, while the procedure solves.
  const Answer a = ask(model, R"({"key": "kinetic_energy", "inputs": {}})");
  EXPECT_EQ(a.outcome, Outcome::Solved);
  EXPECT_EQ(a.name, "Kinetic energy as a procedure");
  EXPECT_EQ(a.value, 1.5);
}

}  // namespace
}  // namespace tarnek
