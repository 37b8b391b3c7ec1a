// What a throw meets when the player only charges the bar and lets the ball fly: no drag, no
// swipe. A new player's first throws look like this, and the course is laid out so that they
// still bounce and collect. For each bar and course seed the run is played to its end on the
// real scene through the headless host, and the trampoline and coin sounds are counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host_driver.h"

namespace {

using host_test::Driver;
using host_test::Json;

struct Meeting {
  double bar;
  std::uint32_t seed;
  int bounces = 0;
  int coins = 0;
  double meters = 0;
};

constexpr int kTrampolineSound = 5;
constexpr int kCoinSound = 8;

// A later launch (tutorial done) thrown at `bar` and left alone until the run is over, or for a
// minute of play if it keeps bouncing.
Meeting playUnsteered(double bar, std::uint32_t seed) {
  Driver d(std::nullopt, seed);
  EXPECT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  d.throwAt(bar);
  Meeting m{bar, seed};
  d.frames(2);
  EXPECT_EQ(d.gameState(), "Running") << "bar " << bar << " seed " << seed;
  for (int i = 0; i < 360; ++i) {
    Json s = d.state();
    if (s["gameStates"] != "Running") break;
    // The first pickup of a power-up explains it and waits: the player closes it.
    if (s["timeScale"] == 0.0) {
      EXPECT_TRUE(d.run(R"({"call": "Ui_Manager.AllDemoDisable"})"));
    }
    d.frames(10);
  }
  m.meters = d.state()["meterScore"].get<double>();
  Json heard = d.ask(R"({"sounds": true})")["sounds"];
  m.bounces = static_cast<int>(std::count(heard.begin(), heard.end(), kTrampolineSound));
  m.coins = static_cast<int>(std::count(heard.begin(), heard.end(), kCoinSound));
  return m;
}

TEST(UnsteeredThrow, MostBarsBounceOnATrampolineAndCollectCoins) {
  const std::vector<double> bars{0.6, 0.7, 0.8, 0.9, 1.0};
  const std::vector<std::uint32_t> seeds{1, 2, 3, 4, 5};
  std::vector<Meeting> table;
  for (double bar : bars)
    for (std::uint32_t seed : seeds) table.push_back(playUnsteered(bar, seed));

  std::string shown = "bar  seed  bounces  coins  meters\n";
  int bounced = 0, collected = 0;
  for (const Meeting& m : table) {
    char line[80];
    std::snprintf(line, sizeof line, "%.1f  %4u  %7d  %5d  %6.0f\n", m.bar, m.seed, m.bounces, m.coins, m.meters);
    shown += line;
    bounced += m.bounces > 0;
    collected += m.coins > 0;
  }
  RecordProperty("table", shown);
  std::printf("%s", shown.c_str());
  // Most throws bounce at least once, and every bar bounces for most seeds.
  EXPECT_GE(bounced * 4, static_cast<int>(table.size()) * 3) << shown;
  for (double bar : bars) {
    int n = static_cast<int>(std::count_if(table.begin(), table.end(), [&](const Meeting& m) {
      return m.bar == bar && m.bounces > 0;
    }));
    EXPECT_GE(n * 2, static_cast<int>(seeds.size())) << "bar " << bar << "\n" << shown;
  }
  EXPECT_GE(collected * 4, static_cast<int>(table.size()) * 3) << shown;
}

}  // namespace
