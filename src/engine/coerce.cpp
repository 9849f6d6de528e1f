#include "engine/coerce.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/edge_text.h"
#include "engine/number_input.h"
#include "engine/typed_wholes.h"
#include "runtime/builtins.h"
#include "runtime/text.h"
#include "text/chars.h"
#include "text/num.h"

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

// A comma may only group thousands, in groups: "1,5" must not read as 15.
bool commas_group_thousands(std::string_view text) { return without_thousands_commas(text).has_value(); }

std::string list_text(const std::vector<RequestValue>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += request_value_text(items[i]);
  }
  return out + "]";
}

// A text, held or borrowed.
const std::string* text_of(const RequestValue& v) {
  if (const auto* text = std::get_if<std::string>(&v)) return text;
  if (const auto* ref = std::get_if<JsonRef>(&v); ref != nullptr && ref->json->is_string())
    return &ref->json->as_string();
  return nullptr;
}

const JsonValue* json_of(const RequestValue& v) { return request_json(v); }

CoerceRefusal refuse(std::string message) { return CoerceRefusal{std::move(message)}; }

// "x: allows at most 1000 entries, got 1001" for a list past its bound.
CoerceRefusal at_most(std::string_view symbol, std::uint64_t bound, std::string_view what, std::uint64_t n) {
  return refuse(std::string(symbol) + ": allows at most " + std::to_string(bound) + " " + std::string(what) + ", got " +
                std::to_string(n));
}

// ---------------------------------------------------------------------------
// Entries of list texts, read in place. Lists are read one entry at a time,
// and an entry is copied only when it is not a plain decimal number, so that
// a text of millions of entries is refused or read at the speed of a scan.

// ASCII characters that end an entry: a comma, a semicolon, white space.
const std::array<bool, 128>& ascii_separators() {
  static const std::array<bool, 128> table = [] {
    std::array<bool, 128> t{};
    for (char32_t c = 0; c < 128; ++c) t[c] = c == U',' || c == U';' || is_white_space(c);
    return t;
  }();
  return table;
}

// Whether the comma at `at` stands between two digits.
bool comma_between_digits(std::string_view text, std::size_t at) {
  return text[at] == ',' && at > 0 && is_digit(text[at - 1]) && at + 1 < text.size() && is_digit(text[at + 1]);
}

// The entries of a list text one by one, as split_vector_text gives them:
// the outer pair of brackets dropped, split at commas, semicolons and white
// space. Each entry is a view of the text.
//
// A comma between two digits is read by the list's other separators: where
// entries are also separated otherwise (", ", a blank, a semicolon), it
// groups thousands inside an entry ("1,000, 3" is 1000 and 3); where commas
// between digits are the list's only separators they separate, unless the
// text then reads as thousands as well (a whole grouped number, "12,345", or
// a group with a leading zero, "1,000,3"), which is unclear.
class ListEntries {
 public:
  explicit ListEntries(std::string_view raw) : text_(strip_white_space(raw)) {
    if (text_.size() >= 2 && text_.front() == '[' && text_.back() == ']') text_ = text_.substr(1, text_.size() - 2);
    read_commas();
  }

  // Whether the text's commas may be read either way.
  bool unclear() const { return unclear_; }

  bool next(std::string_view& entry) {
    const std::array<bool, 128>& separator = ascii_separators();
    std::size_t start = std::string_view::npos;
    while (pos_ < text_.size()) {
      const std::size_t at = pos_;
      const auto byte = static_cast<unsigned char>(text_[pos_]);
      bool splits;
      if (byte < 0x80) {
        splits = separator[byte] && !(commas_group_ && comma_between_digits(text_, at));
        ++pos_;
      } else {
        splits = is_white_space(next_code_point(text_, pos_));
      }
      if (!splits) {
        if (start == std::string_view::npos) start = at;
      } else if (start != std::string_view::npos) {
        entry = text_.substr(start, at - start);
        return true;
      }
    }
    if (start == std::string_view::npos) return false;
    entry = text_.substr(start);
    return true;
  }

