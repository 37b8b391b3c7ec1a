// The script commands: one JSON object per line, named by the one command key it holds.

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string_view>
#include <utility>
#include <stdexcept>

#include "app/host/call_registry.h"
#include "app/host/command_line.h"
#include "app/host/host.h"
#include "app/host/host_extras_ads.h"
#include "app/host/host_extras_calendar.h"
#include "app/host/host_extras_course.h"
#include "app/host/host_state.h"
#include "app/host/reports.h"
#include "app/host/script_file.h"
#include "game/saves/player_prefs.h"
#include "platform/audio/audio.h"
#include "platform/audio/null_backend.h"
#include "platform/controls/image.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "scene/sound_clips.h"

namespace app {

using Json = nlohmann::json;

namespace {

// A line the host cannot run: the script stops with exit code 2.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty line counts as blank, since all_of is true for an empty range. The lambda takes
// unsigned char because std::isspace is undefined for negative values.
bool blank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

// The result refers into `object`, so it must not outlive it. `command` serves the error message
// alone.
const Json& field(const Json& object, const char* key, const char* command) {
  auto it = object.find(key);
  if (it == object.end()) throw ScriptError(std::string("\"") + command + "\" needs \"" + key + "\"");
  return *it;
}

std::string stringOf(const Json& v, const std::string& what) {
  if (!v.is_string()) throw ScriptError(what + " must be a string, got " + v.dump());
  return v.get<std::string>();
}

double numberOf(const Json& v, const std::string& what) {
  if (!v.is_number()) throw ScriptError(what + " must be a number, got " + v.dump());
  double d = v.get<double>();
  if (!std::isfinite(d)) throw ScriptError(what + " must be finite");
  return d;
}

// A number within [min, max]: the range of the field it fills.
double numberIn(const Json& v, const std::string& what, double min, double max) {
  // Both bounds are inclusive, and numberOf() has already refused anything that is not a finite
  // number.
  double d = numberOf(v, what);
  if (d < min || d > max)
    throw ScriptError(what + " must be from " + Json(min).dump() + " to " + Json(max).dump() + ", got " + v.dump());
  return d;
}

// A number the game keeps as a float: finite doubles beyond its range would become infinite.
float floatOf(const Json& v, const std::string& what) {
  double d = numberOf(v, what);
  if (std::fabs(d) > std::numeric_limits<float>::max())
    throw ScriptError(what + " must fit a float (within 3.4e38 of 0), got " + v.dump());
  return static_cast<float>(d);
}

// A whole number within [min, max].
long long integerOf(const Json& v, const std::string& what, long long min, long long max) {
  // A float such as 5.0 is refused even though its value is whole, because the test is on the JSON
  // type. Unsigned values are compared with `max` before the cast, so 9223372036854775808 cannot
  // wrap to a negative number. `max` must not be negative, or that comparison would let large
  // values through.
  bool whole = v.is_number_integer() || v.is_number_unsigned();
  long long i = 0;
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    whole = u <= static_cast<std::uint64_t>(max);
    i = whole ? static_cast<long long>(u) : 0;
  } else if (whole) {
    i = v.get<long long>();
  }
  if (!whole || i < min || i > max)
    throw ScriptError(what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                      ", got " + v.dump());
  return i;
}

// For commands that need no argument but still have to hold a value under their key, as in
// {"state": true}. Any other value, false included, stops the script.
void expectTrue(const Json& v, const std::string& command) {
  if (!(v.is_boolean() && v.get<bool>())) throw ScriptError("\"" + command + "\" takes true, got " + v.dump());
}

input::TouchPhase phaseOf(const std::string& name) {
  if (name == "began") return input::TouchPhase::Began;
  if (name == "moved") return input::TouchPhase::Moved;
  if (name == "stationary") return input::TouchPhase::Stationary;
  if (name == "ended") return input::TouchPhase::Ended;
  if (name == "canceled") return input::TouchPhase::Canceled;
  throw ScriptError("touch phase must be began, moved, stationary, ended or canceled, got \"" + name + "\"");
}

// The parser's own refusal of a number no double can hold (1e400), before any command sees it.
constexpr int kNumberOverflow = 406;

// The number's text, which the parser's message quotes last.
std::string overflowingNumber(const Json::out_of_range& e) {
  // For a message ending in '1e400' with the opening quote at index n, the size is n + 7, so size
  // - open - 2 keeps the 5 characters between the quotes. Without a quote the whole message is
  // returned.
  std::string_view what = e.what();
  std::size_t open = what.find('\'');
  return open == std::string_view::npos ? std::string(what) : std::string(what.substr(open + 1, what.size() - open - 2));
}

// The mark an editor may put at the start of a file: allowed there, and nowhere else.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line as one JSON value. Refused beyond what the parser itself refuses: a line too long to
// be a command, a byte-order mark after the first line, and a key given twice in one object
// (which would otherwise quietly keep the last).
Json parseLine(std::string_view line, int number) {
  if (line.size() > kMaxScriptLineBytes)
    throw ScriptError("the line is longer than the " + std::to_string(kMaxScriptLineBytes) + " bytes a line may hold");
  if (number > 1 && line.starts_with(kByteOrderMark))
    throw ScriptError("a byte-order mark belongs only at the start of the script");
  std::vector<std::set<std::string>> objects;  // the keys met in each object still open
  std::string twice;
  Json parsed = Json::parse(line, [&](int, Json::parse_event_t event, Json& value) {
    if (event == Json::parse_event_t::object_start) objects.emplace_back();
    if (event == Json::parse_event_t::object_end) objects.pop_back();
    if (event == Json::parse_event_t::key && !objects.back().insert(value.get<std::string>()).second && twice.empty())
      twice = value.get<std::string>();
    return true;
  });
  if (!twice.empty()) throw ScriptError("the key \"" + twice + "\" is given twice");
  return parsed;
}

// Built at the first call: a page that takes no script lines never makes it. Its operations find
// their managers when they run, so one registry serves every host.
const CallRegistry& operations() {
  static const CallRegistry kOperations = gameOperations();
  return kOperations;
}

}  // namespace

