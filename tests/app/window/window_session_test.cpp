// One window session fed the events a desktop sends (a mouse click, minimise and restore), in the
// real window: the events go through the window's own queue and the session's pump, and the game
// gets them through the same host the headless scripts drive.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../platform/prefs/temp_folder.h"

#include "app/host/store_file.h"
#include "app/replay/record_file.h"
#include "app/replay/run_replay.h"
#include "app/window/window_session.h"
#include "game/saves/prefs_keys.h"
#include "platform/controls/canvas.h"
#include "platform/controls/ui.h"
#include "platform/prefs/store.h"
#include "platform/render/gl/ad_card.h"
#include "platform/services/clock.h"
#include "platform/services/datetime.h"
#include "pictures.h"
#include "window_events.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using window_test::mouseButton;
using window_test::windowEvent;

// What the window shows now, as RGB bytes; empty when it cannot be written or read back.
std::vector<unsigned char> picture(app::WindowSession& session, const fs::path& path) {
  std::string error;
  if (!session.screenshot(path.string(), error)) return {};
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 3);
  if (!data) return {};
  std::vector<unsigned char> rgb(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  stbi_image_free(data);
  return rgb;
}

// Mean difference per channel, 0..255.
double difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.size(); ++i) total += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return total / static_cast<double>(a.size());
}

class WindowSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.root();
    app::WindowArgs args;
    args.width = kWidth;
    args.height = kHeight;
    args.prefsPath = (dir_ / "prefs.db").string();
    // Named as a scripted run is: no waiting for the display, and no sound device.
    args.script = "events";
    int status = 0;
    session_ = app::WindowSession::open(args, out_, err_, status);
    if (!session_) GTEST_SKIP() << "no window here: " << err_.str();
  }
  void TearDown() override {
    session_.reset();
  }

  // Runs script lines in the window; the answer of the last query, or null when none came.
  Json run(const std::string& lines) { return window_test::runLines(*session_, out_, err_, lines); }
  void send(std::vector<SDL_Event> events) { window_test::send(*session_, std::move(events)); }
  // A left click at a window point (y down, as the desktop counts), down and up before a frame.
  void click(int x, int y) { send({mouseButton(SDL_MOUSEBUTTONDOWN, x, y), mouseButton(SDL_MOUSEBUTTONUP, x, y)}); }
  // The pre-menu over a fresh save, the daily reward closed.
  void toPreMenu() {
    run(R"({"frames": 5})" "\n" R"({"click": "ButtonCloseWindow"})" "\n" R"({"frames": 5})");
    ASSERT_EQ(run(R"({"query": "ui_preMainMenu"})")["active"], true);
  }

  prefs_test::TempFolder folder_;
  fs::path dir_;
  std::ostringstream out_, err_;
  std::unique_ptr<app::WindowSession> session_;
};

TEST_F(WindowSessionTest, AMouseClickOnTheCatapultRecoloursIt) {
  toPreMenu();
  ASSERT_EQ(run(R"({"query": "ui_preMainMenu/catapultHint"})")["active"], true);
  // Up the middle of the window until a click lands on the catapult, past the controls (a click
  // on one would be the control's, not a tap on the world).
  auto& ui = session_->host().runtime().service<controls::Ui>();
  std::vector<unsigned char> before = picture(*session_, dir_ / "before.png");
  Json saved;
  int y = kHeight - 10;
  for (; y > 0; y -= 10) {
    if (ui.hitTest({kWidth / 2 + 0.5f, static_cast<float>(kHeight - y) - 0.5f})) continue;
    click(kWidth / 2, y);
    saved = run(R"({"frames": 3})" "\n" R"({"prefs": ["catapulSkin"]})")["prefs"]["catapulSkin"];
    if (saved == 1) break;
  }
  ASSERT_EQ(saved, 1) << "no click reached the catapult";
  EXPECT_EQ(run(R"({"query": "ui_preMainMenu/catapultHint"})")["active"], false);
  EXPECT_EQ(run(R"({"query": "ui_preMainMenu"})")["active"], true) << "a click went to a control instead";
  // The catapult under the click shows its new colours.
  std::vector<unsigned char> after = picture(*session_, dir_ / "after.png");
  ASSERT_EQ(after.size(), before.size());
  ASSERT_FALSE(after.empty());
  std::size_t at = (static_cast<std::size_t>(y) * kWidth + kWidth / 2) * 3;
  int change = 0;
  for (std::size_t c = 0; c < 3; ++c) change += std::abs(static_cast<int>(after[at + c]) - static_cast<int>(before[at + c]));
  EXPECT_GT(change, 60) << "the pixel under the click kept its colour";
}

