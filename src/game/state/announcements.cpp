/*
 * Passes game announcements to the one registered screen listener as direct calls. The functions
 * share a single pointer and go through one helper, which drops the call when no listener is set.
 * Nothing is queued: an announcement made before listen is lost, and the caller resumes once the
 * listener has returned.
 */
#include "game/state/announcements.h"

namespace announce {
namespace {

ScreenListener* listener = nullptr;

// Runs `event` on the listener, if there is one.
template <class F>
void tell(F event) {
  if (listener) event(*listener);
}

}  // namespace

// Replaces an earlier listener without telling it. The pointer is not owned, so a listener must
// call stopListening before it is destroyed.
void listen(ScreenListener* screens) { listener = screens; }

void stopListening(ScreenListener* screens) {
  // Guards against a late goodbye: if B registers while A still lives, A's stopListening leaves B
  // in place.
  if (listener == screens) listener = nullptr;
}

void coinsChanged() { tell([](ScreenListener& s) { s.coinsChanged(); }); }
void gemsChanged() { tell([](ScreenListener& s) { s.gemsChanged(); }); }
void freeCoinsPaid() { tell([](ScreenListener& s) { s.freeCoinsPaid(); }); }
void runLoaded() { tell([](ScreenListener& s) { s.runLoaded(); }); }
void introArrived() { tell([](ScreenListener& s) { s.introArrived(); }); }
void thrown() { tell([](ScreenListener& s) { s.thrown(); }); }
void runStarted() { tell([](ScreenListener& s) { s.runStarted(); }); }
void distanceChanged() { tell([](ScreenListener& s) { s.distanceChanged(); }); }
void newRecord() { tell([](ScreenListener& s) { s.newRecord(); }); }
void runFailed() { tell([](ScreenListener& s) { s.runFailed(); }); }
void runCompleted() { tell([](ScreenListener& s) { s.runCompleted(); }); }
void revived() { tell([](ScreenListener& s) { s.revived(); }); }
// Capturing by reference is enough because tell runs the lambda before it returns.
void hintShown(const std::string& hint) { tell([&](ScreenListener& s) { s.hintShown(hint); }); }
void hintHidden(const std::string& hint) { tell([&](ScreenListener& s) { s.hintHidden(hint); }); }
void damageBarShown() { tell([](ScreenListener& s) { s.damageBarShown(); }); }
void powerUpShown(std::string_view icon, bool on) { tell([&](ScreenListener& s) { s.powerUpShown(icon, on); }); }
void blastTimerChanged(float fraction) { tell([&](ScreenListener& s) { s.blastTimerChanged(fraction); }); }
void bonusReset() { tell([](ScreenListener& s) { s.bonusReset(); }); }
void bonusTicked(int seconds) { tell([&](ScreenListener& s) { s.bonusTicked(seconds); }); }
void bonusEarned() { tell([](ScreenListener& s) { s.bonusEarned(); }); }
void colourLockShown(bool locked, int price) { tell([&](ScreenListener& s) { s.colourLockShown(locked, price); }); }
void colourUnlockNotSaved() { tell([](ScreenListener& s) { s.colourUnlockNotSaved(); }); }
void ballLookChanged() { tell([](ScreenListener& s) { s.ballLookChanged(); }); }

}  // namespace announce
