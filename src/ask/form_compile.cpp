// Compiling a documented question form of the pack into its template: the
// question's tokens, the positions whose values are slots, each slot
// confirmed by the form's checks.
#include <algorithm>
#include <cmath>
#include <set>

#include "ask/form_template.h"
#include "ask/lexicon.h"
#include "ask/written_values.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// Turns one documented form into a template whose inputs are either slots, read from question
// tokens, or fixed documented values. The compiler gathers every candidate pairing of an input
// with a token, moves the unambiguous ones and those settled by word order into a shared slot
// list, and lets the form's checks strike out slots they do not confirm. Each pass reads what the
// one before it left, so their order matters. Where the key names a relation of the pack, values
// are compared in SI; otherwise they are compared as plain JSON values. The checks are read back
// through the same matcher that reads templates.
constexpr std::size_t kMaxChecks = 32;

// The position indexes the trimmed question's tokens. Several candidates may share a name or a
// position until the later passes decide between them.
struct Candidate {
  std::string name;
  std::size_t position;
  SlotKind kind;
  bool by_order = false;  // one of several tokens of one text, told apart by their order
};

// What a candidate reads: an input (by its place among the form's inputs)
// and, for a part, the element's path or the text's token.
struct Target {
  // An empty part stands for the whole input. An element's part is its index path, and a text
  // token's part is its single index.
  std::size_t input;
  std::vector<std::size_t> part;
  friend bool operator==(const Target&, const Target&) = default;
};

// A null result is no error: it makes the compiler treat the inputs as plain values instead of
// quantities.
const Relation* find_relation(const ModelPack& pack, std::string_view key) {
  for (const Relation& r : pack.relations)
    if (r.key == key) return &r;
  return nullptr;
}

const RelationSymbol* find_quantity(const Relation& r, std::string_view name) {
  for (const RelationSymbol& s : r.symbols)
    if (s.name == name) return &s;
  return nullptr;
}

const Kind* find_kind(const ModelPack& pack, const std::string& name) {
  const auto it = pack.kinds.find(name);
  return it == pack.kinds.end() ? nullptr : &it->second;
}

