#pragma once
// Inside the prefs library only: the store over a connection to its SQLite file. The policy of
// what to do when no connection can be made (move the file aside, fall back to memory) lives in
// open_store.cpp.

#include <memory>
#include <string>

#include "platform/prefs/sqlite_connection.h"
#include "platform/prefs/store.h"

namespace prefs::detail {

// The store over `opened`'s connection to the file at path. A store that cannot write tries to
// open the file for writing again before each transaction and each save (the disk may have room
// again, the file or its folder may be writable again) and writes from then on; one that a later
// version of the game wrote never does.
std::unique_ptr<Store> sqliteStoreOver(const std::string& path, Connecting opened);

}  // namespace prefs::detail
