/*
 * Exercises an ad network that hands out ad objects, each loaded and shown separately and
 * reporting through its own callbacks. A request is answered once pumped time reaches the load
 * delay, and events are delivered inside pump rather than from load, show or finish. The tests
 * subscribe an ad to a shared list of strings, act, pump and compare the list. Several networks
 * may share one screen, but each moves only its own ads. The last tests cover handlers and owners
 * that drop an ad or a network while work is pending.
 */
#include "platform/services/unit_network.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_settings.h"

namespace services {
namespace {

using Events = std::vector<std::string>;

// Subscribes every event of `ad` to a shared list, named as the tests compare them.
void record(UnitAd& ad, Events& events) {
  // The callbacks hold a reference to the list, so it must outlive every pump that can still reach
  // this ad.
  ad.onLoaded([&events] { events.push_back("loaded"); });
  ad.onFailedToLoad(
      [&events](const std::string& message) { events.push_back("failed: " + message); });
  ad.onOpening([&events] { events.push_back("opening"); });
  ad.onClosed([&events] { events.push_back("closed"); });
  // The amount is cut to a whole number, which gives texts such as "reward coins 10".
  ad.onEarnedReward([&events](const UnitReward& reward) {
    events.push_back("reward " + reward.type + " " +
                     std::to_string(static_cast<int>(reward.amount)));
  });
}

TestNetworkSettings quickSettings() {
  TestNetworkSettings settings;
  settings.loadDelaySeconds = 1.0;
  settings.adLengthSeconds = 0;  // only finish() ends a shown ad
  return settings;
}

// The network is built on screen, so screen must stay declared before it.
class UnitNetworkTest : public testing::Test {
 protected:
  AdScreen screen;
  UnitAdNetwork network{screen, quickSettings()};
  AdSettings ids;
  Events events;

