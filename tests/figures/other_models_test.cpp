// The kinds this model's capabilities never reach, proven on the fixture:
// truth tables and Karnaugh maps, genotypes, letters, complex roots; and
// the bars per choice.
#include <gtest/gtest.h>

#include "figures/boolean_text.h"
#include "figures/builders.h"
#include "figures/fixture_model.h"

namespace tarnek::figures {
namespace {

using figures_test::fixture_request;
using figures_test::texts;

// Counts by searching again from the character after each hit, so a result of 0 means the part is
// absent. The tests compare it with unsigned literals because it returns a size_t.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(BooleanTexts, AssignmentLists) {
  // Writes the parsed list as one string for easy comparison. The values are cut from the original
  // text by start and end, so a wrong offset shows up as a wrong value; the end lies one past the
  // last character. Refused texts stay nullopt.
  const auto names = [](const char* text) -> std::optional<std::string> {
    const auto entries = read_assignments(text);
    if (!entries) return std::nullopt;
    std::string out;
    for (const Assignment& a : *entries) out += a.name + "=" + std::string(text).substr(a.start, a.end - a.start) + ";";
    return out;
  };
  // Both "=" and ":" may join a name to its value, and both "," and ";" may separate entries.
  // Spaces around them belong to neither name nor value.
  EXPECT_EQ(names("a=1, b=0"), "a=1;b=0;");
  EXPECT_EQ(names("x: True ; y:f"), "x=True;y=f;");
  EXPECT_EQ(names("a = 1; b = TRUE"), "a=1;b=TRUE;");
  // Names differ by case, so A and a are two variables here, whereas a repeated a is refused
  // below.
  EXPECT_EQ(names("A=1, a=0"), "A=1;a=0;");
  // Six assignments are the most that are read; the list of refused texts has the same line with a
  // seventh.
  EXPECT_EQ(names("a=1,b=1,c=1,d=1,e=1,f=1"), "a=1;b=1;c=1;d=1;e=1;f=1;");
  // Covers a repeated name, too many names, a value that is not a truth value, a missing value,
  // sign or name, a name starting with a digit, separators alone, entries run together without a
  // separator, and the empty text.
  for (const char* refused :
       {"a=1, a=0", "a=1,b=1,c=1,d=1,e=1,f=1,g=1", "a=yes", "a=", "a 1", "=1", "1a=1", " ,; ", "a=1+b=0", "a=1b=0", ""})
    EXPECT_EQ(names(refused), std::nullopt) << refused;
  EXPECT_EQ(read_assignments(std::string(401, ' ')), std::nullopt);
}

TEST(BooleanTexts, Formulas) {
  // Gives the distinct variables followed by the number of places where variables occur. The two
  // differ as soon as a variable is used twice.
  const auto vars = [](const char* text) -> std::optional<std::string> {
    const auto scan = scan_formula(text);
    if (!scan) return std::nullopt;
    std::string out;
    for (const std::string& v : scan->variables) out += v + " ";
    return out + std::to_string(scan->occurrences.size());
  };
  EXPECT_EQ(vars("a and b"), "a b 2");
  // The variables come out sorted, not in the order of first use: b is read first, yet a is listed
  // first. The three places are b, a and b again.
  EXPECT_EQ(vars("b | a | b"), "a b 3");
  // Operator words are recognised in capitals too, so AND does not become a third variable.
  EXPECT_EQ(vars("A AND B"), "A B 2");
  EXPECT_EQ(vars("A & a"), "A a 2");
  // Arrows, their double forms, the logic symbols and "!" all count as operators. A constant 1 is
  // accepted as long as variables stand beside it.
  for (const char* ok : {"p -> q", "p => q", "p <-> q", "p <=> q", "¬p ∨ q", "!(x1 ^ _y) | 1"})
    EXPECT_TRUE(scan_formula(ok).has_value()) << ok;
  // A formula needs an operator and at least one variable, so "a" and "1 & 0" both fail. Signs
  // that only resemble arrows, numbers other than a lone 0 or 1, names starting with a digit,
  // letters outside ASCII and a seventh variable are refused as well.
  for (const char* refused : {"a", "1 & 0", "true or false", "p - q", "p <= q", "p > q", "10 & a", "1.5 | a", "1a | b",
                              "a & é", "a | b | c | d | e | f | g", "a * b"})
    EXPECT_EQ(scan_formula(refused), std::nullopt) << refused;
  // Blanks count towards the length: 397 spaces and the three characters of "a&b" make 400, the
  // longest text accepted, and one more space is too many.
  EXPECT_TRUE(scan_formula(std::string(397, ' ') + "a&b").has_value());  // 400 bytes
  EXPECT_EQ(scan_formula(std::string(398, ' ') + "a&b"), std::nullopt);

  // The first variable is the highest bit of the row number. Row 5 is 101 in binary, so of three
  // variables the first and third are true.
  EXPECT_EQ(row_bits(3, 5), (std::vector<bool>{true, false, true}));
  // The scan records where the variables stand in this exact text, so the same text has to be
  // handed to substitute_values together with the occurrences.
  const FormulaScan scan = *scan_formula("a & (b | a)");
  const std::vector<std::string> variables = {"a", "b"};
  const std::vector<bool> bits = {true, false};
  // Only the recorded places are replaced, while brackets, operators and spaces stay as typed.
  // With a = 1 and b = 0, both places of a become 1 and the one of b becomes 0.
  EXPECT_EQ(substitute_values(
                "a & (b | a)", scan.occurrences,
                [&](std::string_view name) { return row_value_of(variables, bits, name); }, "1", "0"),
            "1 & (0 | 1)");
}

TEST(TruthTable, DrawingGeometry) {
  // One variable gives two rows. Columns are 72 pixels wide and rows 24 high, so the table spans
  // 188 to 332 and 148 to 220. The value 0 gets a coloured cell, 3 pixels inside its column and 1
  // inside its row, while the missing value shows as "-" without a cell.
  const std::string one = draw_truth_table({"p"}, {TruthColumn{"out", {0.0, std::nullopt}}}, false, 0, "");
  EXPECT_EQ(one,
            "<text class=\"vqp-bt\" x=\"224.0\" y=\"165.3\" text-anchor=\"middle\" font-size=\"14\">p</text>"
            "<text class=\"vqp-bt\" x=\"296.0\" y=\"165.3\" text-anchor=\"middle\" font-size=\"14\">out</text>"
            "<line class=\"vqp-g\" x1=\"260.0\" y1=\"148.0\" x2=\"260.0\" y2=\"220.0\"/>"
            "<line class=\"vqp-g\" x1=\"188.0\" y1=\"172.0\" x2=\"332.0\" y2=\"172.0\"/>"
            "<text class=\"vqp-t\" x=\"224.0\" y=\"189.3\" text-anchor=\"middle\" font-size=\"14\">0</text>"
            "<rect x=\"263.0\" y=\"173.0\" width=\"66.0\" height=\"22.0\" fill=\"#ffffff\"/>"
            "<rect class=\"vqp-b4\" x=\"263.0\" y=\"173.0\" width=\"66.0\" height=\"22.0\"/>"
            "<text class=\"vqp-bt\" x=\"296.0\" y=\"189.3\" text-anchor=\"middle\" font-size=\"14\" "
            "style=\"fill:#000000\">0</text>"
            "<text class=\"vqp-t\" x=\"224.0\" y=\"213.3\" text-anchor=\"middle\" font-size=\"14\">1</text>"
            "<text class=\"vqp-t\" x=\"296.0\" y=\"213.3\" text-anchor=\"middle\" font-size=\"14\">-</text>");
  // Both value lists are shorter than the 16 rows. Rows beyond the end of a list have to be drawn
  // like rows with a missing value.
  const std::string four =
      draw_truth_table({"a", "b", "c", "d"}, {TruthColumn{"f", {}}, TruthColumn{"g", {1.0}}}, true, 3, "n");
  // Four variables and two result columns make 6 headings and 16 rows of 6 entries, 102 texts in
  // all. The font is one size smaller than in the table above.
  EXPECT_EQ(count(four, "font-size=\"13\""), 6u + 16u * 6u);
  EXPECT_EQ(count(four, "class=\"vqp-k\""), 1u);

  // Five variables: rows 00 01 11 10, columns in Gray order; row 11,
  // column 101 is truth table row 29.
  std::vector<std::optional<double>> values(32);
  // Row 29 is 11101 in binary. The first two bits, 11, choose the map row and the last three, 101,
  // the map column.
  values[29] = 7;
  const std::string map = draw_karnaugh_map({"a", "b", "c", "d", "e"}, values, true, 29, "");
  // Neighbouring labels differ in one bit, as a Karnaugh map requires, which is why 11 comes
  // before 10 and 110 follows 010.
  for (const char* label :
       {">00<", ">01<", ">11<", ">10<", ">000<", ">001<", ">011<", ">010<", ">110<", ">111<", ">101<", ">100<"})
    EXPECT_NE(map.find(label), std::string::npos) << label;
  // The 31 cells without a value have a class of their own, leaving one cell of the 32 that is
  // drawn differently.
  EXPECT_EQ(count(map, "class=\"vqp-f\""), 31u);
  // The cell at map row 2 (11) and column 6 (101): s = 47.5, x0 = 120.
  EXPECT_NE(map.find("<rect class=\"vqp-b\" x=\"405.0\" y=\"169.0\""), std::string::npos);
  // The ring starts 2 pixels outside the cell, at 403 where the cell starts at 120 + 6 * 47.5 =
  // 405. Its width is s + 2 = 49.5.
  EXPECT_NE(map.find("<rect class=\"vqp-k\" x=\"403.0\" y=\"167.0\" width=\"49.5\""), std::string::npos);
  // Cells are drawn 2 pixels narrower than their spacing, so 28 stands for s = 30. The values are
  // empty and no cell is marked, hence no ring.
  const std::string six = draw_karnaugh_map({"a", "b", "c", "d", "e", "f"}, {}, false, 0, "");
  EXPECT_NE(six.find("width=\"28.0\""), std::string::npos);  // s = 30
  EXPECT_EQ(six.find("vqp-k"), std::string::npos);
}

TEST(TruthTable, AssignmentInput) {
  auto request = fixture_request("assign", texts({{"v", "a=1, b=0"}}));
  const std::optional<FigureParts> f = truth_table_figure(request.budget, request.context);
  ASSERT_TRUE(f.has_value());
  // Of the four rows, the typed assignment a=1, b=0 already has its answer, so only the other
  // three are run.
  EXPECT_EQ(request.budget.runs_started, 3u);
  EXPECT_EQ(f->title, "Truth table: odd for every value of a, b");
  EXPECT_EQ(f->caption,
            "Whether an odd number of values is true for each of the 4 assignments of 0 and 1 to a, b, each computed "
            "with that assignment as v and your other inputs as entered; 2 of 4 give a nonzero value. Ringed row: "
            "your v (a=1, b=0) gives odd = 1.");
  EXPECT_EQ(count(f->body, "<rect class=\"vqp-k\""), 1u);

  // Five variables give 32 rows, one of them already answered, and the drawing changes from a
  // table to a map. The values are typed in five different styles on purpose, since a rewritten
  // text that the fixture could not read would lower the count of nonzero cells.
  auto five = fixture_request("assign", texts({{"v", "a=t, b=F, c=TRUE, d=false, e=1"}}));
  const std::optional<FigureParts> map = truth_table_figure(five.budget, five.context);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(five.budget.runs_started, 31u);
  EXPECT_NE(map->caption.find(" (cells ordered as a Karnaugh map)"), std::string::npos);
  EXPECT_NE(map->caption.find("Ringed cell"), std::string::npos);
  // An odd number of true values occurs in 5 + 10 + 1 = 16 of the 32 rows, for one, three and five
  // true variables.
  EXPECT_NE(map->caption.find("16 of 32 give a nonzero value"), std::string::npos);  // the rewritten texts all read

  // Rewritten values keep the style of the typed ones.
  auto styled = fixture_request("assign", texts({{"v", "P=True, Q=f"}}));
  // The log is shared between requests, so it is emptied right before the figure is drawn and then
  // holds only the texts of the figure's own runs.
  figures_test::assign_log().clear();
  ASSERT_TRUE(truth_table_figure(styled.budget, styled.context).has_value());
  // The runs follow the row order 00, 01, 11, and the typed row 10 is missing. P keeps whole words
  // with a capital, and Q keeps single small letters.
  EXPECT_EQ(figures_test::assign_log(), (std::vector<std::string>{"P=False, Q=f", "P=False, Q=t", "P=True, Q=t"}));
  auto capitals = fixture_request("assign", texts({{"v", "x:T; y:TRUE"}}));
  figures_test::assign_log().clear();
  ASSERT_TRUE(truth_table_figure(capitals.budget, capitals.context).has_value());
  // The typed row is 11 this time, so 00, 01 and 10 are run. The colons and the semicolon are kept
  // as typed too.
  EXPECT_EQ(figures_test::assign_log(), (std::vector<std::string>{"x:F; y:FALSE", "x:F; y:TRUE", "x:T; y:FALSE"}));

  // Too few runs for every row: no table, and formula mode is not tried.
  auto poor = fixture_request("assign", texts({{"v", "a=1, b=0"}}), 2);
  EXPECT_FALSE(truth_table_figure(poor.budget, poor.context).has_value());
  // Three runs are needed and two are allowed. The budget is compared before the first run, so
  // nothing is spent on a table that could not be completed.
  EXPECT_EQ(poor.budget.runs_started, 0u);
}

TEST(TruthTable, FormulaInputs) {
  // Both formulas are true together only for a = b = 1, so the sat column is true in 1 of 4 rows,
  // and that row is also the ringed witness.
  auto two = fixture_request("logic", texts({{"f", "a & b"}, {"g", "a | b"}}));
  const std::optional<FigureParts> t = truth_table_figure(two.budget, two.context);
  ASSERT_TRUE(t.has_value());
  // Pins the total cost at 15 runs. A change that adds or saves a run shows up here even when the
  // figure looks the same.
  EXPECT_EQ(two.budget.runs_started, 1u + 2u + 4u + 4u + 4u);
  EXPECT_EQ(t->title, "Truth table of f and g over a, b");
  EXPECT_EQ(t->caption,
            "Every assignment of true (1) and false (0) to a, b (4 rows), each computed with the variables of f and g "
            "replaced by those values. Columns f, g: each formula's value in that row; column sat (satisfiable): the "
            "answer for that row's values alone; 1 of 4 rows give true. Ringed: witness (a = 1, b = 1).");
  for (const char* header : {">a<", ">b<", ">f<", ">g<", ">sat<"}) EXPECT_NE(t->body.find(header), std::string::npos);

  // One formula that decides the answer: its own column, no answer column.
  auto one = fixture_request("logic", texts({{"f", "a & !b"}}));
  // The formula a & !b holds only for a = 1, b = 0. A separate answer column would repeat the
  // formula's own, so it is left out and the caption counts the rows of f.
  const std::optional<FigureParts> single = truth_table_figure(one.budget, one.context);
  ASSERT_TRUE(single.has_value());
  EXPECT_NE(single->caption.find("Column f: the formula's value in that row; 1 of 4 rows make it true."),
            std::string::npos);
  EXPECT_EQ(single->body.find(">sat<"), std::string::npos);

  // Constants written as words when the capability refuses digits.
  auto words = fixture_request("logic_words", texts({{"f", "p or q"}}));
  // The same figure has to come out when the values are put in as words. The formula p or q fails
  // only in the row where both are false, hence 3 of 4.
  const std::optional<FigureParts> worded = truth_table_figure(words.budget, words.context);
  ASSERT_TRUE(worded.has_value());
  EXPECT_NE(worded->caption.find("3 of 4 rows make it true"), std::string::npos);

  // Seven variables: no table.
  auto seven = fixture_request("logic", texts({{"f", "a & b & c & d"}, {"g", "e | f | h"}}));
  // Each formula is within the limit of six variables by itself, with four and three. It is the
  // number of variables over both formulas together that rules the table out.
  EXPECT_FALSE(truth_table_figure(seven.budget, seven.context).has_value());
}

TEST(Genotypes, BarsPerGenotypeAndAGridOverTwoGenes) {
  // The spaces around the second genotype are typed on purpose: the titles, captions and
  // highlighted bars below have to use the trimmed AABB.
  auto r = fixture_request("genes", texts({{"p1", "AaBb"}, {"p2", " AABB "}}));
  const std::vector<FigureParts> f = genotype_figures(r.budget, r.context);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].title, "Dominance score for each genotype of each gene of p2");
  EXPECT_EQ(f[0].caption,
            "Each bar: dominance score with one gene of p2 changed to the genotype under it, every other gene and "
            "input as you entered them. Highlighted: your p2 = AABB, which gives score = 42.");
  for (const char* g : {">AA<", ">Aa<", ">aa<", ">BB<", ">Bb<", ">bb<"})
    EXPECT_NE(f[0].body.find(g), std::string::npos);
  // The drawing has six bars, three genotypes for each of two genes. The typed one is highlighted
  // in each gene's group.
  EXPECT_EQ(count(f[0].body, "<rect class=\"vqp-b\""), 2u);  // AA and BB highlighted
  EXPECT_EQ(f[1].title, "Dominance score for every genotype of the first gene of p1 and p2");
  EXPECT_EQ(f[1].caption,
            "Each cell: dominance score with the first gene of p1 (row) and of p2 (column) as labelled, every other "
            "gene and input as you entered them (your p1 = AaBb, p2 = AABB; score = 42).");
  // The bars need 6 results and the grid 3 * 3 = 9. The typed genotype accounts for two of the
  // bars and one of the cells, which leaves 4 and 8 runs.
  EXPECT_EQ(r.budget.runs_started, 4u + 8u);

  // A gene typed with the small letter first keeps that spelling in its label, so that the user
  // finds the own input in the figure.
  auto mixed = fixture_request("genes", texts({{"p1", "AaBb"}, {"p2", "aABB"}}));
  const std::vector<FigureParts> typed = genotype_figures(mixed.budget, mixed.context);
  ASSERT_FALSE(typed.empty());
  EXPECT_NE(typed[0].body.find(">aA<"), std::string::npos);
  // No figure comes out when the two texts have different genes, when a text has an odd number of
  // letters and so cannot be split into pairs, or when a space stands inside it.
  for (const auto& pair : std::vector<std::pair<std::string, std::string>>{
           {"AaBb", "AaCc"}, {"AaBb", "AaBbCcDdEeFfGgHhIi"}, {"AaB", "AAB"}, {"Aa b", "AA b"}}) {
    auto none = fixture_request("genes", texts({{"p1", pair.first}, {"p2", pair.second}}));
    EXPECT_TRUE(genotype_figures(none.budget, none.context).empty()) << pair.first << " " << pair.second;
  }
}

