#include "runtime/heap.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/ops.h"

namespace tarnek {

namespace {

PyOr<bool> less(const PyValue& a, const PyValue& b) {
  PY_TRY(r, py_lt(a, b));
  return value_truthy(r);
}

// Moves the item at pos toward the root while it is less than its parent.
PyStatus heap_sift_down(std::vector<PyValue>& heap, std::size_t start, std::size_t pos) {
  PyValue item = heap[pos];
  while (pos > start) {
    const std::size_t parent = (pos - 1) / 2;
    PY_TRY(smaller, less(item, heap[parent]));
    if (!smaller) break;
    heap[pos] = heap[parent];
    pos = parent;
  }
  heap[pos] = std::move(item);
  return {};
}

// Moves the smaller child up until the item at pos reaches a leaf, then sifts
// the item back toward pos.
PyStatus heap_sift_up(std::vector<PyValue>& heap, std::size_t pos) {
  const std::size_t n = heap.size();
  const std::size_t start = pos;
  PyValue item = heap[pos];
  std::size_t child = 2 * pos + 1;
  while (child < n) {
    if (child + 1 < n) {
      PY_TRY(left_smaller, less(heap[child], heap[child + 1]));
      if (!left_smaller) ++child;
    }
    heap[pos] = heap[child];
    pos = child;
    child = 2 * pos + 1;
  }
  heap[pos] = std::move(item);
  return heap_sift_down(heap, start, pos);
}

PyResult run(std::string_view name, std::span<const PyValue> args, std::vector<PyValue>& heap) {
  if (name == "heappush" && args.size() == 2) {
    heap.push_back(args[1]);
    PY_CHECK(heap_sift_down(heap, 0, heap.size() - 1));
    return PyValue();
  }
  if (name == "heappop" && args.size() == 1) {
    if (heap.empty()) return other_error("IndexError: index out of range");
    PyValue last = std::move(heap.back());
    heap.pop_back();
    if (heap.empty()) return last;
    PyValue top = std::move(heap[0]);
    heap[0] = std::move(last);
    PY_CHECK(heap_sift_up(heap, 0));
    return top;
  }
  if (name == "heapify" && args.size() == 1) {
    for (std::size_t k = heap.size() / 2; k-- > 0;) PY_CHECK(heap_sift_up(heap, k));
    return PyValue();
  }
  return unsupported_error("heapq." + std::string(name));
}

}  // namespace

PyResult heapq_call(std::string_view name, std::span<const PyValue> args) {
  if (args.empty()) return unsupported_error("heapq." + std::string(name));
  const PyValue& list = args[0];
  if (!list.is_list()) return type_error("heap argument must be a list");
  // The elements are taken out while they are compared, so a comparison that
  // reads this very list (an element holding it) sees it empty instead of
  // meeting the change in progress.
  std::vector<PyValue> heap;
  {
    ExclusiveBorrow borrow(list.seq().borrow);
    heap.swap(list.items());
  }
  PyResult result = run(name, args, heap);
  {
    ExclusiveBorrow borrow(list.seq().borrow);
    heap.swap(list.items());
  }
  return result;
}

}  // namespace tarnek
