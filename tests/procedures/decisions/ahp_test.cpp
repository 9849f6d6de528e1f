// The three AHP capabilities through the engine: the worked examples' exact
// digits, the refusals in their order, agreement with an independent
// eigen-solver and geometric mean on random judgments, the tie rule for the
// best criterion, and the checks against tampered results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "answers.h"
#include "procedures/decisions/capabilities.h"

namespace tarnek {
namespace {

using namespace decisions_test;

// Sends lists of pairwise judgments to three AHP capabilities and compares weights, eigenvalue,
// consistency figures and best criterion with stored values. Most tests wrap a list with
// `judgments`, pass it to `ask`, require the expected outcome and only then read the outputs by
// name. The tamper tests take another path: a `Change` alters a result, and the residual functions
// report how far the capability's own check finds it off, with 1e-9 as the dividing line. One
// table of reference judgments serves all three capabilities, so its order and contents matter to
// more than one test.
std::string judgments(const std::string& list) { return R"({"judgments": )" + list + "}"; }

// The common tail of the refusal for a wrong number of judgments; each test puts its capability's
// name in front. A matrix of n criteria has n(n-1)/2 entries above the diagonal, so 2, 5 or 7
// judgments fit no n, and 10 criteria take 45.
const std::string kUpperTriangle =
    ": give the upper-triangle judgments a12, a13, ..., a1n, a23, ... (3, 6, 10, ... values for 3, 4, 5, ... "
    "criteria; at most 10 criteria).";

// --- Priority vector -------------------------------------------------------------

struct EigenCase {
  // The bare JSON list, row by row above the diagonal; the entries below it are the reciprocals
  // and are never given.
  const char* judgments;
  // One weight for each criterion, summing to 1 up to rounding.
  std::vector<double> weights;
  // The principal eigenvalue. It equals the number of criteria when the judgments agree with one
  // another and is larger otherwise.
  double lambda_max;
  // The criterion's number counted from 1, held as a double because the output is a float.
  double best;
};

// In the first row a12 = 2 and a23 = 2 multiply to a13 = 4, so the judgments are consistent: the
// weights are 4/7, 2/7 and 1/7, and the eigenvalue is exactly 3. The rows with 3, 5, 2 break that
// product rule (3 times 2 is not 5) and the eigenvalue rises above 3.
TEST(AhpPriorityVector, WorkedExamplesGiveTheirDigits) {
  const EigenCase cases[] = {
      {"[2, 4, 2]", {0.5714285714285714, 0.2857142857142857, 0.14285714285714285}, 3.0, 1.0},
      {"[2]", {0.6666666666666666, 0.3333333333333333}, 2.0, 1.0},
      {"[1, 1, 1]", {0.3333333333333333, 0.3333333333333333, 0.3333333333333333}, 3.0, 1.0},
      {"[3, 5, 2]", {0.6483290138222366, 0.2296507940626371, 0.12202019211512621}, 3.00369459806364, 1.0},
      {"[3, 5, 2, 7, 3, 2]",
       {0.4674346921715949, 0.32517467874096073, 0.09889752334081765, 0.10849310574662684},
       4.609055751901549,
       1.0},
      // Each criterion one ninth as important as every later one: the last wins.
      {"[0.1111111111111111, 0.1111111111111111, 0.1111111111111111, 0.1111111111111111, 0.1111111111111111, "
       "0.1111111111111111, 0.1111111111111111, 0.1111111111111111, 0.1111111111111111, 0.1111111111111111]",
       {0.017602808566008647, 0.04239151811893244, 0.10208830038053684, 0.2458515650547591, 0.5920658078797629},
       7.201012928325909,
       5.0},
      // The iteration stops at its cap; the eigenpair is still certified.
      {"[1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6]",
       {0.996018928295461, 0.003965222773614344, 1.5785836190179204e-05, 6.284454580493263e-08, 2.5018864315120987e-10},
       3997.983984382692,
       1.0},
      // Stopped at the cap with residuals of about 4e-12 and 1e-9, which the
      // check still accepts: the plain iteration's digits stand.
      {"[1e-09, 9, 7]", {1.0872363525424241e-06, 0.9998675528224734, 0.00013135994117398952}, 1088.3812926451185, 2.0},
      {"[5, 2, 1e9]", {0.003670504266060502, 0.9963281435086074, 1.3522253321028359e-06}, 1358.209544878812, 2.0},
      // A weight below the normal range that the check still certifies.
      {"[1.7e308]", {1.0, 5.88235294117647e-309}, 2.0, 1.0},
  };
  // The comparisons below are exact, not within a tolerance. Reordering a sum or changing when the
  // iteration stops can move a last digit and fail a row even though the result is as accurate as
  // before.
  for (const EigenCase& c : cases) {
    const Answer a = ask("ahp_priority_vector", judgments(c.judgments));
    // Ends the test at the first unsolved row, because an answer without a solution has no outputs
    // to read below.
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.judgments << ": " << a.message;
    // Fixes the names of the outputs and also their order.
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"weights", "lambda_max", "best"}));
    EXPECT_EQ(numbers(a, "weights"), c.weights) << c.judgments;
    EXPECT_EQ(number(a, "lambda_max"), c.lambda_max) << c.judgments;
    EXPECT_EQ(number(a, "best"), c.best) << c.judgments;
    // The best criterion is a float, 1.0 and not 1.
    EXPECT_NE(output(a, "best")->number_text().find('.'), std::string::npos);
  }
  // Consistent judgments leave no residual at all, while the row that stops at the iteration cap
  // leaves a small one, still far under the 1e-9 line.
  EXPECT_EQ(priority_residual(judgments("[2, 4, 2]")), 0.0);
  EXPECT_LT(priority_residual(judgments("[1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6]")), 1e-13);
}

