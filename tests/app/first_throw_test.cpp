// A player's first throw, played through the headless host with real press and release timing:
// a new player (the tutorial running, each hint answered with the gesture its words ask for) and
// a returning one, over a dozen course seeds and every bar value a hold can stop at. The throw must
// meet a trampoline whatever height the course drew for it, and no bounce may end the run in the
// frame it happens (a pad that throws the ball back kills it at once).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "autopilot.h"
#include "game/state/game_states.h"

namespace {

using namespace autopilot_test;

constexpr int kTrampolineSound = 5;
// Ten courses, and two on which a new player's tutorial draws the runway at either end of its
// heights (5 to 15): the runways stand 5.0 to 14.7 high for a new player, 5.1 to 14.7 for a
// returning one, who sees them drawn on the menu.
constexpr std::array<std::uint32_t, 12> kSeeds{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 47, 54}};
// Holds from one frame to 2.4 s: the bar sweeps up in 1.2 s and back down to empty, so these
// stop it at every value a press can, at 60 frames a second. Each seed takes every fourth hold,
// the seeds in turn taking the others, so that every hold is played on three courses.
constexpr int kShortestHold = 1, kLongestHold = 144, kHoldStride = 4;
// After the hints and the first bounce, long enough to see a ball thrown back lost.
constexpr int kFramesAfterBounce = 30;

enum class Player { New, Returning };
const char* nameOf(Player who) { return who == Player::New ? "new" : "returning"; }

struct Outcome {
  double bar = 0;   // the multiplier the throw flew with
  int presses = 0;  // presses until a release was taken
  bool bounced = false;
  bool endedOnBounce = false;
  double z = 0;  // where the first bounce was, or where the run ended without one
  double runway = 0;  // the height the course drew for the runway
};

// One player's first throw in a fresh launch of the game.
class FirstThrow {
 public:
  FirstThrow(Player who, std::uint32_t seed) : who_(who), d_(nullptr, seed) {}

  // The shoot button held for `hold` frames.
  Outcome play(int hold) {
    Outcome out = start();
    d_.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
    releaseAfter(hold);
    ++out.presses;
    // A refused release says to let go above the line: the player holds again until the bar is
    // past it, and lets go a moment later.
    while (!is(GameStates::Running) && out.presses < 3) {
      d_.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
      d_.run(R"({"until": {"fill_at_least": 0.5, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 300})");
      releaseAfter(hold % 20);
      ++out.presses;
    }
    EXPECT_TRUE(is(GameStates::Running)) << "hold " << hold;
    return fly(out);
  }

  // The shoot button let go with the bar at `bar`, wherever a phone's uneven frames stop it.
  Outcome playAt(double bar) {
    Outcome out = start();
    std::string fill = R"({"set_fill": "ui_MainMenu/shootBar/filler", "value": )" + std::to_string(bar) + "}";
    d_.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
    d_.frames(1);
    d_.run(fill);
    d_.frames(1);
    d_.run(fill);
    d_.run(R"({"release": "ui_MainMenu/btn_Shoot"})");
    d_.frames(1);
    ++out.presses;
    EXPECT_TRUE(is(GameStates::Running)) << "bar " << bar;
    return fly(out);
  }

 private:
  // A fresh launch through to the catapult ready to throw.
  Outcome start() {
    Outcome out;
    if (who_ == Player::Returning) d_.run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
    d_.frames(2);
    if (d_.run(R"({"query": "ButtonCloseWindow"})").value("active", false)) d_.run(R"({"click": "ButtonCloseWindow"})");
    d_.frames(3);
    d_.run(R"({"click": "Start"})");
    for (int i = 0; i < 60 && !is(GameStates::Ready); ++i) d_.frames(10);
    EXPECT_TRUE(is(GameStates::Ready));
    return out;
  }

