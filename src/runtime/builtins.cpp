/*
 * Implements builtin calls that take runtime values and return either a value or a Python error,
 * which PY_TRY and PY_CHECK pass up at once. Iterable arguments are first collected into a vector
 * through value_iterate, so later steps may move items out of it without touching the source.
 * Ordering comes from py_lt for the minimum and maximum, and from value_compare for sorting, which
 * works on positions rather than on the values. Text conversions check the grammar themselves
 * before handing digits to GMP or std::from_chars. Container borrows are held just long enough to
 * read a size or copy entries.
 */
#include "runtime/builtins.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/bignum.h"
#include "runtime/codepoints.h"
#include "runtime/containers.h"
#include "runtime/function.h"
#include "runtime/mpf.h"
#include "runtime/ops.h"
#include "runtime/symbolic_iface.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// Counted on the digits left after the sign and underscores are gone, leading zeros included. The
// error text in int_of_text spells the number out, so the two must change together.
constexpr std::size_t kIntDigitLimit = 4300;
// Checked before any tuple is built; a count of exactly this many still passes.
constexpr std::uint64_t kMaxCombinations = 10'000'000;

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

std::unexpected<PyError> empty_sequence() { return value_error("min() arg is an empty sequence"); }

// int() of a float: truncation toward zero, exact for large values.
PyResult int_of_float(double x) {
  // NaN and the infinities have no integer value, so they must leave here, each with its own
  // error, before truncation. A finite -2.7 goes on as -2.
  if (std::isnan(x)) return value_error("cannot convert float NaN to integer");
  if (std::isinf(x)) return overflow_error();
  return int_from_float(std::trunc(x));
}

// Takes the whole value rather than its text so that the error can show the literal as the caller
// wrote it, white space and sign included.
PyResult int_of_text(const PyValue& original) {
  std::string_view t = strip_white_space(original.str());
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  // Underscores may only stand singly between digits: "1_000" passes, while "_1", "1_" and "1__0"
  // fail. A lone sign leaves t empty and fails too.
  bool valid = !t.empty() && t.front() != '_' && t.back() != '_' && t.find("__") == std::string_view::npos;
  std::string digits;
  for (char c : t) {
    if (is_ascii_digit(c))
      digits += c;
    else if (c != '_')
      valid = false;
  }
  // Validity is decided before length, so a long malformed text is reported as a bad literal and
  // not as too many digits.
  if (!valid) return value_error("invalid literal for int() with base 10: " + value_repr(original));
  if (digits.size() > kIntDigitLimit)
    return value_error("Exceeds the limit (4300 digits) for integer string conversion: value has " +
                       std::to_string(digits.size()) +
                       " digits; use sys.set_int_max_str_digits() to increase the limit");
  // At least one digit is certain here and nothing but digits, which the mpz_class constructor
  // needs, as it throws on bad text. The explicit base keeps "010" decimal, giving 10.
  mpz_class z(digits, 10);
  if (negative) z = -z;
  return int_from_bigint(std::move(z));
}

// A decimal float text after sign, inf/nan and underscore handling: digits
// with an optional point (digits on at least one side), then an optional
// exponent with its own sign.
bool decimal_float_grammar(std::string_view s) {
  // The two digit counts are kept apart from the position so that "5." and ".5" both pass while
  // "." alone fails.
  std::size_t i = 0, int_digits = 0, frac_digits = 0;
  while (i < s.size() && is_ascii_digit(s[i])) ++i, ++int_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_ascii_digit(s[i])) ++i, ++frac_digits;
  }
  if (int_digits + frac_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < s.size() && is_ascii_digit(s[i])) ++i, ++exp_digits;
    // An exponent mark needs digits of its own, so "1e" and "1e+" fail.
    if (exp_digits == 0) return false;
  }
  // Anything left over makes the text invalid: "1.2.3" stops at its second point with two
  // characters unread.
  return i == s.size();
}

