// The reader's words of the capabilities (data/reader_words.json): the
// built-in file agrees with the built-in pack, a bad declaration is refused
// with what is wrong, and the roles and parts declared, not the words of an
// input's meaning, decide where formulas, tables and story shapes go.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ask/fixture_pack.h"
#include "ask/free_readers.h"
#include "ask/question_index.h"
#include "embedded.h"
#include "json/json.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

using test_support::fixture_pack;
using test_support::pack_text;

// Three checks share one read of the embedded text: some capability takes each part the scan can
// fill, the descriptions match the vocabulary, and the built index holds declared roles. Adding a
// part or role to the reader therefore means extending the data file as well, or this test fails.
TEST(ReaderWordsData, TheBuiltInFileAgreesWithTheBuiltInPack) {
  const auto text = embedded_file("reader_words.json");
  ASSERT_TRUE(text.has_value());
  // The declarations are checked against the pack's own capabilities and symbols, so renaming an
  // input in the model without renaming it in the data file surfaces here, with the reader's error
  // text printed.
  const auto read = read_reader_words(model().pack, *text);
  ASSERT_TRUE(read.has_value()) << read.error();
  // Every part the scan gives a value is taken by some capability: a part
  // none takes would leave every such story unread.
  for (const std::string_view part : reader_parts()) {
    // One taker among the inputs of all capabilities is enough. The flag starts afresh for each
    // part, so a part taken earlier cannot hide a later one that nothing takes.
    bool taken = false;
    for (const CapabilityWords& c : *read)
      for (const InputRoles& in : c.inputs) taken = taken || in.takes(part_named(part).value());
    // EXPECT rather than ASSERT lets the loop go on, so one run lists all the parts left without a
    // taker.
    EXPECT_TRUE(taken) << part;
  }
  // Its "about" says what each role and part of the reader's vocabulary
  // is, and names none the reader does not know.
  const auto doc = parse_json(*text);
  ASSERT_TRUE(doc.has_value());
  const JsonValue* about = doc->find("about");
  ASSERT_NE(about, nullptr);
  // The three vocabularies share one check, paired with the member of "about" that describes them.
  // The names here must match the keys in the data file exactly, including the space in "result
  // roles".
  for (const auto& [name, vocabulary] : {std::pair{"roles", reader_roles()}, std::pair{"parts", reader_parts()},
                                         std::pair{"result roles", reader_output_roles()}}) {
    const JsonValue* described = about->find(name);
    ASSERT_NE(described, nullptr) << name;
    ASSERT_TRUE(described->is_object());
    // The equal count catches a description of something the reader does not know, and the lookup
    // below catches a word left undescribed. Neither check alone would show that the two sets
    // agree.
    EXPECT_EQ(described->as_object().size(), vocabulary.size()) << name;
    for (const std::string_view v : vocabulary) EXPECT_NE(described->find(v), nullptr) << v;
  }
  // The index of the built-in model carries them.
  const auto index = question_index();
  // A single declared role anywhere in the index is enough, since this only shows that the
  // declarations got as far as the index. Which input gets which role is tested on the fixture
  // packs further down.
  bool any = false;
  for (const IndexEntry& e : index->entries)
    for (const InputRoles& in : e.declared) any = any || !in.roles.empty();
  EXPECT_TRUE(any);
}

// A small capability that gives the refusals something to miss: u is a vector, n an integer, and
// open the single output. None of the inputs is a flag, which is why "affirmed by" on u is refused
// below.
const char* kTwoInputs = R"([{"key": "toll", "name": "Toll", "inputs": [
    {"symbol": "u", "kind": "number", "type": "vector", "meaning": "first list"},
    {"symbol": "n", "kind": "number", "type": "integer", "meaning": "a count"}],
  "outputs": [{"symbol": "open", "meaning": "the gate"}]}])";

