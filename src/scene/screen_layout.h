#pragma once
// Where every screen control sits: centre and size in the portrait reference canvas of
// 1080×1920 pixels (origin bottom left, y up). Thumbs reach the lower third, so the controls a
// run needs sit there; counters and scores sit along the top edge where play never covers them.
// The middle of the screen belongs to the world: the menu camera looks straight at the ball on
// the catapult, so that spot stays clear except for what is about the ball itself.
// On a phone taller than 9:16 the canvas sits in the middle with bars above and below it: what
// sits along the top or the bottom edge moves out to that edge of the screen (kTop, kBottom), so
// that it stays under the thumb and out of the world's way, and a panel that covers the screen
// below the counters reaches both edges (kBothEdges). The rest keeps its place in the canvas.

#include "platform/controls/canvas.h"
#include "platform/runtime/math.h"

namespace scene::layout {

struct Place {
  engine::Vec2 centre;
  engine::Vec2 size;
  controls::Edge edge = controls::Edge::None;
};
inline constexpr controls::Edge kTop = controls::Edge::Top;
inline constexpr controls::Edge kBottom = controls::Edge::Bottom;
inline constexpr controls::Edge kBothEdges = controls::Edge::Both;

inline constexpr Place kFullScreen{{540, 960}, {1080, 1920}};  // screen roots
// A veil (and a hint, which is one) reaches past the reference canvas to the edges of the screen
// whatever its shape: on a phone taller or wider than 9:16 the canvas leaves bars, and a veil
// that stopped at them would leave the world bright and touchable there.
inline constexpr Place kVeil{{540, 960}, {1080 * 3, 1920 * 3}};

// ---- canvasCamera: always-shown counters, top-left, out of the way of play ----
// Each counter is a dark pill with its coin or gem picture at the left end and the amount after it.
inline constexpr Place kCoinsBack{{170, 1840}, {280, 100}, kTop};
inline constexpr Place kSaveNotice{{540, 1750}, {1040, 50}, kTop};  // under the counters
inline constexpr Place kCoins{{80, 1840}, {84, 84}, kTop};
inline constexpr Place kCoinsText{{200, 1840}, {160, 80}, kTop};
inline constexpr Place kGemsBack{{470, 1840}, {280, 100}, kTop};
inline constexpr Place kGems{{380, 1840}, {84, 84}, kTop};
inline constexpr Place kGemsText{{500, 1840}, {160, 80}, kTop};

// ---- ui_preMainMenu ----
inline constexpr Place kTitle{{540, 1560}, {900, 170}};       // the game's name over the course
inline constexpr Place kStart{{540, 420}, {520, 170}};        // big, under the thumb
inline constexpr Place kBallSkinThings{{540, 760}, {1080, 600}};
// The colour picker sits round the ball itself (the middle of the menu camera's view): arrows on
// either side, the lock on the ball, and the unlock offer where Start was (it hides while the
// colour is locked).
inline constexpr Place kBallLock{{540, 960}, {100, 100}};
inline constexpr Place kColorLeft{{300, 960}, {130, 130}};
inline constexpr Place kColorRight{{780, 960}, {130, 130}};
inline constexpr Place kBallUnlock{{540, 420}, {520, 170}};
// Text only, just above the ball on the catapult it talks about, so it never takes a tap meant
// for the catapult.
inline constexpr Place kCatapultHint{{540, 1140}, {900, 80}};
inline constexpr Place kBallUnlockText{{540, 455}, {480, 70}};
inline constexpr Place kBallPrice{{540, 382}, {480, 56}};
inline constexpr Place kSkinOpen{{190, 200}, {300, 120}, kBottom};    // bottom corner, clear of Start
inline constexpr Place kSoundToggle{{560, 200}, {380, 110}, kBottom};  // between "Balls" and "Demo", wide for "Sound off"
// The store and the colour list take the whole screen below the counters, so no control of the
// menu behind them peeks out at an edge.
inline constexpr Place kBelowCounters{{540, 885}, {1080, 1770}, kBothEdges};
inline constexpr Place kSkin = kBelowCounters;               // the store panel, over the menu
inline constexpr Place kBoardOpen{{845, 1840}, {410, 100}, kTop};  // top right, beside the counters
// The leaderboard panel, over the menu like the store: title, status line, ten rows, then the
// player's own line and name with its change button, all above the thumb's corner buttons.
inline constexpr Place kBoardPanel = kBelowCounters;
// Without a board the panel is a card round its title, the status line and the best kept here.
inline constexpr Place kBoardPanelOffline{{540, 1510}, {1000, 380}};
inline constexpr Place kBoardTitle{{540, 1580}, {700, 100}};
inline constexpr Place kBoardClose{{960, 1620}, {100, 100}};
inline constexpr Place kBoardStatus{{540, 1480}, {960, 60}};
inline constexpr Place kBoardFirstRow{{540, 1400}, {900, 64}};
inline constexpr float kBoardRowStep = -70;                   // to the next row, downwards
inline constexpr Place kBoardStanding{{540, 640}, {960, 64}};
inline constexpr Place kBoardName{{380, 550}, {620, 80}};
inline constexpr Place kBoardChangeName{{830, 550}, {260, 100}};
inline constexpr Place kSkinPanel{{540, 1060}, {960, 900}};
inline constexpr Place kTierIcon{{540, 1520}, {420, 110}};    // "Icon" with the tier name
inline constexpr Place kTierLeft{{150, 1520}, {120, 120}};
inline constexpr Place kTierRight{{930, 1520}, {120, 120}};
inline constexpr Place kSkinClose{{990, 1690}, {100, 100}};  // the corner, clear of the arrow
inline constexpr Place kSkinMsg{{540, 600}, {820, 130}};      // refusal message, below the grid
inline constexpr Place kStoreButtonsFirst{{195, 1270}, {180, 180}};  // top-left ball of the grid
inline constexpr engine::Vec2 kStoreButtonStep{230, -310};    // to the next column / row
inline constexpr int kStoreColumns = 4;
inline constexpr engine::Vec2 kStorePriceOffset{0, -125};     // price under each ball
inline constexpr engine::Vec2 kStorePriceSize{190, 50};
inline constexpr engine::Vec2 kStoreLockOffset{60, 60};       // lock mark on the ball's shoulder
inline constexpr engine::Vec2 kStoreLockSize{70, 70};
inline constexpr engine::Vec2 kStoreSelectedSize{214, 214};   // ring round the chosen ball

// ---- ui_MainMenu ----
inline constexpr Place kShootBar{{960, 960}, {90, 900}};      // tall bar on the right edge
inline constexpr Place kShootBarHalf{{960, 960}, {90, 8}};    // a line across it at half
inline constexpr Place kShootBarLabel{{960, 1460}, {200, 60}};
inline constexpr Place kWrongShoot{{450, 1290}, {700, 150}};  // two lines, clear of the bar
inline constexpr Place kShootButton{{540, 260}, {640, 200}, kBottom};
inline constexpr Place kGemVideoButton{{210, 1700}, {380, 110}, kTop};
inline constexpr Place kSkinStoreButton{{880, 1700}, {320, 110}, kTop};
inline constexpr Place kMenuBest{{540, 1580}, {520, 80}, kTop};  // the best distance, under the offers
inline constexpr Place kWatchBestButton{{540, 1470}, {580, 100}, kTop};  // under the best distance
// Under the bar's refusal, which may show at the same time.
inline constexpr Place kWatchBoardsBestButton{{540, 1140}, {620, 90}, kTop};

// ---- ui_Gameplay ----
// The distance reads as one word: the number ends where the unit begins.
inline constexpr Place kPointsText{{400, 1700}, {360, 130}, kTop};
inline constexpr Place kAnimatedPoint{{540, 1580}, {300, 80}, kTop};
inline constexpr Place kMeters{{640, 1690}, {80, 80}, kTop};
inline constexpr Place kTrampolineBar{{540, 1480}, {600, 44}, kTop};
inline constexpr Place kBonusText{{200, 1380}, {300, 90}};
inline constexpr Place kBonusTime{{880, 1380}, {200, 90}};
inline constexpr Place kRestartButton{{990, 1790}, {120, 120}, kTop};  // top-right, away from steering
// A hint's words above the ball (the middle of the view), the gesture it asks for below it.
inline constexpr Place kHintText{{540, 1260}, {900, 240}};
inline constexpr Place kHintHand{{540, 700}, {150, 150}};
inline constexpr float kHintArrowGap = 160;
inline constexpr engine::Vec2 kHintArrowSize{100, 100};
inline constexpr Place kHintClose{{540, 480}, {380, 140}};
inline constexpr Place kCoinDoubleIcon{{90, 1240}, {110, 110}};
inline constexpr Place kMultiplyScoreIcon{{90, 1110}, {110, 110}};
inline constexpr engine::Vec2 kPowerUpLabelOffset{95, 0};  // "x2" beside its picture
inline constexpr engine::Vec2 kPowerUpLabelSize{110, 70};

// ---- ui_diaLOg ----
inline constexpr Place kLevelFailed{{540, 960}, {920, 1160}};
inline constexpr Place kFailedPoints{{540, 1240}, {620, 170}};
inline constexpr Place kFailedUnit{{540, 1120}, {620, 60}};
inline constexpr Place kNewRecord{{540, 1390}, {620, 90}};
inline constexpr Place kFailedBest{{540, 1045}, {620, 70}};
// The offers' slots, top down; the shown ones close up above Retry and Home.
inline constexpr Place kFreeCoin{{540, 900}, {600, 130}};
inline constexpr Place kRevive{{540, 740}, {600, 130}};
inline constexpr Place kRetry{{370, 560}, {320, 140}};
inline constexpr Place kHome{{710, 560}, {320, 140}};
inline constexpr Place kLevelComplete{{540, 960}, {920, 900}};
inline constexpr Place kContinue{{540, 700}, {440, 140}};
inline constexpr Place kSkinStore = kBelowCounters;
inline constexpr Place kSkinStoreTitle{{540, 1570}, {800, 100}};
inline constexpr Place kSkinStoreMsg{{540, 1475}, {900, 50}};  // refusal message, under the title
inline constexpr Place kBallsFirst{{290, 1330}, {170, 170}};  // top-left ball of the list
inline constexpr engine::Vec2 kBallStep{250, -330};
inline constexpr int kBallColumns = 3;
inline constexpr engine::Vec2 kBallButtonOffset{0, -120};     // "unlock" or "select", one at a time
inline constexpr engine::Vec2 kBallButtonSize{200, 64};
inline constexpr engine::Vec2 kBallPriceOffset{0, -175};
inline constexpr engine::Vec2 kBallPriceSize{200, 45};
inline constexpr engine::Vec2 kBallLockSize{80, 80};
inline constexpr engine::Vec2 kBallSelectedSize{205, 205};
inline constexpr Place kStoreBack{{540, 380}, {320, 130}};
inline constexpr Place kSkinStoreNote{{540, 700}, {900, 60}};  // between the list and Back

// Draw order of the screens: the veil and counters above everything, dialogs above menus.
inline constexpr int kOrderMainMenu = 1;
inline constexpr int kOrderGameplay = 2;
inline constexpr int kOrderPreMainMenu = 3;
inline constexpr int kOrderDialog = 4;
inline constexpr int kOrderCanvasCamera = 10;

}  // namespace scene::layout
