// Units written after numbers, written lists and matrices, and the
// comparisons of such values.
#include <gtest/gtest.h>

#include <string>

#include "ask/written_values.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::json;

struct UnitCase {
  const char* text;  // the number is the first token
  const char* unit;  // "" when nothing is read
  std::size_t count;
};

TEST(ReadUnitAfter, TakesTheLongestGluedRunThatParses) {
  const UnitCase cases[] = {
      {"5 kg", "kg", 1},
      {"5 kg m", "kg", 1},  // a later unit token must touch the one before
      {"95%", "%", 1},
      {"95 %", "%", 1},
      {"30 \u00B0C", "\u00B0C", 2},  // glued symbol and word
      {"3 m/s^2 and", "m/s^2", 5},
      {"3 m/s^", "m/s", 3},  // an incomplete end is never offered
      {"3 m^", "m", 1},
      {"3 [1, 2]", "", 0},
      {"3, 4", "", 0},
      {"5 apples", "", 0},
      {"5 7", "", 0},     // a number cannot start a unit
      {"5 (kg)", "", 0},  // nor an opening parenthesis
      {"4 km/h)", "km/h", 3},
      {"2 N*m*s*kg*m*s*kg", "N*m*s*kg", 7},  // at most 7 tokens
      {"5", "", 0},
  };
  for (const UnitCase& c : cases) {
    const auto tokens = tokenize_text(c.text);
    const auto u = read_unit_after(tokens, 0);
    if (std::string(c.unit).empty()) {
      EXPECT_FALSE(u.has_value()) << c.text << " read " << u->text;
      continue;
    }
    ASSERT_TRUE(u.has_value()) << c.text;
    EXPECT_EQ(u->text, c.unit) << c.text;
    EXPECT_EQ(u->count, c.count) << c.text;
  }
}

TEST(ReadUnitAfter, GivesTheParsedUnit) {
  const auto tokens = tokenize_text("30 \u00B0C");
  const auto u = read_unit_after(tokens, 0);
  ASSERT_TRUE(u.has_value());
  EXPECT_EQ(u->unit.offset, 273.15);
  EXPECT_FALSE(is_dimensionless(u->unit));
  const auto pct = read_unit_after(tokenize_text("5 %"), 0);
  ASSERT_TRUE(pct.has_value());
  EXPECT_TRUE(is_dimensionless(pct->unit));
  EXPECT_DOUBLE_EQ(pct->unit.factor, 0.01);
}

struct ListCase {
  const char* text;
  const char* json;  // the written form of the list read, "" when nothing
};

// Each case's text read by `read`: the list written, or nothing.
template <std::size_t N, class Read>
void expect_lists(const ListCase (&cases)[N], Read read) {
  for (const ListCase& c : cases) {
    const auto v = read(c.text);
    if (std::string(c.json).empty()) {
      EXPECT_FALSE(v.has_value()) << c.text << " read " << write_json(*v);
    } else {
      ASSERT_TRUE(v.has_value()) << c.text;
      EXPECT_EQ(write_json(*v), c.json) << c.text;
    }
  }
}

TEST(ParseValueText, ReadsWrittenListsOfNumbers) {
  const ListCase cases[] = {
      {"[3, 5, 2]", "[3,5,2]"},
      {"  [3, 5, 2]\n", "[3,5,2]"},
      {"[+3, .5, 2e1]", "[3.0,0.5,20.0]"},
      {"[1, 2,]", "[1.0,2.0]"},
      {"[]", "[]"},
      {"[1, [2, 3]]", "[1,[2,3]]"},
      {"[[9, 2, 7], [6, 4, 3]]", "[[9,2,7],[6,4,3]]"},
      {"(1, 2)", "[1,2]"},
      {"( 1, 2 )", "[1,2]"},
      {"[[[1]]]", "[[[1]]]"},
      {"[[[[1]]]]", ""},
      {"[ [ [ [1] ] ] ,]", ""},
      {"(", ""},
      {"[a]", ""},
      {"[1, \"a\"]", ""},
      {"[true]", ""},
      {"[null]", ""},
      {"3", ""},
      {"[1, 2] x", ""},
      {"[1 2]", ""},
      {"[1e400,]", ""},  // the loose reader takes finite numbers only
      {"[--1]", ""},
  };
  expect_lists(cases, [](const char* text) { return parse_value_text(text); });
}

