// The ball store: tiers in order, gems before coins, the refusal messages, the chosen mark,
// and the ball-list screen.

#include <gtest/gtest.h>

#include <functional>

#include "../fixtures/fillable_store.h"
#include "../fixtures/menus_fixture.h"

namespace {
using menus_test::MenusFixture;

// The store is tested through its three ways to buy: a named ball with a price, a numbered colour
// of the ball list, and the sprite variant by index. Balances, counters and owned balls are seeded
// in PlayerPrefs before build(), then a purchase is made and the balances, saved keys, marks and
// message are compared. Each way records ownership under its own kind of key: "ball_silver",
// "ball2" or plain "silver". The last fixture swaps in a store that can fill up, to check that a
// failed save changes nothing.
class StoreTest : public MenusFixture {
 protected:
  // _NewUnlockBall() takes no arguments and works on the name and price set last, so both must be
  // set before it.
  void press(const std::string& name, int price) {
    ui()._SetBallName(name);
    ui()._SetBallPrice(price);
    ui()._NewUnlockBall();
  }
  bool chosen(const std::string& ball) { return activeSelf(ball + "/select/selected"); }
  bool locked(const std::string& ball) { return activeSelf(ball + "/select/lock"); }
};

// Nothing is seeded, so the ownership of bronze comes from build() itself.
TEST_F(StoreTest, OnAFirstStartTheBronzeBallIsOwnedAndChosen) {
  build();
  EXPECT_EQ(PlayerPrefs::GetInt("ball_bronze"), 1);
  EXPECT_TRUE(chosen("bronze"));
  EXPECT_FALSE(locked("bronze"));
  EXPECT_FALSE(activeSelf("bronze/price"));
  EXPECT_TRUE(locked("silver"));
  EXPECT_FALSE(chosen("silver"));
  EXPECT_TRUE(activeSelf("silver/price"));
}

// The fields run from what is pressed, through the balances and counters before it, to the same
// four values after it. A refused row repeats its starting values.
struct Purchase {
  const char* ball;
  int price;
  int coins, gems, commonBought, rareBought;
  bool bought;
  int coinsAfter, gemsAfter, commonAfter, rareAfter;
  const char* message;  // "" when none is shown
};

class PurchaseTest : public StoreTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, APressBuysByTheTierRulesOrSaysWhyNot) {
  const Purchase& c = GetParam();
  PlayerPrefs::SetInt("coins", c.coins);
  PlayerPrefs::SetInt("gems", c.gems);
  PlayerPrefs::SetInt("commoncounter", c.commonBought);
  PlayerPrefs::SetInt("rarecounter", c.rareBought);
  build();
  press(c.ball, c.price);
  std::string key = std::string("ball_") + c.ball;
  EXPECT_EQ(PlayerPrefs::GetInt(key), c.bought ? 1 : 0);
  // The default stands in for a key that may not be written yet, so a refusal passes whether
  // SelectedBall is unset or already bronze.
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBall", "ball_bronze"), c.bought ? key : "ball_bronze");
  EXPECT_EQ(chosen(c.ball), c.bought);
  EXPECT_EQ(chosen("bronze"), !c.bought);  // a refusal leaves the choice where it was
  // The row with an unknown ball has no object in the scene, so there is no lock or price to look
  // at.
  if (at(c.ball)) {
    EXPECT_EQ(locked(c.ball), !c.bought);  // a refusal leaves the ball's lock and price up
    EXPECT_EQ(activeSelf(std::string(c.ball) + "/price"), !c.bought);
  }
  EXPECT_EQ(score().coins, c.coinsAfter);
  EXPECT_EQ(score().gems, c.gemsAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("commoncounter"), c.commonAfter);
  EXPECT_EQ(PlayerPrefs::GetInt("rarecounter"), c.rareAfter);
  EXPECT_EQ(activeSelf("Skin/Msg"), *c.message != '\0');
  if (*c.message) {
    EXPECT_EQ(text("Skin/Msg/Text"), c.message);
  }
}

