#include "scene/catapult_colours.h"

#include <array>

#include "game/looks/catapult_skin_changer.h"
#include "game/looks/skin_manager.h"
#include "game/state/run_context.h"
#include "platform/controls/button.h"
#include "scene/control_kit.h"
#include "scene/screens.h"

namespace scene {
namespace {

// Each set colours the arm (first) and the base (second); a soft glow of the same hue keeps the
// catapult readable against both worlds' fog. Alphas are 1: the throw's fade sets its own.
constexpr std::array<AllColors, 4> kCatapultColours{{
    {{{0.80f, 0.52f, 0.25f, 1}, {0.10f, 0.05f, 0.0f, 1}}, {{0.45f, 0.30f, 0.18f, 1}, {0, 0, 0, 1}}},  // wood
    {{{0.85f, 0.15f, 0.15f, 1}, {0.35f, 0.02f, 0.02f, 1}}, {{0.25f, 0.25f, 0.28f, 1}, {0, 0, 0, 1}}},  // racing red
    {{{0.15f, 0.55f, 0.95f, 1}, {0.02f, 0.18f, 0.40f, 1}}, {{0.90f, 0.90f, 0.92f, 1}, {0.05f, 0.05f, 0.08f, 1}}},  // ice
    {{{0.20f, 0.85f, 0.35f, 1}, {0.05f, 0.35f, 0.08f, 1}}, {{0.12f, 0.12f, 0.12f, 1}, {0.0f, 0.10f, 0.02f, 1}}},  // neon
}};

// The buttons that leave the catapult's menu for a screen in which taps must not recolour it
// (the ball list, still in Loading), and the ones that come back.
constexpr std::array<const char*, 1> kOtherMenuButtons{"btn_SkinStore"};
constexpr std::array<const char*, 1> kMainMenuButtons{"SkinStore/btn_Back"};
// Leaving the pre-menu ends the invitation: the catapult can no longer be recoloured, and the
// hint must not follow the player into the throw.
constexpr const char* kStartButton = "ui_preMainMenu/Start";
constexpr const char* kShootButton = "ui_MainMenu/btn_Shoot";

void bindAll(engine::Runtime& rt, const char* const* names, std::size_t count, CatapultSkinChanger* changer,
             void (CatapultSkinChanger::*op)()) {
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* o = rt.findPath(names[i]);
    auto* b = o ? o->getComponent<controls::Button>() : nullptr;
    if (b) b->onClick.addListener(kit::bind(changer, [op](CatapultSkinChanger& c) { (c.*op)(); }));
  }
}

void hideOnLeavingMenu(engine::Runtime& rt, engine::GameObject* hint) {
  auto hide = [ref = engine::Ref<engine::GameObject>(hint)] {
    if (ref) ref->setActive(false);
  };
  if (engine::GameObject* start = rt.findPath(kStartButton, true))
    if (auto* b = start->getComponent<controls::Button>()) b->onClick.addListener(hide);
  if (engine::GameObject* shoot = rt.findPath(kShootButton, true))
    if (auto* press = shoot->getComponent<controls::PointerHandlers>()) press->onPointerDown.addListener(hide);
}

}  // namespace

void addCatapultColours(engine::Runtime& rt, RunContext& run) {
  engine::GameObject* catapult = rt.find("catapult", true);
  SkinManager* skins = rt.findObjectOfType<SkinManager>(true);
  if (!catapult || !skins) return;
  auto* changer = catapult->addComponent<CatapultSkinChanger>(run);
  // The same materials the throw fades, so a chosen colour is also the one that fades.
  changer->mat1 = skins->catapultMaterail;
  changer->mat2 = skins->catapultBaseMaterail;
  changer->allColors.assign(kCatapultColours.begin(), kCatapultColours.end());
  // The hint shows on the pre-menu, the one screen on which a cold start accepts taps.
  engine::GameObject* menu = rt.find("ui_preMainMenu", true);
  engine::GameObject* hint = menu ? menu->find("catapultHint") : nullptr;
  if (!hint) hint = buildCatapultHint(rt, kit::screen(rt, "catapultHintCanvas", layout::kOrderPreMainMenu));
  changer->demo = hint;
  hideOnLeavingMenu(rt, changer->demo.get());
  bindAll(rt, kOtherMenuButtons.data(), kOtherMenuButtons.size(), changer, &CatapultSkinChanger::OnOtherMenu);
  bindAll(rt, kMainMenuButtons.data(), kMainMenuButtons.size(), changer, &CatapultSkinChanger::OnMainMenu);
}

}  // namespace scene
