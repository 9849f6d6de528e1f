/*
 * Gives pattern, match and text values a Python-style `re` module on top of PCRE2. A pattern is
 * rewritten into the engine's syntax, compiled in four variants, and kept in a cache per thread
 * that sits in front of one for the whole process. Matching picks a variant by mode and start
 * offset, then turns the engine's offsets into spans. Substituting, splitting and an unbounded
 * findall first gather the spans of every match in one walk and build their result from them
 * afterwards. Spans are byte offsets into the whole UTF-8 text; positions that come from or go to
 * a caller's script count characters, so they are converted at the edges.
 */
#include "runtime/regex.h"

// Must come before pcre2.h: the header uses it to map the generic pcre2_ names to the 8-bit
// library, which fits UTF-8 text held in chars.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "runtime/codepoints.h"
#include "runtime/function.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

using NameTable = std::vector<std::pair<std::string, std::int64_t>>;

// Indexes Compiled::forms, so the order has to agree with the array of pattern texts in
// compile_forms; FormCount is the array size, not a form. Separate forms are needed because
// anchoring changes which alternative wins: for `a|ab` on "ab", a plain search settles for "a",
// while the form that ends in \z makes the engine go back and take "ab".
enum Form { Search, Match, Full, End, FormCount };

// The engine's code of one pattern (its four forms) and its groups. The
// engine only reads compiled code while it matches, so one compiled pattern
// serves the pattern values of every thread.
struct Compiled {
  // Owned here and null until compiled. compile_forms may give up halfway, and the destructor
  // still works then, because pcre2_code_free does nothing for a null pointer.
  pcre2_code* forms[FormCount] = {};
  // (name, group number) pairs in ascending order of number; groupdict builds its entries in this
  // order.
  NameTable group_names;
  // Counts the capturing groups without group 0, so a span vector has group_count + 1 elements.
  std::uint32_t group_count = 0;

  Compiled() = default;
  // Copying is ruled out because two owners would free the same engine code twice.
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
  ~Compiled() {
    for (pcre2_code* code : forms) pcre2_code_free(code);
  }
};

// A pattern value: its own text and flags around compiled code that other pattern values, also on
// other threads, may share. The shared_ptr to const keeps that code alive for as long as one of
// them exists.
struct PatternObject final : Object {
  std::shared_ptr<const Compiled> compiled;
  std::string text;
  std::int64_t flags = 0;

  const pcre2_code* form(Form f) const { return compiled->forms[f]; }
  const NameTable& group_names() const { return compiled->group_names; }
  std::uint32_t group_count() const { return compiled->group_count; }
  std::string repr() const override { return "re.compile(" + str_repr(text) + ")"; }
};

// A match value. It holds its own copy of the group names and its own reference to the text, so it
// stays usable without the pattern value that produced it; the spans mean nothing without that
// text.
struct MatchObject final : Object {
  // Indexed by group number with the whole match at 0, so it is never empty and its size is the
  // bound for valid group numbers.
  std::vector<GroupSpan> spans;
  NameTable group_names;
  PyValue text;
  std::size_t text_len = 0;

  std::string repr() const override;
};

// An unchecked cast: the caller must have tested the kind first, as expect_pattern does here and
// match_group and match_method do for match_of.
const PatternObject& pattern_of(const PyValue& v) { return *static_cast<const PatternObject*>(v.object()); }
const MatchObject& match_of(const PyValue& v) { return *static_cast<const MatchObject*>(v.object()); }

// Characters before byte offset `end`.
std::int64_t char_index(std::string_view text, std::size_t end) {
  std::int64_t n = 0;
  // Counts the bytes that start a character, skipping continuation bytes. For "é1", where é takes
  // two bytes, offset 2 gives 1 and offset 3 gives 2. The cost grows with the offset, as counting
  // starts at the front each time.
  for (std::size_t i = 0; i < end && i < text.size(); ++i)
    if (!is_continuation(static_cast<unsigned char>(text[i]))) ++n;
  return n;
}

