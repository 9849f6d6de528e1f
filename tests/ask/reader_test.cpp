// The question reader's driver: its limits, the documented forms, the free
// reading with its negation doubt, the decision between readings, the
// reading without the engine and the debug trace.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "ask/fixture_pack.h"
#include "ask/question_corpus.h"
#include "ask/reader.h"
#include "ask/reader_internal.h"
#include "json/parsed.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

using test_support::json;
using test_support::lasting_model;
using test_support::pack_text;

// Every procedure answers y = 1 with a residual of 0, and counts its runs.
std::atomic<int> procedure_runs{0};
// Ignores both the key and the inputs, so an answer shows that a procedure ran but not which one;
// tests read the chosen key from the result instead. The counter is shared by the whole test
// program and never reset, so a test must compare it with a value taken just before the call.
ProcAnswer answer_one(std::string_view, const InputMap&) {
  ++procedure_runs;
  return ProcOutputs{{{"y", JsonValue::number(1.0)}}, 0.0};
}

// The words here carry the tests: "widget" stands in two names, "area", "cost" and "rate" tell the
// three apart, and the expected messages quote the names as written. The area and cost procedures
// take one number each and gadget_rate takes two, so a reading of gadget_rate needs both r and n.
// Changing a word or a symbol changes what the reader matches.
const char* kProcedures = R"([
  {"key": "widget_area", "name": "Widget area", "native": true, "primary": "y",
   "inputs": [{"symbol": "w", "kind": "number", "meaning": "widget width"}],
   "outputs": [{"symbol": "y", "kind": "number", "meaning": "widget area"}]},
  {"key": "widget_cost", "name": "Widget cost", "native": true, "primary": "y",
   "inputs": [{"symbol": "c", "kind": "number", "meaning": "cost of one widget"}],
   "outputs": [{"symbol": "y", "kind": "number", "meaning": "total widget cost"}]},
  {"key": "gadget_rate", "name": "Gadget rate", "native": true, "primary": "y",
   "inputs": [{"symbol": "r", "kind": "number", "meaning": "gadget rate"}, {"symbol": "n", "kind": "number", "meaning": "gadget count"}],
   "outputs": [{"symbol": "y", "kind": "number", "meaning": "gadget rate"}]}
])";

// Pairs with the same question and one difference each: a target added, 7.0 against 7, a solved
// outcome against an unanswered one, and two different unanswered outcomes. The last two questions
// stand alone, and the very last has an empty outcome, which the reader is expected to report as
// UNRECOGNIZED_FORMAT.
const char* kForms = R"([
  {"q": "Rate of 3 gadgets at 4 per hour?", "outcome": "SOLVED", "key": "gadget_rate", "inputs": {"n": 3, "r": 4.0}},
  {"q": "Rate of 3 gadgets at 4 per hour?", "outcome": "SOLVED", "key": "gadget_rate", "inputs": {"n": 3, "r": 4.0},
   "target": "y"},
  {"q": "Cost of 7 widgets?", "outcome": "SOLVED", "key": "widget_cost", "inputs": {"c": 7.0}},
  {"q": "Cost of 7 widgets?", "outcome": "SOLVED", "key": "widget_cost", "inputs": {"c": 7}},
  {"q": "Width of a widget with 2 sides?", "outcome": "SOLVED", "key": "widget_area", "inputs": {"w": 2.0}},
  {"q": "Width of a widget with 2 sides?", "outcome": "OUT_OF_SCOPE"},
  {"q": "Area of a widget of width -1?", "outcome": "INVALID_INPUT"},
  {"q": "Area of a widget of width -1?", "outcome": "OUT_OF_SCOPE"},
  {"q": "Gadgets without a rate?", "outcome": "NEEDS_INPUT"},
  {"q": "Gadgets without a number?", "outcome": ""}
])";

// Built at the first call and shared by the tests from then on, so no test may rely on having a
// model of its own. Only a reference is kept here, so the model behind it has to live as long as
// the test program uses it.
const Model& fixture() {
  static const Model& m = lasting_model(pack_text(kProcedures, kForms), answer_one);
  return m;
}

// Keeps the order in which the object yields its members, so a test can fix the order of a
// result's members, which looking them up by name cannot show.
std::vector<std::string> member_names(const JsonValue& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.as_object()) names.push_back(name);
  return names;
}

TEST(AnswerQuestion, LimitsOfTheQuestion) {
  // The blanks and the four letters together make exactly kMaxQuestionChars, the longest question
  // still read: the answer is about its words and not about its length.
  const JsonValue longest = answer_question(std::string(kMaxQuestionChars - 4, ' ') + "qqqq");
  EXPECT_EQ(longest.find("outcome")->as_string(), "UNRECOGNIZED_FORMAT");
  EXPECT_EQ(longest.find("message")->as_string(),
            "No capability of this model matches these words. Search the capabilities or use one of the documented "
            "examples.");
  // Three characters over the limit. The leading blanks count towards the length, although "eoq"
  // alone would be a short question. The message spells the limit out, so a change of
  // kMaxQuestionChars must change this text too.
  EXPECT_EQ(
      write_json(answer_question(std::string(kMaxQuestionChars, ' ') + "eoq")),
      R"({"outcome":"INVALID_INPUT","capability":null,"inputs":{},"target":null,"message":"The question is longer than 6000 characters."})");
  // Each "e " is meant as one token of two characters. With "eoq" in front the full text has
  // kMaxTokens + 1 tokens and is refused; cut to kMaxTokens - 2 of them, it has kMaxTokens - 1 and
  // is read as far as a capability. The full text must also fit in kMaxQuestionChars, or it would
  // test the other limit.
  std::string many;
  for (std::size_t k = 0; k < kMaxTokens; ++k) many += "e ";
  EXPECT_EQ(answer_question("eoq " + many).find("message")->as_string(), "The question is too long to read.");
  EXPECT_TRUE(answer_question("eoq " + many.substr(0, (kMaxTokens - 2) * 2)).find("capability")->is_string());
  // Nothing at all and nothing but white space are answered alike, with a prompt to type a
  // question and not with the message for words that match nothing.
  for (const char* blank : {"", "   \n\t"})
    EXPECT_EQ(
        write_json(answer_question(blank)),
        R"({"outcome":"UNRECOGNIZED_FORMAT","capability":null,"inputs":{},"target":null,"message":"Type a question, e.g. one of the documented examples."})");
  // Text that is not blank but gives no word to search by, being filler words in one case and
  // numbers and signs in the other, gets the message for words that match nothing.
  for (const char* words : {"what is the of", "3 + 4 = ?"})
    EXPECT_EQ(answer_question(words).find("message")->as_string(),
              "No capability of this model matches these words. Search the capabilities or use one of the documented "
              "examples.");
}

