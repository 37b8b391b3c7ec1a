/*
 * Turns the command line into a WindowArgs and runs the window session it describes. Parsing
 * leaves choices the user did not make empty; clockOf, seedOf and sceneScaleOf settle them later,
 * by whether a script or a screenshot makes the launch a fixed run. runWindow takes script,
 * screenshot and play in that order and returns at the first step that fails.
 */
#include "app/window/window_app.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string_view>

#include "app/host/command_line.h"
#include "app/host/script_file.h"
#include "app/window/window_session.h"
#include "platform/render/resolution_scale.h"
#include "platform/prefs/store.h"

namespace app {
namespace {

// "auto" (0) or a share from the lowest a chosen scale goes to, up to 1.
bool parseScale(std::string_view text, float& scale) {
  if (text == "auto") {
    scale = 0;
    return true;
  }
  // strtof needs a terminated string, which a string_view does not promise, hence the copy.
  std::string copy(text);
  char* end = nullptr;
  float value = std::strtof(copy.c_str(), &end);
  // strtof stops at the first character it cannot read, so "0.75x" leaves end short of the copy's
  // end and is refused. The range test is negated as a whole so that "nan", which strtof accepts
  // and which fails both comparisons, is refused too.
  if (copy.empty() || end != copy.c_str() + copy.size() || !(value >= render::ScalePolicy{}.lowest && value <= 1)) return false;
  scale = value;
  return true;
}

}  // namespace

std::optional<WindowArgs> parseWindowArgs(int argc, char** argv, std::string& error) {
  WindowArgs args;
  SeenOptions seen;
  // Names sit at i and values at i + 1. A last name without a value still goes through the chain
  // with ok false, so an unknown option is reported as unknown rather than as lacking a value.
  for (int i = 1; i < argc; i += 2) {  // every option takes a value
    std::string_view arg = argv[i];
    bool hasValue = i + 1 < argc;
    std::string_view value = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
    bool ok = hasValue;
    if (!seen.first(arg, error)) return std::nullopt;
    if (arg == "--windowed") {
      ok = ok && parseSize(value, args.width, args.height);
    } else if (arg == "--prefs") {
      ok = ok && isPath(value);
      if (ok) args.prefsPath = std::string(value);
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      ok = ok && parseNumber(value, seed);
      if (ok) args.seed = seed;
    } else if (arg == "--clock") {
      ok = ok && (value == "device" || value == "fixed");
      if (ok) args.clock = value == "device" ? ClockChoice::Device : ClockChoice::Fixed;
    } else if (arg == "--scale") {
      float scale = 0;
      ok = ok && parseScale(value, scale);
      if (ok) args.scale = scale;
    } else if (arg == "--board") {
      ok = ok && isBoardAddress(value);
      if (ok) args.board = std::string(value);
    } else if (arg == "--script") {
      ok = ok && isPath(value);
      if (ok) args.script = std::string(value);
    } else if (arg == "--screenshot") {
      ok = ok && isPath(value);
      if (ok) args.screenshot = std::string(value);
    } else if (arg == "--replay") {
      ok = ok && isPath(value);
      if (ok) args.replay = std::string(value);
    } else if (arg == "--frames") {
      ok = ok && parseNumber(value, args.frames) && args.frames >= 1 && args.frames <= kMaxFrames;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    if (!ok) {
      error = hasValue ? badValue(arg, value) : needsValue(arg);
      return std::nullopt;
    }
  }
  // A replay plays on what its record holds: no save, seed, clock, board or script of its own.
  if (!args.replay.empty() && (args.prefsPath || args.seed || args.clock || args.board || !args.script.empty())) {
    error = "--replay takes no --prefs, --seed, --clock, --board or --script: the record holds the run's own";
    return std::nullopt;
  }
  return args;
}

ClockChoice clockOf(const WindowArgs& args) {
  return args.clock.value_or(replays(args) ? ClockChoice::Fixed : ClockChoice::Device);
}

std::uint32_t seedOf(const WindowArgs& args) {
  if (args.seed) return *args.seed;
  if (replays(args)) return 1;
  // A player's every launch lays a course of its own.
  return std::random_device{}();
}

// "auto" stores 0, which counts as set, so it holds for a script or a screenshot too; only leaving
// the option out gives those 1.
float sceneScaleOf(const WindowArgs& args) { return args.scale.value_or(replays(args) ? 1.0f : 0.0f); }

int runWindow(const WindowArgs& args, std::ostream& out, std::ostream& err) {
  std::ifstream script;
  if (!args.script.empty()) {
    // Opened before the window, so a script that cannot be opened ends the launch with 2 and no
    // window appears.
    if (std::string error = openScript(args.script, script); !error.empty()) {
      err << "skyfling: " << error << "\n";
      return 2;
    }
  }
  WindowArgs resolved = args;
  if (!resolved.prefsPath) resolved.prefsPath = prefs::defaultStorePath();
  int status = 0;
  auto session = WindowSession::open(resolved, out, err, status);
  if (!session) return status;
  if (!args.script.empty()) {
    // A script that fails ends the launch with its own status, and no screenshot is taken.
    status = session->runScript(script);
    if (status != 0) return status;
  }
  if (!args.screenshot.empty()) {
    session->frames(args.frames);
    std::string error;
    if (!session->screenshot(args.screenshot, error)) {
      err << "skyfling: " << error << "\n";
      return 2;
    }
    return 0;
  }
  // A script has already run by this point, so only a launch without one goes on to play.
  if (args.script.empty()) session->play();
  return session->replayStatus();
}

int windowMain(int argc, char** argv) {
  std::string error;
  std::optional<WindowArgs> args = parseWindowArgs(argc, argv, error);
  if (!args) {
    std::cerr << "skyfling: " << error << " (skyfling --help lists the options)\n";
    return 2;
  }
  return runWindow(*args, std::cout, std::cerr);
}

}  // namespace app
