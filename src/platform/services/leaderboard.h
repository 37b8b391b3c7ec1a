#pragma once
// The leaderboard service wrapper the game talks to: initialise once, hear when that is done,
// and submit each failed run's distance without waiting for an answer. The board behind it
// keeps the scores; the wrapper refuses values no run can produce before they reach it.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/services/clock.h"
#include "platform/services/log_sink.h"
#include "platform/services/online_board.h"
#include "platform/services/score_board.h"

namespace services {

struct LeaderboardOptions {
  bool cloudSave = false;     // kept for an online board; the local board saves locally anyway
  bool autoSignIn = true;     // sign in when initialisation completes, without the game's help
  bool autoCloudLoad = true;  // kept for an online board
};

class Leaderboard {
 public:
  using HandlerId = std::uint64_t;

  // `board` and `clock` must outlive the wrapper; `log` hears refused and failed submissions.
  Leaderboard(ScoreBoard& board, const Clock& clock, LogSink log = {});

  // Starts initialisation; it completes at the next pump, which raises the
  // initialisation-complete event once. Calls before that pump are folded into one.
  void initialize(const LeaderboardOptions& options);
  // True once an initialisation has completed.
  bool initialized() const { return initialized_; }
  // True once an initialisation with automatic sign-in has completed.
  bool signedIn() const { return signedIn_; }
  const LeaderboardOptions& options() const { return options_; }

  // Adds a handler for the initialisation-complete event; the id removes it again.
  HandlerId addInitializedHandler(std::function<void()> handler);
  // Safe from inside the handler itself; an unknown id is ignored.
  void removeInitializedHandler(HandlerId id);

  // Submits a score to the high-score board, stamped with the clock's time. Nothing reports
  // back; a score outside 0..kMaxPlausibleScore, a submission before sign-in and a failed
  // write are each dropped with a log line.
  void submitHighScore(std::int64_t score);

  // Completes a pending initialisation and raises its event, and moves the board's deliveries
  // along; call once per main-loop frame.
  void pump();

  // The online board behind the wrapper, or null when scores stay on this device.
  OnlineBoard* online() const { return dynamic_cast<OnlineBoard*>(&board_); }

 private:
  void log(const std::string& line) const;

  ScoreBoard& board_;
  const Clock& clock_;
  LogSink log_;
  LeaderboardOptions options_;
  bool pending_ = false;
  bool initialized_ = false;
  bool signedIn_ = false;
  HandlerId nextId_ = 1;
  std::vector<std::pair<HandlerId, std::function<void()>>> handlers_;
};

}  // namespace services