// The offset of the character after the one that starts at `at`; past the
// end when `at` is the end.
std::size_t next_char(std::string_view text, std::size_t at) {
  // One past the size, not the size itself: the walks loop while the position is <= the size, so
  // an empty match at the very end still counts and the step after it ends the loop.
  if (at >= text.size()) return text.size() + 1;
  std::size_t i = at + 1;
  while (i < text.size() && is_continuation(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

std::string engine_message(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  // The engine returns a negative number for an unknown code or a message too long for the buffer;
  // otherwise n is the length without the closing zero.
  if (n < 0) return "regular expression error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

std::unexpected<PyError> re_error(std::string message) { return other_error("re.error: " + std::move(message)); }

// {m}, {m,}, {m,n} and {,n} with ASCII digits only.
bool is_quantifier(std::string_view body) {
  const auto digits = [](std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t comma = body.find(',');
  if (comma == std::string_view::npos) return digits(body);
  const std::string_view lo = body.substr(0, comma);
  const std::string_view hi = body.substr(comma + 1);
  // With no lower bound an upper one is required, so "{,3}" is a quantifier while "{,}" and "{}"
  // are ordinary text.
  if (lo.empty()) return digits(hi);
  return digits(lo) && (hi.empty() || digits(hi));
}

// Owns the engine's result block for one or more runs. It is sized from the pattern, so there is
// an offset pair for every group, and each run overwrites the pairs of the one before; copy them
// with spans_of before running again.
struct MatchData {
  pcre2_match_data* data;
  explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
    if (data == nullptr) fatal_stop("out of memory for a regular-expression match");
  }
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  const PCRE2_SIZE* ovector() const { return pcre2_get_ovector_pointer(data); }
};

// One run of a form on the text cut at `cut`, from byte `start`: true on a
// match (spans in md), false when there is none. The engine checks the UTF-8
// of the text from `start` on at every run; a walk over many matches asks for
// that check on its first run only (`checked`), else a long text would be
// read again for every match.
PyOr<bool> run(const pcre2_code* code, std::string_view text, std::size_t cut, std::size_t start, MatchData& md,
               bool checked = false) {
  // The text is passed whole with an offset rather than as a substring. Lookbehind can therefore
  // see what precedes `start`, `^` and \A do not take `start` for the beginning of the text, and
  // the offsets found need no shifting. `cut` is given as the length, so \z holds there.
  const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), cut, start,
                             checked ? PCRE2_NO_UTF_CHECK : 0, md.data, nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  // Everything negative apart from "no match" is a real failure, such as invalid UTF-8 or an
  // exceeded match limit, and must not be reported as an absent match.
  if (rc < 0) return re_error(engine_message(rc));
  return true;
}

std::vector<GroupSpan> spans_of(const MatchData& md, std::uint32_t group_count) {
  std::vector<GroupSpan> spans(group_count + 1);
  const PCRE2_SIZE* ov = md.ovector();
  for (std::uint32_t g = 0; g <= group_count; ++g) {
    // A group that took no part in the match has no offsets. Its element keeps the default
    // GroupSpan, which differs from a group that matched the empty string, where start equals end.
    if (ov[2 * g] == PCRE2_UNSET) continue;
    spans[g] = GroupSpan{ov[2 * g], ov[2 * g + 1], true};
  }
  return spans;
}

PyValue new_match_value(const PatternObject& p, std::vector<GroupSpan> spans, const PyValue& text) {
  auto* m = new MatchObject();
  m->spans = std::move(spans);
  m->group_names = p.group_names();
  m->text = text;
  m->text_len = text.str().size();
  return PyValue::adopt(PyKind::Match, m);
}

std::string MatchObject::repr() const {
  const std::string_view t = text.str();
  const GroupSpan& s = spans[0];
  return "<re.Match object; span=(" + std::to_string(char_index(t, s.start)) + ", " +
         std::to_string(char_index(t, s.end)) + "), match=" + str_repr(t.substr(s.start, s.end - s.start)) + ">";
}

PyOr<const PatternObject*> expect_pattern(const PyValue& v) {
  // The pointer handed back on success points into the value's object, so it must not outlive the
  // value.
  if (v.kind() != PyKind::Pattern) return type_error("a compiled pattern is required");
  return &pattern_of(v);
}

PyOr<std::string_view> expect_text(const PyValue& v) {
  if (!v.is_str()) return type_error("a str is required");
  return v.str();
}

// The thread's compiled patterns by (text, flags); never evicts.
struct CacheKey {
  std::string text;
  std::int64_t flags;
  bool operator==(const CacheKey&) const = default;
};
struct CacheKeyHash {
  // Both fields that equality compares go into the hash. Flags are small numbers, so they are
  // multiplied to spread over the word before being mixed with the hash of the text.
  std::size_t operator()(const CacheKey& k) const {
    return std::hash<std::string>{}(k.text) ^ (std::hash<std::int64_t>{}(k.flags) * 0x9E3779B97F4A7C15ull);
  }
};
using PatternCache = std::unordered_map<CacheKey, PyValue, CacheKeyHash>;

PatternCache& pattern_cache() {
  thread_local PatternCache cache;
  return cache;
}

// The process's compiled patterns by (text, flags), which every thread's
// cache draws on: a pattern is compiled once in the process, not once per
// thread (the desktop answers each request on a thread of its own). Never
// evicts, and never destroyed: worker threads may still match while the
// process exits.
struct SharedPatterns {
  std::mutex lock;
  std::unordered_map<CacheKey, std::shared_ptr<const Compiled>, CacheKeyHash> by_key;
};

SharedPatterns& shared_patterns() {
  // Allocated once, with the thread-safe initialization of a function's static, and deliberately
  // left without a destructor call at exit.
  static SharedPatterns* const shared = new SharedPatterns;
  return *shared;
}

std::shared_ptr<const Compiled> shared_compiled(const CacheKey& key) {
  SharedPatterns& shared = shared_patterns();
  // The lock covers the lookup alone. The result is a shared_ptr copy, so matching goes on without
  // the lock; null means that the caller has to compile.
  const std::lock_guard<std::mutex> hold(shared.lock);
  auto hit = shared.by_key.find(key);
  return hit == shared.by_key.end() ? nullptr : hit->second;
}

// Keeps `compiled` for the process, unless another thread has kept the same
// pattern meanwhile: then that one.
std::shared_ptr<const Compiled> share_compiled(CacheKey key, std::shared_ptr<const Compiled> compiled) {
  SharedPatterns& shared = shared_patterns();
  const std::lock_guard<std::mutex> hold(shared.lock);
  // try_emplace leaves an existing entry as it is. Since compiling happens outside the lock, two
  // threads can compile the same pattern at once; the first to arrive here is kept, both get that
  // one, and the other's code is freed with its last shared_ptr.
  return shared.by_key.try_emplace(std::move(key), std::move(compiled)).first->second;
}

// The four forms of the pattern and its groups, compiled.
PyOr<std::shared_ptr<const Compiled>> compile_forms(std::string_view pattern, std::int64_t flags) {
  std::string prefix;
  // Flags become an inline option group in front of the pattern: ignore-case with dot-all gives
  // "(?is)". It stands before \A and the wrapper, so it applies to the whole text of each form.
  if (flags != 0) {
    prefix = "(?";
    if (flags & RE_IGNORECASE) prefix += 'i';
    if (flags & RE_MULTILINE) prefix += 'm';
    if (flags & RE_DOTALL) prefix += 's';
    if (flags & RE_VERBOSE) prefix += 'x';
    prefix += ')';
  }
  PY_TRY(body, re_translate(pattern, flags));
  // In verbose mode a trailing comment would swallow the closing parts of the
  // wrappers, so they start on a line of their own.
  const std::string close = (flags & RE_VERBOSE) ? "\n)" : ")";
  // In the order of Form. The wrapper (?:...) keeps an alternation together: without it `a|b`
  // would become `\Aa|b\z`, anchoring one side of each branch. It does not capture, so group
  // numbers are the same in all four forms. End has no \A because \A holds at offset 0 alone, and
  // this form serves runs that start later.
  const std::string texts[FormCount] = {
      prefix + body,
      prefix + "\\A(?:" + body + close,
      prefix + "\\A(?:" + body + close + "\\z",
      prefix + "(?:" + body + close + "\\z",
  };
  auto compiled = std::make_shared<Compiled>();
  for (int f = 0; f < FormCount; ++f) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    compiled->forms[f] = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(texts[f].data()), texts[f].size(),
                                       PCRE2_UTF | PCRE2_UCP, &code, &offset, nullptr);
    if (compiled->forms[f] == nullptr) return re_error(engine_message(code));
  }
  // The groups are the same in every form, so reading them from one is enough.
  const pcre2_code* search = compiled->forms[Search];
  std::uint32_t captures = 0;
  std::uint32_t name_count = 0;
  std::uint32_t entry_size = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(search, PCRE2_INFO_CAPTURECOUNT, &captures);
  pcre2_pattern_info(search, PCRE2_INFO_NAMECOUNT, &name_count);
  pcre2_pattern_info(search, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
  pcre2_pattern_info(search, PCRE2_INFO_NAMETABLE, &table);
  for (std::uint32_t k = 0; k < name_count; ++k) {
    PCRE2_SPTR entry = table + static_cast<std::size_t>(k) * entry_size;
    // A table entry in the 8-bit library is the group number in two bytes, high byte first, then
    // the zero-terminated name. Bytes 1 and 2 would mean group 258.
    const std::int64_t number = (static_cast<std::int64_t>(entry[0]) << 8) | entry[1];
    compiled->group_names.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
  }
  // The engine lists names alphabetically; sorting by number puts them in the order in which the
  // groups open in the pattern.
  std::sort(compiled->group_names.begin(), compiled->group_names.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  compiled->group_count = captures;
  return std::shared_ptr<const Compiled>(std::move(compiled));
}

}  // namespace

// ---------------------------------------------------------------------------
// Translation and compiling

PyOr<std::string> re_translate(std::string_view p, std::int64_t flags) {
  std::string out;
  out.reserve(p.size() + 16);
  bool in_class = false;
  std::size_t i = 0;
  const std::size_t n = p.size();
  while (i < n) {
    const char c = p[i];
    if (c == '\\') {
      if (i + 1 == n) return re_error("bad escape (end of pattern)");
      // Takes the whole character after the backslash, also when it has several bytes, and the
      // minimum keeps a truncated one inside the pattern. Consuming both together also means that
      // an escaped bracket, brace or `$` never reaches the cases below.
      const std::size_t width = std::min(code_point_width(static_cast<unsigned char>(p[i + 1])), n - i - 1);
      // \Z here means the very end of the text, but in PCRE2 it also matches before a final
      // newline; \z is the strict one.
      if (!in_class && p[i + 1] == 'Z') {
        out += "\\z";
      } else {
        out.append(p.substr(i, 1 + width));
      }
      i += 1 + width;
      continue;
    }
    if (in_class) {
      // A bare `[` in a class is literal here, while the engine would read a sequence such as
      // `[:alpha:]` as a POSIX class. The escape keeps it literal.
      if (c == '[') {
        out += "\\[";
      } else {
        out += c;
        if (c == ']') in_class = false;
      }
      ++i;
      continue;
    }
    switch (c) {
      case '$':
        // Without multiline, `$` matches at the end or just before a final "\n". Spelling it out
        // fixes the newline to "\n", whatever newline convention the engine was built with.
        out += (flags & RE_MULTILINE) ? "$" : "(?:\\z|(?=\\n\\z))";
        ++i;
        break;
      case '[':
        out += '[';
        in_class = true;
        ++i;
        if (i < n && p[i] == '^') {
          out += '^';
          ++i;
        }
        // A `]` straight after `[` or `[^` is a member of the class and does not close it: "[]a]"
        // becomes "[\]a]". It is consumed here so that the in_class branch does not take it for
        // the end.
        if (i < n && p[i] == ']') {
          out += "\\]";
          ++i;
        }
        break;
      case '{': {
        const std::size_t close = p.find('}', i + 1);
        const std::string_view body =
            close == std::string_view::npos ? std::string_view() : p.substr(i + 1, close - i - 1);
        // A real quantifier is copied through its closing brace, with a missing lower bound filled
        // in: "{,3}" becomes "{0,3}". Any other brace is literal, so "{x}" becomes "\{x\}", its
        // closing half handled by the case for `}`. The body is not empty when front() is read, as
        // is_quantifier rejects an empty one.
        if (close != std::string_view::npos && is_quantifier(body)) {
          out += '{';
          if (body.front() == ',') out += '0';
          out.append(body);
          out += '}';
          i = close + 1;
        } else {
          out += "\\{";
          ++i;
        }
        break;
      }
      case '}':
        out += "\\}";
        ++i;
        break;
      default:
        out += c;
        ++i;
    }
  }
  return out;
}

PyResult re_compile(std::string_view pattern, std::int64_t flags) {
  CacheKey key{std::string(pattern), flags};
  {
    PatternCache& cache = pattern_cache();
    auto hit = cache.find(key);
    // A hit needs no check of the flags: a key enters this cache only after passing the check
    // below.
    if (hit != cache.end()) return hit->second;
  }
  if ((flags & ~(RE_IGNORECASE | RE_MULTILINE | RE_DOTALL | RE_VERBOSE)) != 0)
    return unsupported_error("re flags " + std::to_string(flags));
  std::shared_ptr<const Compiled> compiled = shared_compiled(key);
  if (compiled == nullptr) {
    // Runs without the process lock, so a slow pattern does not hold up other threads. A failure
    // returns from here before either cache is touched, so a bad pattern is compiled and reported
    // again at each call.
    PY_TRY(fresh, compile_forms(pattern, flags));
    // The key is copied because it is still needed for this thread's cache; the result may be
    // another thread's code instead of `fresh`.
    compiled = share_compiled(key, std::move(fresh));
  }
  auto object = std::make_unique<PatternObject>();
  object->compiled = std::move(compiled);
  object->text = std::string(pattern);
  object->flags = flags;
  // release() hands the object to the value, which owns it from here on.
  PyValue value = PyValue::adopt(PyKind::Pattern, object.release());
  pattern_cache().emplace(std::move(key), value);
  return value;
}

// ---------------------------------------------------------------------------
// Matching

namespace {

// \s among ASCII characters, as the engine reads it with UTF and UCP: tab,
// line feed, vertical tab, form feed, carriage return and the blank. Known
// before any request, so no request compiles a pattern to learn it.
constexpr std::array<bool, 128> kAsciiSpaces = [] {
  std::array<bool, 128> table{};
  for (char c : {'\t', '\n', '\v', '\f', '\r', ' '}) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

}  // namespace

PyOr<bool> re_is_space(std::string_view text, std::size_t& pos) {
  // next_code_point moves `pos` past the character, so the start is saved to cut that character
  // out again. The caller gets `pos` after the character whether or not it is a space.
  const std::size_t start = pos;
  const char32_t c = next_code_point(text, pos);
  if (c < 128) return kAsciiSpaces[c];
  // Beyond ASCII the engine decides, by a full match of \s against the single character, and the
  // answer is remembered per thread. U+00A0, for example, runs the pattern once and is answered
  // from the map after that.
  thread_local std::unordered_map<char32_t, bool> known;
  if (auto hit = known.find(c); hit != known.end()) return hit->second;
  PY_TRY(space, re_compile(R"(\s)"));
  PY_TRY(match, re_match(space, "fullmatch", PyValue(text.substr(start, pos - start))));
  const bool yes = !match.is_none();
  known.emplace(c, yes);
  return yes;
}

const std::array<bool, 128>& re_ascii_spaces() { return kAsciiSpaces; }

std::pair<std::size_t, std::size_t> char_span_to_bytes(std::string_view text, std::int64_t pos,
                                                       std::optional<std::int64_t> endpos) {
  // Negative positions count as 0, not as an offset from the end. The end may come out before the
  // start, which callers have to handle.
  const std::size_t start = byte_offset(text, static_cast<std::size_t>(std::max<std::int64_t>(pos, 0)));
  const std::size_t end =
      endpos ? byte_offset(text, static_cast<std::size_t>(std::max<std::int64_t>(*endpos, 0))) : text.size();
  return {start, end};
}

PyOr<std::optional<std::int64_t>> endpos_arg(std::span<const PyValue> args) {
  // The third argument is the end position; left out or None it means "no limit", which is kept
  // apart from a given 0.
  if (args.size() <= 2 || args[2].is_none()) return std::optional<std::int64_t>();
  PY_TRY(n, value_as_int(args[2]));
  return std::optional<std::int64_t>(n);
}

PyResult re_match(const PyValue& pattern, std::string_view mode, const PyValue& text, std::int64_t pos,
                  std::optional<std::int64_t> endpos) {
  PY_TRY(p, expect_pattern(pattern));
  PY_TRY(t, expect_text(text));
  const bool is_search = mode == "search";
  const bool is_full = mode == "fullmatch";
  if (!is_search && !is_full && mode != "match") return unsupported_error("re." + std::string(mode));
  const auto [start, cut] = char_span_to_bytes(t, pos, endpos);
  // The engine treats a start offset beyond the length as an error, so an empty range is answered
  // with None before it runs.
  if (cut < start) return PyValue();
  const pcre2_code* code;
  // The \A forms can match at offset 0 alone. From a later start, match falls back to Search and
  // fullmatch to End, and the check after the run rejects a match that begins elsewhere.
  if (start == 0) {
    code = p->form(is_search ? Search : is_full ? Full : Match);
  } else {
    code = p->form(is_full ? End : Search);
  }
  MatchData md(code);
  PY_TRY(found, run(code, t, cut, start, md));
  if (!found) return PyValue();
  // The engine tries `start` before later positions, so if a match exists there it is the one
  // found. `b` matched on "aab" from 1 is found at 2, and 2 != 1 gives None.
  if (start != 0 && !is_search && md.ovector()[0] != start) return PyValue();
  return new_match_value(*p, spans_of(md, p->group_count()), text);
}

// ---------------------------------------------------------------------------
// Match values

namespace {

// The group index an argument names, or Index. Only an int is a group
// number; a bool is not.
PyOr<std::size_t> group_index(const MatchObject& m, const PyValue& g) {
  if (g.is_int()) {
    const std::int64_t k = g.get_int();
    // The size includes group 0, so with two groups the numbers 0, 1 and 2 are accepted.
    if (k < 0 || static_cast<std::size_t>(k) >= m.spans.size()) return index_error();
    return static_cast<std::size_t>(k);
  }
  if (g.is_str()) {
    for (const auto& [name, number] : m.group_names)
      if (name == g.str()) return static_cast<std::size_t>(number);
  }
  return index_error();
}

PyValue group_text(const MatchObject& m, std::size_t k, const PyValue& missing) {
  const GroupSpan& s = m.spans[k];
  // Separates "took no part", which gives the caller's replacement value, from "matched nothing",
  // which gives an empty str.
  if (!s.matched) return missing;
  return new_str_value(m.text.str().substr(s.start, s.end - s.start));
}

}  // namespace

PyResult match_group(const PyValue& match, const PyValue& group) {
  if (match.kind() != PyKind::Match) return type_error("a match is required");
  const MatchObject& m = match_of(match);
  PY_TRY(k, group_index(m, group));
  return group_text(m, k, PyValue());
}

PyResult match_method(const PyValue& match, std::string_view name, std::span<const PyValue> args) {
  if (match.kind() != PyKind::Match) return type_error("a match is required");
  const MatchObject& m = match_of(match);
  if (name == "group") {
    // No argument means the whole match, one gives a bare value, and several give a tuple, where
    // one bad index fails the entire call.
    if (args.empty()) return group_text(m, 0, PyValue());
    if (args.size() == 1) return match_group(match, args[0]);
    std::vector<PyValue> texts;
    texts.reserve(args.size());
    for (const PyValue& g : args) {
      PY_TRY(k, group_index(m, g));
      texts.push_back(group_text(m, k, PyValue()));
    }
    return new_tuple_value(std::move(texts));
  }
  if (name == "groups" || name == "groupdict") {
    const PyValue missing = args.empty() ? PyValue() : args[0];
    if (name == "groups") {
      std::vector<PyValue> texts;
      // Starts at 1 because the whole match is not among the groups.
      for (std::size_t k = 1; k < m.spans.size(); ++k) texts.push_back(group_text(m, k, missing));
      return new_tuple_value(std::move(texts));
    }
    std::vector<DictEntry> entries;
    for (const auto& [group_name, number] : m.group_names)
      entries.push_back({new_str_value(group_name), group_text(m, static_cast<std::size_t>(number), missing)});
    return new_dict_value(std::move(entries));
  }
  if (name == "start" || name == "end" || name == "span") {
    std::size_t k = 0;
    if (!args.empty()) {
      PY_TRY(index, group_index(m, args[0]));
      k = index;
    }
    const GroupSpan& s = m.spans[k];
    const std::string_view t = m.text.str();
    // Byte offsets become character positions here. A group that took no part reports -1 for both,
    // so its span is (-1, -1).
    const std::int64_t start = s.matched ? char_index(t, s.start) : -1;
    const std::int64_t end = s.matched ? char_index(t, s.end) : -1;
    if (name == "start") return PyValue(start);
    if (name == "end") return PyValue(end);
    return new_tuple_value({PyValue(start), PyValue(end)});
  }
  return unsupported_error("Match." + std::string(name));
}

// ---------------------------------------------------------------------------
// Walking all matches

PyOr<std::vector<std::vector<GroupSpan>>> re_captures_all(const PyValue& pattern, std::string_view text) {
  PY_TRY(p, expect_pattern(pattern));
  const pcre2_code* code = p->form(Search);
  MatchData md(code);
  std::vector<std::vector<GroupSpan>> found;
  std::size_t pos = 0;
  bool reported = false;
  bool checked = false;
  std::size_t last_end = 0;
  while (pos <= text.size()) {
    PY_TRY(hit, run(code, text, text.size(), pos, md, checked));
    // The first run has validated the text from 0 to its end, and the text does not change during
    // the walk, so later runs may skip the check.
    checked = true;
    if (!hit) break;
    const std::size_t s = md.ovector()[0];
    const std::size_t e = md.ovector()[1];
    // An empty match exactly where the last reported one ended is dropped, and the search resumes
    // a character later. `x*` on "axb" reports 0-0 and 1-2, drops the empty match at 2, and then
    // reports 3-3.
    if (s == e && reported && s == last_end) {
      pos = next_char(text, s);
      continue;
    }
    found.push_back(spans_of(md, p->group_count()));
    reported = true;
    last_end = e;
    // After a non-empty match the walk goes on at its end. After an empty one it must move a whole
    // character, or it would find the same match forever; a single byte could land inside a
    // character, which must not happen once the UTF-8 check is off.
    pos = e > s ? e : next_char(text, e);
  }
  return found;
}

namespace {

std::string_view span_text(std::string_view text, const GroupSpan& s) {
  return s.matched ? text.substr(s.start, s.end - s.start) : std::string_view();
}

// Appends the expansion of a replacement template for one match.
PyStatus expand_template(const PatternObject& p, std::string_view tmpl, std::string_view text,
                         const std::vector<GroupSpan>& spans, std::string& out) {
  const auto insert_group = [&](std::uint64_t number) -> PyStatus {
    // Group 0 is the whole match and is allowed. The test comes before `spans` is indexed, whose
    // last valid index is group_count.
    if (number > p.group_count()) return re_error("invalid group reference " + std::to_string(number));
    out.append(span_text(text, spans[number]));
    return {};
  };
  const std::size_t n = tmpl.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = tmpl[i];
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 == n) {
      out += '\\';
      break;
    }
    const char d = tmpl[i + 1];
    if (d >= '0' && d <= '9') {
      std::uint64_t number = static_cast<std::uint64_t>(d - '0');
      i += 2;
      // Takes at most two digits: "\12" is group 12, and "\123" is group 12 followed by a plain
      // "3".
      if (i < n && tmpl[i] >= '0' && tmpl[i] <= '9') {
        number = number * 10 + static_cast<std::uint64_t>(tmpl[i] - '0');
        ++i;
      }
      PY_CHECK(insert_group(number));
      continue;
    }
    switch (d) {
      case '\\':
        out += '\\';
        i += 2;
        continue;
      case 'a':
        out += '\a';
        i += 2;
        continue;
      case 'f':
        out += '\f';
        i += 2;
        continue;
      case 'n':
        out += '\n';
        i += 2;
        continue;
      case 'r':
        out += '\r';
        i += 2;
        continue;
      case 't':
        out += '\t';
        i += 2;
        continue;
      case 'v':
        out += '\v';
        i += 2;
        continue;
      default:
        break;
    }
    if (d == 'g') {
      // The reference starts at the third character after the backslash,
      // whatever the second one is.
      const std::size_t from = i + 2 < n ? next_char(tmpl, i + 2) : n + 1;
      const std::size_t close = from <= n ? tmpl.find('>', from) : std::string_view::npos;
      if (close == std::string_view::npos) return re_error("missing >");
      const std::string_view ref = tmpl.substr(from, close - from);
      const std::string_view digits = !ref.empty() && ref[0] == '+' ? ref.substr(1) : ref;
      // At most 19 digits, so that stoull cannot overflow its 64 bits. A longer run of digits is
      // looked up as a name instead and ends as an unknown group. A leading plus is accepted, so
      // "\g<+1>" is group 1.
      bool numeric = !digits.empty() && digits.size() <= 19 &&
                     std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      if (numeric) {
        PY_CHECK(insert_group(std::stoull(std::string(digits))));
      } else {
        auto named = std::find_if(p.group_names().begin(), p.group_names().end(),
                                  [&](const auto& entry) { return entry.first == ref; });
        if (named == p.group_names().end()) return re_error("unknown group name '" + std::string(ref) + "'");
        out.append(span_text(text, spans[static_cast<std::size_t>(named->second)]));
      }
      i = close + 1;
      continue;
    }
    if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) return re_error(std::string("bad escape \\") + d);
    // An escape of any other character keeps its backslash: "\." stays "\.". The character is
    // copied whole even when it has several bytes.
    const std::size_t width = std::min(code_point_width(static_cast<unsigned char>(d)), n - i - 1);
    out.append(tmpl.substr(i, 1 + width));
    i += 1 + width;
  }
  return {};
}

}  // namespace

