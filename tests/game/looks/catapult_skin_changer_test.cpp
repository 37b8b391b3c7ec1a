// The catapult's colour sets: which taps change them, the wrap-around, and the saved choice,
// including a saved index that no longer names a set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/looks/catapult_skin_changer.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "platform/controls/controls.h"
#include "platform/input/input.h"
#include "platform/prefs/store.h"
#include "platform/render/material.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
// Three sets told apart by the first material's red and the second's blue.
const std::vector<AllColors> kSets = {
    {{{0.1f, 0, 0, 1}, {0.01f, 0, 0, 1}}, {{0, 0, 0.1f, 1}, {0, 0, 0.01f, 1}}},
    {{{0.2f, 0, 0, 1}, {0.02f, 0, 0, 1}}, {{0, 0, 0.2f, 1}, {0, 0, 0.02f, 1}}},
    {{{0.3f, 0, 0, 0.5f}, {0.03f, 0, 0, 1}}, {{0, 0, 0.3f, 1}, {0, 0, 0.03f, 1}}},
};
// The catapult fills the left half of the screen; the right half is open sky.
constexpr Vec2 kOnCatapult{200, 900};

// build() is separate from the constructor so that a test can write to the store before the
// changer reads its saved choice. A tap then runs from the input queue through the pointer ray to
// the changer, and tests read the result from the materials, the hint and the store.
class CatapultSkinChangerTest : public ::testing::Test {
 protected:
  // The store is a member, so it already exists when the constructor body runs and hands
  // PlayerPrefs a plain pointer to it.
  CatapultSkinChangerTest() { PlayerPrefs::install(store.get()); }
  // The destructor body runs before the members are destroyed, so PlayerPrefs lets go of the store
  // while it is still alive.
  ~CatapultSkinChangerTest() override { PlayerPrefs::install(nullptr); }

  void build() {
    rt.beginBuild();
    game = rt.createObject("GameManager")->addComponent<GameManager>(context);
    GameObject* catapult = rt.createObject("catapult");
    arm = rt.createObject("Arm", catapult);
    hint = rt.createObject("demo");
    hint->setActive(false);
    // The changer's fields are filled after it is added but before endBuild, so the first frame
    // finds them complete.
    changer = catapult->addComponent<CatapultSkinChanger>(context);
    changer->mat1 = mat1;
    changer->mat2 = mat2;
    changer->allColors = kSets;
    changer->demo = hint;
    rt.endBuild();
    // Stands in for scene picking: any point left of x = 540 hits the arm, a child of the object
    // that carries the changer. A tap therefore has to reach the changer from a child object.
    in.setPointerRay([this](Vec2 p) -> GameObject* { return p.x < 540 ? arm : nullptr; });
    rt.frame(kFrame);
    // Set after the first frame, so tests begin in the one state that accepts taps, whatever
    // start-up left there.
    game->gameStates = GameStates::Loading;
  }
  // A tap on the screen: down in one frame, up in the next.
  void tap(Vec2 at = kOnCatapult) {
    in.queueTouch({0, at, {}, input::TouchPhase::Began, false});
    rt.frame(kFrame);
    in.queueTouch({0, at, {}, input::TouchPhase::Ended, false});
    rt.frame(kFrame);
  }
  // The set the materials show, or -1 when they show none of them.
  int shownSet() const {
    // All four colours must match the same set, so a half-applied set gives -1 rather than a near
    // match. The values are copied, not computed, so exact comparison works.
    for (std::size_t i = 0; i < kSets.size(); ++i)
      if (mat1->getColor(render::kMainColor) == kSets[i].first.main &&
          mat1->getColor(render::kEmissionColor) == kSets[i].first.emission &&
          mat2->getColor(render::kMainColor) == kSets[i].second.main &&
          mat2->getColor(render::kEmissionColor) == kSets[i].second.emission)
        return static_cast<int>(i);
    return -1;
  }
  int saved() const { return store->getInt(prefs_keys::catapulSkin, -1); }

  // Members are destroyed in reverse order, so the store declared first outlives the runtime and
  // its objects.
  std::unique_ptr<prefs::Store> store = prefs::openMemoryStore();
  RunContext context;
  engine::Runtime rt{5};
  // A reference into the runtime's own service, so rt has to be declared before it.
  input::Input& in = rt.service<input::Input>();
  std::shared_ptr<render::Material> mat1 = render::Material::create("catapult");
  std::shared_ptr<render::Material> mat2 = render::Material::create("catapultBase");
  GameManager* game = nullptr;
  GameObject* arm = nullptr;
  GameObject* hint = nullptr;
  CatapultSkinChanger* changer = nullptr;
};

TEST_F(CatapultSkinChangerTest, AFirstStartShowsTheFirstSetAndTheHint) {
  build();
  EXPECT_EQ(shownSet(), 0);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(saved(), -1);  // nothing written until a tap
}

