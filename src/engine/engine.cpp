#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/coerce.h"
#include "engine/expr.h"
#include "engine/formula.h"
#include "engine/number_input.h"
#include "engine/typed_wholes.h"
#include "engine/units.h"
#include "json/utf8.h"
#include "runtime/nesting.h"
#include "text/chars.h"

namespace tarnek {

namespace {

std::string unknown_capability(std::string_view key) { return "unknown capability " + quoted_for_message(key); }

constexpr std::string_view kNotUtf8 = "the text is not UTF-8";
constexpr std::string_view kTooDeep = "nested deeper than 2000 levels";
static_assert(kMaxNesting == 2000);

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// The text without its white space, the minus sign U+2212 read as "-";
// nothing when digits stand on both sides of a blank ("1 2" is not 12).
std::optional<std::string> compact_number_text(std::string_view text) {
  std::string compact;
  char32_t before_space = 0;
  bool in_space = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = next_code_point(text, pos);
    if (is_white_space(c)) {
      in_space = true;
      continue;
    }
    const auto numeric = [](char32_t ch) { return is_ascii_digit(ch) || ch == U'.'; };
    if (in_space && !compact.empty() && numeric(before_space) && numeric(c)) return std::nullopt;
    in_space = false;
    before_space = c;
    if (c == U'\u2212')
      compact += '-';
    else
      compact.append(text.substr(start, pos - start));
  }
  return compact;
}

// A plain number typed as text: white space removed, "a/b" fractions, no
// letters besides the exponent's, commas grouping the whole part by
// thousands ("12,500.75"). Digits separated by white space are refused
// rather than run together ("1 2" is not 12), and so is a comma that groups
// no thousands ("1,5" is not 15).
std::optional<double> plain_number_text(std::string_view text) {
  const std::optional<std::string> spaced = compact_number_text(text);
  if (!spaced) return std::nullopt;
  const std::optional<std::string> read =
      spaced->find('/') == std::string::npos ? without_thousands_commas(*spaced) : std::optional<std::string>(*spaced);
  if (!read) return std::nullopt;
  const std::string& compact = *read;
  if (const auto slash = compact.find('/'); slash != std::string::npos) {
    const auto left = read_decimal_float(std::string_view(compact).substr(0, slash));
    const auto right = read_decimal_float(std::string_view(compact).substr(slash + 1));
    if (!left || !right || *right == 0.0) return std::nullopt;
    return *left / *right;
  }
  if (compact.empty()) return std::nullopt;
  for (std::size_t pos = 0; pos < compact.size();) {
    const char32_t c = next_code_point(compact, pos);
    if (c == U'e' || c == U'E') continue;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_alphabetic(c)) return std::nullopt;
  }
  return read_decimal_float(compact);
}

std::optional<double> plain_number(const RequestValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
  if (const auto* f = std::get_if<double>(&value)) return *f;
  if (const auto* text = std::get_if<std::string>(&value)) return plain_number_text(*text);
  const JsonValue& json = *request_json(value);
  if (json.is_bool()) return json.as_bool() ? 1.0 : 0.0;
  // A whole number past the 64-bit range, kept as its digits.
  if (json.is_number()) return finite_number_text(json.number_text());
  return std::nullopt;
}

// The refusal of a plain number read as x whose text is a whole number past
// 2^53 that x does not hold (either side of a fraction included); nothing
// otherwise, x then noted in the request's reading.
std::optional<std::string> whole_number_refusal(const RequestValue& value, double x, WholeNumbersRead& wholes) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return wholes.note(std::to_string(*i), x);
  if (const auto* f = std::get_if<double>(&value)) return wholes.note(float_repr(*f), x);
  if (const auto* text = std::get_if<std::string>(&value)) {
    const std::optional<std::string> compact = compact_number_text(*text);
    if (!compact) return std::nullopt;
    if (const auto slash = compact->find('/'); slash != std::string::npos) {
      // The quotient is computed, neither typed whole nor as a float: only
      // a side no double holds is refused.
      for (const std::string_view side :
           {std::string_view(*compact).substr(0, slash), std::string_view(*compact).substr(slash + 1)})
        if (const auto read = read_decimal_float(side))
          if (auto refused = WholeNumbersRead::refusal(side, *read)) return refused;
      return std::nullopt;
    }
    return wholes.note(*compact, x);
  }
  if (const JsonValue* json = request_json(value); json != nullptr && json->is_number())
    return wholes.note(json->number_text(), x);
  return std::nullopt;
}

