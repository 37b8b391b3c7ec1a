// The script format of the headless host: each command, its answers and its warnings, and the
// errors that end a script with the line number.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "../platform/prefs/temp_folder.h"
#include "app/host/call_registry.h"
#include "host_driver.h"
#include "platform/prefs/store.h"

namespace {
using host_test::Driver;
using host_test::Json;

// The write comes before any frame has run, so state still answers frame 0 and Loading. One frame
// later both the label and the state hold 7; the label pads it to two digits, "07".
TEST(HostScript, PrefsWrittenBeforeTheFirstFrameAreWhatTheGameStartsFrom) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "coins", "int": 7}})"));
  Json s = d.state();
  EXPECT_EQ(s["gameStates"], "Loading");
  EXPECT_EQ(s["frame"], 0);
  d.frames(1);
  EXPECT_EQ(d.ask(R"({"query": "coins/coin"})")["text"], "07");
  EXPECT_EQ(d.state()["coins"], 7);
}

// Two frames have already drawn the label from a save without coins, so the later write leaves it
// at "00". It is the scene load behind OnRestart that brings the stored 7 to the screen.
TEST(HostScript, ARestartAfterTheWriteReadsItToo) {
  Driver d;
  d.frames(2);
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "coins", "int": 7}})"));
  EXPECT_EQ(d.ask(R"({"query": "coins/coin"})")["text"], "00");
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager.OnRestart", "args": [true]})"));
  d.frames(2);
  EXPECT_EQ(d.ask(R"({"query": "coins/coin"})")["text"], "07");
}

// Which fields an answer holds depends on the object: "coins" has a fill but no text, so a script
// has to test for a field before it relies on it.
TEST(HostScript, QueriesAnswerEachFieldWhereItApplies) {
  Driver d;
  d.frames(1);
  Json coins = d.ask(R"({"query": "coins"})");
  EXPECT_EQ(coins["found"], true);
  EXPECT_EQ(coins["active"], true);
  EXPECT_EQ(coins["children"], Json::array({"coin"}));
  EXPECT_TRUE(coins.contains("fill"));  // an image
  EXPECT_FALSE(coins.contains("text"));
  EXPECT_EQ(coins["position"].size(), 3u);

  Json bar = d.ask(R"({"query": "shootBar/filler"})");
  EXPECT_EQ(bar["active"], false);  // the main menu waits behind the pre-menu
  // Being hidden does not empty an answer: the inactive bar still gives its fill.
  EXPECT_EQ(bar["fill"], 0.0);

  Json missing = d.ask(R"({"query": "levelFailed/nothing"})");
  // The whole answer is compared, so a missing path must give these two fields and no others.
  EXPECT_EQ(missing, (Json{{"query", "levelFailed/nothing"}, {"found", false}}));
}

// The position that locate answers goes straight back in as a touch, which shows that both use the
// same 1080 by 1920 screen coordinates.
TEST(HostScript, LocateGivesWhereAFingerPressesAControl) {
  Driver d;
  d.frames(2);
  // The daily reward's close button: a touch there closes the window, as a click does.
  Json close = d.ask(R"({"locate": "ButtonCloseWindow"})");
  // This has to be an ASSERT, because the next line indexes both numbers.
  ASSERT_EQ(close["screen"].size(), 2u) << close.dump();
  float x = close["screen"][0].get<float>(), y = close["screen"][1].get<float>();
  EXPECT_TRUE(x > 0 && x < 1080 && y > 0 && y < 1920) << close.dump();
  ASSERT_TRUE(d.run(R"({"touch": {"phase": "began", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}}"));
  // A frame runs between the two phases, so the game sees the finger down before it sees it
  // lifted.
  d.frames(1);
  ASSERT_TRUE(d.run(R"({"touch": {"phase": "ended", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}}"));
  d.frames(2);
  EXPECT_EQ(d.ask(R"({"query": "ButtonCloseWindow"})")["active"], false);

  // For these three, screen reads as null. The test cannot tell a null field from an absent one,
  // since indexing a mutable Json by a missing key also yields null.
  for (const char* path : {"levelFailed/btn_Revive", "levelFailed/nothing", "GameController"})  // hidden, missing, not a control
    EXPECT_EQ(d.ask(Json{{"locate", path}}.dump())["screen"], Json()) << path;
}

// Each value keeps its own type in the answer, and a key that was never written comes back as null
// instead of being left out.
TEST(HostScript, PrefsAnswerIntsStringsAndAbsentKeys) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "SelectedBall", "string": "ball_gold"}})"));
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "gems", "int": -3}})"));
  Json p = d.ask(R"({"prefs": ["SelectedBall", "gems", "never"]})");
  EXPECT_EQ(p, (Json{{"prefs", {{"SelectedBall", "ball_gold"}, {"gems", -3}, {"never", nullptr}}}}));
}