// Random judgments on the Saaty scale: the principal eigenvector and value
// of an independent eigen-solver, and the row geometric means.
struct Reference {
  // Used by the priority vector, geometric mean and consistency ratio tests alike.
  const char* judgments;
  // Scaled to sum to 1, like the weights it is compared with.
  std::vector<double> eigenvector;
  double eigenvalue;
  // Also scaled to sum to 1. For three criteria the two methods agree, as the first row shows;
  // from four on they part for inconsistent judgments: 0.2015 against 0.1242 for the first weight
  // of the second row.
  std::vector<double> geometric;
};

// The rows have 3, 4, 5, 6, 8 and 10 criteria. The consistency ratio test picks the last by its
// index, 5, as its case of ten criteria, so new rows belong at the end.
const Reference kReferences[] = {
    {R"([1.0, 0.2, 2.0])",
     {0.18264075904167246, 0.39348758709313336, 0.42387165386519415},
     3.6185935733931585,
     {0.18264075904167235, 0.3934875870931334, 0.4238716538651943}},
    {R"([9.0, 0.1111111111111111, 0.14285714285714285, 5.0, 0.14285714285714285, 1.0])",
     {0.2015417420978352, 0.1739958485886275, 0.26969671745056584, 0.35476569186297147},
     9.170068072352784,
     {0.12420959207117294, 0.10723511187314137, 0.23401719623782066, 0.534538099817865}},
    {R"([7.0, 0.1111111111111111, 5.0, 0.3333333333333333, 0.1111111111111111, 0.14285714285714285, 2.0, 2.0, 0.14285714285714285, 0.3333333333333333])",
     {0.1575674036360958, 0.09038264740218953, 0.2962022546404221, 0.1098732818568036, 0.3459744124644889},
     9.442616151454725,
     {0.175287744909211, 0.05656254981478991, 0.3119565384841294, 0.12439589664835755, 0.33179727014351196}},
    {R"([0.14285714285714285, 5.0, 2.0, 0.1111111111111111, 7.0, 0.14285714285714285, 0.3333333333333333, 9.0, 9.0, 7.0, 0.1111111111111111, 7.0, 7.0, 2.0, 0.1111111111111111])",
     {0.13047367400824975, 0.22421815342065166, 0.20574221400336382, 0.1402917301183352, 0.18771158767503476,
      0.11156264077436476},
     17.425696906395995,
     {0.15555911437653602, 0.26474626441705823, 0.2144286515930913, 0.18356480727578162, 0.11051457050307932,
      0.07118659183445356}},
    {R"([0.3333333333333333, 0.1111111111111111, 5.0, 0.2, 0.5, 2.0, 0.2, 5.0, 0.14285714285714285, 7.0, 0.5, 5.0, 9.0, 0.2, 0.14285714285714285, 7.0, 7.0, 9.0, 0.3333333333333333, 1.0, 0.14285714285714285, 5.0, 0.14285714285714285, 7.0, 0.1111111111111111, 7.0, 0.3333333333333333, 3.0])",
     {0.05991435179836118, 0.18294657067765238, 0.1617115474597167, 0.15182521568150759, 0.13569511443852447,
      0.11970728709709774, 0.08149621129068257, 0.10670370155645732},
     19.51646582798254,
     {0.061327588045070415, 0.23441307279770138, 0.16726419586739713, 0.12069205983631985, 0.12069205983631985,
      0.14969324493133143, 0.05988433794359497, 0.08603344074226495}},
    {R"([9.0, 5.0, 2.0, 1.0, 3.0, 7.0, 3.0, 1.0, 0.5, 0.3333333333333333, 0.2, 0.3333333333333333, 0.14285714285714285, 7.0, 0.5, 5.0, 3.0, 1.0, 3.0, 0.5, 7.0, 0.14285714285714285, 0.14285714285714285, 5.0, 2.0, 0.2, 1.0, 0.2, 3.0, 2.0, 0.1111111111111111, 9.0, 0.14285714285714285, 5.0, 7.0, 1.0, 1.0, 1.0, 7.0, 3.0, 7.0, 3.0, 0.14285714285714285, 0.14285714285714285, 0.5])",
     {0.1474572548711043, 0.07387157088316637, 0.08766466571176071, 0.06882054843722563, 0.11262033360129943,
      0.1514866620790185, 0.07808555533447452, 0.11206346439338916, 0.09433467389751007, 0.07359527079105138},
     20.136464160418814,
     {0.2002636903926937, 0.06068865779459253, 0.08652833679293129, 0.09210114581575556, 0.09911534784926004,
      0.18753340630076132, 0.06128120558906861, 0.09139504640106615, 0.06656525295498668, 0.05452791010888401}},
};

