#pragma once
// Screen-bound ad triggers: components the scene puts on screens and images.
//   _OnAdEnable / _OnAdDisable  show or hide the banner and show an interstitial when their
//                               object becomes enabled / disabled;
//   CheckAdAvailablity          shows its object's image only while a rewarded video is ready.

#include <cstdint>

#include "platform/runtime/component.h"

// What the enable and disable triggers do, as the scene sets them.
struct AdTriggerSettings {
  enum class Banner : std::int32_t { Nill = 0, Show = 1, Hide = 2 };
  enum class VideoAd : std::int32_t { Nill = 0, Show = 1 };
  enum class Interstitial : std::int32_t { Nill = 0, Show = 1 };
};

class _OnAdEnable : public engine::Behaviour {
 public:
  using Banner = AdTriggerSettings::Banner;
  using VideoAd = AdTriggerSettings::VideoAd;
  using Interstitial = AdTriggerSettings::Interstitial;

  Banner select_Banner = Banner::Nill;                    // what to do with the banner
  VideoAd Select_Video_Ad = VideoAd::Nill;                // Show: an interstitial as well
  std::int32_t videoAdShowAfter = 0;                      // kept for the scene; nothing reads it
  Interstitial Select_Interstitial_Ad = Interstitial::Nill;  // kept for the scene; nothing reads it

  // Applies the banner setting, then shows an interstitial when asked.
  void OnEnable() override;
};

class _OnAdDisable : public engine::Behaviour {
 public:
  using Banner = AdTriggerSettings::Banner;
  using VideoAd = AdTriggerSettings::VideoAd;
  using Interstitial = AdTriggerSettings::Interstitial;

  Banner select_Banner = Banner::Nill;                    // what to do with the banner
  VideoAd Select_Video_Ad = VideoAd::Nill;                // Show: an interstitial as well
  Interstitial Select_Interstitial_Ad = Interstitial::Nill;  // kept for the scene; nothing reads it

  // Applies the banner setting, then shows an interstitial when asked; nothing while the
  // object is being removed (a scene unload is not the player leaving a screen).
  void OnDisable() override;
};

class CheckAdAvailablity : public engine::Behaviour {
 public:
  // Enables the image on this object exactly while a rewarded video is ready.
  void Update() override;
};
