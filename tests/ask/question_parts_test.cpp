// The asked sentence and phrase of a question, the output it asks for, the
// unread inputs by kind, and the word filters of the readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ask/fixture_pack.h"
#include "ask/question_parts.h"

namespace tarnek {
namespace {

using test_support::fixture_pack;
using test_support::pack_text;

// The separator is written once `out` holds text, so {"a", "b"} gives "a b" and an empty list
// gives "". The tables below rely on that: an expected "" means that no words were found.
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Copies the set into a vector in byte order, so that a comparison does not hang on the set's own
// iteration order. Expected lists must therefore be written in that order too: "lead" before
// "lead_time" before "time".
std::vector<std::string> sorted(const WordSet& set) {
  std::vector<std::string> out(set.begin(), set.end());
  std::sort(out.begin(), out.end());
  return out;
}

// The apostrophe vanishes and joins its halves, while the hyphen splits; the numbers, the plus
// sign and the brackets yield no words.
TEST(QuestionWords, PiecesOfWordTokens) {
  EXPECT_EQ(joined(question_words(tokenize_text("Don't over-order 5 + [1]"))), "dont over order");
}

// Spans are half-open token ranges, with punctuation counted as tokens. In the first case "A
// machine costs 100 ." takes tokens 0 to 4, so "What" is 5 and the closing "?" is 10, just outside
// the span. Where no question verb is found the expected span is the first sentence, as in the
// last case, which stops at the full stop, token 8, and leaves "Policy" out.
TEST(QuestionSpan, LastVerbToTheSentenceEnd) {
  struct Case {
    const char* text;
    std::size_t start, end;
  };
  const Case cases[] = {
      {"A machine costs 100. What is the total cost?", 5, 10},
      {"What is the mean? Give the variance.", 5, 8},
      {"the cost of five", 0, 4},
      {"What's the cost?", 0, 3},  // what's is no question verb
      {"", 0, 0},
      {"how; much", 0, 1},
      // A verb that is also a thing's name asks only where a verb stands.
      {"Next state B. Please state the value.", 5, 8},
      {"Rows by the next state B, C. Policy?", 0, 8},
  };
  for (const Case& c : cases) {
    const auto [s, e] = question_span(tokenize_text(c.text));
    EXPECT_EQ(s, c.start) << c.text;
    EXPECT_EQ(e, c.end) << c.text;
  }
}

// Leading words such as "the", "total" and "expected" are dropped from the phrase, but "fewest"
// stays. When neither a question verb nor a closing request is found, the phrase comes from the
// start of the text: "They run in parallel." asks nothing, so the result is "jobs".
TEST(AskedPhraseWords, AfterTheVerbOrAtTheStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"Determine the total cost.", "cost"},
      {"If demand is 50, the cost?", ""},  // a statement opener
      {"50 units: the cost?", "cost"},     // after a colon, a question without values
      {"50 units, cost 3: 20?", ""},       // a number first
      {"Expected waiting time for 3 servers", "waiting time"},
      {"A bank has 3 tellers. How long is the wait?", "long"},
      {"What is the expected waiting time?", "waiting time"},
      {"", ""},
      // Without a question verb, a last sentence after others that ends in
      // "?" or opens with a direction is the asked one.
      {"Service level 95 %, lead time 3 days. Reorder point?", "reorder point"},
      {"Jobs 5, 4 and 3 on 2 machines. Minimise the makespan.", "makespan"},
      {"Jobs 5, 4 and 3 on 2 machines. They run in parallel.", "jobs"},
      {"Minimise the makespan.", "minimise the makespan"},  // a direction alone is no question verb
      {"Reorder point?", "reorder point"},
      // ... also where the message goes on after it; a request inside the
      // sentence asks from its modal on.
      {"Pallet sizes 4, 7 and 9. Fewest trucks? I'll book them by noon. Regards", "fewest trucks"},
      {"Scores in the sheet. Before we pick a crew, can you check the total score?", "score"},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(joined(asked_phrase_words(tokenize_text(text))), words) << text;
}

TEST(AskedWordForms, NamingFormsWithHyphenPieces) {
  // A hyphenated word gives itself and then its pieces, "data" and "set" give nothing, and "costs"
  // is reduced to "cost". The result is a list, not a set: "cost" comes twice and the input order
  // is kept.
  EXPECT_EQ(joined(asked_word_forms(std::vector<std::string>{"cost-effective", "data", "set", "costs"})),
            "cost-effective cost effective cost");
}

// Built on the first call and kept for the whole run, so the references that `proc` hands out stay
// valid. Each entry sets up one way of matching: both outputs of "tie" end in "cost", "quantity"
// stands in the name of "named" but in neither of its meanings, and the meanings of "by_symbol"
// share no word with its symbols. In "mixed", input "e" has no type on purpose.
const ModelPack& pack() {
  static const ModelPack p = fixture_pack(pack_text(R"([
    {"key": "queue", "name": "Queue waiting", "primary": "Wq",
     "outputs": [{"symbol": "Wq", "meaning": "expected waiting time"}, {"symbol": "Lq", "meaning": "expected queue length"}]},
    {"key": "tie", "name": "Tie thing", "primary": "A",
     "outputs": [{"symbol": "A", "meaning": "total cost"}, {"symbol": "B", "meaning": "mean cost"}]},
    {"key": "named", "name": "Break-even quantity", "primary": "Q",
     "outputs": [{"symbol": "Q", "meaning": "units to sell"}, {"symbol": "R", "meaning": "revenue there"}]},
    {"key": "single", "name": "Single output", "primary": "x", "outputs": [{"symbol": "x", "meaning": "optimal point"}]},
    {"key": "by_symbol", "name": "By symbol", "primary": "order_cost",
     "outputs": [{"symbol": "lead_time", "meaning": "delay"}, {"symbol": "order_cost", "meaning": "money"}]},
    {"key": "mixed", "name": "Mixed", "inputs": [
      {"symbol": "v", "type": "vector"}, {"symbol": "n", "type": "integer"}, {"symbol": "e"},
      {"symbol": "c", "type": "choice", "choices": ["minimum", "maximum"]}, {"symbol": "t", "type": "text"},
      {"symbol": "b", "type": "boolean"}, {"symbol": "m", "type": "matrix"}, {"symbol": "g", "type": "edges"},
      {"symbol": "x", "type": "number"}]}
  ])"));
  return p;
}

// The key must be one of those in `pack()`, since the lookup's result is dereferenced without a
// check.
const Procedure& proc(std::string_view key) { return *find_procedure(pack().procedures, key); }

// An empty result becomes "none", so a table row can expect "no output"; no fixture symbol may be
// spelled that way.
std::string asked(std::string_view key, std::string_view question) {
  return asked_output(proc(key), tokenize_text(question)).value_or("none");
}

// A tie is left undecided rather than given to the primary output: "cost" fits both A and B
// equally, so the answer is "none", while "mean" tips it to B.
TEST(AskedOutput, ByTheAskedWordThenBySentenceWords) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"queue", "What is the expected waiting time?", "Wq"},
      {"queue", "What is the expected queue length?", "Lq"},
      {"queue", "Find the length.", "Lq"},
      {"tie", "What is the cost?", "none"},        // equal overlap counts
      {"tie", "What is the total cost?", "none"},  // "total" is passed over as a lead word
      {"tie", "What is the mean cost?", "B"},
      {"named", "Find the quantity.", "Q"},  // the last word of the name: the primary
      {"single", "Find x.", "x"},            // a single letter: scored by the sentence
      {"single", "Find Q.", "none"},
      {"single", "Determine the optimal point.", "x"},
      {"by_symbol", "What is the lead time?", "lead_time"},
      {"by_symbol", "Find the y.", "none"},
      {"queue", "Find y for the waiting time.", "Wq"},  // no usable form: the sentence's words
      {"queue", "If the rate doubles, find it.", "none"},
  };
  for (const auto& [key, q, symbol] : cases) EXPECT_EQ(asked(key, q), symbol) << key << ": " << q;
}

