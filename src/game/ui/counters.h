#pragma once
// The counters screen (canvasCamera): the coin and gem balances, shown over every screen, and
// the loading veil that covers a scene while it loads.
//
//   controls  "coins" with its label "coins/coin", "Gems" with "Gems/gems", "loading"
//   enter     shown for the whole scene; the veil is up until Init takes it down
//   update    a balance redrawn (with a bounce) whenever the game announces it changed; the
//             counters step aside while a hint pauses the game, so the corner of the world they
//             cover (where a hint's hurdle may be) is seen

class Ui_Manager;

class Counters {
 public:
  explicit Counters(Ui_Manager& ui) : ui_(ui) {}
  // Redraws the coin counter with a bounce ("07" below 10).
  void CoinUpdate();
  // Redraws the gem counter with a bounce ("07" below 10).
  void GemUpdate();
  // Shows or hides the loading veil.
  void Loading(bool value);
  // Shows or hides both counters with their backs.
  void showBalances(bool value);

 private:
  Ui_Manager& ui_;
};