TEST(Letters, ShiftsAndPrefixes) {
  using P = std::vector<std::size_t>;
  // Lengths are spread evenly from 1 to the full length, and both ends are kept.
  EXPECT_EQ(prefix_lengths(10, 4), (P{1, 4, 7, 10}));
  // With fewer letters than points allowed, each length is used once and none is repeated.
  EXPECT_EQ(prefix_lengths(3, 5), (P{1, 2, 3}));
  // A single point is the full length, not the first letter.
  EXPECT_EQ(prefix_lengths(7, 1), (P{7}));
  // The even steps would be 1, 2.33, 3.67 and 5. Fractions are dropped, not rounded, so the third
  // length is 3 and not 4.
  EXPECT_EQ(prefix_lengths(5, 4), (P{1, 2, 3, 5}));
  // A long prefix is labelled by its last four letters after two dots: the first nine letters are
  // "throughpu", which gives "..ghpu".
  EXPECT_EQ(prefix_labels({1, 9}, "throughput"), (std::vector<std::string>{"t", "..ghpu"}));

  auto abc = fixture_request("cipher", texts({{"word", "ABC"}}));
  const std::optional<FigureParts> shift = letter_shift_figure(abc.context);
  ASSERT_TRUE(shift.has_value());
  EXPECT_EQ(shift->title, "How far each letter of word moves");
  // A label is the typed letter followed by the letter it became, here three places further on in
  // each case.
  for (const char* label : {">AD<", ">BE<", ">CF<"}) EXPECT_NE(shift->body.find(label), std::string::npos);
  EXPECT_EQ(count(shift->body, "text-anchor=\"middle\">3</text>"), 3u);  // the value labels

  // Reuses the context of another fixture and replaces the input's name, its text and the answer.
  // The declared name and the request's name have to agree, so both are set to w.
  FigureContext zebra = fixture_request("echo", {}).context;
  zebra.inputs_spec.front().name = "w";
  zebra.request_inputs = texts({{"w", "Zebra"}});
  zebra.values = {NamedValue{"out", "", "", JsonValue::string("Apple")}};
  EXPECT_NE(letter_shift_figure(zebra)->body.find(">ZA<"), std::string::npos);
  // Both texts have 45 letters, of which only the first 40 get a bar. The caption has to say so.
  zebra.request_inputs = texts({{"w", std::string(45, 'k')}});
  zebra.values = {NamedValue{"out", "", "", JsonValue::string(std::string(45, 'm'))}};
  const std::optional<FigureParts> long_text = letter_shift_figure(zebra);
  EXPECT_EQ(count(long_text->body, "<rect class=\"vqp-b\""), 40u);
  EXPECT_TRUE(long_text->caption.ends_with(" (first 40 letters)."));
  zebra.request_inputs = texts({{"w", "z"}});
  zebra.values = {NamedValue{"out", "", "", JsonValue::string("a")}};
  // A text of one letter gives no figure, even though it has a shift that could be drawn.
  EXPECT_FALSE(letter_shift_figure(zebra).has_value());

  auto word = fixture_request("cipher", texts({{"word", "banana split"}}));
  const std::optional<FigureParts> prefixes = letter_prefix_figures(word.context, word.budget);
  ASSERT_TRUE(prefixes.has_value());
  EXPECT_EQ(prefixes->title, "Weight of the text for growing prefixes of word");
  EXPECT_EQ(prefixes->caption,
            "Weight of the text for the first 1, 2, ... letters of word; the last point is your full input (vowels = "
            "15).");
  // The text has 12 characters, the space included. The answer for the full text is already there,
  // so 11 prefixes remain to be run.
  EXPECT_EQ(word.budget.runs_started, 11u);
  // One text is very short and the other contains digits. Neither is treated as a text to be
  // shortened letter by letter.
  for (const char* not_letters : {"hi", "route 66"}) {
    auto r = fixture_request("cipher", texts({{"word", not_letters}}));
    EXPECT_FALSE(letter_prefix_figures(r.context, r.budget).has_value()) << not_letters;
  }

  auto pair = fixture_request("cipher2", texts({{"w1", "hello world"}, {"w2", "abc"}}));
  // With two texts the prefixes of one are combined with those of the other in a grid. That takes
  // many more runs than a single text, and the budget of 8 below is too small for it.
  const std::optional<FigureParts> grid = letter_prefix_figures(pair.context, pair.budget);
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->title, "Joint weight for the prefixes of w1 and w2");
  auto poor = fixture_request("cipher2", texts({{"w1", "hello world"}, {"w2", "abc"}}), 8);
  EXPECT_FALSE(letter_prefix_figures(poor.context, poor.budget).has_value());
}

