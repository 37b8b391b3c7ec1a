/*
 * Walks a recording forward once, stopping at each drawn cut to rebuild the files in every way,
 * write them to the scratch folder and judge them. Judging runs in stages: SQLite's own check of
 * each database, then opening the save through the game's store, then a search of the promise log
 * for a state equal to the values read. The first stage that fails settles the save, so each
 * rebuilt save adds to at most one failure figure. Cuts must come in ascending order, because the
 * disk model only moves forward.
 */
#include "cut_check.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>

#include "disk_after_cut.h"
#include "platform/prefs/store.h"

namespace power_cut {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kExamples = 5;

// The folder is emptied first so that a journal or log from the rebuild before cannot be replayed
// into this one. A file held as nullopt is left absent, not created empty.
void writeFiles(const std::string& folder, const Files& files) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files)
    if (bytes) std::ofstream(fs::path(folder) / name, std::ios::binary) << *bytes;
}

// What SQLite makes of a rebuilt file: its integrity check and, for the store, every value.
struct Opened {
  std::string problem;  // empty when the file is whole
  Values values;
};

// Opening read-write lets SQLite roll back a hot journal or recover a log the cut left behind.
// Without the create flag, a missing file is an error and not a new, empty database.
Opened openRaw(const std::string& path, bool readValues) {
  Opened opened;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    opened.problem = std::string("does not open: ") + sqlite3_errmsg(db);
    // SQLite usually hands out a handle even when the open fails, so it is closed here too, after
    // its message has been copied.
    sqlite3_close(db);
    return opened;
  }
  sqlite3_stmt* query = nullptr;
  // A whole database answers with the single row "ok"; otherwise the first row names a fault, and
  // that row is all that is reported.
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &query, nullptr) != SQLITE_OK ||
      sqlite3_step(query) != SQLITE_ROW)
    opened.problem = std::string("cannot be checked: ") + sqlite3_errmsg(db);
  else if (std::string said = reinterpret_cast<const char*>(sqlite3_column_text(query, 0)); said != "ok")
    opened.problem = "fails the integrity check: " + said;
  sqlite3_finalize(query);
  // A file cut before its prefs table existed fails to prepare and leaves `values` empty, which
  // equals the log's starting state.
  if (opened.problem.empty() && readValues &&
      sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &query, nullptr) == SQLITE_OK) {
    while (sqlite3_step(query) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
      if (kind == "int")
        opened.values[key] = sqlite3_column_int(query, 2);
      else
        opened.values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 3)));
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return opened;
}

// Why the game would not take the save as it is; empty when it would.
std::string openInTheGame(const std::string& path, const Values& values) {
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  if (!opened.message.empty()) return "the game says: " + opened.message;
  auto it = values.find("coins");
  // A save with no coins entry must read as 0 through the store.
  const int coins = it == values.end() ? 0 : std::get<int>(it->second);
  if (opened.store->getInt("coins") != coins) return "the game reads other coins than the file holds";
  return {};
}

// Only these five keys are shown, so two different states can read alike, and "nothing" means none
// of the five is present. Coins 30 and gems 2 give "coins 30, gems 2".
std::string describe(const Values& values) {
  std::string text;
  for (const char* key : {"coins", "gems", "myhigh", "ball_silver", "LastReward"}) {
    auto it = values.find(key);
    if (it == values.end()) continue;
    text += std::string(text.empty() ? "" : ", ") + key + " " +
            (std::holds_alternative<int>(it->second) ? std::to_string(std::get<int>(it->second))
                                                     : std::get<std::string>(it->second));
  }
  return text.empty() ? "nothing" : text;
}

// The set keeps the cuts distinct and sorted, and always holds the end. The second loop condition
// stops the draw once every position is taken: 3 ops and 10 cuts give 1, 2, 3. An empty recording
// gives the single cut 0.
std::vector<std::size_t> drawCuts(std::size_t ops, int cuts, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::set<std::size_t> at{ops};
  std::uniform_int_distribution<std::size_t> any(1, std::max<std::size_t>(ops, 1));
  while (static_cast<int>(at.size()) < cuts && at.size() < ops) at.insert(any(random));
  return {at.begin(), at.end()};
}

}  // namespace

CutFigures checkCuts(const Recording& recording, int cuts, std::uint32_t seed, const std::string& scratch) {
  CutFigures figures;
  // One generator serves all the rebuilds in turn, so repeating a failure takes the same
  // recording, cut count and seed.
  std::mt19937 random(seed);
  DiskAfterCut disk;
  std::size_t applied = 0;
  const std::string prefsPath = (fs::path(scratch) / "prefs.sqlite").string();
  const std::string scoresPath = (fs::path(scratch) / "prefs.scores.sqlite").string();
  for (std::size_t cut : drawCuts(recording.ops.size(), cuts, seed)) {
    // `applied` carries over between cuts: after a cut at 5, a cut at 8 applies only the ops with
    // indexes 5 to 7.
    for (; applied < cut; ++applied) disk.apply(recording.ops[applied]);
    ++figures.cuts;
    const PromiseLog& log = recording.log;
    const std::size_t durable = log.durableAt(cut), begun = log.begunBy(cut);
    for (Unsynced way : kEveryWay) {
      ++figures.rebuilt;
      const Files files = disk.files(way, random);
      writeFiles(scratch, files);
      const std::string where = "cut after op " + std::to_string(cut) + " of " + std::to_string(recording.ops.size()) +
                                " (unsynced " + nameOf(way) + "): ";
      auto fail = [&](long& count, const std::string& what) {
        ++count;
        if (figures.examples.size() < kExamples) figures.examples.push_back(where + what);
      };
      Opened save;
      // A cut before the save was created leaves no file; `save` then stays empty and is judged as
      // the empty state.
      if (fs::exists(prefsPath)) save = openRaw(prefsPath, true);
      std::string problem = save.problem.empty() ? std::string() : "the save " + save.problem;
      if (problem.empty() && fs::exists(scoresPath)) {
        const Opened scores = openRaw(scoresPath, false);
        if (!scores.problem.empty()) problem = "the scores " + scores.problem;
      }
      if (problem.empty()) problem = openInTheGame(prefsPath, save.values);
      if (!problem.empty()) {
        fail(figures.corrupt, problem);
        continue;
      }
      // The same values can occur in several states, so an older match does not end the search.
      // With `durable` 2 and `begun` 4, a save equal to states 1 and 3 sets `older` at 1 and is
      // then accepted at 3.
      bool held = false, older = false;
      for (std::size_t k = 0; k <= begun && !held; ++k) {
        if (log.states[k].values != save.values) continue;
        held = k >= durable;
        older = older || k < durable;
      }
      if (held) continue;
      const std::string promised = "the save holds " + describe(save.values) + " where " +
                                   describe(log.states[durable].values) + " was made durable";
      if (older)
        fail(figures.older, "older than the last durability point: " + promised);
      else
        fail(figures.neverWritten, "a state the store never held: " + promised);
    }
  }
  return figures;
}

}  // namespace power_cut
