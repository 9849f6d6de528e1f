// Random instances against independent references: the quadratic programs
// against Cramer's rule in exact rationals (every output digit for digit,
// the exact value rounded once in 200-bit arithmetic), the closed-form
// optima and a steepest-descent step against their formulas in exact
// rationals, and the polynomial extrema against the closed-interval method
// carried out in 200-bit arithmetic.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "answers.h"

namespace tarnek {
namespace {

using namespace calculus_test;
using Matrix = std::vector<std::vector<mpq_class>>;

// The double nearest to q, rounded by MPFR.
double nearest(const mpq_class& q) {
  // The precision equals that of a double, so mpfr_set_q does the one rounding and mpfr_get_d just
  // hands the result over. A wider x would round twice and could end one unit off in the last
  // place, which the exact comparisons in the tests would report.
  mpfr_t x;
  mpfr_init2(x, 53);
  mpfr_set_q(x, q.get_mpq_t(), MPFR_RNDN);
  const double d = mpfr_get_d(x, MPFR_RNDN);
  mpfr_clear(x);
  return d;
}

// Laplace expansion along the first row, recursing on minors. The matrix must be square and not
// empty. The work grows like n!, which is fine for the orders of at most 6 used here but rules out
// much larger instances.
mpq_class determinant(const Matrix& A) {
  const std::size_t n = A.size();
  if (n == 1) return A[0][0];
  mpq_class det = 0;
  for (std::size_t j = 0; j < n; ++j) {
    // A zero entry contributes nothing, so its minor is not expanded. This pays off for KKT
    // matrices with their block of zeros.
    if (sgn(A[0][j]) == 0) continue;
    Matrix minor;
    for (std::size_t i = 1; i < n; ++i) {
      std::vector<mpq_class> row;
      for (std::size_t k = 0; k < n; ++k)
        if (k != j) row.push_back(A[i][k]);
      minor.push_back(row);
    }
    const mpq_class term = A[0][j] * determinant(minor);
    // Signs alternate along the row, starting with plus. Negating a GMP rational yields an
    // expression object, so it is turned back into mpq_class to give both branches one type.
    det += j % 2 == 0 ? term : mpq_class(-term);
  }
  return det;
}

// x_j = det(A with column j replaced by b) / det(A).
std::vector<mpq_class> cramer(const Matrix& A, const std::vector<mpq_class>& b) {
  // The determinant must not be zero, since every entry is divided by it. Callers ensure this
  // beforehand: Q is positive definite by construction, and the other systems are tested for a
  // zero determinant first.
  const mpq_class d = determinant(A);
  std::vector<mpq_class> x;
  for (std::size_t j = 0; j < A.size(); ++j) {
    // Starts from a fresh copy for each j, so that just one column is replaced by b at a time.
    Matrix Aj = A;
    for (std::size_t i = 0; i < A.size(); ++i) Aj[i][j] = b[i];
    x.push_back(determinant(Aj) / d);
  }
  return x;
}

// A decimal with one place, -9.9 to 9.9, as its text and its exact value.
struct Decimal {
  // The text goes to the engine and the value to the reference computation, so both must denote
  // the same number.
  std::string text;
  mpq_class value;
};
Decimal decimal(std::mt19937_64& rng) {
  // The remainder runs from 0 to 198, which gives tenths from -99 to 99. For example, -5 becomes
  // the text -0.5 and the value -5/10.
  const long tenths = static_cast<long>(rng() % 199) - 99;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(tenths) / 10.0);
  return {buf, mpq_class(tenths, 10)};
}

// Writes the entries' own text and not a number formatted again, so the engine reads exactly the
// decimals that the reference uses.
std::string json_matrix(const std::vector<std::vector<Decimal>>& M) {
  std::string s = "[";
  for (std::size_t i = 0; i < M.size(); ++i) {
    s += i ? ", [" : "[";
    for (std::size_t j = 0; j < M[i].size(); ++j) s += (j ? ", " : "") + M[i][j].text;
    s += "]";
  }
  return s + "]";
}
std::string json_vector(const std::vector<Decimal>& v) {
  std::string s = "[";
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + v[i].text;
  return s + "]";
}

// A random symmetric matrix of decimals made positive definite by a
// dominant diagonal.
std::vector<std::vector<Decimal>> spd(std::mt19937_64& rng, std::size_t n) {
  // Only the entries below the diagonal are drawn, and each is mirrored, which keeps Q symmetric.
  std::vector<std::vector<Decimal>> Q(n, std::vector<Decimal>(n));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j) Q[i][j] = Q[j][i] = decimal(rng);
  for (std::size_t i = 0; i < n; ++i) {
    // The diagonal is at least 10n, while the other entries of a row add up to at most 9.9(n - 1)
    // in size; for n = 4 that is 40 against 29.7. A symmetric matrix with such a diagonal is
    // positive definite, so the engine has no reason to refuse Q.
    const long whole = 10 * static_cast<long>(n) + static_cast<long>(rng() % 20);
    Q[i][i] = {std::to_string(whole), mpq_class(whole)};
  }
  return Q;
}

