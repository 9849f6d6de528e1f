/*
 * Implements subscripting, slicing, deletion and membership by dispatching on the receiver's kind,
 * with failures handed back as error results. Index keys are resolved against the current length
 * and dict keys go through dict_find, so both end as a position in a vector. Reading a list or
 * dict element holds a shared borrow, erasing one an exclusive borrow. Slices, and membership
 * outside str and dict, first collect the items with value_iterate and work on that vector.
 */
#include "runtime/subscript.h"

#include <string>

#include "runtime/codepoints.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/regex.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

std::unexpected<PyError> missing_key(const PyValue& key) { return key_error(value_repr(key)); }

}  // namespace

PyResult get_item(const PyValue& obj, const PyValue& key) {
  switch (obj.kind()) {
    case PyKind::Str: {
      // Code points differ in byte length, so the whole text is split before the index can be
      // checked; one access costs time in proportion to the text.
      const std::vector<std::string_view> chars = split_code_points(obj.str());
      PY_TRY(i, sequence_index(key, chars.size()));
      return PyValue(chars[i]);
    }
    case PyKind::List: {
      SharedBorrow borrow(obj.seq().borrow);
      PY_TRY(at, sequence_index(key, obj.items().size()));
      return obj.items()[at];
    }
    case PyKind::Tuple: {
      PY_TRY(at, sequence_index(key, obj.items().size()));
      return obj.items()[at];
    }
    case PyKind::Dict: {
      const std::optional<std::size_t> at = dict_find(obj, key);
      if (!at) return missing_key(key);
      SharedBorrow borrow(obj.dict().borrow);
      return obj.dict().entries[*at].value;
    }
    case PyKind::Match:
      return match_group(obj, key);
    default:
      return type_error("object is not subscriptable");
  }
}

PyResult get_slice(const PyValue& obj, std::optional<std::int64_t> start, std::optional<std::int64_t> stop,
                   std::optional<std::int64_t> step) {
  PY_TRY(items, value_iterate(obj));
  const auto n = static_cast<std::int64_t>(items.size());
  // Tested after the iteration, so an object that cannot be iterated reports that error even when
  // the step is zero.
  if (step && *step == 0) return value_error("slice step cannot be zero");
  const std::int64_t s = step.value_or(1);
  if (start && *start < 0) *start += n;
  if (stop && *stop < 0) *stop += n;
  const auto clamp = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); };
  std::vector<std::size_t> chosen;
  if (s > 0) {
    const std::int64_t a = start ? clamp(*start, 0, n) : 0;
    const std::int64_t b = stop ? clamp(*stop, 0, n) : n;
    // (i - b) + s cannot overflow where i + s could.
    for (std::int64_t i = a; i < b; i = (i - b) + s < 0 ? i + s : b) chosen.push_back(static_cast<std::size_t>(i));
  } else {
    // Going down, -1 stands for "before the first item". With n = 5 and step -2, omitted bounds
    // give a = 4 and b = -1, choosing 4, 2, 0. An explicit stop of -1 has already become 4 above,
    // so it cannot be mistaken for the omitted one.
    const std::int64_t a = start ? clamp(*start, -1, n - 1) : n - 1;
    const std::int64_t b = stop ? clamp(*stop, -1, n - 1) : -1;
    for (std::int64_t i = a; i > b; i = (i - b) + s > 0 ? i + s : b) chosen.push_back(static_cast<std::size_t>(i));
  }
  if (obj.is_str()) {
    std::string out;
    for (std::size_t i : chosen) out += items[i].str();
    return PyValue(std::string_view(out));
  }
  std::vector<PyValue> out;
  out.reserve(chosen.size());
  for (std::size_t i : chosen) out.push_back(items[i]);
  return obj.is_tuple() ? new_tuple_value(std::move(out)) : new_list_value(std::move(out));
}

PyStatus del_item(const PyValue& obj, const PyValue& key) {
  if (obj.is_list()) {
    PY_TRY(at, list_index(obj, key));
    // Declared outside the borrow's block so that the element is destroyed only after the
    // exclusive borrow has ended.
    PyValue removed;
    {
      ExclusiveBorrow borrow(obj.seq().borrow);
      auto& items = obj.items();
      removed = std::move(items[at]);
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return {};
  }
  if (obj.is_dict()) {
    const std::optional<std::size_t> at = dict_find(obj, key);
    if (!at) return missing_key(key);
    DictEntry removed;
    {
      ExclusiveBorrow borrow(obj.dict().borrow);
      auto& entries = obj.dict().entries;
      // The position from dict_find holds only while the entries are unchanged, so nothing may
      // modify the dict between the lookup and this erase.
      removed = std::move(entries[*at]);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    return {};
  }
  return type_error("object doesn't support item deletion");
}

PyOr<bool> py_in(const PyValue& c, const PyValue& x) {
  if (c.is_str()) {
    if (!x.is_str()) return type_error("a str is required");
    return c.str().find(x.str()) != std::string_view::npos;
  }
  if (c.is_dict()) return dict_find(c, x).has_value();
  PY_TRY(items, value_iterate(c));
  return find_equal(items, x).has_value();
}

PyOr<bool> set_subset(const PyValue& a, const PyValue& b) {
  PY_TRY(sa, py_set(a));
  PY_TRY(sb, py_set(b));
  for (const PyValue& x : sa.items())
    if (!find_equal(sb.items(), x)) return false;
  return true;
}

std::optional<PyValue> dict_pop_str(std::vector<DictEntry>& entries, std::string_view name) {
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->key.is_str() && it->key.str() == name) {
      // The value is moved out first because erase invalidates the iterator; the remaining entries
      // keep their order.
      PyValue value = std::move(it->value);
      entries.erase(it);
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace tarnek
