#pragma once
// PyValue: the one dynamic value every procedure computes with.
//
// Scalars (None, bool, int, float, complex) live inline; every other kind is a
// handle to a heap object with a plain (non-atomic) reference count. Values
// never cross threads. Lists, dicts and sets are mutable and aliased: copying
// the value shares the object, as Python's names do.
//
// Errors are values: a fallible operation returns PyResult (a PyValue or a
// PyError). Inside a function that itself returns a std::expected<_, PyError>,
// PY_TRY / PY_Q pass an error upward:
//
//   PyResult mean(const PyValue& xs) {
//     PY_TRY(items, value_iterate(xs));
//     PyValue total = 0;
//     for (const PyValue& x : items) total = PY_Q(py_add(total, x));
//     return py_truediv(total, static_cast<int64_t>(items.size()));
//   }
//
// Plain C++ numbers and strings convert implicitly to PyValue (3, 2.5, "x",
// true), so operators read naturally: py_mul(x, 2). Containers are built
// with list_of({...}), tuple_of({...}), set_of({...}) and dict_of({{k, v}}).
//
// Big integers and fractions (GMP) are in runtime/bignum.h; operators and
// comparisons in runtime/ops.h; texts in runtime/text.h.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnek {

// The 18 kinds, in their fixed order.
enum class PyKind : std::uint8_t {
  None,
  Bool,
  Int,
  BigInt,
  Float,
  Complex,
  Fraction,
  Str,
  List,
  Tuple,
  Dict,
  Set,
  Function,
  Pattern,
  Match,
  Sym,
  Poly,
  Mpf,
};

// ---------------------------------------------------------------------------
// Errors

enum class ErrorKind : std::uint8_t {
  Value,
  ZeroDivision,
  Overflow,
  Type,
  Key,
  Index,
  Unsupported,
  Other,
};

// A runtime error. ZeroDivision, Overflow and Index carry no message.
struct PyError {
  ErrorKind kind = ErrorKind::Other;
  std::string message;
  // For a procedure's refusal of values past its bounds, the inputs whose
  // values the engine quotes as they were typed; empty for any other error.
  std::vector<std::string> inputs = {};
};

class PyValue;

template <class T>
using PyOr = std::expected<T, PyError>;
using PyResult = std::expected<PyValue, PyError>;
using PyStatus = std::expected<void, PyError>;

// An operator rule that may not apply to its operands: nullopt means "not
// applicable, try the next rule"; otherwise the rule's result.
using RuleResult = std::optional<PyResult>;

std::unexpected<PyError> py_error(ErrorKind kind, std::string message = {});
std::unexpected<PyError> value_error(std::string message);
std::unexpected<PyError> type_error(std::string message);
std::unexpected<PyError> key_error(std::string message);
std::unexpected<PyError> unsupported_error(std::string message);
std::unexpected<PyError> other_error(std::string message);
std::unexpected<PyError> zero_division_error();
std::unexpected<PyError> overflow_error();
std::unexpected<PyError> index_error();
// Type "unsupported operand for " followed by the operator text.
std::unexpected<PyError> operand_error(std::string_view op);

// The kind name used in diagnostics ("ZeroDivision", "Value", ...).
std::string_view error_kind_name(ErrorKind kind);
// Debug text: `Index`, or `Value("message")` with the message quoted.
std::string fmt_error_kind(const PyError& error);

// A failure that cannot happen with correct procedures (a borrow conflict, an
// overflowing reference count): print the reason and stop the program.
[[noreturn]] void fatal_stop(std::string_view what);

#define PY_CONCAT_INNER(a, b) a##b
#define PY_CONCAT(a, b) PY_CONCAT_INNER(a, b)

// PY_TRY(name, expr): evaluate a std::expected; on error return it from the
// enclosing function, otherwise bind its value to `name`.
#define PY_TRY(name, expr)                                                                                    \
  auto PY_CONCAT(py_try_, __LINE__) = (expr);                                                                 \
  if (!PY_CONCAT(py_try_, __LINE__)) return std::unexpected(std::move(PY_CONCAT(py_try_, __LINE__).error())); \
  auto name = std::move(*PY_CONCAT(py_try_, __LINE__))

// PY_CHECK(expr): the same for a status (or any result whose value is unused).
#define PY_CHECK(expr)                                                                \
  do {                                                                                \
    auto py_check_result = (expr);                                                    \
    if (!py_check_result) return std::unexpected(std::move(py_check_result.error())); \
  } while (0)

// PY_Q(expr): the value of a std::expected, usable inside an expression;
// on error the enclosing function returns it (a GNU statement expression).
// Never inside a braced list or among several arguments of a call: the
// return would leave the values already built there undestroyed. Take the
// value into a local first (`ctest -R layout` refuses the pattern).
#define PY_Q(expr)                                                            \
  ({                                                                          \
    auto py_q_result = (expr);                                                \
    if (!py_q_result) return std::unexpected(std::move(py_q_result.error())); \
    std::move(*py_q_result);                                                  \
  })

