#pragma once
// Where every screen control sits: centre and size in the portrait reference canvas of
// 1080×1920 pixels (origin bottom left, y up). Thumbs reach the lower third, so the controls a
// run needs sit there; counters and scores sit along the top edge where play never covers them.

#include "platform/runtime/math.h"

namespace scene::layout {

struct Place {
  engine::Vec2 centre;
  engine::Vec2 size;
};

inline constexpr Place kFullScreen{{540, 960}, {1080, 1920}};  // veils, hints, screen roots

// ---- canvasCamera: always-shown counters, top-left, out of the way of play ----
inline constexpr Place kCoins{{170, 1840}, {280, 100}};
inline constexpr Place kCoinsText{{200, 1840}, {180, 80}};  // beside the coin icon
inline constexpr Place kGems{{470, 1840}, {280, 100}};
inline constexpr Place kGemsText{{500, 1840}, {180, 80}};

// ---- ui_preMainMenu ----
inline constexpr Place kStart{{540, 420}, {520, 170}};        // big, under the thumb
inline constexpr Place kBallSkinThings{{540, 760}, {620, 200}};
inline constexpr Place kBallLock{{380, 760}, {90, 90}};
inline constexpr Place kBallUnlock{{640, 770}, {280, 110}};
inline constexpr Place kBallPrice{{640, 690}, {280, 60}};
inline constexpr Place kSkinOpen{{540, 1010}, {420, 130}};
inline constexpr Place kSkin{{540, 1080}, {1020, 1180}};      // the store panel, over the menu
inline constexpr Place kSkinPanel{{540, 1060}, {960, 900}};
inline constexpr Place kTierIcon{{540, 1520}, {420, 110}};    // "Icon" with the tier name
inline constexpr Place kTierLeft{{150, 1520}, {130, 130}};
inline constexpr Place kTierRight{{930, 1520}, {130, 130}};
inline constexpr Place kSkinClose{{960, 1620}, {100, 100}};
inline constexpr Place kSkinMsg{{540, 600}, {820, 130}};      // refusal message, below the grid
inline constexpr Place kStoreButtonsFirst{{195, 1250}, {200, 250}};  // top-left ball button
inline constexpr engine::Vec2 kStoreButtonStep{230, -310};    // to the next column / row
inline constexpr int kStoreColumns = 4;
inline constexpr engine::Vec2 kStorePriceOffset{0, -100};     // price under each ball
inline constexpr engine::Vec2 kStorePriceSize{190, 50};
inline constexpr engine::Vec2 kStoreLockOffset{65, 90};       // lock mark in the top corner
inline constexpr engine::Vec2 kStoreLockSize{60, 60};
inline constexpr engine::Vec2 kStoreSelectedSize{214, 264};   // frame round the chosen ball

// ---- ui_MainMenu ----
inline constexpr Place kShootBar{{960, 960}, {90, 900}};      // tall bar on the right edge
inline constexpr Place kWrongShoot{{540, 1300}, {900, 140}};
inline constexpr Place kShootButton{{540, 300}, {420, 220}};
inline constexpr Place kGemVideoButton{{170, 1700}, {260, 110}};
inline constexpr Place kSkinStoreButton{{910, 1700}, {260, 110}};

// ---- ui_Gameplay ----
inline constexpr Place kPointsText{{540, 1700}, {500, 130}};
inline constexpr Place kAnimatedPoint{{540, 1580}, {300, 80}};
inline constexpr Place kMeters{{780, 1700}, {120, 80}};       // the unit beside the meters
inline constexpr Place kTrampolineBar{{540, 1480}, {600, 50}};
inline constexpr Place kBonusText{{200, 1380}, {260, 90}};
inline constexpr Place kBonusTime{{880, 1380}, {200, 90}};
inline constexpr Place kRestartButton{{990, 1790}, {120, 120}};  // top-right, away from steering
inline constexpr Place kHintClose{{540, 480}, {380, 140}};
inline constexpr Place kCoinDoubleIcon{{110, 1240}, {110, 110}};
inline constexpr Place kMultiplyScoreIcon{{110, 1110}, {110, 110}};

// ---- ui_diaLOg ----
inline constexpr Place kLevelFailed{{540, 960}, {920, 1160}};
inline constexpr Place kFailedPoints{{540, 1240}, {620, 170}};
inline constexpr Place kNewRecord{{540, 1390}, {620, 90}};
inline constexpr Place kFreeCoin{{540, 920}, {580, 140}};
inline constexpr Place kRevive{{540, 760}, {580, 140}};
inline constexpr Place kRetry{{375, 540}, {310, 140}};
inline constexpr Place kHome{{705, 540}, {310, 140}};
inline constexpr Place kLevelComplete{{540, 960}, {920, 900}};
inline constexpr Place kContinue{{540, 700}, {440, 140}};
inline constexpr Place kSkinStore{{540, 960}, {1020, 1420}};
inline constexpr Place kBallsFirst{{290, 1350}, {220, 220}};  // top-left ball of the list
inline constexpr engine::Vec2 kBallStep{250, -280};
inline constexpr int kBallColumns = 3;
inline constexpr engine::Vec2 kBallUnlockOffset{0, -85};
inline constexpr engine::Vec2 kBallUnlockSize{190, 60};
inline constexpr engine::Vec2 kBallPriceOffset{0, -130};
inline constexpr engine::Vec2 kBallPriceSize{190, 45};
inline constexpr engine::Vec2 kBallSelectOffset{0, 85};
inline constexpr engine::Vec2 kBallSelectSize{190, 60};
inline constexpr engine::Vec2 kBallLockSize{80, 80};
inline constexpr Place kStoreBack{{540, 380}, {320, 130}};

// Draw order of the screens: the veil and counters above everything, dialogs above menus.
inline constexpr int kOrderMainMenu = 1;
inline constexpr int kOrderGameplay = 2;
inline constexpr int kOrderPreMainMenu = 3;
inline constexpr int kOrderDialog = 4;
inline constexpr int kOrderCanvasCamera = 10;

}  // namespace scene::layout
