// Hostile requests to every combinatorial capability through the engine:
// numbers at the ends of the double range, text where numbers go, empty,
// oversized and ragged lists, malformed edges. Each is answered or refused
// with a message, never ended as an internal error.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "procedures/combinatorial/combinatorial_fixture.h"

namespace tarnek {
namespace {

class Hostile {
 public:
  // The fixed seed makes runs with one build repeat the same draws. The standard leaves the
  // distribution's algorithm to the library, so another platform may draw other requests.
  explicit Hostile(unsigned seed) : gen_(seed) {}

  // Seven draws in ten give a digit from 0 to 9, which keeps many requests plausible enough to get
  // past the first checks; the rest take an odd entry.
  std::string number() {
    // Every entry is a complete JSON token, quotes included where it is text, so the request stays
    // well-formed JSON and the hostility lies in the values. For example, 9007199254740993 is 2^53
    // + 1, which a double cannot hold.
    static const char* const odd[] = {"0",          "-1",
                                      "-0.0",       "2.5",
                                      "1e308",      "1.7976931348623157e308",
                                      "5e-324",     "1e-300",
                                      "1e300",      "0.1",
                                      "1e20",       "100000",
                                      "100001",     "9007199254740993",
                                      R"("abc")",   R"("1e400")",
                                      R"("nan")",   R"("")",
                                      R"("1/3")",   R"("2,5")",
                                      R"(" 1 2 ")", "true",
                                      "null"};
    if (pick(10) < 7) return std::to_string(pick(10));
    return odd[pick(std::size(odd))];
  }

  std::string list(std::size_t n) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? ", " : "") + number();
    return out + "]";
  }

  std::string vector() {
    // The counts 40 and 41 lie on either side of the knapsacks' limit of 40 items. Two lists of
    // one request draw their lengths separately, so they often disagree.
    static const std::size_t counts[] = {0, 1, 2, 3, 5, 14, 15, 18, 19, 40, 41};
    // One draw in twelve puts a lone value where a list belongs.
    if (pick(12) == 0) return number();
    return list(counts[pick(std::size(counts))]);
  }

  std::string matrix(bool binary) {
    // The text form has two entries in its first row and one in its second, so it is ragged too.
    if (pick(12) == 0) return pick(2) ? R"("1 0; 0")" : number();
    static const std::size_t rows[] = {0, 1, 2, 3, 15, 16, 18, 19};
    const std::size_t m = rows[pick(std::size(rows))], n = pick(5);
    std::string out = "[";
    for (std::size_t i = 0; i < m; ++i) {
      // One row in eight draws its own length from 0 to 5 instead of the common n, which makes the
      // matrix ragged.
      const std::size_t len = pick(8) == 0 ? pick(6) : n;
      std::string row = "[";
      for (std::size_t j = 0; j < len; ++j)
        row += (j ? ", " : "") + (binary && pick(4) != 0 ? std::to_string(pick(2)) : number());
      out += (i ? ", " : "") + row + "]";
    }
    return out + "]";
  }

  // The result is a quoted JSON string. The names need no escaping, and a new one must not contain
  // a quote or a backslash.
  std::string edges() {
    static const char* const names[] = {"A", "B", "C", "a", "1", "x", "N1", "N2", "N3", "N4", "ä", ""};
    static const std::size_t counts[] = {0, 1, 2, 5, 20, 60, 121, 201};
    if (pick(12) == 0) return number();
    const std::size_t count = counts[pick(std::size(counts))];
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
      // Both ends come from the same short list, so self-loops and repeated edges turn up often,
      // and the empty name yields edges such as "-B".
      const std::string u = names[pick(std::size(names))], v = names[pick(std::size(names))];
      std::string edge = u + "-" + v;
      // Four of the eight draws alter the edge: a weight, a lone node, a doubled dash or a third
      // node. The other four leave it as u-v.
      switch (pick(8)) {
        case 0:
          edge += " " + std::to_string(pick(9));
          break;
        case 1:
          edge = u;
          break;
        case 2:
          edge = u + "--" + v;
          break;
        case 3:
          edge = u + "-" + v + "-" + u;
          break;
        default:
          break;
      }
      out += (i ? ", " : "") + edge;
    }
    return R"(")" + out + R"(")";
  }

  // The range is closed, so the result runs from 0 to n - 1. n must be at least 1, because 0 - 1
  // wraps round to the largest size_t.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }

 private:
  std::mt19937 gen_;
};

TEST(CombinatorialFuzz, HostileRequestsNeverEndAsInternalErrors) {
  Hostile h(20261214);
  for (int k = 0; k < 120; ++k) {
    // The array is built anew in each round, so 120 rounds of seven capabilities send 840
    // requests.
    const std::string requests[][2] = {
        {"knapsack_01",
         R"({"values": )" + h.vector() + R"(, "weights": )" + h.vector() + R"(, "capacity": )" + h.number() + "}"},
        {"knapsack_unbounded",
         R"({"values": )" + h.vector() + R"(, "weights": )" + h.vector() + R"(, "capacity": )" + h.number() + "}"},
        {"set_cover", R"({"sets": )" + h.matrix(true) + R"(, "costs": )" + h.vector() + "}"},
        {"facility_location", R"({"fixed": )" + h.vector() + R"(, "cost": )" + h.matrix(false) + "}"},
        {"minimum_vertex_cover", R"({"edges": )" + h.edges() + "}"},
        {"graph_coloring", R"({"edges": )" + h.edges() + "}"},
        {"bin_packing", R"({"sizes": )" + h.vector() + R"(, "capacity": )" + h.number() + "}"},
    };
    for (const auto& [key, inputs] : requests) {
      const Answer a = combinatorial_test::ask(capability_test::request_text(key, inputs));
      // EXPECT lets the remaining requests run after a failure, and the printed inputs are enough
      // to replay one without the generator.
      EXPECT_NE(a.outcome, Outcome::InternalError) << key << " " << inputs << ": " << a.message;
      if (a.outcome == Outcome::InvalidInput) {
        EXPECT_FALSE(a.message.empty()) << key << " " << inputs;
      }
    }
  }
}

}  // namespace
}  // namespace tarnek
