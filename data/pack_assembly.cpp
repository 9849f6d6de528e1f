/*
 * Builds three JSON texts in a chain: the pack from its sources, the description from further
 * sources plus the finished pack text, and the catalogue from a family list plus the finished
 * description text. Each step parses its inputs afresh, checks them, moves the wanted values out
 * of the parsed trees and writes one new tree. Nothing is kept between calls, so the texts passed
 * in are the only link and the steps must run in that order. The first fault found ends a step
 * with a message and no partial result. Member order matters throughout: the pack is sorted, while
 * the other two documents keep the order in which they are put together.
 */
#include "pack_assembly.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "json/json.h"

namespace tarnek {
namespace {

using Failure = std::unexpected<std::string>;

// Names go into messages through the JSON string writer, so one holding quotes or control
// characters is still shown escaped and in one piece.
std::string quoted(std::string_view s) {
  std::string out;
  write_json_string(s, out);
  return out;
}

// Sorts the members of every object below `value` by name, so that the pack
// text does not depend on how its sources are laid out. A name given twice in
// one object would leave a reader to pick one silently, so it is an error.
std::expected<void, std::string> sort_members(JsonValue& value) {
  // Array items keep their order, since it carries meaning; only the objects inside them are
  // sorted.
  if (value.is_array()) {
    for (JsonValue& item : value.as_array())
      if (auto done = sort_members(item); !done) return done;
  } else if (value.is_object()) {
    JsonObject& members = value.as_object();
    std::stable_sort(members.begin(), members.end(),
                     [](const JsonMember& a, const JsonMember& b) { return a.first < b.first; });
    // After the sort equal names are neighbours, so comparing each with the one before finds every
    // repeat. Starting at 1 leaves objects of no or one member alone.
    for (std::size_t i = 1; i < members.size(); ++i)
      if (members[i].first == members[i - 1].first)
        return Failure("member " + quoted(members[i].first) + " is given twice in one object");
    for (JsonMember& member : members)
      if (auto done = sort_members(member.second); !done) return done;
  }
  return {};
}

// The first member name given twice in one object below `value`.
std::optional<std::string> repeated_member(const JsonValue& value) {
  // Unlike sort_members this leaves the value untouched, for documents whose member order must
  // survive into the output.
  if (value.is_array()) {
    for (const JsonValue& item : value.as_array())
      if (auto repeated = repeated_member(item)) return repeated;
  } else if (value.is_object()) {
    // The views point into the member names of `value`, which is const here, so they hold for as
    // long as the set does.
    std::set<std::string_view> names;
    for (const JsonMember& member : value.as_object())
      if (!names.insert(member.first).second) return member.first;
    // Descends only once this object's own names are known to differ, so a repeat in an outer
    // object is reported before one nested inside it.
    for (const JsonMember& member : value.as_object())
      if (auto repeated = repeated_member(member.second)) return repeated;
  }
  return std::nullopt;
}

// A form's place in the pack's list: plain decimal digits only.
std::optional<std::uint64_t> form_index(const JsonValue* index) {
  if (index == nullptr || !index->is_number()) return std::nullopt;
  const std::string& text = index->number_text();
  // At most nine digits, so the largest index is 999999999 and the sum below cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::uint64_t value = 0;
  // Works on the number as it was written, so "-1", "1.0" and "1e2" are refused for their
  // non-digits. "12" gives 1, then 1 * 10 + 2 = 12.
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
  }
  return value;
}

// A value moved out of its parsed file, with the name of that file kept so that a later duplicate
// can be reported against it.
struct Owned {
  JsonValue value;
  std::string source;
};

}  // namespace