TEST(AnswerQuestion, DocumentedFormsAgreeOrAreAmbiguous) {
  struct Case {
    const char* question;
    const char* result;
  };
  // The whole written result is compared, so member order, null members and punctuation count.
  // Where a question matches several forms, the capability stays null even if those forms share
  // one key, and that key is offered once. The forms without a key add no alternative, which
  // leaves an empty list for the widget of width -1.
  const Case cases[] = {
      // Two forms, one with a target: they disagree.
      {"Rate of 3 gadgets at 4 per hour?",
       R"({"outcome":"AMBIGUOUS","capability":null,"inputs":{},"target":null,"message":"This question matches documented questions of different capabilities, or reads its values differently: choose one.","alternatives":[{"capability":"gadget_rate","name":"Gadget rate"}],"reading":"form"})"},
      // The integer 7 and the number 7.0 are different readings.
      {"Cost of 7 widgets?",
       R"({"outcome":"AMBIGUOUS","capability":null,"inputs":{},"target":null,"message":"This question matches documented questions of different capabilities, or reads its values differently: choose one.","alternatives":[{"capability":"widget_cost","name":"Widget cost"}],"reading":"form"})"},
      // A solved form and an unanswered one.
      {"Width of a widget with 2 sides?",
       R"({"outcome":"AMBIGUOUS","capability":null,"inputs":{},"target":null,"message":"This question matches documented questions of different capabilities, or reads its values differently: choose one.","alternatives":[{"capability":"widget_area","name":"Widget area"}],"reading":"form"})"},
      // Unanswered forms only.
      {"Area of a widget of width -1?",
       R"({"outcome":"AMBIGUOUS","capability":null,"inputs":{},"target":null,"message":"This question matches documented questions of different capabilities, or reads its values differently: choose one.","alternatives":[],"reading":"form"})"},
      {"Gadgets without a rate?",
       R"({"outcome":"NEEDS_INPUT","capability":null,"inputs":{},"target":null,"message":"This documented question is not answered by the package: see the capability's guide for what it computes.","reading":"form"})"},
      {"Gadgets without a number?",
       R"({"outcome":"UNRECOGNIZED_FORMAT","capability":null,"inputs":{},"target":null,"message":"This documented question is not answered by the package: see the capability's guide for what it computes.","reading":"form"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(write_json(answer_question(fixture(), c.question)), c.result) << c.question;
}

TEST(AnswerQuestion, DocumentedFormWithOtherNumbers) {
  const JsonValue r = answer_question(
      "Find the EOQ for an annual demand of 900 units, an ordering cost of 40 per order and a holding cost of 2 per "
      "unit per year.");
  // A result that names a capability starts with it and puts the outcome after the reading, unlike
  // the refusals above, which start with the outcome.
  EXPECT_EQ(member_names(r), (std::vector<std::string>{"capability", "name", "kind", "inputs", "target", "request",
                                                       "reading", "outcome", "message", "answer"}));
  EXPECT_EQ(r.find("reading")->as_string(), "form");
  // The question gives the demand, the ordering cost and then the holding cost, while the inputs
  // are written as D, H, S: the order of the text does not carry over.
  EXPECT_EQ(write_json(*r.find("inputs")), R"({"D":900.0,"H":2.0,"S":40.0})");
  EXPECT_EQ(r.find("outcome")->as_string(), "SOLVED");
  // Compared as text, so a difference in the last digit fails here, where a comparison within a
  // tolerance would pass.
  EXPECT_EQ(r.find("answer")->find("value")->number_text(), "189.73665961010275");
}

// A negation that could change the answer holds every reading back: by a
// value in its clause, a word of the capability's own name after it, or a
// turning sense.
TEST(AnswerQuestion, NegationMakesEveryReadingDoubtful) {
  for (const char* q :
       {"What is the widget cost, not the area, for width 3?", "Don't find the widget area for width 3.",
        "Turn the widget counter-clockwise: widget area for width 3?"}) {
    const JsonValue r = answer_question(fixture(), q);
    EXPECT_EQ(r.find("outcome")->as_string(), "NEEDS_INPUT") << q;
    // The outcome alone would not show that the engine was left out; a result held back must carry
    // no answer member either.
    EXPECT_FALSE(r.find("answer")) << q;
    EXPECT_NE(r.find("message")->as_string().find("changes the meaning in a way this reader does not read"),
              std::string::npos)
        << q;
  }
  // The message quotes the word as the reader holds it, without its apostrophe, and not as the
  // question writes it.
  const JsonValue r = answer_question(fixture(), "Don't find the widget area for width 3.");
  EXPECT_NE(r.find("message")->as_string().find("the word 'dont' changes"), std::string::npos);
}

// This question is not among kForms, so it takes the free reading, marked "reader" where a
// documented question is marked "form". The message is the capability's name with a full stop, and
// the target is y, the procedure's only output.
TEST(AnswerQuestion, FreeReadingRunsTheCompleteReading) {
  const JsonValue r = answer_question(fixture(), "What is the widget area for a widget width of 3?");
  EXPECT_EQ(r.find("capability")->as_string(), "widget_area");
  EXPECT_EQ(r.find("reading")->as_string(), "reader");
  EXPECT_EQ(write_json(*r.find("inputs")), R"({"w":3.0})");
  EXPECT_EQ(r.find("target")->as_string(), "y");
  EXPECT_EQ(r.find("outcome")->as_string(), "SOLVED");
  EXPECT_EQ(r.find("message")->as_string(), "Widget area.");
}

TEST(AnswerQuestion, HostileTextIsAnsweredWithAnOutcome) {
  // These stay under the character limit, so they reach the reader proper and are not turned away
  // for length: 1999 brackets, 300 pairs of 7 characters each (2100), and 390 numbers with their
  // commas (1840).
  std::string opening(1999, '['), pairs, numbers;
  for (int k = 0; k < 300; ++k) pairs += "(1, 2) ";
  for (int k = 0; k < 390; ++k) numbers += std::to_string(k) + ", ";
  // The fourth case is not valid UTF-8: two bytes that never occur in it, then a lead byte with
  // nothing after it. In the fifth, the zero bytes are built as a std::string, because a plain
  // literal would end at the first of them and the question would be empty.
  const std::string cases[] = {opening,
                               pairs,
                               numbers,
                               "\xff\xfe\xc3",
                               std::string(5, '\0') + "eoq",
                               "demand = [[[[1]]]] and D = 1e999, S: 50 %, H = -0.0e-400",
                               "Newsvendor=1e5]_1,2,3 and 4[[1,2],[3,4]]demand m/s demand=(%(and]"};
  for (const std::string& q : cases) {
    const JsonValue r = answer_question(q);
    // Stops the test here if the result is no object, since the lookups below need one. Which
    // outcome comes back is left open; only its presence and that of a message are required.
    ASSERT_TRUE(r.is_object());
    EXPECT_TRUE(r.find("outcome")->is_string()) << q;
    EXPECT_TRUE(r.find("message")->is_string()) << q;
  }
}

// A negation or an asked word that could change nothing holds nothing back:
// a negation in a clause of no value, a word no capability the question may
// mean names; one that could is still a doubt.
TEST(AnswerQuestion, DoubtsThatChangeNothingHoldNothing) {
  // Only the outcome is compared, not the capability or the values. The two reorder-point
  // questions form a pair: the same values are solved with "Don't" in a sentence of its own and
  // held back once "not" stands before the 3 of the lead time.
  const struct {
    const char* question;
    const char* outcome;
  } cases[] = {
      {"I am not sure of the method. A kiosk buys papers at $0.40 and sells them at $1.50; unsold papers have no "
       "value. Newsvendor demand is normal with mean 300 and standard deviation 50. How many to print?",
       "SOLVED"},
      {"Don't forget the gala. Reorder point: mean daily demand 40, standard deviation 9, lead time 3 days, service "
       "level 95%.",
       "SOLVED"},
      {"Reorder point: mean daily demand 40, standard deviation 9, lead time not 3 days, service level 95%.",
       "NEEDS_INPUT"},
      {"M/M/1 queue: arrivals 4 per hour, service 6 per hour. Find the average queue length for the kiosk.", "SOLVED"},
      // A word another capability names, of a thing and not of a quantity
      // it gives, guards no rival that reads none of these values.
      {"A locksmith has four repairs queued that take 5, 1, 3 and 2 hours. Which order of the repairs makes the "
       "average time each customer waits the shortest?",
       "SOLVED"},
      {"Two cafes pick a price each. Our payoffs [[5, 1], [7, 3]], theirs [[5, 7], [1, 3]]. Which strategy pair is a "
       "pure Nash equilibrium?",
       "SOLVED"},
      // A negation after "and" turns what follows it, not the value before.
      {"Our taxi office sees 3,6 erlangs of offered traffic at peak. It runs 6 phone lines and no hold queue; whoever "
       "finds every line busy hears the engaged tone. What share of calls is blocked?",
       "SOLVED"},
      // A quantity asked beside one of the capability's own still guards.
      {"Compute the mean and the variance of [3, 5, 8, 8, 10].", "NEEDS_INPUT"},
  };
  for (const auto& c : cases) EXPECT_EQ(answer_question(c.question).find("outcome")->as_string(), c.outcome) << c.question;
}

// A writing with no finite value (a division by zero, a quotient past the
// float range) is no value: it is quoted as written, never placed.
TEST(AnswerQuestion, AWritingWithNoFiniteValueIsQuotedNotRead) {
  // A null quoted text means that only the outcome is checked. 1e308/1e-308 would be 1e616, far
  // beyond the largest double of about 1.8e308, so the quotient is infinite although both of its
  // numbers are finite. The quotes belong to the expected text, so the message must show the
  // writing whole.
  const struct {
    const char* question;
    const char* quoted;
  } cases[] = {
      {"The yearly demand at the kiosk is 2/0 crates.", "'2/0'"},
      {"demand 1e308/1e-308 and order cost 40", "'1e308/1e-308'"},
      {"payoffs: 1/0, 2; 3, 4 for a 2 by 2 game", nullptr},
      {"knapsack weights 3/0, 4/0 and capacity 1/0", nullptr},
  };
  for (const auto& c : cases) {
    const JsonValue r = answer_question(c.question);
    ASSERT_TRUE(r.find("outcome")->is_string()) << c.question;
    // Any outcome but SOLVED will do: the rule is that such a writing never becomes an input, not
    // which refusal follows.
    EXPECT_NE(r.find("outcome")->as_string(), "SOLVED") << c.question;
    if (c.quoted != nullptr) {
      EXPECT_NE(r.find("message")->as_string().find(c.quoted), std::string::npos) << c.question;
    }
  }
}

// The reader's depth does not grow with the question: nested brackets and
// long runs of words the patterns walk over read on a small stack.
TEST(AnswerQuestion, DeepOrLongWritingsReadOnASmallStack) {
  // Three shapes of plain nesting: empty, around a single number, and inside the right-hand side
  // of a formula. A reader that called itself once per bracket would go 600 to 1000 calls deep
  // here.
  std::vector<std::string> questions = {std::string(1000, '(') + std::string(1000, ')'),
                                        std::string(999, '[') + "7" + std::string(999, ']'),
                                        "f(x) = " + std::string(600, '(') + "x" + std::string(600, ')')};
  std::string brackets, words;
  // Nesting with a word at each level and values in the middle, so the patterns have something to
  // match at each depth, unlike the bare brackets above.
  for (int k = 0; k < 128; ++k) brackets += "( w ";
  brackets += "demand 40 units";
  for (int k = 0; k < 128; ++k) brackets += " )";
  // One labelled item with 95 words before it and 285 after it: a pattern that walks outwards from
  // "(A)" has a long way to go on both sides.
  for (int k = 0; k < 95; ++k) words += "w ";
  words += "(A) takes 3 ";
  for (int k = 0; k < 285; ++k) words += "w ";
  questions.push_back(brackets);
  questions.push_back(words);
  for (const std::string& q : questions) {
    // Carries the question in and the result out through the single pointer a pthread takes. It
    // lives on this loop's stack, so the thread must be joined before the iteration ends.
    struct Job {
      const std::string* question;
      bool answered = false;
    } job{&q};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 512 KiB. The standard thread class offers no way to choose the stack size, hence the pthread
    // calls. A reader that recursed too deeply would overflow this stack and end the whole test
    // program, not just fail an expectation.
    pthread_attr_setstacksize(&attr, 512 * 1024);
    pthread_t thread;
    // The lambda captures nothing, because only then does it convert to the plain function pointer
    // pthread_create takes; the question therefore travels through arg.
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                    auto* j = static_cast<Job*>(arg);
                    j->answered = answer_question(*j->question).find("outcome")->is_string();
                    return nullptr;
                  },
                  &job),
              0);
    // The join must come before the check of job.answered: it makes the thread's write visible
    // here and keeps job alive until the thread has finished with it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_TRUE(job.answered) << q.substr(0, 60);
  }
}

