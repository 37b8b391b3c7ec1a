/*
 * Shows a button while a rewarded video is available, hides it when there is no ads object, and
 * loads scenes by index.
 */
#include "game/cameras/demo.h"

#include "game/ads/ads.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void demo::Update() {
  if (!but) return;
  _Ads* ads = _Ads::obtain();
  but->setActive(ads && ads->IsRewardedVideoAvailable());
}

void demo::next(std::int32_t s) { runtime().loadScene(s); }
