#pragma once
// The desktop's saved progress: the SQLite file at a path, opened for a host. What went wrong
// with the file (moved aside, read-only, none usable) is said on `err` in one line; the store
// returned always works.

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/prefs/store.h"

namespace app {

std::unique_ptr<prefs::Store> openStoreFile(const std::string& path, std::ostream& err);

}  // namespace app
