/*
 * Checks the validator math_to_text on formula trees written as JSON text. Each tree is parsed by
 * json() and passed to math_to_text, whose result is empty for a tree it accepts and a message for
 * one it does not. Two tables drive the first two tests through the same comparison, and a third
 * table uses trees with several faults to fix which one is reported. The messages are compared as
 * whole strings, so a change in their wording or in the order of the walk shows up here.
 */
#include "desktop/math_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::json;

// One tree and the result expected for it. The comparison is between two optionals, so one
// EXPECT_EQ checks both whether there is a fault and how it is worded.
struct CheckCase {
  // JSON source text. The raw strings use the delimiter j because trees such as ["d","(",")",...]
  // contain a closing parenthesis followed by a quote, which would end a plain raw string early.
  const char* tree;
  // The complete message, or nullopt when the tree has to be accepted.
  std::optional<std::string> fault;
};

// Well-formed trees: every tag at the arities it accepts.
const CheckCase kAccepted[] = {
    {R"j(["i","x"])j", std::nullopt},
    {R"j(["i","x",5])j", std::nullopt},  // further arguments are not looked at
    {R"j(["n","7"])j", std::nullopt},
    {R"j(["o","="])j", std::nullopt},
    {R"j(["p",","])j", std::nullopt},
    {R"j(["r","max"])j", std::nullopt},
    {R"j(["k","v"])j", std::nullopt},
    {R"j(["t"," and "])j", std::nullopt},
    {R"j(["s",0])j", std::nullopt},
    {R"j(["s",-0.25])j", std::nullopt},
    {R"j(["s",1e-400])j", std::nullopt},  // underflows to zero: finite
    {R"j(["g",[]])j", std::nullopt},
    {R"j(["g",[["i","a"],["o","+"],["n","1"]]])j", std::nullopt},
    {R"j(["^",["i","x"],["n","2"]])j", std::nullopt},
    {R"j(["_",["i","x"],["n","0"]])j", std::nullopt},
    {R"j(["^_",["i","x"],["n","0"],["n","2"]])j", std::nullopt},
    {R"j(["f",["i","a"],["i","b"]])j", std::nullopt},
    {R"j(["f",["i","a"],["i","b"],0])j", std::nullopt},
    {R"j(["f",["i","a"],["i","b"],"x"])j", std::nullopt},
    {R"j(["q",["i","x"]])j", std::nullopt},
    {R"j(["q",["i","x"],["n","3"]])j", std::nullopt},
    {R"j(["L","∑",null,null])j", std::nullopt},
    {R"j(["L","∑",["i","i"],["i","n"]])j", std::nullopt},
    {R"j(["d","(",")",["i","x"]])j", std::nullopt},
    {R"j(["d","","|",["i","x"]])j", std::nullopt},
    {R"j(["a","bar",["i","x"]])j", std::nullopt},
    {R"j(["m",[[["i","a"]]],"[","]"])j", std::nullopt},
    {R"j(["m",[[["i","a"],["i","b"]],[]],"","","rl"])j", std::nullopt},
    {R"j(["m",[],"(",")",5])j", std::nullopt},  // the alignment is not examined
};

