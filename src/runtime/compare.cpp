// Equality, ordering, numeric conversion and iteration.
#include <cmath>
#include <cstring>

#include "runtime/bignum.h"
#include "runtime/mpf.h"
#include "runtime/nesting.h"
#include "runtime/ops.h"
#include "runtime/symbolic_iface.h"

namespace tarnek {

namespace {

// The kinds left for the plain integer and double comparisons. Fractions, symbolic and mpf values
// have their own branches in the callers.
bool is_real_kind(const PyValue& v) {
  switch (v.kind()) {
    case PyKind::Bool:
    case PyKind::Int:
    case PyKind::BigInt:
    case PyKind::Float:
      return true;
    default:
      return false;
  }
}

// Never answers Unordered: a NaN would come out as Equal, so callers must test for it first.
template <class T>
Ordering order_of(const T& a, const T& b) {
  return a < b ? Ordering::Less : (b < a ? Ordering::Greater : Ordering::Equal);
}

// GMP comparisons promise only the sign of their result, not its size.
Ordering order_of_sign(int c) { return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal); }

// An operand of an exact comparison: a rational, or NaN.
struct ExactOperand {
  bool nan = false;
  mpq_class q;
};

// Turns a finite number into an exact rational. Infinities have none, so numbers_compare settles
// them before calling this.
PyOr<ExactOperand> exact_operand(const PyValue& v) {
  if (v.is_float()) {
    if (std::isnan(v.get_float())) return ExactOperand{true, {}};
    PY_TRY(q, float_to_ratio(v.get_float()));
    return ExactOperand{false, std::move(q)};
  }
  if (auto q = value_to_rational(v)) return ExactOperand{false, std::move(*q)};
  return operand_error("<");
}

bool seq_equal(const PyValue& a, const PyValue& b) {
  // Both borrows last through the element comparisons, which may recurse into further containers.
  // Differing lengths are settled before any element is looked at.
  SharedBorrow ba(a.seq().borrow), bb(b.seq().borrow);
  const auto& x = a.items();
  const auto& y = b.items();
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!value_equal(x[i], y[i])) return false;
  return true;
}

bool contains_equal(const std::vector<PyValue>& items, const PyValue& x) {
  for (const PyValue& y : items)
    if (value_equal(y, x)) return true;
  return false;
}

}  // namespace

// Compares without rounding, which matters next to floats: the double written 1e23 is slightly
// below 10**23, so the integer compares as greater although converting it would make them equal.
PyOr<Ordering> numbers_compare(const PyValue& a, const PyValue& b) {
  // value_equal and value_compare come here with a big integer or fraction on at least one side,
  // so at most one operand is infinite and its sign alone decides.
  if (b.is_float() && std::isinf(b.get_float())) return b.get_float() > 0 ? Ordering::Less : Ordering::Greater;
  if (a.is_float() && std::isinf(a.get_float())) return a.get_float() > 0 ? Ordering::Greater : Ordering::Less;
  // Common exact pairs without building rationals.
  if (a.is_fraction()) {
    const mpq_class& q = fraction_of(a);
    if (b.is_fraction()) return order_of_sign(mpq_cmp(q.get_mpq_t(), fraction_of(b).get_mpq_t()));
    if (b.is_small_int()) return order_of_sign(mpq_cmp_si(q.get_mpq_t(), b.get_int(), 1));
    if (b.is_bigint()) return order_of_sign(mpq_cmp_z(q.get_mpq_t(), bigint_of(b).get_mpz_t()));
  } else if (a.is_bigint()) {
    const mpz_class& z = bigint_of(a);
    if (b.is_bigint()) return order_of_sign(mpz_cmp(z.get_mpz_t(), bigint_of(b).get_mpz_t()));
    if (b.is_small_int()) return order_of_sign(mpz_cmp_si(z.get_mpz_t(), b.get_int()));
    // GMP takes the rational as its first operand, so the result is negated to put a back on the
    // left. The two small-integer cases below do the same.
    if (b.is_fraction()) return order_of_sign(-mpq_cmp_z(fraction_of(b).get_mpq_t(), z.get_mpz_t()));
  } else if (a.is_small_int()) {
    if (b.is_fraction()) return order_of_sign(-mpq_cmp_si(fraction_of(b).get_mpq_t(), a.get_int(), 1));
    if (b.is_bigint()) return order_of_sign(-mpz_cmp_si(bigint_of(b).get_mpz_t(), a.get_int()));
  }
  PY_TRY(x, exact_operand(a));
  PY_TRY(y, exact_operand(b));
  // The callers read this differently: value_equal as not equal, value_compare as an error.
  if (x.nan || y.nan) return Ordering::Unordered;
  return order_of_sign(cmp(x.q, y.q));
}

