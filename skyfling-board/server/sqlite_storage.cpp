/*
 * Keeps the board in one SQLite file: players with their best accepted score, and submitted runs
 * with the records they are verified by. submit() stores a run as pending and wakes take(), which
 * hands it to a verifier; settle() writes the verdict, and an accepted run may become its player's
 * best. Ranks and the top list read accepted bests, so a pending run moves nobody. One mutex
 * guards the connection, its statements and the set of runs in verifiers' hands. That set is in
 * memory alone, so a restart finds those runs still pending and offers them again.
 */
#include "server/sqlite_storage.h"

#include <sqlite3.h>

#include "board_protocol.h"
#include "server/sqlite_statement.h"

namespace board {
namespace {

using sqlite::exec;
using sqlite::Statement;
using Use = Statement::Use;

// FULL syncs the write-ahead log at every commit, so a run that was answered as stored survives a
// power cut.
constexpr const char* kPragmas = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;";

// A run's row stays after its verdict, so its state and score can still be asked for; only the
// record is cleared.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY,"
    " best INTEGER,"      // the best accepted score; NULL until a run of the player is accepted
    " best_run TEXT,"     // that run
    " name TEXT NOT NULL DEFAULT '',"
    " seq INTEGER NOT NULL DEFAULT 0,"
    " last_run TEXT"      // the run of the last submission, which a resend names
    ") WITHOUT ROWID;"
    // Ranks count the players above a score; the top walks the board from its head.
    "CREATE INDEX IF NOT EXISTS players_by_best ON players (best DESC, id DESC);"
    // In the order they came (the rowid), which is the order they are verified in.
    "CREATE TABLE IF NOT EXISTS runs ("
    " id TEXT NOT NULL UNIQUE,"
    " player TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " state INTEGER NOT NULL DEFAULT 0,"  // RunState: 0 pending, 1 accepted, 2 refused
    " reason TEXT NOT NULL DEFAULT '',"
    " record BLOB,"                       // while pending, and for the kept best runs
    " seed INTEGER"                       // an accepted run's course (Verdict::seed)
    ");"
    "CREATE INDEX IF NOT EXISTS runs_pending ON runs (state) WHERE state = 0;";
// The kept best runs by their courses, to tell a copy of one.
constexpr const char* kSeedIndex =
    "CREATE INDEX IF NOT EXISTS runs_kept_by_seed ON runs (seed) WHERE record IS NOT NULL AND state = 1;";
// A file from before courses were kept with the runs.
constexpr const char* kHasNoSeeds =
    "SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM pragma_table_info('runs') WHERE name = 'seed')";
// Runs already in the file get a NULL seed, which equals nothing, so they never count as the
// original of a copy.
constexpr const char* kAddSeeds = "ALTER TABLE runs ADD COLUMN seed INTEGER";

// A file from before runs: its players' bests were never replayed.
constexpr const char* kIsUnverifiedFile =
    "SELECT 1 FROM pragma_table_info('players') WHERE name = 'best'"
    " AND NOT EXISTS (SELECT 1 FROM pragma_table_info('players') WHERE name = 'best_run')";
// An index follows its table through a rename and keeps its name, so without the drop kSchema's IF
// NOT EXISTS would find players_by_best and leave the new table unindexed.
constexpr const char* kSetUnverifiedAside =
    "ALTER TABLE players RENAME TO players_unverified; DROP INDEX IF EXISTS players_by_best;";
// The bests stay behind, so these players have no rank until a run of theirs is accepted. Keeping
// seq means numbers they have already used are still refused.
constexpr const char* kKeepUnverifiedNames =
    "INSERT INTO players (id, name, seq) SELECT id, name, seq FROM players_unverified";

constexpr const char* kPlayerSeq = "SELECT seq, last_run FROM players WHERE id = ?1";
// A NULL name keeps the stored one, or becomes '' for a new player. max() keeps a submission
// without a number, counted as 0, from lowering seq.
constexpr const char* kSubmitted =
    "INSERT INTO players (id, name, seq, last_run) VALUES (?1, coalesce(?2, ''), coalesce(?3, 0), ?4)"
    " ON CONFLICT (id) DO UPDATE SET name = coalesce(?2, name), seq = max(seq, excluded.seq),"
    " last_run = ?4";
constexpr const char* kNewRun = "INSERT INTO runs (id, player, score, record) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kRun = "SELECT state, score, reason, player FROM runs WHERE id = ?1";
constexpr const char* kRecord = "SELECT record FROM runs WHERE id = ?1 AND record IS NOT NULL";
constexpr const char* kPlayer = "SELECT best, name FROM players WHERE id = ?1 AND best IS NOT NULL";
// Strictly above, so equal scores share a rank: with bests 900, 700 and 700, one player is above
// 700 and both 700s rank second.
constexpr const char* kAbove = "SELECT count(*) FROM players WHERE best > ?1";
constexpr const char* kTop =
    "SELECT best, name, best_run FROM players WHERE best IS NOT NULL"
    " ORDER BY best DESC, id DESC LIMIT ?1";
constexpr const char* kRename = "UPDATE players SET name = ?2 WHERE id = ?1";
constexpr const char* kPending =
    "SELECT id, player, score, record FROM runs WHERE state = 0 ORDER BY rowid LIMIT ?1";
constexpr const char* kJudge = "UPDATE runs SET state = ?2, reason = ?3, seed = ?4 WHERE id = ?1";
constexpr const char* kCopied =
    "SELECT 1 FROM runs WHERE seed = ?1 AND record IS NOT NULL AND state = 1 AND player <> ?2 LIMIT 1";
constexpr const char* kDropRecord = "UPDATE runs SET record = NULL WHERE id = ?1";
constexpr const char* kBest = "SELECT best, best_run FROM players WHERE id = ?1";
constexpr const char* kNewBest = "UPDATE players SET best = ?2, best_run = ?3 WHERE id = ?1";
// Must sort exactly as kTop does. The offset counts from 0, so offset n is the first run beyond
// the best n.
constexpr const char* kBestRunAt =
    "SELECT best_run FROM players WHERE best IS NOT NULL ORDER BY best DESC, id DESC"
    " LIMIT 1 OFFSET ?1";

bool anyRow(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  return Use(s).row();
}

}  // namespace

// Prepares every statement at construction, so the tables and the seed column must exist by then.
// Each statement holds one set of bindings: finish one Use of it before starting another.
struct SqliteStorage::Statements {
  explicit Statements(sqlite3* db)
      : playerSeq(db, kPlayerSeq), submitted(db, kSubmitted), newRun(db, kNewRun), run(db, kRun),
        record(db, kRecord), player(db, kPlayer), above(db, kAbove), top(db, kTop),
        rename(db, kRename), pending(db, kPending), judge(db, kJudge), dropRecord(db, kDropRecord),
        best(db, kBest), newBest(db, kNewBest), bestRunAt(db, kBestRunAt), copied(db, kCopied) {}
  Statement playerSeq, submitted, newRun, run, record, player, above, top, rename, pending, judge,
      dropRecord, best, newBest, bestRunAt, copied;