// The judgments are far from consistent, so the iteration has real work to do here, unlike in the
// consistent worked examples.
TEST(AhpPriorityVector, AgreesWithAnIndependentEigenSolver) {
  for (const Reference& r : kReferences) {
    const Answer a = ask("ahp_priority_vector", judgments(r.judgments));
    ASSERT_EQ(a.outcome, Outcome::Solved) << r.judgments << ": " << a.message;
    const std::vector<double> w = numbers(a, "weights");
    // Has to stop the test on a mismatch, since the loop below indexes both vectors by the same i.
    ASSERT_EQ(w.size(), r.eigenvector.size());
    // An absolute tolerance suits weights that lie between about 0.06 and 0.43; the eigenvalue,
    // which runs from 3.6 to 20, gets a relative one.
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], r.eigenvector[i], 1e-13) << r.judgments << " " << i;
    EXPECT_NEAR(number(a, "lambda_max"), r.eigenvalue, 1e-12 * r.eigenvalue) << r.judgments;
  }
}

// One extreme judgment among ordinary ones: the other eigenvalues crowd the
// Perron root's modulus, the plain iteration never settles, and the shifted
// one certifies the eigenpair. Reference values from an independent
// eigen-solver.
TEST(AhpPriorityVector, CrowdedSpectraSettleByTheShiftedIteration) {
  // A type of its own rather than `Reference`, because these rows have no geometric means.
  struct Case {
    const char* judgments;
    std::vector<double> eigenvector;
    double eigenvalue;
  };
  const Case cases[] = {
      {"[1e12, 8, 5, 4, 1, 9]",
       {0.9999633805562851, 8.882147276716109e-09, 1.4094956262026777e-05, 2.25156053054953e-05},
       8883.472773265587},
      {"[1e300, 8, 5, 4, 1, 9]",
       {1.0, 8.879040017426014e-201, 1.4078098505545084e-101, 2.252495760887215e-101},
       8.879040017426016e+99},
  };
  // The consistency ratio reports the same weights and eigenvalue, so both capabilities must reach
  // the eigenpair on these matrices.
  for (const Case& c : cases)
    for (const char* key : {"ahp_priority_vector", "ahp_consistency_ratio"}) {
      const Answer a = ask(key, judgments(c.judgments));
      ASSERT_EQ(a.outcome, Outcome::Solved) << key << " " << c.judgments << ": " << a.message;
      const std::vector<double> w = numbers(a, "weights");
      ASSERT_EQ(w.size(), c.eigenvector.size());
      // The tolerance is relative to each weight. The smallest here is about 8.9e-201, and a fixed
      // 1e-13 would accept 0 in its place.
      for (std::size_t i = 0; i < w.size(); ++i)
        EXPECT_NEAR(w[i], c.eigenvector[i], 1e-13 * c.eigenvector[i]) << key << " " << c.judgments << " " << i;
      EXPECT_NEAR(number(a, "lambda_max"), c.eigenvalue, 1e-13 * c.eigenvalue) << key << " " << c.judgments;
    }
}

