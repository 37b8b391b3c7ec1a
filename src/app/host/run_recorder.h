#pragma once
// Records every run the host plays (app/replay/run_record.h): each scene build begins a new
// record from the run's start; the inputs the host takes and the clock readings the game makes
// go in as events, numbered by the host frames started since the start. Recording takes no heap
// in steady play: events are encoded at once into room kept for them.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/replay/run_record.h"

namespace input {
struct Touch;
struct TextEdit;
}  // namespace input
namespace services {
class DateTime;
enum class AdResult;
}  // namespace services

namespace app {

class RunRecorder {
 public:
  // A new run begins from `start`, its coin balance `coins`.
  void begin(replay::RunStart start, int coins);
  bool recording() const { return start_.has_value(); }
  const replay::RunStart& start() const { return *start_; }
  int startCoins() const { return startCoins_; }
  // Host frames started since the run began.
  std::uint32_t frame() const { return frame_; }
  void frameStarting() { ++frame_; }
  // True once a script line changed the game some way no player can (a test's run).
  bool scripted() const { return scripted_; }

  // What reached the game from outside.
  void touch(const input::Touch& report);
  void edit(const input::TextEdit& edit);
  void pause(bool paused);
  void adEnd(services::AdResult result);
  void clockRead(const services::DateTime& now);
  // The screen's shape as the frame about to start sees it: an event when it changed.
  void screen(const replay::ScreenShape& shape);
  void script(std::string_view line);

  // The record so far (events up to now), with these claims; empty while no run is recorded
  // or when the run outgrew the most a record holds.
  std::vector<std::uint8_t> record(const replay::RunClaims& claims) const;

 private:
  void add(replay::RunEvent event);

  std::optional<replay::RunStart> start_;
  replay::ScreenShape screen_;
  replay::EventWriter events_;
  std::uint32_t frame_ = 0;
  int startCoins_ = 0;
  bool scripted_ = false;
};

}  // namespace app
