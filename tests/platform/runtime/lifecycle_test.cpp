/*
 * Compares whole sequences of lifecycle hooks with the order the runtime must keep. Recorder
 * behaviours write each hook into a Journal; a test builds objects directly, from a scene or from
 * a template, clears the journal of hooks it does not care about, then steps a frame and compares.
 * Changes of activity, enabling and removal between frames show which hooks are repeated, held
 * back or skipped. The last test needs no runtime and reads the hook mask of a type alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "recorder.h"

using engine::Runtime;
using testing_support::Journal;
using testing_support::Recorder;
using Entries = std::vector<std::string>;

TEST(Lifecycle, WholeSceneRunsEveryCreationHookBeforeAnyStart) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  rt.registerScene(0, [&](Runtime& r) {
    r.createObject("a")->addComponent<Recorder>(j, "a");
    auto* b = r.createObject("b");
    b->addComponent<Recorder>(j, "b");
    // A child takes its turn by creation like the others, here right after its parent.
    r.createObject("c", b)->addComponent<Recorder>(j, "c");
  });
  rt.loadSceneNow(0);
  EXPECT_EQ(j.entries, (Entries{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  j.clear();
  // A frame of 0.02 s holds one fixed step, so FixedUpdate appears once per object. Each phase
  // goes through all the objects before the next phase begins.
  rt.frame(0.02f);
  EXPECT_EQ(j.entries, (Entries{"a.Start", "b.Start", "c.Start", "a.FixedUpdate", "b.FixedUpdate",
                                "c.FixedUpdate", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                "b.LateUpdate", "c.LateUpdate"}));
}

TEST(Lifecycle, ExecutionOrderDecidesBeforeCreationOrder) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  rt.registerScene(0, [&](Runtime& r) {
    // Created in the order late, early, plain with orders 100, -5 and the default 0, so the lower
    // number goes first and the result differs from the order of creation.
    r.createObject("late")->addComponent<Recorder>(j, "late", 100);
    r.createObject("early")->addComponent<Recorder>(j, "early", -5);
    r.createObject("plain")->addComponent<Recorder>(j, "plain");
  });
  rt.loadSceneNow(0);
  j.clear();
  rt.time().fixedDeltaTime = 1;  // no fixed step in this frame
  rt.frame(0.02f);
  EXPECT_EQ(j.entries, (Entries{"early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update",
                                "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, RunOrderHoldsWhileBehavioursLeaveAndComeBack) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  rt.time().fixedDeltaTime = 1;  // no fixed step in these frames
  // Filled in by the scene's builder and used by the steps below. The pointers c and d must not be
  // used once the frame that removes them has run.
  Recorder *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
  rt.registerScene(0, [&](Runtime& r) {
    a = r.createObject("a")->addComponent<Recorder>(j, "a");
    b = r.createObject("b")->addComponent<Recorder>(j, "b");
    // The third to be created, yet first in every walk because of its order of -5. In the same way
    // e, with 100, stays behind f, which is created later with order 0.
    c = r.createObject("c")->addComponent<Recorder>(j, "c", -5);
    d = r.createObject("d")->addComponent<Recorder>(j, "d");
    e = r.createObject("e")->addComponent<Recorder>(j, "e", 100);
  });
  rt.loadSceneNow(0);
  rt.frame(0.02f);
  struct Step {
    const char* what;
    std::function<void()> change;
    Entries updates;
  };
  // The steps are cumulative: each list of updates assumes the changes of all the steps before it.
  const std::vector<Step> steps = {
      {"b leaves", [&] { b->setEnabled(false); }, {"c", "a", "d", "e"}},
      {"b comes back to its place", [&] { b->setEnabled(true); }, {"c", "a", "b", "d", "e"}},
      {"d leaves and comes back before the walk", [&] {
         // Both changes fall between two frames, so d must show up once and in its old place,
         // neither twice nor at the end.
         d->setEnabled(false);
         d->setEnabled(true);
       },
       {"c", "a", "b", "d", "e"}},
      {"a and e leave, a newcomer joins", [&] {
         // Two ways of leaving: a loses only its own enabled flag, while e goes because its whole
         // object is inactive.
         a->setEnabled(false);
         e->gameObject().setActive(false);
         rt.createObject("f")->addComponent<Recorder>(j, "f");
       },
       {"c", "b", "d", "f"}},
      {"both come back", [&] {
         // They return in the opposite order to the one they run in, which shows that the place
         // comes from execution order and creation, not from the moment of return.
         e->gameObject().setActive(true);
         a->setEnabled(true);
       },
       {"c", "a", "b", "d", "f", "e"}},
      {"c and d asked to go: they still run this frame", [&] {
         // Removal waits for the end of the frame, so both still get this Update and are missing
         // only from the next step's list.
         rt.destroy(&c->gameObject());
         rt.destroy(&d->gameObject());
       },
       {"c", "a", "b", "d", "f", "e"}},
      {"c and d gone", [] {}, {"a", "b", "f", "e"}},
  };
  for (const Step& step : steps) {
    step.change();
    j.clear();
    rt.frame(0.02f);
    Entries updates;
    // The dot in ".Update" matters: "a.FixedUpdate" and "a.LateUpdate" also end in "Update" but
    // must not count. Cutting the 7 characters turns "a.Update" into "a".
    for (const std::string& entry : j.entries)
      if (entry.ends_with(".Update")) updates.push_back(entry.substr(0, entry.size() - 7));
    EXPECT_EQ(updates, step.updates) << step.what;
  }
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  auto* parent = rt.createObject("parent");
  // Switched off before the child exists, so the child's component is added under an inactive
  // parent and its Awake is held back.
  parent->setActive(false);
  auto* child = rt.createObject("child", parent);
  child->addComponent<Recorder>(j, "child");
  EXPECT_TRUE(j.entries.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->setActive(true);
  EXPECT_EQ(j.entries, (Entries{"child.Awake", "child.OnEnable"}));
  j.clear();
  // The second round off and on brings OnDisable and OnEnable but no further Awake, which belongs
  // to the first activation only.
  parent->setActive(false);
  parent->setActive(true);
  EXPECT_EQ(j.entries, (Entries{"child.OnDisable", "child.OnEnable"}));
}

TEST(Lifecycle, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  auto* rec = rt.createObject("o")->addComponent<Recorder>(j, "o");
  j.clear();
  // Disabled before any frame has run, so Start is still owed. The frame that follows must give it
  // neither Start nor any per-frame hook.
  rec->setEnabled(false);
  rt.frame(0.02f);
  EXPECT_EQ(j.entries, (Entries{"o.OnDisable"}));
  j.clear();
  // Longer than the frame below, which keeps FixedUpdate out of the expected list.
  rt.time().fixedDeltaTime = 1;
  rec->setEnabled(true);
  rt.frame(0.02f);
  EXPECT_EQ(j.entries, (Entries{"o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
  j.clear();
  // Start has already run by now, so enabling again must bring back the per-frame hooks without
  // it.
  rec->setEnabled(false);
  rec->setEnabled(true);
  rt.frame(0.02f);
  EXPECT_EQ(j.entries, (Entries{"o.OnDisable", "o.OnEnable", "o.Update", "o.LateUpdate"})) << "Start runs once";
}

TEST(Lifecycle, TemplateCopyRunsItsCreationHooksAtOnce) {
  Journal j;  // outlives the runtime, whose teardown still reports hooks
  Runtime rt;
  // The builder makes the whole tree and returns its root, which is the object that instantiate
  // hands to the caller.
  rt.registerTemplate("thing", [&](Runtime& r) {
    auto* root = r.createObject("thing");
    root->addComponent<Recorder>(j, "root");
    r.createObject("part", root)->addComponent<Recorder>(j, "part");
    return root;
  });
  // No frame is run before the journal is compared, so the hooks of the root and its part must
  // have run by the time this call returns.
  auto* copy = rt.instantiate("thing", {1, 2, 3});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(j.entries, (Entries{"root.Awake", "root.OnEnable", "part.Awake", "part.OnEnable"}));
  EXPECT_EQ(copy->transform().position(), (engine::Vec3{1, 2, 3}));
  // An unknown name is reported through the log and a null result, so callers have to check what
  // they get.
  EXPECT_EQ(rt.instantiate("missing"), nullptr);
  EXPECT_TRUE(rt.log().contains("no template named \"missing\""));
}

namespace {
struct Plain : engine::Behaviour {};
struct OnlyUpdate : engine::Behaviour {
  void Update() override {}
};
struct OnlyLate : engine::Behaviour {
  void LateUpdate() override {}
};
}  // namespace

// The mask comes from the type alone: a hook counts only if the type overrides it, so Plain gives
// 0 and the other two give exactly one bit each. No object has to be created for this.
TEST(Lifecycle, PerFrameHooksAreOptIn) {
  using engine::detail::hookMask;
  EXPECT_EQ(hookMask<Plain>(), 0u);
  EXPECT_EQ(hookMask<OnlyUpdate>(), unsigned(engine::HookUpdate));
  EXPECT_EQ(hookMask<OnlyLate>(), unsigned(engine::HookLateUpdate));
}
