// A whole run through the headless host on the real scene, as a player plays it from a fresh
// store: start, charge the bar to 0.8, release, watch the ball fly and get lost.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/host/host.h"
#include "game/ball/player_controller.h"
#include "game/launch/launcher.h"
#include "platform/physics/rigidbody.h"

namespace {

using nlohmann::json;

class FlightRun : public testing::Test {
 protected:
  FlightRun() : host(options()) {}

  app::HostOptions options() {
    app::HostOptions o;
    o.out = &out;
    o.err = &err;
    return o;
  }
  // Runs one line and returns the JSON it printed, if any.
  json run(const std::string& line) {
    out.str("");
    out.clear();
    EXPECT_TRUE(host.runLine(line)) << line << ": " << host.lastError();
    std::string printed = out.str();
    return printed.empty() ? json() : json::parse(printed.substr(0, printed.find('\n')));
  }
  json state() { return run(R"({"state": true})"); }
  // The gesture each hint asks for: a drag across the steering hint, a swipe down on the dive
  // hint, a tap on the others.
  void acknowledge(const std::string& hint) {
    if (hint != "DemoDrag" && hint != "DemoDamageBar") {
      run(R"({"click": "ui_Gameplay/AllDemos/)" + hint + "\"}");
      return;
    }
    bool down = hint == "DemoDamageBar";
    std::string end = down ? R"("x": 560, "y": 600}})" : R"("x": 700, "y": 900}})";
    for (const std::string& line : {std::string(R"({"touch": {"phase": "began", "x": 400, "y": 900}})"),
                                    std::string(R"({"frames": 1})"), R"({"touch": {"phase": "moved", )" + end,
                                    std::string(R"({"frames": 1})"), R"({"touch": {"phase": "ended", )" + end,
                                    std::string(R"({"frames": 1})")})
      run(line);
  }

  std::ostringstream out, err;
  app::Host host;
};

TEST_F(FlightRun, ThrowFliesForwardAndTheRunEndsByItself) {
  run(R"({"frames": 1})");
  EXPECT_EQ(state()["gameStates"], "Loading");
  // A cold start greets the player with the daily reward first.
  run(R"({"click": "Canvas/ButtonCloseWindow"})");
  run(R"({"frames": 2})");
  run(R"({"click": "ui_preMainMenu/Start"})");
  json s;
  for (int i = 0; i < 600 && (s = state())["gameStates"] != "Ready"; ++i) run(R"({"frames": 1})");
  ASSERT_EQ(s["gameStates"], "Ready");

  run(R"({"press": "ui_MainMenu/btn_Shoot"})");
  json warning = run(R"({"until": {"fill_at_least": 0.8, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})");
  EXPECT_TRUE(warning.is_null()) << warning.dump();
  run(R"({"release": "ui_MainMenu/btn_Shoot"})");
  run(R"({"frames": 2})");
  s = state();
  ASSERT_EQ(s["gameStates"], "Running");
  double m = s["multiplier"];
  EXPECT_GE(m, 0.8);

  // The ball has left the arm and flies forward; the meters follow it.
  run(R"({"frames": 60})");
  json early = state();
  run(R"({"frames": 60})");
  json later = state();
  EXPECT_GT(later["ball"]["position"][2].get<double>(), early["ball"]["position"][2].get<double>() + 20);
  EXPECT_GT(later["meterScore"].get<double>(), early["meterScore"].get<double>() + 20);

  // First run: every tutorial hint pauses the game until the player answers it.
  const char* hints[] = {"DemoDrag", "DemoDamageBar", "DemoHurdle", "DemoCoin"};
  for (int i = 0; i < 3000 && (s = state())["gameStates"] == "Running"; ++i) {
    if (s["timeScale"].get<double>() == 0)
      for (const char* hint : hints) {
        json q = run(std::string(R"({"query": "ui_Gameplay/AllDemos/)") + hint + "\"}");
        if (q["found"] == true && q["active"] == true) acknowledge(hint);
      }
    run(R"({"frames": 10})");
  }
  EXPECT_EQ(s["gameStates"], "LevelFailed");
  EXPECT_GT(s["meterScore"].get<double>(), 100);
}

