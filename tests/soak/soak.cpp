// skyfling_soak: random play of the real game through the headless host, with the game's
// invariants checked after every step. Each script is drawn from its own seed (seed, seed + 1,
// ...), so a failing one is replayed by its seed alone; it is printed as a script the host runs.
//
//   skyfling_soak [--scripts N] [--steps N] [--seed S]
//
// A step is one random line (a press, a fill, a drag, a click on any shown button, a call of any
// operation with any argument of its type, an ad result, a clock change, a pause, a restart) and
// a few frames. Invariants: nothing in the scene at a position that is not a number, balances
// never negative, the balance in play the saved one (while the store takes writes), at most two
// live course segments, and time stopped only while something on screen stopped it. Exit status
// 0 when every script held them, 1 otherwise.

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/call_registry.h"
#include "app/host/host.h"
#include "game/core/game_manager.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "platform/controls/button.h"
#include "platform/prefs/store.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

using Json = nlohmann::json;

struct Options {
  int scripts = 20;
  int steps = 400;
  std::uint32_t seed = 1;
};

struct Totals {
  long long scripts = 0, steps = 0, frames = 0, checks = 0, failures = 0;
};

// The path a script names an object by: its root's name, then each child's.
std::string pathOf(const engine::GameObject& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

void collectButtons(const engine::GameObject& o, std::vector<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* b = o.getComponent<controls::Button>(); b && b->enabled()) out.push_back(pathOf(o));
  for (const engine::GameObject* child : o.children()) collectButtons(*child, out);
}

bool anyShownChild(const engine::GameObject* o) {
  if (!o) return false;
  for (const engine::GameObject* child : o->children())
    if (child->activeSelf()) return true;
  return false;
}

// The first object whose position is not a number, or "".
std::string notANumber(const engine::GameObject& o) {
  engine::Vec3 p = o.transform().position();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return pathOf(o);
  for (const engine::GameObject* child : o.children())
    if (std::string bad = notANumber(*child); !bad.empty()) return bad;
  return "";
}

class Script {
 public:
  Script(std::uint32_t seed, const app::CallRegistry& calls, Totals& totals)
      : rng_(seed), calls_(calls), names_(calls.names()), totals_(totals), host_(options(seed)) {}

