// A small part of the figures golden corpus with every test run: the figures
// of each capability's worked example and first generated requests, drawn
// again and compared with the digests recorded in tests/golden/figures/ (the
// whole corpus is checked by scripts/golden --figures).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "golden/figures_corpus.h"
#include "model/dispatch.h"

namespace tarnek::golden {
namespace {

const std::filesystem::path kSource = TARNEK_GOLDEN_SOURCE_DIR;

TEST(GoldenFiguresSample, TheWorkedExamplesAndFirstRequestsDrawTheRecordedFigures) {
  const auto family_of = families(kSource);
  std::map<std::string, std::map<std::string, std::map<std::string, Recorded>>> records;
  std::size_t compared = 0, drawn = 0;
  for (const DispatchRow& row : dispatch_table()) {
    const std::string key(row.key);
    ASSERT_TRUE(family_of.contains(key)) << key;
    const std::string& family = family_of.at(key);
    if (!records.contains(family))
      records[family] = read_record(kSource / "tests" / "golden" / "figures" / (family + ".txt"));
    for (const CorpusRequest& r : figure_corpus_for(key)) {
      if (!in_figure_sample(r.id)) continue;
      SCOPED_TRACE(key + " " + r.id);
      const auto& ids = records[family][key];
      const auto found = ids.find(r.id);
      ASSERT_NE(found, ids.end()) << "not in the record; scripts/golden record --figures writes it";
      EXPECT_EQ(found->second.request_digest, request_digest(r.text)) << "the generator makes another request";
      const std::string figures = figures_text(r.text);
      EXPECT_EQ(figure_kinds(figures), found->second.outcome);
      EXPECT_EQ(answer_digest(figures), found->second.answer_digest)
          << "other figures; scripts/golden check build --figures shows them beside the recorded ones";
      ++compared;
      drawn += figures != "[]";
    }
  }
  EXPECT_EQ(compared, dispatch_table().size() * (1 + kFigureSampleGenerated));
  // Most of them draw something: a sample of empty lists would test little.
  EXPECT_GT(drawn, compared / 2);
}

}  // namespace
}  // namespace tarnek::golden
