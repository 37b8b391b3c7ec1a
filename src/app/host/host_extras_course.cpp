/*
 * Adds the course, power-up and skin fields to a state report by reading the live game objects
 * without changing them. Each source is looked up separately, so a scene lacking one of them still
 * reports the others.
 */
#include "app/host/host_extras_course.h"

#include "game/ball/player_controller.h"
#include "game/core/game_controller.h"
#include "game/looks/skin_manager.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace app {

namespace {

OrderedJson segments(const GameController& run) {
  OrderedJson z = OrderedJson::array();
  // Empty entries are skipped, so the array can be shorter than the game's own list, and its
  // indexes need not match.
  for (const auto& segment : run.Envoirment)
    if (segment) z.push_back(tidy(segment->transform().position().z));
  return z;
}

OrderedJson powerUps(const PlayerController& ball) {
  OrderedJson p;
  p["isflying"] = ball.isflying;
  p["coinDouble"] = ball.coinDouble;
  p["isPotionGet"] = ball.isPotionGet;
  p["multiplyScore"] = tidy(ball.multiplyScore);
  p["intunnel"] = ball.intunnel;
  return p;
}

}  // namespace

void addCourseState(engine::Runtime& rt, OrderedJson& report) {
  // The course builder is searched for in the runtime, while the ball and skins come from
  // class-wide pointers. Every key is written even when its source is null, which keeps the
  // report's shape the same in all scenes.
  const GameController* run = rt.findObjectOfType<GameController>();
  const PlayerController* ball = PlayerController::instance;
  const SkinManager* skins = SkinManager::instance;
  report["segments"] = run ? segments(*run) : OrderedJson();
  report["isPowerUp"] = run ? OrderedJson(run->isPowerUp) : OrderedJson();
  report["powerUps"] = ball ? powerUps(*ball) : OrderedJson();
  report["blastTimer"] = skins ? OrderedJson(tidy(skins->blastTimer())) : OrderedJson();
  report["skinNo"] = skins ? OrderedJson(skins->skinNo) : OrderedJson();
}

}  // namespace app
