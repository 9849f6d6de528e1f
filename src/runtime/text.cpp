/*
 * Turns runtime values into their printed text, with helpers for numbers, quoted strings and
 * trimming white space. value_repr starts an empty string and append_repr adds to it, going back
 * and forth with append_items for nested containers. Two mechanisms bound that recursion: a
 * per-thread list of open containers catches cycles, and NestingLevel limits depth. value_str
 * differs from value_repr only for a str and a Fraction at the top level.
 */
#include "runtime/text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/codepoints.h"
#include "runtime/mpf.h"
#include "runtime/nesting.h"
#include "runtime/symbolic_iface.h"

namespace tarnek {

std::string int_repr(std::int64_t n) {
  // The longest value, the minimum of int64, takes 20 characters. to_chars writes no terminator,
  // so the length comes from r.ptr.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

ShortestDecimal shortest_decimal(double x) {
  // Shortest round-trip digits in scientific form: "d.ddde+XX".
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t epos = sci.find('e');
  ShortestDecimal out;
  out.negative = std::signbit(x);
  for (char c : sci.substr(0, epos))
    if (c != '.') out.digits += c;
  std::string_view exp_text = sci.substr(epos + 1);
  // from_chars accepts a minus sign but not a plus sign, so "+03" must lose its sign to be parsed.
  if (exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), out.exponent);
  return out;
}

std::string float_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";
  const ShortestDecimal shortest = shortest_decimal(x);
  const std::string& digits = shortest.digits;
  const int e = shortest.exponent;
  const int n = static_cast<int>(digits.size());

  std::string out;
  if (x < 0) out += '-';
  // Exponents from -4 to 15 print positionally: 0.0001 stays "0.0001" and 1e15 becomes
  // "1000000000000000.0", while 0.00001 gives "1e-05" and 1e16 gives "1e+16".
  if (e >= -4 && e <= 15) {
    if (e < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-e - 1), '0');
      out += digits;
    } else if (n > e + 1) {
      out += digits.substr(0, static_cast<std::size_t>(e + 1));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(e + 1));
    } else {
      // All digits lie before the point: 1200 has "12" and e = 3, so two zeros are added, then
      // ".0" to mark a float.
      out += digits;
      out.append(static_cast<std::size_t>(e + 1 - n), '0');
      out += ".0";
    }
    return out;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += 'e';
  out += e < 0 ? '-' : '+';
  const int ae = e < 0 ? -e : e;
  if (ae < 10) out += '0';
  out += std::to_string(ae);
  return out;
}

std::string complex_part_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string t = float_repr(x);
  // Whole parts lose their ".0", so 3.0 prints as "3" and negative zero as "-0".
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  return t;
}

std::string complex_repr(double re, double im) {
  std::string i = complex_part_repr(im);
  // Comparing bits separates the two zeros, which == would not: only positive zero drops the real
  // part. With imaginary part 2, a real part of 0.0 gives "2j" and -0.0 gives "(-0+2j)".
  std::uint64_t bits;
  std::memcpy(&bits, &re, sizeof bits);
  if (bits == 0) return i + "j";
  std::string out = "(" + complex_part_repr(re);
  if (i.front() != '-') out += '+';
  out += i;
  out += "j)";
  return out;
}

std::string str_repr(std::string_view text) {
  const bool has_single = text.find('\'') != std::string_view::npos;
  const bool has_double = text.find('"') != std::string_view::npos;
  // Double quotes are used only when the text has a single quote and no double one; with both
  // present, single quotes enclose it and those inside are escaped.
  const char quote = (has_single && !has_double) ? '"' : '\'';
  std::string out;
  out.reserve(text.size() + 2);
  out += quote;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (ch == quote) {
          out += '\\';
          out += ch;
        } else if (c < 0x20 || c == 0x7f) {
          static const char hex[] = "0123456789abcdef";
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += ch;  // non-ASCII bytes pass through unchanged
        }
    }
  }
  out += quote;
  return out;
}

std::string_view strip_white_space(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t next = begin;
    if (!is_white_space(next_code_point(s, next))) break;
    begin = next;
  }
  // From the end while it is ASCII: an ASCII byte is always a character of
  // its own, so a long text is not read through for its last character.
  for (std::size_t end = s.size(); end > begin; --end) {
    const auto byte = static_cast<unsigned char>(s[end - 1]);
    if (byte >= 0x80) break;
    if (!is_white_space(byte)) return s.substr(begin, end - begin);
  }
  // Reached with text left only when a non-ASCII byte stopped the backward scan. That byte alone
  // does not identify its character, so the text is decoded forward from begin, moving end past
  // each character that is not white space.
  std::size_t end = begin;  // just past the last character that is not white space
  for (std::size_t pos = begin; pos < s.size();)
    if (!is_white_space(next_code_point(s, pos))) end = pos;
  return s.substr(begin, end - begin);
}

