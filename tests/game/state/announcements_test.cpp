// The game's announcements reach the one listening screen set at once, in the order made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/announcements.h"

namespace {

struct Recorder : ScreenListener {
  std::vector<std::string> heard;
  void coinsChanged() override { heard.push_back("coins"); }
  void thrown() override { heard.push_back("thrown"); }
  void runStarted() override { heard.push_back("runStarted"); }
  void hintShown(const std::string& hint) override { heard.push_back("show " + hint); }
  void powerUpShown(std::string_view icon, bool on) override {
    heard.push_back(std::string(icon) + (on ? " on" : " off"));
  }
  void bonusTicked(int seconds) override { heard.push_back("tick " + std::to_string(seconds)); }
};

struct Announcements : ::testing::Test {
  Recorder screens;
  void TearDown() override { announce::stopListening(&screens); }
};

TEST_F(Announcements, ReachTheListenerAtOnceInTheirOrder) {
  announce::listen(&screens);
  announce::thrown();
  EXPECT_EQ(screens.heard, std::vector<std::string>{"thrown"});  // before the next step, not a frame later
  announce::hintShown("DemoDrag");
  announce::powerUpShown("coinDouble", true);
  announce::bonusTicked(3);
  announce::runStarted();
  announce::powerUpShown("coinDouble", false);
  announce::coinsChanged();
  // An announcement a listener does not show is dropped quietly.
  announce::gemsChanged();
  EXPECT_EQ(screens.heard, (std::vector<std::string>{"thrown", "show DemoDrag", "coinDouble on", "tick 3", "runStarted",
                                                     "coinDouble off", "coins"}));
}

TEST_F(Announcements, GoNowhereWithoutAListener) {
  Recorder older;
  announce::listen(&older);
  announce::listen(&screens);  // the screens of a newer scene load take over
  announce::stopListening(&older);  // the old screens going does not silence the new ones
  announce::coinsChanged();
  EXPECT_EQ(screens.heard, std::vector<std::string>{"coins"});
  EXPECT_TRUE(older.heard.empty());

  announce::stopListening(&screens);
  announce::coinsChanged();
  announce::thrown();
  EXPECT_EQ(screens.heard, std::vector<std::string>{"coins"});
}

}  // namespace
