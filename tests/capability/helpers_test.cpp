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
std::string shown(const Result<PyValue>& r) {
  // The type name goes before the repr so that a value of the wrong type fails even if its repr
  // looks right.
  if (!r) return "error " + fmt_error_kind(r.error());
  return std::string(type_name(*r)) + " " + value_repr(*r);
}

// The mpq_class constructor does not reduce its pair, so pass lowest terms with a positive
// denominator, as in 2/3.
PyValue frac(long n, long d) { return fraction_value(mpq_class(n, d)); }
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// The double 0.1 is not exactly one tenth, so the expected 1/10 shows that the text is converted,
// not the binary value. Text input is parsed as well, and "inf" is then refused as not finite, but
// a bool is no number here.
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

// The entry stored here is not removed, so it remains for later code on this thread.
TEST(Helpers, ModuleGlobalsAreOneDictPerThread) {
  const PyValue& memo = module_global(ModuleGlobal::IntegerProgramMemo);
  ASSERT_TRUE(memo.is_dict());
  ASSERT_TRUE(set_item(memo, "key", 1).has_value());
  // Every read on this thread is the same dict, with its entries.
  EXPECT_EQ(value_repr(module_global(ModuleGlobal::IntegerProgramMemo)), "{'key': 1}");
  // A different global must not see the entry.
  EXPECT_EQ(value_repr(module_global(ModuleGlobal::TravelingSalesmanMemo)), "{}");
  // Another thread starts empty.
  std::string seen;
  // Joining at once ensures that the captured string is fully written before it is compared.
  std::thread([&] { seen = value_repr(module_global(ModuleGlobal::IntegerProgramMemo)); }).join();
  EXPECT_EQ(seen, "{}");
}

}  // namespace
}  // namespace tarnek
