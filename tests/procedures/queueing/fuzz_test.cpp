// Every queueing capability on a grid of rates at the ends of the double
// range and counts at the pack's bounds, through the engine: each request is
// answered or refused with the capability's own message (or the engine's
// bound message); none ends as an internal error or a bare math domain error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answers.h"

namespace tarnek {
namespace {

using namespace queueing_test;

const std::vector<std::string> kRates = {
    "5e-324", "1e-308", "1e-300", "0.5", "1", "3", "1e8", "1e300", "1.7976931348623157e308", "0", "-1"};

std::string field(const char* name, const std::string& value) { return std::string("\"") + name + "\": " + value; }

void expect_answered_or_refused(const char* key, const char* name, const std::string& inputs) {
  const Answer a = ask(key, inputs);
  const bool ok = a.outcome == Outcome::Solved || a.outcome == Outcome::InvalidInput;
  EXPECT_TRUE(ok) << key << " " << inputs << ": " << a.message;
  if (a.outcome != Outcome::InvalidInput) return;
  EXPECT_EQ(a.message.find("math domain"), std::string::npos) << key << " " << inputs;
  // The capability's refusal, or the engine's bound on an integer input.
  const bool own = a.message.rfind(std::string(name) + ": ", 0) == 0;
  const bool bound = a.message.find(": must be at ") != std::string::npos;
  EXPECT_TRUE(own || bound) << key << " " << inputs << ": " << a.message;
}

TEST(QueueingFuzz, ExtremeRatesAndCountsAreAnsweredOrRefused) {
  for (const std::string& x : kRates) {
    for (const std::string& y : kRates) {
      const std::string xy = field("lam", x) + ", " + field("mu", y);
      expect_answered_or_refused("mm1_queue", "M/M/1 queue", "{" + xy + "}");
      for (const char* c : {"1", "2", "119", "500"})
        expect_answered_or_refused("mmc_queue", "M/M/c queue (Erlang C)", "{" + xy + ", " + field("c", c) + "}");
      for (const char* ck :
           {R"("c": 1, "K": 1)", R"("c": 1, "K": 2000)", R"("c": 3, "K": 40)", R"("c": 2000, "K": 2000)"})
        expect_answered_or_refused("mmck_finite_queue", "M/M/c/K queue (finite capacity)", "{" + xy + ", " + ck + "}");
      for (const char* nc : {R"("N": 1, "c": 1)", R"("N": 1000)", R"("N": 40, "c": 3)", R"("N": 1000, "c": 1000)"})
        expect_answered_or_refused("machine_repair_queue", "Machine-repair (finite-source) queue",
                                   "{" + xy + ", " + nc + "}");
      for (const char* target : {"5e-324", "1e-6", "0.5", "1e300"})
        for (const char* criterion : {"", R"(, "criterion": "mean_wait")"})
          expect_answered_or_refused("mmc_staffing", "Minimum number of servers for a service target (Erlang C)",
                                     "{" + xy + ", " + field("target", target) + criterion + "}");
      for (const std::string& sd : kRates)
        expect_answered_or_refused("mg1_pollaczek_khinchine", "M/G/1 queue (Pollaczek-Khinchine formula)",
                                   "{" + field("lam", x) + ", " + field("ES", y) + ", " + field("sd", sd) + "}");
    }
    for (const char* c : {"1", "2", "3", "119", "5000"})
      expect_answered_or_refused("erlang_b", "Erlang B blocking probability (M/M/c/c loss system)",
                                 "{" + field("A", x) + ", " + field("c", c) + "}");
  }
}

}  // namespace
}  // namespace tarnek