// The finite number under an object's "si" member.
std::optional<double> si_of(const JsonValue& v) {
  const JsonValue* si = v.find("si");
  if (si == nullptr || !si->is_number()) return std::nullopt;
  const double x = number_value(*si);
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

// Judges the way the number is written, not its value: "3" and "-3" pass, "3.0" and "3e2" do not.
bool integer_text(const JsonValue& number) {
  const std::string& t = number.number_text();
  std::string_view digits = t;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  // Fits a signed or an unsigned 64-bit integer.
  if (t.front() == '-') return digits.size() < 19 || (digits.size() == 19 && digits <= "9223372036854775808");
  // With equal lengths, comparing the digits as text orders them as numbers, so
  // 18446744073709551615 passes and 18446744073709551616 does not.
  return digits.size() < 20 || (digits.size() == 20 && digits <= "18446744073709551615");
}

class FormCompiler {
 public:
  // Both arguments are kept by reference and must outlive the compiler.
  FormCompiler(const ModelPack& pack, const JsonValue& form) : pack_(pack), form_(form) {}

  std::optional<FormTemplate> compile() {
    const JsonValue* q = form_.find("q");
    if (q == nullptr || !q->is_string()) return std::nullopt;
    const std::vector<Token> all = tokenize_text(q->as_string());
    // The checks' questions are trimmed the same way, which is what lets their token positions
    // line up with these.
    const auto [s, e] = trim_question(all);
    FormTemplate t;
    t.tokens = copy_tokens(std::span<const Token>(all).subspan(s, e - s));
    // Runs parallel to the tokens; a 1 marks a token that belongs to the unit of some slot.
    t.unit_tokens.assign(t.tokens.size(), 0);
    if (const JsonValue* outcome = form_.find("outcome"); outcome != nullptr && outcome->is_string())
      t.outcome = outcome_from_word(outcome->as_string());
    // A form with another outcome has nothing to read, so its tokens and outcome are enough and
    // neither a key nor inputs are required.
    if (t.outcome != Outcome::Solved) return t;
    const JsonValue* key = form_.find("key");
    const JsonValue* inputs = form_.find("inputs");
    if (key == nullptr || !key->is_string() || key->as_string().empty() || inputs == nullptr || !inputs->is_object())
      return std::nullopt;
    t.key = key->as_string();
    key_ = t.key;
    // Points into the form's own JSON. The passes below depend on this, the relation and the
    // tokens being set first.
    inputs_ = &inputs->as_object();
    relation_ = find_relation(pack_, t.key);
    tokens_ = t.tokens;

    gather_candidates();
    keep_unambiguous();
    resolve_by_order();
    if (const JsonValue* checks = form_.find("checks"); checks != nullptr && checks->is_array()) {
      // Once a checks array exists, even an empty one, a slot that no check confirms is dropped.
      // Without the array the unambiguous slots stay.
      run_checks(*checks);
    } else {
      std::erase_if(slots_, [](const Candidate& c) { return c.by_order; });  // only a check confirms them
    }

    for (const auto& [name, v] : *inputs_) {
      // The first slot found decides for the input, because an input has either one whole slot or
      // only part slots, never a mix.
      const auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Candidate& c) { return c.name == name; });
      if (slot != slots_.end() && slot->kind.is_part()) {
        // The documented value travels with the part slots, since they cover only some of its
        // elements or tokens.
        TemplateParts parts{v, {}};
        for (const Candidate& c : slots_)
          if (c.name == name) parts.parts.push_back(TemplateSlot{c.kind, c.position});
        t.inputs.emplace_back(name, std::move(parts));
      } else if (slot != slots_.end()) {
        const SlotKind& kind = slot->kind;
        if ((kind.tag == SlotKind::UnitText || kind.tag == SlotKind::UnitValue) && !kind.unit.empty()) {
          // For "5 km" with the number at token 4 and a unit of one token, token 5 is marked. The
          // bound on k keeps the marks inside the token list.
          if (const auto unit = read_unit_after(tokens_, slot->position))
            for (std::size_t k = slot->position + 1; k <= slot->position + unit->count && k < tokens_.size(); ++k)
              t.unit_tokens[k] = 1;
        }
        t.inputs.emplace_back(name, TemplateSlot{kind, slot->position});
      } else if (relation_ != nullptr) {
        const auto si = si_of(v);
        // A formula input with neither a slot nor a finite SI number cannot be given to the
        // formula, so the whole form is refused.
        if (!si) return std::nullopt;
        t.inputs.emplace_back(name, *v.find("si"));
      } else {
        // An input no token is known to write keeps its documented value in every question the
        // template matches.
        t.inputs.emplace_back(name, v);
      }
    }
    if (const JsonValue* target = form_.find("target"); target != nullptr && target->is_string())
      t.target = target->as_string();
    return t;
  }

 private:
  // A number after "^" is an exponent and belongs to the shape of the question. It becomes no
  // slot, and it does not count as a second occurrence of the same number.
  bool after_caret(std::span<const Token> tokens, std::size_t i) const { return i > 0 && tokens[i - 1].text == "^"; }

  // Step 4: every (input, token) pair whose documented value the token writes.
  void gather_candidates() {
    // Each documented text tokenized once, not once per question token.
    std::vector<std::vector<Token>> texts;
    // Kept parallel to the inputs, with an empty list for values that are not text, so one index
    // serves both.
    for (const auto& [name, v] : *inputs_)
      texts.push_back(v.is_string() ? tokenize_text(v.as_string()) : std::vector<Token>{});
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (after_caret(tokens_, i)) continue;
      const Token& t = tokens_[i];
      if (t.kind == TokenKind::Word) {
        // A word can only be a token of a documented text, and formula inputs are not read in
        // parts.
        if (relation_ == nullptr)
          for (std::size_t n = 0; n < inputs_->size(); ++n)
            part_candidates(i, (*inputs_)[n].first, (*inputs_)[n].second, texts[n]);
        continue;
      }
      if (t.kind != TokenKind::Number && t.kind != TokenKind::Group) continue;
      for (std::size_t n = 0; n < inputs_->size(); ++n) {
        const auto& [name, v] = (*inputs_)[n];
        if (t.kind == TokenKind::Number) {
          // A reading of the whole input is tried first; only when there is none may the number be
          // a part of it.
          if (auto kind = relation_ ? quantity_kind(i, name, v) : number_kind(i, v, texts[n]))
            candidates_.push_back({name, i, std::move(*kind)});
          else if (relation_ == nullptr)
            part_candidates(i, name, v, texts[n]);
        } else if (relation_ == nullptr) {
          group_candidates(i, name, v);
        }
      }
    }
    // An input written whole somewhere ("[[9, 2, 7], ...]") is not read in
    // parts from numbers elsewhere that happen to equal its elements.
    std::set<std::string> whole;
    for (const Candidate& c : candidates_) whole.insert(c.name);
    for (Candidate& part : parts_)
      if (!whole.contains(part.name)) candidates_.push_back(std::move(part));
    parts_.clear();
  }

  // A number after a minus sign between terms ("x^2 - 4xy"): the term's
  // value is the number negated.
  bool after_minus(std::size_t i) const {
    return i > 0 && tokens_[i - 1].kind == TokenKind::Symbol && tokens_[i - 1].text == "-";
  }

  // Parts of a value written one token each: an element of a documented
  // list written as a bare number ("maximize 3x + 5y" for c = [3, 5]), or a
  // number or word of a documented text ("A-B 4, A-C 2" for edges, "A" for
  // a source node). `parts` is a text's tokens.
  void part_candidates(std::size_t i, const std::string& name, const JsonValue& v, const std::vector<Token>& parts) {
    const Token& t = tokens_[i];
    if (v.is_array() && t.kind == TokenKind::Number) {
      // Indices from the outermost list inwards: in [[9, 2], [7, 4]] the 7 has the path 1, 0.
      std::vector<std::size_t> path;
      elements(v, path, [&](const std::vector<std::size_t>& at, const JsonValue& x) {
        // After a minus sign a written 3 claims the element -3 and not the element 3. Zero is
        // exempt because its sign changes nothing.
        const double value = number_value(x);
        if (approx_equal(value, t.value) && !(after_minus(i) && value != 0.0))
          parts_.push_back({name, i, SlotKind::element(at, integer_text(x), false)});
        else if (after_minus(i) && approx_equal(value, -t.value))
          parts_.push_back({name, i, SlotKind::element(at, integer_text(x), true)});
      });
    } else if (v.is_string()) {
      for (std::size_t k = 0; k < parts.size(); ++k) {
        const Token& p = parts[k];
        if (p.kind != t.kind) continue;
        // Numbers match by value, so "4" matches "4.0"; words match by exact spelling, so "A" does
        // not match "a".
        const bool same = t.kind == TokenKind::Number ? approx_equal(p.value, t.value) : p.text == t.text;
        if (same) parts_.push_back({name, i, SlotKind::text_part(k)});
      }
    }
  }

  // Visits the numbers depth first and skips other values. The path is one vector reused
  // throughout, so a visitor must copy it to keep it.
  template <typename Visit>
  static void elements(const JsonValue& v, std::vector<std::size_t>& path, Visit visit) {
    if (v.is_number()) {
      visit(path, v);
      return;
    }
    if (!v.is_array()) return;
    for (std::size_t k = 0; k < v.as_array().size(); ++k) {
      path.push_back(k);
      elements(v.as_array()[k], path, visit);
      path.pop_back();
    }
  }

  // `vt` is a text's tokens.
  std::optional<SlotKind> number_kind(std::size_t i, const JsonValue& v, const std::vector<Token>& vt) const {
    const Token& t = tokens_[i];
    if (v.is_number()) {
      const double x = number_value(v);
      // The readings go from the most literal to the most derived, and the first that gives the
      // documented value wins.
      if (approx_equal(x, t.value)) return SlotKind::plain(integer_text(v));
      if (after_minus(i) && approx_equal(x, -t.value)) return SlotKind::plain(integer_text(v), true);
      // "25%" matches a documented 0.25, since 25 / 100 = 0.25.
      if (i + 1 < tokens_.size() && tokens_[i + 1].text == "%" && approx_equal(x, t.value / 100))
        return SlotKind::percent();
      // With a factor of 1000 and no offset, "3 km" matches a documented 3000.
      if (const auto u = read_unit_after(tokens_, i); u && approx_equal(x, t.value * u->unit.factor + u->unit.offset))
        return SlotKind::unit_value(u->text);
      return std::nullopt;
    }
    if (v.is_string()) {
      if (vt.empty() || vt[0].kind != TokenKind::Number || !approx_equal(vt[0].value, t.value)) return std::nullopt;
      const std::string_view trimmed = strip_white_space(v.as_string());
      // What follows the leading number: "3 km" leaves "km". The minimum keeps substr from
      // throwing when the token's text is longer than the trimmed value.
      const std::string rest(strip_white_space(trimmed.substr(std::min(vt[0].text.size(), trimmed.size()))));
      // A text that is only a number has no unit to keep; the caller then tries it as a text part.
      if (rest.empty()) return std::nullopt;
      const auto u = read_unit_after(tokens_, i);
      // The unit must be spelled as in the documented text, not merely mean the same.
      if (!u || u->text != rest) return std::nullopt;
      return SlotKind::unit_text(rest, false);
    }
    return std::nullopt;
  }

  std::optional<SlotKind> quantity_kind(std::size_t i, const std::string& name, const JsonValue& v) const {
    const RelationSymbol* q = find_quantity(*relation_, name);
    // Without the quantity or its kind there is no dimension to check the written unit against, so
    // the token claims nothing.
    if (q == nullptr || pack_.kinds.empty()) return std::nullopt;
    const Kind* kind = find_kind(pack_, q->kind);
    const auto s = si_of(v);
    if (kind == nullptr || !s) return std::nullopt;
    const Token& t = tokens_[i];
    double y;
    std::string unit;
    const auto u = read_unit_after(tokens_, i);
    if (u && u->unit.dims == kind->dim) {
      // A difference drops the unit's offset: a rise of 10 °C is 10 K, while a temperature of 10
      // °C is 283.15 K.
      y = t.value * u->unit.factor + (kind->difference ? 0.0 : u->unit.offset);
      unit = u->text;
    } else if (is_dimensionless(kind->dim)) {
      // A dimensionless quantity is taken as the bare number, with the unit text left empty.
      y = t.value;
    } else {
      return std::nullopt;
    }
    if (approx_equal(y, *s)) return SlotKind::unit_text(unit, false);
    // The question may write only the size of a negative quantity; the flag records that the sign
    // has to be turned.
    if (approx_equal(-y, *s)) return SlotKind::unit_text(unit, true);
    return std::nullopt;
  }

  void group_candidates(std::size_t i, const std::string& name, const JsonValue& v) {
    const Token& t = tokens_[i];
    const auto list = parse_value_text(t.text);
    if (v.is_array()) {
      if (list && values_equal(*list, v)) {
        candidates_.push_back({name, i, SlotKind::list()});
        return;
      }
    } else if (v.is_string()) {
      const std::string_view trimmed = strip_white_space(v.as_string());
      std::string w(trimmed);
      // A list documented as "1, 2, 3" is wrapped so that it parses like "[1, 2, 3]". The slot
      // remembers which way it was written.
      if (!w.starts_with("[")) w = "[" + w + "]";
      const auto written = parse_value_text(w);
      if (list && written && values_equal(*list, *written)) {
        candidates_.push_back({name, i, SlotKind::list_text(trimmed.starts_with("["))});
        return;
      }
    }
    if (!v.is_number() || !list) return;
    // A single number may also be one item of the written list. In [4, 4] both items claim a
    // documented 4, and the next pass rejects both because they share an input.
    const double x = number_value(v);
    const JsonArray& items = list->as_array();
    for (std::size_t k = 0; k < items.size(); ++k)
      if (items[k].is_number() && approx_equal(number_value(items[k]), x))
        candidates_.push_back({name, i, SlotKind::list_item(k, integer_text(v))});
  }

  // Step 5: a candidate stays when nothing else claims its token or its input
  // and its text occurs nowhere else in the question.
  void keep_unambiguous() {
    // Compares against all candidates, not the slots kept so far, so two rivals both fall whatever
    // their order.
    for (const Candidate& c : candidates_) {
      bool clash = false;
      for (const Candidate& o : candidates_) {
        if (&o == &c) continue;
        const bool both_items = c.kind.tag == SlotKind::ListItem && o.kind.tag == SlotKind::ListItem;
        // Different items of one written list may feed different inputs: in [2, 5], x may take the
        // 2 and y the 5. The same item may not feed two.
        if (o.position == c.position && !(both_items && o.kind.index != c.kind.index)) clash = true;
        // Parts of one input are read from different tokens, each its own part.
        const bool other_parts = c.kind.is_part() && o.kind.is_part() && o.position != c.position &&
                                 (o.kind.path != c.kind.path || o.kind.index != c.kind.index);
        if (o.name == c.name && !other_parts) clash = true;
      }
      const Token& ct = tokens_[c.position];
      for (std::size_t k = 0; k < tokens_.size() && !clash; ++k) {
        if (k == c.position || after_caret(tokens_, k)) continue;
        // The repeated text would leave open which occurrence to read, so the candidate is left
        // for the resolution by order.
        if (ct.kind != TokenKind::Symbol && tokens_[k].kind == ct.kind && tokens_[k].lower == ct.lower) clash = true;
      }
      if (!clash) slots_.push_back(c);
    }
  }

  // A text written at several tokens ("3x + 5y ... 3x + 2y") whose
  // candidates all claim the same inputs: the k-th token reads the k-th of
  // them where the documented inputs fix that order. Within one list or text
  // the order is the order of its elements; between whole inputs, the order
  // of the form's inputs, where the tokens read unambiguously follow it.
  // Exactly one assignment of the tokens must be consistent with the order
  // and with every slot already known; the checks then confirm each.
  void resolve_by_order() {
    const auto whole_order = [&] {
      std::vector<std::pair<std::size_t, std::size_t>> at;  // (position, input)
      for (const Candidate& c : slots_)
        if (orderable(c) && !c.kind.is_part()) at.emplace_back(c.position, target_of(c).input);
      std::sort(at.begin(), at.end());
      // The inputs must rise strictly from left to right; one step back and the written order
      // proves nothing.
      for (std::size_t k = 1; k < at.size(); ++k)
        if (at[k - 1].second >= at[k].second) return false;
      // A single slot shows no order, so at least two are needed.
      return at.size() >= 2;
    };
    // Settled once from the unambiguous slots, before the loop adds any that were themselves
    // resolved by order.
    inputs_in_order_ = whole_order();
    // Each resolved group adds slots that may narrow another group, so passes repeat until one
    // changes nothing. A resolved group has slots and is skipped from then on, which ends the
    // loop.
    for (bool changed = true; changed;) {
      changed = false;
      // The call stands first so that an earlier success does not short-circuit it.
      for (std::size_t i = 0; i < tokens_.size(); ++i) changed = resolve_group(i) || changed;
    }
  }

  // Whole lists and list items are left out: several of them may sit in one token, where position
  // gives no order.
  static bool orderable(const Candidate& c) {
    switch (c.kind.tag) {
      case SlotKind::Plain:
      case SlotKind::Percent:
      case SlotKind::UnitText:
      case SlotKind::UnitValue:
      case SlotKind::Element:
      case SlotKind::TextPart:
        return true;
      default:
        return false;
    }
  }

  Target target_of(const Candidate& c) const {
    // Stops at the input count when no input has the name.
    Target t{0, {}};
    while (t.input < inputs_->size() && (*inputs_)[t.input].first != c.name) ++t.input;
    if (c.kind.tag == SlotKind::Element) t.part = c.kind.path;
    if (c.kind.tag == SlotKind::TextPart) t.part = {c.kind.index};
    return t;
  }

  // Whether a comes before b in the documented order; nothing where that
  // order says nothing (parts of different inputs, a part and a whole).
  std::optional<bool> before(const Target& a, const Target& b) const {
    // Paths compare lexicographically, so 0, 2 comes before 1, 0, the order in which the nested
    // list is written.
    if (a.input == b.input && !a.part.empty() && !b.part.empty()) return a.part < b.part;
    if (a.input != b.input && a.part.empty() && b.part.empty() && inputs_in_order_) return a.input < b.input;
    return std::nullopt;
  }

  bool consistent(std::size_t p, const Target& t, std::size_t q, const Target& u) const {
    const auto order = before(t, u);
    // Where the order is silent any placement is consistent; otherwise the earlier target must sit
    // at the earlier token.
    return !order || *order == (p < q);
  }

  bool has_slot_at(std::size_t position) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const Candidate& c) { return c.position == position; });
  }

  // Resolves the text of token i; true when it did.
  bool resolve_group(std::size_t i) {
    const Token& ti = tokens_[i];
    if (ti.kind == TokenKind::Symbol || after_caret(tokens_, i) || has_slot_at(i)) return false;
    std::vector<std::size_t> positions;
    for (std::size_t k = 0; k < tokens_.size(); ++k)
      if (!after_caret(tokens_, k) && tokens_[k].kind == ti.kind && tokens_[k].lower == ti.lower) {
        // Starting only from the first occurrence handles each text once per pass, and a slot on
        // any occurrence rules the group out.
        if (k < i || has_slot_at(k)) return false;  // resolved from its first token, once
        positions.push_back(k);
      }
    // The targets each token claims: the same set at every token.
    std::vector<Target> targets;
    // Pointers into the candidate list, which must therefore not change while a group is being
    // resolved.
    std::vector<std::vector<const Candidate*>> at(positions.size());
    for (std::size_t g = 0; g < positions.size(); ++g)
      for (const Candidate& c : candidates_)
        if (c.position == positions[g]) {
          if (!orderable(c)) return false;
          at[g].push_back(&c);
        }
    for (const Candidate* c : at[0]) targets.push_back(target_of(*c));
    // One token with one target offers no choice to settle. One token with several targets does,
    // and the targets not chosen keep their documented values.
    if (targets.empty() || (positions.size() < 2 && targets.size() < 2)) return false;
    // Each token needs a target of its own, so more tokens than targets cannot work.
    if (positions.size() > targets.size()) return false;
    for (const auto& claims : at) {
      // Equal counts, with each claim found among the first token's targets, make the sets the
      // same.
      if (claims.size() != targets.size()) return false;
      for (const Candidate* c : claims)
        if (std::find(targets.begin(), targets.end(), target_of(*c)) == targets.end()) return false;
    }
    // No token outside the group, and no slot, claims a target of the group.
    for (const Candidate& c : candidates_) {
      if (std::find(positions.begin(), positions.end(), c.position) != positions.end()) continue;
      const Target t = target_of(c);
      // A whole input overlaps each of its parts, so a claim from outside on either one blocks the
      // group.
      for (const Target& g : targets)
        if (g.input == t.input && (t.part.empty() || g.part.empty() || t.part == g.part)) return false;
    }
    // For [3, 5, 3] written "3, 5, 3", the 5 already fixes the middle element, so only first to
    // first and last to last fits. One 3 written for [3, 3, 5] fits two elements and stays
    // unresolved.
    std::vector<std::size_t> choice(positions.size()), found;
    std::vector<bool> taken(targets.size(), false);
    std::size_t solutions = 0, budget = 20000;
    const auto search = [&](auto& self, std::size_t g) -> void {
      // A second solution already proves the group ambiguous, and the budget bounds the search for
      // large groups.
      if (solutions > 1 || budget == 0) return;
      --budget;
      if (g == positions.size()) {
        if (++solutions == 1) found = choice;
        return;
      }
      for (std::size_t k = 0; k < targets.size(); ++k) {
        if (taken[k]) continue;
        bool ok = std::all_of(slots_.begin(), slots_.end(), [&](const Candidate& s) {
          return consistent(positions[g], targets[k], s.position, target_of(s));
        });
        // Also holds each new choice against those made for earlier tokens of the same group.
        for (std::size_t h = 0; h < g && ok; ++h)
          ok = consistent(positions[g], targets[k], positions[h], targets[choice[h]]);
        if (!ok) continue;
        taken[k] = true;
        choice[g] = k;
        self(self, g + 1);
        taken[k] = false;
      }
    };
    search(search, 0);
    // A spent budget may have cut the search short, so even a single solution is then no proof
    // that it is the only one.
    if (solutions != 1 || budget == 0) return false;
    for (std::size_t g = 0; g < positions.size(); ++g)
      for (const Candidate* c : at[g])
        if (target_of(*c) == targets[found[g]]) {
          Candidate resolved = *c;
          // Lets compile() drop the slot when the form has no checks to confirm it.
          resolved.by_order = true;
          slots_.push_back(std::move(resolved));
        }
    return true;
  }

  // Step 6: a slot survives when checks that change its token change exactly
  // its input, read back to the check's value, and no check contradicts it.
  void run_checks(const JsonValue& checks) {
    std::set<std::pair<std::string, std::size_t>> passed, failed;
    const JsonArray& list = checks.as_array();
    // Checks past the limit are ignored, so a slot confirmed only by one of them is dropped.
    for (std::size_t c = 0; c < std::min(list.size(), kMaxChecks); ++c) {
      const JsonValue* q = list[c].find("q");
      const JsonValue* inputs = list[c].find("inputs");
      if (q == nullptr || !q->is_string() || inputs == nullptr || !inputs->is_object()) continue;
      const std::vector<Token> all = tokenize_text(q->as_string());
      const auto [s, e] = trim_question(all);
      const std::span<const Token> tokens = std::span<const Token>(all).subspan(s, e - s);
      // Positions can be compared one by one only when both questions have the same number of
      // tokens.
      if (tokens.size() != tokens_.size()) continue;
      const auto diff = differing_positions(tokens_, tokens, 0);
      // With exactly one token changed, a change among the inputs can be traced to that token.
      if (diff.size() != 1) continue;
      std::vector<const Candidate*> at;
      for (const Candidate& slot : slots_)
        if (slot.position == diff[0]) at.push_back(&slot);
      if (at.empty()) continue;
      const auto changed = changed_inputs(list[c].find("inputs")->as_object());
      // The counts must agree as well, so a change in an input the token does not feed fails the
      // check.
      const bool ok = changed.size() == at.size() && verify_check_slots(tokens, *inputs, at, changed);
      for (const Candidate* slot : at) (ok ? passed : failed).insert({slot->name, slot->position});
    }
    // One failure outweighs any number of passes, and a slot no check has touched goes too.
    std::erase_if(slots_, [&](const Candidate& c) {
      return !passed.contains({c.name, c.position}) || failed.contains({c.name, c.position});
    });
  }

  // Names the inputs whose value differs from the form's, together with those present on one side
  // only.
  std::set<std::string> changed_inputs(const JsonObject& check) const {
    std::set<std::string> out;
    for (const auto& [name, v] : *inputs_) {
      const auto it = std::find_if(check.begin(), check.end(), [&](const JsonMember& m) { return m.first == name; });
      if (it == check.end() || !values_agree(v, it->second, relation_ != nullptr)) out.insert(name);
    }
    for (const auto& [name, v] : check) {
      const auto it =
          std::find_if(inputs_->begin(), inputs_->end(), [&](const JsonMember& m) { return m.first == name; });
      // No slot carries a name the form lacks, so a check that adds an input fails.
      if (it == inputs_->end()) out.insert(name);
    }
    return out;
  }

  bool verify_check_slots(std::span<const Token> tokens, const JsonValue& check_inputs,
                          const std::vector<const Candidate*>& slots, const std::set<std::string>& changed) const {
    for (const Candidate* slot : slots) {
      if (!changed.contains(slot->name)) return false;
      FormTemplate one;
      // Uses the check's own tokens, so the matcher reads the changed value there and not the one
      // in the form's question.
      one.tokens = copy_tokens(tokens);
      one.unit_tokens.assign(one.tokens.size(), 0);
      one.outcome = Outcome::Solved;
      one.key = key_;
      if (slot->kind.is_part()) {
        const auto documented =
            std::find_if(inputs_->begin(), inputs_->end(), [&](const JsonMember& m) { return m.first == slot->name; });
        // The part is read into the documented value, so the result can be compared with the
        // check's whole input.
        one.inputs.emplace_back(slot->name,
                                TemplateParts{documented->second, {TemplateSlot{slot->kind, slot->position}}});
      } else {
        one.inputs.emplace_back(slot->name, TemplateSlot{slot->kind, slot->position});
      }
      const auto read = match_form(one, tokens);
      if (!read) return false;
      JsonValue value;
      if (relation_ == nullptr) {
        // The template has a single input, so the first value read is the slot's.
        value = input_value_to_json(read->front().second);
      } else {
        const auto converted = formula_si(slot->name, read->front().second);
        if (!converted) return false;
        // Wrapped like a documented quantity so that both sides are compared through their SI
        // numbers.
        value = JsonValue::object({{"si", JsonValue::number(*converted)}});
      }
      const JsonValue* documented = check_inputs.find(slot->name);
      if (documented == nullptr || !values_agree(value, *documented, relation_ != nullptr)) return false;
    }
    return true;
  }

  // A formula slot's text ("3 km", "-5") in SI.
  std::optional<double> formula_si(const std::string& name, const RequestValue& read) const {
    const auto* text = std::get_if<std::string>(&read);
    if (text == nullptr) return std::nullopt;
    const std::vector<Token> vt = tokenize_text(*text);
    if (vt.empty() || vt[0].kind != TokenKind::Number) return std::nullopt;
    double y = vt[0].value;
    // Without a unit the number is taken to be in SI already.
    if (const auto u = read_unit_after(vt, 0)) {
      const RelationSymbol* q = find_quantity(*relation_, name);
      const Kind* kind = q ? find_kind(pack_, q->kind) : nullptr;
      const bool difference = kind != nullptr && kind->difference;
      y = y * u->unit.factor + (difference ? 0.0 : u->unit.offset);
    }
    return y;
  }

  const ModelPack& pack_;
  const JsonValue& form_;
  const JsonObject* inputs_ = nullptr;
  // Null for a form whose key names no relation; it decides how values are gathered, compared and
  // read back.
  const Relation* relation_ = nullptr;
  std::string key_;
  std::vector<Token> tokens_;
  std::vector<Candidate> candidates_;
  std::vector<Candidate> parts_;  // candidates that read a part of an input
  // Whatever is left here when the checks are done becomes the template's slots.
  std::vector<Candidate> slots_;
  bool inputs_in_order_ = false;  // the whole inputs read unambiguously are written in the form's order
};

}  // namespace

