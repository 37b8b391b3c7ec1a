#include "platform/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/log_limit.h"
#include "platform/prefs/sqlite_memory.h"

namespace prefs::detail {
namespace {

// Long enough to ride out a second copy of the game committing at the same moment.
constexpr int kBusyTimeoutMs = 1000;
// The log is checkpointed at the length LogLimit sets (log_limit.h), never more than a quarter of
// the disk's free space; the file is cut back to 64 KiB once a checkpoint has emptied it, so the
// log takes its length only while a run writes. A disk that fills up all the same (another
// program took the room) gets the log's room back at once (writeMakingRoom).
constexpr const char* kWalLimits = "PRAGMA journal_size_limit = 65536";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"  // 'int' or 'string'
    " int_value INTEGER,"
    " text_value TEXT)";
constexpr const char* kSelect = "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1";
// A row that already holds the value is left alone: writing the same value again then touches
// no page, and its commit writes nothing to disk.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (key) DO UPDATE SET"
    " kind = excluded.kind, int_value = excluded.int_value, text_value = excluded.text_value"
    " WHERE kind IS NOT excluded.kind OR int_value IS NOT excluded.int_value"
    " OR text_value IS NOT excluded.text_value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
// IMMEDIATE takes the write lock at once, so a transaction never fails halfway for a lock.
constexpr const char* kBegin = "BEGIN IMMEDIATE";
// A transaction's commit syncs the log itself, so it is safe from a power loss on return
// whatever a checkpoint would do (another program reading the file blocks those).
constexpr const char* kSyncEveryCommit = "PRAGMA synchronous = FULL";
constexpr const char* kSyncAtCheckpoints = "PRAGMA synchronous = NORMAL";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindString = "string";

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a statement when the operation ends, so no read keeps a snapshot open and no binding
// outlives the text it points to.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

// The text stays owned by the caller: every statement is reset before the caller returns.
bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may carry a null pointer, which would bind SQL NULL instead of "".
  const char* bytes = text.data() ? text.data() : "";
  return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
         SQLITE_OK;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!bytes) return {};
  return {bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// Codes that mean the file itself is unusable rather than unreachable right now.
bool isDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a schema we cannot use: missing table columns, a view named prefs, ...
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return true;
    default:
      return false;
  }
}

// Runs one statement to its end; on failure fills result.error and result.damaged.
bool execute(sqlite3* db, const char* sql, SqliteOpen& result) {
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  result.error = message ? message : sqlite3_errstr(code);
  result.damaged = isDamage(code);
  sqlite3_free(message);
  return false;
}

Statement prepare(sqlite3* db, const char* sql, SqliteOpen& result) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) {
    result.error = sqlite3_errmsg(db);
    result.damaged = isDamage(code);
  }
  return statement;
}

// A damaged page would otherwise surface later as a value that silently reads as absent.
bool passesQuickCheck(sqlite3* db, SqliteOpen& result) {
  Statement check = prepare(db, "PRAGMA quick_check", result);
  if (!check) return false;
  const int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) {
    result.error = sqlite3_errmsg(db);
    result.damaged = isDamage(code);
    return false;
  }
  if (columnText(check.get(), 0) == "ok") return true;
  // The check's page-by-page report means nothing to a player.
  result.error = "the database is damaged";
  result.damaged = true;
  return false;
}

struct Statements {
  Statement select;
  Statement upsert;
  Statement remove;
  Statement begin;
  Statement commit;
  Statement rollback;
  Statement syncEveryCommit;
  Statement syncAtCheckpoints;
};

// Preparing every statement proves the table has the columns and the key constraint we need.
bool prepareAll(sqlite3* db, Statements& statements, SqliteOpen& result) {
  statements.select = prepare(db, kSelect, result);
  if (statements.select) statements.upsert = prepare(db, kUpsert, result);
  if (statements.upsert) statements.remove = prepare(db, kDelete, result);
  if (statements.remove) statements.begin = prepare(db, kBegin, result);
  if (statements.begin) statements.commit = prepare(db, kCommit, result);
  if (statements.commit) statements.rollback = prepare(db, kRollback, result);
  if (statements.rollback) statements.syncEveryCommit = prepare(db, kSyncEveryCommit, result);
  if (statements.syncEveryCommit) statements.syncAtCheckpoints = prepare(db, kSyncAtCheckpoints, result);
  return statements.syncAtCheckpoints != nullptr;
}

