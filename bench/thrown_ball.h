#pragma once
// The real game scene the course and physics benchmarks (and the flight cost test) share: a
// finished tutorial and a full-power throw in the air, and the flight over the first two segments.

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/host/host.h"
#include "app/host/store_file.h"
#include "game/ball/player_controller.h"
#include "game/core/game_controller.h"
#include "game/looks/skin_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace bench {

// The real scene after a finished tutorial, with a full-power throw in the air.
struct ThrownBall {
  // The save in memory, or in the SQLite file at prefsPath.
  explicit ThrownBall(std::optional<std::string> prefsPath = std::nullopt) : host(options(std::move(prefsPath), nullptr)) {
    throwBall({});
  }
  // The save in `store`; atRelease runs just before the finger lets go of the full bar.
  ThrownBall(std::unique_ptr<prefs::Store> store, const std::function<void()>& atRelease)
      : host(options(std::nullopt, std::move(store))) {
    throwBall(atRelease);
  }
  app::HostOptions options(std::optional<std::string> prefsPath, std::unique_ptr<prefs::Store> store) {
    app::HostOptions o;
    o.store = prefsPath ? app::openStoreFile(*prefsPath, sink) : std::move(store);
    o.out = &sink;
    o.err = &sink;
    return o;
  }
  void throwBall(const std::function<void()>& atRelease) {
    for (const char* line : {
             R"({"prefs_set": {"key": "Demo", "int": 1}})",
             R"({"frames": 2})",
             R"({"click": "ButtonCloseWindow"})",
             R"({"frames": 3})",
             R"({"call": "Ui_Manager.OnRestart", "args": [true]})",
             R"({"frames": 3})",
             R"({"press": "ui_MainMenu/btn_Shoot"})",
             R"({"until": {"fill_at_least": 0.95, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})",
         })
      host.runLine(line);
    if (atRelease) atRelease();
    for (const char* line : {R"({"release": "ui_MainMenu/btn_Shoot"})", R"({"frames": 30})"}) host.runLine(line);
  }
  // The scene's run controller.
  GameController& controller() { return *host.runtime().findObjectOfType<GameController>(); }

  std::ostringstream sink;
  app::Host host;
};

// The first two segments alive and the ball flying over them at 150 m/s, high enough that
// nothing stops it; restart() puts it back at the start of its stretch before it reaches the
// volume that would grow the course.
struct FlightOverTwoSegments : ThrownBall {
  static constexpr engine::Vec3 start{0, 150, 100};
  static constexpr engine::Vec3 velocity{0, 0, 150};
  static constexpr float stretchEnd = 650;

  FlightOverTwoSegments() {
    controller().pathMaker();
    ball = PlayerController::instance;
    body = ball->body();
    body->setUseGravity(false);
    restart();
    host.frames(1);
  }
  bool pastStretch() const { return ball->transform().position().z > stretchEnd; }
  void restart() {
    ball->transform().setPosition(start);
    body->setVelocity(velocity);
    SkinManager::instance->resetPlayerColor();
  }

  PlayerController* ball = nullptr;
  physics::Rigidbody* body = nullptr;
};

}  // namespace bench
