// A run is recorded as it is played and replays from its record alone. A run of real touch play
// (a steered flight with bounces and pickups, lost, revived through a watched video, lost
// again) replays to what it claims, and records the very same record as it replays; so does
// every run of a launch that went on through restarts, the calendar and the ads' state carried
// over. Records that are not what they claim are refused with their reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/run_playback.h"
#include "app/replay/run_replay.h"
#include "app/replay/run_show.h"
#include "game/audio/sound_numbers.h"
#include "touch_play.h"

namespace {

using replay::ReplayError;
using replay::ReplayOutcome;
using replay::RunEvent;
using replay::RunRecord;
using touch_play::Scored;

RunRecord parse(const std::vector<std::uint8_t>& bytes) {
  auto parsed = replay::readRunRecord(bytes);
  EXPECT_TRUE(std::holds_alternative<RunRecord>(parsed));
  return std::get<RunRecord>(std::move(parsed));
}

// Replays the record on a host of its own; the record that host made of the replay.
std::vector<std::uint8_t> recordOfReplay(const std::vector<std::uint8_t>& bytes) {
  replay::RunPlayback playback(parse(bytes));
  app::Host host(playback.hostOptions());
  playback.begin(host);
  while (playback.step(host)) {
  }
  return host.runRecord();
}

// The lost run of a steered throw, revived and lost again, as the host handed it over.
class TouchPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    autopilot_test::Script s;
    std::vector<Scored> scored;
    touch_play::keepScored(s, scored);
    touch_play::steeredRunWithRevive(s);
    sounds_ = new autopilot_test::Json(s.run(R"({"sounds": true})"));
    scored_ = new std::vector<Scored>(std::move(scored));
  }
  static void TearDownTestSuite() {
    delete scored_;
    delete sounds_;
  }
  static const Scored& last() { return scored_->back(); }
  static std::vector<Scored>* scored_;
  static autopilot_test::Json* sounds_;
};
std::vector<Scored>* TouchPlay::scored_ = nullptr;
autopilot_test::Json* TouchPlay::sounds_ = nullptr;

TEST_F(TouchPlay, TheRunWasLostTwiceWithBouncesPickupsAndARevive) {
  ASSERT_EQ(scored_->size(), 2u) << "lost, revived, lost again";
  const std::vector<int> played = (*sounds_)["sounds"].get<std::vector<int>>();
  auto heard = [&](int number) { return std::count(played.begin(), played.end(), number) > 0; };
  EXPECT_TRUE(heard(sound_numbers::trampoline)) << "no bounce";
  EXPECT_TRUE(heard(sound_numbers::coin)) << "no pickup";
  EXPECT_EQ(replay::endingName(last().claims.ending), "LevelFailed");
  EXPECT_GT(last().claims.distance, (*scored_)[0].claims.distance) << "the revived throw flew on";
  EXPECT_GT(last().claims.frames, (*scored_)[0].claims.frames);
}

TEST_F(TouchPlay, EachRecordReplaysToWhatItClaims) {
  for (const Scored& s : *scored_) {
    auto replayed = replay::replayRunRecord(s.record);
    ASSERT_TRUE(std::holds_alternative<ReplayOutcome>(replayed)) << std::get<ReplayError>(replayed).message;
    const ReplayOutcome& o = std::get<ReplayOutcome>(replayed);
    EXPECT_EQ(o.distance_m, s.claims.distance);
    EXPECT_EQ(o.coins, s.claims.coins);
    EXPECT_EQ(o.frames, s.claims.frames);
    EXPECT_EQ(o.ending, "LevelFailed");
  }
}

TEST_F(TouchPlay, AReplayRecordsTheSameRecordAgain) {
  EXPECT_EQ(recordOfReplay(last().record), last().record);
}

TEST_F(TouchPlay, TheClaimsReadWithoutAReplay) {
  auto claims = replay::readRecordedClaims(last().record);
  ASSERT_TRUE(std::holds_alternative<replay::RecordedClaims>(claims));
  const replay::RecordedClaims& c = std::get<replay::RecordedClaims>(claims);
  EXPECT_EQ(c.version, replay::gameVersion());
  EXPECT_EQ(c.claims.distance_m, last().claims.distance);
  EXPECT_EQ(c.claims.ending, "LevelFailed");
}

// The steering touch that matters most: the one the record's last frames would miss least.
std::vector<std::uint8_t> withOneTouchMoved(const std::vector<std::uint8_t>& bytes) {
  RunRecord r = parse(bytes);
  std::vector<std::size_t> moves;
  for (std::size_t i = 0; i < r.events.size(); ++i)
    if (r.events[i].kind == RunEvent::Kind::Touch && r.events[i].phase == replay::TouchPhase::Moved) moves.push_back(i);
  EXPECT_FALSE(moves.empty());
  // A drag early in the flight, pushed far to one side: the ball flies elsewhere from there on.
  RunEvent& e = r.events[moves[std::min<std::size_t>(moves.size() - 1, 30)]];
  e.x += 300;
  return replay::writeRunRecord(r);
}

