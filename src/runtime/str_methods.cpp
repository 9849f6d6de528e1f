/*
 * Carries out the methods of a str receiver on UTF-8 text and hands back new values. str_method
 * picks a helper by name, and the helpers read their arguments through str_arg, width_arg or
 * value_as_int, where a failure ends the call. Callers give and receive positions and widths in
 * code points, while searching and cutting work on byte offsets, so str_range and
 * char_count_before convert between the two. Helpers that pad, replace or join refuse results
 * above kMaxResultBytes. str_translate is a second entry point, which maps the text character by
 * character through a dict.
 */
#include "runtime/str_methods.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/codepoints.h"
#include "runtime/ops.h"

namespace tarnek {

namespace {

// Results longer than this are refused rather than allocated.
constexpr std::size_t kMaxResultBytes = std::size_t{1} << 30;

// `end` must be a byte offset on a character boundary; the result is the index of the character
// that starts there.
std::size_t char_count_before(std::string_view text, std::size_t end) { return code_point_count(text.substr(0, end)); }

std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> out;
  for (std::string_view ch : split_code_points(text)) out.push_back(decode_code_point(ch));
  return out;
}

// The first character in upper case, the rest in lower case.
std::string capitalize(std::string_view text) {
  if (text.empty()) return {};
  // The min keeps the cut inside the text when the first byte announces more bytes than there are.
  const std::size_t first = std::min(code_point_width(static_cast<unsigned char>(text[0])), text.size());
  return to_upper_full(text.substr(0, first)) + to_lower_full(text.substr(first));
}

// ---------------------------------------------------------------------------
// Arguments

PyOr<std::int64_t> width_arg(std::span<const PyValue> args, std::string_view missing) {
  if (args.empty()) return type_error(std::string(missing));
  return value_as_int(args[0]);
}

// start or end of str_range: None is the default; a negative value counts
// from the end (never below 0); a large one stops at N + 1.
PyOr<std::int64_t> range_bound(const PyValue& v, std::int64_t fallback, std::int64_t n) {
  if (v.is_none()) return fallback;
  PY_TRY(k, value_as_int(v));
  // With n = 5, -2 becomes 3 and -9 becomes 0. A bound of 10 becomes 6, which as a start lies past
  // any end and so tells "beyond the text" apart from "at its end".
  if (k < 0) return std::max<std::int64_t>(n + k, 0);
  return std::min<std::int64_t>(k, n + 1);
}

// The range of the text that find, index, count, startswith and endswith look
// at, as byte offsets, with its start as a character index.
struct TextRange {
  std::size_t begin = 0;  // bytes
  std::size_t end = 0;    // bytes
  std::int64_t start_char = 0;
  std::int64_t chars = 0;
};

// The bounds are the second and third arguments, since the first is what the caller looks for. No
// value means the range does not exist, which differs from an empty range: "abc".find("", 3) gives
// 3, but with start 4 it gives -1.
PyOr<std::optional<TextRange>> str_range(std::string_view text, std::span<const PyValue> args) {
  const std::int64_t n = static_cast<std::int64_t>(code_point_count(text));
  std::int64_t start = 0;
  std::int64_t end = n;
  if (args.size() >= 2) {
    PY_TRY(s, range_bound(args[1], 0, n));
    start = s;
    if (args.size() >= 3) {
      PY_TRY(e, range_bound(args[2], n, n));
      end = e;
    }
  }
  // range_bound may return n + 1, which is useful for a start but would put the end outside the
  // text.
  end = std::min(end, n);
  if (end < start) return std::optional<TextRange>();
  const std::size_t b = byte_offset(text, static_cast<std::size_t>(start));
  const std::size_t e = byte_offset(text, static_cast<std::size_t>(end));
  return std::optional<TextRange>(TextRange{b, e, start, end - start});
}

// Byte offsets of the non-overlapping occurrences of `sub` in `text`, from the
// left; an empty sub occurs at every character boundary and at the end.
std::vector<std::size_t> occurrences(std::string_view text, std::string_view sub,
                                     std::size_t limit = static_cast<std::size_t>(-1)) {
  std::vector<std::size_t> at;
  if (sub.empty()) {
    // The loop runs one step past the last byte so that the end counts too; "ab" yields 0, 1 and
    // 2, and the empty text yields 0.
    for (std::size_t i = 0; i <= text.size() && at.size() < limit; ++i)
      if (i == text.size() || !is_continuation(static_cast<unsigned char>(text[i]))) at.push_back(i);
    return at;
  }
  std::size_t from = 0;
  while (at.size() < limit) {
    // A byte search is enough: in UTF-8 a whole character never matches from the middle of
    // another, so each hit lies on a character boundary.
    const std::size_t hit = text.find(sub, from);
    if (hit == std::string_view::npos) break;
    at.push_back(hit);
    // Going on behind the hit keeps occurrences from overlapping: "aa" is found in "aaa" once, at
    // 0.
    from = hit + sub.size();
  }
  return at;
}

// The check comes after the string has been built, so callers whose size depends on an argument
// bound that part themselves before they allocate.
PyResult checked_str(std::string text) {
  if (text.size() > kMaxResultBytes) return overflow_error();
  return new_str_value(text);
}

// ---------------------------------------------------------------------------
// The methods

PyResult find_method(std::string_view text, std::string_view name, std::span<const PyValue> args) {
  PY_TRY(sub, str_arg(args, 0));
  PY_TRY(range, str_range(text, args));
  if (name == "count") {
    if (!range) return PyValue(0);
    // An empty sub fits before each character and at the end, so "abc" counts 4 without a search.
    if (sub.empty()) return PyValue(range->chars + 1);
    const std::string_view part = text.substr(range->begin, range->end - range->begin);
    return PyValue(static_cast<std::int64_t>(occurrences(part, sub).size()));
  }
  std::int64_t found = -1;
  if (range) {
    const std::string_view part = text.substr(range->begin, range->end - range->begin);
    const std::size_t hit = part.find(sub);
    // The hit is a byte offset within the part, so its characters are counted there and added to
    // the start. For "éab".find("b", 1) the part is "ab", the hit is 1 and the result is 2.
    if (hit != std::string_view::npos)
      found = range->start_char + static_cast<std::int64_t>(char_count_before(part, hit));
  }
  if (found < 0 && name == "index") return value_error("substring not found");
  return PyValue(found);
}

PyResult affix_method(std::string_view text, bool at_start, std::span<const PyValue> args) {
  if (args.empty()) return type_error("missing argument");
  const PyValue& affix = args[0];
  // Checked before the range, so an affix of the wrong type fails even where the range would give
  // False.
  if (!affix.is_str() && !affix.is_tuple()) return type_error("a str is required");
  PY_TRY(range, str_range(text, args));
  if (!range) return PyValue(false);
  const std::string_view part = text.substr(range->begin, range->end - range->begin);
  const auto test = [&](std::string_view a) { return at_start ? part.starts_with(a) : part.ends_with(a); };
  if (affix.is_str()) return PyValue(test(affix.str()));
  // Elements are checked only as they are reached: a match returns True before a later element
  // that is not a str is seen.
  for (const PyValue& a : affix.items()) {
    if (!a.is_str()) return type_error("a str is required");
    if (test(a.str())) return PyValue(true);
  }
  return PyValue(false);
}

// Only the space character separates words, so "a-b c" becomes "A-b C". Two spaces in a row give
// an empty word between them, which capitalize returns unchanged, and the spacing survives.
PyResult title(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t space = text.find(' ', from);
    const std::string_view word =
        text.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from);
    out += capitalize(word);
    if (space == std::string_view::npos) break;
    out += ' ';
    from = space + 1;
  }
  return new_str_value(out);
}