TEST_F(WindowSessionTest, MinimisedAndRestoredTheCalendarReadsTheClockAgain) {
  run(R"({"frames": 2})" "\n" R"({"click": "ButtonClaim"})" "\n" R"({"frames": 2})");
  ASSERT_EQ(run(R"({"state": true})")["calendar"]["availableReward"], 0);
  send({windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_EQ(run(R"({"clock_advance": {"hours": 30}})" "\n" R"({"frames": 1})" "\n" R"({"state": true})")["calendar"],
            (Json{{"availableReward", 0}, {"lastReward", 1}}))
      << "nothing changes while the game is away";
  send({windowEvent(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_EQ(run(R"({"state": true})")["calendar"], (Json{{"availableReward", 2}, {"lastReward", 1}}));
}

TEST_F(WindowSessionTest, TheAdCardsButtonEndsTheAdFromAClick) {
  run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
  toPreMenu();
  run(R"({"click": "ui_preMainMenu/Start"})" "\n" R"({"seconds": 4})" "\n"
      R"({"ad_ready": {"network": "placement", "placement": "rewardedVideo", "ready": true}})" "\n"
      R"({"press": "ui_MainMenu/btn_Shoot"})" "\n"
      R"({"until": {"path": "ui_MainMenu/shootBar/filler", "fill_at_least": 0.3}})" "\n"
      R"({"release": "ui_MainMenu/btn_Shoot"})" "\n" R"({"seconds": 15})");
  ASSERT_EQ(run(R"({"query": "levelFailed/btn_Revive"})")["active"], true);
  std::vector<unsigned char> failed = picture(*session_, dir_ / "failed.png");
  run(R"({"click": "levelFailed/btn_Revive"})" "\n" R"({"frames": 2})");
  ASSERT_EQ(run(R"({"state": true})")["adShowing"], (Json{{"network", "placement"}, {"name", "rewardedVideo"}}));
  std::vector<unsigned char> card = picture(*session_, dir_ / "ad.png");
  ASSERT_EQ(card.size(), failed.size());
  ASSERT_FALSE(card.empty());
  EXPECT_GT(difference(failed, card), 20.0) << "the ad's card does not cover the failed screen";

  services::ShownAd shown;
  shown.name = "rewardedVideo";
  render::gl::AdCardButton button = render::gl::adCardButton(shown);
  ASSERT_TRUE(button.active);
  engine::Vec2 at = controls::CanvasMapping::forScreen(kWidth, kHeight).toScreen(button.centre, button.size).centre();
  send({mouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), kHeight - static_cast<int>(at.y))});
  Json after = run(R"({"frames": 2})" "\n" R"({"state": true})");
  EXPECT_EQ(after["adShowing"], nullptr);
  EXPECT_EQ(after["gameStates"], "LevelFailed") << "closed early, the video gives no revive";
}

// A weak throw lost, played headless on the save at `path` (which then keeps it as the best run);
// its record.
std::vector<std::uint8_t> aLostRunOn(const std::string& path) {
  std::ostringstream sink;
  app::HostOptions options;
  options.store = app::openStoreFile(path, sink);
  options.out = options.err = &sink;
  app::Host host(std::move(options));
  for (const char* line : {R"({"prefs_set": {"key": "Demo", "int": 1}})", R"({"frames": 2})",
                           R"({"click": "ButtonCloseWindow"})", R"({"frames": 3})",
                           R"({"call": "Ui_Manager.OnRestart", "args": [true]})", R"({"frames": 3})",
                           R"({"press": "ui_MainMenu/btn_Shoot"})",
                           R"({"until": {"path": "ui_MainMenu/shootBar/filler", "fill_at_least": 0.3}})",
                           R"({"release": "ui_MainMenu/btn_Shoot"})"})
    EXPECT_TRUE(host.runLine(line)) << line;
  for (int i = 0; i < 120 && replay::endingName(host.runClaims().ending) != "LevelFailed"; ++i) host.frames(60);
  EXPECT_EQ(replay::endingName(host.runClaims().ending), "LevelFailed");
  return host.runRecord();
}

// The main menu's "Watch your best" shows the best run in the window in place of play, at the
// pace of play and untouched by the window's input; a click ends it, and the player's game goes
// on at the main menu on the same save and the same launch.
TEST(WindowWatch, TheBestRunIsWatchedInPlaceOfPlayAndAClickEndsIt) {
  prefs_test::TempFolder folder;
  const std::string save = folder.path("prefs.db");
  aLostRunOn(save);
  ASSERT_FALSE(::testing::Test::HasFailure());
  app::WindowArgs args;
  args.width = kWidth;
  args.height = kHeight;
  args.prefsPath = save;
  args.script = "watch";  // no waiting for the display, no sound device
  std::ostringstream out, err;
  int status = 0;
  auto session = app::WindowSession::open(args, out, err, status);
  if (!session) GTEST_SKIP() << "no window here: " << err.str();
  auto run = [&](const std::string& lines) { return window_test::runLines(*session, out, err, lines); };
  run(R"({"frames": 2})" "\n" R"({"click": "ButtonCloseWindow"})" "\n" R"({"frames": 2})" "\n"
      R"({"call": "Ui_Manager.OnRestart", "args": [true]})" "\n" R"({"frames": 3})");
  ASSERT_EQ(run(R"({"query": "ui_MainMenu/btn_WatchBest"})")["active"], true);

  run(R"({"click": "ui_MainMenu/btn_WatchBest"})" "\n" R"({"frames": 2})");
  session->playFor(0);
  ASSERT_TRUE(session->watching());
  // Play's pace: a second of real time plays a second of the run.
  auto second = [&] {
    for (int i = 0; i < 60; ++i) session->playFor(1.0 / 60);
  };
  std::uint32_t before = session->host().runFrame();
  second();
  EXPECT_GE(session->host().runFrame(), before + 59);
  EXPECT_LE(session->host().runFrame(), before + 61);
  for (int i = 0; i < 6; ++i) second();
  EXPECT_EQ(replay::endingName(session->host().runClaims().ending), "Running") << "the replayed throw flies";

  window_test::send(*session, {mouseButton(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2),
                               mouseButton(SDL_MOUSEBUTTONUP, kWidth / 2, kHeight / 2)});
  EXPECT_FALSE(session->watching());
  EXPECT_EQ(run(R"({"frames": 5})" "\n" R"({"query": "ui_MainMenu"})")["active"], true);
  EXPECT_EQ(run(R"({"query": "ui_MainMenu/btn_WatchBest"})")["active"], true) << "the same save, the best kept";
  EXPECT_EQ(run(R"({"query": "ButtonCloseWindow"})")["active"], false) << "the launch goes on, its daily reward closed";

  // The next run goes on from the launch the player had, and its record replays to its claims.
  run(R"({"press": "ui_MainMenu/btn_Shoot"})" "\n"
      R"({"until": {"path": "ui_MainMenu/shootBar/filler", "fill_at_least": 0.3}})" "\n"
      R"({"release": "ui_MainMenu/btn_Shoot"})");
  app::Host& host = session->host();
  for (int i = 0; i < 120 && replay::endingName(host.runClaims().ending) != "LevelFailed"; ++i) host.frames(60);
  ASSERT_EQ(replay::endingName(host.runClaims().ending), "LevelFailed");
  const std::vector<std::uint8_t> next = host.runRecord();
  session.reset();  // one host in the process at a time
  replay::ReplayOptions withScriptLines;
  withScriptLines.allowScripted = true;
  auto replayed = replay::replayRunRecord(next, withScriptLines);
  EXPECT_TRUE(std::holds_alternative<replay::ReplayOutcome>(replayed)) << std::get<replay::ReplayError>(replayed).message;
}

// --replay shows a record's run in the window, played to its end at the pace of play: it prints
// where the run ended as one JSON line, and one line more with status 1 when that is not what the
// record claims; bytes that are no record of this version are refused in one line, before any
// window shows.
TEST(WindowWatch, ReplayPlaysARecordToItsEndAndHoldsItToItsClaims) {
  prefs_test::TempFolder folder;
  const std::vector<std::uint8_t> played = aLostRunOn(folder.path("played.db"));
  ASSERT_FALSE(::testing::Test::HasFailure());
  replay::RunRecord record = std::get<replay::RunRecord>(replay::readRunRecord(played));
  const std::string outcome = replay::outcomeJson(replay::outcomeOf(record.claims)) + "\n";
  replay::RunRecord claimsMore = record, otherVersion = record;
  claimsMore.claims.distance += 1;
  otherVersion.version = "0.0.1";
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int status;
    std::string out;
    long errLines;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"the record", played, 0, outcome, 0, true},
      {"a record that claims a metre more", replay::writeRunRecord(claimsMore), 1, outcome, 1, true},
      {"a record of another version", replay::writeRunRecord(otherVersion), 2, "", 1, false},
      {"a record cut short", {played.begin(), played.end() - 1}, 2, "", 1, false},
      {"no record", std::vector<std::uint8_t>(64, 'x'), 2, "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::WindowArgs args;
    args.width = kWidth;
    args.height = kHeight;
    args.replay = folder.path("run.rec");
    args.screenshot = folder.path("unused.png");  // no waiting for the display, no sound device
    ASSERT_EQ(replay::writeRecordFile(args.replay, c.bytes), "");
    std::ostringstream out, err;
    int status = 0;
    auto session = app::WindowSession::open(args, out, err, status);
    if (c.shown) {
      if (!session) GTEST_SKIP() << "no window here: " << err.str();
      ASSERT_TRUE(session->watching());
      for (int i = 0; i < 60 * 60 && !session->closed(); ++i) session->playFor(1.0 / 60);
      ASSERT_TRUE(session->closed());
      status = session->replayStatus();
    }
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out.str(), c.out);
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.errLines) << said;
  }
}

