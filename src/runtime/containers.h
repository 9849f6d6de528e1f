#pragma once
// Building and changing containers: set(x), the set algebra of the operators,
// dict merge and update, and item assignment c[k] = v.
//
// Dicts and sets hash nothing: a key or element is found by a linear scan
// with value_equal, so 1, 1.0 and True are one key and any value (a list too)
// can be a key. Order is insertion order everywhere.
// (set_algebra and dict_merge, which the operators call, are declared in
// runtime/ops.h.)
#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// set(x): the items of x (value_iterate), equal ones kept once (the first).
PyResult py_set(const PyValue& x);
// The items with equal ones dropped, the first of each kept in its place.
std::vector<PyValue> distinct_items(std::vector<PyValue> items);

// The position of the first item equal to x, or none.
std::optional<std::size_t> find_equal(const std::vector<PyValue>& items, const PyValue& x);
// The position of the first entry of a dict whose key equals `key`, or none.
std::optional<std::size_t> dict_find(const PyValue& dict, const PyValue& key);

// Stores the entries of a dict, or the pairs of a list or tuple of pairs,
// into `target` with set_item; the first failure stops the update (entries
// stored before it remain).
PyStatus dict_update_from(const PyValue& target, const PyValue& source);

// c[k] = v for a list (integer index, negative from the end) or a dict (an
// equal key keeps its place and takes v; a new key is appended). On failure c
// is unchanged.
PyStatus set_item(const PyValue& c, const PyValue& k, PyValue v);

// An integer index into `size` items: bool or int, negative counted from the
// end; Index when it falls outside, Unsupported for a big int, Type for other
// kinds.
PyOr<std::size_t> sequence_index(const PyValue& key, std::size_t size);

// sequence_index into a list's items as they are now; the borrow that reads
// their number ends before the index is checked.
PyOr<std::size_t> list_index(const PyValue& list, const PyValue& key);

}  // namespace tarnek
