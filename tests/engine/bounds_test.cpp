#include "engine/bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/from_json.h"

namespace tarnek {
namespace {

constexpr double kU = 0x1p-52;
constexpr double kInf = std::numeric_limits<double>::infinity();

using test_support::node;

TEST(EvalWithError, BoundsOfSmallTrees) {
  const struct {
    const char* json;
    double value, err;
  } cases[] = {
      {R"({"n": 0.1})", 0.1, 0.1 * kU},
      {R"({"n": 0})", 0.0, 0.0},
      {R"({"q": [1, 4]})", 0.25, 0.25 * kU},
      {R"({"c": [3, 4]})", 3.0, 5.0 * kU},
      // Two terms of bound u each, plus (1 + 1) u for the addition.
      {R"({"+": [{"n": 1}, {"n": -1}]})", 0.0, 4.0 * kU},
      {R"({"+": []})", 0.0, 0.0},
      // Relative errors add: 6 (u + 2u/2 + 3u/3).
      {R"({"*": [{"n": 2}, {"n": 3}]})", 6.0, 18.0 * kU},
      {R"({"*": []})", 1.0, kU},
      // A zero factor's bound is carried by the other factors' moduli.
      {R"({"*": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 5}]})", 0.0, 20.0 * kU},
      // A negative power of a base that may be zero has no bound.
      {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": -1}]})", kInf, kInf},
      // x ** e with x = 0 up to 4u: 4u ** 2 is added.
      {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 2}]})", 0.0, 16.0 * kU * kU},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto b = eval_with_error(node(c.json), {});
    ASSERT_TRUE(b.has_value()) << b.error();
    EXPECT_EQ(b->value.real(), c.value);
    EXPECT_EQ(b->err, c.err);
  }
}

TEST(EvalWithError, SymbolsAndErrors) {
  const SymbolTable table{{"x", -3.0}};
  const auto b = eval_with_error(node(R"({"s": "x"})"), table);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->err, 3.0 * kU);
  const auto missing = eval_with_error(node(R"({"f": "sin", "a": [{"s": "y"}]})"), table);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), "no value for y");
}

// The bound must cover the true rounding error: each tree is evaluated again
// in extended precision and the double result must lie within its bound.
TEST(EvalWithError, BoundCoversTheRoundingError) {
  const double ad = 1.0 + 0x1p-30, bd = 1.0, xd = 0.7, yd = 123.456, zd = -2.5;
  const SymbolTable t{{"a", ad}, {"b", bd}, {"x", xd}, {"y", yd}, {"z", zd}};
  // The same binary inputs, widened.
  const long double a = ad, b = bd, x = xd, y = yd, z = zd;
  long double w = std::log(y);
  for (int i = 0; i < 60; ++i) w -= (w * std::exp(w) - y) / (std::exp(w) * (w + 1.0L));
  const struct {
    const char* json;
    long double exact;
  } cases[] = {
      {R"({"+": [{"^": [{"s": "a"}, {"n": 2}]}, {"*": [{"n": -1}, {"^": [{"s": "b"}, {"n": 2}]}]}]})", a * a - b * b},
      {R"({"*": [{"s": "x"}, {"s": "y"}, {"s": "z"}, {"q": [1, 3]}]})", x * y * z / 3.0L},
      {R"({"^": [{"s": "y"}, {"q": [5, 2]}]})", std::pow(y, 2.5L)},
      {R"({"^": [{"s": "x"}, {"s": "z"}]})", std::pow(x, z)},
      {R"({"f": "exp", "a": [{"*": [{"s": "y"}, {"n": 0.5}]}]})", std::exp(y * 0.5L)},
      {R"({"f": "log", "a": [{"s": "a"}]})", std::log(a)},
      {R"({"f": "log1p", "a": [{"+": [{"s": "a"}, {"n": -1}]}]})", std::log1p(a - 1.0L)},
      {R"({"f": "expm1", "a": [{"s": "x"}]})", std::expm1(x)},
      {R"({"f": "sin", "a": [{"s": "y"}]})", std::sin(y)},
      {R"({"f": "tan", "a": [{"s": "x"}]})", std::tan(x)},
      {R"({"f": "asin", "a": [{"s": "x"}]})", std::asin(x)},
      {R"({"f": "atan", "a": [{"s": "z"}]})", std::atan(z)},
      {R"({"f": "cosh", "a": [{"s": "z"}]})", std::cosh(z)},
      {R"({"f": "LambertW", "a": [{"s": "y"}]})", w},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto r = eval_with_error(node(c.json), t);
    ASSERT_TRUE(r.has_value()) << r.error();
    const long double actual = std::fabs(static_cast<long double>(r->value.real()) - c.exact);
    EXPECT_LE(actual, static_cast<long double>(r->err)) << "bound " << r->err;
    // ...and is not absurdly loose.
    EXPECT_LE(r->err, 1e-12 * std::max(1.0, std::fabs(r->value.real())));
  }
}

