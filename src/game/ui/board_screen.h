#pragma once
// BoardScreen: the leaderboard panel the pre-menu's "Leaderboard" button opens. It shows the
// online board's top 10, the player's best and rank, and the player's display name, which the
// player types (a tap on the name brings up the keyboard; Enter keeps it, Escape leaves it) or
// steps through suggestions with a button; a line says when the board is offline (none set up,
// or none answering), and then the best distance kept on this device stands in for the list, or
// what became of the player's last run (checked, then its rank, or refused); with none set up
// the panel shrinks to those two lines under its title. It only reads the
// leaderboard service (and asks it to refresh when opened, or to rename); nothing in the game
// calls it.
//
//   controls  the panel "LeaderboardPanel" on the pre-menu, its rows, "standing", "status",
//             "name" over "btn_EditName", "btn_ChangeName" and "btn_BoardClose"
//   enter     Open, from the pre-menu's button
//   leave     Close
//   update    while open: the texts follow the service's answers; while the name is typed,
//             the frame's typing edits it under the board's name rules

#include <cstdint>
#include <string>
#include <vector>

#include "board_protocol.h"
#include "platform/controls/canvas.h"
#include "platform/controls/text.h"
#include "platform/input/text_entry.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/single_instance.h"

namespace services {
struct BoardView;
class OnlineBoard;
}  // namespace services

class BoardScreen : public engine::Behaviour, public engine::SingleInstance<BoardScreen> {
 public:
  // ---- set in the scene ----
  std::vector<engine::Ref<controls::Text>> rows;  // the top list, best first
  engine::Ref<controls::Text> standing;           // the player's best and rank
  engine::Ref<controls::Text> status;             // loading, offline, or the last run
  engine::Color statusColor, problemColor;        // the status line's, and a refused name's
  engine::Ref<controls::Text> name;               // the player's display name
  // The name and the controls that change it, shown only with an online board.
  std::vector<engine::Ref<engine::GameObject>> nameControls;
  // The names "Change" steps through, in order (each a valid board name).
  std::vector<std::string> suggestedNames;
  // The panel's place (its Rect's) with a board, and without one: only round the title, the
  // status line and the best kept here, not over a screen of empty rows.
  struct PanelPlace {
    engine::Vec2 centre, size;
    controls::Edge edge = controls::Edge::None;
    void applyTo(controls::Rect& rect) const;
  };
  PanelPlace withBoard, withoutBoard;

  // What the texts say for a view of the board (null: no online board) and the best distance
  // kept on this device.
  struct Texts {
    std::vector<std::string> rows;
    std::string standing;
    std::string status;
  };
  static Texts textsFor(const services::BoardView* view, int localBest);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Shows the panel and asks the board for fresh answers.
  void Open();
  void Close();
  // The next suggested name after the current one.
  void ChangeName();
  // Takes a name the player typed; a refused one leaves the name as it was, with the reason in
  // the status line.
  void SetName(const std::string& typed);
  // Opens the name for typing, starting from the name as it is (a tap on the name).
  void EditName();
  bool editingName() const { return editing_; }

 private:
  void show();
  void takeTyping();
  void stopEditing();
  services::OnlineBoard* board() const;

  // Only what the board takes can be typed: its characters, up to its length.
  input::TextField field_{board_protocol::nameCharacter, board_protocol::kMaxNameLength};
  bool editing_ = false;

  int shownRevision_ = -1;  // the view's revision the texts show
  std::string problem_;     // why the last name was refused, until the next change
};
