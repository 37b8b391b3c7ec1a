/*
 * Feeds a recorded run back into a host: step() hands over the events due at the host's current
 * frame, then runs that frame. Touches, texts, pauses, ad ends and screen changes are pushed
 * through give(), while clock readings are pulled by the game through Clock. The order is
 * hostOptions(), begin(), then step() until it returns false.
 */
#include "app/replay/run_playback.h"

#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ad_screen.h"

namespace replay {

// What the device's clock said each time the run read it, in order. Before the run's start is
// built (the frame a later load first needs) and once the readings run out, the latest reading
// stands.
class RunPlayback::Clock final : public services::Clock {
 public:
  explicit Clock(const std::vector<RunEvent>& events) {
    for (const RunEvent& e : events)
      if (e.kind == RunEvent::Kind::ClockRead)
        if (auto t = services::DateTime::fromTicks(e.ticks, e.offsetMinutes)) readings_.push_back(*t);
  }
  void serve() { serving_ = true; }
  // With readings A and B, calls before serve() all give A and use up nothing; after it they give
  // A, B, then B again for good.
  services::DateTime now() const override {
    if (readings_.empty()) return services::DateTime::minValue();
    if (!serving_ || next_ == readings_.size()) return readings_[next_ == 0 ? 0 : next_ - 1];
    return readings_[next_++];
  }

 private:
  std::vector<services::DateTime> readings_;
  bool serving_ = false;
  // Mutable because now() is const yet moves on to the next reading.
  mutable std::size_t next_ = 0;
};

bool runRecordedLine(app::Host& host, std::string_view line) { return host.runLine(line); }

RunPlayback::RunPlayback(RunRecord record, ScriptLines lines)
    : record_(std::move(record)), lines_(lines), clock_(std::make_unique<Clock>(record_.events)) {}

RunPlayback::~RunPlayback() = default;

app::HostOptions RunPlayback::hostOptions() {
  app::HostOptions o;
  o.seed = record_.start.seed;
  o.deviceClock = clock_.get();
  o.screenWidth = static_cast<int>(record_.start.screen.width);
  o.screenHeight = static_cast<int>(record_.start.screen.height);
  // No address and a store in memory: a replay never reaches a board.
  o.boardAddress = "";
  o.out = &quiet_;
  o.err = &quiet_;
  return o;
}

void RunPlayback::begin(app::Host& host) {
  // This frame runs before serve(), so the clock reads it makes do not use up readings that belong
  // to the run.
  if (record_.start.carried) host.frames(1);
  clock_->serve();
  host.replayFrom(record_.start);
}

bool RunPlayback::step(app::Host& host) {
  const std::uint32_t frame = host.runFrame();
  // Events go in before the done check, so those stamped with the final frame still arrive. With 3
  // claimed frames, frames 0 to 2 run, and the call at frame 3 gives its events and returns false.
  for (; next_ < record_.events.size() && record_.events[next_].frame <= frame; ++next_) give(host, record_.events[next_]);
  if (done(host)) return false;
  host.frames(1);
  return true;
}

void RunPlayback::give(app::Host& host, const RunEvent& e) {
  engine::Runtime& rt = host.runtime();
  switch (e.kind) {
    case RunEvent::Kind::Touch: {
      input::Touch report;
      report.fingerId = static_cast<int>(e.finger);
      report.position = {e.x, e.y};
      // The record's number is cast straight across, so both phase enums must keep the same values
      // in the same order.
      report.phase = static_cast<input::TouchPhase>(e.phase);
      rt.service<input::Input>().queueTouch(report);
      break;
    }
    case RunEvent::Kind::Text:
      rt.service<input::Input>().text().queue({static_cast<input::TextEdit::Kind>(e.code), e.text});
      break;
    case RunEvent::Kind::Pause:
      host.applicationPause(e.code == 1);
      break;
    case RunEvent::Kind::AdEnd:
      host.adScreen().finish(static_cast<services::AdResult>(e.code));
      break;
    case RunEvent::Kind::Screen: {
      auto& ui = rt.service<controls::Ui>();
      ui.setScreenSize(static_cast<float>(e.screen.width), static_cast<float>(e.screen.height));
      ui.setSafeInsets({e.screen.insetTop, e.screen.insetBottom});
      break;
    }
    case RunEvent::Kind::Script:
      // Later script lines are still tried after a refusal, but only the first refused one is
      // kept.
      if ((!lines_ || !lines_(host, e.text)) && refused_.empty()) refused_ = e.text;
      break;
    case RunEvent::Kind::ClockRead:
      break;  // the clock gives it when the game reads
  }
}

}  // namespace replay