Matrix values(const std::vector<std::vector<Decimal>>& M) {
  Matrix out;
  for (const auto& row : M) {
    std::vector<mpq_class> r;
    for (const Decimal& d : row) r.push_back(d.value);
    out.push_back(r);
  }
  return out;
}
std::vector<mpq_class> values(const std::vector<Decimal>& v) {
  std::vector<mpq_class> out;
  for (const Decimal& d : v) out.push_back(d.value);
  return out;
}

// Evaluates x^T Q x / 2 + c^T x without any rounding; the caller rounds the final value once.
mpq_class quadratic(const Matrix& Q, const std::vector<mpq_class>& c, const std::vector<mpq_class>& x) {
  mpq_class q = 0, l = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    l += c[i] * x[i];
    for (std::size_t j = 0; j < x.size(); ++j) q += x[i] * Q[i][j] * x[j];
  }
  return q / 2 + l;
}

std::vector<double> nearest(const std::vector<mpq_class>& v) {
  std::vector<double> out;
  for (const mpq_class& q : v) out.push_back(nearest(q));
  return out;
}

TEST(CalculusReferences, QuadraticProgramsAgreeWithCramersRule) {
  // The seed is fixed, so each run sees the same instances. Adding or removing a draw changes all
  // the instances that follow it.
  std::mt19937_64 rng(1701);
  int unconstrained = 0, constrained = 0;
  for (int trial = 0; trial < 300; ++trial) {
    // Up to 4 unknowns alone, 3 with constraints (Laplace expansion of a
    // KKT matrix of order up to 6).
    const std::size_t n = 1 + rng() % 4;
    const auto Qd = spd(rng, n);
    std::vector<Decimal> cd(n);
    for (auto& v : cd) v = decimal(rng);
    const Matrix Q = values(Qd);
    const std::vector<mpq_class> c = values(cd);
    {
      // The minimiser solves Q x = -c, hence the negated right-hand side.
      std::vector<mpq_class> minus_c;
      for (const mpq_class& v : c) minus_c.push_back(-v);
      const std::vector<mpq_class> x = cramer(Q, minus_c);
      const std::string inputs = R"({"Q": )" + json_matrix(Qd) + R"(, "c": )" + json_vector(cd) + "}";
      const Answer a = ask("unconstrained_quadratic_min", inputs);
      ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
      EXPECT_EQ(numbers(a, "x_star"), nearest(x)) << inputs;
      EXPECT_EQ(number(a, "f_min"), nearest(quadratic(Q, c, x))) << inputs;
      ++unconstrained;
    }
    if (n == 4) continue;
    // m constraints of decimals; the KKT system by Cramer's rule.
    const std::size_t m = 1 + rng() % n;
    std::vector<std::vector<Decimal>> Ad(m, std::vector<Decimal>(n));
    std::vector<Decimal> bd(m);
    for (auto& row : Ad)
      for (auto& v : row) v = decimal(rng);
    for (auto& v : bd) v = decimal(rng);
    const Matrix A = values(Ad);
    // New rationals start at 0 and the loops below do not touch the lower right m by m block,
    // which therefore stays the zero block of the KKT matrix.
    Matrix K(n + m, std::vector<mpq_class>(n + m));
    std::vector<mpq_class> rhs(n + m);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) K[i][j] = Q[i][j];
      for (std::size_t k = 0; k < m; ++k) K[i][n + k] = A[k][i];
      // The first n rows say Q x + A^T lambda = -c and the remaining m rows say A x = b.
      rhs[i] = -c[i];
    }
    for (std::size_t k = 0; k < m; ++k) {
      for (std::size_t j = 0; j < n; ++j) K[n + k][j] = A[k][j];
      rhs[n + k] = bd[k].value;
    }
    const std::string inputs = R"({"Q": )" + json_matrix(Qd) + R"(, "c": )" + json_vector(cd) + R"(, "A": )" +
                               json_matrix(Ad) + R"(, "b": )" + json_vector(bd) + "}";
    const Answer a = ask("equality_constrained_qp", inputs);
    // Q is positive definite, so this determinant vanishes exactly when the rows of A are
    // dependent, for instance when n = 1 and the only entry drawn is 0.0. The engine must refuse
    // precisely those instances.
    if (sgn(determinant(K)) == 0) {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput) << inputs;
      continue;
    }
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    const std::vector<mpq_class> s = cramer(K, rhs);
    // The solution vector holds the n unknowns first and then the m multipliers, in the column
    // order of K.
    const std::vector<mpq_class> x(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    const std::vector<mpq_class> lambda(s.begin() + static_cast<std::ptrdiff_t>(n), s.end());
    EXPECT_EQ(numbers(a, "x_star"), nearest(x)) << inputs;
    EXPECT_EQ(numbers(a, "multipliers"), nearest(lambda)) << inputs;
    EXPECT_EQ(number(a, "f_min"), nearest(quadratic(Q, c, x))) << inputs;
    ++constrained;
  }
  EXPECT_EQ(unconstrained, 300);
  // Guards against a test that passes because it skipped nearly everything. About three quarters
  // of the 300 trials have fewer than 4 unknowns, so roughly 225 are expected here.
  EXPECT_GT(constrained, 180);
}

