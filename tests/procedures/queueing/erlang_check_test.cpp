// The Erlang B check against the certificate it replaced: the truncated
// Poisson terms A^k/k!, k = 0..c, each formed in log space with the
// runtime's lgamma and summed exactly, and under traffic far above the lines
// the share of the states below c from the ratios of the terms. On loads from
// a subnormal traffic to the largest double, on many lines and on one, and on
// a seeded sweep, the check decides every result, honest or tampered (1e-8
// and 1e-6 relative, or a value swapped for another), as that certificate
// decided it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "answers.h"
#include "capability/numbers.h"
#include "runtime/math_module.h"

namespace tarnek {
namespace {

// What the former certificate computed once per request.
struct LogSpaceCertificate {
  double direct;  // B from the log-space terms
  double below;   // the share of the states below c, from the ratios
};

LogSpaceCertificate log_space_certificate(double A, std::int64_t c) {
  const double log_A = std::log(A);
  std::vector<double> logs;
  for (std::int64_t k = 0; k <= c; ++k)
    logs.push_back(static_cast<double>(k) * log_A - math_lgamma(static_cast<double>(k + 1)).value());
  double m = logs.front();
  for (double x : logs) m = std::fmax(m, x);
  std::vector<double> terms;
  for (double x : logs) terms.push_back(std::exp(x - m));
  const double direct = std::exp(logs.back() - m) / math_fsum(terms).value();
  std::vector<double> ratios;
  double r = 1.0;
  for (std::int64_t k = c; k > 0 && r != 0.0; --k) {
    r = r * (static_cast<double>(k) / A);
    ratios.push_back(r);
  }
  const double below = math_fsum(ratios).value_or(std::numeric_limits<double>::infinity());
  return {direct, below / (1.0 + below)};
}

double log_space_residual(const LogSpaceCertificate& cert, double A, const ErlangBOut& out) {
  const double B = out.blocking_probability;
  if (!std::isfinite(B) || !std::isfinite(out.carried_traffic)) return std::nan("");
  const double admitted = B <= 1.0 - std::ldexp(1.0, -20) ? 1.0 - B : cert.below;
  return worst({rel_diff(B, cert.direct), rel_diff(out.carried_traffic, A * admitted)});
}

bool rejected(double residual) { return !(residual <= 1e-9); }

struct Tampering {
  const char* what;
  std::function<void(ErlangBOut&)> change;
  bool near_miss = false;  // a change by 1e-8
};

std::vector<Tampering> tamperings(double A) {
  std::vector<Tampering> out = {{"untouched", [](ErlangBOut&) {}}};
  for (double factor : {1 + 1e-8, 1 - 1e-8, 1 + 1e-6, 1 - 1e-6, 2.0, 0.5}) {
    const bool near_miss = std::fabs(factor - 1) < 2e-8;
    out.push_back({"B scaled", [=](ErlangBOut& o) { o.blocking_probability *= factor; }, near_miss});
    out.push_back({"carried scaled", [=](ErlangBOut& o) { o.carried_traffic *= factor; }, near_miss});
  }
  out.push_back(
      {"B one step up", [](ErlangBOut& o) { o.blocking_probability = std::nextafter(o.blocking_probability, 2.0); }});
  out.push_back({"B 0", [](ErlangBOut& o) { o.blocking_probability = 0.0; }});
  out.push_back({"B 1", [](ErlangBOut& o) { o.blocking_probability = 1.0; }});
  out.push_back({"carried A", [=](ErlangBOut& o) { o.carried_traffic = A; }});
  out.push_back({"carried 0", [](ErlangBOut& o) { o.carried_traffic = 0.0; }});
  out.push_back({"B and carried swapped", [](ErlangBOut& o) { std::swap(o.blocking_probability, o.carried_traffic); }});
  out.push_back({"lost doubled", [](ErlangBOut& o) { o.lost_traffic *= 2.0; }});
  return out;
}

// Every tampering of the answer to (A, c) is rejected exactly when the former
// certificate rejected it, and the honest answer is accepted within `clean`.
// Counts the rejections of changes by 1e-8.
int expect_same_decisions(double A, std::int64_t c, double clean = 1e-12) {
  const ErlangBIn in{A, c};
  const Result<ErlangBOut> answer = erlang_b(in);
  EXPECT_TRUE(answer.has_value()) << A << " " << c;
  if (!answer) return 0;
  const LogSpaceCertificate cert = log_space_certificate(A, c);
  int near_misses = 0;
  for (const Tampering& t : tamperings(A)) {
    ErlangBOut out = *answer;
    t.change(out);
    const Result<double> residual = check_erlang_b(in, out);
    const double now = residual ? *residual : std::nan("");
    const double before = log_space_residual(cert, A, out);
    EXPECT_EQ(rejected(now), rejected(before))
        << "A " << A << " c " << c << ", " << t.what << ": residual " << now << ", formerly " << before;
    if (std::string(t.what) == "untouched") {
      EXPECT_LE(now, clean) << "A " << A << " c " << c;
    }
    if (t.near_miss && rejected(now)) ++near_misses;
  }
  return near_misses;
}

TEST(ErlangBCheck, DecidesAsTheLogSpaceSumAtEveryLoad) {
  struct Case {
    double A;
    std::int64_t c;
    int near_misses;  // changes by 1e-8 of B or the carried traffic rejected
  };
  const Case cases[] = {
      {3, 5, 4},
      {2, 1, 4},
      {5000, 5000, 4},
      // B about 1e-12: a change by 1e-8 of it lies within rel_diff's 1e-15.
      {4500, 5000, 2},
      {4999.5, 5000, 4},
      // B far below the double range; the carried traffic keeps its digits.
      {2500, 5000, 2},
      {100, 119, 4},
      {1e-3, 1, 4},
      {0.5, 2, 4},
      // Traffic far below one line: every value lies within 1e-15 of the truth.
      {1e-300, 5000, 0},
      {5e-324, 1, 0},
      {1e-300, 1, 0},
      // Traffic far above the lines: B rounds towards 1.
      {1e7, 3, 4},
      {1e9, 10, 4},
      {1e300, 3, 4},
      {1e300, 5000, 4},
      {1.7976931348623157e308, 5000, 4},
      {1.3475497334695149e308, 4993, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(expect_same_decisions(c.A, c.c), c.near_misses) << "A " << c.A << " c " << c.c;
}

TEST(ErlangBCheck, DecidesAsTheLogSpaceSumOnASeededSweep) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> exponent(-3.0, 4.0);
  std::uniform_int_distribution<std::int64_t> lines(1, 5000);
  for (int i = 0; i < 60; ++i) {
    const std::int64_t c = lines(random);
    // Loads from far below to far above the lines, and near them.
    const double A =
        i % 3 == 0 ? static_cast<double>(c) * (0.9 + 0.2 * exponent(random) / 7.0) : std::pow(10.0, exponent(random));
    expect_same_decisions(A, c, 1e-11);
  }
}

}  // namespace
}  // namespace tarnek