TEST(QueryWords, DistinctContentWordsAtMostSixty) {
  // "the" is dropped, and "costs", "cost" and "Cost's" fold into one word, so this line adds a
  // single entry.
  std::string text = "the costs cost Cost's ";
  for (int k = 0; k < 70; ++k) text += "w" + std::to_string(k) + " ";
  const auto lists = query_words(tokenize_text(text));
  // The text has 71 distinct words, "cost" and w0 to w69. The first 60 in the order of the text
  // are kept, which makes w58 the last, at index 59. The first term of an entry is the word
  // itself, and for "cost" it has the full weight of 1.
  ASSERT_EQ(lists.size(), 60u);
  EXPECT_EQ(lists[0][0].term, "cost");
  EXPECT_EQ(lists[1][0].term, "w0");
  EXPECT_EQ(lists[0][0].weight, 1.0f);
  EXPECT_EQ(lists[59][0].term, "w58");
}

// Makes a reading by hand, so the decision can be tested without any text. An incomplete one needs
// "x", a symbol no fixture procedure has, and starts with no inputs. A complete one gets 1.0 for
// each input of its procedure; a key the fixture does not know gets none. Tests then change single
// fields.
Reading reading(std::string key, float score, bool complete, std::optional<std::string> target = std::nullopt) {
  Reading r;
  r.key = std::move(key);
  r.score = score;
  r.target = std::move(target);
  if (!complete) r.needs = {"x"};
  // Complete readings carry the inputs their capability needs.
  const Procedure* p = find_procedure(fixture().pack.procedures, r.key);
  if (complete && p != nullptr)
    for (const ProcInput& in : p->inputs) r.inputs.emplace_back(in.symbol, 1.0);
  return r;
}

