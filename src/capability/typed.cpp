/*
 * Moves a request's named inputs into typed fields, and typed results into JSON members. The same
 * sequence of reader calls serves two modes: given a Declaration, each call records a description
 * without reading a value; otherwise it looks the name up and fills the field. A misfit does not
 * stop the sequence but clears fits_, which is never set again, so complete() must be asked after
 * the last call and before the fields are used. The writer's overloads build a JsonValue and
 * append it through put, so entries keep the order of the calls.
 */
#include "capability/typed.h"

#include <algorithm>
#include <variant>

#include "runtime/text.h"

namespace tarnek {

// --- InputReader ---------------------------------------------------------------

const InputValue* InputReader::given(std::string_view name) const {
  const auto found = inputs_->find(std::string(name));
  return found == inputs_->end() ? nullptr : &found->second;
}

void InputReader::declare(std::string_view name, InputKind kind, std::optional<std::string> fallback) {
  // The name is stored as a view, so its text must outlive the declaration; string literals do.
  declaration_->inputs.push_back(DeclaredInput{name, kind, std::move(fallback), {}});
}

// The field from the request's input of kind T; a missing input does not fit.
template <class T, class F>
void InputReader::take(std::string_view name, InputKind kind, F& field) {
  // Must come before given(): a declaring reader has no inputs_, which given() dereferences.
  if (declaration_ != nullptr) return declare(name, kind, std::nullopt);
  const InputValue* value = given(name);
  const T* v = value != nullptr ? std::get_if<T>(value) : nullptr;
  // A missing input and one of another kind end alike: the field keeps its earlier value and later
  // calls still run.
  if (v == nullptr) {
    fits_ = false;
    return;
  }
  // For text, vectors, matrices and edges the field is a view of the request's own storage, so the
  // request must outlive it.
  field = *v;
}

namespace {

// An optional input's default as the declaration shows it.
std::string default_text(double x) { return float_repr(x); }
std::string default_text(std::int64_t n) { return int_repr(n); }
std::string default_text(bool b) { return b ? "True" : "False"; }
std::string default_text(std::string_view s) { return str_repr(s); }
std::string default_text(std::nullopt_t) { return "None"; }

}  // namespace

// The same, or `fallback` when the request left the input out.
template <class T, class F, class V>
void InputReader::take_or(std::string_view name, InputKind kind, F& field, V fallback) {
  // The default_text overloads must stay above this template: double, bool and std::int64_t have
  // no associated namespace, so a later overload would not be found when the template is
  // instantiated.
  if (declaration_ != nullptr) return declare(name, kind, default_text(fallback));
  const InputValue* value = given(name);
  // Only an absent name takes the fallback. An input that is present with another kind clears
  // fits_ below, since std::get_if matches the exact alternative and converts nothing.
  if (value == nullptr) {
    field = fallback;
    return;
  }
  if (const T* v = std::get_if<T>(value))
    field = *v;
  else
    fits_ = false;
}

InputReader& InputReader::operator()(std::string_view name, double& x) {
  take<double>(name, InputKind::Number, x);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::int64_t& x) {
  take<std::int64_t>(name, InputKind::Integer, x);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, bool& x) {
  take<bool>(name, InputKind::Boolean, x);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::string_view& x) {
  take<std::string>(name, InputKind::Text, x);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::span<const double>& x) {
  take<InputVector>(name, InputKind::Vector, x);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::span<const InputVector>& x) {
  take<InputMatrix>(name, InputKind::Matrix, x);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::span<const InputEdge>& x) {
  take<InputEdges>(name, InputKind::Edges, x);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, double& x, double fallback) {
  take_or<double>(name, InputKind::Number, x, fallback);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::int64_t& x, std::int64_t fallback) {
  take_or<std::int64_t>(name, InputKind::Integer, x, fallback);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, bool& x, bool fallback) {
  take_or<bool>(name, InputKind::Boolean, x, fallback);
  return *this;
}

// The fallback is kept as a view as well, so its characters must live as long as the field.
InputReader& InputReader::operator()(std::string_view name, std::string_view& x, std::string_view fallback) {
  take_or<std::string>(name, InputKind::Text, x, fallback);
  return *this;
}

// With std::nullopt as fallback an omitted input leaves the optional empty and is declared with
// the default "None", so a procedure can tell it from a typed 0.0.
InputReader& InputReader::operator()(std::string_view name, std::optional<double>& x, std::nullopt_t) {
  take_or<double>(name, InputKind::Number, x, std::nullopt);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::optional<std::string_view>& x, std::nullopt_t) {
  take_or<std::string>(name, InputKind::Text, x, std::nullopt);
  return *this;
}

InputReader& InputReader::operator()(std::string_view name, std::optional<std::span<const InputEdge>>& x,
                                     std::nullopt_t) {
  take_or<InputEdges>(name, InputKind::Edges, x, std::nullopt);
  return *this;
}

void InputReader::choice(std::string_view name, std::size_t& at, std::span<const std::string_view> texts) {
  if (declaration_ != nullptr) {
    declare(name, InputKind::Choice, std::nullopt);
    // declare() has just appended this input, so back() is its entry; the choices are views and
    // must outlive the declaration too.
    declaration_->inputs.back().choices.assign(texts.begin(), texts.end());
    return;
  }
  std::string_view text;
  take<std::string>(name, InputKind::Choice, text);
  const auto found = std::find(texts.begin(), texts.end(), text);
  // fits_ may already be false from an earlier input; then `at` also keeps the caller's value,
  // which does no harm because complete() fails anyway.
  if (!fits_ || found == texts.end()) {
    fits_ = false;
    return;
  }
  // The position becomes the enum's value: with the texts {"min", "max"}, "max" gives 1. The
  // enum's values must therefore follow the order of the texts.
  at = static_cast<std::size_t>(found - texts.begin());
}

InputReader& InputReader::literal(bool& x) {
  if (declaration_ != nullptr) {
    declaration_->reads_literal = true;
    return *this;
  }
  // A row without a literal cannot serve an In that reads one. The opposite mismatch, a row's
  // literal that is not read, is caught by complete() through literal_read_.
  if (literal_ == Literal::None) fits_ = false;
  x = literal_ == Literal::True;
  literal_read_ = true;
  return *this;
}

// --- OutputWriter ----------------------------------------------------------------

OutputWriter& OutputWriter::put(std::string_view name, JsonValue value) {
  // Appends without looking for an earlier entry of the same name.
  members_.emplace_back(std::string(name), std::move(value));
  return *this;
}

// As value_to_json writes a float: negative zero as 0.0, NaN and the
// infinities as null.
OutputWriter& OutputWriter::operator()(std::string_view name, double x) {
  return put(name, JsonValue::number(x + 0.0));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::int64_t x) {
  return put(name, JsonValue::integer(x));
}

OutputWriter& OutputWriter::operator()(std::string_view name, bool x) { return put(name, JsonValue::boolean(x)); }

// Without this overload a string literal would go to the bool one, because pointer to bool is a
// standard conversion and ranks above the conversion to std::string_view.
OutputWriter& OutputWriter::operator()(std::string_view name, const char* text) {
  return put(name, JsonValue::string(text));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::string_view text) {
  return put(name, JsonValue::string(std::string(text)));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::span<const double> xs) {
  JsonArray items;
  items.reserve(xs.size());
  // Adding 0.0 turns -0.0 into 0.0 and leaves other values as they are, matching the single float
  // above.
  for (double x : xs) items.push_back(JsonValue::number(x + 0.0));
  return put(name, JsonValue::array(std::move(items)));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::span<const std::int64_t> xs) {
  JsonArray items;
  items.reserve(xs.size());
  for (std::int64_t x : xs) items.push_back(JsonValue::integer(x));
  return put(name, JsonValue::array(std::move(items)));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::span<const std::string> xs) {
  JsonArray items;
  items.reserve(xs.size());
  for (const std::string& x : xs) items.push_back(JsonValue::string(x));
  return put(name, JsonValue::array(std::move(items)));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::span<const std::vector<double>> rows) {
  JsonArray items;
  items.reserve(rows.size());
  for (const std::vector<double>& row : rows) {
    JsonArray cells;
    cells.reserve(row.size());
    for (double x : row) cells.push_back(JsonValue::number(x + 0.0));
    items.push_back(JsonValue::array(std::move(cells)));
  }
  return put(name, JsonValue::array(std::move(items)));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::nullopt_t) { return put(name, JsonValue()); }

OutputWriter& OutputWriter::if_set(std::string_view name, const std::optional<double>& x) {
  // A held value goes through the double overload, so it gets the same treatment of negative zero.
  return x ? (*this)(name, *x) : *this;
}

}  // namespace tarnek