PyOr<double> value_to_float(const PyValue& v) {
  switch (v.kind()) {
    case PyKind::Bool:
      return v.get_bool() ? 1.0 : 0.0;
    case PyKind::Int:
      // Integers beyond 2**53 may round here: 9007199254740993 becomes 9007199254740992.
      return static_cast<double>(v.get_int());
    case PyKind::Float:
      return v.get_float();
    case PyKind::BigInt:
      return bigint_to_double(bigint_of(v));
    case PyKind::Fraction:
      return rational_to_double(fraction_of(v));
    case PyKind::Sym:
      return sym_value_to_float(v);
    case PyKind::Mpf:
      return mpf_to_float(v);
    default:
      return type_error("a number is required");
  }
}

std::optional<std::pair<double, double>> value_to_complex(const PyValue& v) {
  if (v.is_complex()) return std::pair{v.re(), v.im()};
  switch (v.kind()) {
    case PyKind::Bool:
    case PyKind::Int:
    case PyKind::BigInt:
    case PyKind::Float:
    case PyKind::Fraction:
    case PyKind::Sym:
    case PyKind::Mpf: {
      auto x = value_to_float(v);
      // A failed conversion is reported as no value, so an equality test can go on to its other
      // rules instead of raising an error.
      if (!x) return std::nullopt;
      return std::pair{*x, 0.0};
    }
    default:
      return std::nullopt;
  }
}

bool value_equal(const PyValue& a, const PyValue& b) {
  // Fast paths for the common pairs; the rules below decide the same.
  if (a.kind() == b.kind()) {
    if (a.is_int()) return a.get_int() == b.get_int();
    // A NaN is unequal to itself, and with no shortcut for identical objects a list holding one is
    // unequal to itself as well.
    if (a.is_float()) return a.get_float() == b.get_float();
  }
  // No identity shortcut, so a container that holds itself compares without
  // end: past the nesting budget two values count as unequal.
  NestingLevel level;
  if (level.refused()) return false;
  switch (a.kind()) {
    case PyKind::None:
      return b.is_none();
    case PyKind::Str:
      return b.is_str() && a.str() == b.str();
    case PyKind::List:
      return b.is_list() && seq_equal(a, b);
    case PyKind::Tuple:
      return b.is_tuple() && seq_equal(a, b);
    case PyKind::Set: {
      if (!b.is_set()) return false;
      SharedBorrow ba(a.seq().borrow), bb(b.seq().borrow);
      // With equal sizes and no duplicates in a set, finding each item of one side in the other is
      // enough. The search is linear per item, so the cost grows with the square of the size.
      if (a.items().size() != b.items().size()) return false;
      for (const PyValue& x : a.items())
        if (!contains_equal(b.items(), x)) return false;
      return true;
    }
    case PyKind::Poly:
      return b.is_poly() && poly_values_equal(a, b);
    case PyKind::Mpf:
      return mpf_compare(a, b) == Ordering::Equal;
    default:
      break;
  }
  // The switch looked only at the kind of a, so the special kinds are tested again for b. A
  // polynomial on the right cannot match here, as one on the left has already returned.
  if (b.is_mpf()) return mpf_compare(a, b) == Ordering::Equal;
  if (b.is_poly()) return false;
  if (a.is_sym()) return sym_values_equal(a, b);
  if (b.is_dict()) {
    if (a.is_dict()) {
      SharedBorrow ba(a.dict().borrow), bb(b.dict().borrow);
      const auto& x = a.dict().entries;
      const auto& y = b.dict().entries;
      if (x.size() != y.size()) return false;
      // Entry order plays no part: each entry needs a partner with an equal key and an equal value
      // somewhere in the other dict.
      for (const DictEntry& e : x) {
        bool found = false;
        for (const DictEntry& f : y) {
          if (value_equal(e.key, f.key) && value_equal(e.value, f.value)) {
            found = true;
            break;
          }
        }
        if (!found) return false;
      }
      return true;
    }
  } else if (b.is_sym()) {
    return sym_values_equal(a, b);
  }
  if (a.is_complex() || b.is_complex()) {
    // A real number counts as having imaginary part 0, so 1+0j equals 1. If either side has no
    // complex form, the tests below decide.
    auto x = value_to_complex(a);
    auto y = value_to_complex(b);
    if (x && y) return x->first == y->first && x->second == y->second;
  }
  if (a.is_bigint() || a.is_fraction() || b.is_bigint() || b.is_fraction()) {
    auto c = numbers_compare(a, b);
    // An operand that is not a number, such as a string beside a big integer, gives an error here,
    // which equality turns into false.
    return c && *c == Ordering::Equal;
  }
  if (!is_real_kind(a) || !is_real_kind(b)) return false;
  if (a.is_small_int() && b.is_small_int()) return a.get_int() == b.get_int();
  auto x = value_to_float(a);
  auto y = value_to_float(b);
  if (!x || !y) return false;
  return *x == *y;
}