  // The count always yields one row, so the result of row() needs no check. Callers add 1 to get a
  // rank.
  std::int64_t playersAbove(std::int64_t score) {
    Use a(above);
    a.bind(1, score).row();
    return a.integer(0);
  }
  void drop(std::string_view run) { Use(dropRecord).bind(1, run).run(); }
};

SqliteStorage::SqliteStorage(const std::string& path, int keptRecords) : keptRecords_(keptRecords) {
  // NOMUTEX turns off SQLite's own locking of the connection, so every use of db_ after
  // construction must hold mutex_.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                              SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle, which owns the message and must be closed; copy the
    // text first.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open the board file " + path + ": " + why);
  }
  try {
    // Another process holding the file (a backup) waits briefly instead of failing a request.
    sqlite3_busy_timeout(db_, 2000);
    // Outside the transaction, because SQLite cannot switch to WAL inside one.
    exec(db_, kPragmas);
    sqlite::Transaction schema(db_);
    // Asked before kSchema, which would leave an old players table as it is. The whole upgrade is
    // one transaction, so a failure midway leaves the file as it was.
    const bool unverified = anyRow(db_, kIsUnverifiedFile);
    if (unverified) exec(db_, kSetUnverifiedAside);
    exec(db_, kSchema);
    if (anyRow(db_, kHasNoSeeds)) exec(db_, kAddSeeds);
    // Comes after the column is added, since an older runs table has no seed to index.
    exec(db_, kSeedIndex);
    if (unverified) exec(db_, kKeepUnverifiedNames);
    schema.commit();
    sql_ = std::make_unique<Statements>(db_);
  } catch (...) {
    // The destructor does not run when a constructor throws. The transaction has already rolled
    // back by the time this closes the file.
    sqlite3_close(db_);
    throw;
  }
}

