#include "engine/coerce.h"

#include <cmath>
#include <limits>

#include "engine/chars.h"
#include "engine/edge_text.h"
#include "engine/num.h"
#include "runtime/builtins.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

constexpr std::string_view kMinusSign = "\u2212";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t pos = 0;;) {
    const std::size_t at = text.find(from, pos);
    if (at == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    out.append(text.substr(pos, at - pos));
    out.append(to);
    pos = at + from.size();
  }
}

std::string without(std::string_view text, std::string_view chars) {
  std::string out;
  for (char c : text)
    if (chars.find(c) == std::string_view::npos) out += c;
  return out;
}

// A comma may only group thousands: a digit before it and exactly three
// digits after it. "1,5" must not read as 15.
bool commas_group_thousands(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ',') continue;
    if (i == 0 || !is_digit(text[i - 1])) return false;
    if (i + 3 >= text.size()) return false;
    if (!is_digit(text[i + 1]) || !is_digit(text[i + 2]) || !is_digit(text[i + 3])) return false;
    if (i + 4 < text.size() && is_digit(text[i + 4])) return false;
  }
  return true;
}

std::string list_text(const std::vector<RequestValue>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += request_value_text(items[i]);
  }
  return out + "]";
}

std::vector<RequestValue> characters_of(std::string_view text) {
  std::vector<RequestValue> out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    next_code_point(text, pos);
    out.emplace_back(std::string(text.substr(start, pos - start)));
  }
  return out;
}

const std::string* text_of(const RequestValue& v) { return std::get_if<std::string>(&v); }

const JsonValue* json_of(const RequestValue& v) { return std::get_if<JsonValue>(&v); }

CoerceRefusal refuse(std::string message) { return CoerceRefusal{std::move(message)}; }

std::optional<CoerceRefusal> check_length(const ProcInput& input, std::uint64_t n) {
  if (input.min_length && n < *input.min_length)
    return refuse(input.symbol + ": needs at least " + std::to_string(*input.min_length) + " entries, got " +
                  std::to_string(n));
  if (input.max_length && n > *input.max_length)
    return refuse(input.symbol + ": allows at most " + std::to_string(*input.max_length) + " entries, got " +
                  std::to_string(n));
  return std::nullopt;
}

CoerceResult coerce_text(const ProcInput& input, const RequestValue& value) {
  if (const std::string* text = text_of(value)) {
    if (auto refusal = check_length(input, code_point_count(*text))) return *refusal;
    return text_input(*text);
  }
  if (const JsonValue* json = json_of(value); json != nullptr && json->is_string())
    return text_input(json->as_string());
  return refuse(input.symbol + ": expected text, got " + request_value_text(value));
}

CoerceResult coerce_choice(const ProcInput& input, const RequestValue& value) {
  const std::string wanted = to_lower_full(strip_white_space(input_plain_text(value)));
  for (const std::string& choice : input.choices)
    if (to_lower_full(choice) == wanted) return text_input(choice);
  std::string choices;
  for (std::size_t i = 0; i < input.choices.size(); ++i) {
    if (i > 0) choices += ", ";
    choices += input.choices[i];
  }
  return refuse(input.symbol + ": one of " + choices + "; got " + request_value_text(value));
}

CoerceResult coerce_boolean(const ProcInput& input, const RequestValue& value) {
  if (const JsonValue* json = json_of(value); json != nullptr && json->is_bool()) return boolean_input(json->as_bool());
  const std::string word = to_lower_full(strip_white_space(input_plain_text(value)));
  if (word == "true" || word == "yes" || word == "1") return boolean_input(true);
  if (word == "false" || word == "no" || word == "0") return boolean_input(false);
  return refuse(input.symbol + ": expected true or false, got " + request_value_text(value));
}

CoerceResult coerce_integer(const ProcInput& input, const RequestValue& value) {
  const JsonValue* json = json_of(value);
  if (json != nullptr && json->is_bool())
    return refuse(input.symbol + ": expected a whole number, got " + request_value_text(value));
  const auto not_exact = [&] {
    return refuse(input.symbol + ": expected a whole number written exactly, got " + request_value_text(value));
  };
  std::optional<std::int64_t> candidate;
  const std::string* text = text_of(value);
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    candidate = *i;
  } else if (text != nullptr && looks_like_integer(*text) && commas_group_thousands(strip_white_space(*text))) {
    candidate = read_int64(without(replace_all(strip_white_space(*text), kMinusSign, "-"), ",_"));
    if (!candidate) return not_exact();
  } else if (json != nullptr && json->is_number() && read_int64(json->number_text())) {
    candidate = read_int64(json->number_text());
  } else {
    const auto x = input_number(value, input.symbol);
    if (!x) return refuse(x.error());
    if (*x != std::trunc(*x) || std::fabs(*x) > 9007199254740992.0) return not_exact();
    candidate = static_cast<std::int64_t>(*x);
  }
  const double as_float = static_cast<double>(*candidate);
  if (input.min && input.min->value > as_float)
    return refuse(input.symbol + ": must be at least " + input.min->text + ", got " + format_significant(as_float, 6));
  if (input.max && as_float > input.max->value)
    return refuse(input.symbol + ": must be at most " + input.max->text + ", got " + format_significant(as_float, 6));
  return integer_input(*candidate);
}

