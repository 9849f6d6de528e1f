// Hostile requests to every game capability through the engine: payoffs and
// rewards at the ends of the double range, texts where numbers go, ragged,
// empty and oversized matrices, transition rows that are not probabilities,
// discount factors at and past their bounds. Each is answered or refused
// with a message; none ends as a defect in the engine. Only the 2 x 2
// capabilities may withhold an answer, and only where a probability rounds
// to 0 or 1 as a float, which their checks reject.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "answers.h"
#include "procedures/games/capabilities.h"

namespace tarnek {
namespace {

using namespace games_test;

// Writes requests as JSON text rather than as values, so it can state what a double cannot hold,
// such as 1e400 or a word where a number goes. Every choice draws on the one generator, so adding,
// removing or reordering a draw changes all the requests that follow it for that seed.
class Hostile {
 public:
  // mode 0: anything, texts included; 1: numbers, often extreme; 2: ordinary
  // decimals.
  Hostile(unsigned seed, int mode) : gen_(seed), mode_(mode) {}

  std::string item() {
    static const char* const extreme[] = {"1e308",
                                          "-1e308",
                                          "1.7976931348623157e308",
                                          "-1.7976931348623157e308",
                                          "5e-324",
                                          "-5e-324",
                                          "1e-308",
                                          "2.2250738585072014e-308",
                                          "1e-300",
                                          "1e300",
                                          "1e16",
                                          "1e17",
                                          "9007199254740993",
                                          "0.1111111111111111",
                                          "1",
                                          "0",
                                          "-1",
                                          "-0.0",
                                          "0.30000000000000004",
                                          "123456789.12345679",
                                          "1e-30",
                                          "-1e-30"};
    // The bare tokens are valid JSON of the wrong kind for a payoff, except 1e400, which is a
    // number by its syntax but beyond the double range.
    static const char* const texts[] = {R"("abc")", R"("1e400")", R"("nan")", R"("inf")", R"("")", R"("1/3")",
                                        R"("2,5")", "null",       "true",     "[]",       "[1]",   "1e400"};
    // One draw from 0 to 99 settles the kind of entry. In mode 0, 0 to 39 give a small integer, 40
    // to 92 an extreme and 93 to 99 a text; in mode 1 everything from 40 up is an extreme.
    const int r = static_cast<int>(pick(100));
    if (mode_ == 2) {
      // The cast comes before the subtraction because pick returns an unsigned size: a draw of 3
      // gives -7 instead of wrapping round.
      if (r < 50) return std::to_string(static_cast<int>(pick(21)) - 10);
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", std::uniform_real_distribution<double>(-1e3, 1e3)(gen_));
      return text;
    }
    if (r < 40) return std::to_string(static_cast<int>(pick(21)) - 10);
    if (mode_ == 1 || r < 93) return extreme[pick(std::size(extreme))];
    return texts[pick(std::size(texts))];
  }

  std::string matrix(std::size_t m, std::size_t n) {
    // The mode is tested first, so modes 1 and 2 spend no draw here and always get a list of m
    // rows.
    if (mode_ == 0 && pick(40) == 0) {
      static const char* const odd[] = {R"("1 2; 3 4")", "[]",     "[[]]",       "[[], []]", "5",
                                        "null",          "[1, 2]", "[[1, 2], 3]"};
      return odd[pick(std::size(odd))];
    }
    std::string out = "[";
    for (std::size_t i = 0; i < m; ++i) {
      // In mode 0 about one row in fifteen draws its own length from 0 to n + 1. With n = 2 that
      // is 0, 1, 2 or 3, so a redrawn row may still fit.
      const std::size_t len = mode_ == 0 && pick(15) == 0 ? pick(n + 2) : n;
      out += i > 0 ? ", [" : "[";
      for (std::size_t j = 0; j < len; ++j) out += (j > 0 ? ", " : "") + item();
      out += "]";
    }
    return out + "]";
  }

  // Mostly 1 to `usual`, now and then 0 to `most`.
  std::size_t size(std::size_t usual, std::size_t most) { return pick(4) == 0 ? pick(most + 1) : 1 + pick(usual); }

