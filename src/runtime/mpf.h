#pragma once
// Multiprecision floats (kind Mpf) on MPFR.
//
// Each thread has a working precision, 53 bits at first. Arithmetic with an
// mpf operand is carried out at 117 bits (precision + 64 above 53) and the
// result comes back through mpf_result: a float while the precision is 53
// bits or less, else an mpf rounded to the precision. (GMP already defines
// macros named mpf_neg and mpf_abs, hence the longer names below.)
#include <mpfr.h>

#include <optional>
#include <string_view>

#include "runtime/ops.h"
#include "runtime/value.h"

namespace tarnek {

// One arbitrary-precision binary float (NaN, an infinity, or a finite number
// with its own precision in bits).
class Mpf {
 public:
  explicit Mpf(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
  Mpf(const Mpf& other) {
    mpfr_init2(v_, mpfr_get_prec(other.v_));
    mpfr_set(v_, other.v_, MPFR_RNDN);
  }
  Mpf(Mpf&& other) noexcept {
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, other.v_);
  }
  Mpf& operator=(Mpf other) noexcept {
    mpfr_swap(v_, other.v_);
    return *this;
  }
  ~Mpf() { mpfr_clear(v_); }

  mpfr_ptr get() noexcept { return v_; }
  mpfr_srcptr get() const noexcept { return v_; }

 private:
  mpfr_t v_;
};

struct MpfObject final : Object {
  Mpf value;
  explicit MpfObject(Mpf v) : value(std::move(v)) {}
};

inline const Mpf& mpf_of(const PyValue& v) { return static_cast<MpfObject*>(v.object())->value; }

// The working precision of this thread in bits (53 until changed).
long& mpf_precision();
// Wraps an mpf payload as a value, unrounded.
PyValue mpf_value(Mpf m);
// A number as an mpf at the larger of the working precision and 64 bits:
// bools, ints and floats exactly, big ints and Fractions rounded; none for
// every other kind.
std::optional<Mpf> value_to_mpf(const PyValue& v);
// Decimal text read at the given precision, rounded to nearest (NaN for text
// that is not a number).
Mpf mpf_parse(std::string_view text, mpfr_prec_t precision);
// A float when the working precision is 53 bits or less, else an mpf rounded
// to the working precision.
PyValue mpf_result(const Mpf& m);
// Nearest double, ties to even; a zero of either sign gives +0.0.
double mpf_to_float(const Mpf& m);

// a op b for op in "+", "-", "*", "/", "**": not applicable unless an operand
// is an mpf (and neither is complex).
RuleResult mpf_binop(const PyValue& a, const PyValue& b, std::string_view op);
// Unordered when either side is NaN or not a number.
Ordering mpf_compare(const PyValue& a, const PyValue& b);
// The nearest double of an mpf value.
double mpf_to_float(const PyValue& mpf);
bool mpf_truthy(const PyValue& mpf);
// -x and abs(x) of an mpf value.
RuleResult mpf_value_neg(const PyValue& mpf);
RuleResult mpf_value_abs(const PyValue& mpf);

}  // namespace tarnek
