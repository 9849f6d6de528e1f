// The order in which the inventory procedures refuse their inputs, called
// directly with values the engine never hands them (infinities, NaN): which
// test speaks first when several would fail.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "answers.h"
#include "procedures/inventory/capabilities.h"
#include "runtime/value.h"

namespace tarnek {
namespace {

using inventory_test::done;

constexpr const char* kFiniteInput = "every input must be a finite number";
constexpr const char* kFiniteNumber = "every number must be finite";
constexpr const char* kPrices = "the salvage value, unit cost and price must satisfy salvage < cost < price";

TEST(InventoryValidation, FirstFailingTestGivesTheMessage) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::function<Result<void>()> call;
    const char* message;
  };
  static const double zero[] = {0.0}, five[] = {5.0}, ten_twenty[] = {10.0, 20.0}, ten[] = {10.0}, one[] = {1.0},
                      nan_one[] = {nan, 1.0}, ten_nan[] = {10.0, nan}, halves[] = {0.5, 0.5}, inf_half[] = {inf, 0.5};
  const Case cases[] = {
      // Finiteness of the scalars comes before every range test.
      {"EOQ: infinite H with D 0",
       [=] {
         return done(eoq({0.0, 50.0, inf}));
       },
       kFiniteInput},
      {"backorders: infinite D",
       [=] {
         return done(eoq_planned_shortages({inf, 50.0, 3.0, 6.0}));
       },
       kFiniteInput},
      {"backorders: NaN S with a negative B",
       [=] {
         return done(eoq_planned_shortages({1200.0, nan, 3.0, -6.0}));
       },
       kFiniteInput},
      {"EPQ: infinite P with D 0",
       [=] {
         return done(epq_production_lot({0.0, inf, 100.0, 4.0}));
       },
       kFiniteInput},
      {"discounts: infinite D",
       [=] {
         return done(eoq_quantity_discount({inf, 49.0, 0.2, zero, five}));
       },
       kFiniteInput},
      {"reorder point: NaN SL with a negative d",
       [=] {
         return done(reorder_point({-1.0, 9.0, 8.0, nan}));
       },
       kFiniteInput},
      {"order-up-to: infinite SL with R 0",
       [=] {
         return done(order_up_to_level({20.0, 4.0, 0.0, 2.0, inf}));
       },
       kFiniteInput},
      // The newsvendors test the prices (finite, then ordered) before the
      // demand inputs.
      {"uniform: infinite p",
       [=] {
         return done(newsvendor_uniform({inf, 4.0, 100.0, 300.0, 0.0}));
       },
       kFiniteInput},
      {"uniform: NaN salvage",
       [=] {
         return done(newsvendor_uniform({10.0, 4.0, 100.0, 300.0, nan}));
       },
       kFiniteInput},
      {"uniform: bad prices, infinite lo",
       [=] {
         return done(newsvendor_uniform({5.0, 6.0, inf, 100.0, 0.0}));
       },
       kPrices},
      {"uniform: infinite lo",
       [=] {
         return done(newsvendor_uniform({10.0, 4.0, inf, 300.0, 0.0}));
       },
       kFiniteInput},
      {"normal: infinite sigma",
       [=] {
         return done(newsvendor_normal({10.0, 4.0, 100.0, inf, 0.0}));
       },
       kFiniteInput},
      {"normal: bad prices, NaN mu",
       [=] {
         return done(newsvendor_normal({5.0, 6.0, nan, 20.0, 0.0}));
       },
       kPrices},
      // A NaN compares false everywhere, so it passes the probability and
      // demand tests and is refused when made exact.
      {"discrete: NaN probability",
       [=] {
         return done(newsvendor_discrete({10.0, 4.0, ten_twenty, nan_one, 0.0}));
       },
       kFiniteNumber},
      {"discrete: NaN demand",
       [=] {
         return done(newsvendor_discrete({10.0, 4.0, ten_nan, halves, 0.0}));
       },
       kFiniteNumber},
      {"discrete: infinite probability",
       [=] {
         return done(newsvendor_discrete({10.0, 4.0, ten_twenty, inf_half, 0.0}));
       },
       "the probabilities must be >= 0 and sum to 1"},
      {"discrete: infinite salvage",
       [=] {
         return done(newsvendor_discrete({10.0, 4.0, ten, one, -inf}));
       },
       kFiniteInput},
      // Littlewood tests the capacity after the quantile.
      {"Littlewood: infinite p1",
       [=] {
         return done(littlewood_protection({inf, 150.0, 60.0, 20.0, {}}));
       },
       kFiniteInput},
      {"Littlewood: infinite capacity",
       [=] {
         return done(littlewood_protection({400.0, 150.0, 60.0, 20.0, inf}));
       },
       kFiniteInput},
      {"Littlewood: NaN capacity",
       [=] {
         return done(littlewood_protection({400.0, 150.0, 60.0, 20.0, nan}));
       },
       kFiniteInput},
      {"Littlewood: tiny ratio, infinite capacity",
       [=] {
         return done(littlewood_protection({1.0, 1e-17, 60.0, 20.0, inf}));
       },
       "p must be in the range 0.0 < p < 1.0"},
  };
  for (const Case& c : cases) {
    const Result<void> r = c.call();
    ASSERT_FALSE(r.has_value()) << c.what;
    EXPECT_EQ(r.error().kind, ErrorKind::Value) << c.what;
    EXPECT_EQ(r.error().message, c.message) << c.what;
  }
}

}  // namespace
}  // namespace tarnek
