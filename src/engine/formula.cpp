/*
 * Answers one request against one relation: inputs are converted to SI, defaults fill gaps, one
 * unknown is chosen, and the relation is solved for it. The result is put back into the relation
 * before it may go out as solved. Known carries the state from the input loop to the final answer,
 * holding SI values for the solver next to the texts shown to the user. Bad input, missing
 * quantities and solver failures also return as an Answer, with an outcome and a message. The
 * steps depend on their order, since the list of missing quantities is correct only after inputs,
 * target and defaults are settled.
 */
#include "engine/formula.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/number_input.h"
#include "engine/quantity.h"
#include "engine/solve.h"
#include "engine/solve_messages.h"
#include "engine/units.h"
#include "runtime/text.h"
#include "text/chars.h"
#include "text/num.h"

namespace tarnek {

namespace {

template <typename Item>
std::string join(const std::vector<Item>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += sep;
    out += items[i];
  }
  return out;
}

// The pointer refers into relation.symbols, so it lives as long as the relation; null when no
// symbol has that name.
const RelationSymbol* find_symbol(const Relation& relation, std::string_view name) {
  for (const RelationSymbol& s : relation.symbols)
    if (s.name == name) return &s;
  return nullptr;
}

// Each entry reads "name (kind/role, unit)", with the role left out when it is "plain".
std::string quantity_list(const Model& model, const Relation& relation) {
  std::vector<std::string> items;
  for (const RelationSymbol& s : relation.symbols)
    items.push_back(s.name + " (" + blanks_for_underscores(s.kind) + (s.role == "plain" ? "" : "/" + s.role) + ", " +
                    kind_unit_text(model, s.kind) + ")");
  return join(items, ", ");
}

std::string phrase_of(const RelationSymbol& s) { return s.desc.empty() ? blanks_for_underscores(s.kind) : s.desc; }

// The working state of one request.
struct Known {
  SymbolTable values;
  std::vector<std::string> order;
  ShownValues shown;

  void set(const std::string& name, double value, std::string shown_text) {
    // The test must come before the assignment, which would itself create the key. Setting a name
    // again replaces its value and text but keeps its place in order.
    if (!values.contains(name)) order.push_back(name);
    values[name] = value;
    shown[name] = std::move(shown_text);
  }
};

// others lists the quantities still wanted; the example call shows every symbol of the relation
// except shown_target, including those already given.
Answer needs_input(const Model& model, const Relation& relation, std::string_view key,
                   const std::vector<std::string>& others, const std::string& shown_target) {
  std::vector<std::string> wanted;
  for (const std::string& name : others) {
    const RelationSymbol* s = find_symbol(relation, name);
    const std::string desc = s == nullptr ? std::string() : (s->desc.empty() ? s->kind : s->desc);
    wanted.push_back(name + " (" + desc + ", " + kind_unit_text(model, s == nullptr ? "" : s->kind) + ")");
  }
  std::vector<std::string> example;
  for (const RelationSymbol& s : relation.symbols)
    if (s.name != shown_target) example.push_back(s.name + "='... " + kind_unit_text(model, s.kind) + "'");
  const std::string what = wanted.empty() ? "to know which quantity to compute (pass target=)" : join(wanted, ", ");
  return new_answer(Outcome::NeedsInput, std::string(key) + " needs " + what + ". Example: solve(" + str_repr(key) +
                                             ", " + join(example, ", ") + ").");
}

// Digits eaten by cancellation: only the leading ones (if any) are certain.
Answer cancellation(const Model& model, const Relation& relation, const RelationSymbol& target, double v,
                    double relative_error, SiList si) {
  const std::string phrase = phrase_of(target);
  const std::string unit = kind_unit_text(model, target.kind);
  const std::string unit_suffix = unit.empty() || unit == "1" ? std::string() : " " + unit;
  // Example: a relative error of 3e-4 gives -log10 = 3.52, so 3 digits are certain. An error above
  // 1 would give a negative count, which is raised to 0. With 0 or 1 digit no number is shown at
  // all.
  const double d = std::max(std::floor(-std::log10(relative_error)), 0.0);
  std::string message;
  if (d <= 1) {
    message = relation.name + ": with these inputs " + phrase + " (" + target.name +
              ") cannot be computed reliably: nearly equal quantities cancel in the formula. Give the inputs with "
              "more significant digits, or check that they are not almost equal by mistake.";
  } else {
    const unsigned digits = static_cast<unsigned>(d);
    message = relation.name + ": with these inputs only about " + std::to_string(digits) + " significant digits of " +
              phrase + " (" + target.name + ") are certain (nearly equal quantities cancel in the formula): " + phrase +
              " \u2248 " + format_significant(v, digits) + unit_suffix +
              ". Give the inputs with more significant digits, or check that they are not almost equal by mistake.";
  }
  // The rounded figure appears just in the message; the value field is not set here, so the
  // estimate is not passed on as a solved result.
  Answer a = new_answer(Outcome::OutOfScope, std::move(message));
  a.solved_for = target.name;
  a.si = std::move(si);
  return a;
}

}  // namespace

