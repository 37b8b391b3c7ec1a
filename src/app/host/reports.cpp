#include "app/host/reports.h"

#include <charconv>
#include <climits>
#include <cstdlib>

#include "game/core/game_manager.h"
#include "game/ball/player_controller.h"
#include "game/progress/player_prefs.h"
#include "game/progress/score_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/controls/image.h"
#include "platform/controls/text.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

namespace app {

double tidy(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

namespace {
OrderedJson vec(engine::Vec3 v) { return OrderedJson::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

OrderedJson velocityOf(const engine::GameObject& o) {
  const auto* body = o.getComponent<physics::Rigidbody>();
  return body ? vec(body->velocity()) : OrderedJson();
}
}  // namespace

OrderedJson queryReport(engine::Runtime& rt, std::string_view path) {
  OrderedJson r;
  r["query"] = std::string(path);
  engine::GameObject* o = rt.findPath(path);
  r["found"] = o != nullptr;
  if (!o) return r;
  r["active"] = o->activeInHierarchy();
  r["tag"] = o->tag();
  OrderedJson children = OrderedJson::array();
  for (const engine::GameObject* c : o->children()) children.push_back(c->name());
  r["children"] = children;
  if (const auto* text = o->getComponent<controls::Text>()) r["text"] = text->text;
  if (const auto* image = o->getComponent<controls::Image>()) r["fill"] = tidy(image->fillAmount());
  r["position"] = vec(o->transform().position());
  if (OrderedJson v = velocityOf(*o); !v.is_null()) r["velocity"] = v;
  return r;
}

OrderedJson stateReport(engine::Runtime& rt) {
  const engine::Time& t = rt.time();
  OrderedJson r;
  r["frame"] = t.frameCount;
  r["time"] = tidy(t.time);
  r["unscaledTime"] = tidy(t.unscaledTime);
  r["timeScale"] = tidy(t.timeScale);
  r["gameStates"] = GameManager::instance ? OrderedJson(std::string(gameStatesName(GameManager::instance->gameStates)))
                                          : OrderedJson();
  const ScoreManager* score = ScoreManager::instance;
  r["coins"] = score ? OrderedJson(score->coins) : OrderedJson();
  r["gems"] = score ? OrderedJson(score->gems) : OrderedJson();
  r["meterScore"] = score ? OrderedJson(tidy(score->meterScore)) : OrderedJson();
  r["multiplier"] = Ui_Manager::instance ? OrderedJson(tidy(Ui_Manager::instance->GetMultiplierForShoot())) : OrderedJson();
  if (const PlayerController* ball = PlayerController::instance) {
    const engine::GameObject& o = ball->gameObject();
    OrderedJson velocity = velocityOf(o);
    r["ball"] = {{"position", vec(o.transform().position())},
                 {"velocity", velocity.is_null() ? vec({}) : velocity}};
  } else {
    r["ball"] = nullptr;
  }
  return r;
}

OrderedJson prefsReport(const std::vector<std::string>& keys) {
  const prefs::Store& store = PlayerPrefs::store();
  OrderedJson values = OrderedJson::object();
  for (const std::string& key : keys) {
    if (!store.hasKey(key)) {
      values[key] = nullptr;
      continue;
    }
    // An int reads back the same whatever the fallback; a string falls back both times.
    int low = store.getInt(key, INT_MIN);
    int high = store.getInt(key, INT_MAX);
    if (low == high)
      values[key] = low;
    else
      values[key] = store.getString(key);
  }
  OrderedJson r;
  r["prefs"] = values;
  return r;
}

}  // namespace app
