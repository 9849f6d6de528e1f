// The pieces the scheduling procedures share (and bin packing borrows):
// job-list validation, exact completion times, the tie-breaking sort keys
// and the single-machine sequence check.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "procedures/scheduling/scheduling.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/function.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

PyValue floats(std::initializer_list<double> xs) {
  std::vector<PyValue> items;
  for (double x : xs) items.emplace_back(x);
  return new_list_value(std::move(items));
}

PyValue ints(std::initializer_list<std::int64_t> xs) {
  std::vector<PyValue> items;
  for (std::int64_t x : xs) items.emplace_back(x);
  return new_list_value(std::move(items));
}

TEST(JobList, ValidatorRefusesByLengthThenSign) {
  std::vector<PyValue> twelve(12, PyValue(1.0)), thirteen(13, PyValue(-1.0));
  struct Case {
    PyValue values;
    const char* label;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {new_list_value(twelve), "processing times", nullptr},
      {floats({0.0, -0.0, 3.5}), "processing times", nullptr},
      {floats({}), "processing times", "give between 1 and 12 processing times"},
      {floats({}), "machine-1 times", "give between 1 and 12 machine-1 times"},
      // Too long and negative: the length is tested first.
      {new_list_value(thirteen), "processing times", "give between 1 and 12 processing times"},
      {floats({3.0, -0.5}), "processing times", "processing times must be >= 0"},
      {floats({-std::numeric_limits<double>::infinity()}), "machine-1 times", "machine-1 times must be >= 0"},
      // Finiteness is not the validator's test.
      {floats({std::numeric_limits<double>::infinity()}), "processing times", nullptr},
  };
  for (const Case& c : cases) {
    const PyResult r = validate_job_list(c.values, c.label);
    if (c.message == nullptr) {
      ASSERT_TRUE(r.has_value()) << r.error().message;
      EXPECT_TRUE(r->is_none());
    } else {
      ASSERT_FALSE(r.has_value()) << c.message;
      EXPECT_EQ(r.error().kind, ErrorKind::Value);
      EXPECT_EQ(r.error().message, c.message);
    }
  }
}

TEST(JobList, CompletionTimesAreExactAndInSequenceOrder) {
  const PyResult C = completion_times(ints({2, 0, 1}), floats({1.5, 2.0, 0.1}));
  ASSERT_TRUE(C.has_value()) << C.error().message;
  ASSERT_TRUE(C->is_dict());
  std::vector<std::string> seen;
  for (const DictEntry& e : C->dict().entries) seen.push_back(value_repr(e.key) + ":" + value_str(e.value));
  EXPECT_EQ(seen, (std::vector<std::string>{"2:1/10", "0:8/5", "1:18/5"}));

  const PyResult refused = completion_times(ints({0, 1}), floats({1.0, std::nan("")}));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message, "every number must be finite");
  const PyResult not_a_number = completion_times(ints({0}), list_of({true}));
  ASSERT_FALSE(not_a_number.has_value());
  EXPECT_EQ(not_a_number.error().message, "expected a number");
}

TEST(JobList, KeysBreakTiesByJobNumber) {
  const PyValue x = floats({3.0, 1.0, 3.0});
  const PyValue jobs = ints({0, 1, 2});
  auto up = sorted_key(jobs, ascending_key(x));
  auto down = sorted_key(jobs, descending_key(x));
  ASSERT_TRUE(up.has_value() && down.has_value());
  EXPECT_TRUE(value_equal(*up, ints({1, 0, 2})));
  EXPECT_TRUE(value_equal(*down, ints({0, 2, 1})));
  // The keys themselves: (x[j], j) and (-x[j], j).
  auto k = call_value(descending_key(x), {PyValue(2)});
  ASSERT_TRUE(k.has_value());
  EXPECT_TRUE(value_equal(*k, tuple_of({-3.0, 2})));
  // Held by reference: a change to the list shows in later calls.
  ASSERT_TRUE(set_item(x, 1, 7.0).has_value());
  auto changed = sorted_key(jobs, descending_key(x));
  ASSERT_TRUE(changed.has_value());
  EXPECT_TRUE(value_equal(*changed, ints({1, 0, 2})));
}

// A check over the sum of completion times, keyed by the processing time.
PyResult total_residual(const PyValue& sequence, double claimed) {
  const PyValue inputs = dict_of({{"p", floats({2.0, 1.0, 2.0})}});
  const PyValue result = dict_of({{"sequence", sequence}, {"total", claimed}});
  const PyValue key = new_function_value([](std::span<const PyValue> args) -> PyResult {
    PY_TRY(p, get_item(args[0], "p"));
    return get_item(p, args[1]);
  });
  const PyValue objective = new_function_value([](std::span<const PyValue> args) -> PyResult {
    PY_TRY(p, get_item(args[0], "p"));
    PY_TRY(C, completion_times(args[1], p));
    std::vector<PyValue> times;
    for (const DictEntry& e : C.dict().entries) times.push_back(e.value);
    PY_TRY(total, py_sum(new_list_value(std::move(times))));
    return py_float(total);
  });
  return check_single_machine_sequence(inputs, result, key, objective, "total", "p");
}

TEST(JobList, SequenceCheck) {
  // Job 2 (time 1) first, then jobs 1 and 3 (time 2) in either order:
  // completion times 1, 3, 5.
  struct Case {
    PyValue sequence;
    double claimed;
    double residual;
  };
  const Case cases[] = {
      {ints({2, 1, 3}), 9.0, 0.0},
      {ints({2, 3, 1}), 9.0, 0.0},
      {floats({2.0, 1.0, 3.0}), 9.0, 0.0},
      // 2.5 rounds half to even: job 2.
      {floats({2.5, 1.0, 3.0}), 9.0, 0.0},
      // A repeated, missing or invented job.
      {ints({2, 1, 2}), 9.0, 1.0},
      {ints({1, 2}), 9.0, 1.0},
      {ints({2, 1, 4}), 9.0, 1.0},
      // The keys fall from 2 to 1.
      {ints({1, 2, 3}), 10.0, 1.0},
      // One part in a million off.
      {ints({2, 1, 3}), 9.0 * (1 + 1e-6), 1e-6 / (1 + 1e-6)},
  };
  for (const Case& c : cases) {
    const PyResult r = total_residual(c.sequence, c.claimed);
    ASSERT_TRUE(r.has_value()) << r.error().message;
    EXPECT_NEAR(r->get_float(), c.residual, 1e-15) << value_repr(c.sequence);
  }
  // A missing entry raises rather than passing.
  const PyValue inputs = dict_of({{"p", floats({1.0})}});
  const PyValue f = new_function_value([](std::span<const PyValue>) -> PyResult { return PyValue(0.0); });
  EXPECT_FALSE(check_single_machine_sequence(inputs, dict_of({}), f, f, "total", "p").has_value());
}

}  // namespace
}  // namespace tarnek
