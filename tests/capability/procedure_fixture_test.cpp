// A procedure written against the runtime from end to end: an int in, a
// recursive inner function filling a dict keyed by tuples, a sort with a key
// function, and the result out as JSON. The Python it stands for is in the
// comments.
#include <gtest/gtest.h>

#include "runtime/boundary.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/describe.h"
#include "runtime/function.h"
#include "runtime/methods.h"
#include "runtime/subscript.h"

namespace tarnek {
namespace {

// def _binomials(n):
//     memo = {}
//     def choose(n, k):
//         if k == 0 or k == n:
//             return 1
//         key = (n, k)
//         if key in memo:
//             return memo[key]
//         v = choose(n - 1, k - 1) + choose(n - 1, k)
//         memo[key] = v
//         return v
//     value = choose(n, n // 2)
//     ranked = sorted(memo.items(), key=lambda kv: (-kv[1], kv[0]))
//     return {"value": value, "entries": len(memo),
//             "top": [[k, v] for k, v in ranked[:3]], "share": value / 2 ** n}
PyResult binomials(const PyValue& n_value) {
  PyValue memo = dict_of({});
  FuncCell self = func_cell_new();
  PyValue choose = new_function_value([self, memo](std::span<const PyValue> args) -> PyResult {
    const PyValue& n = args[0];
    const PyValue& k = args[1];
    if (value_equal(k, 0) || value_equal(k, n)) return PyValue(1);
    PyValue key = tuple_of({n, k});
    if (PY_Q(py_in(memo, key))) return get_item(memo, key);
    PY_TRY(again, func_cell_get(self));
    PY_TRY(n1, py_sub(n, 1));
    PY_TRY(k1, py_sub(k, 1));
    PY_TRY(a, call_value(again, {n1, k1}));
    PY_TRY(b, call_value(again, {n1, k}));
    PY_TRY(v, py_add(a, b));
    PY_CHECK(set_item(memo, key, v));
    return v;
  });
  func_cell_set(self, choose);

  PY_TRY(half, py_floordiv(n_value, 2));
  PY_TRY(value, call_value(choose, {n_value, half}));
  const PyValue by_size = new_function_value([](std::span<const PyValue> args) -> PyResult {
    PY_TRY(kv, unpack(args[0], 2));
    PY_TRY(negated, py_neg(kv[1]));
    return tuple_of({negated, kv[0]});
  });
  PY_TRY(items, call_method(memo, "items"));
  PY_TRY(ranked, sorted_key(items, by_size));
  PY_TRY(best, get_slice(ranked, std::nullopt, 3, std::nullopt));
  std::vector<PyValue> top;
  PY_TRY(it, py_iter(best));
  while (std::optional<PyValue> kv = iter_next(it)) {
    PY_TRY(pair, unpack(*kv, 2));
    top.push_back(list_of({pair[0], pair[1]}));
  }
  PY_TRY(scale, py_pow(2, n_value));
  PY_TRY(share, py_truediv(value, scale));
  PY_TRY(entries, py_len(memo));
  return dict_of({
      {"value", value},
      {"entries", entries},
      {"top", new_list_value(std::move(top))},
      {"share", share},
  });
}

TEST(ProcedureFixture, RecursiveMemoSortedByKeyReturnedAsJson) {
  struct Case {
    std::int64_t n;
    const char* json;
  };
  const Case cases[] = {
      {6, R"({"value":20,"entries":9,"top":[[[6,3],20],[[5,2],10],[[5,3],10]],"share":0.3125})"},
      // Past 64 bits: the counts turn into big ints and keep every digit.
      {70, R"({"value":112186277816662845432,"entries":1225,"top":[[[70,35],112186277816662845432],)"
           R"([[69,34],56093138908331422716],[[69,35],56093138908331422716]],"share":0.09502547354053767})"},
  };
  for (const Case& c : cases) {
    PyResult r = binomials(PyValue(static_cast<std::int64_t>(c.n)));
    ASSERT_TRUE(r.has_value()) << fmt_error_kind(r.error());
    EXPECT_EQ(write_json(value_to_json(*r)), c.json);
  }
}

}  // namespace
}  // namespace tarnek