TEST(ReaderWordsData, ABadDeclarationIsRefusedWithWhatIsWrong) {
  // One valid pack serves all the cases, so a refusal can come only from the declaration being
  // tried.
  const ModelPack pack = fixture_pack(pack_text(kTwoInputs));
  // The declaration is one JSON object, and the fault is a fragment that must occur in the error.
  // Matching a fragment leaves the rest of the message free to change.
  struct Bad {
    std::string declaration, fault;
  };
  // Each row names something real except for the point under test. For example, "x^2" is a sound
  // term but lacks the role coefficient, while "x + y" has that role but is a sum and not one
  // term. A capability listed as answering like itself gets the same error as an unknown one, and
  // a role given as a list is refused although the word inside it is known.
  const Bad cases[] = {
      {R"({"capability": "ferry", "input": "u", "role": "objective"})", "unknown capability \"ferry\""},
      {R"({"capability": "toll", "input": "w", "role": "objective"})", "unknown input \"w\" of toll"},
      {R"({"capability": "toll", "input": "u", "role": "goal"})", "unknown role \"goal\""},
      {R"({"capability": "toll", "input": "u", "parts": ["pairs.third"]})", "unknown part \"pairs.third\""},
      // A part of columns is declared by its columns, never whole.
      {R"({"capability": "toll", "input": "u", "parts": ["tiers"]})", "unknown part \"tiers\""},
      {R"({"capability": "toll", "input": "u", "role": ["objective"]})", "declares an unknown role"},
      {R"({"capability": "toll", "input": "u", "colour": "red"})", "unknown field \"colour\""},
      {R"({"capability": "toll", "input": "u", "term": "x^2"})", "term without the role coefficient"},
      {R"({"capability": "toll", "input": "u", "role": "coefficient", "term": "x + y"})", "no term of a polynomial"},
      {R"({"capability": "toll", "input": "n", "parts": ["waiting"], "plus": "k"})", "adds an unknown input of toll"},
      {R"({"capability": "toll", "input": "u", "rows": "lanes"})", "rows is not a list of words"},
      {R"({"capability": "toll", "input": "u", "place": 1.5})", "no whole number from 1 to 20"},
      {R"({"input": "u", "role": "objective"})", "names no capability and input"},
      {R"({"capability": "toll", "output": "fare", "role": "yes or no"})", "unknown output of toll"},
      {R"({"capability": "toll", "output": "open", "role": "objective"})", "unknown role of a result"},
      {R"({"capability": "toll", "output": "open", "role": "yes or no", "rows": ["lanes"]})",
       "gives a result the field \"rows\""},
      {R"({"capability": "toll", "answers alike": ["ferry"]})", "answers alike an unknown capability \"ferry\""},
      {R"({"capability": "toll", "answers alike": ["toll"]})", "answers alike an unknown capability \"toll\""},
      {R"({"capability": "toll", "said by": "whole"})", "said by is not a list of words"},
      {R"({"capability": "toll", "said by": ["whole"], "rows": ["lanes"]})", "gives a capability the field \"rows\""},
      {R"({"capability": "toll"})", "declares nothing of the capability"},
      {R"({"capability": "toll", "input": "u", "affirmed by": ["both lanes"]})", "which is no flag"},
  };
  for (const Bad& c : cases) {
    // The declaration is wrapped as the sole entry of a document for the right model, so the error
    // must speak of declaration 1: the count starts at one, not zero.
    const std::string text = R"({"model": "fixture", "declarations": [)" + c.declaration + "]}";
    const auto read = read_reader_words(pack, text);
    // ASSERT is needed because error() is read next, which is valid only when the read has failed.
    ASSERT_FALSE(read.has_value()) << c.declaration;
    EXPECT_NE(read.error().find("declaration 1 of the reader's words"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(c.fault), std::string::npos) << read.error();
  }
  // With an empty list of declarations nothing but the model name can be at fault, so this
  // isolates the check that the words belong to the pack they are read with.
  const auto other = read_reader_words(pack, R"({"model": "shipping", "declarations": []})");
  ASSERT_FALSE(other.has_value());
  EXPECT_NE(other.error().find("of the model shipping, not fixture"), std::string::npos) << other.error();
  // Building the index reports bad words by throwing, where read_reader_words returns an error.
  // The text is cut off after its opening brace, so it is not even valid JSON.
  EXPECT_THROW(build_question_index(pack, "{"), std::invalid_argument);
}

// Capabilities whose meanings say nothing of the roles their inputs play:
// each twice, with its declarations and without.
std::string role_pack() {
  // The procedures are joined as JSON text. The opening bracket makes the size 1, so a size above
  // 1 means an entry has already been written and a comma must come first.
  std::string procedures = "[";
  const auto both = [&](std::string_view key, std::string_view inputs) {
    // The two entries differ only in key and name: "plan" and "plan_bare" get identical inputs.
    // Any difference in what is read from one question must then come from the declarations, which
    // use the key without the suffix.
    for (const std::string_view suffix : {"", "_bare"})
      procedures += std::string(procedures.size() > 1 ? "," : "") + R"({"key": ")" + std::string(key) +
                    std::string(suffix) + R"(", "name": ")" + std::string(key) + std::string(suffix) +
                    R"(", "inputs": )" + std::string(inputs) + "}";
  };
  both("plan", R"([{"symbol": "g", "kind": "number", "type": "vector", "meaning": "first list"},
                   {"symbol": "M", "kind": "number", "type": "matrix", "meaning": "grid"},
                   {"symbol": "h", "kind": "number", "type": "vector", "meaning": "second list"},
                   {"symbol": "way", "kind": "number", "type": "choice", "choices": ["maximize", "minimize"], "meaning": "way"}])");
  both("bowl",
       R"([{"symbol": "p", "kind": "number", "meaning": "one"}, {"symbol": "q", "kind": "number", "meaning": "two"},
                   {"symbol": "r", "kind": "number", "meaning": "three"}])");
  both(
      "kiosk",
      R"([{"symbol": "top", "kind": "number", "meaning": "level"}, {"symbol": "fall", "kind": "number", "meaning": "step"}])");
  both("shop", R"([{"symbol": "s1", "kind": "number", "type": "vector", "meaning": "first times"},
                   {"symbol": "s2", "kind": "number", "type": "vector", "meaning": "second times"}])");
  // K is an optional total of places, while a question tends to state how many can wait. The
  // declaration for K therefore adds s to the waiting number.
  both("booth", R"([{"symbol": "s", "kind": "number", "type": "integer", "meaning": "clerks on duty"},
                    {"symbol": "K", "kind": "number", "type": "integer", "meaning": "places", "required": false}])");
  both("dock", R"([{"symbol": "cap", "kind": "number", "type": "integer", "meaning": "total capacity"},
                   {"symbol": "fee", "kind": "number", "meaning": "fee per trip"}])");
  return pack_text(procedures + "]");
}

