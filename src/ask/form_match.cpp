// Matching a typed question against a form's template: the plain words as
// written, the slots' values read back from the question's tokens.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "ask/form_template.h"
#include "ask/written_values.h"
#include "runtime/codepoints.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// Checks a typed question against a template position by position, then turns the tokens at its
// slots into typed input values. match_form drives both passes: positions without a slot go to
// plain_position_agrees, single slots to read_slot and inputs built from several tokens to
// read_parts. One failed position or slot gives up the whole match, so partly filled inputs never
// come out. values_agree works apart from that path, comparing values already read with a
// tolerance and falling back on same_tokens for texts that are not lists.
constexpr double kLargestWhole = 9e15;

// The limit lies just under 2^53, so a double that passes is an exact integer and its cast to
// int64 cannot overflow. NaN fails the first comparison.
bool whole_in_range(double x) { return x == std::round(x) && std::fabs(x) <= kLargestWhole; }

// A finite number read from a slot: Int when the slot takes integers.
std::optional<RequestValue> slot_number(double x, bool integer) {
  // Slots for real numbers return on the next line without a range test, so infinities and NaN
  // have to stop here.
  if (!std::isfinite(x)) return std::nullopt;
  if (!integer) return RequestValue(x);
  if (!whole_in_range(x)) return std::nullopt;
  return RequestValue(static_cast<std::int64_t>(x));
}