 private:
  void read_commas() {
    const std::array<bool, 128>& separator = ascii_separators();
    bool between_digits = false;
    for (std::size_t pos = 0; pos < text_.size();) {
      const std::size_t at = pos;
      const auto byte = static_cast<unsigned char>(text_[pos]);
      if (byte >= 0x80) {
        if (is_white_space(next_code_point(text_, pos))) commas_group_ = true;
        continue;
      }
      ++pos;
      if (!separator[byte]) continue;
      if (comma_between_digits(text_, at))
        between_digits = true;
      else
        commas_group_ = true;
    }
    if (commas_group_ || !between_digits) return;
    if (const auto whole = without_thousands_commas(text_); whole && *whole != text_) {
      unclear_ = true;
      return;
    }
    // A group of three digits with a leading zero after a comma between
    // digits: "000" is written only as thousands.
    for (std::size_t at = text_.find(','); at != std::string_view::npos; at = text_.find(',', at + 1)) {
      if (!comma_between_digits(text_, at)) continue;
      const std::string_view group = text_.substr(at + 1, 4);
      if (group.size() >= 3 && group[0] == '0' && is_digit(group[1]) && is_digit(group[2]) &&
          (group.size() == 3 || group[3] == ',' || group[3] == '.')) {
        unclear_ = true;
        return;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool commas_group_ = false, unclear_ = false;
};

// "x: '1,000,3' is unclear: ..." for a list text whose commas read either way.
CoerceRefusal unclear_commas(std::string_view symbol, std::string_view text) {
  return refuse(std::string(symbol) + ": " + quoted_for_message(strip_white_space(text)) +
                " is unclear: its commas may group thousands or separate entries; separate the entries by ', ' or "
                "blanks");
}

// The most entries of a list or edge list without a bound of its own, and
// the most rows of a matrix and entries of a row: far past what any
// procedure takes (12 constraints, 50 transition rows, 40 alternatives,
// 325 precedences), so that a longer value is refused at its first entry
// past the bound instead of being read whole.
constexpr std::uint64_t kMostEntries = 1000;

std::uint64_t entry_bound(const ProcInput& input) { return input.max_length ? *input.max_length : kMostEntries; }

// The entries of a list text from `entries` on, counted but not read.
std::uint64_t count_rest(ListEntries& entries) {
  std::uint64_t n = 0;
  for (std::string_view entry; entries.next(entry);) ++n;
  return n;
}

// A plain decimal ("-12.5e3"), read as float() reads it; nothing for any
// other text and for a value that is not finite, which the full reader
// judges.
std::optional<double> plain_decimal(std::string_view text) {
  std::string_view digits = text;
  double sign = 1.0;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    if (digits[0] == '-') sign = -1.0;
    digits.remove_prefix(1);
  }
  if (digits.empty() || !(is_digit(digits[0]) || digits[0] == '.')) return std::nullopt;
  for (char c : digits)
    if (!is_digit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return sign * value;
}

// input_number of a text entry.
std::expected<double, std::string> entry_number(std::string_view text, std::string_view symbol,
                                                WholeNumbersRead& wholes) {
  if (text.size() > kLongestNumberText)
    return std::unexpected(std::string(symbol) + ": " + str_repr(cut_for_message(text)) + " " +
                           std::string(kTooLongForANumber));
  if (const auto x = plain_decimal(text)) {
    if (auto refusal = wholes.note(text, *x)) return std::unexpected(std::string(symbol) + ": " + *refusal);
    return *x;
  }
  return input_number(RequestValue(std::string(text)), symbol, wholes);
}

// input_number of an element of a JSON list.
std::expected<double, std::string> element_number(const JsonValue& element, std::string_view symbol,
                                                  WholeNumbersRead& wholes) {
  if (element.is_string()) return entry_number(element.as_string(), symbol, wholes);
  return input_number(json_to_request_value(element), symbol, wholes);
}

// Whether each item of a JSON list is a list or a text that writes one (a
// matrix row, an edge); an object is no list.
bool items_are_lists(const JsonArray& items) {
  for (const JsonValue& item : items)
    if (!item.is_string() && !item.is_array()) return false;
  return true;
}

CoerceRefusal too_many_rows(std::string_view symbol, std::uint64_t n) {
  return at_most(symbol, kMostEntries, "rows", n);
}

CoerceRefusal too_long_a_row(std::string_view symbol, std::uint64_t n) {
  return at_most(symbol, kMostEntries, "entries in a row", n);
}

// Appends the numbers of one row of a JSON matrix to `row`: a list's
// elements, or the entries of a text that writes the row ("1, 2" or "1 2",
// as a row of a matrix text). The first refusal ends the reading; a row
// longer than the bound is refused at its first entry past it.
std::optional<CoerceRefusal> read_row(const JsonValue& item, std::string_view symbol, std::vector<double>& row,
                                      WholeNumbersRead& wholes) {
  if (item.is_string()) {
    ListEntries entries(item.as_string());
    if (entries.unclear()) return unclear_commas(symbol, item.as_string());
    for (std::string_view entry; entries.next(entry);) {
      if (row.size() == kMostEntries) return too_long_a_row(symbol, row.size() + 1 + count_rest(entries));
      auto x = entry_number(entry, symbol, wholes);
      if (!x) return refuse(std::move(x.error()));
      row.push_back(*x);
    }
    return std::nullopt;
  }
  const JsonArray& elements = item.as_array();
  for (std::size_t k = 0; k < elements.size(); ++k) {
    if (k == kMostEntries) return too_long_a_row(symbol, elements.size());
    auto x = element_number(elements[k], symbol, wholes);
    if (!x) return refuse(std::move(x.error()));
    row.push_back(*x);
  }
  return std::nullopt;
}

std::optional<CoerceRefusal> check_length(const ProcInput& input, std::uint64_t n) {
  if (input.min_length && n < *input.min_length)
    return refuse(input.symbol + ": needs at least " + std::to_string(*input.min_length) + " entries, got " +
                  std::to_string(n));
  if (input.max_length && n > *input.max_length) return at_most(input.symbol, *input.max_length, "entries", n);
  return std::nullopt;
}

CoerceResult coerce_text(const ProcInput& input, const RequestValue& value) {
  if (const std::string* text = text_of(value)) {
    if (input.min_length || input.max_length)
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

// The text a number was typed as, for a value input_number has read.
std::string text_as_typed(const RequestValue& value) {
  if (const std::string* text = text_of(value)) return *text;
  if (const JsonValue* json = json_of(value)) {
    if (json->is_number()) return json->number_text();
    if (json->is_string()) return json->as_string();
  }
  return input_plain_text(value);
}

// A number as a bound's message quotes it: in six significant digits where
// they write the number read exactly (5001, 1e+15), else as typed
// (9223372036854775807, where 9.22337e+18 seemed inside the bound
// 9223372036854775807), cut as a message cuts any value.
std::string typed_number(const RequestValue& value, std::string_view digits, double as_float) {
  const std::string six = format_significant(as_float, 6);
  if (whole_number_digits(six) == digits) return six;
  if (const std::string* text = text_of(value)) return cut_for_message(strip_white_space(*text));
  return request_value_text(value);
}

CoerceRefusal beyond_bound(const ProcInput& input, std::string_view side, std::string_view bound,
                           const RequestValue& value, std::string_view digits, double as_float) {
  return refuse(input.symbol + ": must be at " + std::string(side) + " " + std::string(bound) + ", got " +
                typed_number(value, digits, as_float));
}

CoerceResult coerce_integer(const ProcInput& input, const RequestValue& value, WholeNumbersRead& wholes) {
  const JsonValue* json = json_of(value);
  if (json != nullptr && json->is_bool())
    return refuse(input.symbol + ": expected a whole number, got " + request_value_text(value));
  const auto not_exact = [&] {
    return refuse(input.symbol + ": expected a whole number written exactly, got " + request_value_text(value));
  };
  const std::string* text = text_of(value);
  if (too_long_for_a_number(value))
    return refuse(input.symbol + ": " + request_value_text(value) + " " + std::string(kTooLongForANumber));
  std::optional<std::int64_t> candidate;
  // The digits of a whole number typed past the 64-bit range.
  std::optional<std::string> digits;
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    candidate = *i;
  } else if (text != nullptr && looks_like_integer(*text) && commas_group_thousands(strip_white_space(*text))) {
    digits = without(replace_all(strip_white_space(*text), kMinusSign, "-"), ",_");
    candidate = read_int64(*digits);
  } else if (json != nullptr && json->is_number() && read_int64(json->number_text())) {
    candidate = read_int64(json->number_text());
  } else {
    const auto x = input_number(value, input.symbol, wholes);
    if (!x) return refuse(x.error());
    if (*x != std::trunc(*x)) return not_exact();
    if (std::fabs(*x) <= 9007199254740992.0) {
      candidate = static_cast<std::int64_t>(*x);
    } else {
      // Past 2^53 the number is the one its text writes, which input_number
      // has found a double for (9.2e18, 2^64 as 18446744073709551616.0).
      digits = whole_number_digits(text_as_typed(value));
      if (!digits) return not_exact();
      candidate = read_int64(*digits);
    }
  }
  if (!candidate) {
    // A whole number past the 64-bit range: the bound it passes is the
    // input's own where it has one; else the range's, unless the procedure
    // refuses the range's end too, which the engine then asks it.
    const double as_float = read_decimal_float(*digits).value_or(0.0);
    if (input.max && as_float > input.max->value)
      return beyond_bound(input, "most", input.max->text, value, *digits, as_float);
    if (input.min && input.min->value > as_float)
      return beyond_bound(input, "least", input.min->text, value, *digits, as_float);
    const bool below = as_float < 0;
    CoerceRefusal refusal =
        beyond_bound(input, below ? "least" : "most", below ? "-9223372036854775808" : "9223372036854775807", value,
                     *digits, as_float);
    refusal.nearest = below ? INT64_MIN : INT64_MAX;
    refusal.typed = typed_number(value, *digits, as_float);
    return refusal;
  }
  const double as_float = static_cast<double>(*candidate);
  const std::string read = std::to_string(*candidate);
  if (input.min && input.min->value > as_float)
    return beyond_bound(input, "least", input.min->text, value, read, as_float);
  if (input.max && as_float > input.max->value)
    return beyond_bound(input, "most", input.max->text, value, read, as_float);
  return integer_input(*candidate);
}

CoerceResult coerce_vector(const ProcInput& input, const RequestValue& value, WholeNumbersRead& wholes) {
  // Entries are read in order, so an unreadable one is reported before the
  // length, up to the longest length allowed: the first entry past it ends
  // the reading, and the rest are only counted.
  const std::uint64_t bound = entry_bound(input);
  InputVector out;
  std::uint64_t n = 0;
  const JsonValue* json = json_of(value);
  if (const std::string* text = text_of(value)) {
    ListEntries entries(*text);
    if (entries.unclear()) return unclear_commas(input.symbol, *text);
    for (std::string_view entry; entries.next(entry);) {
      if (++n > bound) {
        n += count_rest(entries);
        break;
      }
      auto x = entry_number(entry, input.symbol, wholes);
      if (!x) return refuse(std::move(x.error()));
      out.push_back(*x);
    }
  } else if (json != nullptr && json->is_array()) {
    const JsonArray& elements = json->as_array();
    n = elements.size();
    for (std::size_t k = 0; k < elements.size() && k < bound; ++k) {
      auto x = element_number(elements[k], input.symbol, wholes);
      if (!x) return refuse(std::move(x.error()));
      out.push_back(*x);
    }
  } else {
    return CoerceMismatch{};
  }
  if (auto refusal = check_length(input, n)) return *refusal;
  if (n > bound) return at_most(input.symbol, bound, "entries", n);
  return vector_input(std::move(out));
}

// Hands each row text of a matrix text ("[[1, 2], [3, 4]]" or "1 2; 3 4") to
// `take`, a view of the text, leaving out rows of white space only; stops
// when `take` says so.
template <class Take>
void for_each_row_text(std::string_view raw, const Take& take) {
  std::string_view text = strip_white_space(raw);
  const auto keep = [&take](std::string_view row) { return strip_white_space(row).empty() || take(row); };
  if (text.starts_with("[[")) {
    while (!text.empty() && (text.front() == '[' || text.front() == ']')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '[' || text.back() == ']')) text.remove_suffix(1);
    std::size_t row_start = 0;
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
          if (!keep(text.substr(row_start, pos - row_start))) return;
          pos = row_start = look + 1;
          continue;
        }
      }
      if (static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
      else
        next_code_point(text, pos);
    }
    keep(text.substr(std::min(row_start, text.size())));
  } else {
    for (std::size_t pos = 0;;) {
      const std::size_t semi = text.find(';', pos);
      if (!keep(text.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos))) return;
      if (semi == std::string_view::npos) break;
      pos = semi + 1;
    }
  }
}

