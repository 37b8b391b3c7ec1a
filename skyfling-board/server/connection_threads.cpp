#include "server/connection_threads.h"

#include <system_error>
#include <thread>

namespace board {

ConnectionThreads::ConnectionThreads(std::size_t most, std::chrono::milliseconds linger)
    : most_(most), linger_(linger) {}

ConnectionThreads::~ConnectionThreads() { shutdown(); }

void ConnectionThreads::enqueue(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Each idle thread takes one of the waiting jobs; a job beyond them gets a thread of its own.
    if (jobs_.size() > idle_ && threads_ < most_) {
      try {
        std::thread([this] { work(); }).detach();
        ++threads_;
      } catch (const std::system_error&) {
        // The system has no thread to give: the job waits for one of the running threads.
      }
    }
  }
  jobWaiting_.notify_one();
}

void ConnectionThreads::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    jobWaiting_.wait_for(lock, linger_, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) break;  // lingered long enough, or stopping with nothing left to run
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
  // The last thing this thread does with the pool: shutdown() may destroy it right after.
  if (--threads_ == 0) allEnded_.notify_all();
}

void ConnectionThreads::shutdown() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  jobWaiting_.notify_all();
  allEnded_.wait(lock, [this] { return threads_ == 0; });
}

std::size_t ConnectionThreads::threads() const {
  const std::lock_guard lock(mutex_);
  return threads_;
}

}  // namespace board
