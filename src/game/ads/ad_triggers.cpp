#include "game/ads/ad_triggers.h"

#include "game/ads/ads.h"
#include "platform/controls/image.h"
#include "platform/runtime/object.h"

namespace {

// The steps both triggers share: the banner first, then the interstitial.
void runTrigger(AdTriggerSettings::Banner banner, AdTriggerSettings::VideoAd video) {
  _Ads* ads = _Ads::obtain();
  if (!ads) return;
  // _ShowBanner and _HideBanner leave the banner alone when the manager's banner type is Nill.
  if (banner == AdTriggerSettings::Banner::Hide) ads->_HideBanner();
  if (banner == AdTriggerSettings::Banner::Show) ads->_ShowBanner();
  if (video == AdTriggerSettings::VideoAd::Show) ads->_ShowVideoAd();
}

}  // namespace

void _OnAdEnable::OnEnable() { runTrigger(select_Banner, Select_Video_Ad); }

void _OnAdDisable::OnDisable() {
  if (gameObject().isBeingDestroyed()) return;
  runTrigger(select_Banner, Select_Video_Ad);
}

void CheckAdAvailablity::Update() {
  auto* image = gameObject().getComponent<controls::Image>();
  if (!image) return;
  _Ads* ads = _Ads::obtain();
  image->setEnabled(ads && ads->IsRewardedVideoAvailable());
}
