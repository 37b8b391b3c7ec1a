// Every screen a player meets, reached through the real scene, read from the controls it draws:
// nothing drawn collides with anything else, nothing leaves the screen's safe area, and every
// caption reads on its button, large enough and clear of its background. Checked on a tall
// phone, taller ones (one with a notch and a home bar) and a tablet; on the taller ones what
// belongs at an edge sits at it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/state/game_states.h"
#include "game/ui/board_screen.h"
#include "host_driver.h"
#include "platform/controls/button.h"
#include "platform/controls/canvas.h"
#include "platform/controls/image.h"
#include "platform/controls/text.h"
#include "platform/controls/ui.h"
#include "platform/runtime/object.h"

namespace {
using host_test::Driver;
constexpr controls::Edge kTop = controls::Edge::Top;
constexpr controls::Edge kBottom = controls::Edge::Bottom;

struct Screen {
  const char* name;
  float width;
  float height;
  controls::SafeInsets insets;
};
constexpr Screen kScreens[] = {{"9:16", 1080, 1920, {}},
                               {"9:19.5", 1080, 2340, {}},
                               {"9:20", 1080, 2400, {}},
                               {"9:19.5 with a notch and a home bar", 1170, 2532, {141, 102}},
                               {"3:4", 1536, 2048, {}}};

controls::CanvasMapping use(engine::Runtime& rt, const Screen& screen) {
  auto& ui = rt.service<controls::Ui>();
  ui.setScreenSize(screen.width, screen.height);
  ui.setSafeInsets(screen.insets);
  return ui.mapping();
}

// What a control puts on the screen: a picture or a panel, or some words.
bool draws(const engine::GameObject& o) {
  if (const auto* image = o.getComponent<controls::Image>()) return image->enabled() && image->color.a > 0;
  if (const auto* text = o.getComponent<controls::Text>()) return text->enabled() && !text->text.empty();
  return false;
}

bool isAncestor(const engine::GameObject* ancestor, const engine::GameObject* o) {
  for (const engine::GameObject* p = o->parent(); p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

std::string pathOf(const engine::GameObject* o) {
  std::string path = o->name();
  for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Overlap of two rectangles, in square pixels (touching edges do not count).
float overlapArea(const controls::ScreenRect& a, const controls::ScreenRect& b) {
  float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return w > 0 && h > 0 ? w * h : 0;
}

bool inside(const controls::ScreenRect& inner, const controls::ScreenRect& outer) {
  constexpr float kSlack = 0.5f;  // rounding of the mapping
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool opaquePanel(const engine::GameObject& o) {
  const auto* image = o.getComponent<controls::Image>();
  return image && image->color.a >= 1;
}

// The dim veil a hint lays over the whole paused game: it is laid out over the whole reference
// canvas (a panel stretched to a tall screen's edges covers as much there, but is no veil).
bool veil(const engine::GameObject& o) {
  const controls::CanvasMapping reference;
  const controls::Rect::Placed at = o.getComponent<controls::Rect>()->placed();
  return o.getComponent<controls::Image>() &&
         inside(reference.toScreen({540, 960}, {controls::kReferenceWidth, controls::kReferenceHeight}),
                reference.toScreen(at.centre, at.size));
}

// Two drawn controls may share screen space only as layers: the later one is part of the earlier
// (a caption on its button, a mark on its ball), sits wholly on it (a coin on its counter's
// pill), or covers it wholly with an opaque panel or the hint's veil. What an opaque panel has
// covered is out of sight for everything drawn after it.
std::vector<std::string> collisions(engine::Runtime& rt, const Screen& screen) {
  auto& ui = rt.service<controls::Ui>();
  const controls::CanvasMapping map = use(rt, screen);
  std::vector<engine::GameObject*> all;
  ui.drawList(all);
  std::vector<engine::GameObject*> drawn;
  std::copy_if(all.begin(), all.end(), std::back_inserter(drawn), [](engine::GameObject* o) { return draws(*o); });

  auto rectOf = [&](std::size_t i) { return drawn[i]->getComponent<controls::Rect>()->screenRect(map); };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const engine::GameObject* below = drawn[i];
      const engine::GameObject* above = drawn[j];
      controls::ScreenRect a = rectOf(i);
      controls::ScreenRect b = rectOf(j);
      if (overlapArea(a, b) < 1) continue;
      bool covered = false;
      for (std::size_t k = i + 1; k < j && !covered; ++k)
        covered = opaquePanel(*drawn[k]) && !isAncestor(drawn[k], below) && inside(a, rectOf(k));
      if (covered) continue;
      if (isAncestor(below, above) || inside(b, a)) continue;
      if (inside(a, b) && (opaquePanel(*above) || veil(*above))) continue;
      found.push_back(pathOf(above) + " over " + pathOf(below));
    }
  }
  return found;
}

// The contrast of two colours as the eye sees it, 1 (none) to 21 (black on white).
float contrast(engine::Color a, engine::Color b) {
  auto lum = [](engine::Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  };
  float la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Words on a plain button, card or panel (a drawn shape, not a picture) and too little contrast
// with it. What the words sit on is the last such shape drawn before them that holds them
// whole: their button, or a card laid under them.
std::vector<std::string> faintCaptions(engine::Runtime& rt) {
  // Captions are large bold text, which reads from a contrast of 3.
  constexpr float kLeast = 3;
  const controls::CanvasMapping reference;
  std::vector<engine::GameObject*> all;
  rt.service<controls::Ui>().drawList(all);
  auto rectOf = [&](const engine::GameObject* o) { return o->getComponent<controls::Rect>()->screenRect(reference); };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto* text = all[i]->getComponent<controls::Text>();
    if (!text || !draws(*all[i])) continue;
    for (std::size_t k = i; k-- > 0;) {
      const auto* back = all[k]->getComponent<controls::Image>();
      if (!back || !draws(*all[k]) || !inside(rectOf(all[i]), rectOf(all[k]))) continue;
      bool shape = back->sprite.empty() || back->sprite == "rounded" || back->sprite == "pill";
      if (shape && back->color.a >= 1 && contrast(text->color, back->color) < kLeast)
        found.push_back("\"" + text->text + "\" on " + pathOf(all[k]));
      break;
    }
  }
  return found;
}

// Buttons whose caption (what the button does) is set too small to read at a glance on a phone:
// a long caption squeezed into a narrow button shrinks instead of breaking in two.
std::vector<std::string> smallCaptions(engine::Runtime& rt) {
  // 40 px of the reference canvas is some 14 points on a phone 390 points wide.
  constexpr int kLeast = 40;
  std::vector<engine::GameObject*> all;
  rt.service<controls::Ui>().drawList(all);
  std::vector<std::string> found;
  for (const engine::GameObject* o : all) {
    const auto* text = o->getComponent<controls::Text>();
    const engine::GameObject* control = o->parent();
    if (text && o->name() == "Text" && draws(*o) && control && control->getComponent<controls::Button>() &&
        text->fontSize < kLeast)
      found.push_back("\"" + text->text + "\" on " + pathOf(control) + " at " + std::to_string(text->fontSize));
  }
  return found;
}

// Veils that stop at the reference canvas: on a screen of another shape they leave bars where
// the world shows bright and takes touches.
std::vector<std::string> shortVeils(engine::Runtime& rt, const Screen& screen) {
  const controls::CanvasMapping map = use(rt, screen);
  const controls::ScreenRect whole{{0, 0}, {screen.width, screen.height}};
  std::vector<engine::GameObject*> all;
  rt.service<controls::Ui>().drawList(all);
  std::vector<std::string> found;
  for (const engine::GameObject* o : all)
    if (draws(*o) && veil(*o) && !inside(whole, o->getComponent<controls::Rect>()->screenRect(map)))
      found.push_back(pathOf(o));
  return found;
}

// Controls (veils aside) that reach off the screen or under what the device keeps for itself.
std::vector<std::string> outsideTheSafeArea(engine::Runtime& rt, const Screen& screen) {
  const controls::CanvasMapping map = use(rt, screen);
  const controls::ScreenRect safe{{0, screen.insets.bottom}, {screen.width, screen.height - screen.insets.top}};
  std::vector<engine::GameObject*> all;
  rt.service<controls::Ui>().drawList(all);
  std::vector<std::string> found;
  for (const engine::GameObject* o : all)
    if (draws(*o) && !veil(*o) && !inside(o->getComponent<controls::Rect>()->screenRect(map), safe))
      found.push_back(pathOf(o));
  return found;
}

// How far a control is from the safe area's top or bottom edge, in reference-canvas pixels.
float gapToItsEdge(engine::Runtime& rt, const Screen& screen, const std::string& path, controls::Edge edge) {
  const controls::CanvasMapping map = use(rt, screen);
  const engine::GameObject* o = rt.findPath(path);
  if (!o || !o->activeInHierarchy()) ADD_FAILURE() << path << " is not up";
  if (!o) return -1;
  const controls::ScreenRect r = o->getComponent<controls::Rect>()->screenRect(map);
  float gap = edge == controls::Edge::Top ? screen.height - screen.insets.top - r.max.y : r.min.y - screen.insets.bottom;
  return gap / map.scale;
}

class ScreenLayoutTest : public ::testing::Test {
 protected:
  // The screen as it is now, on every screen shape.
  void check(const std::string& what) {
    SCOPED_TRACE(what);
    engine::Runtime& rt = d.host().runtime();
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(s.name);
      std::vector<std::string> hits = collisions(rt, s);
      EXPECT_TRUE(hits.empty()) << ::testing::PrintToString(hits);
      std::vector<std::string> veils = shortVeils(rt, s);
      EXPECT_TRUE(veils.empty()) << ::testing::PrintToString(veils);
      std::vector<std::string> outside = outsideTheSafeArea(rt, s);
      EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
    }
    std::vector<std::string> faint = faintCaptions(rt);
    EXPECT_TRUE(faint.empty()) << ::testing::PrintToString(faint);
    std::vector<std::string> small = smallCaptions(rt);
    EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
  }
  // The controls at the edges keep the distance to them that they have on a 9:16 phone, on
  // every shape, notch or not.
  void checkEdges(const std::string& what, const std::vector<std::pair<std::string, controls::Edge>>& controls) {
    SCOPED_TRACE(what);
    engine::Runtime& rt = d.host().runtime();
    for (const auto& [path, edge] : controls) {
      const float onTheReference = gapToItsEdge(rt, kScreens[0], path, edge);
      for (const Screen& s : kScreens)
        EXPECT_NEAR(gapToItsEdge(rt, s, path, edge), onTheReference, 0.5f) << path << " on " << s.name;
    }
  }
  void run(const std::string& line) { ASSERT_TRUE(d.run(line)) << line << ": " << d.host().lastError(); }
  bool active(const std::string& path) { return d.ask(R"({"query": ")" + path + R"("})")["active"] == true; }
  void untilState(const std::string& state, int maxFrames) {
    for (int i = 0; i < maxFrames && d.gameState() != state; i += 10) d.frames(10);
    ASSERT_EQ(d.gameState(), state);
  }
  void throwFull() {
    run(R"({"press": "btn_Shoot"})");
    run(R"({"until": {"fill_at_least": 0.9, "path": "shootBar/filler"}, "max_frames": 600})");
    run(R"({"release": "btn_Shoot"})");
  }
  void videoReady() { run(R"({"ad_ready": {"network": "placement", "placement": "rewardedVideo", "ready": true}})"); }

  Driver d;
};

TEST_F(ScreenLayoutTest, MenusStoresAndRunEndAfterTheTutorial) {
  run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
  run(R"({"prefs_set": {"key": "myhigh", "int": 814}})");
  d.frames(2);
  ASSERT_TRUE(active("ButtonCloseWindow"));
  check("the daily reward over the pre-menu");
  d.closeDailyReward();
  check("pre-menu");
  checkEdges("pre-menu", {{"canvasCamera/coinsBack", kTop},
                          {"btn_Leaderboard", kTop},
                          {"btn_SkinOpen", kBottom},
                          {"btn_DemoScene", kBottom}});
  run(R"({"click": "btn_ColorRight"})");
  d.frames(3);
  ASSERT_TRUE(active("BallSkinThings/btn_Unlock"));
  check("pre-menu with a locked colour");
  run(R"({"click": "btn_ColorLeft"})");
  d.frames(3);
  run(R"({"click": "btn_SkinOpen"})");
  d.frames(3);
  check("ball store");
  run(R"({"click": "gold"})");
  d.frames(3);
  ASSERT_TRUE(active("Skin/Msg"));
  check("ball store with a refusal");
  run(R"({"click": "btn_TierRight"})");
  d.frames(3);
  EXPECT_FALSE(active("Skin/Msg")) << "a refusal stays up on the next tier";
  check("ball store, the next tier");
  run(R"({"click": "btn_SkinClose"})");
  d.frames(3);
  run(R"({"click": "Start"})");
  untilState("Ready", 600);
  videoReady();
  d.frames(3);
  ASSERT_TRUE(active("btn_GemVideo"));
  ASSERT_TRUE(active("ui_MainMenu/best"));
  check("main menu with the gem offer and the best distance");
  checkEdges("main menu", {{"btn_GemVideo", kTop}, {"ui_MainMenu/best", kTop}, {"btn_Shoot", kBottom}});
  run(R"({"click": "btn_SkinStore"})");
  d.frames(3);
  check("colour list");
  run(R"({"click": "btn_Back"})");
  untilState("Ready", 120);
  throwFull();
  d.frames(90);
  check("flight");
  checkEdges("flight", {{"canvasCamera/coinsBack", kTop}, {"ui_Gameplay/Points_text", kTop}, {"btn_Restart", kTop}});
  untilState("LevelFailed", 60 * 60);
  videoReady();
  d.frames(70);
  ASSERT_TRUE(active("levelFailed/btn_Revive"));
  check("failed with both offers");
  checkEdges("failed", {{"canvasCamera/gemsBack", kTop}});
  run(R"({"click": "levelFailed/btn_Revive"})");
  d.frames(3);
  run(R"({"ad_finish": "finished"})");
  d.frames(3);
  untilState("Running", 120);
  untilState("LevelFailed", 60 * 60);
  d.frames(70);
  run(R"({"ad_finish": "closed"})");  // every second failed screen brings a video ad
  d.frames(3);
  ASSERT_TRUE(active("levelFailed"));
  ASSERT_FALSE(active("levelFailed/btn_Revive"));
  check("failed after a revive");
  run(R"({"click": "levelFailed/btn_Retry"})");
  untilState("Ready", 600);
  ASSERT_TRUE(active("btn_WatchBest"));
  check("main menu with the best run to watch");
  // As with scores going to an online board.
  d.host().runtime().findPath("btn_WatchBoardsBest")->setActive(true);
  check("main menu with the best runs of this device and of the board to watch");
}

TEST_F(ScreenLayoutTest, TheLeaderboardAnotherSkinsColoursAndACompletedRun) {
  run(R"({"prefs_set": {"key": "Demo", "int": 1}})");
  run(R"({"prefs_set": {"key": "myhigh", "int": 814}})");
  run(R"({"prefs_set": {"key": "ball_silver", "int": 1}})");
  run(R"({"prefs_set": {"key": "SelectedBall", "string": "ball_silver"}})");
  d.closeDailyReward();
  run(R"({"click": "btn_Leaderboard"})");
  d.frames(2);
  ASSERT_TRUE(active("LeaderboardPanel"));
  check("the leaderboard without a board: why, and the best on this device");
  // A full board: the panel at its place with a board, every row at its longest (rank 10, a name
  // of the board's 16 characters, a five-digit distance), as an answering board fills them.
  engine::Runtime& rt = d.host().runtime();
  engine::GameObject* panel = rt.findPath("LeaderboardPanel");
  panel->getComponent<BoardScreen>()->withBoard.applyTo(*panel->getComponent<controls::Rect>());
  rt.findPath("LeaderboardPanel/status")->getComponent<controls::Text>()->text.clear();
  for (int i = 0; i < 10; ++i)
    rt.findPath("LeaderboardPanel/row" + std::to_string(i))->getComponent<controls::Text>()->text =
        std::to_string(i + 1) + ".  WWWWWWWWWWWWWWWW  99999 m";
  rt.findPath("LeaderboardPanel/standing")->getComponent<controls::Text>()->text = "Your best: 99999 m, rank 10000";
  check("the leaderboard with ten players");
  run(R"({"click": "btn_BoardClose"})");
  d.frames(2);

  run(R"({"click": "Start"})");
  untilState("Ready", 600);
  run(R"({"click": "btn_SkinStore"})");
  d.frames(3);
  ASSERT_TRUE(active("SkinStore/note"));
  check("colour list while another skin is worn");
  run(R"({"click": "btn_Back"})");
  untilState("Ready", 120);
  throwFull();
  untilState("Running", 120);
  d.frames(30);
  ASSERT_TRUE(d.gameRun());
  d.gameRun()->flow().LevelComplete();
  d.frames(70);
  ASSERT_TRUE(active("levelComplete"));
  check("a completed run");
}

TEST_F(ScreenLayoutTest, TheTutorialsRefusalAndHint) {
  d.startToReady();
  check("main menu of a first launch");
  run(R"({"press": "btn_Shoot"})");
  d.frames(10);
  run(R"({"release": "btn_Shoot"})");
  d.frames(3);
  ASSERT_TRUE(active("wrongshoot"));
  check("a release refused as too weak");
  throwFull();
  for (int i = 0; i < 600 && !active("AllDemos/DemoDrag"); i += 10) d.frames(10);
  ASSERT_TRUE(active("AllDemos/DemoDrag"));
  EXPECT_FALSE(active("coins")) << "the counters cover the world a hint talks about";
  check("the first hint");
}

}  // namespace
