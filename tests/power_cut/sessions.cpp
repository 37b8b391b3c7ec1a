#include "sessions.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/host/host.h"
#include "platform/services/sqlite_score_board.h"
#include "scene/ball_skins.h"
#include "scene/store_prices.h"

namespace power_cut {
namespace {

using Json = nlohmann::json;

// One launch of the game on the save, played by script lines; a line the host refuses ends the
// recording with its reason (the sessions are the game's own, so that is a bug of this program).
class Launch {
 public:
  Launch(const std::string& folder, PromiseLog& log, const RecordingVfs& disk) : host_(options(folder, log, disk)) {}

  void line(const std::string& text) {
    if (!host_.runLine(text)) throw std::runtime_error(text + ": " + host_.lastError());
  }
  Json ask(const std::string& text) {
    out_.str("");
    line(text);
    std::string printed = out_.str();
    printed = printed.substr(0, printed.find('\n'));
    return printed.empty() ? Json() : Json::parse(printed);
  }
  std::string state() { return ask(R"({"state": true})")["gameStates"].get<std::string>(); }
  bool shown(const std::string& path) { return ask(R"({"query": ")" + path + R"("})").value("active", false); }
  void frames(int n) { line(R"({"frames": )" + std::to_string(n) + "}"); }
  // Frames, a few at a time, until `done` or `most` frames have run; whether it came.
  template <class Done>
  bool framesUntil(Done done, int most) {
    for (int run = 0; run < most; run += 10) {
      if (done()) return true;
      frames(10);
    }
    return done();
  }
  // The way a player gets to the shooting position: past the daily reward, Start, the glide.
  void toReady() {
    frames(2);
    if (shown("ButtonCloseWindow")) {
      line(R"({"click": "ButtonCloseWindow"})");
      frames(3);
    }
    line(R"({"click": "Start"})");
    if (!framesUntil([&] { return state() == "Ready"; }, 900)) throw std::runtime_error("the game never got Ready");
  }

 private:
  app::HostOptions options(const std::string& folder, PromiseLog& log, const RecordingVfs& disk) {
    app::HostOptions o;
    prefs::OpenResult opened = prefs::openSqliteStore(folder + "/prefs.sqlite");
    if (!opened.message.empty()) throw std::runtime_error("the save opened with: " + opened.message);
    o.store = promising(std::move(opened.store), log, disk);
    std::string error;
    o.scores = services::SqliteScoreBoard::open(folder + "/prefs.scores.sqlite", error);
    if (!o.scores) throw std::runtime_error(error);
    o.out = &out_;
    o.err = &err_;
    return o;
  }

  std::ostringstream out_;
  std::ostringstream err_;
  app::Host host_;
};

class Player {
 public:
  Player(const std::string& folder, PromiseLog& log, const RecordingVfs& disk, Recording& counts)
      : folder_(folder), log_(log), disk_(disk), counts_(counts) {}

  // Runs `action`, a moment at which the game makes its progress durable: some save or
  // transaction must return during it, holding `key` as the store holds it at the end. An
  // action that `happened` says did not take place (a purchase refused) promises nothing.
  template <class Action>
  void durably(const std::string& what, const char* key, Action action, std::function<bool()> happened = {}) {
    const std::size_t started = disk_.now();
    action();
    if (happened && !happened()) return;
    const Values& now = log_.states.back().values;
    for (auto p = log_.promises.rbegin(); p != log_.promises.rend() && p->op >= started; ++p) {
      const Values& promised = log_.states[p->state].values;
      auto held = promised.find(key), wanted = now.find(key);
      if ((held == promised.end()) == (wanted == now.end()) && (held == promised.end() || held->second == wanted->second))
        return;
    }
    counts_.unkept.push_back(what + " made no save holding its \"" + key + "\"");
  }

  void launch(bool first) {
    game_.reset();
    game_ = std::make_unique<Launch>(folder_, log_, disk_);
    ++counts_.launches;
    if (first) {
      for (const char* set : {R"({"prefs_set": {"key": "coins", "int": 9000}})", R"({"prefs_set": {"key": "gems", "int": 400}})",
                              R"({"prefs_set": {"key": "Demo", "int": 1}})"})
        game_->line(set);
    }
    game_->toReady();
  }
  void quit() {
    if (game_) durably("quitting", "coins", [&] { game_.reset(); });
  }

