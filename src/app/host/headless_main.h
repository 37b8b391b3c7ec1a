#pragma once
// `skyfling --headless`: the command line of a scripted run with no window.
//   skyfling --headless --script FILE [--prefs PATH] [--seed N] [--screen WxH]
// FILE is a script of JSON lines; - reads it from standard input.

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/prefs/store.h"

namespace app {

// Opens the saved progress of a run at `path` (the user's default file when empty), saying on
// `err` what went wrong with it.
using OpenStoreFile = std::unique_ptr<prefs::Store> (*)(const std::string& path, std::ostream& err);

// Parses the options and runs the script. `openFile` is the build's file store; a build that
// keeps no files (the WebAssembly one under node) passes null: its runs keep progress in memory
// and refuse --prefs. Exit status: 0 done, 2 a bad argument, script file or script line.
int headlessMain(int argc, char** argv, OpenStoreFile openFile);

}  // namespace app
