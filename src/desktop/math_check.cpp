/*
 * Checks a JSON value that describes a formula as nested nodes, each an array of a string tag
 * followed by its arguments. check walks the tree depth first and uses check_all for lists, and
 * the first fault found is passed up unchanged as text. No value means that the whole tree passed.
 */
#include "desktop/math_check.h"

#include <string_view>

#include "desktop/math_layout.h"

namespace tarnek {
namespace {

using Fault = std::optional<std::string>;

Fault not_a_node(const JsonValue& v) { return "not a node: " + write_json(v); }

Fault unknown(std::string_view tag, std::size_t n) {
  return "unknown node " + std::string(tag) + " with " + std::to_string(n) + " arguments";
}

Fault text_fault(std::string_view tag) { return std::string(tag) + ": text"; }

Fault check(const JsonValue& v);

// Stops at the first faulty item; an empty list passes.
Fault check_all(const JsonArray& items) {
  for (const JsonValue& item : items)
    if (Fault f = check(item)) return f;
  return std::nullopt;
}

Fault check(const JsonValue& v) {
  if (!v.is_array() || v.as_array().empty() || !v.as_array()[0].is_string()) return not_a_node(v);
  const JsonArray& a = v.as_array();
  const std::string& tag = a[0].as_string();
  const std::size_t n = a.size() - 1;
  // Counts arguments from 0 while `a` still holds the tag in front, so is_string(1) looks at a[2].
  auto is_string = [&](std::size_t i) { return a[i + 1].is_string(); };

  // The one tag of two characters, so it is handled before the length test below.
  if (tag == "^_") {
    if (n != 3) return unknown(tag, n);
    for (std::size_t i = 1; i <= 3; ++i)
      if (Fault f = check(a[i])) return f;
    return std::nullopt;
  }
  // Turns away the empty tag too, so tag[0] exists in the switch.
  if (tag.size() != 1) return unknown(tag, n);
  switch (tag[0]) {
    case 'i':
    case 'k':
    case 'n':
    case 'o':
    case 'p':
    case 'r':
    case 't':
      // Arguments after the first are accepted and not looked at.
      if (n < 1 || !is_string(0)) return text_fault(tag);
      return std::nullopt;
    case 'g':
      if (n < 1 || !a[1].is_array()) return std::string("g: row");
      return check_all(a[1].as_array());
    case 's':
      if (n < 1 || !finite_number(a[1])) return space_error();
      return std::nullopt;
    case '^':
    case '_':
      if (n != 2) return unknown(tag, n);
      if (Fault f = check(a[1])) return f;
      return check(a[2]);
    case 'f':
      if (n < 2) return unknown(tag, n);
      if (Fault f = check(a[1])) return f;
      return check(a[2]);
    case 'q':
      if (n < 1) return unknown(tag, n);
      if (Fault f = check(a[1])) return f;
      if (n >= 2) return check(a[2]);
      return std::nullopt;
    case 'a':
      if (n != 2) return unknown(tag, n);
      if (!is_string(0)) return text_fault(tag);
      return check(a[2]);
    case 'd':
      if (n != 3) return unknown(tag, n);
      if (!is_string(0) || !is_string(1)) return text_fault(tag);
      return check(a[3]);
    case 'L':
      if (n != 3) return unknown(tag, n);
      if (!is_string(0)) return text_fault(tag);
      for (std::size_t i = 2; i <= 3; ++i)
        if (!a[i].is_null())
          if (Fault f = check(a[i])) return f;
      return std::nullopt;
    case 'm': {
      if (n < 3) return unknown(tag, n);
      if (!a[1].is_array()) return std::string("m: rows");
      for (const JsonValue& row : a[1].as_array()) {
        if (!row.is_array()) return std::string("m: row");
        if (Fault f = check_all(row.as_array())) return f;
      }
      // Tested after the rows, so a faulty cell is reported first; n of at least 3 keeps both
      // indexes in range.
      if (!is_string(1) || !is_string(2)) return text_fault(tag);
      return std::nullopt;
    }
    default:
      return unknown(tag, n);
  }
}

}  // namespace

std::optional<std::string> math_to_text(const JsonValue& value) { return check(value); }

std::string space_error() { return "s: em"; }

}  // namespace tarnek
