#pragma once
// The page's haptics: navigator.vibrate. Browsers without it (desktops, iOS) refuse silently,
// as a phone without a vibrator would.

#include "platform/services/vibrator.h"

namespace services {

class BrowserVibrator final : public Vibrator {
 public:
  void vibrate(std::int64_t milliseconds) override;
  // The browser's pattern is on, off, on ...; a repeating pattern plays once (the browser has no
  // repeat).
  void vibrate(std::span<const std::int64_t> pattern, int repeat) override;
  void cancel() override;
  bool hasVibrator() const override;
};

}  // namespace services
