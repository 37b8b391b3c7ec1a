/*
 * Turns what reaches the game into replay events and collects them for the run being played. Each
 * input method fills in only its event's kind and payload and hands it to add(), which stamps the
 * frame and passes it to the event writer. begin() has to come first: until it has stored a start,
 * add() drops what it gets and record() returns nothing. A later begin() drops the previous run's
 * events and counts frames from 0 again.
 */
#include "app/host/run_recorder.h"

#include <utility>

#include "app/replay/game_version.h"
#include "platform/input/text_entry.h"
#include "platform/input/touch.h"
#include "platform/services/ad_screen.h"
#include "platform/services/datetime.h"

namespace app {

void RunRecorder::begin(replay::RunStart start, int coins) {
  // Copied before the move on the next line, after which `start` may no longer be read.
  screen_ = start.screen;
  start_ = std::move(start);
  startCoins_ = coins;
  events_.restart();
  frame_ = 0;
  scripted_ = false;
}

void RunRecorder::add(replay::RunEvent event) {
  if (!recording()) return;
  event.frame = frame_;
  events_.add(event);
}

void RunRecorder::touch(const input::Touch& report) {
  replay::RunEvent e;
  e.kind = replay::RunEvent::Kind::Touch;
  e.finger = static_cast<std::uint32_t>(report.fingerId);
  e.phase = static_cast<replay::TouchPhase>(report.phase);
  e.x = report.position.x;
  e.y = report.position.y;
  add(std::move(e));
}

void RunRecorder::edit(const input::TextEdit& edit) {
  replay::RunEvent e;
  e.kind = replay::RunEvent::Kind::Text;
  e.code = static_cast<std::uint8_t>(edit.kind);
  e.text = edit.text;
  add(std::move(e));
}

void RunRecorder::pause(bool paused) {
  replay::RunEvent e;
  e.kind = replay::RunEvent::Kind::Pause;
  e.code = paused ? 1 : 0;
  add(std::move(e));
}

void RunRecorder::adEnd(services::AdResult result) {
  replay::RunEvent e;
  e.kind = replay::RunEvent::Kind::AdEnd;
  e.code = static_cast<std::uint8_t>(result);
  add(std::move(e));
}

void RunRecorder::clockRead(const services::DateTime& now) {
  replay::RunEvent e;
  e.kind = replay::RunEvent::Kind::ClockRead;
  e.ticks = now.ticks();
  e.offsetMinutes = now.offsetMinutes();
  add(std::move(e));
}

void RunRecorder::screen(const replay::ScreenShape& shape) {
  // The first comparison is with the start's own shape, so a run whose screen never changes holds
  // no screen event.
  if (!recording() || shape == screen_) return;
  screen_ = shape;
  replay::RunEvent e;
  e.kind = replay::RunEvent::Kind::Screen;
  e.screen = shape;
  add(std::move(e));
}

void RunRecorder::script(std::string_view line) {
  if (!recording()) return;
  scripted_ = true;
  replay::RunEvent e;
  e.kind = replay::RunEvent::Kind::Script;
  e.text = line;
  add(std::move(e));
}

std::vector<std::uint8_t> RunRecorder::record(const replay::RunClaims& claims) const {
  // An overflowed run gives no bytes at all rather than a record cut short, which would replay to
  // a different end.
  if (!recording() || events_.overflowed()) return {};
  return replay::writeRunRecord(replay::gameVersion(), claims, *start_, events_.ended());
}

}  // namespace app
