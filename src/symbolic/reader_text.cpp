// The reader's first stage: a typed formula as a Python expression text.
#include <array>
#include <string>

#include "runtime/codepoints.h"
#include "runtime/regex.h"
#include "runtime/text.h"
#include "symbolic/reader.h"

namespace tarnek::symbolic {

namespace {

// Counted in code points, not bytes, and on the text as typed, with the white space around it.
constexpr std::size_t kMaxCharacters = 300;
constexpr int kMaxFunctionPowers = 4;

// Longest first, so that a search tries "sinh" before "sin".
constexpr std::array<std::string_view, 19> kFunctionNames = {
    "arcsin", "arccos", "arctan", "sinh", "cosh", "tanh", "asin", "acos", "atan", "sqrt",
    "sin",    "cos",    "tan",    "sec",  "csc",  "cot",  "exp",  "log",  "ln",
};

// The patterns are built into the program, so one that fails to compile stops it instead of
// turning into a message about the formula.
PyValue fixed_pattern(std::string_view pattern) {
  PyResult p = re_compile(pattern);
  if (!p) fatal_stop("a fixed pattern " + fmt_error_kind(p.error()));
  return std::move(*p);
}

// The search goes on behind each match in the source text, so inserted text is not searched again.
// from must not be empty, or the position would never advance.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t found = text.find(from, at);
    if (found == std::string::npos) break;
    out.append(text, at, found - at);
    out.append(to);
    at = found + from.size();
  }
  out.append(text, at, std::string::npos);
  return out;
}

// No replacement contains a symbol of the table, so the order of the entries does not matter.
// "[x+1]{x-1}" becomes "(x+1)(x-1)".
std::string spell_out_symbols(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> kSymbols[] = {
      {"^", "**"},       {"\u2212", "-"},     {"\u00B7", "*"}, {"\u00D7", "*"}, {"\u03C0", "pi"}, {"\u00B2", "**2"},
      {"\u00B3", "**3"}, {"\u03B8", "theta"}, {"{", "("},      {"}", ")"},      {"[", "("},       {"]", ")"},
  };
  for (const auto& [from, to] : kSymbols) text = replace_all(std::move(text), from, to);
  return text;
}

// sin**2(x) -> (sin(x))**2, at most four times.
std::string move_function_powers(std::string text) {
  std::string names;
  for (std::string_view n : kFunctionNames) names += (names.empty() ? "" : "|") + std::string(n);
  const PyValue pattern = fixed_pattern("\\b(" + names + ")\\s*\\*\\*\\s*(\\d+)\\s*\\(");
  // Each round rewrites the first match and searches again from the start. A rewritten name is
  // followed by "(" instead of "**" and no longer matches, so nested powers get their turn:
  // "sin**2(cos**2(x))" needs two rounds.
  for (int round = 0; round < kMaxFunctionPowers; ++round) {
    PyResult m = re_match(pattern, "search", PyValue(text));
    if (!m || m->is_none()) break;
    PyResult span = match_method(*m, "span", {});
    PyResult name = match_group(*m, 1);
    PyResult digits = match_group(*m, 2);
    if (!span || !name || !digits) break;
    PyOr<std::int64_t> start = value_as_int(span->items()[0]);
    PyOr<std::int64_t> end = value_as_int(span->items()[1]);
    if (!start || !end) break;
    // The span is converted from code point positions to byte offsets, because the scan and the
    // substr calls below work on bytes.
    const std::size_t from = byte_offset(text, static_cast<std::size_t>(*start));
    const std::size_t open = byte_offset(text, static_cast<std::size_t>(*end)) - 1;  // the "(" ending the match
    std::size_t close = std::string::npos;
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      if (text[i] == ')' && --depth == 0) {
        close = i;
        break;
      }
    }
    // The argument is never closed, so the text stays as it is and is left to the later stages.
    if (close == std::string::npos) break;
    // For "2*sin**2(x)+1" the pieces are "2*", "(", "sin", "(x)", ")**", "2" and "+1", giving
    // "2*(sin(x))**2+1".
    text = text.substr(0, from) + "(" + std::string(name->str()) + text.substr(open, close + 1 - open) + ")**" +
           std::string(digits->str()) + text.substr(close + 1);
  }
  return text;
}

bool is_function_name(std::string_view run) {
  for (std::string_view n : kFunctionNames)
    if (run == n) return true;
  return false;
}

// Runs of letters: single-letter names glued together are split into a
// product, and a name followed at once by "(" gets a "*".
std::string split_words(const std::string& text) {
  const PyValue pattern = fixed_pattern("[A-Za-z_]+");
  PyOr<std::vector<std::vector<GroupSpan>>> runs = re_captures_all(pattern, text);
  if (!runs) return text;
  std::string out;
  std::size_t at = 0;
  for (const std::vector<GroupSpan>& run : *runs) {
    const GroupSpan& g = run.front();
    out.append(text, at, g.start - at);
    const std::string_view word(text.data() + g.start, g.end - g.start);
    const bool opens = g.end < text.size() && text[g.end] == '(';
    const bool single = word == "pi" || word == "e" || word == "x" || word == "y" || word == "z" || word == "t";
    // Function names are tested first so that their "(" remains a call. "x(" becomes "x*(", "xyz"
    // becomes "x*y*z", and other words, such as "theta", pass unchanged.
    if (is_function_name(word)) {
      out.append(word);
    } else if (single) {
      out.append(word);
      if (opens) out += '*';
    } else if (word.find_first_not_of("xyzte") == std::string_view::npos) {
      for (std::size_t i = 0; i < word.size(); ++i) {
        if (i > 0) out += '*';
        out += word[i];
      }
      if (opens) out += '*';
    } else {
      out.append(word);
    }
    at = g.end;
  }
  out.append(text, at, std::string::npos);
  return out;
}

// A failed substitution returns the text unchanged rather than an error.
std::string regex_replace_all(const std::string& text, std::string_view pattern, std::string_view replacement) {
  PyResult r = re_sub(fixed_pattern(pattern), PyValue(replacement), PyValue(text));
  if (!r || !r->is_str()) return text;
  return std::string(r->str());
}

}  // namespace

std::expected<std::string, std::string> normalise_expression(std::string_view typed) {
  const std::string_view trimmed = strip_white_space(typed);
  if (trimmed.empty() || code_point_count(typed) > kMaxCharacters)
    return std::unexpected("the expression is missing or too long");
  // The order matters. Symbols come first because the next step looks for "**" and "(". Function
  // powers must move before products are inserted, or "sin**2(x)" would turn into "sin**2*(x)".
  // "2x² + sin**2(x)" ends as "2*x**2 + (sin(x))**2".
  std::string text = spell_out_symbols(std::string(trimmed));
  text = move_function_powers(std::move(text));
  text = split_words(text);
  // The lookahead spares exponents: "2e5" and "2e-3" stay numbers, while "2x" becomes "2*x" and a
  // bare "2e" becomes "2*e".
  text = regex_replace_all(text, R"((\d)\s*(?![eE][-+]?\d)([A-Za-z(]))", R"(\1*\2)");
  text = regex_replace_all(text, R"(\)\s*([A-Za-z0-9(]))", R"()*\1)");
  return text;
}

}  // namespace tarnek::symbolic
