// The documented questions of the inventory capabilities: the values each
// solved question states are answered SOLVED through the engine.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

// Replays the stated inputs of each form in the model's pack whose key is listed here, one engine
// request per form. Failed expectations do not stop the loop, so one run reports every question
// that is not solved.
TEST(InventoryForms, SolvedQuestionsSolveWithTheirStatedValues) {
  const std::set<std::string> keys = {"eoq_planned_shortages",   "epq_production_lot",  "eoq_quantity_discount",
                                      "reorder_point",           "order_up_to_level",   "newsvendor_uniform",
                                      "newsvendor_normal",       "newsvendor_discrete", "littlewood_protection",
                                      "wagner_whitin_lot_sizing"};
  std::set<std::string> seen;
  for (const JsonValue& form : model().pack.forms) {
    const JsonValue* key = form.find("key");
    // The null test comes first because the other two conditions dereference key.
    if (key == nullptr || !key->is_string() || !keys.contains(key->as_string())) continue;
    seen.insert(key->as_string());
    JsonObject request;
    request.emplace_back("key", *key);
    request.emplace_back("inputs", *form.find("inputs"));
    const Answer a = answer_request(model(), JsonValue::object(std::move(request)));
    EXPECT_EQ(a.outcome, Outcome::Solved) << form.find("q")->as_string() << ": " << a.message;
  }
  // Unlisted keys never enter seen, so a mismatch means a listed key has no form; without this,
  // the loop would pass having asked nothing.
  EXPECT_EQ(seen, keys);
}

}  // namespace
}  // namespace tarnek
