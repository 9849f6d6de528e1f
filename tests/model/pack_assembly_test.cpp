#include "pack_assembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnek {
namespace {

std::expected<std::string, std::string> assemble(const std::vector<PackSource>& sources) {
  return assemble_pack(sources);
}

TEST(PackAssembly, GathersFamiliesIntoOneSortedPack) {
  auto pack = assemble({
      {"base.json", R"({"version": "1.0.3", "kinds": {"number": {"unit": "1", "dim": []}}, "model": "m"})"},
      {"b.json", R"({"procedures": [{"name": "Z", "key": "zeta", "inputs": [{"symbol": "x", "kind": "number"}]}],
                     "forms": [{"index": 5, "q": "late", "outcome": "SOLVED"}]})"},
      {"a.json", R"({"forms": [{"outcome": "NEEDS_INPUT", "index": 0, "q": "early"}],
                     "procedures": [{"key": "alpha", "name": "A"}, {"key": "beta", "name": "B"}]})"},
  });
  ASSERT_TRUE(pack.has_value()) << pack.error();
  // Root keys and every object's members in sorted order; array order is
  // kept inside records; procedures by key; forms by index, without "index".
  EXPECT_EQ(*pack, R"({"forms":[{"outcome":"NEEDS_INPUT","q":"early"},{"outcome":"SOLVED","q":"late"}],)"
                   R"("kinds":{"number":{"dim":[],"unit":"1"}},"model":"m",)"
                   R"("procedures":[{"key":"alpha","name":"A"},{"key":"beta","name":"B"},)"
                   R"({"inputs":[{"kind":"number","symbol":"x"}],"key":"zeta","name":"Z"}],"version":"1.0.3"})");
}

TEST(PackAssembly, AlwaysHasProcedureAndFormLists) {
  auto pack = assemble({{"base.json", R"({"model": "m"})"}});
  ASSERT_TRUE(pack.has_value()) << pack.error();
  EXPECT_EQ(*pack, R"({"forms":[],"model":"m","procedures":[]})");
}