SqliteStorage::~SqliteStorage() {
  // Statements go first: sqlite3_close refuses a connection that still has some.
  sql_.reset();
  sqlite3_close(db_);
}

// Reading the last number and storing the run share one write transaction, so two submissions with
// the same number cannot both be taken.
SubmitResult SqliteStorage::submit(const Submission& s) {
  using Outcome = SubmitResult::Outcome;
  const std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  std::optional<std::int64_t> lastSeq;  // none: a player the board has never seen
  std::string lastRun;
  {
    Use seen(sql_->playerSeq);
    if (seen.bind(1, s.player).row()) {
      lastSeq = seen.integer(0);
      lastRun = seen.text(1);
    }
  }
  SubmitResult result;
  if (!lastSeq && !s.mayAddPlayer) {
    result.outcome = Outcome::UnknownPlayer;
  } else if (s.seq && *s.seq <= lastSeq.value_or(0)) {
    result.outcome = Outcome::Duplicate;
    if (*s.seq == lastSeq) result.run = lastRun;
  } else if (s.seq && *s.seq > lastSeq.value_or(0) + board_protocol::kMaxSeqJump) {
    result.outcome = Outcome::SeqTooFar;
    result.lastSeq = lastSeq.value_or(0);
  } else {
    Use(sql_->submitted).bind(1, s.player).bind(2, s.name).bind(3, s.seq).bind(4, s.run).run();
    Use(sql_->newRun).bind(1, s.run).bind(2, s.player).bind(3, s.score).bindBlob(4, s.record).run();
    result.run = s.run;
  }
  transaction.commit();
  if (result.outcome == Outcome::Taken) pendingCame_.notify_all();
  return result;
}

std::optional<RunStatus> SqliteStorage::run(std::string_view id) {
  const std::lock_guard lock(mutex_);
  RunStatus status;
  {
    Use r(sql_->run);
    if (!r.bind(1, id).row()) return std::nullopt;
    status.state = static_cast<RunState>(r.integer(0));
    status.score = r.integer(1);
    status.reason = r.text(2);
  }
  // The rank this score has now, not when it was accepted. If the player has since done better,
  // their own best counts among those above.
  if (status.state == RunState::Accepted) status.rank = sql_->playersAbove(status.score) + 1;
  return status;
}

// An unknown run and one whose record was dropped both give nullopt.
std::optional<std::string> SqliteStorage::record(std::string_view id) {
  const std::lock_guard lock(mutex_);
  Use r(sql_->record);
  if (!r.bind(1, id).row()) return std::nullopt;
  return r.text(0);
}

// Takes no lock itself; the caller must hold mutex_. A player without an accepted run has no
// standing.
std::optional<Standing> SqliteStorage::standing(std::string_view id) {
  Standing result;
  {
    Use player(sql_->player);
    if (!player.bind(1, id).row()) return std::nullopt;
    result.best = player.integer(0);
    result.name = player.text(1);
  }
  result.rank = sql_->playersAbove(result.best) + 1;
  return result;
}

std::vector<TopEntry> SqliteStorage::top(int n) {
  const std::lock_guard lock(mutex_);
  std::vector<TopEntry> entries;
  Use top(sql_->top);
  top.bind(1, std::int64_t{n});
  while (top.row()) entries.push_back(TopEntry{0, top.text(1), top.integer(0), top.text(2)});
  // Rows come best first with rank 0 as a placeholder, filled in here.
  assignRanks(entries);
  return entries;
}

std::optional<Standing> SqliteStorage::player(std::string_view id) {
  const std::lock_guard lock(mutex_);
  return standing(id);
}

bool SqliteStorage::rename(std::string_view id, std::string_view name) {
  const std::lock_guard lock(mutex_);
  Use rename(sql_->rename);
  rename.bind(1, id).bind(2, name).run();
  // SQLite counts matched rows even when the name is unchanged, so false means an unknown player.
  // The count belongs to the connection: read it before another write.
  return rename.changes() > 0;
}

