#pragma once
// The nesting budget of a thread. Every recursion whose depth follows its
// input (a call of a function value, a nested container being compared,
// printed or converted, an expression being read) holds one NestingLevel per
// level it goes down. A level is refused past kMaxNesting levels held on the
// thread, or when the thread's stack is nearly spent, well before it runs out.
// The caller then fails the way it fails for any bad input; a caller that has
// no way to fail calls stop_if_refused(), which throws NestingTooDeep, and the
// exception unwinds (destructors run) to the edge of the computation.
//
//   PyResult walk(const PyValue& v) {
//     NestingLevel level;
//     if (level.refused()) return nesting_error();
//     ...
//   }
//
// Trees that never change after they are built (symbolic expressions, the
// engine's expressions, syntax trees) are held to the same depth where they
// are built, so that walking or dropping them stays within it.
#include <cstdint>
#include <stdexcept>

#include "runtime/value.h"

namespace tarnek {

// Far above what any input of this program nests (a matrix is 2 levels; the
// expression reader takes 300 characters, at most 1,200 levels of its
// parser), and small enough that the deepest walk, at about 1 KiB a level,
// fits the smallest stack that runs one: the 8 MiB of the main thread, which
// reads questions and runs the tests.
inline constexpr int kMaxNesting = 2000;

class NestingLevel {
 public:
  NestingLevel() noexcept
      : refused_(++depth_ > kMaxNesting ||
                 reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stack_floor()) {}
  ~NestingLevel() { depth_ -= held_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

  bool refused() const noexcept { return refused_; }
  // Throws NestingTooDeep when the level is refused.
  void stop_if_refused() const;
  // One level more, held as long as this one: for a loop that builds a tree
  // one level deeper each turn. False (and the level refused) when there is
  // no room.
  bool deepen() noexcept;

  // Levels held on this thread.
  static int depth() noexcept { return depth_; }

 private:
  // The lowest address a level may start at on this thread: read from the
  // thread's stack on first use, 1 when its extent cannot be read (then only
  // the count holds).
  static std::uintptr_t stack_floor() noexcept { return floor_ != 0 ? floor_ : read_stack_floor(); }
  static std::uintptr_t read_stack_floor() noexcept;
  static const bool main_stack_read_;

  inline static thread_local int depth_ = 0;
  inline static thread_local std::uintptr_t floor_ = 0;
  int held_ = 1;
  bool refused_;
};

// What a refused level throws where the caller has no failure of its own.
class NestingTooDeep : public std::runtime_error {
 public:
  NestingTooDeep();
};

// Other "maximum recursion depth exceeded": the runtime's error for a refused
// level.
std::unexpected<PyError> nesting_error();

// Whether a tree `depth` levels deep may be built (depth counts the root).
inline bool nesting_allows(std::uint64_t depth) { return depth <= static_cast<std::uint64_t>(kMaxNesting); }

}  // namespace tarnek