// Decides and answers, then puts the result in one line: outcome, capability, each alternative
// after a "+", and the message only for AMBIGUOUS, as in "SOLVED widget_area". The capability must
// be a string, so this cannot serve a decision that names none. A solved decision runs the
// procedure. No notes or retrieval scores are passed, so the alternatives come from the readings
// alone.
std::string decided(std::vector<Reading> readings) {
  const auto index = question_index(fixture());
  const JsonValue r = answer_decision(fixture(), decide_readings(fixture().pack, *index, readings, {}, {}));
  std::string out = r.find("outcome")->as_string() + " " + r.find("capability")->as_string();
  if (const JsonValue* alt = r.find("alternatives"))
    for (const JsonValue& a : alt->as_array()) out += " +" + a.find("capability")->as_string();
  if (r.find("outcome")->as_string() == "AMBIGUOUS") out += ": " + r.find("message")->as_string();
  return out;
}

// In the last case the second widget_cost reading is no alternative, having the key of the leader,
// but other keys may repeat among the alternatives. The reading at 0.5 would be the fifth and is
// left out.
TEST(DecideReadings, CompetitorsAndThisOrThat) {
  // 8.4 x 1.2 = 10.08 >= 10: a competitor.
  EXPECT_EQ(decided({reading("widget_area", 10.0f, true), reading("widget_cost", 8.4f, true)}),
            "AMBIGUOUS widget_area +widget_cost: This question can be read by several capabilities (widget_area, "
            "widget_cost): choose one.");
  // 8.0: within a factor 2, but another asked quantity.
  Reading a = reading("widget_area", 10.0f, true, "y"), c = reading("gadget_rate", 8.0f, true);
  // The second reading names no target, so the wider factor for the same target does not apply,
  // and 8.0 x 1.2 = 9.6 stays short of 10.
  EXPECT_EQ(decided({a, c}), "SOLVED widget_area");
  // The same target within a factor 2 competes.
  Reading b = reading("widget_cost", 8.0f, true, "y");
  EXPECT_EQ(decided({a, b}),
            "AMBIGUOUS widget_area +widget_cost: This question can be read by several capabilities (widget_area, "
            "widget_cost): choose one.");
  // An incomplete top reading 1.5 times the complete leader.
  EXPECT_EQ(decided({reading("widget_cost", 15.0f, false), reading("widget_area", 10.0f, true)}),
            "AMBIGUOUS widget_cost +widget_area: This could be Widget cost or Widget area: choose one.");
  // Just under the bound: 1.5 x 10 = 15, which the case before reaches exactly and so is
  // ambiguous, while 14.9 leaves the complete reading to lead alone.
  EXPECT_EQ(decided({reading("widget_cost", 14.9f, false), reading("widget_area", 10.0f, true)}), "SOLVED widget_area");
  // No complete reading: the top one, with up to 4 alternatives of other keys.
  EXPECT_EQ(decided({reading("widget_cost", 5.0f, false), reading("widget_cost", 4.0f, false),
                     reading("widget_area", 3.0f, false), reading("gadget_rate", 2.0f, false),
                     reading("widget_area", 1.0f, false), reading("gadget_rate", 1.0f, false),
                     reading("widget_area", 0.5f, false)}),
            "NEEDS_INPUT widget_cost +widget_area +gadget_rate +widget_area +gadget_rate");
}

