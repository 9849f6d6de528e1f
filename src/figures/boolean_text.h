#pragma once
// Boolean formula and assignment texts: recognised and rewritten with other
// truth values, never evaluated (a formula's value always comes from
// re-running the capability).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek::figures {

// One entry of an assignment list and the byte span of its value.
struct Assignment {
  std::string name;
  std::size_t start = 0;
  std::size_t end = 0;
};

struct VariableOccurrence {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string name;
};

struct FormulaScan {
  std::vector<std::string> variables;  // distinct, sorted by bytes
  std::vector<VariableOccurrence> occurrences;
};

// 'a=1, b=0' or 'x: True ; y:f': 1 to 6 entries of distinct names.
std::optional<std::vector<Assignment>> read_assignments(std::string_view text);
// Whether an assignment value ("true", "t", "1" in any case) is true.
bool assignment_truth(std::string_view value);
// A text with at least one operator and 1 to 6 distinct variables.
std::optional<FormulaScan> scan_formula(std::string_view text);

// Bit n-1-k of row for k = 0..n-1 (the first variable most significant).
std::vector<bool> row_bits(std::size_t n, std::size_t row);
// The truth value of `name` in a row: its position among the variables.
bool row_value_of(const std::vector<std::string>& variables, const std::vector<bool>& bits, std::string_view name);

using TruthLookup = std::function<bool(std::string_view name)>;
// The text with each occurrence replaced by the true or the false text.
std::string substitute_values(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                              const TruthLookup& lookup, std::string_view true_text, std::string_view false_text);

}  // namespace tarnek::figures
