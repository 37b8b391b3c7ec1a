#pragma once
// RunWatch: how the game asks to be shown a recorded run in place of play: the player's best
// run, or one a leaderboard serves. The host installs it with the best run it keeps, and the
// window or the page shows the run asked for once the frame is over; without one (the game's
// own tests) there is nothing to watch and nothing is offered.

#include <cstdint>
#include <vector>

class RunWatch {
 public:
  virtual ~RunWatch() = default;
  // The player's best run is kept and can be shown.
  virtual bool hasBest() const = 0;
  // Asks to be shown the player's best run.
  virtual void watchBest() = 0;
  // Asks to be shown the run of this record (a leaderboard's best).
  virtual void watch(std::vector<std::uint8_t> record) = 0;

  // The one the game asks (not owned; it must outlive the game); null: none.
  static void install(RunWatch* watch);
  static RunWatch* installed();
};
