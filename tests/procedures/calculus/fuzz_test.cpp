// Hostile requests to every calculus capability through the engine: numbers
// at the ends of the double range, text where numbers go, empty, ragged and
// oversized lists. No request may end as an internal error.
//
// CALCULUS_FUZZ_COUNT (requests per capability) and CALCULUS_FUZZ_SEED run a
// longer or another campaign; with a count given, each capability's solved
// share and its slowest request are printed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "answers.h"

namespace tarnek {
namespace {

using namespace calculus_test;

// Builds random JSON request texts, sends them through the engine and checks the outcome of each.
// Hostile turns one seeded random stream into JSON fragments: scalars, lists and matrices.
// request() joins the fragments into the object for one capability, and the test walks the
// capabilities by index, so the cases of request() and the entries of kKeys must stay in the same
// order. Each draw advances the shared stream, so adding or removing one changes the requests that
// follow.
class Hostile {
 public:
  explicit Hostile(std::uint64_t seed) : rng_(seed) {}

  std::string number() {
    static const char* const kSpecial[] = {"0",      "-0.0",    "1",
                                           "-1",     "0.1",     "2",
                                           "1e308",  "-1e308",  "1.7976931348623157e308",
                                           "5e-324", "-5e-324", "2.2250738585072014e-308",
                                           "1e-308", "1e300",   "-1e300",
                                           "1e-300", "1e154",   "1e-154",
                                           "1e-10",  "1e10",    "3",
                                           "-0.5",   "1e16",    "123456789.123456789"};
    // Three draws in ten take a special value and one spreads over the exponents. The draw for
    // text yields text one time in six, about 1 entry in 60, and otherwise falls through to the
    // ordinary numbers within 100 of zero.
    switch (rng_() % 10) {
      case 0:
      case 1:
      case 2:
        return kSpecial[rng_() % std::size(kSpecial)];
      case 3: {
        char buf[40];
        // The exponent runs from -1075 to 1024, so the values reach from the top of the double
        // range down to subnormals and zero. Seventeen digits carry the double through the text
        // unchanged.
        std::snprintf(buf, sizeof buf, "%.17g", std::ldexp(uniform(), static_cast<int>(rng_() % 2100) - 1075));
        return buf;
      }
      case 4:
        if (rng_() % 6 == 0) {
          // The raw strings keep their inner quotes, so each entry is a complete JSON token and
          // the request still parses as JSON.
          static const char* const kText[] = {R"("abc")",   R"("1/3")", R"("")", "true", "null",
                                              R"("1e400")", R"("2 m")", "[]",    "{}"};
          return kText[rng_() % std::size(kText)];
        }
        [[fallthrough]];
      default: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.6g", uniform() * 100.0);
        return buf;
      }
    }
  }
  std::string vector(std::size_t n) {
    std::string s = "[";
    for (std::size_t i = 0; i < n; ++i) s += (i ? ", " : "") + number();
    return s + "]";
  }
  // Four times in five a size from 1 to 3, whatever the limit; otherwise 0 to most + 2. With most
  // = 10 that gives 0 to 12, so both the empty list and lists past the limit come up.
  std::size_t size(std::size_t most) { return rng_() % 5 == 0 ? rng_() % (most + 3) : 1 + rng_() % 3; }
  // Square most of the time; sometimes ragged, empty or oversized.
  std::string matrix(std::size_t n, bool symmetric) {
    if (rng_() % 12 == 0) return "[]";
    std::vector<std::vector<std::string>> m(n, std::vector<std::string>(n));
    // Row by row, an entry below the diagonal copies its mirror image, which an earlier row has
    // already filled. Symmetry therefore holds for the text itself, not just for the value.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) m[i][j] = symmetric && j < i ? m[j][i] : number();
    // Positive definite most of the time: a diagonal of positive numbers,
    // off the diagonal zeros or numbers the diagonal dominates.
    if (symmetric && rng_() % 4 != 0) {
      // Decides how the matrix is made definite: zeros off the diagonal leave the diagonal free to
      // span the whole range, while non-zero entries need the fixed large diagonal set below.
      const bool sparse = rng_() % 2 == 0;
      for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
          if (i == j) {
            m[i][j] = positive();
          } else if (j > i) {
            m[i][j] = sparse ? "0" : small();
            m[j][i] = m[i][j];
          }
        }
      // Replaces the diagonal drawn above. The other entries are at most 1 in size and request()
      // asks for n up to 12, so a row sums to at most 11 beside its 1000.
      if (!sparse)
        for (std::size_t i = 0; i < n; ++i) m[i][i] = "1e3";
    }
    // The test for n > 0 comes first because the remainder by n needs it. A 1 by 1 matrix becomes
    // [[]] here.
    if (n > 0 && rng_() % 10 == 0) m[rng_() % n].pop_back();
    std::string s = "[";
    for (std::size_t i = 0; i < n; ++i) {
      s += i ? ", [" : "[";
      // Goes by the row's own length, not n, since one row may have lost its last entry.
      for (std::size_t j = 0; j < m[i].size(); ++j) s += (j ? ", " : "") + m[i][j];
      s += "]";
    }
    return s + "]";
  }
  // A positive number anywhere in the double range.
  std::string positive() {
    char buf[40];
    // The factor lies between 0.5 and 1.5 and the exponent between -1000 and 999, so the result
    // can be neither zero nor infinite.
    std::snprintf(buf, sizeof buf, "%.17g", std::ldexp(1.0 + uniform() / 2, static_cast<int>(rng_() % 2000) - 1000));
    return rng_() % 4 == 0 ? std::string("5e-324") : std::string(buf);
  }
  std::string small() {
    char buf[40];
    // One time in three the entry shrinks to at most 1e-300, next to a diagonal of 1000.
    std::snprintf(buf, sizeof buf, "%.17g", uniform() * (rng_() % 3 == 0 ? 1e-300 : 1.0));
    return buf;
  }
  bool coin() { return rng_() % 2 == 0; }
  std::uint64_t pick(std::uint64_t n) { return rng_() % n; }

