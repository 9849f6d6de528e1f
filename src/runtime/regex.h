#pragma once
// The runtime's `re` module: Python patterns translated for PCRE2 and
// compiled once per thread, re.Pattern and re.Match values, matching with pos
// and endpos, and the walks over all matches (sub, split, findall).
//
// Texts are str values; positions given and returned count code points. A
// match keeps byte offsets and converts only when asked.
//
//   PY_TRY(edge, re_compile(R"(\s*(\S+)\s*-\s*(\S+)\s*)"));
//   PY_TRY(m, re_match(edge, "fullmatch", PyValue("A - B")));
//   if (!m.is_none()) PY_TRY(groups, match_method(m, "groups", {}));
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

inline constexpr std::int64_t RE_IGNORECASE = 2;
inline constexpr std::int64_t RE_MULTILINE = 8;
inline constexpr std::int64_t RE_DOTALL = 16;
inline constexpr std::int64_t RE_VERBOSE = 64;

// The byte span of one group: absent when the group took no part.
struct GroupSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  bool matched = false;
};

// The pattern text as the engine reads it (without the flag prefix): \Z
// becomes \z, "$" matches only at the end or before a final newline unless
// MULTILINE is set, {,n} becomes {0,n}, braces that are no quantifier and
// brackets that cannot open or close a class are literal.
PyOr<std::string> re_translate(std::string_view pattern, std::int64_t flags);

// re.compile(pattern, flags): a re.Pattern value, from the thread's cache
// when the same (text, flags) was compiled before on this thread.
PyResult re_compile(std::string_view pattern, std::int64_t flags = 0);

// mode is "match", "search" or "fullmatch"; text a str; pos and endpos are
// character indices (clamped; endpos absent = the end). A re.Match or None.
PyResult re_match(const PyValue& pattern, std::string_view mode, const PyValue& text, std::int64_t pos = 0,
                  std::optional<std::int64_t> endpos = std::nullopt);

// m.group / groups / groupdict / start / end / span; Unsupported "Match.{name}"
// for any other name.
PyResult match_method(const PyValue& match, std::string_view name, std::span<const PyValue> args);
// One group by number or name: its text, or None when it took no part; an
// unknown group fails Index. (m.group(g) and m[g].)
PyResult match_group(const PyValue& match, const PyValue& group);

// Whether the pattern language's \s matches the character that starts at
// byte `pos` of the text, advancing `pos` past it: readers that split a text
// by hand where a pattern would split it ask here, so that they split exactly
// as the pattern does. An ASCII character is answered from a table; any other
// asks the pattern engine once per character and thread.
PyOr<bool> re_is_space(std::string_view text, std::size_t& pos);
// The same for every ASCII character at once, a table by code.
const std::array<bool, 128>& re_ascii_spaces();

// Character pos and endpos to byte offsets, clamped to the text.
std::pair<std::size_t, std::size_t> char_span_to_bytes(std::string_view text, std::int64_t pos,
                                                       std::optional<std::int64_t> endpos);
// The endpos of a method call: the third argument when present and not None.
PyOr<std::optional<std::int64_t>> endpos_arg(std::span<const PyValue> args);

// The successive matches over the whole text (each as the spans of groups 0
// to the group count). After an empty match the walk moves one character on,
// and an empty match starting where the previous reported match ended is not
// reported.
PyOr<std::vector<std::vector<GroupSpan>>> re_captures_all(const PyValue& pattern, std::string_view text);

// pattern.sub(repl, text, count): repl a str template or a function of the
// match; count <= 0 replaces every match.
PyResult re_sub(const PyValue& pattern, const PyValue& repl, const PyValue& text, std::int64_t count = 0);
// pattern.split(text, maxsplit): a list of str (and None for groups that took
// no part); maxsplit <= 0 splits at every match.
PyResult split_by_pattern(const PyValue& pattern, const PyValue& text, std::int64_t maxsplit = 0);
// pattern.findall(text, pos, endpos).
PyResult re_findall(const PyValue& pattern, const PyValue& text, std::int64_t pos = 0,
                    std::optional<std::int64_t> endpos = std::nullopt);
// re.split(pattern, string, maxsplit): pattern a re.Pattern or a str.
PyResult re_split(const PyValue& pattern, const PyValue& string, const PyValue& maxsplit);

}  // namespace tarnek