// The rows also fix which refusal wins: [2, -1] has both a wrong count and a negative entry, and
// the message is the one about the count.
TEST(AhpPriorityVector, Refusals) {
  // Every refusal by the capability itself begins with this title, whereas the length refusals by
  // the engine begin with the input's name.
  const std::string name = "AHP priority vector (principal eigenvector)";
  expect_refusals("ahp_priority_vector",
                  {
                      {R"({"judgments": [2, 4]})", name + kUpperTriangle},
                      {R"({"judgments": [1, 2, 3, 4, 5]})", name + kUpperTriangle},
                      {R"({"judgments": [2, -1]})", name + kUpperTriangle},
                      {R"({"judgments": [2, 0, 2]})", name + ": every pairwise judgment must be > 0."},
                      // The engine applies the pack's length bounds first.
                      {R"({"judgments": []})", "judgments: needs at least 1 entries, got 0."},
                      {R"({"judgments": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, )"
                       R"(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]})",
                       "judgments: allows at most 45 entries, got 46."},
                  });
}

// Each row spoils one aspect of a correct result for four criteria, to show that the check notices
// that aspect by itself.
TEST(AhpPriorityVector, CheckRejectsTamperedResults) {
  const char* inputs = R"({"judgments": [3, 5, 2, 7, 3, 2]})";
  struct Case {
    const char* what;
    // Edits the result in place, through a reference, before it is judged.
    Change<PriorityVectorOut> tamper;
  };
  const Case cases[] = {
      {"a weight off by 1e-6", [](PriorityVectorOut& r) { r.weights.at(2) *= 1.000001; }},
      {"lambda off by 1e-6", scaled(&PriorityVectorOut::lambda_max, 1.000001)},
      {"weights scaled by 1.01",
       [](PriorityVectorOut& r) {
         // Any multiple of an eigenvector is still an eigenvector, so the eigenvalue equation
         // holds after this; only the sum of 1.01 gives the change away.
         for (double& w : r.weights) w *= 1.01;
       }},
      {"one weight short",
       [](PriorityVectorOut& r) {
         // These three weights sum to 1, so it is their number that is wrong for a matrix of four
         // criteria.
         r.weights = {0.5, 0.3, 0.2};
       }},
      {"a zero weight",
       [](PriorityVectorOut& r) {
         // The sum stays 1 and the length stays right; what is wrong is the zeros, since the
         // weights of a positive matrix are all positive.
         r.weights = {0.6, 0.4, 0.0, 0.0};
       }},
      {"a NaN weight", [](PriorityVectorOut& r) { r.weights.at(3) = std::nan(""); }},
  };
  // Written as "not within 1e-9" rather than "above 1e-9" so that a NaN residual, which compares
  // false either way, counts as a rejection.
  for (const Case& c : cases) EXPECT_FALSE(priority_residual(inputs, c.tamper) <= 1e-9) << c.what;
  // The check does not judge "best".
  EXPECT_EQ(priority_residual(inputs, set_to(&PriorityVectorOut::best, 2.0)), 0.0);
  // Judgments the matrix refuses give 1.0.
  const double two[] = {2.0, 4.0};
  // Calls the check directly, because the engine refuses two judgments and so never yields a
  // result to tamper with.
  auto refused = check_ahp_priority_vector(JudgmentsIn{two}, PriorityVectorOut{});
  // The check must return a number here, not an error, before its value can be read.
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, 1.0);
}