  // The flight from the release, answering the hints, to the first bounce and a little after.
  Outcome fly(Outcome out) {
    out.bar = d_.state()["multiplier"].get<double>();
    d_.run(R"({"sounds": true})");
    for (int frame = 0, after = 0; frame < 60 * 20 && after < kFramesAfterBounce;) {
      answerHint();
      int n = out.bounced ? 1 : framesClearOfPads();
      d_.frames(n);
      frame += n;
      Json heard = d_.run(R"({"sounds": true})")["sounds"];
      bool bounce = std::count(heard.begin(), heard.end(), kTrampolineSound) > 0;
      if (!is(GameStates::Running)) {
        out.endedOnBounce = bounce;
        if (!out.bounced) out.z = ballZ();
        break;
      }
      if (bounce && !out.bounced) out.z = ballZ();
      out.bounced = out.bounced || bounce;
      after += out.bounced;
    }
    // Drawn when the trampolines first showed: on the menu, or at the tutorial's first hint.
    GameObject* runway = d_.host().runtime().findPath("enviromentFirst/Trampolines/Runway");
    out.runway = runway ? runway->transform().position().y : 0;
    return out;
  }

  bool is(GameStates s) { return d_.inState(s); }
  static double ballZ() { return PlayerController::instance ? PlayerController::instance->transform().position().z : 0; }
  // Frames the ball surely flies before it could reach the height of the first segment's
  // trampolines (their tops at 15.75 at most): played at once, with one look at the sounds
  // after them, so that the looks go frame by frame only near a bounce.
  static int framesClearOfPads() {
    constexpr float kAbovePads = 20, kFrame = 1.0f / 60;
    constexpr int kMost = 10;
    PlayerController* ball = PlayerController::instance;
    if (!ball || !ball->body()) return 1;
    float y = ball->transform().position().y, falling = std::max(0.0f, -ball->body()->velocity().y);
    float reach = (falling + 9.81f * kMost * kFrame) * kMost * kFrame;  // the most it can fall in kMost frames
    return y - reach > kAbovePads ? kMost : 1;
  }
  bool showing(const std::string& path) {
    GameObject* o = d_.host().runtime().findPath(path);
    return o && o->activeInHierarchy();
  }

  // Lets go of the shoot button after `frames` more frames held.
  void releaseAfter(int frames) {
    d_.frames(frames);
    d_.run(R"({"release": "ui_MainMenu/btn_Shoot"})");
    d_.frames(1);
  }

