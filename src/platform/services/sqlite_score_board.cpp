/*
 * Keeps scores in one SQLite table through four statements that are compiled once at opening and
 * reused by later calls. Opening yields a board only when the connection, the table and all four
 * statements are ready, so the other methods use them unchecked. Recording inserts a row and
 * deletes the surplus in one transaction, while the two reads filter values again because the
 * table may hold rows of other types or ranges. The statements are shared state, so a scope guard
 * resets each one after use.
 */
#include "platform/services/sqlite_score_board.h"

#include <sqlite3.h>

#include <utility>

namespace services {
namespace {

// The INTEGER type of a column is only a preference in SQLite: text such as "12abc" is stored as
// text, which is why the queries test typeof(score).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY,"
    " score INTEGER NOT NULL,"
    " submitted_at TEXT NOT NULL)";
constexpr const char* kInsert = "INSERT INTO scores (score, submitted_at) VALUES (?1, ?2)";
// SQLite orders text above every number, so without the typeof test one text score would win MAX.
constexpr const char* kBest =
    "SELECT MAX(score) FROM scores WHERE typeof(score) = 'integer' AND score BETWEEN 0 AND ?1";
constexpr const char* kList = "SELECT id, score, submitted_at FROM scores ORDER BY id";
// What score_board.h keeps: the best ?2 plausible scores (the earlier of two alike) and the last
// ?3 rows; every other row goes, damaged ones as soon as they are not among the last.
constexpr const char* kForget =
    "DELETE FROM scores WHERE id NOT IN (SELECT id FROM scores WHERE typeof(score) = 'integer'"
    " AND score BETWEEN 0 AND ?1 ORDER BY score DESC, id LIMIT ?2)"
    " AND id NOT IN (SELECT id FROM scores ORDER BY id DESC LIMIT ?3)";

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Resets a statement when a use of it ends, however it ends.
struct Use {
  explicit Use(sqlite3_stmt* statement) : statement(statement) {}
  ~Use() {
    // A SELECT left on a row, as best() leaves its own, would keep its read lock on the file until
    // reset.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* statement;
};

}  // namespace

struct SqliteScoreBoard::Connection {
  ~Connection() {
    // The statements must go first: sqlite3_close refuses a connection that still has some, and
    // the members would otherwise outlive this body.
    insert.reset();
    forget.reset();
    best.reset();
    list.reset();
    sqlite3_close(db);
  }
  sqlite3* db = nullptr;
  Statement insert;
  Statement forget;
  Statement best;
  Statement list;
};

std::unique_ptr<SqliteScoreBoard> SqliteScoreBoard::open(const std::string& path,
                                                         std::string& error, LogSink log) {
  auto connection = std::make_unique<Connection>();
  const auto fail = [&](const std::string& what) {
    error = "cannot use the leaderboard file: " + what + ": " +
            (connection->db != nullptr ? sqlite3_errmsg(connection->db) : "out of memory");
    return nullptr;
  };
  if (sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    return fail("open");
  }
  if (sqlite3_exec(connection->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("prepare the table");
  }
  // Compiling looks up the table, so this has to follow the schema step.
  const auto prepare = [&](const char* sql, Statement& into) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v2(connection->db, sql, -1, &statement, nullptr) == SQLITE_OK;
    into.reset(statement);
    return ok;
  };
  if (!prepare(kInsert, connection->insert) || !prepare(kForget, connection->forget) ||
      !prepare(kBest, connection->best) || !prepare(kList, connection->list)) {
    return fail("read the table");
  }
  return std::unique_ptr<SqliteScoreBoard>(
      new SqliteScoreBoard(std::move(connection), std::move(log)));
}

SqliteScoreBoard::SqliteScoreBoard(std::unique_ptr<Connection> connection, LogSink log)
    : db_(std::move(connection)), log_(std::move(log)) {}

// Defined here because destroying db_ needs the complete Connection type.
SqliteScoreBoard::~SqliteScoreBoard() = default;

bool SqliteScoreBoard::record(const Submission& submission, std::string& error) {
  // The new row and the forgetting of the rows it pushes out are one transaction.
  const bool done = sqlite3_exec(db_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                    insert(submission) && forgetBeyondTheBounds() &&
                    sqlite3_exec(db_->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (done) return true;
  // The message is copied before the rollback, which would replace it.
  error = std::string("cannot write the leaderboard file: ") + sqlite3_errmsg(db_->db);
  // Autocommit is off only inside a transaction, so a failed BEGIN skips this. A transaction left
  // open would make the next BEGIN fail.
  if (!sqlite3_get_autocommit(db_->db)) sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SqliteScoreBoard::insert(const Submission& submission) {
  const Use use(db_->insert.get());
  const std::string time = formatRoundTrip(submission.time);
  sqlite3_bind_int64(use.statement, 1, submission.score);
  // SQLite takes its own copy, since the local string is destroyed before the guard clears the
  // binding.
  sqlite3_bind_text(use.statement, 2, time.c_str(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
  return sqlite3_step(use.statement) == SQLITE_DONE;
}

// With limits of 2 best and 1 last, scores 50, 70, 50, 10 under ids 1 to 4 lose only id 3: ids 2
// and 1 are the best, id 4 the last.
bool SqliteScoreBoard::forgetBeyondTheBounds() {
  const Use use(db_->forget.get());
  sqlite3_bind_int64(use.statement, 1, kMaxPlausibleScore);
  sqlite3_bind_int64(use.statement, 2, static_cast<sqlite3_int64>(kKeptBest));
  sqlite3_bind_int64(use.statement, 3, static_cast<sqlite3_int64>(kKeptLast));
  return sqlite3_step(use.statement) == SQLITE_DONE;
}

std::optional<std::int64_t> SqliteScoreBoard::best() const {
  const Use use(db_->best.get());
  sqlite3_bind_int64(use.statement, 1, kMaxPlausibleScore);
  const int step = sqlite3_step(use.statement);
  if (step != SQLITE_ROW) {
    if (log_)
      log_(std::string("leaderboard: cannot read the best score: ") + sqlite3_errmsg(db_->db));
    return std::nullopt;
  }
  // MAX over no matching rows still gives one row, holding NULL, so an empty board returns nothing
  // without logging an error.
  if (sqlite3_column_type(use.statement, 0) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(use.statement, 0);
}

std::vector<Submission> SqliteScoreBoard::submissions() const {
  std::vector<Submission> rows;
  const Use use(db_->list.get());
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(use.statement)) == SQLITE_ROW) {
    const std::int64_t id = sqlite3_column_int64(use.statement, 0);
    // The type is read before the value because sqlite3_column_int64 converts: a stored 3.7 would
    // pass as 3.
    const bool whole = sqlite3_column_type(use.statement, 1) == SQLITE_INTEGER;
    const std::int64_t score = sqlite3_column_int64(use.statement, 1);
    const unsigned char* text = sqlite3_column_text(use.statement, 2);
    const int length = sqlite3_column_bytes(use.statement, 2);
    const auto time = text != nullptr
                          ? parseRoundTrip(std::string_view(reinterpret_cast<const char*>(text),
                                                            static_cast<std::size_t>(length)))
                          : std::nullopt;
    if (!whole || !plausibleScore(score) || !time) {
      if (log_) log_("leaderboard: skipped damaged entry " + std::to_string(id));
      continue;
    }
    rows.push_back(Submission{score, *time});
  }
  // A failure midway still returns the rows read so far; only the log tells.
  if (step != SQLITE_DONE && log_) {
    log_(std::string("leaderboard: cannot read the submissions: ") + sqlite3_errmsg(db_->db));
  }
  return rows;
}

}  // namespace services
