#include "capability/typed.h"

#include <variant>

namespace tarnek {

// --- InputReader ---------------------------------------------------------------

const RowArg* InputReader::next() {
  if (at_ == args_.size()) {
    mismatch();
    return nullptr;
  }
  return &args_[at_++];
}

template <class T>
const T* InputReader::given_as(const RowArg* arg) {
  const T* value = std::get_if<T>(arg->given);
  if (value == nullptr) mismatch();
  return value;
}

// The field from the request's input of kind T, or `value` when the input
// was left out and its default is `fallback` (Required: no default at all).
template <class T, class F, class V>
InputReader& InputReader::read(F& field, Default fallback, V value) {
  const RowArg* arg = next();
  if (arg == nullptr) return *this;
  if (arg->given != nullptr) {
    if (const T* v = given_as<T>(arg)) field = *v;
  } else if (fallback != Default::Required && arg->fallback == fallback) {
    field = value;
  } else {
    mismatch();
  }
  return *this;
}

InputReader& InputReader::operator()(double& x) { return read<double>(x, Default::Zero, 0.0); }

InputReader& InputReader::operator()(std::int64_t& x) { return read<std::int64_t>(x, Default::One, 1); }

InputReader& InputReader::operator()(bool& x) { return read<bool>(x, Default::False, false); }

InputReader& InputReader::operator()(std::string_view& x) {
  const RowArg* arg = next();
  if (arg == nullptr) return *this;
  if (arg->given != nullptr) {
    if (const std::string* v = given_as<std::string>(arg)) x = *v;
  } else if (arg->fallback == Default::Optimum) {
    x = "optimum";
  } else if (arg->fallback == Default::WaitProbability) {
    x = "wait_probability";
  } else {
    mismatch();
  }
  return *this;
}

InputReader& InputReader::operator()(std::span<const double>& x) {
  return read<InputVector>(x, Default::Required, std::span<const double>());
}

InputReader& InputReader::operator()(std::span<const InputVector>& x) {
  return read<InputMatrix>(x, Default::Required, std::span<const InputVector>());
}

InputReader& InputReader::operator()(std::span<const InputEdge>& x) {
  return read<InputEdges>(x, Default::Required, std::span<const InputEdge>());
}

InputReader& InputReader::operator()(std::optional<double>& x) { return read<double>(x, Default::None, std::nullopt); }

InputReader& InputReader::operator()(std::optional<std::string_view>& x) {
  return read<std::string>(x, Default::None, std::nullopt);
}

InputReader& InputReader::operator()(std::optional<std::span<const InputEdge>>& x) {
  return read<InputEdges>(x, Default::None, std::nullopt);
}

// --- OutputWriter ----------------------------------------------------------------

OutputWriter& OutputWriter::put(std::string_view name, JsonValue value) {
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

OutputWriter& OutputWriter::operator()(std::string_view name, const char* text) {
  return put(name, JsonValue::string(text));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::string_view text) {
  return put(name, JsonValue::string(std::string(text)));
}

OutputWriter& OutputWriter::operator()(std::string_view name, std::span<const double> xs) {
  JsonArray items;
  items.reserve(xs.size());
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
  return x ? (*this)(name, *x) : *this;
}

}  // namespace tarnek
