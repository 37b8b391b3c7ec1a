// Layout and hit testing: the letterbox fit, draw order and what takes part in hit testing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/controls/controls.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct Scene {
  engine::Runtime rt;
  controls::Ui& ui = rt.service<controls::Ui>();

  GameObject* canvas(const char* name, int order = 0) {
    GameObject* o = rt.createObject(name);
    o->addComponent<controls::Canvas>(order);
    return o;
  }
  GameObject* button(const char* name, GameObject* parent, Vec2 centre, Vec2 size = {400, 160}) {
    GameObject* o = rt.createObject(name, parent);
    o->addComponent<controls::Rect>(centre, size);
    o->addComponent<controls::Button>();
    return o;
  }
};

struct Fixture : ::testing::Test, Scene {};

struct LetterboxCase {
  float w, h;
  float scale;
  Vec2 offset;
};

class Letterbox : public Fixture, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(Letterbox, MapsTheReferenceCanvasCentredAndHitsTheSameRect) {
  const LetterboxCase c = GetParam();
  ui.setScreenSize(c.w, c.h);
  const controls::CanvasMapping map = ui.mapping();
  EXPECT_FLOAT_EQ(map.scale, c.scale);
  EXPECT_NEAR(map.offset.x, c.offset.x, 1e-3);
  EXPECT_NEAR(map.offset.y, c.offset.y, 1e-3);

  // The whole reference canvas lands centred on the screen.
  Vec2 topRight = map.toScreen(Vec2{controls::kReferenceWidth, controls::kReferenceHeight});
  EXPECT_NEAR(topRight.x, c.w - c.offset.x, 1e-2);
  EXPECT_NEAR(topRight.y, c.h - c.offset.y, 1e-2);
  Vec2 back = map.toReference(map.toScreen(Vec2{123, 456}));
  EXPECT_NEAR(back.x, 123, 1e-2);
  EXPECT_NEAR(back.y, 456, 1e-2);

  GameObject* shoot = button("btn_Shoot", canvas("canvas"), {540, 300}, {400, 160});
  const controls::ScreenRect r = shoot->getComponent<controls::Rect>()->screenRect(c.w, c.h);
  EXPECT_NEAR(r.min.x, c.offset.x + 340 * c.scale, 1e-2);
  EXPECT_NEAR(r.max.y, c.offset.y + 380 * c.scale, 1e-2);

