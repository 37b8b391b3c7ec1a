#pragma once
// The board's HTTP face (routes in board_protocol.h). Every request is answered with JSON; bad
// input gets a 4xx that says what is wrong and stores nothing; a back end that fails gets 503.
// Logs name routes, statuses and back-end failures, never a player's id or name.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/rate_limiter.h"
#include "server/storage.h"

namespace board {

struct ServerOptions {
  int playerLimit = 30;    // score and name writes per player per minute; 0: no limit
  int addressLimit = 600;  // requests per client address per minute and server; 0: no limit
  // Players the board has never seen that one address may bring in an hour; 0: no limit. Ids
  // cost nothing to make, so without it one address could fill the board with new players.
  int newPlayerLimit = 20;
  // The page origin allowed to call the board from a browser ("*": any page; the board uses no
  // cookies, so any page may read what it answers).
  std::string corsOrigin = "*";
  // Behind a balancer every request comes from the balancer: take the client's address from the
  // last X-Forwarded-For hop instead. Only where the balancer sets that header itself.
  bool trustForwardedFor = false;
  // A client that sends or reads nothing for this long is refused; an idle connection is closed
  // after keepAliveSeconds. A game sends one request a run, so connections need not idle long.
  std::chrono::milliseconds ioTimeout{5000};
  int keepAliveSeconds = 2;
  // From a request's first byte to its answer's last: a client that trickles its bytes is cut
  // off here, however steadily it sends.
  std::chrono::milliseconds requestDeadline{10'000};
  // At stop, requests in flight get this long to finish; idle connections close at once.
  std::chrono::milliseconds stopGrace{2000};
  // Connections one address may hold open at once (0: no limit; never with trustForwardedFor,
  // where every connection comes from the balancer), so that one client cannot take every
  // thread. A phone's carrier may put many players behind one address: keep it generous.
  int connectionsPerAddress = 64;
  // Connections served at once, a thread each, started as connections come; the ones beyond
  // wait for a connection to close.
  int threads = 1024;
  // Every player's board screen reads the same top list: an answer is reused for this long
  // (0: never), so reads cost the back end a few queries a second however many players look. A
  // new score shows in the list within this time (at once in its own answer and the player's
  // standing).
  std::chrono::milliseconds topCacheTime{250};
  bool accessLog = false;
  std::function<void(std::string_view)> log;  // one line per call; empty: silent
};

// Where a server counts its budgets; each must outlive the server.
struct Budgets {
  // Per player per minute: shared by every server of a board, so a balancer may send a player
  // anywhere.
  RateLimiter& players;
  // Per address per minute: this server's own (a balancer that spreads one address over n
  // servers lets it send n times its budget), so that counting costs no round trip.
  RateLimiter& addresses;
  // New players per address per hour: shared like the players' (spent rarely, so sharing costs
  // little).
  RateLimiter& newPlayers;
};

class Server {
 public:
  Server(Storage& storage, Budgets budgets, ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds host:port (port 0: a free one); the bound port, or -1 when it cannot be bound.
  int bind(const std::string& host, int port);
  // Serves the bound port until stop(); false when it could not serve.
  bool serve();
  // Stops serve() from any thread; requests in flight get options.stopGrace to finish.
  void stop();
  // Blocks until serve() is accepting connections.
  void waitUntilServing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace board