TEST(ComplexRoots, MarkedTracedAndCircled) {
  // A zero imaginary part is left out entirely, and a negative one turns the joining sign into a
  // minus instead of giving "+ -2i".
  EXPECT_EQ(complex_text(3, 0), "3");
  EXPECT_EQ(complex_text(1.5, -2), "1.5 - 2i");
  EXPECT_EQ(complex_text(-0.25, 1e-7), "-0.25 + 1e-07i");
  // Both parts have to be numbers: the text "2" is not converted, even though it looks like one. A
  // plain number counts as a root with imaginary part 0.
  EXPECT_EQ(complex_of_json(*parse_json(R"({"re": 1, "im": "2"})")), std::nullopt);
  EXPECT_EQ(complex_of_json(*parse_json("4")), (std::pair<double, double>{4, 0}));

  // For 1, -2 and 5 the discriminant is 4 - 20 = -16, so the roots are 1 + 2i and 1 - 2i, a pair
  // that lies off the real axis.
  auto r =
      fixture_request("quadratic", {{"a", RequestValue(1.0)}, {"b", RequestValue(-2.0)}, {"c", RequestValue(5.0)}});
  // The null knob means that no input is varied. The roots are then marked without traces, which
  // is why no path is expected.
  const std::optional<FigureParts> f = complex_roots_figure(r.budget, r.context, nullptr);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The roots in the complex plane");
  EXPECT_EQ(f->caption, "Your inputs give x1 = 1 + 2i, x2 = 1 - 2i. Dashed: the unit circle.");
  EXPECT_NE(f->body.find("stroke-dasharray=\"5 4\""), std::string::npos);
  EXPECT_EQ(count(f->body, "<path class="), 0u);

  // The knob starts from the entered value 5 and runs from a quarter of it to 1.75 times it, 1.25
  // to 8.75. The roots stay a complex pair throughout, since the discriminant 4 - 4c is negative
  // for c above 1.
  Knob c;
  c.name = "c";
  c.value = 5;
  const std::optional<FigureParts> traced = complex_roots_figure(r.budget, r.context, &c);
  ASSERT_TRUE(traced.has_value());
  EXPECT_EQ(traced->title, "The roots in the complex plane as c varies");
  EXPECT_EQ(traced->caption,
            "Your inputs give x1 = 1 + 2i, x2 = 1 - 2i. The lines trace each root as c runs from 1.25 to 8.75 (the "
            "other inputs as entered). Dashed: the unit circle.");
  // The pattern stops after "vqp-c", so it matches a trace whatever its colour number. One path
  // per root is expected.
  EXPECT_EQ(count(traced->body, "<path class=\"vqp-c"), 2u);

  FigureContext strings = r.context;
  strings.values = {NamedValue{"z", "", "", *parse_json(R"({"re": "1", "im": 0})")}};
  const std::optional<FigureParts> unread = complex_roots_figure(r.budget, strings, nullptr);
  ASSERT_TRUE(unread.has_value());
  EXPECT_EQ(unread->caption, "Your inputs give .");
}