// --replay --screenshot: the picture of a recorded run after 120 of its frames, the throw in the
// air.
TEST(WindowWatch, ReplayTakesThePictureOfARecordedRun) {
  prefs_test::TempFolder folder;
  app::WindowArgs args;
  args.width = kWidth;
  args.height = kHeight;
  args.replay = folder.path("run.rec");
  args.screenshot = folder.path("run.png");
  args.frames = 120;
  ASSERT_EQ(replay::writeRecordFile(args.replay, aLostRunOn(folder.path("played.db"))), "");
  std::ostringstream out, err;
  int status = app::runWindow(args, out, err);
  if (status == 1) GTEST_SKIP() << "no window here: " << err.str();
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_GT(window_test::brightnessSpread(window_test::load(args.screenshot)), 10) << "a picture, not a blank window";
}

// A player's launch: the window as `skyfling --windowed 540x960` opens it, driven here by script
// lines only so the test can look into it.
TEST(WindowLaunch, TheCalendarRunsOnTheSystemClock) {
  prefs_test::TempFolder folder;
  const std::string prefsPath = folder.path("prefs.db");
  auto launch = [&](std::ostringstream& out, std::ostringstream& err) {
    std::string a0 = "skyfling", a1 = "--windowed", a2 = "540x960", a3 = "--prefs", a4 = prefsPath, error;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data()};
    std::optional<app::WindowArgs> args = app::parseWindowArgs(5, argv, error);
    EXPECT_TRUE(args) << error;
    int status = 0;
    return args ? app::WindowSession::open(*args, out, err, status) : nullptr;
  };
  auto run = [](app::WindowSession& session, std::ostringstream& out, const std::string& lines) {
    return window_test::runLines(session, out, std::ostringstream(), lines);
  };
  services::SystemClock system;
  services::DateTime claimed;
  {
    std::ostringstream out, err;
    auto session = launch(out, err);
    if (!session) GTEST_SKIP() << "no window here: " << err.str();
    run(*session, out, R"({"frames": 2})" "\n" R"({"click": "ButtonClaim"})" "\n" R"({"frames": 2})");
    ASSERT_EQ(run(*session, out, R"({"state": true})")["calendar"], (Json{{"availableReward", 0}, {"lastReward", 1}}));
    Json saved = run(*session, out, R"({"prefs": ["LastRewardTime"]})")["prefs"]["LastRewardTime"];
    ASSERT_TRUE(saved.is_string()) << saved.dump();
    std::optional<services::DateTime> at = services::parseRoundTrip(saved.get<std::string>());
    ASSERT_TRUE(at) << saved.dump();
    claimed = *at;
    services::TimeSpan off = system.now() - claimed;
    EXPECT_LT(std::abs(off.ticks()), services::TimeSpan::fromHours(0.1).ticks())
        << "the claim was stamped " << saved.dump() << ", not the system's time";
    std::istringstream advance(R"({"clock_advance": {"hours": 30}})");
    EXPECT_EQ(session->runScript(advance), 2) << "a script cannot move the device's clock";
    EXPECT_NE(err.str().find("device's clock"), std::string::npos) << err.str();
  }
  // The next launch comes a day after the claim: moving the claim back a day is the same for
  // the calendar, and keeps the test on the real clock.
  {
    prefs::OpenResult opened = prefs::openSqliteStore(prefsPath);
    ASSERT_TRUE(opened.store) << opened.message;
    services::DateTime dayBefore = claimed - services::TimeSpan::fromHours(24.5);
    ASSERT_TRUE(opened.store->setString(std::string(prefs_keys::LastRewardTime), services::formatRoundTrip(dayBefore)));
  }
  {
    std::ostringstream out, err;
    auto session = launch(out, err);
    ASSERT_TRUE(session) << err.str();
    run(*session, out, R"({"frames": 2})");
    EXPECT_EQ(run(*session, out, R"({"state": true})")["calendar"], (Json{{"availableReward", 2}, {"lastReward", 1}}));
    run(*session, out, R"({"click": "ButtonClaim"})" "\n" R"({"frames": 2})");
    EXPECT_EQ(run(*session, out, R"({"state": true})")["calendar"], (Json{{"availableReward", 0}, {"lastReward", 2}}));
  }
}

