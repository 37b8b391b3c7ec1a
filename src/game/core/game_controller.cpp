// The run controller: course building, world switch, revive, ring paths, the small operations
// and the throw. The tutorial steps are in game_controller_tutorial.cpp.

#include "game/core/game_controller.h"

#include <string>

#include "game/ball/player_controller.h"
#include "game/ball/swipe_detector.h"
#include "game/launch/arm_rotator.h"
#include "game/launch/launcher.h"
#include "game/looks/skin_manager.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/announcements.h"
#include "game/state/run_flow.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

// Builds the course and carries out the throw, reached by other code through the seats taken in
// RunContext. Awake settles the tutorial flags from the saved Demo value; Start finds the arm and
// ball that Launch and GetBall use. The Envoirment list is shared: pathMaker adds at the back and
// drops from the front, CreateRing_path works on the back, EnableDisableCoinOnSpeed on the front.
// GameManager::Shoot sets Running before it calls Launch, while RevivePlayer sets it itself before
// throwing.
bool GameController::isUp = false;

namespace {

// The arm's forward swing: to 90° in one second, overshooting like a released spring.
constexpr float armRestAngle = 90;
constexpr float armSwingSeconds = 1;
// The catapult fades so that it does not hide the flight.
constexpr float catapultFade = 0.2f;
// The first hint comes once the ball is well on its way.
constexpr float firstHintDelay = 2;

std::string skinName(int world) { return "Skin" + std::to_string(world); }

int currentWorld() { return SkinManager::get(&SkinManager::skinNo, 0); }

// A missing Demo entry falls back to 0 and counts as pending. DemoSwipeCheck writes 1 only after
// the fourth hint, so a tutorial broken off earlier starts over.
bool tutorialDone() { return PlayerPrefs::GetInt(prefs_keys::Demo, 0) != 0; }

}  // namespace

void GameController::SetChildActive(engine::GameObject* parent, const std::string& name, bool active) {
  if (!parent) return;
  if (engine::GameObject* child = parent->find(name)) child->setActive(active);
}

void GameController::SetCourseObjects(engine::GameObject* segment, bool trampolines, bool hurdles) {
  SetChildActive(segment, "Trampolines", trampolines);
  SetChildActive(segment, "Hurdles", hurdles);
}

// The casts pick the interface each seat receives. The context is kept by reference, so it has to
// outlive the controller.
GameController::GameController(RunContext& run) : run_(run) {
  run.seat(static_cast<RunFlags&>(*this), *this);
  run.seat(static_cast<RunControl&>(*this), *this);
}

void GameController::Awake() {
  if (tutorialDone()) {
    isDemo = false;
    SetCourseObjects(enviromentFirst.get(), true, true);
  } else {
    isDemo = true;
    isDemo2 = true;
    SetCourseObjects(enviromentFirst.get(), false, false);
  }
}

void GameController::Start() {
  inTutorial = false;
  touches = 3;
  // The ball is searched for under the arm, so without a catapult or an "Arm" both stay null and
  // Launch leaves out the swing.
  armTransfom = catapult ? catapult->find("Arm") : nullptr;
  ballTransfom = armTransfom ? armTransfom->find("ball") : nullptr;
  isPowerUp = false;
  SetChildActive(enviromentFirst.get(), skinName(currentWorld()), true);
}

// On the first call pathno is 1, so nothing is dropped and the copy lands at z = 1450; the second
// call removes the front entry and builds at 2900.
void GameController::pathMaker() {
  if (pathno > 1 && !Envoirment.empty()) {
    engine::GameObject* oldest = Envoirment.front().get();
    Envoirment.erase(Envoirment.begin());
    if (oldest) runtime().destroy(oldest);
  }
  float z = static_cast<float>(pathno * segmentSpacing);
  engine::GameObject* segment = runtime().instantiate(EnvoirmentTemplate, {0, 0, z});
  Envoirment.push_back(segment);
  SetChildActive(segment, skinName(currentWorld()), true);
  // Copies made during the tutorial start bare; DemoSwipeCheck reveals the parts on the segments
  // listed at that moment.
  if (isDemo) SetCourseObjects(segment, false, false);
  pathno += 1;
}

void GameController::ChangeWorld() {
  bool done = tutorialDone();
  // The old look must go off before skinNo changes: currentWorld() reads the number afresh, so
  // after a switch from 0 it would name Skin1 and leave Skin0 showing.
  SetChildActive(enviromentFirst.get(), skinName(currentWorld()), false);
  SetCourseObjects(enviromentFirst.get(), done, done);
  // 0 becomes 1, and 1 becomes (1 + 1) % 2 = 0.
  world = (currentWorld() + 1) % 2;
  SkinManager::put(&SkinManager::skinNo, world);
  PlayerPrefs::SetInt(prefs_keys::worldno, world);
  SkinManager::call(&SkinManager::ChangeTrampolineColor);
  done = tutorialDone();
  SetChildActive(enviromentFirst.get(), skinName(currentWorld()), true);
  SetCourseObjects(enviromentFirst.get(), done, done);
}