// Gives the half-open range left after the opening lead-ins and the closing ".", "?" and "!" are
// cut off. Lead-ins are stripped repeatedly, so several in a row all go.
std::pair<std::size_t, std::size_t> trim_question(std::span<const Token> tokens) {
  std::size_t start = 0;
  for (bool stripped = true; stripped;) {
    stripped = false;
    if (start >= tokens.size()) break;
    std::size_t len = 0;
    // A phrase is tried before a single word, so a lead-in of several words is removed as one.
    const LexEntry* phrase = lexicon_phrase_at(tokens, start, len);
    if (phrase == nullptr || !(phrase->classes & lx::LeadIn)) {
      len = 1;
      phrase = tokens[start].kind == TokenKind::Word ? lexicon_word(tokens[start].lower) : nullptr;
      if (phrase == nullptr || !(phrase->classes & lx::LeadIn)) continue;
    }
    // A lead-in that would use up all remaining tokens is kept, and the loop then ends.
    if (tokens.size() - start <= len) continue;
    start += len;
    stripped = true;
  }
  std::size_t end = tokens.size();
  while (end > start && tokens[end - 1].kind == TokenKind::Symbol &&
         (tokens[end - 1].text == "." || tokens[end - 1].text == "?" || tokens[end - 1].text == "!"))
    --end;
  return {start, end};
}

std::vector<Token> copy_tokens(std::span<const Token> tokens) { return {tokens.begin(), tokens.end()}; }

// Looks only at the length both share and compares exact text: "3 km" against "4 km" gives
// position 0. Callers that care about extra tokens must compare the sizes themselves.
std::vector<std::size_t> differing_positions(std::span<const Token> a, std::span<const Token> b, std::size_t start) {
  std::vector<std::size_t> out;
  for (std::size_t k = start; k < std::min(a.size(), b.size()); ++k)
    if (a[k].text != b[k].text) out.push_back(k);
  return out;
}

std::optional<FormTemplate> compile_form(const ModelPack& pack, const JsonValue& form) {
  // A form that is not an object has no members to read and gives no template.
  if (!form.is_object()) return std::nullopt;
  return FormCompiler(pack, form).compile();
}

}  // namespace tarnek