// A decimal with three places between -50 and 50 (never 0 when nonzero is
// set), as its text and its exact value.
Decimal thousandths(std::mt19937_64& rng, bool nonzero = false) {
  long k = 0;
  do {
    // The draw covers -50000 to 50000 thousandths, both ends included. With nonzero set, a zero is
    // drawn again.
    k = static_cast<long>(rng() % 100001) - 50000;
  } while (nonzero && k == 0);
  char buf[24];
  // The sign is written separately because integer division loses it for small values: k = -500
  // has whole part 0 and must still print as -0.500.
  std::snprintf(buf, sizeof buf, "%s%ld.%03ld", k < 0 ? "-" : "", std::labs(k) / 1000, std::labs(k) % 1000);
  return {buf, mpq_class(k, 1000)};
}

// Field values are inserted as they are, so numbers and true or false need no further treatment,
// but a string value would have to bring its own quotes.
std::string object(const std::vector<std::pair<const char*, std::string>>& fields) {
  std::string s = "{";
  for (std::size_t i = 0; i < fields.size(); ++i)
    s += std::string(i ? ", " : "") + "\"" + fields[i].first + "\": " + fields[i].second;
  return s + "}";
}

// The closed forms of the one- and two-variable optima, the economic optima
// and the fence in exact rationals of the decimals given, each rounded once.
TEST(CalculusReferences, ClosedFormsAgreeWithExactArithmetic) {
  std::mt19937_64 rng(2207);
  for (int trial = 0; trial < 200; ++trial) {
    // Only a has to be nonzero, since the vertex formulas divide by it. The draws are separate
    // declarators of one declaration, so they happen in the order written.
    const Decimal a = thousandths(rng, true), b = thousandths(rng), c = thousandths(rng), d = thousandths(rng),
                  e = thousandths(rng), f = thousandths(rng);
    {
      const std::string inputs = object({{"a", a.text}, {"b", b.text}, {"c", c.text}});
      const Answer ans = ask("quadratic_optimum", inputs);
      ASSERT_EQ(ans.outcome, Outcome::Solved) << inputs << ": " << ans.message;
      // The vertex is at -b/(2a) with value c - b²/(4a). With a = 1, b = 2, c = 3 that is x = -1
      // and f = 2.
      EXPECT_EQ(number(ans, "x_opt"), nearest(mpq_class(-b.value / (2 * a.value)))) << inputs;
      EXPECT_EQ(number(ans, "f_opt"), nearest(mpq_class(c.value - b.value * b.value / (4 * a.value)))) << inputs;
    }
    {
      const std::string inputs =
          object({{"a", a.text}, {"b", b.text}, {"c", c.text}, {"d", d.text}, {"e", e.text}, {"f0", f.text}});
      const Answer ans = ask("critical_point_two_variables", inputs);
      // D is the determinant of the second-derivative matrix [[2a, b], [b, 2c]]. When it is 0
      // there is no unique critical point, and the engine has to refuse.
      const mpq_class D = 4 * a.value * c.value - b.value * b.value;
      if (sgn(D) == 0) {
        EXPECT_EQ(ans.outcome, Outcome::InvalidInput) << inputs;
      } else {
        ASSERT_EQ(ans.outcome, Outcome::Solved) << inputs << ": " << ans.message;
        // Setting both partial derivatives to zero gives 2a x + b y = -d and b x + 2c y = -e,
        // whose determinant D was just found to be nonzero.
        const std::vector<mpq_class> p = cramer({{2 * a.value, b.value}, {b.value, 2 * c.value}}, {-d.value, -e.value});
        const mpq_class value = a.value * p[0] * p[0] + b.value * p[0] * p[1] + c.value * p[1] * p[1] + d.value * p[0] +
                                e.value * p[1] + f.value;
        EXPECT_EQ(number(ans, "x"), nearest(p[0])) << inputs;
        EXPECT_EQ(number(ans, "y"), nearest(p[1])) << inputs;
        EXPECT_EQ(number(ans, "f_value"), nearest(value)) << inputs;
        // A negative D means curvatures of opposite sign. With a positive D the sign of a decides
        // alone, because a and c then share it. The quotes belong to the JSON text being compared.
        const char* type = sgn(D) < 0         ? "\"saddle point\""
                           : sgn(a.value) > 0 ? "\"local minimum\""
                                              : "\"local maximum\"";
        EXPECT_EQ(json_text(ans, "type"), type) << inputs;
      }
    }
    // Positive magnitudes for the economic inputs.
    const Decimal alpha{a.text[0] == '-' ? a.text.substr(1) : a.text, abs(a.value)};
    // The minus sign is dropped from text and value alike, so the two still agree. Since a is
    // never zero, alpha is positive, while beta can be 0.
    const Decimal beta{b.text[0] == '-' ? b.text.substr(1) : b.text, abs(b.value)};
    // A zero beta would be a divisor below. The whole economic block is skipped then, including
    // the fence, which does not use beta itself.
    if (sgn(beta.value) != 0) {
      const std::string inputs = object({{"alpha", alpha.text}, {"beta", beta.text}});
      const Answer ans = ask("revenue_max_linear_demand", inputs);
      ASSERT_EQ(ans.outcome, Outcome::Solved) << inputs << ": " << ans.message;
      // Revenue p(alpha - beta p) peaks at p = alpha/(2 beta), so the quantity is always alpha/2.
      // With alpha = 10 and beta = 1 the price is 5, the quantity 5 and the revenue 25.
      const mpq_class p = alpha.value / (2 * beta.value), q = alpha.value - beta.value * p;
      EXPECT_EQ(number(ans, "price"), nearest(p)) << inputs;
      EXPECT_EQ(number(ans, "quantity"), nearest(q)) << inputs;
      EXPECT_EQ(number(ans, "revenue"), nearest(mpq_class(p * q))) << inputs;
      // Inverse demand p = alpha - beta q with the marginal cost c below
      // alpha, fixed cost d.
      if (c.value < alpha.value) {
        // c and d keep their signs, so negative marginal and fixed costs are part of the test too.
        const std::string profit_inputs = object({{"a", alpha.text}, {"b", beta.text}, {"cv", c.text}, {"F_", d.text}});
        const Answer pa = ask("profit_max_linear_demand", profit_inputs);
        ASSERT_EQ(pa.outcome, Outcome::Solved) << profit_inputs << ": " << pa.message;
        // With alpha = 10, beta = 1 and c = 4 this gives Q = 3 and P = 7, so the profit is 21 - 12
        // = 9 less the fixed cost d.
        const mpq_class Q = (alpha.value - c.value) / (2 * beta.value), P = alpha.value - beta.value * Q;
        EXPECT_EQ(number(pa, "quantity"), nearest(Q)) << profit_inputs;
        EXPECT_EQ(number(pa, "price"), nearest(P)) << profit_inputs;
        EXPECT_EQ(number(pa, "profit"), nearest(mpq_class(P * Q - c.value * Q - d.value))) << profit_inputs;
      }
      // Break-even with fixed cost alpha, price c and variable cost below.
      if (e.value < c.value) {
        const std::string be_inputs = object({{"F_", alpha.text}, {"p", c.text}, {"v", e.text}});
        const Answer be = ask("break_even_point", be_inputs);
        ASSERT_EQ(be.outcome, Outcome::Solved) << be_inputs << ": " << be.message;
        // Only the margin c - e has to be positive; price and variable cost may each be negative.
        // Fixed cost 10, price 5 and variable cost 3 give a quantity of 5 and a revenue of 25.
        const mpq_class Q = alpha.value / (c.value - e.value);
        EXPECT_EQ(number(be, "quantity"), nearest(Q)) << be_inputs;
        EXPECT_EQ(number(be, "revenue"), nearest(mpq_class(Q * c.value))) << be_inputs;
        EXPECT_EQ(number(be, "contribution_margin"), nearest(mpq_class(c.value - e.value))) << be_inputs;
      }
      // Even trials have a wall and odd ones do not, so both forms of the problem are covered.
      const bool wall = trial % 2 == 0;
      const std::string fence_inputs = object({{"L", alpha.text}, {"wall", wall ? "true" : "false"}});
      const Answer fa = ask("fence_max_area", fence_inputs);
      ASSERT_EQ(fa.outcome, Outcome::Solved) << fence_inputs << ": " << fa.message;
      // With a wall the fence covers two widths and one length, so L = 8 splits into 2 + 2 + 4
      // with area 8. Without one the best shape is a square, here 2 by 2 with area 4.
      const mpq_class width = alpha.value / 4, length = wall ? alpha.value / 2 : width;
      EXPECT_EQ(number(fa, "width"), nearest(width)) << fence_inputs;
      EXPECT_EQ(number(fa, "length"), nearest(length)) << fence_inputs;
      EXPECT_EQ(number(fa, "max_area"), nearest(mpq_class(width * length))) << fence_inputs;
    }
  }
}