// A later launch: the tutorial and the daily reward behind the player, the catapult ready.
class LaterFlight : public FlightRun {
 protected:
  void SetUp() override {
    run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
    run(R"({"frames": 2})");
    run(R"({"click": "Canvas/ButtonCloseWindow"})");
    run(R"({"frames": 2})");
    run(R"({"click": "ui_preMainMenu/Start"})");
    for (int i = 0; i < 600 && state()["gameStates"] != "Ready"; ++i) run(R"({"frames": 1})");
    ASSERT_EQ(state()["gameStates"], "Ready");
  }
  // Holds the shoot button with the bar at m and lets go, the arm drawn back to match.
  void throwAt(double m) {
    std::string fill = R"({"set_fill": "ui_MainMenu/shootBar/filler", "value": )" + std::to_string(m) + "}";
    for (const std::string& line : {std::string(R"({"press": "ui_MainMenu/btn_Shoot"})"), std::string(R"({"frames": 1})"),
                                    fill, std::string(R"({"frames": 1})"), fill, std::string(R"({"release": "ui_MainMenu/btn_Shoot"})")})
      run(line);
  }
};

TEST_F(LaterFlight, AReleaseAtAnEmptyBarStillThrowsTheBallWithNoForce) {
  throwAt(0);
  run(R"({"frames": 3})");
  json s = state();
  EXPECT_EQ(s["multiplier"], 0.0);
  EXPECT_EQ(s["gameStates"], "Running");
  PlayerController* ball = PlayerController::instance;
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->gameObject().parent(), nullptr) << "the ball is still on the arm";
  EXPECT_TRUE(ball->enabled());
  ASSERT_NE(ball->body(), nullptr);
  EXPECT_FLOAT_EQ(host.runtime().findObjectOfType<Launcher>(true)->storedPower(), 0);
  // No force and no torque: it leaves the arm as it lay there, and only gravity moves it.
  EXPECT_LT(ball->body()->angularVelocity().length(), 1e-3f);
  EXPECT_LT(std::abs(ball->body()->velocity().z), 1e-3f);
  // The run ends by the rules in a few seconds, not by the blast timer's fifteen.
  for (int i = 0; i < 300 && state()["gameStates"] == "Running"; ++i) run(R"({"frames": 1})");
  EXPECT_EQ(state()["gameStates"], "LevelFailed");
}

TEST_F(LaterFlight, OnTheGroundTheBallLandsOnceAndRollsOnInSilence) {
  run(R"({"call": "GameController.ChangeWorld"})");
  ASSERT_EQ(state()["skinNo"], 1) << "the ground world";
  // A weak throw steered to the left off the mat where such throws come down, down on the
  // ground beside it (its spin then rolls it on to the left, away from the mat).
  throwAt(0.2);
  run(R"({"frames": 2})");
  ASSERT_EQ(state()["gameStates"], "Running") << state().dump();
  for (const char* line : {R"({"touch": {"phase": "began", "x": 540, "y": 960}})", R"({"frames": 1})",
                           R"({"touch": {"phase": "moved", "x": 460, "y": 960}})", R"({"frames": 1})",
                           R"({"touch": {"phase": "ended", "x": 460, "y": 960}})", R"({"frames": 1})"})
    run(line);
  for (int i = 0; i < 900 && state()["gameStates"] == "Running"; ++i) run(R"({"frames": 1})");
  ASSERT_EQ(state()["gameStates"], "LevelFailed");
  // The landing: the touchdown, and at most the settle of a ball stopped a hand's width up.
  run(R"({"frames": 30})");
  json heard = run(R"({"sounds": true})")["sounds"];
  EXPECT_GE(std::count(heard.begin(), heard.end(), 20), 1);
  EXPECT_LE(std::count(heard.begin(), heard.end(), 20), 2);
  // Then it rolls on its spin, in contact with the ground, and lands no more.
  for (int second = 0; second < 20; ++second) {
    run(R"({"seconds": 1})");
    json sounds = run(R"({"sounds": true})")["sounds"];
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 20), 0) << "landed again at second " << second;
  }
  EXPECT_GT(PlayerController::instance->body()->velocity().length(), 0.5f) << "the ball is still rolling";
}