// The fill is read back through the state's multiplier. The numbers compared, 0.25, 1.0 and 12.5,
// are exact in binary, so plain equality holds.
TEST(HostScript, SetFillCallLogSoundsAndVibrations) {
  Driver d;
  d.frames(1);
  ASSERT_TRUE(d.run(R"({"set_fill": "shootBar/filler", "value": 0.25})"));
  EXPECT_EQ(d.state()["multiplier"], 0.25);
  // A fill above the range is clamped, not refused: 7 becomes 1.0. A value that no float can hold,
  // such as 1e300, is an error instead, as the Numbers cases below check.
  ASSERT_TRUE(d.run(R"({"set_fill": "shootBar/filler", "value": 7})"));
  EXPECT_EQ(d.state()["multiplier"], 1.0);

  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager.PreManiMenu_off"})"));
  // Reading the sounds also empties the list: the first query gives 16 and the second an empty
  // array. A test that wants the sounds of one action must therefore drain the earlier ones first.
  EXPECT_EQ(d.ask(R"({"sounds": true})"), (Json{{"sounds", {16}}}));
  EXPECT_EQ(d.ask(R"({"sounds": true})"), (Json{{"sounds", Json::array()}}));  // once each

  ASSERT_TRUE(d.run(R"({"call": "Vibration.Vibrate"})"));
  Json v = d.ask(R"({"vibrations": true})");
  ASSERT_EQ(v["vibrations"].size(), 1u);

  ASSERT_TRUE(d.run(R"({"call": "ScoreManager.MeterScoreUpdate", "args": [12.5]})"));
  EXPECT_EQ(d.state()["meterScore"], 12.5);
  // The first query throws away whatever the commands above logged; the second then proves that
  // reading clears the log.
  d.ask(R"({"log": true})");
  EXPECT_EQ(d.ask(R"({"log": true})"), (Json{{"log", Json::array()}}));
}

// A warning is an ordinary output line that repeats the path, and the command still counts as run.
// That is why ask() can read it and why the error stream stays empty at the end.
TEST(HostScript, MissingOrHiddenControlsWarnAndTheScriptGoesOn) {
  Driver d;
  d.frames(1);
  struct Case {
    const char* line;
    const char* path;
  };
  // Two kinds of failure share this answer: "nowhere" does not exist, while btn_Shoot exists but
  // is still hidden behind the pre-menu.
  for (const Case& c : {Case{R"({"click": "nowhere"})", "nowhere"}, Case{R"({"press": "btn_Shoot"})", "btn_Shoot"},
                        Case{R"({"release": "levelFailed/btn_Revive"})", "levelFailed/btn_Revive"},
                        Case{R"({"set_fill": "nowhere", "value": 1})", "nowhere"}}) {
    Json w = d.ask(c.line);
    EXPECT_TRUE(w.contains("warning")) << c.line;
    EXPECT_EQ(w["path"], c.path);
  }
  // The bar never fills here, so until gives up after its 5 frames. With the one frame run at the
  // top, the counter stands at 6.
  Json w = d.ask(R"({"until": {"fill_at_least": 0.5, "path": "shootBar/filler"}, "max_frames": 5})");
  EXPECT_TRUE(w.contains("warning"));
  EXPECT_EQ(d.state()["frame"], 6);
  EXPECT_TRUE(d.errors().empty());
}

// Seconds become frames at 60 a second: 0.5 gives 30. The 0.01 that follows is 0.6 of a frame and
// still runs a whole one, hence 31.
TEST(HostScript, TouchesAndSecondsRunThroughTheFrameLoop) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"touch": {"phase": "began", "x": 100, "y": 200, "finger": 1}})"));
  ASSERT_TRUE(d.run(R"({"seconds": 0.5})"));
  EXPECT_EQ(d.state()["frame"], 30);
  ASSERT_TRUE(d.run(R"({"touch": {"phase": "ended", "x": 100, "y": 200, "finger": 1}})"));
  ASSERT_TRUE(d.run(R"({"seconds": 0.01})"));
  EXPECT_EQ(d.state()["frame"], 31);
}

struct BadLine {
  // Neither pointer owns its text, so what they point at must outlive the tests: string literals,
  // or a string at namespace scope such as kLineTooLong.
  const char* line;
  // Looked for anywhere in the error output, so a telling fragment of the message is enough.
  const char* says;
};

// A failing case names its script line, not the bytes of two pointers.
void PrintTo(const BadLine& c, std::ostream* os) {
  // The longest case is 65537 bytes, so the name shows its first 80 and then the size. A shorter
  // line is printed whole, as substr stops at the end.
  const std::string_view line = c.line;
  *os << line.substr(0, 80) << (line.size() > 80 ? "... (" + std::to_string(line.size()) + " bytes)" : "") << " -> \""
      << c.says << '"';
}

