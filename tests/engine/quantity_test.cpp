#include "engine/quantity.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace tarnek {
namespace {

// Two velocities told apart by role (the plain one described as "speed",
// which a label must shadow), a time described as elapsed time, a length
// with a non-ASCII description and a kind whose name has an underscore.
constexpr const char* kPack = R"J({
  "kinds": {}, "procedures": [],
  "labels": {
    "speed": ["velocity", "final"],
    "launch speed": ["velocity", "initial"],
    "duration": ["time", "final"]
  },
  "relations": [{
    "key": "motion", "order": ["u0", "v", "t", "L", "dT"],
    "symbols": {
      "u0": {"kind": "velocity", "role": "initial", "desc": "starting velocity"},
      "v": {"kind": "velocity", "desc": "speed"},
      "t": {"kind": "time", "desc": "elapsed time"},
      "L": {"kind": "length", "desc": "\u00dcber-L\u00e4nge"},
      "dT": {"kind": "temperature_difference", "desc": ""}
    },
    "forms": {}, "residual_terms": [], "residual_bounded": []
  }]
})J";

const Model& model() {
  static const Model m = [] {
    auto pack = load_pack(kPack);
    if (!pack) throw std::runtime_error(pack.error());
    return Model{std::move(*pack), nullptr};
  }();
  return m;
}

TEST(ResolveQuantity, RulesInOrder) {
  const std::optional<std::string> none;
  const struct {
    const char* text;
    std::optional<std::string> symbol;
  } cases[] = {
      // Names compare byte for byte, and only in the first rule.
      {"u0", "u0"},
      {"U0", none},
      {"t", "t"},
      // Kind and role, split at the first "/", neither trimmed nor lower-cased.
      {"velocity/initial", "u0"},
      {"velocity/", "v"},
      {"velocity/plain", "v"},
      {"Velocity/initial", none},
      {"velocity/ initial", none},
      {"velocity/initial/x", none},
      {"time/final", none},
      // A kind alone, normalised; two symbols of one kind go on to labels.
      {"Time", "t"},
      {"  time\t", "t"},
      {"TIME", "t"},
      {"temperature difference", "dT"},
      {"Temperature_Difference", "dT"},
      {"velocity", none},
      // Labels: kind and role, else the kind alone; a label decides, so the
      // description "speed" of v is never reached.
      {"launch speed", "u0"},
      {"Launch_Speed", "u0"},
      {"speed", none},
      {"duration", "t"},
      // Descriptions, lower-cased with "_" read as a blank.
      {"Elapsed_Time", "t"},
      {"elapsed time", "t"},
      {"STARTING VELOCITY", "u0"},
      {"\u00dcBER-L\u00c4NGE", "L"},
      {"distance", none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(resolve_quantity(model().pack.relations.front().symbols, model(), c.text), c.symbol);
  }
}

}  // namespace
}  // namespace tarnek