// These declarations name the plain keys and leave the "_bare" twins out. They cover the different
// ways to claim a value: a role, a term of a polynomial, a place in a numbered series, a part with
// another input added, and a noun. With "plus", 5 visitors waiting and 3 clerks give K = 5 + 3 =
// 8.
const char* kRoleWords = R"({"model": "fixture", "declarations": [
  {"capability": "plan", "input": "g", "role": "objective"},
  {"capability": "plan", "input": "M", "role": "constraint matrix"},
  {"capability": "plan", "input": "h", "role": "right-hand side"},
  {"capability": "plan", "input": "way", "role": "sense"},
  {"capability": "bowl", "input": "p", "role": "coefficient", "term": "x^2"},
  {"capability": "bowl", "input": "q", "role": "coefficient", "term": "x"},
  {"capability": "bowl", "input": "r", "role": "coefficient", "term": "1"},
  {"capability": "kiosk", "input": "top", "role": "intercept"},
  {"capability": "kiosk", "input": "fall", "role": "drop"},
  {"capability": "shop", "input": "s1", "place": 1},
  {"capability": "shop", "input": "s2", "place": 2},
  {"capability": "booth", "input": "K", "parts": ["waiting"], "plus": "s"},
  {"capability": "dock", "input": "cap", "words": ["berth"]}]})";

// The inputs read, as JSON.
std::string read_inputs(const QuestionIndex& index, const ModelPack& pack, std::string_view key,
                        std::string_view question) {
  // The tokens are kept in a named variable so that they outlive the reading made from them.
  const auto tokens = tokenize_text(question);
  // The lookup is dereferenced unchecked, so the key must be in the pack. A mistyped key in a test
  // would be undefined behaviour, not a failed expectation.
  const Reading r = read_values(index, pack, *find_procedure(pack.procedures, key), tokens);
  JsonObject inputs;
  // Members are added in the order of the reading, and the results are compared as text. The
  // expectations therefore fix the order and the number form too: 8 for an integer, 8.0 for a real
  // number.
  for (const auto& [name, value] : r.inputs) inputs.emplace_back(name, input_value_to_json(value));
  return write_json(JsonValue::object(std::move(inputs)));
}

TEST(ReaderWordsData, RolesReachTheInputsThatDeclareThem) {
  const ModelPack pack = fixture_pack(role_pack());
  const QuestionIndex index = build_question_index(pack, kRoleWords);
  // Both expected texts belong to the same question: declared for the plain key, bare for its
  // "_bare" twin.
  struct Case {
    std::string_view key, question, declared, bare;
  };
  // Without declarations those inputs get only what other words give (a
  // choice by its word, servers by their noun) or the written order.
  const Case cases[] = {
      {"plan", "Minimise 7a + 2b subject to a + 4b >= 8 and 3a + b >= 6.",
       R"({"g":[7.0,2.0],"M":[[1.0,4.0],[3.0,1.0]],"h":[8.0,6.0],"way":"minimize"})", R"({"way":"minimize"})"},
      {"bowl", "Where is g(x) = 5x^2 - 20x + 9 lowest?", R"({"p":5.0,"q":-20.0,"r":9.0})", "{}"},
      {"kiosk", "Sales follow q = 640 - 8p.", R"({"top":640.0,"fall":8.0})", "{}"},
      {"shop", "On machine 2 the parts take 4, 6 and 3 minutes; on machine 1 they take 5, 2 and 7 minutes.",
       R"({"s1":[5.0,2.0,7.0],"s2":[4.0,6.0,3.0]})", R"({"s1":[4.0,6.0,3.0],"s2":[5.0,2.0,7.0]})"},
      {"booth", "A booth has 3 clerks on duty and 5 more visitors can wait.", R"({"s":3,"K":8})", R"({"s":3})"},
      {"dock", "The marina rents 64 berths at a fee per trip of 15.", R"({"cap":64,"fee":15.0})", R"({"fee":15.0})"},
  };
  // In the shop question machine 2 is written first. The declared places still put 5, 2, 7 into
  // s1, while the bare twin fills s1 with 4, 6, 3 in written order. In the kiosk question 640 - 8p
  // gives a fall of 8.0, because a drop is held without its minus sign, whereas the coefficient of
  // -20x keeps its sign as -20.0.
  for (const Case& c : cases) {
    EXPECT_EQ(read_inputs(index, pack, c.key, c.question), c.declared) << c.question;
    EXPECT_EQ(read_inputs(index, pack, std::string(c.key) + "_bare", c.question), c.bare) << c.question;
  }
}

