/*
 * Backs the dynamic value with its out-of-line parts: building and printing errors, freeing heap
 * payloads, making containers, and small questions answered by kind. Container builders allocate a
 * payload whose count starts at 1 and hand that reference to PyValue::adopt. When a PyValue drops
 * the last strong reference, object_release_slow takes over and frees the payload through destroy,
 * which re-enters it for nested values. That path shares two thread-local variables, so each
 * thread tracks its own release depth. Errors travel as returned std::unexpected values, while
 * fatal_stop ends the process.
 */
#include "runtime/value.h"

#include <cstdio>
#include <cstdlib>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "runtime/bignum.h"
#include "runtime/mpf.h"
#include "runtime/nesting.h"
#include "runtime/ops.h"
#include "runtime/symbolic_iface.h"

namespace tarnek {

// ---------------------------------------------------------------------------
// Errors

std::unexpected<PyError> py_error(ErrorKind kind, std::string message) {
  // The result converts to a std::expected of any value type with PyError as its error, so a
  // function can return it directly. The inputs list stays empty here; a caller that wants it
  // filled must do so itself.
  return std::unexpected(PyError{kind, std::move(message)});
}
std::unexpected<PyError> value_error(std::string message) { return py_error(ErrorKind::Value, std::move(message)); }
std::unexpected<PyError> type_error(std::string message) { return py_error(ErrorKind::Type, std::move(message)); }
std::unexpected<PyError> key_error(std::string message) { return py_error(ErrorKind::Key, std::move(message)); }
std::unexpected<PyError> unsupported_error(std::string message) {
  return py_error(ErrorKind::Unsupported, std::move(message));
}
std::unexpected<PyError> other_error(std::string message) { return py_error(ErrorKind::Other, std::move(message)); }
std::unexpected<PyError> zero_division_error() { return py_error(ErrorKind::ZeroDivision); }
std::unexpected<PyError> overflow_error() { return py_error(ErrorKind::Overflow); }
std::unexpected<PyError> index_error() { return py_error(ErrorKind::Index); }
std::unexpected<PyError> operand_error(std::string_view op) {
  std::string m = "unsupported operand for ";
  m += op;
  return type_error(std::move(m));
}

std::string_view error_kind_name(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Value:
      return "Value";
    case ErrorKind::ZeroDivision:
      return "ZeroDivision";
    case ErrorKind::Overflow:
      return "Overflow";
    case ErrorKind::Type:
      return "Type";
    case ErrorKind::Key:
      return "Key";
    case ErrorKind::Index:
      return "Index";
    case ErrorKind::Unsupported:
      return "Unsupported";
    case ErrorKind::Other:
      return "Other";
  }
  return "Other";
}

namespace {

// Characters a debug text writes as \u{h}: the non-printable ones (control,
// format, surrogate, private-use, unassigned, separators other than the
// space) and the combining marks that would attach to the quote before them.
bool escaped_in_debug_text(UChar32 c) {
  // The general category decides most cases. Anything left over is escaped only if it extends the
  // preceding grapheme, so a letter such as é passes while a lone U+0301 is escaped.
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return true;
    case U_SPACE_SEPARATOR:
      return c != ' ';
    default:
      return u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) != 0;
  }
}

}  // namespace

// Walks the message one code point at a time, so multi-byte characters are kept whole or escaped
// whole. A Value error with the message a"b gives Value("a\"b").
std::string fmt_error_kind(const PyError& error) {
  std::string out(error_kind_name(error.kind));
  if (error.kind == ErrorKind::ZeroDivision || error.kind == ErrorKind::Overflow || error.kind == ErrorKind::Index)
    return out;
  out += "(\"";
  const std::string& m = error.message;
  const auto length = static_cast<std::int32_t>(m.size());
  // U8_NEXT advances i itself, by at least one byte even on malformed input, so the loop ends
  // without an increment here. start remembers where the character began, for copying its bytes
  // unchanged.
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(m.data(), i, length, c);
    const bool malformed = c < 0;
    if (malformed) c = 0xFFFD;  // malformed bytes read as the replacement character
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case 0:
        out += "\\0";
        break;
      default:
        if (escaped_in_debug_text(c)) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
          out += buf;
        } else if (malformed) {
          out += "\xEF\xBF\xBD";
        } else {
          out.append(m, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        }
    }
  }
  out += "\")";
  return out;
}

