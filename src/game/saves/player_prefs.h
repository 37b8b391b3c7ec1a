#pragma once
// PlayerPrefs: the game's face of the preference store. The app installs the store once; until
// it does (tests, tools) a store in memory stands in, so reads and writes always work.
//
// Values read back are untrusted: a caller checks a read index before it indexes anything, and
// balances and counters are read through GetCount, which never yields a negative number.
//
// Every value the game has read or written through here is kept here and read back from memory:
// a key costs the store one read per launch, and a frame none. The keys the game keeps here are
// its own; a service that keeps keys of its own in the store (the online board) reads and writes
// them there itself.
//
// A run's writes wait in memory: from BeginRun (the throw) to EndRun (the run's end), a plain
// write is kept here and read back as written, and reaches the store with the next Save or
// Commit, the moments that matter (a pause, quitting, a purchase or a claim, the run's end). A
// run's frames then never touch the store, and a crash loses at most the run in progress.
//
// When the store cannot write (a full disk, a read-only file), the game keeps playing: a plain
// write that fails is kept here and read back as written, and goes to the store with the next
// write it takes. A transaction (Commit) is never kept: it is written whole or refused, so a
// purchase never runs ahead of what is saved. SaveProblem says whether saving fails right now,
// and onSaveProblem announces when that starts and stops, once each time.

#include <optional>
#include <string>
#include <string_view>

#include "game/state/game_event.h"
#include "platform/prefs/store.h"

class PlayerPrefs {
 public:
  // Makes `store` the game's store (not owned; it must outlive the game). Null returns to the
  // built-in memory store. What was kept for the previous store (values, writes waiting, a run's
  // hold, its problem) is dropped.
  static void install(prefs::Store* store);
  // The store in use.
  static prefs::Store& store();

  // The int under key, or fallback when absent (or holding a string).
  static int GetInt(std::string_view key, int fallback = 0);
  // A balance or counter (absent = 0): a negative value read back counts as 0, with one warning.
  static int GetCount(std::string_view key);
  // A flag the game writes as 1 (owned, seen, done; absent = 0): any value but 0 and 1 counts
  // as set, with one warning, so that an edited save never sells a ball twice.
  static bool GetFlag(std::string_view key);
  // An index into a list of `count` entries (absent = 0): a value outside 0..count-1 reads as
  // 0, with one warning.
  static int GetIndex(std::string_view key, int count);
  // Stores an int; false when the store refused it (the value is kept until it takes it).
  static bool SetInt(std::string_view key, int value);
  // The string under key, or fallback when absent (or holding an int).
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  // Stores a string; false when the store refused it (the value is kept until it takes it).
  static bool SetString(std::string_view key, std::string_view value);
  // True when the key holds a value.
  static bool HasKey(std::string_view key);
  // What the key holds, a write that waits included (a run's); otherwise what the store itself
  // holds now, so that keys other parts keep in the store (the online board's queue) show as
  // they are. Empty when absent. For reports, not for a frame's path.
  static std::optional<prefs::Value> Read(std::string_view key);
  // Removes the key; later reads give their fallback. False when the store refused it (kept).
  static bool DeleteKey(std::string_view key);
  // Writes every change of `changes`, with any kept writes, or none of them: false when the
  // store refused, and then nothing of it is kept either.
  static bool Commit(const prefs::Transaction& changes);
  // Flushes the store (kept writes first); false when it could not.
  static bool Save();
  // A run starts: until EndRun, plain writes wait in memory for the next Save or Commit.
  static void BeginRun();
  // The run is over: plain writes go to the store again, and what waited is saved (Save).
  static bool EndRun();

  // Why progress cannot be saved right now, for the player ("database or disk is full"); empty
  // while the store takes every write.
  static const std::string& SaveProblem();
  // Raised with the cause when saving starts failing, and with "" when it works again.
  static GameEvent<const std::string&>& onSaveProblem();
};
