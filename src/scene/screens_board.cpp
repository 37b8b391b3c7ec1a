// The leaderboard panel on the pre-menu.

#include <string>

#include "game/ui/board_screen.h"
#include "scene/control_kit.h"
#include "scene/screens.h"

namespace scene {
namespace {
using namespace layout;

// Sets how many row labels are built; the last stands nine steps from kBoardFirstRow, so a larger
// count needs room in the panel.
constexpr int kBoardRows = 10;

// What "Change" offers, in turn: short enough for the board's 16 characters, and nobody's name.
const char* const kSuggestedNames[] = {"Swift Falcon", "Sky Otter",  "Bouncy Comet", "Red Kite",
                                       "Lucky Pebble", "Cloud Fox",  "Jumping Jade", "Blue Heron",
                                       "Star Gazer",   "Loop Lynx",  "Quiet Storm",  "Paper Plane"};

}  // namespace

// Builds the controls, hands the changing ones to the BoardScreen on the panel, and returns that
// screen so the caller can bind its open button. The buttons here call the same screen.
BoardScreen* buildBoardPanel(engine::Runtime& rt, engine::GameObject* parent) {
  engine::GameObject* panel =
      &kit::image(rt, parent, "LeaderboardPanel", kBoardPanel, colors::kPanel, kit::kRounded)->gameObject();
  auto* screen = panel->addComponent<BoardScreen>();
  // The panel is built at the first of these two places; the screen holds both, so a change to the
  // layout constants reaches it from here.
  screen->withBoard = {kBoardPanel.centre, kBoardPanel.size, kBoardPanel.edge};
  screen->withoutBoard = {kBoardPanelOffline.centre, kBoardPanelOffline.size, kBoardPanelOffline.edge};
  kit::label(rt, panel, "title", kBoardTitle, "Leaderboard", 64)->color = colors::kTitle;
  screen->status = kit::label(rt, panel, "status", kBoardStatus, "", 34);
  screen->statusColor = engine::Color::white();
  screen->problemColor = colors::kWarning;
  // Rows are numbered from 0 and go into the list in that order: "row3" is the fourth, three steps
  // from the first.
  for (int i = 0; i < kBoardRows; ++i) {
    const Place row{kBoardFirstRow.centre + engine::Vec2{0, kBoardRowStep * static_cast<float>(i)},
                    kBoardFirstRow.size};
    screen->rows.emplace_back(kit::label(rt, panel, "row" + std::to_string(i), row, "", 44));
  }
  screen->standing = kit::label(rt, panel, "standing", kBoardStanding, "", 44);
  // The name reads like a field: a tap on it brings up the keyboard; the label lies on top and
  // lets the tap through.
  controls::Button* edit = kit::button(rt, panel, "btn_EditName", kBoardName,
                                       kit::bind(screen, [](BoardScreen& b) { b.EditName(); }), colors::kCounterBack);
  screen->name = kit::label(rt, panel, "name", kBoardName, "", 44);
  controls::Button* change = kit::textButton(rt, panel, "btn_ChangeName", kBoardChangeName, "Change",
                                             kit::bind(screen, [](BoardScreen& b) { b.ChangeName(); }), colors::kPrimary, 44);
  // All three are children of the panel, so hiding the edit button would not hide the name lying
  // on it; they are listed together for that reason.
  screen->nameControls = {&edit->gameObject(), &screen->name->gameObject(), &change->gameObject()};
  kit::iconButton(rt, panel, "btn_BoardClose", kBoardClose, "close", {},
                  kit::bind(screen, [](BoardScreen& b) { b.Close(); }), colors::kWarning);
  for (const char* n : kSuggestedNames) screen->suggestedNames.emplace_back(n);
  // The panel starts hidden, and the caller's button opens it through the returned screen.
  panel->setActive(false);
  return screen;
}

}  // namespace scene
