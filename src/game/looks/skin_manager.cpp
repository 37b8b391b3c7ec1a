#include "game/looks/skin_manager.h"

#include <cstdint>
#include <string>

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/looks/blast_target.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/announcements.h"
#include "game/state/run_control.h"
#include "game/state/run_flags.h"
#include "game/state/run_flow.h"
#include "platform/prefs/store.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

std::int32_t SkinManager::colorNo = 0;

namespace {

// A picker colour costs its index in thousands of coins.
constexpr int colourPriceStep = 1000;
// The trail's tail keeps a little of the colour so the ribbon does not vanish at once.
constexpr float trailTailAlpha = 0.35f;
// The catapult swells by a fifth when the picker steps, so the change is noticed.
constexpr float catapultPunch = 0.2f;

// The entry of `colours` at a world or colour index. Saved indices are untrusted: one outside
// the array gets the first entry (the default choice), an empty array white.
engine::Color entryAt(const std::vector<engine::Color>& colours, int index) {
  if (colours.empty()) return engine::Color::white();
  if (index < 0 || index >= static_cast<int>(colours.size())) return colours.front();
  return colours[static_cast<std::size_t>(index)];
}

}  // namespace

void SkinManager::Awake() {
  claimInstance();
  ball_blast_timmer = 0;
  MakeTransparent(1);
  _SetBallMaterial();
  // The saved colour is the one the colour list marks as chosen, so the ball wears it from the
  // start: what the screens say is chosen is what is thrown.
  paintBall(PlayerPrefs::GetIndex(prefs_keys::textureSelected, static_cast<int>(playerColor.size())));
  // The saved world is untrusted: anything but a known world falls back to the first.
  skinNo = PlayerPrefs::GetIndex(prefs_keys::worldno, static_cast<int>(fogColors.size()));
  ChangeTrampolineColor();
  auto& looks = runtime().service<render::RenderSettings>();
  looks.fogColor = entryAt(fogColors, skinNo);
  looks.fog = true;
}

void SkinManager::Start() {
  if (BallMaterial) starting_color = BallMaterial->color();
}

void SkinManager::OnDisable() { MakeTransparent(1); }

void SkinManager::OnDestroy() {
  releaseInstance();
}

void SkinManager::Update() {
  const RunFlags& flags = run_.flags();
  if (flags.isDemo2) return;
  if (flags.isPowerUp) {
    announce::blastTimerChanged(0);
    return;
  }
  if (!run_.flow().is(GameStates::Running)) return;
  BlastTarget* ball = BlastTarget::watched;
  if (!ball) return;
  float dt = runtime().time().deltaTime;
  float limit = static_cast<float>(deathTime);
  if (ball->inTunnel()) {
    ball_blast_timmer -= 2 * dt;
    announce::blastTimerChanged(ball_blast_timmer / limit);
    return;
  }
  if (ball_blast_timmer >= limit) {
    ball->blast();
    if (_TrailColor) _TrailColor->setEnabled(false);
  }
  ball_blast_timmer += dt;
  announce::blastTimerChanged(ball_blast_timmer / limit);
}

void SkinManager::resetPlayerColor() { ball_blast_timmer = 0; }

void SkinManager::MakeTransparent(float value) {
  for (auto* material : {catapultMaterail.get(), catapultBaseMaterail.get()}) {
    if (!material) continue;
    engine::Color c = material->color();
    c.a = value;
    material->setColor(render::kMainColor, c);
  }
}

void SkinManager::ChangeTrampolineColor() {
  if (trampolineMaterial) trampolineMaterial->setColor(render::kMainColor, entryAt(trampolineColors, skinNo));
}

void SkinManager::_SetBallMaterial() {
  std::string selected = PlayerPrefs::GetString(prefs_keys::SelectedBall, prefs_keys::ball_bronze);
  if (!ballMeshRenderer) return;
  for (auto& material : allBallsMaterials)
    if (material && material->name() == selected) ballMeshRenderer->material = material;
  announce::ballLookChanged();
}

void SkinManager::SetBallTexture() {
  BallColor_changer(PlayerPrefs::GetIndex(prefs_keys::textureSelected, static_cast<int>(playerColor.size())));
}

void SkinManager::BallColor_changer(int index) {
  SoundManager::Play(sound_numbers::colourChosen);
  paintBall(index);
}

void SkinManager::paintBall(int index) {
  SelectedColor = entryAt(playerColor, index);
  if (BallMaterial) BallMaterial->setColor(render::kMainColor, SelectedColor);
  if (_TrailColor) {
    _TrailColor->startColor = SelectedColor;
    _TrailColor->endColor = {SelectedColor.r, SelectedColor.g, SelectedColor.b, trailTailAlpha};
  }
  announce::ballLookChanged();
}

engine::Color SkinManager::wornColour() const {
  const render::MeshRenderer* ball = ballMeshRenderer.get();
  return ball && ball->material ? ball->material->color() : engine::Color::white();
}

bool SkinManager::wearsPickedColour() const {
  const render::MeshRenderer* ball = ballMeshRenderer.get();
  return ball && BallMaterial && ball->material == BallMaterial;
}

void SkinManager::colorChangeButton(int x) {
  PunchCatapult(1.0f, true);
  PlayerPrefs::SetInt(prefs_keys::colourSlotKey(0), 1);
  // Counted wide: a scene binding may step by any int without overflowing.
  std::int64_t next = std::int64_t{colorNo} + x;
  int count = static_cast<int>(playerColor.size());
  if (next >= count)
    colorNo = 0;
  else if (next < 0)
    colorNo = count - 1;
  else
    colorNo = static_cast<std::int32_t>(next);
  BallColor_changer(colorNo);
  // The first colour is owned by rule, whatever the store holds.
  if (colorNo == 0 || PlayerPrefs::GetFlag(prefs_keys::colourSlotKey(colorNo))) {
    ShowColourLock(false);
    PlayerPrefs::SetInt(prefs_keys::textureSelected, colorNo);
  } else {
    ShowColourLock(true);
  }
  PunchCatapult(0.5f, false);
}

void SkinManager::OnBallUnlock() {
  price = colorNo * colourPriceStep;
  ScoreManager* score = ScoreManager::instance;
  if (score && score->coins >= price) {
    if (score->CommitCoinChange(-price, prefs::Transaction().setInt(prefs_keys::colourSlotKey(colorNo), 1))) {
      SoundManager::Play(sound_numbers::colourUnlocked);
      ShowColourLock(false);
    } else {
      // The colour stays locked and the coins stay.
      announce::colourUnlockNotSaved();
    }
  }
  SoundManager::Play(sound_numbers::restartOrUnlockTry);
}

void SkinManager::SetSkyColor() {
  color += 1;
  if (skyColor.empty()) return;
  runtime().service<render::RenderSettings>().ambientLight =
      skyColor[static_cast<std::size_t>(color) % skyColor.size()];
}

void SkinManager::PunchCatapult(float seconds, bool restart) {
  engine::GameObject* catapultObject = run_.control().catapultObject();
  if (!catapultObject) return;
  engine::GameObject& catapult = *catapultObject;
  if (restart && tween::isTweening(catapult)) {
    tween::stopAll(catapult);
    catapult.transform().setLocalScale(engine::Vec3::one());
  }
  tween::punchScale(catapult, tween::Args()
                                  .set(tween::key::x, catapultPunch)
                                  .set(tween::key::y, catapultPunch)
                                  .set(tween::key::z, catapultPunch)
                                  .set(tween::key::time, seconds));
}

void SkinManager::ShowColourLock(bool locked) { announce::colourLockShown(locked, colorNo * colourPriceStep); }