const ProcInput* declared_input(const Procedure& proc, std::string_view symbol) {
  for (const ProcInput& in : proc.inputs)
    if (in.symbol == symbol) return &in;
  return nullptr;
}

// The real value of an evaluated condition, NaN when it is complex or the
// evaluation failed.
double condition_value(const ProcCondition& cond, const SymbolTable& si_values) {
  const auto value = eval_expr(cond.diff, si_values);
  if (!value) return std::numeric_limits<double>::quiet_NaN();
  const double re = value->real();
  if (std::fabs(value->imag()) <= 1e-12 * std::max(1.0, std::fabs(re))) return re;
  return std::numeric_limits<double>::quiet_NaN();
}

bool condition_holds(std::string_view op, double d) {
  if (op == ">") return d > 0;
  if (op == "<") return d < 0;
  if (op == ">=") return d >= 0;
  if (op == "<=") return d <= 0;
  if (op == "!=") return std::fabs(d) > 1e-12;
  return false;
}

bool exponent_bits_zero(double x) { return x == 0.0 || std::fpclassify(x) == FP_SUBNORMAL; }

// Half away from zero, as the message prints the estimate.
long long round_half_away(double x) { return static_cast<long long>(std::round(x)); }

double number_or_nan(const JsonValue& value) {
  if (!value.is_number()) return std::numeric_limits<double>::quiet_NaN();
  return finite_number_text(value.number_text()).value_or(std::numeric_limits<double>::quiet_NaN());
}

struct Working {
  SymbolTable si_values;
  std::vector<std::string> number_names;
  std::unordered_map<std::string, std::string> texts;
  InputMap input_values;
  SiList si;
};

// Outputs given by the pack's expressions, and their residual over the
// capability's equations.
Answer answer_from_expressions(const Procedure& proc, const Model& model, Working& w) {
  std::vector<NamedValue> values;
  for (const ProcOutput& out : proc.outputs) {
    if (!out.expr) return internal_error_answer();
    const auto value = eval_expr(*out.expr, w.si_values);
    if (!value || !std::isfinite(value->real()) || !std::isfinite(value->imag())) return internal_error_answer();
    const double re = value->real();
    if (std::fabs(value->imag()) > 1e-12 * std::max(1.0, std::fabs(re)))
      return refusal_answer(proc, w.si, out.symbol + " has no real value for these inputs");
    if (exponent_bits_zero(re)) {
      const auto estimate = magnitude_estimate(*out.expr, w.si_values);
      if (estimate && std::isfinite(*estimate) && *estimate < -307)
        // The refusal adds the full stop.
        return refusal_answer(proc, w.si,
                              "with these inputs, " + out.symbol + " comes out at about 1e" +
                                  std::to_string(round_half_away(*estimate)) +
                                  ", smaller than the smallest number this program can represent (about "
                                  "1e-308): it is effectively zero");
    }
    values.push_back(NamedValue{out.symbol, JsonValue::number(re + 0.0), kind_unit(model, out.kind)});
  }
  SymbolTable with_outputs = w.si_values;
  for (const NamedValue& v : values) with_outputs[v.symbol] = number_or_nan(v.value);
  double residual = 0.0;
  for (const ProcEquation& eq : proc.equations) {
    const auto lhs = eval_expr(eq.lhs, with_outputs);
    const auto rhs = eval_expr(eq.rhs, with_outputs);
    double term = std::numeric_limits<double>::infinity();
    if (lhs && rhs) {
      const double diff = std::hypot((*lhs - *rhs).real(), (*lhs - *rhs).imag());
      const double scale = std::hypot(lhs->real(), lhs->imag()) + std::hypot(rhs->real(), rhs->imag());
      term = diff / std::max(1.0, scale);
    }
    if (!std::isnan(term) && term > residual) residual = term;
  }
  return finish_answer(proc, std::move(values), residual, std::move(w.si), w.number_names, w.si_values, w.texts, model);
}

std::string declared_inputs_text(const Procedure& proc) {
  std::string out;
  for (std::size_t i = 0; i < proc.inputs.size(); ++i) {
    if (i > 0) out += ", ";
    out += proc.inputs[i].symbol + " (" + proc.inputs[i].meaning + ")";
  }
  return out;
}

// A whole number past the 64-bit range typed for an input with no bound of
// its own (K = 2^63): the procedure is asked about the nearest whole number
// the engine holds, and its refusal of that one, naming the bound that holds
// (K <= 2000), is the answer; else the range's refusal is.
struct PastTheRange {
  std::string name, typed;
  Answer refusal;
};

