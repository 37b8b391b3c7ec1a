#pragma once
// `skyfling --headless`: the command line of a scripted run with no window.
//   skyfling --headless --script FILE [--prefs PATH] [--seed N] [--screen WxH]
// FILE is a script of JSON lines; - reads it from standard input.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/host/host.h"

namespace app {

// Opens the saved progress of a run at `path` (the user's default file when empty) and the
// scores kept beside it into `host`, saying on `err` what went wrong with them; false when the
// run must not start (another copy plays on that save).
using OpenSaveFiles = bool (*)(const std::string& path, HostOptions& host, std::ostream& err);

// Parses the options and runs the script. `openFiles` opens the build's files; a build that
// keeps no files (the WebAssembly one under node) passes null: its runs keep progress and scores
// in memory and refuse --prefs. Exit status: 0 done, 1 the save is another copy's, 2 a bad
// argument, script file or script line.
int headlessMain(int argc, char** argv, OpenSaveFiles openFiles);

}  // namespace app
