#pragma once
// Drives the headless host in-process and reads back what it wrote: each output line as JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/host.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "scene/current_run.h"
#ifndef __EMSCRIPTEN__
#include "app/host/store_file.h"
#endif

namespace host_test {

using Json = nlohmann::json;

class Driver {
 public:
  explicit Driver(std::optional<std::string> prefsPath = std::nullopt, std::uint32_t seed = 1)
      : host_(options(prefsPath, seed)) {}

  // Runs one line; false when the host refused it.
  bool run(const std::string& line) { return host_.runLine(line); }
  // Runs one query line and returns its one answer (only that is read back: a long run asks
  // thousands of times).
  Json ask(const std::string& line) {
    std::size_t before = out_.tellp();
    EXPECT_TRUE(run(line)) << line << ": " << host_.lastError();
    std::string answer = out_.str().substr(before);
    EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 1) << line << " answered " << answer;
    return answer.empty() ? Json() : Json::parse(answer.substr(0, answer.find('\n')));
  }
  Json state() { return ask(R"({"state": true})"); }
  std::string gameState() { return state()["gameStates"].get<std::string>(); }
  // The loaded game scene's run, asked directly (null in the demo scene).
  RunContext* gameRun() { return scene::currentRun(host_.runtime()); }
  bool inState(GameStates s) {
    RunContext* run = gameRun();
    return run && run->flow().is(s);
  }
  void frames(int n) { ASSERT_TRUE(run(R"({"frames": )" + std::to_string(n) + "}")); }

  // Every line written to the output so far, as JSON.
  std::vector<Json> lines() const {
    std::vector<Json> out;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
  std::string errors() const { return err_.str(); }
  app::Host& host() { return host_; }

  // The daily-reward window opens over a fresh save; a player closes it first.
  void closeDailyReward() {
    frames(2);
    if (ask(R"({"query": "ButtonCloseWindow"})").value("active", false)) {
      ASSERT_TRUE(run(R"({"click": "ButtonCloseWindow"})"));
      frames(3);
    }
  }

  // Holds the shoot button with the bar at `bar` and lets go, the arm drawn back to match.
  void throwAt(double bar) {
    std::string fill = R"({"set_fill": "ui_MainMenu/shootBar/filler", "value": )" + std::to_string(bar) + "}";
    for (const std::string& line : {std::string(R"({"press": "ui_MainMenu/btn_Shoot"})"), std::string(R"({"frames": 1})"),
                                    fill, std::string(R"({"frames": 1})"), fill,
                                    std::string(R"({"release": "ui_MainMenu/btn_Shoot"})")})
      ASSERT_TRUE(run(line)) << line;
  }

  // From a cold start to Ready the way a player gets there: Start, then the camera's glide.
  void startToReady(int maxFrames = 600) {
    closeDailyReward();
    ASSERT_TRUE(run(R"({"click": "Start"})"));
    for (int i = 0; i < maxFrames && gameState() != "Ready"; i += 10) frames(10);
    ASSERT_EQ(gameState(), "Ready");
  }

 private:
  app::HostOptions options(std::optional<std::string> prefsPath, std::uint32_t seed) {
    app::HostOptions o;
#ifndef __EMSCRIPTEN__
    if (prefsPath) o.store = app::openStoreFile(*prefsPath, err_);
#else
    // The web build keeps no files: its runs play on a store in memory.
    (void)prefsPath;
#endif
    o.seed = seed;
    o.out = &out_;
    o.err = &err_;
    return o;
  }

  std::ostringstream out_;
  std::ostringstream err_;
  app::Host host_;
};

}  // namespace host_test
