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

}  // namespace
}  // namespace tarnek
