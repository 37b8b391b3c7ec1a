#pragma once
// Power cuts at random points of a recording: each cut's files rebuilt in every way a disk may
// leave them (disk_after_cut.h), then held to what the store promised. A rebuilt save must pass
// SQLite's integrity check, open in the game as it is (not moved aside), and hold exactly one of
// the states the store went through, no older than the last one a save or a transaction made
// durable before the cut. A state the store never held is half a transaction (half a purchase).

#include <cstdint>
#include <string>
#include <vector>

#include "sessions.h"

namespace power_cut {

struct CutFigures {
  long cuts = 0;
  long rebuilt = 0;       // saves rebuilt: cuts times the ways
  long corrupt = 0;       // failed the integrity check, or the game would not open it as it is
  long older = 0;         // a state older than the last durability point before the cut
  long neverWritten = 0;  // a state the store never held: half a transaction
  std::vector<std::string> examples;  // the first few failures, in words

  long failures() const { return corrupt + older + neverWritten; }
};

// `cuts` cut points drawn from `seed` over the recording (its very end among them), each
// rebuilt in every way in the folder `scratch` (emptied as it goes).
CutFigures checkCuts(const Recording& recording, int cuts, std::uint32_t seed, const std::string& scratch);

}  // namespace power_cut