// --- Geometric mean --------------------------------------------------------------

TEST(AhpGeometricMean, WorkedExamplesGiveTheirDigits) {
  // Like `EigenCase`, but this method has no eigenvalue and reports the largest weight instead.
  struct Case {
    const char* judgments;
    std::vector<double> weights;
    // The largest weight is the entry of weights that best points to, so the two must change
    // together when a row is edited.
    double max_weight, best;
  };
  const Case cases[] = {
      {"[2, 4, 2]", {0.5714285714285714, 0.2857142857142857, 0.14285714285714285}, 0.5714285714285714, 1.0},
      {"[3, 5, 2]", {0.6483290138222367, 0.22965079406263708, 0.12202019211512621}, 0.6483290138222367, 1.0},
      {"[3]", {0.7500000000000001, 0.25}, 0.7500000000000001, 1.0},
      {"[1]", {0.5, 0.5}, 0.5, 1.0},
      {"[1, 1, 1]", {0.3333333333333333, 0.3333333333333333, 0.3333333333333333}, 0.3333333333333333, 1.0},
      {"[3, 5, 2, 7, 3, 2]",
       {0.4687133007000409, 0.32576278861719477, 0.09791910873306509, 0.10760480194969924},
       0.4687133007000409,
       1.0},
      // A weight below the normal range that the check still certifies.
      {"[1.7e308]", {1.0, 5.88235294117665e-309}, 1.0, 1.0},
  };
  // Exact comparison again, down to the rounding: for [3] the first weight is 0.7500000000000001,
  // not 0.75.
  for (const Case& c : cases) {
    const Answer a = ask("ahp_geometric_mean", judgments(c.judgments));
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.judgments << ": " << a.message;
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"weights", "max_weight", "best"}));
    EXPECT_EQ(numbers(a, "weights"), c.weights) << c.judgments;
    EXPECT_EQ(number(a, "max_weight"), c.max_weight) << c.judgments;
    EXPECT_EQ(number(a, "best"), c.best) << c.judgments;
  }
  // Only near zero: the roots and the division by their sum are rounded, so an exact 0 is not
  // demanded even for consistent judgments.
  EXPECT_LT(geometric_residual(judgments("[2, 4, 2]")), 1e-15);
}

// Reads the geometric column of the shared table. No iteration is involved, which allows 1e-15
// here against 1e-13 for the eigenvectors.
TEST(AhpGeometricMean, AgreesWithRowGeometricMeans) {
  for (const Reference& r : kReferences) {
    const Answer a = ask("ahp_geometric_mean", judgments(r.judgments));
    ASSERT_EQ(a.outcome, Outcome::Solved) << r.judgments << ": " << a.message;
    const std::vector<double> w = numbers(a, "weights");
    ASSERT_EQ(w.size(), r.geometric.size());
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], r.geometric[i], 1e-15) << r.judgments << " " << i;
  }
}

// The matrix has rows (1, 0.5, 0.5), (2, 1, 1) and (2, 1, 1) with products 0.25, 2 and 2, so the
// weights come to about 0.2, 0.4 and 0.4.
TEST(AhpGeometricMean, TiesGoToTheFirstCriterion) {
  // Criteria 2 and 3 tie above criterion 1; criterion 2 is reported.
  const Answer a = ask("ahp_geometric_mean", judgments("[0.5, 0.5, 1]"));
  ASSERT_EQ(a.outcome, Outcome::Solved) << a.message;
  const std::vector<double> w = numbers(a, "weights");
  ASSERT_EQ(w.size(), 3u);
  // The two weights must be equal to the last bit. If rounding parted them, the next line would
  // test the larger weight and not the tie rule.
  EXPECT_EQ(w[1], w[2]);
  EXPECT_EQ(number(a, "best"), 2.0);
}

