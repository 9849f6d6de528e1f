#include "runtime/text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/bignum.h"
#include "runtime/mpf.h"
#include "runtime/symbolic_iface.h"

namespace tarnek {

std::string int_repr(std::int64_t n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

std::string float_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";
  // Shortest round-trip digits in scientific form: "d.ddde+XX".
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t epos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, epos))
    if (c != '.') digits += c;
  int e = 0;
  std::string_view exp_text = sci.substr(epos + 1);
  if (exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), e);
  const int n = static_cast<int>(digits.size());

  std::string out;
  if (x < 0) out += '-';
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
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
  return t;
}

std::string complex_repr(double re, double im) {
  std::string i = complex_part_repr(im);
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
  const char quote = (has_single && !has_double) ? '"' : '\'';
  std::string out;
  out.reserve(text.size() + 2);
  out += quote;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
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

namespace {

// Length in bytes of a Unicode White_Space character at the start of s, or 0.
std::size_t white_space_at(std::string_view s) {
  if (s.empty()) return 0;
  const auto c0 = static_cast<unsigned char>(s[0]);
  if (c0 == ' ' || (c0 >= 0x09 && c0 <= 0x0D)) return 1;
  if (c0 == 0xC2 && s.size() >= 2) {
    const auto c1 = static_cast<unsigned char>(s[1]);
    return (c1 == 0x85 || c1 == 0xA0) ? 2 : 0;  // U+0085, U+00A0
  }
  if (s.size() < 3) return 0;
  const auto c1 = static_cast<unsigned char>(s[1]);
  const auto c2 = static_cast<unsigned char>(s[2]);
  if (c0 == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;  // U+1680
  if (c0 == 0xE2 && c1 == 0x80) {
    if (c2 >= 0x80 && c2 <= 0x8A) return 3;                // U+2000..U+200A
    if (c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF) return 3;  // U+2028, U+2029, U+202F
  }
  if (c0 == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;  // U+205F
  if (c0 == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;  // U+3000
  return 0;
}

// Length in bytes of a White_Space character ending s, or 0.
std::size_t white_space_before_end(std::string_view s) {
  for (std::size_t len = 1; len <= 3 && len <= s.size(); ++len) {
    if (white_space_at(s.substr(s.size() - len)) == len) return len;
  }
  return 0;
}

}  // namespace

std::string_view strip_white_space(std::string_view s) {
  while (std::size_t n = white_space_at(s)) s.remove_prefix(n);
  while (std::size_t n = white_space_before_end(s)) s.remove_suffix(n);
  return s;
}

namespace {

void append_repr(std::string& out, const PyValue& v);

void append_items(std::string& out, const std::vector<PyValue>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    append_repr(out, items[i]);
  }
}

void append_repr(std::string& out, const PyValue& v) {
  switch (v.kind()) {
    case PyKind::None: out += "None"; return;
    case PyKind::Bool: out += v.get_bool() ? "True" : "False"; return;
    case PyKind::Int: out += int_repr(v.get_int()); return;
    case PyKind::BigInt: {
      auto text = bigint_repr(bigint_of(v));
      if (text) {
        out += *text;
      } else {
        out += "<int of " + std::to_string(bit_length(bigint_of(v))) + " bits>";
      }
      return;
    }
    case PyKind::Float: out += float_repr(v.get_float()); return;
    case PyKind::Complex: out += complex_repr(v.re(), v.im()); return;
    case PyKind::Fraction: {
      const mpq_class& q = fraction_of(v);
      out += "Fraction(" + q.get_num().get_str() + ", " + q.get_den().get_str() + ")";
      return;
    }
    case PyKind::Str: out += str_repr(v.str()); return;
    case PyKind::List: {
      SharedBorrow borrow(v.seq().borrow);
      out += '[';
      append_items(out, v.items());
      out += ']';
      return;
    }
    case PyKind::Tuple: {
      out += '(';
      append_items(out, v.items());
      if (v.items().size() == 1) out += ',';
      out += ')';
      return;
    }
    case PyKind::Dict: {
      SharedBorrow borrow(v.dict().borrow);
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
      SharedBorrow borrow(v.seq().borrow);
      if (v.items().empty()) {
        out += "set()";
        return;
      }
      out += '{';
      append_items(out, v.items());
      out += '}';
      return;
    }
    case PyKind::Function: out += "<function>"; return;
    case PyKind::Pattern:
    case PyKind::Match: out += v.object()->repr(); return;
    case PyKind::Sym: out += sym_value_repr(v); return;
    case PyKind::Poly: out += poly_value_repr(v); return;
    case PyKind::Mpf: out += "mpf('" + float_repr(mpf_to_float(v)) + "')"; return;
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
