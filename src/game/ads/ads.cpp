/*
 * Chooses an ad network at the moment of each request: the placement network is asked first, and
 * the unit ad objects held by the manager stand in when it has nothing ready. Start registers the
 * listener, starts both networks and then loads the first unit ads, so installNetworks has to run
 * before it. Later loads come from the unit ads' own callbacks. Rewarded results from either
 * network set the time scale to 1 before any call to giveReward. The network pointers are shared
 * by the whole process, while the ad objects belong to one manager.
 */
#include "game/ads/ads.h"

#include "game/ads/rewarded_video.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ad_settings.h"
#include "platform/services/reachability.h"
#include "platform/services/unit_network.h"

namespace {
// The pointers are null until installNetworks runs. Each use below either tests its pointer or
// comes after placementReady, which is false without a placement network.
_Ads::Networks g_networks;

// The unit network is always started with its vendor's published test application id: a build
// can never show (or bill) real ads by accident.
const services::AdSettings& settings() {
  static const services::AdSettings kSettings;
  return kSettings;
}

// The banner routine looks for a ready banner this often, in game seconds.
constexpr float kBannerPollSeconds = 2.0f;

// The placement network's game id for the platform being built; other platforms keep the
// scene's setting.
std::string placementGameIdFor(const std::string& sceneSetting) {
#if defined(__ANDROID__)
  (void)sceneSetting;
  return settings().placementGameIdAndroid;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  (void)sceneSetting;
  return settings().placementGameIdIos;
#else
  // Start assigns the result back to the field it passed in, so here the scene's id stays
  // unchanged.
  return sceneSetting;
#endif
}

bool internetReachable(const services::DeviceNetwork* device) {
  return !device || device->reachability() != services::Reachability::NotReachable;
}

// A true result also proves that the placement pointer is set; the show methods rely on this and
// dereference it without a test of their own.
bool placementReady(const std::string& placement) {
  return g_networks.placement && g_networks.placement->isReady(placement);
}

// Receives true for a finished or earned video and false for a skipped or closed one; a failed
// placement show never gets here.
void giveReward(bool give) {
  _RewardedVideo::call(&_RewardedVideo::GiveReward, give);
}
}  // namespace

// Replaces all three pointers at once, so one left out becomes null. A manager that has already
// started uses the new ones at its next request, but only Start adds the listener and initializes
// the networks.
void _Ads::installNetworks(Networks networks) { g_networks = networks; }

const _Ads::Networks& _Ads::networks() { return g_networks; }

_Ads::_Ads()
    : appID(settings().unitAppId),
      bannerId(settings().unitBannerId),
      interstitialId(settings().unitInterstitialId),
      rewaredVideoId(settings().unitRewardedId),
      ProjectID_PlacementAds(settings().placementGameId),
      placementTestAds(settings().placementTestMode) {}

void _Ads::Awake() {
  // The first manager gets itself back from obtain and claims the instance; a later one gets the
  // claimed manager and destroys its own object, with every component on it.
  if (obtain() == this) {
    claimInstance();
  } else {
    runtime().destroy(&gameObject());
  }
}

void _Ads::Start() {
  ProjectID_PlacementAds = placementGameIdFor(ProjectID_PlacementAds);
  if (g_networks.placement) {
    // The listener goes in before initialize, so nothing reported during start-up is missed.
    g_networks.placement->addListener(this);
    g_networks.placement->initialize(ProjectID_PlacementAds, placementTestAds);
  }
  if (g_networks.unit) g_networks.unit->initialize(settings().unitAppId);
  // Only the log depends on this check; the ads are requested offline too.
  if (!internetReachable(g_networks.device)) runtime().log().info("internet not available");
  startRoutine(BannerRoutine());
  LoadIntersitial();
  LoadRewardedVideo();
}

void _Ads::OnDestroy() { releaseInstance(); }

engine::Routine _Ads::BannerRoutine() {
  // For a banner that becomes ready at 3 s, the pass at 2 s shows nothing, the pass at 4 s shows
  // it, and the loop test then ends the routine.
  while (!placementReady(settings().bannerPlacement)) {
    co_await engine::WaitSeconds{kBannerPollSeconds};
    ShowBanner_placement();
  }
}

// A loaded unit rewarded ad does not count here.
bool _Ads::IsRewardedVideoAvailable() { return placementReady(settings().rewardedVideoPlacement); }

void _Ads::_ShowVideoAd() {
  if (placementReady(settings().videoPlacement)) {
    ShowVideoAd_placement();
  } else if (intersitial && intersitial->isLoaded()) {
    ShowIntersialAD_unit();
  }
}

void _Ads::_ShowRewardedVideoAd() {
  if (placementReady(settings().rewardedVideoPlacement)) {
    ShowRewardedVideoAd_placement();
  } else if (rewardBasedVideoAd && rewardBasedVideoAd->isLoaded()) {
    if (rewardBasedVideoAd->show()) shownRewardedAd = rewardBasedVideoAd;
  }
}

