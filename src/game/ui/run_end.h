#pragma once
// The run-end screens under the dialog layer (ui_diaLOg): "levelFailed" with its revive and
// free-coin offers, and "levelComplete".
//
//   controls  "levelFailed" with "Points_text2" (the run's meters), "newrecord", the best
//             distance "best", "btn_FreeCoin", "btn_Revive", "btn_Retry" and "btn_Home";
//             "levelComplete"
//   enter     1 s after the run ends (the HUD closes at once when it failed); the failed screen
//             offers the revive (once per scene load) and the free coins while a rewarded video
//             is ready and the tutorial is over, and shows a video ad every second time
//   leave     a revive: back to the HUD
//   update    the run's meters, and "newrecord" once the best distance is passed; the offers
//             that are shown close up above Retry and Home, so a hidden one leaves no hole

class Ui_Manager;

namespace engine {
class GameObject;
}
namespace controls {
class Text;
}

#include "game/ui/closing_column.h"
#include "platform/runtime/handle.h"

class RunEnd {
 public:
  // The run-end screens open this long after the run ends.
  static constexpr float kScreenDelay = 1.0f;

  explicit RunEnd(Ui_Manager& ui) : ui_(ui) {}

  void bind();
  // Opens the failed screen with its revive and free-coin offers and paces the video ads.
  void LevelFailedDelay();
  // Opens the completed screen.
  void LevelCompleteDelay();
  // Back into play after a revive: dialogs down.
  void leave();
  // Hides the free-coin offer.
  void FreeCoinDisable();
  // Writes the run's whole meters.
  void showDistance(int meters);
  void showNewRecord();

 private:
  Ui_Manager& ui_;
  engine::Ref<controls::Text> points_text;  // "levelFailed/Points_text2"
  engine::Ref<controls::Text> newrecord;    // "levelFailed/newrecord"
  ClosingColumn failedColumn;               // the offers, then Retry and Home
};
