// The skyfling program's command line: headless runs, the window without a display, and exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../platform/prefs/temp_folder.h"
#include "skyfling_release.h"

#ifndef SKYFLING_EXE
#error "SKYFLING_EXE must name the program under test"
#endif

namespace {

// The shell runs the command, so redirections, quotes and env prefixes in it work. The raw wait
// status is decoded here: a normal end gives the code from 0 to 255, and everything else,
// including a shell that could not be started, gives -1, which no expected code can match.
int exitCode(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that does not exist reads as an empty string, not as an error. The polling loop in the
// two-copies test relies on this while the first copy has yet to write its output.
std::string read(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture for each test, so each has a temporary folder of its own. The
// usual order is script(), then exitCode(run(...)), then read() of "out" and "err".
struct Cli : ::testing::Test {
  // Only builds the command text; exitCode() starts it. Each start truncates "out" and "err", so
  // whatever a test needs from one launch must be read before the next.
  std::string run(const std::string& args) {
    return std::string(SKYFLING_EXE) + " " + args + " >" + folder.path("out") + " 2>" + folder.path("err");
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before any program can open it. A second call replaces the earlier script.
  void script(const std::string& text) { std::ofstream(folder.path("script.jsonl")) << text; }
  prefs_test::TempFolder folder;
};

TEST_F(Cli, WithoutADisplayTheWindowSaysSoInOneLineAndPointsToHeadless) {
  // A session folder of its own: the display libraries then look for a desktop quietly, as they
  // do in a real login without a display, instead of complaining about a missing session.
  EXPECT_EQ(exitCode("env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + folder.path("") + " " + run("")), 1);
  const std::string err = read(folder.path("err"));
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  // Exactly one newline is accepted, so an extra message from a library fails the test just as a
  // missing line end does.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(Cli, AScriptRunsAndAnswersOnStandardOutput) {
  script("{\"prefs_set\": {\"key\": \"coins\", \"int\": 7}}\n{\"frames\": 1}\n{\"query\": \"coins/coin\"}\n");
  EXPECT_EQ(exitCode(run("--headless --seed 3 --screen 720x1280 --script " + folder.path("script.jsonl") +
                         " --prefs " + folder.path("p.sqlite"))),
            0);
  // The label pads to two digits: the stored 7 is shown as "07". Finding it proves the preference
  // reached the scene, not merely that the command was echoed.
  EXPECT_NE(read(folder.path("out")).find("\"text\":\"07\""), std::string::npos);
}

TEST_F(Cli, ABadLineExitsWithTwoAndNamesTheLine) {
  script("{\"frames\": 1}\n{\"fly\": true}\n");
  EXPECT_EQ(exitCode(run("--headless --script " + folder.path("script.jsonl") + " --prefs " + folder.path("p.sqlite"))),
            2);
  EXPECT_NE(read(folder.path("err")).find("line 2"), std::string::npos);
}

TEST_F(Cli, AScriptThatCannotBeReadExitsWithTwoAndSaysWhy) {
  // Four ways to fail: a folder, a missing file, a file that opens but cannot be read, and an
  // endless one. /dev/zero never yields a line end, so only the line length limit stops that read.
  struct Case {
    std::string script;
    const char* says;
  };
  // /proc/self/mem opens, and every read of its first page fails.
  for (const Case& c : {Case{folder.path(""), "it is a folder"}, Case{folder.path("missing.jsonl"), "cannot read"},
                        Case{"/proc/self/mem", "could not be read after line 0"},
                        Case{"/dev/zero", "line 1: the line is longer than the 65536 bytes a line may hold"}}) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(exitCode(run("--headless --script " + c.script + " --prefs " + folder.path("p.sqlite"))), 2);
    EXPECT_NE(read(folder.path("err")).find(c.says), std::string::npos) << read(folder.path("err"));
  }
}

TEST_F(Cli, AnUnreadableStoreIsReportedAndTheGameStartsFromDefaults) {
  std::ofstream(folder.path("p.sqlite")) << "this is not a database, just garbage bytes";
  script("{\"state\": true}\n");
  EXPECT_EQ(exitCode(run("--headless --script " + folder.path("script.jsonl") + " --prefs " + folder.path("p.sqlite"))),
            0);
  // The damaged store is a warning, not a failure: the exit code stays 0, yet something must be
  // said on standard error.
  EXPECT_FALSE(read(folder.path("err")).empty());
  EXPECT_NE(read(folder.path("out")).find("\"coins\":0"), std::string::npos);
}

// A run thrown from a cold start and flown until it has surely failed, then the state.
const char* const kFailedRun =
    "{\"prefs_set\": {\"key\": \"Demo\", \"int\": 1}}\n{\"frames\": 2}\n{\"click\": \"ButtonCloseWindow\"}\n"
    "{\"frames\": 3}\n{\"click\": \"Start\"}\n{\"frames\": 240}\n{\"press\": \"btn_Shoot\"}\n"
    "{\"until\": {\"fill_at_least\": 0.5, \"path\": \"shootBar/filler\"}}\n{\"release\": \"btn_Shoot\"}\n"
    "{\"seconds\": 40}\n{\"state\": true}\n";

// Cuts the last submitted list out of the output, from its key through the closing bracket. With
// "submitted":[5] at offset 0 the bracket is at 14, so 14 - 0 + 1 = 15 characters are taken.
// Without the key the result is empty.
std::string submittedScores(const std::string& out) {
  const std::size_t at = out.rfind("\"submitted\":");
  return at == std::string::npos ? "" : out.substr(at, out.find(']', at) - at + 1);
}

TEST_F(Cli, TheLocalLeaderboardKeepsEveryLaunchsScoresBesideTheStore) {
  script(kFailedRun);
  const std::string launch = run("--headless --script " + folder.path("script.jsonl") + " --prefs " + folder.path("p.sqlite"));
  ASSERT_EQ(exitCode(launch), 0) << read(folder.path("err"));
  // Taken before the second launch, which reuses the same command and overwrites "out".
  const std::string first = submittedScores(read(folder.path("out")));
  ASSERT_NE(first, "\"submitted\":[]") << read(folder.path("out"));
  ASSERT_EQ(exitCode(launch), 0) << read(folder.path("err"));
  // The second launch's list holds the first launch's score, then its own.
  const std::string both = submittedScores(read(folder.path("out")));
  // Swapping the closing bracket for a comma makes a prefix that only a longer list can match:
  // from [5] comes [5, which [5,9] satisfies but [5] and [50] do not.
  EXPECT_TRUE(both.starts_with(first.substr(0, first.size() - 1) + ",")) << first << " then " << both;
  EXPECT_TRUE(std::filesystem::exists(folder.path("p.scores.sqlite")));
}

TEST_F(Cli, ScoresThatCannotBeKeptInTheirFileAreKeptInMemoryAndSaidSo) {
  // A folder under the score file's name keeps a database from being opened there, while the
  // preferences store beside it stays usable.
  std::filesystem::create_directory(folder.path("p.scores.sqlite"));
  script(kFailedRun);
  EXPECT_EQ(exitCode(run("--headless --script " + folder.path("script.jsonl") + " --prefs " + folder.path("p.sqlite"))), 0);
  EXPECT_NE(read(folder.path("err")).find("this launch keeps them in memory"), std::string::npos) << read(folder.path("err"));
  EXPECT_NE(submittedScores(read(folder.path("out"))), "\"submitted\":[]");
}

TEST_F(Cli, ASecondCopyOnTheSameSaveIsRefusedAndTheFirstKeepsItsProgress) {
  const std::string save = folder.path("p.sqlite");
  // The first copy plays from a pipe, so it runs until the test closes it.
  FILE* first = popen((std::string(SKYFLING_EXE) + " --headless --script - --prefs " + save + " >" +
                       folder.path("first.out") + " 2>" + folder.path("first.err"))
                          .c_str(),
                      "w");
  ASSERT_TRUE(first);
  std::fputs("{\"prefs_set\": {\"key\": \"coins\", \"int\": 144}}\n{\"frames\": 1}\n{\"query\": \"coins/coin\"}\n", first);
  // Stdio buffers what is written to a pipe. Without the flush the program would not see these
  // lines and the loop below would wait in vain.
  std::fflush(first);
  // Polls every 10 ms, up to 1000 times, so about ten seconds at most, and stops at the first
  // output.
  for (int i = 0; i < 1000 && read(folder.path("first.out")).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(read(folder.path("first.out")).find("\"text\":\"144\""), std::string::npos) << read(folder.path("first.err"));

  // The second copy would start from the same save and write its own coins over the first's.
  script("{\"prefs_set\": {\"key\": \"coins\", \"int\": 3}}\n{\"frames\": 1}\n");
  // A refused save exits with 1, unlike the 2 given for bad scripts and options.
  EXPECT_EQ(exitCode(run("--headless --script " + folder.path("script.jsonl") + " --prefs " + save)), 1);
  const std::string err = read(folder.path("err"));
  EXPECT_NE(err.find("Skyfling is already running on the save " + save), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(read(folder.path("out")), "");

  std::fputs("{\"frames\": 1}\n", first);
  // Closing the pipe ends the first copy's script; pclose then waits for it to exit, so the save
  // is free before the next launch.
  const int status = pclose(first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(folder.path("first.err"));
  // Once the first copy is gone the save opens again, holding its coins.
  script("{\"frames\": 1}\n{\"query\": \"coins/coin\"}\n");
  // This script sets no coins, so the 144 shown can only come from the save, not from the refused
  // copy's 3.
  EXPECT_EQ(exitCode(run("--headless --script " + folder.path("script.jsonl") + " --prefs " + save)), 0);
  EXPECT_NE(read(folder.path("out")).find("\"text\":\"144\""), std::string::npos) << read(folder.path("err"));
}

TEST_F(Cli, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
  struct Case {
    const char* args;
    std::string says;
  };
  for (const Case& c : {Case{"--help", "usage: skyfling"}, Case{"-h", "usage: skyfling"},
                        Case{"--headless --script x --help", "usage: skyfling"},
                        Case{"--windowed 5x5 --version", std::string("skyfling ") + skyfling::kVersion + "\n"}}) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(exitCode("env -u DISPLAY -u WAYLAND_DISPLAY " + run(c.args)), 0);
    EXPECT_TRUE(read(folder.path("out")).starts_with(c.says)) << read(folder.path("out"));
    EXPECT_EQ(read(folder.path("err")), "");
  }
}

// A bad option is refused in one line that names the option and the value, and nothing is
// played or saved: an empty --prefs (a launcher's unset variable) does not fall back to the
// player's real save.
TEST_F(Cli, BadOptionsAreRefusedByName) {
  struct Case {
    std::string args;
    std::string says;
  };
  // The leading space lets this be appended to any case. After a bare --seed, the option takes
  // "--script" as its value, hence that case's message.
  const std::string s = " --script " + folder.path("script.jsonl");
  const Case cases[] = {
      {"--headless", "--script FILE is needed"},
      {"--headless --script", "--script needs a value"},
      {"--headless --seed" + s, "bad value for --seed: --script"},
      {"--headless --screen 0x5" + s, "bad value for --screen: 0x5"},
      {"--headless --screen 0x0" + s, "bad value for --screen: 0x0"},
      {"--headless --seed many" + s, "bad value for --seed: many"},
      {"--headless --seed -1" + s, "bad value for --seed: -1"},
      {"--headless --prefs ''" + s, "bad value for --prefs: an empty text"},
      {"--headless --board http://127.0.0.1:99999" + s, "bad value for --board: http://127.0.0.1:99999"},
      {"--headless --board 'http://[::1'" + s, "bad value for --board: http://[::1"},
      {"--headless --board http://127.0.0.1:-1" + s, "bad value for --board: http://127.0.0.1:-1"},
      {"--headless --seed 1 --seed 2" + s, "--seed is given twice"},
      {"--headless" + s + s, "--script is given twice"},
      {"--headless --fly" + s, "unknown option --fly"},
      {"--prefs ''", "bad value for --prefs: an empty text"},
      {"--seed 1 --seed 2", "--seed is given twice"},
      {"--board 'http://[::1'", "bad value for --board: http://[::1"},
      {"--fly", "unknown option --fly"},
  };
  script("{\"prefs_set\": {\"key\": \"coins\", \"int\": 7}}\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // With XDG_DATA_HOME unset and HOME pointing at a folder that does not exist yet, a save made
    // under the home directory would create it, which the last check detects.
    const std::string home = "env -u XDG_DATA_HOME HOME=" + folder.path("home") + " ";
    EXPECT_EQ(exitCode(home + run(c.args)), 2);
    const std::string err = read(folder.path("err"));
    // Compared whole, so any additional output fails.
    EXPECT_EQ(err, "skyfling: " + c.says + " (skyfling --help lists the options)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path("home"))) << "a save was made";
  }
}

}  // namespace
