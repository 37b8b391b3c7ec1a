#pragma once
// _Ads: the one place the game talks to advertising. It drives two ad networks side by side,
// the placement network first and the unit network as the fallback, and hides from the rest of
// the game which of them serves an ad. The app installs the networks once per process; without
// them (tests, tools) no ad is ever ready and every show request does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/component.h"
#include "platform/services/placement_network.h"

namespace services {
class UnitAd;
class UnitAdNetwork;
class DeviceNetwork;
}  // namespace services

class _Ads : public engine::Behaviour {
 public:
  // Where the banner goes; Nill: no banner on request.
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

  // The manager of the loaded scene: the stored one, else any in the scene, else a new object
  // "Ads" with a fresh manager. Null only when no runtime exists.
  static _Ads* instance();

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
  // Starts both networks (game id by platform), reports a missing internet, loads an
  // interstitial.
  void Start() override;
  void OnDestroy() override;

  // True while the placement network has "rewardedVideo" ready.
  bool IsRewardedVideoAvailable();
  // Shows the placement "video" when ready, else a loaded unit interstitial, else nothing.
  void _ShowVideoAd();
  // Shows placement "video" if it is (still) ready.
  void ShowVideoAd_placement();
  // Shows the unit interstitial if loaded (loading one first when there is none).
  void ShowIntersialAD_unit();
  // Replaces the unit interstitial with a new one and asks it to load.
  void LoadIntersitial();

 private:
  void Interstitial_OnAdClosed();
  void Interstitial_OnAdFailedToLoad(const std::string& message);

  static _Ads* _instance;
};
