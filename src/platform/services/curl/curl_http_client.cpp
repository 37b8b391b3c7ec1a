// The desktop's HTTP client: one worker thread runs the transfers through libcurl, one at a time
// in the order sent, so the game's thread only hands requests over and collects answers.

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/http_client.h"

namespace services {
namespace {

// The most a board's answer can sensibly hold; a larger one is cut off as an error.
constexpr std::size_t kMaxResponseBytes = 64 * 1024;
constexpr long kConnectTimeoutSeconds = 3;

struct Transfer {
  HttpRequest request;
  HttpClient::Done done;
  HttpResponse response;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* into) {
  auto* body = static_cast<std::string*>(into);
  const std::size_t bytes = size * count;
  if (body->size() + bytes > kMaxResponseBytes) return 0;  // curl fails the transfer
  body->append(data, bytes);
  return bytes;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(int timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { work(); });
  }

  ~CurlHttpClient() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }

  void send(HttpRequest request, Done done) override {
    {
      const std::lock_guard lock(mutex_);
      waiting_.push_back(Transfer{std::move(request), std::move(done), {}});
    }
    wake_.notify_one();
  }

  void poll() override {
    std::vector<Transfer> finished;
    {
      const std::lock_guard lock(mutex_);
      finished.swap(finished_);
    }
    for (Transfer& t : finished) t.done(t.response);
  }

 private:
  void work() {
    CURL* curl = curl_easy_init();
    for (;;) {
      Transfer t;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) break;
        t = std::move(waiting_.front());
        waiting_.pop_front();
      }
      t.response = curl ? perform(curl, t.request) : HttpResponse{0, {}, "libcurl did not start"};
      const std::lock_guard lock(mutex_);
      finished_.push_back(std::move(t));
    }
    if (curl) curl_easy_cleanup(curl);
  }

  // Stops a transfer in progress when the client is going away.
  static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* client = static_cast<CurlHttpClient*>(self);
    const std::lock_guard lock(client->mutex_);
    return client->stopping_ ? 1 : 0;
  }

  HttpResponse perform(CURL* curl, const HttpRequest& request) {
    HttpResponse response;
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only the web's own protocols, and no redirects: the address is a setting a player can edit.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_slist* headers = nullptr;
    if (request.method != "GET") {
      // Every other method sends a body, empty or not, so the server knows its length.
      headers = curl_slist_append(headers, "Content-Type: application/json");
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
      response.body.clear();
      response.error = curl_easy_strerror(code);
      return response;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    return response;
  }

  int timeoutSeconds_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Transfer> waiting_;
  std::vector<Transfer> finished_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> openHttpClient(int timeoutSeconds) {
  return std::make_unique<CurlHttpClient>(timeoutSeconds);
}

}  // namespace services
