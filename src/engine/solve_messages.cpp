/*
 * Turns a SolveError into text for the user and into an Outcome. solve_error_message asks
 * describe_solve_error for a sentence built from the symbol's description, unit and sign rule, and
 * falls back to a terse one when that comes back empty. Each function visits the variant, so the
 * wording and the outcome follow from which alternative is held. Nothing is solved here and no
 * state is kept.
 */
#include "engine/solve_messages.h"

#include <cmath>
#include <cstdio>

#include "text/chars.h"
#include "text/num.h"

namespace tarnek {

namespace {

constexpr const char* kConsistency = "These inputs cannot all hold at once: check each value and its unit.";

// Merges several lambdas into one visitor for std::visit; the using line makes all their call
// operators compete in overload resolution. A lambda for an exact type beats a generic one, which
// therefore serves as the default case.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// Compiles only while each alternative of SolveError has a `name` string. The reference points
// into `error` and lives no longer than it.
const std::string& error_name(const SolveError& error) {
  return std::visit([](const auto& e) -> const std::string& { return e.name; }, error);
}

const RelationSymbol* find_symbol(const std::vector<RelationSymbol>& symbols, const std::string& name) {
  for (const RelationSymbol& s : symbols)
    if (s.name == name) return &s;
  return nullptr;
}

// A decimal exponent as a whole number (floor), without decimals.
std::string whole_exponent(double exponent) {
  // floor rounds towards minus infinity, so 308.7 gives 308 and -310.2 gives -311.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(exponent));
  return buf;
}

// `unit_part` is appended to each value as it stands, so it must bring its own leading space or be
// empty.
std::string join_values(const std::vector<double>& values, unsigned digits, const std::string& unit_part) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    out += format_significant(values[i], digits) + unit_part;
  }
  return out;
}

}  // namespace

// An empty result is a signal, not a message: solve_error_message then uses its short form. A new
// early exit should return an empty string too.
std::string describe_solve_error(const std::vector<RelationSymbol>& symbols, const Model& model,
                                 const SolveError& error, const ShownValues& shown_values) {
  const RelationSymbol* symbol = find_symbol(symbols, error_name(error));
  if (symbol == nullptr) return {};
  const std::string phrase = symbol->desc.empty() ? blanks_for_underscores(symbol->kind) : symbol->desc;
  std::string unit;
  // Unit "1" marks a plain number and is left out of the text, as is the unit of a kind the pack
  // does not list.
  if (const auto kind = model.pack.kinds.find(symbol->kind); kind != model.pack.kinds.end() && kind->second.unit != "1")
    unit = kind->second.unit;
  const std::string unit_part = unit.empty() ? std::string() : " " + unit;
  const std::string sign_words = symbol->sign == "nonnegative" ? "zero or more"
                                 : symbol->sign == "positive"  ? "greater than zero"
                                                               : "valid";
  const auto with_unit = [&](double x) { return format_significant(x, 4) + unit_part; };
  // For example, description "initial speed" and name "v" give "initial speed (v)".
  const std::string who = phrase + " (" + symbol->name + ")";

  return std::visit(
      Overloaded{
          [&](const GivenViolatesSign& e) {
            // The caller's own text for the input is preferred, so the user sees the value as it
            // was obtained; the stored number with the kind's unit is only the fallback.
            const auto shown = shown_values.find(e.name);
            const std::string given = shown != shown_values.end() ? shown->second : with_unit(e.value);
            return who + " must be " + sign_words + ", but it was given as " + given + ". Check this input.";
          },
          [&](const ResultViolatesSign& e) {
            // Without a value there is nothing to quote, and front() on an empty vector is
            // undefined. Only the first rejected value is shown, even if several forms were
            // rejected.
            if (e.values.empty()) return std::string();
            return "with these inputs, " + who + " would come out as " + with_unit(e.values.front()) +
                   ", which is impossible: it must be " + sign_words + ". " + kConsistency;
          },
          [&](const NoRealValue&) {
            return "with these inputs, no real value of " + who +
                   " satisfies the formula (it would need, for example, the square root or logarithm of a "
                   "negative number, or a division by zero). " +
                   kConsistency;
          },
          [&](const SeveralValues& e) {
            if (e.values.empty()) return std::string();
            return "these inputs allow " + std::to_string(e.values.size()) + " values of " + who + ": " +
                   join_values(e.values, 4, unit_part) +
                   ". The formula alone cannot choose between them; use a capability or a condition that tells "
                   "them apart.";
          },
          [&](const OutOfRange& e) {
            // An exponent of 400.6 reads as "about 1e400". Its sign then selects the wording:
            // negative for an underflow, otherwise an overflow.
            const std::string about =
                "with these inputs, " + who + " comes out at about 1e" + whole_exponent(e.exponent) + unit_part;
            if (e.exponent < 0)
              return about +
                     ", smaller than the smallest number this program can represent (about 1e-308): it is "
                     "effectively zero.";
            return about + ", larger than the largest number this program can represent (about 1e308).";
          },
          [&](const Unreliable&) {
            return "with these inputs " + who +
                   " cannot be computed reliably: nearly equal quantities cancel in the formula and no digit of "
                   "the result survives in double precision. Check each value and its unit.";
          },
          [&](const OutOfRangeWrongSign& e) {
            // The exponent carries only the size, so the minus comes from the sign estimate: sign
            // -1 with exponent 310.4 reads "-1e310". The solver builds this error only for
            // exponents above 307, so there is no wording for tiny values.
            return "with these inputs, " + who + " would come out at about " + (e.sign < 0 ? "-" : "") + "1e" +
                   whole_exponent(e.exponent) + unit_part + ", which is impossible: it must be " + sign_words + ". " +
                   kConsistency;
          },
      },
      error);
}

