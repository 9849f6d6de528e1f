// The question index built from a pack (entries, word sets, rarity,
// vocabulary, name words, symbols, signatures, templates) and its cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ask/fixture_pack.h"
#include "ask/question_index.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

using test_support::fixture_pack;
using test_support::lasting_model;
using test_support::pack_text;

// Copies the set into a sorted vector, so the expectations below do not depend on the order in
// which the set is walked.
std::vector<std::string> sorted(const WordSet& set) {
  std::vector<std::string> out(set.begin(), set.end());
  std::sort(out.begin(), out.end());
  return out;
}

// The tests rely on the gaps in this pack: the empty family and topic, an input type that is
// missing for F_ and empty for v, an optional input A, and two forms without a key, one SOLVED and
// one OUT_OF_SCOPE. Changing one of them shifts expected values in more than one test.
const char* kFormulaPack = R"({"model": "m", "version": "2", "kinds": {"number": {"dim": []}},
  "relations": [{"key": "kinetic_energy", "name": "Kinetic energy", "equation": "E = m v^2 / 2", "family": "",
    "symbols": {"E": {"kind": "energy", "desc": "kinetic energy"}, "m": {"kind": "mass", "desc": "mass of the body"}},
    "order": ["E", "m"], "forms": {}, "residual_terms": [], "residual_bounded": [],
    "examples": ["A 3 kg ball moves."], "assumptions": ["speeds far below light"]}],
  "procedures": [
    {"key": "break_even_point", "name": "Break-even point", "topic": "", "method": "divide the fixed cost",
     "keywords": ["cost volume profit"], "templates": ["When does it break even?"], "questions": ["Break even for costs 5?"],
     "inputs": [{"symbol": "F_", "kind": "number", "meaning": "fixed costs"},
                {"symbol": "p", "kind": "number", "type": "vector", "meaning": "price"},
                {"symbol": "v", "kind": "number", "type": "", "meaning": "variable cost"}],
     "outputs": [{"symbol": "Q", "meaning": "break-even quantity"}]},
    {"key": "two_costs", "name": "Cost and cost again", "topic": "money_matters", "method": "",
     "inputs": [{"symbol": "A", "kind": "number", "required": false}, {"symbol": "b", "kind": "number"}]}
  ],
  "forms": [{"q": "Break even for fixed costs 5?", "outcome": "SOLVED", "key": "break_even_point", "inputs": {}},
            {"q": "no key", "outcome": "SOLVED"},
            {"q": "Refused.", "outcome": "OUT_OF_SCOPE"}]})";

TEST(BuildQuestionIndex, EntriesWordSetsAndTexts) {
  const QuestionIndex index = build_question_index(fixture_pack(kFormulaPack));
  ASSERT_EQ(index.entries.size(), 3u);
  // The relation comes first in the entries, then the procedures in pack order. Its empty family
  // gives the topic "formulas", where a procedure with an empty topic gets "other".
  const IndexEntry& formula = index.entries[0];
  EXPECT_EQ(formula.key, "kinetic_energy");
  EXPECT_EQ(formula.kind, "formula");
  EXPECT_EQ(formula.topic, "formulas");
  // The examples come before the equation, which also serves as the summary.
  EXPECT_EQ(formula.texts, (std::vector<std::string>{"A 3 kg ball moves.", "E = m v^2 / 2"}));
  EXPECT_EQ(formula.summary, "E = m v^2 / 2");
  ASSERT_EQ(formula.word_sets.size(), 6u);
  // These words come from the symbol descriptions "kinetic energy" and "mass of the body": "of"
  // and "the" are dropped, and the repeated sense of order in the pack is lost in the set.
  EXPECT_EQ(sorted(formula.word_sets[3].words), (std::vector<std::string>{"body", "energy", "kinetic", "mass"}));
  // The words of the assumption "speeds far below light", with the plural reduced to "speed".
  EXPECT_EQ(sorted(formula.word_sets[5].words), (std::vector<std::string>{"below", "far", "light", "speed"}));

  const IndexEntry& proc = index.entries[1];
  EXPECT_EQ(proc.kind, "procedure");
  EXPECT_EQ(proc.topic, "other");
  // Order matters here: templates, then questions, then the method text.
  EXPECT_EQ(proc.texts,
            (std::vector<std::string>{"When does it break even?", "Break even for costs 5?", "divide the fixed cost"}));
  EXPECT_EQ(proc.summary, "divide the fixed cost");
  // Word sets are told apart by position, so each weight belongs to a fixed place in the list. An
  // empty set keeps its place, as the empty topic at position 3 shows.
  const float weights[] = {4.0f, 3.5f, 3.0f, 2.0f, 1.5f, 1.0f, 0.7f};
  ASSERT_EQ(proc.word_sets.size(), 7u);
  for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(proc.word_sets[k].weight, weights[k]);
  EXPECT_EQ(sorted(proc.word_sets[1].words), (std::vector<std::string>{"break", "even", "point"}));
  EXPECT_TRUE(proc.word_sets[3].words.empty());  // empty topic
  // Input and output meanings share this set: "quantity" comes only from the output Q. A
  // hyphenated word goes in whole and in parts, so "break-even" also gives "break" and "even".
  EXPECT_EQ(sorted(proc.word_sets[4].words), (std::vector<std::string>{"break", "break-even", "cost", "even", "fixed",
                                                                       "price", "quantity", "variable"}));
  EXPECT_EQ(index.entries[2].topic, "money matters");
}

