#include "server/redis_run_queue.h"

#include <hiredis/hiredis.h>

#include "board_protocol.h"
#include "server/redis_keys.h"
#include "server/storage.h"

namespace board {
namespace {

using namespace redis_keys;

// KEYS run bests bestruns stream stats seeds; ARGV entry group accepted reason kept ttl run seed
// copied -> {1 settled now or 0 settled before, the player's previous best run or '', the run
//     pushed out of the kept best runs or '', 1 when the run was refused as a copy}
constexpr std::string_view kSettle = R"lua(
local entry, group, accepted, reason, kept, ttl, run, seed, copied = unpack(ARGV)
local previous, pushed = '', ''
local settled, copy = 0, 0
if redis.call('HGET', KEYS[1], 'state') == 'pending' then
  settled = 1
  local player = redis.call('HGET', KEYS[1], 'player')
  local score = tonumber(redis.call('HGET', KEYS[1], 'score'))
  local best = redis.call('ZSCORE', KEYS[2], player)
  -- A kept run's course names its player and run: "PLAYER RUN".
  if accepted == '1' and seed ~= '' then
    local owner = redis.call('HGET', KEYS[6], seed)
    if owner and string.sub(owner, 1, #player) ~= player then
      accepted, reason, copy = '0', copied, 1
    end
  end
  if accepted == '0' then
    redis.call('HSET', KEYS[1], 'state', 'refused', 'reason', reason)
    redis.call('HINCRBY', KEYS[5], 'refused', 1)
  else
    redis.call('HSET', KEYS[1], 'state', 'accepted')
    redis.call('HINCRBY', KEYS[5], 'accepted', 1)
  end
  if accepted == '0' or (best and score <= tonumber(best)) then
    -- No one's best: its status stays a while, its record goes.
    redis.call('HDEL', KEYS[1], 'record')
    redis.call('EXPIRE', KEYS[1], ttl)
  else
    previous = redis.call('HGET', KEYS[3], player) or ''
    redis.call('ZADD', KEYS[2], score, player)
    redis.call('HSET', KEYS[3], player, run)
    -- Only the best runs' records are kept to be watched: this one if it is among them, and not
    -- the one it pushed out of them.
    if redis.call('ZCOUNT', KEYS[2], '(' .. score, '+inf') >= tonumber(kept) then
      redis.call('HDEL', KEYS[1], 'record')
    else
      if seed ~= '' then
        redis.call('HSET', KEYS[1], 'seed', seed)
        redis.call('HSET', KEYS[6], seed, player .. ' ' .. run)
      end
      local out = redis.call('ZREVRANGE', KEYS[2], kept, kept)
      if out[1] and out[1] ~= player then pushed = redis.call('HGET', KEYS[3], out[1]) or '' end
    end
  end
end
redis.call('XACK', KEYS[4], group, entry)
redis.call('XDEL', KEYS[4], entry)
return {settled, previous, pushed, copy}
)lua";

// KEYS run seeds; ARGV run ttl: a run no longer among the kept best runs loses its record and
// the mark of its course; one that is no one's best any more (a ttl given) keeps its status a
// while.
constexpr std::string_view kRetire = R"lua(
redis.call('HDEL', KEYS[1], 'record')
local seed = redis.call('HGET', KEYS[1], 'seed')
if seed and redis.call('HGET', KEYS[2], seed) == redis.call('HGET', KEYS[1], 'player') .. ' ' .. ARGV[1] then
  redis.call('HDEL', KEYS[2], seed)
end
if ARGV[2] ~= '' and redis.call('EXISTS', KEYS[1]) == 1 then redis.call('EXPIRE', KEYS[1], ARGV[2]) end
return 1
)lua";

const std::string kTtl = std::to_string(kJudgedRunSeconds);

bool says(const StorageError& e, std::string_view what) {
  return std::string_view(e.what()).find(what) != std::string_view::npos;
}

// The value of `field` in a stream entry's flat list of fields and values.
std::string fieldOf(const redisReply* fields, std::string_view field) {
  if (fields->type != REDIS_REPLY_ARRAY) return {};
  for (std::size_t i = 0; i + 1 < fields->elements; i += 2)
    if (replyText(fields->element[i]) == field) return replyText(fields->element[i + 1]);
  return {};
}

}  // namespace

RedisRunQueue::RedisRunQueue(RedisLink& link, std::string consumer, std::chrono::milliseconds claimAfter,
                             int keptRecords)
    : link_(link), consumer_(std::move(consumer)), claimAfter_(claimAfter),
      keptRecords_(std::to_string(keptRecords)) {
  makeGroup();
}

void RedisRunQueue::makeGroup() {
  // From the stream's first entry: runs the boards added before any verifier came are verified.
  try {
    link_.command({"XGROUP", "CREATE", kVerify, kVerifiers, "0", "MKSTREAM"});
  } catch (const StorageError& e) {
    if (!says(e, "BUSYGROUP")) throw;
  }
}