TEST(Reliability, ValueAndStructure) {
  const struct {
    const char* json;
    bool value_reliable, reliable;
  } cases[] = {
      {R"({"n": 0})", true, true},
      {R"({"n": 2.5})", true, true},
      // An exact cancellation to zero with a non-zero bound: the value is not
      // trusted, but the sum's magnitude is known (zero) and its terms are.
      {R"({"+": [{"n": 1}, {"n": -1}]})", false, true},
      // exp(1000) + 1: no finite value, but a dominating, reliable term.
      {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"n": 1}]})", false, true},
      // inf - inf: no value and no term dominates.
      {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"*": [{"n": -1}, {"f": "exp", "a": [{"n": 999.99}]}]}]})", false,
       false},
      // A product is as reliable as its factors.
      {R"({"*": [{"n": 3}, {"f": "exp", "a": [{"n": 1000}]}]})", false, true},
      // An exponent whose digits cancelled moves the power's decimal exponent.
      {R"({"^": [{"n": 10}, {"+": [{"n": 1e300}, {"n": -1e300}, {"n": 5}]}]})", false, false},
      {R"({"f": "exp", "a": [{"+": [{"n": 1e300}, {"n": -1e300}, {"n": 5}]}]})", false, false},
      {R"({"^": [{"n": 10}, {"n": 400}]})", false, true},
      // A complex exponent is never judged reliable.
      {R"({"^": [{"n": 2}, {"c": [1, 1]}]})", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const Expr e = node(c.json);
    EXPECT_EQ(is_value_reliable(e, {}), c.value_reliable);
    EXPECT_EQ(is_reliable(e, {}), c.reliable);
  }
}

TEST(Estimates, MagnitudeAndSign) {
  const std::optional<double> none;
  const struct {
    const char* json;
    std::optional<double> magnitude, sign;
  } cases[] = {
      {R"({"f": "exp", "a": [{"n": 1000}]})", 1000 / 2.302585092994046, 1.0},
      {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"n": 1}]})", 1000 / 2.302585092994046, 1.0},
      {R"({"+": [{"n": 1}, {"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1000}]}]}]})", 1000 / 2.302585092994046, -1.0},
      {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"*": [{"n": -1}, {"f": "exp", "a": [{"n": 999.99}]}]}]})", none,
       none},
      // 0 * (1 / 0) is no number: the sum has no estimate.
      {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"*": [{"n": 0}, {"^": [{"n": 0}, {"n": -1}]}]}]})", none, none},
      {R"({"*": [{"n": 1e200}, {"n": -1e200}]})", 400.0, -1.0},
      {R"({"^": [{"n": 1e200}, {"n": 2}]})", 400.0, 1.0},
      {R"({"^": [{"n": -2}, {"n": 3}]})", std::log10(8.0), -1.0},
      {R"({"^": [{"n": -2}, {"n": 4}]})", std::log10(16.0), 1.0},
      {R"({"^": [{"n": -2}, {"n": 0.5}]})", std::log10(2.0) / 2, none},
      {R"({"^": [{"n": 2}, {"n": -0.7}]})", -0.7 * std::log10(2.0), 1.0},
      {R"({"^": [{"n": 2}, {"n": 5000}]})", 5000 * std::log10(2.0), 1.0},
      {R"({"^": [{"n": 2}, {"c": [1, 1]}]})", none, 1.0},
      {R"({"n": 0})", -std::numeric_limits<double>::infinity(), none},
      {R"({"n": -0.5})", std::log10(0.5), -1.0},
      {R"({"c": [3, 4]})", std::log10(5.0), none},
      {R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", std::log10(921.0340371976183), 1.0},
      {R"({"s": "nobody"})", none, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const Expr e = node(c.json);
    const auto m = magnitude_estimate(e, {});
    ASSERT_EQ(m.has_value(), c.magnitude.has_value());
    if (m && std::isinf(*c.magnitude)) {
      EXPECT_EQ(*m, *c.magnitude);
    } else if (m) {
      EXPECT_NEAR(*m, *c.magnitude, 1e-9 * std::max(1.0, std::fabs(*c.magnitude)));
    }
    EXPECT_EQ(sign_estimate(e, {}), c.sign);
  }
}

TEST(Estimates, Log10Abs) {
  EXPECT_EQ(log10_abs(node(R"({"n": 1000})"), {}), 3.0);
  EXPECT_EQ(log10_abs(node(R"({"n": 0})"), {}), -kInf);
  EXPECT_EQ(log10_abs(node(R"({"f": "exp", "a": [{"n": 1000}]})"), {}), std::nullopt);
}

TEST(ContainsLog1p, FindsItAtAnyDepth) {
  const struct {
    const char* json;
    bool found;
  } cases[] = {
      {R"({"*": [{"n": 2}, {"^": [{"s": "x"}, {"f": "log1p", "a": [{"s": "x"}]}]}]})", true},
      {R"({"f": "sin", "a": [{"+": [{"n": 1}, {"f": "log1p", "a": [{"n": 0}]}]}]})", true},
      {R"({"^": [{"f": "log1p", "a": [{"n": 1}]}, {"n": 2}]})", true},
      {R"({"f": "log", "a": [{"+": [{"n": 1}, {"s": "x"}]}]})", false},
      {R"({"s": "log1p"})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(contains_log1p(node(c.json)), c.found);
  }
}

TEST(SumAt, TrialValueInACopyOfTheTable) {
  std::vector<Expr> terms;
  terms.push_back(node(R"({"s": "x"})"));
  terms.push_back(node(R"({"n": -1})"));
  const SymbolTable table{{"x", 100.0}};
  EXPECT_EQ(sum_at(terms, table, "x", 3.0), std::pair(2.0, 4.0 * kU));
  EXPECT_EQ(table.at("x"), 100.0);
  EXPECT_EQ(sum_at({}, table, "x", 3.0), std::pair(0.0, 0.0));

  const struct {
    const char* json;
  } refused[] = {
      {R"({"c": [1, 1e-30]})"},                 // not real
      {R"({"f": "exp", "a": [{"n": 1000}]})"},  // not finite
      {R"({"s": "y"})"},                        // no value
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.json);
    std::vector<Expr> list;
    list.push_back(node(R"({"s": "x"})"));
    list.push_back(node(c.json));
    EXPECT_EQ(sum_at(list, table, "x", 3.0), std::nullopt);
  }
}

}  // namespace
}  // namespace tarnek
