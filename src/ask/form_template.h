#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Documented question forms as templates: compiling a pack form into its
// tokens with value slots confirmed by the form's checks, and matching a
// typed question against a template to read the slot values back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ask/words.h"
#include "engine/answer.h"
#include "engine/pack.h"
#include "engine/request.h"
#include "json/json.h"

namespace tarnek {

// How a slot's token is read; the payload fields used depend on the tag.
// Element and TextPart read one part of an input's value (an element of a
// list written as a bare number, a number or word of a text such as an edge
// list); an input may have several of them, one per token.
struct SlotKind {
  enum Tag : std::uint8_t { Plain, Percent, UnitText, UnitValue, ListItem, List, ListText, Element, TextPart };
  Tag tag = Plain;
  bool integer = false;           // Plain, ListItem, Element
  std::string unit;               // UnitText, UnitValue
  bool negated = false;           // UnitText; Plain and Element: a term after a minus sign
  std::size_t index = 0;          // ListItem; TextPart: the token of the documented text
  bool bracketed = false;         // ListText
  std::vector<std::size_t> path;  // Element: the element's indexes in the documented list

  static SlotKind plain(bool integer, bool negated = false) {
    SlotKind k = make(Plain, integer, {}, false, 0, false);
    k.negated = negated;
    return k;
  }
  static SlotKind percent() { return make(Percent, false, {}, false, 0, false); }
  static SlotKind unit_text(std::string unit, bool negated) {
    return make(UnitText, false, std::move(unit), negated, 0, false);
  }
  static SlotKind unit_value(std::string unit) { return make(UnitValue, false, std::move(unit), false, 0, false); }
  static SlotKind list_item(std::size_t index, bool integer) {
    return make(ListItem, integer, {}, false, index, false);
  }
  static SlotKind list() { return make(List, false, {}, false, 0, false); }
  static SlotKind list_text(bool bracketed) { return make(ListText, false, {}, false, 0, bracketed); }
  static SlotKind element(std::vector<std::size_t> path, bool integer, bool negated) {
    SlotKind k = make(Element, integer, {}, negated, 0, false);
    k.path = std::move(path);
    return k;
  }
  static SlotKind text_part(std::size_t index) { return make(TextPart, false, {}, false, index, false); }

  // A slot that reads a part of its input's value, not the whole of it.
  bool is_part() const { return tag == Element || tag == TextPart; }

 private:
  static SlotKind make(Tag tag, bool integer, std::string unit, bool negated, std::size_t index, bool bracketed) {
    SlotKind k;
    k.tag = tag;
    k.integer = integer;
    k.unit = std::move(unit);
    k.negated = negated;
    k.index = index;
    k.bracketed = bracketed;
    return k;
  }
};

struct TemplateSlot {
  SlotKind kind;
  std::size_t token = 0;
};

// An input read in parts: the documented value with each part replaced by
// what the question writes at the part's token.
struct TemplateParts {
  JsonValue base;
  std::vector<TemplateSlot> parts;
};

// Fixed: the documented value, whatever the question says; a slot; or parts.
using TemplateInput = std::variant<JsonValue, TemplateSlot, TemplateParts>;

struct FormTemplate {
  std::vector<Token> tokens;
  std::vector<std::uint8_t> unit_tokens;  // 1: part of a slot's unit
  std::optional<Outcome> outcome;         // none when the form names no outcome code
  std::string key;                        // empty unless the outcome is SOLVED
  std::vector<std::pair<std::string, TemplateInput>> inputs;
  std::optional<std::string> target;
};

// The range [start, end) of the question proper, without polite lead-ins
// ("please", "what is", "find", "the", ...) and final ".", "?", "!".
std::pair<std::size_t, std::size_t> trim_question(std::span<const Token> tokens);

std::vector<Token> copy_tokens(std::span<const Token> tokens);

// The template of one pack form, or nothing when the form does not compile.
std::optional<FormTemplate> compile_form(const ModelPack& pack, const JsonValue& form);

// The values a question reads into a template's inputs, in the template's
// order; nothing when the wording differs or a slot does not read.
std::optional<RequestInputs> match_form(const FormTemplate& tmpl, std::span<const Token> question);

JsonValue input_value_to_json(const RequestValue& value);

// Two values read from questions agree (relative 1e-6; lists and list texts
// compared element by element); `formula` compares their "si" members.
bool values_agree(const JsonValue& a, const JsonValue& b, bool formula);

// Pairwise up to the shorter list: numbers approximately, others by text.
bool same_tokens(std::span<const Token> a, std::span<const Token> b);

// A word that must match as written: short, or with a capital inside (x, Q,
// pH, EOQ), and no stop word.
bool is_symbol_word(const Token& token);

// Steps of the check phase of compile_form.
std::vector<std::size_t> differing_positions(std::span<const Token> a, std::span<const Token> b, std::size_t start);

}  // namespace tarnek
