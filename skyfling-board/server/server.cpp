/*
 * Serves the board over HTTP: Impl binds the routes to a Storage, the rate budgets and a bounded
 * HTTP server. A request first passes preRoute, which checks its framing and the address's budget;
 * a handler then reads and checks its input, calls the storage inside guarded() and writes JSON.
 * fillError gives a body to failures that no handler described. Handlers run on several threads
 * and share the top-list cache, which has its own mutex. The owner must call bind() before
 * serve(), and stop() ends serving.
 */
#include "server/server.h"

#include <httplib.h>
#include <sys/random.h>
#include <sys/socket.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "board_protocol.h"
#include "server/bounded_http.h"
#include "server/connection_threads.h"
#include "server/request_body.h"
#include "server/requests.h"
#include "server/routes.h"

namespace board {
namespace {

using Json = nlohmann::json;
namespace proto = board_protocol;

// How long a thread whose connection closed waits for the next one before it ends.
constexpr std::chrono::milliseconds kThreadLinger{30'000};

// The id part also matches nothing at all, so an empty id reaches the handler and gets a 400 that
// explains it. It excludes slashes, so the record pattern cannot also match a status path.
const std::string kPlayerPattern = std::string(proto::kPlayersPath) + "([^/]*)";
const std::string kRunPattern = std::string(proto::kRunsPath) + "([^/]*)";
const std::string kRunStatusPattern = kRunPattern + std::string(proto::kStatusSuffix);

void answer(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void refuse(httplib::Response& res, int status, std::string_view message) {
  answer(res, status, Json{{"error", message}});
}

Json standingJson(const Standing& s) {
  return Json{{"best", s.best}, {"rank", s.rank}, {"name", s.name}};
}

// There is no default label, so a compiler can warn when a new state is not handled; pending is
// the fallback.
std::string_view stateName(RunState state) {
  switch (state) {
    case RunState::Accepted: return proto::kAccepted;
    case RunState::Refused: return proto::kRefused;
    case RunState::Pending: break;
  }
  return proto::kPending;
}

// Rank appears only when the storage gave one, and reason only for a refused run, so clients must
// treat both as optional.
Json runJson(const RunStatus& s) {
  Json body{{"status", stateName(s.state)}, {"score", s.score}};
  if (s.rank) body["rank"] = *s.rank;
  if (s.state == RunState::Refused) body["reason"] = s.reason;
  return body;
}

std::string tooLarge(std::size_t limit) {
  return "the body is larger than " + std::to_string(limit) + " bytes";
}

// A run's id: 128 bits from the system's random source, so that no two boards give one twice.
std::string newRunId() {
  std::uint8_t bits[16];
  for (std::size_t got = 0; got < sizeof bits;) {
    // getrandom may return fewer bytes than asked, or -1 when a signal interrupts it. Only a
    // positive count advances, so no byte of the id is left unset.
    const ssize_t n = getrandom(bits + got, sizeof bits - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (std::uint8_t b : bits) {
    // High half first: 0xa7 gives "a7", so 16 bytes make the 32 lowercase digits that runIdProblem
    // accepts.
    id.push_back(kHex[b >> 4]);
    id.push_back(kHex[b & 15]);
  }
  return id;
}

HttpBounds boundsFor(const ServerOptions& o) {
  HttpBounds b;
  b.ioTimeout = o.ioTimeout;
  b.requestDeadline = o.requestDeadline;
  b.stopGrace = o.stopGrace;
  b.keepAlive = std::chrono::seconds(o.keepAliveSeconds);
  b.maxHeaderBytes = proto::kMaxHeaderBytes;
  // A body's own limit is its route's; this one also bounds a chunked body's framing.
  b.maxRequestBytes = proto::kMaxHeaderBytes + 2 * largestBody() + 4096;
  // Behind a balancer the connections come from its address, so counting them per address would
  // lump all clients together.
  b.connectionsPerAddress = o.trustForwardedFor ? 0 : o.connectionsPerAddress;
  b.corsOrigin = o.corsOrigin;
  return b;
}

}  // namespace

// Holds what the handlers share. They capture `this`, so an Impl must stay at one address while
// the server lives; Server keeps it behind a pointer.
struct Server::Impl {
  // boundsFor reads the member, since the parameter of the same name has been moved from by then.
  // That needs `options` to stay declared before `http`, as members are initialized in declaration
  // order.
  Impl(Storage& storage, Budgets budgets, ServerOptions options)
      : storage(storage), budgets(budgets), options(std::move(options)), http(boundsFor(this->options)) {}

  void log(std::string_view line) const {
    if (options.log) options.log(line);
  }

  std::string clientAddress(const httplib::Request& req) const {
    if (options.trustForwardedFor && req.has_header("X-Forwarded-For")) {
      // The balancer appends the address it saw; earlier hops are the client's own claims.
      const std::string hops = req.get_header_value("X-Forwarded-For");
      // For "a, b" the comma is at 1, the rest is " b", and skipping the space leaves "b". With no
      // comma the whole value is the address.
      const std::size_t comma = hops.rfind(',');
      std::string last = comma == std::string::npos ? hops : hops.substr(comma + 1);
      const std::size_t start = last.find_first_not_of(' ');
      // Nothing but spaces after the last comma falls back to the connection's own address.
      return start == std::string::npos ? req.remote_addr : last.substr(start);
    }
    return req.remote_addr;
  }

  // False, with the refusal written, when `key` has spent its budget for this window (429) or
  // the budgets cannot be read (503).
  bool withinBudget(RateLimiter& limiter, std::string_view key, int limit, httplib::Response& res,
                    std::string_view refusal = "too many requests") {
    int wait = 0;
    try {
      // The result is the seconds to wait, 0 meaning within budget. A failing back end refuses the
      // request rather than letting it through uncounted.
      wait = limiter.hit(key, limit);
    } catch (const StorageError& e) {
      unavailable(res, e);
      return false;
    }
    if (wait == 0) return true;
    res.set_header("Retry-After", std::to_string(wait));
    refuse(res, 429, std::string(refusal) + "; try again in " + std::to_string(wait) + " s");
    return false;
  }

  // The detail goes to the log only; the client gets a fixed message.
  void unavailable(httplib::Response& res, const StorageError& e) {
    log(std::string("storage: ") + e.what());
    refuse(res, 503, "the board cannot be reached; try again later");
  }

  // Runs a storage call, answering 503 when the back end fails.
  template <class F>
  void guarded(httplib::Response& res, F&& call) {
    // A return inside `call` leaves only the lambda, so the handlers make this their last step.
    // Exceptions of other types pass on to the exception handler, which answers 500.
    try {
      call();
    } catch (const StorageError& e) {
      unavailable(res, e);
    }
  }

  // The top list's answer for `count`, from the cache while it is fresh.
  std::string topAnswer(int count) {
    // Taken before the storage is read, so the time a slow read needs counts against the entry's
    // freshness.
    const auto now = std::chrono::steady_clock::now();
    {
      // The lock ends with this block, so a slow storage call does not hold up readers of other
      // counts. The price is that several threads missing at once each ask the storage.
      const std::lock_guard lock(topMutex);
      auto it = topCache.find(count);
      if (it != topCache.end() && now < it->second.expires) return it->second.body;
    }
    Json top = Json::array();
    for (const TopEntry& e : storage.top(count))
      top.push_back(Json{{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"run", e.run}});
    std::string body = Json{{"top", top}}.dump();
    // A cache time of 0 stores nothing, so each request reads the storage.
    if (options.topCacheTime.count() > 0) {
      const std::lock_guard lock(topMutex);
      // Stale entries are overwritten, not erased. The map stays bounded because readTopCount lets
      // through only 1 to kMaxTop.
      topCache[count] = CachedTop{now + options.topCacheTime, body};
    }
    return body;
  }

  // The whole body of a request, at most `limit` bytes; nullopt with the refusal written when it
  // is larger, or does not come in time.
  std::optional<std::string> readBody(const httplib::ContentReader& reader, std::size_t limit,
                                      httplib::Response& res) {
    std::string body;
    bool over = false;
    const bool whole = reader([&](const char* data, std::size_t length) {
      // Tested before appending, so the text held never exceeds the limit: with a limit of 100 and
      // 90 bytes held, a piece of 20 is dropped and the false returned stops the reader.
      over = body.size() + length > limit;
      if (!over) body.append(data, length);
      return !over;
    });
    if (whole) return body;
    // What is left of the body is still on its way: the connection cannot take another request.
    BoundedHttpServer::closeAfterAnswer(res);
    const Refusal why = BoundedHttpServer::refusalHere();
    // `over` goes first: stopping the reader ourselves also makes it report failure, and the
    // server then has no refusal of its own to explain it.
    if (over || why == Refusal::RequestTooLarge) refuse(res, 413, tooLarge(limit));
    else if (why == Refusal::TimedOut || why == Refusal::Stopping) refuse(res, 408, "the request took too long");
    else refuse(res, 400, "the body could not be read");
    return std::nullopt;
  }

  // Checks run from cheap to costly: size, form, the player's budget, then storage. The budget
  // comes after parsing because its key needs a valid player id.
  void postScore(const httplib::Request& req, httplib::Response& res,
                 const httplib::ContentReader& reader) {
    const std::optional<std::string> text = readBody(reader, proto::kMaxScoreBodyBytes, res);
    if (!text) return;
    Parsed<Submission> in = readSubmission(*text);
    if (!in.value) return refuse(res, 400, in.error);
    Submission& submission = *in.value;
    if (!withinBudget(budgets.players, "player:" + submission.player, options.playerLimit, res)) return;
    // Chosen once, before the first attempt, so a second attempt below submits under the same id.
    submission.run = newRunId();
    guarded(res, [&] {
      using Outcome = SubmitResult::Outcome;
      // With no limit on new players the first attempt may add one at once. Otherwise it doubles
      // as the test for whether the player is known.
      submission.mayAddPlayer = options.newPlayerLimit <= 0;
      SubmitResult r = storage.submit(submission);
      if (r.outcome == Outcome::UnknownPlayer) {
        // Only a player the board has never seen spends the address's budget of new ones.
        if (!withinBudget(budgets.newPlayers, "new-players:" + clientAddress(req),
                          options.newPlayerLimit, res, "too many new players from one address"))
          return;
        // The refused attempt stored nothing in Redis, whose script returns before its first
        // write, so submitting again cannot count as a duplicate of it.
        submission.mayAddPlayer = true;
        r = storage.submit(submission);
      }
      switch (r.outcome) {
        case Outcome::SeqTooFar:
          // last_seq tells the client where to resume its numbering.
          return answer(res, 409,
                        Json{{"error", "seq " + std::to_string(*submission.seq) + " is more than " +
                                           std::to_string(proto::kMaxSeqJump) +
                                           " past the last one seen"},
                             {"last_seq", r.lastSeq}});
        case Outcome::Duplicate: {
          // A resend whose first answer was lost: what became of the run it sent.
          Json body{{"duplicate", true}};
          // The run is empty when the seq is older than the last one, and its status may be gone;
          // the answer is then only {"duplicate": true}.
          const std::optional<RunStatus> status = r.run.empty() ? std::nullopt : storage.run(r.run);
          if (status) {
            body.update(runJson(*status));
            body["run"] = r.run;
          }
          return answer(res, 200, body);
        }
        case Outcome::Taken:
        // UnknownPlayer is listed to complete the switch; the second attempt was allowed to add
        // the player.
        case Outcome::UnknownPlayer: break;
      }
      // 202, not 200: the score is queued and counts only once a verifier accepts it. The client
      // follows it with the run's id.
      answer(res, 202, Json{{"run", r.run}, {"status", proto::kPending}, {"duplicate", false}});
    });
  }

  void getRunStatus(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    if (std::string problem = runIdProblem(id); !problem.empty()) return refuse(res, 400, problem);
    guarded(res, [&] {
      const std::optional<RunStatus> s = storage.run(id);
      if (!s) return refuse(res, 404, "no such run");
      answer(res, 200, runJson(*s));
    });
  }

  // Answers with the stored bytes as base64, since JSON text cannot carry arbitrary bytes.
  void getRecord(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    if (std::string problem = runIdProblem(id); !problem.empty()) return refuse(res, 400, problem);
    guarded(res, [&] {
      const std::optional<std::string> record = storage.record(id);
      if (!record)
        return refuse(res, 404, "no record of this run is kept: only the best " +
                                    std::to_string(proto::kKeptRecords) + " runs' are");
      // A run's record never changes.
      res.set_header("Cache-Control", "public, max-age=31536000, immutable");
      // Only a view of the record for the encoder, so `record` must outlive the call, as it does
      // here.
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(record->data());
      answer(res, 200, Json{{"run", id}, {"record", proto::encodeBase64(std::span(bytes, record->size()))}});
    });
  }

  void getTop(const httplib::Request& req, httplib::Response& res) {
    // An absent parameter also reads as an empty string, so has_param is what separates "?n=",
    // which is refused, from no n, which gets the default.
    const std::string n = req.get_param_value("n");
    Parsed<int> count = readTopCount(req.has_param("n") ? &n : nullptr);
    if (!count.value) return refuse(res, 400, count.error);
    guarded(res, [&] {
      // The cached text is already JSON, so it is sent directly instead of through answer(). If
      // topAnswer throws, guarded() replaces this status with 503.
      res.status = 200;
      res.set_content(topAnswer(*count.value), "application/json");
    });
  }

  void getPlayer(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    if (std::string problem = playerIdProblem(id); !problem.empty()) return refuse(res, 400, problem);
    guarded(res, [&] {
      const std::optional<Standing> s = storage.player(id);
      if (!s) return refuse(res, 404, "no such player");
      answer(res, 200, standingJson(*s));
    });
  }

  void putPlayer(const httplib::Request& req, httplib::Response& res,
                 const httplib::ContentReader& reader) {
    // The body is read before the id is checked, so that an early refusal does not leave it on a
    // connection that stays open.
    const std::optional<std::string> text = readBody(reader, proto::kMaxBodyBytes, res);
    if (!text) return;
    const std::string id = req.matches[1];
    if (std::string problem = playerIdProblem(id); !problem.empty()) return refuse(res, 400, problem);
    Parsed<std::string> name = readRename(*text);
    if (!name.value) return refuse(res, 400, name.error);
    // The key is the same as in postScore, so renames and scores draw on one budget. A malformed
    // request returns earlier and costs the player nothing.
    if (!withinBudget(budgets.players, "player:" + id, options.playerLimit, res)) return;
    guarded(res, [&] {
      if (!storage.rename(id, *name.value)) return refuse(res, 404, "no such player");
      answer(res, 200, Json{{"name", *name.value}});
    });
  }

  // Catches the error itself instead of using guarded(), so that the failure also carries the "ok"
  // field.
  void health(httplib::Response& res) {
    try {
      storage.ping();
      answer(res, 200, Json{{"ok", true}});
    } catch (const StorageError& e) {
      log(std::string("storage: ") + e.what());
      answer(res, 503, Json{{"ok", false}, {"error", "the storage does not answer"}});
    }
  }

  // Every failure gets a JSON body; a known route asked with the wrong method is a 405.
  void fillError(const httplib::Request& req, httplib::Response& res) {
    // The handlers' own 404s, such as "no such run", carry a body, so an empty one means that no
    // route matched. If the path is known, the method was at fault.
    if (res.status == 404 && res.body.empty()) {
      const std::string_view allowed = allowedMethods(req.path);
      if (!allowed.empty()) {
        res.set_header("Allow", std::string(allowed));
        return refuse(res, 405, "this route does not take " + req.method);
      }
      return refuse(res, 404, "no such route");
    }
    if (!res.body.empty()) return;
    // The bounded server may have cut the request off for a reason the library's status does not
    // show, so its reason is asked first.
    switch (BoundedHttpServer::refusalHere()) {
      case Refusal::HeaderTooLarge:
        return refuse(res, 431, "the request's headers are larger than " +
                                    std::to_string(proto::kMaxHeaderBytes) + " bytes");
      case Refusal::RequestTooLarge: return refuse(res, 413, "the request is too large");
      case Refusal::TimedOut:
      case Refusal::Stopping: return refuse(res, 408, "the request took too long");
      case Refusal::None: break;
    }
    // Reached when the library itself found the body too large; the limit named is the route's.
    if (res.status == 413) return refuse(res, 413, tooLarge(bodyLimit(req.method, req.path)));
    if (res.status == 414) return refuse(res, 414, "the address is too long");
    refuse(res, res.status, "the request was refused");
  }

  // Before the body is read: its encoding and length, then the address's budget.
  httplib::Server::HandlerResponse preRoute(const httplib::Request& req, httplib::Response& res) {
    using Response = httplib::Server::HandlerResponse;
    int status = 0;
    // A GET with Content-Length 10 has limit 0: bodyProblem lets it pass and the handler answers
    // it, but the connection closes afterwards because nobody reads those 10 bytes.
    const std::size_t limit = bodyLimit(req.method, req.path);
    const std::string_view problem = bodyProblem(req, limit, status);
    bool refused = !problem.empty();
    if (refused) refuse(res, status, status == 413 ? tooLarge(limit) : std::string(problem));
    // Health checks come from the balancer, many a minute: never refused.
    if (!refused && req.path != proto::kHealthPath)
      refused = !withinBudget(budgets.addresses, "address:" + clientAddress(req),
                              options.addressLimit, res);
    // A body no handler reads must not be taken for the next request on the connection.
    if (!problem.empty() || (hasBody(req) && (refused || limit == 0)))
      BoundedHttpServer::closeAfterAnswer(res);
    // Handled stops the library from routing the request, so the refusal already written is what
    // the client gets.
    return refused ? Response::Handled : Response::Unhandled;
  }

  // Must run before the socket is bound, as the socket options set here take effect when it is
  // created.
  void install() {
    // Bodies are read by the handlers, each to its route's limit; this bounds the library's own.
    http.set_payload_max_length(largestBody());
    const auto io = options.ioTimeout;
    // The library takes seconds and microseconds: 2500 ms becomes 2 and 500000.
    http.set_read_timeout(io.count() / 1000, (io.count() % 1000) * 1000);
    http.set_write_timeout(io.count() / 1000, (io.count() % 1000) * 1000);
    http.set_tcp_nodelay(true);
    const auto most = static_cast<std::size_t>(options.threads);
    // The library calls this when it starts to listen, and owns and deletes the queue it gets.
    http.new_task_queue = [most] { return new ConnectionThreads(most, kThreadLinger); };
    // Setting this replaces the library's default options, so they are applied by hand first. The
    // descriptor is kept because bind() needs it to listen again.
    http.set_socket_options([this](int sock) {
      httplib::default_socket_options(sock);
      listening = sock;
    });
    // Default headers go on refusals too, so a page from the allowed origin can read the error
    // text.
    http.set_default_headers({{"Access-Control-Allow-Origin", options.corsOrigin}});

    http.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return preRoute(req, res); });
    http.Post(std::string(proto::kScoresPath),
              [this](const httplib::Request& req, httplib::Response& res,
                     const httplib::ContentReader& reader) { postScore(req, res, reader); });
    http.Get(std::string(proto::kTopPath),
             [this](const httplib::Request& req, httplib::Response& res) { getTop(req, res); });
    http.Get(kPlayerPattern,
             [this](const httplib::Request& req, httplib::Response& res) { getPlayer(req, res); });
    http.Put(kPlayerPattern,
             [this](const httplib::Request& req, httplib::Response& res,
                    const httplib::ContentReader& reader) { putPlayer(req, res, reader); });
    http.Get(kRunStatusPattern,
             [this](const httplib::Request& req, httplib::Response& res) { getRunStatus(req, res); });
    http.Get(kRunPattern,
             [this](const httplib::Request& req, httplib::Response& res) { getRecord(req, res); });
    http.Get(std::string(proto::kHealthPath),
             [this](const httplib::Request&, httplib::Response& res) { health(res); });
    // A browser asks before it posts JSON to another origin.
    http.Options(".*", [](const httplib::Request& req, httplib::Response& res) {
      const std::string_view allowed = allowedMethods(req.path);
      if (allowed.empty()) return refuse(res, 404, "no such route");
      res.status = 204;
      res.set_header("Access-Control-Allow-Methods", std::string(allowed));
      res.set_header("Access-Control-Allow-Headers", "Content-Type");
      res.set_header("Access-Control-Max-Age", "86400");
    });
    http.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& req, httplib::Response& res) {
          fillError(req, res);
          return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler([this](const httplib::Request&, httplib::Response& res,
                                      std::exception_ptr ep) {
      // Rethrowing is the way to learn the type behind an exception_ptr; what is not a
      // std::exception has no message to log.
      try {
        std::rethrow_exception(ep);
      } catch (const std::exception& e) {
        log(std::string("request failed: ") + e.what());
      } catch (...) {
        log("request failed");
      }
      refuse(res, 500, "the board failed to answer");
    });
    if (options.accessLog) {
      http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        // Logs the route's name instead of the path, which keeps player and run ids out of the
        // log.
        log(req.method + " " + std::string(routeOf(req.path)) + " " + std::to_string(res.status));
      });
    }
  }

