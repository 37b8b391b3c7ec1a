#pragma once
// Real-time play on the host's fixed frames: the game always steps in frames of 1/60 s, and a
// window or page catches up with real time by running as many as have passed since it last
// looked, a few at most after a stall (a hidden page, a debugger, a slow frame), so the game
// never races to make up for lost seconds. The same rule serves the desktop's loop and the
// browser's animation frames.
//
//   app::FramePacer pacer;
//   host.frames(pacer.due(secondsSinceLastLook));

namespace app {

class FramePacer {
 public:
  static constexpr int kMaxCatchUpFrames = 4;

  // The frames to run now that `elapsed` more seconds of real time have passed.
  int due(double elapsed) {
    if (elapsed > 0) pending_ += elapsed;
    int frames = static_cast<int>(pending_ / kFrameSeconds);
    pending_ -= frames * kFrameSeconds;
    if (frames > kMaxCatchUpFrames) {
      frames = kMaxCatchUpFrames;
      pending_ = 0;
    }
    return frames;
  }
  // Forgets time not yet played (after a pause, real time does not count).
  void reset() { pending_ = 0; }

 private:
  static constexpr double kFrameSeconds = 1.0 / 60.0;  // the host's frame
  double pending_ = 0;
};

}  // namespace app
