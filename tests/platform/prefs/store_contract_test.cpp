// One contract, every back end: the game must not be able to tell which store it runs on.
// Each check runs on the open store and again after closing and reopening it, so the SQLite back
// end also proves that every value comes back from the file unchanged.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/store.h"
#include "temp_folder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/prefs/web/browser_store.h"
#endif

namespace {

using prefs::Store;

// The back ends share a shape, not a base class: the fixture default-constructs one, calls open()
// once and hands its store to reopen().
struct MemoryBackEnd {
  std::unique_ptr<Store> open() { return prefs::openMemoryStore(); }
  // Memory has nothing to reopen: the one object is the whole store.
  void reopen(std::unique_ptr<Store>&) {}
};

#ifdef __EMSCRIPTEN__
// The page's storage, with a map in place of IndexedDB (web/memory_prefs.js).
struct BrowserBackEnd {
  // Clears what an earlier test left in the page's map. reopen() must not do the same, since the
  // values written before it have to be found again.
  BrowserBackEnd() { EM_ASM(Module.skyflingTestPrefs.reset()); }
  std::unique_ptr<Store> open() {
    prefs::OpenResult opened = prefs::web::openBrowserStore();
    EXPECT_EQ(opened.message, "");
    return std::move(opened.store);
  }
  void reopen(std::unique_ptr<Store>& store) {
    // The old store has to go first. With a bare assignment, open() would run while the previous
    // store was still alive, and two stores would share the same entries.
    store.reset();
    store = open();
  }
};
#else
struct SqliteBackEnd {
  // Declared before path, whose initialiser asks it for a name.
  prefs_test::TempFolder folder;
  std::string path = folder.path("prefs.sqlite");

  std::unique_ptr<Store> open() {
    prefs::OpenResult opened = prefs::openSqliteStore(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(opened.message, "");
    return std::move(opened.store);
  }
  void reopen(std::unique_ptr<Store>& store) {
    store.reset();
    store = open();
  }
};
#endif

// GoogleTest builds a new fixture for each test, so a test starts with a back end and a store of
// its own.
template <class BackEnd>
class StoreContract : public ::testing::Test {
 protected:
  // Looks the store up at the time of the call. A reference kept from before a reopen may point to
  // a destroyed store, which is why the checks call this again instead of using the one from the
  // top of the test.
  Store& store() { return *store_; }

  // Runs the checks now and once more on a reopened store.
  void checkNowAndAfterReopen(const std::function<void()>& checks) {
    {
      // The inner block ends this label before the second round, so a failure there is reported as
      // "after reopening" alone.
      SCOPED_TRACE("before reopening");
      checks();
    }
    backEnd_.reopen(store_);
    SCOPED_TRACE("after reopening");
    checks();
  }

