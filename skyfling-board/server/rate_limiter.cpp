/*
 * Counts hits per key in memory and drops all the counts when the clock enters another window.
 */
#include "server/rate_limiter.h"

#include <chrono>

namespace board {

std::int64_t systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

MemoryRateLimiter::MemoryRateLimiter(SecondsClock clock, std::int64_t windowSeconds)
    : clock_(std::move(clock)), windowSeconds_(windowSeconds) {}

int MemoryRateLimiter::hit(std::string_view key, int limit) {
  if (limit <= 0) return 0;
  const std::int64_t now = clock_();
  const std::lock_guard lock(mutex_);
  // Windows are numbered by whole division: with 60 s windows, second 125 falls in window 2.
  if (now / windowSeconds_ != window_) {
    window_ = now / windowSeconds_;
    counts_.clear();
  }
  auto it = counts_.find(key);
  if (it == counts_.end()) it = counts_.emplace(std::string(key), 0).first;
  // A refused hit is counted too; at second 125 it returns 60 - 5 = 55.
  return ++it->second > limit ? secondsToNextWindow(now, windowSeconds_) : 0;
}

}  // namespace board
