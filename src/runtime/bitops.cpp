// < and <=, identity, and the bit operators.
#include <cmath>
#include <limits>

#include "runtime/bignum.h"
#include "runtime/mpf.h"
#include "runtime/ops.h"

namespace tarnek {

namespace {

// The longest result, in bits, that py_lshift will build: 4194304 bits is 512 KiB of magnitude. A
// result of exactly this length still passes.
constexpr std::uint64_t kMaxIntBits = 4194304;

// Covers bool, int, big int and float. An mpf or a Fraction is not included, so callers must treat
// those kinds separately.
bool is_real_number(const PyValue& v) { return v.is_integer() || v.is_float(); }

bool contains_equal(const std::vector<PyValue>& items, const PyValue& x) {
  for (const PyValue& y : items)
    if (value_equal(y, x)) return true;
  return false;
}

// Every element of a equals some element of b.
bool is_subset(const PyValue& a, const PyValue& b) {
  SharedBorrow ba(a.seq().borrow), bb(b.seq().borrow);
  // Each element of a scans b from the start, so the cost grows with the product of the two sizes.
  // An empty a is a subset of everything.
  for (const PyValue& x : a.items())
    if (!contains_equal(b.items(), x)) return false;
  return true;
}

// Whether the pair compares exactly (an integer against an integer, a big int
// against anything numeric, a float against a big int).
bool exact_pair(const PyValue& a, const PyValue& b) {
  // A big int must not take the float route: past the double range its conversion fails with
  // Overflow, and within it low digits would be rounded away.
  if (a.is_bigint() || b.is_bigint()) return true;
  return a.is_small_int() && b.is_small_int();
}

// Compares under IEEE rules, so a NaN on either side gives false for both < and <=. A failed
// conversion is returned as the error.
PyResult compare_floats(const PyValue& a, const PyValue& b, bool or_equal) {
  PY_TRY(x, value_to_float(a));
  PY_TRY(y, value_to_float(b));
  return PyValue(or_equal ? x <= y : x < y);
}

}  // namespace

PyResult py_lt(const PyValue& a, const PyValue& b) {
  PY_CHECK(check_work_limit());
  if (a.is_int() && b.is_int()) return PyValue(a.get_int() < b.get_int());
  if (a.is_float() && b.is_float()) return PyValue(a.get_float() < b.get_float());
  // Proper subset: {1} < {1, 2} holds, but {1, 2} < {1, 2} fails because the second test also
  // finds a subset. Sets that merely overlap give false both ways, so a false result does not
  // imply b <= a.
  if (a.is_set() && b.is_set()) return PyValue(is_subset(a, b) && !is_subset(b, a));
  if (a.is_set() || b.is_set()) return operand_error("<");
  if (a.is_mpf() || b.is_mpf()) return PyValue(mpf_compare(a, b) == Ordering::Less);
  if (is_real_number(a) && is_real_number(b)) {
    // Two equal kinds of int or float have already returned, so this serves mixes such as a bool
    // with an int, or a big int with a float.
    if (exact_pair(a, b)) {
      PY_TRY(o, value_compare(a, b));
      return PyValue(o == Ordering::Less);
    }
    return compare_floats(a, b, false);
  }
  PY_TRY(o, value_compare(a, b));
  return PyValue(o == Ordering::Less);
}

PyResult py_le(const PyValue& a, const PyValue& b) {
  PY_CHECK(check_work_limit());
  if (a.is_int() && b.is_int()) return PyValue(a.get_int() <= b.get_int());
  if (a.is_float() && b.is_float()) return PyValue(a.get_float() <= b.get_float());
  if (a.is_set() && b.is_set()) return PyValue(is_subset(a, b));
  if (a.is_set() || b.is_set()) return operand_error("<=");
  const bool a_num = is_real_number(a) || a.is_mpf();
  const bool b_num = is_real_number(b) || b.is_mpf();
  if (a_num && b_num) {
    if (exact_pair(a, b)) {
      PY_TRY(o, value_compare(a, b));
      return PyValue(o != Ordering::Greater);
    }
    return compare_floats(a, b, true);
  }
  PY_TRY(o, value_compare(a, b));
  return PyValue(o != Ordering::Greater);
}

// None and bools are identical by value, containers and strings by object address, so two separate
// strings with the same text are not identical.
bool py_is(const PyValue& a, const PyValue& b) {
  switch (a.kind()) {
    case PyKind::None:
      return b.is_none();
    case PyKind::Bool:
      return b.is_bool() && a.get_bool() == b.get_bool();
    case PyKind::Int:
      // Only the small integers are one shared object in the reference model.
      return b.is_int() && a.get_int() == b.get_int() && a.get_int() >= -5 && a.get_int() <= 256;
    case PyKind::Str:
    case PyKind::List:
    case PyKind::Tuple:
    case PyKind::Dict:
    case PyKind::Set:
      return b.kind() == a.kind() && a.object() == b.object();
    // Floats, big ints and the remaining kinds are never identical here, even when a value is
    // compared with itself.
    default:
      return false;
  }
}

namespace {

enum class BitOp { Or, And, Xor };

// Branch order decides the result kind, and operands that no branch accepts end in the operand
// error naming the operator.
PyResult bit_op(const PyValue& a, const PyValue& b, BitOp op) {
  const char ch = op == BitOp::Or ? '|' : op == BitOp::And ? '&' : '^';
  const std::string_view text = op == BitOp::Or ? "|" : op == BitOp::And ? "&" : "^";
  if (a.is_int() && b.is_int()) {
    const std::int64_t x = a.get_int(), y = b.get_int();
    return PyValue(op == BitOp::Or ? (x | y) : op == BitOp::And ? (x & y) : (x ^ y));
  }
  if ((a.is_list() || a.is_set()) && (b.is_list() || b.is_set())) {
    // An empty result falls through. No later branch accepts a list or a set, so the operand error
    // follows.
    if (auto r = set_algebra(a, b, ch)) return std::move(*r);
  }
  if (op == BitOp::Or && a.is_dict() && b.is_dict()) return dict_merge(a, b);
  // Must come before the small-int branch, which also accepts bools: True ^ True has to give
  // False, not the int 0.
  if (a.is_bool() && b.is_bool()) {
    const bool x = a.get_bool(), y = b.get_bool();
    return PyValue(op == BitOp::Or ? (x || y) : op == BitOp::And ? (x && y) : (x != y));
  }
  // GMP treats negative numbers as two's complement with endless sign bits, matching the int
  // branches. The result can shrink, as (2**64 + 5) & 7 = 5 does, so it goes back through
  // int_from_bigint.
  if ((a.is_bigint() && b.is_integer()) || (b.is_bigint() && a.is_integer())) {
    const mpz_class x = *to_bigint(a), y = *to_bigint(b);
    mpz_class r;
    switch (op) {
      case BitOp::Or:
        mpz_ior(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        break;
      case BitOp::And:
        mpz_and(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        break;
      case BitOp::Xor:
        mpz_xor(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        break;
    }
    return int_from_bigint(std::move(r));
  }
  // Only a bool paired with an int gets this far, and the result is an int: True | 2 gives 3.
  if (a.is_small_int() && b.is_small_int()) {
    const std::int64_t x = a.get_int(), y = b.get_int();
    return PyValue(op == BitOp::Or ? (x | y) : op == BitOp::And ? (x & y) : (x ^ y));
  }
  return operand_error(text);
}

// The shift count: a bool or a non-negative int as it is; a positive big int
// as the largest count.
PyOr<std::uint64_t> shift_count(const PyValue& n, std::string_view text) {
  if (n.is_small_int()) {
    if (n.get_int() < 0) return value_error("negative shift count");
    return static_cast<std::uint64_t>(n.get_int());
  }
  if (n.is_bigint()) {
    if (sgn(bigint_of(n)) < 0) return value_error("negative shift count");
    // Saturating is enough, since both shifts treat any count this large alike: a left shift of a
    // nonzero value is refused, and a right shift leaves only the sign.
    return std::numeric_limits<std::uint64_t>::max();
  }
  return operand_error(text);
}

}  // namespace

PyResult py_or(const PyValue& a, const PyValue& b) { return bit_op(a, b, BitOp::Or); }
PyResult py_and(const PyValue& a, const PyValue& b) { return bit_op(a, b, BitOp::And); }
PyResult py_xor(const PyValue& a, const PyValue& b) { return bit_op(a, b, BitOp::Xor); }

PyResult py_lshift(const PyValue& a, const PyValue& n) {
  if (!a.is_integer()) return operand_error("<<");
  PY_TRY(count, shift_count(n, "<<"));
  if (a.is_small_int()) {
    const std::int64_t x = a.get_int();
    // Zero stays zero for any valid count, so it returns before the size limit could refuse 0 <<
    // 10**30.
    if (x == 0) return PyValue(0);
    std::int64_t r;
    // Below 63 the power of two is itself a positive int64. 3 << 62 overflows the product and
    // takes the GMP path, as does -1 << 63, whose result int_from_bigint turns back into an int.
    if (count < 63 && !__builtin_mul_overflow(x, std::int64_t{1} << count, &r)) return PyValue(r);
  }
  const mpz_class x = *to_bigint(a);
  const std::uint64_t len = bit_length(x);
  // The count is tested alone first because it may be the largest uint64, and adding len would
  // then wrap round to a small number.
  if (count > kMaxIntBits || len + count > kMaxIntBits) {
    return unsupported_error("an integer beyond 64 bits");
  }
  mpz_class r;
  mpz_mul_2exp(r.get_mpz_t(), x.get_mpz_t(), static_cast<mp_bitcnt_t>(count));
  return int_from_bigint(std::move(r));
}

PyResult py_rshift(const PyValue& a, const PyValue& n) {
  if (!a.is_integer()) return operand_error(">>");
  PY_TRY(count, shift_count(n, ">>"));
  if (a.is_small_int()) {
    const std::int64_t x = a.get_int();
    // C++ leaves a 64-bit shift by 64 or more undefined, so the limit value is given directly: -1
    // for negatives, as rounding goes downward.
    if (count >= 64) return PyValue(x < 0 ? -1 : 0);
    return PyValue(x >> count);  // arithmetic: rounds toward minus infinity
  }
  const mpz_class& x = bigint_of(a);
  // Once every bit is shifted out, the floor is 0 or -1, and the saturated count ends here too.
  if (count >= bit_length(x)) return PyValue(sgn(x) < 0 ? -1 : 0);
  mpz_class r;
  // Floor division keeps negatives in line with the small-int shift, where -5 >> 1 is -3;
  // truncation would give -2.
  mpz_fdiv_q_2exp(r.get_mpz_t(), x.get_mpz_t(), static_cast<mp_bitcnt_t>(count));
  return int_from_bigint(std::move(r));
}

}  // namespace tarnek
