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

// The lowest address a level may start at on this thread; 0 when the stack's
// extent cannot be read (then only the count holds).
std::uintptr_t read_stack_floor() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  void* base = nullptr;
  std::size_t size = 0;
  std::uintptr_t floor = 0;
  if (pthread_attr_getstack(&attr, &base, &size) == 0 && size > 0)
    floor = reinterpret_cast<std::uintptr_t>(base) + std::min(kStackReserve, size / 4);
  pthread_attr_destroy(&attr);
  return floor;
}

std::uintptr_t stack_floor() {
  thread_local const std::uintptr_t floor = read_stack_floor();
  return floor;
}

[[gnu::always_inline]] inline bool stack_nearly_spent() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stack_floor();
}

}  // namespace

thread_local int NestingLevel::depth_ = 0;

NestingLevel::NestingLevel() noexcept : refused_(++depth_ > kMaxNesting || stack_nearly_spent()) {}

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