std::vector<std::uint8_t> ofVersion(const std::vector<std::uint8_t>& bytes, std::string version) {
  RunRecord r = parse(bytes);
  r.version = std::move(version);
  return replay::writeRunRecord(r);
}

std::vector<std::uint8_t> withScriptLine(const std::vector<std::uint8_t>& bytes) {
  RunRecord r = parse(bytes);
  RunEvent line;
  line.kind = RunEvent::Kind::Script;
  line.frame = r.events.back().frame;
  line.text = R"({"call": "ScoreManager.MeterScoreUpdate", "args": [100000]})";
  r.events.push_back(line);
  return replay::writeRunRecord(r);
}

TEST_F(TouchPlay, RecordsThatAreNotWhatTheyClaimAreRefusedWithTheirReason) {
  const std::vector<std::uint8_t>& good = last().record;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> record;
    ReplayError::Reason reason;
  };
  const std::vector<Case> cases = {
      {"edited by one touch", withOneTouchMoved(good), ReplayError::Reason::Mismatch},
      {"of another version", ofVersion(good, "0.0.1"), ReplayError::Reason::OtherVersion},
      {"cut in the middle", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}, ReplayError::Reason::Truncated},
      {"cut before its end", {good.begin(), good.end() - 1}, ReplayError::Reason::Truncated},
      {"with a script line", withScriptLine(good), ReplayError::Reason::Scripted},
      {"not a record", std::vector<std::uint8_t>(64, 0x5a), ReplayError::Reason::BadFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto replayed = replay::replayRunRecord(c.record);
    ASSERT_TRUE(std::holds_alternative<ReplayError>(replayed));
    const ReplayError& e = std::get<ReplayError>(replayed);
    EXPECT_EQ(e.reason, c.reason) << e.message;
    EXPECT_FALSE(e.message.empty());
    EXPECT_EQ(e.message.find('\n'), std::string::npos);
  }
  replay::ReplayOptions shortOnly;
  shortOnly.mostFrames = last().claims.frames - 1;
  auto tooLong = replay::replayRunRecord(good, shortOnly);
  ASSERT_TRUE(std::holds_alternative<ReplayError>(tooLong));
  EXPECT_EQ(std::get<ReplayError>(tooLong).reason, ReplayError::Reason::TooLong);
}

TEST_F(TouchPlay, AnEditedTouchSaysWhereItsReplayEnded) {
  auto replayed = replay::replayRunRecord(withOneTouchMoved(last().record));
  ASSERT_TRUE(std::holds_alternative<ReplayError>(replayed));
  const ReplayError& e = std::get<ReplayError>(replayed);
  ASSERT_TRUE(e.replayed.has_value());
  EXPECT_NE(e.replayed->distance_m, last().claims.distance);
  EXPECT_NE(e.message.find(std::to_string(last().claims.distance)), std::string::npos) << e.message;
}

