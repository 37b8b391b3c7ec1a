// The screen-bound ad triggers: banner and interstitial on enable and disable, and the image
// that shows only while a rewarded video is ready.

#include "game/ads/ad_triggers.h"
#include "platform/controls/image.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

using Banner = AdTriggerSettings::Banner;
using VideoAd = AdTriggerSettings::VideoAd;

// Sets up inactive objects that carry the ad triggers, switches them on and off, and reads the
// result back from the placement test network and the ad screen. SetUp builds the scene first and
// then marks the banner placement ready, because the fixture lets nothing become ready by itself;
// tests that need a video make its placement ready themselves. Enable and disable act inside
// setActive, so those checks need no frame, while removal and the image check run frames.
class AdTriggersTest : public AdsFixture {
 protected:
  void SetUp() override {
    build();
    placementReady(names.bannerPlacement);
  }
  // An inactive object with an enable trigger, a disable trigger, or both, as set.
  engine::GameObject* screenWith(Banner onEnable, VideoAd videoOnEnable, Banner onDisable, VideoAd videoOnDisable) {
    engine::GameObject* o = rt.createObject("Screen");
    // Goes inactive before the triggers are added, so their settings are in place when the test's
    // own setActive(true) first enables them.
    o->setActive(false);
    auto* enable = o->addComponent<_OnAdEnable>();
    enable->select_Banner = onEnable;
    enable->Select_Video_Ad = videoOnEnable;
    auto* disable = o->addComponent<_OnAdDisable>();
    disable->select_Banner = onDisable;
    disable->Select_Video_Ad = videoOnDisable;
    return o;
  }
};

TEST_F(AdTriggersTest, EnableShowsAndDisableHidesTheBanner) {
  engine::GameObject* o = screenWith(Banner::Show, VideoAd::Nill, Banner::Hide, VideoAd::Nill);
  o->setActive(true);
  EXPECT_TRUE(placement.bannerVisible());
  EXPECT_EQ(placement.bannerPosition(), services::BannerPosition::TopCenter);
  o->setActive(false);
  EXPECT_FALSE(placement.bannerVisible());
  EXPECT_EQ(showing(), "nothing");
}

TEST_F(AdTriggersTest, ANillBannerTypeKeepsTheTriggersOffTheBanner) {
  ads().bannerType = _Ads::BannerType::Nill;
  engine::GameObject* o = screenWith(Banner::Show, VideoAd::Nill, Banner::Nill, VideoAd::Nill);
  o->setActive(true);
  EXPECT_FALSE(placement.bannerVisible());
  // The banner has to go up under a real type before the type returns to Nill; otherwise the hider
  // would have no visible banner to leave alone.
  ads().bannerType = _Ads::BannerType::Bottom;
  ads()._ShowBanner();
  ads().bannerType = _Ads::BannerType::Nill;
  engine::GameObject* hider = screenWith(Banner::Hide, VideoAd::Nill, Banner::Nill, VideoAd::Nill);
  hider->setActive(true);
  EXPECT_TRUE(placement.bannerVisible());
}

TEST_F(AdTriggersTest, TheVideoSettingShowsAnInterstitial) {
  placementReady(names.videoPlacement);
  engine::GameObject* o = screenWith(Banner::Nill, VideoAd::Nill, Banner::Nill, VideoAd::Show);
  o->setActive(true);
  // The video is ready by now, so what holds it back on enable is the Nill setting, not a lack of
  // ads.
  EXPECT_EQ(showing(), "nothing");
  o->setActive(false);
  EXPECT_EQ(showing(), "placement video");
}

TEST_F(AdTriggersTest, RemovingTheObjectIsNotLeavingTheScreen) {
  placementReady(names.videoPlacement);
  // Both disable settings are filled in, so a removal treated as an ordinary disable would fail
  // both checks below: a video would show and the banner would go.
  engine::GameObject* o = screenWith(Banner::Nill, VideoAd::Nill, Banner::Hide, VideoAd::Show);
  o->setActive(true);
  ads()._ShowBanner();
  rt.destroy(o);
  frames(1);
  EXPECT_EQ(showing(), "nothing");
  EXPECT_TRUE(placement.bannerVisible());
}

TEST_F(AdTriggersTest, TheImageFollowsRewardedVideoAvailabilityFrameByFrame) {
  engine::GameObject* o = rt.createObject("VideoBadge");
  auto* image = o->addComponent<controls::Image>();
  o->addComponent<CheckAdAvailablity>();
  frames(1);
  EXPECT_FALSE(image->enabled());
  placementReady(names.rewardedVideoPlacement);
  // One frame is enough because frames() pumps the networks before it runs the game, so the
  // component sees the new readiness in that same frame.
  frames(1);
  EXPECT_TRUE(image->enabled());
  placementReady(names.rewardedVideoPlacement, false);
  frames(1);
  EXPECT_FALSE(image->enabled());
}

}  // namespace
}  // namespace ads_test
