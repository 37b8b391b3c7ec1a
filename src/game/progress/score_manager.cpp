/*
 * Changes the coin and gem balances and the best distance, writes them to the preference store and
 * announces the result. Plain updates set the field, write it and go on even when the store
 * refuses; the Commit pair writes first and touches the field only on success. Init has to run
 * before a balance changes, because an update saves the field over the stored value.
 */
#include "game/progress/score_manager.h"

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/progress/saturating.h"
#include "game/progress/whole_meters.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/announcements.h"
#include "platform/prefs/store.h"

namespace {
// The gem video pays this many gems, one per frame.
constexpr int kGemRewardCount = 150;
}  // namespace

void ScoreManager::Awake() { claimInstance(); }

void ScoreManager::OnDestroy() {
  releaseInstance();
}

void ScoreManager::Init() {
  coins = PlayerPrefs::GetCount(prefs_keys::coins);
  gems = PlayerPrefs::GetCount(prefs_keys::gems);
  currentCoins = 0;
  currentGems = 0;
}

void ScoreManager::CoinUpdate(int c) {
  currentCoins += 1;
  // Widening c to 64 bits keeps the inner sum from overflowing. With coins 100, c 5 and
  // bonusOffset 2 the balance becomes 107, while currentCoins rises by 1.
  coins = addSaturating(coins, std::int64_t{c} + bonusOffset);
  PlayerPrefs::SetInt(prefs_keys::coins, coins);
  announce::coinsChanged();
}

void ScoreManager::GemUpdate(int g) {
  // Spending leaves the gain alone: after +5 and -3, DoubleGemReward still pays 5.
  if (g > 0) currentGems = addSaturating(currentGems, g);
  gems = addSaturating(gems, g);
  PlayerPrefs::SetInt(prefs_keys::gems, gems);
  announce::gemsChanged();
}

bool ScoreManager::CommitCoinChange(int c, const prefs::Transaction& goods) {
  int after = addSaturating(coins, std::int64_t{c} + bonusOffset);
  if (!PlayerPrefs::Commit(prefs::Transaction(goods).setInt(prefs_keys::coins, after))) return false;
  currentCoins += 1;
  coins = after;
  announce::coinsChanged();
  return true;
}

bool ScoreManager::CommitGemChange(int g, const prefs::Transaction& goods) {
  int after = addSaturating(gems, g);
  if (!PlayerPrefs::Commit(prefs::Transaction(goods).setInt(prefs_keys::gems, after))) return false;
  gems = after;
  announce::gemsChanged();
  return true;
}

void ScoreManager::DoubleCoinsReward() {
  announce::freeCoinsPaid();
  SoundManager::Play(sound_numbers::ringOrCoinsDoubled);
  // CoinUpdate raises currentCoins itself, so the reset has to come after it. Four changes with a
  // bonusOffset of 2 pay 6 coins.
  CoinUpdate(currentCoins);
  currentCoins = 0;
}

void ScoreManager::DoubleGemReward() {
  int gained = currentGems;
  GemUpdate(gained);
  // The doubled gems are a reward, not a gain: a second doubling pays nothing more.
  currentGems = 0;
}

void ScoreManager::MeterScoreUpdate(float meterOffset) { meterScore = meterOffset; }

void ScoreManager::KeepBestDistance() {
  int n = wholeMeters(meterScore);
  // Equalling the best distance is no record.
  if (PlayerPrefs::GetInt(prefs_keys::myhigh) >= n) return;
  PlayerPrefs::SetInt(prefs_keys::myhigh, n);
  announce::newRecord();
}

void ScoreManager::GemVideoReward() { startRoutine(CounterGemReward()); }

engine::Routine ScoreManager::CounterGemReward() {
  int i = 0;
  co_await engine::NextFrame{};
  while (true) {
    // Going through GemUpdate saves each gem as it is paid and counts it in currentGems, so a
    // later DoubleGemReward pays these again too.
    GemUpdate(1);
    i += 1;
    if (i >= kGemRewardCount) co_return;
    co_await engine::NextFrame{};
  }
}
