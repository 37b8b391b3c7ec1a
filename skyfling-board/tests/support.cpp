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
  return ready();
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "board-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  root_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

Child::Child(const std::vector<std::string>& argv, const std::string& outPath,
             const std::string& errPath) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int rc = posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

Child::~Child() {
  if (running()) stop(SIGKILL);
}

int Child::stop(int signal) {
  ::kill(pid_, signal);
  return wait();
}

int Child::wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return exitStatus(status);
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
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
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
                        std::chrono::milliseconds timeout) {
  std::string found;
  poll(timeout, [&] {
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with(prefix)) {
        found = line;
        return true;
      }
    return false;
  });
  return found;
}

RedisServer::RedisServer(std::string dir, std::string appendfsync)
    : dir_(std::move(dir)), appendfsync_(std::move(appendfsync)), port_(test_support::freeLoopbackPort()) {
  start();
}

void RedisServer::start() {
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

BoardProcess::BoardProcess(const std::string& dir, const std::vector<std::string>& args)
    : err_(dir + "/board.err") {
  const std::string out = dir + "/board.out";
  std::filesystem::remove(out);
  std::vector<std::string> argv{SKYFLING_BOARD_EXE, "--port", "0"};
  argv.insert(argv.end(), args.begin(), args.end());
  child_ = std::make_unique<Child>(argv, out, err_);
  // "skyfling-board: serving http://127.0.0.1:PORT (back end)"
  const std::string line = waitForLine(out, "skyfling-board: serving http://");
  const std::size_t colon = line.find(':', line.find("//"));
  if (line.empty() || colon == std::string::npos)
    throw std::runtime_error("the board did not start: " + readFile(err_));
  port_ = std::stoi(line.substr(colon + 1));
}

void BoardProcess::kill() {
  child_->stop(SIGKILL);
  child_.reset();
}

int BoardProcess::stop() {
  const int status = child_->stop(SIGTERM);
  child_.reset();
  return status;
}

}  // namespace board_test
