/*
 * Sends commands and Lua scripts to one Redis over a pool of hiredis connections that grows as
 * threads need it. command() and script() both go through send(), which takes an idle connection
 * or opens one with connect(), and puts it back once a reply has come. An error reply is still a
 * reply at that level, so the two callers look for it themselves. One mutex guards the idle
 * connections and the digest map; it is not held during a round trip to Redis.
 */
#include "server/redis_link.h"

#include <hiredis/hiredis.h>

#include <cstdlib>
#include <fstream>

#include "server/storage.h"

namespace board {
namespace {

// 2500 ms becomes 2 s and 500000 microseconds.
timeval toTimeval(std::chrono::milliseconds ms) {
  return timeval{static_cast<time_t>(ms.count() / 1000),
                 static_cast<suseconds_t>((ms.count() % 1000) * 1000)};
}

// With the empty default prefix any error reply matches; script() passes a prefix to tell one kind
// of error from the rest.
bool errorReply(const redisReply* reply, std::string_view prefix = {}) {
  return reply->type == REDIS_REPLY_ERROR &&
         std::string_view(reply->str, reply->len).substr(0, prefix.size()) == prefix;
}

}  // namespace

void ReplyFree::operator()(redisReply* reply) const { freeReplyObject(reply); }

std::string replyText(const redisReply* r) {
  return r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS ? std::string(r->str, r->len)
                                                                        : std::string();
}

long long replyInteger(const redisReply* r) {
  if (r->type == REDIS_REPLY_INTEGER) return r->integer;
  if (r->type == REDIS_REPLY_STRING) return std::strtoll(r->str, nullptr, 10);
  return 0;
}

std::string readRedisPassword(const std::string& path) {
  std::ifstream in(path);
  std::string password;
  // An empty first line is refused here because connect() takes an empty password to mean that no
  // AUTH is sent.
  if (!std::getline(in, password) || password.empty())
    throw StorageError("no Redis password can be read from " + path);
  return password;
}

const redisReply* replyElement(const redisReply* r, std::size_t i) {
  if (r->type != REDIS_REPLY_ARRAY || i >= r->elements)
    throw StorageError("Redis answered in an unexpected shape");
  return r->element[i];
}
void RedisLink::ContextFree::operator()(redisContext* c) const { redisFree(c); }

RedisLink::RedisLink(std::string host, int port, std::chrono::milliseconds timeout, std::string password)
    : host_(std::move(host)), port_(port), timeout_(timeout), password_(std::move(password)),
      address_(host_ + ":" + std::to_string(port_)) {
  // Connecting once here makes an unreachable Redis or a refused password fail at construction;
  // the first command then finds this connection idle.
  idle_.push_back(connect());
}

RedisLink::~RedisLink() = default;

RedisLink::Context RedisLink::connect() const {
  Context c(redisConnectWithTimeout(host_.c_str(), port_, toTimeval(timeout_)));
  if (!c) throw StorageError("Redis at " + address_ + ": out of memory");
  if (c->err) throw StorageError("cannot reach Redis at " + address_ + ": " + c->errstr);
  // A Redis that stops answering fails the request after the timeout instead of holding it.
  redisSetTimeout(c.get(), toTimeval(timeout_));
  if (!password_.empty()) {
    // %b takes a pointer and a length, so a password with spaces in it still goes as one argument.
    Reply auth(static_cast<redisReply*>(redisCommand(c.get(), "AUTH %b", password_.data(), password_.size())));
    if (!auth || c->err) throw StorageError("cannot reach Redis at " + address_ + ": " + c->errstr);
    if (errorReply(auth.get()))
      throw StorageError("Redis at " + address_ + " refused the password: " + std::string(auth->str, auth->len));
  }
  return c;
}

Reply RedisLink::send(const std::vector<std::string_view>& argv) {
  std::vector<const char*> parts;
  std::vector<std::size_t> lengths;
  // Only pointers and lengths are gathered, so the caller's strings must stay alive until send()
  // returns.
  for (std::string_view a : argv) {
    parts.push_back(a.data());
    lengths.push_back(a.size());
  }
  std::string lastError;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Context c;
    {
      const std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        c = std::move(idle_.back());
        idle_.pop_back();
      }
    }
    if (!c) c = connect();
    Reply reply(static_cast<redisReply*>(
        redisCommandArgv(c.get(), static_cast<int>(parts.size()), parts.data(), lengths.data())));
    if (reply && c->err == 0) {
      // Error replies come through here too: the connection behind them still works, so it goes
      // back to the pool.
      const std::lock_guard lock(mutex_);
      idle_.push_back(std::move(c));
      return reply;
    }
    // A broken connection (Redis restarted, or timed out): drop it and try a new one.
    lastError = c->errstr;
  }
  throw StorageError("Redis at " + address_ + ": " + lastError);
}

Reply RedisLink::command(const std::vector<std::string_view>& argv) {
  Reply reply = send(argv);
  if (errorReply(reply.get()))
    throw StorageError("Redis at " + address_ + ": " + std::string(reply->str, reply->len));
  return reply;
}

std::string RedisLink::digest(std::string_view source, bool reload) {
  {
    // The lock must end before SCRIPT LOAD, because command() takes the same mutex inside send().
    // Two threads may therefore load one script at the same time; both store the same SHA1.
    const std::lock_guard lock(mutex_);
    auto it = digests_.find(source);
    if (it != digests_.end() && !reload) return it->second;
  }
  Reply loaded = command({"SCRIPT", "LOAD", source});
  std::string sha(loaded->str, loaded->len);
  const std::lock_guard lock(mutex_);
  digests_[std::string(source)] = sha;
  return sha;
}

Reply RedisLink::script(std::string_view source, int keys,
                        const std::vector<std::string_view>& keysAndArgs) {
  const std::string keyCount = std::to_string(keys);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The first pass uses the remembered digest; the second, reached only after NOSCRIPT, loads
    // the script again even though a digest is stored.
    const std::string sha = digest(source, attempt > 0);
    std::vector<std::string_view> argv{"EVALSHA", sha, keyCount};
    argv.insert(argv.end(), keysAndArgs.begin(), keysAndArgs.end());
    Reply reply = send(argv);
    if (errorReply(reply.get(), "NOSCRIPT")) continue;
    if (errorReply(reply.get()))
      throw StorageError("Redis at " + address_ + ": " + std::string(reply->str, reply->len));
    return reply;
  }
  throw StorageError("Redis at " + address_ + ": the board's scripts cannot be loaded");
}

}  // namespace board
