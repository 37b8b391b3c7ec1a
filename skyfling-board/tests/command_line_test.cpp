// skyfling-board's and skyfling-verifier's options: what each sets, and a clear error for every
// wrong one.

#include "server/command_line.h"

#include "verifier/verifier_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace board {
namespace {

// The program's name goes in at index 0, where main would find it, so a test lists just its
// options. The list is taken by value, which leaves the caller's own untouched by the insert. No
// null follows the last entry, so the parser has to go by the count.
std::optional<CommandLine> parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "skyfling-board");
  return parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, OptionsSetTheBoard) {
  std::string error;
  const auto cl = parse({"--bind", "0.0.0.0", "--port", "9000", "--redis", "cache.local:6380",
                         "--player-limit", "0", "--address-limit", "50", "--cors-origin",
                         "https://play.example", "--trust-forwarded-for", "--threads", "8",
                         "--timeout-ms", "1500", "--top-cache-ms", "0", "--access-log",
                         "--new-player-limit", "5", "--request-ms", "3000",
                         "--connections-per-address", "0"},
                        error);
  // Stops the test on a failed parse, since the checks below dereference cl.
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->bind, "0.0.0.0");
  EXPECT_EQ(cl->port, 9000);
  // One --redis value is split at the colon: "cache.local:6380" gives the host and the port 6380.
  EXPECT_EQ(cl->redisHost, "cache.local");
  EXPECT_EQ(cl->redisPort, 6380);
  // Zero is a valid value for this limit, though --threads and --request-ms refuse it in the next
  // test.
  EXPECT_EQ(cl->server.playerLimit, 0);
  EXPECT_EQ(cl->server.addressLimit, 50);
  EXPECT_EQ(cl->server.corsOrigin, "https://play.example");
  EXPECT_TRUE(cl->server.trustForwardedFor);
  EXPECT_EQ(cl->server.threads, 8);
  EXPECT_EQ(cl->server.ioTimeout, std::chrono::milliseconds(1500));
  EXPECT_EQ(cl->server.topCacheTime, std::chrono::milliseconds(0));
  EXPECT_TRUE(cl->server.accessLog);
  EXPECT_EQ(cl->server.newPlayerLimit, 5);
  EXPECT_EQ(cl->server.requestDeadline, std::chrono::milliseconds(3000));
  EXPECT_EQ(cl->server.connectionsPerAddress, 0);

  // An empty command line is valid for the board: no Redis host is set and the database falls back
  // to a file name.
  const auto defaults = parse({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_TRUE(defaults->redisHost.empty());
  EXPECT_EQ(defaults->db, "skyfling-board.sqlite");
}

TEST(CommandLine, AWrongOptionSaysWhich) {
  // Each case pairs a command line with text its error must contain. The numbers probe the edges:
  // 70000 is above the highest port, 65535, and "80x" must fail as a whole instead of being read
  // as 80.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"--port"}, "--port needs a value"},
      {{"--port", "70000"}, "bad value for --port: 70000"},
      {{"--port", "80x"}, "bad value for --port"},
      {{"--redis", "localhost"}, "bad value for --redis"},
      {{"--redis", ":6379"}, "bad value for --redis"},
      {{"--redis", "localhost:0"}, "bad value for --redis"},
      {{"--threads", "0"}, "bad value for --threads"},
      {{"--top-cache-ms", "-5"}, "bad value for --top-cache-ms"},
      {{"--player-limit", "-1"}, "bad value for --player-limit"},
      {{"--request-ms", "0"}, "bad value for --request-ms"},
      {{"--cors-origin", "a\r\nSet-Cookie: x"}, "bad value for --cors-origin"},
      {{"--verbose"}, "unknown option --verbose"},
  };
  for (const auto& [args, says] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << says;
    // A substring is enough, so a case may leave out the end of the message, such as the refused
    // value.
    EXPECT_NE(error.find(says), std::string::npos) << error;
  }
}

TEST(VerifierOptions, OptionsSetTheVerifierAndAWrongOneSaysWhich) {
  // The argument list is built by hand because parse() above calls the board's parser.
  std::vector<const char*> args{"skyfling-verifier", "--redis", "10.0.0.5:6380", "--name", "host-3",
                                "--claim-after-ms", "500", "--redis-password-file", "/etc/pw"};
  std::string error;
  const auto o = parseVerifierOptions(static_cast<int>(args.size()), args.data(), error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->redisHost, "10.0.0.5");
  EXPECT_EQ(o->redisPort, 6380);
  EXPECT_EQ(o->name, "host-3");
  EXPECT_EQ(o->claimAfterMs, 500);
  EXPECT_EQ(o->redisPasswordFile, "/etc/pw");

  // Here --redis is required, so an empty list fails. The --name and --claim-after-ms cases pass a
  // good --redis first, so that the error can come from the option under test. The --threads case
  // leaves it out: an unknown option must be reported ahead of the missing one.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{}, "--redis is needed"},
      {{"--redis"}, "--redis needs a value"},
      {{"--redis", "localhost"}, "bad value for --redis"},
      {{"--redis", "localhost:6379", "--name", "two words"}, "bad value for --name"},
      {{"--redis", "localhost:6379", "--claim-after-ms", "0"}, "bad value for --claim-after-ms"},
      {{"--threads", "4"}, "unknown option --threads"},
  };
  // Taken by copy because the program's name is inserted into each list and cases is const.
  for (auto [wrong, says] : cases) {
    wrong.insert(wrong.begin(), "skyfling-verifier");
    std::string why;
    EXPECT_FALSE(parseVerifierOptions(static_cast<int>(wrong.size()), wrong.data(), why)) << says;
    EXPECT_NE(why.find(says), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace board