  // A throw from a zero record, so that the whole flight beats it, to the run's end and back.
  void recordBeatingRun() {
    Launch& g = *game_;
    g.line(R"({"prefs_set": {"key": "myhigh", "int": 0}})");
    durably("a record-beating run's end", "myhigh", [&] { flyToTheEnd(g); });
    g.frames(90);
    if (!g.ask(R"({"state": true})")["adShowing"].is_null()) g.line(R"({"ad_finish": "finished"})");
    g.frames(2);
    g.line(R"({"click": "levelFailed/btn_Retry"})");
    if (!g.framesUntil([&] { return g.state() == "Ready"; }, 900)) throw std::runtime_error("no Ready after the run");
    ++counts_.runs;
  }

  void flyToTheEnd(Launch& g) {
    g.line(R"({"press": "ui_MainMenu/btn_Shoot"})");
    g.frames(1);
    g.line(R"({"set_fill": "ui_MainMenu/shootBar/filler", "value": 0.9})");
    g.frames(1);
    g.line(R"({"set_fill": "ui_MainMenu/shootBar/filler", "value": 0.9})");
    g.line(R"({"release": "ui_MainMenu/btn_Shoot"})");
    auto ended = [&] {
      std::string s = g.state();
      return s == "LevelFailed" || s == "LevelComplete";
    };
    if (!g.framesUntil(ended, 60 * 120)) throw std::runtime_error("the run never ended");
  }

  // The next ball in the store's order, for coins or (Rare and Legendary) gems as the store picks.
  void purchase() {
    std::size_t place[3] = {0, 0, 0};
    for (const scene::BallSkin& skin : scene::ballSkins) {
      const std::size_t inTier = place[static_cast<int>(skin.tier)]++;
      if (skin.name == "bronze" || bought_.count(std::string(skin.name))) continue;
      bought_.insert(std::string(skin.name));
      const int price = scene::store_prices::priceOf(skin.tier, inTier);
      game_->line(R"({"call": "Ui_Manager._SetBallName", "args": [")" + std::string(skin.name) + R"("]})");
      game_->line(R"({"call": "Ui_Manager._SetBallPrice", "args": [)" + std::to_string(price) + "]}");
      const std::string key = scene::skinKey(skin);
      durably("buying " + std::string(skin.name), "SelectedBall",
              [&] { game_->line(R"({"call": "Ui_Manager._NewUnlockBall"})"); },
              [&] { return log_.states.back().values.count(key) > 0; });
      ++counts_.purchases;
      return;
    }
  }

  // A day later, the next day's reward.
  void claim() {
    game_->line(R"({"clock_advance": {"hours": 25}})");
    game_->line(R"({"app_pause": true})");
    game_->line(R"({"app_resume": true})");
    durably("a daily reward's claim", "LastReward", [&] { game_->line(R"({"call": "RewardCalendar.ClaimPrize"})"); });
    game_->frames(2);
    ++counts_.claims;
  }

  void gemVideo() {
    game_->line(R"({"ad_ready": {"network": "placement", "placement": "rewardedVideo", "ready": true}})");
    game_->line(R"({"call": "_RewardedVideo._ShowRewardedVideo", "args": ["gems"]})");
    game_->frames(1);
    durably("the gem video's reward", "gems", [&] {
      game_->line(R"({"ad_finish": "finished"})");
      game_->frames(20);  // part of the count-up
    });
    ++counts_.gemVideos;
  }

  void pause() {
    durably("a pause", "coins", [&] { game_->line(R"({"app_pause": true})"); });
    game_->frames(3);
    game_->line(R"({"app_resume": true})");
    game_->frames(3);
    ++counts_.pauses;
  }

 private:
  std::string folder_;
  PromiseLog& log_;
  const RecordingVfs& disk_;
  Recording& counts_;
  std::unique_ptr<Launch> game_;
  std::set<std::string> bought_;
};

}  // namespace

Recording recordSessions(const std::string& folder, const SessionPlan& plan) {
  Recording recording;
  {
    RecordingVfs disk(folder);
    disk.recordSyncs(plan.syncs);
    Player player(folder, recording.log, disk, recording);
    std::mt19937 random(plan.seed);
    player.launch(true);
    for (int action = 0; action < plan.actions; ++action) {
      switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0: player.recordBeatingRun(); break;
        case 1: player.purchase(); break;
        case 2: player.claim(); break;
        case 3: player.gemVideo(); break;
        case 4: player.pause(); break;
        default:
          player.quit();
          player.launch(false);
      }
    }
    player.quit();
    recording.ops = disk.ops();
  }
  return recording;
}

}  // namespace power_cut