TEST_F(CatapultSkinChangerTest, EachTapStepsToTheNextSetAndSavesIt) {
  build();
  // With three sets the index wraps after 2: the taps give 1, 2, 0, and the fourth shows that
  // stepping goes on normally after the wrap.
  const int expected[] = {1, 2, 0, 1};
  for (int set : expected) {
    tap();
    EXPECT_EQ(changer->currentIndex(), set);
    EXPECT_EQ(shownSet(), set);
    EXPECT_EQ(saved(), set);
  }
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FLOAT_EQ(mat1->color().a, 1);  // set 0 again fixed the alpha that set 2 lowered
}

TEST_F(CatapultSkinChangerTest, TheSavedSetIsShownAtStart) {
  // Has to be saved before build(), because the changer takes its starting set from the store at
  // start-up.
  store->setInt(prefs_keys::catapulSkin, 2);
  build();
  EXPECT_EQ(shownSet(), 2);
  tap();
  EXPECT_EQ(shownSet(), 0);
}

TEST_F(CatapultSkinChangerTest, ASavedIndexOutsideTheListShowsTheFirstSetAndKeepsTheValueUntilATap) {
  // 3 is the first index past the three sets, 99 lies far past them, and -1 lies below the range.
  for (int tampered : {3, 99, -1}) {
    SCOPED_TRACE(tampered);
    store = prefs::openMemoryStore();
    // Replacing the store destroyed the one PlayerPrefs pointed to, so the new one is installed
    // before anything reads from it.
    PlayerPrefs::install(store.get());
    std::vector<std::string> warnings;
    store->setWarningSink([&](const std::string& w) { warnings.push_back(w); });
    store->setInt(prefs_keys::catapulSkin, tampered);
    build();
    EXPECT_EQ(shownSet(), 0);
    EXPECT_EQ(saved(), tampered);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "the saved value of \"catapulSkin\" is " + std::to_string(tampered) +
                               ", not one of the 3 entries 0 to 2; 0 is used");
    tap();
    // The step starts from the set shown, 0, and not from the saved number, so each of the three
    // bad values leads to set 1.
    EXPECT_EQ(shownSet(), 1);
    EXPECT_EQ(saved(), 1);
    // Loops over a copy, because destroying objects can change the list of roots. The frame after
    // it comes before the next round's build, which must not meet this round's catapult.
    for (GameObject* o : std::vector<GameObject*>(rt.roots())) rt.destroy(o);
    rt.frame(kFrame);
  }
}

TEST_F(CatapultSkinChangerTest, TapsCountOnlyWhileLoading) {
  build();
  for (GameStates state : {GameStates::Ready, GameStates::Running, GameStates::LevelComplete, GameStates::LevelFailed}) {
    SCOPED_TRACE(gameStatesName(state));
    game->gameStates = state;
    tap();
    EXPECT_EQ(shownSet(), 0);
    EXPECT_TRUE(hint->activeSelf());
  }
  EXPECT_EQ(saved(), -1);
}

TEST_F(CatapultSkinChangerTest, TapsCountOnlyOnTheMenuThatAllowsThem) {
  build();
  // The two menu calls switch tapping off and on again. The state stays Loading throughout, so the
  // menu alone decides here.
  changer->OnOtherMenu();
  tap();
  EXPECT_EQ(shownSet(), 0);
  changer->OnMainMenu();
  tap();
  EXPECT_EQ(shownSet(), 1);
}

TEST_F(CatapultSkinChangerTest, ATapOnAControlOverTheCatapultBelongsToTheControl) {
  build();
  GameObject* canvas = rt.createObject("canvas");
  canvas->addComponent<controls::Canvas>();
  GameObject* buttonObject = rt.createObject("button", canvas);
  // The button covers kOnCatapult, so the same tap lies over both the button and the catapult, and
  // only the button may react.
  buttonObject->addComponent<controls::Rect>(kOnCatapult, Vec2{300, 300});
  int clicks = 0;
  buttonObject->addComponent<controls::Button>()->onClick.addListener([&] { ++clicks; });
  tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(shownSet(), 0);
  EXPECT_TRUE(hint->activeSelf());

  // Even a tap reported by other means is refused while the pointer is on a control.
  in.queueTouch({0, kOnCatapult, {}, input::TouchPhase::Began, false});
  // The touch is left down with no Ended, so the pointer is still on the button when OnTap is
  // called directly.
  rt.frame(kFrame);
  changer->OnTap();
  EXPECT_EQ(shownSet(), 0);
}

TEST_F(CatapultSkinChangerTest, ATapBesideTheCatapultChangesNothing) {
  build();
  // x = 800 is not below 540, so the ray returns no object and the tap has no target.
  tap({800, 900});
  EXPECT_EQ(shownSet(), 0);
  EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