CoerceResult coerce_matrix(const ProcInput& input, const RequestValue& value, WholeNumbersRead& wholes) {
  InputMatrix out;
  const JsonValue* json = json_of(value);
  if (const std::string* text = text_of(value)) {
    // Rows end at semicolons or brackets: room for as many as there are, up
    // to the bound.
    out.reserve(std::min<std::size_t>(kMostEntries + 1,
                                      1 + static_cast<std::size_t>(std::count(text->begin(), text->end(), ';') +
                                                                   std::count(text->begin(), text->end(), '['))));
    std::optional<CoerceRefusal> refusal;
    // Rows past the bound are counted, not read.
    std::uint64_t rows = 0;
    for_each_row_text(*text, [&](std::string_view row_text) {
      if (++rows > kMostEntries) return true;
      std::vector<double> row;
      row.reserve(out.empty() ? 0 : out.front().size());
      ListEntries entries(row_text);
      if (entries.unclear()) {
        refusal = unclear_commas(input.symbol, row_text);
        return false;
      }
      for (std::string_view entry; entries.next(entry);) {
        if (row.size() == kMostEntries) {
          refusal = too_long_a_row(input.symbol, row.size() + 1 + count_rest(entries));
          return false;
        }
        auto x = entry_number(entry, input.symbol, wholes);
        if (!x) {
          refusal = refuse(std::move(x.error()));
          return false;
        }
        row.push_back(*x);
      }
      out.push_back(std::move(row));
      return true;
    });
    if (refusal) return *refusal;
    if (rows > kMostEntries) return too_many_rows(input.symbol, rows);
  } else if (json != nullptr && json->is_array()) {
    // A row that is no list makes the whole value one of another shape,
    // whatever the rows before it hold.
    const JsonArray& items = json->as_array();
    if (!items_are_lists(items)) return CoerceMismatch{};
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (k == kMostEntries) return too_many_rows(input.symbol, items.size());
      std::vector<double> row;
      if (auto refusal = read_row(items[k], input.symbol, row, wholes)) return *refusal;
      out.push_back(std::move(row));
    }
  } else {
    return CoerceMismatch{};
  }
  bool rectangular = !out.empty() && !out.front().empty();
  for (const auto& row : out) rectangular = rectangular && row.size() == out.front().size();
  if (!rectangular) return refuse(input.symbol + ": expected a rectangular matrix (rows of equal length)");
  return matrix_input(std::move(out));
}

