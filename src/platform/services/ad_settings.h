#pragma once
// Every identifier the ad networks are addressed by, in one place. The unit network's ids are
// its vendor's published test ids: they always serve test ads and can never earn or cost money
// by accident, so a build that forgets to set real ids stays harmless. The placement network's
// game ids are our own placeholders until the game is registered with that vendor. The scene
// may override any of them.

#include <string>
#include <vector>

namespace services {

struct AdSettings {
  // Unit network: application id and one ad-unit id per format.
  std::string unitAppId = "ca-app-pub-3940256099942544~3347511713";
  std::string unitBannerId = "ca-app-pub-3940256099942544/6300978111";
  std::string unitInterstitialId = "ca-app-pub-3940256099942544/1033173712";
  std::string unitRewardedId = "ca-app-pub-3940256099942544/5224354917";

  // Placement network: game id for platforms without their own, then per platform.
  std::string placementGameId = "1234567";
  std::string placementGameIdAndroid = "1234567";
  std::string placementGameIdIos = "1234568";
  bool placementTestMode = false;

  // Placement names as registered with the placement network.
  std::string videoPlacement = "video";
  std::string rewardedVideoPlacement = "rewardedVideo";
  std::string bannerPlacement = "banner";

  // Every placement above, the set the placement network serves for this game.
  std::vector<std::string> placements() const {
    return {videoPlacement, rewardedVideoPlacement, bannerPlacement};
  }
};

}  // namespace services