  // Hit testing goes through the same mapping: inside the screen rect hits, just outside misses.
  EXPECT_EQ(ui.hitTest(r.centre()), shoot);
  EXPECT_EQ(ui.hitTest(r.min), shoot);
  EXPECT_EQ(ui.hitTest(r.max), shoot);
  EXPECT_EQ(ui.hitTest({r.max.x + 1, r.centre().y}), nullptr);
  EXPECT_EQ(ui.hitTest({r.centre().x, r.min.y - 1}), nullptr);
  ASSERT_TRUE(ui.centreOf(shoot).has_value());
  EXPECT_NEAR(ui.centreOf(shoot)->x, c.offset.x + 540 * c.scale, 1e-2);
  EXPECT_NEAR(ui.centreOf(shoot)->y, c.offset.y + 300 * c.scale, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Screens, Letterbox,
                         ::testing::Values(LetterboxCase{1080, 1920, 1, {0, 0}},       // the reference itself
                                           LetterboxCase{540, 960, 0.5f, {0, 0}},      // same aspect, smaller
                                           LetterboxCase{1080, 2400, 1, {0, 240}},     // tall phone: bars top and bottom
                                           LetterboxCase{1440, 1920, 1, {180, 0}},     // wide tablet: bars at the sides
                                           LetterboxCase{720, 1280, 2.f / 3, {0, 0}},  // common phone size
                                           LetterboxCase{1920, 1080, 0.5625f, {656.25f, 0}}));  // landscape window

// Controls kept to an edge, on screens of several shapes and with the device's insets: how far
// the top ones move up and the bottom ones down (screen pixels); the middle ones never move.
TEST(Layout, ControlsKeptToAnEdgeMoveOutToTheSafeEdgeOfATallerScreen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* screen;
    float w, h;
    controls::SafeInsets insets;
    float up, down;
  } cases[] = {
      {"9:16, the reference", 1080, 1920, {}, 0, 0},
      {"9:20: the bars' 240 px", 1080, 2400, {}, 240, 240},
      {"9:20, half size", 540, 1200, {}, 120, 120},
      {"9:20 with a notch and a home bar", 1080, 2400, {100, 60}, 140, 180},
      {"9:16 with a notch: below it", 1080, 1920, {90, 0}, -90, 0},
      {"3:4, bars at the sides only", 1440, 1920, {}, 0, 0},
      {"insets that are no number or below 0 count as none", 1080, 2400, {nan, -50}, 240, 240},
      {"no inset takes more than a quarter of the screen", 1080, 2400, {1e9f, 0}, 240 - 600, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Scene f;
    GameObject* root = f.canvas("screen");
    auto keptTo = [](GameObject* o, controls::Edge edge) {
      o->getComponent<controls::Rect>()->edge = edge;
      return o;
    };
    GameObject* counter = keptTo(f.button("counter", root, {170, 1840}, {280, 100}), controls::Edge::Top);
    GameObject* coin = f.button("coin", counter, {80, 1840}, {84, 84});  // goes with its counter
    GameObject* thumb = keptTo(f.button("thumb", root, {540, 260}, {640, 200}), controls::Edge::Bottom);
    GameObject* middle = f.button("middle", root, {540, 960}, {200, 200});
    GameObject* panel = f.rt.createObject("panel", root);  // catches no pointer itself
    panel->addComponent<controls::Rect>(Vec2{540, 885}, Vec2{1080, 1770})->edge = controls::Edge::Both;
    GameObject* onPanel = f.button("onPanel", panel, {540, 1580}, {700, 100});  // keeps its place
    f.ui.setScreenSize(c.w, c.h);
    f.ui.setSafeInsets(c.insets);
    const controls::CanvasMapping map = f.ui.mapping();
    auto rect = [&](GameObject* o) { return o->getComponent<controls::Rect>()->screenRect(map); };
    auto letterboxed = [&](Vec2 centre, Vec2 size) { return map.toScreen(centre, size); };

    EXPECT_NEAR(rect(counter).max.y, letterboxed({170, 1840}, {280, 100}).max.y + c.up, 1e-2);
    EXPECT_NEAR(rect(counter).size().y, 100 * map.scale, 1e-2);
    EXPECT_NEAR(rect(coin).min.y, letterboxed({80, 1840}, {84, 84}).min.y + c.up, 1e-2);
    EXPECT_NEAR(rect(thumb).min.y, letterboxed({540, 260}, {640, 200}).min.y - c.down, 1e-2);
    EXPECT_NEAR(rect(thumb).size().y, 200 * map.scale, 1e-2);
    EXPECT_NEAR(rect(middle).centre().y, letterboxed({540, 960}, {200, 200}).centre().y, 1e-2);
    EXPECT_NEAR(rect(panel).max.y, letterboxed({540, 885}, {1080, 1770}).max.y + c.up, 1e-2);
    EXPECT_NEAR(rect(panel).min.y, -c.down + map.offset.y, 1e-2);
    EXPECT_NEAR(rect(onPanel).centre().y, letterboxed({540, 1580}, {700, 100}).centre().y, 1e-2);
    // The pointer finds them where they are drawn.
    EXPECT_EQ(f.ui.hitTest(rect(coin).centre()), coin);
    EXPECT_EQ(f.ui.hitTest(rect(thumb).centre()), thumb);
    EXPECT_EQ(f.ui.hitTest(rect(onPanel).centre()), onPanel);
  }
}

TEST_F(Fixture, RefusesADegenerateScreenSizeAndKeepsTheOldOne) {
  ui.setScreenSize(720, 1280);
  ui.setScreenSize(0, 1280);
  ui.setScreenSize(720, -5);
  EXPECT_EQ(ui.screenSize(), (Vec2{720, 1280}));
  EXPECT_TRUE(rt.log().contains("screen size must be positive; keeping the previous size"));
  EXPECT_EQ(controls::CanvasMapping::forScreen(0, 0).scale, 0);
}

TEST_F(Fixture, ATweenedTransformMovesAndGrowsAControlWithWhatIsOnIt) {
  GameObject* root = canvas("screen");
  GameObject* start = button("Start", root, {540, 420}, {500, 160});
  GameObject* icon = button("Icon", start, {340, 420}, {100, 100});
  struct Case {
    engine::Vec3 scale, shift;  // of "Start"
    Vec2 startCentre, startSize, iconCentre, iconSize;
  };
  const Case cases[] = {
      {{1, 1, 1}, {0, 0, 0}, {540, 420}, {500, 160}, {340, 420}, {100, 100}},      // at rest: as laid out
      {{1.1f, 1.1f, 1}, {0, 0, 0}, {540, 420}, {550, 176}, {320, 420}, {110, 110}},  // a pulse grows both
      {{1, 1, 1}, {0, 36, 0}, {540, 456}, {500, 160}, {340, 456}, {100, 100}},      // a bob lifts both
  };
  for (const Case& c : cases) {
    start->transform().setLocalScale(c.scale);
    start->transform().setLocalPosition(c.shift);
    auto s = start->getComponent<controls::Rect>()->placed();
    auto i = icon->getComponent<controls::Rect>()->placed();
    EXPECT_NEAR(s.centre.x, c.startCentre.x, 1e-3f);
    EXPECT_NEAR(s.centre.y, c.startCentre.y, 1e-3f);
    EXPECT_NEAR(s.size.x, c.startSize.x, 1e-3f);
    EXPECT_NEAR(s.size.y, c.startSize.y, 1e-3f);
    EXPECT_NEAR(i.centre.x, c.iconCentre.x, 1e-3f);
    EXPECT_NEAR(i.centre.y, c.iconCentre.y, 1e-3f);
    EXPECT_NEAR(i.size.x, c.iconSize.x, 1e-3f);
  }
  // Hit testing goes where the control is drawn.
  ui.setScreenSize(1080, 1920);
  start->transform().setLocalScale({1, 1, 1});
  start->transform().setLocalPosition({0, 300, 0});
  EXPECT_EQ(ui.hitTest({540, 720}), start);
  EXPECT_EQ(ui.hitTest({340, 720}), icon);
  EXPECT_EQ(ui.hitTest({540, 420}), nullptr);
}

TEST_F(Fixture, TopmostIsTheLaterInDrawOrder) {
  GameObject* back = canvas("back", 0);
  GameObject* front = canvas("front", 5);
  GameObject* also = canvas("also", 0);  // same order as "back", later in the scene
  GameObject* under = button("under", back, {540, 960});
  GameObject* over = button("over", back, {540, 960});
  GameObject* child = button("child", under, {540, 960}, {50, 50});
  GameObject* later = button("later", also, {200, 200});
  GameObject* earlier = button("earlier", back, {200, 200});
  GameObject* onFront = button("onFront", front, {900, 1700});
  GameObject* belowFront = button("belowFront", also, {900, 1700});

  // Later sibling beats earlier sibling and its children; a child beats its own parent.
  EXPECT_EQ(ui.hitTest({540, 960}), over);
  over->setActive(false);
  EXPECT_EQ(ui.hitTest({540, 960}), child);
  EXPECT_EQ(ui.hitTest({700, 960}), under);
  // Equal sort orders: the canvas later in the scene is above.
  EXPECT_EQ(ui.hitTest({200, 200}), later);
  // A higher sort order wins though its canvas comes earlier than "also".
  EXPECT_EQ(ui.hitTest({900, 1700}), onFront);
  front->getComponent<controls::Canvas>()->setEnabled(false);
  EXPECT_EQ(ui.hitTest({900, 1700}), belowFront);

  // The list replaces whatever the caller's vector held.
  std::vector<GameObject*> order{back, back, back, back, back, back, back, back};
  ui.drawList(order);
  std::vector<GameObject*> expected{under, child, earlier, later, belowFront};
  EXPECT_EQ(order, expected);
}

TEST_F(Fixture, CanvasesAreDrawnBySortOrderAndEqualOrdersKeepTheirSceneOrder) {
  const int orders[] = {3, 1, 3, -2, 1, 0, 3};
  std::vector<GameObject*> made;
  for (int order : orders) made.push_back(button("control", canvas("canvas", order), {540, 960}));
  std::vector<GameObject*> list;
  ui.drawList(list);
  std::vector<GameObject*> expected{made[3], made[5], made[1], made[4], made[0], made[2], made[6]};
  EXPECT_EQ(list, expected);
  ui.drawList(list);  // asked again, the same list, not appended to
  EXPECT_EQ(list, expected);
}

TEST_F(Fixture, OnlyActiveControlsThatCatchThePointerAreHit) {
  GameObject* root = canvas("canvas");
  GameObject* base = button("base", root, {540, 960}, {1080, 1920});
  GameObject* panel = rt.createObject("panel", root);
  panel->addComponent<controls::Rect>(Vec2{540, 960}, Vec2{600, 600});
  GameObject* top = button("top", panel, {540, 960});

  EXPECT_EQ(ui.hitTest({540, 960}), top);
  panel->setActive(false);  // an inactive parent hides its children
  EXPECT_EQ(ui.hitTest({540, 960}), base);
  panel->setActive(true);
  top->getComponent<controls::Button>()->setEnabled(false);
  EXPECT_EQ(ui.hitTest({540, 960}), base);  // nothing left on "top" to catch the pointer

  // What a control carries decides whether it catches the pointer.
  auto* image = top->addComponent<controls::Image>();
  EXPECT_EQ(ui.hitTest({540, 960}), top);
  image->raycastTarget = false;
  EXPECT_EQ(ui.hitTest({540, 960}), base);
  image->raycastTarget = true;
  image->setEnabled(false);
  EXPECT_EQ(ui.hitTest({540, 960}), base);
  top->addComponent<controls::Text>("label");
  EXPECT_EQ(ui.hitTest({540, 960}), base);
  top->addComponent<controls::PointerHandlers>();
  EXPECT_EQ(ui.hitTest({540, 960}), top);

  // A control removed this frame no longer catches; one outside any canvas never does.
  rt.destroy(base);
  EXPECT_EQ(ui.hitTest({100, 100}), nullptr);
  GameObject* loose = rt.createObject("loose");
  loose->addComponent<controls::Rect>(Vec2{100, 100}, Vec2{100, 100});
  loose->addComponent<controls::Button>();
  EXPECT_EQ(ui.hitTest({100, 100}), nullptr);
  EXPECT_FALSE(ui.centreOf(panel->find("missing")).has_value());
  EXPECT_FALSE(ui.centreOf(root).has_value());
}

}  // namespace

