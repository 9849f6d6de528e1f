// Capability page data: one row per input of the pack, prefilled from the
// worked example of the model description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pack.h"
#include "model/description.h"
#include "model/model_static.h"
#include "model/page_data.h"

namespace tarnek {
namespace {

// Flattens each input row to symbol|type|value|unit|kind unit, plus |optional when it is not
// required, so a whole page compares as one list and a mismatch prints readably.
std::vector<std::string> row_texts(const CapPageData& page) {
  std::vector<std::string> out;
  for (const InputRow& r : page.inputs) {
    out.push_back(r.symbol + "|" + r.type + "|" + r.working_value + "|" + r.working_unit + "|" + r.kind_unit_text +
                  (r.required ? "" : "|optional"));
    // A fresh page shows the example unchanged, so working and example fields must agree; checking
    // it here covers every test that calls this helper.
    EXPECT_EQ(r.example_value, r.working_value) << r.symbol;
    EXPECT_EQ(r.example_unit, r.working_unit) << r.symbol;
  }
  return out;
}

TEST(CapabilityPageData, ProcedureRowsInPackOrderPrefilledFromTheExample) {
  const auto page = capability_page_data("linear_program");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->key, "linear_program");
  EXPECT_EQ(page->model_id, "optimization");
  EXPECT_FALSE(page->target.has_value());
  EXPECT_FALSE(page->example_target.has_value());
  EXPECT_FALSE(page->any_target);
  EXPECT_EQ(row_texts(*page), (std::vector<std::string>{
                                  "sense|choice|maximize|1|1", "c|vector|3, 5|1|1", "A|matrix|1 0; 0 2; 3 2|1|1",
                                  "b|vector|4, 12, 18|1|1",
                                  "relations|text||1|1|optional",  // missing from the example
                              }));
  EXPECT_EQ(page->inputs[0].choices, (std::vector<std::string>{"maximize", "minimize"}));
  EXPECT_TRUE(page->inputs[1].choices.empty());
  EXPECT_EQ(page->inputs[0].meaning, "direction of the objective: maximize or minimize");
}

TEST(CapabilityPageData, EveryProcedureOfThePackHasAPage) {
  for (const Procedure& p : model().pack.procedures) {
    const auto page = capability_page_data(p.key);
    ASSERT_TRUE(page.has_value()) << p.key;
    // Fatal on purpose: the loop below indexes page->inputs by the pack's positions, so a shorter
    // list would be read past its end.
    ASSERT_EQ(page->inputs.size(), p.inputs.size()) << p.key;
    for (std::size_t k = 0; k < p.inputs.size(); ++k) {
      EXPECT_EQ(page->inputs[k].symbol, p.inputs[k].symbol);
      // A pack input may leave its type empty; the page then shows number.
      EXPECT_EQ(page->inputs[k].type, p.inputs[k].type.empty() ? "number" : p.inputs[k].type);
      EXPECT_EQ(page->inputs[k].required, p.inputs[k].required);
    }
  }
}

TEST(CapabilityPageData, KeysThatNameNoCapability) {
  // Lookup is by exact key: other case, a trailing space or the empty string gives no page rather
  // than a near match.
  for (const char* key : {"break_even", "no_such_capability", "", "LINEAR_PROGRAM", "linear_program "})
    EXPECT_FALSE(capability_page_data(key).has_value()) << key;
}

TEST(CapabilityPageData, BreakEvenPointExample) {
  if (!load_model_data(0).caps.contains("break_even_point"))
    GTEST_SKIP() << "the description of break_even_point is not in yet";
  const auto page = capability_page_data("break_even_point");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(row_texts(*page), (std::vector<std::string>{"F_|number|5000|1|1", "p|number|25|1|1", "v|number|15|1|1"}));
}

// A formula capability of a pack of another model: quantities in their
// order, meanings from the description or the kind, the target chosen.
TEST(CapabilityPageData, RelationRowsAndTarget) {
  // The key ke names both a relation and a procedure; the expected rows E, m, v without z show
  // that the relation wins. E has a kind missing from kinds, so its unit stays empty, and the
  // default of m makes it optional.
  auto pack =
      load_pack(R"({"kinds": {"mass": {"dim": ["1"], "unit": "kg"}, "speed": {"dim": ["0", "1", "-1"], "unit": "m/s"}},
    "relations": [{"key": "ke", "lhs": "E", "symbols": {
        "E": {"kind": "energy_total"}, "m": {"kind": "mass", "desc": "mass of the body", "default": {"value": 1}},
        "v": {"kind": "speed", "desc": ""}},
      "order": ["E", "m", "v"], "forms": {}, "residual_terms": [], "residual_bounded": []}],
    "procedures": [{"key": "ke", "inputs": [{"symbol": "z"}]}]})");
  ASSERT_TRUE(pack.has_value()) << pack.error();
  ModelData data;
  // Each call replaces the ke entry, so calls do not build on one another. The example lists v
  // before m and adds q, which is no symbol of the relation: rows must keep the pack's order and
  // leave q out. The empty unit of m becomes the kind's kg.
  const auto with_target = [&](std::optional<std::string> target) {
    CapData cap;
    cap.target = std::move(target);
    cap.example = {{"v", {"4", "km/h"}}, {"m", {"3", ""}}, {"q", {"9", "s"}}};
    data.caps["ke"] = std::move(cap);
    return capability_page_data(*pack, data, "physics", "ke");
  };
  const auto page = with_target("v");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(row_texts(*page),
            (std::vector<std::string>{"E|number|||", "m|number|3|kg|kg|optional", "v|number|4|km/h|m/s"}));
  // With desc absent or empty the meaning is the kind's name, underscores turned into spaces:
  // energy_total reads energy total.
  EXPECT_EQ(page->inputs[0].meaning, "energy total");
  EXPECT_EQ(page->inputs[1].meaning, "mass of the body");
  EXPECT_EQ(page->inputs[2].meaning, "speed");
  EXPECT_EQ(page->target, "v");
  EXPECT_EQ(page->example_target, "v");
  EXPECT_TRUE(page->any_target);
  EXPECT_EQ(page->model_id, "physics");
  EXPECT_EQ(with_target("q")->target, "E");  // not a quantity: the relation's own
  EXPECT_EQ(with_target(std::nullopt)->target, "E");
  // Without a description entry the page still exists: values are empty, units come from the
  // kinds, and m stays optional because that follows from the pack.
  data.caps.clear();
  EXPECT_EQ(row_texts(*capability_page_data(*pack, data, "physics", "ke")),
            (std::vector<std::string>{"E|number|||", "m|number||kg|kg|optional", "v|number||m/s|m/s"}));
}

TEST(KindUnit, KnownAndUnknownKinds) {
  EXPECT_EQ(kind_unit(model().pack, "number"), "1");
  // An unknown kind gives an empty string, which stays distinct from 1, the unit of plain numbers.
  EXPECT_EQ(kind_unit(model().pack, "mass"), "");
  EXPECT_EQ(kind_unit(model().pack, ""), "");
}

}  // namespace
}  // namespace tarnek