// Whether a decimal text that does not fit a double lies above the range
// (true) or below it (false): the decimal exponent of its first non-zero digit.
bool decimal_text_overflows(std::string_view s) {
  const std::size_t epos = s.find_first_of("eE");
  // Without an exponent mark epos is npos, and substr then yields the whole text.
  const std::string_view mantissa = s.substr(0, epos);
  std::int64_t exponent = 0;
  if (epos != std::string_view::npos) {
    std::string_view e = s.substr(epos + 1);
    bool neg = false;
    if (!e.empty() && (e[0] == '+' || e[0] == '-')) {
      neg = e[0] == '-';
      e.remove_prefix(1);
    }
    for (char c : e) {
      exponent = exponent * 10 + (c - '0');
      // Stopping here also keeps the 64-bit value from overflowing: it is at most 1,000,000,000
      // before a step, so it never passes 10,000,000,009.
      if (exponent > 1'000'000'000) break;  // far beyond either end
    }
    if (neg) exponent = -exponent;
  }
  const std::size_t point = mantissa.find('.');
  const std::size_t int_len = point == std::string_view::npos ? mantissa.size() : point;
  std::int64_t position = 0;  // decimal exponent of the first non-zero digit
  bool found = false;
  for (std::size_t k = 0; k < mantissa.size() && !found; ++k) {
    if (mantissa[k] == '.' || mantissa[k] == '0') continue;
    found = true;
    // For "123.4" int_len is 3 and k is 0, giving 2, as in 1.234e2. For "0.001" int_len is 1 and k
    // is 4, giving -3.
    position = k < int_len ? static_cast<std::int64_t>(int_len - k - 1) : -static_cast<std::int64_t>(k - int_len);
  }
  // Comparing with zero is enough because the caller asks only about texts outside the double
  // range, far from zero on either side: "1e400" gives 400, "1e-400" gives -400. A mantissa of
  // zeros counts as not overflowing.
  return found && position + exponent > 0;
}

// Stable merge sort of positions 0..n-1 under `less`, insertion sort for
// short runs. `less` may be inconsistent (a failed comparison answers false);
// the sort still ends with a permutation.
template <class Less>
void stable_sort_positions(std::vector<std::size_t>& pos, Less less) {
  const std::size_t n = pos.size();
  constexpr std::size_t kRun = 20;
  // Shifts larger entries right until x fits. The test is strict, so x stops behind an equal entry
  // and input order survives.
  const auto insertion = [&](std::size_t lo, std::size_t hi) {
    for (std::size_t i = lo + 1; i < hi; ++i) {
      const std::size_t x = pos[i];
      std::size_t j = i;
      while (j > lo && less(x, pos[j - 1])) {
        pos[j] = pos[j - 1];
        --j;
      }
      pos[j] = x;
    }
  };
  // With 50 positions this sorts [0, 20), [20, 40) and [40, 50), which the merge passes below then
  // join.
  for (std::size_t lo = 0; lo < n; lo += kRun) insertion(lo, std::min(n, lo + kRun));
  std::vector<std::size_t> buf(n);
  // For 50 positions the pass at width 20 merges the first two runs and copies the third; the pass
  // at width 40 merges [0, 40) with [40, 50), and width 80 ends the loop.
  for (std::size_t width = kRun; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      // Clamping to n lets the last block be short or have no right half, in which case the left
      // half is simply copied over.
      const std::size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
      // The right side is taken only when strictly less, so ties go to the left and the merge is
      // stable. The bounds depend on the indexes alone, so an inconsistent answer from less cannot
      // push them out of range.
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buf[k++] = less(pos[j], pos[i]) ? pos[j++] : pos[i++];
      while (i < mid) buf[k++] = pos[i++];
      while (j < hi) buf[k++] = pos[j++];
    }
    // After each pass the merged order is back in pos, which is what the next pass reads and what
    // the caller gets.
    pos.swap(buf);
  }
}

// Decides whether py_sum may use its floating-point pass. Fractions and symbolic values are left
// out, so they are added by py_add and not turned into doubles.
bool float_like(const PyValue& v) { return v.is_integer() || v.is_float() || v.is_mpf(); }

}  // namespace

// ---------------------------------------------------------------------------
// Conversions

PyResult py_len(const PyValue& x) {
  switch (x.kind()) {
    case PyKind::Str:
      return PyValue(code_point_count(x.str()));
    case PyKind::List:
    case PyKind::Set: {
      // The borrow covers the read of the size and ends with this scope.
      SharedBorrow borrow(x.seq().borrow);
      return PyValue(x.items().size());
    }
    case PyKind::Tuple:
      return PyValue(x.items().size());
    case PyKind::Dict: {
      SharedBorrow borrow(x.dict().borrow);
      return PyValue(x.dict().entries.size());
    }
    default:
      return type_error("object has no len()");
  }
}

