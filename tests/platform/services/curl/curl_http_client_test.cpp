// The desktop's HTTP client against a server on loopback: answers come back through poll() on
// the caller's thread, in the order sent, and a board that is not there is an answer too.

#include "platform/services/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "support/loopback_port.h"

namespace services {
namespace {

// Polls until `count` answers are in (or ten seconds pass), as frames would.
std::vector<HttpResponse> collect(HttpClient& http, std::vector<HttpResponse>& into, std::size_t count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (into.size() < count && std::chrono::steady_clock::now() < until) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return into;
}

TEST(CurlHttpClient, AnswersArriveInOrderOnThePollingThread) {
  httplib::Server server;
  const auto echo = [](const httplib::Request& req, httplib::Response& res) {
    res.status = 201;
    res.set_content(req.get_header_value("Content-Type") + " " + req.body, "text/plain");
  };
  server.Post("/echo", echo);
  server.Put("/echo", echo);
  server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    res.set_content("slow", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  std::unique_ptr<HttpClient> http = openHttpClient();
  std::vector<HttpResponse> answers;
  std::vector<std::thread::id> threads;
  const auto keep = [&](const HttpResponse& r) {
    answers.push_back(r);
    threads.push_back(std::this_thread::get_id());
  };
  http->send(HttpRequest{"GET", base + "/slow", ""}, keep);
  http->send(HttpRequest{"POST", base + "/echo", R"({"a":1})"}, keep);
  http->send(HttpRequest{"PUT", base + "/echo", ""}, keep);
  EXPECT_TRUE(answers.empty());  // nothing runs before a poll
  collect(*http, answers, 3);
  http.reset();  // closes its connection, which the server would otherwise keep waiting on
  server.stop();
  serving.join();

  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[0].body, "slow");
  EXPECT_EQ(answers[1].status, 201);
  EXPECT_EQ(answers[1].body, R"(application/json {"a":1})");
  EXPECT_EQ(answers[2].status, 201);
  EXPECT_EQ(answers[2].body, " ");  // an empty body is sent, with no type since it holds nothing
  for (std::thread::id t : threads) EXPECT_EQ(t, std::this_thread::get_id());
}

TEST(CurlHttpClient, NoAnswerIsStatusZeroWithTheReason) {
  const int port = test_support::freeLoopbackPort();
  const struct {
    std::string url;
  } cases[] = {{"http://127.0.0.1:" + std::to_string(port) + "/v1/top"},
               {"file:///etc/hostname"}};
  std::unique_ptr<HttpClient> http = openHttpClient();
  std::vector<HttpResponse> answers;
  for (const auto& c : cases)
    http->send(HttpRequest{"GET", c.url, ""}, [&](const HttpResponse& r) { answers.push_back(r); });
  collect(*http, answers, 2);
  ASSERT_EQ(answers.size(), 2u);
  for (const HttpResponse& r : answers) {
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
  }
}

TEST(CurlHttpClient, ClosingWithRequestsOpenDropsThem) {
  httplib::Server server;
  server.Get("/hang", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    res.set_content("late", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  bool called = false;
  const auto start = std::chrono::steady_clock::now();
  {
    std::unique_ptr<HttpClient> http = openHttpClient();
    for (int i = 0; i < 3; ++i)
      http->send(HttpRequest{"GET", "http://127.0.0.1:" + std::to_string(port) + "/hang", ""},
                 [&](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The transfer in progress is stopped rather than waited for: quitting the game is not held up.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(called);
  server.stop();
  serving.join();
}

}  // namespace
}  // namespace services
