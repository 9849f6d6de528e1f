// The LP driver, its relations reader and its input validation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fixture.h"
#include "procedures/lp/lp.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

using lp_test::floats;
using lp_test::matrix;
using lp_test::shown;

std::optional<std::string_view> relations(const char* text) {
  return text == nullptr ? std::nullopt : std::optional<std::string_view>(text);
}

// ---------------------------------------------------------------------------
// Relations

TEST(ParseRelations, ReadsEveryWrittenForm) {
  struct Case {
    const char* text;  // nullptr: no relations input
    std::int64_t m;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, 3, "['<=', '<=', '<=']"},
      {"   ", 3, "['<=', '<=', '<=']"},
      {">=", 3, "['>=', '>=', '>=']"},
      {">=", 1, "['>=']"},
      {"<=, >=; =", 3, "['<=', '>=', '=']"},
      {"<= >= =", 3, "['<=', '>=', '=']"},
      {"  ,<=,,>=;=  ", 3, "['<=', '>=', '=']"},
      {"≤ ≥ ==", 3, "['<=', '>=', '=']"},
      {"≤≥", 2, "['<=>=', '<=>=']"},
      {"=< =>", 2, "['<=', '>=']"},
      {"<= <", 2, "['<=', '<']"},
      // Two relations for three rows are not repeated to fill.
      {"<= >=", 3, "['<=', '>=']"},
      {"\t<=\n>=", 2, "['<=', '>=']"},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(shown(parse_relations(relations(t.text), t.m)), t.expected)
        << (t.text ? t.text : "None") << " for " << t.m << " rows";
  }
}

// More relations than constraints are refused for their number whatever they
// say, so a text is read only one relation past the constraints: a text of
// many thousands is not split through.
TEST(ParseRelations, ReadsOnePastTheConstraints) {
  std::string many;
  for (int k = 0; k < 100000; ++k) many += k % 2 == 0 ? "<=, " : "\u2265 ";
  EXPECT_EQ(shown(parse_relations(relations("<= >= = <= >="), 2)), "['<=', '>=', '=']");
  EXPECT_EQ(shown(parse_relations(many, 3)), "['<=', '>=', '<=', '>=']");
  EXPECT_EQ(shown(parse_relations(relations("<= >="), 0)), "['<=', '>=']");
  EXPECT_EQ(shown(parse_relations(relations("<= >= ="), 0)), "['<=', '>=']");
}

// ---------------------------------------------------------------------------
// Validation

TEST(ValidateLp, RefusesInTheOrderOfTheChecks) {
  struct Case {
    const char* what;
    const char* sense;
    const char* c;
    const char* A;
    const char* b;
    const char* rel;
    const char* expected;  // "" when accepted
  };
  const std::string twelve = "1 1 1 1 1 1 1 1 1 1 1 1";
  const std::string thirteen = twelve + " 1";
  std::string rows12, b12, rel12;
  for (int i = 0; i < 12; ++i) {
    rows12 += (i ? ";" : "") + twelve;
    b12 += "1 ";
    rel12 += "<= ";
  }
  const std::string rows13 = rows12 + ";" + twelve, b13 = b12 + "1", rel13 = rel12 + "<=";
  std::string rows12x13;
  for (int i = 0; i < 12; ++i) rows12x13 += (i ? ";" : "") + thirteen;
  const Case cases[] = {
      {"accepted", "maximize", "3 5", "1 0; 0 2", "4 12", "<= <=", ""},
      {"no variables", "minimize", "", "1", "4", "<=", "give at least one variable and one constraint"},
      {"no constraints", "minimize", "1", "", "", "", "give at least one variable and one constraint"},
      {"short row", "minimize", "1 2 3", "1 2 3; 1 2", "1 1",
       "<= <=", "every constraint row must have 3 coefficients (one per variable)"},
      {"short right-hand side", "minimize", "1 2", "1 2; 3 4", "1",
       "<= <=", "the right-hand side must have 2 entries (one per constraint)"},
      {"too few relations", "minimize", "1 2", "1 2; 3 4; 5 6", "1 1 1",
       "<= >=", "each constraint relation must be <=, >= or ="},
      {"unknown relation", "minimize", "1 2", "1 2; 3 4", "1 1", "<= <",
       "each constraint relation must be <=, >= or ="},
      {"13 variables with bad relations: relations first", "minimize", thirteen.c_str(), thirteen.c_str(), "1",
       "<= <=", "each constraint relation must be <=, >= or ="},
      {"12 by 12 passes", "minimize", twelve.c_str(), rows12.c_str(), b12.c_str(), rel12.c_str(), ""},
      {"13 constraints", "minimize", twelve.c_str(), rows13.c_str(), b13.c_str(), rel13.c_str(),
       "at most 12 variables and 12 constraints"},
      {"13 variables", "minimize", thirteen.c_str(), rows12x13.c_str(), b12.c_str(), rel12.c_str(),
       "at most 12 variables and 12 constraints"},
  };
  for (const Case& t : cases) {
    const InputMatrix A = matrix(t.A);
    const std::vector<double> c = floats(t.c), b = floats(t.b);
    std::vector<std::string> rel;
    {
      std::istringstream in(t.rel);
      for (std::string word; in >> word;) rel.push_back(word);
    }
    const Result<void> s = validate_lp({lp_test::sense_of(t.sense), c, A, b, rel});
    if (*t.expected == '\0') {
      EXPECT_TRUE(s) << t.what << ": " << (s ? "" : s.error().message);
    } else {
      ASSERT_FALSE(s) << t.what;
      EXPECT_EQ(s.error().kind, ErrorKind::Value) << t.what;
      EXPECT_EQ(s.error().message, t.expected) << t.what;
    }
  }
}

