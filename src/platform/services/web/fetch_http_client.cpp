// The page's HTTP client: the browser's fetch. Requests run in the browser while the game goes
// on; poll() collects the answers that have come, in the order the requests were sent.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <utility>

#include "platform/services/http_client.h"

namespace services {
namespace {

// Starts a request; its answer waits in Module.skyflingHttp.done under the returned id, unless
// the request has been forgotten by then. `open` holds each request in flight with its abort
// controller (null where the browser has none).
EM_JS(int, skyfling_http_send, (const char* method, const char* url, const char* body, int timeoutMs), {
  var http = Module.skyflingHttp || (Module.skyflingHttp = {next: 1, open: new Map(), done: new Map()});
  var id = http.next++, timer = 0;
  var abort = typeof AbortController === "function" ? new AbortController() : null;
  http.open.set(id, abort);
  var finish = function (status, text, error) {
    clearTimeout(timer);
    if (http.open.delete(id)) http.done.set(id, {status: status, body: text, error: error});
  };
  if (typeof fetch !== "function") {
    finish(0, "", "this page cannot make requests");
    return id;
  }
  var options = {method: UTF8ToString(method), headers: {}};
  var text = UTF8ToString(body);
  if (text) {
    options.body = text;
    options.headers["Content-Type"] = "application/json";
  }
  if (abort) {
    options.signal = abort.signal;
    timer = setTimeout(function () { abort.abort(); }, timeoutMs);
  }
  fetch(UTF8ToString(url), options).then(function (response) {
    return response.text().then(function (answer) { finish(response.status, answer, ""); });
  }).catch(function (e) {
    finish(0, "", e && e.name === "AbortError" ? "no answer in time" : String(e && e.message || e));
  });
  return id;
});

// 1 with the answer's parts in freshly allocated strings when request `id` has one, else 0.
EM_JS(int, skyfling_http_take, (int id, int* status, char** body, char** error), {
  var http = Module.skyflingHttp;
  var answer = http && http.done.get(id);
  if (!answer) return 0;
  http.done.delete(id);
  var copy = function (text) {
    var size = lengthBytesUTF8(text) + 1, at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  };
  HEAP32[status >> 2] = answer.status;
  HEAPU32[body >> 2] = copy(answer.body);
  HEAPU32[error >> 2] = copy(answer.error);
  return 1;
});

// Drops the request's answer, whether it has come or is still to come; one still to come is
// aborted, so that it holds no connection to the board nor a timer once nobody waits for it.
EM_JS(void, skyfling_http_forget, (int id), {
  var http = Module.skyflingHttp;
  if (!http) return;
  var abort = http.open.get(id);
  http.open.delete(id);
  http.done.delete(id);
  if (abort) abort.abort();
});

std::string take(char* text) {
  std::string s(text);
  std::free(text);
  return s;
}

class FetchHttpClient final : public HttpClient {
 public:
  explicit FetchHttpClient(int timeoutSeconds) : timeoutMs_(timeoutSeconds * 1000) {}
  ~FetchHttpClient() override {
    for (const Open& o : open_) skyfling_http_forget(o.id);
  }

  void send(HttpRequest request, Done done) override {
    int id = skyfling_http_send(request.method.c_str(), request.url.c_str(), request.body.c_str(), timeoutMs_);
    open_.push_back({id, std::move(done)});
  }

  void poll() override {
    while (!open_.empty()) {
      int status = 0;
      char* body = nullptr;
      char* error = nullptr;
      if (!skyfling_http_take(open_.front().id, &status, &body, &error)) return;
      HttpResponse response{status, take(body), take(error)};
      Done done = std::move(open_.front().done);
      open_.pop_front();
      done(response);
    }
  }

 private:
  struct Open {
    int id;
    Done done;
  };
  int timeoutMs_;
  std::deque<Open> open_;
};

}  // namespace

std::unique_ptr<HttpClient> openHttpClient(int timeoutSeconds) { return std::make_unique<FetchHttpClient>(timeoutSeconds); }

}  // namespace services
