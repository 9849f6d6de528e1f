#include "runtime/function.h"

#include "runtime/nesting.h"
#include "runtime/ops.h"

namespace tarnek {

void InnerFunction::clear() {
  // Dropping the captures may release the last cell that refers to this
  // object, which would delete it mid-call; hold it until the body is gone.
  weak_retain(this);
  {
    FunctionBody dropped = std::move(body);
    body = nullptr;
  }
  weak_release(this);
}

PyValue new_function_value(FunctionBody body) {
  return PyValue::adopt(PyKind::Function, new InnerFunction(std::move(body)));
}

PyResult call_value(const PyValue& f, std::span<const PyValue> args) {
  if (!f.is_function()) return type_error("object is not callable");
  NestingLevel level;
  if (level.refused()) return nesting_error();
  // The caller's reference may sit in a container the body changes: keep the
  // function alive for the length of the call.
  const PyValue held = f;
  return static_cast<InnerFunction*>(held.object())->body(args);
}

PyResult call_value(const PyValue& f, std::initializer_list<PyValue> args) {
  return call_value(f, std::span<const PyValue>(args.begin(), args.size()));
}

// ---------------------------------------------------------------------------

struct FuncCellObject final : Object {
  BorrowState borrow;
  Object* function = nullptr;  // weak
  ~FuncCellObject() override {
    if (function) weak_release(function);
  }
};

FuncCell::FuncCell(const FuncCell& other) noexcept : cell_(other.cell_) {
  if (cell_ && ++cell_->refs == 0) fatal_stop("reference count overflow");
}

FuncCell::~FuncCell() {
  if (cell_ && --cell_->refs == 0) object_release_slow(cell_);
}

FuncCell func_cell_new() { return FuncCell(new FuncCellObject()); }

void func_cell_set(const FuncCell& cell, const PyValue& f) {
  if (!f.is_function()) return;
  FuncCellObject& c = *cell.object();
  ExclusiveBorrow borrow(c.borrow);
  Object* previous = c.function;
  weak_retain(f.object());
  c.function = f.object();
  if (previous) weak_release(previous);
}

PyResult func_cell_get(const FuncCell& cell) {
  FuncCellObject& c = *cell.object();
  SharedBorrow borrow(c.borrow);
  if (!c.function || c.function->refs == 0)
    return unsupported_error("a recursive inner function called after its scope ended");
  if (++c.function->refs == 0) fatal_stop("reference count overflow");
  return PyValue::adopt(PyKind::Function, c.function);
}

// ---------------------------------------------------------------------------

PyOr<PyIter> py_iter(const PyValue& x) {
  PyIter it;
  if (x.is_list()) {
    it.list_ = x;
    return it;
  }
  PY_TRY(items, value_iterate(x));
  it.items_ = std::move(items);
  return it;
}

std::optional<PyValue> PyIter::next() {
  if (list_.is_list()) {
    std::optional<PyValue> out;
    {
      SharedBorrow borrow(list_.seq().borrow);
      if (index_ < list_.items().size()) out = list_.items()[index_];
    }
    ++index_;  // grows past the end too, as the loop's index does
    return out;
  }
  if (index_ >= items_.size()) return std::nullopt;
  return std::move(items_[index_++]);
}

}  // namespace tarnek