CoerceResult coerce_vector(const ProcInput& input, const RequestValue& value) {
  std::vector<RequestValue> entries;
  if (const std::string* text = text_of(value)) {
    for (std::string& entry : split_vector_text(*text)) entries.emplace_back(std::move(entry));
  } else if (auto list = input_to_list(value)) {
    entries = std::move(*list);
  } else {
    return CoerceMismatch{};
  }
  InputVector out;
  out.reserve(entries.size());
  for (const RequestValue& entry : entries) {
    const auto x = input_number(entry, input.symbol);
    if (!x) return refuse(x.error());
    out.push_back(*x);
  }
  if (auto refusal = check_length(input, out.size())) return *refusal;
  return vector_input(std::move(out));
}

// The row texts of a matrix text: "[[1, 2], [3, 4]]" or "1 2; 3 4".
std::vector<std::string> matrix_row_texts(std::string_view raw) {
  std::string_view text = strip_white_space(raw);
  std::vector<std::string> rows;
  const auto keep = [&rows](std::string row) {
    if (!strip_white_space(row).empty()) rows.push_back(std::move(row));
  };
  if (text.starts_with("[[")) {
    while (!text.empty() && (text.front() == '[' || text.front() == ']')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '[' || text.back() == ']')) text.remove_suffix(1);
    std::string row;
    for (std::size_t pos = 0; pos < text.size();) {
      if (text[pos] == ']') {
        // "]", white space, one optional comma, white space, "[" ends a row.
        std::size_t look = pos + 1;
        const auto skip_space = [&] {
          while (look < text.size()) {
            std::size_t next = look;
            if (!is_white_space(next_code_point(text, next))) break;
            look = next;
          }
        };
        skip_space();
        if (look < text.size() && text[look] == ',') ++look;
        skip_space();
        if (look < text.size() && text[look] == '[') {
          keep(std::move(row));
          row.clear();
          pos = look + 1;
          continue;
        }
      }
      const std::size_t start = pos;
      next_code_point(text, pos);
      row.append(text.substr(start, pos - start));
    }
    keep(std::move(row));
  } else {
    for (std::size_t pos = 0;;) {
      const std::size_t semi = text.find(';', pos);
      keep(std::string(text.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos)));
      if (semi == std::string_view::npos) break;
      pos = semi + 1;
    }
  }
  return rows;
}

// A list value whose items are lists, a text item standing for the list of
// its characters; nothing when the value or one of its items is not a list.
std::optional<std::vector<std::vector<RequestValue>>> list_of_lists(const RequestValue& value) {
  auto list = input_to_list(value);
  if (!list) return std::nullopt;
  std::vector<std::vector<RequestValue>> out;
  for (const RequestValue& item : *list) {
    if (const std::string* text = text_of(item)) {
      out.push_back(characters_of(*text));
    } else if (auto inner = input_to_list(item)) {
      out.push_back(std::move(*inner));
    } else {
      return std::nullopt;
    }
  }
  return out;
}

CoerceResult coerce_matrix(const ProcInput& input, const RequestValue& value) {
  std::vector<std::vector<RequestValue>> rows;
  if (const std::string* text = text_of(value)) {
    for (const std::string& row_text : matrix_row_texts(*text)) {
      std::vector<RequestValue> row;
      for (std::string& entry : split_vector_text(row_text)) row.emplace_back(std::move(entry));
      rows.push_back(std::move(row));
    }
  } else if (auto lists = list_of_lists(value)) {
    rows = std::move(*lists);
  } else {
    return CoerceMismatch{};
  }
  InputMatrix out;
  for (const auto& row : rows) {
    std::vector<double> numbers;
    for (const RequestValue& entry : row) {
      const auto x = input_number(entry, input.symbol);
      if (!x) return refuse(x.error());
      numbers.push_back(*x);
    }
    out.push_back(std::move(numbers));
  }
  bool rectangular = !out.empty() && !out.front().empty();
  for (const auto& row : out) rectangular = rectangular && row.size() == out.front().size();
  if (!rectangular) return refuse(input.symbol + ": expected a rectangular matrix (rows of equal length)");
  return matrix_input(std::move(out));
}

