/*
 * Runs solve and redraw jobs on detached threads and hands their results back through a
 * mutex-guarded queue. Sender and receiver share ownership of that queue, so a job may outlive its
 * receiver: once the receiver closes, later sends return false and their messages are dropped.
 */
#include "desktop/jobs.h"

#include "desktop/worker.h"

namespace tarnek {

class JobChannel {
 public:
  bool push(JobMessage message) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(message));
    return true;
  }
  std::optional<JobMessage> pop() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    JobMessage message = std::move(queue_.front());
    queue_.pop_front();
    return message;
  }
  void close() {
    // Declared before the lock, so it is destroyed after the mutex is released and freeing the
    // queued images does not hold up a sender.
    std::deque<JobMessage> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(queue_);
  }

 private:
  std::mutex mutex_;
  std::deque<JobMessage> queue_;
  bool closed_ = false;
};

bool JobSender::send(JobMessage message) const { return channel_ != nullptr && channel_->push(std::move(message)); }

JobReceiver::~JobReceiver() { close(); }

JobReceiver& JobReceiver::operator=(JobReceiver&& other) noexcept {
  if (this != &other) {
    // Closes the old channel first, so its senders are refused from then on; without the
    // self-assignment test this would drop the receiver's own channel.
    close();
    channel_ = std::move(other.channel_);
  }
  return *this;
}

void JobReceiver::close() {
  if (channel_ != nullptr) channel_->close();
  channel_.reset();
}

std::optional<JobMessage> JobReceiver::try_receive() { return channel_ != nullptr ? channel_->pop() : std::nullopt; }

std::pair<JobSender, JobReceiver> make_job_channel() {
  auto channel = std::make_shared<JobChannel>();
  JobSender sender;
  sender.channel_ = channel;
  JobReceiver receiver;
  receiver.channel_ = std::move(channel);
  return {std::move(sender), std::move(receiver)};
}

ComputeResult stopped_result() {
  ComputeResult result;
  result.outcome = Outcome::InternalError;
  result.message = std::string(kStoppedMessage);
  return result;
}

void run_compute_job(ComputeJob job) {
  ComputedMessage message;
  message.job_number = job.job_number;
  message.dark = job.dark;
  const auto failure = run_guarded([&] {
    ComputeOutput out = job.solve(*job.entry, job.page_data);
    // Must come before the moves below, as it still reads `out.request_text`.
    if (out.result.solved)
      message.images = figures_request(job.entry->model, out.request_text, job.dark, kWindowFigureScale, job.figures);
    message.result = std::move(out.result);
    message.request_text = std::move(out.request_text);
  });
  if (failure) {
    // A failure while drawing also lands here, so the partly filled message is replaced whole; the
    // job number and theme were set before the guarded part and stay.
    message.result = stopped_result();
    message.request_text.clear();
    message.images.clear();
  }
  job.sender.send(std::move(message));
  // Repaint follows the send, so the frame it asks for can find the message queued.
  if (job.repaint) job.repaint();
}

void rerender_figures_job(RerenderJob job) {
  for (FigureImage& figure : job.figures)
    figure.image = job.backend.rasterize(figure.svg, job.dark, kWindowFigureScale);
  job.sender.send(RerenderedMessage{std::move(job.figures), job.job_number, job.dark});
  if (job.repaint) job.repaint();
}

bool start_compute_thread(ComputeJob job) {
  return spawn_detached([job = std::move(job)]() mutable { run_compute_job(std::move(job)); });
}

bool start_rerender_thread(RerenderJob job) {
  return spawn_detached([job = std::move(job)]() mutable { rerender_figures_job(std::move(job)); });
}

}  // namespace tarnek