// One steepest-descent step in exact rationals from its definition.
TEST(CalculusReferences, SteepestDescentAgreesWithExactArithmetic) {
  std::mt19937_64 rng(3301);
  int compared = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const std::size_t n = 1 + rng() % 5;
    const auto Qd = spd(rng, n);
    std::vector<Decimal> cd(n), xd(n);
    for (auto& v : cd) v = thousandths(rng);
    for (auto& v : xd) v = thousandths(rng);
    const Matrix Q = values(Qd);
    std::vector<mpq_class> g(n);
    for (std::size_t i = 0; i < n; ++i) {
      // Accumulates g = Q x0 + c, starting from the linear term.
      g[i] = cd[i].value;
      for (std::size_t j = 0; j < n; ++j) g[i] += Q[i][j] * xd[j].value;
    }
    // Q is positive definite, so g^T Q g is positive whenever g is not zero, and the division for
    // alpha below is then well defined.
    mpq_class gg = 0, gQg = 0;
    for (std::size_t i = 0; i < n; ++i) {
      gg += g[i] * g[i];
      for (std::size_t j = 0; j < n; ++j) gQg += g[i] * Q[i][j] * g[j];
    }
    const std::string inputs =
        R"({"Q": )" + json_matrix(Qd) + R"(, "c": )" + json_vector(cd) + R"(, "x0": )" + json_vector(xd) + "}";
    const Answer a = ask("steepest_descent_step", inputs);
    // A zero gradient means x0 is already the minimiser, and the engine must refuse instead of
    // returning an empty step.
    if (sgn(gg) == 0) {
      EXPECT_EQ(a.outcome, Outcome::InvalidInput) << inputs;
      continue;
    }
    ASSERT_EQ(a.outcome, Outcome::Solved) << inputs << ": " << a.message;
    const mpq_class alpha = gg / gQg;
    std::vector<mpq_class> x1(n);
    for (std::size_t i = 0; i < n; ++i) x1[i] = xd[i].value - alpha * g[i];
    EXPECT_EQ(number(a, "alpha"), nearest(alpha)) << inputs;
    EXPECT_EQ(numbers(a, "x1"), nearest(x1)) << inputs;
    EXPECT_EQ(number(a, "f1"), nearest(quadratic(Q, values(cd), x1))) << inputs;
    EXPECT_EQ(numbers(a, "gradient"), nearest(g)) << inputs;
    ++compared;
  }
  // A trial is skipped only when its gradient is exactly zero, which random data rarely produces,
  // so nearly all 200 must have been compared.
  EXPECT_GT(compared, 190);
}

