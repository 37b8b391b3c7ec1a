#include <cstdio>
#pragma once
// A small autopilot that plays the real course through the headless host the way a player does,
// dragging one finger: after each bounce it picks a trampoline ahead whose way is clear and
// steers the ball onto it. The long-run test and the flight recorder of the web build's
// same-output test both fly with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/host/host.h"
#include "game/ball/mymovement.h"
#include "game/ball/player_controller.h"
#include "game/course/trampoline_controller.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/current_run.h"

namespace autopilot_test {

using engine::GameObject;
using engine::Vec3;
using Json = nlohmann::json;

// The host in-process, one script line at a time; a query's answer is read back at once, so a
// long run never re-reads what was printed before.
class Script {
 public:
  // `transcript`, when given, receives every line run, so the run can be replayed as a script.
  explicit Script(std::ostream* transcript = nullptr, std::uint32_t seed = 5)
      : transcript_(transcript), host_(options(seed)) {}

  // Runs one line and returns the JSON it printed, if any.
  Json run(const std::string& line) {
    if (transcript_) *transcript_ << line << "\n";
    out_.str("");
    out_.clear();
    EXPECT_TRUE(host_.runLine(line)) << line << ": " << host_.lastError();
    std::string printed = out_.str();
    return printed.empty() ? Json() : Json::parse(printed.substr(0, printed.find('\n')));
  }
  Json state() { return run(R"({"state": true})"); }
  void frames(int n) { run(R"({"frames": )" + std::to_string(n) + "}"); }
  app::Host& host() { return host_; }
  // Whether the loaded game scene's run is in state `s`, asked directly.
  bool inState(GameStates s) {
    const RunContext* run = scene::currentRun(host_.runtime());
    return run && run->flow().is(s);
  }

 private:
  app::HostOptions options(std::uint32_t seed) {
    app::HostOptions o;
    o.seed = seed;
    o.out = &out_;
    o.err = &err_;
    return o;
  }
  std::ostringstream out_, err_;
  std::ostream* transcript_;
  app::Host host_;
};

constexpr float kGravity = 9.81f;
constexpr float kSegment = 1450;

// Plays one finger on the screen: down at the centre, moved by whole pixels, lifted and put
// back near the edges.
class Finger {
 public:
  explicit Finger(Script& s) : s_(s) {}

  // Queues this frame's report: the finger moves by `pixels` (x right, y up).
  void drag(engine::Vec2 pixels) {
    if (!down_) {
      send("began", centre_);
      at_ = centre_;
      down_ = true;
      return;
    }
    engine::Vec2 next{std::round(at_.x + pixels.x), std::round(at_.y + pixels.y)};
    if (next.x < kMargin || next.x > kWidth - kMargin || next.y < kMargin || next.y > kHeight - kMargin) {
      send("ended", at_);
      down_ = false;
      return;
    }
    if (next == at_) return;  // stationary
    send("moved", next);
    at_ = next;
  }
  void lift() {
    if (down_) send("ended", at_);
    down_ = false;
  }

 private:
  static constexpr float kWidth = 1080, kHeight = 1920, kMargin = 120;
  void send(const char* phase, engine::Vec2 p) {
    s_.run(std::string(R"({"touch": {"phase": ")") + phase + R"(", "x": )" + std::to_string(p.x) + R"(, "y": )" +
           std::to_string(p.y) + "}}");
  }
  Script& s_;
  engine::Vec2 centre_{540, 960};
  engine::Vec2 at_{};
  bool down_ = false;
};

// Picks a trampoline ahead and works out the drag that puts the ball on it.
class Autopilot {
 public:
  explicit Autopilot(engine::Runtime& rt) : rt_(rt) {}

  // The velocity change the ball needs this frame (x, y), or nothing when it should fly free.
  std::optional<engine::Vec2> steer(const Vec3& p, const Vec3& v) {
    if (v.z < 1) return std::nullopt;
    ++age_;
    if (!target_ || !usable(*target_, p)) {
      if (target_) age_ = kRecheckFrames;  // passed it: choose the next one now
      target_ = nullptr;
    }
    if (!target_ && age_ >= kRecheckFrames) choose(p, v);
    if (target_ && age_ % kRecheckFrames == 0 && !clear(p, wanted(p, v, *target_), *target_)) choose(p, v);
    if (!target_) return std::nullopt;
    if ((aimOf(*target_).z - p.z) / v.z < kLastCorrection) return std::nullopt;
    Vec3 want = wanted(p, v, *target_);
    return engine::Vec2{want.x - v.x, want.y - v.y};
  }

