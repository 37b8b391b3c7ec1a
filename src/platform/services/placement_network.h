#pragma once
// The placement network: a video-ads service addressed by a game id and placement names. The
// game asks whether a placement is ready, shows it, places and shows a banner, and hears back
// through a listener. This is the test network that stands in for the vendor's SDK (see
// test_network.h for its timing and odds).
//
// After initialisation every placement loads; a filled one becomes ready and is announced,
// an empty one tries again after the load delay, an error is reported and retried likewise.
// A shown placement is used up and loads its next ad. Listener calls are queued and made only
// inside pump, on the game's main loop, in the order things happened.

#include <map>
#include <string>
#include <vector>

#include "platform/services/ad_screen.h"
#include "platform/services/test_network.h"

namespace services {

enum class BannerPosition { TopCenter, BottomCenter };

// How a shown placement ended, as the listener hears it.
enum class ShowResult { Failed, Skipped, Finished };

class PlacementAdNetwork;

// What the network reports. A listener that is destroyed stops hearing by itself, so a scene
// object that registers and never unregisters leaves nothing dangling.
class PlacementListener {
 public:
  virtual ~PlacementListener();
  // A placement has an ad ready to show.
  virtual void OnReady(const std::string& placementId) = 0;
  // A shown placement has started playing.
  virtual void OnDidStart(const std::string& placementId) = 0;
  // Something failed: a request, or a show that could not start.
  virtual void OnDidError(const std::string& message) = 0;
  // A shown placement has ended.
  virtual void OnDidFinish(const std::string& placementId, ShowResult result) = 0;

 protected:
  PlacementListener() = default;
  PlacementListener(const PlacementListener&) = delete;
  PlacementListener& operator=(const PlacementListener&) = delete;

 private:
  friend class PlacementAdNetwork;
  std::vector<PlacementAdNetwork*> networks_;
};

class PlacementAdNetwork {
 public:
  // `placements` are the names registered for this game at the vendor; `screen` must outlive
  // the network.
  PlacementAdNetwork(AdScreen& screen, std::vector<std::string> placements,
                     TestNetworkSettings settings = {});
  ~PlacementAdNetwork();
  PlacementAdNetwork(const PlacementAdNetwork&) = delete;
  PlacementAdNetwork& operator=(const PlacementAdNetwork&) = delete;

  // Starts the SDK and loads every placement. A second call changes nothing (the first game
  // id and test mode stay), as the vendor's SDK ignores it.
  void initialize(const std::string& gameId, bool testMode);
  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

  // True while this placement has an ad ready; false for unknown names and before initialise.
  bool isReady(const std::string& placement) const;
  // Shows a ready placement full screen; OnDidStart follows, OnDidFinish when it ends (finished
  // and earned → Finished; skipped and closed → Skipped; failed → Failed). Not ready, not
  // initialised or the screen already covered: OnDidError follows instead, and false.
  bool show(const std::string& placement);

  // Where the banner goes the next time it is shown; the bottom centre until set.
  void setBannerPosition(BannerPosition position) { bannerPosition_ = position; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  // Shows the banner of a ready placement at the set position; otherwise OnDidError follows.
  // The banner does not cover the screen and does not use the placement up.
  void showBanner(const std::string& placement);
  // Hides the banner without destroying it; showing it again needs no new load.
  void hideBanner() { bannerVisible_ = false; }
  bool bannerVisible() const { return bannerVisible_; }

  // Registers a listener once (a repeated registration is ignored).
  void addListener(PlacementListener* listener);
  void removeListener(PlacementListener* listener);

  // For scripts: makes a placement ready now (OnReady follows at the next pump) or not ready
  // (a pending load is dropped, so it stays not ready until told or shown). False for an
  // unknown placement.
  bool setReady(const std::string& placement, bool ready);

  // Moves time on: the shown ad's clock, pending loads; then makes the queued listener calls.
  // Calls caused by listeners during this pump wait for the next one.
  void pump(float unscaledSeconds);

  // What the network holds between two pumps, so that a replayed run starts from the same ads:
  // each placement's state and pending load, the banner, and the listener calls still waiting.
  // The dice are not kept: at certain odds (every fill, no failure: what every build plays
  // with) they decide nothing.
  enum class State { Idle, Loading, Ready };
  enum class Kind { Ready, Start, Error, Finish };
  struct Event {
    Kind kind;
    std::string text;  // the placement id, or the message of an error
    ShowResult result = ShowResult::Finished;
  };
  struct Snapshot {
    struct Slot {
      std::string name;
      State state = State::Idle;
      double loadRemaining = 0;
    };
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    bool bannerVisible = false;
    std::vector<Slot> placements;  // by name
    std::vector<Event> waiting;    // the listener calls of the next pump, in order
  };
  Snapshot snapshot() const;
  // Takes the snapshot's state; a placement it does not name keeps its own, listeners stay.
  void restore(const Snapshot& snapshot);

 private:
  friend class PlacementListener;
  struct Placement {
    State state = State::Idle;
    double loadRemaining = 0;
  };

  void startLoad(Placement& placement) const;
  void resolveLoads(double seconds);
  void ended(const std::string& placement, AdResult result);
  void error(std::string message);
  void deliver();
  void forget(PlacementListener* listener);

  AdScreen& screen_;
  TestNetworkSettings settings_;
  Chance chance_;
  std::map<std::string, Placement> placements_;  // ordered by name: loads resolve in a fixed order
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  bool bannerVisible_ = false;
  std::vector<PlacementListener*> listeners_;
  std::vector<Event> events_;
};

}  // namespace services
