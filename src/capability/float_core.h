#pragma once
// Typed cores of the capabilities that compute in floats: their inputs read
// once into a struct of doubles that the procedure and its check share, so
// a mistyped input is a compile error, and comparisons in one call.
//
//   struct Backorders {
//     double D, S, H, B;  // in call order
//     static constexpr FloatInputs<4> names{{{"D"}, {"S"}, {"H"}, {"B"}}};
//   };
//   // The procedure, once check_finite_inputs has accepted its arguments:
//   const auto in = floats_of<Backorders>(D, S, H, B);
//   if (is_at_most(in.H, 0.0)) return refuse("...");
//   // Its check, from the inputs dict:
//   PY_TRY(in, read_floats<Backorders>(inputs));
//
// The comparisons count one operator each, as the runtime's < and <= do, but
// never fail: a limit they pass is reported by refuse(), work_within_limit(),
// wide_dict() or wide_residual(), whichever the procedure reaches first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "capability/wide.h"
#include "runtime/value.h"

namespace tarnek {

// An input of a typed core: its name and, for an optional input that a check
// reads with a default, that default.
struct FloatInput {
  std::string_view name;
  std::optional<double> fallback{};
};
template <std::size_t N>
using FloatInputs = std::array<FloatInput, N>;

// The struct of the procedure's arguments, in call order; each must be a
// finite number (check_finite_inputs).
template <class T, class... V>
T floats_of(const V&... args) {
  static_assert(sizeof...(V) == T::names.size() && sizeof(T) == sizeof(double) * sizeof...(V));
  return T{float_of(args)...};
}

namespace float_core_detail {
template <class T, std::size_t... I>
T from_array(const std::array<double, sizeof...(I)>& v, std::index_sequence<I...>) {
  return T{v[I]...};
}
}  // namespace float_core_detail

// The struct read from a check's inputs dict by the names, in their order;
// fails as finite_entry (or finite_entry_or for an input with a default).
template <class T>
PyOr<T> read_floats(const PyValue& dict) {
  constexpr std::size_t n = T::names.size();
  static_assert(sizeof(T) == sizeof(double) * n);
  std::array<double, n> values{};
  for (std::size_t i = 0; i < n; ++i) {
    const FloatInput& input = T::names[i];
    PY_TRY(x, input.fallback ? finite_entry_or(dict, input.name, *input.fallback) : finite_entry(dict, input.name));
    values[i] = x;
  }
  return float_core_detail::from_array<T>(values, std::make_index_sequence<n>{});
}

// a < b and a <= b, each counted as one operator.
bool is_less(double a, double b);
bool is_at_most(double a, double b);
// min(values) and max(values), counted as the runtime's min and max count:
// one comparison for each value after the first; the first of equal values
// wins, and a NaN never replaces an earlier value.
double smallest(std::initializer_list<double> values);
double largest(std::initializer_list<double> values);
// The same over a list, which must not be empty.
double smallest(std::span<const double> values);
double largest(std::span<const double> values);
// Counts n operators of a typed formula, as the runtime's would; like the
// comparisons, never fails.
void count_ops(std::uint64_t n);

// check_finite_inputs for a typed core: whether every value is finite, and
// its refusal "every input must be a finite number".
bool all_finite(std::initializer_list<double> values);
std::unexpected<PyError> refuse_non_finite();

// A Value refusal with this message; the work-limit failure instead when the
// thread is past its limit, which an operator on the way would have raised.
std::unexpected<PyError> refuse(std::string_view message);
// A procedure's result, or the work-limit failure when the thread is past
// its limit.
template <class T>
PyOr<T> within_work_limit(T result) {
  PY_CHECK(work_within_limit());
  return result;
}

}  // namespace tarnek