// The gem price is the coin price divided by 25 in whole numbers: 3000 gives 120, 10000 gives 400,
// and 24 gives 0, which no gems at all can pay. Paying with gems skips the tier counts, so ruby
// sells with no Common bought. Coins need 3 Common for ruby and 4 Rare for christmas. A christmas
// bought for coins leaves the rare count at 4, while one bought for gems raises it from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseTest,
    ::testing::Values(
        // ball, price, coins, gems, common, rare -> bought, coins, gems, common, rare, message
        Purchase{"silver", 500, 500, 0, 0, 0, true, 0, 0, 1, 0, ""},
        Purchase{"silver", 500, 499, 0, 0, 0, false, 499, 0, 0, 0, "Not enough coins"},
        Purchase{"ruby", 3000, 3000, 0, 2, 0, false, 3000, 0, 2, 0, "Buy 3 Common First"},
        Purchase{"ruby", 3000, 3000, 0, 3, 0, true, 0, 0, 3, 1, ""},
        Purchase{"ruby", 3000, 100, 0, 3, 0, false, 100, 0, 3, 0, "Buy 3 Common First"},  // by tier alone
        Purchase{"christmas", 10000, 10000, 0, 3, 3, false, 10000, 0, 3, 3, "Buy 4 Rare First"},
        Purchase{"christmas", 10000, 10000, 0, 3, 4, true, 0, 0, 3, 4, ""},
        Purchase{"ruby", 3000, 5000, 120, 0, 0, true, 5000, 0, 0, 1, ""},       // gems first
        Purchase{"christmas", 10000, 0, 400, 0, 0, true, 0, 0, 0, 1, ""},       // Legendary counts as Rare
        Purchase{"ruby", 1000, 0, 40, 0, 0, true, 0, 0, 0, 1, ""},              // 1000 coins = 40 gems
        Purchase{"ruby", 1000, 1000, 39, 3, 0, true, 0, 39, 3, 1, ""},          // 39 gems: coins pay
        Purchase{"ruby", 24, 0, 0, 0, 0, true, 0, 0, 0, 1, ""},                 // a gem price of 0
        Purchase{"silver", 500, 0, 1000, 0, 0, false, 0, 1000, 0, 0, "Not enough coins"},  // no gems for Common
        Purchase{"nosuchball", 10, 500, 500, 0, 0, false, 500, 500, 0, 0, ""}));

// The coins would cover the price of 1000, so the unchanged 5000 shows that ownership is looked at
// before payment.
TEST_F(StoreTest, AnOwnedBallIsChosenForNothing) {
  PlayerPrefs::SetInt("ball_gold", 1);
  PlayerPrefs::SetInt("coins", 5000);
  build();
  press("gold", 1000);
  EXPECT_EQ(score().coins, 5000);
  EXPECT_TRUE(chosen("gold"));
  EXPECT_FALSE(chosen("bronze"));
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBall"), "ball_gold");
}

TEST_F(StoreTest, TheButtonsAreBoundToTheirOwnBall) {
  PlayerPrefs::SetInt("coins", 600);
  build();
  ui()._SkinOpen();
  EXPECT_TRUE(active("Skin"));
  EXPECT_FALSE(activeSelf("btn_SkinOpen"));
  // The click has to supply both name and price by itself: 600 less silver's 500 leaves 100.
  at("silver")->getComponent<controls::Button>()->click();
  EXPECT_EQ(score().coins, 100);
  EXPECT_TRUE(chosen("silver"));
}

TEST_F(StoreTest, TierPanelsWrapAroundBothEnds) {
  build();
  struct Step {
    int by;
    const char* shown;
  };
  // The steps build on each other, starting from Common: one back wraps to Legendary, one forward
  // wraps to Common again.
  for (const Step& s : {Step{-1, "Legendary"}, Step{1, "Common"}, Step{1, "Rare"}, Step{1, "Legendary"},
                        Step{1, "Common"}}) {
    ui().skinChangeButton(s.by);
    EXPECT_TRUE(activeSelf(s.shown));
    EXPECT_EQ(text("Icon/name"), s.shown);
    // Each flag adds 0 or 1, so the sum counts the panels that are up.
    int shown = activeSelf("Common") + activeSelf("Rare") + activeSelf("Legendary");
    EXPECT_EQ(shown, 1);
  }
  // The steps end on Common, so two panels are now up and the later one, Rare, must win.
  at("Rare")->setActive(true);
  ui().skinName_checker();  // with several shown, the last one names the label
  EXPECT_EQ(text("Icon/name"), "Rare");
}

