/*
 * Runs one record from the command line and turns the result into output and an exit status. The
 * bytes are read from the file, replayed by replayRunRecord, and its variant answer picks the
 * branch: an outcome, a mismatch that still has an outcome, or an error with none. Only the JSON
 * line goes to standard output, so a caller can parse it.
 */
#include "app/replay/replay_main.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/record_file.h"
#include "app/replay/run_replay.h"

namespace replay {
namespace {

constexpr int kMismatch = 1;
constexpr int kUsageError = 2;

}  // namespace

bool asksForReplay(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--replay") return true;
  return false;
}

int replayMain(int argc, char** argv) {
  std::string path;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--headless") continue;
    // A second --replay, or one with no FILE after it, fails this test and falls through to the
    // usage text.
    if (arg == "--replay" && i + 1 < argc && path.empty()) {
      path = argv[++i];
      continue;
    }
    std::cerr << "usage: skyfling --headless --replay FILE\n"
                 "  FILE is a run's record; its outcome is printed as one JSON line.\n";
    return kUsageError;
  }
  std::vector<std::uint8_t> bytes;
  if (std::string error = readRecordFile(path, bytes); !error.empty()) {
    std::cerr << "skyfling: " << error << "\n";
    return kUsageError;
  }
  ReplayOptions options;
  options.allowScripted = true;
  auto result = replayRunRecord(bytes, options);
  if (const auto* outcome = std::get_if<ReplayOutcome>(&result)) {
    std::cout << outcomeJson(*outcome) << "\n";
    return 0;
  }
  const ReplayError& error = std::get<ReplayError>(result);
  if (error.reason != ReplayError::Reason::Mismatch) {
    std::cerr << "skyfling: " << path << " cannot be replayed: " << error.message << "\n";
    return kUsageError;
  }
  // A mismatch carries the outcome the replay reached, which is why it can be dereferenced here.
  std::cout << outcomeJson(*error.replayed) << "\n";
  std::cerr << "skyfling: the replay does not match its record: " << error.message << "\n";
  return kMismatch;
}

}  // namespace replay
