// One copy at a time on a save: the lock beside it refuses a second holder until the first lets go.
// (Across processes: tests/app/skyfling_cli_test.cpp runs two copies of the game.)

#include "platform/prefs/save_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace {

TEST(SaveLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  prefs_test::TempFolder folder;
  // The save's folder does not exist yet on a first launch.
  const std::string save = folder.path("new/skyfling/prefs.sqlite");
  std::string error;
  auto first = prefs::lockSave(save, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::filesystem::exists(save + ".lock"));
  EXPECT_FALSE(std::filesystem::exists(save)) << "the lock leaves the save to the store";

  EXPECT_FALSE(prefs::lockSave(save, error));
  EXPECT_NE(error.find("already running on the save " + save), std::string::npos) << error;
  // Another save in the same folder is another lock.
  std::string other;
  EXPECT_TRUE(prefs::lockSave(folder.path("new/skyfling/other.sqlite"), other)) << other;

  first.reset();
  EXPECT_TRUE(prefs::lockSave(save, error)) << "the lock outlived its holder";
}

}  // namespace