class Commands {
 public:
  Commands(Host& host, Host::State& s) : host_(host), s_(s) {}

  void run(const Json& cmd) {
    if (!cmd.is_object()) throw ScriptError("a line must be one JSON object, got " + cmd.dump());
    if (std::string e; runCalendarCommand(host_, s_, cmd, e) || runAdCommand(host_, s_, cmd, e)) {
      if (!e.empty()) throw ScriptError(e);
      if (cmd.contains("ad_ready")) s_.recorder.script(cmd.dump());
      return;
    }
    const Entry& entry = commandOf(cmd);
    for (const auto& [key, value] : cmd.items())
      if (key != entry.name && !entry.extra.count(key))
        throw ScriptError("\"" + std::string(entry.name) + "\" does not take \"" + key + "\"");
    if (entry.name != std::string_view("prefs_set")) host_.start();
    (this->*entry.run)(cmd);
    // What changes the game other than through the inputs a run's record keeps goes into it as
    // the line itself (the recorder takes nothing before the first scene is built).
    if (entry.changesGame) s_.recorder.script(cmd.dump());
  }

 private:
  struct Entry {
    const char* name;
    std::set<std::string> extra;  // keys allowed beside the command's own
    void (Commands::*run)(const Json&);
    bool changesGame = false;  // other than through the inputs a record keeps
  };