// ---------------------------------------------------------------------------
// The driver

struct LpCase {
  const char* what;
  const char* sense;
  const char* c;
  const char* A;
  const char* b;
  const char* rel;
  const char* expected;
};

Result<ExactLpResult> solve(const LpCase& t, bool certify = true, LpLimit limit = LpLimit::User) {
  const InputMatrix A = matrix(t.A);
  const std::vector<double> c = floats(t.c), b = floats(t.b);
  PY_TRY(rel, parse_relations(t.rel, A.size()));
  return lp_solve_stated({lp_test::sense_of(t.sense), c, A, b, rel}, certify, limit);
}

TEST(LpDriver, OptimaDualsAndUniqueness) {
  const LpCase cases[] = {
      {"the worked example", "maximize", "3 5", "1 0; 0 2; 3 2", "4 12 18", "<=",
       "{'value': F(36), 'x': [F(2), F(6)], 'p': [F(0), F(3/2), F(1)], 'x_unique': True, "
       "'p_unique': True}"},
      {"minimising over >= rows gives non-negative duals", "minimize", "2 3", "1 1; 1 3", "4 6", ">=",
       "{'value': F(9), 'x': [F(3), F(1)], 'p': [F(3/2), F(1/2)], 'x_unique': True, "
       "'p_unique': True}"},
      {"an optimal edge: the vertex Bland's rule reaches", "maximize", "1 1", "1 1", "2",
       "<=", "{'value': F(2), 'x': [F(2), F(0)], 'p': [F(1)], 'x_unique': False, 'p_unique': True}"},
      {"one constraint, a unique vertex", "maximize", "3 5", "1 2", "14",
       "<=", "{'value': F(42), 'x': [F(14), F(0)], 'p': [F(3)], 'x_unique': True, 'p_unique': True}"},
      {"three constraints through the optimal vertex", "maximize", "1 1", "1 0; 0 1; 1 1", "1 1 2", "<=",
       "{'value': F(2), 'x': [F(1), F(1)], 'p': [F(1), F(1), F(0)], 'x_unique': True, "
       "'p_unique': False}"},
      {"a negative right-hand side keeps the row's sign", "minimize", "1", "-1", "-3",
       "<=", "{'value': F(3), 'x': [F(3)], 'p': [F(-1)], 'x_unique': True, 'p_unique': True}"},
      {"a redundant row makes the duals not unique", "maximize", "1 1", "1 1; 0 0", "2 0", "<= =",
       "{'value': F(2), 'x': [F(2), F(0)], 'p': [F(1), F(0)], 'x_unique': False, "
       "'p_unique': False}"},
      {"decimals enter as their exact value", "maximize", "0.1 0.2", "1 2; 1 0", "8 5", "<=",
       "{'value': F(4/5), 'x': [F(5), F(3/2)], 'p': [F(1/10), F(0)], 'x_unique': False, "
       "'p_unique': True}"},
      {"an equality row takes a dual of either sign", "minimize", "1 1", "1 -1", "-2", "=",
       "{'value': F(2), 'x': [F(0), F(2)], 'p': [F(-1)], 'x_unique': True, 'p_unique': True}"},
  };
  for (const LpCase& t : cases) EXPECT_EQ(shown(solve(t)), t.expected) << t.what;
}