// How a column's type reads in a warning.
std::string_view typeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "a whole number";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "raw bytes";
    default: return "nothing";
  }
}

// Whether anything in the file is already called prefs (SQLite names ignore case).
bool namesPrefsTable(sqlite3* db, bool& found, SqliteOpen& result) {
  Statement query =
      prepare(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", result);
  if (!query) return false;
  const int code = sqlite3_step(query.get());
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    result.error = sqlite3_errmsg(db);
    result.damaged = isDamage(code);
    return false;
  }
  found = code == SQLITE_ROW;
  return true;
}

class SqliteStore final : public Store {
 public:
  SqliteStore(Db db, Statements statements)
      : db_(std::move(db)), statements_(std::move(statements)), logLimit_(db_.get()) {}

  // The row under key, if it holds a well-formed value; anything else a player may have typed
  // into the file (text or a real number for an int, a 64-bit number, an unknown kind) reads as
  // absent, with one warning.
  std::optional<Value> read(std::string_view key) const override {
    sqlite3_stmt* statement = statements_.select.get();
    ResetOnExit reset(statement);
    if (!bindText(statement, 1, key)) return std::nullopt;
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) {
      warnUnusable(key, "could not be read (" + std::string(sqlite3_errmsg(db_.get())) + ")");
      return std::nullopt;
    }
    const std::string_view kind = columnText(statement, 0);
    const int intType = sqlite3_column_type(statement, 1);
    const int textType = sqlite3_column_type(statement, 2);
    if (kind == kKindInt && intType == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(statement, 1);
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return Value(static_cast<int>(number));
      }
      warnUnusable(key, "is " + std::to_string(number) + ", beyond the 32-bit range");
    } else if (kind == kKindInt) {
      warnUnusable(key, "holds " + std::string(typeName(intType)) + " where a whole number belongs");
    } else if (kind == kKindString && textType == SQLITE_TEXT) {
      return Value(std::string(columnText(statement, 2)));
    } else if (kind == kKindString) {
      warnUnusable(key, "holds " + std::string(typeName(textType)) + " where text belongs");
    } else {
      warnUnusable(key, "is of a kind this game does not know");
    }
    return std::nullopt;
  }

  bool setInt(std::string_view key, int value) override {
    return finishWrite(writeMakingRoom([&] { return upsert(key, value); }), "save", key);
  }

  bool setString(std::string_view key, std::string_view value) override {
    return finishWrite(writeMakingRoom([&] { return upsert(key, value); }), "save", key);
  }

  bool deleteKey(std::string_view key) override {
    return finishWrite(writeMakingRoom([&] { return remove(key); }), "delete", key);
  }

  bool commit(const Transaction& changes) override {
    if (changes.changes().empty()) {
      lastError_.clear();
      return true;
    }
    // A transaction is a purchase or a claim: it is made durable at once.
    run(statements_.syncEveryCommit.get());
    const bool done = writeTransaction(changes);
    run(statements_.syncAtCheckpoints.get());
    if (done) lastError_.clear();
    return done;
  }

  // A write that returned is in the log, which a killed process cannot lose; the checkpoint
  // syncs the log to the disk, moves it into the file and empties it, so that a power loss
  // cannot lose it either. A checkpoint that cannot run (a full disk, a read-only file, another
  // program reading the file) loses nothing the log holds, but then the writes are not yet safe
  // from a power loss, and the save says so.
  bool save() override {
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
      return failed("make the saved progress safe from a power loss");
    lastError_.clear();
    return true;
  }

  const std::string& lastError() const override { return lastError_; }

 private:
  // Runs a statement without results to its end.
  static bool run(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
  }

  // Each writes one row and says whether the statement went through.
  bool upsert(std::string_view key, int value) {
    sqlite3_stmt* statement = statements_.upsert.get();
    ResetOnExit reset(statement);
    return bindText(statement, 1, key) && bindText(statement, 2, kKindInt) &&
           sqlite3_bind_int(statement, 3, value) == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
  }
  bool upsert(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = statements_.upsert.get();
    ResetOnExit reset(statement);
    return bindText(statement, 1, key) && bindText(statement, 2, kKindString) && bindText(statement, 4, value) &&
           sqlite3_step(statement) == SQLITE_DONE;
  }
  bool remove(std::string_view key) {
    sqlite3_stmt* statement = statements_.remove.get();
    ResetOnExit reset(statement);
    return bindText(statement, 1, key) && sqlite3_step(statement) == SQLITE_DONE;
  }

  // The log may take up to its checkpoint size on disk, which a nearly full disk may not have:
  // a write the disk refuses folds the log into the file, which frees the log's space, and is
  // tried once more. On a disk with room this costs nothing; on a full one the log never keeps
  // the space the player's progress needs.
  template <typename Write>
  bool writeMakingRoom(Write write) {
    if (write()) return true;
    if (!refusedForSpace(sqlite3_extended_errcode(db_.get()))) return false;
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr) != SQLITE_OK) {
      return false;
    }
    return write();
  }

  // A full disk reads as SQLITE_FULL when a write stops short and as a write error when no byte
  // fits at all.
  static bool refusedForSpace(int code) {
    return code == SQLITE_FULL || code == SQLITE_IOERR_WRITE;
  }

  bool writeTransaction(const Transaction& changes) {
    if (!run(statements_.begin.get())) return failed("begin a transaction");
    for (const Transaction::Change& change : changes.changes()) {
      if (!apply(change)) {
        const std::string error = sqlite3_errmsg(db_.get());
        rollBack();
        return failed("save preference \"" + change.key + "\"", error);
      }
    }
    if (!run(statements_.commit.get())) {
      const std::string error = sqlite3_errmsg(db_.get());
      rollBack();
      return failed("save a transaction", error);
    }
    return true;
  }

  // One change of a transaction, inside it.
  bool apply(const Transaction::Change& change) {
    if (!change.value) return remove(change.key);
    if (const int* number = std::get_if<int>(&*change.value)) return upsert(change.key, *number);
    return upsert(change.key, std::string_view(std::get<std::string>(*change.value)));
  }

  // After a failure inside a transaction: SQLite may have ended it already (a full disk can),
  // otherwise nothing of it may stay.
  void rollBack() {
    if (!sqlite3_get_autocommit(db_.get())) run(statements_.rollback.get());
  }

  bool failed(const std::string& what, const std::string& error) {
    lastError_ = "could not " + what + ": " + error;
    return false;
  }
  bool failed(const std::string& what) { return failed(what, sqlite3_errmsg(db_.get())); }

  // A failed statement is rolled back by SQLite, so the previous value stays in place.
  bool finishWrite(bool done, std::string_view action, std::string_view key) {
    if (done) {
      lastError_.clear();
      return true;
    }
    return failed(std::string(action) + " preference \"" + std::string(key) + "\"");
  }

  Db db_;  // declared first so it closes after the statements are finalized
  Statements statements_;
  LogLimit logLimit_;
  std::string lastError_;
};

}  // namespace

