/*
 * Builds the JSON objects that answer a script's object, state and saved-value queries, and the
 * warnings for lines the game could not follow. Values are read from the runtime, the managers'
 * class-wide instances and the saved preferences, then shaped for output: floats pass through tidy
 * for short decimals, and stored strings through a UTF-8 check, because JSON text cannot hold
 * arbitrary bytes.
 */
#include "app/host/reports.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <variant>

#include "game/ball/player_controller.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "game/ui/ui_manager.h"
#include "platform/controls/image.h"
#include "platform/controls/text.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/store.h"
#include "platform/runtime/compat.h"
#include "platform/runtime/runtime.h"
#include "scene/current_run.h"

namespace app {

double tidy(float value) {
  char buffer[32];
  // One byte is held back because to_chars writes no terminator and strtod needs one.
  auto [end, ec] = compat::to_chars(buffer, buffer + sizeof buffer - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

namespace {
OrderedJson vec(engine::Vec3 v) { return OrderedJson::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

// The length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no surrogates,
// nothing past U+10FFFF), or 0 when the byte there starts none.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  // Positions past the end read as 0, which is no continuation byte, so a sequence cut off by the
  // end of the string fails the tail tests without reading outside it.
  auto byte = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
  auto tail = [&](std::size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  // Leads 0xC0 and 0xC1 are left out, as they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned second = byte(1);
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
    // encode a surrogate. ED A0 80, which would be U+D800, therefore gives 0.
    const bool ok = (lead == 0xE0 ? second >= 0xA0 : lead == 0xED ? second <= 0x9F : true);
    return ok && tail(1) && tail(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned second = byte(1);
    // The same idea for four bytes: F0 needs at least 0x90 to avoid an overlong form, and F4 at
    // most 0x8F to stay within U+10FFFF.
    const bool ok = (lead == 0xF0 ? second >= 0x90 : lead == 0xF4 ? second <= 0x8F : true);
    return ok && tail(1) && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

// A stored string as JSON can carry it: as it is when it is UTF-8, otherwise
// {"not_utf8": the text with each stray byte as \xNN and each backslash doubled}.
OrderedJson storedText(const std::string& text) {
  std::string escaped;
  bool wellFormed = true;
  for (std::size_t i = 0; i < text.size();) {
    if (std::size_t n = utf8Length(text, i)) {
      // Doubling a real backslash keeps the text \xe9 distinct from an escaped byte E9.
      if (text[i] == '\\') escaped += '\\';
      escaped.append(text, i, n);
      i += n;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    // Only one byte is consumed, so reading resumes at the next one. A final E9 has no tail bytes
    // and becomes \xe9: the high half 14 picks 'e', the low half 9 picks '9'.
    const auto b = static_cast<unsigned char>(text[i++]);
    escaped += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
    wellFormed = false;
  }
  // Well-formed text goes out unescaped, its backslashes left single; the escaped copy serves only
  // the other case.
  if (wellFormed) return text;
  return OrderedJson{{"not_utf8", escaped}};
}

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
  // An unknown path is answered with "query" and "found" alone.
  if (!o) return r;
  r["active"] = o->activeInHierarchy();
  r["tag"] = o->tag();
  OrderedJson children = OrderedJson::array();
  for (const engine::GameObject* c : o->children()) children.push_back(c->name());
  r["children"] = children;
  if (const auto* text = o->getComponent<controls::Text>()) r["text"] = text->text;
  if (const auto* image = o->getComponent<controls::Image>()) r["fill"] = tidy(image->fillAmount());
  r["position"] = vec(o->transform().position());
  // An object without a rigid body gets no "velocity" field, unlike the ball in stateReport, which
  // then shows a default vector.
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
  // There may be no current run, in which case "gameStates" is null while the time fields are
  // still filled in.
  const RunContext* run = scene::currentRun(rt);
  r["gameStates"] = run ? OrderedJson(std::string(gameStatesName(run->flow().state()))) : OrderedJson();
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
  // Starting from an explicit object makes an empty key list answer {} rather than null; a
  // repeated key still gives a single entry.
  OrderedJson values = OrderedJson::object();
  for (const std::string& key : keys) {
    std::optional<prefs::Value> value = PlayerPrefs::Read(key);
    if (!value)
      values[key] = nullptr;
    else if (const int* number = std::get_if<int>(&*value))
      values[key] = *number;
    else
      values[key] = storedText(std::get<std::string>(*value));
  }
  OrderedJson r;
  r["prefs"] = values;
  return r;
}

OrderedJson warningReport(std::string message, const char* key, const std::string& value) {
  OrderedJson w;
  w["warning"] = std::move(message);
  w[key] = value;
  return w;
}

}  // namespace app
