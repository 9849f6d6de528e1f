/*
 * Checks the three assembly steps that turn JSON source files into the pack, the model description
 * and the catalogue. Each step gives the finished text or an error message. The good cases compare
 * the whole text or its beginning, so member order and spacing count; the faulty ones look for
 * fragments that name the source and the fault. The steps build on each other: the description
 * takes names and topics from a pack text, and the catalogue takes its entry from a description
 * text. The tests feed in constants for these, so one step can be tested without running the one
 * before.
 */
#include "pack_assembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnek {
namespace {

// The vector parameter lets the tests pass their sources as a braced list.
std::expected<std::string, std::string> assemble(const std::vector<PackSource>& sources) {
  return assemble_pack(sources);
}

// The files are given out of order on purpose: "zeta" comes in before "alpha" and "beta", and form
// 5 before form 0, so keeping the source order would fail. The indexes 0 and 5 also show that gaps
// between forms are allowed.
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

// The lists are added even when no source has them, and take their sorted places: "forms" before
// "model", "procedures" after it.
TEST(PackAssembly, AlwaysHasProcedureAndFormLists) {
  auto pack = assemble({{"base.json", R"({"model": "m"})"}});
  ASSERT_TRUE(pack.has_value()) << pack.error();
  EXPECT_EQ(*pack, R"({"forms":[],"model":"m","procedures":[]})");
}

// When two files clash, the later one in the list is blamed and the earlier one is named as the
// place where the key was also given. For "eoq" in lp.json and then inventory.json, the message
// starts from inventory.json.
TEST(PackAssembly, RefusesFaultySourcesNamingTheFile) {
  struct Case {
    const char* what;
    // The order matters, as it decides which file a clash is reported against.
    std::vector<PackSource> sources;
    // Each fragment must occur somewhere in the message. The wording between them is free, and
    // their order is not checked.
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
    // Adds the case's name to each failure inside the loop, which would otherwise show only the
    // shared line.
    SCOPED_TRACE(c.what);
    auto pack = assemble(c.sources);
    // The pack is streamed only when this check fails, and just then it holds a text, so the
    // dereference is in order.
    ASSERT_FALSE(pack.has_value()) << *pack;
    for (const std::string& part : c.message_parts)
      EXPECT_NE(pack.error().find(part), std::string::npos) << "message: " << pack.error();
  }
}

// A pack of three capabilities under two fields, one named in lower case.
constexpr const char* kPack =
    R"({"distribution":"m-dist","model":"m","version":"1.2",)"
    R"("procedures":[{"key":"eoq","name":"Economic order quantity","topic":"inventory / lot sizes"},)"
    R"({"key":"epq","name":"EPQ","topic":"inventory"},)"
    R"({"key":"ip","name":"integer program","topic":"Programming"},)"
    R"({"key":"lp","name":"Linear program","topic":"Programming / linear"}]})";

// The sources cover records that are complete, partial and absent. "epq" has no record at all, yet
// it stands in the topics, because those come from the pack; "caps" and "explain" hold only what
// the sources give.
TEST(DescriptionAssembly, GathersFamilyRecordsAndTakesWhatThePackSays) {
  const std::vector<PackSource> sources = {
      {"00-model.json", R"({"field": "F", "display": "M", "summary": "S"})"},
      {"inventory.json", R"({"caps": {"eoq": {"purpose": "p", "example": {"S": ["5", ""], "D": ["1", ""]}}},
                             "explain": {"eoq": {"short": "s"}}})"},
      {"lp.json", R"({"explain": {"lp": {"standard": "t"}}, "caps": {"lp": {"eq": []}, "ip": {}}})"},
  };
  // A topic is named by the part before the slash, with its first letter made a capital:
  // "inventory / lot sizes" and "inventory" both become "Inventory" and share one entry, as
  // "Programming" and "Programming / linear" do. Within that topic "integer program" comes before
  // "Linear program"; a plain byte comparison would put the capital L first.
  auto description = assemble_description(sources, kPack);
  ASSERT_TRUE(description.has_value()) << description.error();
  // The model's id, distribution and version from the pack around the
  // display name; the other root keys as they first appear; topics by name,
  // each capability by name without regard to case; records in source order
  // with the pack's name and the kind first, members unsorted.
  EXPECT_EQ(*description, R"({"id":"m","dist":"m-dist","display":"M","version":"1.2","field":"F","summary":"S",)"
                          R"("topics":[{"name":"Inventory","caps":[["eoq","Economic order quantity","procedure"],)"
                          R"(["epq","EPQ","procedure"]]},)"
                          R"({"name":"Programming","caps":[["ip","integer program","procedure"],)"
                          R"(["lp","Linear program","procedure"]]}],)"
                          R"("caps":{"eoq":{"name":"Economic order quantity","kind":"procedure","purpose":"p",)"
                          R"("example":{"S":["5",""],"D":["1",""]}},)"
                          R"("lp":{"name":"Linear program","kind":"procedure","eq":[]},)"
                          R"("ip":{"name":"integer program","kind":"procedure"}},)"
                          R"("explain":{"eoq":{"short":"s"},"lp":{"standard":"t"}}})");
}

