/*
 * Checks the store path and the pictures folder that the prefs code derives from the user's
 * environment. Both tests walk a table of cases: ScopedEnv guards pin HOME and an XDG variable,
 * the function is called, and its result is compared with the expected path. The pictures test
 * also rewrites user-dirs.dirs in a temporary config folder before each call.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/store.h"
#include "platform/prefs/user_folders.h"
#include "temp_folder.h"

namespace {

// Sets or clears one environment variable for a scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned. A
    // variable set to "" is saved as "", distinct from an unset one, which leaves saved_ empty and
    // is unset again at the end.
    if (const char* old = getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the guard; the tests pass string literals.
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DefaultStorePath, FollowsTheDataFolderConvention) {
  struct Case {
    std::optional<std::string> dataHome;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/data/player", "/data/player/skyfling/prefs.sqlite"},
      {std::nullopt, "/home/player/.local/share/skyfling/prefs.sqlite"},
      {"", "/home/player/.local/share/skyfling/prefs.sqlite"},
      // Relative values are invalid by the convention and would follow the working folder.
      {"relative/data", "/home/player/.local/share/skyfling/prefs.sqlite"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome.value_or("(unset)"));
    // Ends with each pass, so every case starts from the original value; nullopt unsets the
    // variable, while "" sets it to empty.
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(prefs::defaultStorePath(), c.expected);
  }
}

TEST(PicturesFolder, IsTheOneTheUsersDesktopNames) {
  struct Case {
    std::optional<std::string> line;  // in user-dirs.dirs; none: no file
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/player/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
      // The home folder itself is the desktop's way of saying there is none.
      {"XDG_PICTURES_DIR=\"$HOME/\"", ""},
      {"XDG_PICTURES_DIR=\"relative\"", ""},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"", ""},
      {std::nullopt, ""},
  };
  prefs_test::TempFolder config;
  ScopedEnv home("HOME", "/home/player");
  ScopedEnv configHome("XDG_CONFIG_HOME", config.root().string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.value_or("(no file)"));
    // Clears the previous case's file, or the nullopt case would read it; on the first pass there
    // is none, and remove just returns false.
    std::filesystem::remove(config.path("user-dirs.dirs"));
    // The temporary stream closes at the end of this statement, so the text is on file before
    // picturesFolder runs.
    if (c.line) std::ofstream(config.path("user-dirs.dirs")) << "# written by xdg-user-dirs-update\n" << *c.line << "\n";
    EXPECT_EQ(prefs::picturesFolder(), c.expected);
  }
}

}  // namespace