// Holds no state of its own; each BadLine in the suites below becomes one run of the test that
// follows.
class HostErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(HostErrors, ABadLineNamesItsNumberAndEndsTheScriptWithCodeTwo) {
  const BadLine& c = GetParam();
  prefs_test::TempFolder folder;
  std::string path = folder.path("prefs.sqlite");
  {
    // The driver lives in its own block so that it is destroyed, and its store with it, before the
    // same file is opened again below.
    Driver d(path);
    std::istringstream script(std::string(R"({"prefs_set": {"key": "coins", "int": 42}})") + "\n\n" + c.line +
                              "\n" + R"({"state": true})" + "\n");
    EXPECT_EQ(d.host().runScript(script), 2);
    EXPECT_NE(d.errors().find("line 3: "), std::string::npos) << d.errors();
    EXPECT_NE(d.errors().find(c.says), std::string::npos) << d.errors();
    EXPECT_TRUE(d.lines().empty());  // nothing after the bad line ran
    // The host stays stopped after an error: even a valid line given to it directly is refused.
    EXPECT_FALSE(d.run(R"({"state": true})"));
  }
#ifndef __EMSCRIPTEN__  // the web build keeps no files
  prefs::OpenResult reopened = prefs::openSqliteStore(path);
  EXPECT_EQ(reopened.store->getInt("coins"), 42);  // what was written before stays
#endif
}

// Arguments are not converted or filled in: 1 is no bool, and a missing argument is an error, not
// a default.
INSTANTIATE_TEST_SUITE_P(
    Lines, HostErrors,
    ::testing::Values(BadLine{R"({"frames": 3)", "malformed JSON"}, BadLine{R"([1, 2])", "one JSON object"},
                      BadLine{R"({"jump": 3})", "unknown command"},
                      BadLine{R"({"frames": 1, "seconds": 1})", "one command per line"},
                      BadLine{R"({"frames": -1})", "frames must be a whole number"},
                      BadLine{R"({"frames": 2.5})", "frames must be a whole number"},
                      BadLine{R"({"query": 3})", "query must be a string"},
                      BadLine{R"({"state": false})", "takes true"},
                      BadLine{R"({"click": "Start", "x": 1})", "does not take \"x\""},
                      BadLine{R"({"call": "Ui_Manager.Explode"})", "unknown operation"},
                      BadLine{R"({"call": "Ui_Manager.OnRestart", "args": [1]})", "argument 1 must be bool"},
                      BadLine{R"({"call": "Ui_Manager.OnRestart"})", "takes 1 argument(s) (bool), got 0"},
                      BadLine{R"({"touch": {"phase": "hover", "x": 1, "y": 1}})", "touch phase"},
                      BadLine{R"({"prefs_set": {"key": "a", "int": 1, "string": "b"}})", "exactly one of"},
                      BadLine{R"({"until": {"path": "shootBar/filler"}})", "needs \"fill_at_least\""},
                      BadLine{R"({"type": 5})", "type must be a string"},
                      BadLine{R"({"key": "tab"})", "\"key\" is \"backspace\", \"enter\" or \"escape\""}));

