#pragma once
// Requests to a web service that never hold up a frame: send() hands a request over and returns
// at once; its answer arrives through the callback, run on the caller's thread from a later
// poll(). The back end is chosen when linking (curl/ on the desktop, a browser's fetch on the
// web); openHttpClient() makes the one linked in.

#include <functional>
#include <memory>
#include <string>

namespace services {

struct HttpRequest {
  std::string method;  // "GET", "POST" or "PUT"
  std::string url;     // http:// or https://
  std::string body;    // JSON, sent when not empty
};

struct HttpResponse {
  int status = 0;     // the HTTP status; 0 when no answer came (no network, refused, timed out)
  std::string body;
  std::string error;  // why no answer came, when status is 0
};

class HttpClient {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  // Starts the request; `done` runs exactly once, from a later poll(), in the order sent. Requests
  // still open when the client goes are dropped without their callback.
  virtual void send(HttpRequest request, Done done) = 0;
  // Runs the callbacks of the requests that have finished; call once per main-loop frame.
  virtual void poll() = 0;
};

// The platform's client; a request that takes longer than `timeoutSeconds` fails.
std::unique_ptr<HttpClient> openHttpClient(int timeoutSeconds = 10);

}  // namespace services