// Seven judgments lie between the 6 for four criteria and the 10 for five. A single -3 is a valid
// count for two criteria, so there the sign is what gets refused.
TEST(AhpGeometricMean, Refusals) {
  const std::string name = "AHP weights by the geometric mean method";
  expect_refusals("ahp_geometric_mean",
                  {
                      {R"({"judgments": [2, 4]})", name + kUpperTriangle},
                      {R"({"judgments": [1, 2, 3, 4, 5, 6, 7]})", name + kUpperTriangle},
                      {R"({"judgments": [2, 0, 2]})", name + ": every pairwise judgment must be > 0."},
                      {R"({"judgments": [-3]})", name + ": every pairwise judgment must be > 0."},
                  });
}

// Unlike the priority vector's check, this one does judge best: naming criterion 2 while criterion
// 1 has the largest weight gives 1.0.
TEST(AhpGeometricMean, CheckRejectsTamperedResults) {
  const char* inputs = R"({"judgments": [3, 5, 2, 7, 3, 2]})";
  // Kept under a name because it serves twice, as a row of the table and in the closer comparison
  // at the end.
  const Change<GeometricMeanOut> scaled_weights = [](GeometricMeanOut& r) {
    for (double& w : r.weights) w *= 1.01;
  };
  struct Case {
    const char* what;
    Change<GeometricMeanOut> tamper;
    double residual;  // NaN: only "above 1e-9"
  };
  // Marks rows whose residual depends on the size of the change. NaN can't be mistaken for a real
  // expectation, but it must be recognised with isnan, as it never equals anything, itself
  // included.
  const double any = std::nan("");
  const Case cases[] = {
      {"best names the second criterion", set_to(&GeometricMeanOut::best, 2.0), 1.0},
      {"a zero weight",
       [](GeometricMeanOut& r) {
         // The sum is still 1, so the flat 1.0 comes from the zeros and not from a sum that is
         // off.
         r.weights = {0.5, 0.5, 0.0, 0.0};
       },
       1.0},
      {"three weights",
       [](GeometricMeanOut& r) {
         r.weights = {0.5, 0.3, 0.2};
       },
       1.0},
      {"weights scaled by 1.01", scaled_weights, any},
      {"one weight off by 1e-6", [](GeometricMeanOut& r) { r.weights.at(1) *= 1.000001; }, any},
      {"max_weight off by 1e-6", scaled(&GeometricMeanOut::max_weight, 1.000001), any},
  };
  for (const Case& c : cases) {
    // Applies the row's change and returns the check's verdict: 1.0 for results of the wrong form,
    // otherwise a measure of the error.
    const double r = geometric_residual(inputs, c.tamper);
    // Rows with a measured residual need a real number above 1e-9, so a NaN from the check would
    // fail them, unlike in the priority vector's test.
    if (std::isnan(c.residual))
      EXPECT_GT(r, 1e-9) << c.what;
    else
      EXPECT_EQ(r, c.residual) << c.what;
  }
  // Scaled weights fail on their sum: t2 is about 0.01.
  EXPECT_NEAR(geometric_residual(inputs, scaled_weights), 0.01, 1e-6);
}

// --- Consistency ratio -----------------------------------------------------------