// Besides clashes between files, this covers what a source may not say because the pack decides
// it: a record's name and kind, and the model's id, distribution, version and topics. Such a
// member is refused even when it agrees with the pack, as the id "m" and the kind "procedure" do
// here.
TEST(DescriptionAssembly, RefusesFaultySourcesNamingTheFile) {
  struct Case {
    const char* what;
    std::vector<PackSource> sources;
    std::vector<std::string> message_parts;
  } cases[] = {
      {"broken JSON", {{"lp.json", "{\"caps\": {\n  \"lp\": {},\n}}"}}, {"lp.json: ", "line 3"}},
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
      {"caps not an object", {{"lp.json", R"({"caps": [{"purpose": "x"}]})"}}, {"lp.json: ", "\"caps\" must be"}},
      {"explain not an object", {{"lp.json", R"({"explain": "x"})"}}, {"lp.json: ", "\"explain\" must be"}},
      {"record not an object", {{"lp.json", R"({"caps": {"lp": []}})"}}, {"lp.json: ", "\"lp\" must be"}},
      {"root key in two files",
       {{"00-model.json", R"({"summary": "1"})"}, {"lp.json", R"({"summary": "2"})"}},
       {"lp.json: ", "\"summary\"", "also given in 00-model.json"}},
      {"member twice in a record",
       {{"lp.json", R"({"caps": {"lp": {"example": {"D": ["1", ""], "D": ["2", ""]}}}})"}},
       {"lp.json: ", "\"D\" is given twice"}},
      {"record of a capability the pack has not",
       {{"lp.json", R"({"caps": {"qp": {}}})"}},
       {"lp.json: ", "\"qp\" is not in the pack"}},
      {"explanation of a capability the pack has not",
       {{"lp.json", R"({"explain": {"qp": {}}})"}},
       {"lp.json: ", "\"qp\" is not in the pack"}},
      {"a name the pack gives",
       {{"lp.json", R"({"caps": {"lp": {"name": "LP"}}})"}},
       {"lp.json: ", "\"name\" of \"lp\""}},
      {"a kind the pack gives",
       {{"lp.json", R"({"caps": {"lp": {"kind": "procedure"}}})"}},
       {"lp.json: ", "\"kind\" of \"lp\""}},
      {"the model's id", {{"00-model.json", R"({"id": "m"})"}}, {"00-model.json: ", "\"id\" comes from the pack"}},
      {"the distribution", {{"00-model.json", R"({"dist": "d"})"}}, {"00-model.json: ", "\"dist\" comes from"}},
      {"the version", {{"00-model.json", R"({"version": "1"})"}}, {"00-model.json: ", "\"version\" comes from"}},
      {"the topics", {{"00-model.json", R"({"topics": []})"}}, {"00-model.json: ", "\"topics\" comes from"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PackSource> sources = c.sources;
    // A description needs a display name, and the cases do not give one. This extra source
    // supplies it, so that its absence cannot be the error found. It goes last, which leaves the
    // order of the case's own files unchanged.
    sources.push_back({"zz.json", R"({"display": "M"})"});
    auto description = assemble_description(sources, kPack);
    ASSERT_FALSE(description.has_value()) << *description;
    for (const std::string& part : c.message_parts)
      EXPECT_NE(description.error().find(part), std::string::npos) << "message: " << description.error();
  }
  // The counterpart without the extra source: an empty object is a valid file, but the missing
  // display name must be reported. Only the member's name is looked for in the message.
  const auto without_display = assemble_description(std::vector<PackSource>{{"00-model.json", "{}"}}, kPack);
  ASSERT_FALSE(without_display.has_value());
  EXPECT_NE(without_display.error().find("\"display\""), std::string::npos) << without_display.error();
}

// The one source is valid here and the pack carries the fault. The members must have the right
// type as well as be there: the version 1 as a number is refused. The topic " / x" has nothing but
// a space before the slash, so it leaves no name and counts as a faulty topic.
TEST(DescriptionAssembly, RefusesAPackWithoutWhatTheDescriptionTakes) {
  const std::vector<PackSource> sources = {{"00-model.json", R"({"display": "M"})"}};
  struct Case {
    const char* pack;
    const char* message_part;
  } cases[] = {
      {"[]", "one JSON object"},
      {R"({"distribution":"d","version":"1","procedures":[]})", "\"model\""},
      {R"({"model":"m","distribution":"d","version":1,"procedures":[]})", "\"version\""},
      {R"({"model":"m","distribution":"d","version":"1"})", "\"procedures\""},
      {R"({"model":"m","distribution":"d","version":"1","procedures":[{"key":"a","topic":"t"}]})", "\"name\""},
      {R"({"model":"m","distribution":"d","version":"1","procedures":[{"key":"a","name":"A"}]})", "\"topic\""},
      {R"({"model":"m","distribution":"d","version":"1","procedures":[{"key":"a","name":"A","topic":" / x"}]})",
       "\"topic\""},
  };
  for (const Case& c : cases) {
    auto description = assemble_description(sources, c.pack);
    ASSERT_FALSE(description.has_value()) << c.pack;
    // The pack has no file name to report, so its messages begin with "the pack: " instead. A
    // start of 0 lets rfind match only at the beginning.
    EXPECT_EQ(description.error().rfind("the pack: ", 0), 0u) << description.error();
    EXPECT_NE(description.error().find(c.message_part), std::string::npos) << description.error();
  }
}

// A description as the catalogue step reads it. It has "dist" and "caps" as well, which must not
// reach the catalogue entry.
constexpr const char* kDescription = R"({"id":"m","dist":"d","display":"M","version":"1.2","field":"F","summary":"S",)"
                                     R"("topics":[{"name":"T","caps":[["a","A","procedure"]]}],"caps":{}})";

// The id "m" sorts between "chemistry" and "physics", so the new entry lands in the middle. Its
// members follow an order of their own: "version" stands before "field" in the description, but
// after "summary" in the entry. The family's entries keep their members as given, without the
// spaces.
TEST(CatalogueAssembly, PlacesTheModelsEntryAmongTheFamilyByItsId) {
  const PackSource family = {"family.json", R"([{"id": "chemistry", "display": "C", "topics": []},
                                                {"id": "physics", "display": "P", "topics": []}])"};
  auto catalogue = assemble_catalogue(family, kDescription);
  ASSERT_TRUE(catalogue.has_value()) << catalogue.error();
  EXPECT_EQ(*catalogue, R"([{"id":"chemistry","display":"C","topics":[]},)"
                        R"({"id":"m","display":"M","field":"F","summary":"S","version":"1.2",)"
                        R"("topics":[{"name":"T","caps":[["a","A","procedure"]]}]},)"
                        R"({"id":"physics","display":"P","topics":[]}])");
  // First and last places, and a family of none.
  EXPECT_EQ(assemble_catalogue({"family.json", R"([{"id": "z"}])"}, kDescription)->substr(0, 9), R"([{"id":"m)");
  // The 17 characters end within the second entry, right after its "id" member name. That is
  // enough to show that "a" stays first and another entry follows it.
  EXPECT_EQ(assemble_catalogue({"family.json", R"([{"id": "a"}])"}, kDescription)->substr(0, 17),
            R"([{"id":"a"},{"id")");
  // With no family entries the model's own entry opens the list.
  EXPECT_EQ(assemble_catalogue({"family.json", "[]"}, kDescription)->substr(0, 9), R"([{"id":"m)");
}

// The first cases break the family and use the good description; those with the family "[]" break
// the description. An entry for "m" in the family is refused even though its display name agrees,
// as that entry is taken from the description alone.
TEST(CatalogueAssembly, RefusesFaultySources) {
  struct Case {
    const char* family;
    const char* description;
    // One fragment that must occur anywhere in the message; for the broken JSON it is the file's
    // name, and for a description that is no object the words that stand in place of a file name.
    const char* message_part;
  } cases[] = {
      {"[", kDescription, "family.json: "},
      {R"({"id": "a"})", kDescription, "one JSON array"},
      {R"([{"display": "A"}])", kDescription, "text \"id\""},
      {R"(["a"])", kDescription, "text \"id\""},
      {R"([{"id": "m", "display": "M"}])", kDescription, "the entry of \"m\" comes from its description"},
      {R"([{"id": "a", "id": "b"}])", kDescription, "\"id\" is given twice"},
      {"[]", "[]", "the description: "},
      {"[]", R"({"id":"m","display":"M","field":"F","summary":"S","version":"1"})", "\"topics\""},
      {"[]", R"({"id":"m","display":"M","summary":"S","version":"1","topics":[]})", "\"field\""},
  };
  for (const Case& c : cases) {
    auto catalogue = assemble_catalogue({"family.json", c.family}, c.description);
    // Both inputs are streamed, since either may be the faulty one in a case.
    ASSERT_FALSE(catalogue.has_value()) << c.family << " " << c.description;
    EXPECT_NE(catalogue.error().find(c.message_part), std::string::npos) << catalogue.error();
  }
}

}  // namespace
}  // namespace tarnek