void SqliteStorage::ping() {
  const std::lock_guard lock(mutex_);
  exec(db_, "SELECT 1");
}

// Call with mutex_ held. Reading one row more than are taken is enough: with 2 taken, at least one
// of the 3 oldest is free, if there are that many.
std::optional<PendingRun> SqliteStorage::nextPending() {
  Use pending(sql_->pending);
  pending.bind(1, static_cast<std::int64_t>(taken_.size()) + 1);
  while (pending.row()) {
    PendingRun r{pending.text(0), pending.text(1), pending.integer(2), pending.text(3), {}};
    if (!taken_.contains(r.run)) return r;
  }
  return std::nullopt;
}

std::optional<PendingRun> SqliteStorage::take(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  std::optional<PendingRun> found;
  // The check runs before waiting, at each wake and at the timeout, with the mutex held; it is
  // released while waiting, so submit() can get in.
  pendingCame_.wait_for(lock, wait, [&] {
    found = nextPending();
    return found.has_value();
  });
  if (found) taken_.insert(found->run);
  return found;
}

Verdict SqliteStorage::settle(const PendingRun& pending, const Verdict& given) {
  const std::lock_guard lock(mutex_);
  // Settled or not, the run is no longer this verifier's: one that failed is taken again.
  struct Release {
    std::set<std::string, std::less<>>& taken;
    const std::string& run;
    ~Release() { taken.erase(run); }
  } release{taken_, pending.run};
  // Declared after the lock and release, so on a throw the rollback comes first, then the run is
  // let go, then the mutex is unlocked.
  sqlite::Transaction transaction(db_);
  std::string player;
  std::int64_t score = 0;
  {
    Use r(sql_->run);
    // A run that is gone or already judged is left as it is, so settling twice cannot change a
    // verdict.
    if (!r.bind(1, pending.run).row() || static_cast<RunState>(r.integer(0)) != RunState::Pending) return given;
    // Score and player come from the stored row, not from what the verifier hands back.
    score = r.integer(1);
    player = r.text(3);
  }
  const Verdict verdict = copied(given, player) ? Verdict{false, std::string(kCopiedRun)} : given;
  if (verdict.accepted) {
    accept(pending.run, player, score, verdict.seed);
  } else {
    Use(sql_->judge).bind(1, pending.run).bind(2, std::int64_t{2}).bind(3, verdict.reason).bind(4, std::optional<std::uint32_t>()).run();
    sql_->drop(pending.run);
  }
  transaction.commit();
  return verdict;
}

// A copy has the same seed as another player's accepted run whose record is still kept. A player's
// own runs do not count against them.
bool SqliteStorage::copied(const Verdict& verdict, const std::string& player) {
  if (!verdict.accepted || !verdict.seed) return false;
  Use c(sql_->copied);
  return c.bind(1, std::int64_t{*verdict.seed}).bind(2, player).row();
}

void SqliteStorage::accept(const std::string& run, const std::string& player, std::int64_t score,
                           std::optional<std::uint32_t> seed) {
  Use(sql_->judge).bind(1, run).bind(2, std::int64_t{1}).bind(3, std::string_view()).bind(4, seed).run();
  std::optional<std::int64_t> best;
  std::string bestRun;
  {
    Use b(sql_->best);
    if (b.bind(1, player).row() && !b.null(0)) {
      best = b.integer(0);
      bestRun = b.text(1);
    }
  }
  // An equal score does not replace the best: the run stays accepted, but its record goes.
  if (best && score <= *best) return sql_->drop(run);
  Use(sql_->newBest).bind(1, player).bind(2, score).bind(3, run).run();
  // The old best no longer stands for its player, so its record goes wherever it ranked.
  if (!bestRun.empty()) sql_->drop(bestRun);
  // Only the best runs' records are kept to be watched: this one if it is among them, and not
  // the one it pushed out of them.
  if (sql_->playersAbove(score) >= keptRecords_) return sql_->drop(run);
  // Keeping 2 with bests 900, 700 and 500, the third player scores 800: one is above, so the run
  // stays, and offset 2 now finds the 700, whose record goes. With ties at the edge the row found
  // can be this very run, which the comparison spares.
  Use at(sql_->bestRunAt);
  if (at.bind(1, std::int64_t{keptRecords_}).row() && at.text(0) != run)
    sql_->drop(at.text(0));
}

}  // namespace board
