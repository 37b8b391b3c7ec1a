// The ball's pickups and volumes, by the trigger's tag, and the expiry routines of the four timed
// power-ups. Each pickup starts its own expiry; overlapping pickups do not extend an effect.

#include <string>

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/ball/player_controller.h"
#include "game/ball/power_ups.h"
#include "game/ball/potion_breakable.h"
#include "game/looks/skin_manager.h"
#include "game/saves/player_prefs.h"
#include "game/state/announcements.h"
#include "game/state/run_control.h"
#include "game/state/run_flags.h"
#include "game/state/run_flow.h"
#include "game/state/tags.h"
#include "platform/input/touch_translate.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

// The grace after a power-up ends before its sign goes away.
constexpr float signGraceSeconds = 0.5f;
// Speed-boost flight height; the ring path is placed for it.
constexpr float flightHeight = RunControl::ringHeight;
// The score factor is 1.5, half as much again, not twice.
constexpr float doubledScore = 1.5f;
constexpr int coinValue = 20;
constexpr int potionKillCoins = 2;
// A "kill" volume without the potion takes a fifth of the ball's speed.
constexpr float killVolumeSlowdown = 1.25f;
constexpr float boosterSpeed = 100;
constexpr float burstLife = 2;

// A power-up's HUD icon carries the name of its tag.
void setHudIcon(std::string_view name, bool on) { announce::powerUpShown(name, on); }


void resetBlastTimer() {
  SkinManager::call(&SkinManager::resetPlayerColor);
}

}  // namespace

// Outside Running this returns at once, so a trigger touched then pays nothing and starts nothing.
// The first matching rule wins: the power-up table is searched before the fixed tags, and an
// unknown tag is ignored.
void PlayerController::OnTriggerEnter(physics::Collider& other) {
  if (!run_.flow().is(GameStates::Running)) return;
  engine::GameObject& volume = other.gameObject();
  engine::GameObject* pickup = volume.parent();
  const std::string& tag = volume.tag();
  // Copied before anything is removed, because the bursts are placed here after the pickup has
  // been handed to destroy.
  engine::Vec3 at = volume.transform().position();
  // Removes the parent when there is one, so the pickup's other parts go with the touched
  // collider; a volume without a parent goes alone.
  auto removePickup = [&] { runtime().destroy(pickup ? pickup : &volume); };

  if (const PowerUp* powerUp = powerUpTagged(tag)) {
    run_.flags().isPowerUp = true;
    SoundManager::Play(powerUp->sound);
    removePickup();
    StartPowerUp(powerUp->kind, at);
    // Only the coin and score rows set counterIcon, and their two expiry routines hide the icon
    // again by the same tag.
    if (powerUp->counterIcon) setHudIcon(powerUp->tag, true);
    // The wait counts scaled time, so the pause a first-pickup hint makes on the next line does
    // not use up the effect's seconds.
    startRoutine(EndPowerUp(powerUp->kind, powerUp->seconds));
    PowerUpHint(powerUp->hintKey, std::string(powerUp->hint));
  } else if (tag == tags::miss) {
    run_.flow().LevelFailed();
    SetTouchTranslate(false);
  } else if (tag == tags::cameraoff) {
    runtime().log().info("new path");
    run_.control().pathMaker();
    runtime().destroy(&volume);
  } else if (tag == tags::kill) {
    SoundManager::Play(sound_numbers::hurdleHit);
    if (isPotionGet) {
      // Looks up the hierarchy for the breakable object, so a hit on one part removes the whole; a
      // volume with no such ancestor is removed by itself.
      auto* whole = volume.getComponentInParent<PotionBreakable>();
      runtime().destroy(whole ? &whole->gameObject() : &volume);
      payCoins(potionKillCoins);
    } else {
      DestructionBallParticle(transform().position());
      runtime().destroy(&volume);
      // The whole vector is divided, so the fall slows along with the forward motion: (0, -10,
      // 100) becomes (0, -8, 80).
      if (rb) rb->setVelocity(rb->velocity() / killVolumeSlowdown);
    }
  } else if (tag == tags::circlepoint) {
    engine::GameObject* burst = runtime().instantiate(ringParticle, at);
    removePickup();
    if (burst) runtime().destroy(burst, burstLife);
    SoundManager::Play(sound_numbers::ringOrCoinsDoubled);
  } else if (tag == tags::coin) {
    if (engine::GameObject* burst = runtime().instantiate(ringParticle, at)) runtime().destroy(burst, burstLife);
    // Pays 20 coins, or 40 while coinDouble is 2. The potion's payment above does not use this
    // multiplier.
    payCoins(coinDouble * coinValue);
    SoundManager::Play(sound_numbers::coin);
  } else if (tag == tags::booster) {
    // A toggle: one booster volume sets the flag and the next clears it. Each is destroyed on
    // contact, so touching the same one again cannot flip the flag back.
    intunnel = !intunnel;
    runtime().destroy(&volume);
    // Centres the ball on the volume in x and y but keeps its own z, so it does not jump along the
    // course.
    transform().setPosition({at.x, at.y, transform().position().z});
    engine::Vec3 forward = pickup ? pickup->transform().forward() : volume.transform().forward();
    if (rb) rb->setVelocity(forward * boosterSpeed);
    SoundManager::Play(sound_numbers::booster);
  }
}

