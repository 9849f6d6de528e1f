/*
 * Tests the regex layer, which rewrites Python pattern syntax for the engine, compiles it, and
 * runs match, substitution, split and findall over UTF-8 text. Most tests are tables: a pattern is
 * compiled through compile_ok, the operation runs, and its result or error is turned into text and
 * compared. Positions and spans count characters, not bytes, hence the accented letters in many
 * rows. Other tests cover the compiled patterns kept per thread, threads compiling at once, and
 * engine failures, which must fail a whole operation and not leave a partial result.
 */
#include "runtime/regex.h"

#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "json/utf8.h"
#include "runtime/describe.h"
#include "runtime/function.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

using namespace test_support;

// Compiles a pattern that is expected to be valid. The message is built only when the check fails,
// so the error is read only when there is one. The test then goes on with None in place of the
// pattern.
PyValue compile_ok(std::string_view pattern, std::int64_t flags = 0) {
  PyResult p = re_compile(pattern, flags);
  EXPECT_TRUE(p.has_value()) << pattern << ": " << fmt_error_kind(p.error());
  return p ? *p : PyValue();
}

// "None", or the matched text with its character span: "'ab' 2..4".
std::string match_text(const PyResult& m) {
  // An error becomes text as well, so a table row can expect one.
  if (!m) return "error " + fmt_error_kind(m.error());
  if (m->is_none()) return "None";
  // With no arguments both methods speak of the whole match, which exists whenever there is a
  // match, so the results are read without a check.
  PyResult span = match_method(*m, "span", {});
  PyResult group = match_method(*m, "group", {});
  return value_repr(*group) + " " + std::to_string(span->items()[0].get_int()) + ".." +
         std::to_string(span->items()[1].get_int());
}