TEST(BuildQuestionIndex, RarityVocabularyAndNameWords) {
  // 72 procedures: every name holds "capability", one also "unique" in its
  // name and questions; "twice" appears twice in one name.
  std::string procs = "[";
  for (int k = 0; k < 72; ++k) {
    std::string name = k == 0 ? "unique capability twice twice" : "capability " + std::to_string(k);
    procs += (k ? "," : "") + std::string(R"({"key": "p)") + std::to_string(k) + R"(", "name": ")" + name +
             R"(", "questions": [")" + (k == 0 ? "unique" : "") + R"("]})";
  }
  const QuestionIndex index = build_question_index(fixture_pack(pack_text(procs + "]")));
  // The values fit ln(1 + entries / entries holding the word): ln(1 + 72/1) = ln 73, about 4.29,
  // and ln(1 + 72/72) = ln 2, about 0.693. "unique" stands in both the name and the questions of
  // one procedure but counts once.
  EXPECT_EQ(index.idf.at("unique"), 4.2904596f);
  EXPECT_EQ(index.idf.at("capability"), 0.6931472f);
  std::vector<std::string> keys;
  for (const auto& [w, _] : index.idf) keys.push_back(w);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(index.vocabulary, keys);
  EXPECT_EQ(index.name_words[0].words, (std::vector<std::string>{"capability", "twice", "unique"}));
  // The weight sums the rarity of each distinct name word, so the doubled "twice" adds 4.29 once,
  // for a total near 9.27. The brackets follow the sorted word order, because float sums can
  // depend on order and the comparison is exact.
  EXPECT_EQ(index.name_words[0].weight, (0.6931472f + 4.2904596f) + 4.2904596f);
  // The name is "capability 5"; the number is not kept as a name word.
  EXPECT_EQ(index.name_words[5].words, (std::vector<std::string>{"capability"}));
}

TEST(BuildQuestionIndex, SymbolsSignaturesAndTemplates) {
  const QuestionIndex index = build_question_index(fixture_pack(kFormulaPack));
  // Symbols are held in lower case, from the relation and from procedure inputs. The output symbol
  // Q is absent.
  EXPECT_EQ(sorted(index.symbols), (std::vector<std::string>{"a", "b", "e", "f_", "m", "p", "v"}));
  // Each pair is type, then kind. A missing or empty type counts as "number", and the pairs are
  // sorted, so the vector p comes last although the pack lists it second.
  const InputSignature three = {{"number", "number"}, {"number", "number"}, {"vector", "number"}};
  EXPECT_EQ(index.signatures.at(three), (std::vector<std::string>{"break_even_point"}));
  InputSignature three_all = three;
  // The extra pair ("*", "all") marks the signature made of all inputs, required or not. Here
  // every input is required, so both signatures lead to the same key.
  three_all.emplace_back("*", "all");
  EXPECT_EQ(index.signatures.at(three_all), (std::vector<std::string>{"break_even_point"}));
  // A is optional, so the required inputs of two_costs come down to b alone.
  EXPECT_EQ(index.signatures.at({{"number", "number"}}), (std::vector<std::string>{"two_costs"}));
  EXPECT_EQ(index.signatures.size(), 4u);
  ASSERT_EQ(index.form_templates.size(), 2u);  // the form without a key gives none
  EXPECT_EQ(index.form_templates[0].key, "break_even_point");
  // This form has no key either, yet it is kept: only the SOLVED one was skipped, which is why it
  // sits at index 1.
  EXPECT_EQ(index.form_templates[1].outcome, Outcome::OutOfScope);
}

TEST(BuildQuestionIndex, EmptyPack) {
  const QuestionIndex index = build_question_index(fixture_pack(pack_text("[]")));
  EXPECT_TRUE(index.entries.empty());
  EXPECT_TRUE(index.vocabulary.empty());
  EXPECT_TRUE(index.signatures.empty());
}

