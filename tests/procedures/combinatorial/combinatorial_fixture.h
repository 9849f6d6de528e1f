#pragma once
// Builders for the combinatorial tests: whole requests through the engine
// answered in one line, and the inputs a procedure receives from the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "procedures/capability_answers.h"
#include "procedures/lp/fixture.h"
#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek::combinatorial_test {

using namespace capability_test;
using lp_test::ask;
using lp_test::float_matrix;
using lp_test::float_row;
using lp_test::shown;

// The outcome of a procedure called directly: "error: message" or the
// result's repr.
inline std::string outcome(const PyResult& r) { return shown(r); }

// "1 2 3" repeated: the JSON list of n copies of one number text.
inline std::string repeated(int n, const std::string& x) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + x;
  return out + "]";
}

}  // namespace tarnek::combinatorial_test
