#include "scene/catapult_colours.h"

#include <array>

#include "game/looks/catapult_skin_changer.h"
#include "game/looks/skin_manager.h"
#include "platform/controls/button.h"
#include "scene/control_kit.h"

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

// The hint shows on the pre-menu, the one screen on which a cold start accepts taps, along the
// top edge clear of the start and store controls. Text only, so it never takes a touch meant
// for the catapult.
constexpr layout::Place kHint{{540, 1720}, {900, 80}};

// The buttons that leave the catapult's menu for a screen in which taps must not recolour it
// (the ball list, still in Loading), and the ones that come back.
constexpr std::array<const char*, 1> kOtherMenuButtons{"btn_SkinStore"};
constexpr std::array<const char*, 1> kMainMenuButtons{"SkinStore/btn_Back"};

void bindAll(engine::Runtime& rt, const char* const* names, std::size_t count, CatapultSkinChanger* changer,
             void (CatapultSkinChanger::*op)()) {
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* o = rt.findPath(names[i]);
    auto* b = o ? o->getComponent<controls::Button>() : nullptr;
    if (b) b->onClick.addListener(kit::bind(changer, [op](CatapultSkinChanger& c) { (c.*op)(); }));
  }
}

}  // namespace

void addCatapultColours(engine::Runtime& rt) {
  engine::GameObject* catapult = rt.find("catapult", true);
  SkinManager* skins = rt.findObjectOfType<SkinManager>(true);
  if (!catapult || !skins) return;
  auto* changer = catapult->addComponent<CatapultSkinChanger>();
  // The same materials the throw fades, so a chosen colour is also the one that fades.
  changer->mat1 = skins->catapultMaterail;
  changer->mat2 = skins->catapultBaseMaterail;
  changer->allColors.assign(kCatapultColours.begin(), kCatapultColours.end());
  engine::GameObject* menu = rt.find("ui_preMainMenu", true);
  if (!menu) menu = kit::screen(rt, "catapultHintCanvas", layout::kOrderPreMainMenu);
  changer->demo = &kit::label(rt, menu, "catapultHint", kHint, "Tap the catapult to change its colours", 44)->gameObject();
  changer->demo->setActive(false);
  bindAll(rt, kOtherMenuButtons.data(), kOtherMenuButtons.size(), changer, &CatapultSkinChanger::OnOtherMenu);
  bindAll(rt, kMainMenuButtons.data(), kMainMenuButtons.size(), changer, &CatapultSkinChanger::OnMainMenu);
}

}  // namespace scene
