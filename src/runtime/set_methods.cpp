// The methods of a set receiver. Every call works on a snapshot of the
// receiver's elements taken first; a method that changes the set writes its
// result back at the end, so s.update(s) behaves as on a copy.
#include <string>
#include <vector>

#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// find_equal gives an index, so has_value is the test: an element found at index 0 counts as
// present.
bool contains(const std::vector<PyValue>& items, const PyValue& x) { return find_equal(items, x).has_value(); }

void replace_elements(const PyValue& set, std::vector<PyValue> elements) {
  {
    ExclusiveBorrow borrow(set.seq().borrow);
    set.items().swap(elements);
  }
  // The old elements are released here, outside the borrow.
}

// Removes the first element equal to x; whether one was found.
bool remove_equal(const PyValue& set, const PyValue& x) {
  // The index found under the shared borrow is used again under the exclusive one, so nothing may
  // change the set between the two blocks.
  std::optional<std::size_t> at;
  {
    SharedBorrow borrow(set.seq().borrow);
    at = find_equal(set.items(), x);
  }
  if (!at) return false;
  // Declared outside the block so that the element taken out is released only after the exclusive
  // borrow has ended.
  PyValue removed;
  {
    ExclusiveBorrow borrow(set.seq().borrow);
    auto& items = set.items();
    removed = std::move(items[*at]);
    // Erasing shifts the later elements down and keeps their order, which pop depends on when it
    // takes the front one.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(*at));
  }
  return true;
}

}  // namespace

PyResult set_method(const PyValue& set, std::string_view name, std::span<const PyValue> args) {
  std::vector<PyValue> snapshot;
  {
    // The borrow covers only the copy. An argument that is this same set can then be iterated, and
    // the write at the end can take its own exclusive borrow.
    SharedBorrow borrow(set.seq().borrow);
    snapshot = set.items();
  }

  if (name == "add") {
    PY_TRY(x, method_arg(args, 0, name));
    // An equal element already present stays and x is dropped. The test reads the snapshot, the
    // append goes to the live set.
    if (!contains(snapshot, x)) {
      ExclusiveBorrow borrow(set.seq().borrow);
      set.items().push_back(std::move(x));
    }
    return PyValue();
  }
  if (name == "discard" || name == "remove") {
    PY_TRY(x, method_arg(args, 0, name));
    if (!remove_equal(set, x) && name == "remove") return key_error(value_repr(x));
    return PyValue();
  }

  // Every other name iterates all its arguments first.
  std::vector<std::vector<PyValue>> arg_items;
  // Each argument becomes a vector of its own, which the branches below may move from. An argument
  // that fails to iterate ends the call here, even when the name turns out to be unknown.
  arg_items.reserve(args.size());
  for (const PyValue& a : args) {
    PY_TRY(items, value_iterate(a));
    arg_items.push_back(std::move(items));
  }

  if (name == "pop") {
    if (snapshot.empty()) return key_error("'pop from an empty set'");
    // add appends, so the front is the element that has been in the set longest: after adding 3
    // and then 1, pop returns 3.
    PyValue oldest = snapshot.front();
    snapshot.erase(snapshot.begin());
    replace_elements(set, std::move(snapshot));
    return oldest;
  }
  if (name == "copy") return new_set_value(std::move(snapshot));
  if (name == "clear") {
    replace_elements(set, {});
    return PyValue();
  }
  if (name == "union" || name == "update") {
    std::vector<PyValue> out = std::move(snapshot);
    // Testing against the growing result also drops repeats within and between arguments: {1, 2}
    // with [2, 3, 3] gives 1, 2, 3.
    for (std::vector<PyValue>& items : arg_items)
      for (PyValue& x : items)
        if (!contains(out, x)) out.push_back(std::move(x));
    if (name == "union") return new_set_value(std::move(out));
    replace_elements(set, std::move(out));
    return PyValue();
  }
  if (name == "intersection" || name == "intersection_update" || name == "difference" || name == "difference_update") {
    const bool keep_common = name.starts_with("intersection");
    std::vector<PyValue> out;
    for (PyValue& x : snapshot) {
      bool keep = true;
      for (const std::vector<PyValue>& items : arg_items) {
        // One argument that disagrees is enough to drop x. For {1, 2, 3} with [2, 3] and [3],
        // intersection leaves 3 and difference leaves 1; without arguments everything stays.
        if (contains(items, x) != keep_common) {
          keep = false;
          break;
        }
      }
      if (keep) out.push_back(std::move(x));
    }
    if (!name.ends_with("_update")) return new_set_value(std::move(out));
    replace_elements(set, std::move(out));
    return PyValue();
  }
  if (name == "symmetric_difference") {
    PY_TRY(other, method_arg(args, 0, name));
    (void)other;
    // The second loop below tests only against the snapshot, so repeats must go first: {1, 2} with
    // [2, 3, 3] gives 1, 3.
    const std::vector<PyValue> b = distinct_items(arg_items[0]);
    std::vector<PyValue> out;
    for (const PyValue& x : snapshot)
      if (!contains(b, x)) out.push_back(x);
    for (const PyValue& y : b)
      if (!contains(snapshot, y)) out.push_back(y);
    return new_set_value(std::move(out));
  }
  if (name == "issubset" || name == "issuperset" || name == "isdisjoint") {
    PY_TRY(other, method_arg(args, 0, name));
    (void)other;
    const std::vector<PyValue>& a1 = arg_items[0];
    if (name == "issubset") {
      for (const PyValue& x : snapshot)
        if (!contains(a1, x)) return PyValue(false);
      return PyValue(true);
    }
    if (name == "issuperset") {
      for (const PyValue& y : a1)
        if (!contains(snapshot, y)) return PyValue(false);
      return PyValue(true);
    }
    for (const PyValue& x : snapshot)
      if (contains(a1, x)) return PyValue(false);
    return PyValue(true);
  }
  return unsupported_error("method set." + std::string(name));
}

}  // namespace tarnek
