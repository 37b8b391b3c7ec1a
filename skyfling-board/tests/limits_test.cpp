// What one client can make the board spend: bodies past their route's limit however they are
// sent (chunked, endless, compressed), header blocks past theirs, requests that trickle in a byte
// at a time, more connections than its share, and a stop held up by any of them. The limits are
// the HTTP face's, whatever keeps the scores, so they are tried on the SQLite board.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "board_protocol.h"
#include "test_board.h"

namespace board_test {
namespace {

using namespace std::chrono_literals;

std::string statusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

std::string chunked(const std::string& body) {
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", body.size());
  return size + body + "\r\n0\r\n\r\n";
}

const std::string kScoreBody = R"({"player": ")" + playerId(1) + R"(", "score": 5, "record": "eA=="})";

TEST(Limits, ABodyPastItsLimitIsRefusedHoweverItComes) {
  TestBoard board("sqlite");
  const int port = board.serve();
  const std::string big(board_protocol::kMaxScoreBodyBytes + 1, ' ');
  const std::string head = "POST /v1/scores HTTP/1.1\r\nHost: x\r\n";
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  };
  const Case cases[] = {
      {"a chunked body past the limit", head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(big),
       "HTTP/1.1 413 Payload Too Large"},
      // A 256 MiB chunk: refused once the limit is read, not once the chunk is.
      {"an endless chunk", head + "Transfer-Encoding: chunked\r\n\r\nfffffff\r\n" + big + std::string(64 * 1024, 'x'),
       "HTTP/1.1 413 Payload Too Large"},
      {"a length past the limit", head + "Content-Length: 200000000\r\n\r\n" + std::string(4096, ' '),
       "HTTP/1.1 413 Payload Too Large"},
      {"a compressed body", head + "Content-Encoding: gzip\r\nContent-Length: 3\r\n\r\nabc",
       "HTTP/1.1 415 Unsupported Media Type"},
      {"no length", head + "\r\n" + kScoreBody, "HTTP/1.1 411 Length Required"},
      {"a length that is no number", head + "Content-Length: 5x\r\n\r\n" + kScoreBody,
       "HTTP/1.1 400 Bad Request"},
      {"both length and chunks", head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(kScoreBody),
       "HTTP/1.1 400 Bad Request"},
      {"a body on a route that takes none",
       "GET /v1/top HTTP/1.1\r\nHost: x\r\nContent-Length: 9\r\n\r\nGET /x HT", "HTTP/1.1 200 OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawConnection client(port);
    client.send(c.request);
    const std::string reply = client.readUntilClosed(5s);
    EXPECT_EQ(statusLine(reply), c.status) << reply;
    // What follows the refused body is never read as another request.
    EXPECT_TRUE(client.closed());
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
  }
  // The limit itself, chunked, is taken.
  RawConnection client(port);
  client.send(head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + chunked(kScoreBody));
  EXPECT_EQ(statusLine(client.readUntilClosed(5s)), "HTTP/1.1 202 Accepted");
  EXPECT_EQ(board.settleAll(board::Verdict{}).size(), 1u);
}

TEST(Limits, AHeaderBlockPastItsLimitIsRefused) {
  TestBoard board("sqlite");
  const int port = board.serve();
  const auto request = [](std::size_t headerBytes, std::size_t lines) {
    std::string r = "GET /v1/top HTTP/1.1\r\nConnection: close\r\n";
    const std::size_t each = headerBytes / lines;
    for (std::size_t i = 0; i < lines; ++i)
      r += "X-" + std::to_string(i) + ": " + std::string(each - 6 - std::to_string(i).size(), 'a') + "\r\n";
    return r + "\r\n";
  };
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  };
  const std::string line(board_protocol::kMaxHeaderBytes, 'a');
  const Case cases[] = {
      {"many short lines", request(64 * 1024, 2000), "HTTP/1.1 431 Request Header Fields Too Large"},
      {"one long line", request(board_protocol::kMaxHeaderBytes, 1), "HTTP/1.1 431 Request Header Fields Too Large"},
      {"a long address", "GET /v1/top?n=" + line + " HTTP/1.1\r\n\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
      {"within the limit", request(board_protocol::kMaxHeaderBytes - 200, 40), "HTTP/1.1 200 OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawConnection client(port);
    client.send(c.request);
    const std::string reply = client.readUntilClosed(5s);
    EXPECT_EQ(statusLine(reply), c.status) << reply.substr(0, 300);
    EXPECT_TRUE(client.closed());
  }
}

// Connections that send a byte now and then, each reconnecting as soon as it is cut off: with a
// read timeout alone they would hold every thread for as long as they liked.
class Tricklers {
 public:
  Tricklers(int port, int count) {
    for (int i = 0; i < count; ++i)
      threads_.emplace_back([this, port] {
        const std::string request = "POST /v1/scores HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\n";
        while (!done_) {
          RawConnection c(port);
          for (std::size_t sent = 0; !done_ && c.send(request.substr(sent % request.size(), 1)); ++sent)
            std::this_thread::sleep_for(20ms);
        }
      });
  }
  ~Tricklers() {
    done_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> done_ = false;
  std::vector<std::thread> threads_;
};

TEST(Limits, ARequestHasADeadlineSoTricklersCannotHoldEveryThread) {
  TestBoard board("sqlite");
  board::ServerOptions options;
  options.threads = 4;
  options.requestDeadline = 300ms;
  options.connectionsPerAddress = 0;  // every client here is 127.0.0.1
  const int port = board.serve(options);
  {
    RawConnection slow(port);
    const auto start = std::chrono::steady_clock::now();
    std::string reply;
    for (char c : std::string("GET /v1/top HTTP/1.1\r\n")) {
      if (!slow.send(std::string(1, c))) break;
      reply += slow.readUntilClosed(30ms);
      if (!reply.empty()) break;
    }
    reply += slow.readUntilClosed(5s);
    EXPECT_EQ(statusLine(reply), "HTTP/1.1 408 Request Timeout") << reply;
    EXPECT_TRUE(slow.closed());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  }
  Tricklers tricklers(port, 8);
  std::this_thread::sleep_for(100ms);  // every thread is taken by a trickler now
  httplib::Client c = board.client();
  c.set_read_timeout(10, 0);
  const httplib::Result r = c.Get("/v1/top");
  ASSERT_TRUE(r) << "no thread came free for a real client";
  EXPECT_EQ(r->status, 200);
}

TEST(Limits, OneAddressHoldsAtMostItsShareOfConnections) {
  TestBoard board("sqlite");
  board::ServerOptions options;
  options.connectionsPerAddress = 2;
  options.keepAliveSeconds = 30;
  const int port = board.serve(options);
  std::vector<httplib::Client> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(board.client());
    held.back().set_keep_alive(true);
    ASSERT_EQ(held.back().Get("/healthz")->status, 200);
  }
  RawConnection third(port);
  const std::string reply = third.readUntilClosed(5s);
  EXPECT_EQ(statusLine(reply), "HTTP/1.1 503 Service Unavailable") << reply;
  EXPECT_NE(reply.find("too many connections"), std::string::npos);
  EXPECT_TRUE(third.closed());

  held.pop_back();  // its connection closes with it
  const auto until = std::chrono::steady_clock::now() + 5s;
  int status = 0;
  while (std::chrono::steady_clock::now() < until && status != 200) {
    const httplib::Result r = board.client().Get("/healthz");
    status = r ? r->status : 0;
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(status, 200);
}

// The real program, stopped as a service manager stops it, while a client trickles a request
// that would take minutes.
TEST(Limits, AStopIsNotHeldUpByARequestThatNeverEnds) {
  TempDir dir;
  BoardProcess board(dir.path(), {"--db", dir.path("board.sqlite"), "--request-ms", "600000",
                                  "--timeout-ms", "600000"});
  RawConnection idle(board.port());
  RawConnection slow(board.port());
  slow.send("POST /v1/scores HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\n{");
  std::atomic<bool> trickling = true;
  std::thread trickle([&] {
    while (trickling && slow.send(" ")) std::this_thread::sleep_for(50ms);
  });
  std::this_thread::sleep_for(200ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(board.stop(), 0);
  // The stop's grace is 2 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);
  trickling = false;
  trickle.join();
  idle.readUntilClosed(1s);
  EXPECT_TRUE(idle.closed());
}

}  // namespace
}  // namespace board_test
