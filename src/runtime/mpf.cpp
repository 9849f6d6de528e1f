/*
 * Implements multiprecision arithmetic as a three-step path: value_to_mpf turns each operand into
 * an Mpf, the operation runs in a wider register, and mpf_result rounds once more to what the
 * caller sees. The precision that steers all three is a per-thread setting reached through
 * mpf_precision. Negation and absolute value skip the conversion, as their operand is already an
 * mpf.
 */
#include "runtime/mpf.h"

#include <cmath>
#include <string>

#include "runtime/bignum.h"

namespace tarnek {

namespace {

// MPFR keeps its constants (pi, log 2, ...) per thread once a general power
// or a decimal conversion needed them; they are released when the thread
// ends.
void use_constant_cache() {
  struct Release {
    ~Release() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
  };
  // The destructor is registered when a thread first passes this line, so code about to fill the
  // cache has to call the function on that same thread.
  thread_local Release release;
  (void)release;
}

// The floor of 64 bits lets any 64-bit int fit exactly. At 53 bits, 2**53 + 1 would already turn
// into 2**53.
mpfr_prec_t working_bits() { return std::max<long>(mpf_precision(), 64); }

// The precision of the arithmetic: 117 bits at the initial precision.
mpfr_prec_t computing_bits() {
  const long p = mpf_precision();
  return p <= 53 ? 117 : p + 64;
}

std::unexpected<PyError> operand_type_error(std::string_view op) {
  return type_error("unsupported operand type(s) for " + std::string(op));
}

// a ** b at p bits into r, or an error.
PyStatus mpf_power(Mpf& r, const Mpf& a, const Mpf& b) {
  mpfr_srcptr x = a.get();
  mpfr_srcptr y = b.get();
  // Whole exponents below 1e9 in size go through repeated multiplication, which also takes
  // negative bases: (-2) ** 3 is -8. The bound keeps the conversion to long in range, and the
  // first test keeps NaN and infinities out.
  if (mpfr_number_p(y) && mpfr_integer_p(y) && std::fabs(mpfr_get_d(y, MPFR_RNDN)) < 1e9) {
    const long e = mpfr_get_si(y, MPFR_RNDN);
    if (mpfr_zero_p(x) && e < 0) return zero_division_error();
    if (e >= 0) {
      mpfr_pow_ui(r.get(), x, static_cast<unsigned long>(e), MPFR_RNDN);
    } else {
      // A negative exponent is the reciprocal of the positive power: 2 ** -3 computes t = 8, then
      // 1/8. A zero base was refused above, so t is not a zero caused by it.
      Mpf t(mpfr_get_prec(r.get()));
      mpfr_pow_ui(t.get(), x, static_cast<unsigned long>(-e), MPFR_RNDN);
      mpfr_ui_div(r.get(), 1, t.get(), MPFR_RNDN);
    }
    return {};
  }
  if (mpfr_nan_p(x) || (!mpfr_signbit(x) && !mpfr_zero_p(x))) {
    use_constant_cache();
    mpfr_pow(r.get(), x, y, MPFR_RNDN);
    return {};
  }
  // Only exponents the first branch passed over get this far. 0 ** 0.5 gives +0, while 0 ** -0.5
  // is a division by zero.
  if (mpfr_zero_p(x) && !mpfr_signbit(x)) {
    if (mpfr_nan_p(y) || (mpfr_inf_p(y) && mpfr_sgn(y) > 0)) {
      mpfr_set_zero(r.get(), 1);
    } else if (mpfr_sgn(y) < 0) {
      return zero_division_error();
    } else if (mpfr_zero_p(y)) {
      mpfr_set_ui(r.get(), 1, MPFR_RNDN);
    } else {
      mpfr_set_zero(r.get(), 1);
    }
    return {};
  }
  // A negative base ends here when the first branch did not take its exponent, as in (-8) ** 0.5.
  return unsupported_error("a complex power (mpc) of a negative mpf");
}

}  // namespace

// Returns a reference, so assigning through it sets the precision for this thread alone. Existing
// mpf values keep the bits they have.
long& mpf_precision() {
  thread_local long precision = 53;
  return precision;
}

PyValue mpf_value(Mpf m) { return PyValue::adopt(PyKind::Mpf, new MpfObject(std::move(m))); }

std::optional<Mpf> value_to_mpf(const PyValue& v) {
  const mpfr_prec_t w = working_bits();
  switch (v.kind()) {
    case PyKind::Bool:
    case PyKind::Int: {
      Mpf m(w);
      mpfr_set_si(m.get(), v.get_int(), MPFR_RNDN);
      return m;
    }
    case PyKind::BigInt: {
      // An int wider than w bits is rounded: with w = 64, 2**64 + 1 becomes 2**64.
      Mpf m(w);
      mpfr_set_z(m.get(), bigint_of(v).get_mpz_t(), MPFR_RNDN);
      return m;
    }
    case PyKind::Float: {
      Mpf m(w);
      mpfr_set_d(m.get(), v.get_float(), MPFR_RNDN);
      return m;
    }
    case PyKind::Fraction: {
      const mpq_class& q = fraction_of(v);
      Mpf num(w);
      Mpf den(w);
      mpfr_set_z(num.get(), q.get_num_mpz_t(), MPFR_RNDN);
      mpfr_set_z(den.get(), q.get_den_mpz_t(), MPFR_RNDN);
      Mpf m(w);
      mpfr_div(m.get(), num.get(), den.get(), MPFR_RNDN);
      return m;
    }
    case PyKind::Mpf:
      // An mpf operand keeps its own precision, whatever the working one is now.
      return mpf_of(v);
    default:
      return std::nullopt;
  }
}

Mpf mpf_parse(std::string_view text, mpfr_prec_t precision) {
  use_constant_cache();
  Mpf m(precision);
  const std::string s(text);
  // On failure MPFR may already have changed m, so NaN is stored explicitly.
  if (mpfr_set_str(m.get(), s.c_str(), 10, MPFR_RNDN) != 0) mpfr_set_nan(m.get());
  return m;
}

double mpf_to_float(const Mpf& m) {
  if (mpfr_zero_p(m.get())) return 0.0;
  return mpfr_get_d(m.get(), MPFR_RNDN);
}

PyValue mpf_result(const Mpf& m) {
  const long p = mpf_precision();
  if (p <= 53) return PyValue(mpf_to_float(m));
  Mpf r(p);
  mpfr_set(r.get(), m.get(), MPFR_RNDN);
  return mpf_value(std::move(r));
}

double mpf_to_float(const PyValue& mpf) { return mpf_to_float(mpf_of(mpf)); }

// NaN counts as true, since only zeros are false.
bool mpf_truthy(const PyValue& mpf) { return !mpfr_zero_p(mpf_of(mpf).get()); }

Ordering mpf_compare(const PyValue& a, const PyValue& b) {
  const std::optional<Mpf> x = value_to_mpf(a);
  const std::optional<Mpf> y = value_to_mpf(b);
  // NaN must be caught first: mpfr_cmp returns 0 for it, which would read as Equal.
  if (!x || !y || mpfr_nan_p(x->get()) || mpfr_nan_p(y->get())) return Ordering::Unordered;
  const int c = mpfr_cmp(x->get(), y->get());
  return c < 0 ? Ordering::Less : c > 0 ? Ordering::Greater : Ordering::Equal;
}

RuleResult mpf_binop(const PyValue& a, const PyValue& b, std::string_view op) {
  // Complex operands are turned away before conversion; otherwise value_to_mpf would find no mpf
  // for them and the answer would be a type error instead of "not applicable".
  if ((!a.is_mpf() && !b.is_mpf()) || a.is_complex() || b.is_complex()) return std::nullopt;
  const std::optional<Mpf> x = value_to_mpf(a);
  const std::optional<Mpf> y = value_to_mpf(b);
  if (!x || !y) return PyResult(operand_type_error(op));
  Mpf r(computing_bits());
  if (op == "+") {
    mpfr_add(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else if (op == "-") {
    mpfr_sub(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else if (op == "*") {
    mpfr_mul(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else if (op == "/") {
    // Checked by hand because MPFR itself would return an infinity or NaN instead of failing.
    if (mpfr_zero_p(y->get())) return PyResult(zero_division_error());
    mpfr_div(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else {
    // Any operator other than the four above is taken as a power, so callers must pass only the
    // five listed ones.
    PyStatus s = mpf_power(r, *x, *y);
    if (!s) return PyResult(std::unexpected(std::move(s.error())));
  }
  return PyResult(mpf_result(r));
}

RuleResult mpf_value_neg(const PyValue& mpf) {
  // The copy has the operand's precision, so the sign change is exact and only mpf_result rounds.
  Mpf r(mpf_of(mpf));
  mpfr_neg(r.get(), r.get(), MPFR_RNDN);
  return PyResult(mpf_result(r));
}

RuleResult mpf_value_abs(const PyValue& mpf) {
  Mpf r(mpf_of(mpf));
  mpfr_abs(r.get(), r.get(), MPFR_RNDN);
  return PyResult(mpf_result(r));
}

}  // namespace tarnek
