#pragma once
// The runs that wait for a verifier, as a Redis stream read by the consumer group "verifiers"
// (keys in redis_keys.h). Boards add the entries (XADD); each verifier process is a consumer of
// its own name and takes one entry at a time (XREADGROUP); settling a run acknowledges and deletes
// its entry in the same script, so a verdict is given once. A verifier that dies mid-record
// leaves its entry pending under its name: restarted under that name, it takes the entry back at
// once; otherwise, once the entry has been idle `claimAfter`, the next verifier to look takes it
// over (XAUTOCLAIM). An entry that has been taken kMostTakings times without a
// verdict (its record brings every verifier down) is refused without a replay.

#include <chrono>
#include <string>

#include "board_protocol.h"
#include "server/redis_link.h"
#include "server/run_queue.h"

namespace board {

class RedisRunQueue final : public RunQueue {
 public:
  static constexpr int kMostTakings = 3;

  // Makes the consumer group when it is missing; throws StorageError when Redis cannot be reached.
  // The records of the `keptRecords` best runs are kept to be watched.
  RedisRunQueue(RedisLink& link, std::string consumer, std::chrono::milliseconds claimAfter,
                int keptRecords = board_protocol::kKeptRecords);

  std::optional<PendingRun> take(std::chrono::milliseconds wait) override;
  Verdict settle(const PendingRun& run, const Verdict& verdict) override;

 private:
  void makeGroup();
  // A run this consumer's name was given before and never settled (a verifier restarted under
  // the same name), once at the start.
  std::optional<PendingRun> heldBefore();
  // An entry another verifier left idle past claimAfter, if any.
  std::optional<PendingRun> claim();
  std::optional<PendingRun> readNew(std::chrono::milliseconds wait);
  // The run again, unless it has been taken more than kMostTakings times: it is then refused.
  std::optional<PendingRun> notPoisonous(std::optional<PendingRun> run);
  // The run an entry names, or nullopt when it needs no verifier (settled already, or forgotten:
  // its entry is then settled here).
  std::optional<PendingRun> load(const redisReply* entry);

  RedisLink& link_;
  const std::string consumer_;
  const std::chrono::milliseconds claimAfter_;
  const std::string keptRecords_;
  bool heldChecked_ = false;
};

}  // namespace board