PyResult py_int(const PyValue& x) {
  switch (x.kind()) {
    case PyKind::Bool:
      // A bool is rebuilt as a plain integer instead of being returned as it is.
      return PyValue(x.get_int());
    case PyKind::Int:
    case PyKind::BigInt:
      return x;
    case PyKind::Float:
      return int_of_float(x.get_float());
    case PyKind::Fraction: {
      const mpq_class& q = fraction_of(x);
      mpz_class z;
      // GMP's tdiv division rounds toward zero, so -7/2 gives -3 where floor division would give
      // -4.
      mpz_tdiv_q(z.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
      return int_from_bigint(std::move(z));
    }
    case PyKind::Str:
      return int_of_text(x);
    case PyKind::Sym: {
      // A symbolic value that is a plain number is converted through that number's own case, which
      // keeps big integers and fractions exact. Only the others go through a double.
      if (std::optional<PyValue> number = sym_value_number(x)) return py_int(*number);
      PY_TRY(f, value_to_float(x));
      return int_of_float(f);
    }
    case PyKind::Mpf:
      return int_of_float(mpf_to_float(x));
    default:
      return operand_error("int");
  }
}

std::optional<double> parse_float_text(std::string_view text) {
  std::string_view t = strip_white_space(text);
  // The sign is kept aside and multiplied in at the end: std::from_chars does not accept a leading
  // plus, and the product turns "-0" into -0.0.
  double sign = 1.0;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    if (t[0] == '-') sign = -1.0;
    t.remove_prefix(1);
  }
  std::string lower;
  // The lowered copy serves only the word tests below, and the numeric part keeps reading t.
  for (char c : t) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "inf" || lower == "infinity") return sign * std::numeric_limits<double>::infinity();
  if (lower == "nan") return std::numeric_limits<double>::quiet_NaN();
  // Rejecting a leading underscore here is also what makes t[i - 1] in the loop below valid.
  if (t.empty() || t[0] == '_') return std::nullopt;
  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '_') {
      // "1_0" passes, while "1_", "1__0" and "1_.5" fail because a neighbour is absent or not a
      // digit.
      if (i + 1 >= t.size() || !is_ascii_digit(t[i - 1]) || !is_ascii_digit(t[i + 1])) return std::nullopt;
      continue;
    }
    s += t[i];
  }
  bool digit = false;
  for (char c : s) {
    if (is_ascii_digit(c))
      digit = true;
    else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
      return std::nullopt;
  }
  // One sign was already removed, so a second one, as in "+-5", is refused here.
  if (!digit || s[0] == 'e' || s[0] == 'E' || s[0] == '+' || s[0] == '-') return std::nullopt;
  if (!decimal_float_grammar(s)) return std::nullopt;
  double value = 0.0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // On this error std::from_chars leaves value unchanged and does not say which end was passed, so
  // the text decides: "1e999" becomes infinity and "1e-999" becomes 0.0.
  if (r.ec == std::errc::result_out_of_range)
    value = decimal_text_overflows(s) ? std::numeric_limits<double>::infinity() : 0.0;
  else if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    return std::nullopt;
  return sign * value;
}

PyResult py_float(const PyValue& x) {
  if (x.is_str()) {
    if (std::optional<double> f = parse_float_text(x.str())) return PyValue(*f);
    // The message quotes the text as given, before any stripping.
    return value_error("could not convert string to float: " + str_repr(x.str()));
  }
  PY_TRY(f, value_to_float(x));
  return PyValue(f);
}

PyResult py_chr(const PyValue& i) {
  PY_TRY(cp, value_as_int(i));
  // Surrogates are refused along with values past the last code point, because they have no valid
  // UTF-8 form for append_utf8 to write.
  if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return value_error("chr() arg not in range(0x110000)");
  std::string out;
  append_utf8(out, static_cast<char32_t>(cp));
  return PyValue(std::string_view(out));
}

PyResult py_ord(const PyValue& c) {
  if (!c.is_str()) return type_error("a str is required");
  const std::vector<std::string_view> chars = split_code_points(c.str());
  // Length is counted in code points, so a letter followed by a combining accent counts as two and
  // fails, as does an empty text with zero.
  if (chars.size() != 1)
    return type_error("ord() expected a character, but string of length " + std::to_string(chars.size()) + " found");
  return PyValue(static_cast<std::int64_t>(decode_code_point(chars[0])));
}

