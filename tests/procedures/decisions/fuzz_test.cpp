// Hostile requests to every multi-criteria capability through the engine:
// numbers at the ends of the double range, texts where numbers go, empty and
// oversized lists, ragged and empty matrices. Each is answered or refused
// with a message; none ends as an internal error.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "answers.h"

namespace tarnek {
namespace {

using namespace decisions_test;

class Hostile {
 public:
  // valid: only positive finite numbers, as the procedures receive them.
  Hostile(unsigned seed, bool valid) : gen_(seed), valid_(valid) {}

  // A number, mostly ordinary, often extreme, sometimes not a number at all.
  std::string item() {
    // The last four are not valid judgments, values or weights.
    static const char* const extreme[] = {"1e308",
                                          "1.7976931348623157e308",
                                          "5e-324",
                                          "1e-308",
                                          "2.2250738585072014e-308",
                                          "1e-300",
                                          "1e300",
                                          "1e6",
                                          "1e-6",
                                          "0.1111111111111111",
                                          "1",
                                          "0",
                                          "-1",
                                          "-0.0",
                                          "-2"};
    static const char* const texts[] = {R"("abc")", R"("1e400")", R"("nan")", R"("inf")",
                                        R"("")",    R"("1/3")",   R"("2,5")"};
    const int r = static_cast<int>(pick(100));
    if (r < 55) return std::to_string(1 + pick(9));
    if (valid_) return extreme[pick(std::size(extreme) - 4)];
    if (r < 95) return extreme[pick(std::size(extreme))];
    return texts[pick(std::size(texts))];
  }

  std::string list(std::size_t n) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? ", " : "") + item();
    return out + "]";
  }

  std::string judgments() {
    static const std::size_t counts[] = {0, 1, 2, 3, 6, 10, 15, 21, 28, 36, 45, 46, 100};
    return R"({"judgments": )" + list(counts[pick(std::size(counts))]) + "}";
  }

  std::string decision() {
    const std::size_t m = pick(4) == 0 ? pick(45) : 2 + pick(6), n = pick(4) == 0 ? pick(18) : 1 + pick(4);
    std::string X = "[";
    for (std::size_t i = 0; i < m; ++i) X += (i ? ", " : "") + list(pick(10) == 0 ? pick(5) : n);
    X += "]";
    if (!valid_ && pick(20) == 0) X = R"("1 2; 3 4")";
    if (!valid_ && pick(30) == 0) X = "[[]]";
    std::string types = "[";
    const std::size_t nt = pick(8) == 0 ? pick(17) : n;
    for (std::size_t j = 0; j < nt; ++j)
      types += std::string(j ? ", " : "") + (!valid_ && pick(10) == 0 ? item() : (pick(2) != 0 ? "1" : "-1"));
    types += "]";
    return R"({"X": )" + X + R"(, "w": )" + list(pick(8) == 0 ? pick(17) : n) + R"(, "types": )" + types + "}";
  }

 private:
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }
  std::mt19937 gen_;
  bool valid_;
};

TEST(DecisionsFuzz, HostileRequestsNeverEndAsInternalErrors) {
  for (bool valid : {false, true}) {
    Hostile h(valid ? 7 : 2024, valid);
    for (int k = 0; k < 150; ++k) {
      const std::string j = h.judgments();
      for (const char* key : {"ahp_priority_vector", "ahp_geometric_mean", "ahp_consistency_ratio"}) {
        const Answer a = ask(key, j);
        EXPECT_NE(a.outcome, Outcome::InternalError) << key << " " << j;
        if (a.outcome == Outcome::InvalidInput) EXPECT_FALSE(a.message.empty()) << key << " " << j;
      }
      const std::string d = h.decision();
      for (const char* key : {"weighted_sum_model", "weighted_product_model", "topsis"}) {
        const Answer a = ask(key, d);
        EXPECT_NE(a.outcome, Outcome::InternalError) << key << " " << d;
        if (a.outcome == Outcome::InvalidInput) EXPECT_FALSE(a.message.empty()) << key << " " << d;
      }
    }
  }
}

}  // namespace
}  // namespace tarnek
