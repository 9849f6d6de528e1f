// Figures read from the answer alone: values side by side, records, the
// entries of vectors, matrices as cells.
#include <gtest/gtest.h>

#include "figures/builders.h"

namespace tarnek::figures {
namespace {

// Turns short literal rows of name, JSON, unit and meaning into a FigureContext, hands it to one
// figure builder at a time and compares the returned title, caption and SVG body with exact text.
// The builders return an optional, empty when nothing in the context suits them, so refusals are
// tested as well as drawings. Marks in the SVG are tallied by counting a piece of their markup,
// and overlapping matches count too because the search resumes one character after each hit.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct V {
  const char* name;
  const char* json;
  const char* unit = "";
  const char* meaning = "";
};

// The parse result is dereferenced without a check, so each row's json must be text that
// parse_json accepts. The rows keep their order, which decides the ties and the "first" choices
// tested below.
FigureContext context_of(std::vector<V> values) {
  FigureContext c;
  for (const V& v : values) c.values.push_back(NamedValue{v.name, v.unit, v.meaning, *parse_json(v.json)});
  return c;
}

TEST(ComputedTitle, NamesAValueInATitle) {
  // A leading "the" keeps its place and the title gets an ending instead of "The computed".
  EXPECT_EQ(computed_title("the optimal value"), "The optimal value, as computed");
  EXPECT_EQ(computed_title("Optimal value"), "The computed optimal value");
  // "EOQ" keeps its capitals, while "Optimal" above loses its first one. "The" with nothing after
  // it is treated as a plain name.
  EXPECT_EQ(computed_title("EOQ"), "The computed EOQ");
  EXPECT_EQ(computed_title("The"), "The computed the");
  // Eighty letters come back as 67 and three dots, so the name part fills 70 characters.
  EXPECT_EQ(computed_title(std::string(80, 'a')), "The computed " + std::string(67, 'a') + "...");
}

TEST(SideBySide, TheLargestGroupOfOneUnit) {
  // x and y share the unit m and reach the minimum of 2 passed as the second argument; z, alone in
  // s, is left out of both the caption and the bars.
  const FigureContext c = context_of({{"x", "3", "m"}, {"y", "4", "m"}, {"z", "1", "s"}});
  const std::optional<FigureParts> f = side_by_side_figure(c, 2);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The computed values side by side");
  EXPECT_EQ(f->caption, "Every answer of one unit for your inputs: x (x) = 3; y (y) = 4.");
  EXPECT_NE(f->body.find(">Value (m)</text>"), std::string::npos);
  EXPECT_EQ(count(f->body, "<rect class=\"vqp-b\""), 2u);

  // Size beats position: the two values in m win although a value in s comes first.
  const FigureContext later = context_of({{"a", "1", "s"}, {"b", "2", "m"}, {"c", "3", "m"}});
  EXPECT_EQ(side_by_side_figure(later, 2)->caption, "Every answer of one unit for your inputs: b (b) = 2; c (c) = 3.");
  // With two values in each unit, the group met first is taken.
  const FigureContext tie = context_of({{"a", "1", "s"}, {"b", "2", "s"}, {"c", "3", "m"}, {"d", "4", "m"}});
  EXPECT_EQ(side_by_side_figure(tie, 2)->caption, "Every answer of one unit for your inputs: a (a) = 1; b (b) = 2.");
  // "1" and the empty unit: both titled "Value", still two groups.
  const FigureContext plain = context_of({{"a", "1", "1"}, {"b", "2", ""}});
  EXPECT_FALSE(side_by_side_figure(plain, 2).has_value());
  // Lowering the minimum to 1 lets a group of one through, and the title and caption switch to
  // their wording for a single answer.
  const std::optional<FigureParts> single = side_by_side_figure(plain, 1);
  ASSERT_TRUE(single.has_value());
  EXPECT_EQ(single->title, "The computed A");  // the quantity title of a
  EXPECT_EQ(single->caption, "The answer for your inputs: a (a) = 1.");
  EXPECT_NE(single->body.find(">Value</text>"), std::string::npos);

  std::vector<V> fourteen;
  std::vector<std::string> names;
  for (int i = 0; i < 14; ++i) names.push_back("v" + std::to_string(i));
  // The pointers are taken only once names is complete. Taking them while it still grows would
  // leave them dangling when the vector reallocates.
  for (const std::string& n : names) fourteen.push_back({n.c_str(), "2", "kg", "mass"});
  // Fourteen values share one unit, but only twelve reach the caption.
  const std::optional<FigureParts> twelve = side_by_side_figure(context_of(fourteen), 2);
  EXPECT_EQ(count(twelve->caption, "(mass) = 2"), 12u);
}

TEST(RecordBars, TheNumericFieldsOfARecord) {
  // z comes first and has two numeric fields, yet costs is drawn: a record of just re and im is
  // passed over. The text field label is dropped from the caption.
  const FigureContext c =
      context_of({{"z", R"({"re": 1, "im": 2})"},
                  {"costs", R"({"holding": 10.5, "ordering": 20, "label": "x"})", "$", "cost per kind"}});
  const std::optional<FigureParts> f = record_bars_figure(c, 2);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The computed cost per kind");
  EXPECT_EQ(f->caption, "Cost per kind for your inputs: holding 10.5, ordering 20.");
  EXPECT_NE(f->body.find(">Cost per kind ($)</text>"), std::string::npos);

  // With x in place of im, the record counts as an ordinary one.
  EXPECT_TRUE(record_bars_figure(context_of({{"z", R"({"re": 1, "x": 2})"}}), 1).has_value());
  // The minimum counts numeric fields only, so p counts and the text q does not: 1 is below 2 but
  // meets 1.
  const FigureContext one = context_of({{"r", R"({"p": 1, "q": "high"})"}});
  EXPECT_FALSE(record_bars_figure(one, 2).has_value());
  EXPECT_TRUE(record_bars_figure(one, 1).has_value());
  std::string wide = "{";
  // Builds k0 to k30, with a comma before each field but the first. Thirty-one numeric fields are
  // refused.
  for (int i = 0; i < 31; ++i) wide += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\": 1";
  EXPECT_FALSE(record_bars_figure(context_of({{"r", (wide + "}").c_str()}}), 2).has_value());
}

TEST(MatrixValue, TheFirstMatrixAnswerAsCells) {
  // Three values come before ship and none is drawn: a single cell, edge_flows, and rows of
  // unequal length.
  const FigureContext c =
      context_of({{"one", "[[5]]"},
                  {"edge_flows", "[[1, 2], [3, 4]]"},
                  {"ragged", "[[1, 2], [3]]"},
                  {"ship", "[[1, 2, 3, 4], [0, 0, 0, 0], [-1, 2, 3, 4]]", "", "optimal shipments"}});
  const std::optional<FigureParts> f = matrix_value_figure(c);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The computed optimal shipments (3 x 4)");
  EXPECT_EQ(f->caption, "Each cell is one entry of ship for your inputs (row by row; shade by size and sign).");
  // Of the twelve entries only -1 is negative, and one cell carries this class.
  EXPECT_EQ(count(f->body, "class=\"vqp-hn\""), 1u);
  // edge_flows gives no figure even when it is the only value, so it did not merely lose to ship
  // above.
  EXPECT_FALSE(matrix_value_figure(context_of({{"edge_flows", "[[1, 2], [3, 4]]"}})).has_value());
}

TEST(VectorSeries, EntriesOfOneVector) {
  const std::optional<FigureParts> f = vector_series_figure(context_of({{"x", "[2, 0, 1.5]", "", "order sizes"}}));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->title, "The computed order sizes");
  EXPECT_EQ(f->caption, "Every entry of x as computed for your inputs (3 entries: 2, 0, 1.5).");
  EXPECT_NE(f->body.find(">Order sizes</text>"), std::string::npos);
  EXPECT_NE(f->body.find("text-anchor=\"middle\">3</text>"), std::string::npos);  // entries numbered from 1
  // In turn: a single entry, an entry that is text, and a number beyond the range of a double. The
  // streamed literal tells which one failed.
  for (const char* bad : {"[1]", "[\"a\", 1]", "[1, 1e400]"})
    EXPECT_FALSE(vector_series_figure(context_of({{"x", bad}})).has_value()) << bad;