// Results are indices into `outputs`. "time" ends the first meaning and "lq" matches a symbol
// despite its case, but "expected" merely opens both meanings and so names neither.
TEST(OutputsNamedBy, LastHeadWordOrSymbolPiece) {
  const Procedure& q = proc("queue");
  EXPECT_EQ(outputs_named_by(q.outputs, "time"), (std::vector<std::size_t>{0}));
  EXPECT_EQ(outputs_named_by(q.outputs, "lq"), (std::vector<std::size_t>{1}));
  EXPECT_EQ(outputs_named_by(q.outputs, "expected"), (std::vector<std::size_t>{}));
  // The naming set joins the whole symbol, its pieces at the underscore and the words of the
  // meaning.
  EXPECT_EQ(sorted(output_naming_set(proc("by_symbol").outputs[0])),
            (std::vector<std::string>{"delay", "lead", "lead_time", "time"}));
}

TEST(UnreadInputs, ByKindAndNotYetRead) {
  // Symbols in "mixed" are one letter long, so the joined string shows both which inputs came back
  // and their order.
  const auto symbols = [](const std::vector<const ProcInput*>& inputs) {
    std::string out;
    for (const ProcInput* in : inputs) out += in->symbol;
    return out;
  };
  const auto& inputs = proc("mixed").inputs;
  // Vectors, matrices and edges count as lists. The text input "t" and the boolean "b" appear in
  // none of the three groups.
  EXPECT_EQ(symbols(unread_list_inputs(inputs, {})), "vmg");
  // The untyped "e" is expected among the numbers, beside the integer "n" and the number "x".
  EXPECT_EQ(symbols(unread_number_inputs(inputs, {})), "nex");
  EXPECT_EQ(symbols(unread_choice_inputs(inputs, {})), "c");
  // The second argument holds the symbols already read, which are left out of the result.
  EXPECT_EQ(symbols(unread_list_inputs(inputs, {"m"})), "vg");
  EXPECT_EQ(symbols(unread_number_inputs(inputs, {"e", "x"})), "n");
}