TEST(RegexTranslate, PythonSyntaxBecomesEngineSyntax) {
  struct Case {
    const char* pattern;
    std::int64_t flags;
    const char* translated;
  };
  // A brace that does not form a repeat count is escaped to stand for itself, as in a{x} or a lone
  // }, and a{,3} gets its missing lower bound 0. A ] that comes first in a class is escaped
  // because it does not close the class. Without RE_MULTILINE, $ becomes the very end or the spot
  // before one final newline, with a lookahead so that the newline stays out of the match. Inside
  // a class, $ and \Z are left alone.
  const Case cases[] = {
      {"a{,3}", 0, "a{0,3}"},
      {"a{2}", 0, "a{2}"},
      {"a{2,}", 0, "a{2,}"},
      {"a{2,5}", 0, "a{2,5}"},
      {"a{,}", 0, "a\\{,\\}"},
      {"a{x}", 0, "a\\{x\\}"},
      {"a{}", 0, "a\\{\\}"},
      {"a{ 2}", 0, "a\\{ 2\\}"},
      {"a{2", 0, "a\\{2"},
      {"a}", 0, "a\\}"},
      {"[]a]", 0, "[\\]a]"},
      {"[^]]", 0, "[^\\]]"},
      {"[[]", 0, "[\\[]"},
      {"[$]", 0, "[$]"},
      {"[{]", 0, "[{]"},
      {"[a\\]]", 0, "[a\\]]"},
      {"abc$", 0, "abc(?:\\z|(?=\\n\\z))"},
      {"abc$", RE_MULTILINE, "abc$"},
      {"a\\Z", 0, "a\\z"},
      {"[\\Z]", 0, "[\\Z]"},
      {"\\{\\}", 0, "\\{\\}"},
      {"\\$", 0, "\\$"},
      {"(?P<x>é)\\é", 0, "(?P<x>é)\\é"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    PyOr<std::string> t = re_translate(c.pattern, c.flags);
    ASSERT_TRUE(t.has_value()) << c.pattern;
    EXPECT_EQ(*t, c.translated) << c.pattern;
  }
}

TEST(RegexCompile, Failures) {
  struct Case {
    const char* pattern;
    std::int64_t flags;
    const char* expected;
  };
  // A pattern that ends in a single backslash has nothing to escape. Flags are refused as a whole,
  // and the message gives the full number: 2 | 4 is reported as 6.
  const Case cases[] = {
      {"ab\\", 0, "error Other(\"re.error: bad escape (end of pattern)\")"},
      {"\\", 0, "error Other(\"re.error: bad escape (end of pattern)\")"},
      {"a", 1, "error Unsupported(\"re flags 1\")"},
      {"a", 2 | 4, "error Unsupported(\"re flags 6\")"},
      {"a", 128, "error Unsupported(\"re flags 128\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(re_compile(c.pattern, c.flags)), c.expected) << c.pattern;

  // The wording after the prefix comes from the engine, so it is not compared.
  for (const char* refused : {"(", "a)", "*a", "(?P<1>x)"}) {
    PyResult r = re_compile(refused);
    ASSERT_FALSE(r.has_value()) << refused;
    EXPECT_EQ(r.error().kind, ErrorKind::Other);
    // A search from the right limited to index 0 can only match at the start, so this is a
    // starts-with test.
    EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
  }
}

TEST(RegexCompile, FlagsReachTheEngine) {
  struct Case {
    const char* pattern;
    std::int64_t flags;
    const char* mode;
    const char* text;
    const char* expected;
  };
  // The first three flags are each tried with and without on the same pattern and text, so a flag
  // that got lost on the way would show. The last row checks that two flags combine.
  const Case cases[] = {
      {"abc", RE_IGNORECASE, "match", "ABC", "'ABC' 0..3"},
      {"abc", 0, "match", "ABC", "None"},
      {"^b$", RE_MULTILINE, "search", "a\nb\nc", "'b' 2..3"},
      {"^b$", 0, "search", "a\nb\nc", "None"},
      {"a.b", RE_DOTALL, "match", "a\nb", "'a\\nb' 0..3"},
      {"a.b", 0, "match", "a\nb", "None"},
      {"a b # a comment", RE_VERBOSE, "fullmatch", "ab", "'ab' 0..2"},
      {"a b", RE_IGNORECASE | RE_VERBOSE, "fullmatch", "AB", "'AB' 0..2"},
  };
  for (const Case& c : cases) {
    PyValue p = compile_ok(c.pattern, c.flags);
    EXPECT_EQ(match_text(re_match(p, c.mode, PyValue(c.text))), c.expected) << c.pattern;
  }
}

TEST(RegexMatch, TranslatedPatternsMatchAsPythonReadsThem) {
  struct Case {
    const char* pattern;
    const char* mode;
    const char* text;
    const char* expected;
  };
  // abc$ matches before one final newline but not before two, while b\Z refuses even one.
  // fullmatch has to try the other alternatives: a|ab on "ab" must go past the shorter a to reach
  // 'ab'. The row with digits beyond ASCII checks both that \d accepts them and that the span
  // counts characters.
  const Case cases[] = {
      {"a{,3}", "match", "aaaaa", "'aaa' 0..3"},    {"a{,}", "fullmatch", "a{,}", "'a{,}' 0..4"},
      {"a{x}", "fullmatch", "a{x}", "'a{x}' 0..4"}, {"a{2}", "fullmatch", "aa", "'aa' 0..2"},
      {"a{2}", "fullmatch", "a{2}", "None"},        {"}", "fullmatch", "}", "'}' 0..1"},
      {"[]a]+", "fullmatch", "]a]", "']a]' 0..3"},  {"[^]]+", "match", "ab]c", "'ab' 0..2"},
      {"[[]", "fullmatch", "[", "'[' 0..1"},        {"[$]", "search", "a$b", "'$' 1..2"},
      {"abc$", "search", "xabc", "'abc' 1..4"},     {"abc$", "search", "xabc\n", "'abc' 1..4"},
      {"abc$", "search", "xabc\n\n", "None"},       {"abc$", "search", "abc\nx", "None"},
      {"b\\Z", "search", "ab\n", "None"},           {"b\\Z", "search", "ab", "'b' 1..2"},
      {"\\d+", "search", "x١٢3", "'١٢3' 1..4"},     {"(?P<k>\\w+)=(?P=k)", "fullmatch", "ab=ab", "'ab=ab' 0..5"},
      {"a(?=b)", "search", "acab", "'a' 2..3"},     {"(?<=a)b", "search", "cbab", "'b' 3..4"},
      {"a|ab", "fullmatch", "ab", "'ab' 0..2"},
  };
  for (const Case& c : cases) {
    PyValue p = compile_ok(c.pattern);
    EXPECT_EQ(match_text(re_match(p, c.mode, PyValue(c.text))), c.expected)
        << c.pattern << " " << c.mode << " " << c.text;
  }
}

TEST(RegexMatch, PosAndEndpos) {
  struct Case {
    const char* pattern;
    const char* mode;
    const char* text;
    std::int64_t pos;
    std::optional<std::int64_t> endpos;
    const char* expected;
  };
  // A pos outside the text is moved to its nearest end: -5 acts as 0, and 7 on "ab" acts as 2,
  // where x* still matches the empty text. endpos cuts the text, so b$ matches "abc" with endpos
  // 2. pos does not cut it: \A and ^ still mean the real start, and a lookbehind sees the
  // character before pos. An endpos below pos gives no match. In "aééx", pos 2 is byte 3.
  const Case cases[] = {
      {"ab", "match", "xxab", 2, {}, "'ab' 2..4"},      {"ab", "match", "xxab", 1, {}, "None"},
      {"ab", "search", "xxab", 3, {}, "None"},          {"ab", "search", "xxab", 1, {}, "'ab' 2..4"},
      {"ab", "fullmatch", "xxab", 2, {}, "'ab' 2..4"},  {"ab", "fullmatch", "xxab", 2, 3, "None"},
      {"ab", "fullmatch", "xxabab", 2, 4, "'ab' 2..4"}, {"ab", "search", "xxab", 3, 1, "None"},
      {"ab", "match", "abx", -5, {}, "'ab' 0..2"},      {"ab", "match", "ab", 7, {}, "None"},
      {"x*", "match", "ab", 7, {}, "'' 2..2"},          {"ab", "search", "abab", 0, 3, "'ab' 0..2"},
      {"ab", "search", "xab", 0, -1, "None"},           {"ab", "search", "xab", 0, 99, "'ab' 1..3"},
      {"b$", "search", "abc", 0, 2, "'b' 1..2"},        {"\\Aab", "match", "xxab", 2, {}, "None"},
      {"\\Aab", "search", "xxab", 2, {}, "None"},       {"^ab", "search", "xxab", 2, {}, "None"},
      {"é(x)", "search", "aééx", 2, {}, "'éx' 2..4"},   {"é(x)", "match", "aééx", 2, {}, "'éx' 2..4"},
      {"(?<=a)b", "match", "ab", 1, {}, "'b' 1..2"},
  };
  for (const Case& c : cases) {
    PyValue p = compile_ok(c.pattern);
    EXPECT_EQ(match_text(re_match(p, c.mode, PyValue(c.text), c.pos, c.endpos)), c.expected)
        << c.pattern << " " << c.mode << " " << c.text << " pos " << c.pos;
  }
}

TEST(RegexCompile, CachePerThread) {
  PyValue a = compile_ok("c+ache");
  PyValue b = compile_ok("c+ache");
  PyValue other_flags = compile_ok("c+ache", RE_IGNORECASE);
  // Compiling the same pattern with the same flags again on one thread returns the same object;
  // the flags are part of what is looked up.
  EXPECT_EQ(a.object(), b.object());
  EXPECT_NE(a.object(), other_flags.object());
  const Object* from_thread = nullptr;
  std::thread worker([&] {
    PyValue c = compile_ok("c+ache");
    from_thread = c.object();
    // Compared here while both values are alive, since the worker's value is gone once its
    // function returns and its address could be used again.
    EXPECT_NE(c.object(), a.object());
  });
  worker.join();
  // The object may no longer exist, so the pointer is only tested for null, to show that the
  // worker got as far as compiling.
  EXPECT_NE(from_thread, nullptr);
  EXPECT_EQ(value_repr(a), "re.compile('c+ache')");
}

// Threads that compile the same patterns at the same moment share what the
// engine compiled: each still gets its own pattern value, matching as the
// pattern compiled on one thread alone matches, and a pattern that does not
// compile fails on every thread.
TEST(RegexCompile, ThreadsCompilingTheSamePatternsAtOnceMatchAlike) {
  struct Case {
    const char* pattern;
    std::int64_t flags;
    const char* mode;
    const char* text;
  };
  // The last row does not compile. It has to stay last, because the check on expected.back() below
  // relies on it.
  const Case cases[] = {
      {R"((?P<a>\w+)-(\w+))", 0, "search", "x  left-right"},
      {"\\s*(\\S+)\\s*[-\u2013]\\s*(\\S+)", 0, "fullmatch", " A \u2013 B"},
      {"ab+c$", RE_IGNORECASE | RE_MULTILINE, "match", "ABBC\nx"},
      {"shared (unclosed", 0, "search", "shared (unclosed"},
  };
  // Turns a compile error or a match into one string, so failing and matching patterns are
  // compared in the same way.
  const auto outcome = [&](const Case& c) {
    const PyResult p = re_compile(c.pattern, c.flags);
    if (!p) return "error " + fmt_error_kind(p.error());
    return match_text(re_match(*p, c.mode, PyValue(c.text)));
  };
  std::vector<std::string> expected;
  // Finishes before the other threads start, so expected is written by one thread and only read
  // afterwards, without a lock.
  std::thread first([&] {
    for (const Case& c : cases) expected.push_back(outcome(c));
  });
  first.join();
  EXPECT_EQ(expected.back().rfind("error Other(\"re.error: ", 0), 0u) << expected.back();
  // One slot for each thread, sized up front: each thread appends only to its own inner vector,
  // and the outer one does not grow while they run.
  std::vector<std::vector<std::string>> seen(6);
  // Each thread's pattern value, compared while every thread still holds its
  // own: a thread's values die with it, and the allocator may hand a freed
  // address to the next thread.
  std::vector<const Object*> objects(seen.size());
  // int and not bool, because std::vector<bool> packs several elements into one word, and threads
  // writing to neighbouring elements would race.
  std::vector<int> shares_a_value(seen.size(), 0);
  std::barrier all_hold(static_cast<std::ptrdiff_t>(seen.size()));
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] {
      // Repeats the cases so that later rounds can be held against the first.
      for (int round = 0; round < 20; ++round)
        for (std::size_t k = 0; k < std::size(cases); ++k) {
          // Thread t starts t cases further on, so threads work on different patterns at the same
          // moment as well as on the same ones: with four cases, thread 5 starts at case 1.
          const std::string got = outcome(cases[(k + t) % std::size(cases)]);
          // Round 0 records each outcome, and the || keeps seen[t][k] from being read before it
          // exists. Later rounds add an entry only when the outcome differs, so a change shows as
          // a vector longer than the table.
          if (round == 0 || got != seen[t][k]) seen[t].push_back(got);
        }
      // Kept in a local until the thread ends, so that the object stays alive through both waits.
      const PyValue mine = *re_compile(cases[0].pattern, cases[0].flags);
      objects[t] = mine.object();
      // Nobody reads objects until every thread has stored its own pointer.
      all_hold.arrive_and_wait();
      for (std::size_t u = 0; u < objects.size(); ++u)
        if (u != t && objects[u] == objects[t]) shares_a_value[t] = 1;
      // Holds mine alive until every thread has finished comparing; a thread that left earlier
      // would free its object.
      all_hold.arrive_and_wait();
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t t = 0; t < seen.size(); ++t) {
    ASSERT_EQ(seen[t].size(), std::size(cases)) << "thread " << t << " saw an outcome change";
    // Undoes the shift from the loop above: for thread 5, entry 0 is checked against case 1.
    for (std::size_t k = 0; k < std::size(cases); ++k)
      EXPECT_EQ(seen[t][k], expected[(k + t) % std::size(cases)]) << "thread " << t;
    EXPECT_EQ(shares_a_value[t], 0) << "thread " << t << " holds another thread's pattern value";
  }
}

TEST(RegexMatchValue, GroupsThatTookNoPart) {
  PyValue p = compile_ok("(a)|(b)");
  PyResult m = re_match(p, "match", PyValue("b"));
  ASSERT_TRUE(m && !m->is_none());
  const PyValue empty("");
  struct Case {
    const char* method;
    std::vector<PyValue> args;
    const char* expected;
  };
  // Group 1 took no part, so its text is None and its positions are -1, while groups puts a given
  // default in its place. A bool is no group number here, though True equals 1 and is accepted as
  // a pos. One bad number among several fails the whole call, and a negative number does not count
  // from the end.
  const Case cases[] = {
      {"group", {}, "str 'b'"},
      {"group", {PyValue(1)}, "NoneType None"},
      {"group", {PyValue(2)}, "str 'b'"},
      {"group", {PyValue(true)}, "error Index"},
      {"span", {PyValue(false)}, "error Index"},
      {"group", {PyValue(0), PyValue(2), PyValue(1)}, "tuple ('b', 'b', None)"},
      {"start", {PyValue(1)}, "int -1"},
      {"end", {PyValue(1)}, "int -1"},
      {"span", {PyValue(1)}, "tuple (-1, -1)"},
      {"span", {}, "tuple (0, 1)"},
      {"groups", {}, "tuple (None, 'b')"},
      {"groups", {empty}, "tuple ('', 'b')"},
      {"groupdict", {}, "dict {}"},
      {"group", {PyValue(3)}, "error Index"},
      {"group", {PyValue(-1)}, "error Index"},
      {"group", {PyValue("x")}, "error Index"},
      {"group", {PyValue(1.0)}, "error Index"},
      {"group", {PyValue(0), PyValue(5)}, "error Index"},
      {"start", {PyValue(5)}, "error Index"},
      {"expand", {}, "error Unsupported(\"Match.expand\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(match_method(*m, c.method, c.args)), c.expected) << c.method;
}

TEST(RegexMatchValue, NamedGroupsAndCharacterSpans) {
  PyValue p = compile_ok("(?P<first>é)(x)(?P<last>y)?");
  PyResult m = re_match(p, "search", PyValue("aéx"));
  ASSERT_TRUE(m && !m->is_none());
  struct Case {
    const char* method;
    std::vector<PyValue> args;
    const char* expected;
  };
  // In "aéx" the é takes two bytes, so x starts at byte 3 but at character 2, and 2 is what start
  // must give. The optional group named last took no part: it is None, or the default handed to
  // groupdict.
  const Case cases[] = {
      {"start", {PyValue(2)}, "int 2"},
      {"end", {PyValue(2)}, "int 3"},
      {"span", {PyValue("first")}, "tuple (1, 2)"},
      {"group", {PyValue("first")}, "str 'é'"},
      {"group", {PyValue("last")}, "NoneType None"},
      {"group", {PyValue("second")}, "error Index"},
      {"groupdict", {}, "dict {'first': 'é', 'last': None}"},
      {"groupdict", {PyValue(0)}, "dict {'first': 'é', 'last': 0}"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(match_method(*m, c.method, c.args)), c.expected) << c.method;
  // The direct function must give the same text as the group method.
  EXPECT_EQ(describe(match_group(*m, PyValue(2))), "str 'x'");
  EXPECT_EQ(value_repr(*m), "<re.Match object; span=(1, 3), match='éx'>");
}

TEST(RegexSub, Templates) {
  struct Case {
    const char* pattern;
    const char* repl;
    const char* text;
    std::int64_t count;
    const char* expected;
  };
  // The template \12 means group 12, not group 1 followed by a 2. An unknown escape of a letter is
  // an error, while one of a punctuation mark keeps its backslash. A group that took no part adds
  // nothing. A count of 0 or below means no limit. For x* on "abxd", empty matches at 0 and 1, the
  // x at 2 and an empty match at 4 each become a dash, giving -a-b-d-.
  const Case cases[] = {
      {"(a)(b)", "\\2\\1", "xaby", 0, "str 'xbay'"},
      {"(a)(b)", "\\g<2>\\g<1>", "ab", 0, "str 'ba'"},
      {"(a)(b)", "\\g<+1>", "ab", 0, "str 'a'"},
      {"(?P<n>a)", "[\\g<n>]", "bab", 0, "str 'b[a]b'"},
      {"a", "<\\0>", "bab", 0, "str 'b<a>b'"},
      {"(a)", "\\12", "a", 0, "error Other(\"re.error: invalid group reference 12\")"},
      {"(a)", "\\2", "a", 0, "error Other(\"re.error: invalid group reference 2\")"},
      {"(a)", "\\g<3>", "a", 0, "error Other(\"re.error: invalid group reference 3\")"},
      {"(a)", "\\g<zz>", "a", 0, "error Other(\"re.error: unknown group name 'zz'\")"},
      {"(a)", "\\g<1", "a", 0, "error Other(\"re.error: missing >\")"},
      {"(a)", "x\\q", "a", 0, "error Other(\"re.error: bad escape \\\\q\")"},
      {"(a)", "\\.", "a", 0, "str '\\\\.'"},
      {"(a)", "\\\\", "a", 0, "str '\\\\'"},
      {"(a)", "x\\", "a", 0, "str 'x\\\\'"},
      {"(a)", "\\t\\n", "a", 0, "str '\\t\\n'"},
      {"(a)", "\\a\\f\\v\\r", "a", 0, "str '\\x07\\x0c\\x0b\\r'"},
      {"(a)", "\\123", "a", 0, "error Other(\"re.error: invalid group reference 12\")"},
      {"(a)|(b)", "[\\2]", "a", 0, "str '[]'"},
      {"(a)", "\\é", "a", 0, "str '\\\\é'"},
      // The reference starts at the third character, however wide the second.
      {"(a)", "\\gé1>", "ba", 0, "str 'ba'"},
      {"(a)", "\\gé>", "a", 0, "error Other(\"re.error: unknown group name ''\")"},
      {"(a)", "\\g", "a", 0, "error Other(\"re.error: missing >\")"},
      // The replacement is read only when something matched.
      {"z", "\\q", "abc", 0, "str 'abc'"},
      {"a", "b", "aaa", 1, "str 'baa'"},
      {"a", "b", "aaa", 0, "str 'bbb'"},
      {"a", "b", "aaa", -1, "str 'bbb'"},
      {"a", "b", "aaa", 10, "str 'bbb'"},
      // An empty match right after the previous match is not reported.
      {"x*", "-", "abxd", 0, "str '-a-b-d-'"},
      {"", "-", "ab", 0, "str '-a-b-'"},
      {"x*", "-", "", 0, "str '-'"},
      {"é", "e", "héé", 0, "str 'hee'"},
  };
  for (const Case& c : cases) {
    PyValue p = compile_ok(c.pattern);
    EXPECT_EQ(describe(re_sub(p, PyValue(c.repl), PyValue(c.text), c.count)), c.expected) << c.pattern << " " << c.repl;
  }
}

TEST(RegexSub, FunctionAndOtherReplacements) {
  PyValue p = compile_ok("\\d+");
  // The function receives the match value and returns an int, not a str, so this also checks that
  // re_sub writes the result as text: 22 becomes 44.
  PyValue doubled = new_function_value([](std::span<const PyValue> args) -> PyResult {
    PY_TRY(digits, match_method(args[0], "group", {}));
    return py_mul(PyValue(static_cast<std::int64_t>(std::stoll(std::string(digits.str())))), 2);
  });
  EXPECT_EQ(describe(re_sub(p, doubled, PyValue("a1b22c"))), "str 'a2b44c'");

  PyValue failing =
      new_function_value([](std::span<const PyValue>) -> PyResult { return value_error("from the function"); });
  // An error from the function ends the substitution and comes back unchanged.
  EXPECT_EQ(describe(re_sub(p, failing, PyValue("a1"))), "error Value(\"from the function\")");
  EXPECT_EQ(describe(re_sub(p, PyValue(5), PyValue("a1"))), "error Type(\"repl must be a str or a function\")");
  // The type of the replacement is looked at only once something matched, so the same wrong
  // argument passes on a text without digits.
  EXPECT_EQ(describe(re_sub(p, PyValue(5), PyValue("abc"))), "str 'abc'");
}

TEST(RegexSplit, Pieces) {
  struct Case {
    const char* pattern;
    const char* text;
    std::int64_t maxsplit;
    const char* expected;
  };
  // Captured groups are placed between the pieces, with None for a group that took no part. A
  // separator at either end of the text leaves an empty piece there. A maxsplit of 0 or below
  // means no limit, and after the last allowed split the rest stays whole: 'b;c'. With x* on
  // "axb", the empty match at 0 splits off the first empty piece.
  const Case cases[] = {
      {"[;,]", "a,b;c", 0, "list ['a', 'b', 'c']"},
      {"([;,])", "a,b;c", 0, "list ['a', ',', 'b', ';', 'c']"},
      {"[;,]", "a,b;c", 1, "list ['a', 'b;c']"},
      {"[;,]", "a,b;c", -1, "list ['a', 'b', 'c']"},
      {"(,)|(;)", "a,b;c", 0, "list ['a', ',', None, 'b', None, ';', 'c']"},
      {"[;,]", "abc", 0, "list ['abc']"},
      {",", ",a,", 0, "list ['', 'a', '']"},
      {"x*", "axb", 0, "list ['', 'a', 'b', '']"},
      {"\\s+", "  é  b ", 0, "list ['', 'é', 'b', '']"},
  };
  for (const Case& c : cases) {
    PyValue p = compile_ok(c.pattern);
    EXPECT_EQ(describe(split_by_pattern(p, PyValue(c.text), c.maxsplit)), c.expected) << c.pattern << " " << c.text;
  }
}

TEST(RegexSplit, ModuleFunction) {
  struct Case {
    PyValue pattern;
    PyValue text;
    PyValue maxsplit;
    const char* expected;
  };
  // The module function takes the pattern as text or already compiled. Any other kind of value is
  // refused before the text is looked at for matches.
  const Case cases[] = {
      {PyValue("<=|>="), PyValue("x<=4"), PyValue(0), "list ['x', '4']"},
      {compile_ok(","), PyValue("a,b,c"), PyValue(1), "list ['a', 'b,c']"},
      {PyValue("("), PyValue("a"), PyValue(0), "error Other"},
      {list_of({PyValue(",")}), PyValue("a"), PyValue(0), "error Type(\"a str is required\")"},
      {PyValue(","), PyValue(5), PyValue(0), "error Type(\"a str is required\")"},
      {PyValue(","), PyValue("a"), PyValue(1.5), "error Type(\"an integer is required\")"},
  };
  for (const Case& c : cases) {
    std::string got = describe(re_split(c.pattern, c.text, c.maxsplit));
    // Only the start is compared, so the row for the unclosed bracket can leave out the engine's
    // own wording.
    EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected);
  }
}

TEST(RegexFindall, WholeTextAndFromPos) {
  struct Case {
    const char* pattern;
    const char* text;
    std::int64_t pos;
    std::optional<std::int64_t> endpos;
    const char* expected;
  };
  // Without groups the whole matches are listed, with one group its text, and with several a tuple
  // for each match. A group that took no part is '' here and not None. With x* on "abxd", the
  // empty match right after the x is left out from pos 0 but listed from pos 1. In "12é45",
  // characters 1 to 4 are 2é4, so the digits come out as '2' and '4'.
  const Case cases[] = {
      {"\\d+", "a1b22", 0, {}, "list ['1', '22']"},
      {"(a)(x)?", "aa", 0, {}, "list [('a', ''), ('a', '')]"},
      {"a(x)?", "aax", 0, {}, "list ['', 'x']"},
      {"x*", "abxd", 0, {}, "list ['', '', 'x', '']"},
      {"x*", "abxd", 1, {}, "list ['', 'x', '', '']"},
      {"x*", "abxd", 0, 99, "list ['', '', 'x', '']"},
      {"\\d", "1a2b3", 2, {}, "list ['2', '3']"},
      {"\\d+", "12345", 1, 3, "list ['23']"},
      {"\\d+", "12é45", 1, 4, "list ['2', '4']"},
      {"\\d", "123", 0, -1, "list []"},
      {"q", "abc", 0, {}, "list []"},
  };
  for (const Case& c : cases) {
    PyValue p = compile_ok(c.pattern);
    EXPECT_EQ(describe(re_findall(p, PyValue(c.text), c.pos, c.endpos)), c.expected)
        << c.pattern << " " << c.text << " pos " << c.pos;
  }
}

TEST(RegexWalk, EngineFailureFailsTheWholeOperation) {
  // Nested unbounded repetition on a long non-matching text runs into the
  // engine's backtracking limit instead of running without bound.
  PyValue p = compile_ok("(a+)+$");
  // The final ! keeps $ from matching, and 40 letters can be divided among the repetitions in 2^39
  // ways, far more than the engine will try.
  const std::string text = std::string(40, 'a') + "!";
  // Each operation must report the failure; an empty list or the unchanged text would look like a
  // normal answer.
  for (PyResult r : {re_sub(p, PyValue("-"), PyValue(text)), re_findall(p, PyValue(text)),
                     split_by_pattern(p, PyValue(text)), re_match(p, "search", PyValue(text))}) {
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, ErrorKind::Other);
    EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
  }
}

TEST(RegexWalk, TextThatIsNotUtf8IsRefusedByTheEngine) {
  // The walks ask the engine to check the text once; every later run in the
  // same walk starts inside the part already checked.
  PyValue p = compile_ok(",");
  // The byte 0xFF never occurs in UTF-8. It stands after two commas, so a walk that checked only
  // as far as it had read would already have found matches.
  const PyValue bad(std::string("a,b,\xff").c_str());
  // Two of the calls start at pos 1 and 2, since a start inside the text must not skip the check.
  for (PyResult r : {re_sub(p, PyValue("-"), bad), re_findall(p, bad), re_findall(p, bad, 1), split_by_pattern(p, bad),
                     re_match(p, "search", bad, 2)}) {
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, ErrorKind::Other);
    EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
  }
}

// Readers that split a text by hand ask re_is_space where a pattern would
// split it: its answer must be the engine's \s, for every ASCII character
// (answered from a table) and for characters beyond ASCII on either side of
// the white-space line.
TEST(RegexSpace, AgreesWithTheEnginesWhiteSpace) {
  const PyValue space = compile_ok(R"(\s)");
  std::vector<char32_t> codes;
  for (char32_t c = 0; c < 128; ++c) codes.push_back(c);
  // Holds neighbours on both sides of the line, such as 0x200A and 0x200B, and characters of two,
  // three and four bytes in UTF-8.
  for (char32_t c :
       {0x85, 0xA0, 0x1680, 0x180E, 0x2000, 0x200A, 0x200B, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000, 0xFEFF, 0x1F600})
    codes.push_back(c);
  const std::array<bool, 128>& table = re_ascii_spaces();
  for (char32_t c : codes) {
    std::string ch;
    append_utf8(ch, c);
    SCOPED_TRACE(static_cast<std::uint32_t>(c));
    const PyResult m = re_match(space, "fullmatch", PyValue(ch));
    ASSERT_TRUE(m.has_value());
    // The expected answer comes from the engine itself and not from a list written here.
    const bool expected = !m->is_none();
    // In the middle of a text: the answer for the character at pos, and pos
    // moved past it.
    const std::string text = "x" + ch + "y";
    // pos counts bytes here, unlike the pos of a match: for 0x1F600, which takes four bytes, it
    // has to move from 1 to 5.
    std::size_t pos = 1;
    const PyOr<bool> got = re_is_space(text, pos);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, expected);
    EXPECT_EQ(pos, 1 + ch.size());
    // The table has 128 entries, so only ASCII codes may index it.
    if (c < 128) {
      EXPECT_EQ(table[c], expected);
    }
  }
}

TEST(RegexArgs, Endpos) {
  struct Case {
    std::vector<PyValue> args;
    const char* expected;
  };
  // endpos is the third argument. When it is absent or None there is no end, and True counts as 1.
  const Case cases[] = {
      {{PyValue("s")}, "none"},
      {{PyValue("s"), PyValue(1)}, "none"},
      {{PyValue("s"), PyValue(1), PyValue()}, "none"},
      {{PyValue("s"), PyValue(1), PyValue(4)}, "4"},
      {{PyValue("s"), PyValue(1), PyValue(true)}, "1"},
      {{PyValue("s"), PyValue(1), test_support::big("99999999999999999999")},
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {{PyValue("s"), PyValue(1), PyValue(2.0)}, "error Type(\"an integer is required\")"},
  };
  for (const Case& c : cases) {
    PyOr<std::optional<std::int64_t>> r = endpos_arg(c.args);
    // The result has two layers: first an error or an answer, then an answer that may be empty.
    // The number is read only after both have been tested.
    std::string got = !r ? "error " + fmt_error_kind(r.error()) : !*r ? "none" : std::to_string(**r);
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace
}  // namespace tarnek
