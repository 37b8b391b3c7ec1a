// Where F12's screenshots go: a new name for each, in the pictures folder, and never an earlier
// one's.

#include "app/window/screenshot_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../platform/prefs/temp_folder.h"

namespace {

TEST(ScreenshotPlace, EachShotGetsANameOfItsOwnStampedWithItsMoment) {
  prefs_test::TempFolder folder;
  const std::string shots = folder.path("Pictures/Skyfling");  // not there yet
  const std::time_t when = 1'800'000'000;
  std::string first = app::newScreenshotPath(shots, when);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(std::filesystem::is_directory(shots));
  // The expected name uses local time, so it depends on the machine's zone. In UTC it is
  // skyfling-2027-01-15-080000.png: 30 characters and the terminator, 31 of the 32 bytes.
  char stamp[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stamp, sizeof stamp, "skyfling-%Y-%m-%d-%H%M%S.png", &local);
  EXPECT_EQ(std::filesystem::path(first).filename(), stamp);

  // The file has to exist before the next call, since asking for a path is not expected to create
  // it; the temporary stream closes at the end of the statement.
  std::ofstream(first) << "a picture";
  std::string second = app::newScreenshotPath(shots, when);
  EXPECT_NE(second, first) << "a second shot in the same second took the first one's place";
  EXPECT_TRUE(second.ends_with("-2.png")) << second;
  std::ofstream(second) << "another";
  EXPECT_TRUE(app::newScreenshotPath(shots, when).ends_with("-3.png"));
  EXPECT_NE(app::newScreenshotPath(shots, when + 1), first);

  // A regular file already holds this path, so no directory can be created there.
  std::ofstream(folder.path("file")) << "not a folder";
  EXPECT_EQ(app::newScreenshotPath(folder.path("file"), when), "") << "a folder that cannot be made";
}

}  // namespace
