#pragma once
// Pieces the calculus capabilities share among themselves.
//
// The exact capabilities compute on GMP rationals and count their operations
// as the runtime's operators would; the counts never fail, and a procedure
// reports a limit crossed on the way through refuse() or
// work_within_limit() (capability/float_core.h, wide.h). The checks compute
// with Wide numbers: each operation rounds as the double operation does, so
// wherever the plain float formulas stay in the double range the residuals
// have their digits, and where a product or sum of valid data would leave
// the range the check still measures the answer instead of failing on an
// infinity.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "capability/result.h"
#include "capability/typed.h"
#include "capability/wide.h"

namespace tarnek::calculus_detail {

using Rationals = std::vector<mpq_class>;
using RationalRows = std::vector<Rationals>;
using Wides = std::vector<Wide>;
using WideRows = std::vector<Wides>;

// --- Exact procedures ---------------------------------------------------------

// Whether every number is finite; a procedure refuses an entry that is not
// with refuse_non_finite_entry(), "every number must be finite", as
// as_finite_number does.
bool finite(std::span<const double> values);
bool finite(std::span<const InputVector> rows);
std::unexpected<PyError> refuse_non_finite_entry();

// The positive-definite matrix test on exact entries: "{name} must be
// symmetric", then "{name} must be positive definite (otherwise there is no
// unique minimum)", by the signs of the leading principal minors; counted as
// the elimination on rationals would be.
Result<void> symmetric_positive_definite(const RationalRows& M, std::string_view name);
// A matrix input made exact once it is square of order 1 to 10 ("{name}
// must be a square matrix (at most 10 x 10)"), then the test above.
Result<RationalRows> exact_spd(std::span<const InputVector> Q, std::string_view name);

// The exact solution of A x = b (A square of order n, b of n entries) by
// fraction-free elimination on the rows cleared of their denominators, with
// the pivot rows of solve_linear (the first non-zero entry at or below the
// diagonal), so it finds singular exactly the systems that solve_linear
// refuses: nothing then. The same solution as solve_linear without a common
// divisor taken at every step, which is what makes decimal inputs of
// hundreds of digits (1e-300, 1e308 side by side) solve in milliseconds.
std::optional<Rationals> solve_exact(const RationalRows& A, const Rationals& b);

// solve_linear's elimination on rationals: A square of order n = A.size(), b
// with n entries (otherwise Index, as a runtime read past the end fails).
// Fails Value "the system is singular", or the work limit.
Result<Rationals> solve_linear_exact(RationalRows A, Rationals b);

// 1/2 x^T Q x + c^T x, exact, counted as the runtime's sums of products.
mpq_class quadratic_value_exact(const RationalRows& Q, const Rationals& c, const Rationals& x);

// --- Checks ------------------------------------------------------------------

// An input at the exact value of its decimal text (as as_finite_number reads
// it) as a Wide: the input's own double wherever that is a normal double,
// the decimal's value below (5e-324 is 5e-324, not the one subnormal bit
// 4.94e-324 that the double holds).
Wide exact_wide(double x);
Wides exact_wides(std::span<const double> values);
WideRows exact_wides(std::span<const InputVector> rows);
// The exact values rounded to Wides (wide_of of capability/numbers.h): 53
// bits, any exponent.
Wides wides_of(const Rationals& v);
WideRows wides_of(const RationalRows& Q);
// Wide of every double of a result (a check fails with non_finite_number()
// on one that is not finite).
Wides wides_of(std::span<const double> v);

// The correctly rounded sum of the terms (math.fsum's value wherever that
// stays in the double range).
Wide exact_sum(const Wides& terms);
// max(1, |a|, |b|, scale) as the denominator of |a - b|: the registry's
// relative error, measured also against the size of the terms that b was
// computed from, so that the rounding of a sum that cancels is not taken for
// an error.
Wide gap(const Wide& a, const Wide& b, const Wide& scale);
Wide largest(const Wides& values);
// The sum of the magnitudes of the terms.
Wide magnitude(std::initializer_list<Wide> terms);

// The gradient Q x + c (+ extra) at x, each component an exact_sum of the
// products plus c_i plus extra_i; `size` receives, per component, the sum of
// the magnitudes of its terms.
Wides gradient(const WideRows& Q, const Wides& c, const Wides& x, const Wides& extra, Wides* size = nullptr);
// stationarity_residual: max |gradient_i| over the data scale of Q and c
// times the point scale of x; extra may be empty. extra_size, when given,
// holds the size of the terms each extra_i sums, and a component is measured
// against that size where it is larger (multipliers of nearly dependent
// constraints cancel to a far smaller A^T lambda).
Wide stationarity(const WideRows& Q, const Wides& c, const Wides& x, const Wides& extra, const Wides& extra_size = {});
// 1/2 x^T Q x + c^T x at float data; `size` receives the sum of the
// magnitudes of its terms.
Wide quadratic_at(const WideRows& Q, const Wides& c, const Wides& x, Wide* size);

// Double arithmetic as the runtime does it, carried on past the double range:
// the plain double operation (signed zeros and all) wherever its operands are
// doubles and its result is a normal double or an exact zero, the Wide
// operation otherwise. Each counts as one operator.
Wide plus(const Wide& a, const Wide& b);
Wide minus(const Wide& a, const Wide& b);
Wide times(const Wide& a, const Wide& b);
Wide over(const Wide& a, const Wide& b);  // b must not be zero
// x ** k for k = 2 or 3: the runtime's float power where its result is a
// normal double (or zero), products of Wides otherwise. Not counted, as the
// runtime's ** is not.
Wide power(const Wide& x, int k);
// The double a Wide stands for exactly, when there is one.
std::optional<double> exact_double(const Wide& w);

// --- Polynomials ---------------------------------------------------------------

// Polynomials as coefficients, highest power first (leading zeros allowed).
// poly_eval: Horner's rule from 0.0. poly_derivative: c[i] · (n - i) for
// every entry but the last. poly_real_roots: the distinct real roots in
// [lo, hi] (lo < hi), ascending, each bisected to adjacent doubles on a
// piece where the polynomial is monotone, or found exactly.
Wide poly_eval(const Wides& c, double x);
Wides poly_derivative(const Wides& c);
std::vector<double> poly_real_roots(Wides c, double lo, double hi);

}  // namespace tarnek::calculus_detail
