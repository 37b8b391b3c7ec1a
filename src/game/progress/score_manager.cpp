#include "game/progress/score_manager.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/progress/saturating.h"
#include "game/progress/whole_meters.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/announcements.h"
#include "platform/prefs/store.h"

namespace {
// The gem video pays this many gems; the counter counts them up one per frame.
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
  if (g > 0) currentGems = addSaturating(currentGems, g);
  if (g < 0) gemsToCount = 0;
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
  // Spending ends a count-up (GemUpdate's too): the counter shows what is left at once.
  if (g < 0) gemsToCount = 0;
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

int ScoreManager::shownGems() const { return gems - std::clamp(gemsToCount, 0, std::max(gems, 0)); }

void ScoreManager::GemVideoReward() {
  // Earned when the video ended: paid whole and made durable now, so a restart, a quit or a power
  // cut during the count-up cannot cut it short. A store that refuses keeps it in play.
  gemsToCount = addSaturating(gemsToCount, kGemRewardCount);
  if (CommitGemChange(kGemRewardCount, prefs::Transaction{}))
    currentGems = addSaturating(currentGems, kGemRewardCount);
  else
    GemUpdate(kGemRewardCount);
  startRoutine(CounterGemReward());
}

engine::Routine ScoreManager::CounterGemReward() {
  for (int i = 0; i < kGemRewardCount; ++i) {
    co_await engine::NextFrame{};
    gemsToCount = std::max(gemsToCount - 1, 0);
    announce::gemsChanged();
  }
}
