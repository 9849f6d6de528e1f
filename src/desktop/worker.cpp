/*
 * Runs function objects on POSIX threads with a fixed stack and guard size, and keeps count of the
 * detached ones. Both kinds of worker go through start_thread, which hands a heap-allocated record
 * to thread_main; that function runs the body, swallows what it throws and frees the record.
 * Detached workers share one counter under a mutex, and the wait for them sleeps until it reads
 * zero.
 */
#include "desktop/worker.h"

#include <pthread.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

namespace tarnek {

namespace {

// A large guard below each worker's stack: a frame bigger than one page
// still lands in it rather than in whatever mapping lies below.
constexpr std::size_t kGuardBytes = 1 << 20;

struct DetachedCount {
  std::mutex mutex;
  std::condition_variable idle;
  std::size_t running = 0;
};

// Never destroyed: workers may still finish while the process exits.
DetachedCount& detached_count() {
  static DetachedCount* const count = new DetachedCount;
  return *count;
}

struct ThreadStart {
  std::function<void()> body;
  bool detached = false;
};

void* thread_main(void* arg) {
  auto* start = static_cast<ThreadStart*>(arg);
  // Copied out because the record is gone by the time the flag is needed.
  const bool detached = start->detached;
  // An exception that leaves a worker's body ends that thread only.
  try {
    start->body();
  } catch (...) {}
  // Frees the body's captures before the count drops, so a waiter that sees zero knows they are
  // destroyed too.
  delete start;
  if (detached) {
    DetachedCount& count = detached_count();
    std::lock_guard lock(count.mutex);
    if (--count.running == 0) count.idle.notify_all();
  }
  return nullptr;
}

bool start_thread(std::function<void()> body, bool detached, pthread_t* handle) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, kWorkerStackBytes);
  pthread_attr_setguardsize(&attr, kGuardBytes);
  pthread_attr_setdetachstate(&attr, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);
  auto* start = new ThreadStart{std::move(body), detached};
  // Counted before the thread exists: a short body could otherwise reach its decrement first and
  // wrap the unsigned count.
  if (detached) {
    std::lock_guard lock(detached_count().mutex);
    ++detached_count().running;
  }
  pthread_t thread;
  const bool started = pthread_create(&thread, &attr, thread_main, start) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
    // No thread took the record over, so it is freed here and the early count taken back.
    delete start;
    if (detached) {
      DetachedCount& count = detached_count();
      std::lock_guard lock(count.mutex);
      if (--count.running == 0) count.idle.notify_all();
    }
    return false;
  }
  if (handle != nullptr) *handle = thread;
  return true;
}

}  // namespace

bool spawn_detached(std::function<void()> body) { return start_thread(std::move(body), true, nullptr); }

void wait_for_detached_workers() {
  DetachedCount& count = detached_count();
  std::unique_lock lock(count.mutex);
  count.idle.wait(lock, [&] { return count.running == 0; });
}

bool JoinedWorker::start(std::function<void()> body) {
  // Overwriting thread_ would lose the handle of an earlier thread, so a second start blocks until
  // the first body has ended.
  join();
  joinable_ = start_thread(std::move(body), false, &thread_);
  return joinable_;
}

void JoinedWorker::join() {
  if (!joinable_) return;
  pthread_join(thread_, nullptr);
  joinable_ = false;
}

std::optional<AbruptFailure> run_guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    return AbruptFailure{e.what()};
  } catch (...) {
    return AbruptFailure{"an unknown exception"};
  }
  return std::nullopt;
}

}  // namespace tarnek