// The optimal tableau settles uniqueness when no non-basic reduced cost is
// zero (the point) and no basic value is zero (the duals); only the other
// cases pay for an auxiliary program, and the answers are those above.
TEST(LpDriver, UniquenessProgramsOnlyWhereTheTableauLeavesItOpen) {
  struct Case {
    LpCase lp;
    int auxiliary_programs;
  };
  const Case cases[] = {
      {{"the worked example", "maximize", "3 5", "1 0; 0 2; 3 2", "4 12 18", "<=", ""}, 0},
      {{"an optimal edge: a zero reduced cost", "maximize", "1 1", "1 1", "2", "<=", ""}, 1},
      {{"a degenerate vertex: a zero basic value", "maximize", "1 1", "1 0; 0 1; 1 1", "1 1 2", "<=", ""}, 1},
      {{"both open", "maximize", "1 1", "1 1; 1 1", "2 2", "<=", ""}, 2},
      {{"a dropped row settles the duals", "maximize", "1 1", "1 1; 0 0", "2 0", "<= =", ""}, 1},
  };
  for (const Case& t : cases) {
    std::uint64_t start = work_counter();
    ASSERT_TRUE(solve(t.lp, false)) << t.lp.what;
    const std::uint64_t plain = work_counter() - start;
    start = work_counter();
    ASSERT_TRUE(solve(t.lp, true)) << t.lp.what;
    const std::uint64_t certified = work_counter() - start;
    if (t.auxiliary_programs == 0) {
      EXPECT_EQ(certified, plain) << t.lp.what;
    } else {
      // Each auxiliary program costs more than a few operations.
      EXPECT_GT(certified, plain + 20 * static_cast<std::uint64_t>(t.auxiliary_programs)) << t.lp.what;
    }
  }
}

TEST(LpDriver, WithoutCertificateOnlyValuePointAndDuals) {
  const LpCase t{"",
                 "maximize",
                 "3 5",
                 "1 0; 0 2; 3 2",
                 "4 12 18",
                 "<=",
                 "{'value': F(36), 'x': [F(2), F(6)], 'p': [F(0), F(3/2), F(1)]}"};
  EXPECT_EQ(shown(solve(t, false)), t.expected);
}

TEST(LpDriver, Refusals) {
  const LpCase cases[] = {
      {"", "maximize", "1 1", "1 -1", "1",
       ">=", "error: the objective is unbounded on the feasible region: there is no finite optimum"},
      {"", "maximize", "1 1", "1 1; 1 1", "2 5",
       "<= >=", "error: the constraints are infeasible: no point satisfies all of them"},
      {"", "maximize", "1 1", "1 1", "2", "<", "error: each constraint relation must be <=, >= or ="},
  };
  for (const LpCase& t : cases) {
    const Result<ExactLpResult> r = solve(t);
    EXPECT_EQ(shown(r), t.expected);
    if (!r) {
      EXPECT_EQ(r.error().kind, ErrorKind::Value);
    }
  }
}

TEST(LpDriver, NumbersMustBeFiniteNumbers) {
  const std::vector<std::string> rel{"<="};
  for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    // The bad number in A, c or b: the same refusal wherever it stands.
    for (int where = 0; where < 3; ++where) {
      std::vector<double> c{1.0, 1.0}, b{2.0};
      InputMatrix A{{1.0, 1.0}};
      if (where == 0) A[0][1] = bad;
      if (where == 1) c[0] = bad;
      if (where == 2) b[0] = bad;
      const Result<ExactLpResult> r = lp_solve_stated({LpSense::Maximize, c, A, b, rel});
      ASSERT_FALSE(r) << where;
      EXPECT_EQ(r.error().kind, ErrorKind::Value);
      EXPECT_EQ(r.error().message, "every number must be finite") << where;
    }
  }
}

TEST(LpDriver, InternalProgramsSolveBeyondTheUserLimit) {
  // 60 variables and 20 rows, a transportation-sized program: ship from 4
  // sources to 15 sinks (with a slack sink) at cost i + j.
  const int sources = 4, sinks = 15;
  std::vector<double> c, b;
  InputMatrix A;
  std::vector<std::string> rel;
  for (int i = 0; i < sources; ++i)
    for (int j = 0; j < sinks; ++j) c.push_back(static_cast<double>(i + j + 1));
  for (int i = 0; i < sources; ++i) {
    std::vector<double> row(sources * sinks, 0.0);
    for (int j = 0; j < sinks; ++j) row[i * sinks + j] = 1.0;
    A.push_back(row);
    b.push_back(20.0);
    rel.emplace_back("<=");
  }
  for (int j = 0; j < sinks; ++j) {
    std::vector<double> row(sources * sinks, 0.0);
    for (int i = 0; i < sources; ++i) row[i * sinks + j] = 1.0;
    A.push_back(row);
    b.push_back(5.0);
    rel.emplace_back(">=");
  }
  const LpProgram program{LpSense::Minimize, c, A, b, rel};
  const Result<ExactLpResult> user = lp_solve_stated(program, false);
  ASSERT_FALSE(user);
  EXPECT_EQ(user.error().message, "at most 12 variables and 12 constraints");

  const Result<ExactLpResult> internal = lp_solve_stated(program, false, LpLimit::None);
  ASSERT_TRUE(internal) << internal.error().message;
  // The cost splits as i + (j + 1): every sink pays 5 (j + 1), 600 in all,
  // and the cheapest sources ship the 75 units: 0·20 + 1·20 + 2·20 + 3·15.
  EXPECT_EQ(shown(internal->value), "F(705)");
}

}  // namespace
}  // namespace tarnek
