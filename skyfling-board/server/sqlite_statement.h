#pragma once
// The SQLite board's way with SQL: prepared statements used one binding at a time, transactions
// that roll back on any throw, and every failure as a StorageError naming the board file.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/storage.h"

namespace board::sqlite {

[[noreturn]] inline void fail(sqlite3* db, const std::string& what) {
  throw StorageError("board file: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

inline void exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql);
}

// One prepared statement; each use binds, steps and is reset when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
      fail(db, std::string("prepare ") + sql);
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
      // An empty view may point nowhere, which SQLite would take for NULL.
      sqlite3_bind_text(s_.stmt_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      return *this;
    }
    Use& bindBlob(int i, std::string_view v) {
      sqlite3_bind_blob(s_.stmt_, i, v.empty() ? "" : v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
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
    void run() {
      while (row()) {
      }
    }
    bool null(int column) const { return sqlite3_column_type(s_.stmt_, column) == SQLITE_NULL; }
    std::int64_t integer(int column) const { return sqlite3_column_int64(s_.stmt_, column); }
    // Text and blobs alike.
    std::string text(int column) const {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s_.stmt_, column));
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

// BEGIN IMMEDIATE now; COMMIT by commit(), ROLLBACK when left without it (a throw).
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { exec(db_, "BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    exec(db_, "COMMIT");
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

}  // namespace board::sqlite
