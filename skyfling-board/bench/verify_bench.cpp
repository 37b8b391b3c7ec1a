// What a verifier costs: the verdict on a run of real touch play (its claims read, its replay
// played to the end and held to them), one at a time on one core, as a verifier process gives
// them. Items per second is records verified per second per core; the counter says how many
// seconds of play the run holds, so the cost scales to a minute of flight.

#include <benchmark/benchmark.h>

#include "app/replay/run_record.h"
#include "real_run.h"
#include "verifier/judge.h"

namespace {

void BM_VerdictOnARealRun(benchmark::State& state) {
  const board_test::RealRun& run = board_test::realRun();
  for (auto _ : state) {
    const board::Verdict verdict = board::judgeRun(run.record, run.meters);
    if (!verdict.accepted) state.SkipWithError(verdict.reason.c_str());
    benchmark::DoNotOptimize(verdict);
  }
  state.SetItemsProcessed(state.iterations());
  const auto header = replay::readRunHeader(std::span(
      reinterpret_cast<const std::uint8_t*>(run.record.data()), run.record.size()));
  state.counters["play_s"] = static_cast<double>(std::get<replay::RunHeader>(header).claims.frames) / 60.0;
  state.counters["record_bytes"] = static_cast<double>(run.record.size());
  state.counters["meters"] = static_cast<double>(run.meters);
}
BENCHMARK(BM_VerdictOnARealRun)->Unit(benchmark::kMillisecond);

}  // namespace