PyResult re_sub(const PyValue& pattern, const PyValue& repl, const PyValue& text, std::int64_t count) {
  PY_TRY(p, expect_pattern(pattern));
  PY_TRY(t, expect_text(text));
  PY_TRY(matches, re_captures_all(pattern, t));
  if (matches.empty()) return new_str_value(t);
  // Zero or a negative count replaces every match. The test for a positive count comes first, as a
  // negative one would turn into a huge unsigned number.
  if (count > 0 && static_cast<std::uint64_t>(count) < matches.size()) matches.resize(static_cast<std::size_t>(count));
  if (!repl.is_str() && !repl.is_function()) return type_error("repl must be a str or a function");
  std::string out;
  std::size_t previous = 0;
  for (std::vector<GroupSpan>& spans : matches) {
    out.append(t.substr(previous, spans[0].start - previous));
    // Must be read before the function branch moves `spans` into the match value. For "a+"
    // replaced by "x" in "baac", the match is 1-3: "b" is copied, "x" added, and the tail from 3
    // gives "bxc".
    previous = spans[0].end;
    if (repl.is_str()) {
      PY_CHECK(expand_template(*p, repl.str(), t, spans, out));
    } else {
      const PyValue m = new_match_value(*p, std::move(spans), text);
      PY_TRY(result, call_value(repl, std::span<const PyValue>(&m, 1)));
      out += value_str(result);
    }
  }
  out.append(t.substr(previous));
  return new_str_value(out);
}

