// The real game through the headless host: a cold start to Ready, a throw that flies until the
// ball is lost, a restart, and a refused first throw.

#include <gtest/gtest.h>

#include "host_driver.h"
#include "scene/sound_recipes.h"

namespace {
using host_test::Driver;
using host_test::Json;

float z(const Json& state) { return state["ball"]["position"][2].get<float>(); }

// Holds the shoot button until the bar reaches `fill`, then lets go.
void throwAt(Driver& d, double fill) {
  ASSERT_TRUE(d.run(R"({"press": "btn_Shoot"})"));
  std::size_t before = d.lines().size();
  ASSERT_TRUE(d.run(R"({"until": {"fill_at_least": )" + std::to_string(fill) +
                    R"(, "path": "shootBar/filler"}, "max_frames": 600})"));
  ASSERT_EQ(d.lines().size(), before) << "the bar never reached " << fill;
}

TEST(HostGame, ColdStartThroughStartToReady) {
  Driver d;
  d.frames(1);
  EXPECT_EQ(d.gameState(), "Loading");
  EXPECT_EQ(d.ask(R"({"query": "ui_preMainMenu"})")["active"], true);
  d.startToReady();
  EXPECT_EQ(d.ask(R"({"query": "ui_preMainMenu"})")["active"], false);
  EXPECT_EQ(d.ask(R"({"query": "btn_Shoot"})")["active"], true);
}

TEST(HostGame, AThrowFliesUntilTheBallIsLost) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  throwAt(d, 0.8);
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  d.frames(2);
  Json thrown = d.state();
  EXPECT_EQ(thrown["gameStates"], "Running");
  EXPECT_GE(thrown["multiplier"].get<double>(), 0.8);

  d.frames(60);
  Json flying = d.state();
  d.frames(60);
  Json later = d.state();
  EXPECT_GT(z(later), z(flying));
  EXPECT_GT(later["meterScore"].get<double>(), flying["meterScore"].get<double>());
  EXPECT_GT(later["meterScore"].get<double>(), 0.0);

  for (int i = 0; i < 180 && d.gameState() == "Running"; ++i) d.frames(30);  // at most 90 s
  Json end = d.state();
  ASSERT_EQ(end["gameStates"], "LevelFailed");
  int meters = static_cast<int>(end["meterScore"].get<double>());
  d.frames(70);
  EXPECT_EQ(d.ask(R"({"query": "levelFailed"})")["active"], true);
  EXPECT_EQ(d.ask(R"({"query": "levelFailed/Points_text2"})")["text"], std::to_string(meters));
  Json log = d.ask(R"({"log": true})");
  EXPECT_NE(log.dump().find("value to leaderboard:" + std::to_string(meters)), std::string::npos) << log;
  EXPECT_EQ(d.ask(R"({"prefs": ["myhigh"]})")["prefs"]["myhigh"], meters);

  // The run was heard by the null back end only, which plays clips by their length: not one
  // clip had its samples made.
  EXPECT_FALSE(d.ask(R"({"sounds": true})")["sounds"].empty());
  for (const audio::synth::Recipe& recipe : scene::soundRecipes())
    EXPECT_FALSE(scene::soundRecipeClip(recipe.name)->made()) << recipe.name;
}

TEST(HostGame, TheInRunRestartComesBackStraightToTheShootScreen) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  throwAt(d, 0.6);
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  d.frames(70);
  EXPECT_EQ(d.ask(R"({"query": "btn_Restart"})")["active"], true);
  ASSERT_TRUE(d.run(R"({"click": "btn_Restart"})"));
  d.frames(4);
  EXPECT_EQ(d.gameState(), "Ready");
  EXPECT_EQ(d.ask(R"({"query": "ui_preMainMenu"})")["active"], false);
  EXPECT_EQ(d.ask(R"({"query": "ui_MainMenu"})")["active"], true);
}

TEST(HostGame, TheFirstThrowOfATutorialMustBeStrongEnough) {
  Driver d;  // a fresh save: the tutorial is on
  d.startToReady();
  ASSERT_TRUE(d.run(R"({"press": "btn_Shoot"})"));
  d.frames(1);
  ASSERT_TRUE(d.run(R"({"set_fill": "shootBar/filler", "value": 0.3})"));
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  d.frames(2);
  Json s = d.state();
  EXPECT_EQ(s["gameStates"], "Ready");
  EXPECT_EQ(s["timeScale"], 0.0);
  EXPECT_EQ(d.ask(R"({"query": "wrongshoot"})")["active"], true);
}

TEST(HostGame, ARestartAfterARefusedThrowRunsAgain) {
  Driver d;  // the tutorial is on: a weak first throw is refused and pauses the game
  d.startToReady();
  ASSERT_TRUE(d.run(R"({"press": "btn_Shoot"})"));
  d.frames(1);
  ASSERT_TRUE(d.run(R"({"set_fill": "shootBar/filler", "value": 0.1})"));
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  d.frames(2);
  ASSERT_EQ(d.state()["timeScale"], 0.0);
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager.OnRestart", "args": [false]})"));
  d.frames(2);
  EXPECT_EQ(d.state()["timeScale"], 1.0);
  // The pre-menu of the new scene leads to Ready again: the intro camera arrives.
  ASSERT_TRUE(d.run(R"({"click": "Start"})"));
  for (int i = 0; i < 600 && d.gameState() != "Ready"; i += 10) d.frames(10);
  EXPECT_EQ(d.gameState(), "Ready");
}

}  // namespace
