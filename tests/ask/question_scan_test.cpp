// The question scan: the mentions a question's writings make, each with its
// kind, value and the words that name it, and the tokens that name nothing
// (a bound "x, y >= 0" spends its marks without a value).
#include <gtest/gtest.h>

#include <string>

#include "ask/question_index.h"
#include "ask/question_scan.h"

namespace tarnek {
namespace {

// Each mention as "kind:value[before|after]", in written order.
std::string scanned(std::string_view text) {
  static const auto index = question_index();
  const auto tokens = tokenize_text(text);
  const QuestionScan scan = scan_question(*index, tokens);
  const auto words = [](const LabelWords& l) {
    std::string out;
    for (const std::string& w : l.words) out += (out.empty() ? "" : " ") + w;
    return out;
  };
  std::string out;
  for (const Mention& m : scan.mentions) {
    static constexpr const char* kKinds[] = {"number", "list",     "edges", "precedence", "interval",  "dimensions",
                                             "ends",   "assigned", "held",  "formula",    "relations", "waiting"};
    std::string value = m.kind == MentionKind::Relations ? m.text + (m.every ? " each" : "")
                        : m.json.is_null()               ? m.text
                                                         : write_json(m.json);
    out += (out.empty() ? "" : "; ") + std::string(kKinds[static_cast<int>(m.kind)]) + ":" + value + "[" +
           words(m.before) + "|" + words(m.after) + "]";
  }
  return out;
}

TEST(QuestionScan, MentionsOfWritings) {
  const std::pair<const char*, const char*> cases[] = {
      {"mean 650 sd 90", "number:650[mean|]; number:90[sd|]"},
      {"She has 120 m of fencing.", "number:120[|fencing]"},
      {"room for 3 more cars to wait", "waiting:3[|]"},
      {"relations >=, >= and b = [10, 18]", "relations:>=, >=[|]; assigned:[|]"},
      {"with b = [10, 7] (all <=)", "assigned:[|]; relations:<= each[|]"},
      {"x, y >= 0.", "held:[|]"},
      {"A before C and B before C", R"(precedence:[["A","C"]][|]; precedence:[["B","C"]][|])"},
      {"Kim and Lee cannot sit together", R"(edges:[["Kim","Lee"]][|])"},
      {"a 30 by 20 cm sheet", "dimensions:[30.0,20.0][|]"},
      {"demands 20, 50, 10 and 40", "list:[20.0,50.0,10.0,40.0][demand|]"},
  };
  for (const auto& [text, mentions] : cases) EXPECT_EQ(scanned(text), mentions) << text;
}

}  // namespace
}  // namespace tarnek
