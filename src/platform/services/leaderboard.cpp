/*
 * Screens scores on their way to the board and turns a start request into one deferred event.
 * initialize() only stores the options and sets a flag; the next pump() gives the board its turn,
 * then acts on that flag. Until a pump has signed the player in, submitHighScore() drops what it
 * is given.
 */
#include "platform/services/leaderboard.h"

#include <algorithm>
#include <string>
#include <utility>

namespace services {

Leaderboard::Leaderboard(ScoreBoard& board, const Clock& clock, LogSink log)
    : board_(board), clock_(clock), log_(std::move(log)) {}

void Leaderboard::initialize(const LeaderboardOptions& options) {
  options_ = options;
  pending_ = true;
}

Leaderboard::HandlerId Leaderboard::addInitializedHandler(std::function<void()> handler) {
  const HandlerId id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void Leaderboard::removeInitializedHandler(HandlerId id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void Leaderboard::submitHighScore(std::int64_t score) {
  if (!plausibleScore(score)) {
    log("leaderboard: refused score " + std::to_string(score) + " (outside 0.." +
        std::to_string(kMaxPlausibleScore) + ")");
    return;
  }
  if (!signedIn_) {
    log("leaderboard: not signed in; score " + std::to_string(score) + " not submitted");
    return;
  }
  std::string error;
  if (!board_.record(Submission{score, clock_.now()}, error)) {
    log("leaderboard: score " + std::to_string(score) + " not kept: " + error);
  }
}

void Leaderboard::pump() {
  board_.pump();
  if (!pending_) return;
  // Cleared before the handlers run, so a handler that calls initialize() gets a new round at the
  // next pump.
  pending_ = false;
  initialized_ = true;
  // Sign-in sticks: a later initialisation with autoSignIn off does not undo it.
  signedIn_ = signedIn_ || options_.autoSignIn;
  // A copy, and a check per call: a handler commonly removes itself, and may remove others.
  const auto handlers = handlers_;
  for (const auto& entry : handlers) {
    const bool stillThere = std::any_of(handlers_.begin(), handlers_.end(),
                                        [&](const auto& live) { return live.first == entry.first; });
    if (stillThere) entry.second();
  }
}

void Leaderboard::log(const std::string& line) const {
  if (log_) log_(line);
}

}  // namespace services
