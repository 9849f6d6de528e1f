// Arithmetic operators and the per-thread work accounting.
#include "runtime/ops.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "runtime/bignum.h"
#include "runtime/mpf.h"
#include "runtime/symbolic_iface.h"

namespace tarnek {

namespace {

// The accounting belongs to one thread, so threads do not use up each other's budget. The initial
// limit is the largest 64-bit count, which leaves work practically unbounded until a limit is set
// through work_limit().
thread_local std::uint64_t t_work_counter = 0;
thread_local std::uint64_t t_work_limit = std::numeric_limits<std::uint64_t>::max();
thread_local bool t_work_limit_hit = false;

// Counts before comparing: with a limit of 10, ten operations pass and the eleventh fails. The
// flag stays set after a failure until something resets it through work_limit_hit().
inline bool count_one() {
  if (++t_work_counter <= t_work_limit) return true;
  t_work_limit_hit = true;
  return false;
}

std::unexpected<PyError> work_limit_error() { return unsupported_error("work limit"); }

// Results of integer products, powers and shifts are bounded so a single
// operation cannot exhaust memory.
constexpr std::uint64_t kMaxIntBits = 4194304;

std::unexpected<PyError> beyond_64_bits() { return unsupported_error("an integer beyond 64 bits"); }

// An integer operand as a big integer without copying a big int.
class IntOperand {
 public:
  // p_ points either at the big int held by v or at tmp_, so v must outlive this object, and a
  // copied IntOperand would still point into its source. Anything that is not a big int is read
  // with get_int(), so callers check is_integer() first.
  explicit IntOperand(const PyValue& v) {
    if (v.is_bigint()) {
      p_ = &bigint_of(v);
    } else {
      tmp_ = static_cast<long>(v.get_int());
      p_ = &tmp_;
    }
  }
  const mpz_class& operator*() const { return *p_; }
  const mpz_class* operator->() const { return p_; }

 private:
  mpz_class tmp_;
  const mpz_class* p_;
};

// A rational operand (integer or Fraction) without copying a Fraction.
class RatOperand {
 public:
  // The conversion is dereferenced without a test, so v must be an integer or a Fraction; callers
  // establish that with is_rational() or is_fraction(). As with IntOperand, v must outlive the
  // object.
  explicit RatOperand(const PyValue& v) {
    if (v.is_fraction()) {
      p_ = &fraction_of(v);
    } else {
      tmp_ = *value_to_rational(v);
      p_ = &tmp_;
    }
  }
  const mpq_class& operator*() const { return *p_; }

 private:
  mpq_class tmp_;
  const mpq_class* p_;
};

bool is_rational(const PyValue& v) { return v.is_integer() || v.is_fraction(); }

// bool, int, big int, float or mpf.
bool is_real(const PyValue& v) { return v.is_integer() || v.is_float() || v.is_mpf(); }

bool is_list_or_set(const PyValue& v) { return v.is_list() || v.is_set(); }

enum class Arith { Add, Sub, Mul, Div };

std::string_view arith_text(Arith op) {
  switch (op) {
    case Arith::Add:
      return "+";
    case Arith::Sub:
      return "-";
    case Arith::Mul:
      return "*";
    case Arith::Div:
      return "/";
  }
  return "?";
}

using Complex = std::pair<double, double>;

Complex complex_mul(Complex a, Complex b) {
  return {a.first * b.first - a.second * b.second, a.first * b.second + a.second * b.first};
}

// Smith's method; nullopt for a zero divisor.
std::optional<Complex> complex_div(Complex a, Complex b) {
  // Dividing by the larger part of the divisor first avoids squaring both parts, which could
  // overflow or underflow. For (1+2i) / (3+4i) the ratio is 3/4, denom is 3 * 0.75 + 4 = 6.25, and
  // the quotient is 0.44 + 0.08i.
  const double ar = a.first, ai = a.second, br = b.first, bi = b.second;
  const double abs_br = std::fabs(br), abs_bi = std::fabs(bi);
  if (abs_br >= abs_bi) {
    if (abs_br == 0.0) return std::nullopt;
    const double ratio = bi / br;
    const double denom = br + bi * ratio;
    return Complex{(ar + ai * ratio) / denom, (ai - ar * ratio) / denom};
  }
  if (abs_bi >= abs_br) {
    const double ratio = br / bi;
    const double denom = br * ratio + bi;
    return Complex{(ar * ratio + ai) / denom, (ai * ratio - ar) / denom};
  }
  // Reached only when a part of the divisor is NaN, since then neither comparison above holds.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  return Complex{nan, nan};
}

PyResult complex_result(Complex c) { return PyValue::complex(c.first, c.second); }

// The big-integer product under the size rule.
PyResult bigint_product(const mpz_class& x, const mpz_class& y) {
  // A product of nonzero factors has either the sum of their bit lengths or one bit less. A sum
  // above the limit plus one is therefore certainly too large and is refused before multiplying;
  // the borderline case is settled by measuring the product.
  const std::uint64_t bits = bit_length(x) + bit_length(y);
  if (bits > kMaxIntBits + 1) return beyond_64_bits();
  mpz_class p = x * y;
  if (bit_length(p) > kMaxIntBits) return beyond_64_bits();
  return int_from_bigint(std::move(p));
}

PyValue int_result(const mpz_class& z) { return int_from_bigint(z); }

// Callers pass a str or a list as seq. A count of zero or less gives an empty value of the same
// kind.
PyResult repeat(const PyValue& seq, std::int64_t n) {
  if (seq.is_str()) {
    const std::string_view text = seq.str();
    std::string out;
    // An empty text repeats to itself at once, however large n is.
    if (n > 0 && !text.empty()) {
      const auto count = static_cast<std::size_t>(n);
      // A length past what a text can hold is Python's overflow, not a crash.
      if (text.size() > out.max_size() / count) return overflow_error();
      out.reserve(text.size() * count);
      for (std::size_t i = 0; i < count; ++i) out += text;
    }
    return PyValue(std::string_view(out));
  }
  std::vector<PyValue> out;
  if (n > 0) {
    SharedBorrow borrow(seq.seq().borrow);
    const auto& items = seq.items();
    if (!items.empty()) {
      const auto count = static_cast<std::size_t>(n);
      // Dividing the maximum by the count avoids computing size * count, which could itself wrap
      // around. The same test guards the text case.
      if (items.size() > out.max_size() / count) return overflow_error();
      out.reserve(items.size() * count);
      for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), items.begin(), items.end());
    }
  }
  return new_list_value(std::move(out));
}