PyOr<Ordering> value_compare(const PyValue& a, const PyValue& b) {
  // The most direct case is answered before any nesting level is taken.
  if (a.is_small_int() && b.is_small_int()) return order_of(a.get_int(), b.get_int());
  NestingLevel level;
  if (level.refused()) return other_error("maximum recursion depth exceeded in comparison");
  if (a.is_mpf() || b.is_mpf()) {
    Ordering o = mpf_compare(a, b);
    // Equality can call a NaN unequal, but an ordering has no answer for it, so it becomes an
    // error.
    if (o == Ordering::Unordered) return unsupported_error("nan or not a number");
    return o;
  }
  // With a symbolic operand all of these rules are skipped, and both sides are compared as doubles
  // at the end.
  if (!a.is_sym() && !b.is_sym()) {
    if (a.is_bigint() || a.is_fraction() || b.is_bigint() || b.is_fraction()) {
      PY_TRY(o, numbers_compare(a, b));
      if (o == Ordering::Unordered) return unsupported_error("nan");
      return o;
    }
    if (!is_real_kind(a) || !is_real_kind(b)) {
      if (a.is_str() && b.is_str()) {
        // Bytewise, a shorter prefix first (code point order for UTF-8).
        int c = a.str().compare(b.str());
        return order_of_sign(c);
      }
      if ((a.is_list() && b.is_list()) || (a.is_tuple() && b.is_tuple())) {
        SharedBorrow ba(a.seq().borrow), bb(b.seq().borrow);
        const auto& x = a.items();
        const auto& y = b.items();
        const std::size_t n = std::min(x.size(), y.size());
        // The first unequal pair decides the order. Testing equality first lets equal elements
        // without an order pass: [None, 1] sorts before [None, 2] although None cannot be compared
        // with None.
        for (std::size_t i = 0; i < n; ++i)
          if (!value_equal(x[i], y[i])) return value_compare(x[i], y[i]);
        // Reached when one sequence is a prefix of the other, so the shorter comes first: [1]
        // before [1, 0].
        return order_of(x.size(), y.size());
      }
      return type_error("'<' not supported");
    }
  }
  PY_TRY(x, value_to_float(a));
  PY_TRY(y, value_to_float(b));
  // NaN must be caught here because order_of would report it as Equal.
  if (std::isnan(x) || std::isnan(y)) return unsupported_error("nan");
  return order_of(x, y);
}

// Gives the caller a vector of its own, which it may reorder or move from freely.
PyOr<std::vector<PyValue>> value_iterate(const PyValue& v) {
  switch (v.kind()) {
    case PyKind::Str: {
      std::string_view s = v.str();
      std::vector<PyValue> out;
      // One slot per byte is enough, since each character takes at least one.
      out.reserve(s.size());
      std::size_t i = 0;
      while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // A last character that is cut short yields the bytes that are left instead of reaching
        // past the end.
        if (i + len > s.size()) len = s.size() - i;
        out.emplace_back(s.substr(i, len));
        i += len;
      }
      return out;
    }
    case PyKind::List:
    case PyKind::Set: {
      SharedBorrow borrow(v.seq().borrow);
      // The items are copied while the borrow is held, and it ends on return, so callers run key
      // functions without holding it.
      return v.items();
    }
    case PyKind::Tuple:
      return v.items();
    case PyKind::Dict: {
      SharedBorrow borrow(v.dict().borrow);
      std::vector<PyValue> out;
      out.reserve(v.dict().entries.size());
      // A dict yields its keys only, in entry order.
      for (const DictEntry& e : v.dict().entries) out.push_back(e.key);
      return out;
    }
    default:
      return type_error("object is not iterable");
  }
}

}  // namespace tarnek
