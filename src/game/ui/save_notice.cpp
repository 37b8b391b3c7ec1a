/*
 * Keeps a label in step with the save problem: OnEnable subscribes and shows the current cause,
 * and later causes reach the same show.
 */
#include "game/ui/save_notice.h"

#include "game/saves/player_prefs.h"
#include "platform/runtime/object.h"

void SaveNotice::OnEnable() {
  subscription_ = PlayerPrefs::onSaveProblem().add([this](const std::string& cause) { show(cause); });
  // Saving may have started failing before this scene was built.
  show(PlayerPrefs::SaveProblem());
}

void SaveNotice::OnDisable() {
  // The callback holds a bare this, so it must not outlive the object.
  PlayerPrefs::onSaveProblem().remove(subscription_);
  subscription_ = 0;
}

std::string SaveNotice::textFor(const std::string& cause) { return "Progress can't be saved: " + cause; }

void SaveNotice::show(const std::string& cause) {
  if (!label) return;
  // An empty cause clears and hides the label.
  label->text = cause.empty() ? std::string() : textFor(cause);
  label->gameObject().setActive(!cause.empty());
}
