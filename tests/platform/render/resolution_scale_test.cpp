// The 3D scene's resolution scale as the measured frame times choose it: down at once when frames
// are slow, never below half, back up slowly when they are fast again, held still in between,
// blind to a single long frame, and settling instead of flickering when a step up costs too much.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/resolution_scale.h"

namespace {

using render::nextScale;
using render::ResolutionScale;

// A stretch of frames that each take the same time.
struct Stretch {
  float frameMs;
  float seconds;
};

struct Case {
  const char* name;
  std::vector<Stretch> frames;
  float scale;  // after the last frame
};

float afterFrames(const std::vector<Stretch>& stretches) {
  ResolutionScale s;
  for (const Stretch& st : stretches)
    for (float t = 0; t < st.seconds; t += st.frameMs / 1000) s = nextScale(s, st.frameMs / 1000);
  return s.scale;
}

TEST(ResolutionScale, FollowsTheMeasuredFrameTime) {
  const Case cases[] = {
      {"60 fps keeps the full resolution", {{16.6f, 10}}, 1},
      {"a refresh's jitter is not slow", {{17.9f, 10}}, 1},
      {"52 fps is between slow and met: it holds", {{19.2f, 30}}, 1},
      {"40 fps: one step by the fill cost", {{25, 0.55f}}, 0.8f},
      {"22 fps goes down to half at once", {{45, 1.1f}}, 0.5f},
      {"never below half, however slow", {{200, 20}}, 0.5f},
      {"slow, then fast: up one step after two seconds", {{45, 2}, {16.6f, 2.5f}}, 0.6f},
      {"slow, then fast for long: the full resolution again", {{45, 2}, {16.6f, 30}}, 1},
      {"a two-second load among fast frames changes nothing", {{16.6f, 3}, {2000, 2}, {16.6f, 3}}, 1},
      {"a hitch every second does not count", {{16.6f, 0.9f}, {300, 0.3f}, {16.6f, 0.9f}, {300, 0.3f}}, 1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(afterFrames(c.frames), c.scale) << c.name;
}

// The frame time as a real renderer makes it: a fixed part and a fill part that goes with the
// drawn area; the scale chosen feeds back into the next frame's time.
struct Drawn {
  std::vector<float> scales;  // one per frame
  int changes = 0;
  int changesInLastHalf = 0;
};

Drawn play(const std::function<float(float)>& frameMs, float seconds, render::ScalePolicy policy = {}) {
  Drawn d;
  ResolutionScale s;
  int frames = 0;
  for (float t = 0; t < seconds; ++frames) {
    float ms = frameMs(s.scale);
    float before = s.scale;
    s = nextScale(s, ms / 1000, policy);
    t += ms / 1000;
    d.scales.push_back(s.scale);
    if (s.scale != before) {
      ++d.changes;
      if (t > seconds / 2) ++d.changesInLastHalf;
    }
  }
  return d;
}

TEST(ResolutionScale, SettlesWhereTheFramesMeetTheBudget) {
  // Full resolution at 40 ms, 60 fps from a scale of 0.6 down.
  Drawn d = play([](float scale) { return 8 + 32 * scale * scale; }, 60);
  EXPECT_FLOAT_EQ(d.scales.back(), 0.6f);
  EXPECT_LE(d.changes, 3);
}

TEST(ResolutionScale, AStepUpThatFailsIsTriedEverMoreRarely) {
  // Half the resolution meets the budget, anything more is slow: each try of a step up waits
  // twice as long as the last.
  Drawn d = play([](float scale) { return scale <= 0.501f ? 16.0f : 30.0f; }, 240);
  EXPECT_FLOAT_EQ(d.scales.back(), 0.5f);
  EXPECT_LE(d.changesInLastHalf, 4) << "of " << d.changes << " changes";
  for (float s : d.scales) EXPECT_GE(s, 0.5f);
}

TEST(ResolutionScale, TheCeilingCapsDenseScreensAndTakesEffectAtOnce) {
  struct Ratio {
    float pixelRatio;
    float ceiling;
  };
  for (Ratio r : {Ratio{1, 1}, Ratio{2, 1}, Ratio{3, 2.0f / 3}, Ratio{4, 0.5f}, Ratio{0, 1}})
    EXPECT_FLOAT_EQ(render::scaleCeiling(r.pixelRatio), r.ceiling) << r.pixelRatio;

  render::ScalePolicy dense;
  dense.highest = render::scaleCeiling(3);
  ResolutionScale s;
  s = nextScale(s, 1.0f / 60, dense);
  EXPECT_FLOAT_EQ(s.scale, 2.0f / 3);
  // A denser screen still than half the lowest: the ceiling wins over the floor.
  dense.highest = render::scaleCeiling(5);
  s = nextScale(s, 0.2f, dense);
  EXPECT_FLOAT_EQ(s.scale, 0.4f);
}

TEST(ResolutionScale, ABigScreenMayGoBelowHalf) {
  struct Screen {
    float width, height, floor;
  };
  const Screen screens[] = {
      {360, 640, 0.5f},     // a small phone: half, as ever
      {480, 640, 0.5f},     // four times the fewest pixels: half still
      {440, 800, 0.45f},    // a little over four times
      {680, 1471, 0.35f},   // a tall phone's canvas
      {4000, 4000, 0.35f},  // never below 0.35
      {0, 0, 0.5f},
  };
  for (const Screen& s : screens) EXPECT_FLOAT_EQ(render::scaleFloor(s.width * s.height), s.floor) << s.width;

  // Half a big canvas costs 40 ms a frame: slow frames take it below half, down to the floor and
  // never under it.
  render::ScalePolicy big;
  big.lowest = render::scaleFloor(680 * 1471);
  Drawn d = play([](float scale) { return 8 + 128 * scale * scale; }, 30, big);
  EXPECT_FLOAT_EQ(d.scales.back(), 0.35f);
  for (float s : d.scales) EXPECT_GE(s, 0.35f);
}

}  // namespace
