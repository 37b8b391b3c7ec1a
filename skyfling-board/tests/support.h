#pragma once
// What the board's tests stand on: a private folder, child processes (redis-server, the board
// program) that can be stopped or killed.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace board_test {

// A folder of the test's own, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path(const std::string& name = "") const { return (root_ / name).string(); }

 private:
  std::filesystem::path root_;
};

// A program run in the background with its output in files; killed when the object goes.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Sends the signal and waits for the exit; the exit status (or 128 + signal).
  int stop(int signal);
  // Waits for the program to end by itself; the exit status (or 128 + signal).
  int wait();
  bool running() const { return pid_ > 0; }
  // True once the program has ended (it is then reaped).
  bool ended();

 private:
  pid_t pid_ = -1;
  int status_ = -1;  // once ended
};

// A plain TCP connection to a loopback port, for what an HTTP client would not send: bytes one
// at a time, bodies that never end, header blocks past any limit.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False once the server has closed the connection (or reset it).
  bool send(std::string_view bytes);
  // What the server sends until it closes the connection, or until `patience` runs out;
  // closed() says which.
  std::string readUntilClosed(std::chrono::milliseconds patience);
  bool closed() const { return closed_; }

 private:
  int fd_ = -1;
  bool closed_ = false;
};

// The whole of a file, or empty.
std::string readFile(const std::string& path);

// Waits until the file holds a line that starts with `prefix` and returns that line; empty after
// the timeout, or as soon as `writer` (the program writing the file) has ended without it.
std::string waitForLine(const std::string& path, const std::string& prefix,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10), Child* writer = nullptr);

// A redis-server of the test's own on a free loopback port, keeping its append-only file in `dir`,
// synced on every write unless `appendfsync` says otherwise ("everysec"). start() again after stop() or kill() restarts it on the same port and
// files, as an operator's restart would.
class RedisServer {
 public:
  explicit RedisServer(std::string dir, std::string appendfsync = "always");
  void start();
  void stop();  // SIGTERM: Redis finishes and closes its files
  void kill();  // SIGKILL: nothing is flushed on the way out
  void flushAll() const;
  int port() const { return port_; }

 private:
  std::string dir_;
  std::string appendfsync_;
  int port_;
  std::unique_ptr<Child> child_;
};

// One of the board's programs run in the background, its output in `dir`/NAME.out and .err,
// started once its first lines include one that starts with `ready`.
class Program {
 public:
  Program(const std::string& dir, const std::string& name, const std::vector<std::string>& argv,
          const std::string& ready);
  void kill();  // SIGKILL
  int stop();   // SIGTERM; the exit status
  const std::string& errPath() const { return err_; }
  const std::string& readyLine() const { return ready_; }

 private:
  std::string err_;
  std::unique_ptr<Child> child_;
  std::string ready_;
};

// The skyfling-board program (or another build of it, `exe`) with these arguments (after
// --port 0), serving; port() is where.
class BoardProcess : public Program {
 public:
  BoardProcess(const std::string& dir, const std::vector<std::string>& args,
               const std::string& exe = SKYFLING_BOARD_EXE);
  int port() const { return port_; }

 private:
  int port_ = -1;
};

// The skyfling-verifier program over the Redis at `redisPort` as consumer `name` (with `more`
// arguments), begun.
class VerifierProcess : public Program {
 public:
  VerifierProcess(const std::string& dir, int redisPort, const std::string& name,
                  std::chrono::milliseconds claimAfter, const std::vector<std::string>& more = {});
};

}  // namespace board_test
