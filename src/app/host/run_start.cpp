/*
 * Copies the game's state into a RunStart just before a scene is built, and writes such a start
 * back. Each capture helper has an apply helper that undoes its conversions, so a field added to
 * one side needs its counterpart on the other. applyRunStart() restores the saved values and the
 * screen, then hands over to applyLaunchState() for the class-wide fields and what the launch
 * carried. Much of this state is static or belongs to the runtime's services, so applying a start
 * changes it for the whole process.
 */
#include "app/host/run_start.h"

#include "game/core/game_manager.h"
#include "game/looks/skin_manager.h"
#include "game/progress/reward_calendar.h"
#include "game/progress/reward_calendar_window.h"
#include "game/saves/player_prefs.h"
#include "game/state/run_context.h"
#include "game/state/run_state.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "scene/current_run.h"
#include "scene/saved_keys.h"

namespace app {
namespace {

using replay::AdCall;
using replay::AdSlot;

// Gives an empty reference when the calendar's object has no window component, so callers test the
// result before using it.
engine::Ref<engine::GameObject> calendarWindow(RewardCalendar& calendar) {
  auto* window = calendar.gameObject().getComponent<RewardCalendarWindow>();
  return window ? window->canvas : engine::Ref<engine::GameObject>();
}

// Works from one snapshot of the placement network, its slots and waiting events included, plus
// the unit network's two values. Enums are narrowed to bytes for the record, and applyAds() casts
// them back, so their numeric values have to stay the same between recording and replaying.
replay::AdsState captureAds(Host::State& s) {
  using Network = services::PlacementAdNetwork;
  Network::Snapshot p = s.placement.snapshot();
  replay::AdsState a;
  a.placementInitialized = p.initialized;
  a.gameId = p.gameId;
  a.testMode = p.testMode;
  // TopCenter becomes 0 and any other position 1; applyAds() reads 0 as TopCenter and everything
  // else as BottomCenter.
  a.bannerPosition = p.bannerPosition == services::BannerPosition::TopCenter ? 0 : 1;
  a.bannerVisible = p.bannerVisible;
  for (const Network::Snapshot::Slot& slot : p.placements)
    a.slots.push_back({slot.name, static_cast<std::uint8_t>(slot.state), slot.loadRemaining});
  for (const Network::Event& e : p.waiting)
    a.waiting.push_back({static_cast<std::uint8_t>(e.kind), e.text, static_cast<std::uint8_t>(e.result)});
  a.unitInitialized = s.unit.initialized();
  a.appId = s.unit.appId();
  return a;
}

void applyAds(Host::State& s, const replay::AdsState& a) {
  using Network = services::PlacementAdNetwork;
  Network::Snapshot p;
  p.initialized = a.placementInitialized;
  p.gameId = a.gameId;
  p.testMode = a.testMode;
  p.bannerPosition = a.bannerPosition == 0 ? services::BannerPosition::TopCenter : services::BannerPosition::BottomCenter;
  p.bannerVisible = a.bannerVisible;
  for (const AdSlot& slot : a.slots)
    p.placements.push_back({slot.name, static_cast<Network::State>(slot.state), slot.loadRemaining});
  for (const AdCall& call : a.waiting)
    p.waiting.push_back({static_cast<Network::Kind>(call.kind), call.text, static_cast<services::ShowResult>(call.result)});
  s.placement.restore(p);
  // Initialized only when it was so at capture. Otherwise the unit network is left as it is, not
  // reset.
  if (a.unitInitialized) s.unit.initialize(a.appId);
}

// Finger ids go through unsigned and back unchanged: an id of -1 is stored as 4294967295 and
// applyFingers() casts it to -1 again.
replay::Fingers captureFingers(engine::Runtime& rt) {
  input::Input::Held held = rt.service<input::Input>().held();
  replay::Fingers f;
  for (const input::Touch& t : held.touches)
    f.held.push_back({static_cast<std::uint32_t>(t.fingerId), t.position.x, t.position.y, t.overControl});
  if (held.primary) f.primary = static_cast<std::uint32_t>(*held.primary);
  f.lastX = held.lastPointer.x;
  f.lastY = held.lastPointer.y;
  return f;
}

void applyFingers(engine::Runtime& rt, const replay::Fingers& f) {
  input::Input::Held held;
  for (const replay::HeldFinger& h : f.held) {
    input::Touch t;
    t.fingerId = static_cast<int>(h.finger);
    t.position = {h.x, h.y};
    // The phase is not recorded. A finger carried over was already down before this scene, so it
    // comes back as resting rather than as a new press.
    t.phase = input::TouchPhase::Stationary;
    t.overControl = h.onControl;
    held.touches.push_back(t);
  }
  if (f.primary) held.primary = static_cast<int>(*f.primary);
  held.lastPointer = {f.lastX, f.lastY};
  rt.service<input::Input>().restoreHeld(held);
}

std::optional<replay::CalendarState> captureCalendar() {
  RewardCalendar* calendar = RewardCalendar::instance;
  if (!calendar) return std::nullopt;
  engine::Ref<engine::GameObject> window = calendarWindow(*calendar);
  return replay::CalendarState{calendar->now.ticks(), calendar->now.offsetMinutes(), calendar->debugTime.ticks(),
                               window && window->activeSelf()};
}

void applyCalendar(const replay::CalendarState& c) {
  RewardCalendar* calendar = RewardCalendar::instance;
  if (!calendar) return;
  // Ticks and an offset that make no valid date leave the calendar's present clock as it was.
  if (auto now = services::DateTime::fromTicks(c.nowTicks, c.nowOffsetMinutes)) calendar->now = *now;
  calendar->debugTime = services::TimeSpan::fromTicks(c.testOffsetTicks);
  // Called once the clock and the test offset are both back, and before the window is set, so that
  // the recorded open or closed state has the last word.
  calendar->CheckRewards();
  if (engine::Ref<engine::GameObject> window = calendarWindow(*calendar)) window->setActive(c.windowOpen);
}

// Filled by position, so the order here must follow the members of RunClocks; two doubles swapped
// would still compile.
replay::RunClocks clocksOf(const engine::Runtime::Clocks& c) {
  return {c.time.time,          c.time.unscaledTime, c.time.deltaTime, c.time.unscaledDeltaTime,
          c.fixedAccumulator, static_cast<std::uint64_t>(c.time.frameCount)};
}

}  // namespace

replay::ScreenShape screenShapeOf(engine::Runtime& rt) {
  const auto& ui = rt.service<controls::Ui>();
  // The size loses any fraction: a width of 1080.5 is recorded as 1080 and put back as 1080.0.
  return {static_cast<std::uint32_t>(ui.screenSize().x), static_cast<std::uint32_t>(ui.screenSize().y),
          ui.safeInsets().top, ui.safeInsets().bottom};
}

replay::RunStart captureRunStart(Host::State& s, int sceneIndex, bool firstLoad) {
  replay::RunStart start;
  start.scene = static_cast<std::uint32_t>(sceneIndex);
  start.seed = s.rt.sceneSeed();
  start.screen = screenShapeOf(s.rt);
  start.isRestart = RunState::isRestart;
  start.isAdSeen = GameManager::isAdSeen;
  start.preMainMenu = RunState::ispreMain_menu;
  start.colorNo = SkinManager::colorNo;
  // What the last scene's bar left (0 once its screens have gone); nothing reads it back, since a
  // run's launch power starts at 0 and its bar writes it as soon as it is bound.
  const RunContext* last = scene::currentRun(s.rt);
  start.multiplier = last ? last->launchPower().fill : 0;
  for (const std::string& key : scene::runSavedKeys()) {
    std::optional<prefs::Value> value = PlayerPrefs::Read(key);
    // A key with no saved value is left out, which is how the start tells a missing value from a
    // saved 0 or an empty string.
    if (!value) continue;
    if (const int* number = std::get_if<int>(&*value))
      start.saved.push_back({key, *number});
    else
      start.saved.push_back({key, std::get<std::string>(*value)});
  }
  // The first load of a launch has no earlier scene to go on from, so `carried` stays unset and
  // applyLaunchState() stops after the class-wide fields.
  if (!firstLoad)
    start.carried = replay::Carried{clocksOf(s.rt.clocks()), captureCalendar(), captureAds(s), captureFingers(s.rt)};
  return start;
}

void applyRunStart(Host::State& s, const replay::RunStart& start) {
  // The whole list is cleared first because the start names only the keys that had a value.
  // Without this, a key missing at capture would keep whatever this store holds.
  for (const std::string& key : scene::runSavedKeys()) PlayerPrefs::DeleteKey(key);
  for (const replay::SavedValue& saved : start.saved) {
    if (const auto* number = std::get_if<std::int32_t>(&saved.value))
      PlayerPrefs::SetInt(saved.key, *number);
    else
      PlayerPrefs::SetString(saved.key, std::get<std::string>(saved.value));
  }
  // The screen is set before the launch state, so the fingers are restored on a screen that
  // already has the recorded size.
  auto& ui = s.rt.service<controls::Ui>();
  ui.setScreenSize(static_cast<float>(start.screen.width), static_cast<float>(start.screen.height));
  ui.setSafeInsets({start.screen.insetTop, start.screen.insetBottom});
  applyLaunchState(s, start);
}

void applyLaunchState(Host::State& s, const replay::RunStart& start) {
  RunState::isRestart = start.isRestart;
  GameManager::isAdSeen = start.isAdSeen;
  RunState::ispreMain_menu = start.preMainMenu;
  SkinManager::colorNo = start.colorNo;
  if (!start.carried) return;
  const replay::Carried& c = *start.carried;
  // Starts from the runtime's own clocks and overwrites only the recorded fields, so any other
  // field keeps its present value.
  engine::Runtime::Clocks clocks = s.rt.clocks();
  clocks.time.time = c.clocks.time;
  clocks.time.unscaledTime = c.clocks.unscaledTime;
  clocks.time.deltaTime = c.clocks.deltaTime;
  clocks.time.unscaledDeltaTime = c.clocks.unscaledDeltaTime;
  clocks.time.frameCount = static_cast<long>(c.clocks.frameCount);
  clocks.fixedAccumulator = c.clocks.fixedRemainder;
  s.rt.restoreClocks(clocks);
  // With no calendar at capture, one that exists now is left untouched.
  if (c.calendar) applyCalendar(*c.calendar);
  applyAds(s, c.ads);
  applyFingers(s.rt, c.fingers);
}

}  // namespace app
