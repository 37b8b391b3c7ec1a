// The SQLite store's promises beyond the shared contract: what a crash, a damaged or hand-edited
// file, a failing disk and a missing folder do to saved progress.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/log_limit.h"
#include "platform/prefs/store.h"
#include "../../app/disk_syncs.h"
#include "support/killed_writer.h"
#include "disk_faults.h"
#include "raw_sql.h"
#include "temp_folder.h"

namespace {

using prefs_test::FileSizeLimit;
using prefs_test::readBytes;
using prefs_test::ReadOnlyFile;
using prefs_test::runSql;
using prefs_test::TempFolder;
using prefs_test::writeBytes;

// Opens stores with prefs::openSqliteStore on real files in a temporary folder, damages the file,
// the disk or the writing process, and checks what is left. Most tests look twice: at the store
// that met the trouble, and at one opened anew on the same path, which can know just what reached
// the file. The first store has to be closed before that, by reset or by the end of its scope.
// Files that cannot be read are found again by the name prefix below, and crashes are made in
// forked children that report over a pipe.
constexpr const char* kAsidePrefix = "prefs.sqlite.unreadable-";

// A text shorter than the prefix is no problem: compare takes what there is and reports a
// difference.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Matches on the prefix alone, as the rest of the name changes from file to file.
std::vector<std::string> asideFiles(const TempFolder& folder) {
  std::vector<std::string> found;
  for (const std::string& name : folder.entries()) {
    if (startsWith(name, kAsidePrefix)) found.push_back(name);
  }
  return found;
}

std::string garbage(size_t size) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20240301);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

TEST(SqliteStore, CreatesMissingNestedFolders) {
  TempFolder folder;
  const std::string path = folder.path("a/b/c/prefs.sqlite");
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  EXPECT_EQ(opened.message, "");
  ASSERT_TRUE(opened.store->setInt("coins", 3)) << opened.store->lastError();
  // Closes the store before the path is opened again, so the 3 must come from the file.
  opened.store.reset();
  EXPECT_EQ(prefs::openSqliteStore(path).store->getInt("coins"), 3);
}

TEST(SqliteStore, EveryReportedWriteSurvivesKill9) {
  constexpr int kKillAfter = 300;          // reports read before the kill
  constexpr int kPlannedWrites = 1000000;  // far more than the child reaches before the kill
  auto key = [](int i) { return "k" + std::to_string(i); };
  auto value = [](int i) { return i * 31 - 1000; };

  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  const auto killed = test_support::killAfterReports<int>(kKillAfter, [&](const auto& report) {
    prefs::OpenResult opened = prefs::openSqliteStore(path);
    for (int i = 0; i < kPlannedWrites; ++i) {
      if (!opened.store->setInt(key(i), value(i))) _exit(2);
      report(i);
    }
  });
  ASSERT_TRUE(killed.killed) << "the child was not killed mid-run";
  ASSERT_GE(killed.reports, kKillAfter);
  const int reported = *killed.last + 1;

  prefs::OpenResult reopened = prefs::openSqliteStore(path);
  EXPECT_EQ(reopened.message, "");
  EXPECT_TRUE(asideFiles(folder).empty());
  for (int i = 0; i < reported; ++i) {
    ASSERT_EQ(reopened.store->getInt(key(i), -1), value(i)) << "reported write " << i << " lost";
  }
  // The write in flight may or may not have landed; none after it had started.
  EXPECT_FALSE(reopened.store->hasKey(key(reported + 1)));
  EXPECT_TRUE(reopened.store->setInt("after", 1)) << reopened.store->lastError();
}

