// Whole sessions in the real scene through the headless host: the first launch with its
// tutorial, and later launches with the run-end offers, the revive video, the video pacing and
// the restart.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host_driver.h"

namespace {
using host_test::Driver;
using host_test::Json;

bool active(Driver& d, const std::string& path) { return d.ask(R"({"query": ")" + path + R"("})")["active"] == true; }

// Steps frames until `done` holds, ten at a time, for at most `maxFrames`.
bool stepUntil(Driver& d, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); i += 10) d.frames(10);
  return done();
}

// Holds the shoot button while the bar sweeps up to `fill`, then lets go.
void throwAt(Driver& d, double fill) {
  ASSERT_TRUE(d.run(R"({"press": "btn_Shoot"})"));
  std::size_t before = d.lines().size();
  ASSERT_TRUE(d.run(R"({"until": {"fill_at_least": )" + std::to_string(fill) +
                    R"(, "path": "shootBar/filler"}, "max_frames": 600})"));
  ASSERT_EQ(d.lines().size(), before) << "the bar never reached " << fill;
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  d.frames(2);
  ASSERT_EQ(d.gameState(), "Running");
}

// Plays on until the ball is lost, then waits for the failed screen to open.
void untilFailedScreen(Driver& d) {
  ASSERT_TRUE(stepUntil(d, [&] { return d.gameState() == "LevelFailed"; }, 60 * 120));
  d.frames(70);
  ASSERT_TRUE(active(d, "levelFailed"));
}

// A finger drawn across the screen, as the steering hint asks.
// One finger stroke from (x0, y0) to (x1, y1), in screen pixels with y up.
void stroke(Driver& d, int x0, int y0, int x1, int y1) {
  auto at = [](const char* phase, int x, int y) {
    return std::string(R"({"touch": {"phase": ")") + phase + R"(", "x": )" + std::to_string(x) + R"(, "y": )" +
           std::to_string(y) + "}}";
  };
  ASSERT_TRUE(d.run(at("began", x0, y0)));
  d.frames(1);
  ASSERT_TRUE(d.run(at("moved", x1, y1)));
  d.frames(1);
  ASSERT_TRUE(d.run(at("ended", x1, y1)));
  d.frames(1);
}
void drag(Driver& d) { stroke(d, 300, 900, 700, 900); }
void swipeDown(Driver& d) { stroke(d, 540, 1100, 560, 700); }

Json prefs(Driver& d, const std::string& key) { return d.ask(R"({"prefs": [")" + key + R"("]})")["prefs"][key]; }

bool logHas(Driver& d, const std::string& line) {
  Json log = d.ask(R"({"log": true})")["log"];
  for (const Json& l : log)
    if (l == line) return true;
  return false;
}

TEST(Session, AFirstLaunchTeachesTheGameWithFourHints) {
  Driver d;  // an empty store
  d.frames(1);
  EXPECT_TRUE(active(d, "ui_preMainMenu"));
  EXPECT_FALSE(active(d, "ui_MainMenu"));
  d.startToReady();
  EXPECT_FALSE(active(d, "ui_preMainMenu"));
  EXPECT_TRUE(active(d, "ui_MainMenu"));

  // A weak release is refused: the message shows and the game waits.
  ASSERT_TRUE(d.run(R"({"press": "btn_Shoot"})"));
  d.frames(3);
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  d.frames(2);
  Json refused = d.state();
  EXPECT_LT(refused["multiplier"].get<double>(), 0.5);
  EXPECT_EQ(refused["gameStates"], "Ready");
  EXPECT_EQ(refused["timeScale"], 0.0);
  EXPECT_TRUE(active(d, "wrongshoot"));

  throwAt(d, 0.8);
  const char* hints[] = {"DemoDrag", "DemoDamageBar", "DemoHurdle", "DemoCoin"};
  for (const char* hint : hints) {
    SCOPED_TRACE(hint);
    ASSERT_TRUE(stepUntil(d, [&] { return active(d, hint); }, 300));
    for (const char* other : hints)
      if (std::string(other) != hint) {
        EXPECT_FALSE(active(d, other)) << other;
      }
    EXPECT_EQ(d.state()["timeScale"], 0.0);
    EXPECT_EQ(d.gameState(), "Running");
    EXPECT_EQ(prefs(d, "Demo"), nullptr);
    // The first two hints teach the two gestures and wait for the one they ask for.
    if (std::string(hint) == "DemoDrag" || std::string(hint) == "DemoDamageBar") {
      bool wantsDrag = std::string(hint) == "DemoDrag";
      ASSERT_TRUE(d.run(std::string(R"({"click": ")") + hint + R"("})"));  // a tap is neither
      d.frames(3);
      if (!wantsDrag) drag(d);  // a sideways drag is not a dive
      EXPECT_TRUE(active(d, hint));
      EXPECT_EQ(d.state()["timeScale"], 0.0);
      if (wantsDrag) drag(d); else swipeDown(d);
    } else {
      ASSERT_TRUE(d.run(std::string(R"({"click": ")") + hint + R"("})"));
      d.frames(3);
    }
    EXPECT_FALSE(active(d, hint));
    EXPECT_EQ(d.state()["timeScale"], 1.0);
  }
  EXPECT_TRUE(active(d, "trampolineBar"));  // the damage bar came with the second hint
  EXPECT_EQ(prefs(d, "Demo"), 1);
}

TEST(Session, AFailureDuringTheTutorialOffersNothing) {
  Driver d;
  d.startToReady();
  ASSERT_TRUE(d.run(R"({"ad_ready": {"network": "placement", "placement": "rewardedVideo", "ready": true}})"));
  throwAt(d, 0.6);
  ASSERT_TRUE(stepUntil(d, [&] { return active(d, "DemoDrag"); }, 300));
  // The close control of a hint ends its pause without acknowledging it: the tutorial stays on
  // with no further hint, and the run goes on until the ball is lost.
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager.AllDemoDisable"})"));
  untilFailedScreen(d);
  EXPECT_FALSE(active(d, "levelFailed/btn_Revive"));
  EXPECT_FALSE(active(d, "levelFailed/btn_FreeCoin"));
  EXPECT_EQ(prefs(d, "Demo"), nullptr);
}

class LaterLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
    d.startToReady();
  }
  void rewardedReady(bool ready) {
    ASSERT_TRUE(d.run(std::string(R"({"ad_ready": {"network": "placement", "placement": "rewardedVideo", "ready": )") +
                      (ready ? "true" : "false") + "}}"));
  }
  Json showing() { return d.state()["adShowing"]; }
  // Clicks a control and lets the click land (down, then up the frame after).
  void click(const std::string& path) {
    ASSERT_TRUE(d.run(R"({"click": ")" + path + R"("})"));
    d.frames(2);
  }
  Driver d;
};