// ---------------------------------------------------------------------------
// Aggregates

PyResult py_min_max(std::span<const PyValue> args, bool is_max) {
  // A single argument supplies the candidates; several arguments are the candidates themselves.
  // The two forms meet in one vector, and the first failing comparison ends the search.
  std::vector<PyValue> candidates;
  if (args.size() == 1) {
    PY_TRY(items, value_iterate(args[0]));
    candidates = std::move(items);
  } else {
    candidates.assign(args.begin(), args.end());
  }
  if (candidates.empty()) return empty_sequence();
  std::size_t best = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    // Swapping the operands lets a strict less-than serve both directions. An equal candidate
    // never replaces the best: for min over 3, 1, 1 the best moves to index 1 and stays there.
    PY_TRY(better, is_max ? py_lt(candidates[best], candidates[i]) : py_lt(candidates[i], candidates[best]));
    if (value_truthy(better)) best = i;
  }
  return candidates[best];
}

PyResult py_min_max(std::initializer_list<PyValue> args, bool is_max) {
  // The span points into the list's backing array, which lives until the caller's full expression
  // ends, so nothing may keep it longer.
  return py_min_max(std::span<const PyValue>(args.begin(), args.size()), is_max);
}

PyResult min_max_key(const PyValue& it, const PyValue& f, bool is_max) {
  PY_TRY(candidates, value_iterate(it));
  if (candidates.empty()) return empty_sequence();
  std::size_t best = 0;
  // The first key is computed before the loop, so f is called once per item and in input order.
  // The result is the item, not its key.
  PY_TRY(best_key, call_value(f, {candidates[0]}));
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    PY_TRY(key, call_value(f, {candidates[i]}));
    PY_TRY(better, is_max ? py_lt(best_key, key) : py_lt(key, best_key));
    if (value_truthy(better)) {
      best = i;
      // The key must follow the index, or later items would be compared with the key of an item
      // already beaten.
      best_key = std::move(key);
    }
  }
  return candidates[best];
}

PyResult py_sorted(const PyValue& it, bool reverse) {
  PY_TRY(items, value_iterate(it));
  // Positions are sorted instead of values, so the items stay in place and readable for each
  // comparison.
  std::vector<std::size_t> pos(items.size());
  for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = i;
  std::optional<PyError> failure;
  stable_sort_positions(pos, [&](std::size_t a, std::size_t b) {
    PyOr<Ordering> c = value_compare(items[a], items[b]);
    if (!c) {
      failure = std::move(c.error());
      // Answering "not less" lets the sort finish. Its order is then discarded, since the recorded
      // error is returned before any item is moved.
      return false;
    }
    return *c == Ordering::Less;
  });
  if (failure) return std::unexpected(std::move(*failure));
  std::vector<PyValue> out;
  out.reserve(items.size());
  // Moving is fine because pos is a permutation, so each item is taken exactly once.
  for (std::size_t p : pos) out.push_back(std::move(items[p]));
  // Equal items change order here too: 1 followed by 1.0 comes out as 1.0, 1. sorted_key behaves
  // differently.
  if (reverse) std::reverse(out.begin(), out.end());
  return new_list_value(std::move(out));
}

PyResult sorted_key(const PyValue& it, const PyValue& f, bool reverse) {
  PY_TRY(items, value_iterate(it));
  // Every key exists before the first comparison, so a failing key function returns its error
  // before any sorting starts.
  std::vector<PyValue> keys;
  keys.reserve(items.size());
  for (const PyValue& item : items) {
    PY_TRY(key, call_value(f, {item}));
    keys.push_back(std::move(key));
  }
  std::vector<std::size_t> pos(items.size());
  for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = i;
  std::optional<PyError> failure;
  // Descending order is reached by asking for Greater rather than by flipping the result. Equal
  // keys answer false in both directions and so keep their input order.
  const Ordering wanted = reverse ? Ordering::Greater : Ordering::Less;
  stable_sort_positions(pos, [&](std::size_t a, std::size_t b) {
    PyOr<Ordering> c = value_compare(keys[a], keys[b]);
    if (!c) {
      failure = std::move(c.error());
      return false;
    }
    return *c == wanted;
  });
  if (failure) return std::unexpected(std::move(*failure));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (std::size_t p : pos) out.push_back(std::move(items[p]));
  return new_list_value(std::move(out));
}

