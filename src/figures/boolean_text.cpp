// Boolean formula and assignment texts: recognised, and rewritten with other truth values.
#include "figures/boolean_text.h"

#include <algorithm>

#include "json/utf8.h"
#include "runtime/codepoints.h"

namespace tarnek::figures {

namespace {

// Finds byte spans in short Boolean texts and writes new truth values into them. One reader takes
// assignment lists and records where each value sits, the other takes formulas and records where
// each variable sits; both give nothing as soon as a piece of the text does not fit. A row number
// becomes one bit per variable, looked up by name through the variable's position. The
// substitution copies everything outside the recorded spans byte for byte, so the spans must be
// used with the same text they were read from.
bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool ascii_alnum(char c) { return ascii_letter(c) || ascii_digit(c); }
bool name_char(char c) { return ascii_alnum(c) || c == '_'; }
bool ascii_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

bool assignment_truth(std::string_view value) {
  const std::string v = ascii_lower(value);
  return v == "true" || v == "t" || v == "1";
}

// Each round skips separators, then reads a name, '=' or ':', and a value. In "a=1, b=0" the value
// spans are [2, 3) and [7, 8), end exclusive. White space alone separates entries too, so "a=1
// b=0" reads the same.
std::optional<std::vector<Assignment>> read_assignments(std::string_view text) {
  if (text.empty() || text.size() > 400) return std::nullopt;
  std::vector<Assignment> entries;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && (ascii_space(text[i]) || text[i] == ',' || text[i] == ';')) ++i;
    if (i == text.size()) break;
    if (!(ascii_letter(text[i]) || text[i] == '_')) return std::nullopt;
    const std::size_t name_start = i;
    while (i < text.size() && name_char(text[i])) ++i;
    const std::string_view name = text.substr(name_start, i - name_start);
    while (i < text.size() && ascii_space(text[i])) ++i;
    if (i == text.size() || (text[i] != '=' && text[i] != ':')) return std::nullopt;
    ++i;
    while (i < text.size() && ascii_space(text[i])) ++i;
    const std::size_t value_start = i;
    while (i < text.size() && ascii_alnum(text[i])) ++i;
    const std::string value = ascii_lower(text.substr(value_start, i - value_start));
    // A missing value leaves an empty string here and is refused like an unknown word.
    if (value != "true" && value != "false" && value != "t" && value != "f" && value != "1" && value != "0")
      return std::nullopt;
    // Names compare with their case, so "a" and "A" are two entries while a repeated "a" refuses
    // the whole text.
    if (std::any_of(entries.begin(), entries.end(), [&](const Assignment& a) { return a.name == name; }))
      return std::nullopt;
    // Tested before the push, so a seventh entry refuses the text instead of being dropped.
    if (entries.size() == 6) return std::nullopt;
    entries.push_back(Assignment{std::string(name), value_start, i});
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

// Goes through tokens without parsing the grammar. "A and not b" gives two operators and the
// occurrences A at [0, 1) and b at [10, 11).
std::optional<FormulaScan> scan_formula(std::string_view text) {
  if (text.size() > 400) return std::nullopt;
  static const std::string_view kWordOperators[] = {"and", "or", "not", "xor", "nor", "nand", "xnor", "iff", "implies"};
  FormulaScan scan;
  std::size_t operators = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char b = text[i];
    if (ascii_letter(b) || b == '_') {
      const std::size_t start = i;
      while (i < text.size() && name_char(text[i])) ++i;
      const std::string_view word = text.substr(start, i - start);
      const std::string lower = ascii_lower(word);
      // Operator words match in any case, so "AND" counts as an operator. "true" and "false" are
      // constants and add neither an operator nor a variable; other words keep their spelling as
      // variables.
      if (std::find(std::begin(kWordOperators), std::end(kWordOperators), lower) != std::end(kWordOperators))
        ++operators;
      else if (lower != "true" && lower != "false")
        scan.occurrences.push_back(VariableOccurrence{start, i, std::string(word)});
      continue;
    }
    if (b == '0' || b == '1') {
      ++i;
      // Only a lone 0 or 1 is a constant: "10", "1.5" and "1a" mark the text as something other
      // than a formula.
      if (i < text.size() && (text[i] == '.' || ascii_alnum(text[i]))) return std::nullopt;
      continue;
    }
    if (b == '-' || b == '=') {
      if (i + 1 >= text.size() || text[i + 1] != '>') return std::nullopt;
      ++operators;
      i += 2;
      continue;
    }
    if (b == '<') {
      const std::string_view rest = text.substr(i);
      // substr clamps at the end of the text, so a short tail such as "<-" compares unequal
      // without reading past it.
      if (rest.substr(0, 3) != "<->" && rest.substr(0, 3) != "<=>") return std::nullopt;
      ++operators;
      i += 3;
      continue;
    }
    // The remaining symbols may take several bytes, so a whole code point is decoded and i moves
    // past it.
    std::size_t next = i;
    const char32_t c = next_code_point(text, next);
    i = next;
    if (is_white_space(c) || c == '(' || c == ')') continue;
    switch (c) {
      case '!':
      case '&':
      case '^':
      case '|':
      case '~':
      case 0x00AC:
      case 0x2192:
      case 0x2194:
      case 0x21D2:
      case 0x21D4:
      case 0x2227:
      case 0x2228:
      case 0x2295:
        ++operators;
        continue;
      default:
        return std::nullopt;
    }
  }
  for (const VariableOccurrence& o : scan.occurrences) scan.variables.push_back(o.name);
  std::sort(scan.variables.begin(), scan.variables.end());
  // unique removes only neighbouring duplicates, which is why the sort comes first.
  scan.variables.erase(std::unique(scan.variables.begin(), scan.variables.end()), scan.variables.end());
  if (operators == 0 || scan.variables.empty() || scan.variables.size() > 6) return std::nullopt;
  return scan;
}

std::vector<bool> row_bits(std::size_t n, std::size_t row) {
  std::vector<bool> bits(n);
  // With n = 3 and row = 5 the shifts are 2, 1 and 0, giving true, false, true.
  for (std::size_t k = 0; k < n; ++k) bits[k] = ((row >> (n - 1 - k)) & 1) != 0;
  return bits;
}

bool row_value_of(const std::vector<std::string>& variables, const std::vector<bool>& bits, std::string_view name) {
  for (std::size_t k = 0; k < variables.size() && k < bits.size(); ++k)
    if (variables[k] == name) return bits[k];
  // A name that is not among the variables, or has no bit, reads as false.
  return false;
}

// Occurrences must be in ascending order without overlap, as scan_formula yields them, because
// o.start - pos is unsigned. With a true, b false and the texts "1" and "0", "a & b" becomes "1 &
// 0".
std::string substitute_values(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                              const TruthLookup& lookup, std::string_view true_text, std::string_view false_text) {
  std::string out;
  std::size_t pos = 0;
  for (const VariableOccurrence& o : occurrences) {
    out.append(text.substr(pos, o.start - pos));
    out += lookup(o.name) ? true_text : false_text;
    pos = o.end;
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace tarnek::figures
