/*
 * Serves method calls by name. The public call_method picks a handler from the receiver's kind,
 * and inside a handler the name is compared with one string after another until a branch matches.
 * The helpers for lists and dicts take a shared borrow to read and an exclusive one to change, and
 * each borrow lasts only for its own small step, so a lookup has ended before the change that uses
 * its position begins. Failures come back as error values, passed on early by PY_TRY and PY_CHECK.
 */
#include "runtime/methods.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/bignum.h"
#include "runtime/containers.h"
#include "runtime/object_methods.h"
#include "runtime/ops.h"
#include "runtime/regex.h"
#include "runtime/str_methods.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

std::unexpected<PyError> no_such_method(std::string_view name) {
  return unsupported_error("method ." + std::string(name));
}

// conjugate, is_integer and bit_length; none when the name is not one of them
// or the receiver's kind does not have it.
std::optional<PyValue> numeric_method(const PyValue& v, std::string_view name) {
  // A bool becomes an int here, so conjugate of True gives 1. The other real kinds return the
  // receiver itself, and only a complex has a sign to flip.
  if (name == "conjugate") {
    switch (v.kind()) {
      case PyKind::Bool:
        return PyValue(v.get_int());
      case PyKind::Int:
      case PyKind::BigInt:
      case PyKind::Float:
      case PyKind::Fraction:
        return v;
      case PyKind::Complex:
        return py_complex(v.re(), -v.im());
      default:
        return std::nullopt;
    }
  }
  if (name == "is_integer") {
    switch (v.kind()) {
      case PyKind::Bool:
      case PyKind::Int:
      case PyKind::BigInt:
        return PyValue(true);
      case PyKind::Float: {
        const double x = v.get_float();
        // The isfinite test is needed because trunc of an infinity equals that infinity, which
        // would otherwise count as whole.
        return PyValue(std::isfinite(x) && std::trunc(x) == x);
      }
      case PyKind::Fraction:
        // Relies on the fraction being in lowest terms: one held as 4/2 would answer false.
        return PyValue(fraction_of(v).get_den() == 1);
      default:
        return std::nullopt;
    }
  }
  if (name == "bit_length") {
    if (v.is_small_int()) {
      const std::int64_t x = v.get_int();
      // Negating in unsigned arithmetic keeps the smallest int64 defined: its magnitude 2**63 does
      // not fit the signed type. For x = -8, m is 8, clzll gives 60 and the result is 4. Zero is
      // handled apart because __builtin_clzll(0) is undefined.
      const std::uint64_t m = x < 0 ? ~static_cast<std::uint64_t>(x) + 1 : static_cast<std::uint64_t>(x);
      return PyValue(m == 0 ? 0 : 64 - __builtin_clzll(m));
    }
    if (v.is_bigint()) return PyValue(bit_length(bigint_of(v)));
  }
  return std::nullopt;
}

// A snapshot of a list's elements.
std::vector<PyValue> list_items(const PyValue& list) {
  SharedBorrow borrow(list.seq().borrow);
  return list.items();
}

// The position of the first element of a list equal to x. The list is read
// under a shared borrow, so comparing it with itself is fine.
std::optional<std::size_t> list_find(const PyValue& list, const PyValue& x) {
  SharedBorrow borrow(list.seq().borrow);
  return find_equal(list.items(), x);
}

std::size_t list_size(const PyValue& list) {
  SharedBorrow borrow(list.seq().borrow);
  return list.items().size();
}

// Removes and returns the element at `at` (in range).
PyValue list_take(const PyValue& list, std::size_t at) {
  // The element is moved out before erase shifts the later ones down. It is handed to the caller,
  // so a caller that drops the result destroys it after the borrow has ended.
  ExclusiveBorrow borrow(list.seq().borrow);
  auto& items = list.items();
  PyValue out = std::move(items[at]);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
  return out;
}

// `at` may equal the size, which appends; anything larger is out of range for the iterator.
// Callers compute it before the call, so their shared borrow is gone when the exclusive one is
// taken.
void list_insert(const PyValue& list, std::size_t at, PyValue x) {
  ExclusiveBorrow borrow(list.seq().borrow);
  auto& items = list.items();
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(x));
}

