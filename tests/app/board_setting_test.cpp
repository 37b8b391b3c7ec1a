// The board address a launch names is checked before it is kept, and a bad one changes nothing.

#include <gtest/gtest.h>

#include "app/host/board_setting.h"
#include "platform/services/online_board.h"

namespace {

constexpr const char* kKey = services::OnlineBoardKeys::kAddress;

TEST(BoardSetting, KeepsOnlyWebAddressesAndForgetsOnEmpty) {
  struct Case {
    std::string given;
    std::string saved;  // what the setting holds afterwards ("-": absent)
    bool refused;
  };
  const std::string before = "http://old.example:8787";
  const Case cases[] = {
      {"http://127.0.0.1:9000", "http://127.0.0.1:9000", false},
      {"https://board.example/", "https://board.example", false},
      {"", "-", false},
      {"ftp://board.example", before, true},
      {"javascript:alert(1)", before, true},
      {"http://", before, true},
      {"http://board.example/?x=1", before, true},
      {"http://board example", before, true},
      {"http://127.0.0.1:99999", before, true},
      {"http://[::1", before, true},
      {std::string("http://board.example\0", 21), before, true},  // "?board=http://board.example%00"
      {std::string("\0", 1), before, true},                       // "?board=%00"
  };
  for (const Case& c : cases) {
    auto store = prefs::openMemoryStore();
    ASSERT_TRUE(store->setString(kKey, before));
    const std::string problem = app::keepBoardAddress(*store, c.given);
    EXPECT_EQ(!problem.empty(), c.refused) << c.given << ": " << problem;
    EXPECT_EQ(store->hasKey(kKey) ? store->getString(kKey) : "-", c.saved) << c.given;
    if (!c.refused) continue;
    // The refusal names the text, a NUL written out as one.
    const bool printable = c.given.find('\0') == std::string::npos;
    EXPECT_NE(problem.find(printable ? "\"" + c.given + "\"" : "\\u0000"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\0'), std::string::npos);
  }
}

}  // namespace
