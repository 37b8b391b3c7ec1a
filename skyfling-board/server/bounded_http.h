#pragma once
// The HTTP library's server with every connection kept within bounds. The library reads a
// request for as long as bytes keep coming (a client sending one byte a second holds its thread
// for ever), takes any number of header lines, reads a chunked body to its end whatever its size,
// and at stop waits for every connection to finish. Here the server reads and writes each
// connection itself, through a stream that
//   - gives a request `requestDeadline` from its first byte to the last byte of its answer,
//   - refuses a header block past `maxHeaderBytes` and a request past `maxRequestBytes`,
//   - at stop() closes idle connections at once and gives requests in flight `stopGrace`,
// and it refuses a connection from an address that already holds `connectionsPerAddress`.
//
// The handlers learn why their request was cut short from refusalHere(), and can have the
// connection closed after their answer (a body left unread must not be taken for the next
// request) with closeAfterAnswer(). Both speak of the connection the calling thread serves: the
// library serves a connection on one thread from its opening to its close.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace board {

struct HttpBounds {
  std::chrono::milliseconds ioTimeout{5000};        // a read or write that makes no progress
  std::chrono::milliseconds requestDeadline{10'000};
  std::chrono::milliseconds stopGrace{2000};
  std::chrono::seconds keepAlive{2};  // an idle connection is closed after this
  int keepAliveRequests = 100;        // requests one connection may send
  std::size_t maxHeaderBytes = 8192;  // the request line and its headers
  std::size_t maxRequestBytes = 1 << 20;
  int connectionsPerAddress = 0;  // 0: no cap
  std::string corsOrigin = "*";   // named in the answer to a refused connection
};

// Why the stream stopped reading a request.
enum class Refusal { None, HeaderTooLarge, RequestTooLarge, TimedOut, Stopping };

class BoundedHttpServer final : public httplib::Server {
 public:
  explicit BoundedHttpServer(HttpBounds bounds);
  ~BoundedHttpServer() override;
  BoundedHttpServer(const BoundedHttpServer&) = delete;
  BoundedHttpServer& operator=(const BoundedHttpServer&) = delete;

  // Stops listening; idle connections close at once, requests in flight get stopGrace.
  void stopServing();

  // Why the request this thread serves was cut short, if it was.
  static Refusal refusalHere();
  // Closes the connection this thread serves once `res` has gone out, and says so in `res`.
  static void closeAfterAnswer(httplib::Response& res);

 private:
  class Connection;
  static thread_local Connection* current_;
  // The library calls this for every connection it accepts, on the connection's own thread.
  bool process_and_close_socket(socket_t sock) override;
  bool admit(const std::string& address);
  void leave(const std::string& address);

  const HttpBounds bounds_;
  const int wake_;  // an eventfd, readable once stopping: wakes every connection's wait
  std::atomic<bool> stopping_ = false;
  std::atomic<std::chrono::steady_clock::rep> stopDeadline_ = 0;
  std::mutex addressesMutex_;
  std::map<std::string, int, std::less<>> connections_;  // open connections by address
};

}  // namespace board
