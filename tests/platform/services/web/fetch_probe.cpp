// The browser's HTTP client with handles for a script: fetch_http_client_test.mjs opens a
// client, sends requests, polls it as frames would and reads the answers that reached their
// callbacks. Node's fetch stands in for the browser's.

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/http_client.h"

namespace {

std::unique_ptr<services::HttpClient> gClient;
nlohmann::json gAnswers = nlohmann::json::array();

}  // namespace

// A new client with this timeout; the one before is closed with its open requests.
extern "C" EMSCRIPTEN_KEEPALIVE void probe_open(int timeoutSeconds) { gClient = services::openHttpClient(timeoutSeconds); }

extern "C" EMSCRIPTEN_KEEPALIVE void probe_close() { gClient.reset(); }

extern "C" EMSCRIPTEN_KEEPALIVE void probe_send(const char* method, const char* url, const char* body) {
  gClient->send({method, url, body}, [](const services::HttpResponse& r) {
    gAnswers.push_back({{"status", r.status}, {"body", r.body}, {"error", r.error}});
  });
}

// Runs the callbacks of the answers that have come; how many callbacks have run in all.
extern "C" EMSCRIPTEN_KEEPALIVE int probe_poll() {
  if (gClient) gClient->poll();
  return static_cast<int>(gAnswers.size());
}

// Every answer a callback took, in the order the callbacks ran, as a JSON array.
extern "C" EMSCRIPTEN_KEEPALIVE const char* probe_answers() {
  static std::string text;
  text = gAnswers.dump();
  return text.c_str();
}

int main() {}