 private:
  static constexpr int kRecheckFrames = 15;
  static constexpr float kLastCorrection = 0.25f;
  static constexpr float kPadTop = 0.75f;  // half the pad's thickness
  static constexpr float kPadHalf = 8;     // half its length along the course
  static constexpr float kAirHeight = 60;  // where a floating pad's bob starts
  static constexpr float kClearance = 1.0f;
  // Coming down at all, the ball meets the pad's top or the slope at its front, which throws it
  // on; this much keeps it from skimming past the far end.
  static constexpr float kLeastFall = 8;
  static constexpr float kCeiling = 165;
  // Past a pad, the stretch in which a higher pad catches the ball bouncing off it.
  static constexpr float kBounceRoom = 40;
  static constexpr float kBounceRise = 2;

  // A floating pad bobs 3 below its start: aim above the top of its swing, so that the ball,
  // coming down steeply, meets the pad's top wherever it is and never its front edge.
  static Vec3 aimOf(const GameObject& pad) {
    Vec3 p = pad.transform().position();
    const auto* t = pad.parent() ? pad.parent()->getComponent<trampolineController>() : nullptr;
    float top = t && t->isAir ? pad.parent()->parent()->transform().position().y + kAirHeight : p.y;
    return {p.x, top + kPadTop + kClearance, p.z};
  }

  // The velocity that brings the ball from p to `aim` in t seconds (its forward speed kept).
  static Vec3 required(const Vec3& p, const Vec3& v, const Vec3& aim, float t) {
    return {(aim.x - p.x) / t, (aim.y - p.y + 0.5f * kGravity * t * t) / t, v.z};
  }

  static Vec3 wanted(const Vec3& p, const Vec3& v, const GameObject& pad) {
    Vec3 aim = aimOf(pad);
    return required(p, v, aim, (aim.z - p.z) / v.z);
  }

  bool usable(const GameObject& pad, const Vec3& p) const {
    return pad.activeInHierarchy() && !pad.isBeingDestroyed() && pad.transform().position().z + kPadHalf > p.z;
  }

