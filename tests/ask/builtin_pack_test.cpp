// The built-in pack through the question index: every documented solved form
// compiles to a template that its own checks read back, and the search ranks
// the capabilities whose records are in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ask/reader.h"
#include "ask/search.h"
#include "ask/written_values.h"
#include "json/parsed.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

using test_support::json;

std::optional<RequestInputs> match_text(const FormTemplate& t, std::string_view q) {
  const auto tokens = tokenize_text(q);
  const auto [s, e] = trim_question(tokens);
  return match_form(t, std::span<const Token>(tokens).subspan(s, e - s));
}

// The values read, as the JSON object of a request's inputs.
JsonValue read_object(const RequestInputs& read) {
  JsonObject members;
  for (const auto& [name, value] : read) members.emplace_back(name, input_value_to_json(value));
  return JsonValue::object(std::move(members));
}

bool agrees(const JsonValue& read, const JsonValue& documented) {
  if (read.as_object().size() != documented.as_object().size()) return false;
  for (const auto& [name, value] : documented.as_object()) {
    const JsonValue* got = read.find(name);
    if (got == nullptr || !values_agree(*got, value, false)) return false;
  }
  return true;
}

// Forms whose wording leaves an input unread by their checks: the number 10
// is both the price and a demand value, so neither becomes a slot.
const std::map<std::string, std::size_t> kChecksNotRead = {
    {"Newsvendor: a cake sells for 10 and costs 4; demand values [10, 20, 30, 40] have probabilities [0.1, 0.3, 0.4, "
     "0.2]. How many should be ordered?",
     5},
};

TEST(BuiltInForms, EverySolvedFormReadsItsOwnQuestionAndItsChecks) {
  const auto index = question_index();
  std::size_t solved = 0;
  std::map<std::string, std::size_t> not_read;
  for (const JsonValue& form : model().pack.forms) {
    if (form.find("outcome")->as_string() != "SOLVED") continue;
    const std::string q = form.find("q")->as_string();
    SCOPED_TRACE(q);
    const auto t = compile_form(model().pack, form);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->key, form.find("key")->as_string());
    const auto own = match_text(*t, q);
    ASSERT_TRUE(own.has_value());
    EXPECT_TRUE(agrees(read_object(*own), *form.find("inputs"))) << write_json(read_object(*own));
    for (const JsonValue& check : form.find("checks")->as_array()) {
      const auto read = match_text(*t, check.find("q")->as_string());
      if (!read) {
        ++not_read[q];
        continue;
      }
      EXPECT_TRUE(agrees(read_object(*read), *check.find("inputs")))
          << check.find("q")->as_string() << " read " << write_json(read_object(*read));
    }
    ++solved;
  }
  EXPECT_GT(solved, 0u);
  EXPECT_EQ(not_read, kChecksNotRead);
  std::size_t templates = 0;
  for (const JsonValue& form : model().pack.forms) templates += compile_form(model().pack, form).has_value();
  EXPECT_EQ(index->form_templates.size(), templates);
  EXPECT_EQ(templates, model().pack.forms.size());
}

// Documented questions whose reading differs from their documented outcome:
// the refused newsvendor question also matches the solved form's template,
// which reads other probabilities from it.
const std::map<std::string, std::string> kOtherOutcomes = {
    {"Newsvendor: a cake sells for 10 and costs 4; demand values [10, 20, 30, 40] have probabilities [0.1, 0.3, 0.4, "
     "0.4]. How many should be ordered?",
     "AMBIGUOUS"},
};

// The request's inputs agree with the documented ones, member for member.
bool request_agrees(const JsonValue& result, const JsonValue& documented) {
  const JsonValue* request = result.find("request");
  return request != nullptr && agrees(*request->find("inputs"), documented);
}

