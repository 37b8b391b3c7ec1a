#pragma once
// A player's sessions on one save, recorded: launches of the real game (the headless host over
// the real SQLite store and scores files) that fly record-beating runs, buy balls, claim the
// daily reward, watch the gem video, pause and quit, in an order drawn from a seed. Each of those
// is a moment the game promises to make what it has durable; each is held to it as it happens.

#include <cstdint>
#include <string>
#include <vector>

#include "promise_log.h"
#include "recording_vfs.h"

namespace power_cut {

struct Recording {
  std::vector<DiskOp> ops;  // what reached the disk, call by call
  PromiseLog log;           // what the store promised meanwhile
  int launches = 0;
  int runs = 0;
  int purchases = 0;
  int claims = 0;
  int gemVideos = 0;
  int pauses = 0;
  // The moments the game must make its progress durable (a run's end, a purchase, a claim, the
  // gem video's reward, a pause, quitting) at which the store was asked for nothing, in words.
  std::vector<std::string> unkept;
};

struct SessionPlan {
  std::uint32_t seed = 1;
  int actions = 12;     // runs, purchases, claims, gem videos, pauses and quits, drawn at random
  bool syncs = true;    // false: the record leaves every sync out
};

// Plays the plan on a fresh save in `folder` ("prefs.sqlite" and "prefs.scores.sqlite").
Recording recordSessions(const std::string& folder, const SessionPlan& plan);

}  // namespace power_cut
