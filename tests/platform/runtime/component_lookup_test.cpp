// getComponent remembers its answers; these pin that a remembered answer is never stale.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/runtime/runtime.h"

using engine::Runtime;

namespace {
// Shape with its two derived types lets one component answer to two requests: a Square is found
// both as a Square and as a Shape. Sound is related to them only through Component, so changes
// among the shapes must leave its answer alone.
struct Shape : engine::Behaviour {};
struct Round : Shape {};
struct Square : Shape {};
struct Sound : engine::Component {};

// Each N gives a distinct component type, so a test can ask for many types without declaring them
// one by one.
template <int N>
struct Extra : engine::Component {};

// Equality compares the pointers, so a test checks which component was found and not merely that
// one of the right type was.
struct Answers {
  Shape* shape;
  Round* round;
  Square* square;
  Sound* sound;
  bool operator==(const Answers&) const = default;
};

Answers ask(const engine::GameObject& o) {
  return {o.getComponent<Shape>(), o.getComponent<Round>(), o.getComponent<Square>(), o.getComponent<Sound>()};
}

// Records, from its own teardown, whether the neighbour it watches is still there.
struct Watcher : engine::Component {
  // Must be set right after the component is added, because the destructor writes through it
  // without a check.
  std::vector<bool>* sawSquare = nullptr;
  // The lookup happens inside the destructor, so the object must still be able to answer while its
  // components are being torn down one by one.
  ~Watcher() override { sawSquare->push_back(gameObject().getComponent<Square>() != nullptr); }
};
}  // namespace

TEST(ComponentLookup, AnswersFollowEveryChangeOfTheComponents) {
  Runtime rt;
  auto* o = rt.createObject("o");
  Square* first = nullptr;
  Round* round = nullptr;
  Square* second = nullptr;
  Sound* sound = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<Answers()> expected;
  };
  // The steps build on one another and cannot be reordered. Their lambdas capture the pointers by
  // reference, because a pointer such as `first` is still null when this list is built and is
  // filled in only when its step runs.
  const std::vector<Step> steps = {
      {"nothing yet", [] {}, [] { return Answers{}; }},
      {"a square", [&] { first = o->addComponent<Square>(); }, [&] { return Answers{first, nullptr, first, nullptr}; }},
      {"a round after it: the first shape still wins", [&] { round = o->addComponent<Round>(); },
       [&] { return Answers{first, round, first, nullptr}; }},
      {"a plain component", [&] { sound = o->addComponent<Sound>(); }, [&] { return Answers{first, round, first, sound}; }},
      {"the square asked to go", [&] { rt.destroy(first); }, [&] { return Answers{round, round, nullptr, sound}; }},
      {"the square gone", [&] { rt.frame(0.02f); }, [&] { return Answers{round, round, nullptr, sound}; }},
      {"a second square", [&] { second = o->addComponent<Square>(); },
       [&] { return Answers{round, round, second, sound}; }},
      {"the round gone", [&] {
         // The request alone leaves the object in place; the frame carries out the removal. With
         // the round gone, the answer for Shape passes to the second square, the only shape left.
         rt.destroy(round);
         rt.frame(0.02f);
       },
       [&] { return Answers{second, nullptr, second, sound}; }},
  };
  for (const Step& step : steps) {
    step.change();
    // Twice: once as found, once as remembered.
    EXPECT_EQ(ask(*o), step.expected()) << step.what;
    EXPECT_EQ(ask(*o), step.expected()) << step.what << ", asked again";
  }
}

// Six types are present and a seventh is absent. Going round three times asks for each type again
// after all the others, when its remembered answer may have been replaced, and the missing type
// must stay null each time too.
TEST(ComponentLookup, MoreTypesThanItRemembers) {
  Runtime rt;
  auto* o = rt.createObject("o");
  auto* a = o->addComponent<Extra<0>>();
  auto* b = o->addComponent<Extra<1>>();
  auto* c = o->addComponent<Extra<2>>();
  auto* d = o->addComponent<Extra<3>>();
  auto* e = o->addComponent<Extra<4>>();
  auto* f = o->addComponent<Extra<5>>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o->getComponent<Extra<0>>(), a);
    EXPECT_EQ(o->getComponent<Extra<1>>(), b);
    EXPECT_EQ(o->getComponent<Extra<2>>(), c);
    EXPECT_EQ(o->getComponent<Extra<3>>(), d);
    EXPECT_EQ(o->getComponent<Extra<4>>(), e);
    EXPECT_EQ(o->getComponent<Extra<5>>(), f);
    EXPECT_EQ(o->getComponent<Extra<6>>(), nullptr);
  }
}

TEST(ComponentLookup, ATeardownAskingForNeighboursSeesOnlyTheLiving) {
  // Declared outside the inner scope because the watchers write to it while they are destroyed.
  std::vector<bool> saw;
  {
    Runtime rt;
    auto* o = rt.createObject("o");
    o->addComponent<Watcher>()->sawSquare = &saw;
    o->addComponent<Square>();
    // This watcher is added after the square, so by the time it goes the square is gone and the
    // answer remembered below would be stale.
    o->addComponent<Watcher>()->sawSquare = &saw;
    ASSERT_NE(o->getComponent<Square>(), nullptr);  // remembered before the teardown
    rt.destroy(o);
    rt.frame(0.02f);
  }
  // Components go in the order they were added: the first watcher goes before the square.
  EXPECT_EQ(saw, (std::vector<bool>{true, false}));
}