  // Returns an ad that is ready to show. The "loaded" event stays in the list, so callers that
  // compare later events clear it first. The pump moves the whole network, so other requests
  // pending on it advance too.
  std::shared_ptr<UnitAd> loadedAd(AdFormat format) {
    auto ad = format == AdFormat::Rewarded ? network.createRewarded(ids.unitRewardedId)
                                           : network.createInterstitial(ids.unitInterstitialId);
    record(*ad, events);
    ad->load();
    network.pump(1.0f);
    return ad;
  }
};

TEST_F(UnitNetworkTest, LoadAnswersAfterTheDelayInsidePump) {
  network.initialize(ids.unitAppId);
  EXPECT_EQ(network.appId(), "ca-app-pub-3940256099942544~3347511713");
  auto ad = network.createInterstitial(ids.unitInterstitialId);
  record(*ad, events);
  // The delay of 1.0 is reached in two halves; neither the state nor the list may change after the
  // first.
  ad->load();
  EXPECT_FALSE(ad->isLoaded());
  network.pump(0.5f);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(events.empty());
  network.pump(0.5f);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(events, Events{"loaded"});
  ad->load();  // already loaded: nothing new
  // Long enough for a second request to be answered, so a repeated load that was not ignored would
  // add another event.
  network.pump(5.0f);
  EXPECT_EQ(events, Events{"loaded"});
}

struct FinishCase {
  AdFormat format;
  AdResult result;
  Events expected;
};

// A reward needs both a rewarded ad and a result of Earned or Finished, and it comes between
// opening and closed. An interstitial never gives one, even for Earned.
TEST_F(UnitNetworkTest, EachResultRaisesItsEventsInOrder) {
  const FinishCase cases[] = {
      {AdFormat::Rewarded, AdResult::Earned, {"opening", "reward coins 10", "closed"}},
      {AdFormat::Rewarded, AdResult::Finished, {"opening", "reward coins 10", "closed"}},
      {AdFormat::Rewarded, AdResult::Skipped, {"opening", "closed"}},
      {AdFormat::Rewarded, AdResult::Closed, {"opening", "closed"}},
      {AdFormat::Rewarded, AdResult::Failed, {"opening", "closed"}},
      {AdFormat::Interstitial, AdResult::Earned, {"opening", "closed"}},
      {AdFormat::Interstitial, AdResult::Finished, {"opening", "closed"}},
      {AdFormat::Interstitial, AdResult::Skipped, {"opening", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(adFormatName(c.format)) + " " +
                 std::to_string(static_cast<int>(c.result)));
    auto ad = loadedAd(c.format);
    events.clear();
    ASSERT_TRUE(ad->show());
    // Showing uses the ad up at once, before any event is delivered.
    EXPECT_FALSE(ad->isLoaded());
    ASSERT_TRUE(screen.busy());
    EXPECT_EQ(screen.showing()->network, AdNetworkId::Unit);
    EXPECT_EQ(screen.showing()->name, adFormatName(c.format));
    EXPECT_EQ(screen.showing()->unitId, ad->unitId());
    ASSERT_TRUE(screen.finish(c.result));
    EXPECT_TRUE(events.empty()) << "events wait for the pump";
    // No pump came between show and finish, so this one delivers the opening together with the
    // end, in order.
    network.pump(0.0f);
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(screen.busy());
    EXPECT_FALSE(ad->isLoaded()) << "a shown ad needs a new load";
  }
}

TEST_F(UnitNetworkTest, ShownAdEndsByItselfAfterItsLength) {
  TestNetworkSettings settings = quickSettings();
  settings.adLengthSeconds = 5;
  // The third argument replaces the default reward of 10 coins seen in the other tests.
  UnitAdNetwork timed(screen, settings, {"gems", 3});
  auto ad = timed.createRewarded(ids.unitRewardedId);
  record(*ad, events);
  ad->load();
  timed.pump(1.0f);
  ASSERT_TRUE(ad->show());
  timed.pump(3.0f);
  // Both networks share the screen, yet the elapsed time stays at 3.0 because only the ad's own
  // network moves its clock.
  network.pump(10.0f);  // another network's pump does not move this ad's clock
  ASSERT_TRUE(screen.busy());
  EXPECT_DOUBLE_EQ(screen.showing()->elapsedSeconds, 3.0);
  EXPECT_DOUBLE_EQ(screen.showing()->lengthSeconds, 5.0);
  // Brings the total to exactly 5.0, which ends the ad, and the same pump delivers reward and
  // close. A rewarded ad that runs its full length counts as finished.
  timed.pump(2.0f);
  EXPECT_FALSE(screen.busy());
  EXPECT_EQ(events, (Events{"loaded", "opening", "reward gems 3", "closed"}));
}

TEST_F(UnitNetworkTest, ShowRefusedWhenNotLoadedOrScreenCovered) {
  auto pending = network.createRewarded(ids.unitRewardedId);
  pending->load();
  EXPECT_FALSE(pending->show());
  // Pumping here also completes the pending request above, so its refusal has to be checked before
  // this line.
  auto first = loadedAd(AdFormat::Interstitial);
  auto second = loadedAd(AdFormat::Interstitial);
  ASSERT_TRUE(first->show());
  EXPECT_FALSE(second->show());
  EXPECT_TRUE(second->isLoaded()) << "a refused show keeps the ad";
}

TEST_F(UnitNetworkTest, SetLoadedDrivesTheNewestObjectOfTheFormat) {
  EXPECT_FALSE(network.setLoaded(AdFormat::Rewarded, true)) << "no ad object yet";
  auto older = network.createRewarded(ids.unitRewardedId);
  auto newer = network.createRewarded(ids.unitRewardedId);
  auto interstitial = network.createInterstitial(ids.unitInterstitialId);
  record(*newer, events);
  ASSERT_TRUE(network.setLoaded(AdFormat::Rewarded, true));
  // The state changes at once, while the event waits for the pump.
  EXPECT_TRUE(newer->isLoaded());
  EXPECT_FALSE(older->isLoaded());
  EXPECT_FALSE(interstitial->isLoaded());
  EXPECT_TRUE(events.empty());
  network.pump(0.0f);
  EXPECT_EQ(events, Events{"loaded"});

  // Not loaded drops a pending request, so the script's word stands.
  newer.reset();
  // With the newer object gone, the older one is the newest living rewarded ad, so setLoaded now
  // reaches it.
  older->load();
  ASSERT_TRUE(network.setLoaded(AdFormat::Rewarded, false));
  // Ten times the load delay, so a request that had survived would have been answered.
  network.pump(10.0f);
  EXPECT_FALSE(older->isLoaded());
}

TEST_F(UnitNetworkTest, EmptyAndFailedRequestsReportWhy) {
  TestNetworkSettings noFill = quickSettings();
  noFill.fillRate = 0;
  TestNetworkSettings broken = quickSettings();
  broken.failureRate = 1;
  UnitAdNetwork empty(screen, noFill);
  UnitAdNetwork failing(screen, broken);
  auto a = empty.createInterstitial(ids.unitInterstitialId);
  auto b = failing.createInterstitial(ids.unitInterstitialId);
  record(*a, events);
  record(*b, events);
  a->load();
  b->load();
  // Each network delivers only its own ad's event, so the order of these pumps fixes the order
  // compared below.
  empty.pump(1.0f);
  failing.pump(1.0f);
  EXPECT_EQ(events, (Events{"failed: No fill", "failed: Network error"}));
  EXPECT_FALSE(a->isLoaded());
  b->load();  // a failed object may load again
  failing.pump(1.0f);
  // The third event is the answer to the retry, which shows that a failure does not block the
  // object.
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(UnitNetworkTest, FillAndFailureRatesOverManyLoads) {
  TestNetworkSettings settings = quickSettings();
  settings.fillRate = 0.8;
  settings.failureRate = 0.1;
  settings.seed = 2024;
  UnitAdNetwork odds(screen, settings);
  // Keeps the ads alive until the pump. A dropped ad loses its events, and the sum would then fall
  // short of 2000.
  std::vector<std::shared_ptr<UnitAd>> ads;
  int loaded = 0, noFill = 0, errors = 0;
  for (int i = 0; i < 2000; ++i) {
    auto ad = odds.createInterstitial(ids.unitInterstitialId);
    ad->onLoaded([&] { ++loaded; });
    // The conditional yields one of the two counters itself, so the increment changes that
    // variable.
    ad->onFailedToLoad([&](const std::string& why) { ++(why == "No fill" ? noFill : errors); });
    ad->load();
    ads.push_back(ad);
  }
  odds.pump(1.0f);
  EXPECT_EQ(loaded + noFill + errors, 2000);
  // Fill applies to loads that did not fail: 0.9 * 0.8 = 0.72. The fixed seed keeps the result the
  // same on each run.
  EXPECT_NEAR(loaded / 2000.0, 0.72, 0.03);
  EXPECT_NEAR(errors / 2000.0, 0.10, 0.03);
}

TEST_F(UnitNetworkTest, ReloadFromAFailureHandlerAdvancesOneStepPerPump) {
  // The game reloads at once on every failure; with no delay and no fill that must not spin.
  TestNetworkSettings settings = quickSettings();
  settings.loadDelaySeconds = 0;
  settings.fillRate = 0;
  UnitAdNetwork empty(screen, settings);
  std::shared_ptr<UnitAd> current;
  int failures = 0;
  std::function<void()> loadNew = [&] {
    // On a reload this replaces the ad whose failure handler is still running, so the network must
    // cope with losing an ad in the middle of its event.
    current = empty.createInterstitial(ids.unitInterstitialId);  // drops the previous object
    current->onFailedToLoad([&](const std::string&) {
      ++failures;
      loadNew();
    });
    current->load();
  };
  loadNew();
  // A request made inside a pump waits for the next one even with no delay, so three pumps give
  // exactly three failures instead of an endless loop.
  for (int i = 0; i < 3; ++i) empty.pump(0.0f);
  EXPECT_EQ(failures, 3);
}

TEST_F(UnitNetworkTest, DroppedAdLosesItsPendingEvents) {
  auto ad = loadedAd(AdFormat::Rewarded);
  events.clear();
  ASSERT_TRUE(ad->show());
  // Drops the test's last reference while the ad is on screen. The screen still holds the ad, so
  // finish succeeds, but opening, reward and closed are not delivered.
  ad.reset();
  EXPECT_TRUE(screen.finish(AdResult::Earned));
  network.pump(0.0f);
  EXPECT_TRUE(events.empty());
}

TEST_F(UnitNetworkTest, AdOutlivingItsNetworkIsInert) {
  std::shared_ptr<UnitAd> ad;
  {
    UnitAdNetwork shortLived(screen, quickSettings());
    // Stored outside the block, so the ad object is still there when its network is destroyed.
    ad = shortLived.createRewarded(ids.unitRewardedId);
    ad->load();
    shortLived.pump(1.0f);
    ASSERT_TRUE(ad->show());
  }
  EXPECT_FALSE(screen.busy()) << "the network takes its ad off the screen";
  // Neither call may reach the destroyed network; show simply reports failure.
  ad->load();
  EXPECT_FALSE(ad->show());
}

}  // namespace
}  // namespace services