// Gathers everything into three maps first and writes only after the last source. The maps both
// detect duplicates across files and give the sorted output order, so the order of the sources
// does not affect a successful result.
std::expected<std::string, std::string> assemble_pack(std::span<const PackSource> sources) {
  std::map<std::string, Owned> root;        // root key -> value
  std::map<std::string, Owned> procedures;  // capability key -> record
  std::map<std::uint64_t, Owned> forms;     // index -> form

  for (const PackSource& source : sources) {
    auto fail = [&](const std::string& what) { return Failure(source.name + ": " + what); };
    auto parsed = parse_json(source.text);
    if (!parsed) return fail(parsed.error().describe());
    if (!parsed->is_object()) return fail("the file must hold one JSON object");

    // The top-level object is never passed to sort_members, only the values below it, so its own
    // names are checked here. Without this, two "procedures" lists in one file would be merged
    // silently.
    std::set<std::string> names;
    for (JsonMember& member : parsed->as_object()) {
      const std::string& name = member.first;
      JsonValue& value = member.second;
      if (!names.insert(name).second) return fail("member " + quoted(name) + " is given twice in one object");
      if (name == "procedures") {
        if (!value.is_array()) return fail("\"procedures\" must be an array");
        for (JsonValue& record : value.as_array()) {
          // Only an object is searched for its key; any other kind of record ends up as a null
          // `key` and fails the test below.
          const JsonValue* key = record.is_object() ? record.find("key") : nullptr;
          if (key == nullptr || !key->is_string() || key->as_string().empty())
            return fail("every procedure needs a non-empty text \"key\"");
          // Copied before sort_members reorders the record, because after that `key` may point at
          // a different member.
          std::string k = key->as_string();
          if (auto seen = procedures.find(k); seen != procedures.end())
            return fail("procedure " + quoted(k) + " is also given in " + seen->second.source);
          if (auto sorted = sort_members(record); !sorted)
            return fail(sorted.error() + " (procedure " + quoted(k) + ")");
          procedures.emplace(std::move(k), Owned{std::move(record), source.name});
        }
      } else if (name == "forms") {
        if (!value.is_array()) return fail("\"forms\" must be an array");
        for (JsonValue& form : value.as_array()) {
          if (!form.is_object()) return fail("every form must be a JSON object");
          // The index is read before the member is erased below; from then on only the map key
          // holds the form's place.
          auto index = form_index(form.find("index"));
          if (!index) return fail("every form needs an \"index\" that is a whole number from 0");
          if (auto seen = forms.find(*index); seen != forms.end())
            return fail("form index " + std::to_string(*index) + " is also given in " + seen->second.source);
          JsonObject& members = form.as_object();
          std::erase_if(members, [](const JsonMember& m) { return m.first == "index"; });
          if (auto sorted = sort_members(form); !sorted)
            return fail(sorted.error() + " (form " + std::to_string(*index) + ")");
          forms.emplace(*index, Owned{std::move(form), source.name});
        }
      } else {
        if (auto seen = root.find(name); seen != root.end())
          return fail("pack key " + quoted(name) + " is also given in " + seen->second.source);
        if (auto sorted = sort_members(value); !sorted)
          return fail(sorted.error() + " (pack key " + quoted(name) + ")");
        root.emplace(name, Owned{std::move(value), source.name});
      }
    }
  }

  // Walking the map yields the records in byte order of their keys, so no separate sort is needed.
  JsonValue procedure_list = JsonValue::array();
  for (auto& [key, record] : procedures) procedure_list.push_back(std::move(record.value));
  // Indexes are compared as numbers, so 2 comes before 10, and gaps close up: forms 0, 2 and 5
  // become the first, second and third items.
  JsonValue form_list = JsonValue::array();
  for (auto& [index, form] : forms) form_list.push_back(std::move(form.value));
  // The loop above never puts these two names into `root`, so nothing is overwritten. Both lists
  // are written even when no source gave them, then as empty arrays.
  root["procedures"] = Owned{std::move(procedure_list), ""};
  root["forms"] = Owned{std::move(form_list), ""};

  // std::map already holds the root keys in byte order.
  JsonObject members;
  for (auto& [name, owned] : root) members.emplace_back(name, std::move(owned.value));
  return write_json(JsonValue::object(std::move(members)));
}

