/*
 * Draws the leaderboard panel from a view of the online board and passes the player's name changes
 * to that board. Text flows one way: textsFor turns a view and the local best into strings, and
 * show writes them into the scene's controls. Update calls show again when the view's revision
 * differs from the one last drawn, while opening, renaming and typing call it directly. While a
 * name is typed, editing_ and the platform's text input go on and off together, and problem_ holds
 * a refusal over the status line until it is cleared.
 */
#include "game/ui/board_screen.h"

#include <algorithm>

#include "game/progress/leader_board.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "platform/input/input.h"
#include "platform/runtime/object.h"
#include "platform/services/leaderboard.h"
#include "platform/services/online_board.h"

namespace {

std::string meters(std::int64_t m) { return std::to_string(m) + " m"; }

// "a name must ..." as a line of its own.
std::string sentence(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text + ".";
}

std::string localLine(int localBest) { return "Your best on this device: " + meters(localBest); }

// The board ranks a run once it has replayed it.
std::string lastRunLine(const services::BoardView::LastRun& run) {
  using Verdict = services::BoardView::LastRun::Verdict;
  const std::string yours = "Your " + meters(run.score) + " run";
  switch (run.verdict) {
    case Verdict::Checking: break;
    case Verdict::Accepted:
      // A rank of 0 or less means there is none to show. A run of 814 with rank 7 reads "Your 814
      // m run: rank 7".
      return run.rank > 0 ? yours + ": rank " + std::to_string(run.rank) : yours + " is on the board.";
    case Verdict::Refused: return yours + " was refused.";
  }
  return yours + ": checking…";
}

}  // namespace

BoardScreen::Texts BoardScreen::textsFor(const services::BoardView* view, int localBest) {
  using Status = services::BoardView::Status;
  Texts t;
  // Offline, the best kept here takes the top of the panel, where the list would be.
  if (!view) {
    t.status = "The leaderboard is offline: scores stay on this device.";
    t.rows = {localLine(localBest)};
    return t;
  }
  if (view->status == Status::Unreachable) {
    t.status = "The leaderboard is offline right now: scores are sent later.";
    t.rows = {localLine(localBest)};
    return t;
  }
  // Rows and standing stay empty here, so show blanks whatever they held before.
  if (view->status != Status::Ready) {
    t.status = "Loading...";
    return t;
  }
  for (const services::BoardView::Entry& e : view->top)
    t.rows.push_back(std::to_string(e.rank) + ".  " + e.name + "  " + meters(e.score));
  // The last run takes the status line even when the list is empty.
  if (view->lastRun) {
    t.status = lastRunLine(*view->lastRun);
  } else if (view->top.empty()) {
    t.status = "No scores yet: be the first!";
  }
  t.standing = view->player ? "Your best: " + meters(view->player->best) + ", rank " +
                                  std::to_string(view->player->rank)
                            : "No score of yours on the board yet.";
  return t;
}

void BoardScreen::PanelPlace::applyTo(controls::Rect& rect) const {
  rect.anchoredPosition = centre;
  rect.size = size;
  rect.edge = edge;
}

void BoardScreen::Awake() { claimInstance(); }

// The keyboard never stays up for a panel that is gone.
void BoardScreen::OnDisable() { stopEditing(); }

void BoardScreen::OnDestroy() {
  releaseInstance();
}

services::OnlineBoard* BoardScreen::board() const {
  services::Leaderboard* service = LeaderBoard::service();
  return service ? service->online() : nullptr;
}

void BoardScreen::Open() {
  gameObject().setActive(true);
  problem_.clear();
  if (services::OnlineBoard* b = board()) b->refresh();
  show();
}

void BoardScreen::Close() { gameObject().setActive(false); }

void BoardScreen::Update() {
  if (editing_) takeTyping();
  services::OnlineBoard* b = board();
  if (b && b->view().revision != shownRevision_) show();
}

void BoardScreen::ChangeName() {
  services::OnlineBoard* b = board();
  if (!b || suggestedNames.empty()) return;
  // Typing ends first, so the redraw in SetName shows the board's name and not the half-typed one.
  stopEditing();
  auto current = std::find(suggestedNames.begin(), suggestedNames.end(), b->playerName());
  // With three suggestions, index 2 gives (2 + 1) % 3 = 0; a name not in the list also starts at
  // 0. The empty list has returned above, so the remainder never divides by zero.
  const std::size_t next =
      current == suggestedNames.end() ? 0 : (current - suggestedNames.begin() + 1) % suggestedNames.size();
  SetName(suggestedNames[next]);
}

void BoardScreen::SetName(const std::string& typed) {
  services::OnlineBoard* b = board();
  if (!b) return;
  problem_ = b->rename(typed);
  show();
}

void BoardScreen::EditName() {
  services::OnlineBoard* b = board();
  // A second tap while typing must not reset the field, or the letters typed so far would be lost.
  if (!b || editing_) return;
  field_.reset(b->playerName());
  editing_ = true;
  problem_.clear();
  runtime().service<input::Input>().text().begin(field_.text());
  show();
}

void BoardScreen::takeTyping() {
  using Outcome = input::TextField::Outcome;
  Outcome outcome = Outcome::Editing;
  bool typed = false;
  for (const input::TextEdit& edit : runtime().service<input::Input>().text().edits()) {
    outcome = field_.apply(edit);
    typed = true;
    // Edits after an Enter or Escape in the same frame are not applied to the field.
    if (outcome != Outcome::Editing) break;
  }
  if (outcome == Outcome::Committed) {
    // A refused name stays open to be mended, the reason in the status line.
    SetName(field_.text());
    if (problem_.empty()) stopEditing();
  } else if (outcome == Outcome::Cancelled) {
    problem_.clear();
    stopEditing();
  } else if (typed) {
    problem_.clear();  // the player is mending it
  }
  // SetName drew while editing_ was still true; this later draw drops the underscore and the
  // typing prompt.
  if (typed) show();
}

void BoardScreen::stopEditing() {
  if (!editing_) return;
  editing_ = false;
  runtime().service<input::Input>().text().end();
}

void BoardScreen::show() {
  services::OnlineBoard* b = board();
  const int localBest = std::max(0, PlayerPrefs::GetInt(prefs_keys::myhigh));
  Texts t = textsFor(b ? &b->view() : nullptr, localBest);
  shownRevision_ = b ? b->view().revision : -1;
  // Controls past the end of the list are blanked so old entries don't linger, and entries beyond
  // the controls are dropped.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]) rows[i]->text = i < t.rows.size() ? t.rows[i] : std::string();
  if (standing) standing->text = t.standing;
  // A refusal outranks this prompt, and the prompt outranks the board's own status.
  if (editing_ && problem_.empty()) t.status = "Type your name, then press Enter.";
  if (status) {
    status->text = problem_.empty() ? t.status : sentence(problem_);
    status->color = problem_.empty() ? statusColor : problemColor;
  }
  // Without a board there is no name to show or change, and the panel holds only the lines above.
  for (engine::Ref<engine::GameObject>& control : nameControls)
    if (control) control->setActive(b != nullptr);
  if (auto* rect = gameObject().getComponent<controls::Rect>()) (b ? withBoard : withoutBoard).applyTo(*rect);
  // The underscore is where the next letter goes.
  const std::string shownName = editing_ ? field_.text() + "_" : b ? b->playerName() : std::string();
  if (name) name->text = b ? "Name: " + shownName : std::string();
}
