#pragma once
// The card a full-screen ad shows on the desktop, where no vendor draws one: what it says and
// where its one button sits, in the 1080×1920 reference canvas. The renderer draws it; the
// window hit-tests its button with the same numbers and ends the ad through the AdScreen.
//
// An interstitial can be skipped once it has played kSkipAfterSeconds; a rewarded ad can be
// closed at any time, which forfeits the reward; either ends by itself as finished at its length
// (an ad without a length offers "Close" as finished).

#include <string_view>

#include "platform/runtime/math.h"
#include "platform/services/ad_screen.h"

namespace render::gl {

inline constexpr double kSkipAfterSeconds = 5;

struct AdCardButton {
  bool active = false;  // false while it only counts down ("Skip in 3")
  engine::Vec2 centre{540, 430};
  engine::Vec2 size{560, 140};
  services::AdResult result = services::AdResult::Skipped;
};

// True for a rewarded ad: the unit network's "rewarded" format or a placement named for rewards.
bool isRewarded(const services::ShownAd& ad);
// The button the card offers now.
AdCardButton adCardButton(const services::ShownAd& ad);
// A finger or the mouse lifted at (x, y), in pixels of a width × height screen: ends the ad
// when it lands on the card's active button. True when an ad was showing (the release was the
// card's, on its button or not).
bool releaseOnAdCard(services::AdScreen& ads, float x, float y, float width, float height);
// Whole seconds until the ad ends by itself (0 without a length), rounded up.
int secondsLeft(const services::ShownAd& ad);

}  // namespace render::gl
