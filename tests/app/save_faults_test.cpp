// The real game over a save file that cannot be written: a read-only file and a full disk. The
// player is told once, on stderr and on screen; nothing is charged that is not saved; the first
// colour stays usable.

#include <gtest/gtest.h>

#include <string>

#include "../platform/prefs/disk_faults.h"
#include "../platform/prefs/raw_sql.h"
#include "../platform/prefs/temp_folder.h"
#include "game/progress/score_manager.h"
#include "host_driver.h"
#include "platform/prefs/store.h"

namespace {
using host_test::Driver;
using host_test::Json;
using prefs_test::TempFolder;

int linesWith(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void saveBefore(const std::string& path, int coins) {
  ASSERT_TRUE(prefs::openSqliteStore(path).store->commit(prefs::Transaction().setInt("coins", coins).setInt("Demo", 1)));
}

void pressBall(Driver& d, const std::string& ball, int price) {
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager._SetBallName", "args": [")" + ball + R"("]})"));
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager._SetBallPrice", "args": [)" + std::to_string(price) + "]}"));
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager._NewUnlockBall"})"));
}

TEST(SaveFaults, AReadOnlySaveFileIsSaidOnceChargesNothingAndKeepsTheFirstColour) {
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  saveBefore(path, 1234);
  prefs_test::ReadOnlyFile readOnly(folder.path(""), path);
  if (!readOnly.works()) GTEST_SKIP() << "this process cannot give up its right to write the file";

  Driver d(path);
  d.frames(3);
  // Right and back left: colour 0 must not read as locked because "ball0" cannot be written.
  ASSERT_TRUE(d.run(R"({"call": "SkinManager.colorChangeButton", "args": [1]})"));
  ASSERT_TRUE(d.run(R"({"call": "SkinManager.colorChangeButton", "args": [-1]})"));
  EXPECT_EQ(d.ask(R"({"query": "Start"})")["active"], true);

  pressBall(d, "silver", 500);
  pressBall(d, "silver", 500);
  EXPECT_EQ(d.state()["coins"], 1234);
  EXPECT_EQ(d.ask(R"({"query": "Skin/Msg/Text"})")["text"], "Progress can't be saved right now");
  EXPECT_EQ(d.ask(R"({"prefs": ["ball_silver"]})")["prefs"]["ball_silver"], nullptr);

  Json notice = d.ask(R"({"query": "saveNotice"})");
  EXPECT_EQ(notice["active"], true);
  EXPECT_EQ(notice["text"], "Progress can't be saved: the preference store is read-only");
  d.frames(60);
  EXPECT_EQ(linesWith(d.errors(), "progress cannot be saved"), 1) << d.errors();
}

TEST(SaveFaults, OnAFullDiskPurchasesWaitAndEarningsAreSavedWhenRoomComesBack) {
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  saveBefore(path, 1069);
  {
    Driver d(path);
    d.frames(3);
    {
      prefs_test::FileSizeLimit full(prefs_test::kNoRoom);
      pressBall(d, "silver", 500);
      pressBall(d, "silver", 500);
      EXPECT_EQ(d.state()["coins"], 1069);
      ScoreManager::instance->CoinUpdate(10);  // an earning waits in play
      EXPECT_EQ(d.state()["coins"], 1079);
      // A file-size limit fails the write as an I/O error where a full disk says it is full.
      Json notice = d.ask(R"({"query": "saveNotice"})");
      EXPECT_EQ(notice["active"], true);
      EXPECT_EQ(notice["text"].get<std::string>().rfind("Progress can't be saved: ", 0), 0u) << notice;
    }
    ScoreManager::instance->CoinUpdate(10);
    EXPECT_EQ(d.ask(R"({"query": "saveNotice"})")["active"], false);
    EXPECT_EQ(linesWith(d.errors(), "progress cannot be saved"), 1) << d.errors();
    EXPECT_EQ(linesWith(d.errors(), "progress is saved again"), 1) << d.errors();
  }
  prefs::OpenResult reopened = prefs::openSqliteStore(path);
  EXPECT_EQ(reopened.store->getInt("coins"), 1089);
  EXPECT_FALSE(reopened.store->hasKey("ball_silver"));
}

// A save that opens but cannot be written (a full disk, a read-only file in a read-only folder)
// shows the progress it holds and says so once; what the session earns waits in play and is
// saved at the first moment that matters once the file can be written again.
TEST(SaveFaults, ASaveThatCannotBeWrittenShowsItsProgressAndKeepsTheEarningsForLater) {
  using prefs_test::Unwritable;
  for (const Unwritable why : {Unwritable::FullDisk, Unwritable::ReadOnlyFolder}) {
    SCOPED_TRACE(prefs_test::nameOf(why));
    TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    saveBefore(path, 1050);
    prefs_test::UnwritableSave unwritable(why, folder.path(""), path);
    if (!unwritable.works()) GTEST_SKIP() << "this process cannot give up its right to write the file";
    {
      Driver d(path);
      d.frames(3);
      EXPECT_EQ(d.state()["coins"], 1050);
      // Once when the file opens, once when the first change cannot be saved.
      EXPECT_EQ(linesWith(d.errors(), "new progress will not be saved"), 1) << d.errors();
      EXPECT_EQ(linesWith(d.errors(), "progress cannot be saved"), 1) << d.errors();
      ScoreManager::instance->CoinUpdate(10);
      EXPECT_EQ(d.state()["coins"], 1060);
      d.host().applicationPause(true);
      d.host().applicationPause(false);
      EXPECT_EQ(d.state()["coins"], 1060);
      unwritable.lift();
      d.host().applicationPause(true);  // the first moment that matters with room again
      EXPECT_EQ(prefs::openSqliteStore(path).store->getInt("coins"), 1060);
      EXPECT_EQ(linesWith(d.errors(), "progress is saved again"), 1) << d.errors();
    }
  }
}

// A save a later version of the game wrote loads, and no change of this version reaches it: not
// a value this one cannot read (5,000,000,000 coins), not the ones it can.
TEST(SaveFaults, ALaterVersionsSaveIsPlayedButNeverWrittenOver) {
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  saveBefore(path, 1050);
  {
    prefs::OpenResult later = prefs::openSqliteStore(path);
    ASSERT_TRUE(later.store->setInt("gems", 30));
  }
  prefs_test::runSql(path, "UPDATE prefs SET int_value = 5000000000 WHERE key = 'coins'");
  {
    Driver d(path);
    d.frames(3);
    EXPECT_EQ(linesWith(d.errors(), "this version will not save new progress in it"), 1) << d.errors();
    EXPECT_EQ(d.state()["gems"], 30);
    ScoreManager::instance->CoinUpdate(50);
    ScoreManager::instance->GemUpdate(5);
    d.host().applicationPause(true);
  }
    EXPECT_EQ(prefs_test::queryInteger(path, "SELECT int_value FROM prefs WHERE key = 'coins'"), 5000000000LL);
  EXPECT_EQ(prefs_test::queryInteger(path, "SELECT int_value FROM prefs WHERE key = 'gems'"), 30);
}

}  // namespace