  // A pad is a good target when the ball gets there coming down steeply, under the ceiling,
  // and nothing solid lies on the way; of those, the one that needs the least steering.
  void choose(const Vec3& p, const Vec3& v) {
    target_ = nullptr;
    age_ = 0;
    struct Candidate {
      float cost;
      GameObject* pad;
      Vec3 want;
    };
    std::vector<Candidate> candidates;
    std::vector<GameObject*> all = pads();
    for (GameObject* pad : all) {
      Vec3 aim = aimOf(*pad);
      float t = (aim.z - p.z) / v.z;
      if (t < 0.8f || t > 9) continue;
      if (caughtAfterBounce(*pad, all)) continue;
      Vec3 want = required(p, v, aim, t);
      if (want.y - kGravity * t > -kLeastFall) continue;
      if (want.y > 0 && p.y + want.y * want.y / (2 * kGravity) > kCeiling) continue;
      candidates.push_back({std::fabs(want.x - v.x) + std::fabs(want.y - v.y), pad, want});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    for (const Candidate& c : candidates)
      if (clear(p, c.want, *c.pad)) {
        std::fprintf(stderr, "choose at z %.1f y %.1f: pad z %.1f y %.1f (of %zu)\n", p.z, p.y, c.pad->transform().position().z, c.pad->transform().position().y, candidates.size());
        target_ = c.pad;
        return;
      }
  }

  // A pad with a higher one just ahead: the bounce off its far half runs into that one's front.
  static bool caughtAfterBounce(const GameObject& pad, const std::vector<GameObject*>& all) {
    Vec3 here = pad.transform().position();
    for (const GameObject* other : all) {
      Vec3 there = other->transform().position();
      if (there.z > here.z && there.z - here.z < kBounceRoom && there.y > here.y + kBounceRise) return true;
    }
    return false;
  }

  std::vector<GameObject*> pads() const {
    std::vector<GameObject*> out;
    for (GameObject* root : rt_.roots()) collect(root, out);
    return out;
  }
  // The pads: a ball is steered onto one's top; the slopes at their fronts only catch a ball
  // that comes down short.
  static void collect(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    if (o->compareTag("trampoline") && o->name() == "pad") out.push_back(o);
    for (GameObject* c : o->children()) collect(c, out);
  }

  // Rays along the flight (centre and four offsets a little wider than the ball) find nothing
  // solid but the target pad.
  bool clear(const Vec3& p, const Vec3& v, const GameObject& pad) const {
    Vec3 aim = aimOf(pad);
    float t = (aim.z - p.z) / v.z;
    auto& world = rt_.service<physics::World>();
    const Vec3 offsets[] = {{0, 0, 0}, {1.2f, 0, 0}, {-1.2f, 0, 0}, {0, 1.2f, 0}, {0, -1.2f, 0}};
    constexpr int kSteps = 24;
    auto at = [&](float s) { return p + Vec3{v.x * s, v.y * s - 0.5f * kGravity * s * s, v.z * s}; };
    for (int i = 0; i < kSteps; ++i) {
      float s0 = t * i / kSteps, s1 = t * (i + 1) / kSteps;
      for (Vec3 o : offsets) {
        Vec3 a = at(s0) + o, b = at(s1) + o;
        if (i == 0) a = a + (b - a).normalized() * 1.0f;  // out of the ball itself
        Vec3 d = b - a;
        float len = d.length();
        if (len < 1e-3f) continue;
        auto hit = world.raycast(a, d / len, len);
        if (!hit) continue;
        GameObject* h = &hit->gameObject();
        if (h == &pad || h->compareTag("Player")) continue;
        return false;
      }
    }
    return true;
  }

  engine::Runtime& rt_;
  engine::Ref<GameObject> target_;  // empty once its segment is gone
  int age_ = kRecheckFrames;
};

// From a cold start to a throw at `fill` of the bar, as a player who knows the game: the tutorial
// and first-pickup hints behind them, the daily reward closed, Start, the camera's glide.
inline void startAndThrow(Script& d, double fill) {
  for (const char* key : {"Demo", "speedBoost", "coinDouble", "potion", "multiplyScore"})
    d.run(std::string(R"({"prefs_set": {"key": ")") + key + R"(", "int": 1}})");
  d.frames(2);
  if (d.run(R"({"query": "ButtonCloseWindow"})").value("active", false)) d.run(R"({"click": "ButtonCloseWindow"})");
  d.frames(3);
  d.run(R"({"click": "Start"})");
  for (int i = 0; i < 60 && d.state()["gameStates"] != "Ready"; ++i) d.frames(10);
  ASSERT_EQ(d.state()["gameStates"], "Ready");
  d.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
  Json late = d.run(R"({"until": {"fill_at_least": )" + std::to_string(fill) +
                    R"(, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})");
  ASSERT_TRUE(late.is_null()) << late.dump();
  d.run(R"({"release": "ui_MainMenu/btn_Shoot"})");
  d.frames(2);
  ASSERT_EQ(d.state()["gameStates"], "Running");
}

// This frame's finger: a drag towards the chosen trampoline while the ball can be steered,
// lifted otherwise.
inline void steer(Finger& finger, Autopilot& pilot) {
  PlayerController* ball = PlayerController::instance;
  physics::Rigidbody* body = ball ? ball->body() : nullptr;
  if (!body || ball->intunnel || ball->isflying) {
    finger.lift();
    return;
  }
  Vec3 p = ball->transform().position(), v = body->velocity();
  std::optional<engine::Vec2> dv = pilot.steer(p, v);
  if (!dv) {
    finger.drag({0, 0});
    return;
  }
  // A finger can give about 9 m/s in one frame's drag; half the gap closes per frame.
  float thrust = mymovement::get(&mymovement::Thrust, 0.15f);
  auto px = [&](float change) { return std::clamp(change * 0.5f, -9.f, 9.f) / thrust; };
  finger.drag({px(dv->x), px(dv->y)});
}

}  // namespace autopilot_test