// With no complete reading, one that placed none of the values leads one
// about as likely (within a factor 1.5) that placed every input it requires
// (and every value, or doubts no asked word) only where it held them back for a reason of its own,
// not for words that point elsewhere.
TEST(DecideReadings, NoReadingThatPlacedNothingLeadsOneThatPlacedValues) {
  // Scores 10, has no inputs and leaves two values unread. The doubt is the one thing that varies,
  // since it decides whether the reading keeps the lead.
  const auto placed_nothing = [](std::string doubt) {
    Reading r = reading("widget_cost", 10.0f, false);
    r.unread = 2;
    r.doubts = {std::move(doubt)};
    return r;
  };
  // Needs nothing more and has its one input, w, but its doubt still keeps it from being a
  // complete reading. Without that doubt these cases would test the rule for a complete leader
  // instead.
  const auto placed_one = [](float score) {
    Reading r = reading("widget_area", score, false);
    r.needs.clear();
    r.doubts = {"the question does not say 'gizmo', which tells this capability from Widget cost"};
    r.inputs.emplace_back("w", 2.0);
    return r;
  };
  const std::string asked = "the question asks about 'sprocket', which this capability does not mention";
  const std::string own = "the question writes different time units (minute, hour), which this reader does not convert";
  // 10 / 7 is about 1.43, within the factor 1.5, so the reading with a value leads; 10 / 6.6 is
  // about 1.52, so in the next case it does not. With the reading's own doubt, even a score of 9
  // is not enough.
  EXPECT_EQ(decided({placed_nothing(asked), placed_one(7.0f)}), "NEEDS_INPUT widget_area +widget_cost");
  EXPECT_EQ(decided({placed_nothing(asked), placed_one(6.6f)}), "NEEDS_INPUT widget_cost +widget_area");
  EXPECT_EQ(decided({placed_nothing(own), placed_one(9.0f)}), "NEEDS_INPUT widget_cost +widget_area");
  // One that still needs a required input, or left a value unplaced and
  // doubts an asked word, is no better borne out.
  Reading needing = placed_one(9.0f), leaving = placed_one(9.0f);
  // At a score of 9 both variants are well within the factor, so only the change made here can
  // cost them the lead. The second needs two changes, a value left unread and a doubt about an
  // asked word, because by the rule above either one alone would still let it lead.
  needing.needs = {"x"};
  leaving.unread = 1;
  leaving.doubts.push_back(asked);
  EXPECT_EQ(decided({placed_nothing(asked), needing}), "NEEDS_INPUT widget_cost +widget_area");
  EXPECT_EQ(decided({placed_nothing(asked), leaving}), "NEEDS_INPUT widget_cost +widget_area");
}