// Sizes written with a suffix ("20k"), rows divided by semicolons, and a
// comma that may group thousands where other commas separate the numbers
// (which is which is not clear, so nothing is read).
TEST(ParseValueText, ReadsSizesAndRowsAndRefusesDoubtfulCommas) {
  const ListCase cases[] = {
      {"[20k, 1.5M, 2bn]", "[20000.0,1500000.0,2000000000.0]"},
      {"[[25k, 8], [30K, 6]]", "[[25000.0,8.0],[30000.0,6.0]]"},
      {"[20kg]", ""},
      {"[2 0; 0 2]", "[[2,0],[0,2]]"},
      {"[90 75 75 80; 35 85 55 65]", "[[90,75,75,80],[35,85,55,65]]"},
      {"[1, 2; 3, 4]", "[[1,2],[3,4]]"},
      {"[1 2; 3]", ""},
      {"[1 2; a b]", ""},
      {"[1,200, 1,500, 800]", ""},
      {"[100,200,300]", "[100,200,300]"},
      {"[1,200]", "[1,200]"},
  };
  expect_lists(cases, [](const char* text) { return parse_value_text(text); });
}

// A fraction is the number it writes, rounded once; one that does not
// read, or divides by zero, makes no list.
TEST(ParseValueText, ReadsFractions) {
  const ListCase cases[] = {
      {"[[1, 3], [1/3, 1]]", "[[1.0,3.0],[0.3333333333333333,1.0]]"},
      {"[1 / 4, 2/8]", "[0.25,0.25]"},
      {"[1 3; 1/3 1]", "[[1,3],[0.3333333333333333,1.0]]"},
      {"[1/0]", ""},
      {"[1/]", ""},
      {"[1/3/3]", ""},
  };
  expect_lists(cases, [](const char* text) { return parse_value_text(text); });
}

// A matrix of pairwise comparisons as its upper triangle, row by row; a
// reciprocal written as a rounded decimal still counts, another value not.
TEST(UpperTriangle, OfAReciprocalMatrixOnly) {
  const ListCase cases[] = {
      {"[[1, 3, 5], [0.3333333333333333, 1, 2], [0.2, 0.5, 1]]", "[3,5,2]"},
      {"[[1, 7], [0.14, 1]]", "[7]"},
      {"[[1, 3], [0.5, 1]]", ""},
      {"[[2, 3], [0.3333333333333333, 1]]", ""},
      {"[[1, 3, 5], [0.3333333333333333, 1, 2]]", ""},
      {"[[1]]", ""},
      {"[1, 3]", ""},
      {"[[1, 0], [0, 1]]", ""},
  };
  expect_lists(cases, [](const char* text) { return upper_triangle(parse_json(text).value()); });
}

TEST(ParseValueText, BoundsListsAt2000Elements) {
  auto list = [](int n, bool loose) {
    std::string s = "[";
    for (int k = 0; k < n; ++k) s += (k ? ", " : "") + std::string(loose ? "+1" : "1");
    return s + "]";
  };
  EXPECT_TRUE(parse_value_text(list(2000, false)).has_value());
  EXPECT_FALSE(parse_value_text(list(2001, false)).has_value());
  EXPECT_TRUE(parse_value_text(list(2000, true)).has_value());
  EXPECT_FALSE(parse_value_text(list(2001, true)).has_value());
}

TEST(ValuesEqual, NumbersWithinARelativeBillionthAndArraysElementwise) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"[1, 2]", "[1.0000000001, 2]", true},
      {"[1, 2]", "[1.00001, 2]", false},
      {"[1, 2]", "[1, 2, 3]", false},
      {"[]", "[]", true},
      {"1", "\"1\"", false},
      {"\"a\"", "\"a\"", false},
      {"null", "null", false},
      {"1e400", "1e400", false},
      {"0", "0.0", true},
      {"1e-290", "0", false},
      {"1e-310", "0", true},  // both within the floor of 1e-300
      {"[[1], [2]]", "[[1.0], [2.0]]", true},
  };
  for (const Case& c : cases) EXPECT_EQ(values_equal(json(c.a), json(c.b)), c.equal) << c.a << " vs " << c.b;
}

TEST(Dimensions, SameAndDimensionless) {
  const Unit metre = *parse_unit("m"), km = *parse_unit("km"), second = *parse_unit("s"), one = *parse_unit("1");
  EXPECT_TRUE(same_dimensions(metre, km));
  EXPECT_FALSE(same_dimensions(metre, second));
  EXPECT_TRUE(is_dimensionless(one));
  EXPECT_FALSE(is_dimensionless(metre));
}

}  // namespace
}  // namespace tarnek