// The main menu comes up 0.1 s before a release can start a run: a player who taps the shoot
// button in that moment arms the catapult's trigger and freezes the bar, and the ball stays on
// the arm until a release starts the run.
class EarlyRelease : public FlightRun {
 protected:
  void SetUp() override {
    run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
    run(R"({"frames": 2})");
    run(R"({"click": "Canvas/ButtonCloseWindow"})");
    run(R"({"frames": 2})");
    run(R"({"click": "ui_preMainMenu/Start"})");
    for (int i = 0; i < 600 && !run(R"({"query": "ui_MainMenu"})").value("active", false); ++i) run(R"({"frames": 1})");
    // A tap: down in one frame, up two frames later, all before the menu takes a throw.
    run(R"({"press": "ui_MainMenu/btn_Shoot"})");
    run(R"({"frames": 2})");
    run(R"({"release": "ui_MainMenu/btn_Shoot"})");
    run(R"({"frames": 1})");
    ASSERT_EQ(state()["gameStates"], "Loading");
    frozen = fill();
    run(R"({"frames": 30})");
  }
  double fill() { return run(R"({"query": "ui_MainMenu/shootBar/filler"})")["fill"].get<double>(); }
  void releaseAndExpectAThrow(int hold) {
    ASSERT_EQ(state()["gameStates"], "Ready");
    run(R"({"press": "ui_MainMenu/btn_Shoot"})");
    run(R"({"frames": )" + std::to_string(hold) + "}");
    run(R"({"release": "ui_MainMenu/btn_Shoot"})");
    run(R"({"frames": 60})");
    json s = state();
    EXPECT_EQ(s["gameStates"], "Running");
    double m = s["multiplier"].get<double>();
    EXPECT_GT(m, frozen);
    PlayerController* ball = PlayerController::instance;
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->gameObject().parent(), nullptr) << "the ball is still on the arm";
    // A second after the release the ball has flown a good part of its forward speed's second.
    EXPECT_GT(ball->transform().position().z, 60 * m * 0.4) << "thrown at " << m;
  }
  static bool ballOnTheArm() {
    PlayerController* ball = PlayerController::instance;
    return ball && ball->gameObject().parent() && !ball->enabled() && !ball->body();
  }
  double frozen = 0;
};

TEST_F(EarlyRelease, ArmsTheTriggerAndFreezesTheBarButThrowsNothing) {
  EXPECT_EQ(state()["gameStates"], "Ready");
  EXPECT_TRUE(ballOnTheArm()) << "the ball left the arm with no run";
  EXPECT_EQ(state()["meterScore"], 0.0);
  EXPECT_TRUE(run(R"({"query": "shootTrigger"})").value("active", false));
  EXPECT_GT(frozen, 0);
  EXPECT_EQ(fill(), frozen);
  EXPECT_TRUE(run(R"({"query": "ui_MainMenu"})").value("active", false));
}

// The next release starts the run and throws: a held one, and a tap that leaves the arm where
// the early release left it, inside the armed trigger.
TEST_F(EarlyRelease, TheNextHeldReleaseStartsTheRunAndThrows) { releaseAndExpectAThrow(40); }
TEST_F(EarlyRelease, TheNextTapStartsTheRunAndThrowsFromInsideTheTrigger) { releaseAndExpectAThrow(1); }

}  // namespace
