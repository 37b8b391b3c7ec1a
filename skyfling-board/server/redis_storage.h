#pragma once
// The board in Redis (keys in redis_keys.h). Every operation is one Lua script, so it is atomic in
// Redis and takes one round trip; a server keeps no score of its own, and any number of servers
// can share one Redis. A submission adds its run to the verifiers' stream; the verifiers settle
// it (redis_run_queue.h). Players' rates are counted in Redis too, so a balancer may send a
// player anywhere.

#include <functional>
#include <string_view>

#include "server/rate_limiter.h"
#include "server/redis_link.h"
#include "server/storage.h"

namespace board {

class RedisStorage final : public Storage {
 public:
  // `log` hears a warning when Redis keeps no append-only file (a restart of Redis would then
  // lose acknowledged scores), and when no verifier has joined it yet.
  RedisStorage(RedisLink& link, const std::function<void(std::string_view)>& log);

  SubmitResult submit(const Submission& submission) override;
  std::optional<RunStatus> run(std::string_view id) override;
  std::optional<std::string> record(std::string_view id) override;
  std::vector<TopEntry> top(int n) override;
  std::optional<Standing> player(std::string_view id) override;
  bool rename(std::string_view id, std::string_view name) override;
  void ping() override;

 private:
  RedisLink& link_;
};

class RedisRateLimiter final : public RateLimiter {
 public:
  explicit RedisRateLimiter(RedisLink& link, SecondsClock clock = systemSeconds,
                            std::int64_t windowSeconds = kRateWindowSeconds);
  int hit(std::string_view key, int limit) override;

 private:
  RedisLink& link_;
  SecondsClock clock_;
  const std::int64_t windowSeconds_;
};

}  // namespace board
