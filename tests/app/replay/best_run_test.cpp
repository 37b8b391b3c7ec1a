// The player's best run is kept in the save and offered on the main menu: none on a new save,
// the run lost farthest after that (a shorter one leaves it), and what the menu's button asks
// for is that record. A kept value that is no record of this game is never offered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/best_run.h"
#include "app/replay/record_text.h"
#include "app/replay/run_replay.h"
#include "touch_play.h"

namespace {

using touch_play::Scored;

bool watchOffered(autopilot_test::Script& s) { return touch_play::active(s, "ui_MainMenu/btn_WatchBest"); }

// Back to the main menu after the failed screen, the way a player goes: the retry button (after
// the video every second failed screen brings).
void retry(autopilot_test::Script& s) {
  s.frames(70);
  if (!s.state()["adShowing"].is_null()) s.run(R"({"ad_finish": "closed"})");
  s.frames(2);
  s.run(R"({"click": "levelFailed/btn_Retry"})");
  for (int i = 0; i < 120 && s.state()["gameStates"] != "Ready"; ++i) s.frames(5);
  ASSERT_EQ(s.state()["gameStates"], "Ready");
}

void throwAt(autopilot_test::Script& s, double fill) {
  s.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
  s.run(R"({"until": {"fill_at_least": )" + std::to_string(fill) + R"(, "path": "ui_MainMenu/shootBar/filler"}})");
  s.run(R"({"release": "ui_MainMenu/btn_Shoot"})");
  s.frames(2);
}

TEST(BestRun, TheFarthestRunLostIsOfferedOnTheMainMenu) {
  autopilot_test::Script s;
  std::vector<Scored> scored;
  touch_play::keepScored(s, scored);
  autopilot_test::startAndThrow(s, 0.9);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(s.host().takeWatchRequest().has_value());
  touch_play::flyThenLetGo(s, 300);
  retry(s);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(watchOffered(s));

  // A weak throw lost sooner keeps the first as the best.
  throwAt(s, 0.55);
  touch_play::flyThenLetGo(s, 0);
  ASSERT_EQ(scored.size(), 2u);
  ASSERT_LT(scored[1].claims.distance, scored[0].claims.distance);
  retry(s);
  ASSERT_FALSE(HasFatalFailure());
  s.run(R"({"click": "ui_MainMenu/btn_WatchBest"})");
  s.frames(2);
  std::optional<std::vector<std::uint8_t>> asked = s.host().takeWatchRequest();
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(*asked, scored[0].record);
  EXPECT_FALSE(s.host().takeWatchRequest().has_value()) << "asked once";
}

TEST(BestRun, ANewSaveOrAKeptValueThatIsNoRecordOffersNothing) {
  auto anotherVersion = [] {
    replay::RunRecord r;
    r.version = "0.0.1";
    r.start.screen = {1080, 1920, 0, 0};
    r.claims.distance = 900;
    return replay::recordToText(replay::writeRunRecord(r));
  };
  for (const std::string& kept : {std::string(), std::string("not a record"), std::string("U0tZUg=="), anotherVersion()}) {
    SCOPED_TRACE(kept);
    autopilot_test::Script s;
    if (!kept.empty()) s.run(R"({"prefs_set": {"key": "best_run", "string": ")" + kept + R"("}})");
    s.run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
    s.frames(2);
    s.run(R"({"call": "Ui_Manager.OnRestart", "args": [true]})");
    s.frames(5);
    EXPECT_TRUE(touch_play::active(s, "ui_MainMenu")) << "the main menu is up";
    EXPECT_FALSE(watchOffered(s));
  }
}

}  // namespace
