#pragma once
// The game scene's screens, each built as one canvas with the controls the screen manager
// looks up, named and nested as it expects, and bound to the manager's operations.

#include "platform/runtime/runtime.h"

#include <string_view>

class BoardScreen;
class Ui_Manager;

namespace scene {

// Counters "coins"/"coin", "Gems"/"gems", the loading veil "loading" and the notice
// "saveNotice", up while progress cannot be saved.
engine::GameObject* buildCanvasCamera(engine::Runtime& rt);
// The pre-menu: "Start", the ball choice "BallSkinThings", the store "Skin" with its skin
// panel; fills the manager's SkinPanel and store pictures and prices.
// Other entries of the pre-menu go into its group "extras", drawn under the open store.
engine::GameObject* buildPreMainMenu(engine::Runtime& rt, Ui_Manager& ui);
// The leaderboard panel "LeaderboardPanel" under the pre-menu `parent`, hidden until its
// button opens it; the panel's screen, to bind that button to.
BoardScreen* buildBoardPanel(engine::Runtime& rt, engine::GameObject* parent);
inline constexpr std::string_view kPreMenuExtras = "extras";
// The hint that invites the player to tap the catapult, "catapultHint" under `parent`, hidden
// until the catapult's colour changer shows it. The pre-menu holds one.
engine::GameObject* buildCatapultHint(engine::Runtime& rt, engine::GameObject* parent);
// The main menu: "shootBar"/"filler" with its sweep, "wrongshoot", "btn_Shoot", the gem-video
// and ball-list buttons; fills the manager's gemVideoAdButton.
engine::GameObject* buildMainMenu(engine::Runtime& rt, Ui_Manager& ui);
// The in-run HUD: scores, damage bar, bonus, restart button, tutorial hints, power-up icons.
engine::GameObject* buildGameplay(engine::Runtime& rt, Ui_Manager& ui);
// The dialog layer: "levelFailed", "levelComplete" and the ball list "SkinStore" with its
// refusal message "Msg".
engine::GameObject* buildDialog(engine::Runtime& rt, Ui_Manager& ui);

}  // namespace scene
