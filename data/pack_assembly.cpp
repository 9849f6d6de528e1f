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

std::string quoted(std::string_view s) {
  std::string out;
  write_json_string(s, out);
  return out;
}

// Sorts the members of every object below `value` by name, so that the pack
// text does not depend on how its sources are laid out. A name given twice in
// one object would leave a reader to pick one silently, so it is an error.
std::expected<void, std::string> sort_members(JsonValue& value) {
  if (value.is_array()) {
    for (JsonValue& item : value.as_array())
      if (auto done = sort_members(item); !done) return done;
  } else if (value.is_object()) {
    JsonObject& members = value.as_object();
    std::stable_sort(members.begin(), members.end(),
                     [](const JsonMember& a, const JsonMember& b) { return a.first < b.first; });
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
  if (value.is_array()) {
    for (const JsonValue& item : value.as_array())
      if (auto repeated = repeated_member(item)) return repeated;
  } else if (value.is_object()) {
    std::set<std::string_view> names;
    for (const JsonMember& member : value.as_object())
      if (!names.insert(member.first).second) return member.first;
    for (const JsonMember& member : value.as_object())
      if (auto repeated = repeated_member(member.second)) return repeated;
  }
  return std::nullopt;
}

// A form's place in the pack's list: plain decimal digits only.
std::optional<std::uint64_t> form_index(const JsonValue* index) {
  if (index == nullptr || !index->is_number()) return std::nullopt;
  const std::string& text = index->number_text();
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
  }
  return value;
}

struct Owned {
  JsonValue value;
  std::string source;
};

}  // namespace

std::expected<std::string, std::string> assemble_pack(std::span<const PackSource> sources) {
  std::map<std::string, Owned> root;        // root key -> value
  std::map<std::string, Owned> procedures;  // capability key -> record
  std::map<std::uint64_t, Owned> forms;     // index -> form

  for (const PackSource& source : sources) {
    auto fail = [&](const std::string& what) { return Failure(source.name + ": " + what); };
    auto parsed = parse_json(source.text);
    if (!parsed) return fail(parsed.error().describe());
    if (!parsed->is_object()) return fail("the file must hold one JSON object");

    std::set<std::string> names;
    for (JsonMember& member : parsed->as_object()) {
      const std::string& name = member.first;
      JsonValue& value = member.second;
      if (!names.insert(name).second) return fail("member " + quoted(name) + " is given twice in one object");
      if (name == "procedures") {
        if (!value.is_array()) return fail("\"procedures\" must be an array");
        for (JsonValue& record : value.as_array()) {
          const JsonValue* key = record.is_object() ? record.find("key") : nullptr;
          if (key == nullptr || !key->is_string() || key->as_string().empty())
            return fail("every procedure needs a non-empty text \"key\"");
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

  JsonValue procedure_list = JsonValue::array();
  for (auto& [key, record] : procedures) procedure_list.push_back(std::move(record.value));
  JsonValue form_list = JsonValue::array();
  for (auto& [index, form] : forms) form_list.push_back(std::move(form.value));
  root["procedures"] = Owned{std::move(procedure_list), ""};
  root["forms"] = Owned{std::move(form_list), ""};

  // std::map already holds the root keys in byte order.
  JsonObject members;
  for (auto& [name, owned] : root) members.emplace_back(name, std::move(owned.value));
  return write_json(JsonValue::object(std::move(members)));
}

std::expected<std::string, std::string> assemble_description(std::span<const PackSource> sources) {
  JsonObject root;                          // in order of first appearance
  std::map<std::string, std::string> from;  // root key, or "caps"/"explain" and a capability, -> source

  for (const PackSource& source : sources) {
    auto fail = [&](const std::string& what) { return Failure(source.name + ": " + what); };
    auto parsed = parse_json(source.text);
    if (!parsed) return fail(parsed.error().describe());
    if (!parsed->is_object()) return fail("the file must hold one JSON object");
    if (auto repeated = repeated_member(*parsed))
      return fail("member " + quoted(*repeated) + " is given twice in one object");

    for (JsonMember& member : parsed->as_object()) {
      const std::string& name = member.first;
      auto place = std::find_if(root.begin(), root.end(), [&](const JsonMember& m) { return m.first == name; });
      if (name == "caps" || name == "explain") {
        if (!member.second.is_object()) return fail(quoted(name) + " must be an object keyed by capability");
        if (place == root.end()) place = root.insert(root.end(), {name, JsonValue::object()});
        for (JsonMember& record : member.second.as_object()) {
          const auto [seen, fresh] = from.emplace(name + "/" + record.first, source.name);
          if (!fresh)
            return fail(quoted(name) + " of capability " + quoted(record.first) + " is also given in " + seen->second);
          place->second.as_object().push_back(std::move(record));
        }
      } else {
        const auto [seen, fresh] = from.emplace(name, source.name);
        if (!fresh) return fail("description key " + quoted(name) + " is also given in " + seen->second);
        root.emplace_back(name, std::move(member.second));
      }
    }
  }
  return write_json(JsonValue::object(std::move(root)));
}

}  // namespace tarnek
