#pragma once
// Joins the model pack's source files (data/pack/*.json: the top-level keys
// and one file per family of capabilities) into the one pack text that the
// program carries, and the model description's source files (data/model/*.json)
// into its one document.
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace tarnek {

struct PackSource {
  std::string name;       // shown in error messages (the file's path)
  std::string_view text;  // the file's JSON text
};

// Every source is a JSON object. "procedures" lists capability records and
// "forms" lists documented question forms, each with an "index" member that
// fixes its place in the pack's list of forms; both are gathered from all
// sources. Any other key belongs to the pack's root and may be given by one
// source only.
//
// The result is compact JSON: root keys, and the members of every object,
// in sorted order; procedures sorted by key; forms in index order without
// their "index" member. Fails with a message naming the source on text that
// is not a JSON object, a capability key or root key given twice, a form
// index given twice or not a whole number, and a member name repeated in
// one object.
std::expected<std::string, std::string> assemble_pack(std::span<const PackSource> sources);

// Every source is a JSON object. "caps" and "explain" are objects keyed by
// capability, gathered from all sources; any other key belongs to the
// document's root and may be given by one source only.
//
// The result is compact JSON with every member where its source put it: root
// keys in the order they first appear, records in source order. Fails with a
// message naming the source on text that is not a JSON object, a root key or
// a capability's record given twice, "caps" or "explain" not an object, and a
// member name repeated in one object.
std::expected<std::string, std::string> assemble_description(std::span<const PackSource> sources);

}  // namespace tarnek
