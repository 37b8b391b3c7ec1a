#include "server/redis_storage.h"

#include <hiredis/hiredis.h>

#include <string>

#include "board_protocol.h"

namespace board {
namespace {

constexpr std::string_view kScores = "skyfling:{high}:scores";
constexpr std::string_view kNames = "skyfling:{high}:names";
constexpr std::string_view kSeqs = "skyfling:{high}:seqs";
constexpr std::string_view kRatePrefix = "skyfling:rate:";

// KEYS scores names seqs; ARGV player score seq name may-add max-jump ('' for no seq, no name)
// -> {outcome, best, players above, name} for kept (0) and duplicate (1); {2, last seq} for a seq
// too far ahead; {3} for an unknown player that may not be added
constexpr std::string_view kSubmit = R"lua(
local player, score, seq, name, mayAdd, maxJump = ARGV[1], ARGV[2], ARGV[3], ARGV[4], ARGV[5], ARGV[6]
if mayAdd == '0' and not redis.call('ZSCORE', KEYS[1], player) then return {3} end
local outcome = 0
if seq ~= '' then
  local last = tonumber(redis.call('HGET', KEYS[3], player) or '0')
  if tonumber(seq) <= last then
    outcome = 1
  elseif tonumber(seq) > last + tonumber(maxJump) then
    return {2, last}
  else
    redis.call('HSET', KEYS[3], player, seq)
  end
end
if outcome == 0 then
  redis.call('ZADD', KEYS[1], 'GT', score, player)
  if name ~= '' then redis.call('HSET', KEYS[2], player, name) end
end
local best = redis.call('ZSCORE', KEYS[1], player)
return {outcome, tonumber(best), redis.call('ZCOUNT', KEYS[1], '(' .. best, '+inf'),
        redis.call('HGET', KEYS[2], player) or ''}
)lua";

// KEYS scores names; ARGV n -> {name, score, name, score, ...}, best first
constexpr std::string_view kTop = R"lua(
local flat = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
if #flat == 0 then return {} end
local ids = {}
for i = 1, #flat, 2 do ids[#ids + 1] = flat[i] end
local names = redis.call('HMGET', KEYS[2], unpack(ids))
local out = {}
for i = 1, #ids do
  out[#out + 1] = names[i] or ''
  out[#out + 1] = tonumber(flat[2 * i])
end
return out
)lua";

// KEYS scores names; ARGV player -> nil, or {best, players above, name}
constexpr std::string_view kPlayer = R"lua(
local best = redis.call('ZSCORE', KEYS[1], ARGV[1])
if not best then return false end
return {tonumber(best), redis.call('ZCOUNT', KEYS[1], '(' .. best, '+inf'),
        redis.call('HGET', KEYS[2], ARGV[1]) or ''}
)lua";

// KEYS scores names; ARGV player name -> 1 renamed, 0 unknown player
constexpr std::string_view kRename = R"lua(
if not redis.call('ZSCORE', KEYS[1], ARGV[1]) then return 0 end
redis.call('HSET', KEYS[2], ARGV[1], ARGV[2])
return 1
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

std::string text(const redisReply* r) {
  return r->type == REDIS_REPLY_STRING ? std::string(r->str, r->len) : std::string();
}

// A reply of the shape a script above returns; anything else means the keys hold foreign data.
const redisReply* element(const redisReply* r, std::size_t i) {
  if (r->type != REDIS_REPLY_ARRAY || i >= r->elements)
    throw StorageError("Redis answered in an unexpected shape");
  return r->element[i];
}

Standing standingFrom(const redisReply* r, std::size_t first) {
  return Standing{element(r, first)->integer, element(r, first + 1)->integer + 1,
                  text(element(r, first + 2))};
}

}  // namespace

RedisStorage::RedisStorage(RedisLink& link, const std::function<void(std::string_view)>& log)
    : link_(link) {
  Reply info = link_.command({"INFO", "persistence"});
  if (text(info.get()).find("aof_enabled:1") == std::string::npos && log)
    log("warning: Redis at " + link_.address() +
        " keeps no append-only file; a restart of Redis loses acknowledged scores"
        " (set appendonly yes and appendfsync always)");
}

SubmitResult RedisStorage::submit(const Submission& s) {
  using Outcome = SubmitResult::Outcome;
  const std::string score = std::to_string(s.score);
  const std::string seq = s.seq ? std::to_string(*s.seq) : std::string();
  const std::string maxJump = std::to_string(board_protocol::kMaxSeqJump);
  Reply r = link_.script(kSubmit, 3,
                         {kScores, kNames, kSeqs, s.player, score, seq, s.name.value_or(""),
                          s.mayAddPlayer ? "1" : "0", maxJump});
  SubmitResult result;
  switch (element(r.get(), 0)->integer) {
    case 0: result.outcome = Outcome::Kept; break;
    case 1: result.outcome = Outcome::Duplicate; break;
    case 2:
      result.outcome = Outcome::SeqTooFar;
      result.lastSeq = element(r.get(), 1)->integer;
      return result;
    default: result.outcome = Outcome::UnknownPlayer; return result;
  }
  result.standing = standingFrom(r.get(), 1);
  return result;
}

std::vector<TopEntry> RedisStorage::top(int n) {
  const std::string count = std::to_string(n);
  Reply r = link_.script(kTop, 2, {kScores, kNames, count});
  std::vector<TopEntry> entries;
  for (std::size_t i = 0; i + 1 < r->elements; i += 2)
    entries.push_back(TopEntry{0, text(element(r.get(), i)), element(r.get(), i + 1)->integer});
  assignRanks(entries);
  return entries;
}

std::optional<Standing> RedisStorage::player(std::string_view id) {
  Reply r = link_.script(kPlayer, 2, {kScores, kNames, id});
  if (r->type == REDIS_REPLY_NIL) return std::nullopt;
  return standingFrom(r.get(), 0);
}

bool RedisStorage::rename(std::string_view id, std::string_view name) {
  return link_.script(kRename, 2, {kScores, kNames, id, name})->integer == 1;
}

void RedisStorage::ping() { link_.command({"PING"}); }

RedisRateLimiter::RedisRateLimiter(RedisLink& link, SecondsClock clock, std::int64_t windowSeconds)
    : link_(link), clock_(std::move(clock)), windowSeconds_(windowSeconds) {}

int RedisRateLimiter::hit(std::string_view key, int limit) {
  if (limit <= 0) return 0;
  const std::int64_t now = clock_();
  const std::string counter = std::string(kRatePrefix) + std::string(key) + ":" +
                              std::to_string(now / windowSeconds_);
  const std::string ttl = std::to_string(windowSeconds_);
  Reply r = link_.script(kHit, 1, {counter, ttl});
  return r->integer > limit ? secondsToNextWindow(now, windowSeconds_) : 0;
}

}  // namespace board
