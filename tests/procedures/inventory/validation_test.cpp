// The order in which the inventory procedures refuse their inputs, called
// directly with values the engine never hands them (infinities, NaN, bools):
// which test speaks first when several would fail.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "procedures/inventory/capabilities.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

constexpr const char* kFiniteInput = "every input must be a finite number";
constexpr const char* kFiniteNumber = "every number must be finite";
constexpr const char* kPrices = "the salvage value, unit cost and price must satisfy salvage < cost < price";

TEST(InventoryValidation, FirstFailingTestGivesTheMessage) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::function<PyResult()> call;
    const char* message;
  };
  const Case cases[] = {
      // Finiteness of the scalars comes before every range test.
      {"backorders: infinite D", [=] { return eoq_planned_shortages(inf, 50.0, 3.0, 6.0); }, kFiniteInput},
      {"backorders: NaN S with a negative B", [=] { return eoq_planned_shortages(1200.0, nan, 3.0, -6.0); },
       kFiniteInput},
      {"backorders: a bool", [] { return eoq_planned_shortages(true, 50.0, 3.0, 6.0); }, kFiniteInput},
      {"EPQ: infinite P with D 0", [=] { return epq_production_lot(0.0, inf, 100.0, 4.0); }, kFiniteInput},
      {"discounts: infinite D", [=] { return eoq_quantity_discount(inf, 49.0, 0.2, list_of({0.0}), list_of({5.0})); },
       kFiniteInput},
      {"reorder point: NaN SL with a negative d", [=] { return reorder_point(-1.0, 9.0, 8.0, nan); }, kFiniteInput},
      {"order-up-to: infinite SL with R 0", [=] { return order_up_to_level(20.0, 4.0, 0.0, 2.0, inf); }, kFiniteInput},
      // The newsvendors test the prices (finite, then ordered) before the
      // demand inputs.
      {"uniform: infinite p", [=] { return newsvendor_uniform(inf, 4.0, 100.0, 300.0, 0.0); }, kFiniteInput},
      {"uniform: NaN salvage", [=] { return newsvendor_uniform(10.0, 4.0, 100.0, 300.0, nan); }, kFiniteInput},
      {"uniform: bad prices, infinite lo", [=] { return newsvendor_uniform(5.0, 6.0, inf, 100.0, 0.0); }, kPrices},
      {"uniform: infinite lo", [=] { return newsvendor_uniform(10.0, 4.0, inf, 300.0, 0.0); }, kFiniteInput},
      {"normal: infinite sigma", [=] { return newsvendor_normal(10.0, 4.0, 100.0, inf, 0.0); }, kFiniteInput},
      {"normal: bad prices, NaN mu", [=] { return newsvendor_normal(5.0, 6.0, nan, 20.0, 0.0); }, kPrices},
      // A NaN compares false everywhere, so it passes the probability and
      // demand tests and is refused when made exact.
      {"discrete: NaN probability",
       [=] {
         return newsvendor_discrete(10.0, 4.0, list_of({10.0, 20.0}), list_of({nan, 1.0}), 0.0);
       },
       kFiniteNumber},
      {"discrete: NaN demand",
       [=] {
         return newsvendor_discrete(10.0, 4.0, list_of({10.0, nan}), list_of({0.5, 0.5}), 0.0);
       },
       kFiniteNumber},
      {"discrete: infinite probability",
       [=] {
         return newsvendor_discrete(10.0, 4.0, list_of({10.0, 20.0}), list_of({inf, 0.5}), 0.0);
       },
       "the probabilities must be >= 0 and sum to 1"},
      {"discrete: infinite salvage",
       [=] { return newsvendor_discrete(10.0, 4.0, list_of({10.0}), list_of({1.0}), -inf); }, kFiniteInput},
      // Littlewood tests the capacity after the quantile.
      {"Littlewood: infinite p1", [=] { return littlewood_protection(inf, 150.0, 60.0, 20.0, PyValue()); },
       kFiniteInput},
      {"Littlewood: infinite capacity", [=] { return littlewood_protection(400.0, 150.0, 60.0, 20.0, inf); },
       kFiniteInput},
      {"Littlewood: NaN capacity", [=] { return littlewood_protection(400.0, 150.0, 60.0, 20.0, nan); }, kFiniteInput},
      {"Littlewood: tiny ratio, infinite capacity", [=] { return littlewood_protection(1.0, 1e-17, 60.0, 20.0, inf); },
       "p must be in the range 0.0 < p < 1.0"},
  };
  for (const Case& c : cases) {
    const PyResult r = c.call();
    ASSERT_FALSE(r.has_value()) << c.what;
    EXPECT_EQ(r.error().kind, ErrorKind::Value) << c.what;
    EXPECT_EQ(r.error().message, c.message) << c.what;
  }
}

}  // namespace
}  // namespace tarnek
