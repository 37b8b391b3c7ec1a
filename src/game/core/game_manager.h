#pragma once
// GameManager: the state of the current run. Its start hook loads the balances and builds the
// screens; it is the only place a throw is accepted, and it announces the end of a run to the
// screens and the leaderboard. It has no per-frame work.

#include "game/state/game_states.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class CameraFollow;

class GameManager : public engine::Behaviour, public RunFlow {
 public:
  // Takes the run's states seat.
  explicit GameManager(RunContext& run);

  // The scene's follow camera; kept for the scene's sake, nothing reads it.
  engine::Ref<CameraFollow> cameraManager;
  // True once the revive video has been watched in this scene load; the failed screen then no
  // longer offers a revive. Static, so the start hook clears it after a reload.
  static bool isAdSeen;
  // Read by anyone; changed only through setState, so that a run's writes wait in memory
  // exactly while it is Running, however it leaves that state.
  GameStates gameStates = GameStates::Loading;

  // Starts before every other behaviour: a restart's camera writes Ready in its own start hook,
  // which must come after the Loading written here.
  static constexpr int kExecutionOrder = -100;
  int executionOrder() const override { return kExecutionOrder; }

  // Clears isAdSeen, sets Loading and runs Init.
  void Start() override;
  void OnDestroy() override;

  // Changes the state. Entering Running starts a run's hold on the saves; leaving it, by any
  // way (failed, completed, the skin store opened mid-flight), ends the hold and saves what
  // waited.
  void setState(GameStates next) override;

  // Loads the balances (ScoreManager.Init), then builds the screens (Ui_Manager.Init).
  void Init();
  // Ready 0.1 s of game time from now (Delay_Ready); the intro camera calls it on arrival.
  void ReadyTo_shoot() override;
  // Sets Ready, whatever the state.
  void Delay_Ready();
  // Accepts a throw when Ready: Running, restart button in 1 s, camera rig on, catapult swings,
  // gameplay HUD up. Outside Ready it changes nothing.
  void Shoot() override;
  // Ends a Running run as completed (screen after 1 s); otherwise nothing.
  void LevelComplete() override;
  // Ends a Running run as failed (screen after 1 s, score to the leaderboard); otherwise nothing.
  void LevelFailed() override;

  // ---- the run's states as the others see them ----
  GameStates state() const override { return gameStates; }
  bool reviveSeen() const override { return isAdSeen; }
  void setReviveSeen() override { isAdSeen = true; }

 private:
  RunContext& run_;
};