TEST(WordFilters, NamingWordsAndPieces) {
  ProcInput in;
  in.symbol = "Holding_Costs";
  in.meaning = "holding cost per unit per period";
  // Symbol and meaning both supply "holding" and "cost", which the set merges once "Costs" is
  // lowered and made singular; "per" is dropped.
  EXPECT_EQ(sorted(input_words(in)), (std::vector<std::string>{"cost", "holding", "period", "unit"}));
  // Unlike `asked_word_forms`, the whole "cost-effective" is not kept beside its pieces, and
  // "sample" is dropped.
  EXPECT_EQ(sorted(naming_word_set("cost-effective sample size")),
            (std::vector<std::string>{"cost", "effective", "size"}));
  // This filter keeps words as written, so "cost" and "costs" both remain. "rate" goes because the
  // given set holds it; with an empty set, as in the next check, it stays.
  EXPECT_EQ(joined(naming_words_not_in(std::vector<std::string>{"the", "set", "xy", "cost", "rate", "costs"},
                                       WordSet{"rate"})),
            "cost costs");
  EXPECT_EQ(joined(naming_words_not_in(std::vector<std::string>{"rate"}, {})), "rate");
  // `add_naming_word` does reduce "costs" to "cost", and it keeps the single letter "q", though
  // the filter above dropped the two-letter "xy".
  WordSet set;
  for (const char* w : {"costs", "the", "data", "q"}) add_naming_word(set, w);
  EXPECT_EQ(sorted(set), (std::vector<std::string>{"cost", "q"}));
  EXPECT_EQ(joined(text_word_pieces("wait_probability")), "wait probability");
  EXPECT_EQ(joined(text_word_pieces("Counter-Clockwise")), "counter clockwise");
  EXPECT_EQ(joined(word_pieces("don't-stop")), "dont stop");
}

}  // namespace
}  // namespace tarnek
