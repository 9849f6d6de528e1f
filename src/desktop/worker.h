#pragma once
// Worker threads of the desktop: every one reserves a 64 MiB stack, and a
// computation on one of them runs behind an edge that turns an abrupt
// failure (an exception, NestingTooDeep among them) into a plain "failed".
// The stack itself never runs out: every recursion that follows its input
// holds to the runtime's nesting budget (runtime/nesting.h).
#include <pthread.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarnek {

inline constexpr std::size_t kWorkerStackBytes = 67108864;

// Starts a thread that is never joined. False when the system refuses to
// start it; the body is then dropped without running. Detached workers are
// counted until their body returns, so that the program can wait for them
// before it exits.
bool spawn_detached(std::function<void()> body);

// Waits until every detached worker has returned.
void wait_for_detached_workers();

// A thread that its owner joins.
class JoinedWorker {
 public:
  JoinedWorker() = default;
  ~JoinedWorker() { join(); }
  JoinedWorker(const JoinedWorker&) = delete;
  JoinedWorker& operator=(const JoinedWorker&) = delete;

  // False when the thread could not be started.
  bool start(std::function<void()> body);
  void join();

 private:
  pthread_t thread_{};
  bool joinable_ = false;
};

// What an abrupt failure left behind: the exception's text.
struct AbruptFailure {
  std::string what;
};

// Runs `body` on the calling thread. Returns nothing when it returned, else
// the failure. Exceptions of any type are caught, after they have unwound
// the frames above the edge.
std::optional<AbruptFailure> run_guarded(const std::function<void()>& body);

}  // namespace tarnek