TEST(WindowLaunch, ASaveAnotherCopyPlaysOnOpensNoWindow) {
  prefs_test::TempFolder folder;
  app::WindowArgs args;
  args.prefsPath = folder.path("prefs.db");
  std::string error;
  auto otherCopy = prefs::lockSave(*args.prefsPath, error);
  ASSERT_TRUE(otherCopy) << error;
  std::ostringstream out, err;
  int status = 0;
  EXPECT_FALSE(app::WindowSession::open(args, out, err, status));
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.str().find("Skyfling is already running on the save " + *args.prefsPath), std::string::npos) << err.str();
}

TEST(WindowLaunch, AFixedSceneScaleDrawsTheWorldSmallerThanTheWindow) {
  std::ostringstream out, err;
  fs::path dir = fs::temp_directory_path() / ("skyfling-scale-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  app::WindowArgs args;
  args.width = kWidth;
  args.height = kHeight;
  args.prefsPath = (dir / "prefs.db").string();
  args.script = "scaled";
  args.scale = 0.5f;
  int status = 0;
  auto session = app::WindowSession::open(args, out, err, status);
  if (!session) GTEST_SKIP() << "no window here: " << err.str();
  session->frames(3);
  EXPECT_EQ(session->renderer().stats().sceneWidth, kWidth / 2);
  EXPECT_EQ(session->renderer().stats().sceneHeight, kHeight / 2);
  EXPECT_GT(session->renderer().stats().controlsDrawn, 0);
  session.reset();
  fs::remove_all(dir);
}

}  // namespace
