// The preference facade: the installed store, and what a failed write leaves behind.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../fixtures/counted_store.h"
#include "../fixtures/fillable_store.h"
#include "game/saves/player_prefs.h"
#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

namespace {

using prefs_test::CountedStore;
using prefs_test::FillableStore;

// install() is handed a bare pointer, so the test keeps ownership of the store and must put the
// built-in one back before the local store goes out of scope.
TEST(PlayerPrefs, ReadsAndWritesTheInstalledStore) {
  auto store = prefs::openMemoryStore();
  PlayerPrefs::install(store.get());
  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 12));
  EXPECT_TRUE(PlayerPrefs::SetString("SelectedBall", "ball_gold"));
  EXPECT_EQ(store->getInt("coins"), 12);
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBall", "ball_bronze"), "ball_gold");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "ball_bronze"), "ball_bronze");
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_TRUE(PlayerPrefs::DeleteKey("coins"));
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::install(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("SelectedBall"));  // back on the built-in store
}

// The game owns the store: what it read or wrote once it reads back from memory.
TEST(PlayerPrefs, ReadsEachKeyFromTheStoreOnce) {
  CountedStore store(prefs::openMemoryStore());
  // Written to the store directly, before it is installed, so the facade has to fetch the value
  // itself; the reset below then takes this setup out of the counts.
  ASSERT_TRUE(store.setInt("myhigh", 12));
  PlayerPrefs::install(&store);
  store.resetCounts();
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_EQ(PlayerPrefs::GetInt("myhigh"), 12);
    EXPECT_FALSE(PlayerPrefs::HasKey("potion"));
    EXPECT_EQ(PlayerPrefs::GetString("SelectedBall", "ball_bronze"), "ball_bronze");
  }
  // 300 lookups cost three reads, one each for myhigh, potion and SelectedBall. The last two are
  // not in the store, so a key found missing is remembered too, and the caller's default does not
  // hide a second read.
  EXPECT_EQ(store.counts().reads, 3);
  ASSERT_TRUE(PlayerPrefs::SetString("name", "Ann"));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
  EXPECT_EQ(store.counts().reads, 3);  // a key written needs no read
  PlayerPrefs::install(nullptr);
}

// From the throw to the run's end, plain writes wait in memory, read back as written, and reach
// the store together at each Save or Commit in between and at the end.
TEST(PlayerPrefs, ARunsWritesWaitInMemoryForTheNextSaveOrCommit) {
  CountedStore store(prefs::openMemoryStore());
  PlayerPrefs::install(&store);
  // Set before BeginRun(), these two go straight to the store and give it old values, 10 and 3,
  // that can be told apart from what the run writes over them.
  ASSERT_TRUE(PlayerPrefs::SetInt("coins", 10));
  ASSERT_TRUE(PlayerPrefs::SetInt("LastReward", 3));
  PlayerPrefs::BeginRun();
  store.resetCounts();
  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 20));
  EXPECT_TRUE(PlayerPrefs::SetString("SelectedBall", "ball_gold"));
  EXPECT_TRUE(PlayerPrefs::DeleteKey("LastReward"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBall"), "ball_gold");
  EXPECT_FALSE(PlayerPrefs::HasKey("LastReward"));
  // The facade already answers 20 and no LastReward, while the store, asked directly, still has 10
  // and 3. A held delete must hide the stored value, or the key would seem to come back until the
  // next save.
  EXPECT_EQ(store.counts().writes, 0);
  EXPECT_EQ(store.getInt("coins"), 10);
  EXPECT_EQ(store.getInt("LastReward"), 3);

  EXPECT_TRUE(PlayerPrefs::Save());  // a pause: all of it, and the run goes on holding
  EXPECT_EQ(store.getInt("coins"), 20);
  EXPECT_EQ(store.getString("SelectedBall"), "ball_gold");
  EXPECT_FALSE(store.hasKey("LastReward"));
  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 30));
  EXPECT_EQ(store.getInt("coins"), 20);
  // The transaction names only gems, yet the 30 coins held since the last Save() go down with it,
  // so the store never has the claim without the writes made before it.
  EXPECT_TRUE(PlayerPrefs::Commit(prefs::Transaction().setInt("gems", 5)));  // a claim
  EXPECT_EQ(store.getInt("coins"), 30);
  EXPECT_EQ(store.getInt("gems"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("gems"), 5);

  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 40));
  EXPECT_TRUE(PlayerPrefs::EndRun());
  EXPECT_EQ(store.getInt("coins"), 40);
  // Taken after EndRun(), so the check below shows that a plain write outside a run reaches the
  // store without a further counted save.
  long saves = store.counts().saves;
  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 50));  // after the run, straight to the store
  EXPECT_EQ(store.getInt("coins"), 50);
  EXPECT_EQ(store.counts().saves, saves);
  PlayerPrefs::install(nullptr);
}