PyValue concat_seq(const PyValue& a, const PyValue& b, bool tuple) {
  std::vector<PyValue> out;
  {
    // Both operands stay borrowed while their items are copied, and both borrows end before the
    // new value is made.
    SharedBorrow ba(a.seq().borrow), bb(b.seq().borrow);
    out.reserve(a.items().size() + b.items().size());
    out.insert(out.end(), a.items().begin(), a.items().end());
    out.insert(out.end(), b.items().begin(), b.items().end());
  }
  return tuple ? new_tuple_value(std::move(out)) : new_list_value(std::move(out));
}

// Float quotient of two reals: the divisor is converted (and checked) first.
PyResult real_div(const PyValue& a, const PyValue& b) {
  // Because the divisor goes first, a zero divisor is reported even when the dividend would fail
  // its own conversion.
  PY_TRY(y, value_to_float(b));
  if (y == 0.0) return zero_division_error();
  PY_TRY(x, value_to_float(a));
  return PyValue(x / y);
}

// The slow path of the four operators, tried from the most specific kinds to plain float
// arithmetic. The order matters: mpf and symbolic operands must be taken before the numeric cases,
// and exact integer and Fraction cases before the final conversion to doubles. A helper that
// returns an empty optional declines the pair, and the later cases are then tried.
PyResult arith_general(const PyValue& a, const PyValue& b, Arith op) {
  // Multiprecision floats, then the symbolic algebra.
  if ((a.is_mpf() || b.is_mpf()) && !a.is_complex() && !b.is_complex()) {
    if (auto r = mpf_binop(a, b, arith_text(op))) return std::move(*r);
  }
  if (a.is_sym() || a.is_poly() || b.is_sym() || b.is_poly()) {
    if (auto r = sym_binop(a, b, arith_text(op))) return std::move(*r);
  }
  // Subtraction between lists and sets is offered to the set algebra first. If that declines, no
  // later case accepts the pair and it ends in the operand error.
  if (op == Arith::Sub && is_list_or_set(a) && is_list_or_set(b)) {
    if (auto r = set_algebra(a, b, '-')) return std::move(*r);
  }
  if (a.is_small_int() && b.is_small_int()) {
    const std::int64_t x = a.get_int(), y = b.get_int();
    std::int64_t r;
    switch (op) {
      case Arith::Add:
        // The builtin reports overflow instead of wrapping. For INT64_MAX + 1 it does so, and the
        // sum is computed again as a big integer; the same holds for the other two operators.
        if (!__builtin_add_overflow(x, y, &r)) return PyValue(r);
        return int_result(mpz_class(static_cast<long>(x)) + static_cast<long>(y));
      case Arith::Sub:
        if (!__builtin_sub_overflow(x, y, &r)) return PyValue(r);
        return int_result(mpz_class(static_cast<long>(x)) - static_cast<long>(y));
      case Arith::Mul:
        if (!__builtin_mul_overflow(x, y, &r)) return PyValue(r);
        return int_result(mpz_class(static_cast<long>(x)) * static_cast<long>(y));
      case Arith::Div:
        if (y == 0) return zero_division_error();
        return PyValue(static_cast<double>(x) / static_cast<double>(y));
    }
  }
  if ((a.is_bigint() && b.is_integer()) || (b.is_bigint() && a.is_integer())) {
    IntOperand x(a), y(b);
    switch (op) {
      case Arith::Add:
        return int_result(*x + *y);
      case Arith::Sub:
        return int_result(*x - *y);
      case Arith::Mul:
        // Only the product needs the size rule here, as a sum or difference is at most one bit
        // longer than its longer operand.
        return bigint_product(*x, *y);
      case Arith::Div: {
        // The zero test comes before the quotient. ratio_to_double can still fail, and that
        // failure is passed on.
        if (sgn(*y) == 0) return zero_division_error();
        PY_TRY(q, ratio_to_double(*x, *y));
        return PyValue(q);
      }
    }
  }
  if (a.is_complex() || b.is_complex()) {
    auto x = value_to_complex(a);
    auto y = value_to_complex(b);
    // If either side has no complex value, as with a str, no case below accepts the pair and it
    // reaches the operand error at the end.
    if (x && y) {
      switch (op) {
        case Arith::Add:
          return complex_result({x->first + y->first, x->second + y->second});
        case Arith::Sub:
          return complex_result({x->first - y->first, x->second - y->second});
        case Arith::Mul:
          return complex_result(complex_mul(*x, *y));
        case Arith::Div: {
          auto q = complex_div(*x, *y);
          if (!q) return zero_division_error();
          return complex_result(*q);
        }
      }
    }
  }
  if ((a.is_fraction() && is_rational(b)) || (b.is_fraction() && is_rational(a))) {
    // Integers mixed with a Fraction are widened to rationals, so the result is exact. For example
    // 1/2 + 1 gives 3/2 with no float involved.
    RatOperand x(a), y(b);
    switch (op) {
      case Arith::Add:
        return fraction_value(*x + *y);
      case Arith::Sub:
        return fraction_value(*x - *y);
      case Arith::Mul:
        return fraction_value(*x * *y);
      case Arith::Div:
        if (sgn(*y) == 0) return zero_division_error();
        return fraction_value(*x / *y);
    }
  }
  if ((a.is_fraction() && b.is_float()) || (a.is_float() && b.is_fraction())) {
    // A float operand makes the result a float, so the Fraction is rounded to a double before the
    // operation.
    PY_TRY(x, value_to_float(a));
    PY_TRY(y, value_to_float(b));
    switch (op) {
      case Arith::Add:
        return PyValue(x + y);
      case Arith::Sub:
        return PyValue(x - y);
      case Arith::Mul:
        return PyValue(x * y);
      case Arith::Div:
        if (y == 0.0) return zero_division_error();
        return PyValue(x / y);
    }
  }
  // The operators' own cases.
  if (op == Arith::Add) {
    if (a.is_str() && b.is_str()) {
      std::string s(a.str());
      s += b.str();
      return PyValue(std::string_view(s));
    }
    if (a.is_list() && b.is_list()) return concat_seq(a, b, false);
    if (a.is_tuple() && b.is_tuple()) return concat_seq(a, b, true);
  }
  if (op == Arith::Mul) {
    // Repetition works with the count on either side, but only for a str or a list; a tuple falls
    // through to the operand error.
    if ((a.is_str() || a.is_list()) && b.is_int()) return repeat(a, b.get_int());
    if (a.is_int() && (b.is_str() || b.is_list())) return repeat(b, a.get_int());
  }
  if (is_real(a) && is_real(b)) {
    // Division leaves here so that its divisor is converted and tested first, which is why the Div
    // case in the switch below has nothing to do.
    if (op == Arith::Div) return real_div(a, b);
    PY_TRY(x, value_to_float(a));
    PY_TRY(y, value_to_float(b));
    switch (op) {
      case Arith::Add:
        return PyValue(x + y);
      case Arith::Sub:
        return PyValue(x - y);
      case Arith::Mul:
        return PyValue(x * y);
      case Arith::Div:
        break;
    }
  }
  return operand_error(arith_text(op));
}

}  // namespace

