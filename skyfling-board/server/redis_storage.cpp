#include "server/redis_storage.h"

#include <hiredis/hiredis.h>

#include <string>

#include "board_protocol.h"
#include "server/redis_keys.h"

namespace board {
namespace {

using namespace redis_keys;

// KEYS seqs names lastruns run stream; ARGV player score seq name may-add max-jump record run
// ('' for no seq, no name) -> {0, run} taken; {1, last run or ''} duplicate; {2, last seq} too
// far ahead; {3} an unknown player that may not be added
constexpr std::string_view kSubmit = R"lua(
local player, score, seq, name, mayAdd, maxJump, record, run = unpack(ARGV)
if mayAdd == '0' and redis.call('HEXISTS', KEYS[3], player) == 0 and
   redis.call('HEXISTS', KEYS[1], player) == 0 then
  return {3}
end
if seq ~= '' then
  local last = tonumber(redis.call('HGET', KEYS[1], player) or '0')
  if tonumber(seq) <= last then
    if tonumber(seq) == last then return {1, redis.call('HGET', KEYS[3], player) or ''} end
    return {1, ''}
  end
  if tonumber(seq) > last + tonumber(maxJump) then return {2, last} end
  redis.call('HSET', KEYS[1], player, seq)
end
if name ~= '' then redis.call('HSET', KEYS[2], player, name) end
redis.call('HSET', KEYS[3], player, run)
redis.call('HSET', KEYS[4], 'player', player, 'score', score, 'state', 'pending', 'record', record)
redis.call('XADD', KEYS[5], '*', 'run', run)
return {0, run}
)lua";

// KEYS run bests -> nil, or {state, score, reason, players above the score (-1 unless accepted)}
constexpr std::string_view kRun = R"lua(
local f = redis.call('HMGET', KEYS[1], 'state', 'score', 'reason')
if not f[1] then return false end
local above = -1
if f[1] == 'accepted' then above = redis.call('ZCOUNT', KEYS[2], '(' .. f[2], '+inf') end
return {f[1], tonumber(f[2]), f[3] or '', above}
)lua";

// KEYS bests names bestruns; ARGV n -> {name, score, run, name, score, run, ...}, best first
constexpr std::string_view kTop = R"lua(
local flat = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
if #flat == 0 then return {} end
local ids = {}
for i = 1, #flat, 2 do ids[#ids + 1] = flat[i] end
local names = redis.call('HMGET', KEYS[2], unpack(ids))
local runs = redis.call('HMGET', KEYS[3], unpack(ids))
local out = {}
for i = 1, #ids do
  out[#out + 1] = names[i] or ''
  out[#out + 1] = tonumber(flat[2 * i])
  out[#out + 1] = runs[i] or ''
end
return out
)lua";

// KEYS bests names; ARGV player -> nil, or {best, players above, name}
constexpr std::string_view kPlayer = R"lua(
local best = redis.call('ZSCORE', KEYS[1], ARGV[1])
if not best then return false end
return {tonumber(best), redis.call('ZCOUNT', KEYS[1], '(' .. best, '+inf'),
        redis.call('HGET', KEYS[2], ARGV[1]) or ''}
)lua";

// KEYS seqs lastruns bests names; ARGV player name -> 1 renamed, 0 unknown player
constexpr std::string_view kRename = R"lua(
if redis.call('HEXISTS', KEYS[1], ARGV[1]) == 0 and redis.call('HEXISTS', KEYS[2], ARGV[1]) == 0 and
   not redis.call('ZSCORE', KEYS[3], ARGV[1]) then
  return 0
end
redis.call('HSET', KEYS[4], ARGV[1], ARGV[2])
return 1
)lua";

// KEYS stream -> the number of consumer groups reading it (0 when there is no stream yet)
constexpr std::string_view kVerifierGroups = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
return #redis.call('XINFO', 'GROUPS', KEYS[1])
)lua";

// KEYS counter; ARGV seconds to live -> the count after this hit. Counts are not worth keeping:
// they stay out of the append-only file and the replicas, so counting costs no disk write and
// a Redis restart only refills every budget.
constexpr std::string_view kHit = R"lua(
redis.set_repl(redis.REPL_NONE)
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return n
)lua";

RunState stateNamed(const std::string& name) {
  if (name == board_protocol::kAccepted) return RunState::Accepted;
  if (name == board_protocol::kRefused) return RunState::Refused;
  return RunState::Pending;
}

}  // namespace