SqliteOpen openSqliteFile(const std::string& path) {
  SqliteOpen result;
  recycleSqliteMemory();
  sqlite3* raw = nullptr;
  const int code =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);  // a failed open still hands back a handle to close
  if (code != SQLITE_OK) {
    result.error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
    return result;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  result.readOnly = sqlite3_db_readonly(raw, "main") == 1;

  // Everything up to the pragmas only reads, so a file found unusable is set aside unchanged.
  if (!passesQuickCheck(raw, result)) return result;
  bool hasTable = false;
  if (!namesPrefsTable(raw, hasTable, result)) return result;
  Statements statements;
  if (hasTable && !prepareAll(raw, statements, result)) return result;

  // WAL with a normal sync: a write that returned is in the log, which survives the process being
  // killed at any point, and a crash leaves the last committed state. The log reaches the disk at
  // each checkpoint (save(), a transaction, the log's size limit), not at every commit. A
  // read-only file keeps whatever journal it has.
  if (!result.readOnly && !execute(raw, "PRAGMA journal_mode = WAL", result)) return result;
  if (!execute(raw, kWalLimits, result)) return result;
  if (!execute(raw, "PRAGMA synchronous = NORMAL", result)) return result;
  if (!hasTable && !(execute(raw, kCreateTable, result) && prepareAll(raw, statements, result))) {
    return result;
  }
  result.store = std::make_unique<SqliteStore>(std::move(db), std::move(statements));
  return result;
}

}  // namespace prefs::detail
