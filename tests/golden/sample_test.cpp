// A small part of the golden corpus with every test run: each capability's
// worked example and first generated requests, made again by the generator
// and answered again, byte for byte as committed in sample.jsonl (the whole
// corpus is checked by scripts/golden).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "golden/corpus.h"
#include "model/dispatch.h"

namespace tarnek::golden {
namespace {

const std::filesystem::path kSource = TARNEK_GOLDEN_SOURCE_DIR;

TEST(GoldenSample, EveryCapabilityAnswersItsExampleAndFirstRequestsAsCommitted) {
  std::map<std::pair<std::string, std::string>, FullAnswer> sample;
  for (FullAnswer& a : read_full_answers(sample_file(kSource))) sample[{a.key, a.id}] = std::move(a);
  std::size_t compared = 0;
  for (const DispatchRow& row : dispatch_table()) {
    for (const CorpusRequest& r : corpus_for(row.key, {})) {
      if (!in_sample(r.id)) continue;
      SCOPED_TRACE(r.key + " " + r.id);
      const auto found = sample.find({r.key, r.id});
      ASSERT_NE(found, sample.end()) << "not in the sample; scripts/golden record writes it";
      EXPECT_EQ(r.text, found->second.request) << "the generator makes another request";
      EXPECT_EQ(answer_text(r.text), found->second.answer);
      ++compared;
    }
  }
  EXPECT_EQ(compared, sample.size()) << "the sample holds requests of no capability";
}

// A sample written apart from the record (or edited by hand) would let the
// test and the script disagree about the same answer.
TEST(GoldenSample, AgreesWithTheRecord) {
  const auto family_of = families(kSource);
  std::map<std::string, std::map<std::string, std::map<std::string, Recorded>>> records;
  for (const FullAnswer& a : read_full_answers(sample_file(kSource))) {
    SCOPED_TRACE(a.key + " " + a.id);
    ASSERT_TRUE(family_of.contains(a.key));
    const std::string& family = family_of.at(a.key);
    if (!records.contains(family))
      records[family] = read_record(kSource / "tests" / "golden" / "record" / (family + ".txt"));
    const auto& ids = records[family][a.key];
    const auto found = ids.find(a.id);
    ASSERT_NE(found, ids.end());
    EXPECT_EQ(found->second.request_digest, request_digest(a.request));
    EXPECT_EQ(found->second.answer_digest, answer_digest(a.answer));
  }
}

}  // namespace
}  // namespace tarnek::golden
