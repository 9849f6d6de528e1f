#include "desktop/worker.h"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <typeinfo>
#include <utility>

namespace tarnek {

namespace {

// A large guard below each worker's stack: a frame bigger than one page
// still lands in it rather than in whatever mapping lies below.
constexpr std::size_t kGuardBytes = 1 << 20;
constexpr std::size_t kSignalStackBytes = 1 << 16;

// The armed edge of the calling thread and the address range whose faults
// mean that its stack ran out. Plain data: the fault handler reads it.
struct StackEdge {
  sigjmp_buf* jump = nullptr;
  std::uintptr_t low = 0;
  std::uintptr_t high = 0;
};
thread_local StackEdge edge;

struct sigaction previous_segv;
struct sigaction previous_bus;

void on_fault(int sig, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (edge.jump != nullptr && edge.low <= address && address < edge.high) {
    sigjmp_buf* jump = edge.jump;
    edge.jump = nullptr;
    siglongjmp(*jump, 1);
  }
  // Not a worker's stack: the fault is handled as if we were not here.
  sigaction(sig, sig == SIGSEGV ? &previous_segv : &previous_bus, nullptr);
}

void install_fault_handler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previous_segv);
    sigaction(SIGBUS, &action, &previous_bus);
  });
}

// The fault handler runs on a stack of its own, since the thread's stack is
// exactly what has run out.
class SignalStack {
 public:
  SignalStack() : memory_(std::malloc(kSignalStackBytes)) {
    if (memory_ == nullptr) return;
    stack_t stack{};
    stack.ss_sp = memory_;
    stack.ss_size = kSignalStackBytes;
    if (sigaltstack(&stack, nullptr) != 0) {
      std::free(memory_);
      memory_ = nullptr;
    }
  }
  ~SignalStack() {
    if (memory_ == nullptr) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    std::free(memory_);
  }
  bool active() const { return memory_ != nullptr; }

 private:
  void* memory_;
};

void note_stack_range() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* base = nullptr;
  std::size_t size = 0;
  std::size_t guard = 0;
  if (pthread_attr_getstack(&attr, &base, &size) == 0 && pthread_attr_getguardsize(&attr, &guard) == 0) {
    const auto low = reinterpret_cast<std::uintptr_t>(base);
    // The guard lies below the usable stack; allow a little slack on both
    // sides of it.
    edge.low = low - guard - (1 << 16);
    edge.high = low + (1 << 16);
  }
  pthread_attr_destroy(&attr);
}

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
  const bool detached = start->detached;
  {
    SignalStack signal_stack;
    if (signal_stack.active()) note_stack_range();
    // An exception that leaves a worker's body ends that thread only.
    try {
      start->body();
    } catch (...) {}
    edge = StackEdge{};
    delete start;
  }
  if (detached) {
    DetachedCount& count = detached_count();
    std::lock_guard lock(count.mutex);
    if (--count.running == 0) count.idle.notify_all();
  }
  return nullptr;
}

bool start_thread(std::function<void()> body, bool detached, pthread_t* handle) {
  install_fault_handler();
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, kWorkerStackBytes);
  pthread_attr_setguardsize(&attr, kGuardBytes);
  pthread_attr_setdetachstate(&attr, detached ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);
  auto* start = new ThreadStart{std::move(body), detached};
  if (detached) {
    std::lock_guard lock(detached_count().mutex);
    ++detached_count().running;
  }
  pthread_t thread;
  const bool started = pthread_create(&thread, &attr, thread_main, start) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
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
  sigjmp_buf jump;
  sigjmp_buf* const outer = edge.jump;
  if (sigsetjmp(jump, 1) != 0) {
    edge.jump = outer;
    return AbruptFailure{"the stack ran out"};
  }
  edge.jump = &jump;
  std::optional<AbruptFailure> failure;
  try {
    body();
  } catch (const std::exception& e) {
    failure = AbruptFailure{e.what()};
  } catch (...) {
    failure = AbruptFailure{"an unknown exception"};
  }
  edge.jump = outer;
  return failure;
}

}  // namespace tarnek
