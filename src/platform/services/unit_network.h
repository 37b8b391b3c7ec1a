#pragma once
// The unit network: a mobile-ads service addressed by an application id and one ad-unit id per
// format. The game makes an ad object per unit id, asks it to load, asks whether it is loaded,
// shows it and listens to its events. This is the test network that stands in for the vendor's
// SDK (see test_network.h for its timing and odds).
//
// Events are queued and delivered only inside UnitAdNetwork::pump, on the game's main loop, in
// the order they happened. Handlers are never removed; an ad object the game no longer holds is
// simply gone, and so are its pending events.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/ad_screen.h"
#include "platform/services/test_network.h"

namespace services {

enum class AdFormat { Interstitial, Rewarded };

// "interstitial" or "rewarded", the names scripts and the shown ad use.
std::string_view adFormatName(AdFormat format);
std::optional<AdFormat> parseAdFormat(std::string_view text);

// What a rewarded ad pays, as configured for the unit at the vendor.
struct UnitReward {
  std::string type;
  double amount = 0;
};

namespace detail {
struct UnitCore;
}

// One ad object for one ad-unit id. Shared with the game; the network keeps only a weak link.
class UnitAd : public std::enable_shared_from_this<UnitAd> {
 public:
  UnitAd(const UnitAd&) = delete;
  UnitAd& operator=(const UnitAd&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  // Requests an ad with an empty request (no keywords, no test devices). The answer comes after
  // the network's load delay: loaded, or failed to load. Does nothing while a request is
  // pending or an ad is loaded.
  void load();
  // True between the loaded event's moment and the ad being shown.
  bool isLoaded() const { return state_ == State::Loaded; }
  // Shows the loaded ad full screen; false (and nothing happens) when none is loaded or the
  // screen is already covered. The ad counts as used: a new one needs a new load.
  bool show();

  // Handlers, called in the order added. Closed follows every shown ad; for a rewarded ad
  // watched to the end, the earned-reward event comes just before it.
  void onLoaded(std::function<void()> handler);
  void onFailedToLoad(std::function<void(const std::string& message)> handler);
  void onOpening(std::function<void()> handler);
  void onClosed(std::function<void()> handler);
  void onEarnedReward(std::function<void(const UnitReward& reward)> handler);

 private:
  friend struct detail::UnitCore;
  enum class State { Idle, Loading, Loaded };

  UnitAd(std::weak_ptr<detail::UnitCore> core, AdFormat format, std::string unitId)
      : core_(std::move(core)), format_(format), unitId_(std::move(unitId)) {}

  std::weak_ptr<detail::UnitCore> core_;
  AdFormat format_;
  std::string unitId_;
  State state_ = State::Idle;
  double loadRemaining_ = 0;
  std::vector<std::function<void()>> loaded_;
  std::vector<std::function<void(const std::string&)>> failedToLoad_;
  std::vector<std::function<void()>> opening_;
  std::vector<std::function<void()>> closed_;
  std::vector<std::function<void(const UnitReward&)>> earnedReward_;
};

class UnitAdNetwork {
 public:
  // `screen` must outlive the network. `reward` is what every rewarded view pays.
  explicit UnitAdNetwork(AdScreen& screen, TestNetworkSettings settings = {},
                         UnitReward reward = {"coins", 10});
  ~UnitAdNetwork();
  UnitAdNetwork(const UnitAdNetwork&) = delete;
  UnitAdNetwork& operator=(const UnitAdNetwork&) = delete;

  // Starts the SDK with the application id; again later changes nothing. Ads load either way,
  // as the vendor's SDK allows.
  void initialize(const std::string& appId);
  bool initialized() const;
  const std::string& appId() const;

  // A new, unloaded ad object for this unit id.
  std::shared_ptr<UnitAd> createInterstitial(const std::string& unitId);
  std::shared_ptr<UnitAd> createRewarded(const std::string& unitId);

  // For scripts: marks the newest live ad object of this format loaded (raising its loaded
  // event at the next pump) or not loaded (dropping any pending request). False when the game
  // holds no ad object of that format.
  bool setLoaded(AdFormat format, bool loaded);

  // Moves time on: the shown ad's clock, pending requests; then delivers the queued events.
  // Events raised by handlers during this call wait for the next pump.
  void pump(float unscaledSeconds);

 private:
  std::shared_ptr<detail::UnitCore> core_;
};

}  // namespace services
