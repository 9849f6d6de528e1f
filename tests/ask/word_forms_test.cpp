// Word forms the readers take for one another: a verb in -ing for the word
// a set holds, and the stem the forms of one verb share.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ask/word_forms.h"

namespace tarnek {
namespace {

TEST(WordForms, IngFormStandsForTheWordTheSetHolds) {
  struct Case {
    const char* word;
    std::vector<std::string> set;
    const char* stem;  // "" where the set holds none of its forms
  };
  const std::vector<Case> cases = {
      {"ordering", {"order"}, "order"},
      {"making", {"make"}, "make"},
      {"shipping", {"ship"}, "ship"},
      {"filling", {"fill", "fil"}, "fill"},  // the whole stem before a doubled letter drops
      {"sailing", {"sai"}, ""},              // only a doubled letter drops
      {"sing", {"s"}, ""},                   // too short to be a form in -ing
      {"ordered", {"order"}, ""},
      {"ordering", {"orders"}, ""},
  };
  for (const Case& c : cases) {
    const WordSet set(c.set.begin(), c.set.end());
    EXPECT_EQ(ing_stem_in(c.word, set), c.stem) << c.word;
  }
}

TEST(WordForms, FormsOfOneVerbShareAStem) {
  const std::vector<std::pair<std::vector<const char*>, const char*>> groups = {
      {{"sand", "sanded", "sanding", "sands", "sander"}, "sand"},
      {{"glaze", "glazed", "glazes", "glazing"}, "glaz"},
      {{"cut", "cutting"}, "cut"},
      {{"drill", "drilled", "drilling"}, "dril"},
      {{"bake", "bakes"}, "bake"},  // a suffix leaves at least four letters
  };
  for (const auto& [forms, stem] : groups)
    for (const char* form : forms) EXPECT_EQ(stem_of(form), stem) << form;
}

}  // namespace
}  // namespace tarnek
