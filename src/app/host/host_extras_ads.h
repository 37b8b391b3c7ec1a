#pragma once
// What the two ad networks add to the headless host:
//
//   {"ad_ready": {"network": "placement", "placement": NAME, "ready": B}}
//   {"ad_ready": {"network": "unit", "format": "interstitial"|"rewarded", "ready": B}}
//       makes a placement ready (or not) now, or marks the unit network's newest ad object of
//       that format loaded (or not); the network's ready / loaded event follows at the next frame
//   {"ad_finish": "finished"|"skipped"|"failed"|"closed"|"earned"}
//       ends the full-screen ad being shown; its network reports the end at the next frame
//       (the unit network's "earned" is the reward event followed by the close)
//   {"state": true}   gains "adShowing" (null, or {"network", "name"} of the ad on the screen;
//                     game frames stand still meanwhile) and "isAdSeen"
//   {"call": "_RewardedVideo._ShowRewardedVideo", "args": [NAME]} and the banner operations

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host/call_registry.h"
#include "app/host/host_state.h"
#include "app/host/reports.h"

namespace app {

// Runs `cmd` when it is one of the ad commands above and returns true; a bad value leaves its
// reason in `error` (and runs nothing). A well-formed request the networks cannot follow (an
// unknown placement, no ad object of that format, no ad showing) writes a warning to the
// host's output instead. False for every other command.
bool runAdCommand(Host& host, Host::State& s, const nlohmann::json& cmd, std::string& error);
// The names of those commands.
std::vector<std::string> adCommandNames();

// Adds "adShowing" and "isAdSeen" to a state report.
void addAdState(Host::State& s, OrderedJson& report);

// The ad manager's and the rewarded-video component's operations for "call".
void addAdOperations(CallRegistry& r);

}  // namespace app