std::optional<PendingRun> RedisRunQueue::take(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    try {
      if (std::optional<PendingRun> held = heldBefore()) return held;
      if (std::optional<PendingRun> left = claim()) return left;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (std::optional<PendingRun> next = readNew(std::max(left, std::chrono::milliseconds(1)))) return next;
    } catch (const StorageError& e) {
      // Redis restarted without its file, or someone removed the group: make it again.
      if (!says(e, "NOGROUP")) throw;
      makeGroup();
    }
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
  }
}

std::optional<PendingRun> RedisRunQueue::heldBefore() {
  if (heldChecked_) return std::nullopt;
  // -> {{stream, {entry...}}}: the entries given to this name and never settled, oldest first
  Reply r = link_.command({"XREADGROUP", "GROUP", kVerifiers, consumer_, "COUNT", "1", "STREAMS", kVerify, "0"});
  const redisReply* entries = r->type == REDIS_REPLY_ARRAY ? replyElement(replyElement(r.get(), 0), 1) : nullptr;
  if (!entries || entries->elements == 0) {
    heldChecked_ = true;
    return std::nullopt;
  }
  // load() settled it when it needed no verdict: the next one held is looked at next time.
  return notPoisonous(load(entries->element[0]));
}

std::optional<PendingRun> RedisRunQueue::claim() {
  const std::string idle = std::to_string(claimAfter_.count());
  // -> {next cursor, {entry...}, {ids of entries deleted while pending}}
  Reply r = link_.command({"XAUTOCLAIM", kVerify, kVerifiers, consumer_, idle, "0-0", "COUNT", "1"});
  if (r->elements > 2) {
    const redisReply* deleted = replyElement(r.get(), 2);
    for (std::size_t i = 0; i < deleted->elements; ++i)
      link_.command({"XACK", kVerify, kVerifiers, replyText(deleted->element[i])});
  }
  const redisReply* entries = replyElement(r.get(), 1);
  if (entries->elements == 0) return std::nullopt;
  return notPoisonous(load(entries->element[0]));
}

std::optional<PendingRun> RedisRunQueue::notPoisonous(std::optional<PendingRun> run) {
  if (!run) return run;
  // -> {{id, consumer, idle ms, times taken}}
  Reply pending = link_.command({"XPENDING", kVerify, kVerifiers, run->ticket, run->ticket, "1"});
  const long long takings = pending->elements > 0 ? replyInteger(replyElement(replyElement(pending.get(), 0), 3)) : 0;
  if (takings <= kMostTakings) return run;
  settle(*run, Verdict{false, "the verifiers failed on this record " + std::to_string(takings - 1) + " times"});
  return std::nullopt;
}

std::optional<PendingRun> RedisRunQueue::readNew(std::chrono::milliseconds wait) {
  const std::string block = std::to_string(wait.count());
  // -> nil after the wait, or {{stream, {entry}}}
  Reply r = link_.command({"XREADGROUP", "GROUP", kVerifiers, consumer_, "COUNT", "1", "BLOCK", block,
                           "STREAMS", kVerify, ">"});
  if (r->type == REDIS_REPLY_NIL) return std::nullopt;
  const redisReply* entries = replyElement(replyElement(r.get(), 0), 1);
  if (entries->elements == 0) return std::nullopt;
  return load(entries->element[0]);
}

std::optional<PendingRun> RedisRunQueue::load(const redisReply* entry) {
  PendingRun run;
  run.ticket = replyText(replyElement(entry, 0));
  run.run = fieldOf(replyElement(entry, 1), "run");
  Reply f = link_.command({"HMGET", runKey(run.run), "state", "player", "score", "record"});
  if (replyText(replyElement(f.get(), 0)) != board_protocol::kPending) {
    settle(run, Verdict{});  // only acknowledges it: the run was settled, or is gone
    return std::nullopt;
  }
  run.player = replyText(replyElement(f.get(), 1));
  run.score = replyInteger(replyElement(f.get(), 2));
  run.record = replyText(replyElement(f.get(), 3));
  return run;
}

Verdict RedisRunQueue::settle(const PendingRun& run, const Verdict& verdict) {
  const std::string key = runKey(run.run);
  const std::string seed = verdict.seed ? std::to_string(*verdict.seed) : "";
  Reply r = link_.script(kSettle, 6,
                         {key, kBests, kBestRuns, kVerify, kStats, kSeeds, run.ticket, kVerifiers,
                          verdict.accepted ? "1" : "0", verdict.reason, keptRecords_, kTtl, run.run, seed,
                          kCopiedRun});
  const std::string previous = replyText(replyElement(r.get(), 1));
  const std::string pushed = replyText(replyElement(r.get(), 2));
  if (!previous.empty()) link_.script(kRetire, 2, {runKey(previous), kSeeds, previous, kTtl});
  // Still its player's best: it keeps its status.
  if (!pushed.empty()) link_.script(kRetire, 2, {runKey(pushed), kSeeds, pushed, ""});
  if (replyInteger(replyElement(r.get(), 3)) == 1) return Verdict{false, std::string(kCopiedRun)};
  return verdict;
}

}  // namespace board
