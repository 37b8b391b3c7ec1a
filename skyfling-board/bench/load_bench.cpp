// The board under load: wrk on loopback against the real program over each back end, with the
// mix of submissions and top-10 reads in mix.lua, then submissions alone, each submission with
// the record of a run of real touch play (while verifiers replay them), and each load next to the
// same on a build of the board from before scores were verified (--before); then what one
// player costs Redis in memory.
//
//   bench_board_load [--seconds N] [--connections N] [--members N] [--verifiers N] [--before EXE]
//
// Both rate limits stay on (set far above what wrk sends), so every request pays for its
// counting as it would in service. Prints one line per run and one for the memory.
//
// The board, Redis, wrk and the verifiers each get cores of their own from the ones the
// benchmark may use (`taskset -c 0-6 bench_board_load`: the board 0-2, Redis 3, wrk 4-5, one
// verifier 6). On shared cores every program's wait for a core is counted in the latencies, and
// wrk counts a stall of one request many times over (it adds the requests the stalled
// connection would have sent), so a few milliseconds of another program's slice show up as the
// board's p99.

#include <hiredis/hiredis.h>
#include <sched.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board_protocol.h"
#include "real_run.h"
#include "server/redis_keys.h"
#include "server/redis_link.h"
#include "server/redis_run_queue.h"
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
  int verifiers = 1;
  std::string before;  // a skyfling-board from before scores were verified; empty: none
};

bool readNumber(const char* text, int& out) {
  const std::string_view s(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i];
    if (arg == "--before") {
      o.before = argv[i + 1];
      continue;
    }
    int* into = arg == "--seconds"       ? &o.seconds
                : arg == "--connections" ? &o.connections
                : arg == "--members"     ? &o.members
                : arg == "--verifiers"   ? &o.verifiers
                                         : nullptr;
    if (!into || !readNumber(argv[i + 1], *into)) return false;
  }
  return argc % 2 == 1;
}

// The cores each program of a run starts on: the verifiers one each from the end, wrk a third of
// the others, Redis one, the board the rest. With fewer than 4 left they share them all.
struct Layout {
  cpu_set_t board, redis, wrk, verifiers;
  int wrkThreads = 4;
  std::string text;
};

std::string cpuList(const std::vector<int>& cpus) {
  if (cpus.size() == 1) return std::to_string(cpus.front());
  if (cpus.back() - cpus.front() + 1 == static_cast<int>(cpus.size()))
    return std::to_string(cpus.front()) + "-" + std::to_string(cpus.back());
  std::string list;
  for (int c : cpus) list += (list.empty() ? "" : ",") + std::to_string(c);
  return list;
}

cpu_set_t cpuSet(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int c : cpus) CPU_SET(c, &set);
  return set;
}

Layout layOut(int verifiers) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  sched_getaffinity(0, sizeof mine, &mine);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &mine)) cpus.push_back(c);
  Layout l;
  l.board = l.redis = l.wrk = l.verifiers = mine;
  if (cpus.size() < 4 + static_cast<std::size_t>(verifiers)) {
    l.text = "the board, Redis, wrk and the verifiers share cores " + cpuList(cpus);
    return l;
  }
  const std::vector<int> verifying(cpus.end() - verifiers, cpus.end());
  cpus.resize(cpus.size() - static_cast<std::size_t>(verifiers));
  l.verifiers = cpuSet(verifying);
  const auto wrkFrom = cpus.end() - static_cast<std::ptrdiff_t>(cpus.size() / 3);
  const std::vector<int> board(cpus.begin(), wrkFrom - 1), redis(wrkFrom - 1, wrkFrom),
      wrk(wrkFrom, cpus.end());
  l.board = cpuSet(board);
  l.redis = cpuSet(redis);
  l.wrk = cpuSet(wrk);
  l.wrkThreads = static_cast<int>(wrk.size());
  l.text = "the board on cores " + cpuList(board) + ", Redis on " + cpuList(redis) + ", wrk on " +
           cpuList(wrk) + (verifying.empty() ? "" : ", verifiers on " + cpuList(verifying));
  return l;
}

// What `make` starts runs on `cpus`: a child takes the cores of the thread that starts it.
template <class Make>
auto startOn(const cpu_set_t& cpus, Make make) {
  cpu_set_t saved;
  sched_getaffinity(0, sizeof saved, &saved);
  sched_setaffinity(0, sizeof cpus, &cpus);
  auto started = make();
  sched_setaffinity(0, sizeof saved, &saved);
  return started;
}

