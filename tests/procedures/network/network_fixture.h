#pragma once
// Builders for the network tests: an edges input as the engine hands it to a
// procedure, written "A-B 4, B-C 0.5" (a weight is optional per edge), and
// the engine road for whole requests.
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

namespace tarnek::network_test {

using namespace capability_test;
using lp_test::ask;
using lp_test::output_symbols;
using lp_test::output_text;
using lp_test::shown;

// The error message of a failed result, or its repr (Fractions as F(n/d)).
inline std::string outcome(const PyResult& r) { return shown(r); }

}  // namespace tarnek::network_test
