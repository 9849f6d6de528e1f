/*
 * Checks how JSON texts become model descriptions and catalogues, and how the built-in documents
 * are loaded. The reader tests pass a literal text and then look either at the fields of the
 * record or at the exact error text, so a reworded message fails here. Faulty texts are kept in
 * tables, each with one fault in otherwise valid surroundings. The last test leaves the literals
 * and compares the loaded catalogue with the loaded description and with the pack of the model
 * static.
 */
#include "model/description.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "model/model_static.h"

namespace tarnek {
namespace {

// "bare" gives only the name and "full" gives nearly every field, so one text shows both the
// defaults and the values read. Nothing looks for "future" or the output's "extra" afterwards:
// that the text is accepted at all is the check that unknown keys are skipped.
TEST(ModelDescription, ReadsCapabilitiesWithDefaultsAndSkipsUnknownKeys) {
  auto data = parse_model_data(R"J({
    "id": "optimization", "display": "Optimization", "field": "x", "summary": "y",
    "topics": [{"name": "t", "caps": []}],
    "caps": {
      "bare": {"name": "Bare"},
      "full": {"name": "Full", "kind": "procedure", "purpose": "p",
               "eq": [["Q", 0], ["BE", 2], [" = F/(p - v)", 255]],
               "math": {"row": []}, "conditions": ["lo < hi", 3], "cond_math": [{"t": "a"}, null],
               "outputs": [{"symbol": "Q", "meaning": "m", "unit": "u", "extra": [1]}],
               "question": "q?", "target": null,
               "example": {"D": ["1200", ""], "D": ["5000", "unit"]}, "future": {"a": 1}}
    },
    "explain": {"full": {"short": null, "standard": "s {in:D}"}}
  })J");
  // Stops the test here on a failed read, since the lines below dereference the result.
  ASSERT_TRUE(data.has_value()) << data.error();
  EXPECT_EQ(data->id, "optimization");
  // The text gives neither "dist" nor "version". Both read as empty text, whereas a missing "caps"
  // is an error in ReaderErrors.
  EXPECT_EQ(data->dist, "");
  EXPECT_EQ(data->version, "");

  // at() throws on a missing key, which fails the test, where operator[] could not be used on a
  // const map and would otherwise add an empty record.
  const CapData& bare = data->caps.at("bare");
  EXPECT_EQ(bare.name, "Bare");
  EXPECT_TRUE(bare.kind.empty());
  EXPECT_TRUE(bare.eq.empty());
  EXPECT_FALSE(bare.math.has_value());
  EXPECT_FALSE(bare.target.has_value());
  EXPECT_TRUE(bare.example.empty());

  const CapData& full = data->caps.at("full");
  ASSERT_EQ(full.eq.size(), 3u);
  EXPECT_EQ(full.eq[1].text, "BE");
  EXPECT_EQ(full.eq[1].style, 2);
  // 255 and the refused 256 in ReaderErrors together fix the upper bound of a style.
  EXPECT_EQ(full.eq[2].style, 255);  // the largest 8-bit style
  ASSERT_TRUE(full.math.has_value());
  ASSERT_EQ(full.conditions.size(), 2u);
  EXPECT_TRUE(full.conditions[1].is_number());  // non-text conditions stay JSON values
  // A null entry keeps its place as an empty optional. Dropping it would give size 1 and move
  // later entries forward.
  ASSERT_EQ(full.cond_math.size(), 2u);
  EXPECT_TRUE(full.cond_math[0].has_value());
  EXPECT_FALSE(full.cond_math[1].has_value());
  ASSERT_EQ(full.outputs.size(), 1u);
  EXPECT_EQ(full.outputs[0].unit, "u");
  // "example" is a map with free keys, so its second "D" replaces ["1200", ""]. A repeated field
  // of the record itself is refused instead, as the duplicate `name` case below shows.
  EXPECT_EQ(full.example.at("D"), (std::pair<std::string, std::string>{"5000", "unit"}));  // later wins