namespace {

void append_repr(std::string& out, const PyValue& v);

// A mutable container being printed that is reached again inside itself
// prints as [...] or {...}, instead of recursing without end.
class ReprGuard {
 public:
  explicit ReprGuard(const PyValue& v) : object_(v.object()) {
    // Compares object identity, not equality, against the containers still being printed. A list
    // that appears twice side by side prints in full both times, because the first guard has
    // removed it before the second starts.
    for (const Object* o : open()) repeated_ = repeated_ || o == object_;
    if (!repeated_) open().push_back(object_);
  }
  ~ReprGuard() {
    // Only a guard that added its object removes it; a repeated one would otherwise pop an outer
    // container's entry.
    if (!repeated_) open().pop_back();
  }
  ReprGuard(const ReprGuard&) = delete;
  ReprGuard& operator=(const ReprGuard&) = delete;
  bool repeated() const { return repeated_; }

 private:
  static std::vector<const Object*>& open() {
    // One list per thread, so a container being printed on another thread is not taken for a
    // cycle.
    thread_local std::vector<const Object*> containers;
    return containers;
  }
  const Object* object_;
  bool repeated_ = false;
};

// The items of a container, one level below it; a text has no way to fail,
// so a nesting past the budget stops the computation.
void append_items(std::string& out, const std::vector<PyValue>& items) {
  NestingLevel level;
  level.stop_if_refused();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    append_repr(out, items[i]);
  }
}

void append_repr(std::string& out, const PyValue& v) {
  switch (v.kind()) {
    case PyKind::None:
      out += "None";
      return;
    case PyKind::Bool:
      out += v.get_bool() ? "True" : "False";
      return;
    case PyKind::Int:
      out += int_repr(v.get_int());
      return;
    case PyKind::BigInt: {
      auto text = bigint_repr(bigint_of(v));
      if (text) {
        out += *text;
      } else {
        // When bigint_repr yields no text, the size in bits is printed in its place, since this
        // function cannot report an error.
        out += "<int of " + std::to_string(bit_length(bigint_of(v))) + " bits>";
      }
      return;
    }
    case PyKind::Float:
      out += float_repr(v.get_float());
      return;
    case PyKind::Complex:
      out += complex_repr(v.re(), v.im());
      return;
    case PyKind::Fraction: {
      const mpq_class& q = fraction_of(v);
      out += "Fraction(" + q.get_num().get_str() + ", " + q.get_den().get_str() + ")";
      return;
    }
    case PyKind::Str:
      out += str_repr(v.str());
      return;
    case PyKind::List: {
      ReprGuard guard(v);
      if (guard.repeated()) {
        out += "[...]";
        return;
      }
      SharedBorrow borrow(v.seq().borrow);
      out += '[';
      append_items(out, v.items());
      out += ']';
      return;
    }
    case PyKind::Tuple: {
      // Tuples take no guard: a cycle through a tuple also passes through a mutable container,
      // whose guard ends it.
      out += '(';
      append_items(out, v.items());
      // A single item needs the trailing comma, as in "(1,)"; an empty tuple prints as "()".
      if (v.items().size() == 1) out += ',';
      out += ')';
      return;
    }
    case PyKind::Dict: {
      ReprGuard guard(v);
      if (guard.repeated()) {
        out += "{...}";
        return;
      }
      SharedBorrow borrow(v.dict().borrow);
      // Keys and values are appended here and not through append_items, so the dict takes its own
      // nesting level.
      NestingLevel level;
      level.stop_if_refused();
      out += '{';
      bool first = true;
      for (const DictEntry& e : v.dict().entries) {
        if (!first) out += ", ";
        first = false;
        append_repr(out, e.key);
        out += ": ";
        append_repr(out, e.value);
      }
      out += '}';
      return;
    }
    case PyKind::Set: {
      ReprGuard guard(v);
      if (guard.repeated()) {
        out += "{...}";
        return;
      }
      SharedBorrow borrow(v.seq().borrow);
      // An empty set needs its own text because "{}" already means an empty dict.
      if (v.items().empty()) {
        out += "set()";
        return;
      }
      out += '{';
      append_items(out, v.items());
      out += '}';
      return;
    }
    case PyKind::Function:
      out += "<function>";
      return;
    case PyKind::Pattern:
    case PyKind::Match:
      out += v.object()->repr();
      return;
    case PyKind::Sym:
      out += sym_value_repr(v);
      return;
    case PyKind::Poly:
      out += poly_value_repr(v);
      return;
    case PyKind::Mpf:
      // The number goes through a double, so digits beyond that precision do not appear.
      out += "mpf('" + float_repr(mpf_to_float(v)) + "')";
      return;
  }
}

}  // namespace

std::string value_repr(const PyValue& v) {
  std::string out;
  append_repr(out, v);
  return out;
}

std::string value_str(const PyValue& v) {
  if (v.is_str()) return std::string(v.str());
  if (v.is_fraction()) {
    const mpq_class& q = fraction_of(v);
    // A whole Fraction prints like an int: 3/1 gives "3" and 3/4 gives "3/4". Inside a container
    // the repr form "Fraction(3, 4)" is used, because append_repr handles the items.
    if (q.get_den() == 1) return q.get_num().get_str();
    return q.get_num().get_str() + "/" + q.get_den().get_str();
  }
  return value_repr(v);
}

std::vector<std::string> repr_all(std::span<const PyValue> values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (const PyValue& v : values) out.push_back(value_repr(v));
  return out;
}

}  // namespace tarnek
