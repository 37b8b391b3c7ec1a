#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"

#include <vector>

using engine::Runtime;

namespace {
struct Counter : engine::Behaviour, engine::SingleInstance<Counter> {
  static int loads;  // class-wide: must survive a scene reload
  void Awake() override {
    // Counts the managers ever woken, not those alive, so a reload raises it although the old
    // manager goes.
    ++loads;
    claimInstance();
  }
  void OnDestroy() override { releaseInstance(); }
};
int Counter::loads = 0;
}  // namespace

TEST(Scenes, ReloadKeepsClassWideFieldsAndKeptObjectsOnly) {
  Runtime rt;
  // The field belongs to the class and not to the runtime, so a new Runtime does not reset it.
  Counter::loads = 0;
  rt.registerScene(0, [](Runtime& r) {
    r.createObject("manager")->addComponent<Counter>();
    r.createObject("scenery");
  });
  rt.loadSceneNow(0);
  auto* keeper = rt.createObject("calendar");
  keeper->dontDestroyOnLoad();
  // A Ref reads as empty once its object is gone, whereas a plain pointer could not be tested
  // after the reload.
  engine::Ref<engine::GameObject> scenery(rt.find("scenery"));

  rt.loadScene(0);
  EXPECT_TRUE(scenery) << "a requested load waits for the end of the frame";
  rt.frame(0.02f);
  EXPECT_FALSE(scenery);
  // One from loadSceneNow and one from the reload.
  EXPECT_EQ(Counter::loads, 2);
  ASSERT_NE(Counter::instance, nullptr) << "the new manager registered itself";
  EXPECT_EQ(&Counter::instance->gameObject(), rt.find("manager"));
  EXPECT_EQ(rt.find("calendar"), keeper);
  EXPECT_EQ(rt.activeScene(), 0);
}

TEST(Scenes, FindByNameAndPath) {
  Runtime rt;
  auto* canvas = rt.createObject("canvas");
  auto* dialog = rt.createObject("dialog", canvas);
  auto* failed = rt.createObject("levelFailed", dialog);
  auto* revive = rt.createObject("btn_Revive", failed);
  auto* other = rt.createObject("levelFailed");  // a second object of the same name, later in order
  // This also makes levelFailed and btn_Revive below it inactive in the hierarchy, although their
  // own flags stay set.
  dialog->setActive(false);

  EXPECT_EQ(rt.find("levelFailed"), other) << "inactive objects are skipped by default";
  EXPECT_EQ(rt.find("levelFailed", true), failed);
  // A path may begin at any depth and may lead to inactive objects. The other levelFailed has no
  // such child and is passed over.
  EXPECT_EQ(rt.findPath("levelFailed/btn_Revive"), revive) << "the first object that holds the path";
  EXPECT_EQ(rt.findPath("canvas/dialog/levelFailed"), failed);
  // Searching from an object leaves its own name out of the path.
  EXPECT_EQ(canvas->find("dialog/levelFailed/btn_Revive"), revive);
  EXPECT_EQ(canvas->find("dialog/nothing"), nullptr);
  EXPECT_EQ(rt.findPath("nothing/btn_Revive"), nullptr);
  EXPECT_EQ(revive->siblingIndex(), 0);
}

TEST(Scenes, ActivityFollowsTheParentChain) {
  Runtime rt;
  auto* a = rt.createObject("a");
  auto* b = rt.createObject("b", a);
  auto* c = rt.createObject("c", b);
  // Only b's own flag changes; c is inactive through its parent.
  b->setActive(false);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  c->setParent(a);
  EXPECT_TRUE(c->activeInHierarchy()) << "moving out from under an inactive parent wakes it";
  c->setParent(c);  // refused: an object cannot be its own parent
  EXPECT_EQ(c->parent(), a);
}

TEST(Scenes, ALoadRunsTheNewSceneAtFullSpeed) {
  Runtime rt;
  // A negative scale is never in force, so -1 would show that the builder did not run.
  float scaleWhenBuilt = -1;
  rt.registerScene(0, [&](Runtime& r) { scaleWhenBuilt = r.time().timeScale; });
  rt.loadSceneNow(0);
  rt.setTimeScale(0);  // a hint paused the old scene; the object that would unpause it goes away
  rt.loadScene(0);
  rt.frame(0.02f);
  // The scale is back at 1 before the builder runs, not just after the load.
  EXPECT_EQ(scaleWhenBuilt, 1.0f);
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  // The load came at the end of a frame that began at scale 0, so it takes another frame to see
  // time move.
  rt.frame(0.02f);
  EXPECT_GT(rt.time().deltaTime, 0.0f);
}

// Each load seeds the random source afresh, so the run a load begins replays from its seed
// alone, whatever drew from the source before: the first load with the runtime's seed, each
// later one with bits drawn as it began, or with the seed chosen for it.
TEST(Scenes, EachLoadSeedsTheRandomSourceAfresh) {
  std::vector<int> firstDraws;
  auto scene = [&firstDraws](Runtime& r) { firstDraws.push_back(r.random().range(0, 1'000'000)); };
  Runtime rt(7);
  rt.registerScene(0, scene);
  rt.loadSceneNow(0);
  EXPECT_EQ(rt.sceneSeed(), 7u);
  for (int i = 0; i < 5; ++i) rt.random().value();  // the scene plays and draws
  rt.loadSceneNow(0);
  const std::uint32_t second = rt.sceneSeed();
  EXPECT_NE(second, 7u);

  // Another runtime drawn otherwise before: told the seed, its load draws as the second did.
  Runtime other(99);
  other.registerScene(0, scene);
  other.loadSceneNow(0);
  other.random().value();
  other.seedNextScene(second);
  other.loadSceneNow(0);
  EXPECT_EQ(other.sceneSeed(), second);
  ASSERT_EQ(firstDraws.size(), 4u);
  EXPECT_EQ(firstDraws[3], firstDraws[1]);
  EXPECT_NE(firstDraws[2], firstDraws[0]) << "each runtime's first load draws from its own seed";
}

// Between the old scene's removal and the new one's build, services hear which scene comes.
TEST(Scenes, ServicesHearASceneAboutToBeBuilt) {
  struct Watch : engine::Service {
    explicit Watch(Runtime& r) : rt(r) {}
    void sceneBuilding(int index) override {
      heard.push_back(index);
      oldSceneGone = rt.find("old") == nullptr;
    }
    Runtime& rt;
    std::vector<int> heard;
    bool oldSceneGone = false;
  };
  Runtime rt;
  Watch& watch = rt.service<Watch>();
  rt.registerScene(0, [](Runtime& r) { r.createObject("old"); });
  rt.registerScene(1, [&watch](Runtime&) { EXPECT_EQ(watch.heard.size(), 2u) << "heard before the build"; });
  rt.loadSceneNow(0);
  rt.loadScene(1);
  rt.frame(0.02f);
  EXPECT_EQ(watch.heard, (std::vector<int>{0, 1}));
  EXPECT_TRUE(watch.oldSceneGone);
}