// ---------------------------------------------------------------------------
// Heap objects

// Base of every shared payload. `weak` is used only by function cells: when the
// last strong reference goes while weak ones remain, clear() drops the payload
// and the header stays until the last weak reference goes.
struct Object {
  std::uint32_t refs = 1;
  std::uint32_t weak = 0;

  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  virtual void clear() {}
  // The repr of kinds whose payload the core does not know (re.Pattern,
  // re.Match); overridden by their objects.
  virtual std::string repr() const;
};

void object_release_slow(Object* object);
void weak_retain(Object* object);
void weak_release(Object* object);

// Borrow state of a mutable container: a read holds a shared borrow, a
// mutation an exclusive one; a conflict is a fatal stop.
struct BorrowState {
  std::int32_t state = 0;  // > 0: readers; -1: one writer
};

class SharedBorrow {
 public:
  explicit SharedBorrow(BorrowState& b) : b_(b) {
    if (b_.state < 0) fatal_stop("a container was read while it was being changed");
    ++b_.state;
  }
  ~SharedBorrow() { --b_.state; }
  SharedBorrow(const SharedBorrow&) = delete;
  SharedBorrow& operator=(const SharedBorrow&) = delete;

 private:
  BorrowState& b_;
};

class ExclusiveBorrow {
 public:
  explicit ExclusiveBorrow(BorrowState& b) : b_(b) {
    if (b_.state != 0) fatal_stop("a container was changed while it was being used");
    b_.state = -1;
  }
  ~ExclusiveBorrow() { b_.state = 0; }
  ExclusiveBorrow(const ExclusiveBorrow&) = delete;
  ExclusiveBorrow& operator=(const ExclusiveBorrow&) = delete;

 private:
  BorrowState& b_;
};

// ---------------------------------------------------------------------------
// The value

class PyValue {
 public:
  PyValue() noexcept : kind_(PyKind::None) {}
  PyValue(bool b) noexcept : kind_(PyKind::Bool) { u_.b = b; }
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) PyValue(T v)
  noexcept(!(std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t))) : kind_(PyKind::None) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (v > static_cast<T>(INT64_MAX)) {
        *this = from_uint64(static_cast<std::uint64_t>(v));
        return;
      }
    }
    kind_ = PyKind::Int;
    u_.i = static_cast<std::int64_t>(v);
  }
  template <std::floating_point T>
  PyValue(T v) noexcept : kind_(PyKind::Float) {
    u_.f = static_cast<double>(v);
  }
  PyValue(const char* text);
  PyValue(std::string_view text);
  PyValue(const std::string& text) : PyValue(std::string_view(text)) {}
  template <class T>
  PyValue(T*) = delete;    // no accidental pointer-to-bool values
  PyValue(char) = delete;  // a character is a str: write "a", not 'a'

  static PyValue complex(double re, double im) noexcept {
    PyValue v;
    v.kind_ = PyKind::Complex;
    v.u_.c = {re, im};
    return v;
  }
  // Takes over the object's initial reference.
  static PyValue adopt(PyKind kind, Object* object) noexcept {
    PyValue v;
    v.kind_ = kind;
    v.u_.o = object;
    return v;
  }
  static PyValue from_uint64(std::uint64_t v);

  PyValue(const PyValue& other) noexcept : kind_(other.kind_), u_(other.u_) { retain(); }
  PyValue(PyValue&& other) noexcept : kind_(other.kind_), u_(other.u_) { other.kind_ = PyKind::None; }
  PyValue& operator=(const PyValue& other) noexcept {
    if (this != &other) {
      PyValue copy(other);
      swap(copy);
    }
    return *this;
  }
  PyValue& operator=(PyValue&& other) noexcept {
    if (this != &other) {
      PyValue taken(std::move(other));
      swap(taken);
    }
    return *this;
  }
  ~PyValue() { release(); }

  void swap(PyValue& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(u_, other.u_);
  }

  PyKind kind() const noexcept { return kind_; }
  bool is_none() const noexcept { return kind_ == PyKind::None; }
  bool is_bool() const noexcept { return kind_ == PyKind::Bool; }
  bool is_int() const noexcept { return kind_ == PyKind::Int; }
  bool is_bigint() const noexcept { return kind_ == PyKind::BigInt; }
  bool is_float() const noexcept { return kind_ == PyKind::Float; }
  bool is_complex() const noexcept { return kind_ == PyKind::Complex; }
  bool is_fraction() const noexcept { return kind_ == PyKind::Fraction; }
  bool is_str() const noexcept { return kind_ == PyKind::Str; }
  bool is_list() const noexcept { return kind_ == PyKind::List; }
  bool is_tuple() const noexcept { return kind_ == PyKind::Tuple; }
  bool is_dict() const noexcept { return kind_ == PyKind::Dict; }
  bool is_set() const noexcept { return kind_ == PyKind::Set; }
  bool is_function() const noexcept { return kind_ == PyKind::Function; }
  bool is_sym() const noexcept { return kind_ == PyKind::Sym; }
  bool is_poly() const noexcept { return kind_ == PyKind::Poly; }
  bool is_mpf() const noexcept { return kind_ == PyKind::Mpf; }
  // bool or int (the 64-bit integers).
  bool is_small_int() const noexcept { return kind_ == PyKind::Int || kind_ == PyKind::Bool; }
  // bool, int or big int.
  bool is_integer() const noexcept { return is_small_int() || kind_ == PyKind::BigInt; }
  // list, tuple or set (one representation).
  bool is_seq() const noexcept { return kind_ == PyKind::List || kind_ == PyKind::Tuple || kind_ == PyKind::Set; }
  bool is_heap() const noexcept { return is_heap_kind(kind_); }
  static constexpr bool is_heap_kind(PyKind k) noexcept { return ((1u << static_cast<unsigned>(k)) & kHeapMask) != 0; }

  // Unchecked payload access: the caller has tested the kind.
  bool get_bool() const noexcept { return u_.b; }
  // bool or int as a 64-bit integer.
  std::int64_t get_int() const noexcept { return kind_ == PyKind::Bool ? u_.b : u_.i; }
  double get_float() const noexcept { return u_.f; }
  double re() const noexcept { return u_.c.re; }
  double im() const noexcept { return u_.c.im; }
  Object* object() const noexcept { return u_.o; }
  std::string_view str() const noexcept;         // str
  struct SeqObject& seq() const noexcept;        // list, tuple, set
  std::vector<PyValue>& items() const noexcept;  // list, tuple, set
  struct DictObject& dict() const noexcept;      // dict

 private:
  static constexpr unsigned kHeapMask = 0x3FFFFu & ~((1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5));

  void retain() const noexcept {
    if (is_heap() && ++u_.o->refs == 0) fatal_stop("reference count overflow");
  }
  void release() noexcept {
    if (is_heap() && --u_.o->refs == 0) object_release_slow(u_.o);
  }

  PyKind kind_;
  union Payload {
    struct {
      double re, im;
    } c{0.0, 0.0};
    bool b;
    std::int64_t i;
    double f;
    Object* o;
  } u_;
};

