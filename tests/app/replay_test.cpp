// A script and a seed replay the same game: the demo and a long session (store, colours, the
// daily reward, a revive, free coins, a pause, a retry, a gem video) give the same output line
// for line, and every control the session asks for was there to be used.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host_driver.h"

#ifndef SKYFLING_SOURCE_DIR
#error "SKYFLING_SOURCE_DIR must name the source tree"
#endif

namespace {

using host_test::Driver;
using host_test::Json;

std::vector<Json> play(const std::string& script) {
  Driver d;
  std::ifstream in(std::string(SKYFLING_SOURCE_DIR) + "/" + script);
  EXPECT_TRUE(in) << script;
  for (std::string line; std::getline(in, line);) EXPECT_TRUE(d.run(line)) << line << ": " << d.host().lastError();
  return d.lines();
}

TEST(Replay, ASessionReplaysLineForLineAndReachesEveryControlItAsksFor) {
  for (const char* script : {"scripts/demo.jsonl", "tests/app/scripts/long_session.jsonl"}) {
    SCOPED_TRACE(script);
    std::vector<Json> first = play(script);
    ASSERT_GT(first.size(), 10u);
    for (const Json& line : first) EXPECT_FALSE(line.contains("warning")) << line.dump();
    std::vector<Json> again = play(script);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i], first[i]) << "line " << i;
  }
}

}  // namespace
