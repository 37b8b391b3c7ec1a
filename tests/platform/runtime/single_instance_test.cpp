// The one way to reach a manager: the slot follows the manager's life, the guarded helpers do
// nothing (or give the fallback) while no manager lives, and obtain() finds before it creates.
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"

namespace {

struct Keeper : engine::Behaviour, engine::SingleInstance<Keeper> {
  // The name given to the object that obtain() creates when it finds no manager.
  static constexpr const char* singletonName = "Keeper";
  int count = 0;
  void Awake() override { claimInstance(); }
  void OnDestroy() override { releaseInstance(); }
  void add(int n) { count += n; }
};

TEST(SingleInstance, HelpersActOnTheLiveManagerAndDoNothingWithout) {
  engine::Runtime rt;
  // The slot is class-wide and shared by the tests here, so each has to start with it empty.
  ASSERT_EQ(Keeper::instance, nullptr);
  // Without a manager these two are dropped, not kept for later: the count below comes to 5 + 2 =
  // 7, with no trace of the earlier calls.
  Keeper::call(&Keeper::add, 5);
  Keeper::put(&Keeper::count, 7);
  EXPECT_EQ(Keeper::get(&Keeper::count, -1), -1) << "no manager: the fallback";

  auto* keeper = rt.createObject("keeper")->addComponent<Keeper>();
  EXPECT_EQ(Keeper::instance, keeper) << "claimed in the creation hook";
  Keeper::call(&Keeper::add, 5);
  Keeper::call(&Keeper::add, 2);
  EXPECT_EQ(keeper->count, 7);
  Keeper::put(&Keeper::count, 40);
  EXPECT_EQ(Keeper::get(&Keeper::count, -1), 40);

  rt.destroy(&keeper->gameObject());
  rt.frame(0.02f);
  EXPECT_EQ(Keeper::instance, nullptr) << "released when removed: never a dangling slot";
}

TEST(SingleInstance, AnOldManagerRemovedLateLeavesTheNewOneInPlace) {
  engine::Runtime rt;
  auto* old = rt.createObject("old")->addComponent<Keeper>();
  // The newer manager takes the slot although the old one is still alive.
  auto* fresh = rt.createObject("fresh")->addComponent<Keeper>();
  ASSERT_EQ(Keeper::instance, fresh);
  // The old manager calls releaseInstance as it goes, which must empty the slot only if the slot
  // still holds that same manager.
  rt.destroy(&old->gameObject());
  rt.frame(0.02f);
  EXPECT_EQ(Keeper::instance, fresh);
  rt.destroy(&fresh->gameObject());
  rt.frame(0.02f);
}

TEST(SingleInstance, ObtainFindsTheSceneOneBeforeItCreatesOne) {
  // Has to come before the Runtime below is created, since it checks the answer without one.
  EXPECT_EQ(Keeper::obtain(), nullptr) << "no runtime: nothing to find or create on";
  engine::Runtime rt;
  engine::GameObject* holder = rt.createObject("holder");
  // Switched off before the component is added, so Awake does not run and the slot stays empty.
  holder->setActive(false);
  auto* asleep = holder->addComponent<Keeper>();
  EXPECT_EQ(Keeper::instance, nullptr) << "an inactive one has not run its creation hook";
  EXPECT_EQ(Keeper::obtain(), asleep) << "an inactive one is found";

  // The removal is only asked for: the old Keeper still exists, and obtain() must pass it over and
  // create another.
  rt.destroy(holder);
  auto* made = Keeper::obtain();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, asleep) << "one on its way out is not found";
  EXPECT_EQ(made->gameObject().name(), "Keeper");
  EXPECT_EQ(Keeper::obtain(), made);
  // The holder goes at the end of this frame, and its Keeper must not take the new one's slot with
  // it.
  rt.frame(0.02f);
  EXPECT_EQ(Keeper::instance, made);
}

}  // namespace