PyResult zfill(std::string_view text, std::span<const PyValue> args) {
  PY_TRY(width, width_arg(args, "zfill"));
  const std::int64_t n = static_cast<std::int64_t>(code_point_count(text));
  if (width <= n) return new_str_value(text);
  const std::size_t zeros = static_cast<std::size_t>(width - n);
  // Tested before the append, as the width comes straight from the caller and could ask for a huge
  // allocation.
  if (zeros > kMaxResultBytes) return overflow_error();
  // A leading sign stays in front of the zeros: "-7" with width 4 becomes "-007".
  const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  std::string out(text.substr(0, sign));
  out.append(zeros, '0');
  out.append(text.substr(sign));
  return checked_str(std::move(out));
}

PyResult justify(std::string_view text, std::string_view name, std::span<const PyValue> args) {
  PY_TRY(width, width_arg(args, "width"));
  std::string_view fill = " ";
  if (args.size() >= 2) {
    PY_TRY(f, str_arg(args, 1));
    // Only the first character of the fill is used, and an empty fill leaves the space. The fill
    // is therefore never empty, which the division below needs.
    if (!f.empty()) fill = f.substr(0, std::min(code_point_width(static_cast<unsigned char>(f[0])), f.size()));
  }
  const std::int64_t n = static_cast<std::int64_t>(code_point_count(text));
  if (width <= n) return new_str_value(text);
  const std::int64_t pad = width - n;
  // Dividing the limit avoids the product of pad and fill size, which could overflow.
  if (static_cast<std::uint64_t>(pad) > kMaxResultBytes / fill.size()) return overflow_error();
  std::int64_t left = 0;
  if (name == "rjust") left = pad;
  // An odd pad puts the extra fill on the left only when the width is odd too. "ab" in width 5 has
  // pad 3 and gets 2 left, 1 right; "abc" in width 6 also has pad 3 but gets 1 left, 2 right.
  if (name == "center") left = pad / 2 + ((pad & width & 1) ? 1 : 0);
  const std::int64_t right = pad - left;
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(pad) * fill.size());
  for (std::int64_t i = 0; i < left; ++i) out.append(fill);
  out.append(text);
  for (std::int64_t i = 0; i < right; ++i) out.append(fill);
  return checked_str(std::move(out));
}

