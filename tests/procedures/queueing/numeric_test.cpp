// The queueing family's extended-range helpers, beyond where the engine's
// answers can show them: e^x and sums far below the double range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <thread>
#include <vector>

#include "procedures/queueing/internal.h"
#include "runtime/math_module.h"

namespace tarnek {
namespace {

using namespace queueing_detail;

// e^x brought back into range by an exact power of two agrees with e^(x + k
// ln 2) taken in long double.
TEST(QueueingNumeric, ExpBeyondTheDoubleRange) {
  struct Case {
    double x;
    std::int64_t k;
  };
  for (const Case& c : {Case{-1.0, 0}, Case{-745.5, 1075}, Case{-1000.0, 1443}, Case{-1e4, 14427},
                        Case{-7.3e5, 1053174}, Case{800.0, -1154}}) {
    const long double want = expl(static_cast<long double>(c.x) + c.k * 0.693147180559945309417232121458176568L);
    const double got = (exp_wide(c.x) * ldexp(Wide(1.0), c.k)).value();
    EXPECT_NEAR(got / static_cast<double>(want), 1.0, 1e-12) << c.x;
  }
  // Where the plain exp is a normal double, it is that double.
  EXPECT_EQ(exp_wide(-700.0).value(), std::exp(-700.0));
  EXPECT_EQ(exp_wide(0.5).value(), std::exp(0.5));
}

TEST(QueueingNumeric, SumsKeepTermsBelowTheDoubleRange) {
  // 2^-2000 + 3 * 2^-2001 = 2.5 * 2^-2000, exactly.
  const std::vector<Wide> tiny{ldexp(Wide(1.0), -2000), Wide(3.0) * ldexp(Wide(1.0), -2001), Wide()};
  EXPECT_EQ(ldexp(sum_of(tiny), 2000).value(), 2.5);
  // Far above the subnormals the plain exactly rounded sum serves.
  const std::vector<Wide> plain{Wide(0.1), Wide(0.2), Wide(0.3), ldexp(Wide(1.0), -3000)};
  EXPECT_EQ(sum_of(plain).value(), 0.6);
  const std::vector<double> doubles{0.1, 0.2, 0.0, 0.3};
  EXPECT_EQ(exact_sum(doubles), 0.6);
  EXPECT_EQ(exact_sum(std::vector<double>{0.0, 0.0}), 0.0);
}

TEST(QueueingNumeric, LogOfARatioPastTheDoubleRange) {
  EXPECT_EQ(log_ratio(2.0, 8.0), std::log(0.25));
  EXPECT_NEAR(log_ratio(1e-300, 1e300), -600.0 * std::log(10.0), 1e-12);
  EXPECT_NEAR(log_ratio(1e300, 1e-300), 600.0 * std::log(10.0), 1e-12);
  EXPECT_NEAR(log_ratio(5e-324, 1.0), std::log(5e-324), 1e-12);
}

// The counts' lgamma, kept once for the whole process, is the runtime's
// lgamma of each count, whichever thread asks first and in whatever order
// threads asking at the same time reach them.
TEST(QueueingNumeric, LgammaOfCountsIsTheRuntimesOnEveryThread) {
  const auto expected = [](std::int64_t n) { return math_lgamma(static_cast<double>(n)).value(); };
  struct Order {
    std::int64_t first, last, step;
  };
  const Order orders[] = {{1, 2001, 1}, {2001, 1, -1}, {1000, 1, -7}, {2, 2500, 13}, {1999, 2003, 1}};
  std::vector<std::int64_t> wrong(std::size(orders), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < std::size(orders); ++t)
    threads.emplace_back([&, t] {
      const Order o = orders[t];
      for (std::int64_t n = o.first; o.step > 0 ? n <= o.last : n >= o.last; n += o.step)
        if (lgamma_of(n) != expected(n)) wrong[t] = n;
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t t = 0; t < std::size(orders); ++t) EXPECT_EQ(wrong[t], 0) << "order " << t;
}

}  // namespace
}  // namespace tarnek
