#pragma once
// _Ads: the one place the game talks to advertising. It drives two ad networks side by side,
// the placement network first and the unit network as the fallback for interstitials and
// rewarded videos (banners come from the placement network alone), and hides from the rest of
// the game which of them serves an ad. A rewarded video's end restores normal game speed and
// goes to _RewardedVideo::GiveReward. The app installs the networks once per process; without
// them (tests, tools) no ad is ever ready and every show request does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/single_instance.h"
#include "platform/services/placement_network.h"

namespace services {
class UnitAd;
class UnitAdNetwork;
class DeviceNetwork;
}  // namespace services

class _Ads : public engine::Behaviour, public engine::SingleInstance<_Ads>, private services::PlacementListener {
 public:
  // Where the banner goes; Nill: no banner on request (the start-up banner routine still
  // shows it, at the bottom).
  enum class BannerType : std::int32_t { Top = 0, Bottom = 1, Nill = 2 };

  // The services the manager talks through (not owned; they must outlive every manager).
  struct Networks {
    services::PlacementAdNetwork* placement = nullptr;
    services::UnitAdNetwork* unit = nullptr;
    const services::DeviceNetwork* device = nullptr;  // reachability; null counts as online
  };
  // Installs the networks for every later manager. Class-wide: they outlive scene reloads.
  static void installNetworks(Networks networks);
  static const Networks& networks();

  // Reached through obtain(): the live manager, else any in the scene, else a fresh one on a
  // new object of this name.
  static constexpr const char* singletonName = "Ads";

  // ---- settings and owned ad objects, in declaration order ----
  std::shared_ptr<services::UnitAd> intersitial;         // the current interstitial
  std::shared_ptr<services::UnitAd> rewardBasedVideoAd;  // the current rewarded ad
  BannerType bannerType = BannerType::Top;
  std::string appID;           // the unit network is started with the vendor's test id instead
  std::string bannerId;        // declared for the unit network; banners come from placements
  std::string interstitialId;  // unit network interstitial ad-unit id
  std::string rewaredVideoId;  // unit network rewarded ad-unit id
  std::string ProjectID_PlacementAds;  // placement network game id; replaced at start on phones
  bool placementTestAds = false;       // placement network test mode
  services::BannerPosition bannerPositionPlacement = services::BannerPosition::TopCenter;

  // Defaults from the shared ad settings (the unit ids are the vendor's test ids).
  _Ads();

  // Keeps one manager per scene: a second one removes its own object.
  void Awake() override;
  // Starts both networks (game id by platform, this manager as the placement listener),
  // reports a missing internet, starts the banner routine, loads an interstitial and a
  // rewarded ad.
  void Start() override;
  void OnDestroy() override;

  // True while the placement network has "rewardedVideo" ready at this moment.
  bool IsRewardedVideoAvailable();
  // Shows the placement "video" when ready, else a loaded unit interstitial, else nothing.
  void _ShowVideoAd();
  // Shows the placement "rewardedVideo" when ready, else a loaded unit rewarded ad, else
  // nothing (and no reward follows).
  void _ShowRewardedVideoAd();
  // Shows the placement banner unless the banner type is Nill.
  void _ShowBanner();
  // Hides the placement banner (without destroying it) unless the banner type is Nill.
  void _HideBanner();
  // Shows the placement banner at the banner type's position once "banner" is ready; ignores
  // Nill (the position is then the bottom).
  void ShowBanner_placement();
  // The same as _HideBanner.
  void HideBanner_placement();
  // The placement banner position for the banner type: Top at the top centre, else the bottom.
  services::BannerPosition SetBannerBannerPositionPlacement();
  // Shows placement "video" if it is (still) ready.
  void ShowVideoAd_placement();
  // Shows placement "rewardedVideo" if it is (still) ready.
  void ShowRewardedVideoAd_placement();
  // Shows the unit interstitial if loaded (loading one first when there is none).
  void ShowIntersialAD_unit();
  // Replaces the unit interstitial with a new one and asks it to load; handlers are attached
  // only when it is not loaded at once.
  void LoadIntersitial();
  // Replaces the unit rewarded ad with a new one and asks it to load; handlers are attached
  // only while the placement network has no rewarded video ready.
  void LoadRewardedVideo();

  // ---- placement network callbacks ----
  // A placement became ready; nothing to do, readiness is asked for when needed.
  void OnPlacementAdsReady(const std::string& placementId);
  // A shown placement started; the game already stands still behind it.
  void OnPlacementAdsDidStart(const std::string& placementId);
  // A request or show failed; show requests stay silent about it.
  void OnPlacementAdsDidError(const std::string& message);
  // Only "rewardedVideo" matters: failed → normal speed and a warning, no reward; skipped →
  // normal speed, no reward; finished → normal speed, reward.
  void OnPlacementAdsDidFinish(const std::string& placementId, services::ShowResult result);

 private:
  // Polls every 2 s of game time until "banner" is ready, showing it on the pass that finds it.
  engine::Routine BannerRoutine();

  // ---- unit network callbacks ----
  void Interstitial_OnAdClosed();
  void Interstitial_OnAdFailedToLoad(const std::string& message);
  void RewaredVideoAD_unit_OnAdStarted();
  void RewaredVideoAD_unit_OnAdCompleted();
  void RewaredVideoAD_unit_OnAdClosed();
  void RewaredVideoAD_unit_OnAdFailedToLoad(const std::string& message);

  // The placement listener interface, answered by the callbacks above.
  void OnReady(const std::string& placementId) override { OnPlacementAdsReady(placementId); }
  void OnDidStart(const std::string& placementId) override { OnPlacementAdsDidStart(placementId); }
  void OnDidError(const std::string& message) override { OnPlacementAdsDidError(message); }
  void OnDidFinish(const std::string& placementId, services::ShowResult result) override {
    OnPlacementAdsDidFinish(placementId, result);
  }

  // A unit rewarded ad on the screen, held until it closes: the earned reward replaces
  // rewardBasedVideoAd with a new load, and the shown one must still report its close.
  std::shared_ptr<services::UnitAd> shownRewardedAd;
};
