// The desktop's HTTP client: one worker thread runs the transfers through libcurl, one at a time
// in the order sent, so the game's thread only hands requests over and collects answers.
//
// libcurl is opened by the worker when it starts, not linked: linked, it made every start of the
// game, headless runs included, load some thirty shared libraries (TLS, LDAP, Kerberos, ...)
// before the first frame, whether a board was set or not.

#include <curl/curl.h>
#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/services/http_client.h"

namespace services {
namespace {

// The most a board's answer can sensibly hold; a larger one is cut off as an error.
constexpr std::size_t kMaxResponseBytes = 64 * 1024;
constexpr long kConnectTimeoutSeconds = 3;

// The libcurl functions this client calls, from the library opened at run time.
struct Curl {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_reset) easy_reset;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;

  // Opens and starts libcurl on the first call; null when it is not installed.
  static const Curl* get() {
    static const Curl* api = open();
    return api;
  }

 private:
  static const Curl* open() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static Curl api;
    bool found = true;
    auto load = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      found = found && function;
    };
    load(api.global_init, "curl_global_init");
    load(api.easy_init, "curl_easy_init");
    load(api.easy_cleanup, "curl_easy_cleanup");
    load(api.easy_reset, "curl_easy_reset");
    load(api.easy_setopt, "curl_easy_setopt");
    load(api.easy_perform, "curl_easy_perform");
    load(api.easy_getinfo, "curl_easy_getinfo");
    load(api.easy_strerror, "curl_easy_strerror");
    load(api.slist_append, "curl_slist_append");
    load(api.slist_free_all, "curl_slist_free_all");
    if (!found || api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &api;
  }
  static constexpr const char* kLibrary = "libcurl.so.4";
};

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
    const Curl* api = Curl::get();
    CURL* curl = api ? api->easy_init() : nullptr;
    for (;;) {
      Transfer t;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) break;
        t = std::move(waiting_.front());
        waiting_.pop_front();
      }
      t.response = curl ? perform(*api, curl, t.request)
                        : HttpResponse{0, {}, api ? "libcurl did not start" : "libcurl is not installed"};
      const std::lock_guard lock(mutex_);
      finished_.push_back(std::move(t));
    }
    if (curl) api->easy_cleanup(curl);
  }

  // Stops a transfer in progress when the client is going away.
  static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* client = static_cast<CurlHttpClient*>(self);
    const std::lock_guard lock(client->mutex_);
    return client->stopping_ ? 1 : 0;
  }

  HttpResponse perform(const Curl& api, CURL* curl, const HttpRequest& request) {
    HttpResponse response;
    api.easy_reset(curl);
    api.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only the web's own protocols, and no redirects: the address is a setting a player can edit.
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    api.easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));
    api.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_slist* headers = nullptr;
    if (request.method != "GET") {
      // Every other method sends a body, empty or not, so the server knows its length. Its type
      // is named only when there is one: left alone, curl would call an empty body a form.
      headers = api.slist_append(headers, request.body.empty() ? "Content-Type:" : "Content-Type: application/json");
      api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
      api.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
      api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    const CURLcode code = api.easy_perform(curl);
    api.slist_free_all(headers);
    if (code != CURLE_OK) {
      response.body.clear();
      response.error = api.easy_strerror(code);
      return response;
    }
    long status = 0;
    api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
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
