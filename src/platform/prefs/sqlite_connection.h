#pragma once
// Inside the prefs library only: a connection to the store's file, checked and set up, with the
// statements the store runs. Opening only reads until the file has proved usable, so a file
// found unusable, or one a later version of the game wrote, is left exactly as it was.

#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/log_limit.h"

struct sqlite3;
struct sqlite3_stmt;

namespace prefs::detail {

// The layout of the file this version writes: one prefs table of kind-tagged values. A file of a
// higher number was written by a later version, which this one must not change.
inline constexpr int kSchemaVersion = 1;

struct CloseDb {
  void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const;
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

struct Statements {
  Statement select;  // kind, int_value, text_value of ?1
  Statement upsert;  // ?1 key, ?2 kind, ?3 int, ?4 text; a row already holding it is left alone
  Statement remove;  // ?1 key
  Statement begin;
  Statement commit;
  Statement rollback;
};

// A transaction's commit syncs the log itself, so it is safe from a power loss on return
// whatever a checkpoint would do (another program reading the file blocks those); every other
// commit waits for a checkpoint. A pragma takes effect when it is prepared, not when a prepared
// statement runs, so these are run afresh each time.
inline constexpr const char* kSyncEveryCommit = "PRAGMA synchronous = FULL";
inline constexpr const char* kSyncAtCheckpoints = "PRAGMA synchronous = NORMAL";

struct Connection {
  Db db;  // first, so it closes after the statements are finalized
  Statements statements;
  std::unique_ptr<LogLimit> logLimit;
};

struct Connecting {
  std::unique_ptr<Connection> connection;  // null when the file cannot be used
  std::string error;                       // why, when connection is null
  // The file's own content is unusable (not a database, damaged, a schema we cannot use), as
  // opposed to the surroundings failing (permissions, locks, a full disk), which leave it worth
  // keeping.
  bool damaged = false;
  // Opened, but its writes will fail; why, for the player ("is read-only"). Empty: it writes.
  std::string cannotWrite;
  // Written by a later version of the game: it loads, and this version never writes to it.
  bool later = false;
};

// Opens path for reading and writing, creating an empty store when the file is missing or
// empty. A file that can be read but not written opens for reading: a read-only file as it is,
// and one whose disk or folder refuses the files SQLite keeps beside it (a full disk, a
// read-only folder) as a snapshot, as long as no log beside it holds changes the snapshot would
// miss.
Connecting connect(const std::string& path);

// The text of a column, empty for NULL; valid until the statement moves on.
std::string_view columnText(sqlite3_stmt* statement, int column);

}  // namespace prefs::detail