// ---------------------------------------------------------------------------
// Work accounting

PyStatus check_work_limit() {
  if (!count_one()) return work_limit_error();
  return {};
}
PyStatus count_work(std::uint64_t n) {
  // Comparing n with what remains avoids the overflow that counter + n could have. With a limit of
  // 100 and a counter of 90, n = 10 passes and leaves 100, while n = 11 fails and leaves the
  // counter at 101, so later operations fail too.
  if (t_work_counter <= t_work_limit && t_work_limit - t_work_counter >= n) {
    t_work_counter += n;
    return {};
  }
  // The operation that crosses the limit is the one that fails.
  t_work_counter = t_work_counter <= t_work_limit ? t_work_limit + 1 : t_work_counter + 1;
  t_work_limit_hit = true;
  return work_limit_error();
}
// These three return references to the calling thread's own variables, so assigning through them
// sets or resets the accounting of that thread alone.
std::uint64_t& work_counter() { return t_work_counter; }
std::uint64_t& work_limit() { return t_work_limit; }
bool& work_limit_hit() { return t_work_limit_hit; }

// ---------------------------------------------------------------------------
// + - * /

PyResult py_add(const PyValue& a, const PyValue& b) {
  // The operation is counted before any work is done. Two ints or two floats are then handled
  // directly, and an int sum that overflows drops through to arith_general, which repeats it as a
  // big integer. py_sub and py_mul follow the same pattern.
  if (!count_one()) return work_limit_error();
  if (a.is_int() && b.is_int()) {
    std::int64_t r;
    if (!__builtin_add_overflow(a.get_int(), b.get_int(), &r)) return PyValue(r);
  } else if (a.is_float() && b.is_float()) {
    return PyValue(a.get_float() + b.get_float());
  }
  return arith_general(a, b, Arith::Add);
}