  // Each row is normally a probability distribution over the next states, built from small integer
  // weights. Mode 0 sometimes changes a row's length or fills it with arbitrary items.
  std::string transitions(std::size_t rows, std::size_t states) {
    std::string out = "[";
    for (std::size_t r = 0; r < rows; ++r) {
      const std::size_t n = mode_ == 0 && pick(15) == 0 ? pick(states + 2) : states;
      out += r > 0 ? ", [" : "[";
      // An empty row must take this branch in every mode: below, pick(n) with n = 0 would ask for
      // an index into no weights.
      if (n == 0 || (mode_ == 0 && pick(10) == 0)) {
        for (std::size_t j = 0; j < n; ++j) out += (j > 0 ? ", " : "") + item();
      } else {
        std::vector<int> weights(n);
        int total = 0;
        // The assignment runs first, so w receives its weight from 0 to 4 and that same weight is
        // added to the total.
        for (int& w : weights) total += w = static_cast<int>(pick(5));
        // Weights that are all zero would make the division below 0 / 0, so one state gets the
        // whole probability.
        if (total == 0) weights[pick(n)] = total = 1;
        for (std::size_t j = 0; j < n; ++j) {
          char text[40];
          // Weights 1, 0, 3 become 0.25, 0, 0.75. Three equal weights become three rounded thirds,
          // so a row may miss a sum of 1 by a rounding error.
          std::snprintf(text, sizeof text, "%.17g", static_cast<double>(weights[j]) / total);
          out += (j > 0 ? ", " : "") + std::string(text);
        }
      }
      out += "]";
    }
    return out + "]";
  }

  std::string gamma() {
    static const char* const gammas[] = {
        "0.9",  "0.5",    "0.99",  "0.999999", "0.9999999999999999", "5e-324", "1e-300", "0", "1",
        "-0.5", R"("x")", "1e400", "0.1",      "0.3333333333333333"};
    return mode_ == 2 ? "0.95" : gammas[pick(std::size(gammas))];
  }

  // Uniform on 0 to n - 1. n must be at least 1, since n - 1 wraps to the largest size at 0;
  // callers with a computed bound add 1 or 2 to it or rule out zero first.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }

 private:
  std::mt19937_64 gen_;
  int mode_;
};

// Three modes of 40 rounds with five requests each make 600 requests. The solved values are not
// compared with anything here; only the way each request ends is tested.
TEST(GamesFuzz, HostileRequestsNeverEndAsDefects) {
  for (int mode = 0; mode < 3; ++mode) {
    Hostile h(1000 + mode, mode);
    for (int k = 0; k < 40; ++k) {
      struct Request {
        const char* key;
        std::string inputs;
      };
      std::vector<Request> requests;
      requests.push_back({"zero_sum_game", R"({"A": )" + h.matrix(h.size(12, 14), h.size(12, 14)) + "}"});
      {
        // Rows and columns leave 2 independently, one time in five each, so most requests reach
        // the solver while the rest try the shape refusals.
        const std::size_t m = h.pick(5) == 0 ? h.size(3, 13) : 2, n = h.pick(5) == 0 ? h.size(3, 13) : 2;
        requests.push_back({"zero_sum_2x2", R"({"A": )" + h.matrix(m, n) + "}"});
      }
      {
        const std::size_t m = h.size(8, 10), n = h.size(8, 10);
        // About one time in ten a dimension of B is drawn afresh, which may give the two matrices
        // different shapes.
        const std::size_t m2 = h.pick(10) == 0 ? h.size(8, 10) : m, n2 = h.pick(10) == 0 ? h.size(8, 10) : n;
        requests.push_back(
            {"pure_nash_equilibria", R"({"A": )" + h.matrix(m, n) + R"(, "B": )" + h.matrix(m2, n2) + "}"});
      }
      {
        const std::size_t m = h.pick(5) == 0 ? h.size(3, 9) : 2, n = h.pick(5) == 0 ? h.size(3, 9) : 2;
        requests.push_back({"mixed_nash_2x2", R"({"A": )" + h.matrix(m, n) + R"(, "B": )" + h.matrix(m, n) + "}"});
      }
      {
        const std::size_t S = h.size(10, 11), A = h.size(5, 6);
        // One row per pair of state and action is the matching count, S * A. One time in ten the
        // count is drawn from 0 to S * A + 1 instead, so it can be short, right or one over.
        const std::size_t rows = h.pick(10) == 0 ? h.pick(S * A + 2) : S * A;
        requests.push_back({
            "mdp_discounted",
            R"({"R": )" + h.matrix(S, A) + R"(, "T": )" + h.transitions(rows, S) + R"(, "gamma": )" + h.gamma() + "}",
        });
      }
      for (const Request& r : requests) {
        const Answer a = ask(r.key, r.inputs);
        EXPECT_EQ(a.message.find("defect in the engine"), std::string::npos) << r.key << " " << r.inputs;
        // A right answer is never withheld: the 2 x 2 checks test the exact
        // mixes, whose floats may be 0.0 or 1.0.
        EXPECT_NE(a.outcome, Outcome::InternalError) << r.key << " " << r.inputs;
        if (a.outcome == Outcome::InvalidInput) {
          EXPECT_FALSE(a.message.empty()) << r.key << " " << r.inputs;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarnek
