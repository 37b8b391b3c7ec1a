#pragma once
// What a touch back end's events become in the game, frame by frame: a runtime with its Input
// service, stepped by hand, and each frame's touches as (finger, phase, position).

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"

namespace input_test {

struct Seen {
  int finger;
  input::TouchPhase phase;
  engine::Vec2 position;
  bool operator==(const Seen&) const = default;
};

class TouchFrames : public ::testing::Test {
 protected:
  // Runs one frame; the touches it listed.
  std::vector<Seen> frame() {
    rt_.frame(1 / 60.0f);
    std::vector<Seen> out;
    for (const input::Touch& t : in_.touches()) out.push_back({t.fingerId, t.phase, t.position});
    return out;
  }

  engine::Runtime rt_;
  input::Input& in_ = rt_.service<input::Input>();
};

}  // namespace input_test
