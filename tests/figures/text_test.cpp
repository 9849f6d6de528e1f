// The short texts of figures: shortening by characters, titles, case
// changes and the number readers.
#include "figures/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/codepoints.h"

namespace tarnek::figures {
namespace {

// The count n covers the dots: shorten keeps n - 3 characters and adds three dots, keep_tail puts
// two dots before the last n - 2. With 30 characters and n = 22 that is 19 from the front or 20
// from the end. A text of n characters or fewer stays whole. Counting bytes instead would cut the
// ten Greek letters, which take 20 bytes, and could split a letter.
TEST(FigureText, ShortenAndKeepTailCountCharacters) {
  const struct {
    const char* text;
    std::size_t n;
    const char* shortened;
    const char* tail;
  } cases[] = {
      {"Shortest path length", 22, "Shortest path length", "Shortest path length"},
      {"abcdefghijklmnopqrstuvwxyz0123", 22, "abcdefghijklmnopqrs...", "..klmnopqrstuvwxyz0123"},
      // The blank before the dots is dropped.
      {"abcdefghijklmnopqr tuvwxyz0123", 22, "abcdefghijklmnopqr...", "..klmnopqr tuvwxyz0123"},
      {"αβγδεζηθικ", 12, "αβγδεζηθικ", "αβγδεζηθικ"},  // 20 bytes, 10 characters
      {"αβγδεζηθικλμν", 12, "αβγδεζηθι...", "..δεζηθικλμν"},
      {"throughput", 6, "thr...", "..hput"},
      {"cost", 6, "cost", "cost"},
      {"exactly", 7, "exactly", "exactly"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shorten(c.text, c.n), c.shortened) << c.text;
    EXPECT_EQ(keep_tail(c.text, c.n), c.tail) << c.text;
  }
}

// Whole numbers print without a point, while a floating-point 3 keeps its ".0", so the two kinds
// stay distinguishable.
TEST(FigureText, ValueLabelIsTheTextAUserTyped) {
  EXPECT_EQ(value_label(RequestValue(std::int64_t{-7})), "-7");
  EXPECT_EQ(value_label(RequestValue(3.0)), "3.0");
  EXPECT_EQ(value_label(RequestValue(0.1)), "0.1");
  EXPECT_EQ(value_label(RequestValue(1e-05)), "1e-05");
  EXPECT_EQ(value_label(RequestValue(std::string("2 kg"))), "2 kg");
  // Of the JSON values, booleans and strings have a label. A JSON number, null or array gives
  // none, so a caller must handle the empty result.
  EXPECT_EQ(value_label(RequestValue(JsonValue::boolean(true))), "true");
  EXPECT_EQ(value_label(RequestValue(JsonValue::string("s"))), "s");
  EXPECT_EQ(value_label(RequestValue(JsonValue::number_text("3"))), std::nullopt);
  EXPECT_EQ(value_label(RequestValue(JsonValue())), std::nullopt);
  EXPECT_EQ(value_label(RequestValue(JsonValue::array({}))), std::nullopt);
}

TEST(FigureText, QuantityTitleNamesMeaningEntryAndUnit) {
  // The fields are name, unit, meaning and value. The title prefers the meaning and falls back to
  // the name when the meaning is empty.
  const std::vector<NamedValue> values = {
      {"total_cost", "1", "", JsonValue::number(1)},
      {"cost", "$", "total cost", JsonValue::number(1)},
      {"x", "units", "order quantity", JsonValue::array({})},
      {"long", "", std::string(60, 'm'), JsonValue::number(1)},
  };
  EXPECT_EQ(quantity_title(values, {"total_cost", {}}), "Total_cost");
  EXPECT_EQ(quantity_title(values, {"cost", {}}), "Total cost ($)");
  // The entry index counts from 0 and is shown from 1, so 2 becomes entry 3. It comes before the
  // unit.
  EXPECT_EQ(quantity_title(values, {"x", 2}), "Order quantity, entry 3 (units)");
  // A name that is not among the values is not an error: the name itself becomes the title.
  EXPECT_EQ(quantity_title(values, {"missing", {}}), "Missing");
  // The cut comes at 48 characters, 45 letters and three dots.
  EXPECT_EQ(quantity_title(values, {"long", {}}), "M" + std::string(44, 'm') + "...");
}

// The capital of ß is the two letters SS, so a change of case can lengthen the text and cannot be
// done in place. Lowering leaves a first word alone when it is a single capital or has another
// capital further in, as in X, EOQ and McKay's, since these are symbols and names. A closing
// remark is stripped only after a blank, which keeps f(x) whole.
TEST(FigureText, CaseChangesAndParenthesisedRemarks) {
  const struct {
    const char* text;
    const char* capitalized;
    const char* lowered;
    const char* stripped;
  } cases[] = {
      {"ß-value", "SS-value", "ß-value", "ß-value"},
      {"Optimal order quantity", "Optimal order quantity", "optimal order quantity", "Optimal order quantity"},
      {"EOQ cost", "EOQ cost", "EOQ cost", "EOQ cost"},
      {"X value", "X value", "X value", "X value"},
      {"McKay's rule", "McKay's rule", "McKay's rule", "McKay's rule"},
      {"2 variables", "2 variables", "2 variables", "2 variables"},
      {"Holding cost (per unit per year)", "Holding cost (per unit per year)", "holding cost (per unit per year)",
       "Holding cost"},
      {"f(x)", "F(x)", "f(x)", "f(x)"},
      {" (all of it)", " (all of it)", " (all of it)", ""},
      {"Ωmega and more", "Ωmega and more", "ωmega and more", "Ωmega and more"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(capitalize_first(c.text), c.capitalized) << c.text;
    EXPECT_EQ(lower_first_word(c.text), c.lowered) << c.text;
    EXPECT_EQ(strip_paren_suffix(c.text), c.stripped) << c.text;
  }
}

TEST(FigureText, JsonNumbersAndMatricesNeedFiniteNumbers) {
  const auto numbers = [](const char* json) { return json_numbers(parse_json(json)->as_array()); };
  // One bad element rejects the whole list, so indices never shift against a parallel list. 1e400
  // is valid JSON but too large for a double. An empty list is accepted and gives an empty result,
  // which is not the same as no result.
  EXPECT_EQ(numbers("[1, 2.5, \"3\"]"), std::nullopt);
  EXPECT_EQ(numbers("[1, 1e400]"), std::nullopt);
  EXPECT_EQ(numbers("[]"), std::vector<double>{});
  EXPECT_EQ(numbers("[1, -2.5e1]"), (std::vector<double>{1, -25}));

  const auto matrix = [](const char* json) { return json_matrix(*parse_json(json)); };
  // A matrix needs at least one row, at least one column and rows of equal length. Unlike the
  // plain list, an empty one is refused.
  EXPECT_EQ(matrix("[[1, 2], [3]]"), std::nullopt);
  EXPECT_EQ(matrix("[]"), std::nullopt);
  EXPECT_EQ(matrix("[[]]"), std::nullopt);
  EXPECT_EQ(matrix("[1, 2]"), std::nullopt);
  EXPECT_EQ(matrix("[[1, 2]]"), (Matrix{{1, 2}}));
  std::string rows41 = "[";
  // 41 rows of one number are well formed and still refused: size is a reason of its own.
  for (int i = 0; i < 41; ++i) rows41 += std::string(i ? "," : "") + "[1]";
  EXPECT_EQ(matrix((rows41 + "]").c_str()), std::nullopt);
}

// The text must be a number and, after it, at most a unit. Blanks around both are dropped, and the
// minus sign U+2212 counts like a hyphen; its escape takes exactly four digits, so the 4 behind it
// is the number. In "2e" no digits follow the e, so it is read as the unit. "2 + x" and "1.2.3"
// give nothing, because what follows the number is no unit, and 1e400 gives nothing because it
// overflows.
TEST(FigureText, LeadingNumberReadsANumberWithAUnit) {
  const struct {
    const char* text;
    std::optional<std::pair<double, std::string>> read;
  } cases[] = {
      {"3 kg", std::pair{3.0, std::string("kg")}},
      {"-2.5E3", std::pair{-2500.0, std::string()}},
      {"12abc", std::pair{12.0, std::string("abc")}},
      {"  \u22124 m ", std::pair{-4.0, std::string("m")}},
      {".5", std::pair{0.5, std::string()}},
      {"+7", std::pair{7.0, std::string()}},
      {"1e5x", std::pair{1e5, std::string("x")}},
      {"2e", std::pair{2.0, std::string("e")}},
      {"e5", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"2 + x", std::nullopt},
      {"3 (a)", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e400", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(leading_number(c.text), c.read) << c.text;
}

TEST(FigureText, FixedDecimalsAndSeriesLabels) {
  EXPECT_EQ(fixed(300), "300.0");
  // The sign survives rounding to zero, so a small negative number does not print as plain 0.0.
  EXPECT_EQ(fixed(-0.04), "-0.0");
  // 12.25 has an exact binary form, so it is a true tie between 12.2 and 12.3, and the even last
  // digit wins.
  EXPECT_EQ(fixed(12.25), "12.2");  // the binary value's nearest, ties to even
  EXPECT_EQ(fixed(0.51, 2), "0.51");
  EXPECT_EQ(fixed(12.7, 0), "13");
  // Labels count entries from 1, as the quantity titles do.
  EXPECT_EQ(series_label({"x", 2}), "x[3]");
  EXPECT_EQ(series_label({"cost", {}}), "cost");
}

// The labels replaced by the symbol are empty or open with one of the input's choices, as "true
// when ..." does. Having choices is not enough: "direction of the objective: maximize or minimize"
// opens with a name and is cut at the colon. A bracket is dropped when nothing but help follows,
// yet "backorder (shortage) cost" keeps its bracket because the name goes on after it.
TEST(FigureText, ShortLabelsNameAnInputWithoutItsHelp) {
  const struct {
    const char* symbol;
    const char* label;
    std::vector<std::string> choices;
    const char* expected;
  } cases[] = {
      // Labels that explain the values: the symbol.
      {"directed", "true: an edge A-B runs from A to B only; false: both ways", {"true", "false"}, "directed"},
      {"directed", "true for a directed graph, false for undirected", {"true", "false"}, "directed"},
      {"wall", "true when one side lies along a wall or river and needs no fence", {"true", "false"}, "wall"},
      {"goal", "minimum, maximum or optimum (default optimum)", {"minimum", "maximum", "optimum"}, "goal"},
      {"criterion", "wait_probability (default) or mean_wait", {"wait_probability", "mean_wait"}, "criterion"},
      {"x", "", {}, "x"},
      // Help after the naming part: cut at a colon, semicolon or comma, an
      // example, a quoted sample or a closing remark in brackets.
      {"sense",
       "direction of the objective: maximize or minimize",
       {"maximize", "minimize"},
       "direction of the objective"},
      {"c", "objective coefficients, one per variable", {}, "objective coefficients"},
      {"durations",
       "duration of each activity; activities are named A, B, C, ... (or 1, 2, 3, ...) in this order",
       {},
       "duration of each activity"},
      {"SL", "cycle service level, e.g. 0.95", {}, "cycle service level"},
      {"SL", "cycle service level (probability of no stockout per cycle, e.g. 0.95)", {}, "cycle service level"},
      {"edges", "weighted edges 'A-B 4, A-C 2, ...' (weights >= 0)", {}, "weighted edges"},
      {"A", "2 x 2 payoff matrix to the row player [[a, b], [c, d]]", {}, "2 x 2 payoff matrix to the row player"},
      {"D",
       "distance matrix of 2 to 11 cities: row i, column j is the distance from city i to city j",
       {},
       "distance matrix of 2 to 11 cities"},
      {"c", "number of repairers (default 1)", {}, "number of repairers"},
      // The sample symbols before a list go with it.
      {"judgments",
       "upper-triangle pairwise judgments a12, a13, ..., a23, ... (Saaty scale; a_ji = 1/a_ij)",
       {},
       "upper-triangle pairwise judgments"},
      // A remark inside the name stays.
      {"B", "backorder (shortage) cost per unit per period", {}, "backorder (shortage) cost per unit per period"},
      {"K", "setup (ordering) cost per order", {}, "setup (ordering) cost per order"},
      {"p", "selling price per unit", {}, "selling price per unit"},
  };
  for (const auto& c : cases) {
    // The name serves as the fallback symbol, and the choices are needed to tell a label that
    // explains values from one that names the input.
    InputSpec spec;
    spec.name = c.symbol;
    spec.label = c.label;
    spec.choices = c.choices;
    EXPECT_EQ(short_label(spec), c.expected) << c.label;
  }
}

TEST(FigureText, CaptionsBreakOnlyAtBlanks) {
  // One unit per character.
  const auto chars = [](std::string_view t) { return static_cast<double>(code_point_count(t)); };
  using Lines = std::vector<std::string>;
  // A line may fill the width exactly: "y = -2.25" has 9 characters and fits 9. In the first case
  // the words up to "alternative:" take 30, and the next number would make 38, more than 34, so it
  // moves down whole. Runs of blanks shrink to one, blanks at the ends vanish, and an empty text
  // gives no lines, not one empty line.
  const struct {
    const char* text;
    double width;
    Lines lines;
  } cases[] = {
      {"The score of each alternative: 0.6916, 0.3084.", 34,
       Lines{"The score of each alternative:", "0.6916, 0.3084."}},
      // Never inside a number, even where a break after its point would fill
      // the line better.
      {"Scores 0.6916 and 0.3084.", 9, Lines{"Scores", "0.6916", "and", "0.3084."}},
      {"x = 1.5e+05, y = -2.25", 9, Lines{"x =", "1.5e+05,", "y = -2.25"}},
      // A word wider than a line stands alone.
      {"a 0.123456789012 b", 6, Lines{"a", "0.123456789012", "b"}},
      {"fits", 10, Lines{"fits"}},
      {"", 10, Lines{}},
      {"  blanks   between  ", 20, Lines{"blanks between"}},
  };
  for (const auto& c : cases) EXPECT_EQ(break_at_blanks(c.text, c.width, chars), c.lines) << c.text;
}

}  // namespace
}  // namespace tarnek::figures
