#pragma once
// What the game tells its screens. The screens listen; the rest of the game never calls them.
// Each announcement reaches the listener at once, at the point of the step that makes it, so a
// screen shows a change in the same frame and in the same order as the change itself. There is
// one listener, the screens of the loaded scene (Ui_Manager registers itself while it lives);
// with none, an announcement does nothing.
//
//   ScoreManager::CoinUpdate:   coins = ...; PlayerPrefs::SetInt(...); announce::coinsChanged();
//
// The listener reads the values it shows from their owners (ScoreManager, GameManager ...) when
// an announcement arrives.

#include <string>
#include <string_view>

class ScreenListener {
 public:
  // ---- balances ----
  virtual void coinsChanged() {}
  virtual void gemsChanged() {}
  // The run's coins were paid again: the free-coin offer goes.
  virtual void freeCoinsPaid() {}

  // ---- the run ----
  // The balances are loaded at the start of a scene load: the screens bind and draw.
  virtual void runLoaded() {}
  // The intro camera has reached the shooting position.
  virtual void introArrived() {}
  // A throw was accepted (the restart control's timer starts here) ...
  virtual void thrown() {}
  // ... and the ball is on its way: the run is on.
  virtual void runStarted() {}
  // The ball wrote the run's distance ...
  virtual void distanceChanged() {}
  // ... and it beats the best distance, now saved.
  virtual void newRecord() {}
  virtual void runFailed() {}
  virtual void runCompleted() {}
  // The ball is back in play after the revive video.
  virtual void revived() {}

  // ---- hints ----
  // A tutorial or first-pickup hint is due ("DemoDrag", "DemoSpeedBoost" ...) or done.
  virtual void hintShown(const std::string& /*hint*/) {}
  virtual void hintHidden(const std::string& /*hint*/) {}
  // The tutorial reveals the damage bar.
  virtual void damageBarShown() {}

  // ---- in flight ----
  // A power-up's HUD icon ("speedBoost", "coinDouble", "potion", "multiplyScore") comes or goes.
  virtual void powerUpShown(std::string_view /*icon*/, bool /*on*/) {}
  // The blast timer's share of its limit, 0..1 (shown as the damage bar).
  virtual void blastTimerChanged(float /*fraction*/) {}
  // The speed bonus: cleared by a push down, ticking each second in flight, earned at a speed.
  virtual void bonusReset() {}
  virtual void bonusTicked(int /*seconds*/) {}
  virtual void bonusEarned() {}

  // ---- the colour picker ----
  // The picked colour is locked (shown with its price) or owned.
  virtual void colourLockShown(bool /*locked*/, int /*price*/) {}
  // The store could not save the picked colour's unlock.
  virtual void colourUnlockNotSaved() {}

  // ---- the ball's look ----
  // The ball put on another skin or another colour (SkinManager tells what it wears now).
  virtual void ballLookChanged() {}

 protected:
  ~ScreenListener() = default;
};

namespace announce {

// The screens of the loaded scene start and stop listening.
void listen(ScreenListener* screens);
void stopListening(ScreenListener* screens);

void coinsChanged();
void gemsChanged();
void freeCoinsPaid();
void runLoaded();
void introArrived();
void thrown();
void runStarted();
void distanceChanged();
void newRecord();
void runFailed();
void runCompleted();
void revived();
void hintShown(const std::string& hint);
void hintHidden(const std::string& hint);
void damageBarShown();
void powerUpShown(std::string_view icon, bool on);
void blastTimerChanged(float fraction);
void bonusReset();
void bonusTicked(int seconds);
void bonusEarned();
void colourLockShown(bool locked, int price);
void colourUnlockNotSaved();
void ballLookChanged();

}  // namespace announce
