#include "game/ui/counters.h"

#include <string>
#include <string_view>

#include "game/progress/score_manager.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/tween/tween.h"

using namespace ui_lookup;

namespace {

constexpr std::string_view kCoins = "coins";
constexpr std::string_view kCoinsText = "coins/coin";
constexpr std::string_view kGems = "Gems";
constexpr std::string_view kGemsText = "Gems/gems";
constexpr std::string_view kLoading = "loading";
// The counters with the pills behind them.
constexpr std::string_view kBalances[] = {"coinsBack", kCoins, "gemsBack", kGems};

// Counters always show two digits: 7 is "07", 0 is "00". A negative balance (only an edited
// store makes one) shows as plain "-5" rather than "0-5".
std::string counterText(int balance) {
  if (balance > 9 || balance < 0) return std::to_string(balance);
  return "0" + std::to_string(balance);
}

// Every change makes its counter bounce. Each bounce swells from the counter's own size and
// comes back to it: a count that changes every frame (the gem video's 150) would otherwise
// start each swell from the last one's peak and blow the counter up over the screen.
void punchCounter(engine::GameObject* counter) {
  if (!counter) return;
  counter->transform().setLocalScale({1, 1, 1});
  tween::punchScale(*counter, tween::Args()
                                  .set(tween::key::x, 0.2f)
                                  .set(tween::key::y, 0.2f)
                                  .set(tween::key::time, 0.5f)
                                  .set(tween::key::easeType, tween::EaseType::spring));
}

int coinBalance() { return ScoreManager::get(&ScoreManager::coins, 0); }
int shownGems() { return ScoreManager::instance ? ScoreManager::instance->shownGems() : 0; }

}  // namespace

void Counters::CoinUpdate() {
  punchCounter(at(ui_.canvasCamera, kCoins));
  setText(ui_.canvasCamera, kCoinsText, counterText(coinBalance()));
}

void Counters::GemUpdate() {
  punchCounter(at(ui_.canvasCamera, kGems));
  setText(ui_.canvasCamera, kGemsText, counterText(shownGems()));
}

void Counters::Loading(bool value) { setActive(ui_.canvasCamera, kLoading, value); }

void Counters::showBalances(bool value) {
  for (std::string_view part : kBalances) setActive(ui_.canvasCamera, part, value);
}
