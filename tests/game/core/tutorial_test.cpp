// The first-run tutorial: four hints, each pausing the game until acknowledged, each revealing
// the next part of the course.

#include <gtest/gtest.h>

#include "../fixtures/flight_fixture.h"

namespace {

using flight_test::FlightFixture;

// Walks the tutorial's cycle on a running game: a timed hint opens its panel, sets inTutorial and
// stops time, then DemoSwipeCheck() closes it, restarts time and lets the next hint come.
// demoCount tracks the position in that sequence, and the isDemo flags decide which course groups
// stay hidden.
class TutorialTest : public FlightFixture {
 protected:
  void SetUp() override {
    build(/*tutorialDone=*/false);
    setState(GameStates::Running);
  }
  bool hint(const char* name) { return ui->ui_Gameplay->find(std::string("AllDemos/") + name)->activeSelf(); }
  bool shown(engine::GameObject* segment, const char* group) { return segment->find(group)->activeSelf(); }
};

TEST_F(TutorialTest, APendingTutorialHidesTheCourse) {
  EXPECT_TRUE(run->isDemo);
  EXPECT_TRUE(run->isDemo2);
  EXPECT_FALSE(shown(first, "Trampolines"));
  EXPECT_FALSE(shown(first, "Hurdles"));
  run->pathMaker();
  EXPECT_FALSE(shown(run->Envoirment.back().get(), "Trampolines"));
}

TEST_F(TutorialTest, AcknowledgingBeforeTheFirstHintOnlyClearsThePause) {
  run->inTutorial = true;
  rt.setTimeScale(0);
  run->DemoSwipeCheck();
  EXPECT_FALSE(run->inTutorial);
  // With demoCount at 0 there is no hint to dismiss, so time is left as it was; only a real hint's
  // acknowledgement sets the scale back to 1.
  EXPECT_EQ(rt.time().timeScale, 0);
  EXPECT_EQ(run->demoCount, 0);
}

TEST_F(TutorialTest, FourHintsInOrderThenTheTutorialIsDone) {
  run->invoke(&GameController::Demo1, 2, "Demo1");
  steps(100);
  EXPECT_TRUE(hint("DemoDrag"));
  EXPECT_TRUE(run->inTutorial);
  EXPECT_EQ(rt.time().timeScale, 0);

  // Added before the acknowledgement, so the reveal has to reach the segments already in
  // Envoirment and not just the first.
  run->pathMaker();  // a segment made during the tutorial
  run->DemoSwipeCheck();
  EXPECT_FALSE(hint("DemoDrag"));
  EXPECT_EQ(rt.time().timeScale, 1);
  EXPECT_TRUE(shown(first, "Trampolines"));
  EXPECT_TRUE(shown(run->Envoirment.back().get(), "Trampolines"));
  EXPECT_FALSE(shown(first, "Hurdles"));

  steps(50);
  EXPECT_TRUE(hint("DemoDamageBar"));
  EXPECT_TRUE(ui->trampolineBar->activeSelf());
  run->DemoSwipeCheck();
  EXPECT_FALSE(run->isDemo2);
  EXPECT_TRUE(shown(first, "Hurdles"));

  steps(50);
  EXPECT_TRUE(hint("DemoHurdle"));
  run->DemoSwipeCheck();
  steps(50);
  EXPECT_TRUE(hint("DemoCoin"));
  run->DemoSwipeCheck();
  EXPECT_EQ(run->demoCount, 4);
  EXPECT_FALSE(run->isDemo);
  EXPECT_EQ(PlayerPrefs::GetInt("Demo"), 1);
  EXPECT_FLOAT_EQ(mymovement::instance->Thrust, 0.15f);
  // A fifth acknowledgement finds the sequence finished and must not push the count past 4.
  run->DemoSwipeCheck();
  EXPECT_EQ(run->demoCount, 4);
}

TEST_F(TutorialTest, AHintFindingTheRunOverShowsNothing) {
  run->invoke(&GameController::Demo1, 2, "Demo1");
  // The hint is already pending when the run ends, so the state has to be checked when it fires,
  // not when it is scheduled.
  setState(GameStates::LevelFailed);
  steps(100);
  EXPECT_FALSE(hint("DemoDrag"));
  EXPECT_EQ(rt.time().timeScale, 1);
}

TEST_F(TutorialTest, SteeringIsSoftWhileTheTutorialIsPending) {
  // The fourth acknowledgement raises this to 0.15.
  EXPECT_FLOAT_EQ(mymovement::instance->Thrust, 0.1f);
}

}  // namespace
