// The question each capability page shows as its example is answered, as
// that capability, with the values it states: those of its documented form
// where the pack documents it, and otherwise every list it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ask/form_template.h"
#include "ask/reader.h"
#include "ask/written_values.h"
#include "model/description.h"
#include "model/dispatch.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

std::vector<std::string> capability_keys() {
  std::vector<std::string> keys;
  for (const DispatchRow& row : dispatch_table()) keys.emplace_back(row.key);
  return keys;
}

// The pack's solved form whose question is exactly this one.
const JsonValue* documented_form(std::string_view question) {
  for (const JsonValue& form : model().pack.forms)
    if (form.find("q")->as_string() == question && form.find("outcome")->as_string() == "SOLVED") return &form;
  return nullptr;
}

class ExampleQuestion : public testing::TestWithParam<std::string> {};

TEST_P(ExampleQuestion, IsAnsweredAsItsCapabilityWithItsValues) {
  const auto cap = load_model_data(0).caps.find(GetParam());
  ASSERT_NE(cap, load_model_data(0).caps.end()) << "no page";
  const std::string& question = cap->second.question;
  ASSERT_FALSE(question.empty());
  const JsonValue r = answer_question(question);
  ASSERT_EQ(r.find("outcome")->as_string(), "SOLVED") << question << "\n" << write_json(r);
  ASSERT_EQ(r.find("capability")->as_string(), GetParam()) << question;
  const JsonValue& read = *r.find("request")->find("inputs");
  if (const JsonValue* form = documented_form(question)) {
    const JsonObject& stated = form->find("inputs")->as_object();
    EXPECT_EQ(read.as_object().size(), stated.size()) << question << ": " << write_json(read);
    for (const auto& [name, value] : stated) {
      const JsonValue* got = read.find(name);
      EXPECT_TRUE(got != nullptr && values_agree(*got, value, false)) << question << ": " << name;
    }
    return;
  }
  for (const Token& t : tokenize_text(question)) {
    if (t.kind != TokenKind::Group) continue;
    const auto list = parse_value_text(t.text);
    ASSERT_TRUE(list.has_value()) << t.text;
    bool found = false;
    for (const auto& [name, value] : read.as_object()) found = found || values_agree(value, *list, false);
    EXPECT_TRUE(found) << question << ": " << t.text << " is not among " << write_json(read);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCapability, ExampleQuestion, testing::ValuesIn(capability_keys()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tarnek
