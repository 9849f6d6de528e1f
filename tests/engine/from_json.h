#pragma once
// Test helpers: engine inputs written as JSON text in a test. A text that does
// not parse, or a tree that does not read, fails the test.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/engine.h"
#include "engine/expr.h"
#include "json/parsed.h"

namespace tarnek::test_support {

inline Answer ask(const Model& model, std::string_view request_json) {
  return answer_request(model, json(request_json));
}

// An expression tree; the number 0 when the text does not read.
inline Expr node(std::string_view text) {
  auto e = read_expr(json(text));
  EXPECT_TRUE(e.has_value()) << text << ": " << (e ? "" : e.error());
  return e ? std::move(*e) : Expr{Expr::Number{0.0}};
}

}  // namespace tarnek::test_support