// The entries of one item of an edge list given as a JSON list.
std::vector<RequestValue> edge_item(const JsonValue& item) {
  std::vector<RequestValue> out;
  for (const JsonValue& element : item.as_array()) out.push_back(json_to_request_value(element));
  return out;
}

// Edges read one at a time: each is checked in order and the first refusal
// is kept; the first edge past the longest list allowed ends the reading,
// and the rest are only counted.
class EdgeReader {
 public:
  EdgeReader(const ProcInput& input, WholeNumbersRead& wholes)
      : input_(input), wholes_(wholes), kept_(entry_bound(input)) {}

  // An edge read from a text: its names and weight text as captured.
  // Whether to read on: after a refusal the pieces up to the bound are
  // still read, since one that reads as no edge is reported first.
  bool add(const EdgeGroups& groups) {
    if (!count_one()) return false;
    if (refusal_) return true;
    const auto shown = [&groups] {
      std::vector<RequestValue> item{std::string(groups.from), std::string(groups.to)};
      if (groups.weight) item.emplace_back(std::string(*groups.weight));
      return list_text(item);
    };
    const auto weight = [&]() -> std::expected<double, std::string> {
      return entry_number(*groups.weight, input_.symbol, wholes_);
    };
    keep(groups.from, groups.to, groups.weight.has_value(), weight, shown);
    return true;
  }

