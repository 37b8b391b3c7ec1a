// The ad manager: which network serves each request, what a rewarded video's end reports, the
// banner, the unit network's reloads, and one manager per scene.

#include <string>
#include <vector>

#include "ads_fixture.h"

namespace ads_test {
namespace {

using services::AdFormat;
using services::AdResult;
using Lines = std::vector<std::string>;

// Drives the ad manager over test networks and checks three things: what is on the screen, what
// the log says and which ad objects the manager holds. A test sets which ads are ready, makes a
// request, ends the shown ad with a chosen result and compares the log lines in order. The
// networks keep their state when a scene is loaded again, which is how some tests give a new
// manager a chosen starting state. Taking the log also empties it, so each check sees only the
// lines since the last one.
const Lines kPaid{"gems  ad complete", "gems  ad complete"};
// One unpaid result leaves both lines. The space that ends the second is part of the text
// compared, so trimming it would fail the tests.
const Lines kUnpaid{"gems  ad skip", "gems  ad skip "};

// Puts the parts end to end in the order given: {"ad Close"} and kUnpaid make three lines.
Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class AdManagerTest : public AdsFixture {
 protected:
  void SetUp() override { build(); }
  // Asks through the rewarded video object, not the manager, so the reward's name and its result
  // lines are tested along with the choice of network.
  void askForGems() { _RewardedVideo::instance->_ShowRewardedVideo("gems"); }
};

TEST_F(AdManagerTest, StartUpStartsBothNetworksAndLoadsBothUnitAds) {
  EXPECT_TRUE(placement.initialized());
  EXPECT_EQ(placement.gameId(), ads().ProjectID_PlacementAds);
  EXPECT_TRUE(unit.initialized());
  EXPECT_EQ(unit.appId(), names.unitAppId);  // the vendor's test id, whatever the scene sets
  ASSERT_TRUE(ads().intersitial);
  ASSERT_TRUE(ads().rewardBasedVideoAd);
  EXPECT_EQ(ads().intersitial->unitId(), names.unitInterstitialId);
  EXPECT_EQ(ads().rewardBasedVideoAd->unitId(), names.unitRewardedId);
  EXPECT_EQ(takeLog(), Lines{});
}

TEST_F(AdManagerTest, RewardedRequestsTryThePlacementNetworkFirst) {
  struct Case {
    const char* what;
    bool placementReady;
    bool unitLoaded;
    const char* shown;
    Lines logAfterSkip;
  };
  const Case cases[] = {
      {"both ready", true, true, "placement rewardedVideo", kUnpaid},
      {"placement only", true, false, "placement rewardedVideo", kUnpaid},
      {"unit only", false, true, "unit rewarded", join({{"ad Close"}, kUnpaid})},
      {"neither", false, false, "nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh unit ad each time, with its handlers (the placement is not ready while it loads).
    placementReady(names.rewardedVideoPlacement, false);
    // Must run while the placement is not ready: an ad loaded while it is ready gets no handlers,
    // and the "unit only" row would then log nothing.
    ads().LoadRewardedVideo();
    placementReady(names.rewardedVideoPlacement, c.placementReady);
    unitLoaded(AdFormat::Rewarded, c.unitLoaded);
    takeLog();
    askForGems();
    EXPECT_EQ(showing(), c.shown);
    if (c.placementReady && c.unitLoaded) {
      EXPECT_TRUE(ads().rewardBasedVideoAd->isLoaded());  // kept for later
    }
    // In the "neither" row no ad came up, so there is nothing to finish and the log must stay
    // empty.
    if (screen.busy()) finish(AdResult::Skipped);
    EXPECT_EQ(takeLog(), c.logAfterSkip);
  }
}

TEST_F(AdManagerTest, PlacementRewardedResultsRestoreSpeedAndReportTheReward) {
  struct Case {
    AdResult result;
    Lines log;
  };
  const Case cases[] = {
      {AdResult::Finished, kPaid},
      {AdResult::Skipped, kUnpaid},
      {AdResult::Closed, kUnpaid},
      {AdResult::Failed, {"The ad did not finish due to an error."}},  // and no reward at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.log));
    rt.log().take();
    rt.setTimeScale(0);  // a hint's pause, say
    placementReady(names.rewardedVideoPlacement);
    askForGems();
    ASSERT_EQ(showing(), "placement rewardedVideo");
    finish(c.result);
    // Speed is back at 1 after all four results, the failed one included, though that one reports
    // no reward.
    EXPECT_EQ(rt.time().timeScale, 1.0f);
    EXPECT_EQ(takeLog(), c.log);
  }
}

TEST_F(AdManagerTest, TheGameStandsStillBehindAShownAd) {
  placementReady(names.rewardedVideoPlacement);
  askForGems();
  long before = rt.time().frameCount;
  frames(30);
  EXPECT_EQ(rt.time().frameCount, before);
  // The one frame counted below comes from ending the ad; the 30 before it added none.
  finish(AdResult::Finished);
  EXPECT_EQ(rt.time().frameCount, before + 1);
}

TEST_F(AdManagerTest, AWatchedUnitRewardedAdReportsTrueThenFalseAndLoadsAnother) {
  unitLoaded(AdFormat::Rewarded);
  rt.setTimeScale(0);
  askForGems();
  ASSERT_EQ(showing(), "unit rewarded");
  // A second owner of the ad, so it outlives its replacement. A use count of 1 at the end then
  // proves that nobody else still holds it.
  auto watched = ads().rewardBasedVideoAd;
  frames(1);  // the opening event
  EXPECT_EQ(rt.time().timeScale, 1.0f);
  finish(AdResult::Earned);
  // Six lines: the reward pays first, then the closing reports the same request again as unpaid.
  // Code that acts on the result must expect both, in this order.
  EXPECT_EQ(takeLog(), join({{"ad complete"}, kPaid, {"ad Close"}, kUnpaid}));
  // The earned reward loads a new one; the watched one is let go once it has closed.
  ASSERT_TRUE(ads().rewardBasedVideoAd);
  EXPECT_NE(ads().rewardBasedVideoAd, watched);
  EXPECT_EQ(watched.use_count(), 1);
}

TEST_F(AdManagerTest, AUnitRewardedAdClosedEarlyPaysNothingAndIsNotReplaced) {
  unitLoaded(AdFormat::Rewarded);
  askForGems();
  auto watched = ads().rewardBasedVideoAd;
  finish(AdResult::Closed);
  EXPECT_EQ(takeLog(), join({{"ad Close"}, kUnpaid}));
  // Only an earned reward or a failed load brings a new rewarded ad; closing one early leaves the
  // used ad in place.
  EXPECT_EQ(ads().rewardBasedVideoAd, watched);
  EXPECT_FALSE(watched->isLoaded());
  askForGems();  // nothing left to show until the next start-up
  EXPECT_EQ(showing(), "nothing");
}

TEST_F(AdManagerTest, AUnitRewardedAdLoadedWhilePlacementWasReadyCarriesNoHandlers) {
  // The order matters: the placement is ready only during the load, which leaves the unit ad
  // without handlers, and not ready at the request, so that this ad is the one shown.
  placementReady(names.rewardedVideoPlacement);
  ads().LoadRewardedVideo();
  placementReady(names.rewardedVideoPlacement, false);
  unitLoaded(AdFormat::Rewarded);
  auto silent = ads().rewardBasedVideoAd;
  askForGems();
  ASSERT_EQ(showing(), "unit rewarded");
  finish(AdResult::Earned);
  EXPECT_EQ(takeLog(), Lines{});                  // no reward
  EXPECT_EQ(ads().rewardBasedVideoAd, silent);  // no reload
}

TEST_F(AdManagerTest, AUnitRewardedAdThatFailsToLoadIsReplacedAtOnce) {
  // A real request that comes back empty: a network with a short delay and no fill.
  services::TestNetworkSettings empty = scriptedNetwork(9);
  empty.loadDelaySeconds = 0.1;
  empty.fillRate = 0;
  services::UnitAdNetwork dry(screen, empty);
  _Ads::installNetworks({&placement, &dry, &device});
  ads().LoadRewardedVideo();
  auto first = ads().rewardBasedVideoAd;
  // At 60 frames a second, 7 frames are about 0.117 s, just past the 0.1 s delay, so the first
  // request has failed but its replacement is still waiting.
  for (int i = 0; i < 7; ++i) dry.pump(kFrame);
  EXPECT_NE(ads().rewardBasedVideoAd, first);
  // The networks are installed for the whole class, while dry ends with this test, so the
  // fixture's own network goes back in its place.
  _Ads::installNetworks({&placement, &unit, &device});
}

TEST_F(AdManagerTest, InterstitialRequestsTryThePlacementVideoFirst) {
  placementReady(names.videoPlacement);
  unitLoaded(AdFormat::Interstitial);
  rt.setTimeScale(0.5f);
  ads()._ShowVideoAd();
  EXPECT_EQ(showing(), "placement video");
  finish(AdResult::Finished);
  EXPECT_EQ(rt.time().timeScale, 0.5f);  // an interstitial touches neither speed nor rewards
  EXPECT_EQ(takeLog(), Lines{});
  EXPECT_TRUE(ads().intersitial->isLoaded());  // kept for later

  ads()._ShowVideoAd();  // the placement video is used up: the unit interstitial now
  EXPECT_EQ(showing(), "unit interstitial");
  auto shown = ads().intersitial;
  finish(AdResult::Closed);
  // Unlike a rewarded ad, an interstitial is replaced whenever it closes. The new one has not
  // loaded yet, so the next request shows nothing.
  EXPECT_NE(ads().intersitial, shown);  // closed: a new one loads
  ads()._ShowVideoAd();
  EXPECT_EQ(showing(), "nothing");
}

TEST_F(AdManagerTest, BannerRoutineShowsTheBannerOnThePassThatFindsItReady) {
  struct Case {
    _Ads::BannerType type;
    services::BannerPosition position;
  };
  for (Case c : {Case{_Ads::BannerType::Top, services::BannerPosition::TopCenter},
                 Case{_Ads::BannerType::Bottom, services::BannerPosition::BottomCenter},
                 Case{_Ads::BannerType::Nill, services::BannerPosition::BottomCenter}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    placement.hideBanner();
    placementReady(names.bannerPlacement, false);
    // The banner is hidden and made not ready first, so the new routine's first look finds
    // nothing. Its type is then set before a frame runs.
    rt.loadSceneNow(0);  // a fresh manager and routine
    ads().bannerType = c.type;
    frames(1);
    frames(60);
    placementReady(names.bannerPlacement);
    EXPECT_FALSE(placement.bannerVisible());
    frames(59);  // the routine looks every 2 s of game time
    EXPECT_FALSE(placement.bannerVisible());
    // The first look falls in the first frame and the next 120 frames later. After 1 + 60 + 59 =
    // 120 frames there is still no banner; two more take the count past that second look.
    frames(2);
    EXPECT_TRUE(placement.bannerVisible());
    EXPECT_EQ(placement.bannerPosition(), c.position);
    EXPECT_EQ(ads().bannerPositionPlacement, c.position);
  }
}

TEST_F(AdManagerTest, ABannerReadyAtTheFirstLookIsNotShownByTheRoutine) {
  placementReady(names.bannerPlacement);
  rt.loadSceneNow(0);
  // Five seconds, long enough for later looks at 2 s and 4 s to show the banner if the routine
  // were still going to.
  frames(300);
  EXPECT_FALSE(placement.bannerVisible());
}

TEST_F(AdManagerTest, BannerRequestsFollowTheBannerType) {
  placementReady(names.bannerPlacement);
  ads().bannerType = _Ads::BannerType::Nill;
  ads()._ShowBanner();
  EXPECT_FALSE(placement.bannerVisible());
  ads().bannerType = _Ads::BannerType::Bottom;
  ads()._ShowBanner();
  EXPECT_TRUE(placement.bannerVisible());
  EXPECT_EQ(placement.bannerPosition(), services::BannerPosition::BottomCenter);
  // With Nill, both hide calls are ignored as well as the show call, so a banner already up stays
  // up until the type changes.
  ads().bannerType = _Ads::BannerType::Nill;
  ads()._HideBanner();
  ads().HideBanner_placement();
  EXPECT_TRUE(placement.bannerVisible());
  ads().bannerType = _Ads::BannerType::Top;
  ads()._HideBanner();
  EXPECT_FALSE(placement.bannerVisible());
  ads()._ShowBanner();  // hidden, not destroyed: it shows again at once
  EXPECT_TRUE(placement.bannerVisible());
  EXPECT_EQ(placement.bannerPosition(), services::BannerPosition::TopCenter);
}

TEST_F(AdManagerTest, NoInternetIsReportedAndEverythingStartsAnyway) {
  device.setReachability(services::Reachability::NotReachable);
  takeLog();
  rt.loadSceneNow(0);
  frames(1);
  EXPECT_EQ(takeLog(), Lines{"internet not available"});
  EXPECT_TRUE(ads().intersitial);
  EXPECT_TRUE(ads().rewardBasedVideoAd);
}

TEST_F(AdManagerTest, ASecondManagerRemovesItsOwnObject) {
  _Ads* first = &ads();
  engine::GameObject* second = rt.createObject("Ads (2)");
  second->addComponent<_Ads>();
  // The extra manager takes its whole object with it, not just the component, and is gone after
  // one frame.
  frames(1);
  EXPECT_EQ(rt.findPath("Ads (2)"), nullptr);
  EXPECT_EQ(&ads(), first);
}

TEST_F(AdManagerTest, TheInstanceIsCreatedWhenTheSceneHasNone) {
  // An empty scene, so no manager exists until obtain() makes one; a second call must return that
  // same one.
  rt.registerScene(1, [](engine::Runtime&) {});
  rt.loadSceneNow(1);
  _Ads* made = _Ads::obtain();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Ads");
  EXPECT_EQ(_Ads::obtain(), made);
}

}  // namespace
}  // namespace ads_test