// One byte longer than a line may be: a text to type, as a script could hold it.
const std::string kLineTooLong = R"({"type": ")" + std::string(64 * 1024 - 11, 'x') + R"("})";

// What the parser alone would let through: each is refused by the line's number.
INSTANTIATE_TEST_SUITE_P(
    Reader, HostErrors,
    ::testing::Values(BadLine{R"({"frames": 1, "frames": 2})", "the key \"frames\" is given twice"},
                      BadLine{R"({"touch": {"phase": "began", "x": 1, "x": 2, "y": 1}})", "the key \"x\" is given twice"},
                      BadLine{"\xEF\xBB\xBF{\"frames\": 1}", "a byte-order mark belongs only at the start"},
                      BadLine{kLineTooLong.c_str(), "the line is longer than the 65536 bytes a line may hold"}));

// An editor may mark a file's start as UTF-8; there it is no part of the first command.
TEST(HostScript, AByteOrderMarkAtTheStartOfTheScriptIsSkipped) {
  // The write answers nothing, so the first output line is the prefs query's. If there were no
  // output, at(0) would throw and fail the test instead of reading past the end.
  Driver d;
  std::istringstream script("\xEF\xBB\xBF{\"prefs_set\": {\"key\": \"coins\", \"int\": 42}}\n{\"prefs\": [\"coins\"]}\n");
  EXPECT_EQ(d.host().runScript(script), 0) << d.errors();
  EXPECT_EQ(d.lines().at(0)["prefs"]["coins"], 42);
}

// Numbers the field they fill cannot hold: refused with the line number, never cut to fit.
INSTANTIATE_TEST_SUITE_P(
    Numbers, HostErrors,
    ::testing::Values(BadLine{R"({"seconds": 1e400})", "a number beyond the range of a double (1e400)"},
                      BadLine{R"({"set_fill": "shootBar/filler", "value": -1e400})", "beyond the range of a double"},
                      BadLine{R"({"clock_advance": {"hours": 1e400}})", "beyond the range of a double"},
                      BadLine{R"({"call": "Ui_Manager.OnBallNumber", "args": [1e400]})", "beyond the range of a double"},
                      BadLine{R"({"touch": {"phase": "began", "x": 1e308, "y": 1}})", "x must be from -1080"},
                      BadLine{R"({"touch": {"phase": "began", "x": 1, "y": 3.5e38}})", "y must be from -1920"},
                      BadLine{R"({"touch": {"phase": "moved", "x": 2161, "y": 1}})", "x must be from -1080"},
                      BadLine{R"({"set_fill": "shootBar/filler", "value": 1e300})", "value must fit a float"},
                      BadLine{R"({"call": "ScoreManager.MeterScoreUpdate", "args": [3.5e38]})",
                              "argument 1 must be float"},
                      BadLine{R"({"call": "Ui_Manager.OnBallNumber", "args": [4294967296]})",
                              "argument 1 must be int (32 bits)"},
                      BadLine{R"({"call": "Ui_Manager._SetBallPrice", "args": [-2147483649]})",
                              "argument 1 must be int (32 bits)"},
                      BadLine{R"({"frames": 1e400})", "beyond the range of a double"}));

// The operations come from the registry itself, so a newly registered one with a single int, float
// or string argument is covered without a change here. One driver serves all the calls, so each
// runs on the state the earlier ones left behind.
TEST(HostScript, EveryOperationTakesTheExtremesOfItsArgumentTypes) {
  // Each value the script reader lets through must leave the game sound: no undefined
  // behaviour (the sanitizer build checks), no NaN, no negative balance.
  const std::vector<std::string> ints = {"-2147483648", "-1", "0", "2147483647"};
  // Just inside the largest float, about 3.4028e38; the Numbers cases above show 3.5e38 being
  // refused.
  const std::vector<std::string> floats = {"-3.4e38", "0", "3.4e38"};
  // These are pasted into the script line as JSON text, so the quotes belong to the values.
  const std::vector<std::string> strings = {R"("")", R"("nothing by this name")"};
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "coins", "int": 5000}})"));
  d.frames(2);
  const app::CallRegistry calls = app::gameOperations();
  for (const std::string& name : calls.names()) {
    const std::vector<app::ArgType>& params = calls.find(name)->params;
    // Operations with no argument, with several, or with a bool are passed over.
    if (params.size() != 1 || params[0] == app::ArgType::Bool) continue;
    const std::vector<std::string>& values = params[0] == app::ArgType::Int     ? ints
                                             : params[0] == app::ArgType::Float ? floats
                                                                                : strings;
    for (const std::string& value : values) {
      SCOPED_TRACE(name + "(" + value + ")");
      ASSERT_TRUE(d.run(R"({"call": ")" + name + R"(", "args": [)" + value + "]}")) << d.host().lastError();
      // The effects of a call may show only once frames have run, so the checks wait for two.
      d.frames(2);
      Json s = d.state();
      EXPECT_GE(s["coins"].get<int>(), 0);
      EXPECT_GE(s["gems"].get<int>(), 0);
      EXPECT_TRUE(std::isfinite(s["ball"]["position"][1].get<double>()));
    }
  }
}

// The strings go straight into the store, because a script line is JSON and could not carry the
// broken bytes.
TEST(HostScript, PrefsShowAStringThatIsNotUtf8AsEscapedBytes) {
  Driver d;
  ASSERT_TRUE(d.host().store().setString("SelectedBall", "ball_\xe9t\xc3\\"));
  ASSERT_TRUE(d.host().store().setString("name", "caf\xc3\xa9"));
  Json p = d.ask(R"({"prefs": ["SelectedBall", "name"]})");
  // Bytes that form no UTF-8 are written as \x and two hex digits, and a real backslash is doubled
  // so the two cannot be confused. Here e9 is followed by t and c3 by a backslash, neither a
  // continuation byte, so both are escaped. The not_utf8 object sets the result apart from a plain
  // string.
  EXPECT_EQ(p["prefs"]["SelectedBall"], (Json{{"not_utf8", "ball_\\xe9t\\xc3\\\\"}}));
  // The bytes c3 a9 are a valid pair, so this name comes back as an ordinary string.
  EXPECT_EQ(p["prefs"]["name"], "caf\u00e9");
}

}  // namespace
