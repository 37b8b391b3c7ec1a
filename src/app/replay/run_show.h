#pragma once
// A recorded run shown to a person in place of play (the window's and the page's "Watch your
// best", a leaderboard's best, `skyfling --replay`): the record replayed on a host of its own, one
// frame per frame of play time, then its end held on screen a moment. Where the replay ends is
// held to what the record claims; a replay that ends elsewhere says so in one line.
//
//   std::unique_ptr<replay::RunShow> show = replay::RunShow::of(bytes, err);
//   app::Host host(show->hostOptions());
//   show->begin(host);
//   while (show->frame(host)) draw(host);  // one frame per 1/60 s of play time

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "app/host/host.h"
#include "app/replay/run_playback.h"
#include "app/replay/run_replay.h"

namespace replay {

class RunShow {
 public:
  // A run's end stays on screen this long before the show is over (two seconds of play).
  static constexpr int kEndHeldFrames = 120;

  // The show of these record bytes; null, with the reason in one line on `err`, for bytes that
  // are no record this game replays. The show's own mismatch line goes to `err` too.
  // Its script lines, if any, run through `lines` (RunPlayback).
  static std::unique_ptr<RunShow> of(std::span<const std::uint8_t> bytes, std::ostream& err,
                                     ScriptLines lines = runRecordedLine);
  RunShow(RunRecord record, std::ostream& err, ScriptLines lines = runRecordedLine);

  // What the screen says while the show is on, so that nobody takes it for play: a tap (a click
  // in the window) ends it.
  static constexpr std::string_view kCaption = "Replay \xC2\xB7 tap to end";

  // Options for the host that plays it; the show must outlive that host.
  app::HostOptions hostOptions() { return playback_.hostOptions(); }
  void begin(app::Host& host) { playback_.begin(host); }
  // One frame of play time: the run's next frame, or once its frames are done, its end held.
  // False when the end has been held long enough: the show is over.
  bool frame(app::Host& host);
  // Where the replay ended, held to the record's claims; empty until its last frame has played.
  const std::optional<std::variant<ReplayOutcome, ReplayError>>& ended() const { return ended_; }

 private:
  RunPlayback playback_;
  std::ostream& err_;
  int endHeld_ = 0;
  std::optional<std::variant<ReplayOutcome, ReplayError>> ended_;
};

}  // namespace replay
