#pragma once
// Inside the prefs library only: one attempt at using a file as the SQLite store. The policy of
// what to do when it fails (move the file aside, fall back to memory) lives in open_store.cpp.

#include <memory>
#include <string>

#include "platform/prefs/store.h"

namespace prefs::detail {

struct SqliteOpen {
  std::unique_ptr<Store> store;  // null when the file cannot be used
  std::string error;             // why, when store is null
  // The file's own content is unusable (not a database, damaged, a schema we cannot use), as
  // opposed to the surroundings failing (permissions, locks, a full disk), which leave it worth
  // keeping.
  bool damaged = false;
  bool readOnly = false;  // opened, but every write will fail
};

// Opens path as a store, creating an empty one when the file is missing or empty.
SqliteOpen openSqliteFile(const std::string& path);

}  // namespace prefs::detail
