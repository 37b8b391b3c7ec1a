// The rules every tween follows: when it starts moving, time scale, delay, replacement within a
// channel, completion, stopping everything, and sounds.

#include "platform/tween/tweener.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_backend.h"
#include "platform/runtime/object.h"
#include "platform/tween/tween.h"
#include "scene_fixture.h"

namespace tween {
namespace {

using engine::Vec3;
using tween_testing::kFrame;
using tween_testing::near;
using tween_testing::TweenScene;

using Tweening = TweenScene;

// A behaviour that starts a tween from its per-frame hook, once, in the given frame.
class StartsTweenInUpdate : public engine::Behaviour {
 public:
  // The target is held by reference and must outlive this component. The frame is an absolute
  // frame count, not a number of frames from now.
  StartsTweenInUpdate(engine::GameObject& target, long frame) : target_(target), frame_(frame) {}
  void Update() override {
    // Testing for equality starts the move in that one frame only. A later start would replace the
    // running move.
    if (runtime().time().frameCount == frame_)
      moveTo(target_, Args().set("x", 1).set("time", 1).set("EaseType", "linear"));
  }
  int executionOrder() const override { return order; }
  // Set by the test once the component is added and before the next frame runs.
  int order = 0;

 private:
  engine::GameObject& target_;
  long frame_;
};

// Follows the life of a tweener: added by the first operation, shared by later ones, disabled when
// nothing is left to run and enabled again by the next call.
TEST_F(Tweening, FirstUseAddsATweenerThatGoesIdleWhenDone) {
  EXPECT_EQ(object->getComponent<Tweener>(), nullptr);
  scaleTo(*object, Args().set("x", 2).set("time", 0.1f));
  Tweener* tweener = object->getComponent<Tweener>();
  ASSERT_NE(tweener, nullptr);
  EXPECT_TRUE(isTweening(*object));
  moveTo(*object, Args().set("x", 2).set("time", 0.1f));
  EXPECT_EQ(object->getComponent<Tweener>(), tweener);  // one per object
  // Scale and position are separate channels, so both tweens are held at once.
  EXPECT_EQ(tweener->count(), 2u);
  // Five frames cover the 0.1 s, and the sixth makes up for rounding.
  run(0.12f);
  EXPECT_FALSE(isTweening(*object));
  EXPECT_FALSE(tweener->enabled());
  rotateTo(*object, Args().set("z", 10).set("time", 0.1f));
  EXPECT_TRUE(tweener->enabled());
}

TEST_F(Tweening, ATweenMovesFromTheFrameAfterTheCallWhateverTheHookOrder) {
  // Callers running before and after the tweener in frame 2 see the same start.
  for (int order : {-10, 10}) {
    engine::GameObject* target = rt.createObject("moved");
    // The move starts in the second of the frames below.
    auto* caller = target->addComponent<StartsTweenInUpdate>(*target, rt.time().frameCount + 2);
    caller->order = order;
    scaleTo(*target, Args().set("x", 3).set("time", 10));  // so its tweener already runs
    rt.frame(kFrame);
    rt.frame(kFrame);
    // The call came in this frame, so nothing has moved even if the tweener ran after the caller.
    // The next frame takes the first step: 0.02 s of 1 s towards x 1 gives 0.02.
    EXPECT_FLOAT_EQ(target->transform().position().x, 0) << order;
    rt.frame(kFrame);
    EXPECT_NEAR(target->transform().position().x, 0.02f, 1e-5f) << order;
  }
}

TEST_F(Tweening, TimeScaleZeroHoldsEveryTweenAndOneResumesThem) {
  engine::GameObject* arm = rt.createObject("arm");
  moveTo(*object, Args().set("y", 57).set("LoopType", "pingPong").set("EaseType", "linear"));
  rotateTo(*arm, Args().set("z", 90).set("EaseType", "spring"));
  run(0.3f);
  Vec3 position = object->transform().position();
  Vec3 angles = arm->transform().eulerAngles();

  rt.setTimeScale(0);
  punchScale(*object, Args().set("x", 0.2f));  // asked for during the pause
  // Frames still pass here, 250 of them, but they carry no scaled time.
  run(5.0f);
  // The comparisons are exact, as a paused tween must not creep at all.
  EXPECT_EQ(object->transform().position(), position);
  EXPECT_EQ(arm->transform().eulerAngles(), angles);
  EXPECT_EQ(object->transform().localScale(), Vec3::one());

  rt.setTimeScale(1);
  run(0.1f);
  EXPECT_NE(object->transform().position(), position);
  EXPECT_NE(arm->transform().eulerAngles(), angles);
  // The punch asked for during the pause was kept, and starts to swing once time runs again.
  EXPECT_NE(object->transform().localScale(), Vec3::one());
}

TEST_F(Tweening, IgnoreTimeScaleRunsInRealTime) {
  rt.setTimeScale(0);
  moveTo(*object, Args().set("x", 4).set("time", 1).set("EaseType", "linear").set("ignoretimescale", true));
  run(0.5f);
  EXPECT_NEAR(object->transform().position().x, 2, 1e-3f);
  run(0.52f);
  EXPECT_FLOAT_EQ(object->transform().position().x, 4);
  EXPECT_FALSE(isTweening(*object));
}

TEST_F(Tweening, DelayWaitsAndTheStartIsReadWhenItEnds) {
  moveTo(*object, Args().set("x", 10).set("time", 1).set("delay", 0.5f).set("EaseType", "linear"));
  run(0.3f);
  EXPECT_FLOAT_EQ(object->transform().position().x, 0);
  EXPECT_TRUE(isTweening(*object));
  object->transform().setPosition({6, 0, 0});  // moved by someone else during the delay
  // With the 0.3 s before, this uses up the delay of 0.5 s. The two runs are separate to show
  // where waiting ends and moving begins.
  run(0.2f);
  run(0.5f);
  // Halfway from the 6 found when the delay ended to 10 is 8. A start read at the time of the call
  // would give 5.
  EXPECT_NEAR(object->transform().position().x, 8, 1e-3f);
  run(0.52f);
  EXPECT_FLOAT_EQ(object->transform().position().x, 10);
}

TEST_F(Tweening, AFromTweenWithADelayWaitsAtItsStart) {
  object->transform().setLocalScale({2, 2, 2});
  // The jump to zero happens at the call, not after the delay, and the scale of 2 it replaces
  // becomes the end of the tween.
  scaleFrom(*object, Args().set("scale", Vec3{0, 0, 0}).set("time", 0.2f).set("delay", 0.4f));
  // This stops one frame short of the delay of 0.4 s.
  run(0.38f);
  EXPECT_EQ(object->transform().localScale(), Vec3{});
  run(0.26f);
  EXPECT_EQ(object->transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(Tweening, ANewerTweenOfAChannelReplacesTheRunningOne) {
  bool firstCompleted = false;
  moveTo(*object, Args()
                      .set("x", 10)
                      .set("time", 1)
                      .set("EaseType", "linear")
                      .setObject("oncomplete", std::function<void()>([&] { firstCompleted = true; })));
  scaleTo(*object, Args().set("y", 3).set("time", 1).set("EaseType", "linear"));  // another channel
  run(0.5f);
  // This move names only y, so it keeps the x it finds: half of the way to 10, which is 5.
  moveTo(*object, Args().set("y", 4).set("time", 1).set("EaseType", "linear"));
  run(1.02f);
  EXPECT_TRUE(near(object->transform().position(), {5, 4, 0}));  // x stays where the first stood
  EXPECT_EQ(object->transform().localScale(), (Vec3{1, 3, 1}));
  // A tween that is replaced hasn't completed, so its callback never runs.
  EXPECT_FALSE(firstCompleted);
}

TEST_F(Tweening, ADelayedTweenLetsTheRunningOneGoOnUntilItBegins) {
  moveTo(*object, Args().set("x", 10).set("time", 1).set("EaseType", "linear"));
  // The delayed move doesn't replace the first until its wait is over. By then the first has run
  // for half a second and reached x 5, which stays.
  moveTo(*object, Args().set("y", 1).set("time", 0.5f).set("delay", 0.5f).set("EaseType", "linear"));
  run(0.5f);
  run(0.6f);
  EXPECT_TRUE(near(object->transform().position(), {5, 1, 0}));
}

TEST_F(Tweening, OnCompleteRunsOnceAfterTheLastValueAndNeverForLoops) {
  // Each completion records the scale it sees. A single entry of 2 shows both that the callback
  // ran once and that the last value was already written.
  std::vector<float> seenAtCompletion;
  int loopsCompleted = 0;
  engine::GameObject* looping = rt.createObject("looping");
  scaleTo(*object, Args().set("x", 2).set("time", 0.2f).setObject("oncomplete", std::function<void()>([&] {
                                                                    seenAtCompletion.push_back(
                                                                        object->transform().localScale().x);
                                                                  })));
  moveTo(*looping, Args()
                       .set("x", 1)
                       .set("time", 0.1f)
                       .set("LoopType", "loop")
                       .setObject("oncomplete", std::function<void()>([&] { ++loopsCompleted; })));
  // Long enough for the loop to go round about twenty times without once counting as complete.
  run(2.0f);
  EXPECT_EQ(seenAtCompletion, std::vector<float>{2.0f});
  EXPECT_EQ(loopsCompleted, 0);
}

TEST_F(Tweening, OnCompleteMayChainTheNextTween) {
  // The callback starts a move in the same channel as the one just ending. The new move must
  // survive the clean-up of the old one.
  moveTo(*object, Args().set("x", 1).set("time", 0.2f).setObject("oncomplete", std::function<void()>([&] {
                                                                   moveTo(*object, Args().set("y", 1).set(
                                                                                       "time", 0.2f));
                                                                 })));
  // Two tweens of ten frames each, with two frames to spare for the hand-over and rounding.
  run(0.44f);
  EXPECT_TRUE(near(object->transform().position(), {1, 1, 0}));
}

TEST_F(Tweening, StopAllRemovesTheTweenerAtTheEndOfTheFrameAndTheScaleStays) {
  scaleTo(*object, Args().set("x", 3).set("y", 3).set("time", 1).set("EaseType", "linear"));
  run(0.5f);
  Vec3 reached = object->transform().localScale();
  // Half of the way from 1 to 3 is 2, and z was not given.
  EXPECT_TRUE(near(reached, {2, 2, 1}));

  stopAll(*object);
  EXPECT_FALSE(isTweening(*object));
  // A component on its way out is no longer found by type, although the list below still holds it
  // until the frame ends. This lets a new tween in the same call get a tweener of its own.
  EXPECT_EQ(object->getComponent<Tweener>(), nullptr);
  ASSERT_EQ(object->components().size(), 1u);  // still there, on its way out
  EXPECT_TRUE(object->components()[0]->isBeingDestroyed());

  rt.frame(kFrame);
  EXPECT_TRUE(object->components().empty());
  run(1.0f);
  // The tween had half a second left. A second later the scale is unchanged, so nothing went on
  // driving it.
  EXPECT_EQ(object->transform().localScale(), reached);
}

TEST_F(Tweening, AfterStopAllInTheSameCallANewTweenRunsOnAFreshTweener) {
  // The colour picker: stop the running punch, reset the scale, punch twice.
  punchScale(*object, Args().set("amount", Vec3{0.2f, 0.2f, 0.2f}).set("time", 1.0f));
  run(0.3f);
  stopAll(*object);
  // A punch returns to the scale it starts from, so without this reset the object would come to
  // rest at whatever size the stopped punch had reached.
  object->transform().setLocalScale(Vec3::one());
  punchScale(*object, Args().set("x", 0.2f).set("y", 0.2f).set("z", 0.2f).set("time", 1.0f));
  // This replaces the punch asked for just before, as both use the scale channel. At 0.52 s the
  // shorter one is over, while the longer one would still be swinging.
  punchScale(*object, Args().set("x", 0.2f).set("y", 0.2f).set("z", 0.2f).set("time", 0.5f));
  EXPECT_TRUE(isTweening(*object));
  run(0.2f);
  EXPECT_NE(object->transform().localScale(), Vec3::one());
  run(0.32f);
  EXPECT_EQ(object->transform().localScale(), Vec3::one());
  EXPECT_FALSE(isTweening(*object));
}

TEST_F(Tweening, TweensOfAnInactiveObjectWaitForIt) {
  moveTo(*object, Args().set("x", 1).set("time", 0.2f).set("EaseType", "linear"));
  run(0.1f);
  object->setActive(false);
  run(1.0f);
  // The second spent inactive doesn't count: the move is still at the half it had reached after
  // 0.1 s of 0.2.
  EXPECT_NEAR(object->transform().position().x, 0.5f, 1e-4f);
  object->setActive(true);
  // The 0.1 s still to go, and one frame for rounding.
  run(0.12f);
  EXPECT_FLOAT_EQ(object->transform().position().x, 1);
}

TEST_F(Tweening, StabPlaysTheClipOnceWithItsPitchAndVolumeAfterItsDelay) {
  // The null backend records each play, so the sound can be checked without being heard.
  auto& sound = rt.service<audio::Audio>();
  audio::ClipRef clip = audio::makeClip("boing", 0.4f);
  stab(*object,
       Args().setObject("Audioclip", clip).set("pitch", 1.5f).set("volume", 0.5f).set("delay", 0.2f));
  auto* source = object->getComponent<audio::AudioSource>();
  ASSERT_NE(source, nullptr);  // added, as the object had none
  run(0.1f);
  EXPECT_TRUE(sound.nullBackend()->plays().empty());
  run(0.12f);
  // Together the runs make 0.22 s, just past the delay. This is an ASSERT because the next line
  // indexes the list.
  ASSERT_EQ(sound.nullBackend()->plays().size(), 1u);
  const audio::PlayRecord& played = sound.nullBackend()->plays()[0];
  EXPECT_EQ(played.clip, "boing");
  EXPECT_FLOAT_EQ(played.pitch, 1.5f);
  EXPECT_FLOAT_EQ(played.volume, 0.5f);
  EXPECT_FALSE(played.loop);
  // More than twice the length of the clip, so a repeat would show up as a second play.
  run(1.0f);
  EXPECT_EQ(sound.nullBackend()->plays().size(), 1u);
  EXPECT_FALSE(isTweening(*object));
}

TEST_F(Tweening, AudioToFromAndUpdateDriveTheSourcesVolumeAndPitch) {
  auto* source = object->addComponent<audio::AudioSource>();
  audioTo(*object, Args().set("volume", 0.2f).set("time", 1).set("EaseType", "linear"));
  run(0.5f);
  // The volume starts at 1, so halfway to 0.2 it is 0.6.
  EXPECT_NEAR(source->volume(), 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(source->pitch(), 1);  // not given: kept
  run(0.52f);
  EXPECT_FLOAT_EQ(source->volume(), 0.2f);

  audioFrom(*object, Args().set("pitch", 2.0f).set("time", 0.4f));
  // The pitch jumps to 2 during the call and then eases back to the 1 it had. The volume is not
  // named and keeps the 0.2 left by the first tween.
  EXPECT_FLOAT_EQ(source->pitch(), 2);
  run(0.42f);
  EXPECT_FLOAT_EQ(source->pitch(), 1);
  EXPECT_FLOAT_EQ(source->volume(), 0.2f);

  // Each update closes part of the gap that is left, so the volume only draws near its target, and
  // two seconds of frames are given for it.
  for (int frame = 0; frame < 100; ++frame) {
    rt.frame(kFrame);
    audioUpdate(*object, Args().set("volume", 1.0f).set("time", 1));
  }
  EXPECT_NEAR(source->volume(), 1, 1e-3f);
  EXPECT_EQ(object->getComponent<audio::AudioSource>(), source);  // the same source throughout
}

}  // namespace
}  // namespace tween
