#pragma once
// ModelPack: the parsed model pack, the document that declares every
// capability (inputs, outputs, texts), the quantity kinds, the documented
// question forms, the reader's vocabulary and the formula relations.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/expr.h"
#include "engine/units.h"
#include "json/json.h"

namespace tarnek {

// A declared bound and the text used when it is printed (5000, 1.0).
struct NumberBound {
  double value = 0.0;
  std::string text;
};

struct ProcInput {
  std::string symbol, kind, meaning, type;
  bool required = true;
  std::vector<std::string> choices;
  std::optional<NumberBound> min, max;
  std::optional<std::uint64_t> min_length, max_length;
};

// What an output's value stands for, where the pack says so ("role": one
// or more of the words below, separated by blanks). Figures read it before
// they guess from a value's shape.
struct OutputRole {
  // "identifiers": its numbers name things (jobs, items, machines, colours,
  // cities), they are no amounts.
  bool identifiers = false;
  // "points": a point given by its coordinates, or a list of such points
  // (those with two coordinates lie in the plane).
  bool points = false;
  // "per_node", "per_activity", "per_arc": one entry per node of the graph
  // (in the order in which its edges first name them), per activity A, B,
  // C, ... (or 1, 2, 3, ...), or per arc of the edge list as given.
  enum class Each : std::uint8_t { kNone, kNode, kActivity, kArc };
  Each each = Each::kNone;
  bool declared() const { return identifiers || points || each != Each::kNone; }
  friend bool operator==(const OutputRole&, const OutputRole&) = default;
};

// The role of a "role" text; the error names the word it does not know.
std::expected<OutputRole, std::string> read_output_role(std::string_view text);

struct ProcOutput {
  std::string symbol, kind, meaning;
  std::optional<Expr> expr;
  OutputRole role;
};

struct ProcCondition {
  std::string text;
  Expr diff;
  std::string op;
};

struct ProcEquation {
  Expr lhs, rhs;
};

struct Procedure {
  std::string key, name, method, primary;
  std::vector<ProcInput> inputs;
  std::vector<ProcOutput> outputs;
  std::vector<ProcCondition> conditions;
  std::vector<ProcEquation> equations;
  std::vector<std::string> assumptions;
  std::string structured_example;
  std::string topic;
  std::vector<std::string> keywords, templates, questions;
  bool native = false;
};

struct Kind {
  std::string name;
  std::string unit;
  Dimensions dim{};
  bool difference = false;
};

struct SymbolDefault {
  double value = 0.0;
  std::string unit;
  std::optional<std::string> assumption;
  std::vector<std::string> unless;
};

struct RelationSymbol {
  std::string name, kind, role, sign, desc;
  std::optional<SymbolDefault> default_value;
};

struct RelationForm {
  std::optional<Expr> alt;
  std::vector<Expr> variants, terms, bounded_terms;
  Expr form;
};

struct Relation {
  std::string key, name, equation, lhs;
  std::vector<RelationSymbol> symbols;
  std::vector<std::string> assumptions;
  std::vector<std::string> requires_words, excludes_words;  // "requires", "excludes"
  std::vector<Expr> residual_terms, residual_bounded;
  std::string family;
  std::vector<std::string> examples;
  std::unordered_map<std::string, std::vector<RelationForm>> forms;
  bool dimensions_consistent = false;
};

struct ModelPack {
  std::string model, distribution, version;
  std::vector<Relation> relations;
  std::vector<Procedure> procedures;
  std::vector<JsonValue> forms;
  JsonValue terms;
  std::unordered_map<std::string, Kind> kinds;
  std::unordered_map<std::string, std::pair<std::string, std::string>> labels;
};

// Reads a pack text; the error names the first fault found.
std::expected<ModelPack, std::string> load_pack(std::string_view text);

// The first procedure whose key equals `key` byte for byte.
const Procedure* find_procedure(const std::vector<Procedure>& procedures, std::string_view key);

}  // namespace tarnek
