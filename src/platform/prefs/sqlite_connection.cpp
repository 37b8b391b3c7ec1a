#include "platform/prefs/sqlite_connection.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/prefs/sqlite_memory.h"

namespace prefs::detail {
namespace {

// Long enough to ride out a second copy of the game committing at the same moment.
constexpr int kBusyTimeoutMs = 1000;
// The log is checkpointed at the length LogLimit sets (log_limit.h), never more than a quarter of
// the disk's free space; the file is cut back to 64 KiB once a checkpoint has emptied it, so the
// log takes its length only while a run writes. A disk that fills up all the same (another
// program took the room) gets the log's room back at once (the store's writeMakingRoom).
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
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
// A value this version could not hold, which only a later version writes: a kind it does not
// know, or a whole number beyond 32 bits.
constexpr const char* kFirstValueOfALaterVersion =
    "SELECT key FROM prefs WHERE kind NOT IN ('int', 'string')"
    " OR (kind = 'int' AND typeof(int_value) = 'integer'"
    " AND int_value NOT BETWEEN -2147483648 AND 2147483647) LIMIT 1";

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
bool execute(sqlite3* db, const char* sql, Connecting& result) {
  char* message = nullptr;
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (code == SQLITE_OK) return true;
  result.error = message ? message : sqlite3_errstr(code);
  result.damaged = isDamage(code);
  sqlite3_free(message);
  return false;
}

Statement prepare(sqlite3* db, const char* sql, Connecting& result) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) {
    result.error = sqlite3_errmsg(db);
    result.damaged = isDamage(code);
  }
  return statement;
}

// Steps a query to its first row; false (result filled) when it fails rather than ends.
bool stepQuery(sqlite3* db, sqlite3_stmt* query, bool& hasRow, Connecting& result) {
  const int code = sqlite3_step(query);
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    result.error = sqlite3_errmsg(db);
    result.damaged = isDamage(code);
    return false;
  }
  hasRow = code == SQLITE_ROW;
  return true;
}

// A damaged page would otherwise surface later as a value that silently reads as absent.
bool passesQuickCheck(sqlite3* db, Connecting& result) {
  Statement check = prepare(db, "PRAGMA quick_check", result);
  bool hasRow = false;
  if (!check || !stepQuery(db, check.get(), hasRow, result)) return false;
  if (hasRow && columnText(check.get(), 0) == "ok") return true;
  // The check's page-by-page report means nothing to a player.
  result.error = "the database is damaged";
  result.damaged = true;
  return false;
}

// Preparing every statement proves the table has the columns and the key constraint we need.
bool prepareAll(sqlite3* db, Statements& statements, Connecting& result) {
  statements.select = prepare(db, kSelect, result);
  if (statements.select) statements.upsert = prepare(db, kUpsert, result);
  if (statements.upsert) statements.remove = prepare(db, kDelete, result);
  if (statements.remove) statements.begin = prepare(db, kBegin, result);
  if (statements.begin) statements.commit = prepare(db, kCommit, result);
  if (statements.commit) statements.rollback = prepare(db, kRollback, result);
  return statements.rollback != nullptr;
}