// The hit test keeps what it gathered from the canvases while their make-up stays the same;
// each change below, made after a first test, shows at the next one.
TEST(Layout, EveryChangeOfTheSceneShowsAtTheNextHitTest) {
  struct Case {
    const char* change;
    void (*apply)(Scene&, GameObject* back, GameObject* front, GameObject* control);
    const char* expected;  // the name hit at the control's place afterwards, or null
  } cases[] = {
      {"nothing", [](Scene&, GameObject*, GameObject*, GameObject*) {}, "control"},
      {"the back canvas's sort order raised above the front's",
       [](Scene&, GameObject* back, GameObject*, GameObject*) { back->getComponent<controls::Canvas>()->sortOrder = 9; },
       "cover"},
      {"the front canvas's sort order lowered to the back's (it stays later in the scene)",
       [](Scene&, GameObject*, GameObject* front, GameObject*) {
         front->getComponent<controls::Canvas>()->sortOrder = 0;
       },
       "control"},
      {"the cover moved onto the front canvas, after the control",
       [](Scene&, GameObject* back, GameObject* front, GameObject*) { back->find("cover")->setParent(front); },
       "cover"},
      {"a control added on top",
       [](Scene& f, GameObject*, GameObject* front, GameObject*) { f.button("new", front, {540, 960}); }, "new"},
      {"a Button added to a plain rect above",
       [](Scene&, GameObject*, GameObject* front, GameObject*) {
         front->find("plain")->addComponent<controls::Button>();
       },
       "plain"},
      {"the control's Button removed",
       [](Scene& f, GameObject*, GameObject*, GameObject* c) { f.rt.destroy(c->getComponent<controls::Button>()); },
       "cover"},
      {"the control removed", [](Scene& f, GameObject*, GameObject*, GameObject* c) { f.rt.destroy(c); }, "cover"},
      {"the front canvas switched off",
       [](Scene&, GameObject*, GameObject* front, GameObject*) { front->setActive(false); }, "cover"},
      {"the front canvas disabled",
       [](Scene&, GameObject*, GameObject* front, GameObject*) {
         front->getComponent<controls::Canvas>()->setEnabled(false);
       },
       "cover"},
      {"the front canvas's parent switched off",
       [](Scene&, GameObject*, GameObject* front, GameObject*) { front->parent()->setActive(false); }, "cover"},
      {"a canvas of the front's order made, later in the scene",
       [](Scene& f, GameObject*, GameObject*, GameObject*) { f.button("later", f.canvas("late", 1), {540, 960}); },
       "later"},
      {"the back canvas moved after the front one, at the front's order",
       [](Scene&, GameObject* back, GameObject* front, GameObject*) {
         back->getComponent<controls::Canvas>()->sortOrder = 1;
         back->setParent(front->parent());
       },
       "cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Scene f;
    GameObject* back = f.canvas("back", 0);
    GameObject* front = f.canvas("front", 1);
    front->setParent(f.rt.createObject("screens"));
    f.button("cover", back, {540, 960}, {1080, 1920});
    GameObject* control = f.button("control", front, {540, 960});
    GameObject* plain = f.rt.createObject("plain", front);
    plain->addComponent<controls::Rect>(Vec2{540, 960}, Vec2{100, 100});
    ASSERT_EQ(f.ui.hitTest({540, 960}), control);
    c.apply(f, back, front, control);
    f.rt.frame(0.02f);
    GameObject* hit = f.ui.hitTest({540, 960});
    EXPECT_EQ(hit ? hit->name() : "nothing", c.expected ? c.expected : "nothing");
  }
}

// A touch-down reads the controls the canvases gathered when their make-up last changed: what
// changes elsewhere in the scene (made, removed, moved, switched, given a component) gathers
// nothing again, however many objects the scene holds.
TEST(Layout, ChangesOutsideTheScreensGatherNothingAgainHoweverLargeTheScene) {
  for (int objects : {1000, 10000}) {
    SCOPED_TRACE(std::to_string(objects) + " objects");
    Scene f;
    GameObject* screen = f.canvas("screen");
    GameObject* control = f.button("control", screen, {540, 960});
    std::vector<GameObject*> world;
    for (int i = 0; i < objects; ++i)
      world.push_back(f.rt.createObject("prop", i % 10 ? world[static_cast<std::size_t>(i / 10 * 10)] : nullptr));
    ASSERT_EQ(f.ui.pointerDown({540, 960}), control);
    f.ui.pointerUp({540, 960});
    std::uint64_t gathered = f.ui.gatherings();
    for (int frame = 0; frame < 50; ++frame) {
      GameObject* some = world[static_cast<std::size_t>(frame * 7)];
      f.rt.createObject("spark", some);
      f.rt.destroy(world[static_cast<std::size_t>(objects - 1 - frame)]);
      some->setActive(frame % 2 == 0);
      world[static_cast<std::size_t>(frame * 7 + 1)]->setParent(world[static_cast<std::size_t>(frame * 7 + 20)]);
      some->addComponent<controls::Rect>();
      f.rt.frame(0.02f);
      ASSERT_EQ(f.ui.pointerDown({540, 960}), control);
      f.ui.pointerUp({540, 960});
    }
    EXPECT_EQ(f.ui.gatherings(), gathered);
    f.button("new", screen, {540, 960});
    EXPECT_EQ(f.ui.pointerDown({540, 960})->name(), "new");
    EXPECT_EQ(f.ui.gatherings(), gathered + 1);
  }
}