// A refusal is about the ball just pressed: it goes with its tier and with the closed store.
TEST_F(StoreTest, ARefusalGoesWithItsTier) {
  build();
  for (const std::function<void()>& leave : std::initializer_list<std::function<void()>>{
           [this] { ui().skinChangeButton(1); }, [this] { ui().skinChangeButton(-1); }, [this] { ui()._SkinOpen(); }}) {
    // An earlier round may have left another tier up. Stepping forward reaches Common in the end
    // because the panels wrap around.
    ui()._SkinOpen();
    while (!activeSelf("Common")) ui().skinChangeButton(1);
    // No coins were seeded, so the press is refused and there is a message to clear.
    at("gold")->getComponent<controls::Button>()->click();
    ASSERT_TRUE(activeSelf("Skin/Msg"));
    leave();
    EXPECT_FALSE(activeSelf("Skin/Msg"));
  }
}

TEST_F(StoreTest, TheBallListHoldsTheGameWhileOpenAndSavesWhatIsBought) {
  PlayerPrefs::SetInt("coins", 2500);
  build();
  gm().gameStates = GameStates::Ready;
  ui().OnSkinStore();
  // Leaving Ready keeps a throw from starting behind the open list.
  EXPECT_EQ(gm().gameStates, GameStates::Loading);
  EXPECT_TRUE(active("SkinStore"));
  EXPECT_EQ(PlayerPrefs::GetInt("ball0"), 1);
  EXPECT_TRUE(activeSelf("ball0/selected"));
  EXPECT_FALSE(activeSelf("ball0/lock"));

  ui().OnBallNumber(2);
  ui().OnBallUnlock(2000);
  EXPECT_EQ(score().coins, 500);
  EXPECT_EQ(PlayerPrefs::GetInt("ball2"), 1);
  EXPECT_FALSE(activeSelf("ball2/lock"));
  EXPECT_TRUE(activeSelf("ball2/select"));

  ui().OnBallNumber(1);
  // Exactly 500 coins do not buy here, unlike in the tier store, where silver goes for its last
  // 500.
  ui().OnBallUnlock(500);  // the coins must be more than the price
  EXPECT_EQ(score().coins, 500);
  EXPECT_EQ(PlayerPrefs::GetInt("ball1"), 0);

  // Buying only unlocks a colour; choosing it is a separate call that acts on the number set last.
  ui().OnBallNumber(2);
  ui().OnBallSelect();
  EXPECT_EQ(PlayerPrefs::GetInt("textureSelected"), 2);
  EXPECT_TRUE(activeSelf("ball2/selected"));
  EXPECT_FALSE(activeSelf("ball0/selected"));

  ui().OnSkinStorBack();
  EXPECT_FALSE(activeSelf("SkinStore"));
  // The screen closes at once but the game is held a little longer: still Loading after 25 frames,
  // Ready by the 35th.
  frames(25);
  EXPECT_EQ(gm().gameStates, GameStates::Loading);
  frames(10);
  EXPECT_EQ(gm().gameStates, GameStates::Ready);
}

