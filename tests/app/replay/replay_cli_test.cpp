// `skyfling --headless --replay FILE`: a run's record replayed by the program prints its outcome
// as one JSON line; a record that replays to another outcome says so in one more line and exits
// with 1; a file that is no record says why and exits with 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "../../platform/prefs/temp_folder.h"
#include "app/replay/record_file.h"
#include "app/replay/run_replay.h"
#include "touch_play.h"

#ifndef SKYFLING_EXE
#error "SKYFLING_EXE must name the program under test"
#endif

namespace {

std::string read(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

long lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// A short throw, steered a little and lost.
touch_play::Scored aLostRun() {
  autopilot_test::Script s;
  std::vector<touch_play::Scored> scored;
  touch_play::keepScored(s, scored);
  autopilot_test::startAndThrow(s, 0.5);
  touch_play::flyThenLetGo(s, 60);
  EXPECT_EQ(scored.size(), 1u);
  return scored.empty() ? touch_play::Scored{} : scored.back();
}

TEST(ReplayCli, PrintsTheOutcomeOrSaysWhyNot) {
  const touch_play::Scored run = aLostRun();
  ASSERT_FALSE(run.record.empty());
  replay::RunRecord edited = std::get<replay::RunRecord>(replay::readRunRecord(run.record));
  edited.claims.distance += 1;

  prefs_test::TempFolder folder;
  const std::string good = folder.path("good.run"), lie = folder.path("lie.run"), junk = folder.path("junk.run");
  ASSERT_EQ(replay::writeRecordFile(good, run.record), "");
  ASSERT_EQ(replay::writeRecordFile(lie, replay::writeRunRecord(edited)), "");
  std::ofstream(junk) << "not a record";

  const std::string outcome =
      replay::outcomeJson({run.claims.distance, run.claims.coins, "LevelFailed", run.claims.frames}) + "\n";
  struct Case {
    const char* what;
    std::string file;
    int status;
    std::string out;  // exactly, when given
    long errLines;
  };
  for (const Case& c : {Case{"the record", good, 0, outcome, 0}, Case{"a record that claims more", lie, 1, outcome, 1},
                        Case{"no record", junk, 2, "", 1}, Case{"no file", folder.path("none.run"), 2, "", 1}}) {
    SCOPED_TRACE(c.what);
    const std::string command = std::string(SKYFLING_EXE) + " --headless --replay " + c.file + " >" +
                                folder.path("out") + " 2>" + folder.path("err");
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(read(folder.path("out")), c.out);
    EXPECT_EQ(lines(read(folder.path("err"))), c.errLines) << read(folder.path("err"));
  }
}

}  // namespace