// The payloads the core defines. Big int and Fraction are in bignum.h; the
// function, pattern, match, symbolic, Poly and mpf objects belong to their
// own modules and are reached through Object.
struct StrObject final : Object {
  std::string text;  // UTF-8
  explicit StrObject(std::string_view t) : text(t) {}
};

// list, tuple and set: a vector of values. Tuples never take borrows.
struct SeqObject final : Object {
  BorrowState borrow;
  std::vector<PyValue> items;
  explicit SeqObject(std::vector<PyValue> v) : items(std::move(v)) {}
};

struct DictEntry {
  PyValue key;
  PyValue value;
};

// dict: entries in insertion order, found by a linear scan with value_equal.
struct DictObject final : Object {
  BorrowState borrow;
  std::vector<DictEntry> entries;
  explicit DictObject(std::vector<DictEntry> e) : entries(std::move(e)) {}
};

inline std::string_view PyValue::str() const noexcept { return static_cast<StrObject*>(u_.o)->text; }
inline SeqObject& PyValue::seq() const noexcept { return *static_cast<SeqObject*>(u_.o); }
inline std::vector<PyValue>& PyValue::items() const noexcept { return static_cast<SeqObject*>(u_.o)->items; }
inline DictObject& PyValue::dict() const noexcept { return *static_cast<DictObject*>(u_.o); }

// ---------------------------------------------------------------------------
// Constructors

inline PyValue py_complex(double re, double im) { return PyValue::complex(re, im); }
PyValue new_str_value(std::string_view text);
PyValue new_list_value(std::vector<PyValue> items);
PyValue new_tuple_value(std::vector<PyValue> items);
// Wraps the entries as given: keys are not compared (the caller supplies
// distinct keys).
PyValue new_dict_value(std::vector<DictEntry> entries);
// Wraps the elements as given (the caller supplies distinct elements).
PyValue new_set_value(std::vector<PyValue> items);
PyValue list_from_floats(std::span<const double> values);

// Literals for procedure code.
PyValue list_of(std::initializer_list<PyValue> items);
PyValue tuple_of(std::initializer_list<PyValue> items);
// Later equal keys replace the value of the first, as a dict display does.
PyValue dict_of(std::initializer_list<DictEntry> entries);
// Equal elements are kept once (the first), as a set display does.
PyValue set_of(std::initializer_list<PyValue> items);

// ---------------------------------------------------------------------------
// Small operations every Part uses

bool value_truthy(const PyValue& v);
// bool or int; a big int fails Unsupported "an integer beyond 64 bits", every
// other kind Type "an integer is required".
PyOr<std::int64_t> value_as_int(const PyValue& v);
// "NoneType", "bool", "int" (big ints too), "float", ... "mpf".
std::string_view type_name(const PyValue& v);
// The items of an iterable that must hold exactly n of them; Value "unpack"
// otherwise.
PyOr<std::vector<PyValue>> unpack(const PyValue& v, std::size_t n);

}  // namespace tarnek