// With no complete reading, one that placed none of its inputs and whose
// name or own keyword the question does not write yields to one up to a
// factor 2 behind that placed two values by their words, or a list, and
// left fewer values unplaced. One number placed may fit anything. At any
// distance, it yields to one that placed every input it requires, unless
// the question writes a rare word of its name.
TEST(DecideReadings, AReadingThatExplainsMoreOfTheValuesLeads) {
  // The leader to beat: a score of 10, no inputs and six values unread. The three flags say what
  // the question writes of the capability's name or keywords, and each case sets at most one of
  // them, so a kept lead can be traced to that flag.
  const auto empty = [](bool named, bool own_keyword, bool own_word = false) {
    Reading r = reading("widget_cost", 10.0f, false);
    r.unread = 6;
    r.named = named;
    r.own_keyword = own_keyword;
    r.own_word = own_word;
    return r;
  };
  // Starts incomplete and therefore without the default inputs, so it holds just the values
  // passed. It still needs "x" unless a test clears that, which keeps it out of the rule for
  // readings that have every required input.
  const auto placing = [](float score, std::vector<std::pair<std::string, JsonValue>> values, std::size_t unread) {
    Reading r = reading("gadget_rate", score, false);
    for (auto& [symbol, value] : values) r.inputs.emplace_back(symbol, std::move(value));
    r.unread = unread;
    return r;
  };
  const JsonValue two = JsonValue::number(2.0), list = JsonValue::array({JsonValue::number(1.0), JsonValue::number(3.0)});
  struct Case {
    Reading top, other;
    std::string chosen;
  };
  // Two inputs, but n is marked as guessed, so only r counts as placed by its words and the
  // reading falls short of two.
  Reading guessed = placing(6.0f, {{"r", two}, {"n", two}}, 2);
  guessed.guessed = {"n"};
  // A factor 5 behind the leader, far outside the factor 2, but with nothing left to need, so the
  // distance no longer matters. The same reading with its need kept is the last case, and there it
  // does not lead.
  Reading far_complete = placing(2.0f, {{"r", two}, {"n", two}}, 2);
  far_complete.needs.clear();
  // The nearer cases rest on the score and the unread counts: 5.1 is within the factor 2 of 10
  // while 5.0, exactly half, is not, and a single list is enough where a single number is not. The
  // unread count must fall below the leader's six; an equal six leaves the lead where it is.
  const Case cases[] = {
      {empty(false, false), placing(6.0f, {{"r", two}, {"n", two}}, 2), "gadget_rate"},
      {empty(false, false), placing(5.1f, {{"r", list}}, 4), "gadget_rate"},
      {empty(false, false), placing(5.0f, {{"r", two}, {"n", two}}, 2), "widget_cost"},  // a factor 2 behind
      {empty(false, false), placing(6.0f, {{"r", two}}, 2), "widget_cost"},              // one number
      {empty(false, false), guessed, "widget_cost"},                                     // one of them guessed
      {empty(false, false), placing(6.0f, {{"r", two}, {"n", two}}, 6), "widget_cost"},  // no fewer unplaced
      {empty(true, false), placing(6.0f, {{"r", two}, {"n", two}}, 2), "widget_cost"},
      {empty(false, true), placing(6.0f, {{"r", two}, {"n", two}}, 2), "widget_cost"},
      {empty(false, false), far_complete, "gadget_rate"},
      {empty(false, false, true), far_complete, "widget_cost"},  // a rare word of its name
      {empty(false, false), placing(2.0f, {{"r", two}, {"n", two}}, 2), "widget_cost"},  // far, and needing
  };
  // "NEEDS_INPUT " is 12 characters long, so the cut keeps the outcome and the leading key and
  // drops the alternatives, which these cases do not fix.
  for (const Case& c : cases) EXPECT_EQ(decided({c.top, c.other}).substr(0, 12 + c.chosen.size()), "NEEDS_INPUT " + c.chosen);
}

TEST(DecideReadings, AnAmbiguousReadingIsNeverRun) {
  const auto index = question_index(fixture());
  // 9 x 1.2 = 10.8 reaches 10, so the two compete and the decision is ambiguous.
  const std::vector<Reading> tie = {reading("widget_area", 10.0f, true), reading("widget_cost", 9.0f, true)};
  const int before = procedure_runs;
  const JsonValue r = answer_decision(fixture(), decide_readings(fixture().pack, *index, tie, {}, {}));
  EXPECT_EQ(r.find("outcome")->as_string(), "AMBIGUOUS");
  EXPECT_EQ(procedure_runs, before);
  // The same leader without its rival. That this run does count shows that the unchanged counter
  // above was due to the tie and not to a procedure that could not run.
  answer_decision(fixture(), decide_readings(fixture().pack, *index, std::span(tie).first(1), {}, {}));
  EXPECT_EQ(procedure_runs, before + 1) << "the leader alone is run, once";
}

TEST(DecideReadings, NoReadingIsOutOfScope) {
  // Far weaker hits still fill the four alternatives, in retrieval order.
  const auto index = question_index(model());
  std::vector<CapabilityScore> scored;
  // The first score is 100 and the second about 0.1, falling to about 0.02 for the sixth. A
  // cut-off relative to the best hit would leave a single alternative, while four are expected
  // here, taken from entries 0 to 3.
  for (std::size_t k = 0; k < 6; ++k) scored.push_back({k, 100.0f / static_cast<float>(1 + 1000 * k)});
  std::string alternatives;
  for (std::size_t k = 0; k < 4; ++k) alternatives += (k ? "," : "") + index->entries[k].key;
  const std::vector<std::string> notes = {"a list of values", "the asked quantity is not named"};
  struct Case {
    std::span<const std::string> notes;
    const char* message;
  };
  const Case cases[] = {
      {{}, "No capability of this model reads this question. Search the capabilities, or use a documented example."},
      {notes,
       "No capability of this model reads this question (a list of values; the asked quantity is not named). Search "
       "the capabilities, or use a documented example."},
  };
  for (const Case& c : cases) {
    // No readings at all are passed, only notes and scores. Notes are joined with "; " inside one
    // pair of brackets, and with no notes the brackets go too.
    const JsonValue r = answer_decision(model(), decide_readings(model().pack, *index, {}, c.notes, scored));
    EXPECT_EQ(member_names(r),
              (std::vector<std::string>{"outcome", "capability", "inputs", "target", "message", "alternatives"}));
    EXPECT_EQ(r.find("outcome")->as_string(), "OUT_OF_SCOPE");
    EXPECT_EQ(r.find("message")->as_string(), c.message);
    std::string keys;
    for (const JsonValue& a : r.find("alternatives")->as_array())
      keys += (keys.empty() ? "" : ",") + a.find("capability")->as_string();
    EXPECT_EQ(keys, alternatives);
  }
}

