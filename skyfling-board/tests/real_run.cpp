/*
 * Plays runs with scripted touches and keeps their records as strings, one run for each seed asked
 * for. The altering functions take such a record, parse it, change one thing and write it out
 * again, so the result is still well formed but no longer what was played. Failures to play or
 * parse come out as exceptions.
 */
#include "real_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

#include "app/replay/run_record.h"
#include "replay/touch_play.h"

namespace board_test {
namespace {

// Built from iterators, so zero bytes inside a record survive in both directions.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
std::string textOf(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

replay::RunRecord parsed(const std::string& record) {
  auto read = replay::readRunRecord(bytesOf(record));
  if (auto* error = std::get_if<replay::RecordError>(&read)) throw std::runtime_error(error->message);
  return std::get<replay::RunRecord>(std::move(read));
}

constexpr std::uint32_t kSeed = 5;

// A fatal test failure only returns from the function it happens in, so it is checked for before
// the flight goes on. The results go to the caller's vector, which outlives the script.
void play(std::vector<touch_play::Scored>& scored, std::uint32_t seed) {
  autopilot_test::Script s(nullptr, seed);
  touch_play::keepScored(s, scored);
  autopilot_test::startAndThrow(s, 0.8);
  if (!::testing::Test::HasFatalFailure()) touch_play::flyThenLetGo(s, 120);
}

RealRun playOnce(std::uint32_t seed) {
  std::vector<touch_play::Scored> scored;
  play(scored, seed);
  // back() on an empty vector would be undefined.
  if (scored.empty()) throw std::runtime_error("the run was never lost");
  return RealRun{textOf(scored.back().record), scored.back().claims.distance};
}

}  // namespace

const RealRun& realRun() { return realRunOn(kSeed); }

const RealRun& realRunOn(std::uint32_t seed) {
  // Map nodes stay put as other seeds are added, so references handed out earlier remain valid. If
  // playOnce throws, nothing is stored and the next call plays again.
  static std::map<std::uint32_t, RealRun> played;
  auto it = played.find(seed);
  if (it == played.end()) it = played.emplace(seed, playOnce(seed)).first;
  return it->second;
}

std::string withOneTouchMoved(const std::string& record) {
  replay::RunRecord r = parsed(record);
  // The first touch to end is the finger leaving the shoot button: let go earlier, the bar is
  // less full and the throw weaker, wherever the course takes the ball after.
  auto release = std::find_if(r.events.begin(), r.events.end(), [](const replay::RunEvent& e) {
    return e.kind == replay::RunEvent::Kind::Touch && e.phase == replay::TouchPhase::Ended;
  });
  // The first event has no predecessor for std::prev below.
  if (release == r.events.begin() || release == r.events.end()) throw std::runtime_error("the run had no throw");
  // Up to 15 frames earlier, but still after the previous event: a release at 100 moves to 85 if
  // that event is at 60, and to 96 if it is at 95.
  release->frame = std::max(std::prev(release)->frame + 1, release->frame - 15);
  return textOf(replay::writeRunRecord(r));
}

std::string ofVersion(const std::string& record, const std::string& version) {
  replay::RunRecord r = parsed(record);
  r.version = version;
  return textOf(replay::writeRunRecord(r));
}

// The events stay as played; just the claimed distance changes.
std::string claiming(const std::string& record, std::int32_t meters) {
  replay::RunRecord r = parsed(record);
  r.claims.distance = meters;
  return textOf(replay::writeRunRecord(r));
}

}  // namespace board_test
