#pragma once
// Joins the model pack's source files (data/pack/*.json: the top-level keys
// and one file per family of capabilities) into the one pack text that the
// program carries, the model description's source files (data/model/*.json)
// into its one document, and the family's catalogue with this model's entry.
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

// The model description from its sources and the assembled pack. Every
// source is a JSON object. "caps" and "explain" are objects keyed by
// capability, gathered from all sources; any other key belongs to the
// document's root and may be given by one source only.
//
// What the pack already says is taken from it, never from a source: the
// root's "id", "dist" and "version" (the pack's "model", "distribution" and
// "version"); each capability record's "name" (the pack record's) and "kind"
// ("procedure"); and "topics", one topic per field of the pack records'
// "topic" lines ("field / subfield"), named by the field with its first
// letter in upper case, in order of name, each listing [key, name, kind] of
// its capabilities in order of name without regard to letter case.
//
// The result is compact JSON: "id", "dist", "display", "version", the other
// root keys in the order they first appear, then "topics", "caps" and
// "explain"; records in source order, each capability record with its name
// and kind first, every other member where its source put it. Fails with a
// message naming the source on text that is not a JSON object, a root key or
// a capability's record given twice, "caps" or "explain" not an object, a
// record of a capability the pack does not have, a fact the pack gives
// (see above) given by a source, no "display", and a member name repeated
// in one object; and on a pack record without a name or a topic.
std::expected<std::string, std::string> assemble_description(std::span<const PackSource> sources,
                                                             std::string_view pack);

// The catalogue: the family's other models (`family`, a JSON array of model
// entries in order of id) with this model's entry made from its assembled
// description: "id", "display", "field", "summary", "version" and "topics",
// placed among the others by id. Compact JSON. Fails on a family list that
// is not an array of objects with a text "id" or that already has this
// model, and on a description without one of those keys.
std::expected<std::string, std::string> assemble_catalogue(const PackSource& family, std::string_view description);

}  // namespace tarnek