TEST(AhpConsistencyRatio, WorkedExamplesGiveTheirDigits) {
  // The figures follow from one another: CI is (lambda_max - n)/(n - 1), and CR is CI over the
  // random index for n. For [3, 5, 2] that is 0.0036946 / 2 = 0.0018473, and over 0.58 it is
  // 0.0031850.
  struct Case {
    const char* judgments;
    double CR, CI, lambda_max;
    std::vector<double> weights;
    // "yes" for a CR below 0.1 and "no" from 0.1 on, as text rather than a truth value.
    const char* acceptable;
  };
  const Case cases[] = {
      {"[2, 4, 2]", 0.0, 0.0, 3.0, {0.5714285714285714, 0.2857142857142857, 0.14285714285714285}, "yes"},
      {"[3, 5, 2]",
       0.0031849983307239735,
       0.0018472990318199045,
       3.00369459806364,
       {0.6483290138222366, 0.2296507940626371, 0.12202019211512621},
       "yes"},
      {"[3, 5, 2, 7, 3, 2]",
       0.22557620440798098,
       0.2030185839671829,
       4.609055751901549,
       {0.4674346921715949, 0.32517467874096073, 0.09889752334081765, 0.10849310574662684},
       "no"},
      {"[4, 5, 2]",
       0.02120264536508154,
       0.012297534311747294,
       3.0245950686234946,
       {0.6833404616215991, 0.19980996310201238, 0.11684957527638849},
       "yes"},
      // The iteration's cap, with an eigenpair the check accepts.
      {"[1e-09, 9, 7]",
       935.6735281423436,
       542.6906463225592,
       1088.3812926451185,
       {1.0872363525424241e-06, 0.9998675528224734, 0.00013135994117398952},
       "no"},
  };
  // With six judgments n is 4: 0.6090558 / 3 = 0.2030186, and over 0.9 that is 0.2255762, hence
  // "no".
  for (const Case& c : cases) {
    const Answer a = ask("ahp_consistency_ratio", judgments(c.judgments));
    ASSERT_EQ(a.outcome, Outcome::Solved) << c.judgments << ": " << a.message;
    // The ratio comes first and the verdict last; the weights and eigenvalue are the ones the
    // priority vector gives for the same judgments.
    EXPECT_EQ(symbols(a), (std::vector<std::string>{"CR", "CI", "lambda_max", "weights", "acceptable"}));
    EXPECT_EQ(number(a, "CR"), c.CR) << c.judgments;
    EXPECT_EQ(number(a, "CI"), c.CI) << c.judgments;
    EXPECT_EQ(number(a, "lambda_max"), c.lambda_max) << c.judgments;
    EXPECT_EQ(numbers(a, "weights"), c.weights) << c.judgments;
    EXPECT_EQ(text(a, "acceptable"), c.acceptable) << c.judgments;
  }
  // Ten criteria divide by RI[10] = 1.49.
  const Answer ten = ask("ahp_consistency_ratio", judgments(kReferences[5].judgments));
  ASSERT_EQ(ten.outcome, Outcome::Solved) << ten.message;
  // Exact equality holds because both sides make the same single division in double; writing the
  // index differently, say as a product with its inverse, could miss by a last digit.
  EXPECT_EQ(number(ten, "CR"), number(ten, "CI") / 1.49);
}

// One judgment means two criteria, whose matrix is always consistent, so there is no ratio worth
// reporting. The row [0] has two criteria as well, yet it gets the message about the judgment,
// which shows the order of the tests.
TEST(AhpConsistencyRatio, Refusals) {
  const std::string name = "AHP consistency ratio";
  expect_refusals("ahp_consistency_ratio",
                  {
                      {R"({"judgments": [3]})", name + ": the consistency ratio needs at least 3 criteria."},
                      // The matrix's refusals come first.
                      {R"({"judgments": [0]})", name + ": every pairwise judgment must be > 0."},
                      {R"({"judgments": [2, 4]})", name + kUpperTriangle},
                  });
}

// Each figure is altered alone while those derived from it keep their values, so the check has to
// compare CR, CI, eigenvalue and weights with one another.
TEST(AhpConsistencyRatio, CheckRejectsTamperedResults) {
  const char* inputs = R"({"judgments": [3, 5, 2, 7, 3, 2]})";
  EXPECT_EQ(consistency_residual(inputs), 0.0);
  EXPECT_LE(consistency_residual(R"({"judgments": [2, 4, 2]})"), 1e-9);
  struct Case {
    const char* what;
    Change<ConsistencyOut> tamper;
    // 1.0 where the result contradicts itself or has the wrong length.
    double residual;  // NaN: only "above 1e-9"
  };
  const double any = std::nan("");
  const Case cases[] = {
      {"acceptable yes with CR 0.1 or more", [](ConsistencyOut& r) { r.acceptable = "yes"; }, 1.0},
      {"two weights",
       [](ConsistencyOut& r) {
         // Two weights can't belong to the four criteria that six judgments describe.
         r.weights = {0.5, 0.5};
       },
       1.0},
      {"CI off by 1e-6", scaled(&ConsistencyOut::CI, 1.000001), any},
      {"CR off by 1e-6", scaled(&ConsistencyOut::CR, 1.000001), any},
      {"lambda off by 1e-6", scaled(&ConsistencyOut::lambda_max, 1.000001), any},
      {"a weight off by 1e-6", [](ConsistencyOut& r) { r.weights.at(0) *= 1.000001; }, any},
  };
  for (const Case& c : cases) {
    // The capability's correct answer for these judgments is "no" with a CR of about 0.226, so
    // changing only the verdict to "yes" makes the contradiction in the first row.
    const double r = consistency_residual(inputs, c.tamper);
    if (std::isnan(c.residual))
      EXPECT_GT(r, 1e-9) << c.what;
    else
      EXPECT_EQ(r, c.residual) << c.what;
  }
  // Shows that the error in CI is measured relative to CI: the change itself is only 2.03e-7, as
  // CI is about 0.203, but the residual is 1e-6.
  EXPECT_NEAR(consistency_residual(inputs, scaled(&ConsistencyOut::CI, 1.000001)), 1e-6, 1e-9);
  // Eleven weights have no random index: the check fails rather than judge.
  EXPECT_TRUE(std::isnan(consistency_residual(inputs, [](ConsistencyOut& r) { r.weights.assign(11, 1.0 / 11); })));
}

