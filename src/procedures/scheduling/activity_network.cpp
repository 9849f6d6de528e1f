#include "procedures/scheduling/activity_network.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/methods.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// A name as read, and its activity index when the name table has it.
struct Name {
  PyValue text;
  std::optional<std::int64_t> index;
};

// str(x).strip().upper() looked up in the name table. Long precedence lists
// repeat few distinct names, so each raw text is read once.
class NameReader {
 public:
  explicit NameReader(PyValue names) : names_(std::move(names)) {}

  PyOr<Name> read(const PyValue& x) {
    std::string raw = value_str(x);
    if (auto it = seen_.find(raw); it != seen_.end()) return it->second;
    PY_TRY(stripped, call_method(PyValue(raw), "strip"));
    PY_TRY(text, call_method(stripped, "upper"));
    Name name{text, std::nullopt};
    PY_TRY(known, py_in(names_, text));
    if (known) name.index = PY_Q(get_item(names_, text)).get_int();
    seen_.emplace(std::move(raw), name);
    return name;
  }

 private:
  PyValue names_;
  std::unordered_map<std::string, Name> seen_;
};

}  // namespace

PyValue activity_index(std::int64_t n) {
  std::vector<DictEntry> entries;
  for (std::int64_t k = 0; k < n; ++k) {
    entries.push_back({PyValue(std::string(1, static_cast<char>('A' + k))), PyValue(k)});
    entries.push_back({PyValue(std::to_string(k + 1)), PyValue(k)});
  }
  return new_dict_value(std::move(entries));
}

PyResult activity_network(const PyValue& durations, const PyValue& precedences) {
  PY_TRY(n_value, py_len(durations));
  const std::int64_t n = n_value.get_int();
  if (!(1 <= n && n <= 26)) return value_error("give between 1 and 26 activities");
  // Every sign is compared before any answer is looked at.
  PY_TRY(items, value_iterate(durations));
  std::vector<bool> negative;
  negative.reserve(items.size());
  for (const PyValue& d : items) {
    PY_TRY(below, py_lt(d, 0));
    negative.push_back(value_truthy(below));
  }
  for (bool b : negative)
    if (b) return value_error("durations must be >= 0");

  const PyValue names = activity_index(n);
  std::vector<PyValue> preds;
  preds.reserve(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) preds.push_back(new_set_value({}));

  if (value_truthy(precedences)) {
    PY_TRY(pairs, value_iterate(precedences));
    NameReader reader(names);
    for (const PyValue& pair : pairs) {
      PY_TRY(size, py_len(pair));
      if (value_equal(size, 3)) return value_error("a precedence is a pair 'A-B' (A before B) without a number");
      PY_TRY(first, get_item(pair, 0));
      PY_TRY(second, get_item(pair, 1));
      PY_TRY(a, reader.read(first));
      PY_TRY(b, reader.read(second));
      if (!a.index || !b.index) {
        const std::string last(1, static_cast<char>('A' + n - 1));
        return value_error("precedence " + std::string(a.text.str()) + "-" + std::string(b.text.str()) +
                           " names an activity that does not exist (activities are A.." + last + " or 1.." +
                           std::to_string(n) + ")");
      }
      PY_CHECK(call_method(preds[static_cast<std::size_t>(*b.index)], "add", {PyValue(*a.index)}));
    }
  }

  // Each pass takes the lowest-numbered activity whose predecessors are all
  // placed.
  std::vector<PyValue> order;
  PyValue done = new_set_value({});
  while (static_cast<std::int64_t>(order.size()) < n) {
    std::optional<std::int64_t> ready;
    for (std::int64_t k = 0; k < n && !ready; ++k) {
      PY_TRY(placed, py_in(done, PyValue(k)));
      if (placed) continue;
      PY_TRY(free, set_subset(preds[static_cast<std::size_t>(k)], done));
      if (free) ready = k;
    }
    if (!ready) return value_error("the precedences contain a cycle");
    order.emplace_back(*ready);
    PY_CHECK(call_method(done, "add", {PyValue(*ready)}));
  }
  return tuple_of({new_list_value(std::move(preds)), new_list_value(std::move(order))});
}

namespace scheduling {

std::vector<std::vector<int>> Network::successors() const {
  std::vector<std::vector<int>> succ(preds.size());
  for (std::size_t j = 0; j < preds.size(); ++j)
    for (int k : preds[j]) succ[static_cast<std::size_t>(k)].push_back(static_cast<int>(j));
  return succ;
}

PyOr<Network> read_network(const PyValue& durations, const PyValue& precedences) {
  PY_TRY(network, activity_network(durations, precedences));
  PY_TRY(parts, unpack(network, 2));
  Network out;
  for (const PyValue& set : parts[0].items()) {
    std::vector<int> members;
    for (const PyValue& k : set.items()) members.push_back(static_cast<int>(k.get_int()));
    out.preds.push_back(std::move(members));
  }
  for (const PyValue& k : parts[1].items()) out.order.push_back(static_cast<int>(k.get_int()));
  return out;
}

}  // namespace scheduling
}  // namespace tarnek
