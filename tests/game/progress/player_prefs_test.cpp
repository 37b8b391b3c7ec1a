// The preference facade: the installed store, and what a failed write leaves behind.

#include <gtest/gtest.h>

#include <string>

#include "game/progress/player_prefs.h"
#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

namespace {

// A store whose disk is full: every write fails and keeps the previous value.
class FullStore final : public prefs::Store {
 public:
  // The key is ignored: while hasValue_ is set, an integer read under any name gives value_, so
  // "coins" reads as 41.
  int getInt(std::string_view, int fallback) const override { return hasValue_ ? value_ : fallback; }
  std::string getString(std::string_view, std::string_view fallback) const override { return std::string(fallback); }
  bool hasKey(std::string_view) const override { return hasValue_; }
  bool setInt(std::string_view, int) override { return fail(); }
  bool setString(std::string_view, std::string_view) override { return fail(); }
  bool deleteKey(std::string_view) override { return fail(); }
  bool save() override { return fail(); }
  const std::string& lastError() const override { return error_; }

  bool hasValue_ = true;
  int value_ = 41;

 private:
  // The write methods share this path: the cause is stored for lastError(), and false tells the
  // caller that nothing was kept.
  bool fail() {
    error_ = "disk full";
    return false;
  }
  std::string error_;
};

TEST(PlayerPrefs, ReadsAndWritesTheInstalledStore) {
  auto store = prefs::openMemoryStore();
  // Only the raw pointer is handed over, so the test keeps ownership and must uninstall the store
  // before it goes out of scope.
  PlayerPrefs::install(store.get());
  EXPECT_TRUE(PlayerPrefs::SetInt("coins", 12));
  EXPECT_TRUE(PlayerPrefs::SetString("SelectedBall", "ball_gold"));
  EXPECT_EQ(store->getInt("coins"), 12);
  EXPECT_EQ(PlayerPrefs::GetString("SelectedBall", "ball_bronze"), "ball_gold");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "ball_bronze"), "ball_bronze");
  // With no fallback argument, a missing integer reads as 0.
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_TRUE(PlayerPrefs::DeleteKey("coins"));
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::install(nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("SelectedBall"));  // back on the built-in store
}

TEST(PlayerPrefs, AFailedWriteKeepsTheOldValueAndSaysWhy) {
  // The failed write reports to the log of this runtime, so it has to exist before the first
  // write.
  engine::Runtime rt;
  FullStore full;
  PlayerPrefs::install(&full);
  EXPECT_FALSE(PlayerPrefs::SetInt("coins", 99));
  // 41 is what FullStore holds, so the refused 99 does not show up in later reads.
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 41);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(rt.log().contains("preference write failed for \"coins\": disk full"));
  PlayerPrefs::install(nullptr);
}

}  // namespace
