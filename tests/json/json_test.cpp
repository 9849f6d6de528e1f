/*
 * Checks the JSON reader and writer against each other and against fixed texts. Most tests parse a
 * text, write the value and compare the result with the original text or value; others pin error
 * positions, refused input and the layout of numbers. The reader is expected to keep what a plain
 * conversion would lose, such as number spelling, member order and duplicate names. The random
 * tests use fixed seeds, so a failure comes back on the next run.
 */
#include "json/json.h"

#include <gtest/gtest.h>

#include "json/utf8.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tarnek {
namespace {

TEST(JsonRead, CompactTextRoundTripsByteForByte) {
  const char* texts[] = {
      R"({"b":1,"a":[3.0,-0.0,1e400,12345678901234567890123,1E-7,0.10],"c":{"z":null,"y":true}})",
      R"([])",
      R"({})",
      R"("caf\u00e9 \"q\" \\ \n\t")",
      R"(["é€𝄞",false])",
      R"({"k":1,"k":2})",  // duplicates are kept; record readers judge them
      R"(-0)",
  };
  for (const char* text : texts) {
    auto v = parse_json(text);
    ASSERT_TRUE(v.has_value()) << text << ": " << v.error().describe();
    std::string out = write_json(*v);
    // Escapes that the writer spells differently are normalised once, then stable.
    auto again = parse_json(out);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *v) << text;
    if (std::string(text).find("\\u") == std::string::npos) {
      EXPECT_EQ(out, text);
    }
  }
}

TEST(JsonRead, NumbersKeepTheirText) {
  // 1e400 is past the double range and the 23-digit integer past 64 bits, so both would be lost if
  // the reader converted numbers at once. 3.0 and E+3 would lose their spelling.
  auto v = parse_json(R"([3.0, 1e400, 12345678901234567890123, -0.5E+3])");
  ASSERT_TRUE(v.has_value());
  const auto& a = v->as_array();
  EXPECT_EQ(a[0].number_text(), "3.0");
  EXPECT_EQ(a[1].number_text(), "1e400");
  EXPECT_EQ(a[2].number_text(), "12345678901234567890123");
  EXPECT_EQ(a[3].number_text(), "-0.5E+3");
}

TEST(JsonRead, ObjectsKeepMemberOrderAndDuplicates) {
  auto v = parse_json(R"({"z":1,"a":2,"m":3,"a":4})");
  ASSERT_TRUE(v.has_value());
  const auto& o = v->as_object();
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(o[0].first, "z");
  EXPECT_EQ(o[1].first, "a");
  EXPECT_EQ(o[2].first, "m");
  EXPECT_EQ(o[3].first, "a");
  EXPECT_EQ(v->find("a")->number_text(), "2");  // the first member wins a lookup
}

TEST(JsonRead, ErrorsReportLineAndColumn) {
  // Positions count from 1 and name the character where reading could not go on. In "[1, 2,]" that
  // is the bracket at column 7, not the comma before it. For a text that ends too early it is one
  // past the last character, so "[\"abc" gives 6.
  struct Case {
    const char* text;
    std::size_t line, column;
  } cases[] = {
      {"{\"a\": 1,\n \"b\" 2}", 2, 6},
      {"[1, 2,]", 1, 7},
      {"[1 2]", 1, 4},
      {"{\"a\":1} x", 1, 9},
      {"\n\n  tru", 3, 3},
      {"[01]", 1, 3},
      {"[1.]", 1, 4},
      {"[-]", 1, 3},
      {"[1e]", 1, 4},
      {"[\"é\" x]", 1, 6},  // columns count characters, not bytes
      {"", 1, 1},
      {"[\"abc", 1, 6},
      {"{1:2}", 1, 2},
      {"[+1]", 1, 2},
      {"[NaN]", 1, 2},
      {"[\"a\tb\"]", 1, 4},
  };
  for (const auto& c : cases) {
    auto v = parse_json(c.text);
    ASSERT_FALSE(v.has_value()) << c.text;
    EXPECT_EQ(v.error().line, c.line) << c.text << ": " << v.error().describe();
    EXPECT_EQ(v.error().column, c.column) << c.text << ": " << v.error().describe();
  }
  auto e = parse_json("[1,");
  ASSERT_FALSE(e.has_value());
  EXPECT_EQ(e.error().describe(), e.error().message + " at line 1 column 4");
}

