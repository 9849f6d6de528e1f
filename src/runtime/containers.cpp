/*
 * Keeps sets and dicts as vectors in insertion order and finds elements with value_equal, so a
 * lookup is linear in the size and building a set is quadratic. set_item is the one path through
 * which dict_update_from, and so dict_merge, stores an entry. Reads run under a shared borrow and
 * writes under an exclusive one, and set_item lets the first end before it takes the second.
 */
#include "runtime/containers.h"

#include <string>

#include "runtime/ops.h"

namespace tarnek {

std::optional<std::size_t> find_equal(const std::vector<PyValue>& items, const PyValue& x) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (value_equal(items[i], x)) return i;
  return std::nullopt;
}

std::optional<std::size_t> dict_find(const PyValue& dict, const PyValue& key) {
  SharedBorrow borrow(dict.dict().borrow);
  const auto& entries = dict.dict().entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (value_equal(entries[i].key, key)) return i;
  return std::nullopt;
}

std::vector<PyValue> distinct_items(std::vector<PyValue> items) {
  std::vector<PyValue> kept;
  kept.reserve(items.size());
  for (PyValue& x : items)
    if (!find_equal(kept, x)) kept.push_back(std::move(x));
  return kept;
}

PyResult py_set(const PyValue& x) {
  PY_TRY(items, value_iterate(x));
  return new_set_value(distinct_items(std::move(items)));
}

RuleResult set_algebra(const PyValue& a, const PyValue& b, char op) {
  const auto list_or_set = [](const PyValue& v) { return v.is_list() || v.is_set(); };
  if (!list_or_set(a) || !list_or_set(b)) return std::nullopt;
  // Snapshots first, so a container may be combined with itself.
  PY_TRY(xs, value_iterate(a));
  PY_TRY(ys, value_iterate(b));
  std::vector<PyValue> out;
  switch (op) {
    case '|':
      // Repeats inside xs stay for now and go in distinct_items at the end: [1, 1, 2] | [2, 3]
      // gives [1, 1, 2, 3] here, then 1, 2, 3.
      out = xs;
      for (const PyValue& y : ys)
        if (!find_equal(xs, y)) out.push_back(y);
      break;
    case '&':
      // Where equal items differ in kind, the one from the left operand is kept: 1 & 1.0 yields 1.
      for (const PyValue& x : xs)
        if (find_equal(ys, x)) out.push_back(x);
      break;
    case '-':
      for (const PyValue& x : xs)
        if (!find_equal(ys, x)) out.push_back(x);
      break;
    case '^':
      for (const PyValue& x : xs)
        if (!find_equal(ys, x)) out.push_back(x);
      for (const PyValue& y : ys)
        if (!find_equal(xs, y)) out.push_back(y);
      break;
    default:
      return std::nullopt;
  }
  return PyResult(new_set_value(distinct_items(std::move(out))));
}

PyResult dict_merge(const PyValue& a, const PyValue& b) {
  if (!a.is_dict() || !b.is_dict()) return operand_error("|");
  PyValue merged = new_dict_value({});
  PY_CHECK(dict_update_from(merged, a));
  // b goes second so its values win, while shared keys keep a's place: {x: 1, y: 2} | {x: 3} is
  // {x: 3, y: 2}.
  PY_CHECK(dict_update_from(merged, b));
  return merged;
}

PyStatus dict_update_from(const PyValue& target, const PyValue& source) {
  if (source.is_dict()) {
    // The entries are copied and the borrow ended before the first set_item, which needs an
    // exclusive borrow of target; target and source may be the same dict.
    std::vector<DictEntry> entries;
    {
      SharedBorrow borrow(source.dict().borrow);
      entries = source.dict().entries;
    }
    for (DictEntry& e : entries) PY_CHECK(set_item(target, e.key, std::move(e.value)));
    return {};
  }
  if (source.is_list() || source.is_tuple()) {
    PY_TRY(items, value_iterate(source));
    for (const PyValue& item : items) {
      PY_TRY(pair, value_iterate(item));
      if (pair.size() != 2)
        return value_error("dictionary update sequence element has length " + std::to_string(pair.size()) +
                           "; 2 is required");
      PY_CHECK(set_item(target, pair[0], std::move(pair[1])));
    }
    return {};
  }
  return type_error("'object' is not a mapping");
}

PyOr<std::size_t> sequence_index(const PyValue& key, std::size_t size) {
  PY_TRY(i, value_as_int(key));
  const auto n = static_cast<std::int64_t>(size);
  // With size 3, -1 becomes 2, while -4 becomes -1 and is refused below. A negative i plus a
  // non-negative n cannot overflow.
  if (i < 0) i += n;
  if (i < 0 || i >= n) return index_error();
  return static_cast<std::size_t>(i);
}

PyOr<std::size_t> list_index(const PyValue& list, const PyValue& key) {
  std::size_t size;
  {
    SharedBorrow borrow(list.seq().borrow);
    size = list.items().size();
  }
  return sequence_index(key, size);
}

PyStatus set_item(const PyValue& c, const PyValue& k, PyValue v) {
  if (c.is_list()) {
    PY_TRY(i, list_index(c, k));
    PyValue old;
    {
      ExclusiveBorrow borrow(c.seq().borrow);
      old = std::exchange(c.items()[i], std::move(v));
    }
    return {};  // `old` is released here, outside the borrow
  }
  if (c.is_dict()) {
    // The position stays valid for the write below because nothing changes the entries in between.
    const std::optional<std::size_t> at = dict_find(c, k);
    // Declared outside the block so the replaced value outlives the borrow: releasing it may run
    // cleanup of whatever it held.
    PyValue old;
    {
      ExclusiveBorrow borrow(c.dict().borrow);
      auto& entries = c.dict().entries;
      if (at)
        old = std::exchange(entries[*at].value, std::move(v));
      else
        entries.push_back(DictEntry{k, std::move(v)});
    }
    return {};
  }
  return type_error("object does not support item assignment");
}

}  // namespace tarnek
