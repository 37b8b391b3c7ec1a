#pragma once
// LeaderBoard: submits the distance of every failed run to the online high-score board, and
// fetches the board's best run to be watched. The app installs the platform's leaderboard
// service; without one (tests, offline tools) the score is only logged.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/single_instance.h"

namespace services {
class Leaderboard;
}

class LeaderBoard : public engine::Behaviour, public engine::SingleInstance<LeaderBoard> {
 public:
  // The platform service scores go to (not owned); null: scores are only logged. Class-wide,
  // so it outlives scene reloads.
  static void installService(services::Leaderboard* service);
  static services::Leaderboard* service();
  // True when the scores go to an online board, whose best run can be watched.
  static bool online();
  // Asks the online board for its best run and, once it comes, to be shown it (RunWatch).
  static void watchBoardsBest();

  void Awake() override;
  void OnDestroy() override;

  // Logs "value to leaderboard:" + the run's whole meters and submits them.
  void UpdateLeader();
  // The service's initialisation-complete handler: it only unsubscribes itself.
  void Leader();

 private:
  std::uint64_t leaderHandler_ = 0;  // the subscription of Leader; 0 once it is gone
};
