/*
 * Runs the engine's input coercion against tables of declared inputs and request values, and pins
 * both what is read and the exact words of what is refused. A case pairs a declaration with a
 * value; `check` coerces it and expects one of three outcomes: a typed value, a refusal with a
 * message, or a mismatch, which carries no message. Small builders make the declarations, values
 * and expected outcomes, so that a table row reads as one sentence. Later tests call the number
 * reader and the splitting helpers directly. Readings also record large whole numbers in an object
 * the caller passes in, so the tests take care which calls share one.
 */
#include "engine/coerce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "json/parsed.h"

namespace tarnek {
namespace {

// A request value written as JSON, read as a request reads it (a string
// becomes a Text, a number an Int or a Float).
RequestValue req(const char* json_text) { return json_to_request_value(test_support::json(json_text)); }
// Converts to the plain string form of a request value. This is distinct from `json_string`, and
// the coercion tells them apart: with a limit of 2, `text("abc")` is refused while
// `json_string("abcd")` passes.
RequestValue text(std::string s) { return s; }
RequestValue json_string(const char* s) { return JsonValue::string(s); }
// Takes the number as written, so "42.0" and "1e400" reach the reader with their spelling intact
// and a refusal can quote them.
RequestValue json_number(const char* s) { return JsonValue::number_text(s); }

// `kind` is the same for all inputs built here, text and edges included; the cases select the
// reader through `type`. Bounds, lengths and choices stay unset until one of the `with_` helpers
// fills them in.
ProcInput decl(const char* symbol, const char* type) {
  ProcInput in;
  in.symbol = symbol;
  in.type = type;
  in.kind = "number";
  return in;
}

// One outcome of a coercion. Set `value` or `refusal`, not both: `check` looks at `value` first,
// then at `refusal`, and takes a case with neither as a mismatch. The three builders below keep to
// this.
struct Expect {
  std::optional<InputValue> value;
  std::optional<std::string> refusal;
  bool mismatch = false;
};
Expect ok(InputValue v) { return {std::move(v), std::nullopt, false}; }
Expect refused(std::string m) { return {std::nullopt, std::move(m), false}; }
Expect mismatch() { return {std::nullopt, std::nullopt, true}; }

struct Case {
  const char* what;
  ProcInput input;
  RequestValue value;
  Expect expect;
};

// Coerces one case and compares the outcome. The fatal assertions leave this function alone, not
// the test that called it, so the remaining rows of a table still run after a failure.
void check(const Case& c) {
  // All rows fail at the same few lines below, so the name of the case has to travel with the
  // failure.
  SCOPED_TRACE(c.what);
  // A new reading for each case keeps the whole numbers recorded by one row out of the next.
  WholeNumbersRead wholes;
  const CoerceResult got = coerce_input(c.input, c.value, wholes);
  if (c.expect.value) {
    // Has to be fatal: `std::get` in the comparison below would throw on another alternative. The
    // streamed text shows the refusal that came instead of the value.
    ASSERT_TRUE(std::holds_alternative<InputValue>(got))
        << (std::holds_alternative<CoerceRefusal>(got) ? std::get<CoerceRefusal>(got).message : "mismatch");
    EXPECT_EQ(std::get<InputValue>(got), *c.expect.value);
  } else if (c.expect.refusal) {
    ASSERT_TRUE(std::holds_alternative<CoerceRefusal>(got));
    // Compares the whole message, so a change of wording, quoting or digits in the engine has to
    // be made in the tables too.
    EXPECT_EQ(std::get<CoerceRefusal>(got).message, *c.expect.refusal);
  } else {
    // A mismatch has no text to compare; its kind is all there is to check.
    EXPECT_TRUE(std::holds_alternative<CoerceMismatch>(got));
  }
}

// Takes the declaration by value, so the one shared by a table stays as it was. Both ends are
// inclusive, and `nullopt` leaves an end undeclared. What is counted depends on the type: code
// points of a text, entries of a vector, edges of an edge list.
ProcInput with_lengths(ProcInput in, std::optional<std::uint64_t> lo, std::optional<std::uint64_t> hi) {
  in.min_length = lo;
  in.max_length = hi;
  return in;
}

// Both ends are inclusive: 5000 passes a maximum of 5000. A `NumberBound` pairs the number with
// its text, and the two should agree, because refusals name the bound, as in "must be at least
// 0.5".
ProcInput with_bounds(ProcInput in, std::optional<NumberBound> lo, std::optional<NumberBound> hi) {
  in.min = std::move(lo);
  in.max = std::move(hi);
  return in;
}

ProcInput with_choices(ProcInput in, std::vector<std::string> choices) {
  in.choices = std::move(choices);
  return in;
}

// Covers the types that yield a text or a boolean. Refusals show values in Python's style: True,
// None, and quotes that turn double when the text holds an apostrophe, as in "it's". A boolean
// accepts the integers 0 and 1 but not the float 1.0, so the type of a number matters here and not
// just its value.
TEST(CoerceInput, TextAndChoiceAndBoolean) {
  const ProcInput x = decl("x", "text");
  const ProcInput sense = with_choices(decl("sense", "choice"), {"maximize", "minimize", "Stra\u00DFe"});
  const ProcInput b = decl("b", "boolean");
  const Case cases[] = {
      {"empty text", x, text(""), ok(text_input(""))},
      {"blanks kept", x, text(" a b "), ok(text_input(" a b "))},
      {"too long", with_lengths(x, std::nullopt, 2), text("abc"), refused("x: allows at most 2 entries, got 3")},
      {"length in code points", with_lengths(x, std::nullopt, 2), text("\u00E9\u00E9"), ok(text_input("\u00E9\u00E9"))},
      {"too short", with_lengths(x, 4, std::nullopt), text("abc"), refused("x: needs at least 4 entries, got 3")},
      {"json string skips lengths", with_lengths(x, std::nullopt, 2), json_string("abcd"), ok(text_input("abcd"))},
      {"number is not text", x, req("5"), refused("x: expected text, got 5")},
      {"boolean is not text", x, req("true"), refused("x: expected text, got True")},
      {"choice trimmed and lower-cased", sense, text(" MAXIMIZE "), ok(text_input("maximize"))},
      {"choice keeps the pack's spelling", sense, text("STRASSE"),
       refused("sense: one of maximize, minimize, Stra\u00DFe; got 'STRASSE'")},
      {"choice full lower case", sense, text("STRA\u1E9EE"), ok(text_input("Stra\u00DFe"))},
      {"choice no match", sense, text("max"), refused("sense: one of maximize, minimize, Stra\u00DFe; got 'max'")},
      {"choice of a number", sense, req("1"), refused("sense: one of maximize, minimize, Stra\u00DFe; got 1")},
      {"boolean Yes", b, text("Yes"), ok(boolean_input(true))},
      {"boolean 1 with blanks", b, text(" 1 "), ok(boolean_input(true))},
      {"boolean json true", b, req("true"), ok(boolean_input(true))},
      {"boolean No", b, text("No"), ok(boolean_input(false))},
      {"boolean integer 0", b, req("0"), ok(boolean_input(false))},
      {"boolean integer 1", b, req("1"), ok(boolean_input(true))},
      {"boolean on", b, text("on"), refused("b: expected true or false, got 'on'")},
      {"boolean float", b, req("1.0"), refused("b: expected true or false, got 1.0")},
      {"boolean null", b, req("null"), refused("b: expected true or false, got None")},
      {"unknown type", decl("x", "number"), req("1"), refused("x: unknown input type 'number'")},
      {"unknown type quoted", decl("x", "it's"), req("1"), refused("x: unknown input type \"it's\"")},
  };
  for (const Case& c : cases) check(c);
}

// An integer may be written with a point or an exponent as long as its value is whole. Wholeness
// is judged from the writing and not from the nearest double: 9007199254740993.5 would round to
// 9007199254740994, which is whole, yet it is refused as a fraction. Plain digits are not forced
// through a double either, since INT64_MAX is read exactly though no double holds it. Likewise
// 1e-400 is refused instead of becoming 0.
TEST(CoerceInput, Integer) {
  // Has no bounds of its own, so numbers that are too large or too small are refused by the ends
  // of the 64-bit range.
  const ProcInput n = decl("n", "integer");
  // Has a range of 1 to 5000 to show which bound a refusal names: 18446744073709551617 passes both
  // this maximum and the 64-bit one, and the message says 5000. The rows above this maximum also
  // show the quoting: 1200000 becomes 1.2e+06, which loses nothing, while 1234567 would round to
  // 1.23457e+06 and so is quoted in full.
  const ProcInput c = with_bounds(decl("c", "integer"), NumberBound{1, "1"}, NumberBound{5000, "5000"});
  const Case cases[] = {
      {"digits", n, text("12"), ok(integer_input(12))},
      {"grouped", n, text("1,234"), ok(integer_input(1234))},
      {"grouped twice", n, text("-1,234,567"), ok(integer_input(-1234567))},
      {"minus sign", n, text("\u22125"), ok(integer_input(-5))},
      {"plus", n, text("+7"), ok(integer_input(7))},
      {"underscores", n, text("1_000"), ok(integer_input(1000))},
      {"point zero", n, text("2.0"), ok(integer_input(2))},
      {"exponent", n, text("1e3"), ok(integer_input(1000))},
      {"float", n, req("3.0"), ok(integer_input(3))},
      {"json number", n, json_number("42"), ok(integer_input(42))},
      {"json number with point", n, json_number("42.0"), ok(integer_input(42))},
      {"2^53", n, req("9007199254740992.0"), ok(integer_input(9007199254740992))},
      // Past 2^53 a whole number written with a point or an exponent is the
      // number it writes.
      {"past 2^53", n, req("9007199254740994.0"), ok(integer_input(9007199254740994))},
      {"past 2^53 with an exponent", n, text("9.2e18"), ok(integer_input(9200000000000000000))},
      {"past 2^53 where no double holds it", n, text("9007199254740993.0"),
       refused("n: 9007199254740993 is a whole number past 2^53 = 9007199254740992 that no floating-point number "
               "holds (the nearest is 9007199254740992)")},
      {"largest", n, text("9223372036854775807"), ok(integer_input(INT64_MAX))},
      {"fraction", n, text("2.5"), refused("n: expected a whole number written exactly, got '2.5'")},
      {"past 2^53 and not whole", n, text("9007199254740993.5"),
       refused("n: expected a whole number written exactly, got '9007199254740993.5'")},
      // A whole number past the 64-bit range is refused by the bound it
      // passes: the input's own, else the range's. The number is quoted in
      // six digits where they write it exactly, else as typed.
      {"huge float", n, text("1e20"), refused("n: must be at most 9223372036854775807, got 1e+20")},
      {"past 64 bits", n, text("9223372036854775808"),
       refused("n: must be at most 9223372036854775807, got 9223372036854775808")},
      {"past 64 bits as a JSON number", n, req("18446744073709551616"),
       refused("n: must be at most 9223372036854775807, got 18446744073709551616")},
      {"below 64 bits", n, text("\u22129223372036854775809"),
       refused("n: must be at least -9223372036854775808, got \u22129223372036854775809")},
      {"past 64 bits and the input's bound", c, text("18446744073709551617"),
       refused("c: must be at most 5000, got 18446744073709551617")},
      {"past 64 bits with an exponent and the input's bound", c, text("1.8446744073709551616e19"),
       refused("c: must be at most 5000, got 1.8446744073709551616e19")},
      {"below 64 bits and the input's bound", c, text("-9223372036854775809"),
       refused("c: must be at least 1, got -9223372036854775809")},
      {"the largest whole number and the input's bound", c, req("9223372036854775807"),
       refused("c: must be at most 5000, got 9223372036854775807")},
      {"past 64 bits, quoted as typed and cut", c, text("1234567890123456789012345678901234567890"),
       refused("c: must be at most 5000, got 12345678901234567890123456789012\u2026")},
      {"nearer to zero than a float", n, text("1e-400"),
       refused("n: '1e-400' lies beyond the range of floating-point numbers (none but 0 is nearer to zero than about "
               "±4.9e-324)")},
      {"a text longer than any number", n, text(std::string(1001, '1')),
       refused("n: '" + std::string(32, '1') + "\u2026' is too long for a number (more than 1000 characters)")},
      {"boolean", n, req("true"), refused("n: expected a whole number, got True")},
      {"word", n, text("ten"), refused("n: 'ten' is not a number")},
      {"inf", n, text("inf"), refused("n: 'inf' is not a finite number")},
      {"past the float range", n, req("1e400"),
       refused("n: 1e400 lies beyond the range of floating-point numbers (about ±1.8e308)")},
      {"comma not grouping thousands", n, text("1,5"), refused("n: '1,5' is not a number")},
      {"comma then four digits", n, text("1,2345"), refused("n: '1,2345' is not a number")},
      {"a first group past three digits", n, text("1234,567"), refused("n: '1234,567' is not a number")},
      {"below min", c, req("0"), refused("c: must be at least 1, got 0")},
      {"above max", c, req("1234567"), refused("c: must be at most 5000, got 1234567")},
      {"above max in six digits", c, req("1200000"), refused("c: must be at most 5000, got 1.2e+06")},
      {"at max", c, text("5,000"), ok(integer_input(5000))},
      {"float bound text", with_bounds(n, NumberBound{0.5, "0.5"}, std::nullopt), req("0"),
       refused("n: must be at least 0.5, got 0")},
  };
  for (const Case& k : cases) check(k);
}

// A vector comes from a text, cut at commas, semicolons and white space, or from a JSON list, read
// entry by entry. A value of the wrong shape, such as 5 or null, is a mismatch; a list with a bad
// entry is a refusal. A string inside a JSON list is one entry and is not cut further: "1,500"
// there is 1500, and " 1 2 " is no number.
TEST(CoerceInput, Vector) {
  const ProcInput v = decl("v", "vector");
  const InputValue one_two_three = vector_input({1, 2, 3});
  // The two rows with "1 x 3" fix the order of refusals. With a limit of 2 the x is the second
  // entry, inside the limit, and is reported; with a limit of 1 it lies past the limit, so the
  // count of 3 is reported instead.
  const Case cases[] = {
      {"commas and semicolons", v, text("1, 2; 3"), ok(one_two_three)},
      {"blanks", v, text("1 2 3"), ok(one_two_three)},
      {"brackets", v, text("[1, 2, 3]"), ok(one_two_three)},
      {"other white space", v, text("1\u00A02\u30003"), ok(one_two_three)},
      {"json list", v, req("[1, 2, 3]"), ok(one_two_three)},
      {"json list of texts", v, req(R"(["1", "2.5", "\u22123"])"), ok(vector_input({1, 2.5, -3}))},
      {"empty pieces", v, text("1,,2"), ok(vector_input({1, 2}))},
      {"empty text", v, text(""), ok(vector_input({}))},
      {"empty list", v, req("[]"), ok(vector_input({}))},
      {"underscore", v, text("1_000"), ok(vector_input({1000}))},
      // An object is no list: its keys are not its entries.
      {"an object", v, req(R"({"3": true, "4": null})"), mismatch()},
      {"double underscore", v, text("1__000"), refused("v: '1__000' is not a number")},
      {"inf", v, text("inf"), refused("v: 'inf' is not a finite number")},
      {"boolean entry", v, req(R"([1, "2", true])"), refused("v: expected a number, got True")},
      {"null entry", v, req("[1, null]"), refused("v: None is not a number")},
      {"list entry", v, req("[[1]]"), refused("v: [1] is not a number")},
      {"json number past the float range", v, req("[1e400]"),
       refused("v: 1e400 lies beyond the range of floating-point numbers (about ±1.8e308)")},
      {"text past the float range", v, text("1, -1e400"),
       refused("v: '-1e400' lies beyond the range of floating-point numbers (about ±1.8e308)")},
      // A value is quoted in a message up to 32 characters.
      {"grouped digits past the float range", v,
       req(R"(["1,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000,000"])"),
       refused("v: '1,000,000,000,000,000,000,000,00\u2026' lies beyond the range of floating-point numbers (about "
               "±1.8e308)")},
      {"json string one comma five", v, req(R"(["1,5"])"), refused("v: '1,5' is not a number")},
      {"json string grouped by thousands", v, req(R"(["12,500.75", "2"])"), ok(vector_input({12500.75, 2}))},
      {"json string grouped from a long first group", v, req(R"(["1234,567"])"),
       refused("v: '1234,567' is not a number")},
      {"json string grouped", v, req(R"(["1,500"])"), ok(vector_input({1500}))},
      {"json string blanks inside", v, req(R"([" 1 2 "])"), refused("v: ' 1 2 ' is not a number")},
      {"integer", v, req("5"), mismatch()},
      {"null", v, req("null"), mismatch()},
      {"too short", with_lengths(v, 2, std::nullopt), text("1"), refused("v: needs at least 2 entries, got 1")},
      {"too long", with_lengths(v, std::nullopt, 2), text("1 2 3"), refused("v: allows at most 2 entries, got 3")},
      {"bad entry before length", with_lengths(v, std::nullopt, 2), text("1 x 3"), refused("v: 'x' is not a number")},
      {"bad entry past the bound", with_lengths(v, std::nullopt, 1), text("1 x 3"),
       refused("v: allows at most 1 entries, got 3")},
  };
  for (const Case& c : cases) check(c);

  // The sign of a zero needs its own check, because -0 and 0 compare equal and a table row would
  // pass with the sign lost.
  WholeNumbersRead wholes;
  const CoerceResult minus_zero = coerce_input(v, text("-0"), wholes);
  ASSERT_TRUE(std::holds_alternative<InputValue>(minus_zero));
  const auto& entries = std::get<InputVector>(std::get<InputValue>(minus_zero));
  // Fatal, so that `entries[0]` is not read from an empty vector.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(std::signbit(entries[0]));
}

// A comma between digits in a list text: thousands inside an entry where
// the entries are separated otherwise, a separator where commas between
// digits are all the list has, and unclear where such a list also reads as
// thousands; never a grouped number cut into entries.
TEST(CoerceInput, CommasBetweenDigitsInListTexts) {
  // Whether a comma groups or separates depends on what else divides the list. In "1,000, 3" the
  // comma and blank separate, so the inner comma groups and the entries are 1000 and 3. In "1,
  // 2,3" the same rule makes "2,3" one entry, which is no proper grouping and is refused. In
  // "3,5,7" nothing else separates, so the commas do. A group of three digits alone does not make
  // a list unclear: "100,200,3" is read as three entries, "1,000,3" is not.
  const ProcInput v = decl("v", "vector"), m = decl("m", "matrix");
  // `written` is the part of the input that is in doubt, with its brackets if it has them. For a
  // matrix that is one row, not the whole text.
  const auto unclear = [](const char* symbol, const char* written) {
    return refused(std::string(symbol) + ": '" + written +
                   "' is unclear: its commas may group thousands or separate entries; separate the entries by "
                   "', ' or blanks");
  };
  // Matrix rows are judged one at a time. The semicolon in "1,000; 2" divides rows and says
  // nothing about the comma inside the first row, so that row is unclear. In the vector
  // "[1,000;7]" the semicolon separates entries, which settles the comma as grouping.
  const Case cases[] = {
      {"grouped beside comma-and-blank separators", v, text("1,000, 3"), ok(vector_input({1000, 3}))},
      {"grouped beside blanks", v, text("2,500 40 1,250,000"), ok(vector_input({2500, 40, 1250000}))},
      {"grouped beside semicolons", v, text("[1,000;7]"), ok(vector_input({1000, 7}))},
      {"grouped with a fraction and a sign", v, text("-12,500.75, 2"), ok(vector_input({-12500.75, 2}))},
      {"a comma before a sign separates", v, text("1,-2, 3"), ok(vector_input({1, -2, 3}))},
      {"commas alone separate", v, text("3,5,7"), ok(vector_input({3, 5, 7}))},
      {"commas alone beside groups of other lengths", v, text("100,200,3"), ok(vector_input({100, 200, 3}))},
      {"a decimal comma beside other separators", v, text("1,5, 3"), refused("v: '1,5' is not a number")},
      {"digits beside a comma and a blank", v, text("1, 2,3"), refused("v: '2,3' is not a number")},
      {"one grouped number", v, text("1,000"), unclear("v", "1,000")},
      {"groups of three only", v, text("[100,200,300]"), unclear("v", "[100,200,300]")},
      {"a group of thousands among entries", v, text("1,000,3"), unclear("v", "1,000,3")},
      {"a matrix row grouped beside blanks", m, text("1,000 2; 3 4"), ok(matrix_input({{1000, 2}, {3, 4}}))},
      {"matrix rows of commas alone", m, text("[[1,2],[3,4]]"), ok(matrix_input({{1, 2}, {3, 4}}))},
      {"a matrix row that reads either way", m, text("1,000; 2"), unclear("m", "1,000")},
      {"a row written as text in a JSON list", m, req(R"(["2, 1,500", "3 4"])"), ok(matrix_input({{2, 1500}, {3, 4}}))},
      {"such a row that reads either way", m, req(R"(["2,500", "3"])"), unclear("m", "2,500")},
  };
  for (const Case& c : cases) check(c);
}

// Rows come from semicolons, from nested brackets or from a JSON list whose elements are lists or
// texts. Entries are read before the shape is judged, so "1 x; 3" is refused for its x and not for
// being ragged. Unlike a vector, a matrix may not be empty: no rows, or an empty first row, counts
// as not rectangular.
TEST(CoerceInput, Matrix) {
  const ProcInput m = decl("m", "matrix");
  const InputValue square = matrix_input({{1, 2}, {3, 4}});
  const std::string not_rectangular = "m: expected a rectangular matrix (rows of equal length)";
  // In "[1 2] [3 4]" the first and last brackets are taken as one outer pair. That leaves "1 2] [3
  // 4", whose second entry is "2]", hence the refusal. The JSON list ["12", "34"] gives two rows
  // of one entry, 12 and 34, and not the square of its digits.
  const Case cases[] = {
      {"semicolons", m, text("1 2; 3 4"), ok(square)},
      {"nested brackets", m, text("[[1, 2], [3, 4]]"), ok(square)},
      {"nested brackets without comma", m, text("[[1 2] [3 4]]"), ok(square)},
      {"nested with blanks", m, text("  [[1,2] ,\t[3,4]]  "), ok(square)},
      {"trailing semicolon", m, text("1 2; 3 4;"), ok(square)},
      {"json rows", m, req("[[1, 2], [3, 4]]"), ok(square)},
      // A text in a list is one row written as text, never its characters.
      {"json rows written as text", m, req(R"(["1 2", "[3, 4]"])"), ok(square)},
      {"json texts of one number each", m, req(R"(["12", "34"])"), ok(matrix_input({{12}, {34}}))},
      {"json row text", m, req(R"([["1", "2"], [3, 4]])"), ok(square)},
      {"an object", m, req(R"({"12": 0, "34": 0})"), mismatch()},
      {"a row that is an object", m, req(R"([[1, 2], {"3": 0, "4": 0}])"), mismatch()},
      {"one bracket at the start", m, text("[1 2] [3 4]"), refused("m: '2]' is not a number")},
      {"ragged", m, text("[[1,2],[3]]"), refused(not_rectangular)},
      {"empty text", m, text(""), refused(not_rectangular)},
      {"empty first row", m, req("[[]]"), refused(not_rectangular)},
      {"no rows", m, req("[]"), refused(not_rectangular)},
      {"bad entry before shape", m, text("1 x; 3"), refused("m: 'x' is not a number")},
      {"rows that are numbers", m, req("[1, 2]"), mismatch()},
      {"a number", m, req("7"), mismatch()},
  };
  for (const Case& c : cases) check(c);
}

// Without a third argument the edge has no weight, which is not the same as a weight of 0. An edge
// list is accepted when all of its edges have a weight or none has.
InputEdge edge(const char* from, const char* to, std::optional<double> w = std::nullopt) {
  return InputEdge{from, to, w};
}

// A JSON edge is a list of two names and an optional weight, or a text holding one edge. Names are
// trimmed and a number serves as a name by its text, so [1.5, "x"] runs from "1.5" to "x". The
// weight is read like any other number, which is why a text weight works and a boolean does not.
TEST(CoerceInput, EdgesFromJson) {
  const ProcInput e = decl("edges", "edges");
  // A text element has to hold exactly one edge. "A-B 4, B-C 1" holds two and "" holds none, so
  // both are refused for the form of the element. "AB" is one piece but has no second name, so it
  // is refused as unreadable; it must not turn into an edge from A to B.
  const Case cases[] = {
      {"weighted", e, req(R"([["A", "B", 4], ["B", "C", 1.5]])"),
       ok(edges_input({edge("A", "B", 4), edge("B", "C", 1.5)}))},
      // A text in a list is one edge written as text, never its characters.
      {"text elements as edges", e, req(R"(["A-B 4", "B C 1.5"])"),
       ok(edges_input({edge("A", "B", 4), edge("B", "C", 1.5)}))},
      {"a text element of two letters", e, req(R"(["AB"])"),
       refused("edges: cannot read the edge 'AB'; write 'A-B 4' or 'A B 4'")},
      {"a text element of two edges", e, req(R"(["A-B 4, B-C 1"])"),
       refused("edges: each edge is (u, v) or (u, v, weight); got 'A-B 4, B-C 1'")},
      {"an empty text element", e, req(R"([""])"), refused("edges: each edge is (u, v) or (u, v, weight); got ''")},
      {"an object", e, req(R"({"A": "B"})"), mismatch()},
      {"an element that is an object", e, req(R"([["A", "B"], {"B": "C"}])"), mismatch()},
      {"names trimmed, numbers as names", e, req(R"([[" A ", 2], [1.5, "x"]])"),
       ok(edges_input({edge("A", "2"), edge("1.5", "x")}))},
      {"weight as text", e, req(R"([["A", "B", "\u22122"]])"), ok(edges_input({edge("A", "B", -2)}))},
      {"one entry", e, req(R"([["A"]])"), refused("edges: each edge is (u, v) or (u, v, weight); got ['A']")},
      {"four entries", e, req(R"([["A", "B", 1, 2]])"),
       refused("edges: each edge is (u, v) or (u, v, weight); got ['A', 'B', 1, 2]")},
      {"blank name", e, req(R"([["A", " "]])"), refused("edges: an edge needs two node names; got ['A', ' ']")},
      {"bad weight", e, req(R"([["A", "B", "x"]])"), refused("edges: 'x' is not a number")},
      {"boolean weight", e, req(R"([["A", "B", false]])"), refused("edges: expected a number, got False")},
      {"mixed", e, req(R"([["A", "B", 1], ["B", "C"]])"), refused("edges: give a weight for every edge or for none")},
      {"too few", with_lengths(e, 2, std::nullopt), req(R"([["A", "B"]])"),
       refused("edges: needs at least 2 entries, got 1")},
      {"too many", with_lengths(e, std::nullopt, 1), req(R"(["A B", "B C"])"),
       refused("edges: allows at most 1 entries, got 2")},
      {"number element", e, req("[5]"), mismatch()},
      {"a number", e, req("5"), mismatch()},
  };
  for (const Case& c : cases) check(c);
}

// An edge text is cut at commas and semicolons, and a piece is read as two names joined by a dash
// or parted by a blank, with an optional weight after a blank. Empty pieces are dropped, so ", ,"
// is an empty list and is accepted unless a minimum length is declared.
TEST(CoerceInput, EdgesFromText) {
  const ProcInput e = decl("edges", "edges");
  // The dash form is tried first. "A-B 4 5" does not fit it, having one part too many, so the
  // blank form reads the names "A-B" and "4" with weight 5. "A-B4" has no blank before the 4,
  // which stays part of the name B4. "A-B 1.2.3" does fit the dash form, so it is its weight that
  // is refused and not the piece.
  const Case cases[] = {
      {"dash and weight", e, text("A-B 4, B-C 1"), ok(edges_input({edge("A", "B", 4), edge("B", "C", 1)}))},
      {"blanks and semicolon", e, text("A B; B C"), ok(edges_input({edge("A", "B"), edge("B", "C")}))},
      {"en dash", e, text("A\u2013B 2"), ok(edges_input({edge("A", "B", 2)}))},
      {"spaced dash", e, text("A - B 2"), ok(edges_input({edge("A", "B", 2)}))},
      {"minus sign weight", e, text("A-B \u22122"), ok(edges_input({edge("A", "B", -2)}))},
      {"exponent weight", e, text("A-B 1.5e2;B-C +3"), ok(edges_input({edge("A", "B", 150), edge("B", "C", 3)}))},
      {"space form after dash fails", e, text("A-B 4 5"), ok(edges_input({edge("A-B", "4", 5)}))},
      {"weight needs a blank", e, text("A-B4"), ok(edges_input({edge("A", "B4")}))},
      {"long names", e, text(" Depot - Store 12 ,Store Home 3"),
       ok(edges_input({edge("Depot", "Store", 12), edge("Store", "Home", 3)}))},
      {"bad weight", e, text("A-B 1.2.3"), refused("edges: '1.2.3' is not a number")},
      {"two dashes", e, text("A-B-C"), refused("edges: cannot read the edge 'A-B-C'; write 'A-B 4' or 'A B 4'")},
      {"one name", e, text("A, B-C"), refused("edges: cannot read the edge 'A'; write 'A-B 4' or 'A B 4'")},
      {"quote in the piece", e, text("it's"),
       refused("edges: cannot read the edge \"it's\"; write 'A-B 4' or 'A B 4'")},
      {"mixed", e, text("A-B 4, B-C"), refused("edges: give a weight for every edge or for none")},
      {"only separators", e, text(", ,"), ok(edges_input({}))},
      {"only separators with a minimum", with_lengths(e, 1, std::nullopt), text(", ,"),
       refused("edges: needs at least 1 entries, got 0")},
      {"too many", with_lengths(e, std::nullopt, 1), text("A B; B C"),
       refused("edges: allows at most 1 entries, got 2")},
  };
  for (const Case& c : cases) check(c);
}

// "x<sep>x<sep>..." n times, then `last`.
std::string repeated(const std::string& item, const std::string& sep, std::size_t n, const std::string& last = "") {
  std::string out;
  // The separator goes before an item and not after it, so none is left at the end. `last`
  // therefore has to bring its own: repeated("1.5", ", ", 5000, ", x") makes 5001 entries.
  for (std::size_t k = 0; k < n; ++k) out += (k > 0 ? sep : "") + item;
  return out + last;
}

// Does what `req` does for JSON that is put together at run time, which is a `std::string` and not
// a literal.
RequestValue json_of_text(const std::string& s) { return json_to_request_value(test_support::json(s)); }

// Long inputs are read entry by entry up to their bound, and refused at the
// first entry past it: the rest is counted, not read. Up to the bound the
// order of refusals is kept: every entry before the length, every row's
// shape before its entries, every unreadable edge piece before an edge's
// bad weight. A list, matrix or edge list without a bound of its own has
// one of 1000 entries (a matrix 1000 rows of 1000).
TEST(CoerceInput, LongInputsAreRefusedAtTheirBound) {
  // The limit of 12 is far below the 5000 entries of the long cases, so a bad entry can be put on
  // either side of it. An x as second entry is reported; an x as entry 5001 is merely counted, and
  // the message gives the full count.
  const ProcInput v = with_lengths(decl("v", "vector"), 1, 12);
  // Declares no lengths, so the default limits apply to the number of rows and to the entries in a
  // row. The two are refused in different words: "rows" and "entries in a row".
  const ProcInput m = decl("m", "matrix");
  // With a limit of 10, an unreadable third piece is reported ahead of the bad weight in the
  // first. When the unreadable piece comes after 5000 good ones, it lies past the limit and the
  // bad weight is reported instead.
  const ProcInput e = with_lengths(decl("edges", "edges"), 1, 10);
  // Has another symbol than the edge list above, so its refusal can be told apart, and no length
  // of its own, so 1001 edges pass the default limit by one.
  const ProcInput unbounded = decl("precedences", "edges");
  // A mismatch is not subject to the limit. In the edge list that ends in 7, the 7 is element 502,
  // far past the limit of 10, and the first edge has a bad weight, yet the outcome is a mismatch.
  // The kind of all elements thus has to be looked at before a refusal is given, and the matrix
  // row that ends in 5 asks the same of rows.
  const Case cases[] = {
      {"a bad entry within the bound", v, text("1.5, x, " + repeated("1.5", ", ", 5000)),
       refused("v: 'x' is not a number")},
      {"a bad entry far past the bound", v, text(repeated("1.5", ", ", 5000, ", x")),
       refused("v: allows at most 12 entries, got 5001")},
      {"a non-finite entry far past the bound", v, text(repeated("1", " ", 5000, " 1e400")),
       refused("v: allows at most 12 entries, got 5001")},
      {"only the length", v, text(repeated("2", "; ", 5000)), refused("v: allows at most 12 entries, got 5000")},
      {"a long json list", v, json_of_text("[" + repeated("1", ",", 5000) + "]"),
       refused("v: allows at most 12 entries, got 5000")},
      {"a bad json entry within the bound", v, json_of_text("[1, true, " + repeated("1", ",", 5000) + "]"),
       refused("v: expected a number, got True")},
      {"a bad json entry past the bound", v, json_of_text("[" + repeated("1", ",", 5000) + ",true]"),
       refused("v: allows at most 12 entries, got 5001")},
      {"rows past the bound", m, text(repeated("1 2", "; ", 5000, "; 3 y")),
       refused("m: allows at most 1000 rows, got 5001")},
      {"nested rows past the bound", m, text("[" + repeated("[1, 2]", ", ", 1001) + "]"),
       refused("m: allows at most 1000 rows, got 1001")},
      {"json rows past the bound", m, json_of_text("[" + repeated("[1]", ",", 1200) + "]"),
       refused("m: allows at most 1000 rows, got 1200")},
      {"a row past the bound", m, text("1 2; " + repeated("7", " ", 1500)),
       refused("m: allows at most 1000 entries in a row, got 1500")},
      {"a json row past the bound", m, json_of_text("[[1, 2], [" + repeated("7", ",", 1001) + "]]"),
       refused("m: allows at most 1000 entries in a row, got 1001")},
      {"a text row past the bound", m, json_of_text(R"(["1 2", ")" + repeated("3", " ", 1001) + R"("])"),
       refused("m: allows at most 1000 entries in a row, got 1001")},
      {"1000 rows of 1000 are read", m, text(repeated(repeated("1", " ", 1000), "; ", 1000, "; 2")),
       refused("m: allows at most 1000 rows, got 1001")},
      {"a bad entry before a ragged row", m, text("1 z; " + repeated("1 2", "; ", 5000, "; 3")),
       refused("m: 'z' is not a number")},
      {"a row that is no list after a bad entry", m, json_of_text(R"([["x"], )" + repeated("[1]", ",", 500) + ",5]"),
       mismatch()},
      {"texts as rows", m, json_of_text(R"(["1 2", "3 x"])"), refused("m: 'x' is not a number")},
      {"an unreadable piece after a bad weight", e, text("A-B 1.2.3, A-B 1, A-B-C, " + repeated("A-B 1", ", ", 5000)),
       refused("edges: cannot read the edge 'A-B-C'; write 'A-B 4' or 'A B 4'")},
      {"an unreadable piece past the bound", e, text("A-B 1.2.3, " + repeated("A-B 1", ", ", 5000, ", A-B-C")),
       refused("edges: '1.2.3' is not a number")},
      {"a bad weight far past the bound", e, text(repeated("A-B 1", ", ", 5000, ", B-C 1e999")),
       refused("edges: allows at most 10 entries, got 5001")},
      {"a bad weight before the mixture", e, text("A-B 1.2.3, " + repeated("A-B", ", ", 5000)),
       refused("edges: '1.2.3' is not a number")},
      {"weights mixed within the bound", e, text("A-B 1, B-C"),
       refused("edges: give a weight for every edge or for none")},
      {"weights mixed past the bound", e, text(repeated("A-B 1", ", ", 5000, ", B-C")),
       refused("edges: allows at most 10 entries, got 5001")},
      {"only the length of edges", e, text(repeated("A-B 1", "; ", 5000)),
       refused("edges: allows at most 10 entries, got 5000")},
      {"edges without a bound of their own", unbounded, text(repeated("A-B", ", ", 1001)),
       refused("precedences: allows at most 1000 entries, got 1001")},
      {"a json edge that is no list after a bad one", e,
       json_of_text(R"([["A", "B", "x"], )" + repeated(R"(["A", "B", 1])", ",", 500) + ",7]"), mismatch()},
      {"a bad json edge within the bound", e,
       json_of_text(R"([["A", "B", 1], ["A"], )" + repeated(R"(["A", "B", 1])", ",", 500) + "]"),
       refused("edges: each edge is (u, v) or (u, v, weight); got ['A']")},
      {"a bad json edge past the bound", e, json_of_text("[" + repeated(R"(["A", "B", 1])", ",", 500) + R"(,["A"]])"),
       refused("edges: allows at most 10 entries, got 501")},
  };
  for (const Case& c : cases) check(c);
  // 1000 rows of 1000 entries, the most a matrix may have, are read.
  WholeNumbersRead wholes;
  // The inner call makes a row of 1000 ones parted by blanks, the outer one joins 1000 such rows
  // with semicolons. The table above refuses one row more, so together they pin the limit from
  // both sides.
  const CoerceResult full = coerce_input(m, text(repeated(repeated("1", " ", 1000), "; ", 1000)), wholes);
  ASSERT_TRUE(std::holds_alternative<InputValue>(full));
  EXPECT_EQ(std::get<InputMatrix>(std::get<InputValue>(full)).size(), 1000u);
}

// Pieces of plain ASCII are read by hand, others by the edge patterns: a
// piece and the same piece with a no-break space after it (white space to
// both, but not plain ASCII) read alike, whatever they hold.
TEST(CoerceInput, EdgePiecesReadAlikeByHandAndByPattern) {
  const ProcInput e = decl("edges", "edges");
  // Many of these are near misses: a dash with no name before it, two dashes, a weight cut short,
  // an exponent without digits, or white space other than a blank. None holds a comma or a
  // semicolon, so each stays a single piece. The list doesn't say which of them are readable; a
  // change that alters both ways of reading alike passes here and is for the tables above to
  // catch.
  const char* const pieces[] = {
      "A-B",      "A-B 4",    " A - B 4 ", "A -B\t4",   "A- B",     "A-B4",     "A-B 4 5", "A B",     "A B 4", "A B -4",
      "A B +4.5", "A B 4x",   "A B C D",   "A-B-C",     "-A-B",     "A--B",     "A-B -",   "A-B +",   "A-B .", "A-B 1e",
      "A-B 1e5",  "A-B 1E+5", "A-B 1.2.3", "A-B 1e5e5", "A\vB 2",   "A-B\f2",   "A-B\r\n", "x-y z 1", "1-2 3", "A",
      "-",        "A- 4",     "a.b-c.d 7", "A+B C 1",   "A-B\t\t3", "A B\t-.5", "A B 5.",  "e-E e5",
  };
  for (const char* p : pieces) {
    SCOPED_TRACE(p);
    const std::string piece(p);
    WholeNumbersRead wholes;
    const CoerceResult plain = coerce_input(e, RequestValue(piece), wholes);
    // The added space is the sole difference between the two calls. It has to be trimmed before a
    // refusal quotes the piece, or the messages compared below would differ.
    const CoerceResult patterned = coerce_input(e, RequestValue(piece + "\u00A0"), wholes);
    // Fatal, because the branches below choose by `plain` and then use `std::get` on `patterned`,
    // which would throw if the two outcomes were of different kinds. Two mismatches need no
    // further comparison.
    ASSERT_EQ(plain.index(), patterned.index());
    if (const auto* got = std::get_if<InputValue>(&plain)) {
      EXPECT_EQ(*got, std::get<InputValue>(patterned));
    } else if (const auto* refusal = std::get_if<CoerceRefusal>(&plain)) {
      EXPECT_EQ(refusal->message, std::get<CoerceRefusal>(patterned).message);
    }
  }
}

// A whole number past 2^53 is read when a double holds it (2^64, 2^53 + 2)
// and refused, naming the limit, when none does: no answer is for a number
// other than the one typed. A float past 2^53 is read as always.
TEST(InputNumber, WholeNumbersPast2To53AreReadOnlyWhenADoubleHoldsThem) {
  // The middle of the message, between the number typed and the nearest double. From 2^53 on,
  // doubles are 2 apart, so 9007199254740993 falls halfway between two of them and the even
  // neighbour, 9007199254740992, is named as the nearest.
  const std::string past = " is a whole number past 2^53 = 9007199254740992 that no floating-point number holds";
  // The way a number is written decides how strictly it is read. 18446744073709552000 in plain
  // digits is 384 more than 2^64, and no double holds it, so it is refused. 1.8446744073709552e19
  // has the same value but is written as a float, so it is rounded to 2^64 as floats are. This is
  // more lenient than an integer input, which refuses 9007199254740993.0.
  const struct {
    const char* what;
    RequestValue value;
    // Set when the number is to be read; otherwise `refusal` holds the whole message expected.
    std::optional<double> number;
    std::string refusal;
  } cases[] = {
      {"2^53", req("9007199254740992"), 9007199254740992.0, ""},
      {"2^53 + 1", req("9007199254740993"), std::nullopt,
       "x: 9007199254740993" + past + " (the nearest is 9007199254740992)"},
      {"2^53 + 1 negative", req("-9007199254740993"), std::nullopt,
       "x: -9007199254740993" + past + " (the nearest is -9007199254740992)"},
      {"2^53 + 1 as text", text("9007199254740993"), std::nullopt,
       "x: 9007199254740993" + past + " (the nearest is 9007199254740992)"},
      {"2^53 + 1 grouped", text("9,007,199,254,740,993"), std::nullopt,
       "x: 9007199254740993" + past + " (the nearest is 9007199254740992)"},
      {"2^53 + 2", text("9007199254740994"), 9007199254740994.0, ""},
      {"2^63", req("9223372036854775808"), 9223372036854775808.0, ""},
      {"2^64", req("18446744073709551616"), 18446744073709551616.0, ""},
      {"2^64 + 1", req("18446744073709551617"), std::nullopt,
       "x: 18446744073709551617" + past + " (the nearest is 18446744073709551616)"},
      {"2^64 as its shortest decimal", req("18446744073709552000"), std::nullopt,
       "x: 18446744073709552000" + past + " (the nearest is 18446744073709551616)"},
      {"2^64 as a float", req("1.8446744073709552e19"), 18446744073709551616.0, ""},
      {"past 2^53 with an exponent", text("1e16"), 1e16, ""},
      {"a long whole number", text("123456789012345678901234567890123456789"), std::nullopt,
       "x: 12345678901234567890123456789012\u2026" + past + " (the nearest is 12345678901234568469964621180726\u2026)"},
  };
  for (const auto& c : cases) {
    WholeNumbersRead wholes;
    const auto got = input_number(c.value, "x", wholes);
    if (c.number) {
      ASSERT_TRUE(got.has_value()) << c.what << ": " << got.error();
      // Compares without a tolerance on purpose. Near 2^64 a neighbouring double is thousands
      // away, and the point is that the very number typed comes back.
      EXPECT_EQ(*got, *c.number) << c.what;
    } else {
      ASSERT_FALSE(got.has_value()) << c.what;
      EXPECT_EQ(got.error(), c.refusal) << c.what;
    }
  }
}

// Calls the number reader without a declared input; the "x" passed in is just the name that heads
// the messages. Blanks around a number, a leading point and grouped thousands are accepted, while
// an underscore has to stand between digits. Words such as nan and -Infinity are recognised, but
// refused with a message of their own.
TEST(InputNumber, ReadsOneNumber) {
  // JSON has no way to write infinity, so this value is passed as a float directly. Its refusal
  // says "inf", whereas 1e400 from JSON is quoted as typed and refused for its range.
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    RequestValue value;
    std::optional<double> number;
    // Null where a number is expected. It is compared in the refusal branch alone, so a row
    // without a number has to give a message.
    const char* refusal;
  } cases[] = {
      {req("3"), 3.0, nullptr},
      {req("2.5"), 2.5, nullptr},
      {json_number("1e3"), 1000.0, nullptr},
      {json_number("1e400"), std::nullopt, "x: 1e400 lies beyond the range of floating-point numbers (about ±1.8e308)"},
      {text(" +.5 "), 0.5, nullptr},
      {text("1,234.5"), 1234.5, nullptr},
      {text("\u22121e-3"), -0.001, nullptr},
      {text("0x10"), std::nullopt, "x: '0x10' is not a number"},
      {text("--1"), std::nullopt, "x: '--1' is not a number"},
      {text("_1"), std::nullopt, "x: '_1' is not a number"},
      {text("1_"), std::nullopt, "x: '1_' is not a number"},
      {text("1.2.3"), std::nullopt, "x: '1.2.3' is not a number"},
      {text(",5"), std::nullopt, "x: ',5' is not a number"},
      {text("-Infinity"), std::nullopt, "x: '-Infinity' is not a finite number"},
      {text("nan"), std::nullopt, "x: 'nan' is not a finite number"},
      {req("1e400"), std::nullopt, "x: 1e400 lies beyond the range of floating-point numbers (about ±1.8e308)"},
      {RequestValue(inf), std::nullopt, "x: inf is not a finite number"},
      {json_string("7"), 7.0, nullptr},
      {req("{}"), std::nullopt, "x: {} is not a number"},
  };
  for (const auto& c : cases) {
    // The rows have no names, so the value's own text identifies the one that failed.
    SCOPED_TRACE(request_value_text(c.value));
    WholeNumbersRead wholes;
    const auto got = input_number(c.value, "x", wholes);
    if (c.number) {
      ASSERT_TRUE(got.has_value()) << got.error();
      EXPECT_EQ(*got, *c.number);
    } else {
      ASSERT_FALSE(got.has_value());
      EXPECT_EQ(got.error(), c.refusal);
    }
  }
}

// The whole numbers past 2^53 that values type go to the reading the caller
// hands over, and to no other: one request's never mix with another's.
TEST(CoerceInput, WholeNumbersGoToTheReadingHandedOver) {
  // `wholes` gathers numbers over several calls, in the order they are read, whichever type of
  // input they come from. The small entries 1 and 2 beside the large ones are not kept;
  // 36028797018963968 is 2^55.
  const ProcInput v = decl("v", "vector"), m = decl("m", "matrix");
  WholeNumbersRead first, second;
  ASSERT_TRUE(std::holds_alternative<InputValue>(coerce_input(v, text("18446744073709551616, 1"), first)));
  ASSERT_TRUE(std::holds_alternative<InputValue>(coerce_input(m, req("[[36028797018963968, 2]]"), first)));
  EXPECT_EQ(first.wholes(), (std::vector<double>{18446744073709551616.0, 36028797018963968.0}));
  // `second` was not passed to a call, so anything found in it would have come from state shared
  // behind the caller's back.
  EXPECT_TRUE(second.wholes().empty());
  // Checked before the next reading, to show that it is the float that brings the conflict about.
  EXPECT_FALSE(first.conflict());

  // The same double typed as a float in the same reading: it cannot stand
  // for two numbers.
  ASSERT_TRUE(input_number(text("1.8446744073709552e19"), "x", first).has_value());
  EXPECT_TRUE(first.conflict());
  EXPECT_FALSE(second.conflict());
}

// Checks the helpers on their own, since the rows above see them at most through a finished value
// or message.
TEST(CoerceHelpers, LooksLikeIntegerAndSplitVectorText) {
  // Goes by the writing and not by the value: "1.0" and "1e3" are not integers here, though an
  // integer input accepts such numbers. Grouping commas, underscores between digits, the minus
  // sign U+2212 and outer blanks are allowed.
  for (const char* yes : {"1,234", "\u22125", "1_000", " +7 ", "-0"}) EXPECT_TRUE(looks_like_integer(yes)) << yes;
  for (const char* no : {"1.0", "1e3", "", "+", "-,1", "_1", "1 2"}) EXPECT_FALSE(looks_like_integer(no)) << no;
  EXPECT_EQ(split_vector_text(" [1, 2;3 4] "), (std::vector<std::string>{"1", "2", "3", "4"}));
  // The semicolon separates, so the comma is left inside its piece for the number reader to take
  // as grouping.
  EXPECT_EQ(split_vector_text("1,000; 2"), (std::vector<std::string>{"1,000", "2"}));
  // One outer pair of brackets is removed and no more. The inner pair stays in the piece, so a
  // nested list given as a vector is not flattened.
  EXPECT_EQ(split_vector_text("[[1]]"), (std::vector<std::string>{"[1]"}));
  EXPECT_EQ(split_vector_text("[]"), std::vector<std::string>{});
  // The text has both brackets but does not start with the opening one, so nothing is stripped and
  // it stays one piece.
  EXPECT_EQ(split_vector_text("]["), (std::vector<std::string>{"]["}));
  EXPECT_EQ(input_plain_text(text("a'b")), "a'b");
  // A string held as a JSON value is shown in quotes, while the plain text above comes back bare,
  // apostrophe included.
  EXPECT_EQ(input_plain_text(json_string("a")), "'a'");
  // The elements come out as request values of their own, here an integer and a plain string, so
  // they can be read by the same functions as a value given directly.
  EXPECT_EQ(input_to_list(req(R"([1, "a"])")),
            (std::optional<std::vector<RequestValue>>{{std::int64_t{1}, std::string("a")}}));
  EXPECT_FALSE(input_to_list(req(R"({"a": 1, "b": 2})")).has_value()) << "an object is no list";
  // A text is not parsed as a list even when it looks like one; turning "[1]" into entries is the
  // work of `split_vector_text`.
  EXPECT_FALSE(input_to_list(text("[1]")).has_value());
}

}  // namespace
}  // namespace tarnek
