/*
 * Table-driven checks of the string methods, each comparing the one-line text that describe makes
 * of a result or an error with an expected text. Most tests fill an array of calls and hand it to
 * check_calls, which dispatches by method name through str_method. Translation has its own table
 * and loop because str_translate is called directly with a mapping. Positions, widths and counts
 * are in characters, not bytes, which the rows with accented letters check.
 */
#include "runtime/str_methods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/describe.h"

namespace tarnek {
namespace {

using namespace test_support;

// One call and its outcome. An empty args means the method is called with no arguments, which
// several rows use to reach the missing-argument errors. The text is a plain C string, so it
// cannot hold a zero character.
struct Call {
  const char* text;
  const char* name;
  std::vector<PyValue> args;
  const char* expected;
};

// Takes a span so that arrays of different lengths can be passed without copying. A mismatch does
// not stop the loop, so one run reports every failing row.
void check_calls(std::span<const Call> calls) {
  for (const Call& c : calls) {
    // The label gives the number of arguments but not their values, so rows that differ only in
    // values share it and are told apart by the expected text.
    std::string where =
        std::string("'") + c.text + "'." + c.name + " with " + std::to_string(c.args.size()) + " argument(s)";
    EXPECT_EQ(describe(str_method(c.text, c.name, c.args)), c.expected) << where;
  }
}

// A default-constructed PyValue is None. It stands for an omitted start in the search rows and for
// deletion in the translation table.
const PyValue kNone;
PyValue s(const char* text) { return PyValue(text); }
// Rows needing a bool or a float spell out PyValue, because passing true or 1.0 through here would
// turn it into the integer 1.
PyValue i(std::int64_t n) { return PyValue(n); }

// A start or end below zero counts from the end and is clamped to the text: in "abcabc", -2
// becomes 4 and finds the c at 5, while -100 becomes 0 and finds the one at 2. The end is
// exclusive, so -3 gives 3 and admits the c at 2, but -4 gives 2 and does not.
TEST(StrMethods, SearchCountsCharactersAndClampsLikeSlices) {
  // An empty needle matches at every gap, including the one after the last character, so "abc"
  // counts 4 and a start of 3 succeeds while 4 fails. Other matches do not overlap: "aa" occurs
  // twice in "aaaa". Tuple candidates are tried in order up to the first hit, so ("c", 3) gives
  // True before the 3 is examined, whereas (3, "c") is a type error.
  const Call calls[] = {
      {"héllo", "find", {s("l")}, "int 2"},
      {"abc", "find", {s("")}, "int 0"},
      {"abc", "find", {s(""), i(3)}, "int 3"},
      {"abc", "find", {s(""), i(4)}, "int -1"},
      {"abcabc", "find", {s("c"), i(-2)}, "int 5"},
      {"abcabc", "find", {s("c"), i(-100)}, "int 2"},
      {"abc", "find", {s("b"), i(2), i(1)}, "int -1"},
      {"abcabc", "find", {s("bc"), i(1), i(2)}, "int -1"},
      {"abcabc", "find", {s("bc"), i(2), i(99)}, "int 4"},
      {"abcabc", "find", {s("c"), kNone, i(-3)}, "int 2"},
      {"abcabc", "find", {s("c"), kNone, i(-4)}, "int -1"},
      {"abcabc", "find", {s("c"), PyValue(true)}, "int 2"},
      {"ééa", "find", {s("a"), i(1)}, "int 2"},
      {"abc", "find", {s("b"), PyValue(1.0)}, "error Type(\"an integer is required\")"},
      {"abc",
       "find",
       {s("b"), test_support::big("10000000000000000000")},
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"abc", "find", {}, "error Type(\"missing argument\")"},
      {"abc", "find", {i(1)}, "error Type(\"a str is required\")"},
      {"abc", "index", {s("z")}, "error Value(\"substring not found\")"},
      {"abc", "index", {s("c")}, "int 2"},
      {"abc", "index", {s("a"), i(1)}, "error Value(\"substring not found\")"},
      {"aaaa", "count", {s("aa")}, "int 2"},
      {"abc", "count", {s("")}, "int 4"},
      {"abc", "count", {s(""), i(1)}, "int 3"},
      {"abc", "count", {s("a"), i(5)}, "int 0"},
      {"abc", "count", {s(""), i(5)}, "int 0"},
      {"ééé", "count", {s("é"), i(1)}, "int 2"},
      {"abc", "startswith", {tuple_of({s("x"), s("a")})}, "bool True"},
      {"abc", "startswith", {tuple_of({})}, "bool False"},
      {"abc", "startswith", {s("b"), i(1)}, "bool True"},
      {"abc", "startswith", {s(""), i(4)}, "bool False"},
      {"abc", "endswith", {s("c"), i(0), i(2)}, "bool False"},
      {"abc", "endswith", {s("b"), i(0), i(2)}, "bool True"},
      {"abc", "endswith", {tuple_of({s("c"), i(3)})}, "bool True"},
      {"abc", "endswith", {tuple_of({i(3), s("c")})}, "error Type(\"a str is required\")"},
      {"abc", "startswith", {list_of({s("a")})}, "error Type(\"a str is required\")"},
      {"abc", "startswith", {}, "error Type(\"missing argument\")"},
  };
  check_calls(calls);
}

// One character may become several, as ß does in upper and capitalize, so the length can change. A
// capital sigma at the end of a word lowers to its final form. For title, only whitespace starts a
// new word, hence "It's" and "A-b", and runs of whitespace are kept as they are.
TEST(StrMethods, CaseMappings) {
  const Call calls[] = {
      {"straße", "upper", {}, "str 'STRASSE'"},
      {"ǅ", "lower", {}, "str 'ǆ'"},
      {"ΟΔΟΣ ΟΔΟΣ", "lower", {}, "str 'οδος οδος'"},
      {"hello world", "capitalize", {}, "str 'Hello world'"},
      {"ǆem", "capitalize", {}, "str 'Ǆem'"},
      {"ßa", "capitalize", {}, "str 'SSa'"},
      {"hELLO", "capitalize", {}, "str 'Hello'"},
      {"", "capitalize", {}, "str ''"},
      {"hELLO  wORLD\tx", "title", {}, "str 'Hello  World\\tx'"},
      {"it's", "title", {}, "str \"It's\""},
      {"a-b c_d", "title", {}, "str 'A-b C_d'"},
      {" x ", "title", {}, "str ' X '"},
      {"", "title", {}, "str ''"},
  };
  check_calls(calls);
}

// When the padding is odd, center puts the extra character on the left for an odd width and on the
// right for an even one. "ab" to 5 needs 3 and gets 2 left, 1 right; "abc" to 6 also needs 3 but
// gets 1 left, 2 right. zfill inserts zeros after a sign. Only the first character of a fill
// string is used, and an empty one means a space.
TEST(StrMethods, PaddingAndStripping) {
  // The argument of strip is a set of characters, not a prefix or suffix, so "ab" reduces "abcba"
  // to "c" and an empty string removes nothing. The literal with \x1c is written in two pieces
  // because the following a would otherwise be read as another hex digit. A width of INT64_MAX
  // must come back as an error instead of an attempt to build the text.
  const Call calls[] = {
      {"-42", "zfill", {i(5)}, "str '-0042'"},
      {"+4", "zfill", {i(4)}, "str '+004'"},
      {"42", "zfill", {i(1)}, "str '42'"},
      {"ab", "zfill", {i(-3)}, "str 'ab'"},
      {"é", "zfill", {i(3)}, "str '00é'"},
      {"ab", "zfill", {}, "error Type(\"zfill\")"},
      {"ab", "zfill", {s("3")}, "error Type(\"an integer is required\")"},
      {"ab", "center", {i(5), s("*")}, "str '**ab*'"},
      {"ab", "center", {i(6), s("*")}, "str '**ab**'"},
      {"abc", "center", {i(6), s("*")}, "str '*abc**'"},
      {"abc", "center", {i(4)}, "str 'abc '"},
      {"a", "ljust", {i(3), s("xyz")}, "str 'axx'"},
      {"a", "rjust", {i(3), s("")}, "str '  a'"},
      {"a", "rjust", {i(3), s("é")}, "str 'ééa'"},
      {"éé", "ljust", {i(2), s("x")}, "str 'éé'"},
      {"a", "ljust", {}, "error Type(\"width\")"},
      {"a", "center", {}, "error Type(\"width\")"},
      {"a", "ljust", {i(3), i(0)}, "error Type(\"a str is required\")"},
      {"a", "ljust", {test_support::big("10000000000000000000")}, "error Unsupported(\"an integer beyond 64 bits\")"},
      {"a", "ljust", {i(INT64_MAX)}, "error Overflow"},
      {"  a b  ", "strip", {}, "str 'a b'"},
      {"xxaxx", "strip", {s("x")}, "str 'a'"},
      {"abcba", "strip", {s("ab")}, "str 'c'"},
      {"\u00a0a\u2003", "strip", {}, "str 'a'"},
      {"\x1c"
       "a",
       "strip",
       {},
       "str '\\x1ca'"},
      {"a", "strip", {kNone}, "error Type(\"a str is required\")"},
      {" a ", "strip", {s("")}, "str ' a '"},
      {"  a  ", "lstrip", {}, "str 'a  '"},
      {"  a  ", "rstrip", {}, "str '  a'"},
      {"ééaé", "rstrip", {s("é")}, "str 'ééa'"},
      {"   ", "strip", {}, "str ''"},
  };
  check_calls(calls);
}

// Without a separator, split drops empty fields, so "" gives an empty list; with one it keeps
// them, so "" gives one empty string. The limit counts cuts, not pieces: 1 leaves "B-C" whole, 0
// cuts nothing and a negative value means no limit. An empty separator cuts at every gap, both
// ends included.
TEST(StrMethods, ReplaceSplitAndJoin) {
  // splitlines breaks only at \n and \r\n, so a lone \r or U+2028 stays inside its line, and a
  // final newline adds no empty line. join accepts what can be iterated, taking characters from a
  // string and keys from a dict, but each item must be a str.
  const Call calls[] = {
      {"aaa", "replace", {s("a"), s("b"), i(1)}, "str 'bbb'"},
      {"ab", "replace", {s(""), s("-")}, "str '-a-b-'"},
      {"éé", "replace", {s(""), s("-")}, "str '-é-é-'"},
      {"aaaa", "replace", {s("aa"), s("b")}, "str 'bb'"},
      {"abc", "replace", {s("b")}, "error Type(\"missing argument\")"},
      {"abc", "replace", {s("b"), kNone}, "error Type(\"a str is required\")"},
      {" a  b ", "split", {}, "list ['a', 'b']"},
      {"a\u3000b\u0085c", "split", {}, "list ['a', 'b', 'c']"},
      {"", "split", {}, "list []"},
      {" \t\n", "split", {}, "list []"},
      {"a,,b", "split", {s(",")}, "list ['a', '', 'b']"},
      {"", "split", {s(",")}, "list ['']"},
      {"A-B-C", "split", {s("-"), i(1)}, "list ['A', 'B-C']"},
      {"a,b,c", "split", {s(","), i(0)}, "list ['a,b,c']"},
      {"a,b,c", "split", {s(","), i(-1)}, "list ['a', 'b', 'c']"},
      {"a,b,c", "split", {s(","), i(9)}, "list ['a', 'b', 'c']"},
      {"ab", "split", {s("")}, "list ['', 'a', 'b', '']"},
      {"ab", "split", {s(""), i(1)}, "list ['', 'ab']"},
      {"a", "split", {kNone}, "error Type(\"a str is required\")"},
      {"a,b", "split", {s(","), s("1")}, "error Type(\"an integer is required\")"},
      {"a\nb\r\nc\n", "splitlines", {}, "list ['a', 'b', 'c']"},
      {"a\n\nb", "splitlines", {}, "list ['a', '', 'b']"},
      {"a\rb", "splitlines", {}, "list ['a\\rb']"},
      {"a\r", "splitlines", {}, "list ['a\\r']"},
      {"a\u2028b\x0b", "splitlines", {}, "list ['a\u2028b\\x0b']"},
      {"\n", "splitlines", {}, "list ['']"},
      {"", "splitlines", {}, "list []"},
      {"-", "join", {list_of({s("a"), s("b")})}, "str 'a-b'"},
      {",", "join", {s("abc")}, "str 'a,b,c'"},
      {",", "join", {dict_of({{s("k"), i(1)}, {s("l"), i(2)}})}, "str 'k,l'"},
      {",", "join", {list_of({i(1), i(2)})}, "error Type(\"a str is required\")"},
      {"", "join", {list_of({})}, "str ''"},
      {",", "join", {}, "error Type(\"join\")"},
      {",", "join", {i(5)}, "error Type(\"object is not iterable\")"},
  };
  check_calls(calls);
}

// Empty text fails these predicates except isascii. isdigit accepts ASCII digits only, so the
// superscript and Arabic-Indic digits fail. isupper and islower need at least one letter and
// ignore digits; letters without case, such as "中文", satisfy both.
TEST(StrMethods, Predicates) {
  const Call calls[] = {
      {"", "isdigit", {}, "bool False"},          {"", "isalpha", {}, "bool False"},
      {"", "isspace", {}, "bool False"},          {"", "isupper", {}, "bool False"},
      {"", "islower", {}, "bool False"},          {"", "isascii", {}, "bool True"},
      {"0123456789", "isdigit", {}, "bool True"}, {"١٢", "isdigit", {}, "bool False"},
      {"²", "isdigit", {}, "bool False"},         {"ABC1", "isupper", {}, "bool True"},
      {"1", "isupper", {}, "bool False"},         {"abc1", "islower", {}, "bool True"},
      {"Ab", "isupper", {}, "bool False"},        {"中文", "isupper", {}, "bool True"},
      {"中文", "islower", {}, "bool True"},       {"ǅ", "isupper", {}, "bool True"},
      {"ǅ", "islower", {}, "bool True"},          {"héllo", "isalpha", {}, "bool True"},
      {"a1", "isalpha", {}, "bool False"},        {"\u00a0\t\u2003", "isspace", {}, "bool True"},
      {"\x1c", "isspace", {}, "bool False"},      {"é", "isascii", {}, "bool False"},
      {"\x7f", "isascii", {}, "bool True"},
  };
  check_calls(calls);
}

// Names match exactly, including case, so "Upper" is as unknown as a missing method. The error
// carries the requested name.
TEST(StrMethods, UnknownNames) {
  const Call calls[] = {
      {"abc", "swapcase", {}, "error Unsupported(\"str.swapcase\")"},
      {"abc", "format", {}, "error Unsupported(\"str.format\")"},
      {"abc", "isnumeric", {}, "error Unsupported(\"str.isnumeric\")"},
      {"abc", "rfind", {s("a")}, "error Unsupported(\"str.rfind\")"},
      {"abc", "Upper", {}, "error Unsupported(\"str.Upper\")"},
  };
  check_calls(calls);
}

// Keys are matched by code point, so 97 and 97.0 both hit "a" while the string key "a" never does.
// A str value is inserted whole, an integer becomes the character with that code, None deletes,
// and unmapped characters pass through: {97: "x", 98: None} turns "abc" into "xc".
TEST(StrTranslate, Table) {
  struct Case {
    const char* text;
    PyValue table;
    const char* expected;
  };
  // 1114112 is one past the highest code point and 0xD800 is a surrogate, so both are out of
  // range. A bool is rejected as a value although find accepts one as a position. Values are
  // checked only when a character hits them, so "xyz" passes despite the bad entry for 97, and
  // empty text never consults the table, even when it is the integer 5.
  const Case cases[] = {
      {"abc", dict_of({{i(97), s("x")}, {i(98), kNone}}), "str 'xc'"},
      {"abc", dict_of({{i(97), i(0x1F600)}}), "str '😀bc'"},
      {"abc", dict_of({{PyValue(97.0), s("xy")}}), "str 'xybc'"},
      {"abc", dict_of({{s("a"), s("x")}}), "str 'abc'"},
      {"é", dict_of({{i(233), s("e")}}), "str 'e'"},
      {"abc", dict_of({{i(97), i(1114112)}}), "error Value(\"chr() arg not in range\")"},
      {"abc", dict_of({{i(97), i(0xD800)}}), "error Value(\"chr() arg not in range\")"},
      {"abc", dict_of({{i(97), i(-1)}}), "error Value(\"chr() arg not in range\")"},
      {"abc", dict_of({{i(97), PyValue(1.5)}}), "error Type(\"character mapping must return integer, None or str\")"},
      {"abc", dict_of({{i(97), PyValue(true)}}), "error Type(\"character mapping must return integer, None or str\")"},
      {"abc", list_of({}), "error Type(\"unsupported operand for translate\")"},
      {"", i(5), "str ''"},
      {"xyz", dict_of({{i(97), PyValue(1.5)}}), "str 'xyz'"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(str_translate(c.text, c.table)), c.expected) << c.text;
}

}  // namespace
}  // namespace tarnek