// ---------------------------------------------------------------------------
// Polynomial extrema in 200 bits

struct Big {
  // Owns one 200-bit MPFR number. An mpfr_t points to its digits, so a plain member-wise copy
  // would clear the same memory twice; hence the copy constructor and the assignment. A new value
  // is NaN until it is set.
  mpfr_t v;
  Big() { mpfr_init2(v, 200); }
  Big(const Big& o) {
    mpfr_init2(v, 200);
    mpfr_set(v, o.v, MPFR_RNDN);
  }
  Big& operator=(const Big& o) {
    // The target is already initialised at the same 200 bits, so copying the value loses nothing
    // and needs no new memory.
    mpfr_set(v, o.v, MPFR_RNDN);
    return *this;
  }
  ~Big() { mpfr_clear(v); }
};
using Poly = std::vector<Big>;  // highest power first

// Horner's scheme: the coefficients 1, 2, 3 at x = 2 give 1, then 4, then 11. Since out is
// overwritten at the start, it must not be the same object as x or one of the coefficients.
void eval(const Poly& c, const Big& x, Big& out) {
  mpfr_set_d(out.v, 0.0, MPFR_RNDN);
  for (const Big& a : c) {
    mpfr_mul(out.v, out.v, x.v, MPFR_RNDN);
    mpfr_add(out.v, out.v, a.v, MPFR_RNDN);
  }
}

