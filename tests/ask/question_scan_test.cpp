// The question scan: the mentions a question's writings make, each with its
// kind, value and the words that name it, and the tokens that name nothing
// (a bound "x, y >= 0" spends its marks without a value).
#include <gtest/gtest.h>

#include <string>

#include "ask/question_index.h"
#include "ask/question_scan.h"
#include "ask/shapes.h"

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
                                             "ends",   "assigned", "held",  "formula",    "relations", "records"};
    // A number of a shape's part is known by its part.
    const std::string kind = m.kind == MentionKind::Number && m.part
                                 ? std::string(reader_parts()[static_cast<std::size_t>(*m.part)])
                                 : kKinds[static_cast<int>(m.kind)];
    std::string value = m.kind == MentionKind::Relations ? m.text + (m.every ? " each" : "")
                        : m.json.is_null()               ? m.text
                                                         : write_json(m.json);
    out += (out.empty() ? "" : "; ") + kind + ":" + value + "[" + words(m.before) + "|" + words(m.after) + "]";
  }
  return out;
}

TEST(QuestionScan, SignaturesOfNumbers) {
  const std::pair<const char*, const char*> cases[] = {
      {"(7 kg, value 10)", "kg value"},  // a unit, a noun for data before it
      {"3 cakes 10% of the time", "cake %"},
      {"costs $900 and runs 10 h", "cost h"},
      {"3, 5 and 7", "  "},  // inside a list, nothing signs a number
  };
  for (const auto& [text, signatures] : cases) {
    const auto tokens = tokenize_text(text);
    std::vector<lx::Classes> classes;
    for (const Token& t : tokens) classes.push_back(token_classes(t));
    const std::vector<std::uint8_t> none(tokens.size(), 0);
    std::vector<std::string> found;
    for (std::size_t k = 0; k < tokens.size(); ++k)
      if (tokens[k].kind == TokenKind::Number) found.push_back(number_signature({tokens, classes, none}, {k, k + 1}));
    std::string out;
    for (std::size_t i = 0; i < found.size(); ++i) out += (i > 0 ? " " : "") + found[i];
    EXPECT_EQ(out, signatures) << text;
  }
}

TEST(QuestionScan, MentionsOfWritings) {
  const std::pair<const char*, const char*> cases[] = {
      {"mean 650 sd 90", "number:650[mean|]; number:90[sd|]"},
      {"He has 150 m of fencing.", "number:150[|fencing]"},
      {"room for 3 more vans to wait", "waiting:3[|]"},
      {"relations >=, >= and b = [10, 18]", "relations:>=, >=[|]; assigned:[|]"},
      {"with b = [10, 7] (all <=)", "assigned:[|]; relations:<= each[|]"},
      {"x, y >= 0.", "held:[|]"},
      {"A before C and B before C", R"(precedence:[["A","C"]][|]; precedence:[["B","C"]][|])"},
      {"Kim and Lee cannot sit together", R"(edges:[["Kim","Lee"]][|])"},
      {"a 30 by 20 cm sheet", "dimensions:[30.0,20.0][|]"},
      {"demands 20, 50, 10 and 40", "list:[20.0,50.0,10.0,40.0][demand|]"},
      {"a rope (5 kg, value 8), a tent (6 kg, value 9)", "records:[[5.0,8.0],[6.0,9.0]][|]"},
      {"3 cakes 15% of the time, 8 cakes 85%", "records:[[3.0,0.15],[8.0,0.85]][|]"},
      // Attributes that do not repeat in the same order make no records.
      {"overhead 18000 unit price 45 unit cost 27",
       "number:18000[overhead|unit]; number:45[unit price|unit]; number:27[unit cost|]"},
      // A list after an order word that runs into the next clause ends at
      // its last comma; the clause after it is read on its own.
      {"P before Q, R and S before T", R"(precedence:[["P","Q"]][|]; precedence:[["R","T"],["S","T"]][|])"},
      {"K before L, M, N", R"(precedence:[["K","L"],["K","M"],["K","N"]][|])"},
      // A place of two names is not read as its first one.
      {"from the Atrium to the East Door", ""},
      {"from the Atrium to the Door", "ends:[|]"},
      // A word that is a symbol elsewhere labels a sum of money.
      {"Costs: $2,500 fixed", "number:2500[cost|fixed]"},
  };
  for (const auto& [text, mentions] : cases) EXPECT_EQ(scanned(text), mentions) << text;
}

}  // namespace
}  // namespace tarnek
