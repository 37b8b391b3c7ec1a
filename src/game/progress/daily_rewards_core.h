#pragma once
// The shared base of the daily-reward calendar: a single instance kept across scene loads, with
// the calendar's own clock. The clock is read from the device once at start-up (and again on
// resuming the application) and then moved by the real frame time, so a paused game or a
// time-scale pause does not stop the countdown.

#include <string>

#include "game/progress/device_clock.h"
#include "game/progress/mono_singleton.h"
#include "game/state/game_event.h"
#include "platform/services/clock.h"
#include "platform/services/datetime.h"

template <class T>
class DailyRewardsCore : public MonoSingleton<T> {
 public:
  services::DateTime now;  // the calendar's clock, local date-time
  bool isInitialized = false;  // set once `now` has been read from the device
  // Raised when the calendar has initialised: (error, errorMessage).
  GameEvent<bool, const std::string&> onInitialize;
  std::string errorMessage;  // reported by onInitialize when isErrorConnect is set
  bool isErrorConnect = false;  // set by nothing in the game; a scene or test may set it

  // Advances the clock by this frame's real time, once initialised.
  void TickTime() {
    if (!isInitialized) return;
    now = now + services::TimeSpan::fromSeconds(this->runtime().time().unscaledDeltaTime);
  }

 protected:
  // Start-up's common steps: reads the device clock; with a connection error reports it.
  // False when the calendar must not go on (the error was reported, or this is a duplicate).
  bool InitializeDate() {
    if (this->isDuplicate()) return false;
    ReadDeviceClock();
    isInitialized = true;
    if (isErrorConnect) {
      onInitialize.invoke(true, errorMessage);
      return false;
    }
    return true;
  }
  // `now` = the device's local date-time.
  void ReadDeviceClock() { now = DeviceClock::get().now(); }
};