  struct CachedTop {
    std::chrono::steady_clock::time_point expires;
    std::string body;
  };

  // Only a reference: the storage must outlive the server.
  Storage& storage;
  Budgets budgets;
  ServerOptions options;
  // Guards topCache, which request threads read and write.
  std::mutex topMutex;
  std::map<int, CachedTop> topCache;  // by the count asked for
  // Declared after the state its handlers use, so it is destroyed before that state.
  BoundedHttpServer http;
  int listening = -1;  // the socket bind() listens on
};

Server::Server(Storage& storage, Budgets budgets, ServerOptions options)
    : impl_(std::make_unique<Impl>(storage, budgets, std::move(options))) {
  // Done once Impl is fully built, since the handlers registered here keep its address.
  impl_->install();
}

Server::~Server() { stop(); }

// Returns the port in use, or -1 on failure. Port 0 lets the system choose a free one, and the
// result is how the caller learns which.
int Server::bind(const std::string& host, int port) {
  const int bound = port == 0 ? impl_->http.bind_to_any_port(host)
                              : (impl_->http.bind_to_port(host, port) ? port : -1);
  // The library listens with a queue of 5 connections. Past that Linux drops the handshakes of
  // new connections, and their clients retry after 1 s, then 3 s: a burst of players (or a
  // client's reconnects under load) would wait seconds before the server sees them. Linux takes
  // a second listen() on the same socket as a new queue length.
  if (bound > 0 && ::listen(impl_->listening, SOMAXCONN) != 0) return -1;
  return bound;
}

// Blocks the calling thread until serving ends, so stop() has to come from another one.
bool Server::serve() { return impl_->http.listen_after_bind(); }

void Server::stop() { impl_->http.stopServing(); }

// Polls each millisecond and has no time limit: it returns only once serve() is running on another
// thread.
void Server::waitUntilServing() const {
  while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace board