  const Explain& ex = data->explain.at("full");
  EXPECT_FALSE(ex.short_.has_value());
  EXPECT_EQ(ex.standard, "s {in:D}");
}

// A style must be written as an integer from 0 to 255: 1.0 is refused although its value is whole,
// and so is the text "1". An array in place of the capability object is read by position, so []
// fails on its length, not on its type.
TEST(ModelDescription, ReaderErrors) {
  struct Case {
    const char* cap;  // one capability object, placed in an otherwise valid description
    const char* message;
  } cases[] = {
      {R"({"purpose": "p"})", "missing field `name`"},
      {R"({"name": "a", "name": "b"})", "duplicate field `name`"},
      {R"({"name": null})", "invalid type: null, expected a string"},
      {R"({"name": "a", "kind": 5})", "invalid type: integer `5`, expected a string"},
      {R"({"name": "a", "eq": [[" = x", 300]]})", "invalid type: integer `300`, expected u8"},
      {R"({"name": "a", "eq": [[" = x", 256]]})", "invalid type: integer `256`, expected u8"},
      {R"({"name": "a", "eq": [[" = x", -1]]})", "invalid type: integer `-1`, expected u8"},
      {R"({"name": "a", "eq": [[" = x", 1.0]]})", "invalid type: floating point `1.0`, expected u8"},
      {R"({"name": "a", "eq": [[" = x", "1"]]})", "invalid type: string \"1\", expected u8"},
      {R"({"name": "a", "eq": [[" = x"]]})", "invalid length 1, expected a tuple of size 2"},
      {R"({"name": "a", "eq": {}})", "invalid type: map, expected a sequence"},
      {R"({"name": "a", "outputs": ["Q"]})", "invalid type: string \"Q\", expected struct Output"},
      {R"({"name": "a", "example": []})", "invalid type: sequence, expected a map"},
      {R"([])", "invalid length 0, expected struct CapData with 11 elements"},
      {R"("cap")", "invalid type: string \"cap\", expected struct CapData"},
  };
  for (const auto& c : cases) {
    // The two closing braces end "caps" and the root object, so each capability sits under the key
    // "k" and nothing around it can cause the error.
    std::string text = std::string(R"({"id": "m", "display": "M", "caps": {"k": )") + c.cap + "}}";
    auto data = parse_model_data(text);
    ASSERT_FALSE(data.has_value()) << c.cap;
    // The whole message is compared. It carries no path to the faulty place, so the capability is
    // streamed to tell the cases apart.
    EXPECT_EQ(data.error(), c.message) << c.cap;
  }
  // The object is complete before the "x", so it is the trailing text that must make the read
  // fail.
  EXPECT_FALSE(parse_model_data(R"({"id": "m", "display": "M", "caps": {}} x)").has_value());
  EXPECT_EQ(parse_model_data(R"({"id": "m", "display": "M"})").error(), "missing field `caps`");
}

// Three elements fill name, kind and purpose, and the remaining fields take their defaults. An
// array may stop early only once the fields without a default are filled, which is why [] is
// refused above.
TEST(ModelDescription, RecordsMayBeGivenAsArraysInFieldOrder) {
  auto cap = parse_cap_data(*parse_json(R"(["Name", "procedure", "purpose"])"));
  ASSERT_TRUE(cap.has_value()) << cap.error();
  EXPECT_EQ(cap->name, "Name");
  EXPECT_EQ(cap->purpose, "purpose");
  EXPECT_TRUE(cap->outputs.empty());
}

TEST(Catalogue, ReadsModelsAndKeepsOnlyTheRegistrysOwn) {
  auto all = parse_catalogue(R"([
    {"id": "chemistry", "display": "Chemistry", "field": "Science", "summary": "s", "version": "1",
     "topics": []},
    {"id": "optimization", "display": "Optimization", "field": "Math", "summary": "s", "version": "1.0.3",
     "topics": [{"name": "Inventory", "caps": [["eoq", "Economic order quantity", "procedure"]]}]}
  ])");
  ASSERT_TRUE(all.has_value()) << all.error();
  // The list is moved in, so only "kept" may be read from here on. "optimization" is second in the
  // text and first in the result, as "chemistry" is dropped.
  auto kept = keep_registry_models(std::move(*all), {"optimization"});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, "optimization");
  ASSERT_EQ(kept[0].topics.size(), 1u);
  // A capability in a topic is a triple of key, name and kind, so index 1 is the name.
  EXPECT_EQ(kept[0].topics[0].caps[0][1], "Economic order quantity");

  // These records are given as arrays too, but here a short one is an error: five of the six
  // elements are not enough, even though only the topics are left out.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"([{"id": "a"}])", "missing field `display`"},
      {R"([["a", "A", "f", "s", "v"]])", "invalid length 5, expected struct IndexModel with 6 elements"},
      {R"([["a", "A", "f", "s", "v", [{"name": "t", "caps": [["k", "K"]]}]]])",
       "invalid length 2, expected a tuple of size 3"},
      {R"([["a", "A", "f", "s", "v", [["t"]]]])", "invalid length 1, expected struct IndexTopic with 2 elements"},
      {R"({})", "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) {
    auto r = parse_catalogue(c.text);
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(r.error(), c.message) << c.text;
  }
}

// The process-wide loaders over the built-in documents: the catalogue keeps
// only this program's model, and every caller, from any thread, shares the
// one parsed record.
TEST(BuiltInLoaders, KeepTheProgramsModelAndShareOneRecord) {
  // Each thread writes only its own slot, so the arrays need no lock. The joins come before the
  // first read and make the writes visible to it.
  const std::vector<IndexModel>* catalogues[4] = {};
  const ModelData* descriptions[4] = {};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      // The address is kept, not a copy, because equal contents would not show that the record is
      // shared.
      catalogues[i] = &load_catalogue();
      descriptions[i] = &load_model_data(0);
    });
  for (std::thread& t : threads) t.join();
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(catalogues[i], catalogues[0]);
    EXPECT_EQ(descriptions[i], descriptions[0]);
  }

  const std::vector<IndexModel>& catalogue = load_catalogue();
  ASSERT_EQ(catalogue.size(), 1u);
  EXPECT_EQ(catalogue[0].id, "optimization");
  // The lookup must point into the shared catalogue itself and not at a copy of the entry.
  EXPECT_EQ(find_catalogue_model("optimization"), &catalogue[0]);
  EXPECT_EQ(find_catalogue_model("chemistry"), nullptr);
  std::size_t caps = 0;
  const ModelData& data = load_model_data(0);
  EXPECT_EQ(data.id, "optimization");
  EXPECT_FALSE(data.caps.empty());
  for (const IndexTopic& topic : catalogue[0].topics) {
    for (const auto& [key, name, kind] : topic.caps) {
      ++caps;
      EXPECT_EQ(kind, "procedure") << key;
      // The names are compared only where the description has a record for the key; the catalogue
      // may list a capability without one.
      if (auto it = data.caps.find(key); it != data.caps.end()) {
        EXPECT_EQ(it->second.name, name) << key;
      }
    }
  }
  // This count is fixed here, so a new topic in the built-in catalogue needs a change to this
  // line. The capability count below follows the pack by itself.
  EXPECT_EQ(catalogue[0].topics.size(), 16u);
  EXPECT_EQ(caps, model().pack.procedures.size());
}

}  // namespace
}  // namespace tarnek