// Puts a store that can be made to refuse writes behind the facade and collects the causes
// announced by onSaveProblem(). The facade and its event outlive each test, so the destructor has
// to unsubscribe and uninstall while heard and disk still exist; members are destroyed only after
// its body has run.
class FullDisk : public ::testing::Test {
 protected:
  FullDisk() {
    PlayerPrefs::install(&disk);
    subscription = PlayerPrefs::onSaveProblem().add([this](const std::string& cause) { heard.push_back(cause); });
  }
  ~FullDisk() override {
    PlayerPrefs::onSaveProblem().remove(subscription);
    PlayerPrefs::install(nullptr);
  }

  engine::Runtime rt;
  FillableStore disk;
  std::vector<std::string> heard;
  GameEvent<const std::string&>::Id subscription = 0;
};

TEST_F(FullDisk, AFailedWriteIsKeptInPlayAndSavedWhenTheDiskHasRoomAgain) {
  ASSERT_TRUE(PlayerPrefs::SetInt("coins", 40));
  disk.full = true;
  EXPECT_FALSE(PlayerPrefs::SetInt("coins", 99));
  EXPECT_FALSE(PlayerPrefs::SetString("SelectedBall", "ball_gold"));
  // Deleting fails like any other write, even for a key that was never stored. Save() then fails
  // as well, because the refused changes are still waiting.
  EXPECT_FALSE(PlayerPrefs::DeleteKey("LastReward"));
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 99);  // what the game wrote, while the file keeps 40
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBall"), "ball_gold");
  EXPECT_EQ(disk.getInt("coins"), 40);
  EXPECT_FALSE(disk.hasKey("SelectedBall"));

  disk.full = false;
  EXPECT_TRUE(PlayerPrefs::SetInt("myhigh", 7));  // any write the disk takes carries them along
  EXPECT_EQ(disk.getInt("coins"), 99);
  EXPECT_EQ(disk.getString("SelectedBall"), "ball_gold");
  EXPECT_EQ(disk.getInt("myhigh"), 7);
  EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
}

TEST_F(FullDisk, ARunsWritesThatTheDiskRefusesAtItsEndStayInPlayUntilItHasRoom) {
  ASSERT_TRUE(PlayerPrefs::SetInt("coins", 40));
  PlayerPrefs::BeginRun();
  // During a run a write succeeds once it is held in memory. The disk fills only afterwards, so
  // EndRun() is the first call that can report the refusal.
  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 90));
  EXPECT_TRUE(PlayerPrefs::SetInt("myhigh", 600));
  disk.full = true;
  EXPECT_FALSE(PlayerPrefs::EndRun());
  EXPECT_EQ(PlayerPrefs::SaveProblem(), "database or disk is full");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 90);
  EXPECT_EQ(PlayerPrefs::GetInt("myhigh"), 600);
  EXPECT_EQ(disk.getInt("coins"), 40);
  disk.full = false;
  EXPECT_TRUE(PlayerPrefs::SetInt("soundOn", 0));
  EXPECT_EQ(disk.getInt("coins"), 90);
  EXPECT_EQ(disk.getInt("myhigh"), 600);
  EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
}

