#pragma once
// Function values, the cell through which a local function calls itself, and
// the loop iterator.
//
// An inner function is a closure: a C++ callable that captures what its body
// needs and takes the positional arguments. A local recursive function goes
// through a FuncCell, which holds the function weakly, so the closure (which
// holds the cell strongly) and the cell form no reference cycle:
//
//   FuncCell self = func_cell_new();
//   PyValue fib = new_function_value([self](std::span<const PyValue> args) -> PyResult {
//     PY_TRY(n, value_as_int(args[0]));
//     if (n < 2) return PyValue(n);
//     PY_TRY(f, func_cell_get(self));
//     PY_TRY(a, call_value(f, {PyValue(n - 1)}));
//     PY_TRY(b, call_value(f, {PyValue(n - 2)}));
//     return py_add(a, b);
//   });
//   func_cell_set(self, fib);
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "runtime/value.h"

namespace tarnek {

// The body of an inner function: the positional arguments in, a value or an
// error out. The body decides itself how it treats the number of arguments.
using FunctionBody = std::function<PyResult(std::span<const PyValue> args)>;

// The object behind a function value (kind Function). Releasing it drops the
// captured state; its header outlives that while a cell still refers to it.
struct InnerFunction final : Object {
  FunctionBody body;
  explicit InnerFunction(FunctionBody b) : body(std::move(b)) {}
  void clear() override;
};

PyValue new_function_value(FunctionBody body);

// f(args...): the call of a function value; Type "object is not callable" for
// every other kind.
PyResult call_value(const PyValue& f, std::span<const PyValue> args);
PyResult call_value(const PyValue& f, std::initializer_list<PyValue> args);

// ---------------------------------------------------------------------------
// Function cells

struct FuncCellObject;

// A shared handle to a cell; copying shares the cell.
class FuncCell {
 public:
  FuncCell(const FuncCell& other) noexcept;
  FuncCell(FuncCell&& other) noexcept : cell_(other.cell_) { other.cell_ = nullptr; }
  FuncCell& operator=(FuncCell other) noexcept {
    std::swap(cell_, other.cell_);
    return *this;
  }
  ~FuncCell();
  FuncCellObject* object() const noexcept { return cell_; }

 private:
  friend FuncCell func_cell_new();
  explicit FuncCell(FuncCellObject* cell) noexcept : cell_(cell) {}
  FuncCellObject* cell_;
};

// A new empty cell.
FuncCell func_cell_new();
// Keeps a weak reference to a function value; a value of any other kind is
// ignored (the cell keeps what it held).
void func_cell_set(const FuncCell& cell, const PyValue& f);
// The function the cell refers to, while it exists; Unsupported "a recursive
// inner function called after its scope ended" otherwise.
PyResult func_cell_get(const FuncCell& cell);

// ---------------------------------------------------------------------------
// Loop iterators

// The state of a loop: a list is walked live (items appended during the loop
// are visited), every other iterable over a snapshot of its items.
class PyIter {
 public:
  std::optional<PyValue> next();

 private:
  friend PyOr<PyIter> py_iter(const PyValue& x);
  PyValue list_;                // the live list, or None
  std::vector<PyValue> items_;  // the snapshot of any other iterable
  std::size_t index_ = 0;
};

// The iterator of a loop over x; Type "object is not iterable" when x has no
// items.
PyOr<PyIter> py_iter(const PyValue& x);
// The next item, or nothing at the end.
inline std::optional<PyValue> iter_next(PyIter& it) { return it.next(); }

}  // namespace tarnek