  // An edge written as text inside a JSON list ("A-B 4"): one edge, read as
  // an edge text reads it.
  void add_text(std::string_view text) {
    if (!count_one() || refusal_) return;
    std::vector<std::string> read;  // from, to and weight of each edge, "" for none
    std::uint64_t more = 0;
    auto failed = read_edge_text(
        input_.symbol, text,
        [&read](const EdgeGroups& groups) {
          read.insert(read.end(), {std::string(groups.from), std::string(groups.to),
                                   groups.weight ? std::string(*groups.weight) : std::string()});
          return read.size() < 6;
        },
        more);
    if (failed) {
      if (auto* refusal = std::get_if<CoerceRefusal>(&*failed)) return refuse_with(std::move(*refusal));
      read.clear();
    }
    if (read.size() != 3)
      return refuse_with(refuse(input_.symbol + ": each edge is (u, v) or (u, v, weight); got " +
                                request_value_text(RequestValue(std::string(text)))));
    const std::string& weight = read[2];
    keep(
        read[0], read[1], !weight.empty(), [&]() { return entry_number(weight, input_.symbol, wholes_); },
        [&] { return request_value_text(RequestValue(std::string(text))); });
  }

  // An edge given as a list of two or three values.
  void add(const std::vector<RequestValue>& item) {
    if (!count_one() || refusal_) return;
    if (item.size() < 2 || item.size() > 3)
      return refuse_with(refuse(input_.symbol + ": each edge is (u, v) or (u, v, weight); got " + list_text(item)));
    const auto weight = [&]() -> std::expected<double, std::string> {
      const std::string* text = text_of(item[2]);
      return text != nullptr ? entry_number(*text, input_.symbol, wholes_)
                             : input_number(item[2], input_.symbol, wholes_);
    };
    keep(input_plain_text(item[0]), input_plain_text(item[1]), item.size() == 3, weight,
         [&item] { return list_text(item); });
  }