PyResult py_sub(const PyValue& a, const PyValue& b) {
  if (!count_one()) return work_limit_error();
  if (a.is_int() && b.is_int()) {
    std::int64_t r;
    if (!__builtin_sub_overflow(a.get_int(), b.get_int(), &r)) return PyValue(r);
  } else if (a.is_float() && b.is_float()) {
    return PyValue(a.get_float() - b.get_float());
  }
  return arith_general(a, b, Arith::Sub);
}

PyResult py_mul(const PyValue& a, const PyValue& b) {
  if (!count_one()) return work_limit_error();
  if (a.is_int() && b.is_int()) {
    std::int64_t r;
    if (!__builtin_mul_overflow(a.get_int(), b.get_int(), &r)) return PyValue(r);
  } else if (a.is_float() && b.is_float()) {
    return PyValue(a.get_float() * b.get_float());
  }
  return arith_general(a, b, Arith::Mul);
}

PyResult py_truediv(const PyValue& a, const PyValue& b) {
  if (!count_one()) return work_limit_error();
  // Only two floats are handled directly, because the quotient of two integers is a float and has
  // its own cases in arith_general. The zero test catches -0.0 as well.
  if (a.is_float() && b.is_float()) {
    if (b.get_float() == 0.0) return zero_division_error();
    return PyValue(a.get_float() / b.get_float());
  }
  return arith_general(a, b, Arith::Div);
}

PyResult py_iadd(const PyValue& a, const PyValue& b) {
  // Extends the list in place and returns the same value, so other holders of that list see the
  // new items. Other operand pairs make a new value through py_add.
  if (a.is_list() && (b.is_list() || b.is_tuple())) {
    std::vector<PyValue> extra;
    {
      SharedBorrow borrow(b.seq().borrow);
      extra = b.items();  // collected first, so a += a doubles a
    }
    // The exclusive borrow starts only after the shared one has ended; when a and b are the same
    // list the two would otherwise overlap.
    ExclusiveBorrow borrow(a.seq().borrow);
    a.items().insert(a.items().end(), extra.begin(), extra.end());
    return a;
  }
  return py_add(a, b);
}

// ---------------------------------------------------------------------------
// // and %

PyOr<std::pair<double, double>> float_divmod(double a, double b) {
  if (b == 0.0) return zero_division_error();
  // fmod takes the sign of a, while the result must take the sign of b. For -7 and 3, mod is -1
  // and div is -2; the signs differ, so mod becomes 2 and div becomes -3, and -3 * 3 + 2 is -7
  // again.
  double mod = std::fmod(a, b);
  double div = (a - mod) / b;
  if (mod != 0.0) {
    if ((b < 0) != (mod < 0)) {
      mod += b;
      div -= 1.0;
    }
  } else {
    // A zero remainder takes the sign of the divisor, so a negative b gives -0.0.
    mod = std::copysign(0.0, b);
  }
  double floordiv;
  if (div != 0.0) {
    // div should already be whole but may carry a rounding error. Taking the floor and adding one
    // when more than half was cut off picks the nearest whole number.
    floordiv = std::floor(div);
    if (div - floordiv > 0.5) floordiv += 1.0;
  } else {
    // A zero quotient keeps the sign that a / b would have.
    floordiv = std::copysign(0.0, a / b);
  }
  return std::pair{floordiv, mod};
}