// A run shown to a person (the window's and the page's) plays the record's frames, one a call,
// then holds its end on screen for a while; a replay that ends elsewhere than its record claims
// says so in one line. Bytes it cannot replay are refused in one line.
TEST_F(TouchPlay, AShowPlaysTheRunHoldsItsEndAndSaysWhenItDoesNotMatch) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> record;
    bool matches;
  };
  for (const Case& c : {Case{"the record", last().record, true},
                        Case{"edited by one touch", withOneTouchMoved(last().record), false}}) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    std::unique_ptr<replay::RunShow> show = replay::RunShow::of(c.record, err);
    ASSERT_TRUE(show);
    app::Host host(show->hostOptions());
    show->begin(host);
    int held = 0;
    while (show->frame(host)) {
      if (show->ended()) ++held;
      else EXPECT_EQ(err.str(), "") << "nothing is said before the end";
    }
    EXPECT_EQ(held, replay::RunShow::kEndHeldFrames - 1);
    EXPECT_EQ(host.runFrame(), last().claims.frames);
    ASSERT_TRUE(show->ended());
    const std::string said = err.str();
    if (c.matches) {
      ASSERT_TRUE(std::holds_alternative<ReplayOutcome>(*show->ended()));
      EXPECT_EQ(std::get<ReplayOutcome>(*show->ended()), replay::outcomeOf(last().claims));
      EXPECT_EQ(said, "");
    } else {
      ASSERT_TRUE(std::holds_alternative<ReplayError>(*show->ended()));
      EXPECT_EQ(std::get<ReplayError>(*show->ended()).reason, ReplayError::Reason::Mismatch);
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find("does not match"), std::string::npos) << said;
    }
  }
  for (const std::vector<std::uint8_t>& refused :
       {ofVersion(last().record, "0.0.1"), std::vector<std::uint8_t>(last().record.begin(), last().record.end() - 1)}) {
    std::ostringstream err;
    EXPECT_FALSE(replay::RunShow::of(refused, err));
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// A launch of several runs: a throw lost, the retry button and another throw lost, the home
// button and a third. Every run after the first goes on from what the launch kept (the
// calendar, the ads, the runtime's clocks), and replays from its record on a host that played
// nothing else (and the only one: the game's managers are class-wide).
std::vector<Scored> threeRunsOfOneLaunch() {
  autopilot_test::Script s;
  std::vector<Scored> scored;
  touch_play::keepScored(s, scored);
  autopilot_test::startAndThrow(s, 0.8);
  if (::testing::Test::HasFatalFailure()) return {};
  touch_play::flyThenLetGo(s, 240);
  for (const char* again : {"levelFailed/btn_Retry", "levelFailed/btn_Home"}) {
    if (::testing::Test::HasFatalFailure()) return {};
    s.frames(70);
    // Every second failed screen brings a video first.
    if (!s.state()["adShowing"].is_null()) s.run(R"({"ad_finish": "closed"})");
    s.frames(2);
    EXPECT_TRUE(touch_play::active(s, again)) << again;
    s.run(std::string(R"({"click": ")") + again + R"("})");
    s.frames(3);
    // Home goes back to the pre-menu.
    if (touch_play::active(s, "Start")) s.run(R"({"click": "Start"})");
    for (int i = 0; i < 600 && s.state()["gameStates"] != "Ready"; ++i) s.frames(5);
    EXPECT_EQ(s.state()["gameStates"], "Ready") << "after " << again;
    s.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
    s.run(R"({"until": {"fill_at_least": 0.7, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})");
    s.run(R"({"release": "ui_MainMenu/btn_Shoot"})");
    s.frames(2);
    touch_play::flyThenLetGo(s, 240);
  }
  return scored;
}

TEST(LaterRuns, EveryRunOfALaunchReplaysOnAHostOfItsOwn) {
  std::vector<Scored> scored = threeRunsOfOneLaunch();
  ASSERT_EQ(scored.size(), 3u);
  for (std::size_t i = 0; i < scored.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    EXPECT_EQ(parse(scored[i].record).start.carried.has_value(), i > 0);
    auto replayed = replay::replayRunRecord(scored[i].record);
    ASSERT_TRUE(std::holds_alternative<ReplayOutcome>(replayed)) << std::get<ReplayError>(replayed).message;
    EXPECT_EQ(recordOfReplay(scored[i].record), scored[i].record);
  }
}

// A host that goes on with another's launch (the player's game after a shown replay) opens at
// the main menu with the daily reward the player closed still closed, and records its runs as
// later loads of that launch: they replay to their claims.
TEST(LaterRuns, AHostThatGoesOnWithALaunchRecordsRunsThatReplay) {
  replay::RunStart launch;
  {
    autopilot_test::Script s;
    s.run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
    s.frames(2);
    s.run(R"({"click": "ButtonCloseWindow"})");
    s.frames(3);
    ASSERT_FALSE(touch_play::active(s, "ButtonCloseWindow"));
    launch = s.host().launchState();
  }
  launch.isRestart = true;
  std::vector<Scored> scored;
  {
    autopilot_test::Script s;
    touch_play::keepScored(s, scored);
    s.run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
    s.host().goOnWith(launch);
    s.frames(3);
    EXPECT_FALSE(touch_play::active(s, "ButtonCloseWindow")) << "the daily reward closed stays closed";
    ASSERT_TRUE(touch_play::active(s, "ui_MainMenu/btn_Shoot")) << "at the main menu";
    s.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
    s.run(R"({"until": {"fill_at_least": 0.5, "path": "ui_MainMenu/shootBar/filler"}})");
    s.run(R"({"release": "ui_MainMenu/btn_Shoot"})");
    s.frames(2);
    touch_play::flyThenLetGo(s, 120);
  }
  ASSERT_EQ(scored.size(), 1u);
  EXPECT_TRUE(parse(scored[0].record).start.carried) << "recorded as a later load";
  auto replayed = replay::replayRunRecord(scored[0].record);
  ASSERT_TRUE(std::holds_alternative<ReplayOutcome>(replayed)) << std::get<ReplayError>(replayed).message;
  EXPECT_EQ(std::get<ReplayOutcome>(replayed), replay::outcomeOf(scored[0].claims));
}

}  // namespace