void FloatSum::add(double x) {
  // The rounding error of each addition is collected apart from the total. Adding 1e16, 1 and
  // -1e16 leaves a total of 0, but the second step puts the lost 1 into compensation_, so the sum
  // is 1.
  const double t = total_ + x;
  // The lost part can only be recovered by subtracting from the operand of larger magnitude, so
  // the branch picks which one goes first. Compiler modes that reorder floating-point arithmetic
  // would cancel the term to zero.
  if (std::fabs(total_) >= std::fabs(x))
    compensation_ += (total_ - t) + x;
  else
    compensation_ += (x - t) + total_;
  total_ = t;
}

double FloatSum::value() const {
  // Once an infinity is added, the compensation becomes NaN through inf - inf, and the plain total
  // is the right answer. Skipping a zero compensation keeps a total of -0.0, which adding 0.0
  // would turn positive.
  return std::isfinite(compensation_) && compensation_ != 0.0 ? total_ + compensation_ : total_;
}

PyResult py_sum(const PyValue& it, std::optional<PyValue> start) {
  PY_TRY(items, value_iterate(it));
  PyValue total = start ? std::move(*start) : PyValue(0);
  std::size_t i = 0;
  // Runs while both the total and the next item are integers, so large sums stay exact. It ends at
  // the first other item, and i marks where the later passes resume.
  while (i < items.size() && (total.is_int() || total.is_bigint()) && items[i].is_integer()) {
    PY_TRY(next, py_add(total, items[i]));
    total = std::move(next);
    ++i;
  }
  // Also covers an empty iterable, which gives back start, or 0 without one.
  if (i == items.size()) return total;
  // All remaining items are examined before any is added, because one item of another kind sends
  // the whole rest to py_add.
  bool all_float_like = float_like(total);
  for (std::size_t k = i; k < items.size() && all_float_like; ++k) all_float_like = float_like(items[k]);
  if (all_float_like) {
    // The exact integer part becomes the starting value: for 1, 2, 0.5 the first loop reaches 3
    // and this pass gives 3.5. Integers met from here on are added as doubles.
    PY_TRY(start_value, value_to_float(total));
    FloatSum sum(start_value);
    for (; i < items.size(); ++i) {
      PY_TRY(h, value_to_float(items[i]));
      sum.add(h);
    }
    return PyValue(sum.value());
  }
  for (; i < items.size(); ++i) {
    PY_TRY(next, py_add(total, items[i]));
    total = std::move(next);
  }
  return total;
}

PyResult py_zip(std::span<const PyValue> args) {
  std::vector<std::vector<PyValue>> columns;
  columns.reserve(args.size());
  // The maximum is only a starting point for taking the minimum. With no arguments it would remain
  // and reach reserve, so that case starts at 0.
  std::size_t length = args.empty() ? 0 : std::numeric_limits<std::size_t>::max();
  for (const PyValue& a : args) {
    PY_TRY(items, value_iterate(a));
    length = std::min(length, items.size());
    columns.push_back(std::move(items));
  }
  std::vector<PyValue> out;
  out.reserve(length);
  for (std::size_t k = 0; k < length; ++k) {
    std::vector<PyValue> row;
    row.reserve(columns.size());
    // Each argument has its own collected vector, even if the same list is passed twice, and each
    // cell is used once, so moving is possible.
    for (std::vector<PyValue>& column : columns) row.push_back(std::move(column[k]));
    out.push_back(new_tuple_value(std::move(row)));
  }
  return new_list_value(std::move(out));
}

PyResult py_zip(std::initializer_list<PyValue> args) {
  return py_zip(std::span<const PyValue>(args.begin(), args.size()));
}

PyResult py_enumerate(const PyValue& it) {
  PY_TRY(items, value_iterate(it));
  std::vector<PyValue> out;
  out.reserve(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) out.push_back(new_tuple_value({PyValue(k), std::move(items[k])}));
  return new_list_value(std::move(out));
}

