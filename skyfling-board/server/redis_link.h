#pragma once
// Connections to one Redis, shared by the request threads: each call borrows an idle connection
// (or opens one) and gives it back. A connection that breaks is dropped and the call is tried
// once more on a fresh one, so a restarted Redis is picked up without a restart of the server.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace board {

struct ReplyFree {
  void operator()(redisReply* reply) const;
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// A reply's text (a string or status reply; empty for any other).
std::string replyText(const redisReply* reply);
// A reply's integer (an integer reply, or a string of digits); 0 for any other.
long long replyInteger(const redisReply* reply);
// Element i of an array reply; throws StorageError when the reply is no array that long (the
// keys hold data of another program, or another version of the board).
const redisReply* replyElement(const redisReply* reply, std::size_t i);

// The password in the first line of the file at `path` (kept out of the command line, which any
// user of the machine may read); throws StorageError when there is none to read.
std::string readRedisPassword(const std::string& path);

class RedisLink {
 public:
  // Throws StorageError when Redis cannot be reached now, or refuses `password` (empty: none;
  // Redis on another machine must require one).
  RedisLink(std::string host, int port, std::chrono::milliseconds timeout, std::string password = {});
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // One command; an error reply or a connection that fails twice throws StorageError.
  Reply command(const std::vector<std::string_view>& argv);
  // Runs a Lua script through its digest, loading it the first time and again after Redis has
  // forgotten it (a restart empties the script cache). `keysAndArgs` starts with its `keys` keys.
  Reply script(std::string_view source, int keys, const std::vector<std::string_view>& keysAndArgs);

  const std::string& address() const { return address_; }

 private:
  struct ContextFree {
    void operator()(redisContext* c) const;
  };
  using Context = std::unique_ptr<redisContext, ContextFree>;

  Context connect() const;
  Reply send(const std::vector<std::string_view>& argv);  // no check of error replies
  std::string digest(std::string_view source, bool reload);

  std::string host_;
  int port_;
  std::chrono::milliseconds timeout_;
  std::string password_;
  std::string address_;
  std::mutex mutex_;
  std::vector<Context> idle_;
  std::map<std::string, std::string, std::less<>> digests_;  // script source -> SHA1
};

}  // namespace board