// The sale is saved under "silver" without the "ball_" prefix, yet it counts towards the same
// Common total as the tier store.
TEST_F(StoreTest, TheSpriteVariantRecordsWhatItSells) {
  PlayerPrefs::SetInt("coins", 700);
  build();
  ui()._BuyPlayer(1);  // silver, 500 coins
  EXPECT_EQ(score().coins, 200);
  EXPECT_EQ(PlayerPrefs::GetInt("silver"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("commoncounter"), 1);
  EXPECT_EQ(image("silver")->sprite, "ball_silver");
  ui()._BuyPlayer(99);  // no such button: nothing
  EXPECT_EQ(score().coins, 200);
}

// An ownership flag the game writes as 1 that a player edited to another number (2, -1) counts
// as owned, said once: the ball shows as owned and no way to buy it charges for it again.
TEST_F(StoreTest, AnEditedOwnershipFlagCountsAsOwnedAndIsNeverSoldAgain) {
  struct Way {
    const char* name;
    const char* key;
    int edited;
    std::function<void()> buy;
    const char* ownedMark;  // hidden once owned
  };
  const Way ways[] = {
      {"a ball of the store", "ball_silver", 2, [this] { press("silver", 500); }, "silver/select/lock"},
      {"the sprite variant", "silver", -1, [this] { ui()._BuyPlayer(1); }, ""},
      {"a colour of the ball list", "ball2", 2,
       [this] {
         ui().OnBallNumber(2);
         ui().OnBallUnlock(1000);
       },
       "ball2/lock"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    store = prefs::openMemoryStore();
    PlayerPrefs::install(store.get());
    std::vector<std::string> warnings;
    store->setWarningSink([&](const std::string& w) { warnings.push_back(w); });
    PlayerPrefs::SetInt("coins", 3000);
    PlayerPrefs::SetInt(way.key, way.edited);
    build();
    ui().OnSkinStore();
    way.buy();
    way.buy();
    EXPECT_EQ(score().coins, 3000);
    if (*way.ownedMark) {
      EXPECT_FALSE(activeSelf(way.ownedMark));
    }
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0], "the saved value of \"" + std::string(way.key) + "\" is " + std::to_string(way.edited) +
                               " where 0 or 1 belongs; it counts as 1");
  }
}

// A disk that fills up after the balances were saved: every way to buy is refused whole.
class FullDiskStoreTest : public StoreTest {
 protected:
  // The fixture's store pointer owns the new store, and disk is a plain pointer to the same
  // object, kept for its full switch. It is installed before any build(), so the scene loads from
  // it and saves to it.
  FullDiskStoreTest() {
    store = std::make_unique<prefs_test::FillableStore>();
    disk = static_cast<prefs_test::FillableStore*>(store.get());
    PlayerPrefs::install(disk);
  }
  prefs_test::FillableStore* disk = nullptr;
};

TEST_F(FullDiskStoreTest, APurchaseTheStoreCannotSaveChargesNothingNowOrLater) {
  struct Way {
    const char* name;
    std::function<void()> buy;
    const char* ownedKey;
    const char* messageText;
  };
  const Way ways[] = {
      {"a ball for coins", [this] { press("silver", 500); }, "ball_silver", "Skin/Msg/Text"},
      {"a ball for gems", [this] { press("ruby", 3000); }, "ball_ruby", "Skin/Msg/Text"},
      {"the sprite variant", [this] { ui()._BuyPlayer(1); }, "silver", "Skin/Msg/Text"},
      {"a colour of the ball list",
       [this] {
         ui().OnBallNumber(2);
         ui().OnBallUnlock(1000);
       },
       "ball2", "SkinStore/Msg/Text"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    disk->full = false;
    ASSERT_TRUE(disk->commit(prefs::Transaction().setInt("coins", 1069).setInt("gems", 200).deleteKey(way.ownedKey)));
    PlayerPrefs::install(disk);  // a launch on that save: the game reads it afresh
    build();
    ui().OnSkinStore();
    disk->full = true;
    way.buy();
    way.buy();  // a second press must not charge either
    EXPECT_EQ(score().coins, 1069);
    EXPECT_EQ(score().gems, 200);
    EXPECT_EQ(PlayerPrefs::GetInt(way.ownedKey), 0);
    EXPECT_EQ(text(way.messageText), "Progress can't be saved right now");
    EXPECT_TRUE(chosen("bronze"));

    disk->full = false;
    score().CoinUpdate(10);  // the next earning saves what is in play, and only that
    EXPECT_EQ(disk->getInt("coins"), 1079);
    EXPECT_EQ(disk->getInt("gems"), 200);
    EXPECT_FALSE(disk->hasKey(way.ownedKey));
  }
}

}  // namespace
