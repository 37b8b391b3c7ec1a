#pragma once
// The verdict on a run's record: the game's own replay plays it (no window, no sound, no
// network) and the score must be the whole meters the run reaches. A record of another version
// of the game, one that does not parse, one of a scripted run and one whose replay ends
// elsewhere than it claims are refused, each with the replay's own reason. An accepted verdict
// names the seed of the run's course, which the board holds against copies of its best runs.

#include <cstdint>
#include <string_view>

#include "server/run_queue.h"

namespace board {

Verdict judgeRun(std::string_view record, std::int64_t score);

}  // namespace board