namespace {

// Shared by // (want_quotient) and %.
PyResult floor_div_mod(const PyValue& a, const PyValue& b, bool want_quotient) {
  const std::string_view text = want_quotient ? "//" : "%";
  if (a.is_small_int() && b.is_small_int()) {
    const std::int64_t x = a.get_int(), y = b.get_int();
    if (y == 0) return zero_division_error();
    // INT64_MIN / -1 does not fit 64 bits, and both / and % are undefined for it in C++, so this
    // divisor never reaches the division below. The remainder is 0 for every x.
    if (y == -1) {
      if (!want_quotient) return PyValue(0);
      if (x == INT64_MIN) return int_from_bigint(-mpz_class(static_cast<long>(x)));
      return PyValue(-x);
    }
    std::int64_t q = x / y, r = x % y;
    // C++ truncates toward zero, but the result must be the floor. For -7 and 2 it gives q = -3, r
    // = -1; the signs of r and y differ, so they become -4 and 1.
    if (r != 0 && ((r < 0) != (y < 0))) {
      q -= 1;
      r += y;
    }
    return want_quotient ? PyValue(q) : PyValue(r);
  }
  if ((a.is_bigint() && b.is_integer()) || (b.is_bigint() && a.is_integer())) {
    IntOperand x(a), y(b);
    if (sgn(*y) == 0) return zero_division_error();
    mpz_class q, r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), x->get_mpz_t(), y->get_mpz_t());
    return int_from_bigint(want_quotient ? std::move(q) : std::move(r));
  }
  if ((a.is_fraction() && is_rational(b)) || (b.is_fraction() && is_rational(a))) {
    RatOperand x(a), y(b);
    if (sgn(*y) == 0) return zero_division_error();
    // The quotient is the floor of the exact ratio, and the remainder is what is left of x. For
    // -7/2 and 2 the ratio is -7/4, the floor is -2, and the remainder is -7/2 + 4 = 1/2.
    mpq_class ratio = *x / *y;
    mpz_class fl;
    mpz_fdiv_q(fl.get_mpz_t(), ratio.get_num_mpz_t(), ratio.get_den_mpz_t());
    if (want_quotient) return int_from_bigint(std::move(fl));
    return fraction_value(*x - *y * mpq_class(fl));
  }
  const bool a_real = is_real(a) || a.is_fraction();
  const bool b_real = is_real(b) || b.is_fraction();
  if (a_real && b_real) {
    // The remaining real pairs are computed as doubles, with the zero divisor caught in
    // float_divmod.
    PY_TRY(x, value_to_float(a));
    PY_TRY(y, value_to_float(b));
    PY_TRY(qr, float_divmod(x, y));
    return PyValue(want_quotient ? qr.first : qr.second);
  }
  return operand_error(text);
}

}  // namespace

PyResult py_floordiv(const PyValue& a, const PyValue& b) { return floor_div_mod(a, b, true); }
PyResult py_mod(const PyValue& a, const PyValue& b) { return floor_div_mod(a, b, false); }

// ---------------------------------------------------------------------------
// **