// A transaction is all or nothing, unlike a plain write, which stays in play when refused. Were it
// kept, the player would see 500 coins and a ball that the file does not have.
TEST_F(FullDisk, ARefusedTransactionLeavesNothingBehind) {
  ASSERT_TRUE(PlayerPrefs::SetInt("coins", 1000));
  disk.full = true;
  EXPECT_FALSE(PlayerPrefs::Commit(prefs::Transaction().setInt("coins", 500).setInt("ball_silver", 1)));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1000);
  EXPECT_FALSE(PlayerPrefs::HasKey("ball_silver"));
  disk.full = false;
  // A write that succeeds takes along whatever is waiting, so coins still at 1000 afterwards prove
  // that the refused transaction left nothing queued.
  EXPECT_TRUE(PlayerPrefs::SetInt("myhigh", 3));
  EXPECT_EQ(disk.getInt("coins"), 1000);  // the refused price never reaches the file later
  EXPECT_FALSE(disk.hasKey("ball_silver"));
  EXPECT_TRUE(PlayerPrefs::Commit(prefs::Transaction().setInt("coins", 500).setInt("ball_silver", 1)));
  EXPECT_EQ(disk.getInt("coins"), 500);
  EXPECT_EQ(disk.getInt("ball_silver"), 1);
}

TEST_F(FullDisk, SavingThatFailsIsAnnouncedOnceWithItsCauseAndOnceWhenItWorksAgain) {
  disk.full = true;
  // With the commit below that makes 201 failures in a row, but only the change from working to
  // failing is announced.
  for (int frame = 0; frame < 200; ++frame) PlayerPrefs::SetInt("myhigh", frame);
  EXPECT_FALSE(PlayerPrefs::Commit(prefs::Transaction().setInt("coins", 1)));
  EXPECT_EQ(heard, std::vector<std::string>{"database or disk is full"});
  EXPECT_EQ(PlayerPrefs::SaveProblem(), "database or disk is full");
  disk.full = false;
  PlayerPrefs::SetInt("myhigh", 200);
  PlayerPrefs::SetInt("myhigh", 201);
  // The empty string stands for recovery. The first good write, 200, announces it; the second,
  // 201, adds nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"database or disk is full", ""}));
  int errors = 0;
  // The comparison adds 1 for each error line, so the total shows that the log, too, gets one
  // entry for all the failures. That entry names myhigh, the first key refused.
  for (const engine::LogLine& line : rt.log().lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(rt.log().contains("Progress cannot be saved: could not save myhigh: database or disk is full"));
}

// GetCount() reads a stored negative as 0 and warns once per key: three rounds over two negative
// keys give two warnings, in the order the keys were first read. A missing key such as
// commoncounter is also 0, but without a warning.
TEST(PlayerPrefs, ANegativeCountReadsAsZeroWithOneWarning) {
  auto store = prefs::openMemoryStore();
  std::vector<std::string> warnings;
  store->setWarningSink([&](const std::string& w) { warnings.push_back(w); });
  PlayerPrefs::install(store.get());
  store->setInt("coins", -500);
  store->setInt("rarecounter", INT_MIN);
  store->setInt("gems", 12);
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(PlayerPrefs::GetCount("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetCount("rarecounter"), 0);
    EXPECT_EQ(PlayerPrefs::GetCount("gems"), 12);
    EXPECT_EQ(PlayerPrefs::GetCount("commoncounter"), 0);
  }
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "the saved value of \"coins\" is negative (-500); it counts as 0",
                          "the saved value of \"rarecounter\" is negative (-2147483648); it counts as 0"}));
  PlayerPrefs::install(nullptr);
}

}  // namespace
