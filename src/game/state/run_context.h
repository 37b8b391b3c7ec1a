#pragma once
// The run context: what the behaviours of one scene load share. The scene makes one before
// anything else and hands it to every behaviour it makes; each collaborator takes its seat in it
// as it is made. When the scene is built, check() fails on any seat left empty, so a missing
// collaborator is an error of the scene's construction, never a silent no-op in play. A seat whose
// holder has been removed since reads as an error too, not as freed memory.
//
//   class GameManager : public engine::Behaviour, public RunFlow {
//     explicit GameManager(RunContext& run) : run_(run) { run.seat(static_cast<RunFlow&>(*this), *this); }
//   };
//   if (!run_.flow().is(GameStates::Running)) return;
//
// The run lives as long as its scene: the next scene load makes the next one. Only what outlives
// a scene load (the daily-reward calendar, the ad networks) is reached another way.

#include <memory>
#include <string>

#include "game/state/launch_power.h"
#include "platform/runtime/component.h"

class CatapultArm;
class CatapultThrow;
class RunControl;
class RunFlow;
struct RunFlags;

class RunContext {
 public:
  RunContext() = default;
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // ---- the collaborators, each behind the interface the others use ----
  RunFlow& flow() const { return flow_.get(); }
  RunFlags& flags() const { return flags_.get(); }
  RunControl& control() const { return control_.get(); }
  CatapultArm& arm() const { return arm_.get(); }
  CatapultThrow& launcher() const { return launcher_.get(); }

  // ---- the run's own values ----
  LaunchPower& launchPower() { return launchPower_; }
  const LaunchPower& launchPower() const { return launchPower_; }

  // A collaborator takes its seat; `holder` is the behaviour that implements it.
  void seat(RunFlow& part, const engine::Component& holder) { flow_.take(part, holder); }
  void seat(RunFlags& part, const engine::Component& holder) { flags_.take(part, holder); }
  void seat(RunControl& part, const engine::Component& holder) { control_.take(part, holder); }
  void seat(CatapultArm& part, const engine::Component& holder) { arm_.take(part, holder); }
  void seat(CatapultThrow& part, const engine::Component& holder) { launcher_.take(part, holder); }

  // Throws std::logic_error naming every seat that is empty (or whose holder is gone).
  void check() const;

 private:
  template <class Part>
  class Seat {
   public:
    explicit Seat(const char* what) : what_(what) {}
    void take(Part& part, const engine::Component& holder) {
      part_ = &part;
      life_ = holder.lifeToken().watch();
    }
    bool taken() const { return part_ && !life_.expired(); }
    Part& get() const;
    const char* what() const { return what_; }

   private:
    const char* what_;
    Part* part_ = nullptr;
    std::weak_ptr<const void> life_;
  };
  [[noreturn]] static void missing(const std::string& what);

  Seat<RunFlow> flow_{"the run's states (GameManager)"};
  Seat<RunFlags> flags_{"the run's flags (GameController)"};
  Seat<RunControl> control_{"the run controller (GameController)"};
  Seat<CatapultArm> arm_{"the catapult's arm (ArmRotator)"};
  Seat<CatapultThrow> launcher_{"the catapult's launcher (Launcher)"};
  LaunchPower launchPower_;
};

template <class Part>
Part& RunContext::Seat<Part>::get() const {
  if (!taken()) missing(what_);
  return *part_;
}
