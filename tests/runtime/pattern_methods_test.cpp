/*
 * Calls the methods of a compiled pattern by name with a list of argument values, and compares the
 * described result or error with a text. It covers how many arguments a method takes, which types
 * they may have and what the optional ones mean. One pattern serves all the rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/describe.h"
#include "runtime/object_methods.h"
#include "runtime/regex.h"

namespace tarnek {
namespace {

using namespace test_support;

TEST(PatternMethods, ArgumentsAreReadInOrder) {
  // On "abc" this matches only at index 1, so match from 0 gives None while match from 1 succeeds,
  // which shows whether pos was read.
  PyResult p = re_compile("b+");
  ASSERT_TRUE(p.has_value());
  struct Case {
    const char* name;
    std::vector<PyValue> args;
    const char* expected;
  };
  // True counts as the integer 1, and a float is refused even when whole. None is refused as pos
  // but accepted as endpos, where it means no end. For sub the order is replacement, text, count:
  // a count of 1 turns "abbcb" into "axcb". A name that is not supported gives an error naming it.
  const Case cases[] = {
      {"match", {PyValue("abc")}, "NoneType None"},
      {"match", {PyValue("abc"), PyValue(1)}, "re.Match <re.Match object; span=(1, 2), match='b'>"},
      {"match", {PyValue("abc"), PyValue(true)}, "re.Match <re.Match object; span=(1, 2), match='b'>"},
      {"match", {PyValue("abc"), PyValue()}, "error Type(\"an integer is required\")"},
      {"match", {PyValue("abc"), PyValue(0), PyValue()}, "NoneType None"},
      {"search", {PyValue("abbc"), PyValue(0), PyValue(2)}, "re.Match <re.Match object; span=(1, 2), match='b'>"},
      {"search",
       {PyValue("abc"), test_support::big("100000000000000000000")},
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {"search", {PyValue("abc"), PyValue(0), PyValue("x")}, "error Type(\"an integer is required\")"},
      {"fullmatch", {PyValue("bb")}, "re.Match <re.Match object; span=(0, 2), match='bb'>"},
      {"match", {}, "error Type(\"match()\")"},
      {"fullmatch", {PyValue(3)}, "error Type(\"a str is required\")"},
      // The string is checked before pos.
      {"search", {PyValue(3), PyValue("x")}, "error Type(\"a str is required\")"},
      {"sub", {PyValue("x")}, "error Type(\"sub()\")"},
      {"sub", {PyValue("x"), PyValue("abbcb")}, "str 'axcx'"},
      {"sub", {PyValue("x"), PyValue("abbcb"), PyValue(1)}, "str 'axcb'"},
      {"sub", {PyValue("x"), PyValue(7)}, "error Type(\"a str is required\")"},
      {"sub", {PyValue("x"), PyValue("ab"), PyValue(1.0)}, "error Type(\"an integer is required\")"},
      {"split", {PyValue("abcbd")}, "list ['a', 'c', 'd']"},
      {"split", {PyValue("abcbd"), PyValue(1)}, "list ['a', 'cbd']"},
      {"split", {PyValue(5)}, "error Type(\"a str is required\")"},
      {"split", {}, "error Type(\"split()\")"},
      {"findall", {PyValue("abcbb")}, "list ['b', 'bb']"},
      {"findall", {PyValue("abcbb"), PyValue(2)}, "list ['bb']"},
      {"findall", {PyValue("abcbb"), PyValue(0), PyValue(4)}, "list ['b', 'b']"},
      {"findall", {PyValue("abc"), PyValue()}, "error Type(\"an integer is required\")"},
      {"findall", {}, "error Type(\"findall()\")"},
      {"finditer", {PyValue("a")}, "error Unsupported(\"re.finditer\")"},
      {"Match", {}, "error Unsupported(\"re.Match\")"},
  };
  // Errors are described as text too, so one comparison serves successes and failures.
  for (const Case& c : cases) EXPECT_EQ(describe(pattern_method(*p, c.name, c.args)), c.expected) << c.name;
}

}  // namespace
}  // namespace tarnek
