#pragma once
// ScoreManager: the run's distance and the two balances, coins and gems. Each balance is written
// to PlayerPrefs the moment it changes (during a run it waits there for the run's end), and its
// counter on screen is redrawn.
// Earnings may wait in memory while the store cannot write (PlayerPrefs keeps them); spending
// goes through CommitCoinChange/CommitGemChange, which change the balance only once the store
// has taken the change together with what it pays for.

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/single_instance.h"

namespace prefs {
class Transaction;
}

class ScoreManager : public engine::Behaviour, public engine::SingleInstance<ScoreManager> {
 public:
  // Meters flown in this run; the ball writes it every frame while Running.
  float meterScore = 0;
  // Coin balance, saved under "coins".
  int coins = 0;
  // Gem balance, saved under "gems".
  int gems = 0;
  // Coin changes since start-up (one per CoinUpdate, whatever the amount); the coin-doubling
  // reward pays it out and zeroes it.
  int currentCoins = 0;
  // Gems gained in this scene load (every positive GemUpdate); the gem-doubling reward pays it
  // out and zeroes it.
  int currentGems = 0;
  // Added to every coin change; the bonus-coin ticker sets it by the ball's speed.
  int bonusOffset = 0;
  // Gems of gem videos already paid that the counter has still to count up.
  int gemsToCount = 0;

  void Awake() override;
  void OnDestroy() override;

  // Balances from the store ("coins", "gems", absent = 0); run counters zeroed.
  void Init();
  // Adds c coins (negative spends) plus bonusOffset, counts one change, saves, redraws.
  void CoinUpdate(int c);
  // Adds g gems (negative spends), saves, redraws.
  void GemUpdate(int g);
  // A purchase or a claim: the coin change c (bonusOffset added and the change counted, as
  // CoinUpdate does) and `goods` are written as one transaction. Only once the store has taken
  // it does the balance change and redraw; false, with nothing changed, when the store refused.
  bool CommitCoinChange(int c, const prefs::Transaction& goods);
  // The same with gems: the change g and `goods` in one transaction, or nothing.
  bool CommitGemChange(int g, const prefs::Transaction& goods);
  // Pays the run's coin changes again (plus the bonus), with sound 3, and hides the offer.
  void DoubleCoinsReward();
  // Pays the gems gained in this scene load again.
  void DoubleGemReward();
  // Sets meterScore; bound from the scene (the ball writes the field itself).
  void MeterScoreUpdate(float meterOffset);
  // Saves the run's whole meters as the best distance ("myhigh") when they beat it, and
  // announces the new record.
  void KeepBestDistance();
  // The gem video's reward: 150 gems, paid at once in one transaction (kept in play when the store
  // refuses it), then counted up on the counter one per frame from the next frame on.
  void GemVideoReward();
  engine::Routine CounterGemReward();
  // The gem balance as the counter shows it: less what a count-up has still to show (spending
  // ends it), never less than nothing.
  int shownGems() const;
};