TEST_F(LaterLaunch, TheReviveVideoPutsTheBallBackOncePerSceneLoad) {
  rewardedReady(true);
  throwAt(d, 0.3);  // a short throw: the ball is soon lost
  untilFailedScreen(d);
  EXPECT_TRUE(active(d, "levelFailed/btn_Revive"));
  EXPECT_TRUE(active(d, "levelFailed/btn_FreeCoin"));
  EXPECT_EQ(prefs(d, "video_ad"), 1);  // the first failed screen shows no video
  EXPECT_EQ(showing(), nullptr);

  // The free coins: the run's coins are paid again and the offer goes.
  int coins = d.state()["coins"].get<int>();
  click("levelFailed/btn_FreeCoin");
  ASSERT_EQ(showing(), (Json{{"network", "placement"}, {"name", "rewardedVideo"}}));
  ASSERT_TRUE(d.run(R"({"ad_finish": "finished"})"));
  d.frames(2);
  EXPECT_GT(d.state()["coins"].get<int>(), coins);
  EXPECT_FALSE(active(d, "levelFailed/btn_FreeCoin"));

  // The revive: the game stands still behind the video, then the ball is thrown again from 40 m.
  rewardedReady(true);
  click("levelFailed/btn_Revive");
  ASSERT_EQ(showing(), (Json{{"network", "placement"}, {"name", "rewardedVideo"}}));
  long frame = d.state()["frame"].get<long>();
  d.frames(30);
  EXPECT_EQ(d.state()["frame"].get<long>(), frame);
  EXPECT_EQ(d.gameState(), "LevelFailed");
  ASSERT_TRUE(d.run(R"({"ad_finish": "finished"})"));
  d.frames(1);
  Json revived = d.state();
  EXPECT_EQ(revived["gameStates"], "Running");
  EXPECT_EQ(revived["isAdSeen"], true);
  EXPECT_NEAR(revived["ball"]["position"][1].get<double>(), 40.0, 1.0);
  EXPECT_GT(revived["ball"]["velocity"][2].get<double>(), 0.0);
  EXPECT_TRUE(active(d, "ui_Gameplay"));
  EXPECT_FALSE(active(d, "ui_diaLOg"));

  // Lost again: no second revive, and this second failed screen shows the video.
  untilFailedScreen(d);
  EXPECT_FALSE(active(d, "levelFailed/btn_Revive"));
  EXPECT_EQ(showing(), (Json{{"network", "placement"}, {"name", "video"}}));
  EXPECT_EQ(prefs(d, "video_ad"), 0);
  EXPECT_TRUE(logHas(d, "ADs Chalady"));
  ASSERT_TRUE(d.run(R"({"ad_finish": "finished"})"));
  d.frames(2);
  EXPECT_EQ(showing(), nullptr);

  // Retry: straight back to the shoot screen, and the revive is offered again.
  click("levelFailed/btn_Retry");
  d.frames(4);
  EXPECT_EQ(d.gameState(), "Ready");
  EXPECT_FALSE(active(d, "ui_preMainMenu"));
  EXPECT_TRUE(active(d, "ui_MainMenu"));
  EXPECT_EQ(d.state()["isAdSeen"], false);
  rewardedReady(true);
  throwAt(d, 0.3);
  untilFailedScreen(d);
  EXPECT_TRUE(active(d, "levelFailed/btn_Revive"));
  EXPECT_EQ(prefs(d, "video_ad"), 1);
  EXPECT_EQ(showing(), nullptr);
}