// Empty text for an unknown kind, so message code can call it without checking first.
std::string kind_unit_text(const Model& model, std::string_view kind) {
  const auto found = model.pack.kinds.find(std::string(kind));
  return found != model.pack.kinds.end() ? found->second.unit : std::string();
}

Answer answer_formula(const Model& model, const Relation& relation, std::string_view key, const RequestInputs& inputs,
                      const std::optional<std::string>& requested) {
  const std::string quantities = quantity_list(model, relation);
  Known known;

  for (const auto& [name, value] : inputs) {
    const auto symbol_name = resolve_quantity(relation.symbols, model, name);
    if (!symbol_name)
      return new_answer(Outcome::InvalidInput, quoted_for_message(name) + " is not an input of " + std::string(key) +
                                                   ". It takes: " + quantities + ".");
    const RelationSymbol& symbol = *find_symbol(relation, *symbol_name);
    const auto kind_entry = model.pack.kinds.find(symbol.kind);
    // A symbol of an undeclared kind is a fault of the pack, not of the request.
    if (kind_entry == model.pack.kinds.end()) return internal_error_answer();
    const Kind& kind = kind_entry->second;

    auto read = read_si_input(value, kind, name_for_message(name));
    if (!read) return std::move(read.error());
    // The solver gets the SI value, while the shown text keeps the number and unit as read, to 6
    // significant digits. Stripping removes the blank left over when there is no unit.
    known.set(symbol.name, read->si,
              std::string(strip_white_space(format_significant(read->number, 6) + " " + read->unit)));
  }

  std::optional<std::string> target;
  if (requested) {
    target = resolve_quantity(relation.symbols, model, *requested);
    if (!target)
      return new_answer(Outcome::InvalidInput, "target " + quoted_for_message(*requested) + " is not a quantity of " +
                                                   std::string(key) + ". It has: " + quantities + ".");
    // Checked before defaults are applied, so a clash here comes from the user's own input.
    if (known.values.contains(*target))
      return new_answer(Outcome::InvalidInput, *target + " is given as an input and asked for as the target.");
  }

  std::vector<std::string> assumptions = relation.assumptions;
  for (const RelationSymbol& s : relation.symbols) {
    // A given input wins over a default, and a requested target is not filled, or there would be
    // nothing left to solve for. Without a request target is empty and matches no name.
    if (known.values.contains(s.name) || s.name == target || !s.default_value) continue;
    const SymbolDefault& d = *s.default_value;
    const auto unit = parse_unit(d.unit);
    // A default whose unit cannot be parsed is passed over; its symbol then counts as missing and
    // is asked for.
    if (!unit) continue;
    // Converted to SI in the same way for each default: 25 with factor 1 and offset 273.15 is
    // stored as 298.15.
    known.set(s.name, d.value * unit->factor + unit->offset, "default: " + d.assumption.value_or(""));
    assumptions.push_back(d.assumption ? *d.assumption : "default " + s.name);
  }

  std::vector<std::string> missing;
  for (const RelationSymbol& s : relation.symbols)
    if (!known.values.contains(s.name)) missing.push_back(s.name);
  // With no target requested, a single gap is the unknown. With several gaps the left-hand side is
  // preferred if it is among them, so the request for more input names the remaining ones.
  if (!target) {
    if (missing.size() == 1) {
      target = missing.front();
    } else {
      for (const std::string& m : missing)
        if (m == relation.lhs) target = m;
    }
  }
  // Happens just without a requested target, since a requested one is neither given nor defaulted
  // and so is still missing.
  if (missing.empty())
    return new_answer(Outcome::InvalidInput, "every quantity of " + std::string(key) +
                                                 " is given; leave out the one to compute (or pass target=).");
  std::vector<std::string> others;
  for (const std::string& m : missing)
    if (m != target) others.push_back(m);
  // Past this line the target is the one missing quantity, and it came from relation.symbols,
  // which is why the find_symbol result below can be dereferenced.
  if (!target || !others.empty()) return needs_input(model, relation, key, others, target.value_or(relation.lhs));

  SiList si;
  for (const std::string& name : known.order) si.emplace_back(name, known.values[name]);
  const RelationSymbol& target_symbol = *find_symbol(relation, *target);

  const auto failure = [&](const SolveError& error) {
    Answer a = new_answer(solve_error_outcome(error),
                          relation.name + ": " + solve_error_message(relation.symbols, model, error, known.shown));
    a.solved_for = *target;
    a.si = si;
    return a;
  };

  const auto solved = solve_relation(relation, *target, known.values);
  if (!solved) return failure(solved.error());
  const double v = solved->value, b = solved->error;
  // The check runs on a copy that includes the solved value; known keeps the inputs and defaults
  // alone.
  SymbolTable check = known.values;
  check[*target] = v;
  const auto residual = relation_residual(relation, check);
  if (!residual) return failure(NoRealValue{*target});

  // Example: v = 2 with an error of 1e-4 gives 5e-5, above the 1e-5 limit below, so the answer
  // becomes a cancellation message with 4 digits. A zero result counts as error 0 to avoid
  // dividing by it, and NaN fails the comparison.
  const double relative_error = std::isnan(v) ? v : (v != 0.0 ? b / std::fabs(v) : 0.0);
  // A small residual is not enough; the relation's dimensions must be consistent as well. If
  // either fails, the outcome is InternalError and no value is set, though the describing fields
  // below are still filled.
  const bool verified = residual_passes(residual->first, residual->second) && relation.dimensions_consistent;
  if (verified && relative_error > 1e-5) return cancellation(model, relation, target_symbol, v, relative_error, si);

  Answer a = new_answer(verified ? Outcome::Solved : Outcome::InternalError, "");
  if (verified) a.value = v;
  a.unit = kind_unit_text(model, target_symbol.kind);
  a.solved_for = *target;
  a.target = *target;
  a.si = si;
  a.phrase = phrase_of(target_symbol);
  a.assumptions = std::move(assumptions);
  // All required words are joined into a single assumption, so the user sees the conditions the
  // relation presumes.
  if (!relation.requires_words.empty()) {
    std::vector<std::string> words;
    for (const std::string& w : relation.requires_words) words.push_back(blanks_for_underscores(w));
    a.assumptions.push_back("the situation is: " + join(words, ", "));
  }
  a.name = relation.name;
  a.equation = relation.equation;
  // Follows the order of insertion: the user's inputs first, then defaults, whose shown text
  // starts with "default: ".
  for (const std::string& name : known.order) {
    const RelationSymbol* s = find_symbol(relation, name);
    const auto shown = known.shown.find(name);
    a.shown_inputs.push_back(ShownInput{name, s != nullptr ? kind_unit_text(model, s->kind) : std::string(),
                                        known.values[name], shown != known.shown.end() ? shown->second : ""});
  }
  return a;
}

}  // namespace tarnek