TEST(BarsPerChoice, EveryChoiceOfTheFirstChoiceInput) {
  // The typed choice has stray spaces and a capital, and still has to be matched to "mid".
  // Otherwise no bar would be highlighted and a third run would be needed.
  auto r = fixture_request("picks", texts({{"mode", " Mid "}, {"flag", "True "}, {"v", "2"}}));
  const std::optional<FigureParts> f = bars_per_choice(r.context, r.budget);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "Total effort for each choice of mode of work");
  EXPECT_EQ(f->caption,
            "Total effort for every choice of mode, every other input as you entered it (highlighted: your choice). "
            "low: 3; mid: 5; high: 7.");
  // Only low and high are run, as the answer for mid is already there.
  EXPECT_EQ(r.budget.runs_started, 2u);
  EXPECT_EQ(count(f->body, "<rect class=\"vqp-b\""), 1u);
  EXPECT_EQ(count(f->body, "<rect class=\"vqp-b4\""), 2u);

  // The lines end with the values, so c, which has none, gets no line. A value that is there but
  // missing reads "no answer".
  EXPECT_EQ(choice_lines({"a", "b", "c"}, {1.5, std::nullopt}), (std::vector<std::string>{"a: 1.5", "b: no answer"}));

  // Too few runs: the input is passed over without a run.
  auto poor = fixture_request("picks", texts({{"mode", "mid"}, {"v", "2"}}), 1);
  // Two further choices would have to be run and only one run is allowed. The count is compared
  // first, so the budget stays untouched.
  EXPECT_FALSE(bars_per_choice(poor.context, poor.budget).has_value());
  EXPECT_EQ(poor.budget.runs_started, 0u);
  // Thirteen choices are too many; twelve are not.
  auto many = fixture_request("picks", texts({{"mode", "mid"}, {"v", "2"}}));
  // A reference into the context, so the changes to the choices below, pop_back included, apply to
  // the context that bars_per_choice is given.
  InputSpec& mode = many.context.inputs_spec.front();
  mode.choices = {"low", "mid", "high", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11", "c12", "c13"};
  EXPECT_FALSE(bars_per_choice(many.context, many.budget).has_value());
  mode.choices.pop_back();
  EXPECT_TRUE(bars_per_choice(many.context, many.budget).has_value());
}

