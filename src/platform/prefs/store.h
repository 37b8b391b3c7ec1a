#pragma once
// The preference store: everything the game keeps between launches, as named values.
//
// Conventions shared by every back end:
// - A key is any byte string, compared exactly (case-sensitive); the empty key is a key like any
// other.
// - A key holds either a 32-bit int or a string. Writing one type replaces the other; reading a key
//   as the type it does not hold yields the fallback, exactly as if the key were absent.
// - Values read back are untrusted (a player can edit the file): a stored value that is not a
//   valid int or string reads as absent. Callers still check a read index before using it.
// - Every write that returned true survives a crash of the process; a write that returned false
//   left the previous value in place and says why in lastError().
// - A store has one owner; it is not meant to be shared between threads.

#include <memory>
#include <string>
#include <string_view>

namespace prefs {

class Store {
 public:
  virtual ~Store() = default;

  // The int under key, or fallback when the key is absent or holds a string.
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  // The string under key, or fallback when the key is absent or holds an int.
  virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
  // True when the key holds a value of either type.
  virtual bool hasKey(std::string_view key) const = 0;

  // Stores an int under key; false when storage failed (previous value kept, lastError set).
  virtual bool setInt(std::string_view key, int value) = 0;
  // Stores a string under key; false when storage failed (previous value kept, lastError set).
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  // Removes the key so later reads yield their fallback; removing an absent key succeeds.
  virtual bool deleteKey(std::string_view key) = 0;
  // Flushes pending writes; the back ends here persist every write already, so this only reports.
  virtual bool save() = 0;
  // Why the last write failed; empty after a write that succeeded.
  virtual const std::string& lastError() const = 0;
};

// A store that lives as long as the object: for tests, and the fallback when no file can be used.
std::unique_ptr<Store> openMemoryStore();

struct OpenResult {
  std::unique_ptr<Store> store;  // never null
  // Empty when the file opened normally. Otherwise says, for the player, what happened: the file
  // was unreadable and moved aside (and where), or it is read-only, or progress will not be saved.
  std::string message;
};

// Opens (or creates, with its parent folders) the SQLite store at path. Never throws and always
// returns a usable store: an unreadable file is moved aside and a fresh one started in its place;
// if no file can be used at all, the store lives in memory only.
OpenResult openSqliteStore(const std::string& path);

// Where the desktop keeps the store: $XDG_DATA_HOME/skyfling/prefs.sqlite when XDG_DATA_HOME is an
// absolute path, else ~/.local/share/skyfling/prefs.sqlite.
std::string defaultStorePath();

}  // namespace prefs
