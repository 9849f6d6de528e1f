// The helpers the procedures and checks share.
#include "capability/helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "runtime/bignum.h"
#include "runtime/containers.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// "kind repr" of a result, or the error's debug text.
std::string shown(const PyResult& r) {
  if (!r) return "error " + fmt_error_kind(r.error());
  return std::string(type_name(*r)) + " " + value_repr(*r);
}

PyValue frac(long n, long d) { return fraction_value(mpq_class(n, d)); }
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(Helpers, RelErrIsAbsoluteBelowOneAndRelativeAbove) {
  struct Case {
    PyValue a, b;
    const char* result;
  };
  const Case cases[] = {
      {0, 0, "float 0.0"},
      {1e-20, 0, "float 1e-20"},
      {200, 100, "float 0.5"},
      {-200, 100, "float 1.5"},
      {0.5, 0.25, "float 0.25"},
      // Below 1 the divisor is the float 1.0, above it the larger Fraction.
      {frac(1, 3), frac(1, 6), "float 0.16666666666666666"},
      {frac(3, 1), frac(2, 1), "Fraction Fraction(1, 3)"},
      {1.0, 1, "float 0.0"},
      {kInf, 1.0, "float nan"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(rel_err(c.a, c.b)), c.result) << value_repr(c.a) << ", " << value_repr(c.b);
  EXPECT_EQ(shown(rel_err("a", 1)), "error Type(\"unsupported operand for -\")");
}

TEST(Helpers, RelDiff) {
  struct Case {
    PyValue a, b;
    const char* result;
  };
  const Case cases[] = {
      {0, 0, "float 0.0"},
      {2, 1, "float 0.5"},
      {1.0, std::nextafter(1.0, 2.0), "float 0.0"},
      {1.0, 1.0 + 2e-15, "float 1.998401444325278e-15"},
      {1e-16, 0.0, "float 0.0"},
      {1e-14, 0.0, "float 1.0"},
      {-4.0, 2.0, "float 1.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(rel_diff(c.a, c.b)), c.result) << value_repr(c.a) << ", " << value_repr(c.b);
}

TEST(Helpers, AsFiniteNumberTakesTheShortestDecimalText) {
  struct Case {
    PyValue x;
    const char* result;
  };
  const Case cases[] = {
      {0.1, "Fraction Fraction(1, 10)"},
      {2.5, "Fraction Fraction(5, 2)"},
      {1e-05, "Fraction Fraction(1, 100000)"},
      {2.0, "Fraction Fraction(2, 1)"},
      {7, "Fraction Fraction(7, 1)"},
      {frac(2, 3), "Fraction Fraction(2, 3)"},
      {"0.25", "Fraction Fraction(1, 4)"},
      {true, "error Value(\"expected a number\")"},
      {kInf, "error Value(\"every number must be finite\")"},
      {kNan, "error Value(\"every number must be finite\")"},
      {"inf", "error Value(\"every number must be finite\")"},
      {"abc", "error Value(\"could not convert string to float: 'abc'\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(as_finite_number(c.x)), c.result) << value_repr(c.x);
}

TEST(Helpers, CheckFiniteInputs) {
  struct Case {
    PyValue values;
    bool passes;
  };
  const Case cases[] = {
      {tuple_of({1.0, 2}), true},     {tuple_of({}), true},           {tuple_of({1.0, true}), false},
      {tuple_of({1.0, kNan}), false}, {tuple_of({-kInf}), false},     {tuple_of({frac(1, 2)}), false},
      {tuple_of({"1"}), false},       {tuple_of({PyValue()}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shown(check_finite_inputs(c.values)),
              c.passes ? "NoneType None" : "error Value(\"every input must be a finite number\")")
        << value_repr(c.values);
}

TEST(Helpers, FloatListAndRangeList) {
  EXPECT_EQ(shown(float_list(list_of({1, frac(1, 2), "2.5"}))), "list [1.0, 0.5, 2.5]");
  EXPECT_EQ(shown(float_list(list_of({1, "x"}))), "error Value(\"could not convert string to float: 'x'\")");
  struct Case {
    std::int64_t start, stop, step;
    const char* list;
  };
  const Case cases[] = {
      {0, 3, 1, "[0, 1, 2]"},
      {0, 0, 1, "[]"},
      {3, 0, 1, "[]"},
      {0, 7, 3, "[0, 3, 6]"},
      {5, 0, -2, "[5, 3, 1]"},
      {0, 5, -1, "[]"},
      {INT64_MAX - 1, INT64_MAX, 5, "[9223372036854775806]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(value_repr(new_list_value(range_list(c.start, c.stop, c.step))), c.list)
        << c.start << " " << c.stop << " " << c.step;
}

TEST(Helpers, ModuleGlobalsAreOneDictPerThread) {
  const PyValue& memo = module_global(ModuleGlobal::IntegerProgramMemo);
  ASSERT_TRUE(memo.is_dict());
  ASSERT_TRUE(set_item(memo, "key", 1).has_value());
  // Every read on this thread is the same dict, with its entries.
  EXPECT_EQ(value_repr(module_global(ModuleGlobal::IntegerProgramMemo)), "{'key': 1}");
  EXPECT_EQ(value_repr(module_global(ModuleGlobal::TravelingSalesmanMemo)), "{}");
  // Another thread starts empty.
  std::string seen;
  std::thread([&] { seen = value_repr(module_global(ModuleGlobal::IntegerProgramMemo)); }).join();
  EXPECT_EQ(seen, "{}");
}

}  // namespace
}  // namespace tarnek