PyResult strip(std::string_view text, std::string_view name, std::span<const PyValue> args) {
  // Absent means strip white space. An empty str argument gives a present but empty list, and then
  // nothing is stripped.
  std::optional<std::vector<char32_t>> chars;
  if (!args.empty()) {
    PY_TRY(c, str_arg(args, 0));
    chars = code_points(c);
  }
  const auto strips = [&](char32_t c) {
    if (!chars) return is_white_space(c);
    return std::find(chars->begin(), chars->end(), c) != chars->end();
  };
  const std::vector<std::string_view> cps = split_code_points(text);
  std::size_t lo = 0;
  std::size_t hi = cps.size();
  if (name != "rstrip")
    while (lo < hi && strips(decode_code_point(cps[lo]))) ++lo;
  if (name != "lstrip")
    while (hi > lo && strips(decode_code_point(cps[hi - 1]))) --hi;
  // Nothing is left, or the text was empty. The lines below index the first and last character
  // kept, so this case must return first.
  if (lo == hi) return new_str_value("");
  // The pieces are views into the text, so the distance between data pointers is a byte offset.
  const std::size_t b = static_cast<std::size_t>(cps[lo].data() - text.data());
  const std::size_t e = static_cast<std::size_t>(cps[hi - 1].data() - text.data()) + cps[hi - 1].size();
  return new_str_value(text.substr(b, e - b));
}

PyResult replace(std::string_view text, std::span<const PyValue> args) {
  PY_TRY(old, str_arg(args, 0));
  PY_TRY(replacement, str_arg(args, 1));
  const std::vector<std::size_t> at = occurrences(text, old);
  // Bounds the inserted bytes without multiplying; checked_str then judges the total, including
  // the text that is kept. An empty `old` inserts at every boundary, so "ab" with "-" gives
  // "-a-b-".
  if (!at.empty() && replacement.size() > kMaxResultBytes / at.size()) return overflow_error();
  std::string out;
  std::size_t previous = 0;
  for (std::size_t hit : at) {
    out.append(text.substr(previous, hit - previous));
    out.append(replacement);
    previous = hit + old.size();
  }
  out.append(text.substr(previous));
  return checked_str(std::move(out));
}

PyResult split(std::string_view text, std::span<const PyValue> args) {
  std::vector<PyValue> pieces;
  // Without a separator, a run of white space counts as one and the outer ends give no empty
  // pieces: " a  b " yields "a" and "b".
  if (args.empty()) {
    std::size_t start = 0;
    bool in_word = false;
    for (std::string_view ch : split_code_points(text)) {
      const std::size_t at = static_cast<std::size_t>(ch.data() - text.data());
      const bool space = is_white_space(decode_code_point(ch));
      if (space && in_word) pieces.push_back(new_str_value(text.substr(start, at - start)));
      if (!space && !in_word) start = at;
      in_word = !space;
    }
    // A word that reaches the end of the text has no space after it to close it.
    if (in_word) pieces.push_back(new_str_value(text.substr(start)));
    return new_list_value(std::move(pieces));
  }
  PY_TRY(sep, str_arg(args, 0));
  std::size_t limit = static_cast<std::size_t>(-1);
  if (args.size() >= 2) {
    PY_TRY(maxsplit, value_as_int(args[1]));
    // A negative maxsplit leaves the limit open, and 0 returns the text in one piece. "a,b,c" with
    // 1 gives "a" and "b,c".
    if (maxsplit >= 0) limit = static_cast<std::size_t>(maxsplit);
  }
  std::size_t previous = 0;
  // Neighbouring separators leave an empty piece between them: "a,,b" on "," gives "a", "" and
  // "b".
  for (std::size_t hit : occurrences(text, sep, limit)) {
    pieces.push_back(new_str_value(text.substr(previous, hit - previous)));
    previous = hit + sep.size();
  }
  pieces.push_back(new_str_value(text.substr(previous)));
  return new_list_value(std::move(pieces));
}

PyResult splitlines(std::string_view text) {
  std::vector<PyValue> lines;
  std::size_t from = 0;
  // A newline at the very end adds no empty line, because the loop stops once `from` reaches the
  // size: "a\r\nb\n" gives "a" and "b".
  while (from < text.size()) {
    const std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) {
      lines.push_back(new_str_value(text.substr(from)));
      break;
    }
    std::size_t end = nl;
    // The test against `from` keeps the look back within the current line, so an empty line stays
    // empty.
    if (end > from && text[end - 1] == '\r') --end;
    lines.push_back(new_str_value(text.substr(from, end - from)));
    from = nl + 1;
  }
  return new_list_value(std::move(lines));
}

