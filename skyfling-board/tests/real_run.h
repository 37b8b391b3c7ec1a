#pragma once
// A run of real touch play, recorded by the game's own headless host as the ball was lost: the
// shoot button held while the bar filled, a short steered flight, then free flight to the end.
// It is what the board's tests submit, whole or edited as a cheat would edit it.

#include <cstdint>
#include <string>

namespace board_test {

struct RealRun {
  std::string record;
  std::int64_t meters = 0;  // the whole meters the record claims, and its replay reaches
};

// Played once per process, on first use.
const RealRun& realRun();
// The same play on the course laid from `seed` (realRun()'s is 5): another player's run. Each
// seed is played once per process.
const RealRun& realRunOn(std::uint32_t seed);

// The throw's release a quarter of a second earlier: the ball flies elsewhere from there on.
std::string withOneTouchMoved(const std::string& record);
// The same run, said to be of another version of the game.
std::string ofVersion(const std::string& record, const std::string& version);
// The same run, claiming to have reached `meters`.
std::string claiming(const std::string& record, std::int32_t meters);

}  // namespace board_test
