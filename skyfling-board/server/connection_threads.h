#pragma once
// The HTTP library serves all the requests of one keep-alive connection on one thread, from the
// connection's opening to its close. With a fixed pool, a connection that finds every thread
// taken waits until some other connection closes (a client's keep-alive session: up to 100
// requests or 2 s idle), however idle the cores are. Here a connection that finds no idle thread
// gets a new one, up to `most`; a thread whose connection closed waits `linger` for the next one,
// then ends. A thread waiting on its connection's socket costs no core, so the cores are shared
// by the requests in flight, not by the connections open.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace board {

class ConnectionThreads final : public httplib::TaskQueue {
 public:
  ConnectionThreads(std::size_t most, std::chrono::milliseconds linger);
  ~ConnectionThreads() override;
  ConnectionThreads(const ConnectionThreads&) = delete;
  ConnectionThreads& operator=(const ConnectionThreads&) = delete;

  void enqueue(std::function<void()> job) override;
  // Runs the jobs already queued, then waits for every thread to end.
  void shutdown() override;

  // Threads running now (busy or lingering).
  std::size_t threads() const;

 private:
  void work();

  const std::size_t most_;
  const std::chrono::milliseconds linger_;
  mutable std::mutex mutex_;
  std::condition_variable jobWaiting_;
  std::condition_variable allEnded_;
  std::deque<std::function<void()>> jobs_;
  std::size_t threads_ = 0;
  std::size_t idle_ = 0;  // threads waiting for a job
  bool stopping_ = false;
};

}  // namespace board