void PlayerController::StartPowerUp(PowerUpKind kind, engine::Vec3 at) {
  switch (kind) {
    case PowerUpKind::SpeedBoost: {
      isflying = true;
      engine::Vec3 p = transform().position();
      // Raised before CreateRing_path is called, so the path is given the flight height and not
      // the height of the pickup.
      transform().setPosition({p.x, flightHeight, p.z});
      if (rb) {
        rb->setUseGravity(false);
        rb->setConstraints(physics::Constraints::FreezePositionY);
      }
      run_.control().CreateRing_path(transform().position());
      if (engine::GameObject* effect = MainCameraEffect()) effect->setActive(true);
      SpeedBoostParticle(at);
      // Kept for DisableSpeedBoost, which gives this velocity back when the flight ends.
      if (rb) saveCurrentVelocity = rb->velocity();
      return;
    }
    case PowerUpKind::CoinDouble:
      SpeedBoostParticle(at);
      coinDouble = 2;
      return;
    case PowerUpKind::Potion:
      SpeedBoostParticle(at);
      isPotionGet = true;
      if (engine::GameObject* glow = gameObject().find("particles/potion")) glow->setActive(true);
      resetBlastTimer();
      return;
    case PowerUpKind::MultiplyScore:
      SpeedBoostParticle(at);
      multiplyScore = doubledScore;
      return;
  }
}

// Not a coroutine itself: it hands back the routine that undoes what StartPowerUp did for the same
// kind, so a new kind needs a case in both switches.
engine::Routine PlayerController::EndPowerUp(PowerUpKind kind, float duration) {
  switch (kind) {
    case PowerUpKind::SpeedBoost: return DisableSpeedBoost(duration);
    case PowerUpKind::CoinDouble: return DisableCoinDouble(duration);
    case PowerUpKind::Potion: return DisablePotionPower(duration);
    case PowerUpKind::MultiplyScore: return DisableMultiplyScore(duration);
  }
  // Reached only by a value outside the four enumerators.
  return {};
}

// A missing key reads as 0, so the hint shows on the first pickup and the key is set at once. This
// method stops scaled time but does not start it again.
void PlayerController::PowerUpHint(std::string_view key, const std::string& hint) {
  if (PlayerPrefs::GetInt(key, 0) != 0) return;
  PlayerPrefs::SetInt(key, 1);
  runtime().setTimeScale(0);
  announce::hintShown(hint);
}

engine::Routine PlayerController::DisableSpeedBoost(float duration) {
  co_await engine::WaitSeconds{duration};
  run_.flags().isPowerUp = false;
  isflying = false;
  resetBlastTimer();
  if (rb) {
    rb->setUseGravity(true);
    rb->setConstraints(physics::Constraints::None);
    // Given back after the height constraint is lifted and isflying is cleared, so neither the
    // frozen axis nor the held flight speed applies to it any more.
    rb->setVelocity(saveCurrentVelocity);
  }
  co_await engine::WaitSeconds{signGraceSeconds};
  if (engine::GameObject* effect = MainCameraEffect()) effect->setActive(false);
}

// Each pickup runs its own copy. With a second one taken 3 s after the first, the first copy sets
// the multiplier to 1 at 5 s and the second does so again at 8 s.
engine::Routine PlayerController::DisableCoinDouble(float duration) {
  co_await engine::WaitSeconds{duration};
  run_.flags().isPowerUp = false;
  coinDouble = 1;
  co_await engine::WaitSeconds{signGraceSeconds};
  setHudIcon(tags::coinDouble, false);
}

// With the table's 10 s the protection ends at 10 s, while the glow stays until 10.5 s. The glow
// is therefore no test for the potion; isPotionGet is.
engine::Routine PlayerController::DisablePotionPower(float duration) {
  co_await engine::WaitSeconds{duration};
  run_.flags().isPowerUp = false;
  isPotionGet = false;
  co_await engine::WaitSeconds{signGraceSeconds};
  if (engine::GameObject* glow = gameObject().find("particles/potion")) glow->setActive(false);
}

engine::Routine PlayerController::DisableMultiplyScore(float duration) {
  co_await engine::WaitSeconds{duration};
  run_.flags().isPowerUp = false;
  multiplyScore = 1;
  co_await engine::WaitSeconds{signGraceSeconds};
  setHudIcon(tags::multiplyScore, false);
}