void fatal_stop(std::string_view what) {
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// ---------------------------------------------------------------------------
// Objects

std::string Object::repr() const { return "<object>"; }

namespace {

// Runs once the strong count is zero. With weak references left, only the payload is dropped and
// the header must survive, because weak_release still reads its counts and deletes it later.
void destroy(Object* object) {
  if (object->weak == 0) {
    delete object;
    return;
  }
  object->clear();
}

// Releasing a container releases what it holds, one call deeper per level.
// A container nested deeper than the budget (a loop builds one without
// recursing) is released flat: past the budget the objects wait in a list
// that the outermost release owns and empties.
thread_local int release_depth = 0;
// Points at the vector local to the outermost release on this thread, and is set whenever
// release_depth is above zero.
thread_local std::vector<Object*>* waiting_release = nullptr;

}  // namespace

// The first release on a thread runs at depth 1 and each nested one goes one deeper until
// kMaxNesting, after which objects are queued. With a budget of N, a chain of N + 5 nested lists
// frees levels 1 to N recursively, queues level N + 1, and frees the rest from the loop below.
void object_release_slow(Object* object) {
  if (release_depth >= kMaxNesting) {
    waiting_release->push_back(object);
    return;
  }
  if (release_depth > 0) {
    ++release_depth;
    destroy(object);
    --release_depth;
    return;
  }
  std::vector<Object*> waiting;
  waiting_release = &waiting;
  release_depth = 1;
  destroy(object);
  // The depth is back at 1 for each queued object, so each gets the full budget again. Destroying
  // one may push more onto the same vector, hence the pointer is copied out and popped first.
  while (!waiting.empty()) {
    Object* next = waiting.back();
    waiting.pop_back();
    destroy(next);
  }
  // Both must be reset before returning: the vector dies with this call, and a depth left above
  // zero would make the next release push into it.
  release_depth = 0;
  waiting_release = nullptr;
}

void weak_retain(Object* object) {
  // The count is unsigned 32-bit, so reaching zero after an increment means it wrapped.
  if (++object->weak == 0) fatal_stop("reference count overflow");
}

void weak_release(Object* object) {
  // If strong references remain, the object stays and the last of them deletes it through destroy.
  if (--object->weak == 0 && object->refs == 0) delete object;
}

// ---------------------------------------------------------------------------
// Constructors

PyValue::PyValue(const char* text) : PyValue(std::string_view(text)) {}

PyValue::PyValue(std::string_view text) : kind_(PyKind::Str) { u_.o = new StrObject(text); }

PyValue PyValue::from_uint64(std::uint64_t v) {
  // The cast to a signed type matters: the unsigned 64-bit constructor calls back here only for
  // values above INT64_MAX. So 9223372036854775807 stays an Int, and 9223372036854775808 takes the
  // GMP path.
  if (v <= static_cast<std::uint64_t>(INT64_MAX)) return PyValue(static_cast<std::int64_t>(v));
  mpz_class z;
  // Imports one word of 8 bytes in native byte order, using all its bits.
  mpz_import(z.get_mpz_t(), 1, 1, sizeof v, 0, 0, &v);
  return int_from_bigint(std::move(z));
}

PyValue new_str_value(std::string_view text) { return PyValue(text); }

PyValue new_list_value(std::vector<PyValue> items) {
  return PyValue::adopt(PyKind::List, new SeqObject(std::move(items)));
}

PyValue new_tuple_value(std::vector<PyValue> items) {
  return PyValue::adopt(PyKind::Tuple, new SeqObject(std::move(items)));
}

PyValue new_dict_value(std::vector<DictEntry> entries) {
  return PyValue::adopt(PyKind::Dict, new DictObject(std::move(entries)));
}

PyValue new_set_value(std::vector<PyValue> items) {
  return PyValue::adopt(PyKind::Set, new SeqObject(std::move(items)));
}

PyValue list_from_floats(std::span<const double> values) {
  std::vector<PyValue> items;
  items.reserve(values.size());
  for (double x : values) items.emplace_back(x);
  return new_list_value(std::move(items));
}

PyValue list_of(std::initializer_list<PyValue> items) { return new_list_value(std::vector<PyValue>(items)); }

PyValue tuple_of(std::initializer_list<PyValue> items) { return new_tuple_value(std::vector<PyValue>(items)); }

// Compares each entry with those already kept, so the cost grows with the square of the count. A
// repeated key keeps its first position and takes the last value: {"a": 1, "b": 2, "a": 3} yields
// "a": 3, then "b": 2.
PyValue dict_of(std::initializer_list<DictEntry> entries) {
  std::vector<DictEntry> kept;
  kept.reserve(entries.size());
  for (const DictEntry& e : entries) {
    bool found = false;
    for (DictEntry& k : kept) {
      if (value_equal(k.key, e.key)) {
        k.value = e.value;
        found = true;
        break;
      }
    }
    if (!found) kept.push_back(e);
  }
  return new_dict_value(std::move(kept));
}

PyValue set_of(std::initializer_list<PyValue> items) {
  std::vector<PyValue> kept;
  kept.reserve(items.size());
  for (const PyValue& x : items) {
    bool found = false;
    for (const PyValue& k : kept) {
      if (value_equal(k, x)) {
        found = true;
        break;
      }
    }
    if (!found) kept.push_back(x);
  }
  return new_set_value(std::move(kept));
}

// ---------------------------------------------------------------------------
// Small operations

bool value_truthy(const PyValue& v) {
  switch (v.kind()) {
    case PyKind::None:
      return false;
    case PyKind::Bool:
      return v.get_bool();
    case PyKind::Int:
      return v.get_int() != 0;
    case PyKind::Float:
      return v.get_float() != 0.0;  // NaN is true
    case PyKind::Complex:
      // Either part being NaN makes the number true; -0.0 counts as zero.
      return v.re() != 0.0 || v.im() != 0.0;
    case PyKind::Fraction:
      return sgn(fraction_of(v)) != 0;
    case PyKind::Str:
      return !v.str().empty();
    case PyKind::List:
    case PyKind::Tuple:
    case PyKind::Set:
      return !v.items().empty();
    case PyKind::Dict:
      return !v.dict().entries.empty();
    case PyKind::Sym:
      return sym_value_truthy(v);
    case PyKind::Poly:
      return poly_value_truthy(v);
    case PyKind::Mpf:
      return mpf_truthy(v);
    // A BigInt is true without a look at its digits, which relies on zero being held as an Int.
    case PyKind::BigInt:
    case PyKind::Function:
    case PyKind::Pattern:
    case PyKind::Match:
      return true;
  }
  return true;
}

PyOr<std::int64_t> value_as_int(const PyValue& v) {
  // True gives 1 and False gives 0. A float is refused even when whole: 3.0 is a Type error, not
  // 3.
  if (v.is_small_int()) return v.get_int();
  if (v.is_bigint()) return unsupported_error("an integer beyond 64 bits");
  return type_error("an integer is required");
}

std::string_view type_name(const PyValue& v) {
  switch (v.kind()) {
    case PyKind::None:
      return "NoneType";
    case PyKind::Bool:
      return "bool";
    // Both integer representations share one name, so messages built from it do not show which one
    // a value uses.
    case PyKind::Int:
    case PyKind::BigInt:
      return "int";
    case PyKind::Float:
      return "float";
    case PyKind::Complex:
      return "complex";
    case PyKind::Fraction:
      return "Fraction";
    case PyKind::Str:
      return "str";
    case PyKind::List:
      return "list";
    case PyKind::Tuple:
      return "tuple";
    case PyKind::Dict:
      return "dict";
    case PyKind::Set:
      return "set";
    case PyKind::Function:
      return "function";
    case PyKind::Pattern:
      return "re.Pattern";
    case PyKind::Match:
      return "re.Match";
    case PyKind::Sym:
      return "Expr";
    case PyKind::Poly:
      return "Poly";
    case PyKind::Mpf:
      return "mpf";
  }
  return "object";
}

// Collects all the items before counting them, so an iteration error is returned ahead of a count
// mismatch. Unpacking three items with n = 2 fails as a whole; no partial result comes back.
PyOr<std::vector<PyValue>> unpack(const PyValue& v, std::size_t n) {
  PY_TRY(items, value_iterate(v));
  if (items.size() != n) return value_error("unpack");
  return items;
}

}  // namespace tarnek