// " (c is 3, K is 2001)": the inputs that a refusal of values past the
// capability's bounds names, as the request typed them, and a whole number
// past the range whose nearest the procedure saw; "" where none was typed.
std::string typed_values(std::vector<std::string> names, const RequestInputs& inputs,
                         const std::optional<PastTheRange>& past) {
  if (past && std::ranges::find(names, past->name) == names.end()) names.push_back(past->name);
  std::string out;
  for (const std::string& name : names) {
    // A name typed twice holds its last value.
    const auto typed = std::ranges::find_if(inputs.rbegin(), inputs.rend(),
                                            [&name](const auto& input) { return input.first == name; });
    if (typed == inputs.rend()) continue;
    out += (out.empty() ? " (" : ", ") + name + " is " +
           (past && past->name == name ? past->typed : typed_for_message(typed->second));
  }
  return out.empty() ? out : out + ")";
}

// A number input's value in SI units: a plain number where its kind has no
// unit, else a number with a unit of its kind; the whole numbers past 2^53
// it types noted in `wholes`.
std::expected<double, Answer> si_number(const Model& model, const ProcInput& input, const std::string& name,
                                        const RequestValue& value, WholeNumbersRead& wholes) {
  const auto kind = model.pack.kinds.find(input.kind);
  if (input.kind == "number" || model.pack.kinds.empty() || kind == model.pack.kinds.end()) {
    if (too_long_for_a_number(value)) return std::unexpected(refusal_of_number(value, name, kTooLongForANumber));
    const auto x = plain_number(value);
    // Infinities and NaN (1e400, "inf/2") are bad input, never a value; a
    // number nearer to zero than the smallest float (1e-400) reads as 0 and
    // is no more a value.
    if (!x || !std::isfinite(*x) || *x == 0.0)
      if (const auto phrase = outside_range(value)) return std::unexpected(refusal_of_number(value, name, *phrase));
    if (!x || !std::isfinite(*x))
      return std::unexpected(
          new_answer(Outcome::InvalidInput, name + "=" + request_value_text(value) + " is not a number."));
    if (auto refusal = whole_number_refusal(value, *x, wholes))
      return std::unexpected(new_answer(Outcome::InvalidInput, name + "=" + *refusal + "."));
    return *x;
  }
  auto read = read_si_input(value, kind->second, name);
  if (!read) return std::unexpected(std::move(read.error()));
  return read->si;
}

// The procedure road, in four phases: the inputs read, found complete, found
// to meet the capability's conditions, and the procedure run on them. Each
// phase but the last ends with its first refusal, if any; a refusal after an
// input past the range (PastTheRange) gives way to that input's.

// Phase 1: every input read by its declared type and kind into `w`, the
// whole numbers past 2^53 they type noted in `wholes`. A whole number past
// the 64-bit range typed for an input with no bound of its own is read as
// its nearest, its refusal kept in `past`.
std::optional<Answer> read_inputs(const Model& model, const Procedure& proc, const RequestInputs& inputs,
                                  WholeNumbersRead& wholes, Working& w, std::optional<PastTheRange>& past) {
  for (const auto& [name, value] : inputs) {
    const ProcInput* input = declared_input(proc, name);
    if (input == nullptr)
      return new_answer(Outcome::InvalidInput, quoted_for_message(name) + " is not an input of " + proc.key +
                                                   ". It takes: " + declared_inputs_text(proc) + ".");
    const bool number_road = input->type == "number" || input->type.empty();
    if (!number_road && input->type != "choice" && !proc.native)
      return new_answer(Outcome::InvalidInput, name + ": a " + input->type + " input is not supported by this build.");

    if (number_road) {
      auto si_value = si_number(model, *input, name, value, wholes);
      if (!si_value) return std::move(si_value.error());
      if (!w.si_values.contains(name)) w.number_names.push_back(name);
      w.si_values[name] = *si_value;
      w.input_values.insert_or_assign(name, number_input(*si_value));
      continue;
    }

    CoerceResult coerced = coerce_input(*input, value, wholes);
    if (std::holds_alternative<CoerceMismatch>(coerced))
      return new_answer(Outcome::InvalidInput,
                        name + ": expected a " + input->type + ", got " + request_value_text(value) + ".");
    if (auto* refusal = std::get_if<CoerceRefusal>(&coerced)) {
      Answer answer = new_answer(Outcome::InvalidInput, refusal->message + ".");
      if (!refusal->nearest || past) return answer;
      past = PastTheRange{name, refusal->typed, std::move(answer)};
      w.input_values.insert_or_assign(name, integer_input(*refusal->nearest));
      continue;
    }
    InputValue& read = std::get<InputValue>(coerced);
    if (const auto* text = std::get_if<std::string>(&read)) w.texts[name] = *text;
    w.input_values.insert_or_assign(name, std::move(read));
  }
  return std::nullopt;
}