// Whether anything in the file is already called prefs (SQLite names ignore case).
bool namesPrefsTable(sqlite3* db, bool& found, Connecting& result) {
  Statement query = prepare(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", result);
  return query && stepQuery(db, query.get(), found, result);
}

bool readSchemaVersion(sqlite3* db, int& version, Connecting& result) {
  Statement query = prepare(db, "PRAGMA user_version", result);
  bool hasRow = false;
  if (!query || !stepQuery(db, query.get(), hasRow, result)) return false;
  version = hasRow ? sqlite3_column_int(query.get(), 0) : 0;
  return true;
}

// Why a later version of the game wrote the file, or empty when nothing says so.
bool findLaterVersion(sqlite3* db, bool hasTable, std::string& why, Connecting& result) {
  int version = 0;
  if (!readSchemaVersion(db, version, result)) return false;
  if (version > kSchemaVersion) {
    why = "was written by a later version of the game (its layout is version " + std::to_string(version) +
          ", this version knows " + std::to_string(kSchemaVersion) + ")";
    return true;
  }
  if (!hasTable) return true;
  Statement query = prepare(db, kFirstValueOfALaterVersion, result);
  bool hasRow = false;
  if (!query || !stepQuery(db, query.get(), hasRow, result)) return false;
  if (hasRow)
    why = "holds a value this version cannot read (\"" + std::string(columnText(query.get(), 0)) +
          "\"), written by a later version of the game";
  return true;
}

// The part of a connection that is the same however it was opened.
std::unique_ptr<Connection> ready(Db db, Statements statements) {
  auto connection = std::make_unique<Connection>();
  connection->logLimit = std::make_unique<LogLimit>(db.get());
  connection->db = std::move(db);
  connection->statements = std::move(statements);
  return connection;
}

Db openDb(const std::string& name, int flags, Connecting& result) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Db db(raw);  // a failed open still hands back a handle to close
  if (code != SQLITE_OK) {
    result.error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  return db;
}

Connecting connectForWriting(const std::string& path) {
  Connecting result;
  Db db = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, result);
  if (!db) return result;
  sqlite3* raw = db.get();
  const bool readOnlyFile = sqlite3_db_readonly(raw, "main") == 1;

  // Everything up to the pragmas only reads, so a file found unusable is set aside unchanged.
  if (!passesQuickCheck(raw, result)) return result;
  bool hasTable = false;
  if (!namesPrefsTable(raw, hasTable, result)) return result;
  std::string later;
  if (!findLaterVersion(raw, hasTable, later, result)) return result;
  if (!later.empty() && !hasTable) {
    result.error = "it " + later;
    return result;
  }
  Statements statements;
  if (hasTable && !prepareAll(raw, statements, result)) return result;

  // WAL with a normal sync: a write that returned is in the log, which survives the process being
  // killed at any point, and a crash leaves the last committed state. The log reaches the disk at
  // each checkpoint (save(), the log's size limit) and at a transaction's commit, not at every
  // commit. A read-only file, or a later version's, keeps whatever journal it has.
  const bool writes = !readOnlyFile && later.empty();
  if (writes && !execute(raw, "PRAGMA journal_mode = WAL", result)) return result;
  if (!execute(raw, kWalLimits, result)) return result;
  if (!execute(raw, kSyncAtCheckpoints, result)) return result;
  if (!hasTable) {
    const std::string create = std::string(kCreateTable) + "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
    if (!execute(raw, create.c_str(), result) || !prepareAll(raw, statements, result)) return result;
  }
  result.later = !later.empty();
  result.cannotWrite = !later.empty() ? later : readOnlyFile ? "is read-only" : "";
  result.connection = ready(std::move(db), std::move(statements));
  return result;
}

// The path as a URI's path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
  std::string escaped;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      escaped += hex;
    }
  }
  return escaped;
}

// A log with frames in it may hold the newest progress, which a snapshot of the file alone
// would not see.
bool logMayHoldChanges(const std::string& path) {
  constexpr std::uintmax_t kLogHeaderBytes = 32;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path + "-wal", error);
  return !error && size > kLogHeaderBytes;
}

// The file as it is on disk, read without the lock and log files SQLite would make beside it
// (which a full disk or a read-only folder refuses); nothing else may change it meanwhile, and
// the store keeps one copy of the game on each file.
Connecting connectForReading(const std::string& path, const std::string& whyNotWriting) {
  Connecting result;
  if (logMayHoldChanges(path)) return result;
  Db db = openDb("file:" + uriPath(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, result);
  if (!db) return result;
  bool hasTable = false;
  std::string later;
  Statements statements;
  if (!passesQuickCheck(db.get(), result) || !namesPrefsTable(db.get(), hasTable, result) ||
      !findLaterVersion(db.get(), hasTable, later, result))
    return result;
  if (!hasTable || !prepareAll(db.get(), statements, result)) return result;
  result.later = !later.empty();
  result.cannotWrite = result.later ? later : "cannot be written (" + whyNotWriting + ")";
  result.connection = ready(std::move(db), std::move(statements));
  return result;
}

}  // namespace

void CloseDb::operator()(sqlite3* db) const { sqlite3_close(db); }

void FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!bytes) return {};
  return {bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

Connecting connect(const std::string& path) {
  recycleSqliteMemory();
  Connecting writing = connectForWriting(path);
  if (writing.connection || writing.damaged) return writing;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return writing;
  // Unless the snapshot shows what the first attempt could not, the first attempt's reason stands.
  Connecting reading = connectForReading(path, writing.error);
  return reading.connection || reading.damaged ? std::move(reading) : std::move(writing);
}

}  // namespace prefs::detail
