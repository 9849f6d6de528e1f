#pragma once
// Helpers shared by the family's sources only.
#include <cstdint>
#include <string_view>

#include "runtime/value.h"

namespace tarnek::assignment_detail {

inline constexpr std::string_view kBeyondRange = "the results lie beyond the range of floating-point numbers";

// float(x) of a number the result shows; a value past the double range is
// the refusal kBeyondRange rather than the runtime's Overflow.
PyResult shown_float(const PyValue& x);
// [shown_float(x) for x in values]
PyResult shown_floats(const PyValue& values);

// Whether a claimed number, or an item of a claimed list (of lists), is a
// float that is no finite number. Such a claim satisfies nothing, though a
// certificate's comparisons with NaN and infinities would let it pass.
bool holds_non_finite(const PyValue& v);

// Whether the floats that the LP certificate forms for (c, A, b) at the
// shown x, p and value stay inside the double range: every row's A_i·x and
// its difference from b_i, every column's A_j·p and reduced cost, c·x and
// b·p and their differences from the value. sense is 1.0 for a minimisation,
// -1.0 for a maximisation. Past the range the certificate would meet
// infinities and could not judge an answer: the procedures refuse to show
// one, the check rejects one.
PyOr<bool> certificate_in_range(const PyValue& c, const PyValue& A, const PyValue& b, const PyValue& x,
                                const PyValue& p, const PyValue& value, double sense = 1.0);

// Whether every dual of p is at most 2 × rows × C in size, C the largest of
// 1 and every |c_j|. The programs of this family have 0/±1 matrices whose
// bases invert to 0/±1 matrices, so a basis's duals, sums of at most `rows`
// costs, stay within half that bound. Duals beyond it (an optimal dual
// shifted far along the balance of supply and demand) would divide the
// certificate's reduced-cost terms and its rounding allowance by their own
// size and so excuse a dearer plan: such a claim certifies nothing.
PyOr<bool> duals_within_basis_bound(const PyValue& c, const PyValue& A, const PyValue& p);

// The LP family's row_violation and column_violation of these floats.
PyOr<double> column_violation(double sense, const PyValue& c, const PyValue& A, const PyValue& p);
PyOr<double> row_violation(const PyValue& A, const PyValue& b, const PyValue& rel, const PyValue& x);

}  // namespace tarnek::assignment_detail
