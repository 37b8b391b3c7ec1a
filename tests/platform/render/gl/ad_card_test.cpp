// What the desktop ad card offers, by kind of ad and how long it has played.
#include <gtest/gtest.h>

#include "platform/render/gl/ad_card.h"

namespace {

using services::AdNetworkId;
using services::AdResult;
using services::ShownAd;

// Builds an ad at a given moment of its play, so a table row can fix both clock values without
// waiting.
ShownAd ad(AdNetworkId network, const char* name, double elapsed, double length) {
  ShownAd a;
  a.network = network;
  a.name = name;
  a.elapsedSeconds = elapsed;
  a.lengthSeconds = length;
  return a;
}

// An ordinary ad's button is still inactive at 2 s and active at 5 s, giving Skipped. A rewarded
// one can be closed from the start, giving Closed. An ad of zero length counts as Finished at
// once.
TEST(AdCard, ButtonsFollowTheKindOfAdAndItsClock) {
  struct Case {
    ShownAd shown;
    bool rewarded;
    bool active;
    AdResult result;
    // Whole seconds, rounded up: 30 - 29.5 leaves 0.5 and shows 1, and 30 - 12.2 leaves 17.8 and
    // shows 18.
    int left;
  } cases[] = {
      {ad(AdNetworkId::Placement, "video", 2, 30), false, false, AdResult::Skipped, 28},
      {ad(AdNetworkId::Placement, "video", 5, 30), false, true, AdResult::Skipped, 25},
      {ad(AdNetworkId::Unit, "interstitial", 29.5, 30), false, true, AdResult::Skipped, 1},
      {ad(AdNetworkId::Placement, "rewardedVideo", 0, 30), true, true, AdResult::Closed, 30},
      {ad(AdNetworkId::Unit, "rewarded", 12.2, 30), true, true, AdResult::Closed, 18},
      {ad(AdNetworkId::Placement, "video", 0, 0), false, true, AdResult::Finished, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(render::gl::isRewarded(c.shown), c.rewarded) << c.shown.name;
    render::gl::AdCardButton b = render::gl::adCardButton(c.shown);
    EXPECT_EQ(b.active, c.active) << c.shown.name << " at " << c.shown.elapsedSeconds;
    EXPECT_EQ(b.result, c.result) << c.shown.name;
    EXPECT_EQ(render::gl::secondsLeft(c.shown), c.left) << c.shown.name << " at " << c.shown.elapsedSeconds;
  }
}

}  // namespace
