#pragma once
// PlayerPrefs: the game's face of the preference store. The app installs the store once; until
// it does (tests, tools) a store in memory stands in, so reads and writes always work.
//
// Values read back are untrusted: a caller checks a read index before it indexes anything, and
// balances and counters are read through GetCount, which never yields a negative number.
//
// When the store cannot write (a full disk, a read-only file), the game keeps playing: a plain
// write that fails is kept here and read back as written, and goes to the store with the next
// write it takes. A transaction (Commit) is never kept: it is written whole or refused, so a
// purchase never runs ahead of what is saved. SaveProblem says whether saving fails right now,
// and onSaveProblem announces when that starts and stops, once each time.

#include <string>
#include <string_view>

#include "game/state/game_event.h"

namespace prefs {
class Store;
class Transaction;
}  // namespace prefs

class PlayerPrefs {
 public:
  // Makes `store` the game's store (not owned; it must outlive the game). Null returns to the
  // built-in memory store. Writes kept for the previous store, and its problem, are dropped.
  static void install(prefs::Store* store);
  // The store in use.
  static prefs::Store& store();

  // The int under key, or fallback when absent (or holding a string).
  static int GetInt(std::string_view key, int fallback = 0);
  // A balance or counter (absent = 0): a negative value read back counts as 0, with one warning.
  static int GetCount(std::string_view key);
  // Stores an int; false when the store refused it (the value is kept until it takes it).
  static bool SetInt(std::string_view key, int value);
  // The string under key, or fallback when absent (or holding an int).
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  // Stores a string; false when the store refused it (the value is kept until it takes it).
  static bool SetString(std::string_view key, std::string_view value);
  // True when the key holds a value.
  static bool HasKey(std::string_view key);
  // Removes the key; later reads give their fallback. False when the store refused it (kept).
  static bool DeleteKey(std::string_view key);
  // Writes every change of `changes`, with any kept writes, or none of them: false when the
  // store refused, and then nothing of it is kept either.
  static bool Commit(const prefs::Transaction& changes);
  // Flushes the store (kept writes first); false when it could not.
  static bool Save();

  // Why progress cannot be saved right now, for the player ("database or disk is full"); empty
  // while the store takes every write.
  static const std::string& SaveProblem();
  // Raised with the cause when saving starts failing, and with "" when it works again.
  static GameEvent<const std::string&>& onSaveProblem();
};
