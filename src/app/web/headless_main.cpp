// skyfling-headless.js: the headless host compiled to WebAssembly, run under node. It plays
// the same scripts as `skyfling --headless` and must print the same bytes:
//   node skyfling-headless.js --script FILE [--seed N] [--screen WxH]
//   node skyfling-headless.js --replay FILE
// This build keeps no files, so saved progress lives in memory for the run.

#include "app/host/headless_main.h"
#include "app/replay/replay_main.h"

int main(int argc, char** argv) {
  if (replay::asksForReplay(argc, argv)) return replay::replayMain(argc, argv);
  return app::headlessMain(argc, argv, nullptr);
}
