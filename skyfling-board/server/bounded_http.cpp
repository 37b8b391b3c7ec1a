#include "server/bounded_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace board {
namespace {

using Clock = std::chrono::steady_clock;

// The answer to a request cut short (408, 413, 431) may take this much longer to go out.
constexpr std::chrono::milliseconds kAnswerGrace{1000};
// How long a closing connection waits for the client to see its end (see ~Connection).
constexpr std::chrono::milliseconds kLinger{250};

int millisecondsUntil(Clock::time_point until) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left, 0, 60'000));
}

void addressOf(const sockaddr_storage& a, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

}  // namespace

class BoundedHttpServer::Connection final : public httplib::Stream {
 public:
  Connection(const BoundedHttpServer& server, int sock) : server_(server), sock_(sock) {}
  // Closes in two steps: a close with unread bytes from the client (a refused body, or bytes
  // it sends on) would reset the connection, and a reset may destroy the answer before the
  // client has read it. So the answer goes out with the end of the stream, and what the client
  // still sends is read and dropped for a moment.
  ~Connection() override {
    ::shutdown(sock_, SHUT_WR);
    const Clock::time_point until = Clock::now() + kLinger;
    for (char drop[4096]; wait(POLLIN, until) && ::recv(sock_, drop, sizeof drop, 0) > 0;) {
    }
    ::close(sock_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Waits for the first byte of the next request: false when the connection stays idle past
  // the keep-alive, or the server is stopping and no request has come yet.
  bool awaitRequest() {
    if (pos_ < end_) return true;  // pipelined behind the last one
    if (server_.stopping_) {
      pollfd p{sock_, POLLIN, 0};
      return ::poll(&p, 1, 0) > 0;
    }
    return wait(POLLIN, Clock::now() + server_.bounds_.keepAlive);
  }

  void startRequest() {
    requestBytes_ = 0;
    headerDone_ = false;
    matched_ = 0;
    refusal_ = Refusal::None;
    deadline_ = Clock::now() + server_.bounds_.requestDeadline;
  }

  Refusal refusal() const { return refusal_; }
  void closeAfterAnswer() { close_ = true; }
  bool mustClose() const { return close_ || refusal_ != Refusal::None; }

  // The whole answer to a connection refused before its request is read.
  void refuse(std::string_view status, std::string_view body) {
    const std::string answer = "HTTP/1.1 " + std::string(status) +
                               "\r\nContent-Type: application/json\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nAccess-Control-Allow-Origin: " +
                               server_.bounds_.corsOrigin +
                               "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + std::string(body);
    deadline_ = Clock::now();
    write(answer.data(), answer.size());
  }

  bool is_readable() const override { return pos_ < end_ || wait(POLLIN, readLimit()); }
  bool is_writable() const override { return wait(POLLOUT, writeLimit()); }

  ssize_t read(char* ptr, size_t size) override {
    if (refusal_ != Refusal::None) return -1;
    if (pos_ == end_) {
      if (!wait(POLLIN, readLimit())) {
        refusal_ = server_.stopping_ && Clock::now() >= stopDeadline() ? Refusal::Stopping
                                                                        : Refusal::TimedOut;
        return -1;
      }
      ssize_t got = 0;
      do {
        got = ::recv(sock_, buffer_, sizeof buffer_, 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) return got;
      pos_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    const std::size_t cap = headerDone_ ? server_.bounds_.maxRequestBytes : server_.bounds_.maxHeaderBytes;
    if (requestBytes_ >= cap) {
      refusal_ = headerDone_ ? Refusal::RequestTooLarge : Refusal::HeaderTooLarge;
      return -1;
    }
    std::size_t n = std::min({size, end_ - pos_, cap - requestBytes_});
    if (!headerDone_) n = untilHeaderEnd(n);
    std::memcpy(ptr, buffer_ + pos_, n);
    pos_ += n;
    requestBytes_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!wait(POLLOUT, writeLimit())) return -1;
    ssize_t sent = 0;
    do {
      sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &length) == 0) addressOf(a, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t length = sizeof a;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &length) == 0) addressOf(a, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  Clock::time_point stopDeadline() const {
    return Clock::time_point(Clock::duration(server_.stopDeadline_.load()));
  }
  Clock::time_point readLimit() const {
    return std::min(Clock::now() + server_.bounds_.ioTimeout, deadline_);
  }
  Clock::time_point writeLimit() const {
    return std::min(Clock::now() + server_.bounds_.ioTimeout, deadline_ + kAnswerGrace);
  }

  // Waits until the socket is ready for `events`, at most until `until` and, once the server
  // stops, its stop deadline; false when the time ran out first.
  bool wait(short events, Clock::time_point until) const {
    for (;;) {
      const bool stopping = server_.stopping_;
      const Clock::time_point limit = stopping ? std::min(until, stopDeadline()) : until;
      if (Clock::now() >= limit) return false;
      // Until the server stops, its wake-up is watched too; after, it stays readable for good.
      pollfd fds[2] = {{sock_, events, 0}, {server_.wake_, POLLIN, 0}};
      const int ready = ::poll(fds, stopping ? 1 : 2, millisecondsUntil(limit));
      if (ready < 0 && errno != EINTR) return false;
      if (ready > 0 && fds[0].revents != 0) return true;  // ready, or an error the call will meet
    }
  }

  // How many of the next n buffered bytes belong to the header block: up to the blank line
  // that ends it, if that comes within them.
  std::size_t untilHeaderEnd(std::size_t n) {
    static constexpr char kEnd[] = "\r\n\r\n";
    for (std::size_t i = 0; i < n; ++i) {
      const char c = buffer_[pos_ + i];
      matched_ = c == kEnd[matched_] ? matched_ + 1 : (c == '\r' ? 1 : 0);
      if (matched_ == 4) {
        headerDone_ = true;
        return i + 1;
      }
    }
    return n;
  }

  const BoundedHttpServer& server_;
  const int sock_;
  char buffer_[4096];
  std::size_t pos_ = 0, end_ = 0;  // the unread part of buffer_
  std::size_t requestBytes_ = 0;
  bool headerDone_ = false;
  int matched_ = 0;  // of the header block's end
  Refusal refusal_ = Refusal::None;
  bool close_ = false;
  Clock::time_point deadline_ = Clock::time_point::max() - std::chrono::hours(1);
};

BoundedHttpServer::BoundedHttpServer(HttpBounds bounds)
    : bounds_(std::move(bounds)), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // What the library writes in its Keep-Alive header.
  set_keep_alive_timeout(bounds_.keepAlive.count());
  set_keep_alive_max_count(static_cast<std::size_t>(bounds_.keepAliveRequests));
}

BoundedHttpServer::~BoundedHttpServer() { ::close(wake_); }

void BoundedHttpServer::stopServing() {
  stopDeadline_ = (Clock::now() + bounds_.stopGrace).time_since_epoch().count();
  stopping_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t woken = ::write(wake_, &one, sizeof one);
  stop();
}

thread_local BoundedHttpServer::Connection* BoundedHttpServer::current_ = nullptr;

Refusal BoundedHttpServer::refusalHere() { return current_ ? current_->refusal() : Refusal::None; }

void BoundedHttpServer::closeAfterAnswer(httplib::Response& res) {
  res.set_header("Connection", "close");
  if (current_) current_->closeAfterAnswer();
}

bool BoundedHttpServer::admit(const std::string& address) {
  const std::lock_guard lock(addressesMutex_);
  int& open = connections_[address];
  if (bounds_.connectionsPerAddress > 0 && open >= bounds_.connectionsPerAddress) {
    if (open == 0) connections_.erase(address);
    return false;
  }
  ++open;
  return true;
}

void BoundedHttpServer::leave(const std::string& address) {
  const std::lock_guard lock(addressesMutex_);
  auto it = connections_.find(address);
  if (it != connections_.end() && --it->second == 0) connections_.erase(it);
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
  Connection connection(*this, sock);
  std::string address;
  int port = 0;
  connection.get_remote_ip_and_port(address, port);
  if (!admit(address)) {
    connection.refuse("503 Service Unavailable",
                      R"({"error": "too many connections from one address; try again later"})");
    return false;
  }
  current_ = &connection;
  bool served = true;
  for (int left = bounds_.keepAliveRequests; left > 0 && connection.awaitRequest(); --left) {
    connection.startRequest();
    bool clientCloses = false;
    served = process_request(connection, left == 1, clientCloses, nullptr);
    if (!served) {
      // The library closes without an answer when it cannot read a request line.
      if (connection.refusal() == Refusal::HeaderTooLarge)
        connection.refuse("431 Request Header Fields Too Large",
                          R"({"error": "the request's headers are too large"})");
      if (connection.refusal() == Refusal::TimedOut)
        connection.refuse("408 Request Timeout", R"({"error": "the request took too long"})");
      break;
    }
    if (clientCloses || connection.mustClose()) break;
  }
  current_ = nullptr;
  leave(address);
  return served;
}

}  // namespace board