std::string negated_text(std::string_view text) {
  while (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A doubled minus cancels out: "5" and "+5" give "-5", while "-5" becomes "--5" and then "5".
  return replace_all("-" + std::string(text), "--", "");
}

std::optional<RequestValue> read_slot(const SlotKind& kind, const Token& q, const Token& t) {
  switch (kind.tag) {
    case SlotKind::Plain:
      // The sign is flipped before the integer test, so a negated slot reads 3 as -3; an integer
      // slot refuses 2.5.
      return slot_number(kind.negated ? -q.value : q.value, kind.integer);
    case SlotKind::Percent:
      return RequestValue(q.value / 100.0);
    case SlotKind::UnitText: {
      std::string text = kind.negated ? negated_text(q.text) : q.text;
      if (!kind.unit.empty()) text += " " + kind.unit;
      return RequestValue(std::move(text));
    }
    case SlotKind::UnitValue: {
      // The unit is the template's, not one taken from the question. The factor applies before the
      // offset: 20 with factor 1 and offset 273.15 gives 293.15.
      const auto unit = parse_unit(kind.unit);
      if (!unit) return std::nullopt;
      return RequestValue(q.value * unit->factor + unit->offset);
    }
    case SlotKind::ListItem: {
      const auto list = parse_value_text(q.text);
      if (!list || kind.index >= list->as_array().size()) return std::nullopt;
      const JsonValue& item = list->as_array()[kind.index];
      if (!item.is_number()) return std::nullopt;
      return slot_number(number_value(item), kind.integer);
    }
    case SlotKind::List:
    case SlotKind::ListText: {
      auto list = parse_value_text(q.text);
      if (!list || t.kind != TokenKind::Group) return std::nullopt;
      // Only the depth of nesting must match the documented list, not its length: [1, 2, 3] can
      // replace [4, 5], but not [[4, 5]].
      const auto documented = parse_value_text(t.text);
      if (!documented || nesting_depth(*list) != nesting_depth(*documented)) return std::nullopt;
      if (kind.tag == SlotKind::List) return RequestValue(std::move(*list));
      const std::string_view trimmed = strip_white_space(q.text);
      // Cuts one delimiter off each end and keeps the inside as typed, so "[1, 2]" yields "1, 2"
      // unless the slot asks for brackets.
      std::string inner(trimmed.substr(1, trimmed.size() - 2));
      return RequestValue(kind.bracketed ? "[" + inner + "]" : inner);
    }
    case SlotKind::Element:
    case SlotKind::TextPart:
      break;  // read with the other parts of their input
  }
  return std::nullopt;
}

// The element at a path of a list, when it is a number.
JsonValue* element_at(JsonValue& list, const std::vector<std::size_t>& path) {
  // Each index goes one level deeper: path {1, 0} in [[1, 2], [3, 4]] reaches 3. The pointer
  // refers into the caller's list, which lets read_parts overwrite the element in place.
  JsonValue* v = &list;
  for (std::size_t k : path) {
    if (!v->is_array() || k >= v->as_array().size()) return nullptr;
    v = &v->as_array()[k];
  }
  return v->is_number() ? v : nullptr;
}

// The documented value with every part replaced by the question's token.
std::optional<RequestValue> read_parts(const TemplateParts& input, std::span<const Token> question) {
  if (input.base.is_array()) {
    // Works on a copy, since the template must keep its documented value for later questions.
    JsonValue value = input.base;
    for (const TemplateSlot& part : input.parts) {
      JsonValue* element = element_at(value, part.kind.path);
      const Token& q = question[part.token];
      if (element == nullptr || q.kind != TokenKind::Number) return std::nullopt;
      const auto x = slot_number(part.kind.negated ? -q.value : q.value, part.kind.integer);
      if (!x) return std::nullopt;
      *element = input_value_to_json(*x);
    }
    return RequestValue(std::move(value));
  }
  if (!input.base.is_string()) return std::nullopt;
  // Part indexes count the tokens of the documented text, whereas part.token counts those of the
  // question.
  std::vector<Token> tokens = tokenize_text(input.base.as_string());
  for (const TemplateSlot& part : input.parts) {
    if (part.kind.index >= tokens.size()) return std::nullopt;
    tokens[part.kind.index].text = question[part.token].text;
  }
  return RequestValue(joined_tokens(tokens));
}

// A position that carries list items: same length, and every element that no
// slot reads agrees with the template's.
bool list_items_agree(const Token& t, const Token& q, const std::vector<std::size_t>& read) {
  const auto a = parse_value_text(t.text), b = parse_value_text(q.text);
  if (!a || !b || a->as_array().size() != b->as_array().size()) return false;
  for (std::size_t k = 0; k < a->as_array().size(); ++k) {
    // With slot 1 read from [2, 5, 7], the question may write [2, 9, 7] but not [3, 9, 7].
    if (std::find(read.begin(), read.end(), k) != read.end()) continue;
    if (!values_equal(a->as_array()[k], b->as_array()[k])) return false;
  }
  return true;
}

bool plain_position_agrees(const FormTemplate& tmpl, std::size_t i, const Token& t, const Token& q) {
  bool same;
  // Case counts in units and symbols, so "pH" does not match "PH". Testing both tokens keeps a
  // typed symbol from matching an ordinary word that differs only in case.
  if (tmpl.unit_tokens[i] != 0 || is_symbol_word(t) || is_symbol_word(q)) {
    same = t.text == q.text;
  } else {
    same = t.kind == q.kind && t.lower == q.lower;
  }
  if (same) return true;
  // Groups may differ in blanks alone: "[1,2]" matches "[1, 2]".
  return t.kind == TokenKind::Group && q.kind == TokenKind::Group &&
         remove_whitespace(t.text) == remove_whitespace(q.text);
}

// A string read as a written list, retried with brackets around it.
std::optional<JsonValue> list_of_text(const std::string& s) {
  if (auto v = parse_value_text(s)) return v;
  return parse_value_text("[" + s + "]");
}

bool numbers_agree(const JsonValue& a, const JsonValue& b) {
  const double x = number_value(a), y = number_value(b);
  return approx_equal(x, y, 1e-6);
}

}  // namespace

