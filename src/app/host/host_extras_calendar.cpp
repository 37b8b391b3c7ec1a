/*
 * Lets a script move the host's fixed clock, pause and resume the application, and call operations
 * on game components by name, and adds the camera, calendar and leaderboard fields to the state
 * report. Commands hand refusals back as text, while registered operations look their target up
 * when they run and return false if it is absent. The game's clock and pointer ray come from the
 * host state, so installing follows the state's construction and removal precedes its end.
 */
#include "app/host/host_extras_calendar.h"

#include <cmath>
#include <optional>

#include "game/cameras/demo.h"
#include "game/cameras/demo_scene.h"
#include "game/looks/catapult_skin_changer.h"
#include "game/progress/device_clock.h"
#include "game/progress/reward_calendar.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/physics/world.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"

namespace app {

using Json = nlohmann::json;

namespace {

// A script may move the clock by a century at most: far beyond any calendar rule, and far from
// the limits of the date-time range.
constexpr double kMaxClockHours = 100.0 * 366 * 24;

OrderedJson vec(engine::Vec3 v) { return OrderedJson::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

// The object of the closest solid collider under a screen point, seen from the main camera.
engine::GameObject* worldUnder(engine::Runtime& rt, engine::Vec2 screen) {
  // Without a main camera, or when the ray meets no collider, the answer is null and the touch
  // lands on nothing in the world.
  render::Camera* camera = render::Camera::main(rt);
  if (!camera) return nullptr;
  render::Ray ray = camera->screenPointToRay(screen, rt.service<controls::Ui>().screenSize());
  std::optional<physics::RaycastHit> hit = rt.service<physics::World>().raycast(ray.origin, ray.direction);
  return hit ? &hit->gameObject() : nullptr;
}

// The type test comes first because get<bool>() throws on a value that is not a boolean.
bool isTrue(const Json& v) { return v.is_boolean() && v.get<bool>(); }

std::string clockAdvance(Host::State& s, const Json& value) {
  // Exactly one key is accepted, so a misspelt or extra key is refused, and the const lookup
  // below, which needs an existing key, is known to succeed.
  if (!value.is_object() || value.size() != 1 || !value.contains("hours"))
    return "\"clock_advance\" takes {\"hours\": H}, got " + value.dump();
  const Json& hours = value["hours"];
  // The limit is 100 * 366 * 24 = 878400 hours either way. Negative values within it pass, so a
  // script can move the clock back.
  if (!hours.is_number() || !std::isfinite(hours.get<double>()) || std::fabs(hours.get<double>()) > kMaxClockHours)
    return "hours must be a number from -" + std::to_string(static_cast<long long>(kMaxClockHours)) + " to " +
           std::to_string(static_cast<long long>(kMaxClockHours)) + ", got " + hours.dump();
  // The state's clock is a reference to either the device's clock or fixedClock, so comparing
  // addresses tells which one this run reads.
  if (&s.clock != &s.fixedClock) return "\"clock_advance\" moves the fixed clock, and this run reads the device's clock";
  s.fixedClock.advanceHours(hours.get<double>());
  return {};
}

// Registers an operation without arguments. The finder is stored rather than its result, so each
// call acts on the object that exists at that moment, not on one from a scene since unloaded.
template <class T>
void addOn(CallRegistry& r, const std::string& name, T* (*find)(), void (T::*op)()) {
  r.add(name, {}, [find, op](const Json&) {
    T* target = find();
    if (!target) return false;
    (target->*op)();
    return true;
  });
}

// Wraps the class-wide instance pointer in a function, the form addOn takes its finder in; it
// gives null while no instance exists.
template <class T>
T* live() {
  return T::instance;
}

}  // namespace

void installCalendarServices(Host::State& s) {
  // The game gets the recording clock, not the clock beneath it, so that each reading enters the
  // run's record and a replay can read the same times.
  DeviceClock::install(&s.gameClock);
  engine::Runtime& rt = s.rt;
  rt.service<input::Input>().setPointerRay([&rt](engine::Vec2 screen) { return worldUnder(rt, screen); });
}

// The installed pointer leads into the host state, so leaving it in place would let a later
// reading follow it into a destroyed object.
void removeCalendarServices() { DeviceClock::install(nullptr); }

constexpr const char* kNames[] = {"clock_advance", "app_pause", "app_resume"};

bool runCalendarCommand(Host& host, Host::State& s, const Json& cmd, std::string& error) {
  const char* name = nullptr;
  // A line naming two commands keeps the later match here; the size test below then refuses it, so
  // app_pause and app_resume together run neither.
  for (const char* n : kNames)
    if (cmd.contains(n)) name = n;
  if (!name) return false;
  if (cmd.size() != 1) {
    error = "\"" + std::string(name) + "\" takes no other keys";
    return true;
  }
  const Json& value = cmd[name];
  if (std::string_view(name) == "clock_advance") {
    // The scene is built before the clock moves, even when this is the script's first command.
    host.start();
    error = clockAdvance(s, value);
    return true;
  }
  // Only true is taken: {"app_pause": false} is an error, not another way to resume.
  if (!isTrue(value)) {
    error = "\"" + std::string(name) + "\" takes true, got " + value.dump();
    return true;
  }
  host.start();
  host.applicationPause(std::string_view(name) == "app_pause");
  return true;
}

void addCalendarState(Host::State& s, OrderedJson& report) {
  render::Camera* camera = render::Camera::main(s.rt);
  // A default-made OrderedJson is null, which is how a missing camera, calendar or best score
  // shows in the report.
  report["camera"] = camera ? OrderedJson{{"position", vec(camera->transform().position())}} : OrderedJson();
  RewardCalendar* calendar = RewardCalendar::instance;
  report["calendar"] = calendar ? OrderedJson{{"availableReward", calendar->availableReward},
                                              {"lastReward", calendar->lastReward}}
                                : OrderedJson();
  OrderedJson submitted = OrderedJson::array();
  for (const services::Submission& sub : s.board.submissions()) submitted.push_back(sub.score);
  std::optional<std::int64_t> best = s.board.best();
  report["leaderboard"] = OrderedJson{{"best", best ? OrderedJson(*best) : OrderedJson()}, {"submitted", submitted}};
}

void addCalendarOperations(CallRegistry& r) {
  addOn(r, "RewardCalendar.ClaimPrize", &live<RewardCalendar>, &RewardCalendar::ClaimPrize);
  addOn(r, "RewardCalendar.CheckRewards", &live<RewardCalendar>, &RewardCalendar::CheckRewards);
  addOn(r, "RewardCalendar.Reset", &live<RewardCalendar>, &RewardCalendar::Reset);
  // Calls the calendar's hook alone, whereas the app_pause and app_resume commands go through the
  // host's applicationPause.
  r.add("RewardCalendar.OnApplicationPause", {ArgType::Bool}, [](const Json& args) {
    RewardCalendar* calendar = RewardCalendar::instance;
    if (!calendar) return false;
    calendar->OnApplicationPause(args[0].get<bool>());
    return true;
  });
  addOn(r, "CatapultSkinChanger.OnMainMenu", &inScene<CatapultSkinChanger>, &CatapultSkinChanger::OnMainMenu);
  addOn(r, "CatapultSkinChanger.OnOtherMenu", &inScene<CatapultSkinChanger>, &CatapultSkinChanger::OnOtherMenu);
  r.add("demo.next", {ArgType::Int}, [](const Json& args) {
    demo* d = inScene<demo>();
    if (!d) return false;
    d->next(args[0].get<std::int32_t>());
    return true;
  });
  // The tilt buttons' action on the main camera, as btn45 and btn90 pass it.
  r.add("DemoScene.SetXRotation", {ArgType::Float}, [](const Json& args) {
    // Both the demo component and a main camera are needed, since the rotation is applied to the
    // camera's transform; if either is missing nothing is changed.
    DemoScene* d = inScene<DemoScene>();
    engine::Runtime* rt = engine::Runtime::current();
    render::Camera* camera = rt ? render::Camera::main(*rt) : nullptr;
    if (!d || !camera) return false;
    d->SetXRotation(camera->transform(), args[0].get<float>());
    return true;
  });
}

// Built from the same array the command lookup walks, so the published names and the accepted ones
// cannot drift apart.
std::vector<std::string> calendarCommandNames() { return {std::begin(kNames), std::end(kNames)}; }

}  // namespace app