PyResult py_reversed(const PyValue& it) {
  PY_TRY(items, value_iterate(it));
  // Reverses the collected items, so the source container keeps its order.
  std::reverse(items.begin(), items.end());
  return new_list_value(std::move(items));
}

PyResult combinations(const PyValue& it, const PyValue& r_value) {
  PY_TRY(items, value_iterate(it));
  // None is caught first so that it gets this error rather than the one from value_as_int.
  if (r_value.is_none()) return operand_error("combinations");
  PY_TRY(r_signed, value_as_int(r_value));
  if (r_signed < 0) return value_error("r must be non-negative");
  const std::size_t n = items.size();
  // The negative case is already gone, so the cast keeps the value. Choosing more items than there
  // are gives an empty list, not an error.
  if (static_cast<std::uint64_t>(r_signed) > n) return new_list_value({});
  const auto r = static_cast<std::size_t>(r_signed);
  // Count first: C(n, i) grows with i up to min(r, n - r), so the count is
  // past the limit as soon as a partial product is.
  unsigned __int128 count = 1;
  for (std::size_t i = 1; i <= std::min(r, n - r); ++i) {
    // After step i the count is C(n - m + i, i), with m the smaller of r and n - r, so the
    // division leaves no remainder. For n = 5 and r = 3 it goes 4, then 4 * 5 / 2 = 10. The count
    // is within the limit before each step, so the 128-bit product cannot overflow.
    count = count * (n - std::min(r, n - r) + i) / i;
    if (count > kMaxCombinations) return unsupported_error("an integer beyond 64 bits");
  }
  std::vector<PyValue> out;
  out.reserve(static_cast<std::size_t>(count));
  // Holds the current choice as ascending positions, starting at 0, 1, 2 and so on. With r = 0 it
  // is empty, and the loop emits one empty tuple and stops.
  std::vector<std::size_t> idx(r);
  for (std::size_t k = 0; k < r; ++k) idx[k] = k;
  while (true) {
    std::vector<PyValue> tuple;
    tuple.reserve(r);
    // Items are copied here because later combinations use them again.
    for (std::size_t k : idx) tuple.push_back(items[k]);
    out.push_back(new_tuple_value(std::move(tuple)));
    // Looks from the right for a position that can still grow. With n = 4 and r = 2, the choice 0,
    // 3 has its last position at the maximum, so the first becomes 1 and the next is reset to 2.
    // After 2, 3 nothing can grow and i reaches 0.
    std::size_t i = r;
    while (i > 0 && idx[i - 1] == i - 1 + n - r) --i;
    if (i == 0) break;
    ++idx[i - 1];
    for (std::size_t k = i; k < r; ++k) idx[k] = idx[k - 1] + 1;
  }
  return new_list_value(std::move(out));
}

PyResult py_dict(const PyValue& src, std::vector<DictEntry> pairs) {
  PyValue out = new_dict_value({});
  if (src.is_dict()) {
    // The entries are copied and the borrow released before set_item runs, so no borrow of src is
    // held while the new dict is filled.
    std::vector<DictEntry> entries;
    {
      SharedBorrow borrow(src.dict().borrow);
      entries = src.dict().entries;
    }
    for (DictEntry& e : entries) PY_CHECK(set_item(out, e.key, std::move(e.value)));
  } else {
    PY_TRY(items, value_iterate(src));
    for (const PyValue& item : items) {
      // An item may be any iterable of two elements, so the string "ab" stores "b" under "a".
      PY_TRY(pair, value_iterate(item));
      if (pair.size() != 2) return value_error("dictionary update sequence element has the wrong length");
      PY_CHECK(set_item(out, pair[0], std::move(pair[1])));
    }
  }
  for (DictEntry& e : pairs) PY_CHECK(set_item(out, e.key, std::move(e.value)));
  return out;
}

PyOr<std::string> format_field(const PyValue& x) {
  switch (x.kind()) {
    case PyKind::Bool:
      return std::string(x.get_bool() ? "True" : "False");
    case PyKind::Int:
      return int_repr(x.get_int());
    case PyKind::BigInt:
      // Big integers are formatted here and not through value_str, so a number past the digit
      // limit reaches the caller as an error.
      return bigint_repr(bigint_of(x));
    case PyKind::Float:
      return float_repr(x.get_float());
    case PyKind::Str:
      return std::string(x.str());
    default:
      return value_str(x);
  }
}

}  // namespace tarnek