TEST(JsonRead, RefusesInvalidUnicodeAndDeepNesting) {
  // The plain literals put raw bytes into the text, while the R"( )" ones hold JSON escapes for
  // the reader to decode.
  const std::string bad[] = {
      "\"\xff\"",           // not UTF-8
      "\"\xc3\"",           // truncated sequence
      "\"\xc0\xaf\"",       // overlong
      "\"\xed\xa0\x80\"",   // encoded surrogate
      R"("\ud800")",        // lone high surrogate
      R"("\udc00")",        // lone low surrogate
      R"("\ud800\u0041")",  // high surrogate without its low half
      R"("\x41")",          // unknown escape
      R"("\u12G4")",        // bad hex
  };
  for (const auto& text : bad) EXPECT_FALSE(parse_json(text).has_value()) << text;

  // The two halves must join into one character: 0x10000 + 0x34 * 0x400 + 0x11E is U+1D11E, four
  // bytes in UTF-8, not two encoded surrogates of three bytes each.
  auto pair = parse_json(R"("\ud834\udd1e")");
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(pair->as_string(), "\xf0\x9d\x84\x9e");

  // The limit itself is still accepted and one level more is refused, which pins the boundary from
  // both sides.
  std::string ok_depth(kMaxJsonDepth, '[');
  ok_depth += std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(parse_json(ok_depth).has_value());
  std::string too_deep(kMaxJsonDepth + 1, '[');
  too_deep += std::string(kMaxJsonDepth + 1, ']');
  EXPECT_FALSE(parse_json(too_deep).has_value());
  // Far deeper than the limit must not exhaust the stack either.
  EXPECT_FALSE(parse_json(std::string(200000, '[')).has_value());
}

// A string's written text reads back exactly when the string is UTF-8.
TEST(JsonWrite, AStringReadsBackExactlyWhenItIsUtf8) {
  // The case with a nul is built with an explicit length, since a string made from the bare
  // literal would end at the nul.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain \"quoted\" \\ text\n\t", true},
      {std::string("nul \0 inside", 13), true},
      {"\xc3\xa9 \xe2\x80\xa6 \xf0\x9d\x84\x9e \xf4\x8f\xbf\xbf", true},  // 2, 3, 4 bytes, U+10FFFF
      {"\xff", false},
      {"ab\xc3", false},            // truncated at the end
      {"\xe2\x80x", false},         // truncated inside
      {"\xc0\xaf", false},          // overlong
      {"\xe0\x80\xaf", false},      // overlong
      {"\xed\xa0\x80", false},      // encoded surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\x80", false},              // continuation alone
  };
  for (const auto& [text, utf8] : cases) {
    EXPECT_EQ(is_utf8(text), utf8) << text;
    // A writer that replaced bad bytes would fail here, because its output would then be readable
    // although the string was not UTF-8.
    const auto read = parse_json(write_json(JsonValue::string(text)));
    EXPECT_EQ(read.has_value(), utf8) << text;
    if (read) {
      EXPECT_EQ(read->as_string(), text);
    }
  }
}

TEST(JsonWrite, EscapesControlCharactersAndKeepsUnicode) {
  JsonValue v = JsonValue::string(std::string("a\"b\\c\x01\x1f\n é"));
  EXPECT_EQ(write_json(v), "\"a\\\"b\\\\c\\u0001\\u001f\\n é\"");
}