// A run killed again and again, each time at a different moment (mid-write, mid-checkpoint):
// every write reported before a kill reads back, in every later run.
TEST(SqliteStore, RunsKilledManyTimesMidWayLoseNoReportedWrite) {
  constexpr int kRuns = 8;
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  std::mt19937 random(7);
  std::vector<int> reportedBest;  // the best distance each run reported last
  int coins = 0;                  // the balance reported last, carried over the runs
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const int killAfter = std::uniform_int_distribution<int>(20, 400)(random);
    struct Report {
      int meters, balance;
    };
    const auto killed = test_support::killAfterReports<Report>(killAfter, [&](const auto& report) {
      prefs::OpenResult opened = prefs::openSqliteStore(path);
      // As a record-beating flight writes: the best distance every frame, a coin now and then.
      int balance = opened.store->getInt("coins");
      for (int meters = 1;; ++meters) {
        if (!opened.store->setInt("myhigh_run" + std::to_string(run), meters)) _exit(2);
        if (meters % 7 == 0 && !opened.store->setInt("coins", ++balance)) _exit(2);
        report({meters, balance});
      }
    });
    ASSERT_TRUE(killed.killed) << "the child was not killed mid-run";
    const Report last = killed.last.value_or(Report{0, coins});
    reportedBest.push_back(last.meters);
    coins = last.balance;

    prefs::OpenResult reopened = prefs::openSqliteStore(path);
    ASSERT_EQ(reopened.message, "");
    for (int earlier = 0; earlier <= run; ++earlier) {
      // The write in flight at the kill may have landed too, one more than was reported.
      const int best = reopened.store->getInt("myhigh_run" + std::to_string(earlier));
      EXPECT_GE(best, reportedBest[earlier]) << "run " << earlier << "'s best distance went back";
      EXPECT_LE(best, reportedBest[earlier] + (earlier == run ? 1 : 0));
    }
    reportedBest[run] = reopened.store->getInt("myhigh_run" + std::to_string(run));
    const int balance = reopened.store->getInt("coins");
    EXPECT_GE(balance, coins);
    EXPECT_LE(balance, coins + 1);
    coins = balance;
  }
}

