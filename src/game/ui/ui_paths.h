#pragma once
// The names and paths of the screen controls Ui_Manager looks up, each under the screen named
// in its comment. The scene creates every one of them with exactly this name.

#include <string_view>

namespace ui_paths {

// under canvasCamera
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view coinsText = "coins/coin";
inline constexpr std::string_view gems = "Gems";
inline constexpr std::string_view gemsText = "Gems/gems";
inline constexpr std::string_view loading = "loading";
// under ui_MainMenu
inline constexpr std::string_view shootBar = "shootBar";
inline constexpr std::string_view filler = "filler";  // under shootBar and trampolineBar
inline constexpr std::string_view wrongshoot = "wrongshoot";
// under ui_Gameplay
inline constexpr std::string_view Points_text = "Points_text";
inline constexpr std::string_view AnimatedPoint = "AnimatedPoint";
inline constexpr std::string_view meters = "meters";
inline constexpr std::string_view trampolineBar = "trampolineBar";
inline constexpr std::string_view bonusText = "bonusText";
inline constexpr std::string_view bonusTime = "bonusTime";
inline constexpr std::string_view bonusTimeText = "bonusTime/bonusTime";
inline constexpr std::string_view btn_Restart = "btn_Restart";
inline constexpr std::string_view AllDemos = "AllDemos";
// under ui_diaLOg
inline constexpr std::string_view levelFailed = "levelFailed";
inline constexpr std::string_view Points_text2 = "levelFailed/Points_text2";
inline constexpr std::string_view newrecord = "levelFailed/newrecord";
inline constexpr std::string_view btn_FreeCoin = "levelFailed/btn_FreeCoin";
inline constexpr std::string_view btn_Revive = "levelFailed/btn_Revive";
inline constexpr std::string_view levelComplete = "levelComplete";
inline constexpr std::string_view SkinStore = "SkinStore";
inline constexpr std::string_view SkinStoreBalls = "SkinStore/Balls";
inline constexpr std::string_view SkinStoreMsg = "SkinStore/Msg";
inline constexpr std::string_view SkinStoreMsgText = "SkinStore/Msg/Text";
// under SkinPanel; the tier names are also the tiers of the store buttons beneath them
inline constexpr std::string_view Common = "Common";
inline constexpr std::string_view Rare = "Rare";
inline constexpr std::string_view Legendary = "Legendary";
inline constexpr std::string_view skinname = "Icon/name";
// under ui_preMainMenu
inline constexpr std::string_view Skin = "Skin";
inline constexpr std::string_view btn_SkinOpen = "btn_SkinOpen";
inline constexpr std::string_view SkinMsg = "Skin/Msg";
inline constexpr std::string_view SkinMsgText = "Skin/Msg/Text";
// under each store button
inline constexpr std::string_view price = "price";
inline constexpr std::string_view selectLock = "select/lock";
inline constexpr std::string_view selectSelected = "select/selected";
// under each ball of the ball list ("ball" + index under SkinStore/Balls)
inline constexpr std::string_view ballUnlock = "unlock";
inline constexpr std::string_view ballLock = "lock";
inline constexpr std::string_view ballPrice = "price";
inline constexpr std::string_view ballSelect = "select";
inline constexpr std::string_view ballSelected = "selected";

}  // namespace ui_paths