namespace {

PyResult complex_pow(Complex z, Complex w);

// Float power of two doubles.
PyResult float_pow(double x, double y) {
  // The order of these tests settles the special cases: anything to the power 0 is 1, even NaN,
  // and 1 to the power NaN is 1, while other NaN operands give NaN.
  if (y == 0.0) return PyValue(1.0);
  if (std::isnan(x)) return PyValue(x);
  if (std::isnan(y)) return PyValue(x == 1.0 ? 1.0 : y);
  if (y < 0.0 && std::isfinite(y) && x == 0.0) return zero_division_error();
  // A negative base with a fractional exponent has no real power, so (-8.0) ** 0.5 is computed as
  // a complex number.
  if (x < 0.0 && std::isfinite(y) && y != std::floor(y)) return complex_pow({x, 0.0}, {y, 0.0});
  const double r = std::pow(x, y);
  // An infinite result is an overflow only when both inputs were finite; an infinite operand may
  // give infinity legitimately.
  if (std::isfinite(x) && std::isfinite(y) && std::isinf(r)) return overflow_error();
  return PyValue(r);
}

// Integer power by repeated squaring of z (the binary method over the bits of n).
Complex complex_powu(Complex z, long n) {
  // p holds z raised to the value of mask. For n = 5, binary 101, r takes z at the first bit and z
  // ** 4 at the third. n = 0 skips the loop and gives 1.
  Complex r{1.0, 0.0};
  Complex p = z;
  long mask = 1;
  while (mask > 0 && n >= mask) {
    if (n & mask) r = complex_mul(r, p);
    mask <<= 1;
    p = complex_mul(p, p);
  }
  return r;
}

PyResult complex_pow(Complex z, Complex w) {
  const double c = w.first, d = w.second;
  Complex r;
  // A real whole exponent of magnitude up to 100 is computed by multiplication, which avoids the
  // rounding of the logarithm and trigonometric functions below. A negative one is the reciprocal
  // of the positive power.
  if (d == 0.0 && c == std::floor(c) && std::fabs(c) <= 100.0) {
    const long n = static_cast<long>(c);
    if (n > 0) {
      r = complex_powu(z, n);
    } else {
      auto q = complex_div({1.0, 0.0}, complex_powu(z, -n));
      if (!q) return zero_division_error();
      r = *q;
    }
  } else if (c == 0.0 && d == 0.0) {
    r = {1.0, 0.0};
  } else if (z.first == 0.0 && z.second == 0.0) {
    // Zero has no logarithm, so it is kept out of the polar form: a negative or non-real exponent
    // is a division by zero.
    if (d != 0.0 || c < 0.0) return zero_division_error();
    r = {0.0, 0.0};
  } else {
    // Polar form: the length is |z| ** c * exp(-d * angle) and the phase is c * angle + d *
    // log|z|. For i ** i the length of z is 1 and its angle pi/2, so the result is exp(-pi/2),
    // about 0.208, with phase 0.
    const double vabs = std::hypot(z.first, z.second);
    double len = std::pow(vabs, c);
    const double at = std::atan2(z.second, z.first);
    double phase = at * c;
    if (d != 0.0) {
      len /= std::exp(at * d);
      phase += d * std::log(vabs);
    }
    r = {len * std::cos(phase), len * std::sin(phase)};
  }
  const bool finite_in = std::isfinite(z.first) && std::isfinite(z.second) && std::isfinite(c) && std::isfinite(d);
  if (finite_in && !(std::isfinite(r.first) && std::isfinite(r.second))) return overflow_error();
  return complex_result(r);
}

// Whether |base| ** e stays within the size rule of integer powers:
// (L - 1) * e <= the limit, L the bit length of |base|.
bool power_fits(const mpz_class& base, std::uint64_t e) {
  // A base of L bits is at least 2 ** (L - 1), so (L - 1) * e is a lower bound for the size of the
  // power. Dividing the limit keeps that product from overflowing. For base 10, L is 4 and e may
  // go up to 1398101.
  const std::uint64_t len = bit_length(base);
  return len <= 1 || e <= kMaxIntBits / (len - 1);
}

// base ** e for integers, e >= 0, under the size rule.
PyResult bigint_pow(const mpz_class& base, std::uint64_t e) {
  // The bases 0, 1 and -1 never grow, so they are answered directly for any exponent, and 0 ** 0
  // is 1.
  if (sgn(base) == 0) return PyValue(e == 0 ? 1 : 0);
  if (base == 1) return PyValue(1);
  if (base == -1) return PyValue((e & 1) ? -1 : 1);
  if (!power_fits(base, e)) return beyond_64_bits();
  mpz_class r;
  mpz_pow_ui(r.get_mpz_t(), base.get_mpz_t(), static_cast<unsigned long>(e));
  return int_from_bigint(std::move(r));
}

// Two 64-bit integers.
PyResult small_int_pow(std::int64_t x, std::int64_t e) {
  // A negative exponent gives a float, so 2 ** -1 is 0.5 and not a Fraction; zero to a negative
  // power is a division by zero.
  if (e < 0) {
    if (x == 0) return zero_division_error();
    return float_pow(static_cast<double>(x), static_cast<double>(e));
  }
  if (x == -1) return PyValue((e & 1) ? -1 : 1);
  if (x == 0) return PyValue(e == 0 ? 1 : 0);
  if (x == 1) return PyValue(1);
  // The base has magnitude at least 2 by now, so such an exponent would need more than 2 ** 32
  // bits, far past the size rule.
  if (e >= (std::int64_t{1} << 32)) return beyond_64_bits();
  std::int64_t result = 1, base = x;
  std::int64_t n = e;
  bool overflow = false;
  while (true) {
    if (n & 1) {
      // Repeated squaring in 64 bits: for 3 ** 5, result takes 3 at the first bit, base goes 9,
      // then 81, and result ends at 243. On overflow the partial result is dropped and bigint_pow
      // starts again from x.
      if (__builtin_mul_overflow(result, base, &result)) {
        overflow = true;
        break;
      }
    }
    n >>= 1;
    // Leaving before the next squaring matters: after the last bit that square is not needed, and
    // its overflow would wrongly send a result that fits to the big-integer path.
    if (n == 0) break;
    if (__builtin_mul_overflow(base, base, &base)) {
      overflow = true;
      break;
    }
  }
  if (!overflow) return PyValue(result);
  return bigint_pow(mpz_class(static_cast<long>(x)), static_cast<std::uint64_t>(e));
}

// A rational to a whole power, exactly.
PyResult fraction_pow(const mpq_class& q, std::int64_t e) {
  if (e > 100000 || e < -100000) return unsupported_error("an exact power beyond 100000");
  mpq_class base = q;
  // A negative exponent inverts the base first, so the size check and the powers below work with e
  // >= 0.
  if (e < 0) {
    if (sgn(base) == 0) return zero_division_error();
    base = 1 / base;
    e = -e;
  }
  // The exponent limit alone would let a large numerator or denominator grow
  // past any memory; both follow the size rule of integer powers.
  if (!power_fits(base.get_num(), static_cast<std::uint64_t>(e)) ||
      !power_fits(base.get_den(), static_cast<std::uint64_t>(e)))
    return beyond_64_bits();
  mpz_class num, den;
  // Powers of coprime numbers stay coprime, so raising the two parts of a reduced fraction
  // separately gives a reduced fraction.
  mpz_pow_ui(num.get_mpz_t(), base.get_num_mpz_t(), static_cast<unsigned long>(e));
  mpz_pow_ui(den.get_mpz_t(), base.get_den_mpz_t(), static_cast<unsigned long>(e));
  return fraction_value(mpq_class(num, den));
}

PyResult float_pow_values(const PyValue& a, const PyValue& b) {
  PY_TRY(x, value_to_float(a));
  PY_TRY(y, value_to_float(b));
  return float_pow(x, y);
}

PyResult integer_pow(const PyValue& a, const PyValue& b) {
  if (a.is_small_int() && b.is_small_int()) return small_int_pow(a.get_int(), b.get_int());
  IntOperand x(a), e(b);
  // Covers pairs with at least one big int. The bases 0, 1 and -1 are settled before the exponent
  // has to fit an unsigned long, so (-1) ** (2 ** 70) is still 1.
  if (sgn(*e) < 0) return float_pow_values(a, b);
  if (sgn(*x) == 0) return PyValue(0);
  if (*x == 1) return PyValue(1);
  if (*x == -1) return PyValue(mpz_odd_p(e->get_mpz_t()) ? -1 : 1);
  if (!mpz_fits_ulong_p(e->get_mpz_t())) return beyond_64_bits();
  return bigint_pow(*x, mpz_get_ui(e->get_mpz_t()));
}

}  // namespace