CoerceResult coerce_edges(const ProcInput& input, const RequestValue& value) {
  std::vector<std::vector<RequestValue>> items;
  if (const std::string* text = text_of(value)) {
    auto read = read_edge_text(input.symbol, *text);
    if (std::holds_alternative<CoerceRefusal>(read)) return std::get<CoerceRefusal>(read);
    if (std::holds_alternative<CoerceMismatch>(read)) return CoerceMismatch{};
    items = std::move(std::get<EdgeItems>(read));
  } else if (auto lists = list_of_lists(value)) {
    items = std::move(*lists);
  } else {
    return CoerceMismatch{};
  }
  InputEdges edges;
  std::size_t weighted = 0;
  for (const auto& item : items) {
    if (item.size() < 2 || item.size() > 3)
      return refuse(input.symbol + ": each edge is (u, v) or (u, v, weight); got " + list_text(item));
    InputEdge edge;
    edge.from = std::string(strip_white_space(input_plain_text(item[0])));
    edge.to = std::string(strip_white_space(input_plain_text(item[1])));
    if (edge.from.empty() || edge.to.empty())
      return refuse(input.symbol + ": an edge needs two node names; got " + list_text(item));
    if (item.size() == 3) {
      const auto w = input_number(item[2], input.symbol);
      if (!w) return refuse(w.error());
      edge.weight = *w;
      ++weighted;
    }
    edges.push_back(std::move(edge));
  }
  if (weighted != 0 && weighted != edges.size())
    return refuse(input.symbol + ": give a weight for every edge or for none");
  if (auto refusal = check_length(input, edges.size())) return *refusal;
  return edges_input(std::move(edges));
}

}  // namespace

std::optional<std::vector<RequestValue>> input_to_list(const RequestValue& value) {
  const JsonValue* json = json_of(value);
  if (json == nullptr) return std::nullopt;
  std::vector<RequestValue> out;
  if (json->is_array()) {
    for (const JsonValue& item : json->as_array()) out.push_back(json_to_request_value(item));
    return out;
  }
  if (json->is_object()) {
    for (const auto& [key, member] : json->as_object()) out.emplace_back(key);
    return out;
  }
  return std::nullopt;
}

std::expected<double, std::string> input_number(const RequestValue& value, std::string_view symbol) {
  const std::string name(symbol);
  const auto not_a_number = [&] {
    return std::unexpected(name + ": " + request_value_text(value) + " is not a number");
  };
  double x = 0.0;
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    x = static_cast<double>(*i);
  } else if (const auto* f = std::get_if<double>(&value)) {
    x = *f;
  } else {
    const JsonValue* json = json_of(value);
    if (json != nullptr && json->is_bool())
      return std::unexpected(name + ": expected a number, got " + request_value_text(value));
    if (json != nullptr && json->is_number()) {
      const auto read = finite_number_text(json->number_text());
      if (!read) return not_a_number();
      x = *read;
    } else {
      const std::string* text = text_of(value);
      if (text == nullptr && json != nullptr && json->is_string()) text = &json->as_string();
      if (text == nullptr) return not_a_number();
      const std::string normal = replace_all(*text, kMinusSign, "-");
      if (!commas_group_thousands(strip_white_space(normal))) return not_a_number();
      const auto read = parse_float_text(without(normal, ","));
      if (!read) return not_a_number();
      x = *read;
    }
  }
  if (!std::isfinite(x)) return std::unexpected(name + ": " + request_value_text(value) + " is not a finite number");
  return x;
}

std::string input_plain_text(const RequestValue& value) {
  if (const std::string* text = text_of(value)) return *text;
  return request_value_text(value);
}

bool looks_like_integer(std::string_view raw) {
  std::string_view text = strip_white_space(raw);
  if (text.starts_with(kMinusSign)) {
    text.remove_prefix(kMinusSign.size());
  } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    text.remove_prefix(1);
  }
  if (text.empty() || !is_digit(text[0])) return false;
  for (char c : text)
    if (!is_digit(c) && c != ',' && c != '_') return false;
  return true;
}

std::vector<std::string> split_vector_text(std::string_view raw) {
  std::string_view text = strip_white_space(raw);
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  std::vector<std::string> out;
  std::string piece;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = next_code_point(text, pos);
    if (c == U',' || c == U';' || is_white_space(c)) {
      if (!piece.empty()) out.push_back(std::move(piece));
      piece.clear();
    } else {
      piece.append(text.substr(start, pos - start));
    }
  }
  if (!piece.empty()) out.push_back(std::move(piece));
  return out;
}

CoerceResult coerce_input(const ProcInput& input, const RequestValue& value) {
  const std::string& type = input.type;
  if (type == "text") return coerce_text(input, value);
  if (type == "edges") return coerce_edges(input, value);
  if (type == "vector") return coerce_vector(input, value);
  if (type == "matrix") return coerce_matrix(input, value);
  if (type == "choice") return coerce_choice(input, value);
  if (type == "integer") return coerce_integer(input, value);
  if (type == "boolean") return coerce_boolean(input, value);
  return refuse(input.symbol + ": unknown input type " + str_repr(type));
}

}  // namespace tarnek
