/*
 * Runs helper programs for tests in temporary folders, talks to them over loopback sockets and
 * watches their output files. A Child sends its output to files, and readiness is judged from
 * outside: Redis by its answer to PING, the other programs by a line that waitForLine finds in
 * their output. pid_ holds a Child's state: positive until waitpid has collected the process, then
 * -1 with the status kept. A program that does not become ready ends in a std::runtime_error
 * carrying what it wrote.
 */
#include "support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/loopback_port.h"

extern char** environ;

namespace board_test {
namespace {

// An exit code of 3 stays 3; death by SIGKILL (9) becomes 137, as a shell reports it.
int exitStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

template <class Ready>
bool poll(std::chrono::milliseconds timeout, Ready ready) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look after the deadline, so a condition that came true during the final sleep still
  // counts and a zero timeout still checks once.
  return ready();
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "board-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern has to be writable and afterwards holds the real
  // folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  root_ = pattern;
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports failures there; a filesystem_error leaving the
  // destructor would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

Child::Child(const std::vector<std::string>& argv, const std::string& outPath,
             const std::string& errPath) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  // RedisServer gives the same path for both outputs. Each is opened separately with its own
  // offset, so without O_APPEND they would overwrite each other.
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer; the strings themselves belong to argv, which
  // outlives the spawn call.
  args.push_back(nullptr);
  const int rc = posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

Child::~Child() {
  if (running()) stop(SIGKILL);
}

int Child::stop(int signal) {
  if (pid_ <= 0) return status_;  // ended already: there is no one to signal
  ::kill(pid_, signal);
  return wait();
}

bool Child::ended() {
  if (pid_ <= 0) return true;
  int status = 0;
  // WNOHANG makes waitpid return 0 while the program still runs. running() looks only at pid_, so
  // a program that has exited counts as running until this call or wait() reaps it.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  status_ = exitStatus(status);
  // Forgetting the pid matters: the system may reuse it once reaped, and kill() on -1 would signal
  // every process this user may signal.
  pid_ = -1;
  return true;
}

int Child::wait() {
  if (pid_ <= 0) return status_;
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = exitStatus(status);
  pid_ = -1;
  return status_;
}

RawConnection::RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("cannot connect to port " + std::to_string(port));
}

RawConnection::~RawConnection() { close(fd_); }

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would kill the test. A send may take only part of the bytes, hence the loop.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      closed_ = true;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

std::string RawConnection::readUntilClosed(std::chrono::milliseconds patience) {
  std::string got;
  const auto until = std::chrono::steady_clock::now() + patience;
  while (!closed_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    // The remaining time is checked first because a negative timeout would make ::poll wait
    // forever. The leading colons select the system call, not the template above.
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    // Zero is an orderly close and a negative result an error such as a reset; both count as
    // closed.
    if (n <= 0) {
      closed_ = true;
    } else {
      got.append(buffer, static_cast<std::size_t>(n));
    }
  }
  return got;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string waitForLine(const std::string& path, const std::string& prefix,
                        std::chrono::milliseconds timeout, Child* writer) {
  std::string found;
  poll(timeout, [&] {
    // Asked before the file is read: a program that prints its line and exits between the two
    // steps is still found. The other order could miss that last line.
    const bool over = writer && writer->ended();
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with(prefix)) {
        found = line;
        return true;
      }
    return over;
  });
  return found;
}

RedisServer::RedisServer(std::string dir, std::string appendfsync)
    : dir_(std::move(dir)), appendfsync_(std::move(appendfsync)), port_(test_support::freeLoopbackPort()) {
  start();
}

void RedisServer::start() {
  // Stop the old server before calling this: the new process is spawned before the assignment
  // destroys the old Child, and both would want the same port.
  child_ = std::make_unique<Child>(
      std::vector<std::string>{"redis-server", "--port", std::to_string(port_), "--bind",
                               "127.0.0.1", "--dir", dir_, "--appendonly", "yes",
                               "--appendfsync", appendfsync_, "--save", "", "--daemonize", "no",
                               "--protected-mode", "yes"},
      dir_ + "/redis.out", dir_ + "/redis.out");
  // Redis answers LOADING until its append-only file is read back: wait for a real PONG.
  const bool up = poll(std::chrono::seconds(10), [&] {
    redisContext* c = redisConnect("127.0.0.1", port_);
    bool pong = false;
    if (c && !c->err) {
      auto* reply = static_cast<redisReply*>(redisCommand(c, "PING"));
      // LOADING arrives as an error reply, not a status reply, so it fails the type check and the
      // next round tries again on a new connection.
      pong = reply && reply->type == REDIS_REPLY_STATUS && std::string(reply->str) == "PONG";
      freeReplyObject(reply);
    }
    redisFree(c);
    return pong;
  });
  if (!up) throw std::runtime_error("redis-server did not start: " + readFile(dir_ + "/redis.out"));
}

void RedisServer::stop() {
  child_->stop(SIGTERM);
  // child_ is null from here on, so start() must come before another stop() or kill().
  child_.reset();
}

void RedisServer::kill() {
  child_->stop(SIGKILL);
  child_.reset();
}

void RedisServer::flushAll() const {
  redisContext* c = redisConnect("127.0.0.1", port_);
  freeReplyObject(redisCommand(c, "FLUSHALL"));
  redisFree(c);
}

Program::Program(const std::string& dir, const std::string& name, const std::vector<std::string>& argv,
                 const std::string& ready)
    : err_(dir + "/" + name + ".err") {
  const std::string out = dir + "/" + name + ".out";
  // Child appends to its output file, so a ready line left by an earlier program of the same name
  // would otherwise be taken for this one's.
  std::filesystem::remove(out);
  child_ = std::make_unique<Child>(argv, out, err_);
  // Passing the child ends the wait as soon as the program exits, instead of after ten seconds.
  ready_ = waitForLine(out, ready, std::chrono::seconds(10), child_.get());
  if (ready_.empty()) throw std::runtime_error(name + " did not start: " + readFile(err_));
}

void Program::kill() {
  child_->stop(SIGKILL);
  child_.reset();
}

int Program::stop() {
  const int status = child_->stop(SIGTERM);
  child_.reset();
  return status;
}

namespace {

std::vector<std::string> boardArgv(const std::string& exe, const std::vector<std::string>& args) {
  std::vector<std::string> argv{exe, "--port", "0"};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

}  // namespace

// The first line says "skyfling-board: serving http://127.0.0.1:PORT (back end)".
BoardProcess::BoardProcess(const std::string& dir, const std::vector<std::string>& args, const std::string& exe)
    : Program(dir, "board", boardArgv(exe, args), "skyfling-board: serving http://"),
      port_(std::stoi(readyLine().substr(readyLine().find(':', readyLine().find("//")) + 1))) {}

// The name is both the consumer name and the stem of the output files, so verifiers sharing a
// folder need different names.
VerifierProcess::VerifierProcess(const std::string& dir, int redisPort, const std::string& name,
                                 std::chrono::milliseconds claimAfter, const std::vector<std::string>& more)
    : Program(dir, name, [&] {
        std::vector<std::string> argv{SKYFLING_VERIFIER_EXE, "--redis", "127.0.0.1:" + std::to_string(redisPort),
                                      "--name", name, "--claim-after-ms", std::to_string(claimAfter.count())};
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
      }(), "skyfling-verifier: verifying") {}

}  // namespace board_test