// Two games alike but for the parts their inputs declare; a third input
// whose meaning names the row player takes nothing of a story of pairs.
const char* kGames = R"([
  {"key": "duel", "name": "Duel", "inputs": [
    {"symbol": "P", "kind": "number", "type": "matrix", "meaning": "first grid"},
    {"symbol": "Q", "kind": "number", "type": "matrix", "meaning": "second grid"},
    {"symbol": "R", "kind": "number", "type": "matrix", "meaning": "row player payoffs", "required": false}]},
  {"key": "lone", "name": "Lone", "inputs": [
    {"symbol": "P", "kind": "number", "type": "matrix", "meaning": "first grid"},
    {"symbol": "Q", "kind": "number", "type": "matrix", "meaning": "column player payoffs", "required": false}]},
  {"key": "bands", "name": "Bands", "inputs": [
    {"symbol": "u", "kind": "number", "type": "vector", "meaning": "unit price of each tier"},
    {"symbol": "m", "kind": "number", "type": "vector", "meaning": "minimum order quantity of each tier"}]},
  {"key": "bands_bare", "name": "Bands bare", "inputs": [
    {"symbol": "u", "kind": "number", "type": "vector", "meaning": "unit price of each tier"},
    {"symbol": "m", "kind": "number", "type": "vector", "meaning": "minimum order quantity of each tier"}]}])";

// In lone, Q is left undeclared although its meaning speaks of the column player, and bands_bare
// is not mentioned although its meanings speak of tiers. Both must stay empty, which shows that
// wording does not stand in for a declaration here.
const char* kGameWords = R"({"model": "fixture", "declarations": [
  {"capability": "duel", "input": "P", "parts": ["pairs.first"]},
  {"capability": "duel", "input": "Q", "parts": ["pairs.second"]},
  {"capability": "lone", "input": "P", "parts": ["pairs.first"]},
  {"capability": "bands", "input": "u", "parts": ["tiers.price"]},
  {"capability": "bands", "input": "m", "parts": ["tiers.least"]}]})";

TEST(ReaderWordsData, AValueOfAPartGoesToTheInputDeclaringItAndNowhereElse) {
  const ModelPack pack = fixture_pack(pack_text(kGames));
  const QuestionIndex index = build_question_index(pack, kGameWords);
  // The first option of a label picks the row and the second the column. The first numbers of the
  // pairs give P = [[3, 7], [1, 5]] and the second numbers give Q = [[3, 1], [7, 5]]. The payoffs
  // are uneven off the diagonal, so a swapped or transposed grid would show.
  const std::string_view pairs =
      "Two kiosks price Cheap or Dear. Takings (east kiosk, west kiosk): Cheap/Cheap (3, 3), Cheap/Dear (7, 1), "
      "Dear/Cheap (1, 7), Dear/Dear (5, 5).";
  EXPECT_EQ(read_inputs(index, pack, "duel", pairs), R"({"P":[[3.0,7.0],[1.0,5.0]],"Q":[[3.0,1.0],[7.0,5.0]]})");
  // The second numbers have no declared taker in lone, so they are dropped and do not drift into
  // Q.
  EXPECT_EQ(read_inputs(index, pack, "lone", pairs), R"({"P":[[3.0,7.0],[1.0,5.0]]})");
  // The tiers are read by their lower bounds: "fewer than 400" starts at 0, "400 to 899" at 400
  // and "900 or more" at 900. The upper bound 899 does not appear among the values.
  const std::string_view tiers =
      "Hinges cost $6 each for fewer than 400, $5.50 for 400 to 899 and $5.10 for 900 or more.";
  EXPECT_EQ(read_inputs(index, pack, "bands", tiers), R"({"u":[6.0,5.5,5.1],"m":[0.0,400.0,900.0]})");
  EXPECT_EQ(read_inputs(index, pack, "bands_bare", tiers), "{}");
}

}  // namespace
}  // namespace tarnek
