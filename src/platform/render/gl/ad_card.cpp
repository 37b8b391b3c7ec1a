/*
 * Decides what the ad card's button does from the ad's length, elapsed time and name, and turns a
 * release on it into AdScreen::finish. Button and countdown are computed afresh from the ShownAd
 * on each call, so nothing is stored here.
 */
#include "platform/render/gl/ad_card.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/controls/canvas.h"

namespace render::gl {

bool isRewarded(const services::ShownAd& ad) {
  std::string_view name = ad.name;
  for (std::size_t i = 0; i + 6 <= name.size(); ++i) {
    std::string_view part = name.substr(i, 6);
    if (std::equal(part.begin(), part.end(), "reward", [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return true;
  }
  return false;
}

AdCardButton adCardButton(const services::ShownAd& ad) {
  AdCardButton button;
  // Tested before the reward check, so a rewarded ad without a length still ends as Finished.
  if (ad.lengthSeconds <= 0) {
    button.active = true;
    button.result = services::AdResult::Finished;
  } else if (isRewarded(ad)) {
    button.active = true;
    button.result = services::AdResult::Closed;
  } else {
    button.active = ad.elapsedSeconds >= kSkipAfterSeconds;
    button.result = services::AdResult::Skipped;
  }
  return button;
}

int secondsLeft(const services::ShownAd& ad) {
  if (ad.lengthSeconds <= 0) return 0;
  // Taking off 1e-9 keeps rounding noise from adding a second: 3.0000000001 left gives 3, and so
  // does 2.1.
  return static_cast<int>(std::ceil(std::max(0.0, ad.lengthSeconds - ad.elapsedSeconds) - 1e-9));
}

bool releaseOnAdCard(services::AdScreen& ads, float x, float y, float width, float height) {
  if (!ads.busy()) return false;
  AdCardButton button = adCardButton(*ads.showing());
  auto map = controls::CanvasMapping::forScreen(width, height);
  if (button.active && map.toScreen(button.centre, button.size).contains({x, y})) ads.finish(button.result);
  return true;
}

}  // namespace render::gl