 public:
  // The commands of the table, in its order.
  static std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const Entry& e : table()) all.emplace_back(e.name);
    return all;
  }

 private:
  static const std::vector<Entry>& table() {
    static const std::vector<Entry> kTable = {
        {"frames", {}, &Commands::frames},
        {"seconds", {}, &Commands::seconds},
        {"press", {}, &Commands::press},
        {"release", {}, &Commands::release},
        {"click", {}, &Commands::click},
        {"touch", {}, &Commands::touch},
        {"type", {}, &Commands::type},
        {"key", {}, &Commands::key},
        {"set_fill", {"value"}, &Commands::setFill, true},
        {"prefs_set", {}, &Commands::prefsSet, true},
        {"call", {"args"}, &Commands::call, true},
        {"query", {}, &Commands::query},
        {"locate", {}, &Commands::locate},
        {"state", {}, &Commands::state},
        {"prefs", {}, &Commands::prefs},
        {"log", {}, &Commands::log},
        {"sounds", {}, &Commands::sounds},
        {"vibrations", {}, &Commands::vibrations},
        {"until", {"max_frames"}, &Commands::until},
    };
    return kTable;
  }

  // Goes through the whole table even after a match, so that a second command on the line is
  // caught: {"click": "A", "press": "B"} reports "press" and "click", in table order. Success also
  // guarantees that the command's key exists, which the methods rely on when they read it with
  // operator[] on a const object.
  static const Entry& commandOf(const Json& cmd) {
    const Entry* found = nullptr;
    for (const Entry& e : table()) {
      if (!cmd.contains(e.name)) continue;
      if (found) throw ScriptError(std::string("one command per line, got \"") + found->name + "\" and \"" + e.name + "\"");
      found = &e;
    }
    if (!found) throw ScriptError("unknown command " + cmd.dump());
    return *found;
  }

  // Flushed after each report so that a program reading the output through a pipe can answer
  // before it sends the next line.
  void emit(const OrderedJson& report) { s_.out << report.dump() << "\n" << std::flush; }

  void warn(std::string message, const char* key, const std::string& value) {
    emit(warningReport(std::move(message), key, value));
  }

  // ---- time ----
  void frames(const Json& cmd) { host_.frames(static_cast<int>(integerOf(cmd["frames"], "frames", 0, kMaxFrames))); }

  void seconds(const Json& cmd) {
    // The cap is kMaxFrames / 60 = 3600 seconds. With frames of 1/60 s, 0.01 seconds is 0.6 of a
    // frame and runs one, while 0 runs none. The slack stops a quotient such as 3.0000000000000004
    // from costing a fourth frame.
    double s = numberIn(cmd["seconds"], "seconds", 0, static_cast<double>(kMaxFrames / 60));
    // Whole frames until at least S seconds have passed (a hair of slack for rounding).
    host_.frames(static_cast<int>(std::ceil(s / kFrameSeconds - 1e-6)));
  }

  // The whole line is checked before the first frame runs, so a malformed goal does not advance
  // the game.
  void until(const Json& cmd) {
    const Json& goal = cmd["until"];
    if (!goal.is_object()) throw ScriptError("\"until\" needs an object, got " + goal.dump());
    for (const auto& [key, value] : goal.items())
      if (key != "fill_at_least" && key != "path") throw ScriptError("\"until\" does not take \"" + key + "\"");
    double target = numberOf(field(goal, "fill_at_least", "until"), "fill_at_least");
    std::string path = stringOf(field(goal, "path", "until"), "path");
    long long limit = cmd.contains("max_frames") ? integerOf(cmd["max_frames"], "max_frames", 0, kMaxFrames)
                                                 : kDefaultUntilFrames;
    // The goal is tested before each frame, so a fill already reached costs no frames and a limit
    // of 0 just tests it once more below.
    for (long long i = 0; i < limit && !fillReached(path, target); ++i) host_.frames(1);
    if (!fillReached(path, target))
      warn("fill " + Json(target).dump() + " not reached in " + std::to_string(limit) + " frames", "path", path);
  }

  // The path is looked up afresh at each test, so the image may appear, vanish or be replaced
  // while frames run. A missing object, or one without an Image, counts as not reached.
  bool fillReached(const std::string& path, double target) {
    engine::GameObject* o = s_.rt.findPath(path);
    const auto* image = o ? o->getComponent<controls::Image>() : nullptr;
    return image && image->fillAmount() >= target;
  }

  // ---- input ----
  void press(const Json& cmd) { pointerAt(stringOf(cmd["press"], "press"), true, false); }
  // The lift lands on the centre of the control named here, which need not be the one that was
  // pressed.
  void release(const Json& cmd) { pointerAt(stringOf(cmd["release"], "release"), false, true); }
  void click(const Json& cmd) { pointerAt(stringOf(cmd["click"], "click"), true, true); }

  // Queues a finger on the control's centre; it reaches the control in the next frame (a click's
  // lift in the frame after), through the same routing real touches take.
  void pointerAt(const std::string& path, bool down, bool up) {
    // The control must be active now, although the touch is handled in a later frame. Failing
    // that, or without a centre on the screen, the script gets a warning and nothing is queued.
    engine::GameObject* o = s_.rt.findPath(path);
    if (!o || !o->activeInHierarchy()) return warn("no active control at this path", "path", path);
    std::optional<engine::Vec2> centre = s_.rt.service<controls::Ui>().centreOf(o);
    if (!centre) return warn("not a screen control", "path", path);
    auto& in = s_.rt.service<input::Input>();
    input::Touch finger;
    // Press and release share this id, so a "press" on one line and a "release" on a later one
    // belong to the same finger.
    finger.fingerId = kControlFinger;
    finger.position = *centre;
    finger.phase = input::TouchPhase::Began;
    if (down) in.queueTouch(finger);
    finger.phase = input::TouchPhase::Ended;
    if (up) in.queueTouch(finger);
  }

  void touch(const Json& cmd) {
    const Json& t = cmd["touch"];
    if (!t.is_object()) throw ScriptError("\"touch\" needs an object, got " + t.dump());
    for (const auto& [key, value] : t.items())
      if (key != "phase" && key != "x" && key != "y" && key != "finger")
        throw ScriptError("\"touch\" does not take \"" + key + "\"");
    input::Touch report;
    // Phase, position and finger are all checked before anything is queued, so a bad line leaves
    // no half-made touch behind.
    report.phase = phaseOf(stringOf(field(t, "phase", "touch"), "phase"));
    // A finger may slide off the screen, but not further than one screen beyond any edge.
    const double w = s_.options.screenWidth, h = s_.options.screenHeight;
    // On a screen 1080 wide, x may run from -1080 to 2160.
    report.position = {static_cast<float>(numberIn(field(t, "x", "touch"), "x", -w, 2 * w)),
                       static_cast<float>(numberIn(field(t, "y", "touch"), "y", -h, 2 * h))};
    // Without "finger" the touch belongs to finger 0; ids from 0 to 9 are accepted.
    report.fingerId = t.contains("finger") ? static_cast<int>(integerOf(t["finger"], "finger", 0, 9)) : 0;
    s_.rt.service<input::Input>().queueTouch(report);
  }

  // Typing lands in the next frame, as a keyboard's does; with no field open it is lost, as on a
  // real keyboard, and the script hears so.
  void typing(input::TextEdit edit, const char* command, const std::string& value) {
    input::TextEntry& text = s_.rt.service<input::Input>().text();
    // `command` and `value` become the key and value of the warning, so the script can tell which
    // input was lost.
    if (!text.active()) return warn("no text field has the keyboard", command, value);
    text.queue(std::move(edit));
  }

  void type(const Json& cmd) {
    std::string typed = stringOf(cmd["type"], "type");
    // The string goes in as a single Insert edit, not one edit per character.
    typing({input::TextEdit::Kind::Insert, typed}, "type", typed);
  }

  void key(const Json& cmd) {
    using Kind = input::TextEdit::Kind;
    static const std::pair<std::string_view, Kind> kKeys[] = {
        {"backspace", Kind::Erase}, {"enter", Kind::Commit}, {"escape", Kind::Cancel}};
    // Names must match exactly; an unknown key stops the script, whereas a known key with no field
    // open gives a warning from typing().
    const std::string name = stringOf(cmd["key"], "key");
    for (const auto& [known, kind] : kKeys)
      if (name == known) return typing({kind, ""}, "key", name);
    throw ScriptError("\"key\" is \"backspace\", \"enter\" or \"escape\", got \"" + name + "\"");
  }

  void setFill(const Json& cmd) {
    std::string path = stringOf(cmd["set_fill"], "set_fill");
    // Read before the path is looked up, so a missing or oversized value stops the script even
    // when there is no image to fill. The check covers the float range alone, not 0 to 1.
    float value = floatOf(field(cmd, "value", "set_fill"), "value");
    engine::GameObject* o = s_.rt.findPath(path);
    auto* image = o ? o->getComponent<controls::Image>() : nullptr;
    if (!image) return warn("no image at this path", "path", path);
    image->setFillAmount(value);
  }

  // ---- game ----
  void prefsSet(const Json& cmd) {
    const Json& p = cmd["prefs_set"];
    if (!p.is_object()) throw ScriptError("\"prefs_set\" needs an object, got " + p.dump());
    std::string key = stringOf(field(p, "key", "prefs_set"), "key");
    bool isInt = p.contains("int"), isString = p.contains("string");
    // Equal flags mean both or neither were given. With "key" already found, a size of exactly 2
    // rules out stray keys: {"key": "a", "int": 1, "x": 0} has three and is refused.
    if (isInt == isString || p.size() != 2)
      throw ScriptError("\"prefs_set\" takes \"key\" and exactly one of \"int\" or \"string\"");
    // Just the chosen branch is evaluated, so the value is checked against the type it was given
    // under.
    bool stored = isInt ? PlayerPrefs::SetInt(key, static_cast<int>(integerOf(p["int"], "int", INT_MIN, INT_MAX)))
                        : PlayerPrefs::SetString(key, stringOf(p["string"], "string"));
    if (!stored) warn("the store refused the write: " + PlayerPrefs::store().lastError(), "key", key);
  }

  void call(const Json& cmd) {
    std::string name = stringOf(cmd["call"], "call");
    const Operation* op = operations().find(name);
    if (!op) throw ScriptError("unknown operation \"" + name + "\"");
    Json args = cmd.contains("args") ? cmd["args"] : Json::array();
    if (std::string problem = checkArgs(op->params, args); !problem.empty())
      throw ScriptError("\"" + name + "\" " + problem);
    if (!op->run(args)) warn("its manager is not in the scene", "call", name);
  }

  // ---- queries ----
  void query(const Json& cmd) { emit(queryReport(s_.rt, stringOf(cmd["query"], "query"))); }
  // Where a finger lands on an active screen control: its centre in screen pixels, y up (what a
  // real touch must hit, for tests that play with real touch events); null when none is there.
  void locate(const Json& cmd) {
    // Absence is an answer here, not a warning as it is for "press" and "click": `centre` stays
    // empty for a missing or inactive object, and a default OrderedJson is null.
    std::string path = stringOf(cmd["locate"], "locate");
    engine::GameObject* o = s_.rt.findPath(path);
    std::optional<engine::Vec2> centre;
    if (o && o->activeInHierarchy()) centre = s_.rt.service<controls::Ui>().centreOf(o);
    OrderedJson r;
    r["locate"] = path;
    r["screen"] = centre ? OrderedJson::array({tidy(centre->x), tidy(centre->y)}) : OrderedJson();
    emit(r);
  }

  void state(const Json& cmd) {
    expectTrue(cmd["state"], "state");
    OrderedJson report = stateReport(s_.rt);
    addCalendarState(s_, report);
    addCourseState(s_.rt, report);
    addAdState(s_, report);
    emit(report);
  }

  void prefs(const Json& cmd) {
    const Json& keys = cmd["prefs"];
    if (!keys.is_array()) throw ScriptError("\"prefs\" needs an array of keys, got " + keys.dump());
    // All keys are checked before the report is made, so one that is not a string stops the script
    // with no partial output.
    std::vector<std::string> names;
    for (const Json& k : keys) names.push_back(stringOf(k, "a key"));
    emit(prefsReport(names));
  }

  void log(const Json& cmd) {
    expectTrue(cmd["log"], "log");
    OrderedJson lines = OrderedJson::array();
    for (const engine::LogLine& line : s_.rt.log().take()) lines.push_back(line.text);
    emit(OrderedJson{{"log", lines}});
  }

  // The effect numbers played, found by clip name (the arm's own sounds are not effects).
  void sounds(const Json& cmd) {
    expectTrue(cmd["sounds"], "sounds");
    // An effect's number is its clip's position in this list, so the third clip is reported as 2
    // and reordering the list would change what scripts see.
    static const std::vector<audio::ClipRef> kClips = scene::gameplaySoundClips();
    OrderedJson numbers = OrderedJson::array();
    // Without a null backend there are no play records to read, and the report carries an empty
    // array.
    if (audio::NullBackend* backend = s_.rt.service<audio::Audio>().nullBackend()) {
      for (const audio::PlayRecord& play : backend->takePlays()) {
        auto it = std::find_if(kClips.begin(), kClips.end(), [&](const audio::ClipRef& c) { return c->name() == play.clip; });
        // Plays of clips outside the list are skipped, not reported under some other number.
        if (it != kClips.end()) numbers.push_back(it - kClips.begin());
      }
    }
    emit(OrderedJson{{"sounds", numbers}});
  }

  void vibrations(const Json& cmd) {
    expectTrue(cmd["vibrations"], "vibrations");
    OrderedJson pulses = OrderedJson::array();
    for (std::int64_t ms : s_.vibrator.pulses()) pulses.push_back(ms);
    // Cleared once read, so the next report holds the pulses made since this one.
    s_.vibrator.clear();
    emit(OrderedJson{{"vibrations", pulses}});
  }

  Host& host_;
  Host::State& s_;
};

bool Host::runLine(std::string_view line) {
  ++lineNumber_;
  if (s_->stopped) return false;
  if (blank(line)) return true;
  try {
    Commands(*this, *s_).run(parseLine(line, lineNumber_));
    return true;
  } catch (const Json::parse_error& e) {
    lastError_ = "malformed JSON: " + std::string(e.what());
  } catch (const Json::out_of_range& e) {
    lastError_ = e.id == kNumberOverflow ? "a number beyond the range of a double (" + overflowingNumber(e) + ")"
                                         : std::string(e.what());
  } catch (const ScriptError& e) {
    lastError_ = e.what();
  } catch (const Json::exception& e) {
    lastError_ = e.what();
  }
  s_->stopped = true;
  s_->err << "skyfling: script line " << lineNumber_ << ": " << lastError_ << "\n" << std::flush;
  return false;
}

std::vector<std::string> Host::commandNames() {
  // The table's commands come first, then the calendar's and the ads'; those two sets are
  // dispatched outside the table, so they have to be added here to be listed.
  std::vector<std::string> all = Commands::names();
  for (const std::vector<std::string>& more : {calendarCommandNames(), adCommandNames()})
    all.insert(all.end(), more.begin(), more.end());
  return all;
}

}  // namespace app
