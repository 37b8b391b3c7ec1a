#include <gtest/gtest.h>

#include "recorder.h"

using engine::Ref;
using engine::Runtime;
using testing_support::Journal;
using testing_support::Recorder;
using Entries = std::vector<std::string>;

namespace {
// Removes its target during Update; the target must stay readable for the rest of the frame.
struct Remover : engine::Behaviour {
  engine::GameObject* target = nullptr;
  bool sawTargetAfter = false;
  void Update() override {
    runtime().destroy(target);
    sawTargetAfter = target->name() == "victim" && target->isBeingDestroyed();
  }
};
}  // namespace

TEST(Removal, TakesEffectAtTheEndOfTheFrame) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  auto* victim = rt.createObject("victim");
  victim->addComponent<Recorder>(j, "victim");
  auto* remover = rt.createObject("remover")->addComponent<Remover>();
  remover->target = victim;
  Ref<engine::GameObject> handle(victim);
  rt.frame(0.02f);
  EXPECT_TRUE(remover->sawTargetAfter);
  EXPECT_FALSE(handle) << "the handle reads as empty once the object is gone";
  EXPECT_EQ(rt.find("victim"), nullptr);
  // Its hooks of that frame ran up to the removal, then disable and destroy.
  ASSERT_GE(j.entries.size(), 2u);
  EXPECT_EQ(j.entries[j.entries.size() - 2], "victim.OnDisable");
  EXPECT_EQ(j.entries.back(), "victim.OnDestroy");
}

TEST(Removal, ChildrenGoFirstAndWithTheirParent) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  auto* parent = rt.createObject("parent");
  parent->addComponent<Recorder>(j, "parent");
  auto* child = rt.createObject("child", parent);
  child->addComponent<Recorder>(j, "child");
  Ref<engine::GameObject> childHandle(child);
  j.clear();
  rt.destroy(parent);
  rt.destroy(child);  // asking twice is harmless
  rt.frame(0.02f);
  EXPECT_FALSE(childHandle);
  Entries tail(j.entries.end() - 4, j.entries.end());
  EXPECT_EQ(tail, (Entries{"child.OnDisable", "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"}));
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST(Removal, ComponentAloneAndDelayedObject) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  auto* o = rt.createObject("o");
  auto* rec = o->addComponent<Recorder>(j, "rec");
  Ref<Recorder> recHandle(rec);
  rt.destroy(rec);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr) << "a component on its way out is not found";
  rt.frame(0.02f);
  EXPECT_FALSE(recHandle);
  EXPECT_NE(rt.find("o"), nullptr);

  Ref<engine::GameObject> handle(o);
  rt.destroy(o, 0.5f);
  for (int i = 0; i < 24; ++i) rt.frame(0.02f);
  EXPECT_TRUE(handle);
  rt.frame(0.02f);
  EXPECT_FALSE(handle);
}
