#pragma once
// Request budgets per window of the clock (a minute per player and per address, an hour for the
// new players an address brings). A key's count starts at zero at the top of each window; a
// request past the limit is refused until the next window. Two back ends: the process's memory
// (one server), Redis (every server behind a balancer shares the counts).

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace board {

inline constexpr std::int64_t kRateWindowSeconds = 60;
inline constexpr std::int64_t kHourSeconds = 3600;

// Seconds since the epoch; the server's wall clock unless a test gives its own.
using SecondsClock = std::function<std::int64_t()>;
std::int64_t systemSeconds();

class RateLimiter {
 public:
  virtual ~RateLimiter() = default;
  // Counts one request against key. 0 when it is within `limit` a window; otherwise the seconds
  // until the budget refills (the Retry-After of the refusal). A limit of 0 or less is no limit.
  virtual int hit(std::string_view key, int limit) = 0;
};

class MemoryRateLimiter final : public RateLimiter {
 public:
  explicit MemoryRateLimiter(SecondsClock clock = systemSeconds,
                             std::int64_t windowSeconds = kRateWindowSeconds);
  int hit(std::string_view key, int limit) override;

 private:
  SecondsClock clock_;
  const std::int64_t windowSeconds_;
  std::mutex mutex_;
  std::int64_t window_ = -1;
  std::map<std::string, int, std::less<>> counts_;  // this window's counts; cleared with it
};

// Seconds left in the window of `windowSeconds` that holds `now`.
constexpr int secondsToNextWindow(std::int64_t now, std::int64_t windowSeconds = kRateWindowSeconds) {
  return static_cast<int>(windowSeconds - now % windowSeconds);
}

}  // namespace board
