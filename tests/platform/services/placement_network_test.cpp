/*
 * Exercises an ad network whose placements load, play and report as the test moves time forward
 * with pump. The fixture lends one AdScreen to its network, and some tests lend the same screen to
 * a second network, so an ad that holds it blocks the others. Listener calls wait for a pump and
 * land as strings in an Events list that is mostly compared whole, so order and count both matter.
 * Tests that need ready placements add the listener, initialize, pump through the load delay and
 * clear the list before acting.
 */
#include "platform/services/placement_network.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_settings.h"
#include "platform/services/unit_network.h"

namespace services {
namespace {

using Events = std::vector<std::string>;

// With no default label the compiler can warn about an enumerator that has no case; the final
// return catches a value outside the three.
const char* resultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  return "?";
}

// Flattens each callback into one string, so OnDidFinish("video", Finished) becomes "finish video
// Finished". It keeps only a reference to the list, which must therefore outlive it.
class Recorder : public PlacementListener {
 public:
  explicit Recorder(Events& events) : events_(events) {}
  void OnReady(const std::string& id) override { add("ready " + id); }
  void OnDidStart(const std::string& id) override { add("start " + id); }
  void OnDidError(const std::string& message) override { add("error " + message); }
  void OnDidFinish(const std::string& id, ShowResult result) override {
    add("finish " + id + " " + resultName(result));
  }
  std::function<void()> afterEach;  // runs after every call, to test re-entrant listeners

 private:
  // The text is stored before afterEach runs, so a callback that changes the listeners cannot lose
  // the event that triggered it. Calling an empty std::function would throw, hence the check.
  void add(std::string text) {
    events_.push_back(std::move(text));
    if (afterEach) afterEach();
  }
  Events& events_;
};

// An ad length of zero means an ad never ends by itself, so these tests end it with screen.finish.
TestNetworkSettings quickSettings() {
  TestNetworkSettings settings;
  settings.loadDelaySeconds = 2.0;
  settings.adLengthSeconds = 0;
  return settings;
}

// Member order matters: the network is built from ids and screen, and the listener from events.
// Destruction runs backwards, so the listener goes while the network still exists, and the network
// goes before its screen.
class PlacementNetworkTest : public testing::Test {
 protected:
  AdSettings ids;
  AdScreen screen;
  PlacementAdNetwork network{screen, ids.placements(), quickSettings()};
  Events events;
  Recorder listener{events};

