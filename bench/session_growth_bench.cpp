// The memory a long session keeps: one launch on a save file (the store and the scores beside
// it) playing run after run, a short throw each, flown until it ends, then Retry. After a
// warm-up, the heap in use (glibc's count) is read before and after many more runs;
// "bytes_per_run" is what each run left behind (0 when nothing grows). The lists a headless game never reads (the draw
// lists, the silent back end's plays, the log) and the local board are all bounded.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ostream>
#include <streambuf>
#include <utility>

#include "../tests/platform/prefs/temp_folder.h"
#include "app/host/host.h"
#include "app/host/store_file.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "scene/current_run.h"

namespace {

// Where the host's answers and warnings go: nowhere, so that they keep no memory either.
class Nowhere : public std::streambuf {
  int overflow(int c) override { return c; }
};

// Bytes in use on the heap, the large blocks glibc maps on their own included.
double heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks) + static_cast<double>(heap.hblkhd);
}

bool isRunning(app::Host& host) {
  const RunContext* run = scene::currentRun(host.runtime());
  return run && run->flow().is(GameStates::Running);
}

void oneRun(app::Host& host) {
  for (const char* line : {R"({"press": "ui_MainMenu/btn_Shoot"})",
                           R"({"until": {"fill_at_least": 0.25, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})",
                           R"({"release": "ui_MainMenu/btn_Shoot"})", R"({"frames": 30})"})
    host.runLine(line);
  for (int i = 0; i < 120 && isRunning(host); ++i) host.frames(30);
  host.runLine(R"({"frames": 90})");
  host.runLine(R"({"click": "levelFailed/btn_Retry"})");
  host.runLine(R"({"frames": 60})");
}

void HeapKeptPerRun(benchmark::State& state) {
  // Past what the bounded lists keep (the 200 submissions of the local board, the log's 1,024 to
  // 2,048 lines, the silent back end's 1,024 to 2,048 plays), so each has reached its size.
  constexpr int kWarmUp = 5000;
  const int runs = static_cast<int>(state.range(0));
  prefs_test::TempFolder folder;
  Nowhere nowhere;
  std::ostream sink(&nowhere);
  app::HostOptions options;
  app::openSaveFiles(folder.path("prefs.sqlite"), options, sink);
  options.out = &sink;
  options.err = &sink;
  app::Host host(std::move(options));
  for (const char* line : {R"({"prefs_set": {"key": "Demo", "int": 1}})", R"({"frames": 2})",
                           R"({"click": "ButtonCloseWindow"})", R"({"frames": 3})", R"({"click": "Start"})",
                           R"({"frames": 240})"})
    host.runLine(line);
  for (int i = 0; i < kWarmUp; ++i) oneRun(host);
  double kept = 0;
  for (auto _ : state) {
    const double before = heapInUse();
    for (int i = 0; i < runs; ++i) oneRun(host);
    kept = heapInUse() - before;
  }
  state.counters["bytes_per_run"] = kept / runs;
}
BENCHMARK(HeapKeptPerRun)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