// Phase 2: no double typed both as a whole number and as another float, and
// every required input given.
std::optional<Answer> check_complete(const Procedure& proc, const WholeNumbersRead& wholes, const Working& w) {
  if (auto conflict = wholes.conflict()) return new_answer(Outcome::InvalidInput, *conflict + ".");
  std::string missing_symbols, missing_meanings;
  for (const ProcInput& input : proc.inputs) {
    if (!input.required || w.input_values.contains(input.symbol)) continue;
    if (!missing_symbols.empty()) missing_symbols += ", ", missing_meanings += "; ";
    missing_symbols += input.symbol;
    missing_meanings += input.meaning;
  }
  if (!missing_symbols.empty())
    return new_answer(Outcome::NeedsInput, proc.key + " needs " + missing_symbols + " (" + missing_meanings +
                                               "). Example: " + proc.structured_example + ".");
  return std::nullopt;
}

// Phase 3: the numbers in SI units listed for the answer, each number of an
// integer kind whole, and every condition of the capability held.
std::optional<Answer> check_conditions(const Procedure& proc, Working& w) {
  for (const std::string& name : w.number_names) w.si.emplace_back(name, w.si_values[name]);

  for (const ProcInput& input : proc.inputs) {
    if (input.kind != "integer") continue;
    const auto found_value = w.si_values.find(input.symbol);
    if (found_value == w.si_values.end()) continue;
    const double x = found_value->second;
    if (std::isnan(x) || (std::isfinite(x) && x != std::trunc(x)))
      return refusal_answer(proc, w.si, input.symbol + " must be a whole number");
  }

  for (const ProcCondition& cond : proc.conditions)
    if (!condition_holds(cond.op, condition_value(cond, w.si_values)))
      return refusal_answer(proc, w.si, "the condition " + cond.text + " does not hold for these inputs");
  return std::nullopt;
}

// Phase 4: the procedure run through the hook on the inputs read, the
// doubles the request typed as whole numbers in scope, and its outputs
// matched to the declared ones; or the pack's expressions evaluated.
Answer run_procedure(const Model& model, const Procedure& proc, const RequestInputs& inputs,
                     const WholeNumbersRead& wholes, Working& w, std::optional<PastTheRange>& past) {
  if (past && (!proc.native || !model.hook)) return std::move(past->refusal);
  if (!proc.native) return answer_from_expressions(proc, model, w);

  if (!model.hook) return internal_error_answer();
  const TypedWholesInScope typed_wholes(wholes.wholes());
  ProcAnswer result = model.hook(proc.key, w.input_values);
  if (auto* refusal = std::get_if<ProcRefusal>(&result))
    return refusal_answer(proc, w.si, refusal->message + typed_values(std::move(refusal->inputs), inputs, past));
  if (past) return std::move(past->refusal);
  if (std::holds_alternative<ProcInternalError>(result)) return internal_error_answer();
  ProcOutputs& outputs = std::get<ProcOutputs>(result);
  std::vector<NamedValue> values = collect_outputs(proc, model, std::move(outputs.outputs));
  return finish_answer(proc, std::move(values), outputs.residual, std::move(w.si), w.number_names, w.si_values, w.texts,
                       model);
}

Answer answer_procedure(const Model& model, std::string_view key, const RequestInputs& inputs) {
  const Procedure* found = find_procedure(model.pack.procedures, key);
  if (found == nullptr) return new_answer(Outcome::InvalidInput, unknown_capability(key));
  const Procedure& proc = *found;
  Working w;
  // The whole numbers past 2^53 that the inputs type, as they are read.
  WholeNumbersRead wholes;
  std::optional<PastTheRange> past;
  // A refusal, unless an input before it was past the range.
  const auto refused = [&past](Answer a) { return past ? std::move(past->refusal) : std::move(a); };

  if (auto refusal = read_inputs(model, proc, inputs, wholes, w, past)) return refused(std::move(*refusal));
  if (auto refusal = check_complete(proc, wholes, w)) return refused(std::move(*refusal));
  if (auto refusal = check_conditions(proc, w)) return refused(std::move(*refusal));
  return run_procedure(model, proc, inputs, wholes, w, past);
}

