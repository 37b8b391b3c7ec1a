#pragma once
// The desktop's saved progress: the SQLite file at a path, opened for a host, and the
// leaderboard's scores kept beside it ("prefs.sqlite" keeps them in "prefs.scores.sqlite"). What
// went wrong with a file (moved aside, read-only, none usable) is said on `err` in one line; the
// store returned always works, and scores whose file cannot be used are kept in memory for the
// launch, the file left alone.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/host/host.h"
#include "platform/prefs/store.h"

namespace app {

std::unique_ptr<prefs::Store> openStoreFile(const std::string& path, std::ostream& err);

// The store at `storePath` and the scores beside it, into `host`, with the save's lock. False,
// with one line on `err` and nothing opened, when another copy of the game plays on that save.
bool openSaveFiles(const std::string& storePath, HostOptions& host, std::ostream& err);

}  // namespace app