 private:
  // Must stay above store_: members are initialised in this order, and open() needs a finished
  // back end. Destruction runs the other way, so the store closes before a temporary folder is
  // removed.
  BackEnd backEnd_;
  std::unique_ptr<Store> store_ = backEnd_.open();
};

#ifndef __EMSCRIPTEN__
using BackEnds = ::testing::Types<MemoryBackEnd, SqliteBackEnd>;
#else
using BackEnds = ::testing::Types<MemoryBackEnd, BrowserBackEnd>;
#endif
// Runs the tests below once for each type in the list. Their bodies are templates, hence the
// this-> in front of inherited members.
TYPED_TEST_SUITE(StoreContract, BackEnds);

TYPED_TEST(StoreContract, AbsentKeysYieldDefaultsAndFallbacks) {
  Store& store = this->store();
  EXPECT_EQ(store.getInt("coins"), 0);
  EXPECT_EQ(store.getInt("coins", 7), 7);
  EXPECT_EQ(store.getString("SelectedBall"), "");
  EXPECT_EQ(store.getString("SelectedBall", "ball_bronze"), "ball_bronze");
  EXPECT_FALSE(store.hasKey("coins"));
  // Deleting a key that does not exist counts as success and leaves lastError() empty.
  EXPECT_TRUE(store.deleteKey("never written"));
  EXPECT_TRUE(store.save());
  EXPECT_EQ(store.lastError(), "");
}

TYPED_TEST(StoreContract, ValuesComeBackExactly) {
  const std::vector<int> ints = {0, 1, -1, 42, INT_MIN, INT_MAX};
  // The string with a NUL inside gives its length, 6 + 1 + 5 = 12, because construction from a
  // plain literal would stop at the NUL and test just "before".
  const std::vector<std::string> strings = {
      "",
      "ball_bronze",
      "Ünïcødé ✓ 日本語 🎈",
      std::string("before\0after", 12),
      "it's \"quoted\"; DROP TABLE prefs; --",
      "2024-03-01T09:15:00.1234567+01:00",
      std::string(100000, 'x'),
  };
  Store& store = this->store();
  for (size_t i = 0; i < ints.size(); ++i) {
    // ASSERT stops the test at a failed write, and the store's own message tells why; reading on
    // would only add follow-up failures.
    ASSERT_TRUE(store.setInt("int" + std::to_string(i), ints[i])) << store.lastError();
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    ASSERT_TRUE(store.setString("string" + std::to_string(i), strings[i])) << store.lastError();
  }
  this->checkNowAndAfterReopen([&] {
    Store& reopened = this->store();
    for (size_t i = 0; i < ints.size(); ++i) {
      // The fallback 12345 is not among the values, so a lost key cannot pass for a stored 0. The
      // "fallback" text below does the same for the stored empty string.
      EXPECT_EQ(reopened.getInt("int" + std::to_string(i), 12345), ints[i]) << "int #" << i;
    }
    for (size_t i = 0; i < strings.size(); ++i) {
      EXPECT_EQ(reopened.getString("string" + std::to_string(i), "fallback"), strings[i])
          << "string #" << i;
    }
  });
}

TYPED_TEST(StoreContract, KeysAreComparedExactly) {
  // Case, spacing and the two ball key families must never alias, and keys are never SQL.
  const std::vector<std::string> keys = {
      "",
      "coins",
      "Coins",
      "COINS",
      "coins ",
      "ball_1",
      "ball1",
      "ключ",
      "it's'; DROP TABLE prefs; --",
      std::string("nul\0inside", 10),
  };
  Store& store = this->store();
  for (size_t i = 0; i < keys.size(); ++i) {
    // A different number per key exposes aliasing. If case were ignored, "coins" (101), "Coins"
    // (102) and "COINS" (103) would share one entry, and reading "coins" would give 103. Starting
    // at 100 also keeps the values apart from the 0 of an absent key.
    ASSERT_TRUE(store.setInt(keys[i], static_cast<int>(i) + 100)) << store.lastError();
  }
  this->checkNowAndAfterReopen([&] {
    Store& reopened = this->store();
    for (size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(reopened.getInt(keys[i]), static_cast<int>(i) + 100) << "key #" << i;
    }
    EXPECT_FALSE(reopened.hasKey("cOiNs"));
    // A default-constructed view is the empty key too, not a missing one.
    EXPECT_EQ(reopened.getInt(std::string_view{}), 100);
  });
}

TYPED_TEST(StoreContract, AKeyHoldsOneTypeAtATime) {
  Store& store = this->store();
  ASSERT_TRUE(store.setInt("number", 5));
  ASSERT_TRUE(store.setString("text", "hello"));
  // Written as text and then as a number: the second write has to replace both the value and its
  // type.
  ASSERT_TRUE(store.setString("switched", "was a string"));
  ASSERT_TRUE(store.setInt("switched", 9));
  this->checkNowAndAfterReopen([&] {
    Store& reopened = this->store();
    // A read as the wrong type acts as if the key were absent and gives the caller's fallback, or
    // the type's default without one. hasKey() still reports the key, because the value itself is
    // untouched.
    EXPECT_EQ(reopened.getString("number", "fallback"), "fallback");
    EXPECT_EQ(reopened.getString("number"), "");
    EXPECT_EQ(reopened.getInt("text", -1), -1);
    EXPECT_EQ(reopened.getInt("text"), 0);
    EXPECT_TRUE(reopened.hasKey("number"));
    EXPECT_TRUE(reopened.hasKey("text"));
    EXPECT_EQ(reopened.getInt("switched"), 9);
    // The earlier text must be gone, not kept beside the number, or this would return "was a
    // string".
    EXPECT_EQ(reopened.getString("switched", "fallback"), "fallback");
  });
}

TYPED_TEST(StoreContract, OverwriteAndDeleteStick) {
  Store& store = this->store();
  ASSERT_TRUE(store.setInt("coins", 10));
  ASSERT_TRUE(store.setInt("coins", 25));
  ASSERT_TRUE(store.setString("LastRewardTime", "old"));
  ASSERT_TRUE(store.setString("LastRewardTime", "new"));
  ASSERT_TRUE(store.setInt("DebugTime", 48));
  // Deleted after being written, so the round after reopening also shows that the deletion was
  // stored and the old 48 does not return.
  ASSERT_TRUE(store.deleteKey("DebugTime"));
  ASSERT_TRUE(store.save());
  this->checkNowAndAfterReopen([&] {
    Store& reopened = this->store();
    EXPECT_EQ(reopened.getInt("coins"), 25);
    EXPECT_EQ(reopened.getString("LastRewardTime"), "new");
    EXPECT_FALSE(reopened.hasKey("DebugTime"));
    EXPECT_EQ(reopened.getInt("DebugTime", 3), 3);
  });
  // A deleted key can be written again. The store is looked up afresh because the reference from
  // the top may not have survived the reopen.
  ASSERT_TRUE(this->store().setInt("DebugTime", 1));
  EXPECT_EQ(this->store().getInt("DebugTime"), 1);
}

TYPED_TEST(StoreContract, ATransactionWritesEveryChangeInOrder) {
  Store& store = this->store();
  // Starting values that the transaction has to overwrite or delete, so a change that was dropped
  // shows up as 1000, "old" or a DebugTime that still exists.
  ASSERT_TRUE(store.setInt("coins", 1000));
  ASSERT_TRUE(store.setString("LastRewardTime", "old"));
  ASSERT_TRUE(store.setInt("DebugTime", 5));
  // Changes apply in the order they were added: coins goes from 1000 to 500 and ends at 450.
  ASSERT_TRUE(store.commit(prefs::Transaction()
                               .setInt("coins", 500)
                               .setInt("ball_silver", 1)
                               .setString("SelectedBall", "ball_silver")
                               .setInt("coins", 450)  // the later change of a key wins
                               .deleteKey("DebugTime")
                               .setString("LastRewardTime", "new")))
      << store.lastError();
  EXPECT_EQ(store.lastError(), "");
  // A transaction without changes succeeds as well, so callers need not check for an empty one.
  EXPECT_TRUE(store.commit(prefs::Transaction{}));
  this->checkNowAndAfterReopen([&] {
    Store& reopened = this->store();
    EXPECT_EQ(reopened.getInt("coins"), 450);
    EXPECT_EQ(reopened.getInt("ball_silver"), 1);
    EXPECT_EQ(reopened.getString("SelectedBall"), "ball_silver");
    EXPECT_FALSE(reopened.hasKey("DebugTime"));
    EXPECT_EQ(reopened.getString("LastRewardTime"), "new");
  });
}

TYPED_TEST(StoreContract, ReadingAKeyAsTheOtherTypeWarnsOnceNamingIt) {
  Store& store = this->store();
  std::vector<std::string> warnings;
  // Set before the mismatched reads, since a warning is given just once and a sink set later would
  // miss it.
  store.setWarningSink([&](const std::string& w) { warnings.push_back(w); });
  ASSERT_TRUE(store.setString("coins", "1000"));
  ASSERT_TRUE(store.setInt("SelectedBall", 3));
  // Three rounds of two mismatched reads make six reads, yet two warnings are expected: one per
  // key, not one per read.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(store.getInt("coins", -1), -1);
    EXPECT_EQ(store.getString("SelectedBall", "ball_bronze"), "ball_bronze");
  }
  // Compares the whole list, so the number, order and exact wording of the warnings count. The
  // parentheses around the vector keep the macro from splitting it at the commas.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "the saved value of \"coins\" holds text where a whole number is read; it is read as absent",
                          "the saved value of \"SelectedBall\" holds a whole number where text is read; it is read "
                          "as absent"}));
}

}  // namespace