// Jiffies each core has run something and has idled, from /proc/stat.
std::map<int, std::pair<long long, long long>> coreTimes() {
  std::map<int, std::pair<long long, long long>> times;
  std::istringstream lines(board_test::readFile("/proc/stat"));
  for (std::string line; std::getline(lines, line);) {
    int core = -1;
    long long user, nice, system, idle, iowait, irq, softirq, steal;
    if (std::sscanf(line.c_str(), "cpu%d %lld %lld %lld %lld %lld %lld %lld %lld", &core, &user,
                    &nice, &system, &idle, &iowait, &irq, &softirq, &steal) == 9)
      times[core] = {user + nice + system + irq + softirq + steal, idle + iowait};
  }
  return times;
}

// How busy the benchmark's cores are with other programs over a second before it starts, in
// percent: the figures mean little unless it is near 0.
int busyBeforeStart(const cpu_set_t& cores) {
  const auto before = coreTimes();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto after = coreTimes();
  long long busy = 0, all = 0;
  for (const auto& [core, times] : after) {
    if (!CPU_ISSET(core, &cores) || !before.count(core)) continue;
    busy += times.first - before.at(core).first;
    all += times.first + times.second - before.at(core).first - before.at(core).second;
  }
  return all > 0 ? static_cast<int>(100 * busy / all) : -1;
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

// What wrk sends: mix.lua's arguments, and the board program that takes it.
struct Load {
  std::vector<std::string> mix;
  std::string board = SKYFLING_BOARD_EXE;
};

// The record file and meters mix.lua sends with every submission.
std::vector<std::string> withRecord(const std::string& mode, const std::string& recordFile) {
  return {mode, recordFile, std::to_string(board_test::realRun().meters)};
}

// The record of the run every submission brings, in base64, in a file of `dir`.
std::string writeRecord(const TempDir& dir) {
  const board_test::RealRun& run = board_test::realRun();
  const std::string path = dir.path("record.b64");
  std::ofstream out(path);
  out << board_protocol::encodeBase64(std::span(reinterpret_cast<const std::uint8_t*>(run.record.data()),
                                                run.record.size()));
  return path;
}

// The board program over `backEnd` arguments, loaded by wrk; one line of figures.
void loadRun(const std::string& label, const TempDir& dir, std::vector<std::string> backEnd,
             const Options& o, const Layout& cores, const Load& load = {}) {
  // wrk is one address bringing 100,000 new players on as many connections as it likes.
  backEnd.insert(backEnd.end(), {"--player-limit", "1000000", "--address-limit", "1000000000",
                                 "--new-player-limit", "1000000000", "--connections-per-address", "0"});
  const auto board = startOn(cores.board, [&] {
    return std::make_unique<BoardProcess>(dir.path(), backEnd, load.board);
  });
  const std::string url = "http://127.0.0.1:" + std::to_string(board->port());
  const std::string out = dir.path("wrk.out");
  const int threads = std::min(cores.wrkThreads, o.connections);
  const auto wrk = startOn(cores.wrk, [&] {
    std::vector<std::string> argv{"wrk", "-t", std::to_string(threads), "-c", std::to_string(o.connections),
                                  "-d", std::to_string(o.seconds) + "s", "-s", BOARD_MIX_SCRIPT, url};
    if (!load.mix.empty()) argv.push_back("--");
    argv.insert(argv.end(), load.mix.begin(), load.mix.end());
    return std::make_unique<Child>(argv, out, out);
  });
  if (wrk->wait() != 0) {
    std::cout << label << ": wrk failed: " << board_test::readFile(out);
    return;
  }
  std::map<std::string, std::string> f = figures(board_test::readFile(out));
  std::cout << label << ": " << f["requests_per_s"] << " requests/s, p50 " << f["p50_ms"]
            << " ms, p99 " << f["p99_ms"] << " ms, " << f["errors"] << " errors ("
            << o.connections << " connections, " << threads << " wrk threads, " << o.seconds
            << " s)" << std::endl;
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

// Fills an empty Redis with `members` players, each with a name, a submission number and an
// accepted run, as the game's submissions and the verifiers leave them; the bytes each one takes
// (the kept records of the best runs aside).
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
        // The run's id: the player's, as every player has one run here.
        storage.submit(board::Submission{id, p % 50'000, 1, "Player " + std::to_string(p), true, "record", id});
      }
    });
  }
  for (std::thread& w : writers) w.join();
  board::RedisRunQueue verifier(link, "memory", std::chrono::seconds(30), 0);
  while (std::optional<board::PendingRun> run = verifier.take(std::chrono::milliseconds(0)))
    verifier.settle(*run, board::Verdict{true, {}});
  const long long after = usedMemory(redis.port());
  const double perMember = static_cast<double>(after - before) / o.members;
  char perGigabyte[32];
  std::snprintf(perGigabyte, sizeof perGigabyte, "%.1f", 1e9 / perMember / 1e6);
  std::cout << "redis memory: " << o.members << " players take " << (after - before) / 1024
            << " KiB: " << static_cast<long long>(perMember) << " bytes per player (about "
            << perGigabyte << " million players per GB)" << std::endl;
}

