/*
 * Shows a parsed record one frame per call, then holds its end. The first call whose step returns
 * false compares the host's claims with the record's. Later calls only count down the hold.
 */
#include "app/replay/run_show.h"

#include <ostream>
#include <utility>

namespace replay {

std::unique_ptr<RunShow> RunShow::of(std::span<const std::uint8_t> bytes, std::ostream& err, ScriptLines lines) {
  // A developer may watch a test's scripted run; only a verifier must refuse one.
  ReplayOptions options;
  options.allowScripted = true;
  std::variant<RunRecord, ReplayError> readable = readReplayable(bytes, options);
  if (const auto* problem = std::get_if<ReplayError>(&readable)) {
    err << "skyfling: the run cannot be shown: " << problem->message << "\n";
    return nullptr;
  }
  return std::make_unique<RunShow>(std::move(std::get<RunRecord>(readable)), err, lines);
}

// The stream is kept by reference and must outlive the show.
RunShow::RunShow(RunRecord record, std::ostream& err, ScriptLines lines)
    : playback_(std::move(record), lines), err_(err) {}

bool RunShow::frame(app::Host& host) {
  if (playback_.step(host)) return true;
  if (!ended_) {
    ended_ = heldToClaims(playback_.record().claims, host.runClaims());
    if (const auto* mismatch = std::get_if<ReplayError>(&*ended_))
      err_ << "skyfling: the replay does not match its record: " << mismatch->message << "\n" << std::flush;
  }
  // With 120 held frames, the first 119 of these calls return true and the 120th false.
  return ++endHeld_ < kEndHeldFrames;
}

}  // namespace replay