RedisStorage::RedisStorage(RedisLink& link, const std::function<void(std::string_view)>& log)
    : link_(link) {
  Reply info = link_.command({"INFO", "persistence"});
  if (replyText(info.get()).find("aof_enabled:1") == std::string::npos && log)
    log("warning: Redis at " + link_.address() +
        " keeps no append-only file; a restart of Redis loses acknowledged scores"
        " (set appendonly yes and appendfsync always)");
  // The verifiers make their group as they start: without one, every run stays pending.
  Reply groups = link_.script(kVerifierGroups, 1, {kVerify});
  if (groups->integer == 0 && log)
    log("warning: no skyfling-verifier has joined Redis at " + link_.address() +
        " yet; runs wait as pending until one does");
}

SubmitResult RedisStorage::submit(const Submission& s) {
  using Outcome = SubmitResult::Outcome;
  const std::string score = std::to_string(s.score);
  const std::string seq = s.seq ? std::to_string(*s.seq) : std::string();
  const std::string maxJump = std::to_string(board_protocol::kMaxSeqJump);
  const std::string run = runKey(s.run);
  Reply r = link_.script(kSubmit, 5,
                         {kSeqs, kNames, kLastRuns, run, kVerify, s.player, score, seq,
                          s.name.value_or(""), s.mayAddPlayer ? "1" : "0", maxJump, s.record, s.run});
  SubmitResult result;
  switch (replyElement(r.get(), 0)->integer) {
    case 0:
      result.run = replyText(replyElement(r.get(), 1));
      break;
    case 1:
      result.outcome = Outcome::Duplicate;
      result.run = replyText(replyElement(r.get(), 1));
      break;
    case 2:
      result.outcome = Outcome::SeqTooFar;
      result.lastSeq = replyElement(r.get(), 1)->integer;
      break;
    default: result.outcome = Outcome::UnknownPlayer;
  }
  return result;
}

std::optional<RunStatus> RedisStorage::run(std::string_view id) {
  const std::string key = runKey(id);
  Reply r = link_.script(kRun, 2, {key, kBests});
  if (r->type == REDIS_REPLY_NIL) return std::nullopt;
  RunStatus status{stateNamed(replyText(replyElement(r.get(), 0))), replyElement(r.get(), 1)->integer,
                   replyText(replyElement(r.get(), 2)), std::nullopt};
  const long long above = replyElement(r.get(), 3)->integer;
  if (above >= 0) status.rank = above + 1;
  return status;
}

std::optional<std::string> RedisStorage::record(std::string_view id) {
  Reply r = link_.command({"HGET", runKey(id), "record"});
  if (r->type != REDIS_REPLY_STRING) return std::nullopt;
  return replyText(r.get());
}

std::vector<TopEntry> RedisStorage::top(int n) {
  const std::string count = std::to_string(n);
  Reply r = link_.script(kTop, 3, {kBests, kNames, kBestRuns, count});
  std::vector<TopEntry> entries;
  for (std::size_t i = 0; i + 2 < r->elements; i += 3)
    entries.push_back(TopEntry{0, replyText(replyElement(r.get(), i)),
                               replyElement(r.get(), i + 1)->integer,
                               replyText(replyElement(r.get(), i + 2))});
  assignRanks(entries);
  return entries;
}

std::optional<Standing> RedisStorage::player(std::string_view id) {
  Reply r = link_.script(kPlayer, 2, {kBests, kNames, id});
  if (r->type == REDIS_REPLY_NIL) return std::nullopt;
  return Standing{replyElement(r.get(), 0)->integer, replyElement(r.get(), 1)->integer + 1,
                  replyText(replyElement(r.get(), 2))};
}

bool RedisStorage::rename(std::string_view id, std::string_view name) {
  return link_.script(kRename, 4, {kSeqs, kLastRuns, kBests, kNames, id, name})->integer == 1;
}

void RedisStorage::ping() { link_.command({"PING"}); }

RedisRateLimiter::RedisRateLimiter(RedisLink& link, SecondsClock clock, std::int64_t windowSeconds)
    : link_(link), clock_(std::move(clock)), windowSeconds_(windowSeconds) {}

int RedisRateLimiter::hit(std::string_view key, int limit) {
  if (limit <= 0) return 0;
  const std::int64_t now = clock_();
  const std::string counter = std::string(redis_keys::kRatePrefix) + std::string(key) + ":" +
                              std::to_string(now / windowSeconds_);
  const std::string ttl = std::to_string(windowSeconds_);
  Reply r = link_.script(kHit, 1, {counter, ttl});
  return r->integer > limit ? secondsToNextWindow(now, windowSeconds_) : 0;
}

}  // namespace board
