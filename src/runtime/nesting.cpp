#include "runtime/nesting.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>

namespace tarnek {

namespace {

// What must stay free below the deepest level: the walk of a tree already
// held to kMaxNesting levels (under 1.8 MiB in the optimised build), and the
// work of that level itself (GMP's scratch space, a JSON text's 512 levels).
constexpr std::size_t kStackReserve = std::size_t{2} << 20;

}  // namespace

std::uintptr_t NestingLevel::read_stack_floor() noexcept {
  std::uintptr_t lowest = 1;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* base = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attr, &base, &size) == 0 && size > 0)
      lowest = reinterpret_cast<std::uintptr_t>(base) + std::min(kStackReserve, size / 4);
    pthread_attr_destroy(&attr);
  }
  floor_ = lowest;
  return lowest;
}

// The main thread's stack is found in the process's memory map, a read of a
// hundred microseconds or more: done before main, rather than in the first
// computation that nests on that thread. Other threads read theirs from the
// thread itself, quickly, on first use.
const bool NestingLevel::main_stack_read_ = NestingLevel::read_stack_floor() != 0;

void NestingLevel::stop_if_refused() const {
  if (refused_) throw NestingTooDeep();
}

bool NestingLevel::deepen() noexcept {
  ++held_;
  refused_ = refused_ || ++depth_ > kMaxNesting;
  return !refused_;
}

NestingTooDeep::NestingTooDeep() : std::runtime_error("maximum recursion depth exceeded") {}

std::unexpected<PyError> nesting_error() { return other_error("maximum recursion depth exceeded"); }

}  // namespace tarnek
