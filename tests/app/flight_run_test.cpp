// A whole run through the headless host on the real scene, as a player plays it from a fresh
// store: start, charge the bar to 0.8, release, watch the ball fly and get lost.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "app/host/host.h"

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
  // The gesture each hint asks for: a drag across the steering hint, a tap on the others.
  void acknowledge(const std::string& hint) {
    if (hint != "DemoDrag") {
      run(R"({"click": "ui_Gameplay/AllDemos/)" + hint + "\"}");
      return;
    }
    for (const char* line : {R"({"touch": {"phase": "began", "x": 400, "y": 900}})", R"({"frames": 1})",
                             R"({"touch": {"phase": "moved", "x": 700, "y": 900}})", R"({"frames": 1})",
                             R"({"touch": {"phase": "ended", "x": 700, "y": 900}})", R"({"frames": 1})"})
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

}  // namespace
