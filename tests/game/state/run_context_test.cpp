// The run context: a collaborator takes its seat, an empty seat is an error of the scene's build
// that names what is missing, and a seat whose holder was removed since is an error too.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/state/run_context.h"
#include "game/state/run_control.h"
#include "game/state/run_flags.h"
#include "game/state/run_flow.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

// The run's states in their simplest form: enough to take the seat.
class States : public engine::Behaviour, public RunFlow {
 public:
  explicit States(RunContext& run) { run.seat(static_cast<RunFlow&>(*this), *this); }
  GameStates state() const override { return states; }
  void setState(GameStates s) override { states = s; }
  void Shoot() override {}
  void ReadyTo_shoot() override {}
  void LevelFailed() override {}
  void LevelComplete() override {}
  bool reviveSeen() const override { return false; }
  void setReviveSeen() override {}
  GameStates states = GameStates::Loading;
};

std::string errorOf(const RunContext& run) {
  try {
    run.check();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return {};
}

TEST(RunContext, ACollaboratorMadeWithTheRunTakesItsSeat) {
  RunContext run;
  engine::Runtime rt{1};
  States* states = rt.createObject("GameManager")->addComponent<States>(run);
  EXPECT_EQ(errorOf(run).find("the run's states"), std::string::npos) << errorOf(run);
  states->states = GameStates::Running;
  EXPECT_TRUE(run.flow().is(GameStates::Running));
}

TEST(RunContext, AnEmptySeatIsAnErrorThatNamesIt) {
  RunContext run;
  EXPECT_EQ(errorOf(run),
            "an empty seat in the run context: the run's states (GameManager), the run's flags (GameController), "
            "the run controller (GameController), the catapult's arm (ArmRotator), the catapult's launcher (Launcher)");
  EXPECT_THROW(run.flow(), std::logic_error);
  EXPECT_THROW(run.flags(), std::logic_error);
  EXPECT_THROW(run.control(), std::logic_error);
}

TEST(RunContext, ASeatWhoseHolderWasRemovedIsAnErrorNotFreedMemory) {
  RunContext run;
  engine::Runtime rt{1};
  engine::GameObject* manager = rt.createObject("GameManager");
  manager->addComponent<States>(run);
  rt.destroy(manager);
  rt.frame(0.02f);
  EXPECT_NE(errorOf(run).find("the run's states"), std::string::npos) << errorOf(run);
  EXPECT_THROW(run.flow(), std::logic_error);
}

}  // namespace
