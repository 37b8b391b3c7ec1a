// How the board takes connections: a burst larger than the library's own listen queue, keep-alive
// connections beyond any fixed number of threads, and the pool that gives each one a thread.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/connection_threads.h"
#include "test_board.h"

namespace board_test {
namespace {

using namespace std::chrono_literals;

// A socket connecting to the loopback port without waiting for the handshake.
int startConnecting(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return fd;
}

// The sockets whose handshake has completed within `wait`.
int connectedWithin(const std::vector<int>& fds, std::chrono::milliseconds wait) {
  std::vector<pollfd> polls;
  for (int fd : fds) polls.push_back(pollfd{fd, POLLOUT, 0});
  const auto until = std::chrono::steady_clock::now() + wait;
  int connected = 0;
  while (std::chrono::steady_clock::now() < until) {
    poll(polls.data(), polls.size(), 10);
    connected = 0;
    for (const pollfd& p : polls) connected += (p.revents & POLLOUT) && !(p.revents & POLLERR);
    if (connected == static_cast<int>(fds.size())) break;
  }
  return connected;
}

TEST(Connections, ABurstIsQueuedByTheSystemUntilTheServerTakesIt) {
  TestBoard board("sqlite");
  board::MemoryRateLimiter players, addresses, newPlayers;
  board::Server server(board.storage(), {players, addresses, newPlayers}, {});
  const int port = server.bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  // Nothing accepts yet: every handshake the system completes sits in the listen queue. A queue
  // of 5 leaves the rest to be retried by their clients a second later.
  std::vector<int> fds;
  for (int i = 0; i < 64; ++i) fds.push_back(startConnecting(port));
  EXPECT_EQ(connectedWithin(fds, 500ms), 64);
  for (int fd : fds) close(fd);
}

TEST(Connections, OpenKeepAliveConnectionsDoNotHoldOthersBack) {
  TestBoard board("sqlite");
  board::ServerOptions options;
  options.keepAliveSeconds = 30;
  board.serve(options);
  // More idle keep-alive connections than a fixed pool of threads would have: each holds a
  // thread of its own until it closes.
  std::vector<httplib::Client> clients;
  for (int i = 0; i < 40; ++i) {
    clients.push_back(board.client());
    clients.back().set_keep_alive(true);
    clients.back().set_read_timeout(2, 0);
    const httplib::Result r = clients.back().Get("/healthz");
    ASSERT_TRUE(r) << "connection " << i << " waited behind the open ones";
    EXPECT_EQ(r->status, 200);
  }
}

// Jobs that hold their thread until released, as a connection does until it closes.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  bool open = false;

  std::function<void()> job() {
    return [this] {
      std::unique_lock lock(mutex);
      ++running;
      changed.notify_all();
      changed.wait(lock, [this] { return open; });
      --running;
    };
  }
  bool waitForRunning(int n) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return running == n; });
  }
  void release() {
    const std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

TEST(ConnectionThreads, EveryJobGetsAThreadUpToTheMostThenWaitsForOne) {
  Gate gate;
  board::ConnectionThreads pool(8, 30s);
  for (int i = 0; i < 10; ++i) pool.enqueue(gate.job());
  EXPECT_TRUE(gate.waitForRunning(8));
  EXPECT_EQ(pool.threads(), 8u);
  std::atomic<int> late = 0;
  pool.enqueue([&] { ++late; });
  gate.release();
  // The jobs beyond the most run on the threads that come free; shutdown waits for them.
  pool.shutdown();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(pool.threads(), 0u);
}

TEST(ConnectionThreads, IdleThreadsAreReusedAndEndAfterLingering) {
  board::ConnectionThreads pool(8, 100ms);
  std::atomic<int> done = 0;
  for (int i = 0; i < 5; ++i) {
    pool.enqueue([&] { ++done; });
    while (done < i + 1) std::this_thread::yield();
  }
  // One job at a time: the thread that ran the first one took each of the others.
  EXPECT_EQ(pool.threads(), 1u);
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (pool.threads() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(pool.threads(), 0u);
}

}  // namespace
}  // namespace board_test