// Besides the usual list methods this answers to deque names (appendleft, popleft) and set names
// (add, update, discard). The set names keep elements distinct by a linear search for each item.
// index and count do not arrive here from call_method, since sequence_method takes them first.
PyResult list_method(const PyValue& l, std::string_view name, std::span<const PyValue> args) {
  if (name == "append") {
    PY_TRY(x, method_arg(args, 0, name));
    list_insert(l, list_size(l), std::move(x));
    return PyValue();
  }
  if (name == "appendleft") {
    PY_TRY(x, method_arg(args, 0, name));
    list_insert(l, 0, std::move(x));
    return PyValue();
  }
  if (name == "extend") {
    PY_TRY(it, method_arg(args, 0, name));
    // A failed iteration also returns here, with the list untouched.
    PY_TRY(items, value_iterate(it));  // before the list changes: l.extend(l) doubles l
    ExclusiveBorrow borrow(l.seq().borrow);
    l.items().insert(l.items().end(), items.begin(), items.end());
    return PyValue();
  }
  if (name == "insert") {
    PY_TRY(index, method_arg(args, 0, name));
    PY_TRY(i, value_as_int(index));
    const auto n = static_cast<std::int64_t>(list_size(l));
    PY_TRY(x, method_arg(args, 1, name));
    // Out-of-range positions are clamped, not refused. With n = 3, -1 becomes 2, -5 becomes 0 and
    // 10 becomes 3.
    if (i < 0) i = std::max<std::int64_t>(0, i + n);
    if (i > n) i = n;
    list_insert(l, static_cast<std::size_t>(i), std::move(x));
    return PyValue();
  }
  if (name == "pop") {
    const std::size_t n = list_size(l);
    // Emptiness is tested before the argument is read, so popping an empty list is an index error
    // whatever was passed.
    if (n == 0) return index_error();
    if (args.empty()) return list_take(l, n - 1);
    PY_TRY(i, value_as_int(args[0]));
    // A negative index counts from the end once, and the range test follows. With n = 3, -1
    // becomes 2, while -4 becomes -1 and fails.
    if (i < 0) i += static_cast<std::int64_t>(n);
    if (i < 0 || i >= static_cast<std::int64_t>(n)) return index_error();
    return list_take(l, static_cast<std::size_t>(i));
  }
  if (name == "popleft") {
    if (list_size(l) == 0) return index_error();
    return list_take(l, 0);
  }
  if (name == "remove") {
    PY_TRY(x, method_arg(args, 0, name));
    const std::optional<std::size_t> at = list_find(l, x);
    if (!at) return value_error("list.remove(x): x not in list");
    list_take(l, *at);
    return PyValue();
  }
  if (name == "reverse") {
    ExclusiveBorrow borrow(l.seq().borrow);
    std::reverse(l.items().begin(), l.items().end());
    return PyValue();
  }
  if (name == "copy") return new_list_value(list_items(l));
  if (name == "clear") {
    // Declared outside the inner block so that the old elements are destroyed after the exclusive
    // borrow has been released, when the list is already empty.
    std::vector<PyValue> dropped;
    {
      ExclusiveBorrow borrow(l.seq().borrow);
      dropped.swap(l.items());
    }
    return PyValue();
  }
  if (name == "add") {
    PY_TRY(x, method_arg(args, 0, name));
    if (!list_find(l, x)) list_insert(l, list_size(l), std::move(x));
    return PyValue();
  }
  if (name == "update") {
    PY_TRY(it, method_arg(args, 0, name));
    PY_TRY(items, value_iterate(it));
    // Each search sees the items added before it, so repeats within the argument are dropped too:
    // [1] updated with [2, 2, 1] becomes [1, 2]. The items were collected beforehand, so passing
    // the list itself is harmless.
    for (PyValue& x : items)
      if (!list_find(l, x)) list_insert(l, list_size(l), std::move(x));
    return PyValue();
  }
  if (name == "discard") {
    PY_TRY(x, method_arg(args, 0, name));
    if (const std::optional<std::size_t> at = list_find(l, x)) list_take(l, *at);
    return PyValue();
  }
  return no_such_method(name);
}

// index and count of a list or tuple.
std::optional<PyResult> sequence_method(const PyValue& s, std::string_view name, std::span<const PyValue> args) {
  // An empty optional means the name belongs to another handler. A missing argument or an absent
  // element is instead a present result holding an error, which call_method returns as final.
  if (name != "index" && name != "count") return std::nullopt;
  PyResult x = method_arg(args, 0, name);
  if (!x) return x;
  PyOr<std::vector<PyValue>> items = value_iterate(s);
  if (!items) return std::unexpected(std::move(items.error()));
  if (name == "index") {
    if (const std::optional<std::size_t> at = find_equal(*items, *x)) return PyValue(*at);
    return value_error(value_repr(*x) + " is not in list");
  }
  std::size_t count = 0;
  for (const PyValue& y : *items)
    if (value_equal(y, *x)) ++count;
  return PyValue(count);
}