  // Labels from a list of strings of the same length; twelve entries list eight.
  const std::optional<FigureParts> labelled =
      vector_series_figure(context_of({{"jobs", R"(["alpha", "beta", "a very long job name"])"}, {"t", "[1, 2, 3]"}}));
  // The strings of jobs label the entries of t, and the long name is cut to fit.
  EXPECT_NE(labelled->body.find(">a very...</text>"), std::string::npos);
  const std::optional<FigureParts> twelve =
      vector_series_figure(context_of({{"v", "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]"}}));
  EXPECT_EQ(twelve->caption, "Every entry of v as computed for your inputs (12 entries: 1, 2, 3, 4, 5, 6, 7, 8, ...).");
}

TEST(VectorSeries, GroupsAlikeVectorsAndPlotsAgainstAnIncreasingOne) {
  // t increases and s has entries that are not whole, so s is drawn over t instead of both being
  // listed by entry.
  const std::optional<FigureParts> pair =
      vector_series_figure(context_of({{"t", "[1, 2, 3, 4]", "", "time"}, {"s", "[10.5, 8, 6.5, 3]", "", "stock"}}));
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(pair->title, "Stock against time");
  EXPECT_EQ(pair->caption, "The computed s plotted against t (4 points, from your inputs).");
  // Lines that start at y 44 are taken off the total for the grid class, which leaves eight. The
  // counts are unsigned, so the difference would wrap if the second were larger.
  EXPECT_EQ(count(pair->body, "<line class=\"vqp-g\" x1=\"") - count(pair->body, "y1=\"44\""),
            4u + 4u);  // y grid and stems
  EXPECT_EQ(count(pair->body, "r=\"3.5\""), 4u);

  // Whole numbers are no y: the entries of t (and s, alike by name length).
  const std::optional<FigureParts> whole =
      vector_series_figure(context_of({{"t", "[1, 2, 3, 4]"}, {"s", "[10, 8, 6, 3]"}}));
  EXPECT_EQ(whole->title, "The computed t, s");
  EXPECT_EQ(whole->caption, "Every entry of t, s as computed for your inputs (4 entries, t first: 1, 2, 3, 4).");

  // All three vectors agree in unit and length, yet other stays out; the two that are grouped
  // share the ending _one_optimal.
  const std::optional<FigureParts> alike = vector_series_figure(context_of(
      {{"x_one_optimal", "[0.5, 1.5]", "1"}, {"dual_one_optimal", "[2.5, 0.25]", "1"}, {"other", "[0.5, 9.5]", "1"}}));
  EXPECT_EQ(alike->title, "The computed x_one_optimal, dual_one_optimal");
  EXPECT_NE(alike->body.find(">Value</text>"), std::string::npos);
  EXPECT_NE(alike->caption.find("x_one_optimal first"), std::string::npos);

  // Fifty entries: a line with a dot on each point, x ticks 0 .. 50.
  std::string fifty = "[";
  // The values run from 0.5 to 6.5 and start over every seven entries, so a text "50" can't be the
  // label of a value.
  for (int i = 0; i < 50; ++i) fifty += std::string(i ? "," : "") + std::to_string(i % 7) + ".5";
  // The joined string is a temporary that lives to the end of the full expression, so its c_str()
  // stays valid during the call.
  const std::optional<FigureParts> line = vector_series_figure(context_of({{"v", (fifty + "]").c_str()}}));
  EXPECT_EQ(count(line->body, "class=\"vqp-d\""), 50u);
  EXPECT_NE(line->body.find(">50</text>"), std::string::npos);
  EXPECT_NE(line->body.find(">0</text>"), std::string::npos);
}

}  // namespace
}  // namespace tarnek::figures