PyResult split_by_pattern(const PyValue& pattern, const PyValue& text, std::int64_t maxsplit) {
  PY_TRY(p, expect_pattern(pattern));
  PY_TRY(t, expect_text(text));
  PY_TRY(matches, re_captures_all(pattern, t));
  if (maxsplit > 0 && static_cast<std::uint64_t>(maxsplit) < matches.size())
    matches.resize(static_cast<std::size_t>(maxsplit));
  std::vector<PyValue> pieces;
  std::size_t previous = 0;
  for (const std::vector<GroupSpan>& spans : matches) {
    pieces.push_back(new_str_value(t.substr(previous, spans[0].start - previous)));
    // Captured separators go between the pieces: `(,)` on "a,b" gives ["a", ",", "b"]. A group
    // that took no part adds None, so each match contributes 1 + group_count items.
    for (std::size_t g = 1; g <= p->group_count(); ++g)
      pieces.push_back(spans[g].matched ? new_str_value(span_text(t, spans[g])) : PyValue());
    previous = spans[0].end;
  }
  // The tail is added even when it is empty, so a text without a match gives a list with that text
  // as its one item.
  pieces.push_back(new_str_value(t.substr(previous)));
  return new_list_value(std::move(pieces));
}

PyResult re_findall(const PyValue& pattern, const PyValue& text, std::int64_t pos, std::optional<std::int64_t> endpos) {
  PY_TRY(p, expect_pattern(pattern));
  PY_TRY(t, expect_text(text));
  const auto [start, end] = char_span_to_bytes(t, pos, endpos);
  std::vector<std::vector<GroupSpan>> matches;
  // The full range takes the shared walk; a narrower one needs its own loop, because
  // re_captures_all has no start or cut.
  if (start == 0 && end == t.size()) {
    PY_TRY(all, re_captures_all(pattern, t));
    matches = std::move(all);
  } else {
    const std::size_t cut = std::max(start, end);
    const pcre2_code* code = p->form(Search);
    MatchData md(code);
    std::size_t at = start;
    bool checked = false;
    while (at <= cut) {
      PY_TRY(hit, run(code, t, cut, at, md, checked));
      checked = true;
      if (!hit) break;
      matches.push_back(spans_of(md, p->group_count()));
      const std::size_t s = md.ovector()[0];
      const std::size_t e = md.ovector()[1];
      // After an empty match at the cut, cut + 1 ends the loop; before it, the walk moves on by
      // one whole character.
      at = e > s ? e : (e >= cut ? cut + 1 : next_char(t, e));
    }
  }
  std::vector<PyValue> items;
  items.reserve(matches.size());
  for (const std::vector<GroupSpan>& spans : matches) {
    // The shape of an item depends on the number of groups: none gives the whole match, one gives
    // that group, and more give a tuple of the groups. Here a group that took no part becomes an
    // empty str, not None as in split_by_pattern.
    if (p->group_count() == 0) {
      items.push_back(new_str_value(span_text(t, spans[0])));
    } else if (p->group_count() == 1) {
      items.push_back(new_str_value(span_text(t, spans[1])));
    } else {
      std::vector<PyValue> texts;
      for (std::size_t g = 1; g <= p->group_count(); ++g) texts.push_back(new_str_value(span_text(t, spans[g])));
      items.push_back(new_tuple_value(std::move(texts)));
    }
  }
  return new_list_value(std::move(items));
}

PyResult re_split(const PyValue& pattern, const PyValue& string, const PyValue& maxsplit) {
  PyValue compiled;
  if (pattern.kind() == PyKind::Pattern) {
    compiled = pattern;
  } else if (pattern.is_str()) {
    // A str pattern goes through the cache with no flags, so repeated splits on the same text
    // pattern do not compile it again.
    PY_TRY(c, re_compile(pattern.str(), 0));
    compiled = std::move(c);
  } else {
    return type_error("a str is required");
  }
  if (!string.is_str()) return type_error("a str is required");
  PY_TRY(n, value_as_int(maxsplit));
  return split_by_pattern(compiled, string, n);
}

}  // namespace tarnek
