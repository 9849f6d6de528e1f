#pragma once
// Compute jobs: every computation of a capability page runs on a worker
// thread of its own and reaches the window only as one message on the job
// channel. Jobs are never cancelled; the window drops messages of jobs it
// has outdated by their number.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "desktop/compute.h"
#include "desktop/figures_bridge.h"
#include "model/registry.h"

namespace tarnek {

// A finished computation: its result, its request text and, when solved,
// its figures rendered for the theme of `dark`.
struct ComputedMessage {
  ComputeResult result;
  std::string request_text;
  std::vector<FigureImage> images;
  std::uint64_t job_number = 0;
  bool dark = false;
};

// The figures shown, rendered again for another theme.
struct RerenderedMessage {
  std::vector<FigureImage> images;
  std::uint64_t job_number = 0;
  bool dark = false;
};

using JobMessage = std::variant<ComputedMessage, RerenderedMessage>;

// An unbounded channel: many senders (copies of one), one receiver that never
// waits. A send after the receiver is gone is discarded.
class JobChannel;
class JobSender {
 public:
  // False when the receiver is gone.
  bool send(JobMessage message) const;

 private:
  friend std::pair<JobSender, class JobReceiver> make_job_channel();
  std::shared_ptr<JobChannel> channel_;
};

class JobReceiver {
 public:
  JobReceiver() = default;
  ~JobReceiver();
  JobReceiver(JobReceiver&&) noexcept = default;
  JobReceiver& operator=(JobReceiver&&) noexcept;
  JobReceiver(const JobReceiver&) = delete;
  JobReceiver& operator=(const JobReceiver&) = delete;

  // The oldest message, or nothing when the channel is empty.
  std::optional<JobMessage> try_receive();

 private:
  friend std::pair<JobSender, JobReceiver> make_job_channel();
  void close();
  std::shared_ptr<JobChannel> channel_;
};

std::pair<JobSender, JobReceiver> make_job_channel();

// Asks the window to draw a new frame; callable from any thread.
using RepaintRequest = std::function<void()>;

// How a job answers its page: the engine, through compute_request.
using Solve = ComputeOutput (*)(const ModelEntry& entry, const CapPageData& page);

// What a compute job owns.
struct ComputeJob {
  JobSender sender;
  CapPageData page_data;
  const ModelEntry* entry = nullptr;
  Solve solve = compute_request;
  RepaintRequest repaint;
  std::uint64_t job_number = 0;
  bool dark = false;
  FigureBackend figures;
};

// A re-render job: the figures shown, for the new theme.
struct RerenderJob {
  JobSender sender;
  std::vector<FigureImage> figures;
  RepaintRequest repaint;
  std::uint64_t job_number = 0;
  bool dark = false;
  FigureBackend backend;
};

// The scale of the window's figures.
inline constexpr float kWindowFigureScale = 2.0f;

inline constexpr std::string_view kStoppedMessage = "This computation stopped unexpectedly. Try other inputs.";

// The result sent in place of a computation that failed abruptly.
ComputeResult stopped_result();

// Thread bodies. A compute job always sends exactly one message: the
// computation's, or the stopped result when computing or rendering failed
// abruptly (an exception, or the stack running out).
void run_compute_job(ComputeJob job);
void rerender_figures_job(RerenderJob job);

// Starts a compute job on a worker thread; false when no thread could be
// started (nothing is sent then).
bool start_compute_thread(ComputeJob job);
bool start_rerender_thread(RerenderJob job);

}  // namespace tarnek
