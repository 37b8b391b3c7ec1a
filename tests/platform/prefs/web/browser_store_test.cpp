// What only the browser's store has: storage that is missing or refuses writes, and saved
// entries that were edited. The page's bookkeeping (web/prefs.js) runs over a map here.

#include <gtest/gtest.h>

#include <emscripten/emscripten.h>

#include "platform/prefs/web/browser_store.h"

namespace {

class BrowserStore : public ::testing::Test {
 protected:
  void SetUp() override { EM_ASM(Module.skyflingTestPrefs.reset()); }
  void TearDown() override { EM_ASM(Module.skyflingTestPrefs.reset()); }
};

TEST_F(BrowserStore, ARefusedWriteKeepsThePreviousValueAndSaysWhy) {
  auto store = prefs::web::openBrowserStore().store;
  ASSERT_TRUE(store->setInt("coins", 10));
  // The browser turns a later transaction down (quota, eviction): the page hears it.
  EM_ASM(Module.skyflingPrefs.fail("QuotaExceededError: the quota has been exceeded"));
  EXPECT_FALSE(store->save());
  EXPECT_NE(store->lastError().find("QuotaExceededError"), std::string::npos) << store->lastError();
  EXPECT_FALSE(store->setInt("coins", 20));
  EXPECT_FALSE(store->setString("SelectedBall", "ball_gold"));
  EXPECT_FALSE(store->deleteKey("coins"));
  EXPECT_NE(store->lastError().find("not being saved"), std::string::npos) << store->lastError();
  EXPECT_EQ(store->getInt("coins"), 10);
  EXPECT_FALSE(store->hasKey("SelectedBall"));
}

TEST_F(BrowserStore, WithoutStorageTheGamePlaysOnInMemory) {
  EM_ASM({
    delete Module.skyflingPrefs;
    Module.skyflingPrefsUnavailable = "this browser keeps no data for pages";
  });
  prefs::OpenResult opened = prefs::web::openBrowserStore();
  EXPECT_NE(opened.message.find("this browser keeps no data for pages"), std::string::npos) << opened.message;
  EXPECT_NE(opened.message.find("will not be saved"), std::string::npos) << opened.message;
  ASSERT_TRUE(opened.store->setInt("coins", 3));
  EXPECT_EQ(opened.store->getInt("coins"), 3);
}

TEST_F(BrowserStore, EditedEntriesAreSkippedAndTheRestLoads) {
  {
    auto store = prefs::web::openBrowserStore().store;
    ASSERT_TRUE(store->setInt("coins", 75));
    ASSERT_TRUE(store->setInt("myhigh", 420));
  }
  EM_ASM({
    var entries = Module.skyflingTestPrefs.entries;
    entries.set("edited", new Uint8Array([1, 200, 0, 0, 0, 65]));  // claims a key longer than itself
    entries.set("myhigh", new Uint8Array([2, 6, 0, 0, 0]));          // cut short
  });
  prefs::OpenResult opened = prefs::web::openBrowserStore();
  EXPECT_EQ(opened.store->getInt("coins"), 75);
  EXPECT_FALSE(opened.store->hasKey("myhigh"));
  EXPECT_FALSE(opened.store->hasKey("edited"));
  EXPECT_NE(opened.message.find("2 saved values were unreadable"), std::string::npos) << opened.message;
}

}  // namespace