  // A paused game shows a hint; the player reads it, then does what it asks.
  void answerHint() {
    if (d_.host().runtime().time().timeScale != 0) return;
    d_.frames(10);
    if (showing("AllDemos/DemoDrag")) return stroke({20, 0});
    if (showing("AllDemos/DemoDamageBar")) return stroke({0, -30});
    for (const char* tap : {"AllDemos/DemoHurdle", "AllDemos/DemoCoin"})
      if (showing(tap)) return click(tap);
    for (const char* powerUp : {"DemoSpeedBoost", "DemoCoinDouble", "DemoPotion", "DemoMultiplyScore"})
      if (std::string close = std::string("AllDemos/") + powerUp + "/btn_Close"; showing(close)) return click(close);
  }
  void click(const std::string& path) {
    d_.run(R"({"click": ")" + path + R"("})");
    d_.frames(2);
  }
  // A finger put down mid-screen and moved by `step` pixels in each of ten frames, then lifted.
  void stroke(engine::Vec2 step) {
    engine::Vec2 at{540, 960};
    touch("began", at);
    for (int i = 0; i < 10; ++i) touch("moved", at = at + step);
    touch("ended", at);
  }
  void touch(const char* phase, engine::Vec2 p) {
    d_.run(std::string(R"({"touch": {"phase": ")") + phase + R"(", "x": )" + std::to_string(p.x) + R"(, "y": )" +
           std::to_string(p.y) + "}}");
    d_.frames(1);
  }

  Player who_;
  Script d_;
};

struct Tally {
  int thrown = 0, bounced = 0, endedOnBounce = 0;
  double lowestRunway = 1e9, highestRunway = -1e9;
  void add(const Outcome& o) {
    thrown += 1;
    bounced += o.bounced;
    endedOnBounce += o.endedOnBounce;
    lowestRunway = std::min(lowestRunway, o.runway);
    highestRunway = std::max(highestRunway, o.runway);
  }
};

// Plays every sampled (seed, hold) for one kind of player, prints the bounces by tenth of the bar
// and the throws that did not bounce, and returns the tallies of the releases below half the
// bar and of all of them.
std::pair<Tally, Tally> playAll(Player who) {
  std::map<int, Tally> byTenth;
  Tally belowHalf, all;
  std::string lost;
  for (std::size_t i = 0; i < kSeeds.size(); ++i)
    for (int hold = kShortestHold + static_cast<int>(i % kHoldStride); hold <= kLongestHold; hold += kHoldStride) {
      std::uint32_t seed = kSeeds[i];
      Outcome o = FirstThrow(who, seed).play(hold);
      byTenth[static_cast<int>(o.bar * 10)].add(o);
      all.add(o);
      if (o.bar < 0.5) belowHalf.add(o);
      EXPECT_FALSE(o.endedOnBounce) << nameOf(who) << " player, seed " << seed << ", hold " << hold << ", bar "
                                    << o.bar << ": the run ended in the frame of the bounce at z " << o.z;
      if (!o.bounced) {
        char line[120];
        std::snprintf(line, sizeof line, "  seed %2u hold %3d bar %.3f (%d presses): lost at z %.0f\n", seed, hold, o.bar,
                      o.presses, o.z);
        lost += line;
      }
    }
  std::printf("%s player: first throws that bounced, by bar\n", nameOf(who));
  for (auto& [tenth, t] : byTenth)
    std::printf("  %.1f-%.1f: %3d of %3d\n", tenth / 10.0, (tenth + 1) / 10.0, t.bounced, t.thrown);
  std::printf("%s", lost.c_str());
  // The courses drew their runways near both ends of their heights, so the tallies hold for every
  // height.
  EXPECT_LT(all.lowestRunway, 6);
  EXPECT_GT(all.highestRunway, 14);
  return {belowHalf, all};
}

// The tutorial takes only releases from half the bar up.
TEST(FirstThrow, ANewPlayersFirstThrowBounces) {
  auto [belowHalf, all] = playAll(Player::New);
  EXPECT_EQ(belowHalf.thrown, 0);
  EXPECT_GE(all.bounced * 100, all.thrown * 95) << all.bounced << " of " << all.thrown;
}

// A returning player may let go anywhere, and the weakest throws bounce too: on the mat in front
// of the runway.
TEST(FirstThrow, AReturningPlayersFirstThrowBounces) {
  auto [belowHalf, all] = playAll(Player::Returning);
  EXPECT_GT(belowHalf.thrown, 0);
  EXPECT_GE(belowHalf.bounced * 100, belowHalf.thrown * 95) << belowHalf.bounced << " of " << belowHalf.thrown;
  EXPECT_GE(all.bounced * 100, all.thrown * 95) << all.bounced << " of " << all.thrown;
}

// A phone's uneven frames stop the bar anywhere, not only where sixtieths of a second do: the
// weakest throws, which come down from the catapult's foot to 10 m on, are played in fine steps
// of the bar. Each bounces on the mat and flies on; none comes down where a slope meets the
// surface, touching both in one frame, which ends the run as it bounces.
TEST(FirstThrow, EveryWeakThrowBouncesOnTheMatAndFliesOn) {
  for (int step = 1; step <= 60; ++step) {
    double bar = step * 0.002;
    Outcome o = FirstThrow(Player::Returning, 1).playAt(bar);
    EXPECT_TRUE(o.bounced) << "bar " << bar << ": lost at z " << o.z;
    EXPECT_FALSE(o.endedOnBounce) << "bar " << bar << ": the run ended in the frame of the bounce at z " << o.z;
  }
}

}  // namespace