PyResult join(std::string_view text, std::span<const PyValue> args) {
  if (args.empty()) return type_error("join");
  PY_TRY(items, value_iterate(args[0]));
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].is_str()) return type_error("a str is required");
    if (i > 0) out.append(text);
    out.append(items[i].str());
    // Checked after each item, so a long list stops soon after crossing the limit and is not
    // joined in full first.
    if (out.size() > kMaxResultBytes) return overflow_error();
  }
  return new_str_value(out);
}

// The last return answers for any name not tested above it, so str_method must pass only the names
// handled here. Empty text is True for isascii and False for the others.
PyResult predicate(std::string_view text, std::string_view name) {
  const std::vector<char32_t> cps = code_points(text);
  const auto all = [&](auto pred) { return std::all_of(cps.begin(), cps.end(), pred); };
  const auto any = [&](auto pred) { return std::any_of(cps.begin(), cps.end(), pred); };
  if (name == "isdigit") return PyValue(!cps.empty() && all([](char32_t c) { return c >= '0' && c <= '9'; }));
  if (name == "isascii") return PyValue(all([](char32_t c) { return c < 0x80; }));
  if (name == "isalpha") return PyValue(!cps.empty() && all(is_alphabetic));
  if (name == "isspace") return PyValue(!cps.empty() && all(is_white_space));
  // Characters without case do not count against the text, but one alphabetic character is
  // required: "A1" is True and "1" is False.
  if (name == "isupper") return PyValue(any(is_alphabetic) && !any(is_lowercase));
  return PyValue(any(is_alphabetic) && !any(is_uppercase));  // islower
}

}  // namespace

// The result is a view, so the argument must stay alive while it is used.
PyOr<std::string_view> str_arg(std::span<const PyValue> args, std::size_t index) {
  if (index >= args.size()) return type_error("missing argument");
  if (!args[index].is_str()) return type_error("a str is required");
  return args[index].str();
}

PyResult str_method(std::string_view text, std::string_view name, std::span<const PyValue> args) {
  if (name == "find" || name == "index" || name == "count") return find_method(text, name, args);
  if (name == "startswith") return affix_method(text, true, args);
  if (name == "endswith") return affix_method(text, false, args);
  if (name == "upper") return new_str_value(to_upper_full(text));
  if (name == "lower") return new_str_value(to_lower_full(text));
  if (name == "capitalize") return new_str_value(capitalize(text));
  if (name == "title") return title(text);
  if (name == "zfill") return zfill(text, args);
  if (name == "ljust" || name == "rjust" || name == "center") return justify(text, name, args);
  if (name == "strip" || name == "lstrip" || name == "rstrip") return strip(text, name, args);
  if (name == "replace") return replace(text, args);
  if (name == "split") return split(text, args);
  if (name == "splitlines") return splitlines(text);
  if (name == "join") return join(text, args);
  if (name == "isdigit" || name == "isascii" || name == "isalpha" || name == "isspace" || name == "isupper" ||
      name == "islower")
    return predicate(text, name);
  return unsupported_error("str." + std::string(name));
}

PyResult str_translate(std::string_view text, const PyValue& table) {
  // Returns before the table is looked at, so with empty text a table that is not a dict is no
  // error.
  if (text.empty()) return new_str_value("");
  if (!table.is_dict()) return type_error("unsupported operand for translate");
  std::string out;
  for (std::string_view ch : split_code_points(text)) {
    const PyValue code(static_cast<std::int64_t>(decode_code_point(ch)));
    // The value is copied out so that the borrow of the dict ends before the value is used.
    std::optional<PyValue> mapped;
    {
      SharedBorrow borrow(table.dict().borrow);
      // Keys are character codes, compared with value_equal entry by entry, so the cost grows with
      // text length times table size.
      for (const DictEntry& e : table.dict().entries) {
        if (value_equal(e.key, code)) {
          mapped = e.value;
          break;
        }
      }
    }
    if (!mapped) {
      out.append(ch);
    } else if (mapped->is_none()) {
      // dropped
    } else if (mapped->is_int()) {
      const std::int64_t cp = mapped->get_int();
      // Surrogates and codes above 0x10FFFF are not characters that UTF-8 can encode, so they are
      // refused before append_utf8.
      if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return value_error("chr() arg not in range");
      append_utf8(out, static_cast<char32_t>(cp));
    } else if (mapped->is_str()) {
      out.append(mapped->str());
    } else {
      return type_error("character mapping must return integer, None or str");
    }
    if (out.size() > kMaxResultBytes) return overflow_error();
  }
  return new_str_value(out);
}

}  // namespace tarnek
