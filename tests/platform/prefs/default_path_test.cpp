#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/store.h"

namespace {

// Sets or clears one environment variable for a scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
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
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(prefs::defaultStorePath(), c.expected);
  }
}

}  // namespace