 private:
  double uniform() { return std::uniform_real_distribution<double>(-1.0, 1.0)(rng_); }
  std::mt19937_64 rng_;
};

// Returns the request for the capability at this index of kKeys. Sizes that should match are drawn
// once and reused, then broken now and then by a fresh draw.
std::string request(Hostile& h, int capability) {
  const auto num = [&] { return h.number(); };
  switch (capability) {
    case 0: {
      const std::size_t n = h.size(10);
      return R"({"Q": )" + h.matrix(n, h.coin()) + R"(, "c": )" + h.vector(h.coin() ? n : h.size(10)) + "}";
    }
    case 1: {
      // The number of constraints m can exceed the number of unknowns n, since the common sizes 1
      // to 3 ignore the limit: n = 1 with m = 3 asks for three constraints on one unknown.
      const std::size_t n = h.size(10), m = h.size(n);
      std::string A = "[";
      // Seven rows in eight have the matching length n; the others draw their own, which may still
      // happen to be n.
      for (std::size_t k = 0; k < m; ++k) A += (k ? ", " : "") + h.vector(h.pick(8) ? n : h.size(10));
      A += "]";
      return R"({"Q": )" + h.matrix(n, h.coin()) + R"(, "c": )" + h.vector(n) + R"(, "A": )" + A + R"(, "b": )" +
             h.vector(h.pick(8) ? m : h.size(10)) + "}";
    }
    case 2: {
      const std::size_t n = h.size(10);
      return R"({"Q": )" + h.matrix(n, h.coin()) + R"(, "c": )" + h.vector(n) + R"(, "x0": )" +
             h.vector(h.pick(8) ? n : h.size(10)) + "}";
    }
    case 3: {
      // Near misses stand beside the lower-case words: a capital letter and a bare number. The
      // pick below must match the number of entries.
      static const char* const kGoal[] = {R"("minimum")", R"("maximum")", R"("optimum")", R"("Minimum")", "1"};
      std::string s = R"({"a": )" + num() + R"(, "b": )" + num() + R"(, "c": )" + num();
      if (h.coin()) s += std::string(R"(, "goal": )") + kGoal[h.pick(5)];
      return s + "}";
    }
    case 4: {
      std::string s = R"({"a": )" + num() + R"(, "b": )" + num() + R"(, "c": )" + num();
      // Each optional key comes or goes by its own coin, so all eight combinations occur.
      for (const char* k : {"d", "e", "f0"})
        if (h.coin()) s += std::string(R"(, ")") + k + R"(": )" + num();
      return s + "}";
    }
    case 5:
      // The two ends are drawn independently, so reversed intervals are as likely as ordered ones.
      return R"({"coefficients": )" + h.vector(h.size(6)) + R"(, "lo": )" + num() + R"(, "hi": )" + num() + "}";
    case 6:
      return R"({"alpha": )" + num() + R"(, "beta": )" + num() + "}";
    case 7: {
      std::string s = R"({"a": )" + num() + R"(, "b": )" + num() + R"(, "cv": )" + num();
      if (h.coin()) s += R"(, "F_": )" + num();
      return s + "}";
    }
    case 8:
      return R"({"F_": )" + num() + R"(, "p": )" + num() + R"(, "v": )" + num() + "}";
    case 9:
      return R"({"L": )" + num() + R"(, "W": )" + num() + "}";
    case 10: {
      std::string s = R"({"L": )" + num();
      if (h.coin()) s += std::string(R"(, "wall": )") + (h.coin() ? "true" : "false");
      return s + "}";
    }
    default:
      return R"({"V": )" + num() + "}";
  }
}

// Indexed by the same number as the switch in request(); the last entry belongs to its default
// case. A new capability needs an entry, a case and a higher loop bound in the test.
const char* const kKeys[] = {"unconstrained_quadratic_min",
                             "equality_constrained_qp",
                             "steepest_descent_step",
                             "quadratic_optimum",
                             "critical_point_two_variables",
                             "polynomial_extrema_interval",
                             "revenue_max_linear_demand",
                             "profit_max_linear_demand",
                             "break_even_point",
                             "open_box_max_volume",
                             "fence_max_area",
                             "can_min_surface"};

TEST(CalculusFuzz, NoHostileRequestEndsAsAnInternalError) {
  const char* env = std::getenv("CALCULUS_FUZZ_COUNT");
  const int per_key = env != nullptr ? std::atoi(env) : 150;
  const char* seed_env = std::getenv("CALCULUS_FUZZ_SEED");
  // One generator serves all capabilities in turn, so repeating a campaign takes the same count as
  // well as the same seed: another count shifts the requests of every capability after the first.
  Hostile h(seed_env != nullptr ? std::strtoull(seed_env, nullptr, 10) : 20261214);
  for (int k = 0; k < 12; ++k) {
    double slowest = 0.0;
    std::string slowest_inputs;
    int solved = 0;
    for (int i = 0; i < per_key; ++i) {
      const std::string inputs = request(h, k);
      // The request is built before the clock starts, so the time covers the engine's answer
      // alone.
      const auto start = std::chrono::steady_clock::now();
      const Answer a = ask(kKeys[k], inputs);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (seconds > slowest) {
        slowest = seconds;
        slowest_inputs = inputs;
      }
      // Counted for the printout; a low share of solved requests does not fail the test.
      solved += a.outcome == Outcome::Solved;
      // An expectation rather than an assertion, so the campaign goes on after a failure, and the
      // message holds the full request to replay.
      EXPECT_NE(a.outcome, Outcome::InternalError) << kKeys[k] << " " << inputs << ": " << a.message;
    }
    if (env != nullptr)
      std::printf("%s: %d of %d solved, slowest %.4f s: %s\n", kKeys[k], solved, per_key, slowest,
                  slowest_inputs.c_str());
  }
}

}  // namespace
}  // namespace tarnek
