#pragma once
// The look of the world and the ball: fog and trampoline colour of the current world, the ball's
// skin material, colour and trail colours, ambient light, the catapult's fade, the pre-menu
// colour picker, and the blast timer that destroys a ball that goes too long without a bounce.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/single_instance.h"

namespace render {
class Material;
class MeshRenderer;
class TrailRenderer;
}  // namespace render

class SkinManager : public engine::Behaviour, public engine::SingleInstance<SkinManager> {
 public:
  explicit SkinManager(RunContext& run) : run_(run) {}

  std::shared_ptr<render::Material> catapultMaterail;  // the catapult's main material
  std::shared_ptr<render::Material> catapultBaseMaterail;  // the catapult base's material
  std::shared_ptr<render::Material> trampolineMaterial;  // shared by every trampoline
  std::vector<engine::Color> playerColor;  // by colour index
  std::shared_ptr<render::Material> BallMaterial;  // the colour picker's material
  std::vector<std::string> ballTextures;  // no operation reads it

 private:
  engine::Color starting_color{};  // BallMaterial's colour at Start; no operation reads it

 public:
  engine::Ref<render::TrailRenderer> _TrailColor;  // the ball's trail
  std::vector<engine::Color> skyColor;  // ambient light cycle
  std::vector<engine::Color> trampolineColors;  // by world

 private:
  float ball_blast_timmer = 0;  // seconds since the last trampoline bounce

 public:
  engine::Ref<render::MeshRenderer> ballMeshRenderer;  // takes the chosen skin material
  std::vector<std::shared_ptr<render::Material>> allBallsMaterials;  // named by skin key
  std::vector<engine::Color> fogColors;  // by world
  std::int32_t skinNo = 0;  // the current world, 0 (water) or 1 (ground)
  std::int32_t deathTime = 15;  // seconds without a bounce before the ball blows up

 private:
  engine::Color SelectedColor{};  // the colour last applied to the ball

 public:
  static std::int32_t colorNo;  // the picker's colour index; survives a reload, never saved

 private:
  std::int32_t price = 0;  // price of the colour being unlocked
  std::int32_t color = 0;  // step of the ambient-light cycle

 public:
  // Registers the instance; catapult opaque, ball skin and the saved colour, world from
  // "worldno", trampoline and fog colours.
  void Awake() override;
  // Remembers the picker material's colour.
  void Start() override;
  // The blast timer (only while Running, outside the tutorial's early steps and power-ups).
  void Update() override;
  // The catapult back to opaque.
  void OnDisable() override;
  // Clears the instance slot if it still points here.
  void OnDestroy() override;

  // Restarts the blast countdown.
  void resetPlayerColor();
  // Both catapult materials get this alpha, colour unchanged.
  void MakeTransparent(float value);
  // The shared trampoline material shows the current world's colour.
  void ChangeTrampolineColor();
  // The ball shows the material named by the saved "SelectedBall".
  void _SetBallMaterial();
  // The ball and its trail show the colour of the saved "textureSelected".
  void SetBallTexture();
  // The colour picker's step by x, wrapping at both ends; owned colours become the choice.
  void colorChangeButton(int x);
  // Applies colour `index` to the ball material and the trail.
  void BallColor_changer(int index);
  // Buys the shown colour for colorNo × 1000 coins when affordable.
  void OnBallUnlock();
  // Next ambient-light colour.
  void SetSkyColor();

  // Seconds counted by the blast timer (for the HUD and the host).
  float blastTimer() const { return ball_blast_timmer; }
  // The colour of the ball as it will be thrown: its material's.
  engine::Color wornColour() const;
  // Whether the ball wears the colour picker's material (the starter skin), so that the colour
  // picked is the one thrown; another skin keeps its own colour.
  bool wearsPickedColour() const;

 private:
  // A punch of the catapult's scale by 0.2 over `seconds`; `restart` first ends a running tween
  // on the catapult and puts its scale back to 1.
  void PunchCatapult(float seconds, bool restart);
  // Announces the picker's lock: the picked colour is locked (with its price) or owned.
  void ShowColourLock(bool locked);
  // Colour `index` on the ball material and the trail, without a sound.
  void paintBall(int index);
  RunContext& run_;
};
