#include "platform/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace prefs::detail {
namespace {

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindString = "string";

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

class SqliteStore final : public Store {
 public:
  SqliteStore(std::string path, Connecting opened)
      : path_(std::move(path)),
        connection_(std::move(opened.connection)),
        cannotWrite_(std::move(opened.cannotWrite)),
        later_(opened.later) {}

  // The row under key, if it holds a well-formed value; anything else a player may have typed
  // into the file (text or a real number for an int, a 64-bit number, an unknown kind) reads as
  // absent, with one warning.
  std::optional<Value> read(std::string_view key) const override {
    sqlite3_stmt* statement = statements().select.get();
    ResetOnExit reset(statement);
    if (!bindText(statement, 1, key)) return std::nullopt;
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) return std::nullopt;
    if (step != SQLITE_ROW) {
      warnUnusable(key, "could not be read (" + std::string(sqlite3_errmsg(db())) + ")");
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
    return finishWrite(writes() && writeMakingRoom([&] { return upsert(key, value); }), "save", key);
  }

  bool setString(std::string_view key, std::string_view value) override {
    return finishWrite(writes() && writeMakingRoom([&] { return upsert(key, value); }), "save", key);
  }

  bool deleteKey(std::string_view key) override {
    return finishWrite(writes() && writeMakingRoom([&] { return remove(key); }), "delete", key);
  }

  bool commit(const Transaction& changes) override {
    if (changes.changes().empty()) {
      lastError_.clear();
      return true;
    }
    regainWriting();
    if (!writes()) return refuse("save a transaction");
    // A transaction is a purchase or a claim: it is made durable at once.
    sqlite3_exec(db(), kSyncEveryCommit, nullptr, nullptr, nullptr);
    const bool done = writeTransaction(changes);
    sqlite3_exec(db(), kSyncAtCheckpoints, nullptr, nullptr, nullptr);
    if (done) lastError_.clear();
    return done;
  }

  // A write that returned is in the log, which a killed process cannot lose; the checkpoint
  // syncs the log to the disk, moves it into the file and empties it, so that a power loss
  // cannot lose it either. A checkpoint that cannot run (a full disk, a read-only file, another
  // program reading the file) loses nothing the log holds, but then the writes are not yet safe
  // from a power loss, and the save says so. A store that cannot write has taken no write that
  // a power loss could lose.
  bool save() override {
    regainWriting();
    lastError_.clear();
    if (!writes()) return true;
    if (sqlite3_wal_checkpoint_v2(db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
      return failed("make the saved progress safe from a power loss");
    return true;
  }

  const std::string& lastError() const override { return lastError_; }

 private:
  sqlite3* db() const { return connection_->db.get(); }
  const Statements& statements() const { return connection_->statements; }
  bool writes() const { return cannotWrite_.empty(); }

  // Runs a statement without results to its end.
  static bool run(sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
  }

  // A store that could not write opens its file again, and writes from then on if it now can.
  void regainWriting() {
    if (cannotWrite_.empty() || later_) return;
    Connecting again = connect(path_);
    if (!again.connection || !again.cannotWrite.empty()) return;
    connection_ = std::move(again.connection);
    cannotWrite_.clear();
  }

  // Each writes one row and says whether the statement went through.
  bool upsert(std::string_view key, int value) {
    sqlite3_stmt* statement = statements().upsert.get();
    ResetOnExit reset(statement);
    return bindText(statement, 1, key) && bindText(statement, 2, kKindInt) &&
           sqlite3_bind_int(statement, 3, value) == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
  }
  bool upsert(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = statements().upsert.get();
    ResetOnExit reset(statement);
    return bindText(statement, 1, key) && bindText(statement, 2, kKindString) && bindText(statement, 4, value) &&
           sqlite3_step(statement) == SQLITE_DONE;
  }
  bool remove(std::string_view key) {
    sqlite3_stmt* statement = statements().remove.get();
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
    if (!refusedForSpace(sqlite3_extended_errcode(db()))) return false;
    if (sqlite3_wal_checkpoint_v2(db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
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
    if (!run(statements().begin.get())) return failed("begin a transaction");
    for (const Transaction::Change& change : changes.changes()) {
      if (!apply(change)) {
        const std::string error = sqlite3_errmsg(db());
        rollBack();
        return failed("save preference \"" + change.key + "\"", error);
      }
    }
    if (!run(statements().commit.get())) {
      const std::string error = sqlite3_errmsg(db());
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
    if (!sqlite3_get_autocommit(db())) run(statements().rollback.get());
  }

  bool failed(const std::string& what, const std::string& error) {
    lastError_ = "could not " + what + ": " + error;
    return false;
  }
  bool failed(const std::string& what) { return failed(what, sqlite3_errmsg(db())); }
  // A store that cannot write says why in the words it was opened with; it tries no write, so a
  // later version's file is never touched.
  bool refuse(const std::string& what) { return failed(what, "the preference store " + cannotWrite_); }

  // A failed statement is rolled back by SQLite, so the previous value stays in place.
  bool finishWrite(bool done, std::string_view action, std::string_view key) {
    if (done) {
      lastError_.clear();
      return true;
    }
    const std::string what = std::string(action) + " preference \"" + std::string(key) + "\"";
    return writes() ? failed(what) : refuse(what);
  }

  std::string path_;
  std::unique_ptr<Connection> connection_;
  std::string cannotWrite_;  // why writes fail; empty while they work
  bool later_ = false;       // written by a later version: never written to
  std::string lastError_;
};

}  // namespace

std::unique_ptr<Store> sqliteStoreOver(const std::string& path, Connecting opened) {
  return std::make_unique<SqliteStore>(path, std::move(opened));
}

}  // namespace prefs::detail