std::string solve_error_message(const std::vector<RelationSymbol>& symbols, const Model& model, const SolveError& error,
                                const ShownValues& shown_values) {
  std::string detailed = describe_solve_error(symbols, model, error, shown_values);
  if (!detailed.empty()) return detailed;
  const std::string& name = error_name(error);
  const std::string no_value = "no admissible real value for " + name + ".";
  // The short texts name the bare symbol and show values to 6 digits without units. The generic
  // case covers the alternatives not listed, all with the same "no admissible real value"
  // sentence.
  return std::visit(Overloaded{
                        [&](const GivenViolatesSign& e) {
                          // The lookup can fail here, since a symbol missing from the list is one
                          // way to reach the short message; the rule is then shown as empty
                          // quotes.
                          const RelationSymbol* symbol = find_symbol(symbols, e.name);
                          return e.name + " = " + format_significant(e.value, 6) + " violates '" +
                                 (symbol != nullptr ? symbol->sign : std::string()) + "'.";
                        },
                        [&](const SeveralValues& e) {
                          return std::to_string(e.values.size()) + " admissible values for " + name + " (" +
                                 join_values(e.values, 6, "") + "); the branch is not determined.";
                        },
                        [&](const Unreliable&) { return name + " cannot be computed reliably."; },
                        [&](const auto&) { return no_value; },
                    },
                    error);
}

// The generic case makes the remaining errors invalid input, including an out-of-range result of
// the wrong sign, because the inputs contradict the sign rule whatever the size. An alternative
// added to SolveError would land there silently unless it gets its own line.
Outcome solve_error_outcome(const SolveError& error) {
  return std::visit(Overloaded{
                        [](const SeveralValues&) { return Outcome::Ambiguous; },
                        [](const OutOfRange&) { return Outcome::OutOfScope; },
                        [](const Unreliable&) { return Outcome::OutOfScope; },
                        [](const auto&) { return Outcome::InvalidInput; },
                    },
                    error);
}

}  // namespace tarnek