TEST(ComplexRoots, Golden) {
  // The equation is x * x + 1 = 0, with the roots i and -i. They lie straight above and below the
  // origin, which keeps the expected numbers symmetric.
  auto r = fixture_request("quadratic", {{"a", RequestValue(1.0)}, {"b", RequestValue(0.0)}, {"c", RequestValue(1.0)}});
  // Without this the note would come first in the body, and the comparison of its start with a
  // grid line would fail.
  r.context.note.clear();
  r.context.values.pop_back();  // no radius: no circle
  const std::string body = complex_roots_figure(r.budget, r.context, nullptr)->body;
  // The y range is 2.32, so the scale is 234 / 2.32 = 100.9 pixels per unit for both axes. With 0
  // at x = 300, the first grid line at -2 falls on 98.3.
  EXPECT_TRUE(
      body.starts_with("<line class=\"vqp-g\" x1=\"98.3\" y1=\"44\" x2=\"98.3\" y2=\"278\"/>"
                       "<text class=\"vqp-t\" x=\"98.3\" y=\"298\" text-anchor=\"middle\">-2</text>"));
  // The clipped group is empty because there is neither a trace nor a circle to put in it. The
  // label of the upper root sits 8 pixels above its mark and that of the lower root 8 below, both
  // 9 to the right.
  EXPECT_TRUE(body.ends_with(
      "<text class=\"vqp-l\" x=\"300.0\" y=\"326\" text-anchor=\"middle\">Real part</text>"
      "<text class=\"vqp-l\" transform=\"translate(16,161.0) rotate(-90)\" text-anchor=\"middle\">Imaginary part</text>"
      "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
      "<g clip-path=\"url(#CLIPID)\"></g>"
      "<circle class=\"vqp-m\" cx=\"300.0\" cy=\"60.1\" r=\"6\"/>"
      "<text class=\"vqp-mt\" x=\"309.0\" y=\"52.1\">x1 = 0 + 1i</text>"
      "<circle class=\"vqp-m\" cx=\"300.0\" cy=\"261.9\" r=\"6\"/>"
      "<text class=\"vqp-mt\" x=\"309.0\" y=\"269.9\">x2 = 0 - 1i</text>"))
      << body;
}

}  // namespace
}  // namespace tarnek::figures
