#pragma once
// The preference store: everything the game keeps between launches, as named values.
//
// Conventions shared by every back end:
// - A key is any byte string, compared exactly (case-sensitive); the empty key is a key like any
// other.
// - A key holds either a 32-bit int or a string. Writing one type replaces the other; reading a key
//   as the type it does not hold yields the fallback, as if the key were absent, and warns once.
// - Values read back are untrusted (a player can edit the file): a stored value that is not a
//   valid int or string reads as absent, with one warning naming the key. Callers still check a
//   read index before using it.
// - Every write that returned true survives a crash of the process; a write that returned false
//   left the previous value in place and says why in lastError(). A transaction is one write,
//   durable on return (a power loss keeps it too); save() makes the plain writes so.
// - Writing the value a key already holds changes nothing and costs no disk write.
// - A store has one owner; it is not meant to be shared between threads.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace prefs {

// What a key holds.
using Value = std::variant<int, std::string>;

// Changes that a store writes together or not at all (Store::commit): a purchase's price, its
// ownership flag and its counter. Changes apply in order, so a later one of the same key wins.
class Transaction {
 public:
  struct Change {
    std::string key;
    std::optional<Value> value;  // empty: the key is deleted
  };

  Transaction& setInt(std::string_view key, int value);
  Transaction& setString(std::string_view key, std::string_view value);
  Transaction& deleteKey(std::string_view key);
  // A value of either type; an empty one deletes the key.
  Transaction& set(std::string_view key, std::optional<Value> value);
  // Every change of `more`, after these.
  Transaction& append(const Transaction& more);
  const std::vector<Change>& changes() const { return changes_; }

 private:
  std::vector<Change> changes_;
};

class Store {
 public:
  // Hears the problems found in values read back, one line each (the key is named in it).
  using WarningSink = std::function<void(const std::string& warning)>;

  virtual ~Store() = default;

  // ---- reading ----

  // What the key holds; empty when it is absent or holds nothing usable (reported once).
  virtual std::optional<Value> read(std::string_view key) const = 0;
  // The int under key, or fallback when the key is absent; a string there also reads as the
  // fallback, with one warning.
  int getInt(std::string_view key, int fallback = 0) const;
  // The string under key, or fallback when the key is absent; an int there also reads as the
  // fallback, with one warning.
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  // True when the key holds a usable value of either type.
  bool hasKey(std::string_view key) const { return read(key).has_value(); }
  // What getInt and getString make of `value`, which read(key) gave (earlier, perhaps: a caller
  // that keeps values in memory), with the same fallback and warning.
  int intOf(std::string_view key, const std::optional<Value>& value, int fallback) const;
  std::string stringOf(std::string_view key, std::optional<Value> value, std::string_view fallback) const;

  // ---- writing ----

  // Stores an int under key; false when storage failed (previous value kept, lastError set).
  virtual bool setInt(std::string_view key, int value) = 0;
  // Stores a string under key; false when storage failed (previous value kept, lastError set).
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  // Removes the key so later reads yield their fallback; removing an absent key succeeds.
  virtual bool deleteKey(std::string_view key) = 0;
  // Writes every change or none of them; false when storage failed (every key keeps its
  // previous value, lastError set). An empty transaction succeeds.
  virtual bool commit(const Transaction& changes) = 0;
  // Makes every write so far durable against a power loss as well as a crash (the file store
  // syncs its write-ahead log, folds it into the file and empties it). Called at the moments
  // that matter: the end of a run, a pause, quitting. False, with lastError set, when it could
  // not (a full disk, a read-only file, another program holding the file): the writes are then
  // safe from a crash but not yet from a power loss.
  virtual bool save() = 0;
  // Why the last write failed; empty after a write that succeeded.
  virtual const std::string& lastError() const = 0;

  // ---- warnings ----

  // Where warnings go; none are kept for a sink set later. Null: nowhere.
  void setWarningSink(WarningSink sink) { sink_ = std::move(sink); }
  // Warns about the value under key ("the saved value of \"coins\" " + problem), unless this
  // key was warned about before: a value read every frame is reported once, not every frame.
  void warnOnce(std::string_view key, std::string_view problem) const;

 protected:
  // For back ends: the row under key holds something unusable (`what`), which reads as absent.
  void warnUnusable(std::string_view key, std::string_view what) const;

 private:
  WarningSink sink_;
  mutable std::set<std::string, std::less<>> warned_;
};

// A store that lives as long as the object: for tests, and the fallback when no file can be used.
std::unique_ptr<Store> openMemoryStore();

struct OpenResult {
  std::unique_ptr<Store> store;  // never null
  // Empty when the file opened normally. Otherwise says, for the player, in one line, what
  // happened: the file was unreadable and moved aside (and where), or it loads but cannot be
  // written (read-only, a full disk, written by a later version), or progress will not be saved.
  std::string message;
};

// Opens (or creates, with its parent folders) the SQLite store at path. Never throws and always
// returns a usable store: an unreadable file is moved aside and a fresh one started in its place;
// if no file can be used at all, the store lives in memory only. A file that can be read but not
// written loads, and its writes fail; a transaction or a save tries to open it for writing again
// (room freed, rights given back), and from then on it writes. A file that a later version of
// the game wrote (a higher layout number, a value this version cannot hold) is never written.
OpenResult openSqliteStore(const std::string& path);

// Where the desktop keeps the store: $XDG_DATA_HOME/skyfling/prefs.sqlite when XDG_DATA_HOME is an
// absolute path, else ~/.local/share/skyfling/prefs.sqlite.
std::string defaultStorePath();

}  // namespace prefs
