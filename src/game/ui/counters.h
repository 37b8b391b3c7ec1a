#pragma once
// The counters screen (canvasCamera): the coin and gem balances, shown over every screen, and
// the loading veil that covers a scene while it loads.
//
//   controls  "coins" with its label "coins/coin", "Gems" with "Gems/gems", "loading"
//   enter     shown for the whole scene; the veil is up until Init takes it down
//   update    a balance redrawn (with a bounce) whenever the game announces it changed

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

 private:
  Ui_Manager& ui_;
};