TEST(IsCompetitor, AskedQuantityWords) {
  const ModelPack& pack = fixture().pack;
  // widget_cost's y is "total widget cost", gadget_rate's y "gadget rate".
  EXPECT_EQ(asked_quantity_words(pack, reading("widget_cost", 1, true, "y")),
            (std::optional<std::vector<std::string>>{{"widget", "cost"}}));
  // No target, a target that is no output of the capability, and an unknown key each give no value
  // at all, which is not the same as an empty list of words.
  EXPECT_FALSE(asked_quantity_words(pack, reading("widget_cost", 1, true)).has_value());
  EXPECT_FALSE(asked_quantity_words(pack, reading("widget_cost", 1, true, "z")).has_value());
  EXPECT_FALSE(asked_quantity_words(pack, reading("nothing", 1, true, "y")).has_value());
  // Two readings of one capability do not compete, even with different targets and a score within
  // the factor 2.
  EXPECT_TRUE(is_competitor(pack, reading("widget_cost", 5.0f, true, "y"), reading("widget_cost", 10.0f, true, "z")) ==
              false);
  // The weaker reading comes first and the leader second. The shared target "q" is an output of
  // neither, so the same symbol is enough. The bound includes its end: 5.0 x 2 = 10 competes, 4.9
  // x 2 = 9.8 does not.
  EXPECT_TRUE(is_competitor(pack, reading("widget_cost", 5.0f, true, "q"), reading("widget_area", 10.0f, true, "q")));
  EXPECT_FALSE(is_competitor(pack, reading("widget_cost", 4.9f, true, "q"), reading("widget_area", 10.0f, true, "q")));
}

// ---- The question read without the engine ----

std::vector<std::string> texts(const JsonValue* list) {
  // A list that is absent gives the same as an empty one, so a result that leaves out its needs
  // agrees with a reading that has none.
  std::vector<std::string> out;
  if (list != nullptr)
    for (const JsonValue& item : list->as_array()) out.push_back(item.as_string());
  return out;
}

// The reading says of the question all that the ask result says before its
// answer: the same capability, request, offers, needs and message.
void expect_agrees(const AskReading& read, const JsonValue& asked) {
  const JsonValue* capability = asked.find("capability");
  // A failed ASSERT leaves only this helper, not the test that called it, so the remaining
  // questions are still compared. It has to come before the capability is read below.
  ASSERT_EQ(read.capability.has_value(), capability->is_string());
  std::vector<std::string> offered;
  for (const AskAlternative& a : read.alternatives) offered.push_back(a.capability + "/" + a.name);
  std::vector<std::string> alternatives;
  if (const JsonValue* list = asked.find("alternatives"))
    for (const JsonValue& a : list->as_array())
      alternatives.push_back(a.find("capability")->as_string() + "/" + a.find("name")->as_string());
  EXPECT_EQ(offered, alternatives);
  const std::string outcome = asked.find("outcome")->as_string();
  // An ambiguous result never counts as answered, whether or not it has an answer member; the
  // reading must then be incomplete and give an outcome of its own.
  const bool answered = asked.find("answer") != nullptr && outcome != "AMBIGUOUS";
  EXPECT_EQ(read.complete, answered);
  // For a complete reading, outcome and message are not compared: they depend on the engine's run,
  // which the reading leaves out.
  if (!read.complete) {
    ASSERT_TRUE(read.outcome);
    EXPECT_EQ(outcome_word(*read.outcome), outcome);
    EXPECT_EQ(read.message, asked.find("message")->as_string());
  }
  EXPECT_EQ(read.needs, texts(asked.find("needs")));
  // Without a capability the result has no name or request to compare, and looking them up would
  // give null pointers.
  if (!read.capability) return;
  EXPECT_EQ(*read.capability, capability->as_string());
  EXPECT_EQ(read.name, asked.find("name")->as_string());
  const JsonValue& request = *asked.find("request");
  // Compared as written text, so the order of the inputs and the form of a number count: 7 and 7.0
  // would differ.
  EXPECT_EQ(write_json(read.inputs), write_json(*request.find("inputs")));
  const JsonValue* target = request.find("target");
  // The result writes a missing target as null, the reading as an empty optional; both mean that
  // none was read.
  EXPECT_EQ(read.target, target->is_string() ? std::optional<std::string>(target->as_string()) : std::nullopt);
}

