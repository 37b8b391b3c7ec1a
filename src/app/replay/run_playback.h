#pragma once
// Plays a run's record on a host: the host is made with the options the record asks for (a store
// in memory, the record's screen, the clock readings it holds), the run's start is put back, then
// each frame gets the record's inputs for it before it runs. The verifier plays it headless, the
// window and the page show it.
//
//   replay::RunPlayback playback(std::move(record));
//   app::Host host(playback.hostOptions());
//   playback.begin(host);
//   while (playback.step(host)) {}
//   host.runClaims();  // what the replay reached, to hold to record.claims

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/host.h"
#include "app/replay/run_record.h"
#include "platform/services/clock.h"

namespace replay {

// Runs one of a record's script lines (a test's run holds them) on the host: true when the host
// took it. The host's script reader (runRecordedLine) is the default; a build that leaves the
// reader out (a player's page) gives none, and then each such line is refused.
using ScriptLines = bool (*)(app::Host& host, std::string_view line);
bool runRecordedLine(app::Host& host, std::string_view line);

class RunPlayback {
 public:
  explicit RunPlayback(RunRecord record, ScriptLines lines = runRecordedLine);
  ~RunPlayback();
  RunPlayback(const RunPlayback&) = delete;
  RunPlayback& operator=(const RunPlayback&) = delete;

  const RunRecord& record() const { return record_; }
  // Options for the host that plays it; the playback must outlive that host (its clock). What the
  // game prints goes nowhere (a replay's own line is its caller's).
  app::HostOptions hostOptions();
  // Builds the run's start on a new host. A start that goes on from an earlier load of its
  // launch is reached through one frame of a load of the host's own first: what a launch keeps
  // across loads (the calendar) then exists, to be put back as the record has it.
  void begin(app::Host& host);
  // Gives the host the record's inputs for its next frame and runs it; false (and nothing run)
  // once the record's frames are done.
  bool step(app::Host& host);
  bool done(const app::Host& host) const { return host.runFrame() >= record_.claims.frames; }
  // The first script line of the record the host refused, if any (its run no longer follows).
  const std::string& refusedLine() const { return refused_; }

 private:
  class Clock;
  void give(app::Host& host, const RunEvent& event);

  RunRecord record_;
  ScriptLines lines_;
  std::unique_ptr<Clock> clock_;
  std::size_t next_ = 0;
  std::string refused_;
  std::ostringstream quiet_;
};

}  // namespace replay
