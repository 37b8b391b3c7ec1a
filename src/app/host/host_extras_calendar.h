#pragma once
// What the daily calendar, the cameras, the catapult's colours, the demo scene and the
// leaderboard add to the headless host:
//
//   {"clock_advance": {"hours": H}}   moves the fixed clock (the calendar reads it at start-up
//                                     and when the application comes back); refused when the
//                                     run reads the device's own clock
//   {"app_pause": true}               the application goes to the background
//   {"app_resume": true}              and comes back
//   {"state": true}                   gains "camera": {"position"}, "calendar": {"availableReward",
//                                     "lastReward"} and "leaderboard": {"best", "submitted"}
//   {"call": "RewardCalendar.ClaimPrize"} and the other operations listed in the .cpp

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host/call_registry.h"
#include "app/host/host_state.h"
#include "app/host/reports.h"

namespace app {

// Gives the game the host's device clock and the pointer ray that turns a touch on the world
// into a tap on the collider under it. Call once the state exists.
void installCalendarServices(Host::State& s);
// Takes both back (before the state goes).
void removeCalendarServices();

// Runs `cmd` when it is one of the commands above and returns true; a bad value leaves its
// reason in `error` (and runs nothing). False for every other command.
bool runCalendarCommand(Host& host, Host::State& s, const nlohmann::json& cmd, std::string& error);
// The names of those commands.
std::vector<std::string> calendarCommandNames();

// Adds "camera", "calendar" and "leaderboard" to a state report; null where the scene lacks one.
void addCalendarState(Host::State& s, OrderedJson& report);

// The calendar's, the catapult colours' and the demo scene's operations for "call".
void addCalendarOperations(CallRegistry& r);

}  // namespace app