std::optional<RequestInputs> match_form(const FormTemplate& tmpl, std::span<const Token> question) {
  const std::size_t n = tmpl.tokens.size();
  // Equal lengths make every template token index valid in the question too; read_parts and
  // read_slot rely on this.
  if (question.size() != n) return std::nullopt;
  // Several inputs may read the same token, such as different items of one list. Fixed inputs
  // register nothing here, so a token without other slots must match as plain wording.
  std::vector<std::vector<const SlotKind*>> slots_at(n);
  for (const auto& [name, input] : tmpl.inputs) {
    if (const auto* slot = std::get_if<TemplateSlot>(&input)) slots_at[slot->token].push_back(&slot->kind);
    if (const auto* parts = std::get_if<TemplateParts>(&input))
      for (const TemplateSlot& part : parts->parts) slots_at[part.token].push_back(&part.kind);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Token &t = tmpl.tokens[i], &q = question[i];
    if (slots_at[i].empty()) {
      if (!plain_position_agrees(tmpl, i, t, q)) return std::nullopt;
      continue;
    }
    // A slot's token may differ in content but not in kind.
    if (t.kind != q.kind) return std::nullopt;
    std::vector<std::size_t> items;
    for (const SlotKind* kind : slots_at[i])
      if (kind->tag == SlotKind::ListItem) items.push_back(kind->index);
    if (!items.empty() && !list_items_agree(t, q, items)) return std::nullopt;
  }
  RequestInputs out;
  out.reserve(tmpl.inputs.size());
  for (const auto& [name, input] : tmpl.inputs) {
    if (const auto* fixed = std::get_if<JsonValue>(&input)) {
      out.emplace_back(name, json_to_request_value(*fixed));
      continue;
    }
    if (const auto* parts = std::get_if<TemplateParts>(&input)) {
      auto value = read_parts(*parts, question);
      if (!value) return std::nullopt;
      out.emplace_back(name, std::move(*value));
      continue;
    }
    const auto& slot = std::get<TemplateSlot>(input);
    auto value = read_slot(slot.kind, question[slot.token], tmpl.tokens[slot.token]);
    if (!value) return std::nullopt;
    out.emplace_back(name, std::move(*value));
  }
  return out;
}

JsonValue input_value_to_json(const RequestValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return JsonValue::integer(*i);
  if (const auto* x = std::get_if<double>(&value)) return JsonValue::number(*x);
  if (const auto* s = std::get_if<std::string>(&value)) return JsonValue::string(*s);
  return std::get<JsonValue>(value);
}

bool values_agree(const JsonValue& a, const JsonValue& b, bool formula) {
  if (formula) {
    const JsonValue* x = a.find("si");
    const JsonValue* y = b.find("si");
    return x != nullptr && y != nullptr && x->is_number() && y->is_number() && numbers_agree(*x, *y);
  }
  if (a.is_number() && b.is_number()) return numbers_agree(a, b);
  if (a.is_string() && b.is_string()) {
    const auto x = list_of_text(a.as_string()), y = list_of_text(b.as_string());
    if (x && y) return values_agree(*x, *y, false);
    const auto ta = tokenize_text(a.as_string()), tb = tokenize_text(b.as_string());
    // The sizes are compared first because same_tokens ignores whatever follows the shorter list.
    return ta.size() == tb.size() && same_tokens(ta, tb);
  }
  if (a.is_string() && b.is_array()) {
    const auto x = list_of_text(a.as_string());
    return x && values_agree(*x, b, false);
  }
  // Swapping the arguments lands in the branch above, so this recurses only once before the text
  // is parsed.
  if (a.is_array() && b.is_string()) return values_agree(b, a, false);
  if (a.is_array() && b.is_array()) {
    const JsonArray &x = a.as_array(), &y = b.as_array();
    if (x.size() != y.size()) return false;
    for (std::size_t k = 0; k < x.size(); ++k)
      if (!values_agree(x[k], y[k], false)) return false;
    return true;
  }
  return a == b;
}

bool same_tokens(std::span<const Token> a, std::span<const Token> b) {
  // An empty list agrees with anything, as no pair is compared.
  for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    if (a[k].kind == TokenKind::Number && b[k].kind == TokenKind::Number) {
      if (!approx_equal(a[k].value, b[k].value)) return false;
    } else if (a[k].text != b[k].text) {
      return false;
    }
  }
  return true;
}

bool is_symbol_word(const Token& token) {
  if (token.kind != TokenKind::Word || is_stop_word(token.lower)) return false;
  std::size_t pos = 0, count = 0;
  bool capital_inside = false;
  while (pos < token.text.size()) {
    const char32_t c = next_code_point(token.text, pos);
    // A leading capital does not count: "Find" is no symbol, "EOQ" is. Length is counted in code
    // points, so a Greek letter of two bytes is still one character.
    if (count > 0 && is_uppercase(c)) capital_inside = true;
    ++count;
  }
  return count < 3 || capital_inside;
}

}  // namespace tarnek