namespace {

// What the description takes from the pack.
struct PackFacts {
  // Kept as JSON values so that they can be copied into the description unchanged; pack_facts lets
  // only texts through.
  JsonValue id, dist, version;
  struct Capability {
    std::string name;
    std::string topic;  // the field of its topic line, first letter in upper case
  };
  std::map<std::string, Capability> capabilities;  // by key
};

// Checks the pack text again instead of relying on how it was made, and copies out what it needs,
// since the parsed tree is gone once this returns.
std::expected<PackFacts, std::string> pack_facts(std::string_view pack_text) {
  auto fail = [](const std::string& what) { return Failure("the pack: " + what); };
  auto pack = parse_json(pack_text);
  if (!pack) return fail(pack.error().describe());
  if (!pack->is_object()) return fail("it must be one JSON object");
  PackFacts facts;
  // Pairs each pack key with the field it fills; the description later writes the first two under
  // the names "id" and "dist".
  for (auto [name, into] :
       {std::pair{"model", &facts.id}, std::pair{"distribution", &facts.dist}, std::pair{"version", &facts.version}}) {
    const JsonValue* value = pack->find(name);
    if (value == nullptr || !value->is_string()) return fail(quoted(name) + " must be a text");
    *into = *value;
  }
  const JsonValue* procedures = pack->find("procedures");
  if (procedures == nullptr || !procedures->is_array()) return fail("\"procedures\" must be an array");
  for (const JsonValue& record : procedures->as_array()) {
    const JsonValue* key = record.is_object() ? record.find("key") : nullptr;
    if (key == nullptr || !key->is_string()) return fail("every procedure needs a text \"key\"");
    const JsonValue* name = record.find("name");
    if (name == nullptr || !name->is_string() || name->as_string().empty())
      return fail("procedure " + quoted(key->as_string()) + " needs a non-empty text \"name\"");
    const JsonValue* topic = record.find("topic");
    // A missing topic and one that is not a text both become empty here, so the single test below
    // covers them.
    std::string field = topic != nullptr && topic->is_string() ? topic->as_string() : "";
    // "algebra / groups" is cut to "algebra". Without a " / " find returns npos and the whole text
    // is kept; a topic that starts with " / " leaves nothing and fails below.
    field = field.substr(0, field.find(" / "));
    if (field.empty()) return fail("procedure " + quoted(key->as_string()) + " needs a \"topic\" that names its field");
    // Changes ASCII letters only. The test for an empty field above must come first, as this reads
    // its first character.
    if (field[0] >= 'a' && field[0] <= 'z') field[0] = static_cast<char>(field[0] - 'a' + 'A');
    facts.capabilities[key->as_string()] = {name->as_string(), std::move(field)};
  }
  return facts;
}

// Folds ASCII letters only and passes other bytes through, so the order built on it does not
// depend on the locale.
std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// The topics of the pack's capabilities, as the catalogue lists them.
JsonValue topics_of(const PackFacts& facts) {
  // Holds pointers to the names inside `facts`, which therefore must outlive this map.
  std::map<std::string, std::vector<std::pair<std::string, const std::string*>>> by_topic;  // -> (key, name)
  for (const auto& [key, cap] : facts.capabilities) by_topic[cap.topic].emplace_back(key, &cap.name);
  JsonValue topics = JsonValue::array();
  for (auto& [topic, caps] : by_topic) {
    // The lower-case form decides first, then the exact name, so "alpha" sorts before "Beta".
    // Capabilities with identical names stay in key order, because they were added in that order
    // and the sort is stable.
    std::stable_sort(caps.begin(), caps.end(), [](const auto& a, const auto& b) {
      return std::pair(lower_case(*a.second), *a.second) < std::pair(lower_case(*b.second), *b.second);
    });
    JsonValue triples = JsonValue::array();
    for (const auto& [key, name] : caps)
      triples.push_back(
          JsonValue::array({JsonValue::string(key), JsonValue::string(*name), JsonValue::string("procedure")}));
    topics.push_back(JsonValue::object({{"name", JsonValue::string(topic)}, {"caps", std::move(triples)}}));
  }
  return topics;
}

}  // namespace

