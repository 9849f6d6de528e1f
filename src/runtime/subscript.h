#pragma once
// Reading and deleting elements, slices, membership, and the binding of
// keyword arguments by name. (Item assignment is set_item in containers.h.)
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// obj[key]: a character of a str (counted in characters), an element of a
// list or tuple (negative from the end), the value of a dict's equal key
// (Key with the key's repr when absent), a group of a re.Match.
PyResult get_item(const PyValue& obj, const PyValue& key);

// obj[start:stop:step] with Python's clamping; a bound that is not given is
// nullopt (the caller passes None as not given). A str gives a str, a tuple a
// tuple, every other iterable a list.
PyResult get_slice(const PyValue& obj, std::optional<std::int64_t> start, std::optional<std::int64_t> stop,
                   std::optional<std::int64_t> step);

// del obj[key] for a list (by index) or a dict (by equal key).
PyStatus del_item(const PyValue& obj, const PyValue& key);

// x in c: a substring of a str, an equal key of a dict, an equal item of any
// other iterable.
PyOr<bool> py_in(const PyValue& c, const PyValue& x);

// Whether set(a) is a subset of set(b); a and b may be any iterables.
PyOr<bool> set_subset(const PyValue& a, const PyValue& b);

// Takes the keyword argument `name` out of a call's keyword entries (the
// first entry whose key is a str of exactly that text); nothing when absent.
std::optional<PyValue> dict_pop_str(std::vector<DictEntry>& entries, std::string_view name);

}  // namespace tarnek