// Lookups go through dict_find, which yields a position in dict.entries. That position holds only
// until the entries change, so every branch uses it at once.
PyResult dict_method(const PyValue& d, std::string_view name, std::span<const PyValue> args) {
  DictObject& dict = d.dict();
  if (name == "get") {
    PY_TRY(k, method_arg(args, 0, name));
    if (const std::optional<std::size_t> at = dict_find(d, k)) {
      SharedBorrow borrow(dict.borrow);
      return dict.entries[*at].value;
    }
    // A missing key is no error here: the second argument is returned if given, else None.
    return args.size() > 1 ? args[1] : PyValue();
  }
  if (name == "pop") {
    PY_TRY(k, method_arg(args, 0, name));
    const std::optional<std::size_t> at = dict_find(d, k);
    if (!at) {
      if (args.size() > 1) return args[1];
      return key_error(value_repr(k));
    }
    // The entry is moved out under the exclusive borrow but outlives it, so its key is destroyed
    // only after the dict is free again.
    DictEntry removed;
    {
      ExclusiveBorrow borrow(dict.borrow);
      removed = std::move(dict.entries[*at]);
      dict.entries.erase(dict.entries.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    return std::move(removed.value);
  }
  if (name == "setdefault") {
    PY_TRY(k, method_arg(args, 0, name));
    // The default is asked for only once the key is known to be absent, so a present key needs
    // just one argument.
    if (dict_find(d, k)) return get_item(d, k);
    PY_TRY(value, method_arg(args, 1, name));
    PY_CHECK(set_item(d, k, value));
    return value;
  }
  if (name == "keys" || name == "values" || name == "items") {
    SharedBorrow borrow(dict.borrow);
    // The result is a new list in entry order, not a live view. Code that walks it can change the
    // dict meanwhile, and later changes to the dict do not show in it.
    std::vector<PyValue> out;
    out.reserve(dict.entries.size());
    for (const DictEntry& e : dict.entries) {
      if (name == "keys")
        out.push_back(e.key);
      else if (name == "values")
        out.push_back(e.value);
      else
        out.push_back(new_tuple_value({e.key, e.value}));
    }
    return new_list_value(std::move(out));
  }
  if (name == "copy") {
    SharedBorrow borrow(dict.borrow);
    return new_dict_value(dict.entries);
  }
  if (name == "clear") {
    std::vector<DictEntry> dropped;
    {
      ExclusiveBorrow borrow(dict.borrow);
      dropped.swap(dict.entries);
    }
    return PyValue();
  }
  if (name == "update") {
    PY_TRY(other, method_arg(args, 0, name));
    if (!other.is_dict()) return unsupported_error("dict.update with a non-dict");
    PY_CHECK(dict_update_from(d, other));
    return PyValue();
  }
  return no_such_method(name);
}

}  // namespace

// The span is checked on every access, so handlers can ask for arguments by position without
// testing the count first.
PyResult method_arg(std::span<const PyValue> args, std::size_t index, std::string_view name) {
  if (index >= args.size()) return type_error(std::string(name) + "() missing an argument");
  return args[index];
}

// The kinds in the switch return from it directly, so the shared steps below see only the rest.
// There the order is numeric names, then index and count, then the list or dict handler.
PyResult call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args) {
  switch (receiver.kind()) {
    case PyKind::Str:
      // translate is caught before str_method sees the name; its table is passed on as a value of
      // whatever kind.
      if (name == "translate") {
        PY_TRY(table, method_arg(args, 0, name));
        return str_translate(receiver.str(), table);
      }
      return str_method(receiver.str(), name, args);
    case PyKind::Set:
      return set_method(receiver, name, args);
    case PyKind::Pattern:
      return pattern_method(receiver, name, args);
    case PyKind::Match:
      return match_method(receiver, name, args);
    case PyKind::Sym:
      return expr_method(receiver, name, args);
    case PyKind::Poly:
      return poly_method(receiver, name, args);
    default:
      break;
  }
  if (std::optional<PyValue> r = numeric_method(receiver, name)) return std::move(*r);
  // Reached when the name is numeric but the kind lacks it, such as is_integer on a complex or
  // conjugate on a list.
  if (name == "conjugate" || name == "is_integer" || name == "bit_length") return no_such_method(name);
  if (receiver.is_list() || receiver.is_tuple()) {
    if (std::optional<PyResult> r = sequence_method(receiver, name, args)) return std::move(*r);
  }
  if (receiver.is_list()) return list_method(receiver, name, args);
  if (receiver.is_dict()) return dict_method(receiver, name, args);
  return no_such_method(name);
}

PyResult call_method(const PyValue& receiver, std::string_view name, std::initializer_list<PyValue> args) {
  // The span points into the caller's braced list, which lives until the full call expression
  // ends, so it must not be kept beyond the call.
  return call_method(receiver, name, std::span<const PyValue>(args.begin(), args.size()));
}

}  // namespace tarnek
