// The pieces the scheduling procedures share: job-list validation, exact
// completion times, the tie-breaking sorts, the pieces of the single-machine
// sequence checks and the activity names of project networks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "capability/numbers.h"
#include "procedures/scheduling/internal.h"
#include "runtime/bignum.h"
#include "runtime/builtins.h"
#include "runtime/containers.h"
#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

TEST(JobList, ValidatorRefusesByLengthThenSign) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> twelve(12, 1.0), thirteen(13, -1.0);
  struct Case {
    std::vector<double> values;
    const char* label;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {twelve, "processing times", nullptr},
      {{0.0, -0.0, 3.5}, "processing times", nullptr},
      {{}, "processing times", "give between 1 and 12 processing times"},
      {{}, "machine-1 times", "give between 1 and 12 machine-1 times"},
      // Too long and negative: the length is tested first.
      {thirteen, "processing times", "give between 1 and 12 processing times"},
      {{3.0, -0.5}, "processing times", "processing times must be >= 0"},
      {{-inf}, "machine-1 times", "machine-1 times must be >= 0"},
      // Finiteness is not the validator's test.
      {{inf}, "processing times", nullptr},
  };
  for (const Case& c : cases) {
    const Result<void> r = scheduling_detail::validate_jobs(c.values, c.label);
    if (c.message == nullptr) {
      EXPECT_TRUE(r.has_value()) << r.error().message;
    } else {
      ASSERT_FALSE(r.has_value()) << c.message;
      EXPECT_EQ(r.error().kind, ErrorKind::Value);
      EXPECT_EQ(r.error().message, c.message);
    }
  }
}

TEST(JobList, CompletionTimesAreExactAndInSequenceOrder) {
  const std::vector<std::size_t> sequence{2, 0, 1};
  const double p[] = {1.5, 2.0, 0.1};
  EXPECT_EQ(scheduling_detail::completion_times(sequence, decimal_rationals(p)),
            (std::vector<mpq_class>{mpq_class(1, 10), mpq_class(8, 5), mpq_class(18, 5)}));
}

// The jobs of a rule: validated, the other list counted, sorted by it, the
// times made exact; each refusal in that order.
TEST(JobList, RuleJobsRefuseInOrder) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const std::vector<double> none, two{2.0, 1.0}, negative{2.0, -1.0}, with_inf{inf, 1.0}, with_nan{nan, 1.0},
      three{1.0, 2.0, 3.0};
  struct Case {
    std::vector<double> p, key;
    const char* outcome;
  };
  const Case cases[] = {
      {two, two, "order 1 0, p 2 1"},
      {none, three, "error Value(\"give between 1 and 12 processing times\")"},
      {negative, three, "error Value(\"processing times must be >= 0\")"},
      {two, three, "error Value(\"give one due date per job\")"},
      {with_inf, with_nan, "error Unsupported(\"nan\")"},
      {with_inf, two, "error Value(\"every number must be finite\")"},
  };
  for (const Case& c : cases) {
    const auto jobs = scheduling_detail::rule_jobs(c.p, c.key, "give one due date per job");
    std::string outcome;
    if (!jobs) {
      outcome = "error " + fmt_error_kind(jobs.error());
    } else {
      outcome = "order";
      for (std::size_t j : jobs->order) outcome += " " + std::to_string(j);
      outcome += ", p";
      for (const mpq_class& x : jobs->p) outcome += " " + x.get_str();
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

TEST(JobList, KeysBreakTiesByJobNumber) {
  // The typed order sorts by (x[j], j) ascending, and a NaN it compares
  // fails as the runtime's sort of those keys does.
  const double three[] = {3.0, 1.0, 3.0}, zeros[] = {0.0, -0.0}, nan_alone[] = {std::nan("")},
               with_nan[] = {1.0, std::nan("")};
  EXPECT_EQ(scheduling_detail::ascending_order(three).value(), (scheduling_detail::Jobs{1, 0, 2}));
  EXPECT_EQ(scheduling_detail::ascending_order(zeros).value(), (scheduling_detail::Jobs{0, 1}));
  EXPECT_EQ(scheduling_detail::ascending_order(nan_alone).value(), (scheduling_detail::Jobs{0}));
  const auto failed = scheduling_detail::ascending_order(with_nan);
  ASSERT_FALSE(failed.has_value());
  const Result<PyValue> runtime = py_sorted(list_of({tuple_of({1.0, 0}), tuple_of({std::nan(""), 1})}));
  ASSERT_FALSE(runtime.has_value());
  EXPECT_EQ(fmt_error_kind(failed.error()), fmt_error_kind(runtime.error()));
}

// A check over the sum of completion times keyed by the processing time,
// from the pieces the single-machine checks are made of.
double total_residual(const std::vector<std::int64_t>& sequence, double claimed) {
  const double p[] = {2.0, 1.0, 2.0};
  const auto jobs = scheduling_detail::reported_jobs(sequence, 3);
  if (!jobs) return 1.0;
  std::vector<double> keys;
  for (std::size_t j : *jobs) keys.push_back(p[j]);
  if (scheduling_detail::keys_fall(keys)) return 1.0;
  const mpq_class total =
      scheduling_detail::exact_sum(scheduling_detail::completion_times(*jobs, decimal_rationals(p)));
  return rel_err(claimed, total.get_d());
}

TEST(JobList, SequenceCheck) {
  // Job 2 (time 1) first, then jobs 1 and 3 (time 2) in either order:
  // completion times 1, 3, 5.
  struct Case {
    std::vector<std::int64_t> sequence;
    double claimed;
    double residual;
  };
  const Case cases[] = {
      {{2, 1, 3}, 9.0, 0.0},
      {{2, 3, 1}, 9.0, 0.0},
      // A repeated, missing or invented job.
      {{2, 1, 2}, 9.0, 1.0},
      {{1, 2}, 9.0, 1.0},
      {{2, 1, 4}, 9.0, 1.0},
      {{2, 1, 0}, 9.0, 1.0},
      {{2, 1, std::numeric_limits<std::int64_t>::min()}, 9.0, 1.0},
      // The keys fall from 2 to 1.
      {{1, 2, 3}, 10.0, 1.0},
      // One part in a million off.
      {{2, 1, 3}, 9.0 * (1 + 1e-6), 1e-6 / (1 + 1e-6)},
  };
  for (const Case& c : cases) EXPECT_NEAR(total_residual(c.sequence, c.claimed), c.residual, 1e-15);
  // Every neighbouring pair is compared, one counted comparison each.
  const mpq_class exact[] = {1, 3, 2, 5};
  const std::uint64_t before = work_counter();
  EXPECT_TRUE(scheduling_detail::keys_fall(exact));
  EXPECT_EQ(work_counter() - before, 3u);
}

}  // namespace
}  // namespace tarnek
