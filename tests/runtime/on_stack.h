#pragma once
// Runs a body on a thread of its own with a stack of a given size, so that a
// test can show a recursion holds on every stack that runs it: the 64 MiB of
// the program's worker threads (compute jobs, the self-test), and the 8 MiB
// the main thread gets by default (questions are read and answered on it,
// and the tests run on it).
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <functional>

namespace tarnek::test_support {

// AddressSanitizer's frames are several times the optimised build's (up to
// sixteen times in the expression parser), so its test threads get stacks
// four times as large and both builds run the same tests.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kStackScale = 4;
#else
inline constexpr std::size_t kStackScale = 1;
#endif

inline constexpr std::size_t kWorkerStack = (std::size_t{64} << 20) * kStackScale;
inline constexpr std::size_t kMainStack = (std::size_t{8} << 20) * kStackScale;

struct StackSize {
  const char* name;
  std::size_t bytes;
};
inline constexpr StackSize kStacks[] = {{"worker stack", kWorkerStack}, {"main thread's stack", kMainStack}};

// Runs `body` on a new thread with a stack of `bytes` and waits for it.
inline void run_on_stack(std::size_t bytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attr,
      [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
      },
      const_cast<std::function<void()>*>(&body));
  pthread_attr_destroy(&attr);
  ASSERT_EQ(started, 0);
  pthread_join(thread, nullptr);
}

}  // namespace tarnek::test_support
