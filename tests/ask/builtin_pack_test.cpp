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

// Forms whose wording leaves inputs unread by their checks, with the number
// of checks their template does not read. A slot needs a token that writes
// one input's value and no other token with the same text, or tokens of one
// text whose order tells their inputs apart; these forms write one number for
// two inputs, or the same number twice, where nothing tells the order (a
// number inside a model name such as M/M/2 is a number like any other).
const std::map<std::string, std::size_t> kChecksNotRead = {
    // The number 10 is both the price and a demand value.
    {"Newsvendor: a cake sells for 10 and costs 4; demand values [10, 20, 30, 40] have probabilities [0.1, 0.3, 0.4, "
     "0.2]. How many should be ordered?",
     5},
    // The 1 of M/G/1 is the mean service time and its standard deviation too.
    {"In an M/G/1 queue the arrival rate is 0.5 per minute, the mean service time is 1 minute and its standard "
     "deviation is 1 minute. Find Lq.",
     2},
    // The 1 of M/D/1 is written again as the service time.
    {"An M/D/1 queue has an arrival rate of 0.5 per minute and a constant service time of 1 minute. Find Wq.", 1},
    // The 2 of M/M/2 is the number of servers and the arrival rate.
    {"An M/M/2 queue has arrival rate 2 per hour and service rate 3 per hour. Find Lq.", 2},
    // Both rates are 2.
    {"An M/M/1/3 queue has arrival rate 2 per hour and service rate 2 per hour. Find the blocking probability and L.",
     2},
    // The capacity and the service rate are both 5.
    {"A single-server queue with a capacity of 5 customers has arrival rate 4 per hour and service rate 5 per hour. "
     "Find L.",
     2},
    // M/M/2/2: the servers and the capacity are both 2.
    {"An M/M/2/2 queue has arrival rate 3 per hour and service rate 1 per hour. Find the probability an arrival is "
     "lost.",
     2},
    // The 2 machines are also a processing time in the list, so neither the
    // number of machines nor the list gets a slot.
    {"Jobs with processing times [7, 5, 4, 3, 3, 2] are scheduled on 2 identical machines. Find the minimum makespan.",
     7},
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
// each refused question differs from a solved form only in the value of a
// slot, so it also matches that form's template, which reads it.
const std::map<std::string, std::string> kOtherOutcomes = {
    // The probabilities of the solved form, with another last one.
    {"Newsvendor: a cake sells for 10 and costs 4; demand values [10, 20, 30, 40] have probabilities [0.1, 0.3, 0.4, "
     "0.4]. How many should be ordered?",
     "AMBIGUOUS"},
    // The solved M/G/1 form with the arrival rate 2 in place of 0.5.
    {"In an M/G/1 queue the arrival rate is 2 per minute, the mean service time is 1 minute and its standard deviation "
     "is 1 minute. Find Lq.",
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
    const auto t = compile_form(model().pack, form);
    ASSERT_TRUE(t.has_value());
    for (const JsonValue& check : form.find("checks")->as_array()) {
      const std::string cq = check.find("q")->as_string();
      // A check that the form's template does not read is read freely.
      if (kChecksNotRead.contains(q) && !match_text(*t, cq)) continue;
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
