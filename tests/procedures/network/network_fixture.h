#pragma once
// Builders for the network tests: an edges input as the engine hands it to a
// procedure, written "A-B 4, B-C 0.5" (a weight is optional per edge), the
// residual of a typed check, and the engine road for whole requests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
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

// "A-B 4, B-C" -> edges (A, B, 4.0) and (B, C) without a weight, as edges()
// writes them for the runtime; "" -> none.
inline InputEdges edge_list(std::string_view text) {
  InputEdges out;
  const PyValue written = edges(text);
  for (const PyValue& item : written.items()) {
    const std::vector<PyValue>& parts = item.items();
    InputEdge e{std::string(parts[0].str()), std::string(parts[1].str()), std::nullopt};
    if (parts.size() == 3) e.weight = parts[2].get_float();
    out.push_back(std::move(e));
  }
  return out;
}

// A path N0-N1, ..., through n nodes, each edge of weight 1, as edge text.
inline std::string path_of(int n) {
  std::string text;
  for (int i = 0; i + 1 < n; ++i) text += (i ? ", N" : "N") + std::to_string(i) + "-N" + std::to_string(i + 1) + " 1";
  return text;
}

// The residual of a typed check: NaN when it failed.
inline double residual_of(const PyOr<double>& r) { return r ? *r : std::nan(""); }

// The refusal of a typed procedure: its Value error's message.
template <class T>
std::string refusal_of(const PyOr<T>& r) {
  if (r) return "(no refusal)";
  if (r.error().kind != ErrorKind::Value) return "(not a value error: " + r.error().message + ")";
  return r.error().message;
}

}  // namespace tarnek::network_test
