/*
 * Simulates an ad network whose ads are objects held by the game. The network owns a shared core,
 * while the core and its ads refer to each other weakly, so neither keeps the other alive. An ad
 * forwards load and show to the core, which changes the ad's state and queues events. pump then
 * advances the screen, settles loads and finally runs the ads' handlers, so handlers are called
 * only from there.
 */
#include "platform/services/unit_network.h"

#include <algorithm>
#include <utility>

namespace services {

// The same words are read back by parseAdFormat, so a change here needs the same change there.
std::string_view adFormatName(AdFormat format) {
  return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

// The match is exact, including case: "Rewarded" gives nullopt.
std::optional<AdFormat> parseAdFormat(std::string_view text) {
  if (text == "interstitial") return AdFormat::Interstitial;
  if (text == "rewarded") return AdFormat::Rewarded;
  return std::nullopt;
}

namespace detail {

// The network's state, shared weakly with its ad objects so that an ad outliving the network
// (or a network outliving an ad) is harmless.
struct UnitCore {
  // What happened to one ad, waiting for deliver. The weak pointer means that a queued event does
  // not keep its ad alive.
  enum class Kind { Loaded, FailedToLoad, Opening, Closed, EarnedReward };
  struct Event {
    std::weak_ptr<UnitAd> ad;
    Kind kind;
    std::string message;
  };

  UnitCore(AdScreen& screen, TestNetworkSettings settings, UnitReward reward)
      : screen(screen), settings(settings), reward(std::move(reward)), chance(settings.seed) {}

  // The core cannot produce a shared pointer to itself, so callers pass theirs as self. Every ad
  // is put under a shared_ptr here, which shared_from_this in show relies on.
  std::shared_ptr<UnitAd> create(const std::shared_ptr<UnitCore>& self, AdFormat format,
                                 const std::string& unitId) {
    std::shared_ptr<UnitAd> ad(new UnitAd(self, format, unitId));
    ads.push_back(ad);
    return ad;
  }

  void queue(const std::shared_ptr<UnitAd>& ad, Kind kind, std::string message = {}) {
    events.push_back(Event{ad, kind, std::move(message)});
  }

  void load(UnitAd& ad) const {
    // A load already running keeps its remaining time, and a loaded ad stays loaded; neither call
    // queues an event.
    if (ad.state_ != UnitAd::State::Idle) return;
    ad.state_ = UnitAd::State::Loading;
    ad.loadRemaining_ = settings.loadDelaySeconds;
  }

  bool show(const std::shared_ptr<UnitCore>& self, UnitAd& ad) {
    if (ad.state_ != UnitAd::State::Loaded) return false;
    const auto shared = ad.shared_from_this();
    ShownAd shown{AdNetworkId::Unit, std::string(adFormatName(ad.format_)), ad.unitId_, 0,
                  settings.adLengthSeconds};
    // The screen may hold the callback for as long as the ad runs, so it captures weak pointers.
    // If the core or the ad is gone by then, the result is dropped and no closing event is queued.
    std::weak_ptr<UnitCore> weakCore = self;
    std::weak_ptr<UnitAd> weakAd = shared;
    const bool taken = screen.take(this, std::move(shown), [weakCore, weakAd](AdResult result) {
      const auto core = weakCore.lock();
      const auto ended = weakAd.lock();
      if (core && ended) core->ended(ended, result);
    });
    if (!taken) return false;
    // The ad is used up only once the screen has accepted it; a refused show leaves it Loaded.
    // Being Idle, it can be asked to load again while it is still on the screen.
    ad.state_ = UnitAd::State::Idle;
    queue(shared, Kind::Opening);
    return true;
  }

  // Interstitials have no reward, so every result simply closes them; a rewarded ad pays when
  // it was watched to the end.
  void ended(const std::shared_ptr<UnitAd>& ad, AdResult result) {
    const bool paid = result == AdResult::Earned || result == AdResult::Finished;
    // The reward is queued ahead of the closing, so its handlers run first. A rewarded ad that
    // ends as Earned gives EarnedReward and then Closed; a skipped one gives Closed alone.
    if (ad->format_ == AdFormat::Rewarded && paid) queue(ad, Kind::EarnedReward);
    queue(ad, Kind::Closed);
  }

  std::shared_ptr<UnitAd> newest(AdFormat format) {
    // New ads are appended, so the walk from the back meets the latest first, passing over those
    // the game has let go.
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
      auto ad = it->lock();
      if (ad && ad->format_ == format) return ad;
    }
    return nullptr;
  }

  bool setLoaded(AdFormat format, bool loaded) {
    const auto ad = newest(format);
    if (!ad) return false;
    if (!loaded) {
      // This also cancels a load in progress, and no failure is announced for it.
      ad->state_ = UnitAd::State::Idle;
    } else if (ad->state_ != UnitAd::State::Loaded) {
      ad->state_ = UnitAd::State::Loaded;
      queue(ad, Kind::Loaded);
    }
    return true;
  }

  void resolveLoads(double seconds) {
    // Drops entries of destroyed ads so the list does not keep growing. The rest stay in creation
    // order, which fixes which ad gets which random outcome.
    std::erase_if(ads, [](const std::weak_ptr<UnitAd>& ad) { return ad.expired(); });
    for (const auto& weak : ads) {
      const auto ad = weak.lock();
      if (!ad || ad->state_ != UnitAd::State::Loading) continue;
      ad->loadRemaining_ -= seconds;
      if (ad->loadRemaining_ > 0) continue;
      switch (chance.drawLoad(settings)) {
        case LoadOutcome::Filled:
          ad->state_ = UnitAd::State::Loaded;
          queue(ad, Kind::Loaded);
          break;
        case LoadOutcome::NoFill:
          // Unlike a placement, a unit ad does not retry by itself. It is already Idle when the
          // failure handler runs, so that handler can call load at once, and the new delay starts
          // counting at the next pump.
          ad->state_ = UnitAd::State::Idle;
          queue(ad, Kind::FailedToLoad, "No fill");
          break;
        case LoadOutcome::Error:
          ad->state_ = UnitAd::State::Idle;
          queue(ad, Kind::FailedToLoad, "Network error");
          break;
      }
    }
  }

  void deliver() {
    // Handlers may show or load ads while this loop runs. Their events go into the emptied queue
    // and wait for the next pump, so a handler that keeps causing events cannot trap the loop.
    auto due = std::move(events);
    events.clear();
    for (const Event& event : due) {
      // Holding the ad keeps it alive even if a handler drops the game's last reference.
      const auto ad = event.ad.lock();
      if (ad) deliver(*ad, event);
    }
  }

  void deliver(const UnitAd& ad, const Event& event) const {
    switch (event.kind) {
      case Kind::Loaded:
        callEach(ad.loaded_);
        break;
      case Kind::FailedToLoad:
        callEach(ad.failedToLoad_, event.message);
        break;
      case Kind::Opening:
        callEach(ad.opening_);
        break;
      case Kind::Closed:
        callEach(ad.closed_);
        break;
      case Kind::EarnedReward:
        callEach(ad.earnedReward_, reward);
        break;
    }
  }

  // Walks a copy, so a handler that adds another handler does not disturb the walk.
  template <typename Handler, typename... Args>
  static void callEach(std::vector<Handler> handlers, const Args&... args) {
    for (const auto& handler : handlers) handler(args...);
  }

  AdScreen& screen;
  TestNetworkSettings settings;
  UnitReward reward;
  Chance chance;
  bool initialized = false;
  std::string appId;
  std::vector<std::weak_ptr<UnitAd>> ads;  // in creation order
  std::vector<Event> events;
};

}  // namespace detail

void UnitAd::load() {
  // After the network is destroyed the lock fails, so load does nothing and show returns false.
  // While a call runs, the locked pointer keeps the core alive.
  if (const auto core = core_.lock()) core->load(*this);
}

bool UnitAd::show() {
  const auto core = core_.lock();
  return core && core->show(core, *this);
}

void UnitAd::onLoaded(std::function<void()> handler) { loaded_.push_back(std::move(handler)); }

void UnitAd::onFailedToLoad(std::function<void(const std::string&)> handler) {
  failedToLoad_.push_back(std::move(handler));
}

void UnitAd::onOpening(std::function<void()> handler) { opening_.push_back(std::move(handler)); }

void UnitAd::onClosed(std::function<void()> handler) { closed_.push_back(std::move(handler)); }

void UnitAd::onEarnedReward(std::function<void(const UnitReward&)> handler) {
  earnedReward_.push_back(std::move(handler));
}

UnitAdNetwork::UnitAdNetwork(AdScreen& screen, TestNetworkSettings settings, UnitReward reward)
    : core_(std::make_shared<detail::UnitCore>(screen, settings, std::move(reward))) {}

// The core's address identifies this network to the screen: show passes it to take, so release
// here and advance in pump must use the same pointer.
UnitAdNetwork::~UnitAdNetwork() { core_->screen.release(core_.get()); }

void UnitAdNetwork::initialize(const std::string& appId) {
  // The first app id stays; later calls change nothing.
  if (core_->initialized) return;
  core_->initialized = true;
  core_->appId = appId;
}

bool UnitAdNetwork::initialized() const { return core_->initialized; }

const std::string& UnitAdNetwork::appId() const { return core_->appId; }

std::shared_ptr<UnitAd> UnitAdNetwork::createInterstitial(const std::string& unitId) {
  return core_->create(core_, AdFormat::Interstitial, unitId);
}

std::shared_ptr<UnitAd> UnitAdNetwork::createRewarded(const std::string& unitId) {
  return core_->create(core_, AdFormat::Rewarded, unitId);
}

bool UnitAdNetwork::setLoaded(AdFormat format, bool loaded) {
  return core_->setLoaded(format, loaded);
}

void UnitAdNetwork::pump(float unscaledSeconds) {
  // The screen goes first and delivery last, so an ad that ends or a load that settles in this
  // step is heard in the same pump.
  core_->screen.advance(core_.get(), unscaledSeconds);
  core_->resolveLoads(unscaledSeconds);
  core_->deliver();
}

}  // namespace services