void _Ads::_ShowBanner() {
  if (bannerType != BannerType::Nill) ShowBanner_placement();
}

void _Ads::_HideBanner() { HideBanner_placement(); }

void _Ads::ShowBanner_placement() {
  if (!placementReady(settings().bannerPlacement)) return;
  // Worked out again at every show, so a changed bannerType takes effect the next time the banner
  // is shown.
  bannerPositionPlacement = SetBannerBannerPositionPlacement();
  g_networks.placement->setBannerPosition(bannerPositionPlacement);
  g_networks.placement->showBanner(settings().bannerPlacement);
}

void _Ads::HideBanner_placement() {
  // Hiding does not go through placementReady, so the network pointer needs its own test.
  if (bannerType != BannerType::Nill && g_networks.placement) g_networks.placement->hideBanner();
}

services::BannerPosition _Ads::SetBannerBannerPositionPlacement() {
  return bannerType == BannerType::Top ? services::BannerPosition::TopCenter
                                       : services::BannerPosition::BottomCenter;
}

void _Ads::ShowVideoAd_placement() {
  if (placementReady(settings().videoPlacement)) g_networks.placement->show(settings().videoPlacement);
}

void _Ads::ShowRewardedVideoAd_placement() {
  if (placementReady(settings().rewardedVideoPlacement))
    g_networks.placement->show(settings().rewardedVideoPlacement);
}

void _Ads::ShowIntersialAD_unit() {
  if (!intersitial) LoadIntersitial();
  // Still null when no unit network is installed.
  if (!intersitial) return;
  if (intersitial->isLoaded()) intersitial->show();
}

void _Ads::LoadIntersitial() {
  if (!g_networks.unit) return;
  intersitial = g_networks.unit->createInterstitial(interstitialId);
  intersitial->load();
  if (intersitial->isLoaded()) return;
  // The ad object may outlive this manager inside the network; a handle never calls a removed one.
  engine::Ref<_Ads> self(this);
  intersitial->onClosed([self] {
    if (self) self->Interstitial_OnAdClosed();
  });
  intersitial->onFailedToLoad([self](const std::string& message) {
    if (self) self->Interstitial_OnAdFailedToLoad(message);
  });
}

void _Ads::LoadRewardedVideo() {
  if (!g_networks.unit) return;
  rewardBasedVideoAd = g_networks.unit->createRewarded(rewaredVideoId);
  rewardBasedVideoAd->load();
  if (IsRewardedVideoAvailable()) return;
  engine::Ref<_Ads> self(this);
  rewardBasedVideoAd->onFailedToLoad([self](const std::string& message) {
    if (self) self->RewaredVideoAD_unit_OnAdFailedToLoad(message);
  });
  rewardBasedVideoAd->onClosed([self] {
    if (self) self->RewaredVideoAD_unit_OnAdClosed();
  });
  rewardBasedVideoAd->onOpening([self] {
    if (self) self->RewaredVideoAD_unit_OnAdStarted();
  });
  rewardBasedVideoAd->onEarnedReward([self](const services::UnitReward&) {
    if (self) self->RewaredVideoAD_unit_OnAdCompleted();
  });
}

void _Ads::OnPlacementAdsReady(const std::string& /*placementId*/) {}

void _Ads::OnPlacementAdsDidStart(const std::string& /*placementId*/) {}

void _Ads::OnPlacementAdsDidError(const std::string& /*message*/) {}

void _Ads::OnPlacementAdsDidFinish(const std::string& placementId, services::ShowResult result) {
  // The listener hears about every placement; the end of a plain "video" stops here, with no
  // reward and no change of speed.
  if (placementId != settings().rewardedVideoPlacement) return;
  switch (result) {
    case services::ShowResult::Failed:
      runtime().setTimeScale(1);
      runtime().log().warning("The ad did not finish due to an error.");
      break;
    case services::ShowResult::Skipped:
      runtime().setTimeScale(1);
      giveReward(false);
      break;
    case services::ShowResult::Finished:
      runtime().setTimeScale(1);
      giveReward(true);
      break;
  }
}

void _Ads::Interstitial_OnAdClosed() { LoadIntersitial(); }

void _Ads::Interstitial_OnAdFailedToLoad(const std::string& /*message*/) { LoadIntersitial(); }

void _Ads::RewaredVideoAD_unit_OnAdStarted() { runtime().setTimeScale(1); }

void _Ads::RewaredVideoAD_unit_OnAdCompleted() {
  runtime().setTimeScale(1);
  runtime().log().info("ad complete");
  giveReward(true);
  LoadRewardedVideo();
}

void _Ads::RewaredVideoAD_unit_OnAdClosed() {
  runtime().setTimeScale(1);
  runtime().log().info("ad Close");
  giveReward(false);
  // Released last, after the reward call. Once a reward was earned, this is the manager's only
  // hold on the closing ad, because rewardBasedVideoAd already points to the next one.
  shownRewardedAd.reset();
}

void _Ads::RewaredVideoAD_unit_OnAdFailedToLoad(const std::string& /*message*/) { LoadRewardedVideo(); }