// What is wrong with a request value before it is read by its type: a
// text that is not UTF-8 anywhere in it, or lists and objects nested deeper
// than the nesting budget; nothing when it is sound. The walk goes no deeper
// than the budget, so a caller's value of any depth is judged within the
// stack.
std::optional<std::string_view> unsound_value(const JsonValue& json, int levels) {
  if (json.is_string()) return is_utf8(json.as_string()) ? std::nullopt : std::optional(kNotUtf8);
  if (!json.is_array() && !json.is_object()) return std::nullopt;
  if (levels == 0) return kTooDeep;
  if (json.is_array()) {
    for (const JsonValue& item : json.as_array())
      if (auto fault = unsound_value(item, levels - 1)) return fault;
    return std::nullopt;
  }
  for (const auto& [name, value] : json.as_object()) {
    if (!is_utf8(name)) return kNotUtf8;
    if (auto fault = unsound_value(value, levels - 1)) return fault;
  }
  return std::nullopt;
}

// The refusal of a request whose key, target, input names or values are not
// UTF-8 text, or whose values nest deeper than the budget, naming what is
// unsound without echoing its bytes; nothing for a sound request.
std::optional<Answer> unsound_request(std::string_view key, const RequestInputs& inputs,
                                      const std::optional<std::string>& target) {
  const auto refused = [](std::string message) { return new_answer(Outcome::InvalidInput, std::move(message)); };
  if (!is_utf8(key)) return refused("the capability key is not UTF-8 text.");
  if (target && !is_utf8(*target)) return refused("the target is not UTF-8 text.");
  for (const auto& [name, value] : inputs) {
    if (!is_utf8(name)) return refused("an input name is not UTF-8 text.");
    std::optional<std::string_view> fault;
    if (const auto* text = std::get_if<std::string>(&value)) {
      if (!is_utf8(*text)) fault = kNotUtf8;
    } else if (const JsonValue* json = request_json(value)) {
      fault = unsound_value(*json, kMaxNesting);
    }
    if (fault) return refused(name_for_message(name) + ": " + std::string(*fault) + ".");
  }
  return std::nullopt;
}

}  // namespace

Answer answer_request(const Model& model, std::string_view key, const RequestInputs& inputs,
                      const std::optional<std::string>& target) {
  if (auto refusal = unsound_request(key, inputs, target)) return std::move(*refusal);
  if (find_procedure(model.pack.procedures, key) != nullptr) return answer_procedure(model, key, inputs);
  for (const Relation& relation : model.pack.relations)
    if (relation.key == key) return answer_formula(model, relation, key, inputs, target);
  return new_answer(Outcome::InvalidInput, unknown_capability(key));
}

Answer answer_request(const Model& model, const JsonValue& request) {
  const ComputeRequest read = read_compute_request_in_place(request);
  return answer_request(model, read.key, read.inputs, read.target);
}

JsonValue answer_float(double x) {
  if (!std::isfinite(x)) return JsonValue();
  return JsonValue::number_text(format_json_float(x));
}

JsonValue answer_to_json(const Answer& a) {
  JsonObject out;
  out.emplace_back("outcome", JsonValue::string(std::string(outcome_word(a.outcome))));
  out.emplace_back("message", JsonValue::string(a.message));
  out.emplace_back("value", a.value ? answer_float(*a.value) : JsonValue());
  out.emplace_back("unit", a.unit ? JsonValue::string(*a.unit) : JsonValue());
  if (a.solved_for) out.emplace_back("solved_for", JsonValue::string(*a.solved_for));
  if (!a.si.empty()) {
    JsonArray si;
    for (const auto& [name, value] : a.si)
      si.push_back(JsonValue::array({JsonValue::string(name), answer_float(value)}));
    out.emplace_back("si", JsonValue::array(std::move(si)));
  }
  if (!a.values.empty()) {
    JsonArray values;
    for (const NamedValue& v : a.values)
      values.push_back(JsonValue::array({JsonValue::string(v.symbol), v.value, JsonValue::string(v.unit)}));
    out.emplace_back("values", JsonValue::array(std::move(values)));
  }
  if (a.target) out.emplace_back("target", JsonValue::string(*a.target));
  if (!a.phrase.empty()) out.emplace_back("phrase", JsonValue::string(a.phrase));
  if (!a.assumptions.empty()) {
    JsonArray lines;
    for (const std::string& line : a.assumptions) lines.push_back(JsonValue::string(line));
    out.emplace_back("assumptions", JsonValue::array(std::move(lines)));
  }
  if (!a.name.empty()) out.emplace_back("name", JsonValue::string(a.name));
  if (!a.equation.empty()) out.emplace_back("equation", JsonValue::string(a.equation));
  return JsonValue::object(std::move(out));
}

std::string write_answer_json(const Answer& answer) { return write_json(answer_to_json(answer)); }

}  // namespace tarnek
