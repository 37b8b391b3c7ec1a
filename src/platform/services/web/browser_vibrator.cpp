#include "platform/services/web/browser_vibrator.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>

namespace services {
namespace {
EM_JS(int, skyfling_can_vibrate, (), { return typeof navigator !== "undefined" && navigator.vibrate ? 1 : 0; });

int clampedMs(std::int64_t ms) { return static_cast<int>(std::clamp<std::int64_t>(ms, 0, 10000)); }
}  // namespace

void BrowserVibrator::vibrate(std::int64_t milliseconds) {
  if (milliseconds <= 0 || !hasVibrator()) return;
  emscripten_vibrate(clampedMs(milliseconds));
}

void BrowserVibrator::vibrate(std::span<const std::int64_t> pattern, int repeat) {
  if (repeat >= static_cast<int>(pattern.size()) || pattern.empty() || !hasVibrator()) return;
  // Android's pattern starts with a pause; the browser's starts with a pulse, so a leading pause
  // is a zero-length pulse.
  std::vector<int> browser{0};
  for (std::int64_t ms : pattern) browser.push_back(clampedMs(ms));
  emscripten_vibrate_pattern(browser.data(), static_cast<int>(browser.size()));
}

void BrowserVibrator::cancel() {
  if (hasVibrator()) emscripten_vibrate(0);
}

bool BrowserVibrator::hasVibrator() const { return skyfling_can_vibrate() != 0; }

}  // namespace services
