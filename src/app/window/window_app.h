#pragma once
// The desktop game: the real scene in a window, played with the mouse or a touch screen, heard
// through the sound device. The same window can be driven by a script of the headless host's
// commands (for tests and bug reports), with one command of its own:
//   {"screenshot": "FILE.png"}   writes what the window shows now
//
//   skyfling [--windowed WxH] [--prefs PATH] [--seed N] [--clock device|fixed]
//            [--script FILE] [--screenshot FILE --frames N] [--board URL] [--scale auto|S]
//   skyfling --replay FILE [--windowed WxH] [--screenshot FILE --frames N] [--scale auto|S]
//
// --windowed picks the size in screen points (default: a portrait window that fits the screen).
// --script runs the script in the window, then closes it. --screenshot renders N frames of the
// game untouched (after the script, if one is given) and writes the last one as a PNG.
// Play reads the device's clock and draws a new course every launch; a script or a screenshot
// replays the same run: the headless host's fixed clock and seed 1, unless --clock or --seed
// says otherwise. --board sends the scores to that online leaderboard (http://host:port) instead
// of the one saved in the store, if any. --scale draws the 3D scene at a share S (0.5 to 1) of
// the window's resolution, or at one chosen from the measured frame time ("auto", the default
// in play; a script or a screenshot draws at 1, so its pictures are the same on every machine).
// The screen controls are always drawn at the full resolution.
// --replay shows the run of a record (app/replay/run_record.h) at the pace of play, on a save of
// its own in memory, prints its outcome as one JSON line and closes; with --screenshot, the
// picture after N of its frames.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// Which clock the game reads: the device's, or the host's fixed clock that scripts replay on.
enum class ClockChoice { Device, Fixed };

struct WindowArgs {
  int width = 0;  // 0: fit the screen
  int height = 0;
  std::optional<std::string> prefsPath;  // empty: the user's default store
  std::optional<std::uint32_t> seed;     // empty: 1 for a script or a screenshot, else a fresh one
  std::optional<ClockChoice> clock;      // empty: Fixed for a script or a screenshot, else Device
  std::string script;      // empty: play
  std::string screenshot;  // empty: none
  int frames = 60;         // frames rendered before the screenshot
  std::optional<std::string> board;  // the online leaderboard's address; empty: the saved one
  std::optional<float> scale;        // 0: chosen from the frame time; empty: the default above
  std::string replay;  // a run's record to show; empty: none
};

// Reads the window's options; nullopt with `error` saying which argument is wrong.
std::optional<WindowArgs> parseWindowArgs(int argc, char** argv, std::string& error);

// Whether this launch replays a fixed run (a script or a screenshot) rather than being played.
inline bool replays(const WindowArgs& args) { return !args.script.empty() || !args.screenshot.empty(); }
// The clock and the seed this launch runs on, the defaults above filled in.
ClockChoice clockOf(const WindowArgs& args);
std::uint32_t seedOf(const WindowArgs& args);
// The 3D scene's share of the resolution this launch draws at; 0: chosen from the frame time.
float sceneScaleOf(const WindowArgs& args);

// Runs the window until it is closed (or the script and screenshot are done). Exit status:
// 0 done, 1 no display, no usable graphics or a save another copy plays on (one line on `err`
// says why) or a replay that did not end as its record claims, 2 a bad argument, script line or
// file.
int runWindow(const WindowArgs& args, std::ostream& out, std::ostream& err);

// The entry point for `skyfling` without --headless: parse, then run.
int windowMain(int argc, char** argv);

}  // namespace app