TEST(JsonWrite, FloatLayout) {
  // The cases sit on both sides of each change of layout: 1e-5 is written out but 1e-6 takes an
  // exponent, and 1e15 is written out but 1e16 is not. Whole numbers written out keep a ".0", so
  // they still read as floats. JSON has no NaN or infinity, hence null.
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {1.0, "1.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1e-5, "0.00001"},
      {1e-6, "1e-6"},
      {1.5e-7, "1.5e-7"},
      {1234.5, "1234.5"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},
      {1.2345e16, "1.2345e16"},
      {-2.5e-300, "-2.5e-300"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {123456789012345.6, "123456789012345.6"},
      {9.223372036854776e18, "9.223372036854776e18"},
      {-12.0, "-12.0"},
      {0.000123, "0.000123"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_json_float(c.x), c.text) << c.x;
}

TEST(JsonWrite, NumberValuesFromFloatsAndIntegers) {
  // A number value drops the sign of zero, unlike format_json_float, which gives "-0.0" for the
  // same input.
  EXPECT_EQ(write_json(JsonValue::number(-0.0)), "0.0");
  EXPECT_EQ(write_json(JsonValue::number(std::nan(""))), "null");
  // The smallest 64-bit integer is built by subtraction, because its digits without the sign do
  // not fit a long long literal.
  EXPECT_EQ(write_json(JsonValue::integer(-9223372036854775807LL - 1)), "-9223372036854775808");
  JsonValue o = JsonValue::object();
  o.set("b", JsonValue::integer(1));
  o.set("a", JsonValue::boolean(false));
  // Setting a name again replaces the value in its old place, so "b" stays first. Only the reader
  // keeps duplicates.
  o.set("b", JsonValue::string("x"));
  EXPECT_EQ(write_json(o), R"({"b":"x","a":false})");
}

TEST(JsonWrite, ShortestFloatTextReadsBackExactly) {
  std::mt19937_64 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns rather than random values, so that all exponents are about equally
    // likely, from tiny to huge. Patterns for NaN and infinity are skipped below, as they are
    // written as null.
    std::uint64_t bits = rng();
    double x;
    static_assert(sizeof x == sizeof bits);
    std::memcpy(&x, &bits, sizeof x);
    if (!std::isfinite(x)) continue;
    std::string text = format_json_float(x);
    auto v = parse_json(text);
    ASSERT_TRUE(v.has_value()) << text;
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
  }
}

// Random damage to valid documents: the reader must answer every input with a
// value or an error, and whatever it accepts must write and read back equal.
TEST(JsonRead, SurvivesMutatedInput) {
  const std::string seeds[] = {
      R"({"key":"eoq","inputs":{"D":1200,"S":"50 USD","H":[1,2.5e3,{"x":null}]},"target":"Q"})",
      R"([["a","b",-1.25e-3],["é","\u20ac",true],{"":[]}])",
  };
  std::mt19937 rng(7);
  // Mostly characters that mean something in JSON, so that damage often hits the structure, and
  // two bytes that are not UTF-8 on their own.
  const char alphabet[] = "{}[]\",:\\ueE+-.0123456789tfnl \n\x80\xff";
  for (const auto& seed : seeds) {
    for (int i = 0; i < 5000; ++i) {
      std::string text = seed;
      int edits = 1 + static_cast<int>(rng() % 4);
      for (int e = 0; e < edits; ++e) {
        // May equal the length, which lets an insertion append. Erasing and replacing need an
        // existing character and do nothing there.
        std::size_t at = rng() % (text.size() + 1);
        // The - 1 keeps the literal's closing nul out of the draw.
        char c = alphabet[rng() % (sizeof alphabet - 1)];
        switch (rng() % 3) {
          case 0:
            text.insert(text.begin() + static_cast<long>(at), c);
            break;
          case 1:
            if (at < text.size()) text.erase(at, 1);
            break;
          default:
            if (at < text.size()) text[at] = c;
            break;
        }
      }
      auto v = parse_json(text);
      // Refusal is a correct answer to damaged text; the error only has to carry a position that
      // counts from 1.
      if (!v) {
        EXPECT_GE(v.error().line, 1u);
        EXPECT_GE(v.error().column, 1u);
        continue;
      }
      auto again = parse_json(write_json(*v));
      ASSERT_TRUE(again.has_value()) << text;
      EXPECT_EQ(*again, *v) << text;
    }
  }
}

}  // namespace
}  // namespace tarnek