// Writing what a key already holds writes nothing: the log does not grow.
TEST(SqliteStore, AWriteOfTheValueAlreadyThereTouchesNoDisk) {
  // Each write is one the store should accept, by returning true, without having anything to
  // store.
  struct Case {
    const char* label;
    std::function<bool(prefs::Store&)> write;
  };
  const std::vector<Case> cases = {
      {"the same number", [](prefs::Store& s) { return s.setInt("myhigh", 412); }},
      {"the same text", [](prefs::Store& s) { return s.setString("name", "Ada"); }},
      {"a key already absent deleted", [](prefs::Store& s) { return s.deleteKey("never"); }},
  };
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  // In write-ahead mode SQLite appends commits to a file beside the database with this suffix, so
  // its size shows whether something was written.
  const std::string log = path + "-wal";
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  ASSERT_TRUE(opened.store->setInt("myhigh", 412));
  ASSERT_TRUE(opened.store->setString("name", "Ada"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::uintmax_t before = std::filesystem::file_size(log);
    // A hundred repeats, so that even a small entry per write would show in the file size.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(c.write(*opened.store)) << opened.store->lastError();
    EXPECT_EQ(std::filesystem::file_size(log), before);
  }
  // A changed value still goes in at once, and the same number as text is a change.
  const std::uintmax_t before = std::filesystem::file_size(log);
  // The key changes from an int to a string with the same digits, so a comparison by text alone
  // would wrongly skip it.
  ASSERT_TRUE(opened.store->setString("myhigh", "412"));
  EXPECT_GT(std::filesystem::file_size(log), before);
  EXPECT_EQ(opened.store->getString("myhigh"), "412");
}

// One way to spoil the file: make gets the path before any store under test has opened it and
// leaves something unusable there.
struct UnreadableCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Whatever is wrong with the file, opening must move it aside byte for byte, name the copy in the
// message and go on with an empty store at the old path.
TEST(SqliteStore, UnreadableFileIsKeptAsideAndAFreshStoreStarts) {
  const std::vector<UnreadableCase> cases = {
      {"garbage bytes", [](const std::string& path) { writeBytes(path, garbage(4096)); }},
      {"text file", [](const std::string& path) { writeBytes(path, "coins=999999\n"); }},
      {"database with a prefs table we cannot use",
       [](const std::string& path) {
         // This is a sound database, so SQLite itself opens it without complaint; it is the
         // columns of the table that do not fit.
         runSql(path,
                "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('x', 1)");
       }},
      {"store with damaged pages",
       [](const std::string& path) {
         {
           // The inner scope closes the store, which folds the log into the main file. Without
           // that, the bytes read next could lack most of the entries.
           prefs::OpenResult opened = prefs::openSqliteStore(path);
           for (int i = 0; i < 200; ++i) {
             opened.store->setString("key" + std::to_string(i), std::string(100, 'v'));
           }
         }
         std::string bytes = readBytes(path);
         // 200 texts of 100 characters fill well over three pages, which makes sure there are data
         // pages to damage.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The noise is as long as what it replaces, so the file keeps its size and just its
         // content is wrong.
         const std::string noise = garbage(bytes.size() - 4096);
         bytes.replace(4096, noise.size(), noise);  // keep the header page, wreck the rest
         writeBytes(path, bytes);
       }},
  };
  for (const UnreadableCase& bad : cases) {
    SCOPED_TRACE(bad.name);
    TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    bad.make(path);
    // Taken before the store opens the path, as the file there is a different one afterwards.
    const std::string original = readBytes(path);

    prefs::OpenResult opened = prefs::openSqliteStore(path);
    const std::vector<std::string> aside = asideFiles(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(folder.path(aside[0])), original);
    EXPECT_NE(opened.message.find(folder.path(aside[0])), std::string::npos) << opened.message;

    // The fresh store starts from defaults and is a real file, not memory.
    EXPECT_EQ(opened.store->getInt("coins"), 0);
    // key0 was in the store with damaged pages; the fresh one must not carry over pieces of it.
    EXPECT_FALSE(opened.store->hasKey("key0"));
    ASSERT_TRUE(opened.store->setInt("coins", 12)) << opened.store->lastError();
    opened.store.reset();
    prefs::OpenResult reopened = prefs::openSqliteStore(path);
    EXPECT_EQ(reopened.message, "");
    EXPECT_EQ(reopened.store->getInt("coins"), 12);
    // Still one file: opening the healthy new store must not put that aside as well.
    EXPECT_EQ(asideFiles(folder).size(), 1u);
  }
}

TEST(SqliteStore, UnreadableFilesAreNeverOverwritten) {
  // Two bad files in the same second must land under two names.
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  writeBytes(path, "first bad file");
  // The result is not kept, so the store closes at the end of this statement and the path can be
  // filled with the second bad file.
  prefs::openSqliteStore(path);
  writeBytes(path, "second bad file");
  prefs::openSqliteStore(path);

  std::vector<std::string> contents;
  for (const std::string& name : asideFiles(folder))
    contents.push_back(readBytes(folder.path(name)));
  // Sorted by content, because which of the two names comes first is no part of the promise.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST(SqliteStore, HandEditedValuesReadAsAbsent) {
  struct Edited {
    const char* key;
    const char* insert;
  };
  const std::vector<Edited> edits = {
      {"text in int", "INSERT INTO prefs VALUES ('text in int', 'int', 'lots', NULL)"},
      {"real number", "INSERT INTO prefs VALUES ('real number', 'int', 2.5, NULL)"},
      {"string without text",
       "INSERT INTO prefs VALUES ('string without text', 'string', 7, NULL)"},
      {"raw bytes", "INSERT INTO prefs VALUES ('raw bytes', 'int', x'00ff', NULL)"},
      {"coins", "UPDATE prefs SET int_value = 1069.5 WHERE key = 'coins'"},
  };
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  prefs::openSqliteStore(path).store->setInt("coins", 40);
  prefs::openSqliteStore(path).store->setInt("gems", 41);
  for (const Edited& edit : edits) runSql(path, edit.insert);

  prefs::OpenResult opened = prefs::openSqliteStore(path);
  EXPECT_EQ(opened.message, "");
  std::vector<std::string> warnings;
  opened.store->setWarningSink([&](const std::string& w) { warnings.push_back(w); });
  for (const Edited& edit : edits) {
    SCOPED_TRACE(edit.key);
    for (int frame = 0; frame < 2; ++frame) {  // read every frame, reported once
      EXPECT_EQ(opened.store->getInt(edit.key, -5), -5);
      EXPECT_EQ(opened.store->getString(edit.key, "fallback"), "fallback");
      EXPECT_FALSE(opened.store->hasKey(edit.key));
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find("the saved value of \"" + std::string(edit.key) + "\" "), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("read as absent"), std::string::npos) << warnings[0];
    warnings.clear();
    // The game can write a good value over the bad one.
    ASSERT_TRUE(opened.store->setInt(edit.key, 1)) << opened.store->lastError();
    EXPECT_EQ(opened.store->getInt(edit.key), 1);
  }
  EXPECT_EQ(opened.store->getInt("gems"), 41);
  EXPECT_TRUE(warnings.empty());
}

// A save that a later version of the game wrote (a higher layout number, a value of a kind this
// version cannot hold) loads read-only, says so in one line, and is never written: not by a
// plain write, not by a transaction, not by a save.
TEST(SqliteStore, ALaterVersionsSaveLoadsAndIsNeverOverwritten) {
  struct Later {
    const char* sql;
    const char* says;
  };
  const std::vector<Later> cases = {
      {"PRAGMA user_version = 99", "(its layout is version 99, this version knows 1)"},
      {"UPDATE prefs SET int_value = 5000000000 WHERE key = 'coins'", "cannot read (\"coins\")"},
      {"INSERT INTO prefs VALUES ('trail', 'colour', 3, '#ff0000')", "cannot read (\"trail\")"},
  };
  for (const Later& later : cases) {
    SCOPED_TRACE(later.sql);
    TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    {
      prefs::OpenResult made = prefs::openSqliteStore(path);
      ASSERT_TRUE(made.store->commit(prefs::Transaction().setInt("coins", 1069).setInt("gems", 41)));
    }
    runSql(path, later.sql);
    const std::string before = readBytes(path);
    {
      prefs::OpenResult opened = prefs::openSqliteStore(path);
      EXPECT_NE(opened.message.find("written by a later version of the game"), std::string::npos) << opened.message;
      EXPECT_NE(opened.message.find(later.says), std::string::npos) << opened.message;
      EXPECT_EQ(opened.message.find('\n'), std::string::npos);
      EXPECT_EQ(opened.store->getInt("gems"), 41);
      EXPECT_FALSE(opened.store->setInt("coins", 50));
      EXPECT_NE(opened.store->lastError().find("later version"), std::string::npos) << opened.store->lastError();
      EXPECT_FALSE(opened.store->setString("SelectedBall", "ball_silver"));
      EXPECT_FALSE(opened.store->deleteKey("gems"));
      EXPECT_FALSE(opened.store->commit(prefs::Transaction().setInt("coins", 50).setInt("ball_silver", 1)));
      EXPECT_TRUE(opened.store->save()) << opened.store->lastError();
    }
    EXPECT_EQ(readBytes(path), before) << "the later version's file was written";
    EXPECT_TRUE(asideFiles(folder).empty());
  }
}

// Checks the full wording of each warning, where the test above checks just that there is one.
TEST(SqliteStore, HandEditedValuesSayWhatIsWrongWithThem) {
  struct Edited {
    const char* sql;
    const char* says;
  };
  // The updates need no WHERE because coins is the single row in the table. 1099511627776 is 2 to
  // the power 40, which SQLite can hold but a 32-bit int cannot.
  const std::vector<Edited> edits = {
      {"UPDATE prefs SET int_value = 'lots'", "holds text where a whole number belongs"},
      {"UPDATE prefs SET int_value = 2.5", "holds a real number where a whole number belongs"},
      {"UPDATE prefs SET int_value = x'00ff'", "holds raw bytes where a whole number belongs"},
      {"UPDATE prefs SET int_value = 1099511627776", "is 1099511627776, beyond the 32-bit range"},
      {"UPDATE prefs SET kind = 'float'", "is of a kind this game does not know"},
  };
  for (const Edited& edit : edits) {
    SCOPED_TRACE(edit.sql);
    TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    prefs::openSqliteStore(path).store->setInt("coins", 1069);
    runSql(path, edit.sql);
    prefs::OpenResult opened = prefs::openSqliteStore(path);
    std::string warning;
    opened.store->setWarningSink([&](const std::string& w) { warning = w; });
    // Without a default given, an absent number reads as 0.
    EXPECT_EQ(opened.store->getInt("coins"), 0);
    EXPECT_EQ(warning, "the saved value of \"coins\" " + std::string(edit.says) + "; it is read as absent");
  }
}

TEST(SqliteStore, WriteThatCannotBeStoredKeepsThePreviousValue) {
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  prefs::Store& store = *opened.store;
  ASSERT_TRUE(store.setInt("coins", 5));
  ASSERT_TRUE(store.setString("SelectedBall", "ball_bronze"));
  {
    // A small store fits well under the limit; a megabyte string cannot.
    FileSizeLimit limit(256 * 1024);
    // The text is 1 MiB and the limit 256 KiB, so the write has to fail.
    EXPECT_FALSE(store.setString("SelectedBall", std::string(1 << 20, 'x')));
    EXPECT_NE(store.lastError(), "");
    EXPECT_NE(store.lastError().find("SelectedBall"), std::string::npos) << store.lastError();
    // The store still open must answer with the old value, not with the one it failed to write.
    EXPECT_EQ(store.getString("SelectedBall"), "ball_bronze");
    // The store recovers: the next write that fits goes through.
    EXPECT_TRUE(store.setInt("coins", 6)) << store.lastError();
    // A write that succeeds clears the error left by the one before it.
    EXPECT_EQ(store.lastError(), "");
  }
  // The size limit ended with the block above, so closing the store has its full room again.
  opened.store.reset();
  prefs::OpenResult reopened = prefs::openSqliteStore(path);
  EXPECT_EQ(reopened.message, "");
  EXPECT_EQ(reopened.store->getString("SelectedBall"), "ball_bronze");
  EXPECT_EQ(reopened.store->getInt("coins"), 6);
}

// A read-only file is healthy: its values load, the player is told, each write is refused, and the
// file stays where it is.
TEST(SqliteStore, ReadOnlyFileLoadsButRefusesWrites) {
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  prefs::openSqliteStore(path).store->setInt("coins", 8);
  // Order matters here. The value is saved before the write bits go, and as guards end in reverse
  // order, the store closes first and the file gets its rights back before the folder guard ends.
  ReadOnlyFile readOnly(folder.path(""), path);
  if (!readOnly.works()) GTEST_SKIP() << "this process cannot give up its right to write the file";

  prefs::OpenResult opened = prefs::openSqliteStore(path);
  EXPECT_NE(opened.message.find("read-only"), std::string::npos) << opened.message;
  EXPECT_EQ(opened.store->getInt("coins"), 8);
  EXPECT_FALSE(opened.store->setInt("coins", 9));
  EXPECT_NE(opened.store->lastError(), "");
  // The refused 9 must not show up in memory either, or the game would display coins that are gone
  // at the next start.
  EXPECT_EQ(opened.store->getInt("coins"), 8);
  EXPECT_TRUE(asideFiles(folder).empty());
}

// A file that can be read but not written, because the disk is full or the file and its folder
// are read-only, still shows its progress, says in one line that new progress is not saved, and
// refuses every write. Once the file can be written again, the next transaction opens it for
// writing and goes through.
TEST(SqliteStore, AFileThatCannotBeWrittenLoadsAndTakesWritesOnceItCan) {
  using prefs_test::Unwritable;
  for (const Unwritable why : {Unwritable::FullDisk, Unwritable::ReadOnlyFolder}) {
    SCOPED_TRACE(prefs_test::nameOf(why));
    TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    ASSERT_TRUE(prefs::openSqliteStore(path).store->commit(prefs::Transaction().setInt("coins", 1050).setInt("gems", 7)));
    prefs::OpenResult opened;
    {
      prefs_test::UnwritableSave unwritable(why, folder.path(""), path);
      if (!unwritable.works()) GTEST_SKIP() << "this process cannot give up its right to write the file";
      opened = prefs::openSqliteStore(path);
      EXPECT_NE(opened.message.find("cannot be written"), std::string::npos) << opened.message;
      EXPECT_NE(opened.message.find("saved progress loads, but new progress will not be saved"), std::string::npos)
          << opened.message;
      EXPECT_EQ(opened.store->getInt("coins"), 1050);
      EXPECT_FALSE(opened.store->setInt("coins", 1060));
      EXPECT_NE(opened.store->lastError(), "");
      EXPECT_FALSE(opened.store->commit(prefs::Transaction().setInt("coins", 1060)));
      EXPECT_TRUE(opened.store->save()) << opened.store->lastError();  // it holds nothing unsaved
      EXPECT_EQ(opened.store->getInt("coins"), 1050);
    }
    EXPECT_TRUE(opened.store->commit(prefs::Transaction().setInt("coins", 1060))) << opened.store->lastError();
    EXPECT_TRUE(opened.store->setInt("gems", 8)) << opened.store->lastError();
    opened.store.reset();
    prefs::OpenResult reopened = prefs::openSqliteStore(path);
    EXPECT_EQ(reopened.message, "");
    EXPECT_EQ(reopened.store->getInt("coins"), 1060);
    EXPECT_EQ(reopened.store->getInt("gems"), 8);
    EXPECT_TRUE(asideFiles(folder).empty());
  }
}

TEST(SqliteStore, ATransactionTheDiskCannotTakeChangesNothing) {
  // The purchase that a full disk or a read-only file used to charge without saving the ball.
  const prefs::Transaction purchase = prefs::Transaction()
                                          .setInt("coins", 550)
                                          .setInt("ball_silver", 1)
                                          .setString("SelectedBall", "ball_silver")
                                          .setInt("commoncounter", 1);
  auto checkUnchanged = [](const prefs::Store& store) {
    EXPECT_EQ(store.getInt("coins"), 1069);
    EXPECT_FALSE(store.hasKey("ball_silver"));
    EXPECT_EQ(store.getString("SelectedBall"), "ball_bronze");
    EXPECT_FALSE(store.hasKey("commoncounter"));
  };
  for (const bool readOnlyFile : {false, true}) {
    SCOPED_TRACE(readOnlyFile ? "read-only file" : "full disk");
    TempFolder folder;
    const std::string path = folder.path("prefs.sqlite");
    {
      prefs::OpenResult opened = prefs::openSqliteStore(path);
      ASSERT_TRUE(opened.store->commit(
          prefs::Transaction().setInt("coins", 1069).setString("SelectedBall", "ball_bronze")));
      if (!readOnlyFile) {
        FileSizeLimit full(prefs_test::kNoRoom);
        EXPECT_FALSE(opened.store->commit(purchase));
        EXPECT_NE(opened.store->lastError(), "");
        checkUnchanged(*opened.store);
      }
      // Room again: the same store goes on writing, and nothing of the refused purchase comes along.
      ASSERT_TRUE(opened.store->setInt("myhigh", 12)) << opened.store->lastError();
    }
    if (readOnlyFile) {
      ReadOnlyFile readOnly(folder.path(""), path);
      if (!readOnly.works()) GTEST_SKIP() << "this process cannot give up its right to write the file";
      prefs::OpenResult opened = prefs::openSqliteStore(path);
      EXPECT_FALSE(opened.store->commit(purchase));
      EXPECT_NE(opened.store->lastError().find("read-only"), std::string::npos) << opened.store->lastError();
      checkUnchanged(*opened.store);
    }
    prefs::OpenResult reopened = prefs::openSqliteStore(path);
    checkUnchanged(*reopened.store);
    EXPECT_TRUE(reopened.store->commit(purchase)) << reopened.store->lastError();
    EXPECT_EQ(reopened.store->getInt("coins"), 550);
  }
}

TEST(SqliteStore, ATransactionIsWrittenWholeOrNotAtAll) {
  // The first changes fit on the disk and the last does not: the first must not stay either.
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  ASSERT_TRUE(opened.store->setInt("coins", 1069));
  {
    FileSizeLimit limit(256 * 1024);
    // Coins and ball_silver alone would fit under 256 KiB; it is the 1 MiB text at the end that
    // breaks the commit.
    EXPECT_FALSE(opened.store->commit(prefs::Transaction()
                                          .setInt("coins", 550)
                                          .setInt("ball_silver", 1)
                                          .setString("SelectedBall", std::string(1 << 20, 'x'))));
    EXPECT_EQ(opened.store->getInt("coins"), 1069);
    EXPECT_FALSE(opened.store->hasKey("ball_silver"));
    // This write succeeds after the failure. Had the refused changes been left pending, it would
    // carry them into the file, which the reopened store below would show.
    EXPECT_TRUE(opened.store->setInt("myhigh", 3)) << opened.store->lastError();
  }
  opened.store.reset();
  prefs::OpenResult reopened = prefs::openSqliteStore(path);
  EXPECT_EQ(reopened.store->getInt("coins"), 1069);
  EXPECT_FALSE(reopened.store->hasKey("ball_silver"));
  EXPECT_EQ(reopened.store->getInt("myhigh"), 3);
}

TEST(SqliteStore, TheWriteAheadLogStaysBoundedUnderAFloodOfWrites) {
  // A run writes the balance at every coin and the best distance at every meter. The log is
  // checkpointed at 1000 pages (4 MB): fewer pages would sync the disk every few frames.
  constexpr std::uintmax_t kLogBound = 4 * 1024 * 1024 + 64 * 1024;
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  const std::string log = path + "-wal";
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  std::uintmax_t largest = 0;
  for (int write = 0; write < 3000; ++write) {
    // Even numbers go to myhigh and odd ones to coins, so the last write, 2999, ends up in coins.
    ASSERT_TRUE(opened.store->setInt(write % 2 ? "coins" : "myhigh", write)) << opened.store->lastError();
    // Looking at every fiftieth write is enough to see the log grow, and it spares 2940 file
    // queries.
    if (write % 50 == 0) largest = std::max(largest, std::filesystem::file_size(log));
  }
  // Without this, a store that kept no log at all would pass the bound below.
  EXPECT_GT(largest, 0u);
  // 1000 pages of 4096 bytes are 4,096,000 bytes. The bound of 4,259,840 leaves room for the log's
  // own headers and for the commit that crosses the threshold.
  EXPECT_LT(largest, kLogBound);
  ASSERT_TRUE(opened.store->save());
  EXPECT_EQ(std::filesystem::file_size(log), 0u);  // saving folds the log into the file
  EXPECT_EQ(opened.store->getInt("coins"), 2999);
}

TEST(SqliteStore, ALogThatFillsANearlyFullDiskGivesItsRoomBack) {
  // A disk with 1 MiB free once filled up with the log alone, and every write after it failed.
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  {
    // The limit holds for each file by itself, so the log may reach 1 MiB whatever the size of the
    // database file.
    FileSizeLimit nearlyFull(1024 * 1024);
    for (int write = 0; write < 3000; ++write) {
      // No write in the whole flood may fail, so the store must empty a log that has hit the limit
      // and then write again.
      ASSERT_TRUE(opened.store->setInt(write % 2 ? "coins" : "myhigh", write))
          << "write " << write << ": " << opened.store->lastError();
    }
    EXPECT_LE(std::filesystem::file_size(path + "-wal"), 1024u * 1024u);
  }
  opened.store.reset();
  prefs::OpenResult reopened = prefs::openSqliteStore(path);
  // 2998 and 2999 are the last even and the last odd number written.
  EXPECT_EQ(reopened.store->getInt("myhigh"), 2998);
  EXPECT_EQ(reopened.store->getInt("coins"), 2999);
}

TEST(SqliteStore, TheLogNeverTakesMoreThanAQuarterOfTheFreeSpace) {
  struct Disk {
    std::uint64_t freeBytes;
    int pages;
  };
  // The free space is divided by 4 and then by the page size, and kept between 16 and 1000. 8 MiB
  // give 512 and 1 MiB gives 64; 16 MiB would give 1024 and is cut to 1000; 100 KiB would give 6
  // and is raised to 16, which also holds with nothing free.
  for (const Disk& d : {Disk{100ull << 30, 1000}, Disk{16u << 20, 1000}, Disk{8u << 20, 512}, Disk{1u << 20, 64},
                        Disk{100u << 10, 16}, Disk{0, 16}}) {
    EXPECT_EQ(prefs::detail::logPagesFor(d.freeBytes, 4096), d.pages) << d.freeBytes << " bytes free";
  }
}

// On a disk of 1 MiB the log itself never fills the disk: it stays within a quarter of the room
// (64 pages and the commit that reaches them) instead of growing to 4 MB first. The disk is a
// tmpfs of that size mounted in a mount namespace of a child process; where this process may not
// make one, there is nothing to check.
TEST(SqliteStore, OnADiskOfOneMebibyteAFloodOfWritesFits) {
  // An exit code apart from 0, 1 and 2, by which the child tells the parent that the disk could
  // not be made.
  constexpr int kSkip = 77;
  TempFolder folder;
  const std::string disk = folder.path("disk");
  // Made before the fork, as the mount in the child needs a folder to sit on.
  std::filesystem::create_directory(disk);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A process that is not root gains the right to mount by entering a user namespace of its own.
    if (geteuid() != 0 && unshare(CLONE_NEWUSER) != 0) _exit(kSkip);
    // Marking the mounts private keeps the small disk from appearing outside the child. It goes
    // away with the child's namespace, so nothing has to be unmounted.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
      _exit(kSkip);
    const std::string path = disk + "/prefs.sqlite";
    // Opened after the mount, so the database and its log both lie on the small disk and the store
    // sees its free space.
    prefs::OpenResult opened = prefs::openSqliteStore(path);
    for (int write = 0; write < 3000; ++write) {
      if (!opened.store->setInt(write % 2 ? "coins" : "myhigh", write)) _exit(1);
      // 64 pages of 4096 bytes are 256 KiB; the other 64 KiB allow for headers and the commit that
      // reaches the limit. Checked after each write, so a short peak is caught too.
      if (std::filesystem::file_size(path + "-wal") > 320 * 1024) _exit(2);
    }
    // As _exit skips destructors, the child does not clear away the folder that belongs to the
    // parent.
    _exit(opened.store->getInt("coins") == 2999 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that died from a signal has no exit code, so this has to hold before the code is read.
  ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
  if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no tmpfs can be mounted here";
  // The codes are checked one by one so that each failure prints its own reason; the last check
  // catches any other code.
  EXPECT_NE(WEXITSTATUS(status), 1) << "a write failed on the small disk";
  EXPECT_NE(WEXITSTATUS(status), 2) << "the log grew past a quarter of the disk";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// With no usable file the game must still run: the store works in memory for the session, and the
// message says that progress will be lost.
TEST(SqliteStore, FallsBackToMemoryWhenNoFileCanBeMade) {
  TempFolder folder;
  // A plain file takes the name the folder would need, so creating the folder must fail, even for
  // root.
  writeBytes(folder.path("not-a-folder"), "a file where a folder should be");
  for (const std::string& path : {folder.path("not-a-folder/prefs.sqlite"), std::string()}) {
    SCOPED_TRACE(path);
    prefs::OpenResult opened = prefs::openSqliteStore(path);
    EXPECT_NE(opened.message.find("will not be saved"), std::string::npos) << opened.message;
    // Callers use the store without a check, so there has to be one even when opening the file
    // failed.
    ASSERT_NE(opened.store, nullptr);
    EXPECT_TRUE(opened.store->setInt("coins", 1));
    EXPECT_EQ(opened.store->getInt("coins"), 1);
  }
  // The file in the way belongs to someone else and must be left as it was, neither replaced nor
  // put aside.
  EXPECT_EQ(readBytes(folder.path("not-a-folder")), "a file where a folder should be");
}

}  // namespace

// Saving folds the log into the file; another program reading the file at that moment (a
// database browser with a query open) blocks the fold, and the save must say so rather than
// claim a durability it does not have, while a transaction, which syncs its own commit, still
// goes through. Once the reader is gone, the next save goes through too.
TEST(SqliteStore, ASaveThatAnotherProgramBlocksSaysSo) {
  TempFolder folder;
  const std::string path = folder.path("prefs.sqlite");
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  ASSERT_TRUE(opened.store->setInt("coins", 1));
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT * FROM prefs", -1, &query, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);  // the reader's snapshot stays open
  ASSERT_TRUE(opened.store->setInt("coins", 2));

  EXPECT_FALSE(opened.store->save());
  EXPECT_NE(opened.store->lastError().find("locked"), std::string::npos) << opened.store->lastError();
  // A transaction syncs its own commit: it is durable whatever the reader blocks.
  const long syncs = disk_syncs::now();
  EXPECT_TRUE(opened.store->commit(prefs::Transaction().setInt("coins", 3).setInt("ball_silver", 1)))
      << opened.store->lastError();
  EXPECT_GT(disk_syncs::now(), syncs) << "the transaction's commit was not synced";

  sqlite3_finalize(query);
  sqlite3_close(reader);
  EXPECT_TRUE(opened.store->save()) << opened.store->lastError();
  EXPECT_EQ(opened.store->lastError(), "");
  EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
}