  // Plays `steps` steps; "" when every invariant held, otherwise what broke.
  std::string play(int steps) {
    run(R"({"prefs_set": {"key": "coins", "int": )" + std::to_string(pick(0, 20000)) + "}}");
    run(R"({"prefs_set": {"key": "gems", "int": )" + std::to_string(pick(0, 500)) + "}}");
    if (pick(0, 1)) run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
    for (int step = 0; step < steps && failure_.empty(); ++step) {
      run(randomLine());
      if (failure_.empty()) runFrames(pick(1, 12));
      if (failure_.empty()) check();
      ++totals_.steps;
    }
    return failure_;
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  app::HostOptions options(std::uint32_t seed) {
    app::HostOptions o;
    o.seed = seed;
    o.out = &out_;
    o.err = &err_;
    return o;
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  template <class T>
  const T& oneOf(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(pick(0, static_cast<int>(items.size()) - 1))];
  }

  void run(const std::string& line) {
    lines_.push_back(line);
    if (!host_.runLine(line)) failure_ = "the host refused a line it should take: " + err_.str();
  }
  void runFrames(int n) {
    run(R"({"frames": )" + std::to_string(n) + "}");
    totals_.frames += n;
  }

  // A number the game may be handed as an int: often small, sometimes at the ends of the range.
  int anyInt() {
    switch (pick(0, 5)) {
      case 0: return INT_MIN;
      case 1: return INT_MAX;
      case 2: return pick(INT_MIN, INT_MAX);
      default: return pick(-3, 12);
    }
  }
  Json argOf(app::ArgType type) {
    switch (type) {
      case app::ArgType::Bool: return pick(0, 1) == 1;
      case app::ArgType::Int: return anyInt();
      case app::ArgType::Float: return pick(0, 3) ? real(-10, 100) : real(-3e38, 3e38);
      case app::ArgType::String: {
        static const std::vector<std::string> words = {"gems", "doublecoins", "doublegems", "revive", "", "silver",
                                                       "ruby", "christmas", "nosuch", "\xff\xfe"};
        return oneOf(words);
      }
    }
    return nullptr;
  }

  std::string randomCall() {
    const std::string& name = oneOf(names_);
    Json args = Json::array();
    for (app::ArgType type : calls_.find(name)->params) args.push_back(argOf(type));
    // Strings that are not UTF-8 cannot be written as JSON text; the call then takes an empty one.
    Json line = {{"call", name}, {"args", args}};
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  std::string randomClick() {
    std::vector<std::string> buttons;
    for (const engine::GameObject* root : host_.runtime().roots()) collectButtons(*root, buttons);
    if (buttons.empty()) return R"({"state": true})";
    return Json{{"click", oneOf(buttons)}}.dump();
  }

  std::string randomTouch() {
    static const std::vector<std::string> phases = {"began", "moved", "moved", "moved", "ended"};
    Json touch = {{"phase", oneOf(phases)}, {"x", pick(0, 1080)}, {"y", pick(0, 1920)}, {"finger", pick(0, 1)}};
    return Json{{"touch", touch}}.dump();
  }

  std::string randomLine() {
    switch (pick(0, 14)) {
      case 0: case 1: case 2: return randomClick();
      case 3: case 4: return randomCall();
      case 5: case 6: return randomTouch();
      case 7: return R"({"press": "btn_Shoot"})";
      case 8: return R"({"release": "btn_Shoot"})";
      case 9: return R"({"set_fill": "shootBar/filler", "value": )" + Json(real(0, 1)).dump() + "}";
      case 10: {
        static const std::vector<std::string> ends = {"finished", "skipped", "failed", "closed", "earned"};
        return Json{{"ad_finish", oneOf(ends)}}.dump();
      }
      case 11: {
        Json ready = pick(0, 1) ? Json{{"network", "unit"}, {"format", pick(0, 1) ? "rewarded" : "interstitial"},
                                      {"ready", pick(0, 3) > 0}}
                                : Json{{"network", "placement"}, {"placement", "rewardedVideo"}, {"ready", pick(0, 3) > 0}};
        return Json{{"ad_ready", ready}}.dump();
      }
      case 12: return R"({"clock_advance": {"hours": )" + Json(real(-30, 60)).dump() + "}}";
      case 13: return pick(0, 1) ? R"({"app_pause": true})" : R"({"app_resume": true})";
      default: return Json{{"call", "Ui_Manager.OnRestart"}, {"args", {pick(0, 1) == 1}}}.dump();
    }
  }

  // The game's state as the host reports it; the output is emptied after each read.
  Json state() {
    out_.str("");
    run(R"({"state": true})");
    std::string text = out_.str();
    out_.str("");
    std::size_t last = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    return Json::parse(last == std::string::npos ? text : text.substr(last + 1), nullptr, false);
  }

  void fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
  }

  void check() {
    ++totals_.checks;
    engine::Runtime& rt = host_.runtime();
    for (const engine::GameObject* root : rt.roots())
      if (std::string bad = notANumber(*root); !bad.empty()) return fail("the position of " + bad + " is not a number");
    Json s = state();
    if (!failure_.empty()) return;
    if (!s.is_object()) return fail("the state report is not JSON");
    // Balances are read from the store when the scene's game manager starts; not before.
    ScoreManager* score = ScoreManager::instance;
    const GameManager* game = rt.findObjectOfType<GameManager>();
    if (score && game && game->started()) {
      if (score->coins < 0 || score->gems < 0)
        return fail("a balance is negative: coins " + std::to_string(score->coins) + ", gems " +
                    std::to_string(score->gems));
      // A run's earnings wait in memory until its end; outside a run they are in the store.
      const int saved = game->gameStates == GameStates::Running ? PlayerPrefs::GetInt("coins")
                                                                  : PlayerPrefs::store().getInt("coins");
      if (PlayerPrefs::SaveProblem().empty() && saved != score->coins)
        return fail("coins in play " + std::to_string(score->coins) + ", saved " + std::to_string(saved));
    }
    if (s["segments"].is_array() && s["segments"].size() > 2)
      return fail("more than two live segments: " + s["segments"].dump());
    if (s["timeScale"] == 0 && !somethingPaused(s)) return fail("time stands still with nothing on screen that stopped it");
  }

  // What may stop time: the tutorial's refusal of a weak throw, a hint, an ad on the screen. A
  // script may call the game's operations while their screen is hidden, so the message or hint
  // counts when it is up, whether or not its screen is.
  bool somethingPaused(const Json& s) {
    engine::Runtime& rt = host_.runtime();
    engine::GameObject* wrong = rt.findPath("wrongshoot");
    return (wrong && wrong->activeSelf()) || anyShownChild(rt.findPath("AllDemos")) ||
           (s.contains("adShowing") && !s["adShowing"].is_null());
  }

  std::mt19937 rng_;
  const app::CallRegistry& calls_;
  std::vector<std::string> names_;
  Totals& totals_;
  std::ostringstream out_;
  std::ostringstream err_;
  app::Host host_;
  std::vector<std::string> lines_;
  std::string failure_;
};

bool parseCount(std::string_view text, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    std::string_view flag = argv[i];
    long long value = 0;
    if (!parseCount(argv[i + 1], value) || value > INT_MAX) return false;
    if (flag == "--scripts") {
      o.scripts = static_cast<int>(value);
    } else if (flag == "--steps") {
      o.steps = static_cast<int>(value);
    } else if (flag == "--seed") {
      o.seed = static_cast<std::uint32_t>(value);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: skyfling_soak [--scripts N] [--steps N] [--seed S]\n";
    return 2;
  }
  const app::CallRegistry calls = app::gameOperations();
  Totals totals;
  for (int i = 0; i < o.scripts; ++i) {
    std::uint32_t seed = o.seed + static_cast<std::uint32_t>(i);
    Script script(seed, calls, totals);
    std::string failure = script.play(o.steps);
    ++totals.scripts;
    if (failure.empty()) continue;
    ++totals.failures;
    std::string file = "soak-seed-" + std::to_string(seed) + ".jsonl";
    std::ofstream kept(file);
    for (const std::string& line : script.lines()) kept << line << "\n";
    std::cerr << "soak: seed " << seed << " failed at line " << script.lines().size() << ": " << failure
              << "\nsoak: replay: skyfling --headless --seed " << seed << " --script " << file << "\n";
  }
  std::cout << "soak: " << totals.scripts << " scripts, " << totals.steps << " steps, " << totals.frames
            << " frames, " << totals.checks << " invariant checks, " << totals.failures << " failed\n";
  return totals.failures == 0 ? 0 : 1;
}
