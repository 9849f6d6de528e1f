#pragma once
// The `heapq` module: a min-heap held in an ordinary list, changed in place
// (every alias sees it). The sift steps are the classic ones, so the order of
// the elements in the list is the same as Python's after every call.
#include <span>
#include <string_view>

#include "runtime/value.h"

namespace tarnek {

// heapq.heappush(h, x), heapq.heappop(h), heapq.heapify(h): None or the
// popped item. Type "heap argument must be a list" when h is not a list;
// Unsupported "heapq.{name}" for any other name or argument count.
PyResult heapq_call(std::string_view name, std::span<const PyValue> args);

}  // namespace tarnek
