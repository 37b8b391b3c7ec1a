// A script and a seed replay the same game: the demo and a long session (store, colours, the
// daily reward, a revive, free coins, a pause, a retry, a gem video) give the same output line
// for line, and every control the session asks for was there to be used. A script also plays the
// same whatever other scripts played before it in the same process (the fuzzer's findings rest
// on that).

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

// What one script wrote, to its end or to the line the host refused.
struct Played {
  std::vector<Json> lines;
  std::string errors;
};

Played playUntilRefused(const std::string& script) {
  Driver d;
  std::ifstream in(std::string(SKYFLING_SOURCE_DIR) + "/" + script);
  EXPECT_TRUE(in) << script;
  for (std::string line; std::getline(in, line);)
    if (!d.run(line)) break;
  return {d.lines(), d.errors()};
}

TEST(Replay, AScriptPlaysTheSameWhateverPlayedBeforeIt) {
  const std::vector<std::string> scripts = {
      "scripts/demo.jsonl",           "tests/fuzz/corpus/throw.jsonl",     "tests/fuzz/corpus/store.jsonl",
      "tests/fuzz/corpus/tutorial.jsonl", "tests/fuzz/corpus/calendar_ads.jsonl", "tests/fuzz/corpus/bad_lines.jsonl"};
  std::vector<Played> inOrder;
  for (const std::string& script : scripts) inOrder.push_back(playUntilRefused(script));
  for (std::size_t i = scripts.size(); i-- > 0;) {
    SCOPED_TRACE(scripts[i]);
    Played reversed = playUntilRefused(scripts[i]);
    EXPECT_EQ(reversed.lines, inOrder[i].lines);
    EXPECT_EQ(reversed.errors, inOrder[i].errors);
  }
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