PyResult py_pow(const PyValue& a, const PyValue& b) {
  if (a.is_float() && b.is_float()) return float_pow(a.get_float(), b.get_float());
  if ((a.is_mpf() || b.is_mpf()) && !a.is_complex() && !b.is_complex()) {
    if (auto r = mpf_binop(a, b, "**")) return std::move(*r);
  }
  if (a.is_sym() || a.is_poly() || b.is_sym() || b.is_poly()) {
    if (auto r = sym_binop(a, b, "**")) return std::move(*r);
  }
  if (a.is_complex() || b.is_complex()) {
    auto z = value_to_complex(a);
    auto w = value_to_complex(b);
    if (!z || !w) return operand_error("**");
    return complex_pow(*z, *w);
  }
  if (a.is_fraction() || b.is_fraction()) {
    std::optional<std::int64_t> whole;
    // An exponent is whole if it is a small int or a Fraction with denominator 1, so 2 **
    // Fraction(3, 1) is 8 exactly. Other exponents go through floats: 4 ** Fraction(1, 2) is 2.0.
    if (b.is_small_int()) {
      whole = b.get_int();
    } else if (b.is_fraction() && fraction_of(b).get_den() == 1) {
      const mpz_class& num = fraction_of(b).get_num();
      if (!mpz_fits_int64(num)) return beyond_64_bits();
      whole = mpz_get_si(num.get_mpz_t());
    }
    if (!whole) {
      // Only the base is checked here: an exponent that is not a number fails
      // in its float conversion.
      const bool base_ok = a.is_integer() || a.is_float() || a.is_fraction() || a.is_mpf();
      if (!base_ok) return operand_error("**");
      return float_pow_values(a, b);
    }
    const std::int64_t e = *whole;
    if (a.is_integer()) {
      // With an integer base the exponent must have been a Fraction, and a negative one keeps the
      // result exact: 2 ** Fraction(-2, 1) is 1/4, whereas 2 ** -2 is the float 0.25.
      if (e < 0) return fraction_pow(*value_to_rational(a), e);
      return integer_pow(a, PyValue(e));
    }
    if (a.is_float() || a.is_mpf()) return float_pow_values(a, PyValue(e));
    if (a.is_fraction()) return fraction_pow(fraction_of(a), e);
    return operand_error("**");
  }
  if (a.is_integer() && b.is_integer()) return integer_pow(a, b);
  if (is_real(a) && is_real(b)) return float_pow_values(a, b);
  return operand_error("**");
}

// ---------------------------------------------------------------------------
// Unary operators

namespace {

// The magnitude of INT64_MIN, one more than the largest 64-bit integer; py_neg and py_abs return
// it where negating in 64 bits would overflow. It is built once, on first use.
const mpz_class& two_to_63() {
  static const mpz_class value = [] {
    mpz_class v = 1;
    mpz_mul_2exp(v.get_mpz_t(), v.get_mpz_t(), 63);
    return v;
  }();
  return value;
}

}  // namespace

PyResult py_neg(const PyValue& a) {
  switch (a.kind()) {
    case PyKind::Bool:
      return PyValue(a.get_bool() ? -1 : 0);
    case PyKind::Int:
      if (a.get_int() == INT64_MIN) return int_from_bigint(two_to_63());
      return PyValue(-a.get_int());
    case PyKind::BigInt:
      return int_from_bigint(-bigint_of(a));
    case PyKind::Float:
      return PyValue(-a.get_float());
    case PyKind::Complex:
      return PyValue::complex(-a.re(), -a.im());
    case PyKind::Fraction:
      return fraction_value(-fraction_of(a));
    case PyKind::Sym:
      return sym_value_neg(a);
    case PyKind::Poly:
      return poly_value_neg(a);
    case PyKind::Mpf:
      if (auto r = mpf_value_neg(a)) return std::move(*r);
      break;
    default:
      break;
  }
  return operand_error("unary -");
}