TEST_F(LaterLaunch, WithNoRewardedVideoTheRunSimplyEnds) {
  rewardedReady(false);
  throwAt(d, 0.3);
  untilFailedScreen(d);
  EXPECT_FALSE(active(d, "levelFailed/btn_Revive"));
  EXPECT_FALSE(active(d, "levelFailed/btn_FreeCoin"));
}

TEST_F(LaterLaunch, AUnitRewardedAdRevivesOnceThoughItReportsTwice) {
  rewardedReady(true);
  throwAt(d, 0.3);
  untilFailedScreen(d);
  ASSERT_TRUE(active(d, "levelFailed/btn_Revive"));
  // The placement video is gone by the time the player presses: the unit network serves.
  rewardedReady(false);
  ASSERT_TRUE(d.run(R"({"ad_ready": {"network": "unit", "format": "rewarded", "ready": true}})"));
  d.frames(1);
  click("levelFailed/btn_Revive");
  ASSERT_EQ(showing(), (Json{{"network", "unit"}, {"name", "rewarded"}}));
  d.ask(R"({"log": true})");
  ASSERT_TRUE(d.run(R"({"ad_finish": "earned"})"));
  d.frames(1);
  Json log = d.ask(R"({"log": true})")["log"];
  Json mine = Json::array();
  for (const Json& l : log)
    if (l == "ad complete" || l == "ad Close") mine.push_back(l);
  EXPECT_EQ(mine, (Json{"ad complete", "ad Close"}));
  Json revived = d.state();
  EXPECT_EQ(revived["gameStates"], "Running");
  EXPECT_NEAR(revived["ball"]["position"][1].get<double>(), 40.0, 1.0);
  d.frames(30);
  EXPECT_EQ(d.gameState(), "Running");
}

TEST_F(LaterLaunch, AdCommandsRefuseWhatTheyCannotDo) {
  EXPECT_FALSE(Driver().run(R"({"ad_ready": {"network": "web", "placement": "video", "ready": true}})"));
  EXPECT_FALSE(Driver().run(R"({"ad_ready": {"network": "unit", "format": "banner", "ready": true}})"));
  EXPECT_FALSE(Driver().run(R"({"ad_ready": {"network": "placement", "placement": "video"}})"));
  EXPECT_FALSE(Driver().run(R"({"ad_finish": "watched"})"));
  Json warning = d.ask(R"({"ad_finish": "finished"})");
  EXPECT_EQ(warning["warning"], "no ad is showing");
  warning = d.ask(R"({"ad_ready": {"network": "placement", "placement": "popup", "ready": true}})");
  EXPECT_EQ(warning["placement"], "popup");
}

}  // namespace
