#pragma once
// The clock the game reads (DeviceClock): the host's clock, each reading recorded into the run's
// record, so that a replay reads what the run read.

#include "app/host/run_recorder.h"
#include "platform/services/clock.h"

namespace app {

class RecordingClock final : public services::Clock {
 public:
  RecordingClock(const services::Clock& clock, RunRecorder& recorder) : clock_(clock), recorder_(recorder) {}
  services::DateTime now() const override {
    services::DateTime reading = clock_.now();
    recorder_.clockRead(reading);
    return reading;
  }

 private:
  const services::Clock& clock_;
  RunRecorder& recorder_;
};

}  // namespace app
