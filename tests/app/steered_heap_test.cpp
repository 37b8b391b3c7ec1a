// What a steered flight costs the heap: the autopilot flies the real course as a player does,
// bouncing on trampolines (a burst made and removed, the pad's dip, coins), through pickups, with
// the bonus ticking every second. Once the first growth has sized the pools, the frames of those
// events call the heap no more than steady ones; only the frame the course grows in and the next
// one, when the new segment's objects start, make a bounded number of calls. What remains is a
// list growing past its longest yet (the log, and the headless host's record of the pulses and
// sounds played, each kept to a bounded length): a heap call at each doubling, a few in a flight.

#include "autopilot.h"
#include "heap_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/core/game_controller.h"
#include "game/progress/score_manager.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "scene/current_run.h"

namespace {

using namespace autopilot_test;

// The z of the newest live segment: it changes on the frame the course grows.
float newestSegment(const GameController& controller) {
  const auto& live = controller.Envoirment;
  return live.empty() || !live.back() ? 0.0f : live.back()->transform().position().z;
}

TEST(SteeredFlight, BouncesPickupsAndBonusTicksMakeNoHeapCalls) {
  if (!heap_calls::counting()) GTEST_SKIP() << "a sanitizer's allocator cannot be counted";
  Script d;
  startAndThrow(d, 0.9);
  if (testing::Test::HasFatalFailure()) return;
  Finger finger(d);
  Autopilot pilot(d.host().runtime());
  auto running = [&] { return scene::currentRun(d.host().runtime())->flow().state() == GameStates::Running; };
  const GameController& controller = *d.host().runtime().findObjectOfType<GameController>();

  int growths = 0, coinFrames = 0, framesWithCalls = 0, sinceGrowth = 0;
  long eventCalls = 0, growthCalls = 0, worstGrowth = 0;
  std::string where;  // the first few frames that made any, as frame:calls
  constexpr int kFrames = 3 * 60 * 60;
  int frame = 0;
  for (; frame < kFrames && running(); ++frame) {
    steer(finger, pilot);  // the finger's report is queued before the count starts
    float newest = newestSegment(controller);
    int coins = ScoreManager::instance->coins;
    long before = heap_calls::now();
    d.host().frames(1);
    long calls = heap_calls::now() - before;
    if (newestSegment(controller) != newest) {
      ++growths;
      sinceGrowth = 0;
    } else {
      ++sinceGrowth;
    }
    if (growths == 0) continue;  // until the first growth every pool finds its size
    if (sinceGrowth <= 1) {
      growthCalls += calls;
      worstGrowth = std::max(worstGrowth, calls);
      continue;
    }
    coinFrames += ScoreManager::instance->coins != coins;
    eventCalls += calls;
    if (calls == 0) continue;
    ++framesWithCalls;
    if (where.size() < 200) where += " " + std::to_string(frame) + ":" + std::to_string(calls);
  }
  EXPECT_EQ(frame, kFrames) << "the flight ended early";
  EXPECT_GE(growths, 8) << "too short a flight to tell";
  EXPECT_GE(coinFrames, 100) << "too few frames of coins to tell";
  std::printf("%d frames, %d growths; frames with coins counted: %d\n", frame, growths, coinFrames);
  std::printf("frames outside growth with heap calls: %d, %ld calls:%s\n", framesWithCalls, eventCalls, where.c_str());
  std::printf("growth frames and the frames after: %ld heap calls, at most %ld in one\n", growthCalls, worstGrowth);
  EXPECT_LE(framesWithCalls, 30);
  EXPECT_LE(eventCalls, 60);
  EXPECT_LT(worstGrowth, 400);
}

}  // namespace