TEST(Fingerprint, SipHash13WithZeroKeys) {
  // Reference values from an independent SipHash-1-3 (zero keys).
  const std::string abc = "abc";
  // The cast to signed lets the hash be compared with a reference written as a negative number.
  // Three bytes stay below one 8-byte SipHash word, while the 13 bytes of the next case fill one
  // word and leave a tail of five.
  EXPECT_EQ(static_cast<std::int64_t>(siphash13({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()})),
            -4594863902769663758LL);
  const std::string model_ff = "optimization\xff";
  EXPECT_EQ(
      static_cast<std::int64_t>(siphash13({reinterpret_cast<const std::uint8_t*>(model_ff.data()), model_ff.size()})),
      5777235671851209456LL);
}

TEST(Fingerprint, CoversIdentifyingDataOnly) {
  const auto fp = [](std::string_view procs, std::string_view forms = "[]") {
    return model_fingerprint(fixture_pack(pack_text(procs, forms)));
  };
  const std::uint64_t base = fp(R"([{"key": "a", "name": "A", "templates": ["t"], "inputs": [{"symbol": "x"}]}])");
  // model "fixture", version "1", no forms, then key, name, 1 template, 1 input.
  std::string stream =
      "fixture\xff"
      "1\xff";
  // The number of forms, zero, as eight bytes.
  stream += std::string(8, '\0');
  // The literals are split because a hex escape takes in every hex digit after it: "\xffA" in one
  // piece would be read as a single, too large escape.
  stream +=
      "a\xff"
      "A\xff";
  // The explicit length 8 is needed, since a string built from the bare literal would stop at the
  // first zero byte. Each count is 1 with the lowest byte first.
  stream += std::string("\x01\0\0\0\0\0\0\0", 8) + std::string("\x01\0\0\0\0\0\0\0", 8);
  EXPECT_EQ(base, siphash13({reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()}));
  // Only the numbers of templates and inputs are hashed, not their contents, so an edit that keeps
  // key, name and both counts leaves the fingerprint as it was.
  EXPECT_EQ(base, fp(R"([{"key": "a", "name": "A", "templates": ["other"], "questions": ["q"],
                        "keywords": ["k"], "inputs": [{"symbol": "y", "meaning": "m"}]}])"));
  // From here each pack differs from the base in one hashed item: the name, the template count,
  // the input count, then the form count.
  EXPECT_NE(base, fp(R"([{"key": "a", "name": "B", "templates": ["t"], "inputs": [{"symbol": "x"}]}])"));
  EXPECT_NE(base, fp(R"([{"key": "a", "name": "A", "templates": [], "inputs": [{"symbol": "x"}]}])"));
  EXPECT_NE(base, fp(R"([{"key": "a", "name": "A", "templates": ["t"], "inputs": []}])"));
  EXPECT_NE(base, fp(R"([{"key": "a", "name": "A", "templates": ["t"], "inputs": [{"symbol": "x"}]}])",
                     R"([{"q": "x", "outcome": "SOLVED"}])"));
  EXPECT_NE(fp("[]"), 0u);
}

TEST(QuestionIndexCache, SharesOneIndexPerModel) {
  const auto a = question_index();
  const auto b = question_index();
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a.get(), question_index(model()).get());
  EXPECT_EQ(a->entries.size(), model().pack.procedures.size());
}

TEST(QuestionIndexCache, ConcurrentFirstCallsGetEqualIndexes) {
  const Model& m = lasting_model(kFormulaPack);
  std::vector<std::shared_ptr<const QuestionIndex>> got(8);
  std::atomic<int> ready = 0;
  std::vector<std::thread> threads;
  for (int k = 0; k < 8; ++k)
    threads.emplace_back([&, k] {
      // Each thread reports in and waits for all eight, so that the first calls overlap as much as
      // possible.
      ++ready;
      while (ready < 8) std::this_thread::yield();
      // The vector has its full size before the threads start and each thread writes only its own
      // element, so no lock is needed; the joins come before the reads.
      got[k] = question_index(m);
    });
  for (auto& t : threads) t.join();
  for (const auto& index : got) {
    ASSERT_NE(index, nullptr);
    // Contents are compared rather than pointers, as callers racing on the first call may each get
    // an index of their own.
    EXPECT_EQ(index->vocabulary, got[0]->vocabulary);
    EXPECT_EQ(index->entries.size(), 3u);
  }
  // Later calls return an index built by one of the first callers.
  const auto later = question_index(m);
  EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&](const auto& i) { return i.get() == later.get(); }));
}

TEST(QuestionIndexCache, HoldsAtMost64Indexes) {
  // The packs have equal text, so the expected size holds only if each model takes its own place
  // in the cache. Seventy exceeds the limit whatever earlier tests left there.
  for (int k = 0; k < 70; ++k) question_index(lasting_model(pack_text("[]")));
  EXPECT_EQ(question_index_cache_size(), 64u);
  // With the cache full, a new model still gets a usable index and the size does not grow.
  const auto index = question_index(lasting_model(pack_text("[]")));
  EXPECT_TRUE(index->entries.empty());
  EXPECT_EQ(question_index_cache_size(), 64u);
}

}  // namespace
}  // namespace tarnek
