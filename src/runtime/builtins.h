#pragma once
// Python's builtin functions as direct entry points: each call of a builtin in
// a procedure is one call here. A keyword argument selects its own entry
// point (min_max_key, sorted_key), and an f-string field is format_field.
//
// Builtins that take an iterable work on its items collected at the start
// (value_iterate), so a list changed by a key function is seen as it was.
// zip, enumerate and reversed give lists.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

PyResult py_len(const PyValue& x);    // len(x): characters of a str, items, entries
PyResult py_int(const PyValue& x);    // int(x)
PyResult py_float(const PyValue& x);  // float(x)
PyResult py_chr(const PyValue& i);    // chr(i)
PyResult py_ord(const PyValue& c);    // ord(c)

// min(...) / max(...): one argument is iterated, two or more are the
// candidates; the first of equal candidates wins.
PyResult py_min_max(std::span<const PyValue> args, bool is_max);
PyResult py_min_max(std::initializer_list<PyValue> args, bool is_max);
// min(it, key=f) / max(it, key=f).
PyResult min_max_key(const PyValue& it, const PyValue& f, bool is_max);

// sorted(it) / sorted(it, reverse=r): stable; reverse flips the ascending
// result as a whole. A failing comparison is recorded (the last one wins),
// the sort still finishes, and then the error is returned.
PyResult py_sorted(const PyValue& it, bool reverse = false);
// sorted(it, key=f, reverse=r): keys computed once, in order; equal keys keep
// their input order in both directions.
PyResult sorted_key(const PyValue& it, const PyValue& f, bool reverse = false);

// sum(it) / sum(it, start): exact while the items are integers, then one
// compensated floating-point pass over number items, else + item by item.
PyResult py_sum(const PyValue& it, std::optional<PyValue> start = std::nullopt);
// sum() over floats, as py_sum adds them: Neumaier's compensated sum from
// `start`, the compensation added at the end when it is finite and not zero.
class FloatSum {
 public:
  explicit FloatSum(double start = 0.0) : total_(start) {}
  void add(double x);
  double value() const;

 private:
  double total_;
  double compensation_ = 0.0;
};

PyResult py_zip(std::span<const PyValue> args);  // zip(a, b, ...)
PyResult py_zip(std::initializer_list<PyValue> args);
PyResult py_enumerate(const PyValue& it);                    // enumerate(it), from 0
PyResult py_reversed(const PyValue& it);                     // reversed(it)
PyResult combinations(const PyValue& it, const PyValue& r);  // itertools.combinations

// dict(src), then the (key, value) pairs in order.
PyResult py_dict(const PyValue& src, std::vector<DictEntry> pairs = {});

// The text of an f-string field {x}: str(x), except that an int past the
// digit limit fails instead of showing a placeholder.
PyOr<std::string> format_field(const PyValue& x);

// The text rules of float(): surrounding white space, one sign, inf /
// infinity / nan in any case, underscores only between digits; nothing when
// the text is not a float.
std::optional<double> parse_float_text(std::string_view text);

}  // namespace tarnek
