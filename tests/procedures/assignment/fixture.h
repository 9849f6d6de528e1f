#pragma once
// Helpers of the assignment, transportation and flow tests: requests through
// the engine with their outputs as JSON texts, and the residual that a
// capability's check gives a result changed after the procedure ran.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/capability_answers.h"
#include "procedures/lp/fixture.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/value.h"

namespace tarnek::assignment_test {

using lp_test::float_matrix;
using lp_test::float_row;
using lp_test::output_symbols;
using lp_test::output_text;

inline Answer ask(std::string_view key, std::string_view inputs) {
  return lp_test::ask(capability_test::request_text(key, inputs));
}

// The answer in one line: "symbol=json ..." in output order when solved, else
// the outcome word and the message.
inline std::string answer_text(const Answer& a) {
  if (a.outcome != Outcome::Solved) return std::string(outcome_word(a.outcome)) + ": " + a.message;
  std::string out;
  for (const NamedValue& v : a.values) out += (out.empty() ? "" : " ") + v.symbol + "=" + write_json(v.value);
  return out;
}

inline std::string answer(std::string_view key, std::string_view inputs) { return answer_text(ask(key, inputs)); }

// A check's value as a double (NaN when it raised or gave no number).
inline double residual(const PyResult& r) {
  if (!r) return std::nan("");
  const PyOr<double> d = value_to_float(*r);
  return d ? *d : std::nan("");
}

// Replaces (or adds) one entry of a result dict.
inline std::function<void(const PyValue&)> set_entry(std::string key, PyValue value) {
  return [key = std::move(key), value = std::move(value)](const PyValue& result) {
    ASSERT_TRUE(set_item(result, PyValue(key), value).has_value());
  };
}

// Removes one entry of a result dict.
inline std::function<void(const PyValue&)> drop_entry(std::string key) {
  return [key = std::move(key)](const PyValue& result) {
    std::vector<DictEntry>& entries = result.dict().entries;
    std::erase_if(entries, [&](const DictEntry& e) { return value_equal(e.key, PyValue(key)); });
  };
}

// Sets item `index` of the list under `key` (a row of a matrix when `column`
// is given) to `value`.
inline std::function<void(const PyValue&)> set_item_of(std::string key, std::int64_t index, PyValue value,
                                                       std::int64_t column = -1) {
  return [key = std::move(key), index, value = std::move(value), column](const PyValue& result) {
    auto list = get_item(result, PyValue(key));
    ASSERT_TRUE(list.has_value()) << key;
    if (column < 0) {
      ASSERT_TRUE(set_item(*list, PyValue(index), value).has_value());
      return;
    }
    auto row = get_item(*list, PyValue(index));
    ASSERT_TRUE(row.has_value());
    ASSERT_TRUE(set_item(*row, PyValue(column), value).has_value());
  };
}

}  // namespace tarnek::assignment_test