// Each fault, in each of the seven message forms.
const CheckCase kRejected[] = {
    // not a node
    {R"j("x")j", "not a node: \"x\""},
    {R"j(null)j", "not a node: null"},
    {R"j([])j", "not a node: []"},
    {R"j([1,2])j", "not a node: [1,2]"},
    {R"j({"g":[]})j", "not a node: {\"g\":[]}"},
    {R"j(["g",[["i","a"],7]])j", "not a node: 7"},
    {R"j(["f",["i","a"],[]])j", "not a node: []"},
    {R"j(["L","∑",null,"n"])j", "not a node: \"n\""},
    {R"j(["q",["i","x"],null])j", "not a node: null"},
    // unknown node or arity
    {R"j(["zz",1])j", "unknown node zz with 1 arguments"},
    {R"j(["",1])j", "unknown node  with 1 arguments"},
    {R"j(["x",["i","a"]])j", "unknown node x with 1 arguments"},
    {R"j(["^",["i","x"]])j", "unknown node ^ with 1 arguments"},
    {R"j(["_",["i","x"],["n","1"],["n","2"]])j", "unknown node _ with 3 arguments"},
    {R"j(["^_",["i","x"],["n","1"]])j", "unknown node ^_ with 2 arguments"},
    {R"j(["f",["i","a"]])j", "unknown node f with 1 arguments"},
    {R"j(["q"])j", "unknown node q with 0 arguments"},
    {R"j(["a",["i","x"]])j", "unknown node a with 1 arguments"},
    {R"j(["d","(",["i","x"]])j", "unknown node d with 2 arguments"},
    {R"j(["L","∑",null])j", "unknown node L with 2 arguments"},
    {R"j(["m",[],"("])j", "unknown node m with 2 arguments"},
    {R"j(["g"])j", "g: row"},  // the row's own message comes first
    // text
    {R"j(["i"])j", "i: text"},
    {R"j(["i",5])j", "i: text"},
    {R"j(["t",null])j", "t: text"},
    {R"j(["r",["r","x"]])j", "r: text"},
    {R"j(["L",1,null,null])j", "L: text"},
    {R"j(["a",1,["i","x"]])j", "a: text"},
    {R"j(["d","(",1,["i","x"]])j", "d: text"},
    {R"j(["m",[],1,")"])j", "m: text"},
    {R"j(["m",[],"(",null])j", "m: text"},
    // rows
    {R"j(["g","x"])j", "g: row"},
    {R"j(["g",{}])j", "g: row"},
    {R"j(["m","x","[","]"])j", "m: rows"},
    {R"j(["m",["x"],"[","]"])j", "m: row"},
    {R"j(["m",[[["i","a"]],5],"[","]"])j", "m: row"},
    // space
    {R"j(["s","x"])j", "s: em"},
    {R"j(["s",1e400])j", "s: em"},
    {R"j(["s"])j", "s: em"},
    {R"j(["s",null])j", "s: em"},
};

// The loop uses EXPECT_EQ, so one failing tree does not stop the rest, and the tree's text is
// printed to identify the row.
TEST(MathToText, AcceptsWellFormedTrees) {
  for (const CheckCase& c : kAccepted) EXPECT_EQ(math_to_text(json(c.tree)), c.fault) << c.tree;
}

TEST(MathToText, NamesTheFault) {
  for (const CheckCase& c : kRejected) EXPECT_EQ(math_to_text(json(c.tree)), c.fault) << c.tree;
}

// The walk is depth first, arguments left to right: the first fault met wins.
TEST(MathToText, ReportsTheFirstFaultInWalkOrder) {
  // Each tree here has at least two faults. In the second one "n" has a number for its text, "s"
  // has a string for its width and the last argument is no node; the answer is "n: text". Once the
  // "n" is mended, as in the third tree, "s: em" comes up instead.
  const CheckCase cases[] = {
      {R"j(["g",[["i"],["s","x"]]])j", "i: text"},
      {R"j(["^_",["n",1],["s","x"],[]])j", "n: text"},
      {R"j(["^_",["n","1"],["s","x"],[]])j", "s: em"},
      {R"j(["f",["g",[["q"]]],["i"]])j", "unknown node q with 0 arguments"},
      // the cells come before the delimiters
      {R"j(["m",[[["i",1]]],1,1])j", "i: text"},
      {R"j(["m",[[["i","a"]]],1,1])j", "m: text"},
      // the delimiters of "d" come before its body
      {R"j(["d",1,")",["i"]])j", "d: text"},
      {R"j(["L","∑",["zz"],["i"]])j", "unknown node zz with 0 arguments"},
  };
  // Stopping at a later fault or joining several messages would both fail this comparison.
  for (const CheckCase& c : cases) EXPECT_EQ(math_to_text(json(c.tree)), c.fault) << c.tree;
}

// The space message is also available on its own through space_error(). The test ties the two
// together, so the text cannot change in one place alone.
TEST(MathToText, SpaceErrorIsTheSpaceMessage) {
  EXPECT_EQ(space_error(), "s: em");
  // The string "1" looks like a number but is not a JSON number, so it is a fault.
  EXPECT_EQ(math_to_text(json(R"j(["s","1"])j")), space_error());
}

}  // namespace
}  // namespace tarnek