// Checks each record against the facts read from the pack while gathering, and fixes the order of
// the root keys only at the end, when all sources have been read.
std::expected<std::string, std::string> assemble_description(std::span<const PackSource> sources,
                                                             std::string_view pack) {
  auto facts = pack_facts(pack);
  if (!facts) return Failure(facts.error());

  JsonObject root;                          // source root keys, in order of first appearance
  JsonObject caps, explain;                 // records in source order
  std::map<std::string, std::string> from;  // root key, or "caps"/"explain" and a capability, -> source
  for (const PackSource& source : sources) {
    auto fail = [&](const std::string& what) { return Failure(source.name + ": " + what); };
    auto parsed = parse_json(source.text);
    if (!parsed) return fail(parsed.error().describe());
    if (!parsed->is_object()) return fail("the file must hold one JSON object");
    // Covers the whole file in one pass, before any value is moved out of it. sort_members would
    // also find a repeat, but would lose the source order that this document keeps.
    if (auto repeated = repeated_member(*parsed))
      return fail("member " + quoted(*repeated) + " is given twice in one object");

    for (JsonMember& member : parsed->as_object()) {
      const std::string& name = member.first;
      if (name == "caps" || name == "explain") {
        if (!member.second.is_object()) return fail(quoted(name) + " must be an object keyed by capability");
        for (JsonMember& record : member.second.as_object()) {
          const std::string& key = record.first;
          // The prefix lets one capability have both a "caps" and an "explain" record. emplace
          // leaves an existing entry alone, so on a repeat `seen` still names the source that came
          // first.
          const auto [seen, fresh] = from.emplace(name + "/" + key, source.name);
          if (!fresh) return fail(quoted(name) + " of capability " + quoted(key) + " is also given in " + seen->second);
          const auto cap = facts->capabilities.find(key);
          if (cap == facts->capabilities.end()) return fail("capability " + quoted(key) + " is not in the pack");
          if (name == "explain") {
            // An explanation is taken as it stands, whatever its JSON type. `key` refers into the
            // moved record, so it must not be used after this line.
            explain.push_back(std::move(record));
            continue;
          }
          if (!record.second.is_object()) return fail("the record of " + quoted(key) + " must be an object");
          // Starts with the two members taken from the pack, so they lead the record; the source's
          // own members follow in their order.
          JsonObject members = {{"name", JsonValue::string(cap->second.name)},
                                {"kind", JsonValue::string("procedure")}};
          for (JsonMember& m : record.second.as_object()) {
            // Refused rather than overridden: letting either through would give the record the
            // same member twice.
            if (m.first == "name" || m.first == "kind")
              return fail("the " + quoted(m.first) + " of " + quoted(key) + " comes from the pack");
            members.push_back(std::move(m));
          }
          caps.emplace_back(key, JsonValue::object(std::move(members)));
        }
      } else {
        if (name == "id" || name == "dist" || name == "version" || name == "topics")
          return fail("description key " + quoted(name) + " comes from the pack");
        const auto [seen, fresh] = from.emplace(name, source.name);
        if (!fresh) return fail("description key " + quoted(name) + " is also given in " + seen->second);
        // Only the value is moved; the name is copied, as `name` is a const reference into the
        // member.
        root.emplace_back(name, std::move(member.second));
      }
    }
  }

  // "display" is looked for after all sources are read, since any of them may give it, and is
  // taken out of `root` to stand third in the document.
  auto display = std::find_if(root.begin(), root.end(), [](const JsonMember& m) { return m.first == "display"; });
  if (display == root.end()) return Failure("no source gives the description's \"display\"");
  JsonObject document = {{"id", facts->id}, {"dist", facts->dist}, std::move(*display), {"version", facts->version}};
  // The element was moved from above, so it must go before the loop below, which would otherwise
  // add a second, hollow member.
  root.erase(display);
  for (JsonMember& member : root) document.push_back(std::move(member));
  // Lists every capability of the pack, including those for which no source gave a "caps" record.
  document.emplace_back("topics", topics_of(*facts));
  document.emplace_back("caps", JsonValue::object(std::move(caps)));
  document.emplace_back("explain", JsonValue::object(std::move(explain)));
  return write_json(JsonValue::object(std::move(document)));
}

std::expected<std::string, std::string> assemble_catalogue(const PackSource& family, std::string_view description) {
  auto parsed = parse_json(description);
  if (!parsed || !parsed->is_object())
    return Failure("the description: " +
                   (parsed ? std::string("it must be one JSON object") : parsed.error().describe()));
  JsonObject entry;
  // The order of this list is the order of the members in the entry. "id" must stay first, because
  // it is read back below as the entry's front member.
  for (const char* key : {"id", "display", "field", "summary", "version", "topics"}) {
    const JsonValue* value = parsed->find(key);
    const bool topics = std::string_view(key) == "topics";
    if (value == nullptr || (topics ? !value->is_array() : !value->is_string()))
      return Failure("the description: " + quoted(key) + (topics ? " must be an array" : " must be a text"));
    entry.emplace_back(key, *value);
  }
  // Taken only after the loop, as adding members could move the earlier ones. It refers into
  // `entry`, so its last use must come before `entry` is moved into the list.
  const std::string& id = entry.front().second.as_string();

  auto fail = [&](const std::string& what) { return Failure(family.name + ": " + what); };
  auto models = parse_json(family.text);
  if (!models) return fail(models.error().describe());
  if (!models->is_array()) return fail("the file must hold one JSON array of models");
  if (auto repeated = repeated_member(*models))
    return fail("member " + quoted(*repeated) + " is given twice in one object");
  JsonArray& list = models->as_array();
  // Goes through the whole list before anything is inserted; the search below relies on this when
  // it uses each model's "id" without checking it.
  for (const JsonValue& model : list) {
    const JsonValue* other = model.is_object() ? model.find("id") : nullptr;
    if (other == nullptr || !other->is_string()) return fail("every model needs a text \"id\"");
    if (other->as_string() == id) return fail("the entry of " + quoted(id) + " comes from its description");
  }
  // Finds the first model with a greater id: "b" goes before "c" in a list of "a" and "c". If
  // there is none, `place` is the end and the entry is appended. The list itself is not sorted
  // here, so the result is in order only if the family file is.
  const auto place = std::find_if(list.begin(), list.end(),
                                  [&](const JsonValue& model) { return model.find("id")->as_string() > id; });
  list.insert(place, JsonValue::object(std::move(entry)));
  return write_json(*models);
}

}  // namespace tarnek