  // The pump equals the load delay, so every configured placement turns ready and its event is
  // delivered, then cleared. Calling this after the listener was already added is fine, because a
  // repeated registration is ignored.
  void initializeAndLoad() {
    network.addListener(&listener);
    network.initialize(ids.placementGameId, ids.placementTestMode);
    network.pump(2.0f);
    events.clear();
  }
};

TEST_F(PlacementNetworkTest, PlacementsBecomeReadyAfterTheDelay) {
  network.addListener(&listener);
  EXPECT_FALSE(network.isReady("video")) << "nothing before initialisation";
  network.initialize(ids.placementGameId, true);
  EXPECT_EQ(network.gameId(), "1234567");
  EXPECT_TRUE(network.testMode());
  // Pumped time adds up: 1.0 is half of the 2.0 delay, and the second 1.0 completes it.
  network.pump(1.0f);
  EXPECT_FALSE(network.isReady("video"));
  EXPECT_TRUE(events.empty());
  network.pump(1.0f);
  EXPECT_TRUE(network.isReady("video"));
  EXPECT_TRUE(network.isReady("rewardedVideo"));
  EXPECT_TRUE(network.isReady("banner"));
  EXPECT_FALSE(network.isReady("bonus"));
  EXPECT_EQ(events, (Events{"ready banner", "ready rewardedVideo", "ready video"}));

  network.initialize("other", false);  // a second start (after a scene reload) changes nothing
  EXPECT_EQ(network.gameId(), "1234567");
  // Longer than the load delay, so a load restarted by the second initialize would show up as a
  // fourth event.
  network.pump(5.0f);
  EXPECT_EQ(events.size(), 3u);
}

struct FinishCase {
  AdResult result;
  std::string reported;
};

// Five ways an ad can end fold into three reported results: Earned counts as Finished, and Closed
// as Skipped. Each round must leave the placement ready again, or the next show fails.
TEST_F(PlacementNetworkTest, EachResultIsReportedAndThePlacementReloads) {
  initializeAndLoad();
  const FinishCase cases[] = {
      {AdResult::Finished, "Finished"}, {AdResult::Earned, "Finished"},
      {AdResult::Skipped, "Skipped"},   {AdResult::Closed, "Skipped"},
      {AdResult::Failed, "Failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    events.clear();
    ASSERT_TRUE(network.show("rewardedVideo"));
    // The ad is used up as soon as show succeeds, although the start event still waits for a pump.
    EXPECT_FALSE(network.isReady("rewardedVideo"));
    ASSERT_TRUE(screen.busy());
    EXPECT_EQ(screen.showing()->network, AdNetworkId::Placement);
    EXPECT_EQ(screen.showing()->name, "rewardedVideo");
    EXPECT_TRUE(events.empty());
    network.pump(0.5f);
    EXPECT_EQ(events, Events{"start rewardedVideo"});
    ASSERT_TRUE(screen.finish(c.result));
    EXPECT_EQ(events.size(), 1u) << "the end waits for the pump";
    // A pump of zero delivers what is queued without moving the load clock, so the placement is
    // still not ready afterwards.
    network.pump(0.0f);
    EXPECT_EQ(events, (Events{"start rewardedVideo", "finish rewardedVideo " + c.reported}));
    EXPECT_FALSE(network.isReady("rewardedVideo"));
    network.pump(2.0f);
    EXPECT_TRUE(network.isReady("rewardedVideo"));
    EXPECT_EQ(events.back(), "ready rewardedVideo");
  }
}

TEST_F(PlacementNetworkTest, ShownVideoEndsByItselfAsFinished) {
  // The fixture's network has ads without a length, so a second one is built here. Only this one
  // gets the listener, which keeps the fixture's network out of the events.
  TestNetworkSettings settings = quickSettings();
  settings.adLengthSeconds = 15;
  PlacementAdNetwork timed(screen, ids.placements(), settings);
  timed.addListener(&listener);
  timed.initialize(ids.placementGameId, false);
  timed.pump(2.0f);
  events.clear();
  ASSERT_TRUE(timed.show("video"));
  // Fourteen whole seconds leave the ad one short of its 15. The next pump both ends it and
  // delivers the finish.
  for (int i = 0; i < 14; ++i) timed.pump(1.0f);
  EXPECT_TRUE(screen.busy());
  timed.pump(1.0f);
  EXPECT_FALSE(screen.busy());
  EXPECT_EQ(events, (Events{"start video", "finish video Finished"}));
}

TEST_F(PlacementNetworkTest, ShowThatCannotStartReportsAnError) {
  network.addListener(&listener);
  EXPECT_FALSE(network.show("video"));  // not initialised
  network.pump(0.0f);
  EXPECT_EQ(events, Events{"error Placement 'video' is not ready"});
  // Also clears the first error, so the count of two below covers only the refusals that follow.
  initializeAndLoad();
  UnitAdNetwork unit(screen, quickSettings());
  auto interstitial = unit.createInterstitial(ids.unitInterstitialId);
  // Makes the interstitial showable at once, without a load and a pump.
  unit.setLoaded(AdFormat::Interstitial, true);
  ASSERT_TRUE(interstitial->show());
  EXPECT_FALSE(network.show("video")) << "the screen is already covered";
  EXPECT_TRUE(network.isReady("video")) << "a refused show keeps the ad";
  EXPECT_FALSE(network.show("nothing"));
  network.pump(0.0f);
  ASSERT_EQ(events.size(), 2u);
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // rest of the message open.
  EXPECT_EQ(events[0].rfind("error ", 0), 0u);
  EXPECT_EQ(events[1].rfind("error ", 0), 0u);
}

TEST_F(PlacementNetworkTest, BannerPositionAndVisibility) {
  EXPECT_EQ(network.bannerPosition(), BannerPosition::BottomCenter);
  EXPECT_FALSE(network.bannerVisible());
  network.addListener(&listener);
  network.showBanner("banner");  // not ready yet
  EXPECT_FALSE(network.bannerVisible());
  initializeAndLoad();

  network.setBannerPosition(BannerPosition::TopCenter);
  network.showBanner("banner");
  EXPECT_TRUE(network.bannerVisible());
  EXPECT_EQ(network.bannerPosition(), BannerPosition::TopCenter);
  EXPECT_TRUE(network.isReady("banner")) << "a banner is not used up by showing";
  EXPECT_FALSE(screen.busy()) << "a banner does not cover the screen";

  network.hideBanner();
  EXPECT_FALSE(network.bannerVisible());
  // Hiding keeps the position, and the next lines change it while nothing is visible.
  EXPECT_EQ(network.bannerPosition(), BannerPosition::TopCenter);
  network.setBannerPosition(BannerPosition::BottomCenter);
  network.showBanner("banner");
  EXPECT_TRUE(network.bannerVisible());
  EXPECT_EQ(network.bannerPosition(), BannerPosition::BottomCenter);
  // Would deliver queued calls; the empty list shows that showing and hiding a banner notify
  // nobody.
  network.pump(0.0f);
  EXPECT_TRUE(events.empty());
}

TEST_F(PlacementNetworkTest, ScriptReadinessHoldsUntilChanged) {
  initializeAndLoad();
  ASSERT_TRUE(network.setReady("video", false));
  EXPECT_FALSE(network.isReady("video"));
  // Thirty times the load delay, so a hidden reload would have finished.
  network.pump(60.0f);
  EXPECT_FALSE(network.isReady("video")) << "no load runs behind the script's back";
  ASSERT_TRUE(network.setReady("video", true));
  EXPECT_TRUE(network.isReady("video"));
  // Readiness changes at once, but its announcement waits for the pump like the others.
  EXPECT_TRUE(events.empty());
  network.pump(0.0f);
  EXPECT_EQ(events, Events{"ready video"});
  network.setReady("video", true);  // already ready: no second announcement
  network.pump(0.0f);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_FALSE(network.setReady("unknown", true));
}

TEST_F(PlacementNetworkTest, FillAndFailureRates) {
  TestNetworkSettings empty = quickSettings();
  empty.fillRate = 0;
  TestNetworkSettings broken = quickSettings();
  broken.failureRate = 1;
  PlacementAdNetwork noFill(screen, {"video"}, empty);
  PlacementAdNetwork failing(screen, {"video"}, broken);
  noFill.addListener(&listener);
  failing.addListener(&listener);
  noFill.initialize("1", false);
  failing.initialize("1", false);
  // Each round pumps one full delay, so each network gets three answers. Both share the listener,
  // so a total of three errors means the network without fill reported none.
  for (int i = 0; i < 3; ++i) {
    noFill.pump(2.0f);
    failing.pump(2.0f);
  }
  EXPECT_FALSE(noFill.isReady("video"));
  EXPECT_FALSE(failing.isReady("video"));
  ASSERT_EQ(events.size(), 3u) << "one error per retry, none for an empty answer";
  for (const auto& e : events)
    EXPECT_EQ(e, "error Placement 'video' failed to load: network error");
}

TEST_F(PlacementNetworkTest, ListenersComeAndGoSafely) {
  initializeAndLoad();
  network.addListener(&listener);  // a repeated registration is ignored
  {
    Events gone;
    Recorder shortLived(gone);
    // The later pumps would call a dead object if the network still held this pointer.
    network.addListener(&shortLived);
  }  // destroyed without removing itself
  Events other;
  Recorder second(other);
  network.addListener(&second);
  // Removes the second listener from inside the first one's callback, while the network is still
  // handing out the same event.
  listener.afterEach = [&] { network.removeListener(&second); };
  // Switching off and on again produces a fresh ready event without waiting for a load; switching
  // off announces nothing.
  network.setReady("video", false);
  network.setReady("video", true);
  network.pump(0.0f);
  EXPECT_EQ(events, Events{"ready video"});
  EXPECT_TRUE(other.empty()) << "removed by the first listener before its turn";

  network.removeListener(&listener);
  network.setReady("video", false);
  network.setReady("video", true);
  network.pump(0.0f);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(PlacementNetworkTest, ListenerOutlivingItsNetwork) {
  Events heard;
  // Held by pointer so that the test can end the listener after the network is gone.
  auto late = std::make_unique<Recorder>(heard);
  {
    PlacementAdNetwork shortLived(screen, {"video"}, quickSettings());
    shortLived.addListener(late.get());
    shortLived.initialize("1", false);
    shortLived.pump(2.0f);
    // No pump follows, so the start event is never delivered, and destroying the network must not
    // deliver it either.
    ASSERT_TRUE(shortLived.show("video"));
  }
  EXPECT_FALSE(screen.busy());
  late.reset();  // must not reach the destroyed network
  EXPECT_EQ(heard, Events{"ready video"});
}

}  // namespace
}  // namespace services
