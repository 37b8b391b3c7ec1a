#include "server/sqlite_storage.h"

#include <sqlite3.h>

#include "board_protocol.h"

namespace board {
namespace {

constexpr const char* kSchema =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = FULL;"
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY,"
    " best INTEGER NOT NULL,"
    " name TEXT NOT NULL DEFAULT '',"
    " seq INTEGER NOT NULL DEFAULT 0"
    ") WITHOUT ROWID;"
    // Ranks count the players above a score; the top walks the board from its head.
    "CREATE INDEX IF NOT EXISTS players_by_best ON players (best DESC, id DESC);";

constexpr const char* kSeq = "SELECT seq FROM players WHERE id = ?1";
constexpr const char* kUpsert =
    "INSERT INTO players (id, best, name, seq) VALUES (?1, ?2, coalesce(?3, ''), coalesce(?4, 0))"
    " ON CONFLICT (id) DO UPDATE SET best = max(best, excluded.best),"
    " name = coalesce(?3, name), seq = max(seq, excluded.seq)";
constexpr const char* kPlayer = "SELECT best, name FROM players WHERE id = ?1";
constexpr const char* kAbove = "SELECT count(*) FROM players WHERE best > ?1";
constexpr const char* kTop = "SELECT best, name FROM players ORDER BY best DESC, id DESC LIMIT ?1";
constexpr const char* kRename = "UPDATE players SET name = ?2 WHERE id = ?1";

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw StorageError("board file: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// One prepared statement; each use binds, steps and is reset when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
      fail(db, "prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  class Use {
   public:
    explicit Use(const Statement& s) : s_(s) {}
    ~Use() {
      sqlite3_reset(s_.stmt_);
      sqlite3_clear_bindings(s_.stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    Use& bind(int i, std::int64_t v) {
      sqlite3_bind_int64(s_.stmt_, i, v);
      return *this;
    }
    Use& bind(int i, std::string_view v) {
      sqlite3_bind_text(s_.stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      return *this;
    }
    template <class T>
    Use& bind(int i, const std::optional<T>& v) {
      if (v) return bind(i, *v);
      sqlite3_bind_null(s_.stmt_, i);
      return *this;
    }
    // True while there is a row to read.
    bool row() {
      const int rc = sqlite3_step(s_.stmt_);
      if (rc == SQLITE_ROW) return true;
      if (rc != SQLITE_DONE) fail(s_.db_, "query");
      return false;
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(s_.stmt_, column); }
    std::string text(int column) const {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_.stmt_, column));
      return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_.stmt_, column)))
               : std::string();
    }
    int changes() const { return sqlite3_changes(s_.db_); }

   private:
    const Statement& s_;
  };

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql);
}

}  // namespace

struct SqliteStorage::Statements {
  explicit Statements(sqlite3* db)
      : seq(db, kSeq), upsert(db, kUpsert), player(db, kPlayer), above(db, kAbove),
        top(db, kTop), rename(db, kRename) {}
  Statement seq, upsert, player, above, top, rename;
};

SqliteStorage::SqliteStorage(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                              SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open the board file " + path + ": " + why);
  }
  try {
    // Another process holding the file (a backup) waits briefly instead of failing a request.
    sqlite3_busy_timeout(db_, 2000);
    exec(db_, kSchema);
    sql_ = std::make_unique<Statements>(db_);
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteStorage::~SqliteStorage() {
  sql_.reset();
  sqlite3_close(db_);
}

SubmitResult SqliteStorage::submit(const Submission& s) {
  using Outcome = SubmitResult::Outcome;
  const std::lock_guard lock(mutex_);
  exec(db_, "BEGIN IMMEDIATE");
  try {
    std::optional<std::int64_t> lastSeq;  // none: a player the board has never seen
    {
      Statement::Use seen(sql_->seq);
      if (seen.bind(1, s.player).row()) lastSeq = seen.integer(0);
    }
    SubmitResult result;
    if (!lastSeq && !s.mayAddPlayer) {
      result.outcome = Outcome::UnknownPlayer;
    } else if (s.seq && *s.seq <= lastSeq.value_or(0)) {
      result.outcome = Outcome::Duplicate;
    } else if (s.seq && *s.seq > lastSeq.value_or(0) + board_protocol::kMaxSeqJump) {
      result.outcome = Outcome::SeqTooFar;
      result.lastSeq = lastSeq.value_or(0);
    } else {
      Statement::Use upsert(sql_->upsert);
      upsert.bind(1, s.player).bind(2, s.score).bind(3, s.name).bind(4, s.seq).row();
    }
    if (result.outcome == Outcome::Kept || result.outcome == Outcome::Duplicate)
      result.standing = standing(s.player);
    exec(db_, "COMMIT");
    return result;
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::optional<Standing> SqliteStorage::standing(std::string_view id) {
  Standing result;
  {
    Statement::Use player(sql_->player);
    if (!player.bind(1, id).row()) return std::nullopt;
    result.best = player.integer(0);
    result.name = player.text(1);
  }
  Statement::Use above(sql_->above);
  above.bind(1, result.best).row();
  result.rank = above.integer(0) + 1;
  return result;
}

std::vector<TopEntry> SqliteStorage::top(int n) {
  const std::lock_guard lock(mutex_);
  std::vector<TopEntry> entries;
  Statement::Use top(sql_->top);
  top.bind(1, std::int64_t{n});
  while (top.row()) entries.push_back(TopEntry{0, top.text(1), top.integer(0)});
  assignRanks(entries);
  return entries;
}

std::optional<Standing> SqliteStorage::player(std::string_view id) {
  const std::lock_guard lock(mutex_);
  return standing(id);
}

bool SqliteStorage::rename(std::string_view id, std::string_view name) {
  const std::lock_guard lock(mutex_);
  Statement::Use rename(sql_->rename);
  rename.bind(1, id).bind(2, name).row();
  return rename.changes() > 0;
}

void SqliteStorage::ping() {
  const std::lock_guard lock(mutex_);
  exec(db_, "SELECT 1");
}

}  // namespace board