Poly derivative(const Poly& c) {
  Poly d;
  // Needs at least one coefficient, or the subtraction wraps around. The entry at i belongs to the
  // power n - i, so 3x² + 2x + 1 becomes 6, 2, and a constant yields an empty list.
  const std::size_t n = c.size() - 1;
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    Big t;
    mpfr_mul_ui(t.v, c[i].v, static_cast<unsigned long>(n - i), MPFR_RNDN);
    d.push_back(t);
  }
  return d;
}

// The real roots in [lo, hi]: split at the roots of the derivative, bisect
// each monotone piece with a sign change 240 times (below 2^-230 of an
// interval no wider than 10).
std::vector<Big> roots(Poly c, const Big& lo, const Big& hi) {
  while (c.size() > 1 && mpfr_zero_p(c[0].v)) c.erase(c.begin());
  // Leading zeros are gone by now, so a single coefficient left is a constant. It reports no roots
  // even when it is 0, which suits the extrema: a function with zero derivative takes its values
  // at the end points as well.
  if (c.size() <= 1) return {};
  // Between neighbouring points the polynomial is monotone, because its derivative changes sign
  // only at the points inserted here. Each recursion lowers the degree by one, so it ends at a
  // linear polynomial.
  std::vector<Big> pts{lo};
  if (c.size() > 2)
    for (const Big& r : roots(derivative(c), lo, hi)) pts.push_back(r);
  pts.push_back(hi);
  std::vector<Big> out;
  Big fa, fb, m, fm;
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    Big a = pts[k], b = pts[k + 1];
    eval(c, a, fa);
    eval(c, b, fb);
    // Only the left end of a piece is recorded. Its right end is the left end of the next piece,
    // and hi is tested after the loop, so a shared point is not listed twice.
    if (mpfr_zero_p(fa.v)) out.push_back(a);
    // A root that the curve touches without crossing may go unlisted here. In a derivative such a
    // point is no extremum, and the polynomial one level up stays monotone across it, so the
    // result does not depend on it.
    if (mpfr_sgn(fa.v) * mpfr_sgn(fb.v) >= 0) continue;
    for (int it = 0; it < 240; ++it) {
      mpfr_add(m.v, a.v, b.v, MPFR_RNDN);
      mpfr_div_2ui(m.v, m.v, 1, MPFR_RNDN);
      eval(c, m, fm);
      // The sign at a stays what it was at the start, so fa need not be computed again. If the
      // midpoint is an exact root its sign is 0, and b moves onto it, keeping the root inside the
      // bracket.
      if (mpfr_sgn(fm.v) == mpfr_sgn(fa.v)) {
        a = m;
      } else {
        b = m;
      }
    }
    out.push_back(a);
  }
  eval(c, hi, fb);
  if (mpfr_zero_p(fb.v)) out.push_back(hi);
  return out;
}

