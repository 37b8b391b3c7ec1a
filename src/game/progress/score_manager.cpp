#include "game/progress/score_manager.h"

#include "game/audio/sound_manager.h"
#include "game/audio/sound_numbers.h"
#include "game/progress/player_prefs.h"
#include "game/progress/prefs_keys.h"
#include "game/progress/saturating.h"
#include "game/ui/ui_manager.h"
#include "platform/prefs/store.h"

ScoreManager* ScoreManager::instance = nullptr;

void ScoreManager::Awake() { instance = this; }

void ScoreManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ScoreManager::Init() {
  coins = PlayerPrefs::GetCount(prefs_keys::coins);
  gems = PlayerPrefs::GetCount(prefs_keys::gems);
  currentCoins = 0;
  currentGems = 0;
}

void ScoreManager::CoinUpdate(int c) {
  currentCoins += 1;
  coins = addSaturating(coins, std::int64_t{c} + bonusOffset);
  PlayerPrefs::SetInt(prefs_keys::coins, coins);
  if (Ui_Manager::instance) Ui_Manager::instance->CoinUpdate();
}

void ScoreManager::GemUpdate(int g) {
  if (g > 0) currentGems = addSaturating(currentGems, g);
  gems = addSaturating(gems, g);
  PlayerPrefs::SetInt(prefs_keys::gems, gems);
  if (Ui_Manager::instance) Ui_Manager::instance->GemUpdate();
}

bool ScoreManager::CommitCoinChange(int c, const prefs::Transaction& goods) {
  int after = addSaturating(coins, std::int64_t{c} + bonusOffset);
  if (!PlayerPrefs::Commit(prefs::Transaction(goods).setInt(prefs_keys::coins, after))) return false;
  currentCoins += 1;
  coins = after;
  if (Ui_Manager::instance) Ui_Manager::instance->CoinUpdate();
  return true;
}

bool ScoreManager::CommitGemChange(int g, const prefs::Transaction& goods) {
  int after = addSaturating(gems, g);
  if (!PlayerPrefs::Commit(prefs::Transaction(goods).setInt(prefs_keys::gems, after))) return false;
  gems = after;
  if (Ui_Manager::instance) Ui_Manager::instance->GemUpdate();
  return true;
}

void ScoreManager::DoubleCoinsReward() {
  if (Ui_Manager::instance) Ui_Manager::instance->FreeCoinDisable();
  SoundManager::Play(sound_numbers::ringOrCoinsDoubled);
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