// values holds magnitudes and max must be the largest of them. They are scaled by a power of two,
// squared and summed with the rounding errors kept apart, and the root is then corrected once. For
// 3 and 4 the scale is 1/8, the squares sum to 0.390625, the root is 0.625, and dividing by the
// scale gives 5.
double euclidean_norm(std::span<const double> values, double max, bool found_nan) {
  const std::size_t n = values.size();
  // Infinity is tested before NaN, so an infinite magnitude wins over a NaN elsewhere in the
  // values.
  if (std::isinf(max)) return max;
  if (found_nan) return std::numeric_limits<double>::quiet_NaN();
  if (n <= 1 || max == 0.0) return max;
  int max_e = 0;
  std::frexp(max, &max_e);
  // Below this exponent, 2 ** -max_e would be at least 2 ** 1024, which is infinite as a double.
  if (max_e < -1023) {
    // Subnormal magnitudes: scale up into the normal range first.
    std::vector<double> scaled(values.begin(), values.end());
    for (double& x : scaled) x /= DBL_MIN;
    return DBL_MIN * euclidean_norm(scaled, max / DBL_MIN, found_nan);
  }
  const double scale = std::ldexp(1.0, -max_e);
  // csum starts at 1 so that it is never smaller than the square being added, since scaled values
  // are below 1. That makes (csum - next) + sq the exact rounding error of the addition. frac1
  // gathers those errors and frac2 those of the squarings; the extra 1 is taken off again below.
  double csum = 1.0, frac1 = 0.0, frac2 = 0.0;
  for (double x : values) {
    x *= scale;
    const double sq = x * x;
    frac2 += std::fma(x, x, -sq);
    const double next = csum + sq;
    frac1 += (csum - next) + sq;
    csum = next;
  }
  double h = std::sqrt(frac2 + frac1 + (csum - 1.0));
  const double p = -(h * h);
  const double q = std::fma(-h, h, -p);
  // x becomes the sum of squares minus h * h, gathered from the saved error terms, and adding x /
  // (2 * h) is one Newton step toward the true root.
  const double s = csum + p;
  const double x = (s - 1.0) + ((csum - s) + p) + frac1 + (q + frac2);
  h = h + x / (2.0 * h);
  return h / scale;
}

PyResult py_abs(const PyValue& a) {
  switch (a.kind()) {
    case PyKind::Bool:
      return PyValue(a.get_bool() ? 1 : 0);
    case PyKind::Int:
      if (a.get_int() == INT64_MIN) return int_from_bigint(two_to_63());
      return PyValue(a.get_int() < 0 ? -a.get_int() : a.get_int());
    case PyKind::BigInt:
      return int_from_bigint(abs(bigint_of(a)));
    case PyKind::Float:
      return PyValue(std::fabs(a.get_float()));
    case PyKind::Complex: {
      const double x = a.re(), y = a.im();
      // An infinite part gives an infinite absolute value even when the other part is NaN, so both
      // mixed cases are answered before the norm.
      if (std::isnan(x)) {
        return PyValue(std::isinf(y) ? std::numeric_limits<double>::infinity() : x);
      }
      if (std::isinf(x) && std::isnan(y)) return PyValue(std::numeric_limits<double>::infinity());
      const double ax = std::fabs(x), ay = std::fabs(y);
      const double parts[2] = {ax, ay};
      // std::max depends on argument order when one side is NaN, so a NaN imaginary part is chosen
      // explicitly.
      const double max = std::isnan(ay) ? ay : std::max(ax, ay);
      const double r = euclidean_norm(parts, max, std::isnan(y));
      if (std::isfinite(x) && std::isfinite(y) && std::isinf(r)) return overflow_error();
      return PyValue(r);
    }
    case PyKind::Fraction:
      return fraction_value(abs(fraction_of(a)));
    case PyKind::Mpf:
      if (auto r = mpf_value_abs(a)) return std::move(*r);
      break;
    default:
      break;
  }
  return operand_error("abs");
}

PyValue int_from_float(double x) {
  // 9.2e18 lies just under 2 ** 63, so the cast is always in range. Larger values go through a big
  // integer, which needs x to be finite; py_round rejects NaN and infinity before calling.
  if (std::fabs(x) < 9.2e18) return PyValue(static_cast<std::int64_t>(x));
  mpz_class z(x);  // exact: x is a whole number
  return int_from_bigint(std::move(z));
}

PyResult py_round(const PyValue& a) {
  if (a.is_int() || a.is_bigint()) return a;
  if (a.is_fraction()) {
    const mpq_class& q = fraction_of(a);
    mpz_class fl;
    mpz_fdiv_q(fl.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    // Compare r = a - fl with 1/2 as 2 * (num - fl * den) against den.
    mpz_class twice_r = 2 * (q.get_num() - fl * q.get_den());
    const int c = cmp(twice_r, q.get_den());
    // Ties go to the even neighbour. For 5/2, fl is 2 and twice_r equals the denominator, so 2
    // stays; for 7/2, fl is 3, which is odd, and the result is 4. As fl is a floor, negative
    // values follow the same rule: -5/2 gives -2.
    if (c > 0 || (c == 0 && mpz_odd_p(fl.get_mpz_t()))) ++fl;
    return int_from_bigint(std::move(fl));
  }
  PY_TRY(x, value_to_float(a));
  if (std::isnan(x)) return value_error("cannot convert float NaN to integer");
  if (std::isinf(x)) return overflow_error();
  return int_from_float(std::nearbyint(x));  // the default mode rounds half to even
}

}  // namespace tarnek