void GameController::RevivePlayer() {
  PlayerController* ball = PlayerController::instance;
  announce::revived();
  if (!ball) return;
  engine::GameObject& object = ball->gameObject();
  object.transform().setPosition({0, reviveHeight, object.transform().position().z});
  if (auto* mesh = object.getComponent<render::MeshRenderer>()) mesh->setEnabled(true);
  if (auto* collider = object.getComponent<physics::Collider>()) collider->setEnabled(true);
  if (physics::Rigidbody* body = ball->body()) {
    body->setIsKinematic(false);
    // Clears what is left of the earlier motion, so the new throw starts from rest.
    body->setVelocity({});
  }
  SkinManager::call(&SkinManager::resetPlayerColor);
  // Comes before the throw because coin_increment and the tutorial hints ignore calls outside
  // Running. Entering Running also makes GameManager::setState begin a new hold on the saves.
  run_.flow().setState(GameStates::Running);
  SwipeDetector::call(&SwipeDetector::setEnabled, true);
  if (render::Camera* camera = render::Camera::main(runtime()))
    if (auto* follow = camera->gameObject().getComponent<render::FollowCameraController>()) follow->setEnabled(true);
  if (cine_camera) cine_camera->setActive(true);
  run_.launcher().Shoot(&object, revivePower, true);
  SwipeDetector::call(&SwipeDetector::CoinIncreaseDuringMoment);
}

void GameController::CreateRing_path(engine::Vec3 pos) {
  if (Envoirment.empty() || !Envoirment.back()) return;
  // Only pos.z is used: 1000 puts the rings at z = 1020.
  engine::GameObject* rings = runtime().instantiate(RingPath, {0, ringHeight, pos.z + ringLead});
  if (rings) rings->setParent(Envoirment.back().get(), true);
}

void GameController::EnableDisableCoinOnSpeed(bool value) {
  if (Envoirment.empty() || !Envoirment.front() || !PlayerController::instance) return;
  engine::GameObject* rings = Envoirment.front()->find("RingsPath");
  if (!rings) return;
  float ballZ = PlayerController::instance->transform().position().z;
  // The rings are moved before they are switched on, so they never show at their old place.
  rings->transform().setPosition({0, ringHeight, ballZ + ringsPathLead});
  rings->setActive(value);
}

engine::GameObject* GameController::GetBall() { return ballTransfom.get(); }

void GameController::coin_increment() {
  if (!run_.flow().is(GameStates::Running)) return;
  ScoreManager::call(&ScoreManager::CoinUpdate, 1);
}

void GameController::mass_Change() {
  float m = run_.launchPower().fill;
  // An empty bar would ask for an infinite mass; the ball keeps the one it has.
  if (m <= 0) return;
  // A fuller bar makes a lighter ball: fill 0.25 gives mass 2, 0.5 gives 1 and 1 gives 0.5.
  if (PlayerController* ball = PlayerController::instance)
    if (physics::Rigidbody* body = ball->body()) body->setMass(1 / (2 * m));
}

void GameController::mass_Reset() {
  if (PlayerController* ball = PlayerController::instance)
    if (physics::Rigidbody* body = ball->body()) body->setMass(1);
}

void GameController::gravity_Reset() {}

void GameController::set_touch() { touches = 3; }

void GameController::Launch() {
  if (catapult) {
    if (auto* rotator = catapult->getComponentInChildren<ArmRotator>(true)) rotator->setEnabled(false);
    if (auto* sound = catapult->getComponentInChildren<audio::AudioSource>(true)) sound->setEnabled(false);
  }
  if (hitMark) hitMark->setActive(true);
  if (armTransfom)
    tween::rotateTo(*armTransfom, tween::Args()
                                      .set(tween::key::z, armRestAngle)
                                      .set(tween::key::time, armSwingSeconds)
                                      .set(tween::key::easeType, tween::EaseType::spring));
  SkinManager::call(&SkinManager::MakeTransparent, catapultFade);
  SwipeDetector::call(&SwipeDetector::CoinIncreaseDuringMoment);
  // The swing lasts 1 s, so the hint is due a second after it ends; ShowDemo drops it if the run
  // is no longer Running by then.
  if (isDemo) invoke(&GameController::Demo1, firstHintDelay, "Demo1");
}
