// What a flight costs the heap, the store and the disk, on the real scene with the save on a real
// SQLite file: a full-power throw, then the ball carried high over the course at a steady speed,
// beating the best distance every frame.
//
// No frame of the flight calls the heap but the one the course grows in (within bounds): not a
// steady frame, in which nothing joins or leaves the world and no coin is counted (the best
// distance kept every frame, a prop let go and grown mid-flight), nor a frame of events (a hurdle
// appearing as the ball nears it, a coin counted with its counter's bounce). From the release to
// the run's end the store is neither read nor written: the run's values wait in memory for its
// end.

#include "../game/fixtures/counted_store.h"
#include "disk_syncs.h"
#include "heap_calls.h"
#include "thrown_ball.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/host/host.h"
#include "app/host/store_file.h"
#include "game/ball/player_controller.h"
#include "game/core/game_controller.h"
#include "game/looks/skin_manager.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
#include "platform/prefs/store.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/current_run.h"

namespace {

namespace fs = std::filesystem;

class Flight : public testing::Test {
 protected:
  Flight() : dir_(fs::temp_directory_path() / ("skyfling-flight-cost-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    prefs::openSqliteStore(path()).store->commit(
        prefs::Transaction().setInt("myhigh", kPreviousRecord).setInt("coins", kCoinsBefore));
    auto counted = std::make_unique<prefs_test::CountedStore>(app::openStoreFile(path(), errors_));
    store_ = counted.get();
    thrown_.emplace(std::move(counted), [this] { store_->resetCounts(); });
    physics::Rigidbody* body = PlayerController::instance->body();
    body->setUseGravity(false);
    PlayerController::instance->transform().setPosition({0, 150, 20});
    body->setVelocity({0, 0, kSpeed});
  }
  ~Flight() override {
    thrown_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // What one frame did.
  struct Frame {
    long heapCalls = 0;
    long syncs = 0;
    bool grew = false;    // the course made a new segment
    bool steady = false;  // nothing joined or left the world, no coin was counted
  };
  Frame frame() {
    // The ball is kept alive as a bounce would keep it: its blast timer starts again.
    SkinManager::instance->resetPlayerColor();
    float newest = newestSegment();
    std::size_t objects = world().objectCount();
    int coins = ScoreManager::instance->coins;
    long calls = heap_calls::now();
    long syncs = disk_syncs::now();
    host().frames(1);
    Frame f;
    f.heapCalls = heap_calls::now() - calls;
    f.syncs = disk_syncs::now() - syncs;
    f.grew = newestSegment() != newest;
    f.steady = !f.grew && world().objectCount() == objects && ScoreManager::instance->coins == coins;
    return f;
  }

  app::Host& host() { return thrown_->host; }
  std::string path() const { return (dir_ / "prefs.sqlite").string(); }
  physics::World& world() { return host().runtime().service<physics::World>(); }
  RunFlow& flow() { return scene::currentRun(host().runtime())->flow(); }
  // The z of the newest live segment: it changes on the frame the course grows.
  float newestSegment() {
    const auto& live = thrown_->controller().Envoirment;
    return live.empty() || !live.back() ? 0.0f : live.back()->transform().position().z;
  }

  static constexpr int kSettle = 10;
  static constexpr float kSpeed = 60;  // m/s: 600 frames fly 600 m, well short of the next growth
  static constexpr int kPreviousRecord = 5;
  static constexpr int kCoinsBefore = 321;
  fs::path dir_;
  std::ostringstream errors_;
  prefs_test::CountedStore* store_ = nullptr;  // owned by the host; counts from the release
  std::optional<bench::ThrownBall> thrown_;
};

TEST_F(Flight, OnlyTheFrameTheCourseGrowsInCallsTheHeap) {
  if (!heap_calls::counting()) GTEST_SKIP() << "a sanitizer's allocator cannot be counted";
  // Until the first growth every pool and list finds its size.
  long growthCalls = -1;
  for (int i = 0; i < 1200 && growthCalls < 0; ++i)
    if (Frame f = frame(); f.grew) growthCalls = f.heapCalls;
  ASSERT_GE(growthCalls, 0) << "the course never grew";
  // The new segment's objects start on the frames after it.
  for (int i = 0; i < kSettle; ++i) frame();

  int steady = 0;
  long steadyCalls = 0, eventCalls = 0, worstEvent = 0;
  int events = 0;
  std::string where;  // the first few frames that made any, as frame:calls
  for (int i = 0; i < 600; ++i) {
    Frame f = frame();
    EXPECT_FALSE(f.grew) << "the course grew during the stretch, at frame " << i;
    if (f.steady) {
      ++steady;
      steadyCalls += f.heapCalls;
    } else {
      ++events;
      eventCalls += f.heapCalls;
      worstEvent = std::max(worstEvent, f.heapCalls);
    }
    if (f.heapCalls && where.size() < 200) where += " " + std::to_string(i) + ":" + std::to_string(f.heapCalls);
  }
  EXPECT_EQ(flow().state(), GameStates::Running) << "the flight ended early";
  EXPECT_GT(steady, 500) << "too few steady frames to tell";
  EXPECT_GT(events, 0) << "no frame of events to tell";
  EXPECT_EQ(steadyCalls, 0) << "heap calls in steady frames at" << where;
  EXPECT_EQ(eventCalls, 0) << "heap calls in frames of events at" << where;
  std::printf("steady frames: %d of 600, heap calls in them: %ld\n", steady, steadyCalls);
  std::printf("frames of events: %d, heap calls in them: %ld (at most %ld in one)\n", events, eventCalls,
              worstEvent);
  std::printf("heap calls of the frame the course grew: %ld\n", growthCalls);
  EXPECT_LT(growthCalls, 400);
}

// A finger held on the world and moving, as when the player steers, costs the heap nothing
// either: the touch is routed, the pointer tested against the screen's controls and the move
// written into the run's record each frame.
TEST_F(Flight, SteeringFramesMakeNoHeapCalls) {
  if (!heap_calls::counting()) GTEST_SKIP() << "a sanitizer's allocator cannot be counted";
  auto finger = [this](float x, input::TouchPhase phase) {
    input::Touch report;
    report.position = {x, 1100};
    report.phase = phase;
    host().runtime().service<input::Input>().queueTouch(report);
  };
  for (int i = 0; i < 1200; ++i)
    if (frame().grew) break;
  for (int i = 0; i < kSettle; ++i) frame();
  finger(540, input::TouchPhase::Began);
  frame();
  const std::size_t recorded = host().runRecord().size();

  int steady = 0;
  long steadyCalls = 0;
  for (int i = 0; i < 300; ++i) {
    finger(540 + static_cast<float>(i % 50), input::TouchPhase::Moved);
    Frame f = frame();
    if (!f.steady) continue;
    ++steady;
    steadyCalls += f.heapCalls;
  }
  EXPECT_TRUE(host().runtime().service<input::Input>().pointerPressed());
  EXPECT_GT(steady, 250) << "too few steady frames to tell";
  EXPECT_EQ(steadyCalls, 0);
  // Each move took its bytes in the record (a small move two): recorded, not dropped.
  const std::size_t grown = host().runRecord().size() - recorded;
  EXPECT_GE(grown, 2u * 300);
  std::printf("record bytes of 300 frames of steering: %zu\n", grown);
}

// A minute of flight beating the record all the way asks nothing of the store from the release
// on: the record is kept in memory and read back from there. The run's end writes it, and makes
// it durable.
TEST_F(Flight, AMinuteOfRecordBeatingFlightLeavesTheStoreAloneUntilTheRunsEnd) {
  constexpr int kFrames = 3600;
  long syncs = 0;
  for (int i = 0; i < kFrames; ++i) syncs += frame().syncs;
  EXPECT_EQ(flow().state(), GameStates::Running) << "the flight ended early";
  EXPECT_GT(PlayerPrefs::GetInt("myhigh"), 3000) << "the record was not beaten all the way";
  EXPECT_EQ(store_->counts().reads, 0);
  EXPECT_EQ(store_->counts().writes, 0);
  EXPECT_EQ(store_->counts().saves, 0);
  EXPECT_EQ(syncs, 0);

  long before = disk_syncs::now();
  flow().LevelFailed();
  EXPECT_GT(disk_syncs::now() - before, 0) << "the run's end did not make it durable";
  EXPECT_EQ(host().store().getInt("myhigh"), PlayerPrefs::GetInt("myhigh"));
  EXPECT_EQ(host().store().getInt("coins"), ScoreManager::instance->coins);
}

// The power goes mid-flight, with the record beaten for ten seconds: the save holds what it held
// at the throw, the previous record and the balance included, and nothing half-written.
TEST_F(Flight, APowerCutInsideTheRunKeepsThePreviousRecordAndEverythingBeforeIt) {
  for (int i = 0; i < 600; ++i) frame();
  ASSERT_GT(PlayerPrefs::GetInt("myhigh"), 500);
  store_->cutPower();
  thrown_.reset();  // what the dying game still does reaches nothing

  prefs::OpenResult reopened = prefs::openSqliteStore(path());
  ASSERT_EQ(reopened.message, "");
  EXPECT_EQ(reopened.store->getInt("myhigh"), kPreviousRecord);
  EXPECT_EQ(reopened.store->getInt("coins"), kCoinsBefore);
  EXPECT_EQ(reopened.store->getInt("Demo"), 1);
}

}  // namespace