TEST(ReadingOfQuestion, SaysWhatTheAnswerSaysBeforeItsAnswer) {
  // The edge cases come first: no text, one word of 2001 letters, filler words only, and words
  // nothing matches. The corpus and every documented form of the model follow, so a new form is
  // covered as soon as it is added.
  std::vector<std::string> questions = {"", std::string(2001, 'x'), "what is the of", "zzzz qqqq"};
  for (const auto& row : test_support::kCorpus) questions.push_back(row.question);
  for (const JsonValue& form : model().pack.forms) questions.push_back(form.find("q")->as_string());
  for (const std::string& q : questions) {
    // Names the question in any failure inside the helper, whose own messages do not show it.
    SCOPED_TRACE(q);
    expect_agrees(reading_of_question(q), answer_question(q));
  }
  // One question for each way the fixture can go: a free reading that runs, forms that disagree, a
  // form without an answer and a negation that holds the reading back.
  for (const char* q : {"What is the widget area for a widget width of 3?", "Cost of 7 widgets?",
                        "Gadgets without a rate?", "Don't find the widget area for width 3."}) {
    SCOPED_TRACE(q);
    expect_agrees(reading_of_question(fixture(), q), answer_question(fixture(), q));
  }
}

TEST(ReadingOfQuestion, NeverRunsTheEngine) {
  const char* question = "What is the widget area for a widget width of 3?";
  const int before = procedure_runs;
  const AskReading read = reading_of_question(fixture(), question);
  EXPECT_TRUE(read.complete);
  // A complete reading has no outcome yet, because that would come from the run. Asking the same
  // question afterwards adds one run, so the unchanged count means the reading stayed clear of the
  // engine and not that the question could not be run.
  EXPECT_FALSE(read.outcome);
  EXPECT_EQ(procedure_runs, before);
  answer_question(fixture(), question);
  EXPECT_EQ(procedure_runs, before + 1);
}

// Whatever escapes the reader or the engine becomes a refusal naming the
// question's opening; read only, the question never reaches the engine.
TEST(ReadingOfQuestion, NothingEscapesEitherFace) {
  // The lambda's return type must be written out: its body only throws, so it would otherwise be
  // deduced as void and not fit the procedure's type.
  const Model& throwing = lasting_model(
      pack_text(kProcedures, kForms),
      [](std::string_view, const InputMap&) -> ProcAnswer { throw std::runtime_error("a procedure that throws"); });
  const std::string question = "The widget area\tfor a\nwidget width of 3";
  const JsonValue r = answer_question(throwing, question);
  EXPECT_EQ(r.find("outcome")->as_string(), "INTERNAL_ERROR");
  // The tab and the line break of the question appear as spaces, so the quoted opening stays on
  // one line.
  EXPECT_EQ(r.find("message")->as_string(),
            "This question could not be read (it begins \"The widget area for a widget width of 3\"). Try other words, "
            "or fill the capability's form.");
  // The same model and question read without trouble here, because the exception comes from the
  // procedure and a reading never calls it.
  const AskReading read = reading_of_question(throwing, question);
  EXPECT_EQ(read.capability, "widget_area");
  EXPECT_TRUE(read.complete);
}

TEST(Trace, EightLinesOnlyWhenAskedForExactly) {
  // Ten capabilities that differ only in their key, so the one question reaches them all alike and
  // there are more readings than the eight lines the trace may print.
  std::string procs = "[";
  for (int k = 0; k < 10; ++k)
    procs += std::string(k ? "," : "") + R"({"key": "sprocket_)" + std::to_string(k) +
             R"(", "name": "Sprocket", "inputs": [{"symbol": "s", "kind": "number", "meaning": "sprocket size"}]})";
  const Model& m = lasting_model(pack_text(procs + "]"));
  // Sets or clears the variable before asking, and clears it again afterwards so that no later
  // test is traced. The answer itself is ignored; only what goes to the error stream during the
  // call is returned.
  const auto trace = [&](const char* value) {
    if (value) {
      setenv("VQ_ASK_DEBUG", value, 1);
    } else {
      unsetenv("VQ_ASK_DEBUG");
    }
    testing::internal::CaptureStderr();
    answer_question(m, "sprocket size 3");
    unsetenv("VQ_ASK_DEBUG");
    return testing::internal::GetCapturedStderr();
  };
  const std::string on = trace("1");
  EXPECT_EQ(std::count(on.begin(), on.end(), '\n'), 8);
  // The key is padded to 40 columns, 10 characters and 30 blanks here, and " score " adds 7 more,
  // which makes the 47 compared. The rest of the line is left to the test of the layout.
  EXPECT_EQ(on.substr(0, 47), "sprocket_0" + std::string(30, ' ') + " score ");
  // Only the exact value "1" turns the trace on; another value that looks like a yes leaves it as
  // silent as an unset variable.
  EXPECT_EQ(trace("true"), "");
  EXPECT_EQ(trace(nullptr), "");
}

TEST(Trace, LineLayout) {
  // The score is rounded to three decimals, 12.3456 to 12.346, and "eoq" is padded with 37 blanks
  // to the same 40 columns.
  Reading r = reading("eoq", 12.3456f, true, "Q");
  EXPECT_EQ(trace_line(r), std::string("eoq") + std::string(37, ' ') +
                               " score  12.346 complete true needs [] unread 0 doubt [] target Some(\"Q\")\n");
  // Filling in needs is enough to make the line say "complete false": completeness follows from
  // the other fields and is not set on its own.
  r.needs = {"D", "S"};
  // Holds both quotes and a backslash, which the line must escape so that each doubt can still be
  // told from the quotes and commas around it.
  r.doubts = {"a \"quoted\" \\ doubt"};
  r.unread = 2;
  r.target.reset();
  EXPECT_EQ(trace_line(r), std::string("eoq") + std::string(37, ' ') +
                               " score  12.346 complete false needs [\"D\", \"S\"] unread 2 doubt [\"a \\\"quoted\\\" "
                               "\\\\ doubt\"] target None\n");
}

}  // namespace
}  // namespace tarnek