  void refuse_with(CoerceRefusal refusal) {
    if (!refusal_) refusal_ = std::move(refusal);
  }
  // Whether the reading has stopped, at a refusal or past the bound.
  bool done() const { return refusal_.has_value() || n_ > kept_; }
  // Edges that follow the one past the bound, counted without reading.
  void count_unread(std::uint64_t n) { n_ += n; }

  CoerceResult finish() {
    if (refusal_) return std::move(*refusal_);
    if (n_ > kept_) return at_most(input_.symbol, kept_, "entries", n_);
    if (weighted_ != 0 && weighted_ != n_) return refuse(input_.symbol + ": give a weight for every edge or for none");
    if (auto refusal = check_length(input_, n_)) return *refusal;
    return edges_input(std::move(edges_));
  }

 private:
  // The names first, then the weight, as an item's entries come.
  template <class Weight, class Shown>
  void keep(std::string_view from, std::string_view to, bool weighted, const Weight& weight, const Shown& shown) {
    const std::string_view from_name = strip_white_space(from), to_name = strip_white_space(to);
    if (from_name.empty() || to_name.empty())
      return refuse_with(refuse(input_.symbol + ": an edge needs two node names; got " + shown()));
    std::optional<double> w;
    if (weighted) {
      auto x = weight();
      if (!x) return refuse_with(refuse(std::move(x.error())));
      w = *x;
      ++weighted_;
    }
    edges_.push_back(InputEdge{std::string(from_name), std::string(to_name), w});
  }

  // Counts the edge about to be read; whether it lies within the bound (the
  // first past it ends the reading).
  bool count_one() { return ++n_ <= kept_; }

  const ProcInput& input_;
  WholeNumbersRead& wholes_;
  std::uint64_t kept_;
  std::uint64_t n_ = 0, weighted_ = 0;
  InputEdges edges_;
  std::optional<CoerceRefusal> refusal_;
};

CoerceResult coerce_edges(const ProcInput& input, const RequestValue& value, WholeNumbersRead& wholes) {
  EdgeReader reader(input, wholes);
  const JsonValue* json = json_of(value);
  if (const std::string* text = text_of(value)) {
    // Every piece is read before an edge is judged: a piece that reads as no
    // edge is reported before the bad weight of an earlier one.
    std::uint64_t unread = 0;
    auto failed = read_edge_text(
        input.symbol, *text, [&reader](const EdgeGroups& groups) { return reader.add(groups); }, unread);
    if (failed) {
      if (std::holds_alternative<CoerceMismatch>(*failed)) return CoerceMismatch{};
      return std::get<CoerceRefusal>(std::move(*failed));
    }
    reader.count_unread(unread);
  } else if (json != nullptr && json->is_array()) {
    // An item that is no list makes the whole value one of another shape.
    const JsonArray& items = json->as_array();
    if (!items_are_lists(items)) return CoerceMismatch{};
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (reader.done()) {
        reader.count_unread(items.size() - k);
        break;
      }
      if (items[k].is_string())
        reader.add_text(items[k].as_string());
      else
        reader.add(edge_item(items[k]));
    }
  } else {
    return CoerceMismatch{};
  }
  return reader.finish();
}

}  // namespace

