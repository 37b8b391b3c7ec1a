/*
 * Plays a video-ads service whose results reach the game as queued events. Calls from the game and
 * the work done in pump change placement states and append to events_, and deliver alone turns
 * that queue into listener calls. A placement goes from Loading to Ready when a draw fills it, to
 * Idle while its ad is on the screen, and back to Loading when the screen reports the end. Time
 * moves only in pump, so loads stand still between pumps.
 */
#include "platform/services/placement_network.h"

#include <algorithm>
#include <utility>

namespace services {

PlacementListener::~PlacementListener() {
  // forget changes only the network's list. Going through removeListener would erase from
  // networks_ while this loop walks it.
  for (PlacementAdNetwork* network : networks_) network->forget(this);
}

PlacementAdNetwork::PlacementAdNetwork(AdScreen& screen, std::vector<std::string> placements,
                                       TestNetworkSettings settings)
    : screen_(screen), settings_(settings), chance_(settings.seed) {
  for (auto& name : placements) placements_.emplace(std::move(name), Placement{});
}

PlacementAdNetwork::~PlacementAdNetwork() {
  // The callback given to the screen in show captures this, so the screen has to let go of it
  // before the network is gone.
  screen_.release(this);
  // Both sides hold plain pointers to each other; a listener that outlives the network must not
  // call forget on it later.
  for (PlacementListener* listener : listeners_) std::erase(listener->networks_, this);
}

void PlacementAdNetwork::initialize(const std::string& gameId, bool testMode) {
  // Running on would put placements that are already Ready back to Loading.
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  for (auto& [name, placement] : placements_) startLoad(placement);
}

bool PlacementAdNetwork::isReady(const std::string& placement) const {
  const auto it = placements_.find(placement);
  return initialized_ && it != placements_.end() && it->second.state == State::Ready;
}

bool PlacementAdNetwork::show(const std::string& placement) {
  if (!isReady(placement)) {
    error("Placement '" + placement + "' is not ready");
    return false;
  }
  ShownAd shown{AdNetworkId::Placement, placement, "", 0, settings_.adLengthSeconds};
  if (!screen_.take(this, std::move(shown),
                    [this, placement](AdResult result) { ended(placement, result); })) {
    error("Cannot show '" + placement + "': another ad is showing");
    return false;
  }
  // Changed only once the screen has accepted, so a refused show leaves the placement Ready. Idle
  // keeps resolveLoads away from it until ended starts the next load.
  placements_.at(placement).state = State::Idle;
  events_.push_back(Event{Kind::Start, placement});
  return true;
}

void PlacementAdNetwork::showBanner(const std::string& placement) {
  if (!isReady(placement)) {
    error("Banner placement '" + placement + "' is not ready");
    return;
  }
  bannerVisible_ = true;
}

void PlacementAdNetwork::addListener(PlacementListener* listener) {
  // A listener entered twice would hear each event twice.
  if (listener == nullptr || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
  listener->networks_.push_back(this);
}

void PlacementAdNetwork::removeListener(PlacementListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) return;
  forget(listener);
  std::erase(listener->networks_, this);
}

bool PlacementAdNetwork::setReady(const std::string& placement, bool ready) {
  const auto it = placements_.find(placement);
  if (it == placements_.end()) return false;
  const bool wasReady = it->second.state == State::Ready;
  it->second.state = ready ? State::Ready : State::Idle;
  // Only the change to Ready is announced, so repeated calls queue one event.
  if (ready && !wasReady) events_.push_back(Event{Kind::Ready, placement});
  return true;
}

void PlacementAdNetwork::pump(float unscaledSeconds) {
  // An ad that ends in this step queues its Finish and starts its next load before the two steps
  // below, so that load already loses this pump's seconds and the listeners hear of the end in the
  // same pump.
  screen_.advance(this, unscaledSeconds);
  resolveLoads(unscaledSeconds);
  deliver();
}

void PlacementAdNetwork::startLoad(Placement& placement) const {
  placement.state = State::Loading;
  placement.loadRemaining = settings_.loadDelaySeconds;
}

void PlacementAdNetwork::resolveLoads(double seconds) {
  for (auto& [name, placement] : placements_) {
    if (placement.state != State::Loading) continue;
    placement.loadRemaining -= seconds;
    // With a delay of 1.0 and pumps of 0.4 the remainder goes 0.6, 0.2, -0.2, and the third pump
    // draws. The overshoot is not carried into a retry, which waits the full delay again.
    if (placement.loadRemaining > 0) continue;
    switch (chance_.drawLoad(settings_)) {
      case LoadOutcome::Filled:
        placement.state = State::Ready;
        events_.push_back(Event{Kind::Ready, name});
        break;
      case LoadOutcome::NoFill:
        startLoad(placement);
        break;
      case LoadOutcome::Error:
        error("Placement '" + name + "' failed to load: network error");
        startLoad(placement);
        break;
    }
  }
}

void PlacementAdNetwork::ended(const std::string& placement, AdResult result) {
  // Results not named below count as Finished.
  ShowResult reported = ShowResult::Finished;
  if (result == AdResult::Skipped || result == AdResult::Closed) reported = ShowResult::Skipped;
  if (result == AdResult::Failed) reported = ShowResult::Failed;
  events_.push_back(Event{Kind::Finish, placement, reported});
  // The placement's next ad starts loading as soon as the last one is off the screen.
  startLoad(placements_.at(placement));
}

void PlacementAdNetwork::error(std::string message) {
  events_.push_back(Event{Kind::Error, std::move(message)});
}

void PlacementAdNetwork::deliver() {
  // Emptied before the first call, so an event caused by a listener, such as a show from OnReady,
  // lands in events_ for the next pump and not in the list being walked.
  auto due = std::move(events_);
  events_.clear();
  for (const Event& event : due) {
    // A copy, and a membership check per call: a listener may remove itself or another.
    const auto listeners = listeners_;
    for (PlacementListener* listener : listeners) {
      if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
      switch (event.kind) {
        case Kind::Ready:
          listener->OnReady(event.text);
          break;
        case Kind::Start:
          listener->OnDidStart(event.text);
          break;
        case Kind::Error:
          listener->OnDidError(event.text);
          break;
        case Kind::Finish:
          listener->OnDidFinish(event.text, event.result);
          break;
      }
    }
  }
}

void PlacementAdNetwork::forget(PlacementListener* listener) { std::erase(listeners_, listener); }

PlacementAdNetwork::Snapshot PlacementAdNetwork::snapshot() const {
  Snapshot s{initialized_, gameId_, testMode_, bannerPosition_, bannerVisible_, {}, events_};
  for (const auto& [name, placement] : placements_) s.placements.push_back({name, placement.state, placement.loadRemaining});
  return s;
}

void PlacementAdNetwork::restore(const Snapshot& s) {
  initialized_ = s.initialized;
  gameId_ = s.gameId;
  testMode_ = s.testMode;
  bannerPosition_ = s.bannerPosition;
  bannerVisible_ = s.bannerVisible;
  for (const Snapshot::Slot& slot : s.placements) {
    auto it = placements_.find(slot.name);
    // Names unknown to this network are skipped; restoring never adds a placement.
    if (it != placements_.end()) it->second = {slot.state, slot.loadRemaining};
  }
  // Replaces the queue: events raised since the snapshot are dropped, and restored Ready states
  // announce nothing new.
  events_ = s.waiting;
}

}  // namespace services