TEST(CalculusReferences, PolynomialExtremaAgreeWithAHighPrecisionReference) {
  std::mt19937_64 rng(4242);
  std::uniform_real_distribution<double> coefficient(-10.0, 10.0), end(-5.0, 5.0);
  for (int trial = 0; trial < 400; ++trial) {
    // Two to six coefficients, which means a degree of at most 5.
    const std::size_t count = 2 + rng() % 5;
    std::vector<double> c(count);
    for (double& v : c) v = std::round(coefficient(rng) * 100.0) / 100.0;
    double lo = std::round(end(rng) * 10.0) / 10.0, hi = std::round(end(rng) * 10.0) / 10.0;
    // An interval of zero width is not a valid instance to compare; such trials are dropped and
    // not drawn again.
    if (lo == hi) continue;
    if (hi < lo) std::swap(lo, hi);
    std::string inputs = R"({"coefficients": [)";
    char buf[96];
    for (std::size_t i = 0; i < count; ++i) {
      // Seventeen significant digits are enough to recover a double exactly, so the engine starts
      // from the same coefficients that are loaded into the 200-bit polynomial below.
      std::snprintf(buf, sizeof buf, "%s%.17g", i ? ", " : "", c[i]);
      inputs += buf;
    }
    std::snprintf(buf, sizeof buf, R"(], "lo": %.17g, "hi": %.17g})", lo, hi);
    inputs += buf;
    Poly p(count);
    for (std::size_t i = 0; i < count; ++i) mpfr_set_d(p[i].v, c[i], MPFR_RNDN);
    Big a, b, v;
    mpfr_set_d(a.v, lo, MPFR_RNDN);
    mpfr_set_d(b.v, hi, MPFR_RNDN);
    // A polynomial on a closed interval takes its extremes at an end point or at a root of its
    // derivative. Extra candidates do no harm, since each is a point of the interval.
    std::vector<Big> candidates{a, b};
    for (const Big& r : roots(derivative(p), a, b)) candidates.push_back(r);
    // The infinities make the first candidate replace both bounds.
    double least = INFINITY, most = -INFINITY, size = 0.0;
    for (const Big& x : candidates) {
      eval(p, x, v);
      least = std::min(least, mpfr_get_d(v.v, MPFR_RNDN));
      most = std::max(most, mpfr_get_d(v.v, MPFR_RNDN));
    }
    // Horner in doubles rounds at the size of the terms.
    const double reach = std::max(std::fabs(lo), std::fabs(hi));
    for (std::size_t i = 0; i < count; ++i)
      size += std::fabs(c[i]) * std::pow(reach, static_cast<double>(count - 1 - i));
    const Answer ans = ask("polynomial_extrema_interval", inputs);
    ASSERT_EQ(ans.outcome, Outcome::Solved) << inputs << ": " << ans.message;
    // The tolerance grows with size, the sum of the terms' magnitudes at the end farthest from 0.
    // Large terms can cancel to a small extremum, and an error relative to that small value would
    // then be too strict. Below a size of 1 it stays at 1e-14.
    EXPECT_NEAR(number(ans, "min_value"), least, 1e-14 * std::max(1.0, size)) << inputs;
    EXPECT_NEAR(number(ans, "max_value"), most, 1e-14 * std::max(1.0, size)) << inputs;
  }
}

}  // namespace
}  // namespace tarnek