// The true ratio for these judgments is about 0.0032 with the verdict "yes". Raising CR to 0.1 and
// leaving the verdict alone puts the result right on the boundary.
TEST(AhpConsistencyRatio, ExactlyOneTenthIsNotAcceptable) {
  // A reported CR of exactly 0.1 must come with "no".
  const char* inputs = R"({"judgments": [3, 5, 2]})";
  EXPECT_EQ(consistency_residual(inputs, set_to(&ConsistencyOut::CR, 0.1)), 1.0);
}

// --- Values at the ends of the double range ------------------------------------

TEST(AhpCapabilities, ExtremeJudgmentsAnswerOrRefuseClearly) {
  // The common tail of the refusal when a needed number can't be held in a double; as elsewhere,
  // the capability's title goes in front.
  const std::string beyond = ": the results lie beyond the range of floating-point numbers.";
  struct Case {
    const char* key;
    const char* judgments;
    Outcome outcome;
    // Empty for solved rows, where it isn't compared.
    std::string message;
  };
  // What matters is whether each reciprocal and weight can be held. Three judgments of 1e-100 give
  // geometric means near 1e-67 and 1e67, so the smallest weight is about 1e-133 and fits. Six of
  // 1e308 give row products of 1e924 and 1e-924, fourth roots of 1e231 and 1e-231 and a last
  // weight near 1e-462, far under the smallest double.
  const Case cases[] = {
      {"ahp_priority_vector", "[1e300]", Outcome::Solved, ""},
      {"ahp_geometric_mean", "[1e300]", Outcome::Solved, ""},
      {"ahp_priority_vector", "[1e-100, 1e-100, 1e-100]", Outcome::Solved, ""},
      {"ahp_consistency_ratio", "[1e-100, 1e-100, 1e-100]", Outcome::Solved, ""},
      // The reciprocal of 5e-324 is infinite.
      {"ahp_priority_vector", "[5e-324]", Outcome::InvalidInput,
       "AHP priority vector (principal eigenvector)" + beyond},
      {"ahp_geometric_mean", "[5e-324, 1, 1]", Outcome::InvalidInput,
       "AHP weights by the geometric mean method" + beyond},
      {"ahp_consistency_ratio", "[5e-324, 1, 1]", Outcome::InvalidInput, "AHP consistency ratio" + beyond},
      // Weights far below the smallest normal double.
      {"ahp_priority_vector", "[1e308, 1e308, 1e308, 1e308, 1e308, 1e308]", Outcome::InvalidInput,
       "AHP priority vector (principal eigenvector)" + beyond},
      {"ahp_geometric_mean", "[1e308, 1e308, 1e308, 1e308, 1e308, 1e308]", Outcome::InvalidInput,
       "AHP weights by the geometric mean method" + beyond},
  };
  for (const Case& c : cases) {
    const Answer a = ask(c.key, judgments(c.judgments));
    // Goes on after a mismatch, as nothing below reads an output, and prints the message to show
    // why a row was refused.
    EXPECT_EQ(a.outcome, c.outcome) << c.key << " " << c.judgments << ": " << a.message;
    if (c.outcome != Outcome::Solved) {
      EXPECT_EQ(a.message, c.message) << c.key << " " << c.judgments;
    }
  }
}

}  // namespace
}  // namespace tarnek
