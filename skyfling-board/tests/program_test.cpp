// The real program's command line as an operator meets it: --help and --version answer and stop,
// and an address it cannot listen on is named with the system's reason, in one line.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "skyfling_release.h"
#include "support.h"

namespace board_test {
namespace {

struct Ran {
  int status = -1;
  std::string out, err;
};

Ran runBoard(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), SKYFLING_BOARD_EXE);
  std::filesystem::remove(dir.path("out"));
  std::filesystem::remove(dir.path("err"));
  Child child(args, dir.path("out"), dir.path("err"));
  Ran ran;
  ran.status = child.wait();
  ran.out = readFile(dir.path("out"));
  ran.err = readFile(dir.path("err"));
  return ran;
}

TEST(Program, HelpAndVersionAnswerOnStandardOutputAndStop) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  for (const Case& c : {Case{{"--help"}, "usage: skyfling-board"}, Case{{"-h"}, "usage: skyfling-board"},
                        Case{{"--db", dir.path("board.sqlite"), "--help"}, "usage: skyfling-board"},
                        Case{{"--version"}, std::string("skyfling-board ") + skyfling::kVersion + "\n"}}) {
    SCOPED_TRACE(c.args.front());
    Ran ran = runBoard(dir, c.args);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_TRUE(ran.out.starts_with(c.says)) << ran.out;
    EXPECT_EQ(ran.err, "");
  }
  // Nothing was opened on the way.
  EXPECT_FALSE(std::filesystem::exists(dir.path("board.sqlite")));
}

TEST(Program, AnAddressItCannotListenOnIsNamedWithTheReasonInOneLine) {
  TempDir dir;
  // A port another program holds.
  const int held = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(held, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(held, 1), 0);
  ASSERT_EQ(getsockname(held, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));

  struct Case {
    std::string bind;
    std::string says;
  };
  for (const Case& c : {Case{"127.0.0.1", "cannot listen on 127.0.0.1:" + port + ": Address already in use"},
                        // A documentation address: no interface of this machine has it.
                        Case{"192.0.2.1", "cannot listen on 192.0.2.1:" + port + ": Cannot assign requested address"}}) {
    SCOPED_TRACE(c.bind);
    Ran ran = runBoard(dir, {"--bind", c.bind, "--port", port, "--db", dir.path("board.sqlite")});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  }
  close(held);
}

}  // namespace
}  // namespace board_test