TEST(BuiltInQuestions, EveryDocumentedQuestionGivesItsDocumentedOutcome) {
  std::map<std::string, std::string> other;
  for (const JsonValue& form : model().pack.forms) {
    const std::string q = form.find("q")->as_string(), outcome = form.find("outcome")->as_string();
    SCOPED_TRACE(q);
    const JsonValue r = answer_question(q);
    if (r.find("outcome")->as_string() != outcome) {
      other[q] = r.find("outcome")->as_string();
      continue;
    }
    if (outcome != "SOLVED") {
      EXPECT_TRUE(r.find("capability")->is_null());
      EXPECT_EQ(r.find("reading")->as_string(), "form");
      continue;
    }
    EXPECT_EQ(r.find("capability")->as_string(), form.find("key")->as_string());
    EXPECT_EQ(r.find("reading")->as_string(), "form");
    EXPECT_TRUE(request_agrees(r, *form.find("inputs"))) << write_json(*r.find("request"));
    for (const JsonValue& check : form.find("checks")->as_array()) {
      const std::string cq = check.find("q")->as_string();
      if (kChecksNotRead.contains(q)) break;
      const JsonValue c = answer_question(cq);
      EXPECT_EQ(c.find("capability")->as_string(), form.find("key")->as_string()) << cq;
      EXPECT_EQ(c.find("reading")->as_string(), "form") << cq;
      EXPECT_TRUE(request_agrees(c, *check.find("inputs"))) << cq << ": " << write_json(c);
    }
  }
  EXPECT_EQ(other, kOtherOutcomes);
}

TEST(BuiltInQuestions, ExampleQuestionsAreReadAsTheirCapability) {
  std::map<std::string, std::string> documented;  // question -> outcome of its form
  for (const JsonValue& form : model().pack.forms)
    documented[form.find("q")->as_string()] = form.find("outcome")->as_string();
  for (const Procedure& p : model().pack.procedures)
    for (const std::string& q : p.questions) {
      const JsonValue r = answer_question(q);
      const auto form = documented.find(q);
      if (form != documented.end() && form->second != "SOLVED") {
        const auto other = kOtherOutcomes.find(q);
        EXPECT_EQ(r.find("outcome")->as_string(), other == kOtherOutcomes.end() ? form->second : other->second) << q;
        continue;
      }
      ASSERT_TRUE(r.find("capability")->is_string()) << q << ": " << write_json(r);
      EXPECT_EQ(r.find("capability")->as_string(), p.key) << q << ": " << r.find("message")->as_string();
    }
}

TEST(BuiltInSearch, FindsCapabilitiesByWordsUnfinishedWordsAndTypos) {
  const std::pair<const char*, const char*> cases[] = {
      {"economic order quantity", "eoq"},
      {"economic order quan", "eoq"},
      {"EOQ with backorders", "eoq_planned_shortages"},
      {"quantity discount", "eoq_quantity_discount"},
      {"production lot", "epq_production_lot"},
      {"newsvendor normal", "newsvendor_normal"},
      {"newsvendr uniform", "newsvendor_uniform"},
      {"reorder point", "reorder_point"},
      {"order-up-to level", "order_up_to_level"},
      {"wagner whitin", "wagner_whitin_lot_sizing"},
      {"littlewood", "littlewood_protection"},
      {"linear program", "linear_program"},
      {"linear progr", "linear_program"},
      {"shadow prices", "lp_shadow_prices"},
      {"shadow prises", "lp_shadow_prices"},
      {"integer program", "integer_program"},
      {"branch and bound", "integer_program"},
      {"graphical method", "lp_two_variable_graphical"},
      {"lp shadow prices", "lp_shadow_prices"},
  };
  for (const auto& [text, key] : cases) {
    const JsonValue hits = json(search_hits(text, 60));
    ASSERT_FALSE(hits.as_array().empty()) << text;
    EXPECT_EQ(hits.as_array()[0].find("key")->as_string(), key) << text << ": " << search_hits(text, 3);
  }
}

TEST(BuiltInSearch, KeyTypedInWordsEarnsTheKeyBonus) {
  const auto top = [](std::string_view text) {
    const JsonValue hits = json(search_hits(text, 1));
    EXPECT_EQ(hits.as_array()[0].find("key")->as_string(), "reorder_point") << text;
    return number_value(*hits.as_array()[0].find("score"));
  };
  // The same words, once in the key's order.
  EXPECT_NEAR(top("reorder point ") - top("point reorder "), 10.0, 0.002);
  EXPECT_EQ(search_hits("", 60), "[]");
  EXPECT_EQ(search_hits("the of ", 60), "[]");
  EXPECT_EQ(search_hits("eoq", 0), "[]");
}

}  // namespace
}  // namespace tarnek