TEST(PackAssembly, RefusesFaultySourcesNamingTheFile) {
  struct Case {
    const char* what;
    std::vector<PackSource> sources;
    std::vector<std::string> message_parts;
  } cases[] = {
      {"broken JSON",
       {{"ok.json", R"({"model": "m"})"}, {"lp.json", "{\"procedures\": [\n  {\"key\": \"x\",}\n]}"}},
       {"lp.json: ", "line 2"}},
      {"text after the object", {{"lp.json", R"({"model": "m"} {})"}}, {"lp.json: "}},
      {"not an object", {{"lp.json", R"([{"key": "x"}])"}}, {"lp.json: ", "one JSON object"}},
      {"capability key in two files",
       {{"lp.json", R"({"procedures": [{"key": "eoq"}]})"}, {"inventory.json", R"({"procedures": [{"key": "eoq"}]})"}},
       {"inventory.json: ", "\"eoq\"", "also given in lp.json"}},
      {"capability key twice in one file",
       {{"inventory.json", R"({"procedures": [{"key": "eoq"}, {"key": "epq"}, {"key": "eoq"}]})"}},
       {"inventory.json: ", "\"eoq\"", "also given in inventory.json"}},
      {"procedure without key", {{"lp.json", R"({"procedures": [{"name": "x"}]})"}}, {"lp.json: ", "\"key\""}},
      {"procedure with empty key", {{"lp.json", R"({"procedures": [{"key": ""}]})"}}, {"lp.json: ", "\"key\""}},
      {"procedures not a list", {{"lp.json", R"({"procedures": {"key": "x"}})"}}, {"lp.json: ", "\"procedures\""}},
      {"form index in two files",
       {{"queueing.json", R"({"forms": [{"index": 7, "q": "a"}]})"},
        {"games.json", R"({"forms": [{"index": 7, "q": "b"}]})"}},
       {"games.json: ", "form index 7", "also given in queueing.json"}},
      {"form index twice in one file",
       {{"games.json", R"({"forms": [{"index": 3, "q": "a"}, {"index": 3, "q": "b"}]})"}},
       {"games.json: ", "form index 3"}},
      {"form without index", {{"games.json", R"({"forms": [{"q": "a"}]})"}}, {"games.json: ", "\"index\""}},
      {"negative form index",
       {{"games.json", R"({"forms": [{"index": -1, "q": "a"}]})"}},
       {"games.json: ", "\"index\""}},
      {"fractional form index",
       {{"games.json", R"({"forms": [{"index": 2.0, "q": "a"}]})"}},
       {"games.json: ", "\"index\""}},
      {"form index as text",
       {{"games.json", R"({"forms": [{"index": "2", "q": "a"}]})"}},
       {"games.json: ", "\"index\""}},
      {"forms not a list", {{"games.json", R"({"forms": {"index": 1}})"}}, {"games.json: ", "\"forms\""}},
      {"root key in two files",
       {{"00-pack.json", R"({"version": "1.0.3"})"}, {"lp.json", R"({"version": "2"})"}},
       {"lp.json: ", "\"version\"", "also given in 00-pack.json"}},
      {"member twice in a record",
       {{"lp.json", R"({"procedures": [{"key": "x", "name": "A", "name": "B"}]})"}},
       {"lp.json: ", "\"name\" is given twice", "\"x\""}},
      {"member twice in a form",
       {{"lp.json", R"({"forms": [{"index": 1, "q": "a", "inputs": {"D": 1, "D": 2}}]})"}},
       {"lp.json: ", "\"D\" is given twice", "form 1"}},
      {"list key twice in one file",
       {{"lp.json", R"({"procedures": [{"key": "x"}], "procedures": [{"key": "y"}]})"}},
       {"lp.json: ", "\"procedures\" is given twice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pack = assemble(c.sources);
    ASSERT_FALSE(pack.has_value()) << *pack;
    for (const std::string& part : c.message_parts)
      EXPECT_NE(pack.error().find(part), std::string::npos) << "message: " << pack.error();
  }
}

TEST(DescriptionAssembly, GathersFamilyRecordsKeepingEveryMemberInPlace) {
  const std::vector<PackSource> sources = {
      {"00-model.json", R"({"id": "m", "topics": [{"name": "T", "caps": [["b", "B"]]}], "version": "1"})"},
      {"inventory.json", R"({"caps": {"eoq": {"name": "E", "example": {"S": ["5", ""], "D": ["1", ""]}}},
                             "explain": {"eoq": {"short": "s"}}})"},
      {"lp.json", R"({"explain": {"lp": {"standard": "t"}}, "caps": {"lp": {"name": "L"}, "ip": {"name": "I"}}})"},
  };
  auto description = assemble_description(sources);
  ASSERT_TRUE(description.has_value()) << description.error();
  // Root keys in the order they first appear, records in source order,
  // members unsorted.
  EXPECT_EQ(*description, R"({"id":"m","topics":[{"name":"T","caps":[["b","B"]]}],"version":"1",)"
                          R"("caps":{"eoq":{"name":"E","example":{"S":["5",""],"D":["1",""]}},)"
                          R"("lp":{"name":"L"},"ip":{"name":"I"}},)"
                          R"("explain":{"eoq":{"short":"s"},"lp":{"standard":"t"}}})");
}

TEST(DescriptionAssembly, RefusesFaultySourcesNamingTheFile) {
  struct Case {
    const char* what;
    std::vector<PackSource> sources;
    std::vector<std::string> message_parts;
  } cases[] = {
      {"broken JSON", {{"lp.json", "{\"caps\": {\n  \"x\": {},\n}}"}}, {"lp.json: ", "line 3"}},
      {"not an object", {{"lp.json", R"([{"caps": {}}])"}}, {"lp.json: ", "one JSON object"}},
      {"record in two files",
       {{"lp.json", R"({"caps": {"eoq": {}}})"}, {"inventory.json", R"({"caps": {"eoq": {}}})"}},
       {"inventory.json: ", "\"caps\" of capability \"eoq\"", "also given in lp.json"}},
      {"explanation in two files",
       {{"lp.json", R"({"explain": {"eoq": {}}})"}, {"inventory.json", R"({"explain": {"eoq": {}}})"}},
       {"inventory.json: ", "\"explain\" of capability \"eoq\"", "also given in lp.json"}},
      {"record twice in one file",
       {{"inventory.json", R"({"caps": {"eoq": {}, "eoq": {}}})"}},
       {"inventory.json: ", "\"eoq\" is given twice"}},
      {"caps not an object", {{"lp.json", R"({"caps": [{"name": "x"}]})"}}, {"lp.json: ", "\"caps\" must be"}},
      {"explain not an object", {{"lp.json", R"({"explain": "x"})"}}, {"lp.json: ", "\"explain\" must be"}},
      {"root key in two files",
       {{"00-model.json", R"({"version": "1"})"}, {"lp.json", R"({"version": "2"})"}},
       {"lp.json: ", "\"version\"", "also given in 00-model.json"}},
      {"member twice in a record",
       {{"lp.json", R"({"caps": {"x": {"example": {"D": ["1", ""], "D": ["2", ""]}}}})"}},
       {"lp.json: ", "\"D\" is given twice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto description = assemble_description(c.sources);
    ASSERT_FALSE(description.has_value()) << *description;
    for (const std::string& part : c.message_parts)
      EXPECT_NE(description.error().find(part), std::string::npos) << "message: " << description.error();
  }
}

}  // namespace
}  // namespace tarnek
