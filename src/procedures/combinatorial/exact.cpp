#include "procedures/combinatorial/exact.h"

#include <utility>

#include "capability/helpers.h"
#include "runtime/bignum.h"
#include "runtime/ops.h"

namespace tarnek::combinatorial_detail {

PyResult result_float(const mpz_class& num, const mpz_class& den) {
  const PyOr<double> d = ratio_to_double(num, den);
  if (!d) return value_error("the results lie beyond the range of floating-point numbers");
  return PyValue(*d);
}

PyOr<mpq_class> exact_number(const PyValue& x) {
  PY_TRY(exact, as_finite_number(x));
  if (exact.is_fraction()) return fraction_of(exact);
  if (auto q = value_to_rational(exact)) return std::move(*q);
  return type_error("a number is required");
}

PyOr<std::vector<mpq_class>> exact_numbers(const PyValue& list) {
  PY_TRY(items, value_iterate(list));
  std::vector<mpq_class> out;
  out.reserve(items.size());
  for (const PyValue& x : items) out.push_back(PY_Q(exact_number(x)));
  return out;
}

Scaled over_common_denominator(const std::vector<mpq_class>& xs) {
  Scaled s;
  s.den = 1;
  for (const mpq_class& x : xs) mpz_lcm(s.den.get_mpz_t(), s.den.get_mpz_t(), x.get_den_mpz_t());
  s.num.reserve(xs.size());
  for (const mpq_class& x : xs) s.num.push_back(x.get_num() * (s.den / x.get_den()));
  return s;
}

Width width_of(const std::vector<mpz_class>& nums) {
  static const mpz_class machine = mpz_class(1) << 62;
  static const mpz_class twice = mpz_class(1) << 126;
  mpz_class total = 0;
  for (const mpz_class& x : nums) total += abs(x);
  if (total < machine) return Width::Machine;
  if (total < twice) return Width::Double;
  return Width::Wide;
}

template <>
Int128 narrow<Int128>(const mpz_class& x) {
  const mpz_class magnitude = abs(x);
  const mpz_class high = magnitude >> 64;
  const mpz_class low = magnitude - (high << 64);
  const unsigned __int128 m = (static_cast<unsigned __int128>(high.get_ui()) << 64) | low.get_ui();
  return sgn(x) < 0 ? -static_cast<Int128>(m) : static_cast<Int128>(m);
}

mpz_class widen(Int128 x) {
  const bool negative = x < 0;
  const unsigned __int128 m = negative ? -static_cast<unsigned __int128>(x) : static_cast<unsigned __int128>(x);
  mpz_class out = static_cast<unsigned long>(m >> 64);
  out <<= 64;
  out += static_cast<unsigned long>(m & 0xFFFFFFFFFFFFFFFFu);
  return negative ? mpz_class(-out) : out;
}

PyValue one_based_members(std::uint64_t mask) {
  std::vector<PyValue> out;
  for (std::int64_t i = 0; mask != 0; ++i, mask >>= 1)
    if (mask & 1u) out.emplace_back(i + 1);
  return new_list_value(std::move(out));
}

}  // namespace tarnek::combinatorial_detail
