// The board under load: wrk on loopback against the real program over each back end, with the
// mix of submissions and top-10 reads in mix.lua; then what one player costs Redis in memory.
//
//   bench_board_load [--seconds N] [--connections N] [--members N]
//
// Both rate limits stay on (set far above what wrk sends), so every request pays for its
// counting as it would in service. Prints one line per back end and one for the memory.

#include <hiredis/hiredis.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/redis_link.h"
#include "server/redis_storage.h"
#include "support.h"

namespace {

using board_test::BoardProcess;
using board_test::Child;
using board_test::RedisServer;
using board_test::TempDir;

struct Options {
  int seconds = 10;
  int connections = 64;
  int members = 100'000;
};

bool readNumber(const char* text, int& out) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    int* into = arg == "--seconds"       ? &o.seconds
                : arg == "--connections" ? &o.connections
                : arg == "--members"     ? &o.members
                                         : nullptr;
    if (!into || !readNumber(argv[i + 1], *into)) return false;
  }
  return argc % 2 == 1;
}

// The "key value" lines mix.lua prints when wrk is done.
std::map<std::string, std::string> figures(const std::string& output) {
  std::map<std::string, std::string> out;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key, value, more;
    if (words >> key >> value && !(words >> more)) out[key] = value;
  }
  return out;
}

// The board program over `backEnd` arguments, loaded by wrk; one line of figures.
void loadRun(const std::string& label, const TempDir& dir, std::vector<std::string> backEnd,
             const Options& o) {
  backEnd.insert(backEnd.end(), {"--player-limit", "1000000", "--address-limit", "1000000000"});
  BoardProcess board(dir.path(), backEnd);
  const std::string url = "http://127.0.0.1:" + std::to_string(board.port());
  const std::string out = dir.path("wrk.out");
  const int threads = std::min(4, o.connections);
  Child wrk({"wrk", "-t", std::to_string(threads), "-c", std::to_string(o.connections), "-d",
             std::to_string(o.seconds) + "s", "-s", BOARD_MIX_SCRIPT, url},
            out, out);
  if (wrk.wait() != 0) {
    std::cout << label << ": wrk failed: " << board_test::readFile(out);
    return;
  }
  std::map<std::string, std::string> f = figures(board_test::readFile(out));
  std::cout << label << ": " << f["requests_per_s"] << " requests/s, p50 " << f["p50_ms"]
            << " ms, p99 " << f["p99_ms"] << " ms, " << f["errors"] << " errors ("
            << o.connections << " connections, " << o.seconds << " s)" << std::endl;
}

long long usedMemory(int port) {
  redisContext* c = redisConnect("127.0.0.1", port);
  auto* reply = static_cast<redisReply*>(redisCommand(c, "INFO memory"));
  long long bytes = -1;
  if (reply && reply->type == REDIS_REPLY_STRING) {
    const std::string info(reply->str, reply->len);
    const std::size_t at = info.find("used_memory:");
    if (at != std::string::npos) bytes = std::stoll(info.substr(at + 12));
  }
  freeReplyObject(reply);
  redisFree(c);
  return bytes;
}

// Fills an empty Redis with `members` players, each with a name and a submission number, as
// the game's submissions leave them; the bytes each one takes.
void memoryRun(const TempDir& dir, const Options& o) {
  RedisServer redis(dir.path());
  board::RedisLink link("127.0.0.1", redis.port(), std::chrono::milliseconds(5000));
  board::RedisStorage storage(link, nullptr);
  storage.ping();
  const long long before = usedMemory(redis.port());
  std::vector<std::thread> writers;
  constexpr int kWriters = 8;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int p = w; p < o.members; p += kWriters) {
        char id[33];
        std::snprintf(id, sizeof id, "%032x", static_cast<unsigned>(p) * 2654435761u);
        storage.submit(board::Submission{id, p % 50'000, 1, "Player " + std::to_string(p)});
      }
    });
  }
  for (std::thread& w : writers) w.join();
  const long long after = usedMemory(redis.port());
  const double perMember = static_cast<double>(after - before) / o.members;
  char perGigabyte[32];
  std::snprintf(perGigabyte, sizeof perGigabyte, "%.1f", 1e9 / perMember / 1e6);
  std::cout << "redis memory: " << o.members << " players take " << (after - before) / 1024
            << " KiB: " << static_cast<long long>(perMember) << " bytes per player (about "
            << perGigabyte << " million players per GB)" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: bench_board_load [--seconds N] [--connections N] [--members N]\n";
    return 2;
  }
  try {
    // Synced on every write, as the board's restart guarantee needs; then synced once a second,
    // which keeps every acknowledged score through a crash of Redis but not of the machine.
    for (const char* appendfsync : {"always", "everysec"}) {
      TempDir dir;
      RedisServer redis(dir.path(), appendfsync);
      loadRun(std::string("redis (appendfsync ") + appendfsync + ")", dir,
              {"--redis", "127.0.0.1:" + std::to_string(redis.port())}, o);
    }
    {
      TempDir dir;
      loadRun("sqlite", dir, {"--db", dir.path("board.sqlite")}, o);
    }
    TempDir dir;
    memoryRun(dir, o);
  } catch (const std::exception& e) {
    std::cerr << "bench_board_load: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