// Runs verified so far by the verifiers of the Redis at `port`.
long long accepted(int port) {
  redisContext* c = redisConnect("127.0.0.1", port);
  auto* reply = static_cast<redisReply*>(
      redisCommand(c, "HGET %s accepted", std::string(board::redis_keys::kStats).c_str()));
  const long long n = reply && reply->type == REDIS_REPLY_STRING ? std::stoll(reply->str) : 0;
  freeReplyObject(reply);
  redisFree(c);
  return n;
}

// One load on one back end, on this build and then on the board from before (when given), on
// the same cores: a build that verifies gets every submission with a run's record, and over Redis
// the verifiers replay them meanwhile; the one from before gets them without.
struct Case {
  std::string label;
  std::string appendfsync;  // Redis's; empty: the SQLite board
  std::string mode;         // mix.lua's: "mix" or "submissions"
  bool verifiers = false;
};

void caseRuns(const Case& c, const Options& o, const Layout& cores, const std::string& recordFile) {
  for (const bool now : {true, false}) {
    if (!now && o.before.empty()) return;
    TempDir dir;
    std::unique_ptr<RedisServer> redis;
    std::vector<std::unique_ptr<board_test::VerifierProcess>> verifiers;
    std::vector<std::string> backEnd{"--db", dir.path("board.sqlite")};
    if (!c.appendfsync.empty()) {
      redis = startOn(cores.redis, [&] { return std::make_unique<RedisServer>(dir.path(), c.appendfsync); });
      backEnd = {"--redis", "127.0.0.1:" + std::to_string(redis->port())};
      for (int v = 0; now && c.verifiers && v < o.verifiers; ++v)
        verifiers.push_back(startOn(cores.verifiers, [&] {
          return std::make_unique<board_test::VerifierProcess>(dir.path(), redis->port(), "v" + std::to_string(v),
                                                               std::chrono::seconds(30));
        }));
    }
    std::string label = c.label + (now ? ", now" : ", before");
    if (!verifiers.empty()) label += " with " + std::to_string(verifiers.size()) + " verifiers";
    const Load load = now ? Load{withRecord(c.mode, recordFile)} : Load{{c.mode}, o.before};
    loadRun(label, dir, backEnd, o, cores, load);
    if (!verifiers.empty())
      std::cout << "  verified meanwhile: " << accepted(redis->port()) / o.seconds << " runs a second" << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: bench_board_load [--seconds N] [--connections N] [--members N] [--verifiers N]"
                 " [--before EXE]\n";
    return 2;
  }
  const Layout cores = layOut(o.verifiers);
  cpu_set_t all;
  CPU_OR(&all, &cores.board, &cores.wrk);
  CPU_OR(&all, &all, &cores.redis);
  CPU_OR(&all, &all, &cores.verifiers);
  std::cout << cores.text << "; other programs kept them " << busyBeforeStart(all)
            << "% busy before the start" << std::endl;
  try {
    TempDir files;
    const std::string recordFile = writeRecord(files);
    std::cout << "every submission brings the record of a run of " << board_test::realRun().record.size()
              << " bytes (" << board_test::realRun().meters << " m)" << std::endl;
    // Redis synced on every write, as the board's restart guarantee needs, or once a second,
    // which keeps every acknowledged run through a crash of Redis but not of the machine.
    const Case cases[] = {
        {"mix, redis (appendfsync always)", "always", "mix"},
        {"mix, redis (appendfsync everysec)", "everysec", "mix"},
        {"mix, sqlite", "", "mix"},
        {"submissions, redis (appendfsync everysec)", "everysec", "submissions", true},
        {"submissions, sqlite (its own verifier)", "", "submissions"},
    };
    for (const Case& c : cases) caseRuns(c, o, cores, recordFile);
    TempDir dir;
    memoryRun(dir, o);
  } catch (const std::exception& e) {
    std::cerr << "bench_board_load: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