std::optional<std::vector<RequestValue>> input_to_list(const RequestValue& value) {
  const JsonValue* json = json_of(value);
  if (json == nullptr || !json->is_array()) return std::nullopt;
  std::vector<RequestValue> out;
  for (const JsonValue& item : json->as_array()) out.push_back(json_to_request_value(item));
  return out;
}

std::optional<std::string_view> outside_range_phrase(std::string_view text) {
  if (beyond_float_range(text)) return kBeyondRange;
  if (below_float_range(text)) return kBelowRange;
  return std::nullopt;
}

std::expected<double, std::string> input_number(const RequestValue& value, std::string_view symbol,
                                                WholeNumbersRead& wholes) {
  const auto refused = [&](std::string_view phrase) {
    return std::unexpected(std::string(symbol) + ": " + request_value_text(value) + " " + std::string(phrase));
  };
  const auto not_a_number = [&] { return refused("is not a number"); };
  // Only a number past 2^53 needs its text as typed (a whole number there
  // may be one no double holds); the entries of a long list rarely are.
  const auto past_2_to_53 = [](double x) { return std::isfinite(x) && std::fabs(x) >= 0x1p53; };
  double x = 0.0;
  std::string typed_text;  // the number's text as typed, where past 2^53
  std::string_view typed;
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    x = static_cast<double>(*i);
    if (past_2_to_53(x)) typed = typed_text = std::to_string(*i);
  } else if (const auto* f = std::get_if<double>(&value)) {
    x = *f;
    if (past_2_to_53(x)) typed = typed_text = float_repr(*f);
  } else {
    const JsonValue* json = json_of(value);
    if (json != nullptr && json->is_bool())
      return std::unexpected(std::string(symbol) + ": expected a number, got " + request_value_text(value));
    if (json != nullptr && json->is_number()) {
      if (json->number_text().size() > kLongestNumberText) return refused(kTooLongForANumber);
      if (const auto phrase = outside_range_phrase(json->number_text())) return refused(*phrase);
      const auto read = finite_number_text(json->number_text());
      if (!read) return not_a_number();
      x = *read;
      typed = json->number_text();
    } else {
      const std::string* text = text_of(value);
      if (text == nullptr && json != nullptr && json->is_string()) text = &json->as_string();
      if (text == nullptr) return not_a_number();
      if (text->size() > kLongestNumberText) return refused(kTooLongForANumber);
      const std::string normal = replace_all(*text, kMinusSign, "-");
      if (!commas_group_thousands(strip_white_space(normal))) return not_a_number();
      typed_text = without(normal, ",");
      const auto read = parse_float_text(typed_text);
      if (!read) return not_a_number();
      // Digits past the largest float, or nearer to zero than the smallest:
      // a number, only not one a double holds.
      if (std::isinf(*read) || *read == 0.0)
        if (const auto phrase = outside_range_phrase(without(strip_white_space(typed_text), "_")))
          return refused(*phrase);
      x = *read;
      typed = typed_text;
    }
  }
  if (!std::isfinite(x)) return refused("is not a finite number");
  if (auto refusal = wholes.note(typed, x)) return std::unexpected(std::string(symbol) + ": " + *refusal);
  return x;
}

std::string typed_for_message(const RequestValue& value) {
  if (const std::string* text = text_of(value)) return cut_for_message(strip_white_space(*text));
  if (const JsonValue* json = json_of(value); json != nullptr && json->is_number())
    return cut_for_message(json->number_text());
  return request_value_text(value);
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
  std::vector<std::string> out;
  ListEntries entries(raw);
  for (std::string_view entry; entries.next(entry);) out.emplace_back(entry);
  return out;
}

CoerceResult coerce_input(const ProcInput& input, const RequestValue& value, WholeNumbersRead& wholes) {
  const std::string& type = input.type;
  if (type == "text") return coerce_text(input, value);
  if (type == "edges") return coerce_edges(input, value, wholes);
  if (type == "vector") return coerce_vector(input, value, wholes);
  if (type == "matrix") return coerce_matrix(input, value, wholes);
  if (type == "choice") return coerce_choice(input, value);
  if (type == "integer") return coerce_integer(input, value, wholes);
  if (type == "boolean") return coerce_boolean(input, value);
  return refuse(input.symbol + ": unknown input type " + str_repr(type));
}

}  // namespace tarnek
